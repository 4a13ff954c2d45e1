// The SDL canvas drawn through the headless screen's software renderer, read back by pixel.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "temp_dir.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/headless/headless_screen.hpp"
#include "platform/sdl/image_decoder.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/svg_fit.hpp"
#include "platform/sdl/svg_raster.hpp"

namespace platform {
namespace {

// The macro has to be a string literal, since it is joined to the next one at compile time. The
// trailing slash lets a test append a bare file name.
const std::string kFixtures = TD_TEST_FIXTURES "/platform/";
const std::string kFont = TD_ASSET_DIR "/fonts/DejaVuSans.ttf";
const std::string kBold = TD_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf";

constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

::testing::AssertionResult near(Color actual, Color expected, int tolerance = 8) {
  // The parameters are ints, so the difference keeps its sign before abs: 0 against 255 is off by
  // 255. The bound is inclusive, so with the default tolerance a channel off by 8 passes and one
  // off by 9 fails.
  const auto off = [&](int a, int e) { return std::abs(a - e) > tolerance; };
  if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
      off(actual.a, expected.a)) {
    // The casts make the channels print as numbers; an 8-bit channel would be streamed as a
    // character.
    return ::testing::AssertionFailure()
           << "got rgba(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") want rgba(" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ")";
  }
  return ::testing::AssertionSuccess();
}

// Alpha is not looked at, so a fully transparent black pixel counts as dark too. Pure green does
// not, because all three channels have to be under 128.
bool dark(Color c) {
  return c.r < 128 && c.g < 128 && c.b < 128;
}

std::vector<std::byte> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. A file that cannot be opened yields no characters, so the caller gets an empty
  // vector and no error.
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  std::memcpy(bytes.data(), chars.data(), chars.size());
  return bytes;
}

std::string tempPath(const std::string& name) {
  return testing_support::uniqueTempPath("platform_" + name).string();
}

// Encodes a w x h image of one colour in the given format ("png" or "jpg").
std::vector<std::byte> solidImage(int w, int h, Color c, const std::string& format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  // A null rectangle fills the whole surface.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  const std::string path = tempPath("image." + format);
  // Any format other than "png" is written as a JPEG at quality 90, which is lossy, so colours
  // read back from it need a tolerance.
  const int rc = format == "png" ? IMG_SavePNG(s, path.c_str()) : IMG_SaveJPG(s, path.c_str(), 90);
  SDL_FreeSurface(s);
  // ASSERT cannot be used in a function that returns a value, so a failed save is recorded here
  // and the function still goes on to read the path.
  EXPECT_EQ(rc, 0) << IMG_GetError();
  auto bytes = readBytes(path);
  std::filesystem::remove(path);
  return bytes;
}

std::string readText(const std::string& path) {
  auto bytes = readBytes(path);
  // The length comes from the byte count, so a zero byte inside the file does not cut the text
  // short.
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

struct FitCase {
  const char* name;
  std::string svg;
  int w, h;
};

// nanosvg keeps the art's aspect and shrinks the raster to it; the rewritten root must
// make it rasterise at exactly the size shown, or stretched art is drawn blurred.
TEST(PlatformSvgFit, RasterisesAtExactlyTheRequestedSize) {
  const std::string halves = readText(kFixtures + "halves.svg");
  // The first two ask for shapes on either side of the art's 2:1. The last hides a decoy <svg in a
  // comment ahead of the real root, which uses single quotes, has a width but no height, and
  // carries its own preserveAspectRatio.
  const FitCase cases[] = {
      {"wider than the art", halves, 80, 20},
      {"taller than the art", halves, 7, 30},
      {"no viewBox", readText(kFixtures + "halves_no_viewbox.svg"), 80, 20},
      {"comment, single quotes, own aspect rule",
       "<!-- <svg width='1'> --><svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2 1' "
       "preserveAspectRatio='xMidYMid meet' width='2'><rect width='1' height='1' "
       "fill='#f00'/><rect x='1' width='1' height='1' fill='#00f'/></svg>",
       50, 40},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fitted = sdl::fitSvgRoot(c.svg, c.w, c.h);
    // This must stop the test on failure, because the result is dereferenced on the next line.
    ASSERT_TRUE(fitted);
    const sdl::SurfacePtr raster = sdl::rasteriseSvg(*fitted, c.w, c.h);
    ASSERT_NE(raster, nullptr);
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, so the reader below can
    // index them whatever format the raster came in.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raster.get(), SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(s->w, c.w);
    EXPECT_EQ(s->h, c.h);
    const auto at = [&](int x, int y) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      return Color{p[0], p[1], p[2], p[3]};
    };
    // Opposite corners show that the art reaches the whole raster. At 80 x 20, art that kept its
    // 2:1 aspect would be only 40 x 20 and could not colour both corners.
    EXPECT_TRUE(near(at(0, 0), kRed));
    EXPECT_TRUE(near(at(s->w - 1, s->h - 1), kBlue));
    SDL_FreeSurface(s);
  }
  // None of these has a usable root: another element, no text at all, an <svg> only inside a
  // comment, a longer name that merely begins with svg, and a tag that is never closed.
  for (const char* notArt : {"<html/>", "", "<!-- <svg> -->", "<svgx/>", "<svg width='1"}) {
    EXPECT_FALSE(sdl::fitSvgRoot(notArt, 5, 5)) << notArt;
  }
}

