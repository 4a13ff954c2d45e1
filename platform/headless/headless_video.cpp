/*
 * Imitates video streams from a scripted answer and a clock, with no decoding and no network.
 * Opening one records its address and asks the current rule; the stream then works out its status
 * from the clock at each call, Opening until the answer's delay has passed. showAt() picks the
 * picture and draw() paints it as a test card whose square and time tell the position. A break is
 * noticed only when a picture is asked for, and lasts for the rest of the stream's life.
 */
#include "platform/headless/headless_video.hpp"

#include <algorithm>
#include <cmath>

#include "platform/web_address.hpp"

namespace platform {

namespace {

constexpr double kPicturesPerSecond = 30;
constexpr int kWidth = 640, kHeight = 360;

class ScriptedStream : public VideoStream {
 public:
  ScriptedStream(std::function<Micros()> clock, ScriptedVideo::Answer answer, bool webAddress)
      : clock_(std::move(clock)),
        answer_(answer),
        due_(clock_() + std::max<Micros>(0, answer.delay)) {
    // Only the answer is replaced: due_ is already set, so the failure still comes after the
    // rule's delay, as Unreachable.
    if (!webAddress) answer_ = {ScriptedVideo::Answer::Fail, 0, 0};
  }

  Status status() const override {
    if (answer_.kind == ScriptedVideo::Answer::Never || clock_() < due_) return Status::Opening;
    return answer_.kind == ScriptedVideo::Answer::Ready && !brokeOff_ ? Status::Ready
                                                                      : Status::Failed;
  }
  Failure failure() const override {
    if (status() != Status::Failed) return Failure::None;
    if (brokeOff_) return Failure::BrokeOff;
    return answer_.kind == ScriptedVideo::Answer::Unplayable ? Failure::Unplayable
                                                             : Failure::Unreachable;
  }
  double duration() const override { return ready() ? answer_.duration : 0; }
  bool showAt(double seconds) override {
    if (!ready()) return false;
    // A negative breaksAt means no break. With 10, asking for second 10 or later fails the stream,
    // and going back does not revive it.
    if (answer_.breaksAt >= 0 && seconds >= answer_.breaksAt) {
      brokeOff_ = true;  // what it shows stays, and no more comes
      return false;
    }
    // Until the seek is due the old picture stays. The one shown next is for the `seconds` passed
    // then, as the seek keeps no position itself.
    if (seekPending_) {
      if (clock_() < seekDue_) return false;
      seekPending_ = false;
    }
    const long last = static_cast<long>(answer_.duration * kPicturesPerSecond);
    // For a 10 s video `last` is 300: second 2.05 gives picture 61, and second 12 stays at 300.
    // Asking again within the same thirtieth of a second returns false, as nothing changed.
    const long picture =
        std::clamp(static_cast<long>(std::floor(seconds * kPicturesPerSecond)), 0L, last);
    const bool changed = picture != shown_;
    shown_ = picture;
    return changed;
  }
  bool buffering() const override { return seekPending_; }
  bool ended() const override {
    // True once the last picture is on show, and false again after a move back.
    return ready() && shown_ >= static_cast<long>(answer_.duration * kPicturesPerSecond);
  }
  void seek(double seconds) override {
    if (answer_.seekDelay > 0 && ready()) {
      seekPending_ = true;
      seekDue_ = clock_() + answer_.seekDelay;
      return;
    }
    showAt(seconds);
  }
  void draw(Canvas& canvas, const Rect& dst, double alpha) override {
    if (shown_ < 0 || (!ready() && !brokeOff_)) return;
    canvas.fillRect(dst, Color{22, 48, 56, 255}, alpha);
    const double t = static_cast<double>(shown_) / kPicturesPerSecond;
    const double progress = answer_.duration > 0 ? std::min(1.0, t / answer_.duration) : 0;
    const double side = dst.height / 6;
    // The square travels the width less its own side, so it stays inside: in 640 x 360 its side is
    // 60, and halfway its left edge is at 290.
    canvas.fillRect(
        {dst.x + (dst.width - side) * progress, dst.y + dst.height / 2 - side / 2, side, side},
        Color{156, 198, 196, 255}, alpha);
    TextStyle style;
    style.size = dst.height / 12;
    style.color = Color{255, 243, 214, 255};
    style.align = TextAlign::Center;
    const long whole = static_cast<long>(t);
    // Seconds are padded to two digits: 65 gives 1:05.
    std::string text = "test card " + std::to_string(whole / 60) + ":" +
                       (whole % 60 < 10 ? "0" : "") + std::to_string(whole % 60);
    canvas.drawText(text, style, {dst.x, dst.y + dst.height * 0.7, dst.width, dst.height * 0.2},
                    alpha);
  }
  int width() const override { return ready() && shown_ >= 0 ? kWidth : 0; }
  int height() const override { return ready() && shown_ >= 0 ? kHeight : 0; }

 private:
  bool ready() const { return status() == Status::Ready; }

  std::function<Micros()> clock_;
  ScriptedVideo::Answer answer_;
  Micros due_;
  long shown_ = -1;
  bool brokeOff_ = false;
  bool seekPending_ = false;  // a seek's picture is still being decoded
  Micros seekDue_ = 0;
};

}  // namespace

ScriptedVideo::ScriptedVideo(std::function<Micros()> clock)
    : clock_(std::move(clock)), rule_([](const std::string&) { return Answer{}; }) {}

void ScriptedVideo::setRule(Rule rule) {
  rule_ = std::move(rule);
}

std::unique_ptr<VideoStream> ScriptedVideo::open(const std::string& url) {
  // Recorded before the address is judged, so one that is not a web address is listed too.
  opened_.push_back(url);
  return std::make_unique<ScriptedStream>(clock_, rule_(url), isWebAddress(url));
}

}  // namespace platform
