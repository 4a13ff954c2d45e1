/*
 * Helpers around an SDL window: its first size, fullscreen switching, its icon, and a check that a
 * real display is there. They hold no state; requireDisplay() reads SDL's current video driver, so
 * it needs video initialised first.
 */
#include "platform/sdl/desktop_window.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/svg_raster.hpp"

namespace platform::sdl {

WindowSize firstWindowSize(WindowSize design, float dpi, WindowSize usable, int largestSide) {
  // Rounds to quarter steps: a dpi ratio of 1.3 gives 5.2, then 5, then 1.25.
  double scale = dpi > 0 ? std::round(dpi / kUnscaledDpi * 4) / 4 : 1;
  scale = std::max(scale, 1.0);
  if (usable.width > 0 && usable.height > 0) {
    // Room for the window's frame and the desktop's panels.
    scale =
        std::min({scale, 0.9 * usable.width / design.width, 0.9 * usable.height / design.height});
  }
  // Comes last so that `largestSide` beats the minimum scale of 1: a design 800 wide with a limit
  // of 400 gets 0.5.
  scale =
      std::min({scale, double(largestSide) / design.width, double(largestSide) / design.height});
  auto side = [scale](int designed) { return std::max(1, int(std::lround(designed * scale))); };
  return {side(design.width), side(design.height)};
}

bool togglesFullscreen(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_F11) return true;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (key.mod & KMOD_ALT) != 0;
}

void toggleFullscreen(SDL_Window& window) {
  // The desktop fullscreen flag includes this bit, so either kind of fullscreen is switched off.
  const bool full = (SDL_GetWindowFlags(&window) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(&window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void setWindowIcon(SDL_Window& window, const std::string& svgPath, int side) {
  std::size_t size = 0;
  std::unique_ptr<void, SdlFree> data(SDL_LoadFile(svgPath.c_str(), &size));
  if (!data) return;
  SurfacePtr icon = rasteriseSvg({static_cast<const char*>(data.get()), size}, side, side);
  if (icon) SDL_SetWindowIcon(&window, icon.get());
}

void requireDisplay() {
  // A driver named by the hint is accepted, even an offscreen one.
  if (const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER); chosen && *chosen) return;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name == "offscreen" || name == "dummy" || name.empty()) throw NoDisplay();
}

}  // namespace platform::sdl
