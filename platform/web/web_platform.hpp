#pragma once
// The game in a web page: SDL's canvas and mixer compiled for the browser, with the browser's
// own fetch, links, video and keyboard (page.hpp), and a loop the browser drives. The browser
// calls the loop once per display frame while something is due and not at all while nothing
// is: the page then does no work until input, an answer or the game's next timer.

#include <functional>
#include <memory>
#include <string>

#include "platform/application.hpp"
#include "platform/canvas.hpp"
#include "platform/services.hpp"

namespace platform {

struct WebPlatformOptions {
  std::string fontPath;      // /assets/fonts/DejaVuSans.ttf
  std::string boldFontPath;  // /assets/fonts/DejaVuSans-Bold.ttf
  std::string soundsDir;     // /assets/sounds
  bool verbose = false;      // the run log's lines go to the console (see log_lines.hpp)
};

class WebPlatform {
 public:
  // Starts SDL on the page's canvas; throws std::runtime_error with SDL's reason when there is
  // no WebGL and no software renderer either.
  explicit WebPlatform(const WebPlatformOptions& options);
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Valid for the lifetime of this object.
  Services services();
  Canvas& canvas();

  // Hands `app` to the browser and returns at once (the page's program then leaves main; the
  // browser calls back). Sends resize() first. Input is handled as the browser delivers it,
  // inside its event, after advanceTo(now), so that what a tap opens (a tab, the keyboard,
  // sound) counts as the tap's. When the game exits (System::requestExit, or a back key it
  // does not consume) the loop stops and `ended` runs with the exit code, from a later task:
  // it may destroy this platform and the app, which must live until then.
  void run(Application& app, std::function<void(int)> ended);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
