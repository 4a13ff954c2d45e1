#pragma once
// Rasterises SVG art with our copy of nanosvg (third_party/nanosvg), the reader SDL_image uses,
// so the pixels are the ones SDL_image's IMG_LoadSizedSVG_RW gives for the same text and size.
// Our copy's rasteriser takes shortcuts over uncovered and fully covered opaque pixels that give
// the same bytes in a fraction of the time; a player sees art rasterised the moment it first
// rests, so that time is felt.

#include <string_view>

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

// The RGBA32 picture of `svg` scaled uniformly to fit width x height (either may be 0: that
// side follows from the other; both 0 is the document's own size), or null when the text is
// not an SVG document with a size, or memory runs out.
SurfacePtr rasteriseSvg(std::string_view svg, int width, int height);

}  // namespace platform::sdl
