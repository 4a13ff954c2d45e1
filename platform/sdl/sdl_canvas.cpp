#include "platform/sdl/sdl_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/sdl/glow_mask.hpp"
#include "platform/sdl/pixel_rect.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/svg_fit.hpp"
#include "platform/sdl/svg_raster.hpp"
#include "platform/sdl/texture_cache.hpp"

namespace platform {

using namespace platform::sdl;

namespace {

// Art is rasterised at the size it is shown, so what a screen needs grows with the window. One
// view's art covers the window 1.3 to 1.9 times over (backgrounds, props, the bar): six
// windows' worth holds three or four views. At the design size a view takes 2 to 3 MB, and the
// floor holds the four walls and a close-up, so walking round the room draws from the cache.
// Text is small and cheap to render again: a view's text takes under 100 kB.
constexpr std::size_t kLeastArtBudgetBytes = 12u << 20;
constexpr std::size_t kArtScreens = 6;
constexpr std::size_t kTextBudgetBytes = 1u << 20;
constexpr int kMaxFontPixels = 512;
// Art asked for at a new size within this many pictures of being shown at another is in motion.
constexpr std::uint64_t kMotionPictures = 6;
// Text is rendered whole into one texture: a line wider than ten stages is not drawn at all,
// rather than costing its width in memory (a runaway string would cost hundreds of megabytes).
constexpr int kMaxTextWidth = 8192;

struct Image {
  SurfacePtr surface;  // kept so the texture can be made again on another renderer
  TexturePtr texture;
};

std::size_t artBudget(int outputW, int outputH) {
  const std::size_t screen = static_cast<std::size_t>(std::max(outputW, 0)) *
                             static_cast<std::size_t>(std::max(outputH, 0)) * 4;
  return std::max(kLeastArtBudgetBytes, kArtScreens * screen);
}

std::string sizeKey(int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

std::string colorKey(Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Fonts are opened per whole pixel size: the size of the em square, as TTF points at 72 dpi.
int fontPixels(double size) {
  if (!std::isfinite(size)) return 1;
  return static_cast<int>(std::lround(std::clamp(size, 1.0, double{kMaxFontPixels})));
}

SDL_Rect toSdl(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}

TexturePtr uploadTexture(SDL_Renderer* renderer, SDL_Surface& surface) {
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer, &surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return texture;
}

// Art just rasterised, w * h pixels of 4 bytes; every one is written by the rasteriser, so the
// memory is not cleared first.
struct ArtPixels {
  std::unique_ptr<Uint32[]> data;
  int w = 0, h = 0;

  Uint32* begin() const { return data.get(); }
  Uint32* end() const { return data.get() + static_cast<std::size_t>(w) * h; }
  // Whether every pixel, in ARGB8888 or RGBA32 (alpha in the top byte of both), is opaque.
  bool opaque() const {
    return std::all_of(begin(), end(), [](Uint32 p) { return p >= 0xff000000u; });
  }
};

std::string artKeyFor(const std::string& path, const PixelRect& raster) {
  return "svg|" + sizeKey(raster.w, raster.h) + "|" + path;
}

// The glow's colour and alpha are applied when drawing, so they are not part of its key.
std::string glowKeyFor(const std::string& path, const PixelRect& raster, const Glow& glow) {
  return "glow|" + sizeKey(raster.w, raster.h) + "|" + std::to_string(glow.blurX) + "," +
         std::to_string(glow.blurY) + "," + std::to_string(glow.strength) + "|" + path;
}

// Where the glow lands: past the art by its radius, scaled like the art when the raster was
// made smaller than the art is shown.
PixelRect glowRect(const PixelRect& shown, const PixelRect& raster, const Glow& glow) {
  const int padX = snap(glowRadius(glow.blurX) * shown.w / double(raster.w));
  const int padY = snap(glowRadius(glow.blurY) * shown.h / double(raster.h));
  return {shown.x - padX, shown.y - padY, shown.w + 2 * padX, shown.h + 2 * padY};
}

struct VisibleCopy {
  SDL_Rect src, dst;
};

// One axis of visiblePart: the texels [first, last) that cover what of [d0, d0 + length) falls
// inside [0, out), and where they land. Exact when the texture is as large as it is shown.
bool visibleSpan(int d0, int length, int texels, int out, int& src0, int& srcLength, int& dst0,
                 int& dstLength) {
  const std::int64_t lo = std::max(d0, 0),
                     hi = std::min<std::int64_t>(std::int64_t{d0} + length, out);
  if (lo >= hi || texels <= 0 || length <= 0) return false;
  const std::int64_t first = (lo - d0) * texels / length;
  const std::int64_t last =
      std::min<std::int64_t>(texels, ((hi - d0) * texels + length - 1) / length);
  const auto landing = [&](std::int64_t texel) {
    return static_cast<int>(d0 + (texel * length + texels / 2) / texels);
  };
  src0 = static_cast<int>(first);
  srcLength = static_cast<int>(last - first);
  dst0 = landing(first);
  dstLength = landing(last) - dst0;
  return srcLength > 0 && dstLength > 0;
}

// The part of a texture of texW x texH shown at `dst` that falls on the output, and where it
// lands. SDL's software renderer scales a copy into a scratch surface the size of the whole
// destination before it clips, so art shown far larger than the window (zoomed in, or a
// stated size gone wrong) would cost gigabytes for the few pixels that are seen.
std::optional<VisibleCopy> visiblePart(const PixelRect& dst, int texW, int texH, int outW,
                                       int outH) {
  if (dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= outW && dst.y + dst.h <= outH) {
    return VisibleCopy{{0, 0, texW, texH}, toSdl(dst)};
  }
  VisibleCopy copy{};
  if (!visibleSpan(dst.x, dst.w, texW, outW, copy.src.x, copy.src.w, copy.dst.x, copy.dst.w) ||
      !visibleSpan(dst.y, dst.h, texH, outH, copy.src.y, copy.src.h, copy.dst.y, copy.dst.h)) {
    return std::nullopt;
  }
  return copy;
}

void copyWithAlpha(SDL_Renderer* renderer, SDL_Texture* texture, int texW, int texH,
                   const PixelRect& dst, std::uint8_t alpha, bool opaque = false) {
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return;
  const std::optional<VisibleCopy> part = visiblePart(dst, texW, texH, outW, outH);
  if (!part) return;
  // Opaque art shown whole replaces what is under it: a copy, not a blend per pixel.
  if (opaque) {
    SDL_SetTextureBlendMode(texture, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_RenderCopy(renderer, texture, &part->src, &part->dst);
}

}  // namespace

struct SdlCanvas::State {
  TtfInit ttf;  // first member: outlives the fonts below
  SDL_Renderer* renderer;
  std::string fontPaths[2];                       // regular, bold
  std::map<std::pair<bool, int>, FontPtr> fonts;  // null: could not be opened
  TextureCache art{kLeastArtBudgetBytes};
  TextureCache text{kTextBudgetBytes};
  std::unordered_map<std::string, std::optional<std::string>> svgSources;  // null: unusable
  std::unordered_map<ImageId, Image> images;
  ImageId nextImage = 1;
  std::unordered_set<std::string> reported;
  std::vector<SDL_Rect> clips;  // innermost last, each already cut to the ones before
  // The art keys each path was last asked for at, and in which picture; and those this picture
  // asks for so far.
  struct Asked {
    std::uint64_t picture = 0;
    std::vector<std::string> keys;
  };
  std::unordered_map<std::string, Asked> lastAsked;
  std::unordered_map<std::string, std::vector<std::string>> askedNow;
  std::uint64_t pictures = 0;  // presented so far
  // The raster sizes made of each path (some may have left the cache since).
  std::unordered_map<std::string, std::vector<PixelRect>> rasterSizes;
  bool standInsOn = false;
  std::vector<Rect> standIns;  // of the picture being drawn
  Backing backing;
  TexturePtr picture;  // with Backing::OwnTexture: what the window shows
  // With Backing::OwnTexture on SDL's software renderer: the window whose surface the renderer
  // draws into. That surface is the canvas's own memory and keeps its picture, so no texture
  // stands between, and a present sends the window only the parts drawn since the last one.
  SDL_Window* surfaceWindow = nullptr;
  std::vector<SDL_Rect> touched;  // outermost clips drawn in since the last present
  bool touchedAll = false;        // a clear, or drawing outside every clip
  // The format of the surface a software renderer draws into, when known (a window's surface,
  // or the one the owner names): art is then made in its order of channels, which SDL blends
  // fastest, and opaque art in the surface's own format, which SDL copies as whole rows.
  Uint32 surfaceFormat = SDL_PIXELFORMAT_UNKNOWN;
  // An opaque fill not drawn yet, cut to the clip it was asked under: when the next thing drawn
  // is opaque art covering all of it (a wall over the backdrop a redrawn area starts with),
  // the fill would be painted over at once, so it never is.
  struct Fill {
    SDL_Rect area;
    Color color;
  };
  std::optional<Fill> pendingFill;

  State(SDL_Renderer* r, std::string regular, std::string bold, Backing b)
      : renderer(r), fontPaths{std::move(regular), std::move(bold)}, backing(b) {}

  void fitPicture();
  void findSurfaceWindow();
  void restoreClip() { SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back()); }
  // Drawing is about to land: outside every clip it may land anywhere.
  void touch() {
    if (clips.empty()) touchedAll = true;
  }
  void presentToSurfaceWindow();
  void drawPendingFill();
  // Whether drawing `dst` opaquely leaves nothing of the pending fill showing.
  bool coversPendingFill(const PixelRect& dst) const;

  // A picture is done, or the next one starts: the caches let go of what the last one used.
  void endFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    art.endFrame(artBudget(w, h));
    text.endFrame(kTextBudgetBytes);
  }

  // Broken assets are reported once, not every frame they would have been drawn.
  void reportOnce(const std::string& key, const std::string& message) {
    if (reported.insert(key).second) std::cerr << "thirteen-doors: " << message << '\n';
  }

  const std::string* svgSource(const std::string& path);
  Uint32 artFormat() const;
  ArtPixels rasterise(const std::string& path, int w, int h);
  TexturePtr artTexture(const ArtPixels& pixels, bool copied);
  PixelRect rasterSize(const PixelRect& shown) const;
  void cacheArt(const std::string& path, const PixelRect& raster, const std::string& artKey,
                const Glow* glow, const std::string& glowKey);
  bool inMotion(const std::string& path, const std::string& artKey);
  std::optional<PixelRect> standInFor(const std::string& path, const PixelRect& raster,
                                      const Glow* glow);
  // What of `area` the output and the innermost clip let be seen, if any.
  std::optional<SDL_Rect> visibleArea(const PixelRect& area) const;
  void noteStandIn(const PixelRect& reach);
  void pictureDone();
  TTF_Font* font(bool bold, double size);
  const CachedTexture* textTexture(const std::string& text, const TextStyle& style);
};

const std::string* SdlCanvas::State::svgSource(const std::string& path) {
  auto it = svgSources.find(path);
  if (it == svgSources.end()) {
    std::size_t size = 0;
    std::unique_ptr<void, SdlFree> data(SDL_LoadFile(path.c_str(), &size));
    std::optional<std::string> bytes;
    if (data) {
      bytes.emplace(static_cast<const char*>(data.get()), size);
    } else {
      reportOnce(path, "cannot read art " + path);
    }
    it = svgSources.emplace(path, std::move(bytes)).first;
  }
  return it->second ? &*it->second : nullptr;
}

// Art with alpha in the surface's order of channels: ARGB8888 blends onto an XRGB8888 window
// in SDL's vector loop, where RGBA32 takes a loop that swaps channels pixel by pixel.
Uint32 SdlCanvas::State::artFormat() const {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (surfaceFormat != SDL_PIXELFORMAT_UNKNOWN &&
      SDL_PixelFormatEnumToMasks(surfaceFormat, &bpp, &r, &g, &b, &a) && bpp == 32 &&
      r == 0x00ff0000) {
    return SDL_PIXELFORMAT_ARGB8888;
  }
  return SDL_PIXELFORMAT_RGBA32;
}

// The pixels of `path` at w x h, in artFormat(), or none when it cannot be rasterised. They
// live only while the art is made: kept, they would add a window's worth to the memory.
ArtPixels SdlCanvas::State::rasterise(const std::string& path, int w, int h) {
  const std::string* source = svgSource(path);
  if (!source) return {};
  const std::optional<std::string> fitted = fitSvgRoot(*source, w, h);
  if (!fitted) {
    reportOnce(path, "not an SVG document: " + path);
    svgSources[path] = std::nullopt;
    return {};
  }
  // Left uninitialised (the browser's C++ library has no make_unique_for_overwrite).
  ArtPixels pixels{std::unique_ptr<Uint32[]>(new Uint32[static_cast<std::size_t>(w) * h]), w, h};
  if (!rasteriseSvgInto(*fitted, w, h, artFormat(), pixels.begin(), w * 4)) {
    reportOnce(path, "cannot rasterise art " + path);
    svgSources[path] = std::nullopt;  // it will not parse at another size either
    return {};
  }
  return pixels;
}

// A texture of what rasterise() made; `copied` (opaque art, the surface's format known) puts it
// in the surface's own format, drawn without blending (see copyWithAlpha).
TexturePtr SdlCanvas::State::artTexture(const ArtPixels& pixels, bool copied) {
  const int w = pixels.w, h = pixels.h;
  TexturePtr texture(SDL_CreateTexture(renderer, copied ? surfaceFormat : artFormat(),
                                       SDL_TEXTUREACCESS_STATIC, w, h));
  if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels.begin(), w * 4) != 0) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture.get(), copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

PixelRect SdlCanvas::State::rasterSize(const PixelRect& shown) const {
  SDL_RendererInfo info{};
  // Larger art is rasterised smaller and drawn stretched (zoomed-in art, huge windows).
  int limit = kMaxSvgRasterSide;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) limit = std::min(limit, info.max_texture_width);
    if (info.max_texture_height > 0) limit = std::min(limit, info.max_texture_height);
  }
  const int longest = std::max(shown.w, shown.h);
  if (longest <= limit) return {0, 0, shown.w, shown.h};
  const double f = static_cast<double>(limit) / longest;
  return {0, 0, std::max(1, static_cast<int>(shown.w * f)),
          std::max(1, static_cast<int>(shown.h * f))};
}

