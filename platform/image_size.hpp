#pragma once
// The format and pixel size a PNG, GIF or JPEG says it has, read before anything decodes it: a
// picture from the network that is too large, or of another kind, is refused without being
// decoded. For PNG and JPEG that is the header; a GIF is walked block by block, since each of
// its images has a size of its own.

#include <cstddef>
#include <optional>
#include <span>

namespace platform {

struct ImageSize {
  int width = 0;
  int height = 0;
  const char* format = "";  // "PNG", "JPG" or "GIF" (SDL_image's names for them)
};

// The largest sides anything in the bytes would be decoded at. Nothing for bytes of another
// kind, a header cut short, or a GIF with no image or with blocks it does not know.
std::optional<ImageSize> imageSize(std::span<const std::byte> bytes);

}  // namespace platform
