// Draws the thirteen containers and writes their timelines.
//
//   cupboards ASSET_DIR
//
// writes ASSET_DIR/timelines/containers.json (every container clip, its twin, the holders,
// the icon and star panels with their slots, and the twins' copies of those panels with the
// passive icon slots and the star markers) and the container art, ASSET_DIR/art/cupboard*.svg.
// The frames, labels, items and controls come from the game's own rows (props/containers.hpp,
// props/slots.hpp, props/markers.hpp; the slots settle as tools/slots/settle.hpp says); the look of
// each container (size, wood, which way its door swings, where its items stand) is the table below.
// The code locks on the doors of 2, 7, 8 and 11 (and on the twin of 7) are tools/locks' clips and
// pictures, placed where tools/locks/lock_faces.hpp says; the plate swings with the door.
// The output is deterministic: a test regenerates it and compares it with the committed files byte
// for byte.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "props/containers.hpp"
#include "props/lock_twins.hpp"
#include "props/markers.hpp"
#include "props/slots.hpp"
#include "props/text_locks.hpp"
#include "tools/common/generated_assets.hpp"
#include "tools/common/svg.hpp"
#include "tools/common/timeline.hpp"
#include "tools/locks/lock_faces.hpp"
#include "tools/slots/settle.hpp"

