#include "platform/sdl/svg_raster.hpp"

#include <SDL.h>

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

// nanosvg calls the C library by these names; SDL_image maps them to SDL's own so the parse
// and the rasterisation are the same here as there (SDL_qsort, for one, orders equal edges its
// own way).
#define free SDL_free
#define malloc SDL_malloc
#define memcpy SDL_memcpy
#define memset SDL_memset
#define qsort SDL_qsort
#define realloc SDL_realloc
#define sscanf SDL_sscanf
#define strchr SDL_strchr
#define strcmp SDL_strcmp
#define strncmp SDL_strncmp
#define strncpy SDL_strlcpy
#define strlen SDL_strlen
#define strstr SDL_strstr
#define strtol SDL_strtol
#define strtoll SDL_strtoll
#define acosf SDL_acosf
#define atan2f SDL_atan2f
#define cosf SDL_cosf
#define ceilf SDL_ceilf
#define fabs SDL_fabs
#define fabsf SDL_fabsf
#define floorf SDL_floorf
#define fmodf SDL_fmodf
#define pow SDL_pow
#define sinf SDL_sinf
#define sqrt SDL_sqrt
#define sqrtf SDL_sqrtf
#define tanf SDL_tanf
#define roundf SDL_roundf
#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>
// Square roots and rounding to whole numbers are exact in every C library and in SDL's own, so
// the rasteriser takes the compiler's instructions for them instead of a call into SDL for each
// pixel of a radial gradient: the same bytes.
#undef ceilf
#undef floorf
#undef sqrtf
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvgrast.h>
#undef free
#undef malloc
#undef memcpy
#undef memset
#undef qsort
#undef realloc
#undef sscanf
#undef strchr
#undef strcmp
#undef strncmp
#undef strncpy
#undef strlen
#undef strstr
#undef strtol
#undef strtoll
#undef acosf
#undef atan2f
#undef cosf
#undef ceilf
#undef fabs
#undef fabsf
#undef floorf
#undef fmodf
#undef pow
#undef sinf
#undef sqrt
#undef sqrtf
#undef tanf
#undef roundf

namespace platform::sdl {
namespace {

struct NsvgDeleter {
  void operator()(NSVGimage* p) const { nsvgDelete(p); }
  void operator()(NSVGrasterizer* p) const { nsvgDeleteRasterizer(p); }
};
using ImagePtr = std::unique_ptr<NSVGimage, NsvgDeleter>;
using RasteriserPtr = std::unique_ptr<NSVGrasterizer, NsvgDeleter>;

// The scale IMG_LoadSizedSVG_RW uses: the largest that fits both sides asked for.
float fitScale(const NSVGimage& image, int width, int height) {
  const float sx = static_cast<float>(width) / image.width;
  const float sy = static_cast<float>(height) / image.height;
  if (width > 0 && height > 0) return SDL_min(sx, sy);
  if (width > 0) return sx;
  if (height > 0) return sy;
  return 1.0f;
}

bool sideAllowed(int side) {
  return side >= 0 && side <= kMaxSvgRasterSide;
}

// nanosvg writes R,G,B,A bytes, or B,G,R,A when asked; other layouts are refused.
std::optional<bool> writesBgra(Uint32 format) {
  if (format == SDL_PIXELFORMAT_RGBA32) return false;
  if (format == SDL_PIXELFORMAT_BGRA32) return true;  // ARGB8888 on a little-endian machine
  return std::nullopt;
}

// The parsed document, or null when the text is not an SVG document with a size.
ImagePtr parse(std::string_view svg) {
  std::string text(svg);  // the parser writes into its input
  ImagePtr image(nsvgParse(text.data(), "px", 96.0f));
  if (!image || !(image->width > 0.0f) || !(image->height > 0.0f)) return nullptr;
  return image;
}

struct PictureSize {
  int w = 0, h = 0;
};

// The whole picture's size at `scale`, as SDL_image rounds it, when both sides are allowed.
std::optional<PictureSize> pictureSize(const NSVGimage& image, float scale) {
  const float w = SDL_ceilf(image.width * scale);
  const float h = SDL_ceilf(image.height * scale);
  if (!(w >= 1.0f && w <= kMaxSvgRasterSide && h >= 1.0f && h <= kMaxSvgRasterSide)) {
    return std::nullopt;
  }
  return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

void draw(NSVGrasterizer& rasteriser, NSVGimage& image, float scale, bool bgra, void* pixels,
          PictureSize size, int pitch) {
  nsvgRasterize(&rasteriser, &image, 0.0f, 0.0f, scale, static_cast<unsigned char*>(pixels), size.w,
                size.h, pitch, bgra ? 1 : 0);
}

}  // namespace

SurfacePtr rasteriseSvg(std::string_view svg, int width, int height, Uint32 format) {
  const std::optional<bool> bgra = writesBgra(format);
  if (!bgra || !sideAllowed(width) || !sideAllowed(height)) return nullptr;
  ImagePtr image = parse(svg);
  if (!image) return nullptr;
  const float scale = fitScale(*image, width, height);
  const std::optional<PictureSize> size = pictureSize(*image, scale);
  if (!size) return nullptr;
  RasteriserPtr rasteriser(nsvgCreateRasterizer());
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size->w, size->h, 32, format));
  if (!rasteriser || !surface) return nullptr;
  draw(*rasteriser, *image, scale, *bgra, surface->pixels, *size, surface->pitch);
  return surface;
}

bool rasteriseSvgInto(std::string_view svg, int width, int height, Uint32 format, void* pixels,
                      int pitch) {
  const std::optional<bool> bgra = writesBgra(format);
  if (!bgra || !pixels || width < 1 || height < 1 || !sideAllowed(width) || !sideAllowed(height) ||
      pitch < width * 4) {
    return false;
  }
  ImagePtr image = parse(svg);
  if (!image) return false;
  const float scale = fitScale(*image, width, height);
  const std::optional<PictureSize> size = pictureSize(*image, scale);
  RasteriserPtr rasteriser(nsvgCreateRasterizer());
  if (!size || !rasteriser) return false;
  // The picture fills the top left; whatever of the buffer it leaves (none, for art whose root
  // was fitted to this size) is cleared to transparent.
  const PictureSize shown{SDL_min(size->w, width), SDL_min(size->h, height)};
  auto* bytes = static_cast<unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
    if (y >= shown.h) {
      std::memset(row, 0, static_cast<std::size_t>(width) * 4);
    } else if (shown.w < width) {
      std::memset(row + static_cast<std::ptrdiff_t>(shown.w) * 4, 0,
                  static_cast<std::size_t>(width - shown.w) * 4);
    }
  }
  draw(*rasteriser, *image, scale, *bgra, pixels, shown, pitch);
  return true;
}

}  // namespace platform::sdl
