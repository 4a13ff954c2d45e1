#pragma once
// The parts of the stage a frame must draw again: a short list of rectangles in stage pixels
// that never overlap, merged as they come in.

#include <cstddef>
#include <vector>

#include "platform/types.hpp"

namespace engine {

using platform::Rect;

// The smallest rectangle holding both; an empty one adds nothing.
Rect unite(const Rect& a, const Rect& b);
// What the two share; empty (zero size) when they do not meet.
Rect intersect(const Rect& a, const Rect& b);
// Grown to whole pixels on every side, and by `margin` pixels more: the pixels a drawing that
// snaps its edges to the nearest pixel may touch inside `area`.
Rect pixelCover(const Rect& area, double margin);

class DamageList {
 public:
  // Past this many separate rectangles they become one: the list stays short to walk.
  static constexpr std::size_t kMostRects = 8;

  // A rectangle that meets one already listed is merged with it into their bounding box (and
  // so on while the box meets others), so the list never draws a pixel twice.
  void add(const Rect& area);
  const std::vector<Rect>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  double area() const;
  void clear() { rects_.clear(); }

 private:
  std::vector<Rect> rects_;
};

}  // namespace engine