namespace tools {
namespace {

using props::ContainerRow;
using props::kContainers;

// --- The look of each container ------------------------------------------------------------

enum class Swing { Left, Right, Double, FlapDown };

struct Palette {
  const char* light;
  const char* base;
  const char* dark;
  const char* deep;  // the inside
};

struct ItemSpot {
  double x, y;
};

// A container in its own units: the origin is the centre of the door opening.
struct Look {
  int number;
  double doorW, doorH;
  Swing swing;
  Palette wood;
  double side = 14, top = 16, bottom = 18;  // the carcass around the opening
  double cornice = 14;                      // the board on top, wider than the carcass
  double feet = 16;                         // 0: it hangs on the wall
  std::vector<double> shelves;              // y of each shelf's top
  std::vector<ItemSpot> items;              // in the row's item order
  const char* trim = "brass";               // knob and hinges: "brass" or "iron"
};

const Palette kWalnut{"#a8774a", "#8a5632", "#5b361f", "#24150b"};
const Palette kNavy{"#4f639c", "#34477a", "#1f2c52", "#0d1426"};
const Palette kTerracotta{"#d27e5a", "#b5603e", "#7a3a22", "#2a130b"};
const Palette kWainscot{"#9a6a44", "#7a4a2b", "#4a2c19", "#1a0e07"};
const Palette kDarkOak{"#a2703c", "#7a5128", "#4e3218", "#1c1108"};
const Palette kOak{"#c08a50", "#a2703c", "#6a4420", "#22160a"};
const Palette kSage{"#93ac7c", "#6f8a5a", "#46593a", "#161d12"};
const Palette kCream{"#f2e6c6", "#dccaa0", "#9c8860", "#2c261a"};
const Palette kLightOak{"#e0b27a", "#c08a50", "#7a5128", "#2a1a0c"};
const Palette kMahogany{"#a5503c", "#7a2e22", "#4a1a12", "#1a0805"};
const Palette kTeal{"#84b6a0", "#5f8f7c", "#3b6354", "#0f1d18"};
const Palette kIron{"#6a6b72", "#45464c", "#2a2b30", "#0e0e11"};
const Palette kPlum{"#a7739a", "#74405e", "#402034", "#160a12"};

std::vector<Look> looks() {
  std::vector<Look> l;
  // 1: the sideboard of the main wall; its middle door opens, the two beside it are fixed.
  l.push_back({1, 150, 150, Swing::Left, kWalnut, 130, 26, 16, 12, 22, {}, {{0, 36}}});
  // 2: the tall navy cabinet, two shelves.
  l.push_back({2, 120, 270, Swing::Left, kNavy, 14, 16, 18, 16, 16, {0}, {{0, -62}, {0, 72}}});
  // 3: the little terracotta cupboard.
  l.push_back({3, 200, 200, Swing::Right, kTerracotta, 18, 18, 18, 16, 18, {}, {{0, 58}}});
  // 4: the hatch in the wainscot, falling open towards the player.
  l.push_back({4, 150, 150, Swing::FlapDown, kWainscot, 14, 14, 14, 0, 0, {}, {}});
  // 5: the compartment behind the three dials.
  l.push_back({5, 120, 200, Swing::Right, kDarkOak, 16, 16, 16, 10, 0, {}, {{0, 10}}});
  // 7: the oak cabinet beside the number box, two items side by side.
  l.push_back({7, 230, 170, Swing::Left, kOak, 16, 18, 18, 14, 18, {}, {{-54, 22}, {54, 22}}});
  // 8: the sage-green locker.
  l.push_back({8, 130, 280, Swing::Right, kSage, 14, 30, 18, 12, 16, {40}, {{0, -2}}});
  // 9: the cream wardrobe; the icon panel sits on its top rail, above the two doors.
  l.push_back({9, 140, 240, Swing::Double, kCream, 14, 58, 18, 16, 16, {0}, {{0, -60}, {0, 62}}});
  // 10: the low oak cabinet with two drawers above its door.
  l.push_back({10, 300, 130, Swing::Left, kLightOak, 16, 52, 16, 14, 30, {}, {{0, 22}}});
  // 11: the tall mahogany wardrobe.
  l.push_back(
      {11, 140, 270, Swing::Right, kMahogany, 14, 18, 18, 18, 16, {0}, {{0, -64}, {0, 70}}});
  // 12: the wall cabinet, hanging.
  l.push_back({12, 150, 200, Swing::Left, kTeal, 14, 16, 22, 14, 0, {}, {{0, 42}}});
  // 13: the iron-bound locker.
  l.push_back(
      {13, 130, 270, Swing::Left, kIron, 14, 18, 18, 12, 14, {0}, {{0, -64}, {0, 70}}, "iron"});
  // 14: the plum wall cabinet; the star panel sits on its top rail.
  l.push_back({14, 230, 170, Swing::Double, kPlum, 14, 60, 18, 14, 0, {}, {{0, 28}}});
  return l;
}

// --- SVG -----------------------------------------------------------------------------------

void brassDefs(Svg& svg) {
  svg.gradient("brass", {"#f6e3a2", "#7d5a20"});
  svg.gradient("iron", {"#8a8c94", "#2a2b30"});
}

// A raised panel: light on its upper-left edges, shadow on its lower-right ones.
void raisedPanel(Svg& s, double x, double y, double w, double h, const Palette& p) {
  s.rect(x, y, w, h, p.dark, "opacity=\"0.35\" rx=\"2\"");
  s.rect(x + 1, y + 1, w - 2, h - 2, "url(#wood)", "rx=\"2\"");
  s.edge(x + 1, y + h - 1, y + 1, x + w - 1, "#ffffff", 1.6, 0.35);
  s.edge(x + w - 1, y + 1, y + h - 1, x + 1, "#000000", 1.6, 0.3);
}

void knob(Svg& s, double x, double y, const char* trim) {
  std::string fill = std::string("url(#") + trim + ")";
  s.circle(x + 1.5, y + 2, 5.5, "#000000", "opacity=\"0.3\"");
  s.circle(x, y, 5.5, fill);
  s.circle(x - 1.6, y - 1.8, 1.8, "#ffffff", "opacity=\"0.5\"");
}

// --- Geometry of a container ---------------------------------------------------------------

struct Geometry {
  Box opening;  // the door opening
  Box carcass;  // the body, cornice and feet not included
  Box bounds;   // everything the body art draws, shadow included
};

Geometry geometry(const Look& k) {
  Geometry g;
  g.opening = {-k.doorW / 2, -k.doorH / 2, k.doorW, k.doorH};
  g.carcass = {-k.doorW / 2 - k.side, -k.doorH / 2 - k.top, k.doorW + 2 * k.side,
               k.doorH + k.top + k.bottom};
  double over = k.cornice > 0 ? 8 : 0;
  double x0 = g.carcass.x - over;
  double y0 = g.carcass.y - k.cornice;
  double x1 = g.carcass.x + g.carcass.w + over + 18;  // room for the shadow
  double y1 = g.carcass.y + g.carcass.h + k.feet + 10;
  if (k.number == 1) y0 -= 96;  // the lamp and the books on top
  g.bounds = {x0, y0, x1 - x0, y1 - y0};
  return g;
}

// The carcass, the inside, the shelves, and whatever else stands still.
std::string bodyArt(const Look& k) {
  Geometry g = geometry(k);
  Svg s(g.bounds);
  const Palette& p = k.wood;
  s.gradient("wood", {p.light, p.dark});
  s.gradient("inside", {p.deep, p.dark}, true);
  brassDefs(s);
  const Box& c = g.carcass;
  double bottom = c.y + c.h;
  // Shadow on the wall and the floor, to the lower right.
  s.rect(c.x + 8, c.y + 6, c.w, c.h + k.feet, "#000000", "opacity=\"0.2\"");
  s.rect(c.x + 16, c.y + 12, c.w, c.h + k.feet - 6, "#000000", "opacity=\"0.1\"");
  if (k.feet > 0) {
    s.rect(c.x + 6, bottom, 14, k.feet, p.dark);
    s.rect(c.x + c.w - 20, bottom, 14, k.feet, p.dark);
    s.rect(c.x + 6, bottom, 4, k.feet, p.light, "opacity=\"0.4\"");
  }
  s.rect(c.x, c.y, c.w, c.h, "url(#wood)");
  s.rect(c.x, c.y, 4, c.h, p.light, "opacity=\"0.6\"");
  s.rect(c.x + c.w - 6, c.y, 6, c.h, "#000000", "opacity=\"0.25\"");
  s.rect(c.x, bottom - 10, c.w, 10, p.dark);
  s.rect(c.x, bottom - 10, c.w, 2, p.light, "opacity=\"0.5\"");
  if (k.cornice > 0) {
    double over = 8;
    s.rect(c.x - over, c.y - k.cornice, c.w + 2 * over, k.cornice, p.base, "rx=\"2\"");
    s.rect(c.x - over, c.y - k.cornice, c.w + 2 * over, 3, p.light);
    s.rect(c.x - over, c.y - 3, c.w + 2 * over, 3, "#000000", "opacity=\"0.3\"");
  } else {
    s.rect(c.x, c.y, c.w, 3, p.light, "opacity=\"0.7\"");
  }
  // The inside: dark, shaded under the top rail and beside the left post.
  const Box& o = g.opening;
  s.rect(o.x - 2, o.y - 2, o.w + 4, o.h + 4, p.dark);
  s.rect(o.x, o.y, o.w, o.h, "url(#inside)");
  s.rect(o.x, o.y, o.w, 16, "#000000", "opacity=\"0.35\"");
  s.rect(o.x, o.y, 10, o.h, "#000000", "opacity=\"0.25\"");
  s.rect(o.x + o.w - 6, o.y, 6, o.h, p.base, "opacity=\"0.35\"");
  for (double shelf : k.shelves) {
    s.rect(o.x, shelf, o.w, 8, p.base);
    s.rect(o.x, shelf, o.w, 2, p.light, "opacity=\"0.8\"");
    s.rect(o.x, shelf + 8, o.w, 6, "#000000", "opacity=\"0.3\"");
  }
  s.rect(o.x, o.y + o.h - 6, o.w, 6, p.base, "opacity=\"0.6\"");

  switch (k.number) {
    case 1: {
      // The two fixed doors beside the middle one, and the lamp and books on top.
      raisedPanel(s, c.x + 10, o.y, k.side - 20, o.h, p);
      raisedPanel(s, o.x + o.w + 10, o.y, k.side - 20, o.h, p);
      knob(s, o.x - 18, 0, k.trim);
      knob(s, o.x + o.w + 18, 0, k.trim);
      double top = c.y - k.cornice;
      s.path("M-214 " + num(top) + "H-166L-174 " + num(top - 10) + "H-206Z",
             "fill=\"url(#brass)\"");
      s.rect(-196, top - 42, 12, 32, "#c99a45");
      s.path("M-214 " + num(top - 42) + "C-214 " + num(top - 76) + " -200 " + num(top - 92) +
                 " -190 " + num(top - 96) + "C-180 " + num(top - 92) + " -166 " + num(top - 76) +
                 " -166 " + num(top - 42) + "Z",
             "fill=\"#f4e8cf\" opacity=\"0.7\"");
      s.path("M-190 " + num(top - 78) + "C-196 " + num(top - 66) + " -195 " + num(top - 54) +
                 " -190 " + num(top - 51) + "C-185 " + num(top - 54) + " -184 " + num(top - 66) +
                 " -190 " + num(top - 78) + "Z",
             "fill=\"#ffcf6a\"");
      s.rect(150, top - 16, 110, 16, "#2f6f7e", "rx=\"2\"");
      s.rect(156, top - 30, 98, 14, "#7a3a30", "rx=\"2\"");
      s.rect(152, top - 42, 88, 12, "#5b6b3a", "rx=\"2\"");
      s.rect(150, top - 16, 110, 2, "#ffffff", "opacity=\"0.2\"");
      s.rect(254, top - 16, 6, 16, "#f1e2c2", "opacity=\"0.8\"");
      break;
    }
    case 4: {
      // A brass frame round the hatch, and the plate inside: three dice with their faces
      // left blank, the hint that three dice are wanted somewhere.
      s.rect(o.x - 8, o.y - 8, o.w + 16, o.h + 16, "url(#brass)", "rx=\"3\"");
      s.rect(o.x - 2, o.y - 2, o.w + 4, o.h + 4, p.dark);
      s.rect(o.x, o.y, o.w, o.h, "url(#inside)");
      s.rect(o.x, o.y, o.w, 14, "#000000", "opacity=\"0.35\"");
      s.rect(-56, -26, 112, 52, "url(#brass)", "rx=\"4\"");
      for (int d = -1; d <= 1; ++d) {
        double x = d * 34;
        s.rect(x - 13, -13, 26, 26, "#fff3d6", "rx=\"4\"");
        s.rect(x - 13, -13, 26, 26, "none", "rx=\"4\" stroke=\"#5e4115\" stroke-width=\"1.4\"");
      }
      break;
    }
    case 9:
    case 14: {
      // The panel on the top rail with every part placed: what shows once it has opened.
      double w = k.number == 9 ? 126 : 170;
      double y = o.y - k.top + 8;
      s.rect(-w / 2, y, w, k.top - 16, "url(#brass)", "rx=\"3\"");
      s.rect(-w / 2 + 3, y + 3, w - 6, k.top - 22, "#1b2a33", "rx=\"2\"");
      break;
    }
    case 10: {
      // Two drawers above the door.
      double y = c.y + 8;
      double h = k.top - 16;
      raisedPanel(s, o.x, y, o.w / 2 - 4, h, p);
      raisedPanel(s, 4, y, o.w / 2 - 4, h, p);
      s.rect(-o.w / 4 - 14, y + h / 2 - 3, 28, 6, "url(#brass)", "rx=\"3\"");
      s.rect(o.w / 4 - 14, y + h / 2 - 3, 28, 6, "url(#brass)", "rx=\"3\"");
      break;
    }
    case 12: {
      // The brackets it hangs on.
      s.path("M" + num(c.x + 10) + " " + num(bottom) + "L" + num(c.x + 22) + " " +
                 num(bottom + 26) + "L" + num(c.x + 30) + " " + num(bottom) + "Z",
             "fill=\"" + std::string(p.dark) + "\"");
      s.path("M" + num(c.x + c.w - 10) + " " + num(bottom) + "L" + num(c.x + c.w - 22) + " " +
                 num(bottom + 26) + "L" + num(c.x + c.w - 30) + " " + num(bottom) + "Z",
             "fill=\"" + std::string(p.dark) + "\"");
      break;
    }
    case 13: {
      // Iron bands across the carcass, riveted.
      for (double y : {c.y + 8, bottom - 22}) {
        s.rect(c.x, y, c.w, 8, "url(#iron)");
        for (double x = c.x + 6; x < c.x + c.w; x += 20) s.circle(x, y + 4, 1.8, "#b0b2ba");
      }
      break;
    }
    default:
      break;
  }
  return s.text();
}

// The front of a door leaf, drawn closed; `hingeLeft` puts the knob on the right.
std::string leafArt(const Look& k, double w, double h, bool hingeLeft) {
  Svg s({0, 0, w, h});
  s.gradient("wood", {k.wood.light, k.wood.dark});
  brassDefs(s);
  s.rect(0, 0, w, h, k.wood.dark, "rx=\"2\"");
  s.rect(1, 1, w - 2, h - 2, "url(#wood)", "rx=\"2\"");
  s.rect(1, 1, w - 2, 2, "#ffffff", "opacity=\"0.3\"");
  double in = std::min(14.0, w / 7);
  if (k.swing == Swing::FlapDown) {
    raisedPanel(s, in, in, w - 2 * in, h - 2 * in, k.wood);
    s.rect(w / 2 - 16, in + 4, 32, 8, "url(#brass)", "rx=\"4\"");
    return s.text();
  }
  if (h > 1.6 * w) {
    double split = h * 0.42;
    raisedPanel(s, in, in, w - 2 * in, split - 1.5 * in, k.wood);
    raisedPanel(s, in, split, w - 2 * in, h - split - in, k.wood);
  } else {
    raisedPanel(s, in, in, w - 2 * in, h - 2 * in, k.wood);
  }
  if (k.number == 5) {
    // The three dice dials are set in this door: solved, they swing open with it.
    s.rect(w / 2 - 30, 18, 60, h - 36, "url(#brass)", "rx=\"4\"");
    s.rect(w / 2 - 26, 22, 52, h - 44, "#3a2414", "rx=\"3\"");
    for (int d = 0; d < 3; ++d) {
      double cy = 22 + (h - 44) * (d + 0.5) / 3;
      s.circle(w / 2 + 1, cy + 2, 19, "#000000", "opacity=\"0.35\"");
      s.circle(w / 2, cy, 19, "url(#brass)");
      s.rect(w / 2 - 12, cy - 12, 24, 24, "#fff3d6", "rx=\"4\"");
      s.circle(w / 2, cy, 3, "#1b2a33");
    }
    knob(s, hingeLeft ? w - 12 : 12, h / 2, k.trim);
    return s.text();
  }
  if (k.number == 13) {
    for (double y : {8.0, h - 16}) s.rect(0, y, w, 8, "url(#iron)");
  }
  knob(s, hingeLeft ? w - 12 : 12, h / 2, k.trim);
  return s.text();
}

// The inside face of a leaf, seen when it has swung past square; hinges on the hinge side.
std::string backArt(const Look& k, double w, double h, bool hingesOnRight, bool hingesOnTop) {
  Svg s({0, 0, w, h});
  s.gradient("wood", {k.wood.base, k.wood.deep});
  brassDefs(s);
  s.rect(0, 0, w, h, k.wood.deep, "rx=\"2\"");
  s.rect(1, 1, w - 2, h - 2, "url(#wood)", "rx=\"2\"");
  s.rect(6, 6, w - 12, h - 12, "#000000", "opacity=\"0.18\" rx=\"2\"");
  std::string hinge = std::string("url(#") + k.trim + ")";
  if (hingesOnTop) {
    s.rect(w * 0.2, 0, 18, 6, hinge);
    s.rect(w * 0.8 - 18, 0, 18, 6, hinge);
  } else {
    double x = hingesOnRight ? w - 5 : 0;
    s.rect(x, h * 0.12, 5, 18, hinge);
    s.rect(x, h * 0.88 - 18, 5, 18, hinge);
  }
  return s.text();
}

// --- The icon and star panels --------------------------------------------------------------

struct Socket {
  const char* colour;
  std::string outline;  // the shape's path, centred on 0, 0, about 36 across
};

std::string star(double r) {
  std::string d;
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double rr = i % 2 ? r * 0.42 : r;
    d += (i ? "L" : "M") + num(rr * std::cos(a)) + " " + num(rr * std::sin(a));
  }
  return d + "Z";
}

std::vector<Socket> sockets(int number) {
  if (number == 9) {
    std::string sun = "M-6 0A6 6 0 1 0 6 0A6 6 0 1 0 -6 0Z";
    for (int i = 0; i < 8; ++i) {
      double a = i * M_PI / 4;
      sun += "M" + num(9 * std::cos(a)) + " " + num(9 * std::sin(a)) + "L" + num(14 * std::cos(a)) +
             " " + num(14 * std::sin(a));
    }
    return {{"#e0604c", sun},
            {"#6f9fe0", "M3.9 -10.6A11.2 11.2 0 1 0 11 2.7A9.2 9.2 0 1 1 3.9 -10.6Z"},
            {"#6fc486", "M-10 10C-12 0 -6 -10 11 -11.5C10 1.5 4 10.5 -10 10ZM-11 12L8 -8"}};
  }
  return {
      {"#f07a66", star(13)}, {"#6fb0e8", star(13)}, {"#7fd69a", star(13)}, {"#c995e6", star(13)}};
}

double socketPitch(int number) {
  return number == 9 ? 40 : 40;
}

// The panel with its sockets empty: each shows the outline of the part it takes.
std::string panelArt(int number) {
  auto list = sockets(number);
  double pitch = socketPitch(number);
  double w = pitch * static_cast<double>(list.size()) + 12;
  double h = 44;
  Svg s({-w / 2, -h / 2, w, h});
  brassDefs(s);
  s.rect(-w / 2 + 2, -h / 2 + 3, w, h, "#000000", "opacity=\"0.3\" rx=\"4\"");
  s.rect(-w / 2, -h / 2, w, h, "url(#brass)", "rx=\"4\"");
  s.rect(-w / 2 + 1, -h / 2 + 1, w - 2, 1.5, "#fff3d6", "opacity=\"0.7\"");
  for (std::size_t i = 0; i < list.size(); ++i) {
    double cx = (static_cast<double>(i) - (static_cast<double>(list.size()) - 1) / 2) * pitch;
    s.circle(cx, 0, 17, "#1b2a33");
    s.circle(cx, 1, 17, "#000000", "opacity=\"0.25\"");
    s.raw("<g transform=\"translate(" + num(cx) + " 0)\">");
    s.path(list[i].outline, "fill=\"none\" stroke=\"" + std::string(list[i].colour) +
                                "\" stroke-width=\"1.6\" stroke-linejoin=\"round\"");
    s.raw("</g>");
  }
  return s.text();
}

// --- Timelines ---------------------------------------------------------------------------

using Files = GeneratedAssets;

// How far a door has swung on frame f: 0 shut, 1 fully open (115 degrees), eased in and out.
double openness(const ContainerRow& row, int closedAgain, int f) {
  if (f <= 1 || f >= closedAgain) return 0;
  if (f <= row.opened) return ease(static_cast<double>(f - 1) / (row.opened - 1));
  return 1 - ease(static_cast<double>(f - row.opened) / (closedAgain - row.opened));
}

constexpr double kWidest = 115 * M_PI / 180;

// A leaf turning on a hinge: its front shrinks onto the hinge, then its inside face grows
// out on the far side. `sign` +1: the leaf lies right of its hinge (hinge on the left).
struct LeafMotion {
  Box leaf;     // closed, in container units
  bool across;  // true: turns about a horizontal hinge at its bottom (the hatch)
  double sign;  // +1 hinge on the left (or the top edge), -1 on the right
};

std::string keysFor(const LeafMotion& m, const ContainerRow& row, int frames, bool front) {
  std::string keys = "[";
  for (int f = 1; f <= frames; ++f) {
    double c = std::cos(kWidest * openness(row, frames, f));
    bool shows = front ? c > 0.02 : c < -0.02;
    double s = std::max(std::abs(c), 0.02);
    std::string key = "{\"frame\": " + std::to_string(f);
    if (!m.across) {
      double hinge = m.sign > 0 ? m.leaf.x : m.leaf.x + m.leaf.w;
      double x = front ? (m.sign > 0 ? hinge : hinge - m.leaf.w * s)
                       : (m.sign > 0 ? hinge - m.leaf.w * s : hinge);
      key += ", \"x\": " + num(x) + ", \"scaleX\": " + num(s);
    } else {
      double hinge = m.leaf.y + m.leaf.h;
      double y = front ? hinge - m.leaf.h * s : hinge;
      key += ", \"y\": " + num(y) + ", \"scaleY\": " + num(s);
    }
    key += std::string(", \"visible\": ") + (shows ? "true" : "false") + "}";
    keys += (f > 1 ? ", " : "") + key;
  }
  return keys + "]";
}

std::string shadeKeys(const LeafMotion& m, const ContainerRow& row, int frames) {
  std::string keys = "[";
  for (int f = 1; f <= frames; ++f) {
    double c = std::cos(kWidest * openness(row, frames, f));
    double s = std::max(std::abs(c), 0.02);
    std::string key = "{\"frame\": " + std::to_string(f);
    if (!m.across) {
      double hinge = m.sign > 0 ? m.leaf.x : m.leaf.x + m.leaf.w;
      key +=
          ", \"x\": " + num(m.sign > 0 ? hinge : hinge - m.leaf.w * s) + ", \"scaleX\": " + num(s);
    } else {
      key += ", \"y\": " + num(m.leaf.y + m.leaf.h - m.leaf.h * s) + ", \"scaleY\": " + num(s);
    }
    key += ", \"alpha\": " + num(c > 0.02 ? 0.5 * (1 - c) : 0) + "}";
    keys += (f > 1 ? ", " : "") + key;
  }
  return keys + "]";
}

std::vector<LeafMotion> leaves(const Look& k) {
  Box o = geometry(k).opening;
  switch (k.swing) {
    case Swing::Left:
      return {{o, false, 1}};
    case Swing::Right:
      return {{o, false, -1}};
    case Swing::Double:
      return {{{o.x, o.y, o.w / 2, o.h}, false, 1}, {{0, o.y, o.w / 2, o.h}, false, -1}};
    case Swing::FlapDown:
      return {{o, true, 1}};
  }
  return {};
}

// Where the open leaf stands, for the close control: its inside face at full swing.
Box openLeaf(const LeafMotion& m) {
  double s = -std::cos(kWidest);
  if (m.across) return {m.leaf.x, m.leaf.y + m.leaf.h, m.leaf.w, m.leaf.h * s};
  double hinge = m.sign > 0 ? m.leaf.x : m.leaf.x + m.leaf.w;
  return {m.sign > 0 ? hinge - m.leaf.w * s : hinge, m.leaf.y, m.leaf.w * s, m.leaf.h};
}

std::vector<std::string> slotItems(int number);
double socketPitch(int number);
double panelY(const Look& k);

// In a cupboard an item is the bar item's own picture; on the twin across the room it is the
// item's copy (tools/propclips' `Copy_<X>`), which is gone from the wall once the item is taken.
std::string itemSymbol(std::string_view barItem, bool twin) {
  return (twin ? "Copy_" : "Item_") + std::string(barItem);
}

// The code lock of a gated cupboard and its plate swinging with the door. On the cupboard's
// closed frame stands the lock clip (or, on a copy, its face); on every other frame a picture of
// the plate with the code in its windows rides the leaf, so the plate leaves with the door. The
// plates themselves are tools/locks' (tools/locks/lock_faces.hpp).
void lockChildren(const Look& k, const ContainerRow& row, const LeafMotion& m, int frames,
                  bool twin, std::vector<std::string>& children) {
  const locks::PlateLook* plate = locks::doorPlate(k.number);
  if (!plate) return;
  // Cupboard 2's plate is a clip of its own everywhere but on the lock's frame: shut on its
  // copy's frame 1, and swinging with the door of either.
  auto faceSymbol = [](std::string_view className) {
    for (const props::LockTwinRow& face : props::kLockTwins)
      if (face.className == className) return std::string(face.symbol);
    std::cerr << "cupboards: there is no lock face " << className << "\n";
    std::exit(1);
  };
  std::string shutFace = twin ? faceSymbol("Symbol26copy5_797") : "";
  std::string swingingFace = faceSymbol(twin ? "Symbol26copy_310" : "Symbol26copy4_802");
  bool faceClips = k.number == 2;
  auto clipOrArt = [&](const std::string& symbol, const std::string& artFile) {
    Child c;
    if (faceClips)
      c.text("symbol", symbol);
    else
      c.text("art", artFile);
    return c;
  };
  // Frame 1: the lock itself; on a copy, lock 6 on cupboard 7's and a plain face elsewhere.
  bool activeLock = !twin || k.number == locks::kCopyLockContainer;
  if (activeLock) {
    int lock = twin ? locks::kCopyLock : plate->lock;
    children.push_back(Child()
                           .text("name", "lock")
                           .text("symbol", locks::lockSymbol(lock))
                           .field("frames", "1")
                           .number("x", plate->x)
                           .number("y", plate->y)
                           .json());
  } else {
    Child c = clipOrArt(shutFace, locks::faceArt(plate->lock));
    c.field("frames", "1")
        .number("x", plate->x + (faceClips ? 0 : plate->artX()))
        .number("y", plate->y + (faceClips ? 0 : plate->artY()))
        .field("mouseEnabled", "false");
    children.push_back(c.json());
  }
  // Frames 2 on: the painted plate turning with the leaf.
  double originX = plate->x + (faceClips ? 0 : plate->artX());
  std::string keys = "[";
  for (int f = 2; f <= frames; ++f) {
    double c = std::cos(kWidest * openness(row, frames, f));
    double s = std::max(std::abs(c), 0.02);
    double front = m.sign > 0 ? m.leaf.x : m.leaf.x + m.leaf.w - m.leaf.w * s;
    keys += (f > 2 ? ", " : "") + std::string("{\"frame\": ") + std::to_string(f) +
            ", \"x\": " + num(front + (originX - m.leaf.x) * s) + ", \"scaleX\": " + num(s) +
            ", \"visible\": " + (c > 0.02 ? "true" : "false") + "}";
  }
  Child swing = clipOrArt(swingingFace, locks::paintedFaceArt(plate->lock));
  swing.field("frames", span(2, frames))
      .number("x", originX)
      .number("y", plate->y + (faceClips ? 0 : plate->artY()))
      .field("mouseEnabled", "false")
      .field("keys", keys + "]");
  children.push_back(swing.json());
}

// The children every picture of the container shares: body, items, leaves.
std::vector<std::string> pictureChildren(const Look& k, const ContainerRow& row, int frames,
                                         Files& files, bool twin) {
  std::vector<std::string> children;
  std::string stem = "cupboard" + std::to_string(k.number);
  Geometry g = geometry(k);
  files.art[stem + "_body.svg"] = bodyArt(k);
  children.push_back(Child()
                         .text("art", stem + "_body.svg")
                         .number("x", g.bounds.x)
                         .number("y", g.bounds.y)
                         .field("mouseEnabled", "false")
                         .json());
  if (k.number == 9 || k.number == 14) {
    // Once the panel has gone, its rail shows every part set in: the set that opened it.
    auto parts = slotItems(k.number);
    double scale = 0.42;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      double cx = (static_cast<double>(i) - (static_cast<double>(parts.size()) - 1) / 2) *
                  socketPitch(k.number);
      children.push_back(Child()
                             .text("art", parts[i])
                             .field("frames", span(2, frames))
                             .number("x", cx - 40 * scale)
                             .number("y", panelY(k) - 40 * scale)
                             .number("scale", scale)
                             .field("mouseEnabled", "false")
                             .json());
    }
  }
  auto inside = row.inside();
  for (std::size_t i = 0; i < inside.size(); ++i) {
    Child item;
    item.text("name", std::string(inside[i].child))
        .text("symbol", itemSymbol(inside[i].barItem, twin))
        .field("frames", span(2, frames - 1))
        .number("x", k.items[i].x)
        .number("y", k.items[i].y);
    if (twin) item.field("mouseEnabled", "false");
    children.push_back(item.json());
  }
  auto motions = leaves(k);
  for (std::size_t i = 0; i < motions.size(); ++i) {
    const LeafMotion& m = motions[i];
    std::string suffix = motions.size() == 1 ? "" : (m.sign > 0 ? "_l" : "_r");
    std::string name = motions.size() == 1 ? "" : (m.sign > 0 ? "L" : "R");
    files.art[stem + "_leaf" + suffix + ".svg"] = leafArt(k, m.leaf.w, m.leaf.h, m.sign > 0);
    files.art[stem + "_back" + suffix + ".svg"] =
        backArt(k, m.leaf.w, m.leaf.h, m.sign > 0, m.across);
    // The front and the inside face of the leaf, each turning on its keys.
    auto face = [&](const std::string& part, bool front) {
      return Child()
          .name(part + name)
          .art(stem + "_" + part + suffix + ".svg")
          .at(m.leaf.x, m.leaf.y)
          .still()
          .keys(keysFor(m, row, frames, front))
          .json();
    };
    children.push_back(face("leaf", true));
    lockChildren(k, row, m, frames, twin, children);
    children.push_back(Child()
                           .text("name", "shade" + name)
                           .text("rect", "#000000")
                           .number("x", m.leaf.x)
                           .number("y", m.leaf.y)
                           .number("width", m.leaf.w)
                           .number("height", m.leaf.h)
                           .field("mouseEnabled", "false")
                           .field("keys", shadeKeys(m, row, frames))
                           .json());
    children.push_back(face("back", false));
  }
  return children;
}

