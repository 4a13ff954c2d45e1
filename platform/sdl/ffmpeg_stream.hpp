#pragma once
// A video streamed over http or https and decoded with FFmpeg's libraries on a thread of its
// own, into RGBA pictures no larger than a given size. The game's thread asks for the picture
// at a position and gets it from a short queue the thread keeps filled; it never waits on the
// network or the decoder. No SDL here: the window's backend draws the pictures.
//
// The decoder lives in a module of its own (ffmpeg_stream.cpp, built as td_ffmpeg_video),
// loaded when the first stream is opened, so that a game that never plays the walkthrough
// never loads FFmpeg.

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
  // A stream that works this long (reading, decoding) without a new picture has failed:
  // endless junk never ends on its own. Waiting for room in the queue does not count.
  int stallTimeoutMs = 10'000;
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
  // Letting go stops the thread: a wait on the network is cut short, so this returns promptly.
  virtual ~FfmpegStream() = default;

  virtual VideoStream::Status status() const = 0;
  // Why it failed, for the player and in words for the log; None and empty otherwise.
  virtual VideoStream::Failure failureKind() const = 0;
  virtual std::string failure() const = 0;
  virtual double duration() const = 0;
  virtual bool showAt(double seconds) = 0;
  virtual bool buffering() const = 0;
  virtual bool ended() const = 0;
  virtual void seek(double seconds) = 0;
  // The shown picture, or null before the first. Valid until the next showAt() or seek().
  virtual const VideoPicture* shown() const = 0;
  // Counts up each time a different picture is shown.
  virtual std::uint64_t shownSerial() const = 0;
};

// Starts opening at once; `url` must be http or https, anything else fails at once. The
// decoder module is loaded on the first call and kept for the rest of the run; when it cannot
// be, the stream is Failed and failure() says why.
std::unique_ptr<FfmpegStream> openFfmpegStream(std::string url, FfmpegStreamOptions options = {});

}  // namespace platform
