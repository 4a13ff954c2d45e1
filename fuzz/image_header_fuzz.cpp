// Fuzzes the reader of image headers that guards decoding of pictures from the network: any
// bytes give no header, or one whose type is known and whose sides are within 0..2^30.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/image_size.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto header =
      platform::imageSize(std::span(reinterpret_cast<const std::byte*>(data), size));
  if (!header) return 0;
  constexpr int kLargest = 1 << 30;
  const bool knownType = std::strcmp(header->format, "PNG") == 0 ||
                         std::strcmp(header->format, "JPG") == 0 ||
                         std::strcmp(header->format, "GIF") == 0;
  if (!knownType || header->width < 0 || header->height < 0 || header->width > kLargest ||
      header->height > kLargest) {
    std::abort();
  }
  return 0;
}
