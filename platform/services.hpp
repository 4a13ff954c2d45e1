#pragma once
// The services the engine needs from the machine. Each has a real (SDL) and a headless
// implementation; the engine and the game never reach past these interfaces.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/types.hpp"
#include "platform/video.hpp"

namespace platform {

// Plays sound assets found by id (the file name without extension under assets/sounds).
class Audio {
 public:
  using Channel = std::int32_t;
  static constexpr Channel kNoChannel = -1;
  // Repeat counts at or above this play for ever.
  static constexpr std::int64_t kForever = 2147483647;

  virtual ~Audio() = default;
  // Starts a new instance of the sound at `startMs`, repeated `loops` times after the first
  // play. Returns kNoChannel when the sound is unknown or no channel is free.
  virtual Channel play(const std::string& soundId, double startMs, std::int64_t loops,
                       double volume) = 0;
  virtual void setVolume(Channel channel, double volume) = 0;
  // The volume the channel was last given; 0 for a channel that no longer plays or never did.
  virtual double volume(Channel channel) const = 0;
  // Stops the one sound of `channel`; nothing for a channel that no longer plays or never did.
  virtual void stop(Channel channel) = 0;
  virtual void stopAll() = 0;
};

struct HttpResponse {
  int status = 0;
  std::string body;
};

// HTTP GET. Completions are delivered from poll(), on the main thread, never from inside get().
class Http {
 public:
  using RequestId = std::uint64_t;
  using Done = std::function<void(const HttpResponse&)>;
  using Failed = std::function<void(const std::string& reason)>;

  virtual ~Http() = default;
  virtual RequestId get(const std::string& url, Done done, Failed failed) = 0;
  // After cancel() neither callback of the request runs.
  virtual void cancel(RequestId id) = 0;
  virtual bool busy() const = 0;
  virtual void poll() = 0;
};

// The platform's rate-this-app prompt; optional (a platform may offer none).
class RatePrompt {
 public:
  struct Texts {
    std::string appId, title, message, accept, postpone, refuse;
  };
  struct Handlers {
    std::function<void()> accepted, postponed, refused, shown;
  };
  virtual ~RatePrompt() = default;
  virtual void create(const Texts& texts, int usesUntilPrompt, int eventsUntilPrompt,
                      int daysUntilPrompt, Handlers handlers) = 0;
  virtual void launchHappened() = 0;
  virtual void showRatingsPageNow() = 0;
  virtual void setAutoPrompt(bool enabled) = 0;
};

class System {
 public:
  virtual ~System() = default;
  virtual void openUrl(const std::string& url) = 0;
  virtual void requestExit(int code) = 0;
  virtual void keepAwake(bool on) = 0;
  virtual void setCursor(Cursor cursor) = 0;
  // Shows the on-screen keyboard where there is one; text then arrives as text input.
  virtual void textInput(bool on) = 0;
  // A line of the run's log: recorded by the headless platform, dropped by the real one
  // unless asked for on the command line.
  virtual void log(const std::string& line) = 0;
};

// Everything the engine is given. Nothing here is owned by the engine.
struct Services {
  Audio& audio;
  Http& http;
  System& system;
  RatePrompt* ratePrompt = nullptr;  // null when the platform offers none
  Video* video = nullptr;            // null when the platform plays no video
};

}  // namespace platform
