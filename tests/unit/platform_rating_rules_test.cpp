// When the desktop's rate prompt may show, and that the player's answers last between runs.

#include <gtest/gtest.h>

#include "temp_dir.hpp"

#include <filesystem>
#include <fstream>

#include "platform/rating_rules.hpp"

namespace platform {
namespace {

// Exercises the launch rules with a made-up clock: times are passed in, so days go by without
// waiting. Each test has its own record path, cleared before and after, and rules objects built on
// that path within one test pick up what earlier ones saved.
class RatingRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = testing_support::uniqueTempPath("rating").replace_extension(".txt");
    std::filesystem::remove(file);
  }
  void TearDown() override { std::filesystem::remove(file); }

  RatingRules fresh() {
    RatingRules rules(file);
    rules.configure(2, 0, 0);
    return rules;
  }

  std::filesystem::path file;
  static constexpr std::int64_t kNow = 1'800'000'000;
};

TEST_F(RatingRulesTest, TheGamesNumbersAskFromTheSecondLaunchOn) {
  RatingRules rules = fresh();
  EXPECT_FALSE(rules.launch(kNow));
  EXPECT_TRUE(rules.launch(kNow));
  EXPECT_TRUE(rules.launch(kNow + 60));
}

TEST_F(RatingRulesTest, AnswersDecideLaterLaunchesAndOutliveTheRun) {
  {
    RatingRules rules = fresh();
    rules.launch(kNow);
    rules.postponed();  // ask later: the count of launches starts again
    EXPECT_FALSE(rules.launch(kNow));
    EXPECT_TRUE(rules.launch(kNow));
    rules.refused();
  }
  RatingRules nextRun = fresh();
  EXPECT_FALSE(nextRun.launch(kNow)) << "\"Don't ask again\" lasts";
  // The second launch matters: had the count merely restarted, this is the one that would ask.
  EXPECT_FALSE(nextRun.launch(kNow));
}

TEST_F(RatingRulesTest, AutomaticPromptingOffOrDaysNotYetPassed) {
  RatingRules rules = fresh();
  rules.setAutoPrompt(false);
  rules.launch(kNow);
  EXPECT_FALSE(rules.launch(kNow));
  RatingRules later(file);
  later.configure(1, 0, 3);
  // The other object's first launch, at kNow, is the start of the three days. Two days on is too
  // early; exactly three, 259,200 seconds, is enough.
  EXPECT_FALSE(later.launch(kNow + 2 * 86400));
  EXPECT_TRUE(later.launch(kNow + 3 * 86400));
}

TEST_F(RatingRulesTest, AnUnreadableRecordIsAFreshStart) {
  // Opening a file for writing does not create its directory.
  std::filesystem::create_directories(file.parent_path());
  { std::ofstream(file) << "garbage \x01\x02 not numbers"; }
  RatingRules rules = fresh();
  EXPECT_EQ(rules.launches(), 0);
  EXPECT_FALSE(rules.launch(kNow));
}

}  // namespace
}  // namespace platform
