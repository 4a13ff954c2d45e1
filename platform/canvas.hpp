#pragma once
// Where the engine draws. Both backends draw through SDL's renderer: the window's renderer in
// the real game, a software renderer onto a surface in headless runs. The canvas keeps its
// picture between frames, so a frame repaints only what changed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.hpp"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  bool bold = false;
  double size = 16;  // in stage pixels, already scaled
  Color color{0, 0, 0, 255};
  TextAlign align = TextAlign::Left;
};

// An image decoded at run time (e.g. a thumbnail from the network). Ids stay valid until
// released; drawing a released id draws nothing.
using ImageId = std::uint32_t;

// A decoded picture: `height` rows of `width` pixels, each red, green, blue, alpha, no padding.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  virtual void clear(Color color) = 0;

  // Draws the SVG file at `svgPath` rasterised at the size of `dst` (rounded to whole
  // pixels) and cached by path and size. A file that cannot be read draws nothing.
  virtual void drawSvg(const std::string& svgPath, const Rect& dst, double alpha,
                       const Glow* glow) = 0;

  virtual void fillRect(const Rect& dst, Color color, double alpha) = 0;

  // Draws one line of text inside `box`, vertically centred, aligned by style.align.
  virtual void drawText(const std::string& text, const TextStyle& style, const Rect& box,
                        double alpha) = 0;
  virtual double measureText(const std::string& text, const TextStyle& style) = 0;

  // Keeps a picture decoded elsewhere (see image_decoder.hpp), to draw it. Refuses pictures
  // larger than kMaxImageSide on a side, or whose pixels do not match their size.
  static constexpr int kMaxImageSide = 2048;
  virtual std::optional<ImageId> addImage(const Pixels& pixels) = 0;
  virtual void releaseImage(ImageId id) = 0;
  virtual void drawImage(ImageId id, const Rect& dst, double alpha) = 0;

  // Drawing is cut to the intersection of every pushed rectangle until it is popped.
  // clear() forgets them all.
  virtual void pushClip(const Rect& area) = 0;
  virtual void popClip() = 0;
  // Where drawing lands now: the canvas cut to the pushed rectangles. What lies outside it
  // need not be drawn at all.
  virtual Rect drawableArea() const {
    return {0, 0, static_cast<double>(width()), static_cast<double>(height())};
  }

  // Shows what was drawn since clear().
  virtual void present() = 0;

  // Whether the picture stays on the canvas from one present() to the next, so that a frame
  // may draw over only a part of it. One that does not is drawn whole every frame.
  virtual bool keepsPicture() const { return true; }

  // Where the picture being drawn shows art in motion stretched from a raster of another
  // size rather than rasterised anew (a canvas may do so while art changes size from picture
  // to picture). The caller draws these areas again in the next picture, which then shows the
  // art exactly at the size it came to rest at. Each call hands the areas over once; present()
  // forgets those not taken.
  virtual std::vector<Rect> takeStandIns() { return {}; }
};

}  // namespace platform
