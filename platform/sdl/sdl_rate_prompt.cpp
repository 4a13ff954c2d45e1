/*
 * Draws a three-button question over the game and passes the answer to the stored rules and to the
 * caller's handlers. Nothing opens until create() has supplied the texts and thresholds;
 * launchHappened() then asks rules_ whether the time has come, and a yes sets showing_, which
 * draw(), pointer() and key() test before doing anything. Drawing and hit-testing both work out
 * layout() afresh from the window size they are given, so the buttons seen and the buttons hit
 * agree. An answer by pointer or by key ends in choose(), which closes the prompt.
 */
#include "platform/sdl/sdl_rate_prompt.hpp"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace platform {

namespace {
// Laid out on the game's 800 x 480 design as its pause dialog is (the same shade, the frame a
// little wider for three buttons, the title, message and buttons at the same heights), then
// stretched over the window as the game's stage is.
constexpr double kDesignWidth = 800, kDesignHeight = 480;
constexpr Color kShade{4, 12, 16, 176};
constexpr Color kTitle{255, 243, 214, 255};
constexpr Color kMessage{232, 220, 192, 255};
constexpr Color kLabel{255, 248, 232, 255};
constexpr double kPanelWidth = 500, kPanelHeight = 240;
constexpr double kButtonWidth = 144, kButtonHeight = 50, kButtonGap = 10;
}  // namespace

SdlRatePrompt::Art SdlRatePrompt::Art::fromArtFolder(const std::filesystem::path& artDir) {
  Art art;
  art.panel = (artDir / "panel_dialog.svg").string();
  art.buttons[0] = (artDir / "btn_continue.svg").string();
  art.buttons[1] = (artDir / "btn_close.svg").string();
  art.buttons[2] = (artDir / "btn_exit.svg").string();
  return art;
}

std::filesystem::path SdlRatePrompt::defaultRecordFile() {
  // SDL allocates the returned string and leaves it to the caller to free with SDL_free, hence the
  // custom deleter.
  std::unique_ptr<char, decltype(&SDL_free)> folder(
      SDL_GetPrefPath("ThirteenDoors", "thirteen-doors"), SDL_free);
  if (!folder) return {};  // no preferences folder: answers last for this run only
  return std::filesystem::path(folder.get()) / "rating.txt";
}

SdlRatePrompt::SdlRatePrompt(System& system, std::string ratingsPageUrl,
                             std::filesystem::path recordFile, Art art)
    : system_(system),
      ratingsPageUrl_(std::move(ratingsPageUrl)),
      art_(std::move(art)),
      rules_(recordFile.empty() ? defaultRecordFile() : std::move(recordFile)) {}

void SdlRatePrompt::create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt,
                           int daysUntilPrompt, Handlers handlers) {
  texts_ = texts;
  handlers_ = std::move(handlers);
  rules_.configure(usesUntilPrompt, eventsUntilPrompt, daysUntilPrompt);
  created_ = true;
}

void SdlRatePrompt::launchHappened() {
  // A launch before create(), or while the question is already open, returns before rules_ hears
  // of it.
  if (!created_ || showing_) return;
  if (!rules_.launch(static_cast<std::int64_t>(std::time(nullptr)))) return;
  showing_ = true;
  pressed_ = -1;
  if (handlers_.shown) handlers_.shown();
}

void SdlRatePrompt::showRatingsPageNow() {
  system_.openUrl(ratingsPageUrl_);
}

void SdlRatePrompt::setAutoPrompt(bool enabled) {
  rules_.setAutoPrompt(enabled);
}

