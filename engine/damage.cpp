/*
 * Does the rectangle arithmetic behind partial redraws and gathers damaged areas into a few boxes
 * that do not meet, dropping empty ones.
 */
#include "engine/damage.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b.empty() ? Rect{} : b;
  if (b.empty()) return a;
  double left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

Rect intersect(const Rect& a, const Rect& b) {
  double left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  double right = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  // Written negated so that a NaN edge also counts as no meeting; edges that only touch share
  // nothing.
  if (!(right > left) || !(bottom > top)) return {};
  return {left, top, right - left, bottom - top};
}

Rect pixelCover(const Rect& area, double margin) {
  if (area.empty() || !std::isfinite(area.x) || !std::isfinite(area.y) ||
      !std::isfinite(area.width) || !std::isfinite(area.height)) {
    return {};
  }
  // With x 10.2, width 5 and margin 1, left is 9 and the right edge 17, so the width is 8.
  double left = std::floor(area.x - margin), top = std::floor(area.y - margin);
  return {left, top, std::ceil(area.right() + margin) - left,
          std::ceil(area.bottom() + margin) - top};
}

void DamageList::add(const Rect& area) {
  if (area.empty()) return;
  Rect merged = area;
  for (auto it = rects_.begin(); it != rects_.end();) {
    if (it->intersects(merged)) {
      merged = unite(merged, *it);
      rects_.erase(it);
      it = rects_.begin();  // the grown box may now meet one passed before
    } else {
      ++it;
    }
  }
  rects_.push_back(merged);
  // A ninth separate box collapses the list into one, which may cover undamaged pixels too.
  if (rects_.size() > kMostRects) {
    Rect all;
    for (const Rect& r : rects_) all = unite(all, r);
    rects_.assign(1, all);
  }
}

double DamageList::area() const {
  double total = 0;
  // A plain sum is exact because the boxes never overlap.
  for (const Rect& r : rects_) total += r.width * r.height;
  return total;
}

}  // namespace engine