// Makes whichever of the art and its glow is not cached yet, from one rasterisation.
void SdlCanvas::State::cacheArt(const std::string& path, const PixelRect& raster,
                                const std::string& artKey, const Glow* glow,
                                const std::string& glowKey) {
  const bool haveArt = art.find(artKey) != nullptr;
  const bool haveGlow = !glow || art.find(glowKey) != nullptr;
  if (haveArt && haveGlow) return;
  // What each took to make is what the cache weighs against its memory (see TextureCache).
  const Uint64 started = SDL_GetPerformanceCounter();
  const ArtPixels pixels = rasterise(path, raster.w, raster.h);
  if (!pixels.data) return;
  const double rasterised = double(SDL_GetPerformanceCounter() - started);
  if (!haveArt) {
    const bool copied = surfaceFormat != SDL_PIXELFORMAT_UNKNOWN && pixels.opaque();
    if (TexturePtr t = artTexture(pixels, copied)) {
      art.insert(artKey, {std::move(t), raster.w, raster.h, copied}, rasterised);
      std::vector<PixelRect>& sizes = rasterSizes[path];
      std::erase_if(sizes, [&](const PixelRect& r) {
        return (r.w == raster.w && r.h == raster.h) || !art.contains(artKeyFor(path, r));
      });
      sizes.push_back(raster);
    }
  }
  if (!haveGlow) {
    SurfacePtr made(SDL_CreateRGBSurfaceWithFormatFrom(pixels.begin(), raster.w, raster.h, 32,
                                                       raster.w * 4, artFormat()));
    SurfacePtr mask =
        made ? makeGlowMask(*made, glow->blurX, glow->blurY, glow->strength) : nullptr;
    if (TexturePtr t = mask ? uploadTexture(renderer, *mask) : nullptr) {
      art.insert(glowKey, {std::move(t), mask->w, mask->h},
                 double(SDL_GetPerformanceCounter() - started));
    }
  }
}

