// What drawing costs is bounded by the screen, not by what the assets or a script ask for:
// art shown far larger than the window, a line of text wider than ten stages, a headless
// screen past any display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/headless/headless_screen.hpp"
#include "platform/sdl/svg_fit.hpp"

namespace platform {
namespace {

const std::string kFixtures = TD_TEST_FIXTURES "/platform/";
const std::string kFont = TD_ASSET_DIR "/fonts/DejaVuSans.ttf";
const std::string kBold = TD_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf";

constexpr Color kGreen{0, 255, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

bool near(Color a, Color b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

class PlatformSizeBounds : public ::testing::Test {
 protected:
  HeadlessScreen screen{kFont, kBold, 200, 120};
  Canvas& canvas = screen.canvas();
};

TEST_F(PlatformSizeBounds, ArtShownFarLargerThanTheScreenDrawsJustWhatIsSeen) {
  // The software renderer once scaled the whole destination before clipping: 3.6 GB for art
  // shown 30,000 pixels wide, and a request of 2^50 bytes at 2^25.
  constexpr double kHuge = 1 << 25;
  struct Row {
    const char* what;
    const char* file;
    Rect dst;
    int redX, blueX;  // a column that must be red, one that must be blue (-1: none)
  };
  const Row rows[] = {
      {"half off the left, drawn at its own size", "halves.svg", {-100, 0, 400, 120}, 95, 105},
      {"30,000 wide, rasterised smaller", "halves.svg", {-14900, 0, 30000, 120}, 85, 115},
      {"2^25 a side", "red.svg", {-kHuge / 2, -kHuge / 2, kHuge, kHuge}, 100, -1},
      {"2^25 wide, its left edge on screen", "red.svg", {50, 0, kHuge, 120}, 60, -1},
  };
  for (const Row& row : rows) {
    canvas.clear(kGreen);
    canvas.drawSvg(kFixtures + row.file, row.dst, 1.0, nullptr);
    EXPECT_TRUE(near(screen.pixel(row.redX, 60), kRed)) << row.what;
    if (row.blueX >= 0) {
      EXPECT_TRUE(near(screen.pixel(row.blueX, 60), kBlue)) << row.what;
    }
    if (row.dst.x > 0) {
      EXPECT_TRUE(near(screen.pixel(static_cast<int>(row.dst.x) - 1, 60), kGreen)) << row.what;
      EXPECT_TRUE(near(screen.pixel(static_cast<int>(row.dst.x), 60), kRed)) << row.what;
    }
  }
}

TEST_F(PlatformSizeBounds, TextWiderThanTenStagesIsNotDrawn) {
  TextStyle style;
  style.size = 20;
  canvas.clear(kGreen);
  canvas.drawText(std::string(20000, 'W'), style, {0, 0, 200, 120}, 1.0);
  for (int x = 0; x < 200; x += 7) EXPECT_TRUE(near(screen.pixel(x, 60), kGreen)) << x;
  canvas.drawText("W", style, {0, 0, 200, 120}, 1.0);  // a short line still draws
  int dark = 0;
  for (int x = 0; x < 40; ++x) dark += screen.pixel(x, 60).g < 128 ? 1 : 0;
  EXPECT_GT(dark, 0);
}

TEST_F(PlatformSizeBounds, NoSurfacePastAnyDisplayIsMade) {
  EXPECT_THROW(HeadlessScreen(kFont, kBold, 100000, 10), std::runtime_error);
  try {
    screen.resize(10, 1 << 20);
    ADD_FAILURE() << "resized to 10 x 2^20";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("10 x 1048576"), std::string::npos) << error.what();
  }
  canvas.clear(kGreen);  // the refused resize left the screen as it was
  EXPECT_TRUE(near(screen.pixel(199, 119), kGreen));

  const std::string svg = R"(<svg viewBox="0 0 1 1"></svg>)";
  EXPECT_TRUE(sdl::fitSvgRoot(svg, 1, sdl::kMostFitSide));
  for (auto [w, h] : {std::pair{0, 5}, std::pair{5, -1}, std::pair{sdl::kMostFitSide + 1, 5}}) {
    EXPECT_FALSE(sdl::fitSvgRoot(svg, w, h)) << w << " x " << h;
  }
}

}  // namespace
}  // namespace platform
