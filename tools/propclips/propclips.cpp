// Writes the timelines of the props that are not containers, and the art they share a shape in.
//
//   propclips ASSET_DIR
//
// writes ASSET_DIR/timelines/propclips.json and ASSET_DIR/art/pc_*.svg. Frame numbers, labels,
// named children and their frames come from the game's own rows (props/step_chains.hpp,
// props/reveals.hpp, props/holders.hpp, props/item_copies.hpp, props/pointer_feedback.hpp);
// where each thing stands and how it moves is the look below. The hand-drawn art the clips show
// lies beside the generated art in assets/art. The output is deterministic: a test regenerates
// it and compares it with the committed files byte for byte.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "props/answer_signs.hpp"
#include "props/holders.hpp"
#include "props/item_copies.hpp"
#include "props/pointer_feedback.hpp"
#include "props/ready_lamp.hpp"
#include "props/reveals.hpp"
#include "props/rotation.hpp"
#include "props/step_chains.hpp"
#include "tools/common/generated_assets.hpp"
#include "tools/common/ready_lamp_child.hpp"
#include "tools/common/svg.hpp"
#include "tools/common/timeline.hpp"

namespace tools {
namespace {

using namespace props;

// --- Numbers and text ------------------------------------------------------------------------

// Where frame f lies in the run from `first` to `last`, eased: 0 at first, 1 at last.
double along(int f, int first, int last) {
  if (last <= first) return f >= last ? 1 : 0;
  return ease(std::clamp(static_cast<double>(f - first) / (last - first), 0.0, 1.0));
}

// --- SVG -----------------------------------------------------------------------------------

// The soft double shadow every object of the game casts to the lower right.
void shadow(Svg& s, const std::string& d, const std::string& transform, double size) {
  s.path(d, "fill=\"#000\" opacity=\"0.16\" transform=\"translate(" + num(size * 0.044) + " " +
                num(size * 0.06) + ") " + transform + "\"");
  s.path(d, "fill=\"#000\" opacity=\"0.22\" transform=\"translate(" + num(size * 0.0275) + " " +
                num(size * 0.0375) + ") " + transform + "\"");
}

// --- Digits --------------------------------------------------------------------------------

// A stroke for each digit in a 10 by 16 box, drawn with round caps: clear at any size.
const char* digitStroke(char digit) {
  switch (digit) {
    case '0':
      return "M5 0C1.2 0 0 4 0 8C0 12 1.2 16 5 16C8.8 16 10 12 10 8C10 4 8.8 0 5 0Z";
    case '1':
      return "M2 3.4L6 0V16M2 16H10";
    case '2':
      return "M0.6 3.6C1.2 1.2 3 0 5.2 0C8 0 9.8 1.8 9.8 4.3C9.8 7.2 7.2 9 4.4 11.2L0.2 16H10";
    case '3':
      return "M0.6 2.2C2 0.6 3.4 0 5 0C7.9 0 9.5 1.8 9.5 4C9.5 6.3 7.5 7.6 4.6 7.6C7.9 7.6 10 9.2 "
             "10 11.8C10 14.5 7.8 16 5 16C3 16 1.3 15.2 0 13.8";
    case '4':
      return "M7.4 16V0L0 11H10";
    case '5':
      return "M9.4 0H1.6L0.9 7C2 6.3 3.4 6 5 6C8 6 10 7.8 10 10.8C10 14 7.8 16 4.8 16C2.8 16 1.2 "
             "15.2 0 14";
    case '6':
      return "M8.8 1C7.8 0.3 6.6 0 5.4 0C2 0 0 3.5 0 9C0 13.5 2 16 5 16C8 16 10 14 10 11C10 8 8 "
             "6.2 "
             "5.2 6.2C3 6.2 1.2 7.4 0.2 9.2";
    case '7':
      return "M0 0H10L3.6 16";
    case '8':
      return "M5 7.4C2.2 7.4 0.6 5.9 0.6 3.8C0.6 1.5 2.5 0 5 0C7.5 0 9.4 1.5 9.4 3.8C9.4 5.9 7.8 "
             "7.4 "
             "5 7.4C1.8 7.4 0 9.2 0 11.6C0 14.3 2.2 16 5 16C7.8 16 10 14.3 10 11.6C10 9.2 8.2 7.4 "
             "5 "
             "7.4Z";
    case '9':
      return "M9.8 6.8C8.8 8.6 7 9.8 4.8 9.8C2 9.8 0 8 0 5C0 2 2 0 5 0C8 0 10 2.5 10 7C10 12.5 8 "
             "16 "
             "4.6 16C3.4 16 2.2 15.7 1.2 15";
  }
  return "";
}

// A digit `height` tall with its centre at (cx, cy).
void digit(Svg& s, char d, double cx, double cy, double height, const std::string& colour,
           double weight = 2.2) {
  double k = height / 16;
  s.path(digitStroke(d), "fill=\"none\" stroke=" + quote(colour) +
                             " stroke-width=" + quote(num(weight)) +
                             " stroke-linecap=\"round\" stroke-linejoin=\"round\" transform=\"" +
                             translate(cx - 5 * k, cy - 8 * k, k) + "\"");
}

// --- The cat: one silhouette, cut in three pieces ------------------------------------------

// In cat units: the whole cat spans x 13..95 and y 2.5..99.
const char* kCatHead =
    "M24 45C16 41 13 33 15 25C16 21 18 18 20 16L19 4C19 3 20 2.5 21 3.2L30 10.5C33 9.6 37 9.6 40 "
    "10.5L48 3.6C49 2.9 50 3.3 50 4.4L50 17C53 22 53 30 50 37C48 41 46 44 44 46Q34 51 24 45Z";
const char* kCatBody =
    "M24 45Q34 51 44 46C57 52 68 63 72 77C74 85 73 92 70 97L21 97C18.5 97 18 94 20 92.5C20.5 85 "
    "19.5 76 20 68C20.5 58 22 50 24 45Z";
const char* kCatTail =
    "M70 97C82 99 93 94 94 82C95 72 90 64 84 62C81 61 79.5 64 81.5 66C86 69.5 87.5 77 84.5 83C81.5 "
    "88 77 89.5 72.875 88.125C72.5 91.5 71.5 94.5 70 97Z";
const char* kCatWhole =
    "M24 45C16 41 13 33 15 25C16 21 18 18 20 16L19 4C19 3 20 2.5 21 3.2L30 10.5C33 9.6 37 9.6 40 "
    "10.5L48 3.6C49 2.9 50 3.3 50 4.4L50 17C53 22 53 30 50 37C48 41 46 44 44 46C57 52 68 63 72 "
    "77C73 81 73.25 84.75 72.875 88.125C77 89.5 81.5 88 84.5 83C87.5 77 86 69.5 81.5 66C79.5 64 81 "
    "61 84 62C90 64 95 72 94 82C93 94 82 99 70 97L21 97C18.5 97 18 94 20 92.5C20.5 85 19.5 76 20 "
    "68C20.5 58 22 50 24 45Z";
// The cuts between the pieces, and the face.
const char* kCatCuts = "M24 45Q34 51 44 46M72.875 88.125C72.5 91.5 71.5 94.5 70 97";
const char* kCatFace =
    "M22 26C24 24.5 26 24.5 28 26M37 26C39 24.5 41 24.5 43 26M32 32L34 34L36 32M24 36L14 35M24 "
    "38L15 "
    "40M43 36L53 35M43 38L52 40";

struct CatPiece {
  const char* path;
  Box bounds;  // in cat units
};
const CatPiece kPieces[3] = {{kCatHead, {13, 2.5, 40, 46}},
                             {kCatBody, {18, 44, 56, 53.5}},
                             {kCatTail, {69.5, 61, 25.5, 38.5}}};

// The transform that fits a box of cat units into `target`, centred.
std::string fitCat(const Box& cat, const Box& target) {
  double k = std::min(target.w / cat.w, target.h / cat.h);
  double x = target.x + (target.w - cat.w * k) / 2 - cat.x * k;
  double y = target.y + (target.h - cat.h * k) / 2 - cat.y * k;
  return translate(x, y, k);
}

void ebonyDefs(Svg& s) {
  s.linear("ebony", {{0, "#5d6a72"}, {0.35, "#2a3136"}, {1, "#0d1012"}});
}

// A piece as it lies in the bar: polished ebony with a gold edge and a pale halo, so that it
// reads on the bar's dark felt. It fits the slot's felt, y 15 to 69 of the item's 80.
std::string pieceItem(int i) {
  Svg s({0, 0, 80, 80});
  ebonyDefs(s);
  const CatPiece& p = kPieces[i];
  std::string t = fitCat(p.bounds, {10, 18, 60, 44});
  double k = std::min(60 / p.bounds.w, 44 / p.bounds.h);
  shadow(s, p.path, t, 80);
  s.path(p.path, "fill=\"none\" stroke=\"#fff3d6\" stroke-width=\"" + num(5 / k) +
                     "\" stroke-linejoin=\"round\" opacity=\"0.35\" transform=\"" + t + "\"");
  s.path(p.path, "fill=\"url(#ebony)\" transform=\"" + t + "\"");
  s.path(p.path, "fill=\"none\" stroke=\"#e8c36a\" stroke-width=\"" + num(1.8 / k) +
                     "\" stroke-linejoin=\"round\" transform=\"" + t + "\"");
  if (i == 0) {
    s.path(kCatFace, "fill=\"none\" stroke=\"#e8c36a\" stroke-width=\"" + num(1.3 / k) +
                         "\" stroke-linecap=\"round\" opacity=\"0.8\" transform=\"" + t + "\"");
  }
  return s.text();
}

// The cat board in its own units: 300 by 290, its centre at the origin (stage 400, 190). The
// cat is drawn in its own units at 2.5 times with their origin at (-135, -132.5), stage 265,
// 57.5: where the piece slots of tools/slots set each piece.
const Box kBoard{-150, -145, 300, 290};
constexpr double kBoardCatX = -135, kBoardCatY = -132.5, kBoardCatScale = 2.5;

// The board itself: slate in a brass frame, the cat's outline scored in it with its two cuts.
std::string catBoard() {
  Svg s(kBoard);
  s.linear("brass", kBrass);
  s.linear("slate", {{0, "#43575e"}, {1, "#1c292e"}});
  s.rectAttrs(-150, -145, 300, 290, "rx=\"8\" fill=\"url(#brass)\"");
  s.rect(-150, -145, 300, 2, "#fff3d6", "opacity=\"0.6\"");
  s.rectAttrs(-140, -135, 280, 270, "rx=\"5\" fill=\"url(#slate)\"");
  s.rect(-140, -135, 280, 6, "#000", "opacity=\"0.3\"");
  for (double x : {-132.0, 132.0})
    for (double y : {-127.0, 127.0}) s.circle(x, y, 3, "#d9b35a");
  std::string t = translate(kBoardCatX, kBoardCatY, kBoardCatScale);
  double k = kBoardCatScale;
  s.path(kCatWhole, "fill=\"#0f181c\" opacity=\"0.55\" transform=\"" + t + "\"");
  s.path(kCatWhole, "fill=\"none\" stroke=\"#fff3d6\" stroke-width=\"" + num(2.4 / k) +
                        "\" stroke-linejoin=\"round\" opacity=\"0.75\" transform=\"" + t + "\"");
  s.path(kCatCuts, "fill=\"none\" stroke=\"#fff3d6\" stroke-width=\"" + num(1.6 / k) +
                       "\" opacity=\"0.55\" transform=\"" + t + "\"");
  return s.text();
}

// A piece set in the board, at its place in the cat, board-sized: drawn as the slots draw it,
// so that the whole cat swings open as it was set in.
std::string boardPiece(int i) {
  Svg s(kBoard);
  s.linear("black", {{0, "#3b4246"}, {0.45, "#16191b"}, {1, "#08090a"}});
  std::string t = translate(kBoardCatX, kBoardCatY, kBoardCatScale);
  const CatPiece& p = kPieces[i];
  s.path(p.path, "fill=\"url(#black)\" transform=\"" + t + "\"");
  s.path(p.path,
         "fill=\"none\" stroke=\"#d8b466\" stroke-width=\"0.7\" stroke-linejoin=\"round\" "
         "transform=\"" +
             t + "\"");
  return s.text();
}

// The item `Black`: the little slate frame with the cat's outline; the pieces placed so far are
// drawn over it by the bar (its children p1, p2, p3).
const Box kBlackCat{24, 21, 32, 38};
std::string blackItem() {
  Svg s({0, 0, 80, 80});
  s.linear("brass", kBrass);
  s.linear("slate", {{0, "#4a5f66"}, {1, "#22323a"}});
  std::string frame = "M17 16H63V64H17Z";
  shadow(s, frame, "", 80);
  s.path(frame, "fill=\"url(#brass)\"");
  s.rect(20, 19, 40, 42, "url(#slate)");
  std::string t = fitCat({13, 2.5, 82, 96.5}, kBlackCat);
  double k = std::min(kBlackCat.w / 82, kBlackCat.h / 96.5);
  s.path(kCatWhole, "fill=\"#132026\" opacity=\"0.7\" transform=\"" + t + "\"");
  s.path(kCatWhole, "fill=\"none\" stroke=\"#fff3d6\" stroke-width=\"" + num(1.4 / k) +
                        "\" stroke-linejoin=\"round\" opacity=\"0.8\" transform=\"" + t + "\"");
  return s.text();
}

std::string blackPart(int i) {
  Svg s({0, 0, 80, 80});
  ebonyDefs(s);
  std::string t = fitCat({13, 2.5, 82, 96.5}, kBlackCat);
  double k = std::min(kBlackCat.w / 82, kBlackCat.h / 96.5);
  s.path(kPieces[i].path, "fill=\"url(#ebony)\" transform=\"" + t + "\"");
  s.path(kPieces[i].path, "fill=\"none\" stroke=\"#e8c36a\" stroke-width=\"" + num(1.2 / k) +
                              "\" stroke-linejoin=\"round\" transform=\"" + t + "\"");
  return s.text();
}

// The golden cat on its round plinth, the `Animal`: 72 by 54 in the bar.
std::string animalItem() {
  Svg s({0, 0, 80, 80});
  s.linear("gold", {{0, "#fff0b8"}, {0.4, "#e0b24e"}, {1, "#8a5e16"}});
  s.linear("plinthTop", {{0, "#c08a55"}, {1, "#94603a"}});
  s.linear("plinthSide", {{0, "#6e4227"}, {1, "#442816"}});
  s.path("M40 63.5m-24 0a24 4.5 0 1 0 48 0a24 4.5 0 1 0 -48 0", "fill=\"#000\" opacity=\"0.3\"");
  s.path("M17 60H63V63C63 65 58 67 40 67C22 67 17 65 17 63Z", "fill=\"url(#plinthSide)\"");
  s.path("M40 60m-23 0a23 4 0 1 0 46 0a23 4 0 1 0 -46 0", "fill=\"url(#plinthTop)\"");
  std::string t = fitCat({13, 2.5, 82, 96.5}, {22, 13, 40, 47});
  double k = std::min(40 / 82.0, 47 / 96.5);
  s.path(kCatWhole, "fill=\"#000\" opacity=\"0.22\" transform=\"translate(1.5 1) " + t + "\"");
  s.path(kCatWhole, "fill=\"url(#gold)\" transform=\"" + t + "\"");
  s.path(kCatWhole, "fill=\"none\" stroke=\"#6b4a18\" stroke-width=\"" + num(1 / k) +
                        "\" stroke-linejoin=\"round\" transform=\"" + t + "\"");
  s.path(kCatFace, "fill=\"none\" stroke=\"#6b4a18\" stroke-width=\"" + num(0.9 / k) +
                       "\" stroke-linecap=\"round\" transform=\"" + t + "\"");
  s.path("M16 30C15 22 17 17 21 15", "fill=\"none\" stroke=\"#fff8dc\" stroke-width=\"" +
                                         num(2 / k) + "\" opacity=\"0.6\" transform=\"" + t + "\"");
  return s.text();
}

// --- The watch -----------------------------------------------------------------------------

constexpr int kWatchFrames = 10;
constexpr double kWatchR = 70;          // the face's radius in the watch's units
constexpr double kWatchDialTicks = 60;  // where the ring of ticks starts, from the centre

// The hands on frame f: they sweep on and come to rest at 09:34. The minute hand is long and
// thin and reaches into the ring of sixty ticks, where it stops exactly on the 34th; the hour
// hand is short and broad, just past the 9.
std::string watchHands(int f) {
  // From ten to nine on to 09:34, slowing as the spring runs out.
  double minutes = 50 + 44 * along(f, 1, kWatchFrames);
  double minuteAngle = minutes / 60 * 360;
  double hourAngle = (8 + minutes / 60) / 12 * 360;
  Svg s({-kWatchR, -kWatchR, 2 * kWatchR, 2 * kWatchR});
  auto hand = [&](const std::string& d, double angle, const char* colour) {
    s.path(d, "fill=\"#000\" opacity=\"0.25\" transform=\"translate(1.5 2) rotate(" + num(angle) +
                  ")\"");
    s.path(d, "fill=" + quote(colour) + " transform=\"rotate(" + num(angle) + ")\"");
  };
  // A broad spade for the hours, a needle with a short tail for the minutes.
  hand("M-5.5 6L-5.5 -14L0 -31L5.5 -14L5.5 6Z", hourAngle, "#1b2a33");
  hand("M-2 9L-1.5 -48L0 -" + num(kWatchDialTicks + 3) + "L1.5 -48L2 9Z", minuteAngle, "#9c2a22");
  s.circle(0, 0, 5, "#c99a45", "stroke=\"#5e4115\" stroke-width=\"1\"");
  return s.text();
}

// The watch's dial: sixty ticks, the hours in figures and, engraved above the centre, the
// time it stopped at, so the four digits of the tin's lock can be read at a glance.
std::string watchDial() {
  Svg s({-kWatchR, -kWatchR, 2 * kWatchR, 2 * kWatchR});
  const std::string ink = "#1b2a33";
  for (int i = 0; i < 60; ++i) {
    double a = i * M_PI / 30;
    bool five = i % 5 == 0;
    double inner = five ? kWatchDialTicks - 5 : kWatchDialTicks;
    s.path("M" + num(inner * std::sin(a)) + " " + num(-inner * std::cos(a)) + "L" +
               num(66 * std::sin(a)) + " " + num(-66 * std::cos(a)),
           "stroke=" + quote(ink) + " stroke-width=" + quote(num(five ? 2.8 : 1.3)) +
               " stroke-linecap=\"round\"");
  }
  for (int h = 1; h <= 12; ++h) {
    double a = h * M_PI / 6, r = 44;
    std::string figure = std::to_string(h);
    double cx = r * std::sin(a), cy = -r * std::cos(a), pitch = 6.6;
    for (std::size_t i = 0; i < figure.size(); ++i)
      digit(s, figure[i],
            cx + (static_cast<double>(i) - (static_cast<double>(figure.size()) - 1) / 2.0) * pitch,
            cy, 10, ink, 2);
  }
  s.rectAttrs(-25, -30, 50, 17,
              "rx=\"3\" fill=\"#efe2c2\" stroke=\"#8a6424\" stroke-width=\"1.2\"");
  const char time[] = "0934";
  const double xs[] = {-16, -8.5, 8.5, 16};
  for (int i = 0; i < 4; ++i) digit(s, time[i], xs[i], -21.5, 11, ink, 2.1);
  s.circle(0, -24.3, 1.3, ink);
  s.circle(0, -18.7, 1.3, ink);
  return s.text();
}

// --- Cards with digits -----------------------------------------------------------------------

// The red envelope's card: five number wheels, each showing its digit in a window.
std::string redCard() {
  Svg s({-130, -75, 260, 150});
  s.linear("card", {{0, "#fff6dc"}, {1, "#ecd9ab"}});
  s.linear("brass", kBrass);
  s.rectAttrs(-128, -73, 256, 146,
              "rx=\"6\" fill=\"url(#card)\" stroke=\"#9c2a22\" stroke-width=\"3\"");
  s.rectAttrs(-120, -65, 240, 130, "rx=\"4\" fill=\"none\" stroke=\"#9c2a22\" stroke-width=\"1\"");
  const char digits[] = "37593";
  for (int i = 0; i < 5; ++i) {
    double cx = -96 + 48 * i;
    s.circle(cx + 1.5, 2, 22, "#000", "opacity=\"0.18\"");
    s.circle(cx, 0, 22, "url(#brass)");
    for (int n = 0; n < 10; ++n) {
      double a = n * M_PI / 5;
      s.path("M" + num(cx + 18 * std::cos(a)) + " " + num(18 * std::sin(a)) + "L" +
                 num(cx + 21.5 * std::cos(a)) + " " + num(21.5 * std::sin(a)),
             "stroke=\"#5e4115\" stroke-width=\"1.4\"");
    }
    s.rectAttrs(cx - 11, -14, 22, 28,
                "rx=\"3\" fill=\"#fff8e6\" stroke=\"#5e4115\" stroke-width=\"1\"");
    digit(s, digits[i], cx, 0, 20, "#1b2a33", 2.6);
  }
  return s.text();
}

// The back of the wooden tag: its number cut into the wood, read from top to bottom.
std::string tagBack() {
  Svg s({-75, -150, 150, 300});
  s.linear("wood", {{0, "#d9a46a"}, {0.55, "#b07a45"}, {1, "#7e4f27"}});
  std::string tag =
      "M-58 -100L0 -146L58 -100V138C58 143 54 146 50 146H-50C-54 146 -58 143 -58 "
      "138Z";
  s.path(tag, "fill=\"#000\" opacity=\"0.25\" transform=\"translate(5 7)\"");
  s.path(tag, "fill=\"url(#wood)\" stroke=\"#5e3a1c\" stroke-width=\"2\"");
  s.circle(0, -108, 11, "#3a2414", "stroke=\"#c99a45\" stroke-width=\"3\"");
  const char digits[] = "52896";
  for (int i = 0; i < 5; ++i) {
    double cy = -64 + 46 * i;
    digit(s, digits[i], 1.2, cy + 1.5, 34, "#fff0d0", 3.6);
    digit(s, digits[i], 0, cy, 34, "#3a2010", 3.6);
  }
  return s.text();
}

// The two fives engraved on the plate.
std::string plateDigits() {
  Svg s({-60, -30, 120, 60});
  for (double cx : {-22.0, 22.0}) {
    digit(s, '5', cx + 1.4, 1.6, 44, "#fff3d6", 5);
    digit(s, '5', cx, 0, 44, "#4a3410", 5);
  }
  return s.text();
}

// --- Timelines -----------------------------------------------------------------------------

struct Files : GeneratedAssets {
  std::vector<std::string> wrapped;  // art given a clip of its own, by file
};

// A picture child: art `file` drawn `w` by `h` with its top-left at (x, y).
Child pic(const std::string& file, double x, double y, double w = 0, double h = 0) {
  Child c;
  c.art(file).at(x, y);
  if (w > 0) c.size(w, h);
  return c.still();
}

// An invisible area that takes taps or drops.
Child area(std::string_view name, const Box& b) {
  return Child().name(name).text("rect", "#ffffff00").at(b.x, b.y).size(b.w, b.h);
}

struct SymbolDraft {
  std::string name = {};
  std::string className = {};
  int frames = 1;
  std::map<std::string, int> labels = {};
  std::vector<Child> children = {};
};

std::string symbolJson(const SymbolDraft& draft) {
  std::vector<std::string> children;
  for (const Child& c : draft.children) children.push_back(c.json());
  return tools::symbolJson(draft.name, draft.className, draft.frames, draft.labels, children);
}

// A clip around one picture, its top-left at the clip's origin: a picture never takes input
// itself, so whatever the player taps is a clip.
std::string tappable(Files& files, const std::string& file) {
  std::string name = "Art_" + file.substr(0, file.rfind('.'));
  if (std::find(files.wrapped.begin(), files.wrapped.end(), file) == files.wrapped.end()) {
    files.wrapped.push_back(file);
    SymbolDraft draft{name};
    draft.children.push_back(Child().art(file));
    files.symbols.push_back(symbolJson(draft));
  }
  return name;
}

// Keyframes, one a frame, written in frame order.
class Keys {
 public:
  struct Key {
    std::optional<double> x, y, scaleX, scaleY, alpha;
    std::optional<bool> visible;
  };
  Key& operator[](int frame) { return keys_[frame]; }
  std::string json() const {
    std::string s = "[";
    bool first = true;
    for (const auto& [frame, k] : keys_) {
      s += std::string(first ? "" : ", ") + "{\"frame\": " + std::to_string(frame);
      auto add = [&](const char* name, const std::optional<double>& v) {
        if (v) s += std::string(", \"") + name + "\": " + num(*v);
      };
      add("x", k.x);
      add("y", k.y);
      add("scaleX", k.scaleX);
      add("scaleY", k.scaleY);
      add("alpha", k.alpha);
      if (k.visible) s += std::string(", \"visible\": ") + (*k.visible ? "true" : "false");
      s += "}";
      first = false;
    }
    return s + "]";
  }

