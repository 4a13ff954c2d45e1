#include "platform/image_size.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

using Bytes = std::span<const std::byte>;

int at(Bytes b, std::size_t i) {
  return std::to_integer<int>(b[i]);
}
int be16(Bytes b, std::size_t i) {
  return at(b, i) << 8 | at(b, i + 1);
}
int le16(Bytes b, std::size_t i) {
  return at(b, i + 1) << 8 | at(b, i);
}
// PNG sides are 31-bit; anything past 2^30 is far beyond every limit anyway.
int be32Side(Bytes b, std::size_t i) {
  // Widened to 64 bits because a top half of 0x8000 or more, shifted by 16, would not fit an int.
  std::int64_t v = std::int64_t{be16(b, i)} << 16 | be16(b, i + 2);
  return static_cast<int>(v > (1 << 30) ? (1 << 30) : v);
}

bool startsWith(Bytes b, const char* magic, std::size_t n) {
  return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}

std::optional<ImageSize> jpeg(Bytes b) {
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (at(b, i) != 0xFF) return std::nullopt;
    const int marker = at(b, i + 1);
    // A marker may be padded with extra FF bytes; moving one byte keeps the last FF paired with
    // its marker.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    // These markers stand alone, with no length field to skip by.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      i += 2;
      continue;
    }
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > b.size()) return std::nullopt;
      // Height comes before width here: FF C0 00 11 08 01 E0 03 20 gives 800 x 480.
      return ImageSize{be16(b, i + 7), be16(b, i + 5), "JPG"};
    }
    const int length = be16(b, i + 2);
    // The length counts its own two bytes, so a length of 16 moves i by 18.
    if (length < 2) return std::nullopt;
    i += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

// Skips a run of data sub-blocks (a length byte, that many bytes, until a length of 0) from
// `i`; false when the data ends first.
bool skipSubBlocks(Bytes b, std::size_t& i) {
  while (i < b.size()) {
    const int length = at(b, i++);
    if (length == 0) return true;
    i += static_cast<std::size_t>(length);
  }
  return false;
}

// A GIF's logical screen says nothing of the pictures in it: each image descriptor has sides of
// its own, and a decoder makes each image at its own size. The size given is the largest side
// of the screen and of every image up to the trailer (or to the end of a file cut short after
// its first image); the blocks between are walked by their lengths, and anything else there is
// refused, so no image is decoded whose size was not read here.
std::optional<ImageSize> gif(Bytes b) {
  if (b.size() < 13) return std::nullopt;
  ImageSize size{le16(b, 6), le16(b, 8), "GIF"};
  const int screenFlags = at(b, 10);
  std::size_t i = 13;
  if (screenFlags & 0x80) i += 3u << ((screenFlags & 7) + 1);  // the global colour table
  bool image = false;
  while (i < b.size()) {
    const int introducer = at(b, i);
    if (introducer == 0x3B) break;  // the trailer
    if (introducer == 0x21) {       // an extension: its label, then sub-blocks
      i += 2;
      if (!skipSubBlocks(b, i)) break;
      continue;
    }
    if (introducer != 0x2C || i + 10 > b.size()) break;
    size.width = std::max(size.width, le16(b, i + 5));
    size.height = std::max(size.height, le16(b, i + 7));
    image = true;
    const int imageFlags = at(b, i + 9);
    i += 10;
    if (imageFlags & 0x80) i += 3u << ((imageFlags & 7) + 1);  // a local colour table
    i += 1;                                                    // the LZW code size
    if (!skipSubBlocks(b, i)) break;
  }
  const bool cleanEnd = i < b.size() && at(b, i) == 0x3B;
  if (!image || (!cleanEnd && i < b.size())) return std::nullopt;
  return size;
}

}  // namespace

std::optional<ImageSize> imageSize(Bytes b) {
  if (startsWith(b, "\x89PNG\r\n\x1a\n", 8)) {
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageSize{be32Side(b, 16), be32Side(b, 20), "PNG"};
  }
  if (startsWith(b, "GIF87a", 6) || startsWith(b, "GIF89a", 6)) return gif(b);
  if (startsWith(b, "\xFF\xD8", 2)) return jpeg(b);
  return std::nullopt;
}

}  // namespace platform