std::string control(const std::string& name, int frame, const Box& area) {
  return Child()
      .text("name", name)
      .text("symbol", "CupboardControl")
      .field("frames", std::to_string(frame))
      .number("x", area.x)
      .number("y", area.y)
      .number("scaleX", area.w / 100)
      .number("scaleY", area.h / 100)
      .json();
}

// The slots of the two panels, in slot order: the game's own rows.
std::vector<const props::SlotRow*> slotRows(int number) {
  props::PartSet set = number == 9 ? props::PartSet::Icons : props::PartSet::Stars;
  std::vector<const props::SlotRow*> rows;
  for (const props::SlotRow& row : props::kSlots)
    if (row.set == set) rows.push_back(&row);
  return rows;
}
// The placed part must look like the bar item's picture.
std::vector<std::string> slotItems(int number) {
  std::vector<std::string> art;
  for (const props::SlotRow* row : slotRows(number)) art.push_back(itemArt(row->item));
  return art;
}

// Where the panel of container 9 or 14 stands: the middle of its top rail.
double panelY(const Look& k) {
  return geometry(k).opening.y - k.top / 2;
}

// A part in its socket: the bar item's picture (80 units square) at this scale.
constexpr double kPartScale = 0.42;

// The ring of light a part makes as it seats, as wide as a socket.
std::string seatArt() {
  Svg s({-20, -20, 40, 40});
  // The glow's definition stands in the drawing itself.
  s.raw("<defs>" +
        radialGradient("seat", {{0.55, "#fff3d6", 0}, {0.8, "#fff3d6", 0.9}, {1, "#f6dc8e", 0}}) +
        "</defs>");
  s.circle(0, 0, 20, "url(#seat)");
  return s.text();
}