 private:
  std::map<int, Key> keys_;
};

// A face turning about a hinge, seen head on: it narrows onto the hinge line, and past square
// its other face widens out on the far side. `hingeAt` is the hinge's x (or y, `across`), the
// face lies on the side `sign` of it when shut, `extent` across. `angle` gives its turn on each
// frame, 0 shut.
struct Turn {
  bool across = false;  // true: a horizontal hinge (a lid, a flap)
  double hingeAt = 0;
  double extent = 0;
  double sign = 1;
  std::function<double(int)> angle;
};

Keys turnKeys(const Turn& t, int first, int last, bool front) {
  Keys keys;
  for (int f = first; f <= last; ++f) {
    double c = std::cos(t.angle(f));
    double s = std::max(std::abs(c), 0.02);
    bool shows = front ? c > 0.02 : c < -0.02;
    double lies = front ? t.sign : -t.sign;
    double at = lies > 0 ? t.hingeAt : t.hingeAt - t.extent * s;
    Keys::Key& k = keys[f];
    if (t.across) {
      k.y = at;
      k.scaleY = s;
    } else {
      k.x = at;
      k.scaleX = s;
    }
    k.visible = shows;
  }
  return keys;
}

// Frames first..last turning from `from` to `to` radians; before, at `from`; after, at `to`.
std::function<double(int)> turning(int first, int last, double from, double to) {
  return [=](int f) { return from + (to - from) * along(f, first, last); };
}

// --- Families ------------------------------------------------------------------------------

// The art of each bar item, as the copies show it.
std::string copyArt(std::string_view item) {
  std::string name(item);
  if (name == "Piece1" || name == "Piece2" || name == "Piece3")
    return "pc_piece" + name.substr(5) + ".svg";
  return itemArt(item);
}

// The leaf medallion peeking out of the pouch's mouth behind the flap, on a pouch picture 80
// units wide centred on its origin: its centre and scale there.
constexpr double kLeafPeekX = 13, kLeafPeekY = -12, kLeafPeekScale = 0.36;
constexpr double kItemArtSide = 80;  // the bar items' pictures

// Family A and the marks: one picture each, shown or hidden by its flag.
void copies(Files& files) {
  for (const ItemCopyRow& row : kItemCopies) {
    SymbolDraft draft{row.item.empty() ? "Mark_" + std::string(row.className.substr(6))
                                       : "Copy_" + std::string(row.item),
                      std::string(row.className)};
    if (row.item.empty()) {
      draft.children.push_back(pic("chalk_mark.svg", -12, -16));
    } else {
      // The leaf medallion peeks out of the pouch's mouth behind the flap: it has no wall of
      // its own (it comes out of the pouch in the bar), and the pouch on the side table is
      // where a player last saw what it came in.
      if (row.item == "Box3")
        draft.children.push_back(
            Child().symbol("Copy_Icon3").at(kLeafPeekX, kLeafPeekY).scale(kLeafPeekScale).still());
      draft.children.push_back(pic(copyArt(row.item), -40, -40));
    }
    files.symbols.push_back(symbolJson(draft));
  }
}

// A clip around a picture centred on its origin, so that it grows about its middle; it takes
// taps (an item to pick up).
SymbolDraft centred(const std::string& name, const std::string& file, double w, double h) {
  SymbolDraft draft{name};
  draft.children.push_back(Child().art(file).at(-w / 2, -h / 2).size(w, h));
  return draft;
}

void boxes(Files& files) {
  const StepChainRow& tin = kStepChains[0];
  const StepChainRow& pouch = kStepChains[1];
  files.symbols.push_back(symbolJson(centred("TinBig", "item_box2.svg", 170, 170)));
  // The pouch on the side table close up shows the leaf peeking out, as its copy across the
  // room does.
  constexpr double kPouchSide = 170;
  SymbolDraft pouchBig = centred("PouchBig", "item_box3.svg", kPouchSide, kPouchSide);
  double k = kPouchSide / kItemArtSide, leaf = kItemArtSide * kLeafPeekScale * k;
  pouchBig.children.insert(
      pouchBig.children.begin(),
      pic(itemArt("Icon3"), kLeafPeekX * k - leaf / 2, kLeafPeekY * k - leaf / 2, leaf, leaf));
  files.symbols.push_back(symbolJson(pouchBig));
  SymbolDraft a{"SecondBox", std::string(tin.className)};
  a.children.push_back(Child().name(tin.pickUp.child).symbol("TinBig"));
  files.symbols.push_back(symbolJson(a));
  SymbolDraft b{"ThirdBox", std::string(pouch.className)};
  b.children.push_back(Child().name(pouch.pickUp.child).symbol("PouchBig"));
  files.symbols.push_back(symbolJson(b));
}

// The book, in its own units: the spine at x 0, the cover 184 by 168 to its right.
constexpr double kCoverW = 184, kCoverH = 168;

SymbolDraft bookDraft(Files& files, const StepChainRow& row, bool twin) {
  SymbolDraft draft{twin ? "BookTwin" : "Book", std::string(twin ? row.twinClass : row.className),
                    row.frames};
  draft.labels[std::string(row.pickUp.label)] = row.pickUp.frame;
  int open = row.pickUp.frame;
  Turn cover{false, 0, kCoverW, 1, turning(1, open, 0, M_PI)};
  draft.children.push_back(pic("book_page.svg", -2, -kCoverH / 2 - 2));
  Child page = Child().name(row.pickUp.child);
  if (twin) {
    page.symbol("Copy_Redpaper").at(92, 8).scale(1.2).still();
  } else {
    page.symbol("BookRedpaper").at(92, 8);
  }
  // The envelope lies on the page before the cover has come off it.
  if (!twin)
    draft.children.push_back(Child().symbol("BookRedpaper").at(92, 8).frames(1, open - 1).still());
  draft.children.push_back(page.frames(open, open));
  // Closed, the cover is the thing to tap; while it turns, a picture of it does.
  Child closed = Child().symbol(tappable(files, "book_cover.svg")).at(0, -kCoverH / 2).frames(1, 1);
  if (!twin) closed.name(row.steps[0].tap);
  if (twin) closed.still();
  draft.children.push_back(closed);
  draft.children.push_back(pic("book_cover.svg", 0, -kCoverH / 2)
                               .frames(2, open - 1)
                               .keys(turnKeys(cover, 2, open - 1, true).json()));
  draft.children.push_back(pic("book_cover_in.svg", 0, -kCoverH / 2)
                               .frames(2, open)
                               .keys(turnKeys(cover, 2, open, false).json()));
  return draft;
}

void book(Files& files) {
  const StepChainRow& row = kStepChains[2];
  files.symbols.push_back(symbolJson(centred("BookRedpaper", "item_redpaper.svg", 96, 96)));
  files.symbols.push_back(symbolJson(bookDraft(files, row, false)));
  files.symbols.push_back(symbolJson(bookDraft(files, row, true)));
}

// The pouch of the item view, in its own units: the back 380 wide from y -72, the front 120 tall
// from y 40; the flap hangs from the back's top edge over the mouth and the front.
constexpr double kPouchTop = -60, kFlapH = 130;

void pouch(Files& files) {
  const OpeningRow& opening = kOpenings[1];
  const StepChainRow& inside = kStepChains[3];
  // The flap lifting, then standing up behind.
  SymbolDraft flap{"PouchOpening", std::string(opening.openingClass), opening.endFrame};
  Turn lift{true, kPouchTop, kFlapH, 1, turning(1, opening.endFrame, 0, M_PI)};
  flap.children.push_back(pic("pouch_flap_in.svg", -180, kPouchTop - kFlapH)
                              .keys(turnKeys(lift, 1, opening.endFrame, false).json()));
  flap.children.push_back(pic("pouch_open.svg", -190, -72));
  flap.children.push_back(Child().symbol("PouchLeaf").at(8, -4).still());
  flap.children.push_back(pic("pouch_shoe_b.svg", -40, -30));
  flap.children.push_back(pic("pouch_shoe_a.svg", -110, -58));
  flap.children.push_back(pic("pouch_tissue.svg", -150, -66));
  flap.children.push_back(pic("pouch_front.svg", -190, 40));
  flap.children.push_back(pic("pouch_flap.svg", -180, kPouchTop)
                              .keys(turnKeys(lift, 1, opening.endFrame, true).json()));
  files.symbols.push_back(symbolJson(flap));

  // Inside: the tissue over everything, then one shoe, the other, and the leaf at the bottom.
  const ChainStep& tissue = inside.steps[0];
  const ChainStep& shoe = inside.steps[1];
  const ChainStep& shoe1 = inside.steps[2];
  int last = inside.pickUp.frame;
  SymbolDraft in{"PouchInside", std::string(inside.className), inside.frames};
  for (const ChainStep& step : inside.chain()) {
    if (!step.label.empty()) in.labels[std::string(step.label)] = step.frame;
    in.labels[std::string(step.runLabel)] = step.runFrom;
  }
  in.labels[std::string(inside.pickUp.label)] = last;
  in.children.push_back(pic("pouch_flap_in.svg", -180, kPouchTop - kFlapH));
  in.children.push_back(pic("pouch_open.svg", -190, -72));
  files.symbols.push_back(symbolJson(centred("PouchLeaf", "item_icon3.svg", 110, 110)));
  in.children.push_back(Child().symbol("PouchLeaf").at(8, -4).frames(1, last - 1).still());
  in.children.push_back(
      Child().name(inside.pickUp.child).symbol("PouchLeaf").at(8, -4).frames(last, last));
  // A thing moved aside: it rises out of the pouch towards one side and fades as it goes.
  auto moveAside = [](double x0, double y0, double dx, int first, int lastFrame) {
    Keys k;
    for (int f = first; f <= lastFrame; ++f) {
      double t = along(f, first, lastFrame);
      k[f].x = x0 + dx * t;
      k[f].y = y0 - 90 * std::sin(t * M_PI / 2) + 40 * t * t;
      k[f].alpha = 1 - t * t;
    }
    return k;
  };
  // A thing the player moves aside: lying still until the frame of its tap, taking the tap then,
  // and moved aside by `dx` from its run until `until`.
  auto movable = [&](const ChainStep& step, const std::string& file, double x, double y, double dx,
                     int until) {
    if (step.frame > 1) in.children.push_back(pic(file, x, y).frames(1, step.frame - 1));
    in.children.push_back(Child()
                              .name(step.tap)
                              .symbol(tappable(files, file))
                              .at(x, y)
                              .frames(step.frame, step.frame));
    in.children.push_back(pic(file, x, y)
                              .frames(step.runFrom, until)
                              .keys(moveAside(x, y, dx, step.runFrom, until).json()));
  };
  // The second shoe lies lower, to the right; the first across it, to the left.
  movable(shoe1, "pouch_shoe_b.svg", -40, -30, 220, last - 1);
  movable(shoe, "pouch_shoe_a.svg", -110, -58, -200, shoe1.frame - 1);
  movable(tissue, "pouch_tissue.svg", -150, -66, 60, shoe.frame - 1);
  in.children.push_back(pic("pouch_front.svg", -190, 40));
  files.symbols.push_back(symbolJson(in));

  // The holder: the closed pouch opening on frame 1, its inside on frame 2.
  SymbolDraft holder{"PouchHolder", std::string(opening.holderClass), 2};
  holder.children.push_back(Child().symbol("PouchOpening").frames(1, 1));
  holder.children.push_back(Child().name(opening.opensAs).symbol("PouchInside").frames(2, 2));
  files.symbols.push_back(symbolJson(holder));
}

// The cat panel of the piece view. The board swings open on its left edge over a niche where the
// golden cat sits.
void catPanel(Files& files) {
  const StepChainRow& row = kStepChains[4];
  for (int i = 0; i < 3; ++i) {
    files.art["pc_piece" + std::to_string(i + 1) + ".svg"] = pieceItem(i);
    files.art["pc_board_piece" + std::to_string(i + 1) + ".svg"] = boardPiece(i);
    files.art["pc_black_p" + std::to_string(i + 1) + ".svg"] = blackPart(i);
  }
  files.art["pc_black.svg"] = blackItem();
  files.art["pc_animal.svg"] = animalItem();
  files.art["pc_board.svg"] = catBoard();

  files.symbols.push_back(symbolJson(centred("CatPanelAnimal", "pc_animal.svg", 300, 300)));

  int open = row.pickUp.frame;
  SymbolDraft panel{
      "CatPanel", std::string(row.className), row.frames, {{std::string(row.pickUp.label), open}}};
  panel.children.push_back(pic("cat_niche.svg", -150, -145));
  panel.children.push_back(Child().symbol("CatPanelAnimal").at(0, 6).frames(2, open - 1).still());
  panel.children.push_back(
      Child().name(row.pickUp.child).symbol("CatPanelAnimal").at(0, 6).frames(open, open));
  // Closed: the board with its slots and the drop area over it.
  panel.children.push_back(pic("pc_board.svg", -150, -145).frames(1, 1));
  // The three piece slots (tools/slots draws them) have their origin at the cat's.
  panel.children.push_back(
      Child().name("door1").symbol("PieceSlots").at(kBoardCatX, kBoardCatY).frames(1, 1));
  panel.children.push_back(area("hit", {-150, -145, 300, 290}).frames(1, 1).still());
  // Opening: the full board (every piece in) swings open to the left.
  Turn swing{false, -150, 300, 1, turning(2, open - 1, 0, M_PI * 0.62)};
  Keys board = turnKeys(swing, 2, open - 1, true);
  panel.children.push_back(pic("pc_board.svg", -150, -145).frames(2, open - 1).keys(board.json()));
  for (int i = 1; i <= 3; ++i) {
    panel.children.push_back(pic("pc_board_piece" + std::to_string(i) + ".svg", -150, -145)
                                 .frames(2, open - 1)
                                 .keys(board.json()));
  }
  panel.children.push_back(pic("cat_board_back.svg", -150, -145)
                               .frames(2, open)
                               .keys(turnKeys(swing, 2, open, false).json()));
  files.symbols.push_back(symbolJson(panel));
}

// The lock box of the lock view, in its own units: the iron box 300 by 220, its door 240 by 170
// with the keyhole on the right, hinged on the left.
constexpr double kDoorX = -120, kDoorY = -85, kDoorW = 240, kDoorH = 170;
constexpr double kKeyholeX = 78, kKeyholeY = 0;

void lockBox(Files& files) {
  const StepChainRow& row = kStepChains[5];
  const OpeningRow& opening = kOpenings[2];
  int give = row.pickUp.frame;
  int turns = row.runCues()[1].frame;
  files.symbols.push_back(symbolJson(centred("LockBoxKey", "item_lock1.svg", 120, 120)));

  SymbolDraft box{"LockBox",
                  std::string(row.className),
                  row.frames,
                  {{std::string(row.pickUp.restLabel), give + 1}}};
  box.children.push_back(pic("ironbox_body.svg", -150, -110));
  box.children.push_back(Child().symbol("LockBoxKey").at(0, 8).frames(2, give - 1).still());
  box.children.push_back(
      Child().name(row.pickUp.child).symbol("LockBoxKey").at(0, 8).frames(give, give + 1));
  // The door swings open once the key has turned.
  Turn swing{false, kDoorX, kDoorW, 1, turning(turns + 1, give - 1, 0, M_PI * 0.64)};
  box.children.push_back(pic("ironbox_door.svg", kDoorX, kDoorY)
                             .frames(1, give + 1)
                             .keys(turnKeys(swing, 1, give + 1, true).json()));
  box.children.push_back(pic("ironbox_door_in.svg", kDoorX, kDoorY)
                             .frames(1, give + 1)
                             .keys(turnKeys(swing, 1, give + 1, false).json()));
  // The key flies into the keyhole, turns there, and goes with the door.
  Keys key;
  for (int f = 2; f <= turns + 2; ++f) {
    double t = along(f, 2, turns - 1);
    double s = 1 - 0.45 * t;
    // Its tip, up and to the right of its middle, comes to the keyhole.
    double x = 150 + (kKeyholeX - 33 - 150) * t, y = 150 + (kKeyholeY + 22 - 150) * t;
    // Turned, it is seen end on: a narrow bow standing out of the keyhole.
    double sx = f >= turns ? s * 0.35 : s;
    if (f >= turns) x = kKeyholeX, y = kKeyholeY + 6;
    key[f].x = x - 80 * sx;
    key[f].y = y - 80 * s;
    key[f].scaleX = sx;
    key[f].scaleY = s;
    key[f].alpha = f > turns + 1 ? 0 : 1;
  }
  box.children.push_back(
      pic("item_key.svg", 70, 70, 160, 160).frames(2, turns + 2).keys(key.json()));
  files.symbols.push_back(symbolJson(box));

  // The opening: the brass cover over the keyhole slides aside.
  SymbolDraft cover{"LockBoxCover", std::string(opening.openingClass), opening.endFrame};
  cover.children.push_back(pic("ironbox_body.svg", -150, -110));
  cover.children.push_back(pic("ironbox_door.svg", kDoorX, kDoorY));
  Keys slide;
  for (int f = 1; f <= opening.endFrame; ++f) {
    double t = along(f, 2, opening.endFrame - 1);
    slide[f].y = kKeyholeY - 30 - 40 * t;
    slide[f].alpha = 1 - t;
  }
  cover.children.push_back(
      pic("ironbox_cover.svg", kKeyholeX - 20, kKeyholeY - 30).keys(slide.json()));
  files.symbols.push_back(symbolJson(cover));

  // The holder: the cover opening on frame 1; the lock box and the place to drop the key on 2.
  SymbolDraft holder{"LockBoxHolder", std::string(opening.holderClass), 2};
  holder.children.push_back(Child().symbol("LockBoxCover").frames(1, 1));
  holder.children.push_back(Child().name(opening.opensAs).symbol("LockBox").frames(2, 2));
  holder.children.push_back(area("hit", {-150, -110, 300, 220}).frames(2, 2).still());
  files.symbols.push_back(symbolJson(holder));
}

// The padlock on locker 13's hasp, in the holder's units (the locker's door opening is 130 by
// 270 about the origin, as tools/cupboards draws it).
void padlock(Files& files) {
  const PadlockRow& row = kPadlocks[0];
  int turns = row.turnsAt, end = row.endFrame;
  SymbolDraft lock{"Padlock13", std::string(row.padlockClass), end};
  // The shackle springs up once the key has turned; then the whole lock drops off and fades.
  auto fall = [&](int f) {
    double t = along(f, turns + 6, end - 1);
    return std::pair{70 * t * t, 1 - t};
  };
  Keys shackle, body, key;
  for (int f = 1; f <= end; ++f) {
    auto [drop, fade] = fall(f);
    double up = 16 * along(f, turns + 1, turns + 5);
    shackle[f].y = -52 - up + drop;
    shackle[f].alpha = fade;
    body[f].y = -16 + drop;
    body[f].alpha = fade;
    double in = along(f, 2, turns - 1);
    double s = 0.9 - 0.4 * in;
    // Its tip, up and to the right of its middle, comes to the keyhole.
    double sx = f >= turns ? s * 0.3 : s;
    double cx = f >= turns ? 0 : 70 - 83 * in, cy = f >= turns ? 22 : 120 - 94.5 * in;
    key[f].x = cx - 50 * sx;
    key[f].y = cy - 50 * s + drop;
    key[f].scaleX = sx;
    key[f].scaleY = s;
    key[f].alpha = f == 1 ? 0 : fade;
    key[f].visible = f != 1;
  }
  lock.children.push_back(pic("padlock_shackle.svg", -24, -52).keys(shackle.json()));
  lock.children.push_back(pic("padlock_body.svg", -36, -16).keys(body.json()));
  lock.children.push_back(pic("item_lock1.svg", 0, 0, 100, 100).keys(key.json()));
  lock.children.push_back(area("hit", {-40, -56, 80, 116}).frames(1, end).still());
  files.symbols.push_back(symbolJson(lock));

  SymbolDraft holder{"LockerHolder13", std::string(row.holderClass), 2};
  holder.children.push_back(pic("cupboard13_body.svg", -87, -165).frames(1, 1));
  holder.children.push_back(pic("cupboard13_leaf.svg", -65, -135).frames(1, 1));
  holder.children.push_back(pic("padlock_hasp.svg", 28, -34).frames(1, 1));
  holder.children.push_back(Child().name("door1").symbol("Padlock13").at(47, 30).frames(1, 1));
  holder.children.push_back(
      Child().name("door").symbol("Cupboard" + std::to_string(row.container)).frames(2, 2));
  files.symbols.push_back(symbolJson(holder));

  // The locker's copy on wall "f3" wears the same hasp and padlock, in the same units, until
  // the padlock has come off.
  SymbolDraft still{"PadlockStill"};
  still.children.push_back(pic("padlock_hasp.svg", 28, -34));
  still.children.push_back(pic("padlock_shackle.svg", 47 - 24, 30 - 52));
  still.children.push_back(pic("padlock_body.svg", 47 - 36, 30 - 16));
  files.symbols.push_back(symbolJson(still));
  SymbolDraft copy{"PadlockTwin", std::string(props::kMirrors[5].className)};
  copy.children.push_back(Child().name(props::kMirrors[5].hides).symbol("PadlockStill").still());
  files.symbols.push_back(symbolJson(copy));
}

// The tin of its item view, seen from above, and its watch.
void tinAndWatch(Files& files) {
  const StepChainRow& row = kStepChains[6];
  const RevealRow& reveal = kReveals[3];
  for (int f = 1; f <= kWatchFrames; ++f)
    files.art["pc_watch_hands" + std::to_string(f) + ".svg"] = watchHands(f);
  files.art["pc_watch_dial.svg"] = watchDial();

  SymbolDraft hands{
      "WatchHands", std::string(reveal.className), reveal.endFrame, {{"a3", reveal.endFrame}}};
  for (int f = 1; f <= reveal.endFrame; ++f) {
    int shown = std::min(f, kWatchFrames);
    hands.children.push_back(
        pic("pc_watch_hands" + std::to_string(shown) + ".svg", -kWatchR, -kWatchR).frames(f, f));
  }
  files.symbols.push_back(symbolJson(hands));
  // The open watch holds its hands one level down: the scene is their third parent.
  SymbolDraft face{"WatchOpen"};
  face.children.push_back(pic("watch_open.svg", -90, -110));
  face.children.push_back(pic("pc_watch_dial.svg", -kWatchR, 10 - kWatchR));
  face.children.push_back(Child().symbol("WatchHands").at(0, 10).still());
  files.symbols.push_back(symbolJson(face));

  const ChainStep& tab = row.steps[0];
  const ChainStep& watch = row.steps[1];
  SymbolDraft seq{"TinLid", std::string(row.className), row.frames};
  seq.children.push_back(pic("tin_open.svg", -150, -150).frames(watch.frame, row.endFrame));
  seq.children.push_back(pic("tin_lid.svg", -150, -150).frames(tab.frame, tab.frame));
  seq.children.push_back(Child()
                             .name(tab.tap)
                             .symbol(tappable(files, "tin_tab.svg"))
                             .at(70, -40)
                             .frames(tab.frame, tab.frame));
  seq.children.push_back(pic("tin_lid_side.svg", 150, -160).frames(watch.frame, row.endFrame));
  seq.children.push_back(Child()
                             .name(watch.tap)
                             .symbol(tappable(files, "watch_closed.svg"))
                             .at(-90, -110)
                             .frames(watch.frame, watch.frame));
  seq.children.push_back(Child().symbol("WatchOpen").scale(1.3).frames(row.endFrame, row.endFrame));
  files.symbols.push_back(symbolJson(seq));
}

// The reveals of the item views. Each stands in its view's picture (the scene is its second
// parent).
void reveals(Files& files) {
  files.art["pc_redcard.svg"] = redCard();
  files.art["pc_tag_back.svg"] = tagBack();
  auto rowOf = [](std::string_view cls) -> const RevealRow& {
    for (const RevealRow& r : kReveals)
      if (r.className == cls) return r;
    std::cerr << "propclips: no reveal " << cls << "\n";
    std::exit(1);
  };

  // A sheet folded in half unfolds: its upper half turns up about the middle.
  auto unfold = [&](const RevealRow& row, const std::string& name, const std::string& stem,
                    double w, double h) {
    SymbolDraft s{name, std::string(row.className), row.endFrame, {{"a3", row.endFrame}}};
    Turn flap{true, 0, h / 2, 1, turning(2, row.releaseAt, 0, M_PI)};
    s.children.push_back(pic(stem + "_bottom.svg", -w / 2, 0));
    s.children.push_back(
        pic(stem + "_top.svg", -w / 2, -h / 2).keys(turnKeys(flap, 1, row.endFrame, false).json()));
    s.children.push_back(
        pic(stem + "_back.svg", -w / 2, 0).keys(turnKeys(flap, 1, row.endFrame, true).json()));
    files.symbols.push_back(symbolJson(s));
  };
  unfold(rowOf("Symbol20copy_487"), "PaperReveal", "paper", 360, 240);
  unfold(rowOf("Symbol72copy_962"), "ColourCardReveal", "colourcard", 380, 240);

  // The red envelope: its flap opens, then the card rises out of it.
  const RevealRow& red = rowOf("Symbol40copy4_828");
  SymbolDraft env{
      "EnvelopeReveal", std::string(red.className), red.endFrame, {{"a3", red.endFrame}}};
  int flapDone = 5;
  Turn flap{true, -40, 90, 1, turning(2, flapDone, 0, M_PI)};
  env.children.push_back(pic("envelope_inside.svg", -150, -40));
  env.children.push_back(
      pic("envelope_flap_in.svg", -150, -130).keys(turnKeys(flap, 1, red.endFrame, false).json()));
  Keys rise;
  for (int f = 1; f <= red.endFrame; ++f) rise[f].y = -150 * along(f, flapDone, red.releaseAt);
  env.children.push_back(pic("pc_redcard.svg", -130, 0).keys(rise.json()));
  env.children.push_back(pic("envelope_front.svg", -150, -40));
  env.children.push_back(
      pic("envelope_flap.svg", -150, -40).keys(turnKeys(flap, 1, red.endFrame, true).json()));
  files.symbols.push_back(symbolJson(env));

  // The wooden tag lifts a little, turns over and settles with its number up.
  const RevealRow& tag = rowOf("Symbol41copy8_864");
  SymbolDraft t{"TagReveal", std::string(tag.className), tag.endFrame, {{"a3", tag.endFrame}}};
  int turnFrom = 8, turnTo = tag.releaseAt - 4;
  auto turnKeysAbout = [&](bool front) {
    Keys k;
    for (int f = 1; f <= tag.endFrame; ++f) {
      double c = std::cos(M_PI * along(f, turnFrom, turnTo));
      double lift = 1 + 0.08 * std::sin(M_PI * along(f, 2, tag.releaseAt));
      double s = std::max(std::abs(c), 0.02);
      k[f].x = -75 * s * lift;
      k[f].y = -150 * lift;
      k[f].scaleX = s * lift;
      k[f].scaleY = lift;
      k[f].visible = front ? c > 0.02 : c < -0.02;
    }
    return k;
  };
  t.children.push_back(pic("tag_front.svg", -75, -150).keys(turnKeysAbout(true).json()));
  t.children.push_back(pic("pc_tag_back.svg", -75, -150).keys(turnKeysAbout(false).json()));
  files.symbols.push_back(symbolJson(t));
}

// The wooden box of its item view: the lid lifts on three dice.
void chest(Files& files) {
  const OpeningRow& row = kOpenings[0];
  SymbolDraft opening{"ChestOpening", std::string(row.openingClass), row.endFrame};
  // The lid turns back on its hinge until it lies open behind the box.
  Turn lid{true, -100, 64, 1, turning(2, row.endFrame, 0, M_PI)};
  opening.children.push_back(
      pic("chest_lid_in.svg", -176, -164).keys(turnKeys(lid, 1, row.endFrame, false).json()));
  opening.children.push_back(pic("chest_inside.svg", -170, -100));
  opening.children.push_back(pic("chest_body.svg", -180, -40));
  opening.children.push_back(
      pic("chest_lid.svg", -176, -100).keys(turnKeys(lid, 1, row.endFrame, true).json()));
  files.symbols.push_back(symbolJson(opening));
  SymbolDraft holder{"ChestHolder", std::string(row.holderClass), 2};
  holder.children.push_back(Child().symbol("ChestOpening").frames(1, 1));
  holder.children.push_back(pic("chest_lid_in.svg", -176, -164).frames(2, 2));
  holder.children.push_back(pic("chest_inside.svg", -170, -100).frames(2, 2));
  holder.children.push_back(pic("chest_body.svg", -180, -40).frames(2, 2));
  files.symbols.push_back(symbolJson(holder));
}

// The number box beside cupboard 7: its cover slides up on five wheels.
void numberBox(Files& files) {
  const OpeningRow& row = kOpenings[3];
  SymbolDraft opening{"NumberBoxCover", std::string(row.openingClass), row.endFrame};
  opening.children.push_back(pic("numbox_wheels.svg", -90, -28));
  Keys up;
  for (int f = 1; f <= row.endFrame; ++f) {
    double t = along(f, 2, row.releaseAt);
    up[f].y = -32 - 60 * t;
    up[f].alpha = 1 - 0.9 * t;
  }
  opening.children.push_back(pic("numbox_cover.svg", -94, -32).keys(up.json()));
  files.symbols.push_back(symbolJson(opening));
  // The box itself, with its wheels, is drawn by tools/dials around this cover.
}

// The bell push by the exit door, and the plate of the colour wheels.
void pointers(Files& files) {
  files.art["pc_plate_digits.svg"] = plateDigits();
  for (const PointerRow& row : kPointerFeedback) {
    if (row.childCount == 1) {
      SymbolDraft bell{"BellPush", std::string(row.className)};
      bell.children.push_back(pic("bell_plate.svg", -14, -24));
      bell.children.push_back(
          Child().name(row.children[0]).symbol(tappable(files, "bell_button.svg")).at(-8, -8));
      files.symbols.push_back(symbolJson(bell));
      continue;
    }
    // The four colour wheels are drawn by tools/colour_wheels as ColourWheel1..4.
    SymbolDraft wheels{"ColourWheels", std::string(row.className)};
    // Two by two on the plate, read left to right and top to bottom, as the colour paper reads.
    for (int i = 0; i < row.childCount; ++i) {
      double x = i % 2 ? 60 : -60, y = i < 2 ? -56 : 56;
      wheels.children.push_back(
          Child().name(row.children[i]).symbol("ColourWheel" + std::to_string(i + 1)).at(x, y));
    }
    // The readiness lamp (tools/locks), between the wheels: lit once the colour card is read.
    wheels.children.push_back(readyLampChild(0, 0, 16));
    // The glint (tools/locks) that flares over the four wheels when they are solved.
    wheels.children.push_back(
        Child().name("glint").symbol(props::kSolvedGlintSymbol).at(0, 0).scale(1.6).still());
    files.symbols.push_back(symbolJson(wheels));
    SymbolDraft plate{"ColourPlate"};
    plate.children.push_back(pic("pc_plate_digits.svg", -60, -150));
    plate.children.push_back(Child().name("door1").symbol("ColourWheels").at(0, 30));
    files.symbols.push_back(symbolJson(plate));
  }
}

Files build() {
  Files files;
  copies(files);
  boxes(files);
  book(files);
  pouch(files);
  catPanel(files);
  lockBox(files);
  padlock(files);
  tinAndWatch(files);
  reveals(files);
  chest(files);
  numberBox(files);
  pointers(files);
  return files;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  return tools::writeGeneratedAssets(argc, argv, "propclips", "propclips.json", tools::build());
}
