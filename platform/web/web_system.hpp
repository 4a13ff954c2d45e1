#pragma once
// The machine services of the page: links in a new tab, the screen wake lock, the cursor, the
// on-screen keyboard through the page's hidden input, and exit.

#include <string>

#include "platform/services.hpp"

namespace platform {

class WebSystem : public System {
 public:
  // `verbose`: log() lines go to the browser's console as "log: LINE" (see log_lines.hpp).
  explicit WebSystem(bool verbose) : verbose_(verbose) {}

  // Opens a new tab at once: the game asks from inside the tap, which popup blockers allow.
  void openUrl(const std::string& url) override;
  // Only records the request: the loop reads it after the current event and ends the game.
  void requestExit(int code) override;
  void keepAwake(bool on) override;
  void setCursor(Cursor cursor) override;
  // Focuses the page's hidden input, which brings up a phone's keyboard, or blurs it. Keys
  // typed with a physical keyboard reach the game either way.
  void textInput(bool on) override;
  void log(const std::string& line) override;

  bool exitRequested() const { return exitRequested_; }
  int exitCode() const { return exitCode_; }

 private:
  bool verbose_;
  bool exitRequested_ = false;
  int exitCode_ = 0;
  bool handShown_ = false;
};

}  // namespace platform