// Notes what this picture asks for; true when the art is in motion (see setStandIns): the last
// picture that asked for it, a few pictures ago at most (a timeline may hold a key for a tick
// or two while other things are drawn), asked for it at other sizes only.
bool SdlCanvas::State::inMotion(const std::string& path, const std::string& artKey) {
  std::vector<std::string>& now = askedNow[path];
  if (std::find(now.begin(), now.end(), artKey) == now.end()) now.push_back(artKey);
  if (!standInsOn) return false;
  auto last = lastAsked.find(path);
  return last != lastAsked.end() && pictures - last->second.picture <= kMotionPictures &&
         std::find(last->second.keys.begin(), last->second.keys.end(), artKey) ==
             last->second.keys.end();
}

// The cached raster of `path` nearest in size to `raster`, with its glow when one is asked
// for, and not so much smaller that stretching it up would blur it (a fifth at most); nothing
// when none is cached.
std::optional<PixelRect> SdlCanvas::State::standInFor(const std::string& path,
                                                      const PixelRect& raster, const Glow* glow) {
  auto it = rasterSizes.find(path);
  if (it == rasterSizes.end()) return std::nullopt;
  std::optional<PixelRect> best;
  std::erase_if(it->second, [&](const PixelRect& r) {
    if (!art.contains(artKeyFor(path, r))) return true;  // it left the cache
    if (glow && !art.contains(glowKeyFor(path, r, *glow))) return false;
    if (r.w * 5 < raster.w * 4 || r.h * 5 < raster.h * 4) return false;
    const auto distance = [&](const PixelRect& c) {
      return std::abs(c.w - raster.w) + std::abs(c.h - raster.h);
    };
    if (!best || distance(r) < distance(*best)) best = r;
    return false;
  });
  return best;
}

