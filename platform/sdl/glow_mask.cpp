/*
 * Turns a piece of art into a white surface whose alpha is the art's own alpha, blurred and
 * boosted. makeGlowMask converts the art to RGBA, copies its alpha into a padded plane of 32-bit
 * sums, and runs a horizontal then a vertical pass over it. It divides only when writing the final
 * bytes, so padding, passes and divisor must use the same radii.
 */
#include "platform/sdl/glow_mask.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::sdl {
namespace {

// Beyond this the glow would be a haze, and the passes would cost more than the art.
constexpr int kMaxRadius = 64;

struct Plane {
  int w = 0, h = 0;
  std::vector<std::uint32_t> v;
  std::uint32_t& at(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }
};

// Copies the art's alpha into the middle of a plane padded by the radii.
Plane paddedAlpha(SDL_Surface& rgba, int rx, int ry) {
  Plane p{rgba.w + 2 * rx, rgba.h + 2 * ry, {}};
  p.v.assign(static_cast<std::size_t>(p.w) * p.h, 0);
  const auto* bytes = static_cast<const std::uint8_t*>(rgba.pixels);
  for (int y = 0; y < rgba.h; ++y) {
    const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
    for (int x = 0; x < rgba.w; ++x) p.at(x + rx, y + ry) = row[x * 4 + 3];
  }
  return p;
}

// One sliding-window sum along a line of `n` samples spaced `stride` apart.
void boxSumLine(std::uint32_t* line, int n, std::ptrdiff_t stride, int r,
                std::vector<std::uint32_t>& scratch) {
  scratch.resize(static_cast<std::size_t>(n));
  std::uint32_t sum = 0;
  for (int i = 0; i < std::min(r, n); ++i) sum += line[i * stride];
  for (int i = 0; i < n; ++i) {
    if (i + r < n) sum += line[(i + r) * stride];
    scratch[static_cast<std::size_t>(i)] = sum;
    if (i - r >= 0) sum -= line[(i - r) * stride];
  }
  for (int i = 0; i < n; ++i) line[i * stride] = scratch[static_cast<std::size_t>(i)];
}

// Sums stay undivided: at radius 64 both ways the largest is 255 * 129 * 129 = 4,243,455, which
// fits 32 bits.
void boxBlur(Plane& p, int rx, int ry) {
  std::vector<std::uint32_t> scratch;
  if (rx > 0) {
    for (int y = 0; y < p.h; ++y) boxSumLine(&p.at(0, y), p.w, 1, rx, scratch);
  }
  if (ry > 0) {
    for (int x = 0; x < p.w; ++x) boxSumLine(&p.at(x, 0), p.h, p.w, ry, scratch);
  }
}

}  // namespace

int glowRadius(int blur) {
  return std::clamp(blur / 2, 0, kMaxRadius);
}

SurfacePtr makeGlowMask(SDL_Surface& art, int blurX, int blurY, double strength) {
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(&art, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return nullptr;
  const int rx = glowRadius(blurX), ry = glowRadius(blurY);
  Plane plane = paddedAlpha(*rgba, rx, ry);
  boxBlur(plane, rx, ry);

  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, plane.w, plane.h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return nullptr;
  // Radii of 2 sum 25 samples, so a fully opaque neighbourhood of 6375 comes back to 255 at
  // strength 1.
  const double scale = std::max(strength, 0.0) / ((2.0 * rx + 1) * (2.0 * ry + 1));
  auto* bytes = static_cast<std::uint8_t*>(out->pixels);
  for (int y = 0; y < plane.h; ++y) {
    std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * out->pitch;
    for (int x = 0; x < plane.w; ++x) {
      const double a = std::min(255.0, plane.at(x, y) * scale);
      row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      row[x * 4 + 3] = static_cast<std::uint8_t>(std::lround(a));
    }
  }
  return out;
}

}  // namespace platform::sdl
