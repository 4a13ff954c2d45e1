// Fuzzes the thumbnail decoders as the catalogue uses them: any bytes go through the same
// measuring and decoding (PNG by libpng up to its last row, GIF by our own reader, JPEG by
// SDL_image's JPEG reader) with the catalogue's limit, and give nothing or a whole picture
// within it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/sdl/image_decoder.hpp"

namespace {
constexpr int kThumbnailSide = 512;  // the catalogue's limit (online/catalogue.hpp)
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto pixels = platform::decodePicture(
      std::span(reinterpret_cast<const std::byte*>(data), size), kThumbnailSide);
  if (!pixels) return 0;
  const bool fits = pixels->width > 0 && pixels->height > 0 && pixels->width <= kThumbnailSide &&
                    pixels->height <= kThumbnailSide &&
                    pixels->rgba.size() == static_cast<std::size_t>(pixels->width) *
                                               static_cast<std::size_t>(pixels->height) * 4;
  if (!fits) std::abort();
  return 0;
}