std::optional<SDL_Rect> SdlCanvas::State::visibleArea(const PixelRect& area) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const SDL_Rect bounds = clips.empty() ? SDL_Rect{0, 0, w, h} : clips.back();
  const SDL_Rect wanted = toSdl(area);
  SDL_Rect seen{0, 0, 0, 0};
  if (!SDL_IntersectRect(&wanted, &bounds, &seen)) return std::nullopt;
  return seen;
}

void SdlCanvas::State::noteStandIn(const PixelRect& reach) {
  if (const std::optional<SDL_Rect> seen = visibleArea(reach)) {
    standIns.push_back({double(seen->x), double(seen->y), double(seen->w), double(seen->h)});
  }
}

// What this picture asked for is what the next ones compare with.
void SdlCanvas::State::pictureDone() {
  for (auto& [path, keys] : askedNow) lastAsked[path] = Asked{pictures, std::move(keys)};
  askedNow.clear();
  ++pictures;
  standIns.clear();
}

TTF_Font* SdlCanvas::State::font(bool bold, double size) {
  const int px = fontPixels(size);
  auto [it, added] = fonts.try_emplace({bold, px});
  if (added) {
    const std::string& path = fontPaths[bold ? 1 : 0];
    it->second.reset(TTF_OpenFont(path.c_str(), px));
    if (!it->second) reportOnce(path, "cannot open font " + path + ": " + TTF_GetError());
  }
  return it->second.get();
}