// Positions and sizes stretch by each axis on its own, while text takes the smaller factor so it
// still fits. A 1600 x 480 window gives sx 2 and sy 1: the panel sits at 300, 120 and measures
// 1000 x 240, with text at scale 1.
SdlRatePrompt::Layout SdlRatePrompt::layout(int width, int height) {
  const double sx = width / kDesignWidth, sy = height / kDesignHeight;
  auto stretched = [sx, sy](double x, double y, double w, double h) {
    return Rect{x * sx, y * sy, w * sx, h * sy};
  };
  const double left = (kDesignWidth - kPanelWidth) / 2, top = (kDesignHeight - kPanelHeight) / 2;
  Layout l;
  l.scale = std::min(sx, sy);
  l.panel = stretched(left, top, kPanelWidth, kPanelHeight);
  l.title = stretched(left, top + 18, kPanelWidth, 50);
  l.message = stretched(left, top + 88, kPanelWidth, 28);
  // Centres the row of buttons in the panel: they take 3 * 144 + 2 * 10 = 452 of its 500 units, so
  // the first starts 24 in from the left edge, at 174.
  const double first = left + (kPanelWidth - 3 * kButtonWidth - 2 * kButtonGap) / 2;
  for (int i = 0; i < 3; ++i) {
    l.buttons[i] =
        stretched(first + i * (kButtonWidth + kButtonGap), top + 140, kButtonWidth, kButtonHeight);
  }
  return l;
}

void SdlRatePrompt::draw(Canvas& canvas, int width, int height) {
  if (!showing_) return;
  const Layout l = layout(width, height);
  canvas.fillRect({0, 0, double(width), double(height)}, kShade, 1);
  canvas.drawSvg(art_.panel, l.panel, 1, nullptr);
  canvas.drawText(texts_.title, {true, 32 * l.scale, kTitle, TextAlign::Center}, l.title, 1);
  canvas.drawText(texts_.message, {false, 18 * l.scale, kMessage, TextAlign::Center}, l.message, 1);
  // Index i must mean the same answer here, in art_.buttons and in Choice, because pointer() casts
  // the index of the button hit to a Choice.
  const std::string* labels[3] = {&texts_.accept, &texts_.postpone, &texts_.refuse};
  const TextStyle label{true, 15 * l.scale, kLabel, TextAlign::Center};
  for (int i = 0; i < 3; ++i) {
    // A button held down is drawn a little dimmer, so the press shows.
    const double alpha = pressed_ == i ? 0.75 : 1;
    canvas.drawSvg(art_.buttons[i], l.buttons[i], alpha, nullptr);
    canvas.drawText(*labels[i], label, l.buttons[i], alpha);
  }
}

// A button answers only when press and release both land on it. Pressing button 0 and releasing
// over button 1, or outside them all, clears pressed_ and leaves the question open.
void SdlRatePrompt::pointer(PointerPhase phase, Point position, int width, int height) {
  if (!showing_ || phase == PointerPhase::Move) return;
  Layout l = layout(width, height);
  int hit = -1;
  for (int i = 0; i < 3; ++i) {
    if (l.buttons[i].contains(position)) hit = i;
  }
  if (phase == PointerPhase::Down) {
    pressed_ = hit;
  } else if (hit >= 0 && hit == pressed_) {
    choose(static_cast<Choice>(hit));
  } else {
    pressed_ = -1;
  }
}

// Return chooses "Rate Now", the back key "Ask Me Later", as the two safe defaults.
void SdlRatePrompt::key(Key key) {
  if (!showing_) return;
  if (key == Key::Enter) choose(Choice::Rate);
  if (key == Key::Back) choose(Choice::Later);
}

void SdlRatePrompt::choose(Choice choice) {
  // Closed before any handler runs, so a handler that asks showing() already gets false; the
  // answer likewise reaches rules_ before the handler.
  showing_ = false;
  pressed_ = -1;
  switch (choice) {
    case Choice::Rate:
      rules_.accepted();
      showRatingsPageNow();
      if (handlers_.accepted) handlers_.accepted();
      break;
    case Choice::Never:
      rules_.refused();
      if (handlers_.refused) handlers_.refused();
      break;
    case Choice::Later:
      rules_.postponed();
      if (handlers_.postponed) handlers_.postponed();
      break;
  }
}

}  // namespace platform
