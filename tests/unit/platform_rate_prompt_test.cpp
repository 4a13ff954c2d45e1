// The desktop's rate prompt: when it shows, and what each answer does.

#include <gtest/gtest.h>

#include "temp_dir.hpp"

#include <filesystem>

#include "platform/headless/headless_screen.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/sdl/sdl_rate_prompt.hpp"

namespace platform {
namespace {

// Drives the prompt with launches, pointer events and keys, and watches two outputs. The handlers
// each append a word to one string, so its text gives both the answers and their order, while
// pages opened through the headless system land in the run log. Each test starts without a record
// file, and two launches are needed before the prompt appears.
class RatePromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record = testing_support::uniqueTempPath("prompt");
    std::filesystem::remove(record);
    prompt = std::make_unique<SdlRatePrompt>(system, "https://ratings.example/app", record);
    RatePrompt::Handlers handlers;
    handlers.accepted = [this] { answers += "accepted "; };
    handlers.postponed = [this] { answers += "postponed "; };
    handlers.refused = [this] { answers += "refused "; };
    handlers.shown = [this] { answers += "shown "; };
    prompt->create({"", "Rate This App", "If you like this app, please rate it!", "Rate Now",
                    "Ask Me Later", "Don't ask again"},
                   2, 0, 0, handlers);
  }
  void TearDown() override { std::filesystem::remove(record); }

  // Press and release at the same point, since a button is chosen only when both land on it.
  void tapAt(Point p) {
    prompt->pointer(PointerPhase::Down, p, 800, 480);
    prompt->pointer(PointerPhase::Up, p, 800, 480);
  }

  // The log comes before the system that is built from it, and the prompt after both, so the
  // prompt is destroyed before the system it was given.
  RunLog log;
  HeadlessSystem system{log};
  std::filesystem::path record;
  std::unique_ptr<SdlRatePrompt> prompt;
  std::string answers;
};

TEST_F(RatePromptTest, ShowsFromTheSecondLaunchAndEachAnswerCloses) {
  prompt->launchHappened();
  EXPECT_FALSE(prompt->showing());
  prompt->launchHappened();
  ASSERT_TRUE(prompt->showing());
  // A press on one button released on another chooses nothing.
  prompt->pointer(PointerPhase::Down, {400, 305}, 800, 480);
  prompt->pointer(PointerPhase::Up, {240, 305}, 800, 480);
  EXPECT_TRUE(prompt->showing());
  tapAt({400, 305});  // the middle button: ask later
  EXPECT_FALSE(prompt->showing());
  EXPECT_EQ(answers, "shown postponed ");
  EXPECT_TRUE(log.lines().empty());

  // Postponing restarted the count, so it takes two more launches to show the prompt again.
  prompt->launchHappened();
  prompt->launchHappened();
  ASSERT_TRUE(prompt->showing());
  prompt->key(Key::Enter);  // rate now: the ratings page opens, and asking ends
  EXPECT_EQ(answers, "shown postponed shown accepted ");
  EXPECT_TRUE(log.find("open https://ratings.example/app"));
  prompt->launchHappened();
  EXPECT_FALSE(prompt->showing());
}

TEST_F(RatePromptTest, TheBackKeyAsksLaterAndTheGameCanOpenTheRatingsPageAnyTime) {
  prompt->launchHappened();
  prompt->launchHappened();
  prompt->key(Key::Back);
  EXPECT_FALSE(prompt->showing());
  EXPECT_EQ(answers, "shown postponed ");
  // The prompt is already closed here, so the page opens without a question on screen.
  prompt->showRatingsPageNow();
  EXPECT_TRUE(log.find("open https://ratings.example/app"));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The prompt is drawn as the game's pause dialog is: the same frame art where the dialog
// stands, the same buttons, and it stretches with the window as the stage does.
TEST_F(RatePromptTest, IsDrawnWithTheGamesDialogArt) {
  const std::filesystem::path art = std::filesystem::path(TD_ASSET_DIR) / "art";
  SdlRatePrompt styled(system, "https://ratings.example/app", record,
                       SdlRatePrompt::Art::fromArtFolder(art));
  styled.create({"", "Rate This App", "If you like this app, please rate it!", "Rate Now",
                 "Ask Me Later", "Don't ask again"},
                1, 0, 0, {});
  styled.launchHappened();
  ASSERT_TRUE(styled.showing());
  const std::string fonts = std::string(TD_ASSET_DIR) + "/fonts/";
  for (auto [width, height] : {std::pair{800, 480}, std::pair{1600, 600}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    HeadlessScreen screen(fonts + "DejaVuSans.ttf", fonts + "DejaVuSans-Bold.ttf", width, height);
    screen.canvas().clear({200, 200, 200, 255});
    styled.draw(screen.canvas(), width, height);
    const double sx = width / 800.0, sy = height / 480.0;
    auto at = [&](double x, double y) { return screen.pixel(int(x * sx), int(y * sy)); };
    // The frame's brass rim, left of the panel's middle (the dialog art's rim is 6 to 14 in).
    const Color rim = at(150 + 9, 240);
    EXPECT_GT(rim.r, 150);
    EXPECT_GT(rim.r, rim.b + 60) << "brass, not the shade";
    // The shade over the game outside the frame.
    const Color shade = at(60, 60);
    EXPECT_LT(shade.r, 90);
    // The first button's teal face, as the dialog's Continue button has it.
    const Color face = at(174 + 20, 260 + 12);
    EXPECT_GT(face.g, face.r + 20);
  }
}

}  // namespace
}  // namespace platform
