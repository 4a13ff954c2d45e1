#pragma once
// Sound through SDL_mixer: `<id>.wav` files of one directory, loaded on first use and kept.
// Without an audio device the game stays silent rather than failing.

#include <memory>
#include <string>

#include "platform/log_lines.hpp"
#include "platform/services.hpp"

namespace platform {

class SdlAudio : public Audio {
 public:
  // Opens the audio device (and SDL's audio subsystem) for the lifetime of this object.
  // `log` hears what plays and stops, in the run log's lines (see log_lines.hpp).
  explicit SdlAudio(std::string soundsDir, LogSink log = nullptr);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False when no device could be opened: every play() then returns kNoChannel.
  bool hasDevice() const;

  // Channels are numbered per play, never reused, so a stale channel cannot change the
  // volume of a later sound that happens to get the same mixer channel.
  Channel play(const std::string& soundId, double startMs, std::int64_t loops,
               double volume) override;
  void setVolume(Channel channel, double volume) override;
  double volume(Channel channel) const override;
  void stop(Channel channel) override;
  void stopAll() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