// A slot of the panel: empty on frame 1, the part settling in over frames 2 to 10 ("a3").
std::string slotSymbol(const std::string& name, std::string_view className,
                       const std::string& art) {
  using placing::Approach;
  return symbolJson(
      name, std::string(className), props::kSlotFrames, {{"a3", props::kSlotPlaced}},
      {Child()
           .text("art", art)
           .field("mouseEnabled", "false")
           .field("keys", placing::settleKeys(40, 40, kPartScale, Approach{0, -14, 0.6}))
           .json(),
       Child()
           .text("art", "cupboard_seat.svg")
           .field("mouseEnabled", "false")
           .field("keys", placing::flashKeys(20, 20, 1))
           .json()});
}

double socketX(std::size_t i, std::size_t count, double pitch) {
  return (static_cast<double>(i) - (static_cast<double>(count) - 1) / 2) * pitch;
}

// A panel `door1` with its slots `d1`.. and the slot clips. What a slot does is its own affair.
void panelSymbols(const Look& k, Files& files) {
  std::string stem = "cupboard" + std::to_string(k.number);
  files.art[stem + "_panel.svg"] = panelArt(k.number);
  files.art["cupboard_seat.svg"] = seatArt();
  auto rows = slotRows(k.number);
  double pitch = socketPitch(k.number);
  double w = pitch * static_cast<double>(rows.size()) + 12;
  std::vector<std::string> children;
  children.push_back(Child()
                         .text("art", stem + "_panel.svg")
                         .number("x", -w / 2)
                         .number("y", -22)
                         .field("mouseEnabled", "false")
                         .json());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string slot = "Cupboard" + std::to_string(k.number) + "Slot" + std::to_string(i + 1);
    files.symbols.push_back(slotSymbol(slot, rows[i]->className, itemArt(rows[i]->item)));
    children.push_back(Child()
                           .text("name", "d" + std::to_string(i + 1))
                           .text("symbol", slot)
                           .number("x", socketX(i, rows.size(), pitch))
                           .number("y", 0)
                           .json());
  }
  files.symbols.push_back(
      symbolJson("Cupboard" + std::to_string(k.number) + "Panel", "", 1, {}, children));
}

