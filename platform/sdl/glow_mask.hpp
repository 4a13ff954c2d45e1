#pragma once
// The glow drawn under highlighted art: the art's alpha, box-blurred once, boosted by the
// glow's strength, as a white surface the canvas tints with the glow's colour.

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

// Blur radius in pixels for a blur amount (the full window width, as in the Glow struct).
int glowRadius(int blur);

// Returns a surface larger than `art` by glowRadius(blurX) on the left and right and
// glowRadius(blurY) above and below, or null when SDL cannot allocate it.
SurfacePtr makeGlowMask(SDL_Surface& art, int blurX, int blurY, double strength);

}  // namespace platform::sdl
