#pragma once
// Reads the type and size of PNG, JPEG and GIF bytes from their headers, so that an image
// from the network is refused before decoding when it is too large or of another kind.

#include <cstddef>
#include <optional>
#include <span>

namespace platform::sdl {

struct ImageHeader {
  const char* type;  // SDL_image's name for the format: "PNG", "JPG" or "GIF"
  int width;
  int height;
};

std::optional<ImageHeader> readImageHeader(std::span<const std::byte> bytes);

}  // namespace platform::sdl
