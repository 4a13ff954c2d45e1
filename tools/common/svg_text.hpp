#pragma once
// The number and text forms every asset generator writes: coordinates with two decimals at
// most, no trailing zeros and no "-0" (the house format of the timeline and art files), and
// quoted attribute values. One copy, so that all generated files agree byte for byte.

#include <cmath>
#include <cstdio>
#include <string>

namespace tools {

inline std::string num(double v) {
  double r = std::round(v * 100) / 100;
  if (r == 0) r = 0;  // no "-0"
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", r);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

inline std::string quote(const std::string& s) {
  return "\"" + s + "\"";
}

// The area a drawing covers, in its own units.
struct Box {
  double x, y, w, h;
};

// Where a drawing's units start: at the box's own origin (the picture is shifted so that the
// box fills it), or at the picture's top left, written without a shift.
enum class Origin { Box, TopLeft };

// An SVG file of the box's size whose drawing, in the box's own units, is `body`, with the
// gradients and other definitions of `defs`.
inline std::string svgDocument(const Box& box, const std::string& defs, const std::string& body,
                               Origin origin = Origin::Box) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=" + quote(num(box.w)) +
                  " height=" + quote(num(box.h)) + " viewBox=\"0 0 " + num(box.w) + " " +
                  num(box.h) + "\">\n";
  if (!defs.empty()) s += "  <defs>\n" + defs + "  </defs>\n";
  if (origin == Origin::TopLeft) return s + body + "</svg>\n";
  s += "  <g transform=\"translate(" + num(-box.x) + " " + num(-box.y) + ")\">\n";
  s += body;
  s += "  </g>\n</svg>\n";
  return s;
}

}  // namespace tools
