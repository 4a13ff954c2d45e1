// Draws the panels of the item views and the glints on the walls, and writes their timelines.
//
//   slots ASSET_DIR
//
// writes ASSET_DIR/timelines/slots.json and the art it needs that is not an item's own,
// ASSET_DIR/art/slot_*.svg:
//   - the sheet panel of "f30" with its four quarter slots, and its mending run;
//   - the three cat-piece slots of the board of "f35", in `PieceSlots`, for the piece panel's
//     `door1` (its origin is the corner of the cat's outline, stage 265, 57.5);
//   - the board of "f37" with its brass-cat slot and the word it shows once the cat is in;
//   - the three one-time glints of the walls.
// Classes, frames and labels come from the game's own rows (props/slots.hpp,
// props/markers.hpp); a placed part is drawn with the bar item's own picture wherever one fits.
// The output is deterministic: a test regenerates it and compares it byte for byte.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "props/markers.hpp"
#include "props/slots.hpp"
#include "tools/common/generated_assets.hpp"
#include "tools/common/svg.hpp"
#include "tools/common/timeline.hpp"
#include "tools/slots/settle.hpp"

namespace tools {
namespace {

// --- SVG -----------------------------------------------------------------------------------

void brass(Svg& s) {
  s.linear("brass", kBrass);
}

// --- Timelines -----------------------------------------------------------------------------

using Files = GeneratedAssets;

void addSymbol(Files& files, const std::string& name, std::string_view className, int frames,
               const std::map<std::string, int>& labels, const std::vector<std::string>& children) {
  files.symbols.push_back(symbolJson(name, className, frames, labels, children));
}

// An art child placed at the top-left corner of its drawing's box.
std::string artAt(const std::string& file, const Box& box, int first, int last) {
  return Child()
      .text("art", file)
      .frames(first, last)
      .number("x", box.x)
      .number("y", box.y)
      .still()
      .json();
}

// A drop area: shown, but fully transparent and deaf to the pointer.
std::string dropArea(const Box& area, int first, int last) {
  return Child()
      .text("name", "hit")
      .text("rect", "#00000000")
      .frames(first, last)
      .number("x", area.x)
      .number("y", area.y)
      .number("width", area.w)
      .number("height", area.h)
      .still()
      .json();
}

// Keys of a child, each tweening to the next.
struct Key {
  int frame;
  double x, y, scale, alpha;
};
std::string tweenKeys(const std::vector<Key>& keys) {
  std::string s = "[";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Key& k = keys[i];
    s += (i ? ", " : "") + std::string("{\"frame\": ") + std::to_string(k.frame) +
         ", \"x\": " + num(k.x) + ", \"y\": " + num(k.y) + ", \"scale\": " + num(k.scale) +
         ", \"alpha\": " + num(k.alpha) + (i + 1 < keys.size() ? ", \"tween\": true" : "") + "}";
  }
  return s + "]";
}

std::vector<const props::SlotRow*> rowsOf(props::PartSet set) {
  std::vector<const props::SlotRow*> rows;
  for (const props::SlotRow& row : props::kSlots)
    if (row.set == set) rows.push_back(&row);
  return rows;
}

// A slot: one picture settling onto the slot's origin. (cx, cy) is the point of the picture,
// in its own units, that comes to rest there, at scale `placed`.
void slotSymbol(Files& files, const std::string& name, const props::SlotRow& row,
                const std::string& art, double cx, double cy, double placed,
                const placing::Approach& from) {
  addSymbol(files, name, row.className, props::kSlotFrames, {{"a3", props::kSlotPlaced}},
            {Child()
                 .text("name", "part")
                 .text("art", art)
                 .still()
                 .field("keys", placing::settleKeys(cx, cy, placed, from))
                 .json()});
}

// --- The sheet panel of "f30" --------------------------------------------------------------
//
// The panel's origin is the middle of the sheet's outline in the view (stage 400, 190); the
// outline is 280 by 220. A quarter is the sheet item's own quarter drawing (140 by 110 units,
// the quarter in its corner) at twice its size.

constexpr double kSheetW = 280, kSheetH = 220;

std::string sheetClamps() {
  Svg s({-156, -126, 312, 252});
  brass(s);
  double w = kSheetW / 2, h = kSheetH / 2;
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      // An L of brass over the corner, its arms along the two edges, one rivet.
      auto at = [&](double along, double across) {
        return num(sx * (w + 6 - along)) + " " + num(sy * (h + 6 - across));
      };
      std::string d = "M" + at(0, 0) + "L" + at(34, 0) + "L" + at(34, 10) + "L" + at(10, 10) + "L" +
                      at(10, 34) + "L" + at(0, 34) + "Z";
      s.path(d, "fill=\"#000\" opacity=\"0.3\" transform=\"translate(2 3)\"");
      s.path(d, "fill=\"url(#brass)\" stroke=\"#5e4115\" stroke-width=\"1\"");
      s.circle(sx * (w + 1), sy * (h + 1), 2.6, "#5e4115");
      s.circle(sx * (w + 1) - 0.6, sy * (h + 1) - 0.6, 1.6, "#f6e3a2");
    }
  }
  return s.text();
}

