#pragma once
// Stage rectangles snapped to whole pixels.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/types.hpp"

namespace platform::sdl {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// Rounds a coordinate to the nearest pixel edge, the same way everywhere, so that two
// pieces of art sharing an edge in stage space share it on screen too.
inline int snap(double v) {
  // Far beyond any screen; keeps the conversion to int defined.
  constexpr double kLimit = 1 << 24;
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::floor(std::clamp(v, -kLimit, kLimit) + 0.5));
}

// Snaps both edges rather than position and size, so that the size of a piece depends on
// where its edges fall: adjacent pieces never leave a gap or overlap by a pixel.
inline PixelRect snapRect(const Rect& r) {
  if (!std::isfinite(r.width) || !std::isfinite(r.height)) return {};
  const int x0 = snap(r.x), y0 = snap(r.y);
  return {x0, y0, snap(r.x + r.width) - x0, snap(r.y + r.height) - y0};
}

inline bool overlaps(const PixelRect& a, int width, int height) {
  return a.x < width && a.y < height && a.x + a.w > 0 && a.y + a.h > 0;
}

// Alpha 0..1 (times an optional 0..255 factor) as an SDL modulation byte.
inline std::uint8_t alphaByte(double alpha, int factor = 255) {
  if (!(alpha > 0)) return 0;
  return static_cast<std::uint8_t>(std::lround(std::min(alpha, 1.0) * factor));
}

}  // namespace platform::sdl