const CachedTexture* SdlCanvas::State::textTexture(const std::string& str, const TextStyle& style) {
  TTF_Font* f = font(style.bold, style.size);
  if (!f) return nullptr;
  const std::string key = std::to_string(fontPixels(style.size)) + (style.bold ? "b|" : "r|") +
                          colorKey(style.color) + "|" + str;
  if (const CachedTexture* hit = text.find(key)) return hit;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, str.c_str(), &w, &h) != 0 || w > kMaxTextWidth) {
    reportOnce("text too wide", "text too wide to draw (" + std::to_string(str.size()) +
                                    " characters, " + std::to_string(w) + " pixels)");
    return nullptr;
  }
  const SDL_Color color{style.color.r, style.color.g, style.color.b, 255};
  SurfacePtr surface(TTF_RenderUTF8_Blended(f, str.c_str(), color));
  if (!surface) return nullptr;
  TexturePtr texture = uploadTexture(renderer, *surface);
  if (!texture) return nullptr;
  return &text.insert(key, {std::move(texture), surface->w, surface->h});
}

void SdlCanvas::State::findSurfaceWindow() {
  surfaceWindow = nullptr;
  SDL_RendererInfo info{};
  if (backing != Backing::OwnTexture || SDL_GetRendererInfo(renderer, &info) != 0) return;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) surfaceWindow = SDL_RenderGetWindow(renderer);
  if (SDL_Surface* surface = surfaceWindow ? SDL_GetWindowSurface(surfaceWindow) : nullptr) {
    surfaceFormat = surface->format->format;
  }
}

