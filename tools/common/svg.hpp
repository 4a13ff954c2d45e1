#pragma once
// The SVG drawing every asset generator under tools/ paints with: shapes and paths in the
// drawing's own units, the gradients they fill with, and the document around them. One kit,
// so that every generated picture is written the same way, byte for byte.

#include <string>
#include <vector>

#include "tools/common/svg_text.hpp"

namespace tools {

// A colour at `at` (0 to 1) along a gradient.
struct Stop {
  double at;
  std::string colour;
};

// The colours spread evenly from 0 to 1.
inline std::vector<Stop> evenly(const std::vector<std::string>& colours) {
  std::vector<Stop> stops;
  for (std::size_t i = 0; i < colours.size(); ++i)
    stops.push_back(
        {colours.size() == 1 ? 0 : static_cast<double>(i) / static_cast<double>(colours.size() - 1),
         colours[i]});
  return stops;
}

// A colour with its opacity at `at` (0 to 1) from the centre of a radial gradient out.
struct Glow {
  double at;
  std::string colour;
  double opacity;
};

// The definition of a gradient from the top left to the bottom right (or from top to bottom).
inline std::string linearGradient(const std::string& id, const std::vector<Stop>& stops,
                                  bool vertical = false) {
  std::string s = "<linearGradient id=" + quote(id) +
                  " x1=\"0%\" y1=\"0%\" x2=" + quote(vertical ? "0%" : "100%") + " y2=\"100%\">";
  for (const Stop& stop : stops)
    s += "<stop offset=" + quote(num(stop.at)) + " stop-color=" + quote(stop.colour) + "/>";
  return s + "</linearGradient>";
}

// The definition of a glow from the centre out.
inline std::string radialGradient(const std::string& id, const std::vector<Glow>& stops) {
  std::string s = "<radialGradient id=" + quote(id) + ">";
  for (const Glow& stop : stops)
    s += "<stop offset=" + quote(num(stop.at)) + " stop-color=" + quote(stop.colour) +
         " stop-opacity=" + quote(num(stop.opacity)) + "/>";
  return s + "</radialGradient>";
}

// The polished brass of the fittings the props share, light to dark.
inline const std::vector<Stop> kBrass{{0, "#f6e3a2"}, {0.45, "#c99a45"}, {1, "#7d5a20"}};

class Svg {
 public:
  explicit Svg(Box box, Origin origin = Origin::Box) : box_(box), origin_(origin) {}
  // One element of the drawing, written as it is.
  Svg& raw(const std::string& s) {
    body_ += "  " + s + "\n";
    return *this;
  }
  // One definition (a gradient, a clip), written as it is.
  Svg& def(const std::string& s) {
    defs_ += "    " + s + "\n";
    return *this;
  }
  Svg& path(const std::string& d, const std::string& attrs) {
    return element("<path d=" + quote(d), attrs);
  }
  // The shapes: filled with `fill`, then the further attributes `extra`.
  Svg& rect(double x, double y, double w, double h, const std::string& fill,
            const std::string& extra = "") {
    return rectAttrs(x, y, w, h, fillAttrs(fill, extra));
  }
  // A rectangle with its attributes `attrs` as they are, the fill among them.
  Svg& rectAttrs(double x, double y, double w, double h, const std::string& attrs) {
    return element("<rect x=" + quote(num(x)) + " y=" + quote(num(y)) + " width=" + quote(num(w)) +
                       " height=" + quote(num(h)),
                   attrs);
  }
  Svg& circle(double cx, double cy, double r, const std::string& fill,
              const std::string& extra = "") {
    return element("<circle cx=" + quote(num(cx)) + " cy=" + quote(num(cy)) + " r=" + quote(num(r)),
                   fillAttrs(fill, extra));
  }
  Svg& ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
               const std::string& extra = "") {
    return element("<ellipse cx=" + quote(num(cx)) + " cy=" + quote(num(cy)) +
                       " rx=" + quote(num(rx)) + " ry=" + quote(num(ry)),
                   fillAttrs(fill, extra));
  }
  // A stroke from (x, y) straight to y = toY, then across to x = toX: the lit or shaded rim
  // along two sides of a raised shape.
  Svg& edge(double x, double y, double toY, double toX, const std::string& colour, double width,
            double opacity) {
    return path("M" + num(x) + " " + num(y) + "V" + num(toY) + "H" + num(toX),
                "fill=\"none\" stroke=" + quote(colour) + " stroke-width=" + quote(num(width)) +
                    " opacity=" + quote(num(opacity)));
  }
  Svg& linear(const std::string& id, const std::vector<Stop>& stops, bool vertical = false) {
    return def(linearGradient(id, stops, vertical));
  }
  // The same with its colours spread evenly.
  Svg& gradient(const std::string& id, const std::vector<std::string>& colours,
                bool vertical = false) {
    return linear(id, evenly(colours), vertical);
  }
  Svg& radial(const std::string& id, const std::vector<Glow>& stops) {
    return def(radialGradient(id, stops));
  }
  std::string text() const { return svgDocument(box_, defs_, body_, origin_); }
  const Box& box() const { return box_; }

 private:
  // An element opened by `open` (its tag and geometry), then `attrs`.
  Svg& element(const std::string& open, const std::string& attrs) {
    return raw(open + " " + attrs + "/>");
  }
  static std::string fillAttrs(const std::string& fill, const std::string& extra) {
    return "fill=" + quote(fill) + (extra.empty() ? "" : " " + extra);
  }

  Box box_;
  Origin origin_;
  std::string defs_;
  std::string body_;
};

// The SVG transform that moves by (x, y), then scales by `s` unless it is 1.
inline std::string translate(double x, double y, double s = 1) {
  std::string t = "translate(" + num(x) + " " + num(y) + ")";
  if (s != 1) t += " scale(" + num(s) + ")";
  return t;
}

}  // namespace tools
