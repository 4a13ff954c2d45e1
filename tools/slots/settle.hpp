#pragma once
// How a part settles into its socket: the keyframes of a slot's frames 1 to 10, shared by the
// tools that draw slots (tools/cupboards for the wardrobe's and the cabinet's rails,
// tools/slots for the rest). Frame 1 shows nothing; on frame 2 the part appears a little
// larger and off its place, glides in with an easing that slows as it arrives (frames 2 to 8),
// is pressed home on frame 9 and rests on frame 10, "a3".

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/common/svg_text.hpp"

namespace placing {

// The house format of the timeline files.
using tools::num;

inline constexpr int kFrames = 10;

struct Pose {
  bool visible = true;
  double dx = 0, dy = 0;  // off the place, in the slot's units
  double scale = 1;       // times the placed size
  double alpha = 1;
};

// Where the part comes from: an offset from its place and how much larger it starts.
struct Approach {
  double fromX = 0, fromY = -12;
  double grow = 0.35;
};

inline Pose settle(int frame, const Approach& a) {
  if (frame <= 1) return {false, 0, 0, 1, 0};
  if (frame <= 8) {
    double t = (frame - 2) / 6.0;
    double e = 1 - (1 - t) * (1 - t);
    return {true, a.fromX * (1 - e), a.fromY * (1 - e), 1 + a.grow * (1 - e), 0.35 + 0.65 * e};
  }
  if (frame == 9) return {true, 0, 0, 0.95, 1};  // pressed home
  return {true, 0, 0, 1, 1};
}

// A ring of light where the part seats: it flares on frames 8 and 9 and is gone at rest.
inline Pose seatFlash(int frame) {
  if (frame == 8) return {true, 0, 0, 0.9, 0.85};
  if (frame == 9) return {true, 0, 0, 1.2, 0.45};
  return {false, 0, 0, 1, 0};
}

// The keys of an art child over the ten frames. The art's point (cx, cy), in its own units,
// lands on the slot's origin at scale `placed`.
template <class PoseOf>
std::string keys(double cx, double cy, double placed, PoseOf poseOf) {
  std::string out = "[";
  for (int f = 1; f <= kFrames; ++f) {
    Pose p = poseOf(f);
    double s = placed * p.scale;
    out += (f > 1 ? ", " : "") + std::string("{\"frame\": ") + std::to_string(f) +
           ", \"x\": " + num(p.dx - cx * s) + ", \"y\": " + num(p.dy - cy * s) +
           ", \"scale\": " + num(s) + ", \"alpha\": " + num(p.alpha) +
           ", \"visible\": " + (p.visible ? "true" : "false") + "}";
  }
  return out + "]";
}

inline std::string settleKeys(double cx, double cy, double placed, const Approach& a) {
  return keys(cx, cy, placed, [&a](int f) { return settle(f, a); });
}

inline std::string flashKeys(double cx, double cy, double placed) {
  return keys(cx, cy, placed, seatFlash);
}

}  // namespace placing
