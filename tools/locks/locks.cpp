// Draws the code locks and writes their timelines.
//
//   locks ASSET_DIR
//
// writes ASSET_DIR/timelines/locks.json (the wall safe with its compartment, the red wall box,
// the ochre strongbox, the plates on the doors of cupboards 2, 7, 8 and 11, the copies of all of
// these on the walls, the letter panel, the numbered keypad and its mechanism, and the clue
// boards that give the codes) and their art, ASSET_DIR/art/lock*.svg and clue_*.svg. The
// frames, labels, field names and pieces come from the game's own rows (props/text_locks.hpp,
// props/lock_twins.hpp, props/letter_panel.hpp, props/keypad.hpp); the plates on the cupboard
// doors from tools/locks/lock_faces.hpp, which tools/cupboards reads as well; the look of each
// lock is drawn here. The output is deterministic: a test regenerates it and compares it with
// the committed files byte for byte.

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "props/answer_signs.hpp"
#include "props/keypad.hpp"
#include "props/letter_panel.hpp"
#include "props/lock_twins.hpp"
#include "props/ready_lamp.hpp"
#include "props/text_locks.hpp"
#include "props/tiles.hpp"
#include "tools/common/generated_assets.hpp"
#include "tools/common/ready_lamp_child.hpp"
#include "tools/common/svg.hpp"
#include "tools/common/timeline.hpp"
#include "tools/locks/glyphs.hpp"
#include "tools/locks/lock_faces.hpp"

namespace tools {
namespace {

using Files = GeneratedAssets;

const props::TextLockRow& lockRow(int number) {
  for (const props::TextLockRow& row : props::kTextLocks)
    if (row.number == number) return row;
  std::cerr << "locks: there is no lock " << number << "\n";
  std::exit(1);
}

const props::LockTwinRow& twinRow(std::string_view className) {
  for (const props::LockTwinRow& row : props::kLockTwins)
    if (row.className == className) return row;
  std::cerr << "locks: there is no copy " << className << "\n";
  std::exit(1);
}

// A lock holds its piece as the bar item's picture; a copy across the room holds the piece's
// copy (tools/propclips' `Copy_<X>`), which is gone from the wall once the piece is taken.
std::string pieceSymbol(const props::LockPiece& piece, bool copy) {
  return (copy ? "Copy_" : "Item_") + std::string(piece.barItem);
}

// --- Colours --------------------------------------------------------------------------------

constexpr const char* kCream = "#fff3d6";
constexpr const char* kGlass = "#1b2a33";
constexpr const char* kEngrave = "#5e4115";

void brassDefs(Svg& s) {
  s.gradient("brass", {"#f3d98a", "#c99a45", "#8a6424"});
  s.gradient("brassV", {"#f3d98a", "#c99a45", "#8a6424"}, true);
}

// --- Swinging parts --------------------------------------------------------------------------

// How far a door has turned on frame f of a run that opens fully on frame `open`, in radians.
double turned(int f, int open, double widest) {
  if (f <= 1) return 0;
  if (f >= open) return widest;
  return widest * ease(static_cast<double>(f - 1) / (open - 1));
}

constexpr double kDoorWidest = 115 * M_PI / 180;

// A leaf turning on a hinge on its left edge at `hinge`: its front shrinks onto the hinge, then
// its inside face grows out on the far side. `dx`: how far right of the hinge the child's
// origin sits on the leaf (front) or on the turned-out inside face (back).
std::string swingKeys(double hinge, double dx, int first, int last, int open, bool front) {
  std::string keys = "[";
  for (int f = first; f <= last; ++f) {
    double c = std::cos(turned(f, open, kDoorWidest));
    double s = std::max(std::abs(c), 0.02);
    bool shows = front ? c > 0.02 : c < -0.02;
    double x = front ? hinge + dx * s : hinge - (dx * s);
    keys += (f > first ? ", " : "") + std::string("{\"frame\": ") + std::to_string(f) +
            ", \"x\": " + num(x) + ", \"scaleX\": " + num(s) +
            ", \"visible\": " + (shows ? "true" : "false") + "}";
  }
  return keys + "]";
}

// The shadow falling on a turning leaf, darkest when it stands across the view.
std::string shadeKeys(double hinge, int first, int last, int open) {
  std::string keys = "[";
  for (int f = first; f <= last; ++f) {
    double c = std::cos(turned(f, open, kDoorWidest));
    double s = std::max(std::abs(c), 0.02);
    keys += (f > first ? ", " : "") + std::string("{\"frame\": ") + std::to_string(f) +
            ", \"x\": " + num(hinge) + ", \"scaleX\": " + num(s) +
            ", \"alpha\": " + num(c > 0.02 ? 0.55 * (1 - c) : 0) + "}";
  }
  return keys + "]";
}

// A picture child in the house order of fields: name, art, frames, place, input, keys. Most
// pictures take no input: the clip's named parts do.
struct Art {
  std::string file;
  double x = 0, y = 0;
  std::string frames = {};
  std::string keys = {};
  std::string name = {};
  double scaleY = 1;
  bool takesInput = false;

