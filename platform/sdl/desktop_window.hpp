#pragma once
// What the game's window does as a desktop program's window does: it opens at the display's
// scale, takes a window icon, toggles fullscreen on F11 and Alt+Enter, and refuses to run on
// no display at all.

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace platform::sdl {

// The density a desktop shows unscaled: a display reporting 192 dpi shows everything twice as
// large, 144 dpi one and a half times.
inline constexpr float kUnscaledDpi = 96;

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The first window for a game designed at `design`: scaled by the display's density (`dpi`
// as SDL reports it, 0 when unknown, taken as unscaled) in quarter steps, and never larger
// than nine tenths of the display's usable area (`usable`, 0 x 0 when unknown), keeping the
// design's proportions; each side at most `largestSide`.
WindowSize firstWindowSize(WindowSize design, float dpi, WindowSize usable, int largestSide);

// Whether this key press toggles fullscreen: F11, or Alt with Enter.
bool togglesFullscreen(const SDL_Keysym& key);

// Toggles between a window and fullscreen at the display's size (the game stretches its stage
// over whatever the window becomes).
void toggleFullscreen(SDL_Window& window);

// Sets the window's icon from an SVG drawn at `side` pixels; nothing when it cannot be read.
void setWindowIcon(SDL_Window& window, const std::string& svgPath, int side);

// Thrown when SDL found no display and fell back to a driver that shows nothing.
class NoDisplay : public std::runtime_error {
 public:
  NoDisplay() : std::runtime_error("no display: set DISPLAY, or use --headless") {}
};

// After SDL's video has started: throws NoDisplay when SDL chose a driver that shows nothing
// (offscreen, dummy) by itself. A driver named on purpose (SDL_VIDEODRIVER, or the hint of the
// same name) is taken as it is.
void requireDisplay();

}  // namespace platform::sdl
