#pragma once
// Rasterises SVG art with our copy of nanosvg (third_party/nanosvg), the reader SDL_image uses,
// so the pixels are the ones SDL_image's IMG_LoadSizedSVG_RW gives for the same text and size.
// Our copy's rasteriser takes shortcuts (rows and pixels a shape leaves alone, opaque cover,
// blends four channels at once) that give the same bytes in a fraction of the time; a player
// sees art rasterised the moment it first rests, so that time is felt.

#include <SDL.h>

#include <string_view>

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

// The longest side a picture may have; larger asks are refused.
inline constexpr int kMaxSvgRasterSide = 4096;

// The picture of `svg` scaled uniformly to fit width x height (either may be 0: that side
// follows from the other; both 0 is the document's own size), its pixels in `format`:
// SDL_PIXELFORMAT_RGBA32 (bytes R,G,B,A) or SDL_PIXELFORMAT_BGRA32 (bytes B,G,R,A; the same as
// SDL_PIXELFORMAT_ARGB8888 on little-endian machines), the same colours either way, alpha not
// premultiplied. Null when the text is not an SVG document with a size, a side asked for is
// negative, a side of the picture would be 0 or exceed kMaxSvgRasterSide, the format is
// another, or memory runs out.
SurfacePtr rasteriseSvg(std::string_view svg, int width, int height,
                        Uint32 format = SDL_PIXELFORMAT_RGBA32);

// The same picture written straight into the caller's width x height pixels (a locked streaming
// texture, say), `pitch` bytes a row: the bytes rasteriseSvg gives, in the top left; any of the
// buffer the picture does not reach (none for art whose root was fitted to this size) is made
// transparent. False, with nothing written, when rasteriseSvg would give null, a side is not in
// 1..kMaxSvgRasterSide, pitch < width * 4 or pixels is null.
bool rasteriseSvgInto(std::string_view svg, int width, int height, Uint32 format, void* pixels,
                      int pitch);

}  // namespace platform::sdl