void sheetPanel(Files& files) {
  const props::SheetPanelRow& panel = props::kSheetPanel;
  auto rows = rowsOf(props::PartSet::Sheets);
  std::vector<std::string> children;
  children.push_back(
      dropArea({-kSheetW / 2 - 10, -kSheetH / 2 - 10, kSheetW + 20, kSheetH + 20}, 1, 1));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int col = static_cast<int>(i % 2), line = static_cast<int>(i / 2);
    double cx = 35 + 70 * col, cy = 27.5 + 55 * line;  // the quarter's middle, in its drawing
    double sx = col ? 1 : -1, sy = line ? 1 : -1;
    std::string name = "SheetSlot" + std::to_string(i + 1);
    // Each quarter comes in from its own corner.
    slotSymbol(files, name, *rows[i], "item_sheet_q" + std::to_string(i + 1) + ".svg", cx, cy, 2,
               {sx * 26, sy * 20, 0.18});
    children.push_back(Child()
                           .text("name", "d" + std::to_string(i + 1))
                           .text("symbol", name)
                           .frames(1, panel.mended)
                           .number("x", sx * kSheetW / 4)
                           .number("y", sy * kSheetH / 4)
                           .still()
                           .json());
  }
  // Mending: a warm flash over the quarters, the whole sheet (the bar item's mended look)
  // fading in over them with a small swell, then four brass corners pressing it down.
  // The item's picture (80 by 80) draws the mended sheet 75.6 wide about (40, 40), then fits it
  // to the bar's slot: scaled by 0.8308 and moved by (6.15, 7.11). Laid exactly over the
  // quarters, so the mended sheet and the quarters are one board.
  constexpr double kFit = 0.8308, kFitX = 6.15, kFitY = 7.11;
  const double k = kSheetW / (75.6 * kFit);
  const double midX = kFitX + 40 * kFit, midY = kFitY + 40 * kFit;
  auto whole = [&](double swell, double alpha, int frame) {
    return Key{frame, -midX * k * swell, -midY * k * swell, k * swell, alpha};
  };
  children.push_back(Child()
                         .text("name", "whole")
                         .text("art", "item_sheet1234_full.svg")
                         .frames(2, panel.mended)
                         .still()
                         .field("keys", tweenKeys({whole(1, 0, 2), whole(1.03, 0.8, 9),
                                                   whole(1.03, 1, 12), whole(1, 1, 16)}))
                         .json());
  children.push_back(Child()
                         .text("name", "flash")
                         .text("rect", "#fff3d6")
                         .frames(2, 15)
                         .number("x", -kSheetW / 2)
                         .number("y", -kSheetH / 2)
                         .number("width", kSheetW)
                         .number("height", kSheetH)
                         .still()
                         .field("keys", tweenKeys({{2, -kSheetW / 2, -kSheetH / 2, 1, 0},
                                                   {8, -kSheetW / 2, -kSheetH / 2, 1, 0.55},
                                                   {15, -kSheetW / 2, -kSheetH / 2, 1, 0}}))
                         .json());
  files.art["slot_sheet_clamps.svg"] = sheetClamps();
  auto clamps = [](double scale, double alpha, int frame) {
    return Key{frame, -156 * scale, -126 * scale, scale, alpha};
  };
  children.push_back(
      Child()
          .text("name", "clamps")
          .text("art", "slot_sheet_clamps.svg")
          .frames(12, panel.mended)
          .still()
          .field("keys", tweenKeys({clamps(1.12, 0, 12), clamps(0.99, 1, 16), clamps(1, 1, 17)}))
          .json());
  addSymbol(files, "SheetPanel", panel.className, panel.mended, {{"a3", panel.mended}}, children);
}

