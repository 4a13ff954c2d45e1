#pragma once
// The machine services of the real game. Needs SDL's video subsystem (cursors, screen saver,
// text input), which SdlPlatform starts before making one.

#include <memory>
#include <string>

#include "platform/services.hpp"

namespace platform {

class SdlSystem : public System {
 public:
  // `verbose`: log() lines go to stderr as "log: LINE", with a line for each URL opened, exit
  // and keep-awake, as the headless run log has them; otherwise they are dropped.
  explicit SdlSystem(bool verbose);
  ~SdlSystem() override;
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;

  void openUrl(const std::string& url) override;
  // Only records the request: the loop reads it after the current event and returns.
  void requestExit(int code) override;
  void keepAwake(bool on) override;
  void setCursor(Cursor cursor) override;
  void textInput(bool on) override;
  void log(const std::string& line) override;

  bool exitRequested() const { return exitRequested_; }
  int exitCode() const { return exitCode_; }

 private:
  struct Cursors;
  std::unique_ptr<Cursors> cursors_;
  bool verbose_;
  bool exitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace platform
