// A window's canvas draws into a texture of its own, so the picture outlives each present: a
// frame that repaints a part leaves the rest as it was. A software renderer onto a surface
// stands in for the window here (its surface is what the window would show).

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {
namespace {

using namespace platform::sdl;

const std::string kFont = TD_ASSET_DIR "/fonts/DejaVuSans.ttf";
const std::string kBold = TD_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf";

struct Window {
  SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32)};
  RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};

  Color shown(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return Color{p[0], p[1], p[2], p[3]};
  }
};

bool same(Color a, Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(PlatformCanvasBacking, APartialFrameKeepsTheRestOfThePicture) {
  Window window;
  ASSERT_TRUE(window.renderer);
  SdlCanvas canvas(window.renderer.get(), kFont, kBold, SdlCanvas::Backing::OwnTexture);
  ASSERT_TRUE(canvas.keepsPicture());
  EXPECT_EQ(canvas.width(), 40);
  EXPECT_EQ(canvas.height(), 20);

  const Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  canvas.clear(Color{0, 0, 0, 255});
  canvas.fillRect({0, 0, 20, 20}, red, 1);
  canvas.present();
  EXPECT_TRUE(same(window.shown(5, 5), red));

  // Something on the window itself, as a present leaves its buffer: the next present must
  // cover it with the kept picture.
  SDL_Surface& s = *window.surface;
  SDL_FillRect(&s, nullptr, SDL_MapRGBA(s.format, 0, 255, 0, 255));
  canvas.pushClip({20, 0, 20, 20});
  canvas.fillRect({0, 0, 40, 20}, blue, 1);  // cut to the right half
  canvas.popClip();
  canvas.present();
  EXPECT_TRUE(same(window.shown(5, 5), red)) << "the left half was kept";
  EXPECT_TRUE(same(window.shown(30, 5), blue));
}

// Art that changes size from picture to picture is drawn stretched from a raster it has (one
// not much smaller), and handed back as a stand-in; asked for at the same size in the next
// picture it is exact. With stand-ins off, every size is rasterised at once.
TEST(PlatformCanvasBacking, ArtInMotionIsStretchedUntilItRests) {
  const std::string halves = TD_TEST_FIXTURES "/platform/halves.svg";  // red left, blue right
  const Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "stand-ins on" : "stand-ins off");
    Window window;
    ASSERT_TRUE(window.renderer);
    SdlCanvas canvas(window.renderer.get(), kFont, kBold);
    canvas.setStandIns(on);
    const auto picture = [&](double width) {
      canvas.clear(Color{0, 0, 0, 255});
      canvas.drawSvg(halves, {0, 0, width, 20}, 1.0, nullptr);
      std::vector<Rect> standIns = canvas.takeStandIns();
      canvas.present();
      return standIns;
    };
    EXPECT_TRUE(picture(30).empty()) << "first sight: rasterised";
    const std::vector<Rect> moving = picture(24);
    if (on) {
      ASSERT_EQ(moving.size(), 1u);
      EXPECT_EQ(moving[0].width, 24);
      EXPECT_EQ(moving[0].height, 20);
    } else {
      EXPECT_TRUE(moving.empty());
    }
    EXPECT_TRUE(same(window.shown(8, 10), red)) << "stretched or not, the halves are in place";
    EXPECT_TRUE(same(window.shown(16, 10), blue));
    EXPECT_TRUE(picture(24).empty()) << "at rest: exact";
    EXPECT_TRUE(picture(30).empty()) << "back to a size it has: exact";
    EXPECT_TRUE(picture(40).empty()) << "far larger than any it has: rasterised, not blurred";
  }
}

}  // namespace
}  // namespace platform