// --- The cat pieces of "f35" -----------------------------------------------------------------
//
// The board of "f35" draws the cat's outline in units of 100 at 2.5 times, its corner at
// stage 265, 57.5. `PieceSlots` has its origin on that corner; each slot stands on the middle
// of its piece and draws the piece (item_cat_pN.svg, the same units) at 2.5.

constexpr double kCatScale = 2.5;

void pieceSlots(Files& files) {
  struct Piece {
    double cx, cy;  // the piece's middle, in the cat's units
    placing::Approach from;
  };
  const Piece pieces[] = {{33, 26.75, {0, -30, 0.25}},  // the head drops in from above
                          {46, 71, {-26, 20, 0.2}},     // the body from below left
                          {82.5, 80, {30, 10, 0.3}}};   // the tail from the right
  auto rows = rowsOf(props::PartSet::Pieces);
  std::vector<std::string> children;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string name = "PieceSlot" + std::to_string(i + 1);
    slotSymbol(files, name, *rows[i], "item_cat_p" + std::to_string(i + 1) + ".svg", pieces[i].cx,
               pieces[i].cy, kCatScale, pieces[i].from);
    children.push_back(Child()
                           .text("name", "d" + std::to_string(i + 1))
                           .text("symbol", name)
                           .number("x", pieces[i].cx * kCatScale)
                           .number("y", pieces[i].cy * kCatScale)
                           .still()
                           .json());
  }
  addSymbol(files, "PieceSlots", "", 1, {}, children);
}

// --- The board of "f37" ----------------------------------------------------------------------
//
// The board item seen close: a walnut plaque with chamfered corners, brass rivets, a recess
// in the shape of a sitting cat and a brass name plate below it. The panel's origin is the
// middle of the plaque (stage 400, 184). Frame 2 shows the word the plate bears once the cat
// is in.

const char* kCat =
    "M24 45C16 41 13 33 15 25C16 21 18 18 20 16L19 4C19 3 20 2.5 21 3.2L30 10.5C33 9.6 37 9.6 40 "
    "10.5L48 3.6C49 2.9 50 3.3 50 4.4L50 17C53 22 53 30 50 37C48 41 46 44 44 46C57 52 68 63 72 "
    "77C73 81 73.25 84.75 72.875 88.125C77 89.5 81.5 88 84.5 83C87.5 77 86 69.5 81.5 66C79.5 64 "
    "81 61 84 62C90 64 95 72 94 82C93 94 82 99 70 97L21 97C18.5 97 18 94 20 92.5C20.5 85 19.5 "
    "76 20 68C20.5 58 22 50 24 45Z";
