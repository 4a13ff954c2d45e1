#pragma once
// The format and pixel size a PNG, GIF or JPEG says it has in its header, read before anything
// decodes it: a picture from the network that is too large, or of another kind, is refused
// without being decoded.

#include <cstddef>
#include <optional>
#include <span>

namespace platform {

struct ImageSize {
  int width = 0;
  int height = 0;
  const char* format = "";  // "PNG", "JPG" or "GIF" (SDL_image's names for them)
};

// Nothing for bytes of another kind or a header cut short.
std::optional<ImageSize> imageSize(std::span<const std::byte> bytes);

}  // namespace platform