// Sends the window what was drawn since the last present: the whole surface after a clear,
// else the clipped areas the frame drew in.
void SdlCanvas::State::presentToSurfaceWindow() {
  SDL_RenderFlush(renderer);
  if (touchedAll) {
    SDL_UpdateWindowSurface(surfaceWindow);
  } else if (!touched.empty()) {
    SDL_UpdateWindowSurfaceRects(surfaceWindow, touched.data(), static_cast<int>(touched.size()));
  }
  touched.clear();
  touchedAll = false;
}

void SdlCanvas::State::drawPendingFill() {
  if (!pendingFill) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  const Color& c = pendingFill->color;
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(renderer, &pendingFill->area);
  pendingFill.reset();
}

bool SdlCanvas::State::coversPendingFill(const PixelRect& dst) const {
  if (!pendingFill) return false;
  const SDL_Rect& f = pendingFill->area;
  return dst.x <= f.x && dst.y <= f.y && dst.x + dst.w >= f.x + f.w && dst.y + dst.h >= f.y + f.h;
}

// Makes the picture texture the window's size, when it is not, and draws into it. A new one
// starts black: the caller redraws it whole (a resize or a lost device redraws everything).
void SdlCanvas::State::fitPicture() {
  if (backing != Backing::OwnTexture || surfaceWindow) return;
  SDL_SetRenderTarget(renderer, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  int pw = 0, ph = 0;
  if (picture) SDL_QueryTexture(picture.get(), nullptr, nullptr, &pw, &ph);
  if (!picture || pw != w || ph != h) {
    picture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    std::max(w, 1), std::max(h, 1)));
    if (picture) SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_NONE);
  }
  if (picture && SDL_SetRenderTarget(renderer, picture.get()) != 0) {
    reportOnce("picture", std::string("cannot draw into a texture: ") + SDL_GetError());
    picture.reset();
    SDL_SetRenderTarget(renderer, nullptr);
  }
  restoreClip();
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::string regularFontPath, std::string boldFontPath,
                     Backing backing)
    : state_(std::make_unique<State>(renderer, std::move(regularFontPath), std::move(boldFontPath),
                                     backing)) {
  state_->findSurfaceWindow();
  state_->fitPicture();
}

SdlCanvas::~SdlCanvas() = default;

void SdlCanvas::setRenderer(SDL_Renderer* renderer) {
  state_->pendingFill.reset();  // the old renderer's picture is gone with it
  state_->renderer = renderer;
  state_->art.clear();
  state_->text.clear();
  for (auto& [id, image] : state_->images) image.texture.reset();
  state_->picture.reset();  // it belonged to the old renderer (or the lost device)
  state_->findSurfaceWindow();
  state_->fitPicture();
}