constexpr double kRecessScale = 1.8;
constexpr double kCatMidX = 54, kCatMidY = 50.5;  // the cat's middle, in its units
constexpr double kRecessY = -30;                  // where that middle sits on the plaque
constexpr double kPlaqueW = 260, kPlaqueH = 284;
const Box kPlate{-92, 74, 184, 50};

std::string catTransform(double scale, double x, double y) {
  return "translate(" + num(x - kCatMidX * scale) + " " + num(y - kCatMidY * scale) + ") scale(" +
         num(scale) + ")";
}

std::string plaqueArt() {
  double w = kPlaqueW / 2, h = kPlaqueH / 2, c = 12;
  Svg s({-w - 4, -h - 4, kPlaqueW + 24, kPlaqueH + 26});
  brass(s);
  s.linear("wood", {{0, "#b0804f"}, {0.5, "#8a5632"}, {1, "#5a3a22"}});
  auto outline = [&](double in) {
    double x = w - in, y = h - in, cc = c - in * 0.4;
    return "M" + num(-x + cc) + " " + num(-y) + "H" + num(x - cc) + "L" + num(x) + " " +
           num(-y + cc) + "V" + num(y - cc) + "L" + num(x - cc) + " " + num(y) + "H" +
           num(-x + cc) + "L" + num(-x) + " " + num(y - cc) + "V" + num(-y + cc) + "Z";
  };
  s.path(outline(0), "fill=\"#000\" opacity=\"0.18\" transform=\"translate(12 16)\"");
  s.path(outline(0), "fill=\"#000\" opacity=\"0.26\" transform=\"translate(6 8)\"");
  s.path(outline(0), "fill=\"url(#wood)\" stroke=\"#3e2314\" stroke-width=\"2\"");
  s.path(outline(10), "fill=\"none\" stroke=\"#d9a56c\" stroke-width=\"1.6\" opacity=\"0.55\"");
  s.path(
      "M-116 -82C-60 -88 20 -76 116 -84M-116 44C-40 40 30 50 116 42M-116 100C-20 96 60 104 "
      "116 98",
      "fill=\"none\" stroke=\"#3e2314\" stroke-width=\"1.4\" opacity=\"0.3\"");
  // The recess: dark, its lower right edge catching the light.
  std::string at = catTransform(kRecessScale, 0, kRecessY);
  s.path(kCat, "fill=\"#2a180c\" transform=\"" + at + "\"");
  s.path(kCat, "fill=\"none\" stroke=\"#000\" stroke-width=\"2.4\" opacity=\"0.35\" transform=\"" +
                   catTransform(kRecessScale, 1.4, kRecessY + 1.4) + "\"");
  s.path(kCat, "fill=\"none\" stroke=\"#e3b27a\" stroke-width=\"1\" opacity=\"0.75\" transform=\"" +
                   catTransform(kRecessScale, 0.9, kRecessY + 1.3) + "\"");
  // The name plate, blank until the cat is in.
  s.rect(kPlate.x + 2, kPlate.y + 3, kPlate.w, kPlate.h, "#000", "opacity=\"0.3\" rx=\"5\"");
  s.rect(kPlate.x, kPlate.y, kPlate.w, kPlate.h, "url(#brass)",
         "rx=\"5\" stroke=\"#5e4115\" stroke-width=\"1.2\"");
  s.rect(kPlate.x + 5, kPlate.y + 5, kPlate.w - 10, kPlate.h - 10, "none",
         "rx=\"3\" stroke=\"#7d5a20\" stroke-width=\"0.9\" opacity=\"0.6\"");
  for (double x : {kPlate.x + 11, kPlate.x + kPlate.w - 11}) {
    s.circle(x, kPlate.y + kPlate.h / 2, 3, "#5e4115");
    s.circle(x - 0.6, kPlate.y + kPlate.h / 2 - 0.6, 1.8, "#f6e3a2");
  }
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      double x = sx * (w - 16), y = sy * (h - 16);
      s.circle(x + 0.8, y + 1.2, 5, "#000", "opacity=\"0.3\"");
      s.circle(x, y, 5, "url(#brass)", "stroke=\"#5e4115\" stroke-width=\"0.9\"");
      s.circle(x - 1.4, y - 1.6, 1.6, "#fff8dc", "opacity=\"0.6\"");
    }
  }
  return s.text();
}

