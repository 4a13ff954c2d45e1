#pragma once
// Video for headless runs: no network and no decoder. A rule the test sets says how each
// opened stream answers (ready after a while, failed, or never, and where a ready one breaks
// off), on the run's virtual clock.
// A ready stream is 30 pictures a second of a plain test card that shows its time.

#include <functional>
#include <string>
#include <vector>

#include "platform/video.hpp"

namespace platform {

class ScriptedVideo : public Video {
 public:
  struct Answer {
    // Fail: the service cannot be reached; Unplayable: what it sends is not a video.
    enum Kind { Ready, Fail, Unplayable, Never } kind = Fail;
    Micros delay = 0;      // how long after opening the stream is ready or fails
    double duration = 60;  // seconds, for a ready stream
    // How long after a seek the picture of the new place is decoded, as a real decoder takes
    // a moment; 0: at once.
    Micros seekDelay = 0;
    double breaksAt = -1;  // seconds into a ready stream where it breaks off (-1: never)
  };
  using Rule = std::function<Answer(const std::string& url)>;

  // `clock` tells the time streams are opened and asked at (the runtime's virtual clock).
  explicit ScriptedVideo(std::function<Micros()> clock);

  // Applies to streams opened from now on. The default rule fails every stream at once.
  void setRule(Rule rule);

  std::unique_ptr<VideoStream> open(const std::string& url) override;

  // Every address opened, in order.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::function<Micros()> clock_;
  Rule rule_;
  std::vector<std::string> opened_;
};

}  // namespace platform