void SdlCanvas::setSurfaceFormat(std::uint32_t format) {
  state_->surfaceFormat = format;
  state_->art.clear();  // made for the format before
}

void SdlCanvas::setStandIns(bool on) {
  state_->standInsOn = on;
}

std::vector<Rect> SdlCanvas::takeStandIns() {
  return std::exchange(state_->standIns, {});
}

bool SdlCanvas::keepsPicture() const {
  return state_->backing == Backing::Renderer || state_->picture || state_->surfaceWindow;
}

int SdlCanvas::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(state_->renderer, &w, &h);
  return w;
}

int SdlCanvas::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(state_->renderer, &w, &h);
  return h;
}

void SdlCanvas::pushClip(const Rect& area) {
  state_->drawPendingFill();
  PixelRect snapped = snapRect(area);
  SDL_Rect rect{snapped.x, snapped.y, std::max(snapped.w, 0), std::max(snapped.h, 0)};
  if (!state_->clips.empty()) {
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_IntersectRect(&rect, &state_->clips.back(), &cut)) cut = SDL_Rect{0, 0, 0, 0};
    rect = cut;
  }
  if (state_->clips.empty() && rect.w > 0 && rect.h > 0) state_->touched.push_back(rect);
  state_->clips.push_back(rect);
  state_->restoreClip();
}

void SdlCanvas::popClip() {
  state_->drawPendingFill();
  if (state_->clips.empty()) return;
  state_->clips.pop_back();
  state_->restoreClip();
}

Rect SdlCanvas::drawableArea() const {
  if (state_->clips.empty()) return Canvas::drawableArea();
  const SDL_Rect& c = state_->clips.back();
  return {double(c.x), double(c.y), double(c.w), double(c.h)};
}

void SdlCanvas::clear(Color color) {
  state_->pendingFill.reset();  // painted over by the clear
  state_->endFrame();
  state_->clips.clear();
  state_->fitPicture();  // the window may have changed size since the last whole picture
  state_->touch();
  SDL_SetRenderDrawColor(state_->renderer, color.r, color.g, color.b, color.a);
  SDL_RenderClear(state_->renderer);
}

void SdlCanvas::drawSvg(const std::string& svgPath, const Rect& dst, double alpha,
                        const Glow* glow) {
  const std::uint8_t artAlpha = alphaByte(alpha);
  const PixelRect shown = snapRect(dst);
  if (artAlpha == 0 || shown.empty()) return;
  PixelRect raster = state_->rasterSize(shown);
  PixelRect reach = glow ? glowRect(shown, raster, *glow) : shown;
  if (!overlaps(reach, width(), height())) return;

  std::string artKey = artKeyFor(svgPath, raster);
  if (state_->inMotion(svgPath, artKey) && !state_->art.contains(artKey)) {
    if (const std::optional<PixelRect> standIn = state_->standInFor(svgPath, raster, glow)) {
      raster = *standIn;
      reach = glow ? glowRect(shown, raster, *glow) : shown;
      artKey = artKeyFor(svgPath, raster);
      state_->noteStandIn(reach);
    }
  }
  const std::string glowKey = glow ? glowKeyFor(svgPath, raster, *glow) : std::string();
  state_->cacheArt(svgPath, raster, artKey, glow, glowKey);
  state_->touch();
  const CachedTexture* a = state_->art.find(artKey);
  if (!glow && a && a->opaque && artAlpha == 255 && state_->coversPendingFill(shown)) {
    state_->pendingFill.reset();
  } else {
    state_->drawPendingFill();
  }
  if (glow) {
    if (const CachedTexture* g = state_->art.find(glowKey)) {
      SDL_SetTextureColorMod(g->texture.get(), glow->color.r, glow->color.g, glow->color.b);
      copyWithAlpha(state_->renderer, g->texture.get(), g->w, g->h, reach,
                    alphaByte(glow->alpha * alpha, glow->color.a));
    }
  }
  if (a) copyWithAlpha(state_->renderer, a->texture.get(), a->w, a->h, shown, artAlpha, a->opaque);
}