  std::string json() const {
    Child c;
    if (!name.empty()) c.text("name", name);
    c.text("art", file);
    if (!frames.empty()) c.field("frames", frames);
    c.number("x", x).number("y", y);
    if (scaleY != 1) c.number("scaleY", scaleY);
    if (!takesInput) c.field("mouseEnabled", "false");
    if (!keys.empty()) c.field("keys", keys);
    return c.json();
  }
};

// --- Plates with windows --------------------------------------------------------------------

using locks::Emblem;
using locks::PlateLook;

// An engraving of what a cupboard holds, centred on (cx, cy), `size` across.
void emblem(Svg& s, Emblem kind, double cx, double cy, double size, bool light = true) {
  std::string d;
  double r = size / 2;
  switch (kind) {
    case Emblem::None:
      return;
    case Emblem::Star:
      for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double rr = i % 2 ? r * 0.45 : r;
        d += (i ? "L" : "M") + num(cx + rr * std::cos(a)) + " " + num(cy + rr * std::sin(a));
      }
      d += "Z";
      break;
    case Emblem::Sheet: {
      // A torn sheet: a straight top and left, a ragged right and bottom, one fold.
      double x0 = cx - r * 0.8, y0 = cy - r * 0.9, x1 = cx + r * 0.8, y1 = cy + r * 0.9;
      d = "M" + num(x0) + " " + num(y0) + "H" + num(x1) + "L" + num(x1 - r * 0.12) + " " +
          num(cy - r * 0.3) + "L" + num(x1) + " " + num(cy + r * 0.2) + "L" + num(x1 - r * 0.1) +
          " " + num(y1) + "L" + num(cx + r * 0.2) + " " + num(y1 - r * 0.14) + "L" +
          num(cx - r * 0.3) + " " + num(y1) + "L" + num(x0) + " " + num(y1 - r * 0.1) + "Z" + "M" +
          num(x0 + r * 0.3) + " " + num(cy - r * 0.3) + "H" + num(x1 - r * 0.4);
      break;
    }
    case Emblem::Moon:
      d = "M" + num(cx + r * 0.35) + " " + num(cy - r * 0.95) + "A" + num(r) + " " + num(r) +
          " 0 1 0 " + num(cx + r * 0.95) + " " + num(cy + r * 0.3) + "A" + num(r * 0.78) + " " +
          num(r * 0.78) + " 0 1 1 " + num(cx + r * 0.35) + " " + num(cy - r * 0.95) + "Z";
      break;
  }
  double w = std::max(0.8, size * 0.09);
  if (light)
    s.path(d, "transform=\"translate(" + num(w * 0.6) + " " + num(w * 0.7) +
                  ")\" fill=\"none\" stroke=\"#fff3d6\" stroke-width=" + quote(num(w)) +
                  " stroke-linejoin=\"round\" opacity=\"0.5\"");
  s.path(d, "fill=\"none\" stroke=" + quote(kEngrave) + " stroke-width=" + quote(num(w)) +
                " stroke-linejoin=\"round\"");
}

// The readiness lamp stands at the right end of the emblems' row.
double lampAcross(const PlateLook& p) {
  return p.emblemRow() * 0.8;
}
double lampX(const PlateLook& p) {
  return p.width() / 2 - p.margin - lampAcross(p) / 2;
}

// Two emblems stand either side of the middle; on a plate too narrow for them and the lamp
// (the two windows of cupboard 11) they close up in the room left of the lamp instead, so
// that the lamp never covers the sheet. The wall's faces use the same places.
double emblemX(const PlateLook& p, std::size_t i) {
  int count = p.emblems[1] == Emblem::None ? 1 : 2;
  if (count == 1) return 0;
  double row = p.emblemRow(), spread = row * 0.8;
  double left = -p.width() / 2 + p.margin;
  double right = lampX(p) - lampAcross(p) / 2 - 0.25 * row;  // some air before the lamp
  double centre = 0;
  if (spread + row / 2 > right) {
    centre = (left + right) / 2;
    spread = std::min(spread, (right - left - row) / 2);
  }
  return centre + (i == 0 ? -1 : 1) * spread;
}
double emblemY(const PlateLook& p) {
  return p.windowY() + p.windowH + p.margin * 0.25 + p.emblemRow() / 2;
}

// The plate's box in its own units, its centre at 0, 0: room for the shadow below right.
Box plateBox(const PlateLook& p) {
  return {p.artX(), p.artY(), p.artW(), p.artH()};
}

// A brass plate with dark glass windows; `code` paints a character in each, `emblems` engraves
// the row of pictures under them.
std::string plateSvg(const PlateLook& p, const std::string& code, bool emblems) {
  Svg s(plateBox(p));
  brassDefs(s);
  double w = p.width(), h = p.height();
  double r = std::min(4.0, p.margin * 0.6);
  s.rect(-w / 2 + 1.5, -h / 2 + 2.5, w, h, "#000000", "rx=" + quote(num(r)) + " opacity=\"0.35\"");
  s.rect(-w / 2, -h / 2, w, h, "url(#brass)", "rx=" + quote(num(r)));
  s.edge(-w / 2 + 1, h / 2 - 1.5, -h / 2 + 1, w / 2 - 1.5, "#fff6dc", 1, 0.8);
  s.edge(w / 2 - 0.8, -h / 2 + 1.5, h / 2 - 0.8, -w / 2 + 1.5, "#5e4115", 1, 0.6);
  for (int k = 1; k <= p.windows; ++k) {
    double x = p.windowX(k), y = p.windowY();
    s.rect(x - 1, y - 1, p.windowW + 2, p.windowH + 2, "#5e4115", "rx=\"2.5\" opacity=\"0.8\"");
    s.rect(x, y, p.windowW, p.windowH, kGlass, "rx=\"2\"");
    s.rect(x, y, p.windowW, p.windowH * 0.18, "#000000", "rx=\"2\" opacity=\"0.35\"");
    s.rect(x + 2, y + p.windowH * 0.55, p.windowW - 4, p.windowH * 0.3, "#ffffff",
           "rx=\"1.5\" opacity=\"0.05\"");
    if (!code.empty()) {
      char c = code[static_cast<std::size_t>(k - 1)];
      locks::character(s, c, x + p.windowW / 2, y + p.windowH / 2, p.fontSize * 0.72, kCream, 0.15);
    }
  }
  if (emblems) {
    for (std::size_t i = 0; i < p.emblems.size(); ++i)
      emblem(s, p.emblems[i], emblemX(p, i), emblemY(p), p.emblemRow());
  }
  return s.text();
}

constexpr double kEmblemArt = 20;  // the emblem pictures are drawn this size and scaled

std::string emblemArtName(Emblem kind) {
  switch (kind) {
    case Emblem::Star:
      return "lock_emblem_star.svg";
    case Emblem::Sheet:
      return "lock_emblem_sheet.svg";
    case Emblem::Moon:
      return "lock_emblem_moon.svg";
    case Emblem::None:
      break;
  }
  return "";
}

void emblemArts(Files& files) {
  for (Emblem kind : {Emblem::Star, Emblem::Sheet, Emblem::Moon}) {
    Svg s({-kEmblemArt / 2 - 1, -kEmblemArt / 2 - 1, kEmblemArt + 4, kEmblemArt + 4});
    emblem(s, kind, 0, 0, kEmblemArt);
    files.art[emblemArtName(kind)] = s.text();
  }
}

// The emblems as children of a lock clip, named where the game names them.
void emblemChildren(const PlateLook& p, const std::array<std::string_view, 2>& names,
                    std::vector<std::string>& children) {
  double scale = p.emblemRow() / kEmblemArt;
  for (std::size_t i = 0; i < p.emblems.size(); ++i) {
    if (p.emblems[i] == Emblem::None) continue;
    // The name the game gives this picture, if any: a star is `star1`, a sheet `sheet1`.
    std::string name;
    for (std::string_view n : names) {
      if (n.empty()) continue;
      bool star = n.rfind("star", 0) == 0;
      if ((star && p.emblems[i] == Emblem::Star) || (!star && p.emblems[i] == Emblem::Sheet))
        name = std::string(n);
    }
    Child c;
    if (!name.empty()) c.text("name", name);
    c.text("art", emblemArtName(p.emblems[i]))
        .number("x", emblemX(p, i) - (kEmblemArt / 2 + 1) * scale)
        .number("y", emblemY(p) - (kEmblemArt / 2 + 1) * scale)
        .number("scale", scale)
        .field("mouseEnabled", "false");
    children.push_back(c.json());
  }
}

// The typing windows of a lock: one text field on each window. The game arms them.
void windowFields(const PlateLook& p, double ox, double oy, int frame, bool inert,
                  std::vector<std::string>& children, double fontScale = 1) {
  for (int k = 1; k <= p.windows; ++k) {
    Child c;
    c.text("name", "txt" + std::to_string(k)).text("text", "");
    if (frame > 0) c.field("frames", std::to_string(frame));
    c.number("x", ox + p.windowX(k))
        .number("y", oy + p.windowY())
        .number("width", p.windowW)
        .number("height", p.windowH);
    if (inert) c.field("mouseEnabled", "false");
    c.field("font", "{\"size\": " + num(p.fontSize * fontScale) +
                        ", \"bold\": true, \"color\": \"#fff3d6\", \"align\": \"center\"}");
    children.push_back(c.json());
  }
}

// --- The readiness lamp ----------------------------------------------------------------------

// A small lamp set into a lock or puzzle whose answer waits for a step done elsewhere: dark
// glass while the step is still to do, lit green once it is done (props/ready_lamp.hpp). One
// symbol for every lock and puzzle; each places it, scaled, where its face has room.
constexpr double kLampR = props::kReadyLampAcross / 2;  // the brass bezel's radius

std::string readyLampArt(bool lit) {
  Svg s({-kLampR - 5, -kLampR - 5, 2 * kLampR + 11, 2 * kLampR + 11});
  brassDefs(s);
  if (lit) {
    s.radial("halo", {{0, "#b8ff9a", 0.85}, {1, "#5ee06a", 0}});
    s.circle(0, 0, kLampR + 5, "url(#halo)");
    s.radial("glass", {{0, "#f4ffe8", 1}, {0.45, "#8ef27a", 1}, {1, "#239a38", 1}});
  } else {
    s.radial("glass", {{0, "#4a5650", 1}, {1, "#141b18", 1}});
  }
  s.circle(1, 1.5, kLampR, "#000000", "opacity=\"0.35\"");
  s.circle(0, 0, kLampR, "url(#brass)");
  s.circle(0, 0, kLampR - 2.2, "url(#glass)");
  s.circle(-1.8, -1.8, 1.6, "#ffffff", lit ? "opacity=\"0.8\"" : "opacity=\"0.3\"");
  return s.text();
}

void readyLamp(Files& files) {
  files.art["lock_lamp_ready_dark.svg"] = readyLampArt(false);
  files.art["lock_lamp_ready_lit.svg"] = readyLampArt(true);
  double corner = -kLampR - 5;
  files.symbols.push_back(symbolJson(
      props::kReadyLampSymbol, props::kReadyLampSymbol, 2, {},
      {Art{.file = "lock_lamp_ready_dark.svg", .x = corner, .y = corner, .frames = "1"}.json(),
       Art{.file = "lock_lamp_ready_lit.svg", .x = corner, .y = corner, .frames = "2"}.json()}));
}

// --- The glint -----------------------------------------------------------------------------

// The flash over a puzzle solved without a sight of its own (props/answer_signs.hpp): a
// four-pointed star of light in a soft halo, which flares up from its centre and fades.
constexpr double kGlintR = 60;

std::string glintArt() {
  Svg s({-kGlintR, -kGlintR, 2 * kGlintR, 2 * kGlintR});
  s.radial("halo", {{0, "#fffbe8", 0.9}, {0.35, "#ffe9a0", 0.45}, {1, "#ffe9a0", 0}});
  s.circle(0, 0, kGlintR, "url(#halo)");
  double r = kGlintR * 0.95, w = kGlintR * 0.12;
  std::string star = "M0 " + num(-r) + "L" + num(w) + " " + num(-w) + "L" + num(r) + " 0L" +
                     num(w) + " " + num(w) + "L0 " + num(r) + "L" + num(-w) + " " + num(w) + "L" +
                     num(-r) + " 0L" + num(-w) + " " + num(-w) + "Z";
  s.path(star, "fill=\"#ffffff\" opacity=\"0.95\"");
  s.circle(0, 0, w * 1.6, "#ffffff");
  return s.text();
}

void glint(Files& files) {
  files.art["lock_glint.svg"] = glintArt();
  const int last = props::kSolvedGlintFrames;
  std::string keys = "[";
  for (int f = 2; f <= last; ++f) {
    double t = static_cast<double>(f - 2) / (last - 2);  // 0 to 1 over the flash
    double scale = std::max(0.05, t < 0.35 ? ease(t / 0.35) * 1.1 : 1.1 + 0.2 * (t - 0.35));
    double alpha = t < 0.35 ? 1 : 1 - ease((t - 0.35) / 0.65);
    keys += (f > 2 ? ", " : "") + std::string("{\"frame\": ") + std::to_string(f) +
            ", \"x\": " + num(-kGlintR * scale) + ", \"y\": " + num(-kGlintR * scale) +
            ", \"scale\": " + num(scale) + ", \"alpha\": " + num(alpha) + "}";
  }
  files.symbols.push_back(symbolJson(
      props::kSolvedGlintSymbol, props::kSolvedGlintSymbol, last, {},
      {Art{.file = "lock_glint.svg", .frames = span(2, last), .keys = keys + "]"}.json()}));
}

// --- The door plates: locks 4 to 8 and the face copies of lock 4 ------------------------------

void doorPlates(Files& files) {
  for (const PlateLook& p : locks::kDoorPlates) {
    const props::TextLockRow& row = lockRow(p.lock);
    std::string code(row.code);
    files.art[locks::plateArt(p.lock)] = plateSvg(p, "", false);
    // Cupboard 2 shows its face through the face clips below instead.
    if (p.container != 2) {
      files.art[locks::faceArt(p.lock)] = plateSvg(p, "", true);
      files.art[locks::paintedFaceArt(p.lock)] = plateSvg(p, code, true);
    }
    Box b = plateBox(p);

    auto lockClip = [&](const props::TextLockRow& lock) {
      std::vector<std::string> children;
      children.push_back(Art{.file = locks::plateArt(p.lock), .x = b.x, .y = b.y}.json());
      emblemChildren(p, {}, children);
      windowFields(p, 0, 0, 0, false, children);
      if (lock.needs) {
        children.push_back(readyLampChild(lampX(p), emblemY(p), lampAcross(p)).json());
      }
      files.symbols.push_back(
          symbolJson(locks::lockSymbol(lock.number), std::string(lock.className), 1, {}, children));
    };
    lockClip(row);
    if (p.lock == 5) lockClip(lockRow(locks::kCopyLock));
  }

  // Lock 4's face as the cupboard and its copy show it once the lock clip has gone.
  const PlateLook& p = *locks::doorPlate(2);
  Box b = plateBox(p);
  for (std::string_view className :
       {"Symbol26copy4_802", "Symbol26copy5_797", "Symbol26copy_310"}) {
    const props::LockTwinRow& row = twinRow(className);
    bool solved = className != "Symbol26copy5_797";  // the shut copy stands on frame 1 only
    std::vector<std::string> children;
    if (solved) {
      files.art["lock4_plate_code.svg"] = plateSvg(p, std::string(lockRow(4).code), false);
      children.push_back(Art{.file = "lock4_plate_code.svg", .x = b.x, .y = b.y}.json());
    } else {
      children.push_back(Art{.file = locks::plateArt(4), .x = b.x, .y = b.y}.json());
    }
    emblemChildren(p, row.emblems, children);
    windowFields(p, 0, 0, 0, true, children);
    files.symbols.push_back(
        symbolJson(std::string(row.symbol), std::string(row.className), 1, {}, children));
  }
}

// --- Lock 1: the wall safe --------------------------------------------------------------------

// In the safe's units: its origin is the middle of the hole in the wall.
constexpr double kSafeW = 364, kSafeH = 254;
const PlateLook kSafePlate{1, 0, 0, -40, 3, 56, 70, 8, 12, 48, {}};
constexpr double kSafeWheelY = 66;

std::string safeInside() {
  Svg s({-kSafeW / 2, -kSafeH / 2, kSafeW, kSafeH});
  s.gradient("back", {"#2a3335", "#141a1c"}, true);
  s.gradient("velvet", {"#b83a44", "#6a1820"}, true);
  s.radial("light", {{0, "#fff3d6", 0.55}, {1, "#fff3d6", 0}});
  s.rect(-kSafeW / 2, -kSafeH / 2, kSafeW, kSafeH, "url(#back)", "rx=\"3\"");
  // Steel walls in perspective: the back panel smaller, the sides and the floor around it.
  s.path("M-182 -127L-140 -92H140L182 -127Z", "fill=\"#3a4547\"");
  s.path("M-182 127L-140 80H140L182 127Z", "fill=\"#222b2d\"");
  s.path("M-182 -127L-140 -92V80L-182 127Z", "fill=\"#303b3d\"");
  s.path("M182 -127L140 -92V80L182 127Z", "fill=\"#1b2224\"");
  // The back panel, lit from the open door so that the dark piece stands out against it.
  s.rect(-140, -92, 280, 172, "#6a7a7c");
  s.rect(-140, -92, 280, 172, "url(#light)");
  for (double x : {-120.0, 120.0})
    for (double y : {-74.0, 62.0}) s.circle(x, y, 3, "#2a3335");
  // The velvet cushion the piece lies on.
  s.ellipse(0, 58, 72, 14, "#000000", "opacity=\"0.4\"");
  s.rect(-66, 34, 132, 26, "url(#velvet)", "rx=\"10\"");
  s.rect(-60, 36, 120, 4, "#e07a80", "rx=\"2\" opacity=\"0.6\"");
  s.path("M-182 -127L40 -92V80L-182 127Z", "fill=\"#fff3d6\" opacity=\"0.05\"");
  return s.text();
}

// A door leaf `w` by `h` from its top left: its dark edge, and `fill` inset by `rim`, both with
// corners `corner` round.
void leaf(Svg& s, double w, double h, const std::string& edge, double corner, double rim,
          const std::string& fill) {
  std::string rx = "rx=" + quote(num(corner));
  s.rect(0, 0, w, h, edge, rx);
  s.rect(rim, rim, w - 2 * rim, h - 2 * rim, fill, rx);
}

// A groove cut `in` from the edges of a `w` by `h` leaf, in the colour of its edge.
void groove(Svg& s, double w, double h, double in, double corner, const std::string& edge,
            double width, double opacity) {
  s.rect(in, in, w - 2 * in, h - 2 * in, "none",
         "rx=" + quote(num(corner)) + " stroke=" + quote(edge) +
             " stroke-width=" + quote(num(width)) + " opacity=" + quote(num(opacity)));
}

std::string safeDoor() {
  Svg s({0, 0, kSafeW, kSafeH});
  s.gradient("steel", {"#7a8a8c", "#4f5d5f", "#354042"});
  brassDefs(s);
  leaf(s, kSafeW, kSafeH, "#20282a", 4, 2, "url(#steel)");
  groove(s, kSafeW, kSafeH, 16, 3, "#20282a", 2.5, 0.8);
  s.edge(18, kSafeH - 18, 18, kSafeW - 18, "#b4c2c2", 1.5, 0.6);
  s.edge(4, kSafeH - 4, 4, kSafeW - 4, "#c4d0d0", 2, 0.5);
  for (double x : {30.0, kSafeW - 30})
    for (double y : {30.0, kSafeH - 30}) {
      s.circle(x, y, 5, "#20282a");
      s.circle(x - 1, y - 1, 2.2, "#b4c2c2", "opacity=\"0.8\"");
    }
  // Hinge knuckles on the left edge.
  for (double y : {44.0, kSafeH - 78}) {
    s.rect(-4, y, 12, 34, "#20282a", "rx=\"3\"");
    s.rect(-2, y + 2, 8, 30, "#6a7a7c", "rx=\"2\"");
  }
  // The handle wheel: a brass hub and four spokes.
  double cx = kSafeW / 2, cy = kSafeH / 2 + kSafeWheelY;
  s.circle(cx + 2, cy + 3, 30, "#000000", "opacity=\"0.3\"");
  s.circle(cx, cy, 30, "none", "stroke=\"url(#brass)\" stroke-width=\"6\"");
  for (int i = 0; i < 4; ++i) {
    double a = M_PI / 4 + i * M_PI / 2;
    s.path("M" + num(cx) + " " + num(cy) + "L" + num(cx + 30 * std::cos(a)) + " " +
               num(cy + 30 * std::sin(a)),
           "stroke=\"url(#brass)\" stroke-width=\"5\" stroke-linecap=\"round\"");
    s.circle(cx + 36 * std::cos(a), cy + 36 * std::sin(a), 5, "url(#brass)");
  }
  s.circle(cx, cy, 11, "url(#brass)");
  s.circle(cx - 3, cy - 3, 3.5, "#fff3d6", "opacity=\"0.6\"");
  return s.text();
}

std::string safeDoorBack() {
  Svg s({0, 0, kSafeW, kSafeH});
  s.gradient("steel", {"#4a5658", "#2a3335"});
  leaf(s, kSafeW, kSafeH, "#151b1d", 4, 3, "url(#steel)");
  s.rect(40, 36, kSafeW - 80, kSafeH - 72, "#000000", "rx=\"3\" opacity=\"0.2\"");
  // The bolts on the free edge, drawn back.
  for (double y : {50.0, kSafeH / 2 - 8, kSafeH - 66}) {
    s.rect(kSafeW - 40, y, 34, 16, "#8a9a9c", "rx=\"3\"");
    s.rect(kSafeW - 40, y, 34, 4, "#c4d0d0", "rx=\"2\" opacity=\"0.6\"");
  }
  return s.text();
}

// The door of the safe or of its copy: front, painted plate, shade and inside face turning on
// the left edge from frame `first` to `last`, fully open on `open`.
void safeDoorChildren(int first, int last, int open, std::vector<std::string>& children) {
  double hinge = -kSafeW / 2;
  Box pb = plateBox(kSafePlate);
  double plateDx = pb.x + kSafeW / 2;  // the plate's left, right of the hinge
  children.push_back(Art{.file = "lock1_door.svg",
                         .x = hinge,
                         .y = -kSafeH / 2,
                         .frames = span(first, last),
                         .keys = swingKeys(hinge, 0, first, last, open, true),
                         .name = "d2close"}
                         .json());
  children.push_back(Art{.file = "lock1_plate_code.svg",
                         .x = hinge + plateDx,
                         .y = kSafePlate.y + pb.y,
                         .frames = span(first, last),
                         .keys = swingKeys(hinge, plateDx, first, last, open, true)}
                         .json());
  children.push_back(Child()
                         .text("rect", "#000000")
                         .field("frames", span(first, last))
                         .number("x", hinge)
                         .number("y", -kSafeH / 2)
                         .number("width", kSafeW)
                         .number("height", kSafeH)
                         .field("mouseEnabled", "false")
                         .field("keys", shadeKeys(hinge, first, last, open))
                         .json());
  children.push_back(Art{.file = "lock1_door_back.svg",
                         .x = hinge,
                         .y = -kSafeH / 2,
                         .frames = span(first, last),
                         .keys = swingKeys(hinge, kSafeW, first, last, open, false),
                         .name = "d2open"}
                         .json());
}

// The plate of built-in lock `lock`, blank and with its code painted on.
void builtInPlates(Files& files, int lock, const PlateLook& p) {
  std::string stem = "lock" + std::to_string(lock);
  files.art[stem + "_plate.svg"] = plateSvg(p, "", false);
  files.art[stem + "_plate_code.svg"] = plateSvg(p, std::string(lockRow(lock).code), false);
}

void safe(Files& files) {
  files.art["lock1_inside.svg"] = safeInside();
  files.art["lock1_door.svg"] = safeDoor();
  files.art["lock1_door_back.svg"] = safeDoorBack();
  builtInPlates(files, 1, kSafePlate);
  Box pb = plateBox(kSafePlate);
  const props::CompartmentRow& compartment = props::kSafeCompartment;
  const int open = props::kCompartmentOpen;

  auto compartmentSymbol = [&](const std::string& name, std::string_view className, bool copy) {
    std::vector<std::string> children;
    children.push_back(Art{.file = "lock1_inside.svg", .x = -kSafeW / 2, .y = -kSafeH / 2}.json());
    Child piece;
    piece.text("name", std::string(compartment.piece.child))
        .text("symbol", pieceSymbol(compartment.piece, copy))
        .field("frames", span(props::kCompartmentRunFrom, open))
        .number("x", 0)
        .number("y", 20);
    if (copy) piece.field("mouseEnabled", "false");
    children.push_back(piece.json());
    safeDoorChildren(1, open, open, children);
    files.symbols.push_back(
        symbolJson(name, std::string(className), open, {{"a3", open}}, children));
  };
  compartmentSymbol("Lock1Compartment", compartment.className, false);
  compartmentSymbol("LockTwin1Compartment", compartment.twinClass, true);

  auto lockSymbol = [&](const std::string& name, std::string_view className,
                        const std::string& compartmentSymbolName, bool copy) {
    std::vector<std::string> children;
    children.push_back(
        Art{.file = "lock1_door.svg", .x = -kSafeW / 2, .y = -kSafeH / 2, .frames = "1"}.json());
    children.push_back(
        Art{.file = "lock1_plate.svg", .x = pb.x, .y = kSafePlate.y + pb.y, .frames = "1"}.json());
    windowFields(kSafePlate, 0, kSafePlate.y, 1, copy, children);
    if (!copy) {
      children.push_back(readyLampChild(kSafePlate.width() / 2 + 18,
                                        kSafePlate.y - kSafePlate.height() / 2 + 10, 18, "1")
                             .json());
    }
    children.push_back(Child()
                           .text("name", "compartment")
                           .text("symbol", compartmentSymbolName)
                           .field("frames", "2")
                           .json());
    files.symbols.push_back(symbolJson(name, std::string(className), 2, {}, children));
  };
  lockSymbol(std::string(lockRow(1).symbol), lockRow(1).className, "Lock1Compartment", false);
  const props::LockTwinRow& twin = twinRow("Symbol110copy_285");
  lockSymbol(std::string(twin.symbol), twin.className, "LockTwin1Compartment", true);
}

// --- Lock 2: the red wall box ---------------------------------------------------------------

// In the box's units, its origin the middle of the box: the lid band on top, the body below,
// the front door set into the body.
constexpr double kBoxW = 230, kBoxTop = -130, kBoxBandH = 30, kBoxBottom = 130;
constexpr double kBoxDoorX = -100, kBoxDoorY = -88, kBoxDoorW = 200, kBoxDoorH = 206;
const PlateLook kBoxPlate{2, 0, 0, 0, 3, 50, 64, 8, 10, 44, {}};
constexpr double kBoxPlateY = kBoxDoorY + 82;  // the plate's centre

std::string boxBody() {
  Svg s({-kBoxW / 2 - 8, kBoxTop - 2, kBoxW + 30, kBoxBottom - kBoxTop + 16});
  s.gradient("lacquer", {"#b8443c", "#9c3530", "#561616"});
  s.gradient("cavity", {"#c8b48a", "#efe2c0"}, true);
  s.gradient("velvet", {"#9c3530", "#561616"}, true);
  brassDefs(s);
  double bodyTop = kBoxTop + kBoxBandH;
  s.rect(-kBoxW / 2 + 12, bodyTop + 10, kBoxW, kBoxBottom - bodyTop, "#000000", "opacity=\"0.22\"");
  s.rect(-kBoxW / 2 + 22, bodyTop + 18, kBoxW, kBoxBottom - bodyTop - 8, "#000000",
         "opacity=\"0.1\"");
  s.rect(-kBoxW / 2, bodyTop, kBoxW, kBoxBottom - bodyTop, "url(#lacquer)", "rx=\"4\"");
  s.rect(-kBoxW / 2, bodyTop, 5, kBoxBottom - bodyTop, "#d06a58", "opacity=\"0.5\"");
  s.rect(-kBoxW / 2 - 6, kBoxTop, kBoxW + 12, kBoxBandH, "#9c3530", "rx=\"5\"");
  s.rect(-kBoxW / 2 - 6, kBoxTop, kBoxW + 12, 6, "#d06a58", "rx=\"3\"");
  s.rect(-kBoxW / 2 - 6, kBoxTop + kBoxBandH - 5, kBoxW + 12, 5, "#000000", "opacity=\"0.3\"");
  // The cavity behind the door, lit a little from the open side, and its velvet floor.
  s.rect(kBoxDoorX - 2, kBoxDoorY - 2, kBoxDoorW + 4, kBoxDoorH + 4, "#360c0c", "rx=\"3\"");
  s.rect(kBoxDoorX, kBoxDoorY, kBoxDoorW, kBoxDoorH, "url(#cavity)", "rx=\"2\"");
  s.path("M" + num(kBoxDoorX) + " " + num(kBoxDoorY) + "L" + num(kBoxDoorX + 24) + " " +
             num(kBoxDoorY + 22) + "H" + num(kBoxDoorX + kBoxDoorW - 24) + "L" +
             num(kBoxDoorX + kBoxDoorW) + " " + num(kBoxDoorY) + "Z",
         "fill=\"#a8946a\"");
  double floorY = kBoxDoorY + kBoxDoorH;
  s.path("M" + num(kBoxDoorX) + " " + num(floorY) + "L" + num(kBoxDoorX + 24) + " " +
             num(floorY - 40) + "H" + num(kBoxDoorX + kBoxDoorW - 24) + "L" +
             num(kBoxDoorX + kBoxDoorW) + " " + num(floorY) + "Z",
         "fill=\"url(#velvet)\"");
  s.ellipse(0, floorY - 30, 50, 8, "#000000", "opacity=\"0.35\"");
  for (double x : {-kBoxW / 2 + 9, kBoxW / 2 - 9})
    for (double y : {bodyTop + 9, kBoxBottom - 9}) s.circle(x, y, 3.2, "url(#brass)");
  return s.text();
}

std::string boxDoor(bool back) {
  Svg s({0, 0, kBoxDoorW, kBoxDoorH});
  if (back) {
    s.gradient("lacquer", {"#7a2622", "#3a0e0c"});
    leaf(s, kBoxDoorW, kBoxDoorH, "#2a0808", 3, 3, "url(#lacquer)");
    s.rect(kBoxDoorW - 30, kBoxDoorH / 2 - 10, 26, 20, "#8a6424", "rx=\"3\"");
    return s.text();
  }
  s.gradient("lacquer", {"#c4504a", "#9c3530", "#6a1c1a"});
  brassDefs(s);
  leaf(s, kBoxDoorW, kBoxDoorH, "#360c0c", 3, 1.5, "url(#lacquer)");
  groove(s, kBoxDoorW, kBoxDoorH, 10, 2, "#360c0c", 2, 0.9);
  s.edge(11, kBoxDoorH - 11, 11, kBoxDoorW - 11, "#e07a68", 1.5, 0.6);
  for (double x : {10.0, kBoxDoorW - 10})
    for (double y : {10.0, kBoxDoorH - 10}) s.circle(x, y, 4, "url(#brass)");
  // A small brass pull under the plate, on the free edge side.
  s.rect(kBoxDoorW / 2 - 22, kBoxDoorH - 44, 44, 10, "url(#brass)", "rx=\"5\"");
  return s.text();
}

// The door of the box or its copy, turning on its left edge over frames 1 to 10.
void boxDoorChildren(bool withFields, std::vector<std::string>& children) {
  const int open = props::kBuiltInOpen;
  Box pb = plateBox(kBoxPlate);
  double plateDx = pb.x + kBoxDoorW / 2;  // the plate is centred on the door
  double hinge = kBoxDoorX;
  children.push_back(Art{.file = "lock2_door.svg",
                         .x = hinge,
                         .y = kBoxDoorY,
                         .keys = swingKeys(hinge, 0, 1, open, open, true)}
                         .json());
  children.push_back(
      Art{.file = "lock2_plate.svg", .x = hinge + plateDx, .y = kBoxPlateY + pb.y, .frames = "1"}
          .json());
  if (withFields) {
    windowFields(kBoxPlate, 0, kBoxPlateY, 1, false, children);
    children.push_back(readyLampChild(kBoxPlate.width() / 2 - 10,
                                      kBoxPlateY - kBoxPlate.height() / 2 - 12, 16, "1")
                           .json());
  }
  children.push_back(Art{.file = "lock2_plate_code.svg",
                         .x = hinge + plateDx,
                         .y = kBoxPlateY + pb.y,
                         .frames = span(2, open),
                         .keys = swingKeys(hinge, plateDx, 2, open, open, true)}
                         .json());
  children.push_back(Child()
                         .text("rect", "#000000")
                         .number("x", hinge)
                         .number("y", kBoxDoorY)
                         .number("width", kBoxDoorW)
                         .number("height", kBoxDoorH)
                         .field("mouseEnabled", "false")
                         .field("keys", shadeKeys(hinge, 1, open, open))
                         .json());
  children.push_back(Art{.file = "lock2_door_back.svg",
                         .x = hinge,
                         .y = kBoxDoorY,
                         .keys = swingKeys(hinge, kBoxDoorW, 1, open, open, false)}
                         .json());
}

void redBox(Files& files) {
  files.art["lock2_body.svg"] = boxBody();
  files.art["lock2_door.svg"] = boxDoor(false);
  files.art["lock2_door_back.svg"] = boxDoor(true);
  builtInPlates(files, 2, kBoxPlate);
  auto symbol = [&](const std::string& name, std::string_view className, const props::LockPiece& p,
                    bool copy) {
    std::vector<std::string> children;
    Box body{-kBoxW / 2 - 8, kBoxTop - 2, 0, 0};
    children.push_back(Art{.file = "lock2_body.svg", .x = body.x, .y = body.y}.json());
    Child piece;
    piece.text("name", std::string(p.child))
        .text("symbol", pieceSymbol(p, copy))
        .field("frames", span(props::kBuiltInRunFrom, props::kBuiltInOpen))
        .number("x", 0)
        .number("y", kBoxDoorY + kBoxDoorH - 62);
    if (copy) piece.field("mouseEnabled", "false");
    children.push_back(piece.json());
    boxDoorChildren(!copy, children);
    files.symbols.push_back(symbolJson(name, std::string(className), props::kBuiltInOpen,
                                       {{"a3", props::kBuiltInOpen}}, children));
  };
  const props::TextLockRow& row = lockRow(2);
  symbol(std::string(row.symbol), row.className, row.piece, false);
  const props::LockTwinRow& twin = twinRow("Symbol114copy6_329");
  symbol(std::string(twin.symbol), twin.className, twin.piece, true);
}

// --- Lock 3: the ochre strongbox ------------------------------------------------------------

// In the strongbox's units, its origin the middle of the box: the arched lid above the rim,
// the body below it, brass straps over both.
constexpr double kChestW = 360, kChestTop = -101, kChestRim = -29, kChestBottom = 101;
constexpr double kChestLidDepth = 78;  // how far the lid reaches back to its hinge
constexpr double kChestBackRim = kChestRim - 14;
constexpr double kStrapX = 104;
const PlateLook kChestPlate{3, 0, 0, 34, 3, 46, 60, 8, 10, 40, {}};
constexpr double kChestWidest = 100 * M_PI / 180;

std::string chestBody() {
  Svg s({-kChestW / 2 - 4, kChestRim - 2, kChestW + 30, kChestBottom - kChestRim + 16});
  s.gradient("ochre", {"#c89a48", "#b48a38", "#6a4f1c"});
  brassDefs(s);
  double h = kChestBottom - kChestRim;
  s.path("M" + num(-kChestW / 2 + 6) + " " + num(kChestBottom) + "H" + num(kChestW / 2 + 4) + "L" +
             num(kChestW / 2 + 24) + " " + num(kChestBottom + 12) + "H" + num(-kChestW / 2 + 20) +
             "Z",
         "fill=\"#000000\" opacity=\"0.3\"");
  s.rect(-kChestW / 2 + 10, kChestRim + 6, kChestW, h, "#000000", "opacity=\"0.18\"");
  s.rect(-kChestW / 2, kChestRim, kChestW, h, "url(#ochre)", "rx=\"4\"");
  s.rect(-kChestW / 2, kChestRim, kChestW, 6, "#42310f", "opacity=\"0.7\"");
  s.rect(-kChestW / 2, kChestRim, 5, h, "#e2bc6a", "opacity=\"0.5\"");
  s.rect(-kChestW / 2, kChestBottom - 12, kChestW, 12, "#000000", "opacity=\"0.2\"");
  for (double x : {-kStrapX, kStrapX}) {
    s.rect(x - 9, kChestRim, 18, h, "url(#brass)");
    for (double y : {kChestRim + 14, kChestBottom - 14}) s.circle(x, y, 2.8, "#6a4a1a");
  }
  // The hasp plate under the code.
  s.rect(-30, kChestBottom - 30, 60, 18, "url(#brass)", "rx=\"4\"");
  s.circle(0, kChestBottom - 21, 4, "#42310f");
  return s.text();
}

// The arched front of the lid, seen shut.
std::string chestLid() {
  double h = kChestRim - kChestTop;
  Svg s({-kChestW / 2 - 6, 0, kChestW + 12, h});
  s.gradient("ochre", {"#d6aa58", "#b48a38", "#7a5a22"}, true);
  brassDefs(s);
  double x0 = -kChestW / 2 - 5, x1 = kChestW / 2 + 5;
  std::string arch = "M" + num(x0) + " " + num(h) + "V" + num(h * 0.42) + "Q0 " + num(-h * 0.38) +
                     " " + num(x1) + " " + num(h * 0.42) + "V" + num(h) + "Z";
  s.path(arch, "fill=\"url(#ochre)\"");
  s.path("M" + num(x0) + " " + num(h * 0.42) + "Q0 " + num(-h * 0.38) + " " + num(x1) + " " +
             num(h * 0.42),
         "fill=\"none\" stroke=\"#f0cf80\" stroke-width=\"2\" opacity=\"0.8\"");
  s.rect(x0, h - 7, x1 - x0, 7, "#6a4f1c");
  for (double x : {-kStrapX, kStrapX}) s.rect(x - 9, h * 0.1 + 2, 18, h * 0.9 - 2, "url(#brass)");
  return s.text();
}

std::string chestLidInside() {
  Svg s({-kChestW / 2 - 6, 0, kChestW + 12, kChestLidDepth});
  s.gradient("inside", {"#6a4f1c", "#3a2a10"}, true);
  s.gradient("lining", {"#d8c89a", "#efe2c0"}, true);
  // The wooden lid lined with pale silk, for the dark piece to stand against.
  s.rect(-kChestW / 2 - 5, 0, kChestW + 10, kChestLidDepth, "url(#inside)", "rx=\"4\"");
  s.rect(-kChestW / 2 + 8, 8, kChestW - 16, kChestLidDepth - 14, "url(#lining)", "rx=\"3\"");
  s.rect(-kChestW / 2 - 5, 0, kChestW + 10, 5, "#d6aa58", "opacity=\"0.6\"");
  return s.text();
}

std::string chestCavity() {
  double h = kChestRim - kChestBackRim;
  Svg s({-kChestW / 2, 0, kChestW, h});
  s.gradient("dark", {"#120a02", "#2a1c08"}, true);
  s.path("M" + num(-kChestW / 2) + " " + num(h) + "L" + num(-kChestW / 2 + 10) + " 0H" +
             num(kChestW / 2 - 10) + "L" + num(kChestW / 2) + " " + num(h) + "Z",
         "fill=\"url(#dark)\"");
  return s.text();
}

std::string chestLidKeys(bool front) {
  const int open = props::kBuiltInOpen;
  double lidH = kChestRim - kChestTop;
  std::string keys = "[";
  for (int f = 1; f <= open; ++f) {
    double a = turned(f, open, kChestWidest);
    double c = std::cos(a), sn = std::sin(a);
    std::string key = "{\"frame\": " + std::to_string(f);
    if (front) {
      double bottom = kChestBackRim + 14 * c - kChestLidDepth * sn;
      double s = std::max(c, 0.02);
      key += ", \"y\": " + num(bottom - lidH * s) + ", \"scaleY\": " + num(s) +
             ", \"visible\": " + (c > 0.02 ? "true" : "false");
    } else {
      double s = std::max(sn, 0.02);
      key += ", \"y\": " + num(kChestBackRim - kChestLidDepth * s) + ", \"scaleY\": " + num(s) +
             ", \"visible\": " + (sn > 0.02 ? "true" : "false");
    }
    keys += (f > 1 ? ", " : "") + key + "}";
  }
  return keys + "]";
}

void strongbox(Files& files) {
  files.art["lock3_body.svg"] = chestBody();
  files.art["lock3_lid.svg"] = chestLid();
  files.art["lock3_lid_in.svg"] = chestLidInside();
  files.art["lock3_cavity.svg"] = chestCavity();
  builtInPlates(files, 3, kChestPlate);
  Box pb = plateBox(kChestPlate);
  const int open = props::kBuiltInOpen;
  auto symbol = [&](const std::string& name, std::string_view className, const props::LockPiece& p,
                    bool copy) {
    std::vector<std::string> children;
    children.push_back(Art{.file = "lock3_lid_in.svg",
                           .x = -kChestW / 2 - 6,
                           .y = kChestBackRim,
                           .keys = chestLidKeys(false)}
                           .json());
    children.push_back(Art{
        .file = "lock3_cavity.svg", .x = -kChestW / 2, .y = kChestBackRim, .frames = span(2, open)}
                           .json());
    Child piece;
    piece.text("name", std::string(p.child))
        .text("symbol", pieceSymbol(p, copy))
        .field("frames", span(props::kBuiltInRunFrom, open))
        .number("x", 0)
        .number("y", kChestRim - 42);
    if (copy) piece.field("mouseEnabled", "false");
    children.push_back(piece.json());
    children.push_back(
        Art{.file = "lock3_body.svg", .x = -kChestW / 2 - 4, .y = kChestRim - 2}.json());
    children.push_back(
        Art{.file = "lock3_plate.svg", .x = pb.x, .y = kChestPlate.y + pb.y, .frames = "1"}.json());
    if (!copy) {
      windowFields(kChestPlate, 0, kChestPlate.y, 1, false, children);
      children.push_back(readyLampChild(kChestPlate.width() / 2 - 12,
                                        kChestPlate.y - kChestPlate.height() / 2 - 11, 15, "1")
                             .json());
    }
    children.push_back(Art{.file = "lock3_plate_code.svg",
                           .x = pb.x,
                           .y = kChestPlate.y + pb.y,
                           .frames = span(2, open)}
                           .json());
    children.push_back(Art{
        .file = "lock3_lid.svg", .x = -kChestW / 2 - 6, .y = kChestTop, .keys = chestLidKeys(true)}
                           .json());
    files.symbols.push_back(
        symbolJson(name, std::string(className), open, {{"a3", open}}, children));
  };
  const props::TextLockRow& row = lockRow(3);
  symbol(std::string(row.symbol), row.className, row.piece, false);
  const props::LockTwinRow& twin = twinRow("Symbol117copy2_289");
  symbol(std::string(twin.symbol), twin.className, twin.piece, true);
}

// --- The letter panel -------------------------------------------------------------------------

// In the panel's units, its origin the middle of the brass frame of view "f38".
constexpr double kLetterKey = 44, kLetterPitch = 50;
constexpr double kLetterRowY[] = {-46, 4, 54, 104};
constexpr double kDisplayW = 210, kDisplayH = 60, kDisplayY = -104;

std::string letterKeyArt(char letter) {
  double k = kLetterKey;
  Svg s({0, 0, k + 2, k + 3});
  s.gradient("tb", {"#f6e3a2", "#d2a955", "#8a6424"});
  s.gradient("tf", {"#f3dc98", "#c89a48"}, true);
  s.rect(1, 2, k, k, "#000000", "rx=\"5\" opacity=\"0.4\"");
  s.rect(0, 0, k, k, "url(#tb)", "rx=\"5\"");
  s.rect(3.5, 3.5, k - 7, k - 7, "url(#tf)", "rx=\"4\"");
  s.edge(4, k - 5, 4, k - 5, "#fff6dc", 1.4, 0.8);
  locks::character(s, letter, k / 2, k / 2, k * 0.5, kGlass, 0.15, true);
  return s.text();
}

// A slate board filling `box`, shaded from `slate`, with a fine brass line inside its edge.
Svg slateBoard(const Box& box, const std::vector<std::string>& slate, double lineOpacity) {
  Svg s(box);
  s.gradient("slate", slate);
  brassDefs(s);
  s.rect(box.x, box.y, box.w, box.h, "url(#slate)", "rx=\"6\"");
  s.rect(box.x + 6, box.y + 6, box.w - 12, box.h - 12, "none",
         "rx=\"4\" stroke=\"#c99a45\" stroke-width=\"1.5\" opacity=" + quote(num(lineOpacity)));
  return s;
}

std::string letterPanelBack() {
  Svg s = slateBoard({-190, -136, 380, 272}, {"#2c3b40", "#1a2428"}, 0.6);
  // The display window, set in brass.
  double x = -kDisplayW / 2, y = kDisplayY - kDisplayH / 2;
  s.rect(x - 6, y - 6, kDisplayW + 12, kDisplayH + 12, "url(#brass)", "rx=\"6\"");
  s.rect(x, y, kDisplayW, kDisplayH, kGlass, "rx=\"4\"");
  s.rect(x, y, kDisplayW, 10, "#000000", "rx=\"4\" opacity=\"0.35\"");
  s.rect(x + 4, y + kDisplayH * 0.6, kDisplayW - 8, kDisplayH * 0.28, "#ffffff",
         "rx=\"3\" opacity=\"0.05\"");
  return s.text();
}

double letterKeyX(int k) {
  int index = k - 1;
  int row = index / 7;
  int inRow = index % 7;
  int count = row < 3 ? 7 : 5;
  return (inRow - (count - 1) / 2.0) * kLetterPitch;
}
double letterKeyY(int k) {
  return kLetterRowY[(k - 1) / 7];
}

void letterPanel(Files& files) {
  const props::LetterPanelRow& row = props::kLetterPanels[0];
  files.art["lock_letters_back.svg"] = letterPanelBack();
  std::vector<std::string> children;
  children.push_back(Art{.file = "lock_letters_back.svg", .x = -190, .y = -136}.json());
  children.push_back(Child()
                         .text("name", "txt")
                         .text("text", "")
                         .number("x", -kDisplayW / 2)
                         .number("y", kDisplayY - kDisplayH / 2)
                         .number("width", kDisplayW)
                         .number("height", kDisplayH)
                         .field("font",
                                "{\"size\": 42, \"bold\": true, \"color\": \"#fff3d6\", "
                                "\"align\": \"center\"}")
                         .json());
  children.push_back(readyLampChild(kDisplayW / 2 + 36, kDisplayY, 22).json());
  for (int k = 1; k <= props::kLetterKeys; ++k) {
    char letter = static_cast<char>('A' + k - 1);
    std::string file = "lock_letter_" + std::string(1, static_cast<char>('a' + k - 1)) + ".svg";
    files.art[file] = letterKeyArt(letter);
    std::string symbol = "LetterKey" + std::to_string(k);
    files.symbols.push_back(symbolJson(symbol, "", 1, {},
                                       {Child()
                                            .text("art", file)
                                            .number("x", -kLetterKey / 2)
                                            .number("y", -kLetterKey / 2)
                                            .json()}));
    children.push_back(Child()
                           .text("name", "h" + std::to_string(k))
                           .text("symbol", symbol)
                           .number("x", letterKeyX(k))
                           .number("y", letterKeyY(k))
                           .json());
  }
  files.symbols.push_back(
      symbolJson(std::string(row.symbol), std::string(row.className), 1, {}, children));
}

// --- The numbered keypad --------------------------------------------------------------------

// In the keypad's units, its origin the middle of the brass frame of view "f16": 26 keys in
// rows of seven, as the poster of view "f15" shows them, and under them the little shutter
// the mechanism rolls up.
constexpr double kKeyW = 46, kKeyH = 38, kKeyPitchX = 52, kKeyPitchY = 42;
constexpr double kKeyRowY[] = {-100, -58, -16, 26};
constexpr double kNicheX = -72, kNicheY = 58, kNicheW = 144, kNicheH = 64;
constexpr double kLampX = 112, kLampY = 90;
constexpr double kLeverX = 158, kLeverTop = 64, kLeverBottom = 112;

std::string keyArt(bool lit) {
  Svg s({0, 0, kKeyW + 2, kKeyH + 3});
  if (lit) {
    s.gradient("key", {"#6fd0c0", "#2f8f86", "#1a5a54"});
  } else {
    s.gradient("key", {"#3e5358", "#2a3a3f", "#172126"});
  }
  s.rect(1, 2, kKeyW, kKeyH, "#000000", "rx=\"5\" opacity=\"0.45\"");
  s.rect(0, 0, kKeyW, kKeyH, "url(#key)", "rx=\"5\"");
  s.edge(2, kKeyH - 3, 2, kKeyW - 3, "#ffffff", 1.2, lit ? 0.6 : 0.25);
  if (lit) s.rect(0, 0, kKeyW, kKeyH, "none", "rx=\"5\" stroke=\"#c8fff4\" stroke-width=\"2\"");
  return s.text();
}

// A key held down: pushed into the board, its shadow gone and its face in shade.
std::string heldKeyArt() {
  Svg s({0, 0, kKeyW + 2, kKeyH + 3});
  s.gradient("key", {"#1c2a2e", "#23343a", "#2e4348"});
  s.rect(1, 2.5, kKeyW - 1, kKeyH - 0.5, "url(#key)", "rx=\"5\"");
  s.edge(2, 4, kKeyH - 1, kKeyW - 2, "#000000", 1.6, 0.45);
  s.rect(1, 2.5, kKeyW - 1, kKeyH - 0.5, "none",
         "rx=\"5\" stroke=\"#8fd0c0\" stroke-width=\"1.2\" opacity=\"0.6\"");
  return s.text();
}

double keyX(int n) {
  int index = n - 1;
  int row = index / 7;
  int count = row < 3 ? 7 : 5;
  return (index % 7 - (count - 1) / 2.0) * kKeyPitchX;
}
double keyY(int n) {
  return kKeyRowY[(n - 1) / 7];
}

std::string keypadBack() {
  Svg s = slateBoard({-190, -130, 380, 264}, {"#22302f", "#131c1e"}, 0.5);
  // The brass surround of the shutter, the lamp's socket and the lever's slot.
  s.rect(kNicheX - 8, kNicheY - 8, kNicheW + 16, kNicheH + 16, "url(#brass)", "rx=\"6\"");
  s.rect(kNicheX, kNicheY, kNicheW, kNicheH, "#0b1012", "rx=\"3\"");
  s.circle(kLampX, kLampY, 15, "url(#brass)");
  s.circle(kLampX, kLampY, 10, "#1a1010");
  s.rect(kLeverX - 7, kLeverTop - 8, 14, kLeverBottom - kLeverTop + 16, "url(#brass)", "rx=\"7\"");
  s.rect(kLeverX - 3, kLeverTop - 4, 6, kLeverBottom - kLeverTop + 8, "#0b1012", "rx=\"3\"");
  return s.text();
}

// Behind the shutter: the niche with its velvet, where the icon waits.
std::string nicheArt() {
  Svg s({kNicheX, kNicheY, kNicheW, kNicheH});
  s.gradient("velvet", {"#2a3a6a", "#121a36"}, true);
  s.rect(kNicheX, kNicheY, kNicheW, kNicheH, "url(#velvet)", "rx=\"3\"");
  s.rect(kNicheX, kNicheY, kNicheW, 10, "#000000", "rx=\"3\" opacity=\"0.4\"");
  s.ellipse(0, kNicheY + kNicheH - 10, 40, 6, "#000000", "opacity=\"0.35\"");
  return s.text();
}

std::string shutterArt() {
  Svg s({0, 0, kNicheW, kNicheH});
  s.gradient("steel", {"#8a9a9c", "#4f5d5f"}, true);
  s.rect(0, 0, kNicheW, kNicheH, "url(#steel)", "rx=\"2\"");
  for (double y = 8; y < kNicheH; y += 8) {
    s.rect(0, y - 1, kNicheW, 1.5, "#20282a", "opacity=\"0.6\"");
    s.rect(0, y + 0.5, kNicheW, 1, "#dfe8e8", "opacity=\"0.35\"");
  }
  s.rect(kNicheW / 2 - 14, kNicheH - 9, 28, 5, "#20282a", "rx=\"2\"");
  return s.text();
}

std::string lampArt(bool green) {
  Svg s({-12, -12, 24, 24});
  s.radial("lamp", {{0, green ? "#c8ffb0" : "#ff9a8a", 1}, {1, green ? "#2a9a3a" : "#8a1a12", 1}});
  s.circle(0, 0, 10, "url(#lamp)");
  s.circle(-3, -3, 3, "#ffffff", "opacity=\"0.6\"");
  return s.text();
}

std::string leverArt() {
  Svg s({-14, -14, 30, 30});
  brassDefs(s);
  s.circle(1.5, 2, 11, "#000000", "opacity=\"0.35\"");
  s.circle(0, 0, 11, "url(#brass)");
  s.circle(-3, -3, 3.5, "#fff3d6", "opacity=\"0.6\"");
  return s.text();
}

// The mechanism on frame f of its run: how far the lever is down and the shutter up, 0 to 1.
double mechanism(int f) {
  if (f <= 1) return 0;
  return ease(std::min(1.0, static_cast<double>(f - 1) / (props::kEnterDone - 1)));
}

void keypadWallCopy(Files& files);

// A key's number as the keypad prints it, its box's top left at (left, top), after whatever
// `child` already says of it.
Child keyNumber(Child child, int n, double left, double top) {
  return child.text("text", std::to_string(n))
      .number("x", left)
      .number("y", top)
      .number("width", kKeyW)
      .number("height", kKeyH)
      .field("mouseEnabled", "false")
      .field("font",
             "{\"size\": 22, \"bold\": true, \"color\": \"#fff3d6\", \"align\": \"center\"}");
}

// The mechanism beside the keys at rest, as the keypad's frame 1 shows it shut: the shutter
// down, the lamp red, the lever up.
void addShutMechanism(std::vector<std::string>& children) {
  children.push_back(
      Art{.file = "lock_keypad_shutter.svg", .x = kNicheX, .y = kNicheY, .frames = "1"}.json());
  children.push_back(
      Art{.file = "lock_keypad_lamp_red.svg", .x = kLampX - 12, .y = kLampY - 12, .frames = "1"}
          .json());
  children.push_back(
      Art{.file = "lock_keypad_lever.svg", .x = kLeverX - 14, .y = kLeverTop - 14, .frames = "1"}
          .json());
}

// The mechanism as its run leaves it, on the keypad's frame 2: the niche bare, the shutter
// rolled up, the lamp green, the lever down.
void addOpenMechanism(std::vector<std::string>& children) {
  children.push_back(
      Art{.file = "lock_keypad_niche.svg", .x = kNicheX, .y = kNicheY, .frames = "2"}.json());
  children.push_back(Art{
      .file = "lock_keypad_shutter.svg", .x = kNicheX, .y = kNicheY, .frames = "2", .scaleY = 0.04}
                         .json());
  children.push_back(
      Art{.file = "lock_keypad_lamp_green.svg", .x = kLampX - 12, .y = kLampY - 12, .frames = "2"}
          .json());
  children.push_back(
      Art{.file = "lock_keypad_lever.svg", .x = kLeverX - 14, .y = kLeverBottom - 14, .frames = "2"}
          .json());
}

void keypad(Files& files) {
  const props::KeypadRow& row = props::kKeypads[0];
  files.art["lock_key.svg"] = keyArt(false);
  files.art["lock_key_lit.svg"] = keyArt(true);
  files.art["lock_key_held.svg"] = heldKeyArt();
  files.art["lock_keypad_back.svg"] = keypadBack();
  files.art["lock_keypad_niche.svg"] = nicheArt();
  files.art["lock_keypad_shutter.svg"] = shutterArt();
  files.art["lock_keypad_lamp_red.svg"] = lampArt(false);
  files.art["lock_keypad_lamp_green.svg"] = lampArt(true);
  files.art["lock_keypad_lever.svg"] = leverArt();

  // The mechanism: the lever comes down, the lamp turns green, the shutter rolls up.
  const int done = props::kEnterDone;
  std::vector<std::string> enter;
  enter.push_back(Art{.file = "lock_keypad_niche.svg", .x = kNicheX, .y = kNicheY}.json());
  enter.push_back(Child()
                      .text("art", "item_icon1.svg")
                      .field("frames", span(2, done))
                      .number("x", -28)
                      .number("y", kNicheY + 4)
                      .number("scale", 0.7)
                      .field("mouseEnabled", "false")
                      .json());
  std::string shutterKeys = "[", leverKeys = "[";
  for (int f = 1; f <= done; ++f) {
    double m = mechanism(f);
    shutterKeys += (f > 1 ? ", " : "") + std::string("{\"frame\": ") + std::to_string(f) +
                   ", \"scaleY\": " + num(std::max(0.04, 1 - m)) + "}";
    leverKeys += (f > 1 ? ", " : "") + std::string("{\"frame\": ") + std::to_string(f) +
                 ", \"y\": " + num(kLeverTop + (kLeverBottom - kLeverTop) * m - 14) + "}";
  }
  enter.push_back(
      Art{.file = "lock_keypad_shutter.svg", .x = kNicheX, .y = kNicheY, .keys = shutterKeys + "]"}
          .json());
  enter.push_back(Art{
      .file = "lock_keypad_lamp_red.svg", .x = kLampX - 12, .y = kLampY - 12, .frames = span(1, 2)}
                      .json());
  enter.push_back(Art{.file = "lock_keypad_lamp_green.svg",
                      .x = kLampX - 12,
                      .y = kLampY - 12,
                      .frames = span(3, done)}
                      .json());
  enter.push_back(Art{.file = "lock_keypad_lever.svg",
                      .x = kLeverX - 14,
                      .y = kLeverTop - 14,
                      .keys = leverKeys + "]"}
                      .json());
  files.symbols.push_back(symbolJson("KeypadEnter", std::string(row.enterClass), done, {}, enter));

  std::vector<std::string> children;
  children.push_back(
      Art{.file = "lock_keypad_back.svg", .x = -190, .y = -130, .frames = span(1, 2)}.json());
  for (int n = 1; n <= props::kKeypadKeys; ++n) {
    std::string symbol = "KeypadKey" + std::to_string(n);
    std::vector<std::string> key;
    // The key's faces on its frames: at rest, lit, held down.
    const std::array<const char*, props::kKeyHeldFrame> faces{"lock_key.svg", "lock_key_lit.svg",
                                                              "lock_key_held.svg"};
    for (int frame = 1; frame <= props::kKeyHeldFrame; ++frame)
      key.push_back(Art{.file = faces[static_cast<std::size_t>(frame - 1)],
                        .x = -kKeyW / 2,
                        .y = -kKeyH / 2,
                        .frames = std::to_string(frame),
                        .takesInput = true}
                        .json());
    key.push_back(keyNumber(Child().text("name", "num"), n, -kKeyW / 2, -kKeyH / 2).json());
    files.symbols.push_back(symbolJson(symbol, "", props::kKeyHeldFrame, {}, key));
    children.push_back(Child()
                           .text("name", "b" + std::to_string(n))
                           .text("symbol", symbol)
                           .field("frames", span(1, 2))
                           .number("x", keyX(n))
                           .number("y", keyY(n))
                           .json());
  }
  children.push_back(
      Child().text("name", "enter").text("symbol", "KeypadEnter").field("frames", "1").json());
  children.push_back(readyLampChild(kNicheX - 46, kNicheY + kNicheH / 2, 22, span(1, 2)).json());
  addOpenMechanism(children);
  children.push_back(Child()
                         .text("name", std::string(row.gives))
                         .text("symbol", "Item_" + std::string(row.barItem))
                         .field("frames", "2")
                         .number("x", 0)
                         .number("y", kNicheY + 32)
                         .number("scale", 0.7)
                         .json());
  files.symbols.push_back(
      symbolJson(std::string(row.symbol), std::string(row.className), 2, {}, children));

  keypadWallCopy(files);
}

// --- The copies of the keypad and the letter panel on their walls ----------------------------

// The brass frame both panels hang in, in their own units, as their close-ups draw it.
std::string panelFrame(double w, double h) {
  Svg s({-w / 2 - 4, -h / 2 - 4, w + 8, h + 10});
  brassDefs(s);
  s.rect(-w / 2 + 3, -h / 2 + 6, w, h, "#000000", "rx=\"8\" opacity=\"0.35\"");
  s.rect(-w / 2, -h / 2, w, h, "url(#brass)", "rx=\"8\"");
  s.edge(-w / 2 + 3, h / 2 - 4, -h / 2 + 3, w / 2 - 4, "#fff3d6", 2, 0.6);
  return s.text();
}

// The keypad's copy on wall "f1" is the close-up's own picture in the keypad's units, which
// the wall scales down: the frame, the keys with their numbers, and the mechanism shut on
// frame 1 or standing open on frame 2 with the icon's copy in the niche while it is there.
void keypadWallCopy(Files& files) {
  const props::LockTwinRow& twin = twinRow("KeypadWallCopy");
  files.art["lock_panel_frame_keypad.svg"] = panelFrame(424, 302);
  std::vector<std::string> children{
      Art{.file = "lock_panel_frame_keypad.svg", .x = -216, .y = -155}.json(),
      Art{.file = "lock_keypad_back.svg", .x = -190, .y = -130}.json()};
  for (int n = 1; n <= props::kKeypadKeys; ++n) {
    children.push_back(
        Art{.file = "lock_key.svg", .x = keyX(n) - kKeyW / 2, .y = keyY(n) - kKeyH / 2}.json());
    children.push_back(keyNumber(Child(), n, keyX(n) - kKeyW / 2, keyY(n) - kKeyH / 2).json());
  }
  addShutMechanism(children);
  addOpenMechanism(children);
  children.push_back(Child()
                         .text("name", std::string(twin.piece.child))
                         .text("symbol", pieceSymbol(twin.piece, true))
                         .field("frames", "2")
                         .number("y", kNicheY + 32)
                         .number("scale", 0.7)
                         .field("mouseEnabled", "false")
                         .json());
  files.symbols.push_back(
      symbolJson(std::string(twin.symbol), std::string(twin.className), 2, {}, children));
}

// The letter panel as wall "f2" shows it beside the exit: its close-up's picture, the display
// empty, as every visit starts it.
void letterPanelWallCopy(Files& files) {
  files.art["lock_panel_frame_letters.svg"] = panelFrame(416, 300);
  std::vector<std::string> children{
      Art{.file = "lock_panel_frame_letters.svg", .x = -212, .y = -154}.json(),
      Art{.file = "lock_letters_back.svg", .x = -190, .y = -136}.json()};
  for (int k = 1; k <= props::kLetterKeys; ++k) {
    std::string file = "lock_letter_" + std::string(1, static_cast<char>('a' + k - 1)) + ".svg";
    children.push_back(
        Art{.file = file, .x = letterKeyX(k) - kLetterKey / 2, .y = letterKeyY(k) - kLetterKey / 2}
            .json());
  }
  files.symbols.push_back(symbolJson("LetterPanelWallCopy", "", 1, {}, children));
}

// --- Clues ----------------------------------------------------------------------------------

// The word of cupboard 2's lock as the tile field lights it once the right 65 tiles are gone:
// written across the field's band of rows that holds no crossed cell, so every stroke lies on a
// cell that was cleared and the five tiles left standing cover none of it. Drawn in the
// field's units, its origin the top left of the board.
std::string jaggyClue() {
  const props::TileFieldRow& field = props::kTileField;
  const double cell = field.cell, w = field.columns * cell, h = field.rows * cell;
  const double top = (field.wordTop - 1) * cell, bottom = field.wordBottom * cell;
  const double height = (bottom - top) * 0.7, pitch = w / 5.2;
  Svg s({0, 0, w, h});
  const std::string word(lockRow(4).code);
  // A wide amber stroke under the bright one: the letters glow on the dark board.
  locks::line(s, word, w / 2, (top + bottom) / 2, height, pitch, "#7a5418", 0.26);
  locks::line(s, word, w / 2, (top + bottom) / 2, height, pitch, "#ffe6a0", 0.14);
  return s.text();
}

// The three codes of the small locks, each beside a drawing of its lock: for the solved
// rotation puzzle to show.
std::string lockCodesClue() {
  constexpr double w = 240, h = 220, rowH = 70;
  Svg s({0, 0, w, h});
  s.gradient("paper", {"#f6ecd2", "#e2d2aa"});
  s.gradient("steel", {"#7a8a8c", "#354042"});
  s.gradient("lacquer", {"#c4504a", "#6a1c1a"});
  s.gradient("ochre", {"#d6aa58", "#6a4f1c"});
  brassDefs(s);
  s.rect(0, 0, w, h, "url(#paper)", "rx=\"6\"");
  s.rect(4, 4, w - 8, h - 8, "none",
         "rx=\"4\" stroke=\"#8a6424\" stroke-width=\"1.5\" opacity=\"0.6\"");
  for (int i = 0; i < 3; ++i) {
    double cy = 10 + rowH * (i + 0.5);
    double ix = 44;
    switch (i) {
      case 0:  // the wall safe
        s.rect(ix - 26, cy - 22, 52, 44, "url(#steel)", "rx=\"3\"");
        s.rect(ix - 15, cy - 14, 30, 10, "url(#brass)", "rx=\"2\"");
        s.circle(ix, cy + 10, 6, "none", "stroke=\"url(#brass)\" stroke-width=\"2.5\"");
        break;
      case 1:  // the red box
        s.rect(ix - 22, cy - 26, 44, 8, "#9c3530", "rx=\"2\"");
        s.rect(ix - 20, cy - 18, 40, 44, "url(#lacquer)", "rx=\"2\"");
        s.rect(ix - 14, cy - 6, 28, 10, "url(#brass)", "rx=\"2\"");
        break;
      default:  // the strongbox
        s.path("M" + num(ix - 30) + " " + num(cy - 4) + "V" + num(cy - 12) + "Q" + num(ix) + " " +
                   num(cy - 30) + " " + num(ix + 30) + " " + num(cy - 12) + "V" + num(cy - 4) + "Z",
               "fill=\"url(#ochre)\"");
        s.rect(ix - 30, cy - 4, 60, 26, "url(#ochre)", "rx=\"2\"");
        s.rect(ix - 12, cy + 2, 24, 10, "url(#brass)", "rx=\"2\"");
        break;
    }
    std::string code(lockRow(i + 1).code);
    locks::line(s, code, 160, cy, 34, 38, "#1b2a33", 0.15);
  }
  return s.text();
}

void clues(Files& files) {
  files.art["clue_jaggy.svg"] = jaggyClue();
  files.art["clue_lock_codes.svg"] = lockCodesClue();
  const props::TileFieldRow& field = props::kTileField;
  files.symbols.push_back(symbolJson("ClueJaggy", "", 1, {},
                                     {Art{.file = "clue_jaggy.svg",
                                          .x = -field.columns * field.cell / 2,
                                          .y = -field.rows * field.cell / 2}
                                          .json()}));
  files.symbols.push_back(
      symbolJson("ClueLockCodes", "", 1, {},
                 {Art{.file = "clue_lock_codes.svg", .x = -120, .y = -110}.json()}));
}

Files build() {
  Files files;
  emblemArts(files);
  readyLamp(files);
  glint(files);
  safe(files);
  redBox(files);
  strongbox(files);
  doorPlates(files);
  letterPanel(files);
  keypad(files);
  letterPanelWallCopy(files);
  clues(files);
  return files;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  return tools::writeGeneratedAssets(argc, argv, "locks", "locks.json", tools::build());
}
