#pragma once
// nanosvg rasterises an SVG with one uniform scale, but the stage may be stretched unevenly
// (the game fills any window). Rewriting the root element to the target size with
// preserveAspectRatio="none" makes nanosvg map the viewBox onto exactly width x height.

#include <optional>
#include <string>
#include <string_view>

namespace platform::sdl {

// Past this a side would cost more than a gigabyte to rasterise; the canvas asks for 4096 at
// most.
inline constexpr int kMostFitSide = 16384;

// Returns `svg` with the root <svg> element's width and height set to the given pixels and
// its aspect ratio released; adds a viewBox from the old width and height when it had none.
// Returns nothing when the text has no <svg> root: such a file is not art. Returns nothing too
// when a side is below 1 or past kMostFitSide.
std::optional<std::string> fitSvgRoot(std::string_view svg, int width, int height);

}  // namespace platform::sdl