// Every byte of `ours` (w x h, `pitch` a row) equals SDL_image's picture, red and blue swapped
// when `bgra`.
::testing::AssertionResult samePixels(const SDL_Surface& theirs, const void* ours, int pitch,
                                      bool bgra) {
  // Each side steps by its own pitch, so padding at the end of a row is never compared. The size
  // is taken from `theirs`; `ours` must hold at least that many rows and pixels.
  for (int y = 0; y < theirs.h; ++y) {
    const auto* a = static_cast<const Uint8*>(ours) + y * pitch;
    const auto* b = static_cast<const Uint8*>(theirs.pixels) + y * theirs.pitch;
    for (int x = 0; x < theirs.w * 4; x += 4) {
      // With `bgra`, a pixel stored as 10, 20, 30, 40 in SDL_image's picture is wanted as 30, 20,
      // 10, 40: bytes 0 and 2 trade places while green and alpha stay.
      const Uint8 want[4] = {b[x + (bgra ? 2 : 0)], b[x + 1], b[x + (bgra ? 0 : 2)], b[x + 3]};
      if (std::memcmp(a + x, want, 4) != 0) {
        // x counts bytes, so it is divided by 4 to report the pixel's column. The first difference
        // ends the comparison.
        return ::testing::AssertionFailure() << "differs at " << x / 4 << "," << y;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

sdl::SurfacePtr sdlImagePicture(const std::string& svg, int w, int h) {
  // The stream reads straight from the string's memory without copying it, so `svg` has to outlive
  // the load. The loader does not close the stream; the handle does.
  sdl::RWopsPtr rw(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())));
  return sdl::SurfacePtr(IMG_LoadSizedSVG_RW(rw.get(), w, h));
}

// Our copy of nanosvg takes shortcuts in its rasteriser; they must give SDL_image's bytes for
// the game's art (gradients, strokes, part-transparent fills), in either channel order, into a
// surface or into memory with a wider pitch: all of it at its own size, some stretched.
TEST(PlatformSvgRaster, GivesSdlImagesPixelsForTheGamesArt) {
  std::vector<std::filesystem::path> art;
  for (const auto& entry : std::filesystem::directory_iterator(TD_SOURCE_DIR "/assets/art")) {
    if (entry.path().extension() == ".svg") art.push_back(entry.path());
  }
  // Directory order is unspecified. Sorting gives each file the same index on every run, so the
  // one-in-seven choice below picks the same files each time.
  std::sort(art.begin(), art.end());
  // Without this, a wrong or empty directory would let the loop below pass without comparing
  // anything.
  ASSERT_GT(art.size(), 100u);
  std::vector<Uint8> memory;
  for (std::size_t i = 0; i < art.size(); ++i) {
    const std::string svg = readText(art[i].string());
    SCOPED_TRACE(art[i].filename().string());
    // A width and height of 0 ask for the picture at the document's own size.
    const sdl::SurfacePtr own = sdlImagePicture(svg, 0, 0);
    ASSERT_TRUE(own);
    const sdl::SurfacePtr ours = sdl::rasteriseSvg(svg, 0, 0);
    ASSERT_TRUE(ours);
    // The byte comparison below swaps nothing, so it only means something if both surfaces have
    // the same format.
    ASSERT_EQ(ours->format->format, own->format->format);
    ASSERT_EQ(std::pair(ours->w, ours->h), std::pair(own->w, own->h));
    EXPECT_TRUE(samePixels(*own, ours->pixels, ours->pitch, false));
    // Each row gets 12 spare bytes: art 40 pixels wide has 160 bytes of pixels in a pitch of 172.
    const int pitch = own->w * 4 + 12;
    // The buffer is reused from file to file, so it is refilled in full; otherwise pixels left by
    // the previous picture could hide ones that were not written.
    memory.assign(static_cast<std::size_t>(pitch) * own->h, 0xAB);
    // On a little-endian machine ARGB8888 lies in memory as B, G, R, A, which is why the
    // comparison after it passes true for `bgra`.
    ASSERT_TRUE(
        sdl::rasteriseSvgInto(svg, own->w, own->h, SDL_PIXELFORMAT_ARGB8888, memory.data(), pitch));
    EXPECT_TRUE(samePixels(*own, memory.data(), pitch, true));
    for (int y = 0; y < own->h; ++y) {
      // The gap starts just past the row's last pixel. It must still hold the fill byte, or the
      // rasteriser has written beyond the width it was given.
      const auto* gap = memory.data() + y * pitch + own->w * 4;
      ASSERT_TRUE(std::all_of(gap, gap + 12, [](Uint8 b) { return b == 0xAB; })) << "row " << y;
    }
    // Files 0, 7, 14 and so on are also compared at two stretched sizes, one wide and one tall.
    if (i % 7 != 0) continue;
    for (const auto& [w, h] : {std::pair{173, 97}, std::pair{61, 140}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      const auto fitted = sdl::fitSvgRoot(svg, w, h);
      ASSERT_TRUE(fitted);
      // Both rasterisers get the same fitted text, so a difference here comes from the rasterising
      // and not from the rewritten root.
      const sdl::SurfacePtr theirs = sdlImagePicture(*fitted, w, h);
      const sdl::SurfacePtr bgra = sdl::rasteriseSvg(*fitted, w, h, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_TRUE(theirs && bgra);
      ASSERT_EQ(bgra->format->format, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_EQ(std::pair(bgra->w, bgra->h), std::pair(theirs->w, theirs->h));
      EXPECT_TRUE(samePixels(*theirs, bgra->pixels, bgra->pitch, true));
    }
  }
}

// Art that does not fill the buffer leaves the rest transparent; bad sizes, pitches, formats
// and documents are refused with nothing written.
TEST(PlatformSvgRaster, IntoMemoryFillsTheBufferOrRefuses) {
  const std::string halves = readText(kFixtures + "halves.svg");  // 20 x 10, red | blue
  // 40 rows of 160 bytes, prefilled with a byte that is neither transparent nor one of the art's
  // colours, so a pixel left unwritten shows up.
  std::vector<Uint8> memory(40 * 4 * 40, 0xAB);
  ASSERT_TRUE(sdl::rasteriseSvgInto(halves, 40, 40, SDL_PIXELFORMAT_RGBA32, memory.data(), 160));
  const auto at = [&](int x, int y) {
    const Uint8* p = memory.data() + y * 160 + x * 4;
    return Color{p[0], p[1], p[2], p[3]};
  };
  // The 20 x 10 art keeps its aspect and is doubled to 40 x 20, so it ends at row 19 and rows 20
  // to 39 are left over.
  EXPECT_TRUE(near(at(0, 0), kRed));
  EXPECT_TRUE(near(at(39, 19), kBlue));
  // Zero tolerance: the left-over rows must have been cleared to exact zeros, not left with the
  // prefilled byte.
  EXPECT_TRUE(near(at(0, 20), Color{0, 0, 0, 0}, 0));
  EXPECT_TRUE(near(at(39, 39), Color{0, 0, 0, 0}, 0));

  struct Refused {
    const char* name;
    std::string svg;
    int w, h;
    Uint32 format;
    int pitch;
  };
  // Its own size is the problem here, so it is used below with a requested size of 0 x 0.
  const std::string huge = "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='2'/>";
  // Each case breaks one condition and keeps the others valid, so a refusal can be put down to
  // that condition. For example 40 pixels need 160 bytes a row and the pitch is 159, while the
  // too-wide case has a pitch that fits its width.
  const Refused cases[] = {
      {"zero width", halves, 0, 10, SDL_PIXELFORMAT_RGBA32, 160},
      {"negative height", halves, 10, -1, SDL_PIXELFORMAT_RGBA32, 160},
      {"wider than allowed", halves, sdl::kMaxSvgRasterSide + 1, 1, SDL_PIXELFORMAT_RGBA32,
       (sdl::kMaxSvgRasterSide + 1) * 4},
      {"pitch short of a row", halves, 40, 10, SDL_PIXELFORMAT_RGBA32, 159},
      {"three bytes a pixel", halves, 10, 10, SDL_PIXELFORMAT_RGB24, 160},
      {"not an SVG document", "<html/>", 10, 10, SDL_PIXELFORMAT_RGBA32, 160},
      {"broken document", readText(kFixtures + "broken.svg"), 10, 10, SDL_PIXELFORMAT_RGBA32, 160},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.name);
    // Ten rows are enough, as no case asks for a greater height. Clamping the pitch at 0 keeps a
    // negative one from turning into a huge unsigned size.
    std::vector<Uint8> sentinel(static_cast<std::size_t>(SDL_max(c.pitch, 0)) * 10, 0xAB);
    EXPECT_FALSE(sdl::rasteriseSvgInto(c.svg, c.w, c.h, c.format, sentinel.data(), c.pitch));
    EXPECT_TRUE(std::all_of(sentinel.begin(), sentinel.end(), [](Uint8 b) { return b == 0xAB; }));
  }
  EXPECT_FALSE(sdl::rasteriseSvgInto(halves, 10, 10, SDL_PIXELFORMAT_RGBA32, nullptr, 40));
  // A picture too large is refused rather than allocated, asked for or at its own size.
  EXPECT_FALSE(sdl::rasteriseSvg(halves, sdl::kMaxSvgRasterSide * 2, 0));
  EXPECT_FALSE(sdl::rasteriseSvg(huge, 0, 0));
  EXPECT_FALSE(sdl::rasteriseSvg(halves, -5, 10));
  EXPECT_FALSE(sdl::rasteriseSvg(halves, 10, 10, SDL_PIXELFORMAT_RGB24));
}

// A gradient of a single stop is that stop's colour everywhere, however it is placed.
TEST(PlatformSvgRaster, OneStopGradientPaintsItsColour) {
  for (const char* kind : {"linearGradient", "radialGradient"}) {
    SCOPED_TRACE(kind);
    // The first literal is made a std::string so that + joins text; two character pointers cannot
    // be added.
    const std::string svg = std::string(
                                "<svg xmlns='http://www.w3.org/2000/svg' width='8' "
                                "height='8'><defs><") +
                            kind + " id='g'><stop offset='0.3' stop-color='#00f'/></" + kind +
                            "></defs><rect width='8' height='8' fill='url(#g)'/></svg>";
    const sdl::SurfacePtr s = sdl::rasteriseSvg(svg, 0, 0);
    ASSERT_TRUE(s);
    // In the linear gradient, which runs left to right by default, column 0 lies before the stop
    // at 0.3 and columns 3 and 7 lie after it, so both sides of the stop are checked.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{7, 7}, std::pair{3, 5}}) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      EXPECT_TRUE(near(Color{p[0], p[1], p[2], p[3]}, kBlue, 0)) << x << "," << y;
    }
  }
}

class PlatformCanvas : public ::testing::Test {
 protected:
  HeadlessScreen screen{kFont, kBold, 200, 120};
  // This refers into `screen`, so it has to be declared after it: members are initialised in the
  // order they are declared.
  Canvas& canvas = screen.canvas();

  // Green differs from the red, blue and dark pixels the tests look for, so a pixel that is still
  // green was not painted.
  void SetUp() override { canvas.clear(kGreen); }

  // x1 and y1 are exclusive, so neighbouring boxes can share an edge without counting a pixel
  // twice.
  int countDark(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += dark(screen.pixel(x, y)) ? 1 : 0;
    }
    return n;
  }

  // Leftmost column holding a dark pixel, or -1.
  int leftmostDark() {
    // Columns are the outer loop, so the first dark pixel found is in the leftmost column that has
    // one, whatever its row.
    for (int x = 0; x < canvas.width(); ++x) {
      for (int y = 0; y < canvas.height(); ++y) {
        if (dark(screen.pixel(x, y))) return x;
      }
    }
    return -1;
  }
};

struct SvgCase {
  const char* file;
  Rect dst;
  // Pixel edges the art must cover exactly: fractional positions round to the nearest edge.
  int left, top, right, bottom;
};

// Both files are 2:1 with a red left and blue right half; drawn at 4:1 they must stretch.
TEST_F(PlatformCanvas, SvgFillsItsRoundedDestinationAndNothingElse) {
  // Each edge is rounded by itself, not the size. In the last case the left edge 30.5 goes to 31
  // and the right edge 30.5 + 60.2 = 90.7 to 91; the top 9.49 goes to 9 and the bottom 24.49 to
  // 24.
  const SvgCase cases[] = {
      {"halves.svg", {10.4, 20.6, 80, 20}, 10, 21, 90, 41},
      {"halves.svg", {0, 0, 200, 120}, 0, 0, 200, 120},
      {"halves_no_viewbox.svg", {30.5, 9.49, 60.2, 15}, 31, 9, 91, 24},
  };
  for (const SvgCase& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at x=" + std::to_string(c.dst.x));
    canvas.clear(kGreen);
    canvas.drawSvg(kFixtures + c.file, c.dst, 1.0, nullptr);
    const int mid = (c.left + c.right) / 2;
    const int midY = (c.top + c.bottom) / 2;
    // The right and bottom edges are exclusive, so the last covered pixel is one less. The samples
    // beside the middle stand two pixels off it, clear of any blending where red meets blue.
    EXPECT_TRUE(near(screen.pixel(c.left, c.top), kRed));
    EXPECT_TRUE(near(screen.pixel(mid - 2, c.bottom - 1), kRed));
    EXPECT_TRUE(near(screen.pixel(mid + 2, c.top), kBlue));
    EXPECT_TRUE(near(screen.pixel(c.right - 1, c.bottom - 1), kBlue));
    // Just outside each edge (the screen's own edge where the art reaches it).
    const Color off{0, 0, 0, 0};
    EXPECT_TRUE(near(screen.pixel(c.left - 1, midY), c.left > 0 ? kGreen : off));
    EXPECT_TRUE(near(screen.pixel(mid, c.top - 1), c.top > 0 ? kGreen : off));
    EXPECT_TRUE(near(screen.pixel(c.right, midY), c.right < 200 ? kGreen : off));
    EXPECT_TRUE(near(screen.pixel(mid, c.bottom), c.bottom < 120 ? kGreen : off));
  }
}

TEST_F(PlatformCanvas, AdjacentArtAtFractionalPositionsLeavesNoGap) {
  for (int i = 0; i < 10; ++i) {
    // Each piece starts where the one before ends, and a shared edge must round to the same pixel.
    // The first ends at 13.65, which is 14, and the next starts there. Rounding position and width
    // apart would end the first at 3 + 10 = 13 and leave column 13 green.
    canvas.drawSvg(kFixtures + "red.svg", {3.3 + i * 10.35, 50, 10.35, 10}, 1.0, nullptr);
  }
  for (int x = 4; x < 3 + 10 * 10; ++x) {
    ASSERT_TRUE(near(screen.pixel(x, 55), kRed)) << "column " << x;
  }
}

// An opaque fill waits to see whether opaque art covers it (then it is never painted): what the
// screen shows must be the same as painting both, in every arrangement.
TEST_F(PlatformCanvas, AFillUnderArtShowsExactlyWhereTheArtLeavesIt) {
  struct Case {
    const char* what;
    Rect art;
    double alpha;
    std::optional<Rect> clip;
    int x, y;  // a pixel inside the fill at {20, 20, 60, 40}
    Color expected;
  };
  // In the half-transparent case, red at 0.5 over white leaves 255 in red and about 127 in the
  // others. In the last case pixel 60 lies inside both the fill and the art but past the clip's
  // edge at 50, so neither may reach it.
  const Case cases[] = {
      {"the fill alone", {0, 0, 0, 0}, 0.0, std::nullopt, 30, 30, kWhite},
      {"art covering it", {10, 10, 100, 60}, 1.0, std::nullopt, 30, 30, kRed},
      {"art covering part: the rest", {40, 20, 60, 40}, 1.0, std::nullopt, 25, 30, kWhite},
      {"art covering part: the art", {40, 20, 60, 40}, 1.0, std::nullopt, 50, 30, kRed},
      {"half-transparent art over it",
       {10, 10, 100, 60},
       0.5,
       std::nullopt,
       30,
       30,
       {255, 127, 127, 255}},
      {"under a clip, art covering", {0, 0, 200, 120}, 1.0, Rect{0, 0, 50, 120}, 30, 30, kRed},
      {"under a clip, past it", {0, 0, 200, 120}, 1.0, Rect{0, 0, 50, 120}, 60, 30, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas.clear(kGreen);
    if (c.clip) canvas.pushClip(*c.clip);
    canvas.fillRect({20, 20, 60, 40}, kWhite, 1.0);
    canvas.drawSvg(kFixtures + "red.svg", c.art, c.alpha, nullptr);
    // The clip is popped before the next case so that each one starts without a clip.
    if (c.clip) canvas.popClip();
    EXPECT_TRUE(near(screen.pixel(c.x, c.y), c.expected, 2));
    // In the clipped cases the art's rectangle does contain this pixel, so there it is the clip
    // that has to keep it green.
    EXPECT_TRUE(near(screen.pixel(150, 100), kGreen, 0)) << "outside the fill and the art";
  }
  // A second fill over the first keeps their order.
  canvas.clear(kGreen);
  canvas.fillRect({20, 20, 60, 40}, kWhite, 1.0);
  // The blue covers columns 20 to 49 of the white, which still shows from 50 to 79.
  canvas.fillRect({20, 20, 30, 40}, kBlue, 1.0);
  EXPECT_TRUE(near(screen.pixel(30, 30), kBlue, 0));
  EXPECT_TRUE(near(screen.pixel(60, 30), kWhite, 0));
}

TEST_F(PlatformCanvas, AlphaScalesTheArt) {
  canvas.clear(kBlack);
  canvas.drawSvg(kFixtures + "red.svg", {0, 0, 20, 20}, 0.5, nullptr);
  canvas.fillRect({50, 0, 20, 20}, kWhite, 0.5);
  canvas.drawSvg(kFixtures + "red.svg", {100, 0, 20, 20}, 0.0, nullptr);
  // Half of 255 over black is 127.5, hence 128 with a small tolerance. The result's own alpha
  // stays 255, because the backdrop is opaque.
  EXPECT_TRUE(near(screen.pixel(10, 10), {128, 0, 0, 255}, 3));
  EXPECT_TRUE(near(screen.pixel(60, 10), {128, 128, 128, 255}, 3));
  EXPECT_TRUE(near(screen.pixel(110, 10), kBlack, 0));
}

TEST_F(PlatformCanvas, GlowLightsAThinBandAroundTheArt) {
  canvas.clear(kBlack);
  const Glow glow;  // white, blur 7 x 7, strength 5
  canvas.drawSvg(kFixtures + "red.svg", {60, 40, 40, 40}, 1.0, &glow);
  canvas.drawSvg(kFixtures + "red.svg", {140, 40, 40, 40}, 1.0, nullptr);
  EXPECT_TRUE(near(screen.pixel(80, 60), kRed)) << "the art is drawn over its glow";
  // The art covers columns 60 to 99 and rows 40 to 79, so each point is two pixels outside one
  // side. The sum asks for more than 200 a channel on average, which is nearly white.
  for (Point p : {Point{58, 60}, Point{101, 60}, Point{80, 38}, Point{80, 81}}) {
    const Color c = screen.pixel(int(p.x), int(p.y));
    EXPECT_GT(c.r + c.g + c.b, 3 * 200) << "just outside at " << p.x << "," << p.y;
  }
  // The first three points are ten or more pixels from the glowing art. The last is two pixels
  // left of the second piece, which was drawn without a glow and so must light nothing.
  for (Point p : {Point{50, 60}, Point{110, 60}, Point{80, 30}, Point{138, 60}}) {
    EXPECT_TRUE(near(screen.pixel(int(p.x), int(p.y)), kBlack, 0))
        << "far away or unglowing at " << p.x << "," << p.y;
  }
}

TEST_F(PlatformCanvas, GlowTakesItsColourAndAlpha) {
  canvas.clear(kBlack);
  Glow glow;
  glow.color = {0, 0, 255, 255};
  glow.alpha = 0.5;
  canvas.drawSvg(kFixtures + "red.svg", {60, 40, 40, 40}, 1.0, &glow);
  // 255 at an alpha of 0.5 over black gives 128, so the glow has to be at full strength this close
  // to the art before its alpha is applied.
  EXPECT_TRUE(near(screen.pixel(58, 60), {0, 0, 128, 255}, 6));
}

TEST_F(PlatformCanvas, TextDrawsInsideItsBoxWhereAligned) {
  canvas.clear(kWhite);
  TextStyle style;
  style.size = 20;
  const Rect box{20, 30, 160, 40};
  int lefts[3];
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    style.align = align;
    canvas.clear(kWhite);
    canvas.drawText("Door", style, box, 1.0);
    EXPECT_GT(countDark(20, 30, 180, 70), 20);
    // Only the bands above and below the box are checked here; where the text starts sideways is
    // checked through `lefts`.
    EXPECT_EQ(countDark(0, 0, 200, 30) + countDark(0, 70, 200, 120), 0);
    // The alignment's numeric value is the index, so the checks below rely on Left, Center and
    // Right being 0, 1 and 2.
    lefts[static_cast<int>(align)] = leftmostDark();
  }
  const double w = canvas.measureText("Door", style);
  EXPECT_GT(w, 20);
  EXPECT_LT(w, 80);
  // With a text width of 50 the left edges would be near 20, 75 and 130. The slack of 3 allows for
  // the blank space beside a glyph and its soft edges.
  EXPECT_NEAR(lefts[0], 20, 3);
  EXPECT_NEAR(lefts[1], 20 + (160 - w) / 2, 3);
  EXPECT_NEAR(lefts[2], 180 - w, 3);
}

TEST_F(PlatformCanvas, TextSizeAndWeightChangeTheWidth) {
  TextStyle regular;
  TextStyle bold;
  bold.bold = true;
  TextStyle large;
  large.size = 32;
  const double base = canvas.measureText("Thirteen", regular);
  EXPECT_GT(canvas.measureText("Thirteen", bold), base);
  // Doubling is expected because the comparison is with the default style, so this depends on a
  // default size of about 16. The tolerance is a tenth of the expected width.
  EXPECT_NEAR(canvas.measureText("Thirteen", large), base * 2, base * 0.2);
  EXPECT_EQ(canvas.measureText("", regular), 0);
}

TEST_F(PlatformCanvas, EmptyTextDrawsNothing) {
  canvas.clear(kWhite);
  canvas.drawText("", TextStyle{}, {0, 0, 200, 120}, 1.0);
  EXPECT_EQ(countDark(0, 0, 200, 120), 0);
}

// A picture from the network as the game takes it: decoded, then kept by the canvas.
std::optional<ImageId> addDecoded(Canvas& canvas, const std::vector<std::byte>& bytes) {
  // Either step can refuse: the decoder, which is given the side limit, or the canvas. The caller
  // sees an empty result in both cases.
  std::optional<Pixels> pixels = decodePicture(bytes, Canvas::kMaxImageSide);
  return pixels ? canvas.addImage(*pixels) : std::nullopt;
}

struct ImageCase {
  const char* name;
  std::vector<std::byte> bytes;
  bool accepted;
};

TEST_F(PlatformCanvas, DecodeImageAcceptsSmallPicturesOnly) {
  auto png = solidImage(8, 6, kBlue, "png");
  auto truncated = png;
  // Only the front half is kept, so the data starts as a PNG and then ends early.
  truncated.resize(truncated.size() / 2);
  std::vector<std::byte> garbage(300, std::byte{0x5a});
  // The side limit is inclusive: a picture exactly kMaxImageSide wide is accepted, while sides of
  // 3000 and 2100 are refused.
  const ImageCase cases[] = {
      {"small png", png, true},
      {"small jpeg", solidImage(16, 16, kBlue, "jpg"), true},
      {"png too wide", solidImage(3000, 10, kBlue, "png"), false},
      {"jpeg too tall", solidImage(10, 2100, kBlue, "jpg"), false},
      {"png at the limit", solidImage(Canvas::kMaxImageSide, 2, kBlue, "png"), true},
      {"truncated png", truncated, false},
      {"garbage", garbage, false},
      {"nothing", {}, false},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.clear(kGreen);
    auto id = addDecoded(canvas, c.bytes);
    ASSERT_EQ(id.has_value(), c.accepted);
    // A refused picture has no id, so there is nothing to draw or release.
    if (!id) continue;
    canvas.drawImage(*id, {10, 10, 40, 30}, 1.0);
    EXPECT_TRUE(near(screen.pixel(30, 25), kBlue));
    EXPECT_TRUE(near(screen.pixel(51, 25), kGreen));
    canvas.releaseImage(*id);
  }
}

TEST_F(PlatformCanvas, ReleasedOrUnknownImagesDrawNothing) {
  auto id = addDecoded(canvas, solidImage(4, 4, kBlue, "png"));
  ASSERT_TRUE(id);
  canvas.releaseImage(*id);
  canvas.drawImage(*id, {0, 0, 50, 50}, 1.0);
  // An id that was never handed out must be ignored in the same way as a released one.
  canvas.drawImage(*id + 100, {0, 0, 50, 50}, 1.0);
  EXPECT_TRUE(near(screen.pixel(25, 25), kGreen, 0));
}

TEST_F(PlatformCanvas, ImagesSurviveAResize) {
  auto id = addDecoded(canvas, solidImage(4, 4, kBlue, "png"));
  ASSERT_TRUE(id);
  screen.resize(320, 200);
  EXPECT_EQ(canvas.width(), 320);
  EXPECT_EQ(canvas.height(), 200);
  canvas.clear(kGreen);
  // This position lies outside the old 200 x 120 screen, so it shows both that the image was kept
  // and that the new area can be drawn on.
  canvas.drawImage(*id, {250, 150, 20, 20}, 1.0);
  canvas.drawSvg(kFixtures + "red.svg", {10, 10, 20, 20}, 1.0, nullptr);
  EXPECT_TRUE(near(screen.pixel(260, 160), kBlue));
  EXPECT_TRUE(near(screen.pixel(20, 20), kRed));
}

TEST_F(PlatformCanvas, UnreadableArtDrawsNothingAndKeepsGoing) {
  for (const char* file : {"no_such_file.svg", "broken.svg"}) {
    SCOPED_TRACE(file);
    for (int i = 0; i < 2; ++i) {  // the second draw takes the remembered-failure path
      canvas.drawSvg(kFixtures + file, {0, 0, 200, 120}, 1.0, nullptr);
      Glow glow;
      canvas.drawSvg(kFixtures + file, {0, 0, 200, 120}, 1.0, &glow);
    }
    EXPECT_TRUE(near(screen.pixel(100, 60), kGreen, 0));
  }
  // Good art must still draw after the failures.
  canvas.drawSvg(kFixtures + "red.svg", {0, 0, 10, 10}, 1.0, nullptr);
  EXPECT_TRUE(near(screen.pixel(5, 5), kRed));
}

TEST_F(PlatformCanvas, SavePngWritesWhatWasDrawn) {
  // Red takes the left half and the green from SetUp stays on the right, so the saved file can be
  // checked for both.
  canvas.drawSvg(kFixtures + "red.svg", {0, 0, 100, 120}, 1.0, nullptr);
  const std::string dir = tempPath("shots");
  // The directory is removed first so that savePng has to create both missing levels, and so that
  // an old file cannot pass for the new one.
  std::filesystem::remove_all(dir);
  const std::string path = dir + "/nested/shot.png";
  std::string error;
  ASSERT_TRUE(screen.savePng(path, error)) << error;

  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  // The loader chooses the surface format itself, so the picture is converted to a known byte
  // order before it is read.
  SDL_Surface* back = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(back->w, 200);
  EXPECT_EQ(back->h, 120);
  const auto* px = static_cast<const Uint8*>(back->pixels);
  const auto at = [&](int x, int y) {
    const Uint8* p = px + y * back->pitch + x * 4;
    return Color{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(near(at(50, 60), kRed));
  EXPECT_TRUE(near(at(150, 60), kGreen));
  SDL_FreeSurface(back);
  std::filesystem::remove_all(dir);

  // Directories cannot be created under /proc, so the save has to fail and say why.
  EXPECT_FALSE(screen.savePng("/proc/no/such/dir/shot.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
