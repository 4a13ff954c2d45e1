#pragma once
// The desktop's rate-this-app prompt: a small dialog with the prompt's title, message and
// three buttons, shown by SDL's message box over the game window. The player's answers are
// kept in the user's preferences folder (see RatingRules).

#include <string>

#include "platform/rating_rules.hpp"
#include "platform/services.hpp"

namespace platform {

class SdlRatePrompt : public RatePrompt {
 public:
  // `ratingsPageUrl` is opened by "Rate Now" and showRatingsPageNow(); `recordFile` empty
  // means the preferences folder's "rating.txt".
  SdlRatePrompt(System& system, std::string ratingsPageUrl, std::filesystem::path recordFile = {});

  void create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt,
              Handlers handlers) override;
  void launchHappened() override;
  void showRatingsPageNow() override;
  void setAutoPrompt(bool enabled) override;

  static std::filesystem::path defaultRecordFile();

 private:
  void show();

  System& system_;
  std::string ratingsPageUrl_;
  RatingRules rules_;
  Texts texts_;
  Handlers handlers_;
  bool created_ = false;
};

}  // namespace platform
