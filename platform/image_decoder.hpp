#pragma once
// Pictures from the network (the catalogue's thumbnails), decoded away from the game's thread:
// a picture that is slow to decode never holds a frame. The decoded picture is kept by the
// canvas the decoder was made for, and the game gets its id, between frames.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/canvas.hpp"

namespace platform {

struct DecodedImage {
  ImageId image = 0;
  int width = 0;  // pixels
  int height = 0;
};

class ImageDecoder {
 public:
  using JobId = std::uint64_t;
  // The picture, or nothing when the bytes are not a PNG, JPEG or GIF that decodes within
  // `maxSide` pixels a side.
  using Done = std::function<void(std::optional<DecodedImage>)>;

  virtual ~ImageDecoder() = default;
  // Starts decoding and returns at once. `done` runs from poll(), on the game's thread, never
  // from inside decode().
  virtual JobId decode(std::string bytes, int maxSide, Done done) = 0;
  // `done` of the job does not run; a picture it made is let go of.
  virtual void cancel(JobId id) = 0;
  // A job has not been handed over yet.
  virtual bool busy() const = 0;
  // Hands over what has been decoded.
  virtual void poll() = 0;
  // Lets go of a picture decode() handed over; its id then draws nothing.
  virtual void release(ImageId id) = 0;
};

}  // namespace platform
