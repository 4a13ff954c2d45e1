#pragma once
// The desktop's rate-this-app prompt: a small panel drawn over the game window with the
// prompt's title, message and three buttons. The player's answers are kept in the user's
// preferences folder (see RatingRules).

#include <filesystem>
#include <string>

#include "platform/overlay.hpp"
#include "platform/rating_rules.hpp"
#include "platform/services.hpp"

namespace platform {

class SdlRatePrompt : public RatePrompt, public Overlay {
 public:
  // `ratingsPageUrl` is opened by "Rate Now" and showRatingsPageNow(); `recordFile` empty
  // means the preferences folder's "rating.txt".
  SdlRatePrompt(System& system, std::string ratingsPageUrl, std::filesystem::path recordFile = {});

  // RatePrompt
  void create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt, int daysUntilPrompt,
              Handlers handlers) override;
  void launchHappened() override;
  void showRatingsPageNow() override;
  void setAutoPrompt(bool enabled) override;

  // Overlay
  bool showing() const override { return showing_; }
  void draw(Canvas& canvas, int width, int height) override;
  void pointer(PointerPhase phase, Point position, int width, int height) override;
  void key(Key key) override;

  static std::filesystem::path defaultRecordFile();

 private:
  enum class Choice { Rate, Later, Never };
  struct Layout {
    Rect panel;
    Rect buttons[3];  // in the order of Choice
    double scale;
  };
  static Layout layout(int width, int height);
  void choose(Choice choice);

  System& system_;
  std::string ratingsPageUrl_;
  RatingRules rules_;
  Texts texts_;
  Handlers handlers_;
  bool created_ = false;
  bool showing_ = false;
  int pressed_ = -1;  // the button the pointer went down on
};

}  // namespace platform
