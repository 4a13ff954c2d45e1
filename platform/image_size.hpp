#pragma once
// The pixel size a PNG, GIF or JPEG says it has in its header, read before anything decodes
// it: a picture from the network that is too large is refused without being decoded.

#include <cstddef>
#include <optional>
#include <span>

namespace platform {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Nothing for bytes of another kind or a header cut short.
std::optional<ImageSize> imageSize(std::span<const std::byte> bytes);

}  // namespace platform