void SdlCanvas::fillRect(const Rect& dst, Color color, double alpha) {
  const PixelRect r = snapRect(dst);
  const std::uint8_t a = alphaByte(alpha, color.a);
  if (r.empty() || a == 0) return;
  state_->drawPendingFill();
  state_->touch();
  if (a == 255) {
    // An opaque fill replaces what is there, so it waits to see whether opaque art replaces
    // it in turn (see State::pendingFill).
    if (const std::optional<SDL_Rect> area = state_->visibleArea(r)) {
      state_->pendingFill = State::Fill{*area, color};
    }
    return;
  }
  const SDL_Rect rect = toSdl(r);
  SDL_SetRenderDrawBlendMode(state_->renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(state_->renderer, color.r, color.g, color.b, a);
  SDL_RenderFillRect(state_->renderer, &rect);
}

void SdlCanvas::drawText(const std::string& text, const TextStyle& style, const Rect& box,
                         double alpha) {
  const std::uint8_t a = alphaByte(alpha, style.color.a);
  if (text.empty() || a == 0) return;
  const CachedTexture* t = state_->textTexture(text, style);
  if (!t) return;
  double x = box.x;
  if (style.align == TextAlign::Center) x = box.x + (box.width - t->w) / 2;
  if (style.align == TextAlign::Right) x = box.right() - t->w;
  const double y = box.y + (box.height - t->h) / 2;
  state_->drawPendingFill();
  state_->touch();
  copyWithAlpha(state_->renderer, t->texture.get(), t->w, t->h, {snap(x), snap(y), t->w, t->h}, a);
}

double SdlCanvas::measureText(const std::string& text, const TextStyle& style) {
  TTF_Font* f = text.empty() ? nullptr : state_->font(style.bold, style.size);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::optional<ImageId> SdlCanvas::addImage(const Pixels& pixels) {
  const int w = pixels.width, h = pixels.height;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide ||
      pixels.rgba.size() != static_cast<std::size_t>(w) * h * 4) {
    return std::nullopt;
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return std::nullopt;
  const auto row = static_cast<std::size_t>(w) * 4;
  for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y) {
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                pixels.rgba.data() + y * row, row);
  }
  TexturePtr texture = uploadTexture(state_->renderer, *surface);
  if (!texture) return std::nullopt;
  const ImageId id = state_->nextImage++;
  state_->images.emplace(id, Image{std::move(surface), std::move(texture)});
  return id;
}

void SdlCanvas::releaseImage(ImageId id) {
  state_->images.erase(id);
}

void SdlCanvas::drawImage(ImageId id, const Rect& dst, double alpha) {
  auto it = state_->images.find(id);
  const PixelRect r = snapRect(dst);
  const std::uint8_t a = alphaByte(alpha);
  if (it == state_->images.end() || r.empty() || a == 0) return;
  Image& image = it->second;
  if (!image.texture) image.texture = uploadTexture(state_->renderer, *image.surface);
  if (image.texture) {
    state_->drawPendingFill();
    state_->touch();
    copyWithAlpha(state_->renderer, image.texture.get(), image.surface->w, image.surface->h, r, a);
  }
}

void SdlCanvas::flush() {
  state_->drawPendingFill();
  SDL_RenderFlush(state_->renderer);
}

void SdlCanvas::present() {
  state_->drawPendingFill();
  state_->endFrame();
  state_->pictureDone();
  if (state_->surfaceWindow) return state_->presentToSurfaceWindow();
  SDL_Texture* picture = state_->picture.get();
  if (!picture) {
    SDL_RenderPresent(state_->renderer);
    return;
  }
  SDL_SetRenderTarget(state_->renderer, nullptr);
  SDL_RenderSetClipRect(state_->renderer, nullptr);
  SDL_RenderCopy(state_->renderer, picture, nullptr, nullptr);
  SDL_RenderPresent(state_->renderer);
  SDL_SetRenderTarget(state_->renderer, picture);
  state_->restoreClip();
}

}  // namespace platform
