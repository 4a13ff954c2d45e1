/*
 * Decides when to ask the player for a rating, draws the question over the game and acts on the
 * answer. launchHappened() lets the rating rules judge each launch and opens the panel when they
 * agree; create() must have run first. While the panel is open, draw() and pointer() both take
 * their rectangles from layout(), so what is seen is what can be hit. Pointer and keys both end in
 * choose(), which closes the panel, tells the rules and then calls the game's handler.
 */
#include "platform/sdl/sdl_rate_prompt.hpp"

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace platform {

namespace {
// The prompt's look, in the game's palette: dark wood, brass, cream.
constexpr Color kShade{10, 14, 18, 150};
constexpr Color kBrass{201, 162, 74, 255};
constexpr Color kWood{59, 38, 22, 255};
constexpr Color kCream{255, 243, 214, 255};
// Indexed like Choice: rate, later, never.
constexpr Color kButtonFaces[3] = {{63, 122, 74, 255}, {47, 111, 122, 255}, {122, 59, 46, 255}};
// Sizes for an 800 x 480 window; layout() multiplies them by its scale.
constexpr double kPanelWidth = 490, kPanelHeight = 220;
constexpr double kButtonWidth = 148, kButtonHeight = 50, kButtonGap = 12;
}  // namespace

std::filesystem::path SdlRatePrompt::defaultRecordFile() {
  // SDL hands over this string for the caller to free, and only with SDL_free.
  std::unique_ptr<char, decltype(&SDL_free)> folder(
      SDL_GetPrefPath("ThirteenDoors", "thirteen-doors"), SDL_free);
  if (!folder) return {};  // no preferences folder: answers last for this run only
  return std::filesystem::path(folder.get()) / "rating.txt";
}

// Holds `system` by reference, so it must outlive the prompt.
SdlRatePrompt::SdlRatePrompt(System& system, std::string ratingsPageUrl,
                             std::filesystem::path recordFile)
    : system_(system),
      ratingsPageUrl_(std::move(ratingsPageUrl)),
      rules_(recordFile.empty() ? defaultRecordFile() : std::move(recordFile)) {}

void SdlRatePrompt::create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt,
                           int daysUntilPrompt, Handlers handlers) {
  texts_ = texts;
  handlers_ = std::move(handlers);
  rules_.configure(usesUntilPrompt, eventsUntilPrompt, daysUntilPrompt);
  created_ = true;
}

void SdlRatePrompt::launchHappened() {
  // A launch before create() or while the panel is open never reaches the rules, so they do not
  // count it.
  if (!created_ || showing_) return;
  if (!rules_.launch(static_cast<std::int64_t>(std::time(nullptr)))) return;
  showing_ = true;
  pressed_ = -1;
  // Called after the state is set, so the handler already finds showing() true. Handlers may be
  // left empty.
  if (handlers_.shown) handlers_.shown();
}

void SdlRatePrompt::showRatingsPageNow() {
  system_.openUrl(ratingsPageUrl_);
}

void SdlRatePrompt::setAutoPrompt(bool enabled) {
  rules_.setAutoPrompt(enabled);
}

SdlRatePrompt::Layout SdlRatePrompt::layout(int width, int height) {
  // The tighter side decides: 1600 x 720 gives min(2, 1.5) = 1.5. Below 0.5 the text would get too
  // small, so 320 x 240 gets 0.5, not 0.4.
  double scale = std::max(0.5, std::min(width / 800.0, height / 480.0));
  double w = kPanelWidth * scale, h = kPanelHeight * scale;
  Layout l;
  l.scale = scale;
  l.panel = {(width - w) / 2, (height - h) / 2, w, h};
  double bw = kButtonWidth * scale, bh = kButtonHeight * scale, gap = kButtonGap * scale;
  // Centres three buttons and two gaps: at scale 1 they take 468 of the panel's 490, leaving 11 on
  // either side. In an 800 x 480 window the panel starts at x = 155 and the buttons at 166, 326
  // and 486.
  double left = l.panel.x + (w - 3 * bw - 2 * gap) / 2;
  for (int i = 0; i < 3; ++i) {
    l.buttons[i] = {left + i * (bw + gap), l.panel.bottom() - bh - 20 * scale, bw, bh};
  }
  return l;
}

void SdlRatePrompt::draw(Canvas& canvas, int width, int height) {
  if (!showing_) return;
  Layout l = layout(width, height);
  // The shade is translucent, so it would darken further on every frame if the game were not
  // repainted beneath it; the event loop asks for a full redraw while the overlay shows.
  canvas.fillRect({0, 0, double(width), double(height)}, kShade, 1);
  double rim = 4 * l.scale;
  canvas.fillRect(l.panel, kBrass, 1);
  canvas.fillRect(
      {l.panel.x + rim, l.panel.y + rim, l.panel.width - 2 * rim, l.panel.height - 2 * rim}, kWood,
      1);
  TextStyle title{true, 26 * l.scale, kCream, TextAlign::Center};
  TextStyle message{false, 17 * l.scale, kCream, TextAlign::Center};
  canvas.drawText(texts_.title, title,
                  {l.panel.x, l.panel.y + 18 * l.scale, l.panel.width, 40 * l.scale}, 1);
  canvas.drawText(texts_.message, message,
                  {l.panel.x, l.panel.y + 70 * l.scale, l.panel.width, 36 * l.scale}, 1);
  // Must keep the order of Choice, since pointer() turns a button's index straight into one.
  const std::string* labels[3] = {&texts_.accept, &texts_.postpone, &texts_.refuse};
  TextStyle label{true, 15 * l.scale, kCream, TextAlign::Center};
  for (int i = 0; i < 3; ++i) {
    const Rect& b = l.buttons[i];
    canvas.fillRect(b, kBrass, 1);
    double inset = 2 * l.scale;
    canvas.fillRect({b.x + inset, b.y + inset, b.width - 2 * inset, b.height - 2 * inset},
                    kButtonFaces[i], pressed_ == i ? 0.75 : 1);
    canvas.drawText(*labels[i], label, b, 1);
  }
}

// A button counts only when press and release both land on it; sliding off before release cancels.
// The size must be the one given to draw(), or the hit areas shift away from the picture.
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

// Closes the panel before any handler runs, so a handler that asks showing() gets false.
void SdlRatePrompt::choose(Choice choice) {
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
