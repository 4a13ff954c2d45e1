/*
 * Plays one video stream on the game's clock, as a state machine driven by a frame listener.
 * open() asks for a stream and starts the listener; onFrame() polls until the stream is ready and,
 * once playing, adds the elapsed time to position_ and asks the stream to show that moment. The
 * buttons, track taps and outside calls share playVideo(), pauseVideo() and seekTo(); playing and
 * seeking do nothing until streamReady_ is set. Changes of state go through setState(), which
 * refreshes the controls before telling the owner.
 */
#include "online/video_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/controls.hpp"
#include "engine/runtime.hpp"
#include "engine/text_field.hpp"

namespace online {

namespace {

constexpr const char* kControlsSymbol = "VideoControls";
constexpr double kControlsWidth = 650;  // the controls' own design width
constexpr double kControlsHeight = 80;  // what the controls take at the bottom
constexpr double kBorder = 5;           // between the picture's frame and the picture
constexpr double kTrackWidth = 420;     // the progress track inside the controls
constexpr platform::Color kScreenBlack{0, 0, 0, 255};

// The stream's picture, fitted into the player's screen with its proportions kept.
class VideoPicture : public engine::DisplayObject {
 public:
  VideoPicture(engine::Runtime& runtime, VideoPlayer& player)
      : DisplayObject(runtime, "picture"), player_(player) {
    setMouseEnabled(false);
  }

  platform::Rect contentBounds() const override { return player_.screen(); }

  void draw(platform::Canvas& canvas, const engine::Transform& world, double alpha) const override {
    // Asked for at each draw and not kept, because open(), destroy() and fail() replace or drop
    // the stream.
    platform::VideoStream* stream = player_.stream();
    if (!stream || stream->status() != platform::VideoStream::Status::Ready) return;
    platform::Rect area = world.apply(player_.screen());
    if (!engine::onCanvas(canvas, area)) return;
    // Black covers the whole screen before the size is checked, so it fills the bars beside a
    // picture of another shape.
    canvas.fillRect(area, kScreenBlack, alpha);
    double w = stream->width(), h = stream->height();
    if (w <= 0 || h <= 0) return;
    // The smaller ratio lets both sides fit: a 640 by 360 stream in a 630 by 270 area scales by
    // 0.75 to 480 by 270, with 75 left free on either side.
    double scale = std::min(area.width / w, area.height / h);
    platform::Rect fit{area.x + (area.width - w * scale) / 2,
                       area.y + (area.height - h * scale) / 2, w * scale, h * scale};
    stream->draw(canvas, fit, alpha);
  }

