// A label that cuts its text to its width (the catalogue's game names, which come from the
// network): a name of any length is drawn, ended by an ellipsis, and never past its box.

#include <gtest/gtest.h>

#include "engine_fixture.hpp"
#include "platform/headless/headless_screen.hpp"

namespace engine::testing {
namespace {

constexpr const char* kLibrary = R"({"symbols": [{"name": "Box", "frames": 1}]})";
constexpr double kLeft = 100, kWidth = 120, kTop = 20, kHeight = 24;

// Whether anything but the stage's background (its top-left pixel) was drawn in columns
// [x0, x1) of the label's rows.
bool inkBetween(const platform::HeadlessScreen& screen, int x0, int x1) {
  const platform::Color back = screen.pixel(0, 0);
  for (int y = static_cast<int>(kTop); y < static_cast<int>(kTop + kHeight); ++y)
    for (int x = x0; x < x1; ++x) {
      const platform::Color c = screen.pixel(x, y);
      if (c.r != back.r || c.g != back.g || c.b != back.b) return true;
    }
  return false;
}

TEST(EngineTextCut, ALabelCutToItsWidthShowsAnyNameInsideItsBox) {
  struct Case {
    const char* what;
    std::string text;
  };
  std::string emoji;
  for (int i = 0; i < 40; ++i) emoji += "\xF0\x9F\x8E\xB2";  // a die, over and over
  const Case cases[] = {
      {"ten thousand letters", std::string(10'000, 'W')},
      {"a row of emoji", emoji},
      {"a short name", "Escape"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e{kLibrary};
    platform::HeadlessScreen screen(TD_ASSET_DIR "/fonts/DejaVuSans.ttf",
                                    TD_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf", 320, 64);
    TextLayer name;
    name.text = c.text;
    name.style.size = 13;
    name.style.color = {255, 243, 214, 255};
    name.style.align = platform::TextAlign::Center;
    auto& label = static_cast<TextField&>(
        e.rt.stage().addChild(std::make_unique<TextField>(e.rt, "imgTxt", name, kWidth, kHeight)));
    label.setPosition(kLeft, kTop);
    label.setCutToWidth(true);
    e.rt.draw(screen.canvas(), true);
    EXPECT_TRUE(inkBetween(screen, static_cast<int>(kLeft), static_cast<int>(kLeft + kWidth)))
        << "drawn";
    EXPECT_FALSE(inkBetween(screen, 0, static_cast<int>(kLeft))) << "nothing left of its box";
    EXPECT_FALSE(inkBetween(screen, static_cast<int>(kLeft + kWidth), 320))
        << "nothing right of its box";
  }
}

}  // namespace
}  // namespace engine::testing
