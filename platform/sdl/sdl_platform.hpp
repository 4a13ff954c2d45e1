#pragma once
// The real game's machine: SDL's window and renderer, sound, HTTP and the event loop that
// feeds an Application. This header shows no SDL type, so the game can include it.

#include <memory>
#include <string>

#include "platform/application.hpp"
#include "platform/canvas.hpp"
#include "platform/overlay.hpp"
#include "platform/sdl/curl_http.hpp"
#include "platform/services.hpp"

namespace platform {

struct SdlPlatformOptions {
  std::string fontPath;      // assets/fonts/DejaVuSans.ttf
  std::string boldFontPath;  // assets/fonts/DejaVuSans-Bold.ttf
  std::string soundsDir;     // assets/sounds
  bool verbose = false;      // the run log's lines go to stderr (see log_lines.hpp)
  // The window's size at start on a display of the usual density, each side 1 to
  // kLargestSide: the canvas draws art at most 4096 pixels a side, so a larger window would
  // only show it blurred, and a software renderer would hold the whole of it in memory. A
  // denser display gets a window as much larger as it is dense (see firstWindowSize), so the
  // game looks the size it was drawn for, drawn for the display's pixels.
  static constexpr int kLargestSide = 4096;
  int width = 800;
  int height = 480;
  bool fullscreen = false;  // start fullscreen (F11 and Alt+Enter toggle it)
  std::string iconPath;     // the window's icon, an SVG; none when empty
  UnconsumedBack unconsumedBack = kThisPlatformsUnconsumedBack;
  CurlHttpOptions http;
};

class SdlPlatform {
 public:
  // Starts SDL and opens the window; throws std::invalid_argument for a size out of range,
  // sdl::NoDisplay when SDL found no display and would show nothing (unless a driver was named
  // on purpose in SDL_VIDEODRIVER), and std::runtime_error with SDL's reason when there is no
  // renderer. No audio device is not an error (the game is silent).
  explicit SdlPlatform(const SdlPlatformOptions& options);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Valid for the lifetime of this object.
  Services services();
  Canvas& canvas();

  // Feeds `app` until the window is closed, a back key is not consumed where that leaves the
  // game (options.unconsumedBack; exit code 0), or System::requestExit() is called (its code).
  // F11 and Alt+Enter toggle fullscreen and never reach the game. Sends resize() once before
  // anything else. Each event is handed over after advanceTo(now); after each batch of events: HTTP
  // poll, advanceTo(now), draw() (see MainLoop). The platform presents when draw() returns true, so
  // the app must not call Canvas::present() itself.
  int run(Application& app);

  // Shows `overlay` over the game whenever it is showing (not owned; may be null).
  void setOverlay(Overlay* overlay);

 private:
  struct State;
  std::unique_ptr<State> state_;
  Overlay* overlay_ = nullptr;
};

}  // namespace platform
