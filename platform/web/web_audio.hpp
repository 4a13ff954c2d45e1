#pragma once
// Sound through the browser's Web Audio API (web/page.js): each `<id>.wav` of one directory
// becomes an AudioBuffer the first time it plays, and every play is a buffer source through a
// gain node of its own. The browser mixes and resamples on its audio thread, so nothing of
// ours runs while sound plays. The page resumes the audio context on the first tap or key;
// sounds started before that wait for it. A browser without Web Audio stays silent.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/log_lines.hpp"
#include "platform/services.hpp"

namespace platform {

class WebAudio : public Audio {
 public:
  // `log` hears what plays and stops, in the run log's lines (see log_lines.hpp).
  explicit WebAudio(std::string soundsDir, LogSink log = nullptr);
  ~WebAudio() override;  // stops every sound and closes the audio context
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // False when the browser has no audio context: every play() then returns kNoChannel.
  bool hasDevice() const { return open_; }

  // Channels are numbered per play and never reused, as on the desktop.
  Channel play(const std::string& soundId, double startMs, std::int64_t loops,
               double volume) override;
  void setVolume(Channel channel, double volume) override;
  double volume(Channel channel) const override;
  void stop(Channel channel) override;
  void stopAll() override;

 private:
  struct Playing {
    std::string id;  // what plays, and how, for the log
    std::int64_t loops = 0;
    double volume = 0;
  };

  int buffer(const std::string& id);  // the page's buffer of the sound; 0 for none
  void forgetEnded();
  void note(const std::string& line) const;

  std::string dir_;
  LogSink log_;
  bool open_ = false;
  std::unordered_map<std::string, int> buffers_;  // 0: no such sound
  std::unordered_map<Channel, Playing> playing_;  // what was started and may still play
  Channel nextChannel_ = 1;
};

}  // namespace platform
