#pragma once
// The walkthrough's video player: it streams one video from the video service, shows it with
// its own controls (play and pause, a progress bar, the time) and answers the calls the
// walkthrough makes. It keeps the playback clock on the game's clock; the stream decodes on a
// thread of its own. Every call returns normally in every state, before the video has loaded,
// after it failed and after destroy() alike.

#include <functional>
#include <memory>
#include <string>

#include "engine/clip.hpp"
#include "engine/display_object.hpp"
#include "platform/video.hpp"

namespace online {

class VideoPlayer : public engine::Container {
 public:
  // The service's numbers for the player's states.
  enum class State { Unstarted = -1, Ended = 0, Playing = 1, Paused = 2, Buffering = 3, Cued = 5 };
  struct Events {
    std::function<void()> onReady;             // the first picture has been decoded
    std::function<void(State)> onStateChange;  // after each change of state
    // The video cannot be had (no network, not a video), or it broke off while it played.
    std::function<void(platform::VideoStream::Failure)> onError;
  };

  // Starts loading `videoId` from the service at `serviceUrl` at once; nothing is shown until
  // it is ready. Events run on the game's thread, from frame ticks.
  VideoPlayer(engine::Runtime& runtime, std::string name, std::string serviceUrl,
              std::string videoId, Events events);
  ~VideoPlayer() override;

  // The address the player loads a video from.
  static std::string videoUrl(const std::string& serviceUrl, const std::string& videoId);

  // The area the player takes from its origin: the picture on top, the controls under it.
  void setSize(double width, double height);
  // Stops playback and lets go of the stream; nothing is shown until a video is cued.
  void destroy();
  // Loads `videoId` to start at `startSeconds`, without playing.
  void cueVideoById(const std::string& videoId, double startSeconds);
  void playVideo();
  void pauseVideo();
  void seekTo(double seconds);

  State state() const { return state_; }
  bool ready() const { return ready_; }
  double currentTime() const { return position_; }
  double duration() const;
  double width() const { return width_; }
  double height() const { return height_; }

  // The stream the picture shows (null after destroy() or without a video service).
  platform::VideoStream* stream() const { return stream_.get(); }
  // The rectangle the picture fills inside the player, in the player's units.
  platform::Rect screen() const;

 private:
  void open(const std::string& videoId);
  void layOut(double width, double height);
  void onFrame();
  void fail();
  void setState(State state);
  void watch(bool on);
  void updateControls();
  void seekAt(const engine::Event& tap);
  void log(const std::string& line);

  std::string serviceUrl_;
  Events events_;
  std::unique_ptr<platform::VideoStream> stream_;
  State state_ = State::Unstarted;
  bool ready_ = false;        // the first picture of the first video came
  bool streamReady_ = false;  // the current stream's first picture came
  bool cued_ = false;         // the current stream was cued: its readiness is a cue
  double cueAt_ = 0;
  double position_ = 0;  // seconds into the video
  platform::Micros lastTick_ = 0;
  bool watching_ = false;
  double width_ = 640, height_ = 360;
  engine::Clip* controls_ = nullptr;
  engine::DisplayObject* picture_ = nullptr;
};

// "m:ss" for a time in seconds (whole seconds, rounded down).
std::string clockText(double seconds);

}  // namespace online
