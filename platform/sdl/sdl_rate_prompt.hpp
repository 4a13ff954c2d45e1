#pragma once
// The desktop's rate-this-app prompt, drawn over the game window as the game's own dialogs
// are: the pause dialog's shade, frame, font and buttons, stretched over the window as the
// game's stage is. The player's answers are kept in the user's preferences folder (see
// RatingRules).

#include <filesystem>
#include <string>

#include "platform/overlay.hpp"
#include "platform/rating_rules.hpp"
#include "platform/services.hpp"

namespace platform {

class SdlRatePrompt : public RatePrompt, public Overlay {
 public:
  // The game's art the prompt is drawn with (SVG files); a missing file draws nothing.
  struct Art {
    std::string panel;       // the dialog's frame
    std::string buttons[3];  // "Rate Now", "Ask Me Later", "Don't ask again"
    // The game's own: its art folder's pause dialog frame and dialog buttons.
    static Art fromArtFolder(const std::filesystem::path& artDir);
  };

  // `ratingsPageUrl` is opened by "Rate Now" and showRatingsPageNow(); `recordFile` empty
  // means the preferences folder's "rating.txt".
  SdlRatePrompt(System& system, std::string ratingsPageUrl, std::filesystem::path recordFile = {},
                Art art = {});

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
    Rect title, message;
    Rect buttons[3];  // in the order of Choice
    double scale;     // of text: the smaller of the two stretches
  };
  static Layout layout(int width, int height);
  void choose(Choice choice);

  System& system_;
  std::string ratingsPageUrl_;
  Art art_;
  RatingRules rules_;
  Texts texts_;
  Handlers handlers_;
  bool created_ = false;
  bool showing_ = false;
  int pressed_ = -1;  // the button the pointer went down on
};

}  // namespace platform
