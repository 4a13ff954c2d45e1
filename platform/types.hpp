#pragma once
// Plain value types shared by the platform interfaces and the engine.

#include <cstdint>
#include <limits>
#include <string>

namespace platform {

// Time is handed to the game by the platform, in microseconds since start.
using Micros = std::int64_t;
constexpr Micros kMicrosPerMilli = 1000;
// Milliseconds as the clock counts them, cut towards zero, for any double a script or a
// setting may hold: a time past either end of the clock (some 292,000 years away) stays at
// that end, and NaN is no time at all. The plain cast would be undefined for all three.
constexpr Micros millis(double ms) {
  const double us = ms * kMicrosPerMilli;
  if (us != us) return 0;                                       // NaN
  if (us >= 0x1p63) return std::numeric_limits<Micros>::max();  // 2^63 is one past the end
  if (us <= -0x1p63) return std::numeric_limits<Micros>::min();
  return static_cast<Micros>(us);
}

// A coordinate as whole pixels, cut towards zero as a cast would, for any double a pointer
// may report: beyond the range of int it stays at the nearer end, and NaN is 0.
constexpr int clampedInt(double value) {
  if (value != value) return 0;  // NaN
  if (value >= 0x1p31) return std::numeric_limits<int>::max();
  if (value <= -0x1p31) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool intersects(const Rect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Rect&) const = default;
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  // Parses "#rrggbb" or "#rrggbbaa"; returns false on anything else.
  static bool parse(const std::string& text, Color& out);
};

// The glow drawn around a highlighted object: a blurred copy of its outline in one colour.
struct Glow {
  Color color{255, 255, 255, 255};
  double alpha = 1.0;
  int blurX = 7;
  int blurY = 7;
  double strength = 5.0;
};

// Back is the device's back key (Escape on a desktop). Left, Right and Down are the arrow keys;
// Space is held for the tap hint.
enum class Key { Back, Menu, Search, Tab, Backspace, Enter, Left, Right, Down, Space, Other };

enum class Cursor { Arrow, Hand };

enum class PointerPhase { Down, Move, Up };

}  // namespace platform
