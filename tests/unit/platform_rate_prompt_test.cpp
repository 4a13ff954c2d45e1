// The desktop's rate prompt: when it shows, and what each answer does.

#include <gtest/gtest.h>

#include "temp_dir.hpp"

#include <filesystem>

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