// The same panel on the twin across the room: the wardrobe's shows each icon placed through
// its passive copy of the slot, the cabinet's each star placed through its star marker.
void twinPanelSymbols(const Look& k, Files& files) {
  std::string n = std::to_string(k.number);
  auto rows = slotRows(k.number);
  double pitch = socketPitch(k.number);
  double w = pitch * static_cast<double>(rows.size()) + 12;
  std::vector<std::string> children;
  children.push_back(Child()
                         .text("art", "cupboard" + n + "_panel.svg")
                         .number("x", -w / 2)
                         .number("y", -22)
                         .field("mouseEnabled", "false")
                         .json());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string art = itemArt(rows[i]->item);
    std::string symbol;
    if (k.number == 9) {
      symbol = "Cupboard9PassiveSlot" + std::to_string(i + 1);
      files.symbols.push_back(slotSymbol(symbol, props::kPassiveSlots[i].className, art));
    } else {
      symbol = "Cupboard14StarMarker" + std::to_string(i + 1);
      files.symbols.push_back(symbolJson(symbol, std::string(props::kStarMarkers[i].className), 1,
                                         {},
                                         {Child()
                                              .text("art", art)
                                              .number("x", -40 * kPartScale)
                                              .number("y", -40 * kPartScale)
                                              .number("scale", kPartScale)
                                              .field("mouseEnabled", "false")
                                              .json()}));
    }
    children.push_back(Child()
                           .text("name", "d" + std::to_string(i + 1))
                           .text("symbol", symbol)
                           .number("x", socketX(i, rows.size(), pitch))
                           .number("y", 0)
                           .field("mouseEnabled", "false")
                           .json());
  }
  files.symbols.push_back(symbolJson("CupboardTwin" + n + "Panel", "", 1, {}, children));
}

