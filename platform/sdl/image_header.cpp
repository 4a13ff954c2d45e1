/*
 * Finds an image's type and size from its leading bytes, without decoding pixels. readImageHeader
 * picks a parser by signature, and each parser checks the length before the byte readers, which do
 * no checks of their own, index the data. Bytes that are too short or malformed give nullopt, but
 * a side of zero is passed on as it stands.
 */
#include "platform/sdl/image_header.hpp"

#include <cstdint>
#include <cstring>

namespace platform::sdl {
namespace {

using Bytes = std::span<const std::byte>;

int byteAt(Bytes b, std::size_t i) {
  return std::to_integer<int>(b[i]);
}
int be16(Bytes b, std::size_t i) {
  return byteAt(b, i) << 8 | byteAt(b, i + 1);
}
int le16(Bytes b, std::size_t i) {
  return byteAt(b, i + 1) << 8 | byteAt(b, i);
}

// Widened before the shift, so that a set top bit gives a large positive number rather than a
// negative one.
std::int64_t be32(Bytes b, std::size_t i) {
  return std::int64_t{be16(b, i)} << 16 | be16(b, i + 2);
}

bool startsWith(Bytes b, const char* magic, std::size_t n) {
  return b.size() >= n && std::memcmp(b.data(), magic, n) == 0;
}

// Sizes this large would not fit an int; they are refused anyway.
int clampSide(std::int64_t v) {
  return static_cast<int>(v > 1 << 30 ? 1 << 30 : v);
}

std::optional<ImageHeader> png(Bytes b) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return ImageHeader{"PNG", clampSide(be32(b, 16)), clampSide(be32(b, 20))};
}

std::optional<ImageHeader> gif(Bytes b) {
  if (b.size() < 10) return std::nullopt;
  return ImageHeader{"GIF", le16(b, 6), le16(b, 8)};
}

// C4, C8 and CC fall inside the range but do not start a frame, so their segments are stepped
// over.
bool isStartOfFrame(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first start-of-frame, which holds the size.
std::optional<ImageHeader> jpeg(Bytes b) {
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (byteAt(b, at) != 0xFF) return std::nullopt;
    const int marker = byteAt(b, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length field
      at += 2;
      continue;
    }
    const int length = be16(b, at + 2);
    if (isStartOfFrame(marker)) {
      // Height comes before width, at offsets 5 and 7 after the marker, length and precision byte,
      // so nine bytes are needed.
      if (at + 9 > b.size()) return std::nullopt;
      return ImageHeader{"JPG", be16(b, at + 7), be16(b, at + 5)};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
    // followed by one at 20.
    at += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(Bytes bytes) {
  if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) return png(bytes);
  if (startsWith(bytes, "GIF87a", 6) || startsWith(bytes, "GIF89a", 6)) return gif(bytes);
  if (startsWith(bytes, "\xFF\xD8", 2)) return jpeg(bytes);
  return std::nullopt;
}

}  // namespace platform::sdl
