#pragma once
// A video streamed over http or https and decoded with FFmpeg's libraries on a thread of its
// own, into RGBA pictures no larger than a given size. The game's thread asks for the picture
// at a position and gets it from a short queue the thread keeps filled; it never waits on the
// network or the decoder. No SDL here: the window's backend draws the pictures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video.hpp"

namespace platform {

struct FfmpegStreamOptions {
  int maxWidth = 640;  // pictures are scaled down to fit, proportions kept
  int maxHeight = 360;
  int queuePictures = 6;          // decoded ahead of the shown one
  int networkTimeoutMs = 10'000;  // a read or connect that waits longer fails
};

// One decoded picture: rows of `stride` bytes (width * 4 and padding), each pixel red, green,
// blue, alpha.
struct VideoPicture {
  double seconds = 0;
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> rgba;
};

class FfmpegStream {
 public:
  // Starts opening at once; `url` must be http or https, anything else fails at once.
  explicit FfmpegStream(std::string url, FfmpegStreamOptions options = {});
  // Stops the thread: a wait on the network is cut short, so this returns promptly.
  ~FfmpegStream();
  FfmpegStream(const FfmpegStream&) = delete;
  FfmpegStream& operator=(const FfmpegStream&) = delete;

  VideoStream::Status status() const;
  // Why it failed (for the log); empty otherwise.
  std::string failure() const;
  double duration() const;
  bool showAt(double seconds);
  bool buffering() const;
  bool ended() const;
  void seek(double seconds);
  // The shown picture, or null before the first. Valid until the next showAt() or seek().
  const VideoPicture* shown() const;
  // Counts up each time a different picture is shown.
  std::uint64_t shownSerial() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
