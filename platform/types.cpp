/*
 * Turns colour text into channel bytes, two hex digits at a time; a bad digit travels up as an
 * empty optional and becomes false.
 */
#include "platform/types.hpp"

#include <optional>

namespace platform {
namespace {

std::optional<std::uint8_t> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// Reads the two hex digits at `at`; the caller has checked the length.
std::optional<std::uint8_t> hexByte(const std::string& text, std::size_t at) {
  auto high = hexDigit(text[at]);
  auto low = hexDigit(text[at + 1]);
  if (!high || !low) return std::nullopt;
  // For "7f" this is 7 * 16 + 15 = 127; "ff" gives 255, the most a byte holds.
  return static_cast<std::uint8_t>(*high * 16 + *low);
}

}  // namespace

bool Color::parse(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts opaque, since "#rrggbb" fills three channels and leaves the fourth.
  std::uint8_t channels[4] = {0, 0, 0, 255};
  const std::size_t count = (text.size() - 1) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    auto value = hexByte(text, 1 + 2 * i);
    if (!value) return false;
    channels[i] = *value;
  }
  // Written once every digit has passed, so a failed parse leaves the caller's colour alone.
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace platform
