#pragma once
// Video streamed from a web address and decoded away from the game's thread. The game keeps
// the playback clock itself (time is an input): it asks for the picture at a position and
// draws it; a stream never reads a clock and never calls back.

#include <memory>
#include <string>

#include "platform/canvas.hpp"
#include "platform/types.hpp"

namespace platform {

class VideoStream {
 public:
  // Opening until the first picture is decoded (Ready), or for good Failed: no address, no
  // connection, not a video, or a stream that breaks off. A stream that breaks off after its
  // first picture stays Ready until the pictures it had are shown.
  enum class Status { Opening, Ready, Failed };
  // Why a stream failed, in the terms a player is told.
  enum class Failure {
    None,
    Unreachable,  // no connection: the service did not answer
    Unplayable,   // an answer came, but not a video that plays (or none that decodes)
    BrokeOff      // it played, then stopped: cut short, or no picture for too long
  };

  virtual ~VideoStream() = default;
  virtual Status status() const = 0;
  // None unless the status is Failed.
  virtual Failure failure() const = 0;
  // The length in seconds; 0 while it is not known.
  virtual double duration() const = 0;
  // Shows the last decoded picture at or before `seconds` (the first one after a seek, when
  // none is at or before it yet). Returns whether the shown picture changed.
  virtual bool showAt(double seconds) = 0;
  // The picture for the last position asked is not decoded yet: the player holds its clock.
  virtual bool buffering() const = 0;
  // The last picture of the stream is shown (never for one that broke off).
  virtual bool ended() const = 0;
  // Decodes from `seconds` on; what was decoded ahead is dropped.
  virtual void seek(double seconds) = 0;
  // Draws the shown picture stretched over `dst`; nothing before the first picture.
  virtual void draw(Canvas& canvas, const Rect& dst, double alpha) = 0;
  // The shown picture's size in pixels; 0 × 0 before the first.
  virtual int width() const = 0;
  virtual int height() const = 0;
};

class Video {
 public:
  virtual ~Video() = default;
  // Starts opening `url` and returns at once. An address that is not http or https gives a
  // stream that has failed.
  virtual std::unique_ptr<VideoStream> open(const std::string& url) = 0;
};

}  // namespace platform