// The icon or star panel `symbol` on its top rail, on frame 1.
Child panelChild(const Look& k, const std::string& symbol) {
  return Child().text("name", "door1").symbol(symbol).frames(1, 1).at(0, panelY(k));
}

// The door opens from frame 2, is open from `opened`, and shut again on `closedAgain`.
std::map<std::string, int> doorLabels(const ContainerRow& row, int closedAgain) {
  return {{"a2", 2}, {"a3", row.opened}, {"a4", row.opened + 1}, {"a5", closedAgain}};
}

void containerSymbols(const Look& k, const ContainerRow& row, Files& files) {
  std::string n = std::to_string(k.number);
  Geometry g = geometry(k);
  auto motions = leaves(k);

  // The container clip.
  std::vector<std::string> children = pictureChildren(k, row, row.closedAgain, files, false);
  if (k.number == 9 || k.number == 14) {
    panelSymbols(k, files);
    children.push_back(panelChild(k, "Cupboard" + n + "Panel").json());
    // Drops count anywhere on the panel or the doors.
    Box area{g.opening.x, panelY(k) - 22, g.opening.w, g.opening.y + g.opening.h - panelY(k) + 22};
    children.push_back(Child()
                           .text("name", "hit")
                           .text("rect", "#00000000")
                           .field("frames", "1")
                           .number("x", area.x)
                           .number("y", area.y)
                           .number("width", area.w)
                           .number("height", area.h)
                           .field("mouseEnabled", "false")
                           .json());
  }
  std::string d = "d" + n;
  if (row.hasOpenControl()) children.push_back(control(d + "open", 1, g.opening));
  children.push_back(control(d + "close", row.opened, openLeaf(motions.front())));
  children.push_back(control(d + "again", row.closedAgain, g.opening));
  files.symbols.push_back(symbolJson("Cupboard" + n, row.className, row.closedAgain,
                                     doorLabels(row, row.closedAgain), children));

  // Its twin: the same picture, without controls; the icon and star panels show empty.
  if (!row.twinClass.empty()) {
    std::vector<std::string> twin = pictureChildren(k, row, row.twinClosedAgain, files, true);
    if (k.number == 9 || k.number == 14) {
      twinPanelSymbols(k, files);
      twin.push_back(panelChild(k, "CupboardTwin" + n + "Panel").still().json());
    }
    files.symbols.push_back(symbolJson("CupboardTwin" + n, row.twinClass, row.twinClosedAgain,
                                       doorLabels(row, row.twinClosedAgain), twin));
  }
}

// Container 4 stands in a one-frame hatch holder. The holders of 5 (with its dice) and of 13
// (with its padlock) are drawn by tools/dials and tools/propclips.
void holderSymbols(Files& files) {
  files.symbols.push_back(
      symbolJson("CupboardHatch4", "", 1, {},
                 {Child().text("name", "door").text("symbol", "Cupboard4").json()}));
  files.symbols.push_back(symbolJson(
      "CupboardControl", "", 1, {},
      {Child().text("rect", "#ffffff00").number("width", 100).number("height", 100).json()}));
}

Files build() {
  Files files;
  std::vector<Look> all = looks();
  for (const Look& k : all) containerSymbols(k, props::containerRow(k.number), files);
  holderSymbols(files);
  return files;
}

}  // namespace
}  // namespace tools

// The game's lookup of a row, without the rest of the game.
const props::ContainerRow& props::containerRow(int number) {
  for (const props::ContainerRow& row : props::kContainers) {
    if (row.number == number) return row;
  }
  std::cerr << "cupboards: there is no container " << number << "\n";
  std::exit(1);
}

int main(int argc, char** argv) {
  return tools::writeGeneratedAssets(argc, argv, "cupboards", "containers.json", tools::build());
}