// The word on the plate, engraved: dark strokes with a light lower edge.
std::string wordArt() {
  Svg s(kPlate);
  // K, B and A, 30 high, on a 26 wide cell, letters 22 wide.
  const char* letters[] = {"M0 0V30M20 0L2 17M7 12L21 30",
                           "M0 0V30H12C24 30 24 15 12 15H0M0 0H11C21 0 21 15 11 15",
                           "M0 30L11 0L22 30M4.5 19H17.5"};
  double x0 = -22 - 26 - 11, y0 = kPlate.y + 10;
  for (int i = 0; i < 3; ++i) {
    std::string at = "translate(" + num(x0 + i * 48) + " " + num(y0) + ")";
    s.path(letters[i],
           "fill=\"none\" stroke=\"#fff3d6\" stroke-width=\"5\" stroke-linecap="
           "\"round\" stroke-linejoin=\"round\" opacity=\"0.45\" transform=\"" +
               at + " translate(0.8 1.2)\"");
    s.path(letters[i],
           "fill=\"none\" stroke=\"#3a2410\" stroke-width=\"5\" stroke-linecap="
           "\"round\" stroke-linejoin=\"round\" transform=\"" +
               at + "\"");
  }
  return s.text();
}

// The brass cat of the bar, without its wooden stand: it lies in the recess.
std::string brassCatArt() {
  Svg s({0, 0, 100, 100});
  brass(s);
  s.path(kCat, "fill=\"#000\" opacity=\"0.35\" transform=\"translate(0.8 1.1)\"");
  s.path(kCat, "fill=\"url(#brass)\"");
  s.path(kCat, "fill=\"none\" stroke=\"#5e4115\" stroke-width=\"1\" stroke-linejoin=\"round\"");
  s.raw(
      "<g fill=\"none\" stroke=\"#6b4a18\" stroke-linecap=\"round\"><path d=\"M22 9L24 16M47 "
      "8L45 16\" stroke-width=\"1.2\"/><path d=\"M22 27C24 25 26 25 28 27M37 27C39 25 41 25 43 "
      "27\" stroke-width=\"1.7\"/><path d=\"M32 33L34 35L36 33\" stroke-width=\"1.2\"/><path "
      "d=\"M24 37L14 36M24 39L15 41M43 37L53 36M43 39L52 41\" stroke-width=\"0.8\"/><path "
      "d=\"M60 66C64 72 66 80 66 90\" stroke-width=\"1.2\"/></g>");
  s.path("M16 30C15 22 17 17 21 15",
         "fill=\"none\" stroke=\"#fff8dc\" stroke-width=\"1.6\" opacity=\"0.55\" "
         "stroke-linecap=\"round\"");
  return s.text();
}

void animalPanel(Files& files) {
  const props::AnimalPanelRow& panel = props::kAnimalPanel;
  const props::SlotRow& row = *rowsOf(props::PartSet::Animal).front();
  files.art["slot_board.svg"] = plaqueArt();
  files.art["slot_board_word.svg"] = wordArt();
  files.art["slot_brass_cat.svg"] = brassCatArt();
  slotSymbol(files, "AnimalSlot", row, "slot_brass_cat.svg", kCatMidX, kCatMidY, kRecessScale,
             {0, -26, 0.16});
  addSymbol(files, "AnimalSlots", "", 1, {},
            {Child()
                 .text("name", "d1")
                 .text("symbol", "AnimalSlot")
                 .number("x", 0)
                 .number("y", kRecessY)
                 .still()
                 .json()});
  int last = panel.placedFrame;
  Box plaque{-kPlaqueW / 2 - 4, -kPlaqueH / 2 - 4, 0, 0};
  addSymbol(files, "AnimalPanel", panel.className, last, {},
            {artAt("slot_board.svg", plaque, 1, last),
             Child().text("name", "door1").text("symbol", "AnimalSlots").frames(1, last).json(),
             dropArea({-kPlaqueW / 2, -kPlaqueH / 2, kPlaqueW, kPlaqueH}, 1, last),
             Child()
                 .text("name", "word")
                 .text("art", "slot_board_word.svg")
                 .frames(last, last)
                 .number("x", kPlate.x)
                 .number("y", kPlate.y)
                 .still()
                 .json()});
}