 private:
  VideoPlayer& player_;
};

}  // namespace

std::string clockText(double seconds) {
  // Zero, negative and NaN times fail the comparison and read "0:00". 125.9 becomes 125, shown as
  // "2:05"; minutes run on past an hour, so 3600 is "60:00".
  long total = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  long s = total % 60;
  return std::to_string(total / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

std::string VideoPlayer::videoUrl(const std::string& serviceUrl, const std::string& videoId) {
  std::string base = serviceUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/v/" + videoId + "?version=3";
}

VideoPlayer::VideoPlayer(engine::Runtime& runtime, std::string name, std::string serviceUrl,
                         std::string videoId, Events events)
    : Container(runtime, std::move(name)),
      serviceUrl_(std::move(serviceUrl)),
      events_(std::move(events)) {
  picture_ = &addChild(std::make_unique<VideoPicture>(runtime, *this));
  controls_ = &runtime.addClip(*this, runtime.assets().symbol(kControlsSymbol), "controls");
  controls_->setVisible(false);
  engine::armTap(
      controls_->need("playBtn"), "playVideo", [this] { playVideo(); }, engine::Arming::Repeat);
  engine::armTap(
      controls_->need("pauseBtn"), "pauseVideo", [this] { pauseVideo(); }, engine::Arming::Repeat);
  auto& track = controls_->need("track");
  track.setButtonMode(true);
  track.on(engine::EventType::Tap, "seekAt", [this](engine::Event& e) { seekAt(e); });
  // layOut() and open() need controls_, so they come after the clip is added.
  layOut(width_, height_);
  open(videoId);
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::log(const std::string& line) {
  runtime().services().system.log("video " + line);
}

double VideoPlayer::duration() const {
  return stream_ ? stream_->duration() : 0;
}

platform::Rect VideoPlayer::screen() const {
  // The default 640 by 360 player leaves 630 by 270 at (5, 5). A player too small for the controls
  // and border gets an empty rectangle, not a negative one.
  return {kBorder, kBorder, std::max(0.0, width_ - 2 * kBorder),
          std::max(0.0, height_ - kControlsHeight - 2 * kBorder)};
}

void VideoPlayer::open(const std::string& videoId) {
  std::string url = videoUrl(serviceUrl_, videoId);
  log("load " + url);
  platform::Video* video = runtime().services().video;
  // Without a video service the stream is null, and the next frame stops the listener without an
  // event.
  stream_ = video ? video->open(url) : nullptr;
  streamReady_ = false;
  position_ = 0;
  runtime().markDirty();
  watch(true);  // until the stream is ready or has failed
}

void VideoPlayer::setSize(double width, double height) {
  log("size " + std::to_string(static_cast<long>(width)) + " " +
      std::to_string(static_cast<long>(height)));
  layOut(width, height);
}

void VideoPlayer::layOut(double width, double height) {
  width_ = std::max(0.0, width);
  height_ = std::max(0.0, height);
  controls_->setPosition(0, std::max(0.0, height_ - kControlsHeight));
  // Only the width stretches; the controls keep their height. seekAt() measures in the track's own
  // units, so kTrackWidth holds at any player width.
  controls_->setScaleX(width_ / kControlsWidth);
  runtime().markDirty();
}

void VideoPlayer::destroy() {
  log("destroy");
  watch(false);
  stream_.reset();
  streamReady_ = false;
  cued_ = false;
  position_ = 0;
  controls_->setVisible(false);
  runtime().markDirty();
  // Reported last, when the stream is already gone, and skipped if nothing had started, so a
  // second destroy() sends no event.
  if (state_ != State::Unstarted) setState(State::Unstarted);
}

void VideoPlayer::cueVideoById(const std::string& videoId, double startSeconds) {
  log("cue " + videoId + " " + std::to_string(static_cast<long>(startSeconds)));
  open(videoId);
  // open() leaves cued_ alone, and readiness is noticed in a later frame, so setting the cue after
  // it is in time.
  cued_ = true;
  cueAt_ = std::max(0.0, startSeconds);
}

void VideoPlayer::playVideo() {
  if (!stream_ || !streamReady_) return;
  if (state_ == State::Playing || state_ == State::Buffering) return;
  // seekTo() turns Ended into Paused, so a replay reports Paused and then Playing.
  if (state_ == State::Ended) seekTo(0);
  lastTick_ = runtime().now();
  setState(State::Playing);
  watch(true);
}

void VideoPlayer::pauseVideo() {
  if (state_ != State::Playing && state_ != State::Buffering) return;
  watch(false);
  setState(State::Paused);
}

void VideoPlayer::seekTo(double seconds) {
  if (!stream_ || !streamReady_) return;
  double end = stream_->duration();
  position_ = std::clamp(seconds, 0.0, end > 0 ? end : seconds);
  stream_->seek(position_);
  if (stream_->showAt(position_)) runtime().markDirty();
  // Leaving Ended matters because playVideo() rewinds from that state; a place picked after the
  // end would otherwise be lost.
  if (state_ == State::Ended) setState(State::Paused);
  // A stream decodes the new place away from the game's thread: a video that is not playing
  // keeps asking for it until its picture is there, so that the picture follows the time.
  if (stream_->buffering()) watch(true);
  updateControls();
}

void VideoPlayer::seekAt(const engine::Event& tap) {
  auto& track = controls_->need("track");
  platform::Point local = track.globalToLocal(tap.stage);
  // A tap at 105 of the track's 420 is a quarter: 30 seconds into a two-minute video.
  seekTo(std::clamp(local.x / kTrackWidth, 0.0, 1.0) * duration());
}

// Doesn't compare with the old state, so callers guard against repeats. The handler runs inside
// this call and already sees the new state().
void VideoPlayer::setState(State state) {
  state_ = state;
  log("state " + std::to_string(static_cast<int>(state)));
  updateControls();
  if (events_.onStateChange) events_.onStateChange(state);
}

void VideoPlayer::watch(bool on) {
  if (on == watching_) return;
  watching_ = on;
  if (on) {
    // Starts the clock afresh, so time spent paused is not added to position_ on the next frame.
    lastTick_ = runtime().now();
    this->on(engine::EventType::EnterFrame, "videoFrame", [this](engine::Event&) { onFrame(); });
    runtime().watchEnterFrame(*this);
  } else {
    off(engine::EventType::EnterFrame, "videoFrame");
  }
}

void VideoPlayer::onFrame() {
  const platform::Micros now = runtime().now();
  const double elapsed = static_cast<double>(now - lastTick_) / 1e6;
  // Moved on even while loading or buffering, so those waits never count as playback.
  lastTick_ = now;
  if (!stream_) return watch(false);
  using Status = platform::VideoStream::Status;
  if (stream_->status() == Status::Failed) return fail();
  if (!streamReady_) {
    Status status = stream_->status();
    if (status != Status::Ready) return;
    streamReady_ = true;
    position_ = 0;
    if (cued_ && cueAt_ > 0) {
      stream_->seek(cueAt_);
      position_ = cueAt_;
    }
    if (stream_->showAt(position_)) runtime().markDirty();
    controls_->setVisible(true);
    // Stopped before the events below, so that a handler calling playVideo() can start the
    // listener again and keep it.
    watch(false);
    updateControls();
    // ready_ is never cleared, so onReady fires once per player; later videos announce themselves
    // by Cued.
    if (!ready_) {
      ready_ = true;
      log("ready");
      if (events_.onReady) events_.onReady();
    }
    if (cued_) setState(State::Cued);
    return;
  }
  if (state_ != State::Playing && state_ != State::Buffering) {
    // Stood still after a seek: only the picture of the new place is awaited.
    if (stream_->showAt(position_)) runtime().markDirty();
    if (!stream_->buffering()) watch(false);
    return;
  }
  if (stream_->buffering()) {
    if (state_ != State::Buffering) setState(State::Buffering);
  } else {
    if (state_ == State::Buffering) setState(State::Playing);
    position_ += elapsed;
  }
  if (stream_->showAt(position_)) runtime().markDirty();
  if (stream_->ended()) {
    // Frame steps may stop short of the end: 119.98 of 120 is raised to 120, which fills the bar.
    position_ = std::max(position_, stream_->duration());
    watch(false);
    setState(State::Ended);
  }
  updateControls();
}

// The stream failed before its first picture, or broke off while it played: what it showed
// goes, and the player waits for a cue as after destroy().
void VideoPlayer::fail() {
  // Read first, since the reset below destroys the stream that holds the reason.
  const platform::VideoStream::Failure why = stream_->failure();
  watch(false);
  log("error");
  // A stream that failed before its first picture stays in place, but with streamReady_ false it
  // can't be played or sought; the owner gets onError alone.
  if (streamReady_) {
    stream_.reset();
    streamReady_ = false;
    controls_->setVisible(false);
    runtime().markDirty();
    if (state_ != State::Unstarted) setState(State::Unstarted);
  }
  if (events_.onError) events_.onError(why);
}

void VideoPlayer::updateControls() {
  // Buffering counts as playing here, so a stalled video can still be paused.
  const bool playing = state_ == State::Playing || state_ == State::Buffering;
  controls_->need("playBtn").setVisible(!playing);
  controls_->need("pauseBtn").setVisible(playing);
  double total = duration();
  // An unknown length gives an empty bar instead of a division by zero.
  double progress = total > 0 ? std::clamp(position_ / total, 0.0, 1.0) : 0.0;
  controls_->need("fill").setScaleX(progress);
  controls_->needAs<engine::TextField>("timeTxt").setText(clockText(position_) + " / " +
                                                          clockText(total));
}

}  // namespace online
