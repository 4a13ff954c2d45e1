// Draws the four colour wheels of the plate and writes their timelines.
//
//   colour_wheels ASSET_DIR
//
// writes ASSET_DIR/timelines/colour_wheels.json (one clip a wheel, ColourWheel1..4) and the art
// they show, ASSET_DIR/art/cw_*.svg: a brass rim for each wheel with its ten faces around it,
// the ten faces that flip over in the wheel's window, and the ring that travels round the rim
// to the face in the window. Frames, labels and the faces of every position come from the
// game's own tables (world/colour_wheels.hpp); the look is drawn here. The output is
// deterministic: a test regenerates it and compares it with the committed files byte for byte.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "tools/common/generated_assets.hpp"
#include "tools/common/svg.hpp"
#include "tools/common/timeline.hpp"
#include "world/colour_wheels.hpp"

namespace tools {
namespace {

using world::ColourWheelRow;
using world::Face;

// --- The faces ------------------------------------------------------------------------------

// A face's colour and its symbol, drawn in a box of -10..10 about the face's centre. The first
// four are the colours and symbols of the colour paper.
struct FaceLook {
  Face face;
  const char* name;
  const char* colour;
  const char* ink;  // the symbol's fill: light on dark colours, dark on the white face
  std::string symbol;
};

std::string polygon(int points, double outer, double inner, double turn) {
  std::string d;
  int corners = inner > 0 ? points * 2 : points;
  for (int i = 0; i < corners; ++i) {
    double r = inner > 0 && i % 2 ? inner : outer;
    double a = -std::numbers::pi / 2 + turn + 2 * std::numbers::pi * i / corners;
    d += (i ? "L" : "M") + num(r * std::cos(a)) + " " + num(r * std::sin(a));
  }
  return d + "Z";
}

const std::vector<FaceLook>& faceLooks() {
  static const std::vector<FaceLook> looks{
      {Face::Red, "red", "#c0392b", "#fff8e6", "M0 -9L7 0L0 9L-7 0Z"},
      {Face::Orange, "orange", "#e07b24", "#fff8e6", polygon(5, 9, 3.8, 0)},
      {Face::Yellow, "yellow", "#e2b21c", "#fff8e6",
       "M-3.2 -8.5H3.2V-3.2H8.5V3.2H3.2V8.5H-3.2V3.2H-8.5V-3.2H-3.2Z"},
      {Face::Green, "green", "#2e8b57", "#fff8e6", "M0 -8.5L8.5 8H-8.5Z"},
      {Face::Teal, "teal", "#1f9e9a", "#fff8e6", polygon(6, 8.5, 0, std::numbers::pi / 6)},
      {Face::Blue, "blue", "#2f6fb3", "#fff8e6", "M-8 0A8 8 0 1 0 8 0A8 8 0 1 0 -8 0Z"},
      {Face::Purple, "purple", "#7d4ca8", "#fff8e6", "M-6.5 -6.5H6.5V6.5H-6.5Z"},
      {Face::Pink, "pink", "#e27fb0", "#fff8e6",
       "M0 8C-3 5 -9 1.5 -9 -3C-9 -7 -5 -9 -2.5 -7.5C-1.2 -6.8 -0.4 -5.8 0 -4.8C0.4 -5.8 1.2 "
       "-6.8 2.5 -7.5C5 -9 9 -7 9 -3C9 1.5 3 5 0 8Z"},
      {Face::White, "white", "#f2ede0", "#1b2a33",
       "M2 -8.5A8.5 8.5 0 1 0 8.5 3A6.8 6.8 0 1 1 2 -8.5Z"},
      {Face::Black, "black", "#2a2a2e", "#fff8e6", "M2 -9L-5.5 1.5H-0.5L-2 9L5.5 -1.5H0.5Z"},
  };
  return looks;
}

const FaceLook& look(Face face) {
  for (const FaceLook& l : faceLooks())
    if (l.face == face) return l;
  std::cerr << "colour_wheels: a face has no look\n";
  std::exit(1);
}

// A face drawn as a coloured disc of radius `r` with its symbol, centred on (cx, cy).
void faceDisc(Svg& svg, const FaceLook& l, double cx, double cy, double r, double stroke) {
  double s = r / 10 * 0.78;
  svg.circle(cx, cy, r, l.colour, "stroke=\"#1b2a33\" stroke-width=" + quote(num(stroke)));
  svg.path(l.symbol, "fill=" + quote(l.ink) +
                         " stroke=\"#1b2a33\" stroke-width=" + quote(num(stroke * 0.8 / s)) +
                         " stroke-linejoin=\"round\" transform=\"" + translate(cx, cy, s) + "\"");
}

// A picture `size` square, drawn from its top left.
Svg square(double size) {
  return Svg({0, 0, size, size}, Origin::TopLeft);
}

// --- The wheel's shape ----------------------------------------------------------------------

constexpr double kRim = 54;      // the brass rim's radius
constexpr double kRing = 41;     // where the faces stand round the rim
constexpr double kSpot = 8;      // a face on the rim
constexpr double kWindow = 26;   // the window in the middle
constexpr double kFace = 24;     // half the size of the face in the window
constexpr double kMarker = 14;   // half the size of the travelling ring
constexpr double kArtHalf = 62;  // half the rim art, shadow included

// Where position `at` (0 for position 1; fractions on the way) stands round the rim: position 1
// at the top, the others clockwise.
std::pair<double, double> onRing(double at) {
  double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * at / 10;
  return {kRing * std::cos(a), kRing * std::sin(a)};
}

std::string rimArt(const world::PlateWheel& wheel) {
  Svg s = square(2 * kArtHalf);
  s.linear("brass", kBrass);
  double c = kArtHalf;
  s.circle(c + 4, c + 5, kRim, "#000", "opacity=\"0.16\"");
  s.circle(c + 2.5, c + 3, kRim, "#000", "opacity=\"0.22\"");
  s.circle(c, c, kRim, "url(#brass)", "stroke=\"#5e4315\" stroke-width=\"1.5\"");
  s.circle(c, c, kRim - 5, "#22363d", "stroke=\"#7d5a20\" stroke-width=\"1\"");
  for (int i = 0; i < 10; ++i) {
    auto [x, y] = onRing(i);
    faceDisc(s, look(wheel.faces[i]), c + x, c + y, kSpot, 1.2);
  }
  s.circle(c, c, kWindow + 3, "url(#brass)", "stroke=\"#5e4315\" stroke-width=\"1\"");
  s.circle(c, c, kWindow, "#14232a");
  s.circle(c, c - kWindow + 3, 1.5, "#f6e3a2", "opacity=\"0.7\"");
  return s.text();
}

std::string faceArt(const FaceLook& l) {
  Svg s = square(2 * kFace);
  faceDisc(s, l, kFace, kFace, kFace - 1.5, 2);
  s.path("M" + num(kFace - 14) + " " + num(kFace - 12) + "A16 16 0 0 1 " + num(kFace + 12) + " " +
             num(kFace - 15),
         "fill=\"none\" stroke=\"#fff\" stroke-width=\"2.5\" stroke-linecap=\"round\" "
         "opacity=\"0.35\"");
  return s.text();
}

std::string markerArt() {
  Svg s = square(2 * kMarker);
  s.circle(kMarker, kMarker, 11, "none", "stroke=\"#1b2a33\" stroke-width=\"5\"");
  s.circle(kMarker, kMarker, 11, "none", "stroke=\"#ffe79a\" stroke-width=\"2.6\"");
  return s.text();
}

// --- Timelines ------------------------------------------------------------------------------

struct Key {
  int frame;
  std::string fields;
};

std::string keysJson(const std::vector<Key>& keys) {
  std::string s = "[";
  for (std::size_t i = 0; i < keys.size(); ++i)
    s += std::string(i ? ", " : "") + "{\"frame\": " + std::to_string(keys[i].frame) +
         keys[i].fields + "}";
  return s + "]";
}

// How far the wheel is between its positions on frame f: 0 at rest on position 1, 4.5 half way
// through turn 5, 10 at the end of turn 10.
double progress(const ColourWheelRow& row, int f) {
  for (int turn = row.positions; turn >= 1; --turn) {
    int from = row.restFrame(turn), to = row.turnEnd(turn);
    if (f >= from) return turn - 1 + std::min(1.0, double(f - from) / (to - from));
  }
  return 0;
}

std::string wheelJson(const world::PlateWheel& wheel, int number) {
  const ColourWheelRow& row = *world::colourWheelRow(wheel.className);
  int total = row.totalFrames();
  std::vector<std::string> children;
  children.push_back(Child()
                         .art("cw_rim_" + std::string(wheel.instance) + ".svg")
                         .at(-kArtHalf, -kArtHalf)
                         .still()
                         .json());
  // The face in the window flips over half way through each turn: the old face narrows to
  // nothing, then the new one widens. Each face is a child for the frames it shows.
  auto flipScale = [&](int f, int position) {
    double p = progress(row, f);
    double shown = p - (position - 1);  // 0 at rest on it, -0.5..0 arriving, 0..0.5 leaving
    if (position == 1 && p >= 9.5) shown = p - 10;
    double s = 1 - 2 * std::abs(shown);
    return std::max(0.04, ease(std::clamp(s, 0.0, 1.0)));
  };
  auto faceChild = [&](int position, int first, int last) {
    const FaceLook& l = look(wheel.faces[position - 1]);
    std::vector<Key> keys;
    for (int f = first; f <= last; ++f) {
      double s = flipScale(f, position);
      keys.push_back({f, ", \"x\": " + num(-kFace * s) + ", \"scaleX\": " + num(s)});
    }
    children.push_back(Child()
                           .art(std::string("cw_face_") + l.name + ".svg")
                           .frames(first, last)
                           .at(-kFace, -kFace)
                           .still()
                           .keys(keysJson(keys))
                           .json());
  };
  // The first frame of each turn on which the new face shows.
  auto flipAt = [&](int turn) {
    for (int f = row.restFrame(turn);; ++f)
      if (progress(row, f) >= turn - 0.5) return f;
  };
  faceChild(1, 1, flipAt(1) - 1);
  for (int position = 2; position <= row.positions; ++position)
    faceChild(position, flipAt(position - 1), flipAt(position) - 1);
  faceChild(1, flipAt(row.positions), total);
  // The ring that travels round the rim to the face in the window.
  std::vector<Key> ring;
  for (int f = 1; f <= total; ++f) {
    double p = progress(row, f);
    double whole = std::floor(p);
    auto [x, y] = onRing(whole + ease(p - whole));
    ring.push_back({f, ", \"x\": " + num(x - kMarker) + ", \"y\": " + num(y - kMarker)});
  }
  children.push_back(
      Child().art("cw_marker.svg").frames(1, total).still().keys(keysJson(ring)).json());
  // A picture takes no taps: the wheel takes them through an invisible disc-sized area.
  children.push_back(Child()
                         .text("rect", "#ffffff00")
                         .at(-kRim, -kRim)
                         .size(2 * kRim, 2 * kRim)
                         .frames(1, total)
                         .json());

  std::map<std::string, int> labels;
  for (int j = 1; j <= row.positions; ++j) {
    labels[world::positionLabel(j)] = row.restFrame(j);
    labels[world::turnLabel(j)] = row.turnStart(j);
  }
  return symbolJson("ColourWheel" + std::to_string(number), row.className, total, labels, children);
}

GeneratedAssets build() {
  GeneratedAssets assets;
  for (std::size_t i = 0; i < world::kPlateWheels.size(); ++i) {
    const world::PlateWheel& wheel = world::kPlateWheels[i];
    assets.art["cw_rim_" + std::string(wheel.instance) + ".svg"] = rimArt(wheel);
    assets.symbols.push_back(wheelJson(wheel, static_cast<int>(i) + 1));
  }
  for (const FaceLook& l : faceLooks())
    assets.art[std::string("cw_face_") + l.name + ".svg"] = faceArt(l);
  assets.art["cw_marker.svg"] = markerArt();
  return assets;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  return tools::writeGeneratedAssets(argc, argv, "colour_wheels", "colour_wheels.json",
                                     tools::build());
}
