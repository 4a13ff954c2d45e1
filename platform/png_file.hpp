#pragma once
// PNG encoding for the pictures the game writes itself: screenshots, symbol previews, the
// extras server's thumbnails. Tuned for speed over size (a script may take dozens of
// screenshots): the fastest zlib level and a cheap row filter, so a stage of 800 x 480 costs
// a few milliseconds. Any PNG reader decodes the result.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A picture in memory: `height` rows of `width` pixels, each pixel the bytes R, G, B, A in
// that order, one row starting `pitch` bytes after the previous one. Borrowed, not owned.
struct RgbaView {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

// The picture as the bytes of a PNG file (8-bit RGBA), or nothing with the reason in `error`
// (an empty or malformed view, or the encoder failing).
std::optional<std::string> encodePng(const RgbaView& image, std::string& error);

// Encodes the picture and writes it to `path`, replacing the file; false with the reason in
// `error` when it cannot be encoded or written. The parent folder must exist.
bool writePngFile(const std::filesystem::path& path, const RgbaView& image, std::string& error);

}  // namespace platform