// --- The glints of the walls ---------------------------------------------------------------
//
// A four-pointed spark that runs once across what it marks, its origin the middle of that.

std::string glintArt() {
  Svg s({-20, -20, 40, 40});
  s.radial("halo", {{0, "#fff8dc", 0.9}, {0.45, "#f6dc8e", 0.35}, {1, "#f6dc8e", 0}});
  s.circle(0, 0, 20, "url(#halo)");
  s.path("M0 -19Q2 -2 19 0Q2 2 0 19Q-2 2 -19 0Q-2 -2 0 -19Z", "fill=\"#fffbe8\"");
  s.path("M0 -9Q1 -1 9 0Q1 1 0 9Q-1 1 -9 0Q-1 -1 0 -9Z", "fill=\"#ffffff\"");
  return s.text();
}

void glints(Files& files) {
  files.art["slot_glint.svg"] = glintArt();
  // How far each runs either side of its middle, in stage pixels: the icon panel and the star
  // panel as the twins on "f3" show them, and the letter panel of "f2", corner to corner.
  struct Run {
    const char* name;
    double fromX, fromY, toX, toY;
  };
  const Run runs[] = {{"GlintIcons", -36, 0, 36, 0},
                      {"GlintStars", -32, 0, 32, 0},
                      {"GlintLetters", -34, -42, 34, 42}};
  for (std::size_t i = 0; i < props::kOneTimeMarkers.size(); ++i) {
    const Run& r = runs[i];
    std::vector<Key> keys;
    for (int f = 1; f <= props::kGlintFrames; ++f) {
      double t = (f - 1) / 8.0;
      double scale = f >= props::kGlintFrames ? 0.2 : 0.35 + 0.75 * std::sin(M_PI * t);
      double alpha = f >= props::kGlintFrames ? 0 : std::min(1.0, 0.3 + 1.4 * std::sin(M_PI * t));
      double x = r.fromX + (r.toX - r.fromX) * std::min(t, 1.0);
      double y = r.fromY + (r.toY - r.fromY) * std::min(t, 1.0);
      keys.push_back({f, x - 20 * scale, y - 20 * scale, scale, alpha});
    }
    // One key a frame: no tweening between them.
    std::string list = "[";
    for (std::size_t k = 0; k < keys.size(); ++k) {
      list += (k ? ", " : "") + std::string("{\"frame\": ") + std::to_string(keys[k].frame) +
              ", \"x\": " + num(keys[k].x) + ", \"y\": " + num(keys[k].y) +
              ", \"scale\": " + num(keys[k].scale) + ", \"alpha\": " + num(keys[k].alpha) + "}";
    }
    list += "]";
    addSymbol(files, r.name, props::kOneTimeMarkers[i].className, props::kGlintFrames,
              {{"a3", props::kGlintFrames}},
              {Child().text("art", "slot_glint.svg").still().field("keys", list).json()});
  }
}

Files build() {
  Files files;
  sheetPanel(files);
  pieceSlots(files);
  animalPanel(files);
  glints(files);
  return files;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  return tools::writeGeneratedAssets(argc, argv, "slots", "slots.json", tools::build());
}
