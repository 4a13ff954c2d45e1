// Draws the dials and the puzzles made of them, and writes their timelines.
//
//   dials ASSET_DIR
//
// writes ASSET_DIR/timelines/dials.json and ASSET_DIR/art/dial_*.svg:
//   - the symbol dial (● ▲ ■ ★ ♥), the die (faces one to six) and the number wheel (1..9, 0),
//     each turn a roll: the old face rises and fades as the next one comes up from below;
//   - the symbol puzzle's brass plate with its three dials;
//   - the dice door of cupboard 5 and the holder that shows cupboard 5 once the dice are solved;
//   - the number box beside cupboard 7: cover on frame 1, the five wheels on frame 2, open on 3;
//   - the four-stage holder of "f6" (art/tile_*.svg): the symbol dials, the field building up,
//     the field of 70 tiles over the word board of tools/locks (`ClueJaggy`), the cleared board;
//   - the rotation board of "f31" (art/rot_*.svg): nine pieces, four numbered buttons, sixteen
//     markers, and on frame 2 the card of the three small locks' codes (`ClueLockCodes`);
//   - the small copies across the room that mirror the field and the rotation board.
// Frames, labels and the turn table come from the game's own rows (props/dials.hpp). The
// output is deterministic: a test regenerates it and compares it byte for byte.

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "props/dials.hpp"
#include "props/ready_lamp.hpp"
#include "props/rotation.hpp"
#include "props/tiles.hpp"
#include "tools/common/generated_assets.hpp"
#include "tools/common/ready_lamp_child.hpp"
#include "tools/common/svg.hpp"
#include "tools/common/timeline.hpp"
#include "tools/locks/glyphs.hpp"

namespace tools {
namespace {

using Files = GeneratedAssets;

const props::DialRow& row(std::string_view className) {
  for (const auto& r : props::kDials)
    if (r.className == className) return r;
  throw std::logic_error("no dial row");
}
const props::DialPuzzleRow& puzzle(std::string_view className) {
  for (const auto& r : props::kDialPuzzles)
    if (r.className == className) return r;
  throw std::logic_error("no puzzle row");
}

Child pic(const std::string& art, double x, double y, bool mouse = false) {
  Child c;
  c.text("art", art).number("x", x).number("y", y);
  if (!mouse) c.field("mouseEnabled", "false");
  return c;
}

// --- faces ---------------------------------------------------------------------------------

const char* kInk = "#2a1d12";

std::string symbolFace(int position) {
  Svg s({0, 0, 40, 40});
  const std::string ink = quote(kInk);
  switch (position) {
    case 1:  // ●
      s.circle(20, 20, 15, kInk);
      break;
    case 2:  // ▲
      s.path("M20 4L37 35H3Z", "fill=" + ink);
      break;
    case 3:  // ■
      s.rect(6, 6, 28, 28, kInk);
      break;
    case 4: {  // ★
      std::string d;
      for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? 7.5 : 18;
        double a = -M_PI / 2 + i * M_PI / 5;
        d += (i ? "L" : "M") + num(20 + r * std::cos(a)) + " " + num(21 + r * std::sin(a));
      }
      s.path(d + "Z", "fill=" + ink);
      break;
    }
    default:  // ♥
      s.path(
          "M20 35C8 26 3 19 3 12.5C3 7 7 3.5 11.5 3.5C15.5 3.5 18.5 6 20 9.5"
          "C21.5 6 24.5 3.5 28.5 3.5C33 3.5 37 7 37 12.5C37 19 32 26 20 35Z",
          "fill=" + ink);
  }
  return s.text();
}

std::string symbolWindow() {
  Svg s({0, 0, 64, 64});
  s.gradient("rim", {"#f3d27a", "#a0742a", "#5c3e12"});
  s.radial("paper", {{0, "#fffaf0", 1}, {1, "#e9dcc0", 1}});
  s.circle(32, 32, 31, "url(#rim)");
  s.circle(32, 32, 25, "url(#paper)", "stroke=\"#4a3210\" stroke-width=\"2\"");
  return s.text();
}

// The glint over a window: drawn above the face so the roll seems to pass behind glass.
std::string glass(double w, double h, double r) {
  Svg s({0, 0, w, h});
  s.path("M" + num(w * 0.22) + " " + num(h * 0.2) + "Q" + num(w / 2) + " " + num(h * 0.06) + " " +
             num(w * 0.78) + " " + num(h * 0.2),
         "fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.55\" stroke-width=" + quote(num(r)) +
             " stroke-linecap=\"round\"");
  return s.text();
}

std::string dieFace(int pips) {
  Svg s({0, 0, 44, 44});
  s.rect(1, 1, 42, 42, "#fbf6ea", "rx=\"8\" stroke=\"#8c7a5c\" stroke-width=\"1.5\"");
  auto pip = [&](double x, double y) { s.circle(x, y, 4.6, pips == 1 ? "#a3201b" : kInk); };
  const double lo = 12, mid = 22, hi = 32;
  if (pips % 2) pip(mid, mid);
  if (pips >= 2) pip(lo, lo), pip(hi, hi);
  if (pips >= 4) pip(hi, lo), pip(lo, hi);
  if (pips == 6) pip(lo, mid), pip(hi, mid);
  return s.text();
}

std::string dieWell() {
  Svg s({0, 0, 56, 56});
  s.rect(0, 0, 56, 56, "#2b1a0c", "rx=\"9\"");
  s.rect(3, 3, 50, 50, "#4a3018", "rx=\"7\"");
  return s.text();
}

std::string digitFace(int position) {
  Svg s({0, 0, 24, 36});
  locks::character(s, static_cast<char>('0' + position % 10), 12, 18, 28, kInk, 0.17);
  return s.text();
}

std::string wheelFace() {
  Svg s({0, 0, 34, 54});
  s.gradient("drum", {"#8f7a52", "#fff8e6", "#fff8e6", "#8f7a52"}, true);
  s.rect(0, 0, 34, 54, "url(#drum)", "rx=\"4\" stroke=\"#3b2a14\" stroke-width=\"2\"");
  return s.text();
}

std::string symbolPlate() {
  Svg s({0, 0, 290, 110});
  s.gradient("brass", {"#e6c06a", "#9a6d24", "#6b4a16"});
  s.rect(0, 0, 290, 110, "url(#brass)", "rx=\"14\" stroke=\"#3d2a0c\" stroke-width=\"3\"");
  s.rect(10, 10, 270, 90, "none", "rx=\"9\" stroke=\"#fff0c0\" stroke-opacity=\"0.5\"");
  for (double x : {12.0, 278.0})
    for (double y : {12.0, 98.0}) s.circle(x, y, 3, "#4a3210");
  return s.text();
}

std::string diceLeaf() {
  Svg s({0, 0, 120, 200});
  s.gradient("wood", {"#a2703c", "#4e3218"});
  s.gradient("brass", {"#f3d27a", "#9a6d24"});
  s.rect(0, 0, 120, 200, "url(#wood)", "stroke=\"#2e1c0c\" stroke-width=\"3\"");
  s.rect(8, 8, 104, 184, "none", "stroke=\"#2e1c0c\" stroke-opacity=\"0.5\" stroke-width=\"2\"");
  s.rect(24, 6, 72, 188, "#20130a", "rx=\"10\" stroke=\"url(#brass)\" stroke-width=\"4\"");
  s.circle(106, 100, 5, "url(#brass)");
  return s.text();
}

std::string openBox() {
  Svg s({0, 0, 180, 56});
  s.gradient("deep", {"#140c06", "#3a2612"}, true);
  s.rect(0, 0, 180, 56, "url(#deep)", "stroke=\"#2a1a0a\" stroke-width=\"2\"");
  s.path("M0 0L180 0L168 10L12 10Z", "fill=\"#000000\" fill-opacity=\"0.45\"");
  return s.text();
}

// --- dials ---------------------------------------------------------------------------------

struct DialLook {
  std::string name;
  std::string face;    // the window behind the faces, the dial's tap area
  Box faceBox;         // where the face art stands, dial units
  std::string prefix;  // art of position j: prefix + j + ".svg"
  Box markBox;         // where a position's art stands at rest
  double roll;         // how far a face rolls up or comes up from
  std::string glassArt;
};

// The keys of a face rolling between `from` (at rest, 0) and `to` over a turn's frames.
std::string rollKeys(int first, int last, double y0, double y1, double a0, double a1) {
  std::string s = "[";
  for (int f = first; f <= last; ++f) {
    double t = last == first ? 1 : static_cast<double>(f - first + 1) / (last - first + 1);
    t = 1 - (1 - t) * (1 - t);
    if (f > first) s += ", ";
    s += "{\"frame\": " + std::to_string(f) + ", \"y\": " + num(y0 + (y1 - y0) * t) +
         ", \"alpha\": " + num(a0 + (a1 - a0) * t) + "}";
  }
  return s + "]";
}

void dial(Files& files, const props::DialRow& r, const DialLook& look) {
  std::map<std::string, int> labels;
  std::vector<std::string> children;
  children.push_back(pic(look.face, look.faceBox.x, look.faceBox.y, true)
                         .field("frames", span(1, r.frames()))
                         .json());
  auto mark = [&](int position) { return look.prefix + std::to_string(position) + ".svg"; };
  // At rest: position 1 on frame 1, position j on the rest frame of turn j-1.
  children.push_back(pic(mark(1), look.markBox.x, look.markBox.y).field("frames", "1").json());
  for (int k = 1; k <= r.positions; ++k) {
    const props::DialTurn& t = r.turns()[static_cast<std::size_t>(k - 1)];
    labels["b" + std::to_string(k)] = t.first;
    if (k < r.positions) labels["a" + std::to_string(k + 1)] = t.last;
    // The face it leaves rolls away; the face it comes to rolls in and stays for the rest.
    int from = k, to = r.after(k);
    children.push_back(pic(mark(from), look.markBox.x, look.markBox.y)
                           .field("frames", span(t.first, t.last - 1))
                           .field("keys", rollKeys(t.first, t.last - 1, look.markBox.y,
                                                   look.markBox.y - look.roll, 1, 0))
                           .json());
    children.push_back(pic(mark(to), look.markBox.x, look.markBox.y)
                           .field("frames", span(t.first, t.last))
                           .field("keys", rollKeys(t.first, t.last, look.markBox.y + look.roll,
                                                   look.markBox.y, 0, 1))
                           .json());
  }
  if (!look.glassArt.empty())
    children.push_back(pic(look.glassArt, look.faceBox.x, look.faceBox.y)
                           .field("frames", span(1, r.frames()))
                           .json());
  // A dial's timeline lists its labels by name: every "a" first, then every "b".
  files.symbols.push_back(
      symbolJson(look.name, r.className, r.frames(), labels, children, LabelOrder::ByName));
}

Child clip(const std::string& name, const std::string& symbol, double x, double y) {
  Child c;
  c.text("name", name).text("symbol", symbol).number("x", x).number("y", y);
  return c;
}

void symbolPuzzle(Files& files) {
  const auto& p = puzzle("Symbol147copy2_490");
  std::vector<std::string> children{pic("dial_sym_plate.svg", -145, -55).json()};
  for (int n = 1; n <= p.dialCount; ++n)
    children.push_back(clip(p.dial(n), "SymbolDial", -84.0 + 84.0 * (n - 1), 0).json());
  children.push_back(readyLampChild(128, -38, 16).json());
  files.symbols.push_back(symbolJson("SymbolPuzzle", std::string(p.className), 1, {}, children));
}

void dicePuzzle(Files& files) {
  const auto& p = puzzle("Symbol31copy_814");
  std::vector<std::string> children;
  for (int n = 1; n <= p.dialCount; ++n)
    children.push_back(clip(p.dial(n), "DiceDial", 0, -60.0 + 60.0 * (n - 1)).json());
  children.push_back(readyLampChild(44, -88, 14).json());
  files.symbols.push_back(symbolJson("DicePuzzle", std::string(p.className), 1, {}, children));
  // Cupboard 5's body with the dice door on frame 1; cupboard 5 itself on frame 2.
  files.symbols.push_back(symbolJson(
      "DialHolder5", "Symbol35copy42_813", 2, {},
      {pic("cupboard5_body.svg", -84, -126).field("frames", "1").json(),
       pic("dial_dice_door.svg", -60, -100).field("frames", "1").json(),
       Child().text("name", "dice").text("symbol", "DicePuzzle").field("frames", "1").json(),
       Child().text("name", "door").text("symbol", "Cupboard5").field("frames", "2").json()}));
}

void numberBox(Files& files) {
  const auto& p = puzzle("Symbol28copy_831");
  std::vector<std::string> wheels;
  for (int n = 1; n <= p.dialCount; ++n)
    wheels.push_back(
        clip("m" + std::to_string(n), "NumberWheel", -72.0 + 36.0 * (n - 1), 0).json());
  files.symbols.push_back(symbolJson("NumberWheels", "", 1, {}, wheels));
  files.symbols.push_back(symbolJson(
      "NumberBox", std::string(p.className), 3, {},
      {pic("numbox_body.svg", -110, -70).json(),
       Child().text("symbol", "NumberBoxCover").field("frames", "1").json(),
       pic("numbox_wheels.svg", -90, -28).field("frames", "2").json(),
       Child().text("name", "box").text("symbol", "NumberWheels").field("frames", "2").json(),
       pic("dial_numbox_open.svg", -90, -28).field("frames", "3").json(),
       pic("numbox_lip.svg", -110, -70).json(), readyLampChild(94, -54, 14).json()}));
}

// --- the tile field ------------------------------------------------------------------------

std::string tileFace() {
  Svg s({0, 0, 32, 32});
  s.gradient("stone", {"#d9cdb4", "#9a8c70"});
  s.rect(0.5, 0.5, 31, 31, "#4a3e2c", "rx=\"3\"");
  s.rect(1.5, 1.5, 29, 29, "url(#stone)", "rx=\"2.5\"");
  s.path("M3 29V3H29",
         "fill=\"none\" stroke=\"#fffaf0\" stroke-opacity=\"0.6\" stroke-width=\"1.5\"");
  s.circle(16, 16, 3, "#7c6e54", "opacity=\"0.5\"");
  return s.text();
}

// The bare board the field builds up on, the size of the word board that lies under the tiles.
std::string tileBoard(const props::TileFieldRow& f) {
  double w = f.columns * f.cell, h = f.rows * f.cell;
  Svg s({-6, -6, w + 12, h + 12});
  s.gradient("brass", {"#f3d98a", "#c99a45", "#8a6424"});
  s.gradient("board", {"#2c3b40", "#172126"});
  s.rect(-6, -6, w + 12, h + 12, "url(#brass)", "rx=\"6\"");
  s.rect(0, 0, w, h, "url(#board)", "rx=\"3\"");
  for (int c = 1; c < f.columns; ++c)
    s.rect(c * f.cell - 0.5, 0, 1, h, "#fff3d6", "opacity=\"0.08\"");
  for (int r = 1; r < f.rows; ++r) s.rect(0, r * f.cell - 0.5, w, 1, "#fff3d6", "opacity=\"0.08\"");
  return s.text();
}

void tileField(Files& files) {
  const props::TileFieldRow& f = props::kTileField;
  files.art["tile_face.svg"] = tileFace();
  files.art["tile_board.svg"] = tileBoard(f);
  const double left = -f.columns * f.cell / 2, top = -f.rows * f.cell / 2;
  auto centreX = [&](int c) { return left + (c - 0.5) * f.cell; };
  auto centreY = [&](int r) { return top + (r - 0.5) * f.cell; };

  // A tapped tile shrinks and fades away.
  std::string vanish = "[";
  for (int fr = 1; fr <= f.tileFrames; ++fr) {
    double t = static_cast<double>(fr - 1) / (f.tileFrames - 1);
    if (fr > 1) vanish += ", ";
    vanish += "{\"frame\": " + std::to_string(fr) + ", \"x\": " + num(-16 * (1 - t)) +
              ", \"y\": " + num(-16 * (1 - t)) + ", \"scaleX\": " + num(1 - t) +
              ", \"scaleY\": " + num(1 - t) + ", \"alpha\": " + num(1 - t) + "}";
  }
  vanish += "]";
  files.symbols.push_back(
      symbolJson("FieldTile", std::string(f.tileClass), f.tileFrames, {},
                 {pic("tile_face.svg", -16, -16, true).field("keys", vanish).json()}));

  // The build-up: the tiles drop in a diagonal wave from the top left, all down by its end.
  std::vector<std::string> build{pic("tile_board.svg", left - 6, top - 6).json()};
  for (int r = 1; r <= f.rows; ++r) {
    for (int c = 1; c <= f.columns; ++c) {
      int from = 1 + (c + r - 2) * (f.buildFrames - 5) / (f.columns + f.rows - 2);
      std::string keys = "[";
      for (int fr = from; fr <= from + 4; ++fr) {
        double t = (fr - from) / 4.0;
        double sc = 1.6 - 0.6 * t;
        if (fr > from) keys += ", ";
        keys += "{\"frame\": " + std::to_string(fr) + ", \"x\": " + num(centreX(c) - 16 * sc) +
                ", \"y\": " + num(centreY(r) - 16 * sc) + ", \"scaleX\": " + num(sc) +
                ", \"scaleY\": " + num(sc) + ", \"alpha\": " + num(t) + "}";
      }
      keys += "]";
      build.push_back(Child()
                          .text("name", props::tileName(f, c, r))
                          .text("art", "tile_face.svg")
                          .field("frames", span(from, f.buildFrames))
                          .number("x", centreX(c) - 16)
                          .number("y", centreY(r) - 16)
                          .field("mouseEnabled", "false")
                          .field("keys", keys)
                          .json());
    }
  }
  files.symbols.push_back(
      symbolJson("TileBuildUp", std::string(f.buildClass), f.buildFrames, {}, build));

  // The field: the bare board, the word that lights up once the field is cleared, the tiles.
  std::vector<std::string> field{pic("tile_board.svg", left - 6, top - 6).json(),
                                 Child()
                                     .text("name", "word")
                                     .text("symbol", "ClueJaggy")
                                     .field("mouseEnabled", "false")
                                     .json()};
  for (int r = 1; r <= f.rows; ++r)
    for (int c = 1; c <= f.columns; ++c)
      field.push_back(clip(props::tileName(f, c, r), "FieldTile", centreX(c), centreY(r)).json());
  files.symbols.push_back(symbolJson("TileField", std::string(f.fieldClass), 1, {}, field));

  // Cleared, as the field was left: the word lit and the five crossed tiles still standing.
  std::vector<std::string> cleared{
      pic("tile_board.svg", left - 6, top - 6).json(),
      Child().text("symbol", "ClueJaggy").field("mouseEnabled", "false").json()};
  for (const props::Cell& cell : f.untouchable)
    cleared.push_back(
        pic("tile_face.svg", centreX(cell.column) - 16, centreY(cell.row) - 16).json());
  files.symbols.push_back(symbolJson("TileFieldCleared", "", 1, {}, cleared));

  files.symbols.push_back(symbolJson(
      "FourStageHolder", std::string(f.holderClass), 4, {},
      {Child().text("name", "symbols").text("symbol", "SymbolPuzzle").field("frames", "1").json(),
       Child().text("name", "build").text("symbol", "TileBuildUp").field("frames", "2").json(),
       Child().text("name", "tiles").text("symbol", "TileField").field("frames", "3").json(),
       Child()
           .text("symbol", "TileFieldCleared")
           .field("frames", "4")
           .field("mouseEnabled", "false")
           .json()}));
}

// --- the rotation board --------------------------------------------------------------------

constexpr double kRotCell = 82;
// The nine pieces make one picture: a brass rose on four quartered colours.
const char* kPieceColours[9] = {"#c9a24a", "#3f6f8a", "#a8473d", "#e8dcc0", "#3d7a55",
                                "#e8dcc0", "#a8473d", "#3f6f8a", "#c9a24a"};

// Piece m belongs on cell m of the picture, counted row by row from the top left.
std::string rotPiece(int n) {
  Svg s({0, 0, 78, 78});
  s.rect(0, 0, 78, 78, "#1c140c", "rx=\"5\"");
  s.rect(2, 2, 74, 74, kPieceColours[n - 1], "rx=\"4\"");
  // A part of the rose seen from this cell: the rose's centre is the board's centre.
  int c = (n - 1) % 3, r = (n - 1) / 3;
  double cx = 39 + (1 - c) * kRotCell, cy = 39 + (1 - r) * kRotCell;
  s.circle(cx, cy, 100, "none", "stroke=\"#2a1d12\" stroke-opacity=\"0.35\" stroke-width=\"6\"");
  s.circle(cx, cy, 60, "none", "stroke=\"#fff3d6\" stroke-opacity=\"0.5\" stroke-width=\"4\"");
  s.circle(cx, cy, 22, "#2a1d12", "opacity=\"0.5\"");
  s.path("M6 72V6H72",
         "fill=\"none\" stroke=\"#ffffff\" stroke-opacity=\"0.3\" stroke-width=\"2\"");
  // Its number on a small disc at the middle of its top edge, the one place of a piece that no
  // button covers wherever it stands, so a turn can be followed.
  s.circle(39, 11, 7.5, "#1c140c", "opacity=\"0.55\"");
  locks::character(s, static_cast<char>('0' + n), 39, 11, 9, "#fff3d6", 0.18);
  return s.text();
}

std::string rotButton() {
  Svg s({0, 0, 40, 40});
  s.gradient("brass", {"#f3d98a", "#c99a45", "#8a6424"});
  s.circle(20, 20, 19.5, "#2a1d12");
  s.circle(20, 20, 18, "url(#brass)");
  s.circle(20, 20, 13.5, "#1b2a33");
  return s.text();
}

// The board's cells, 1..9 row by row; where marker n stands; and which piece stands where.
struct RotCell {
  int column = 0, row = 0;  // 1..3
};
using RotLayout = std::array<RotCell, 10>;  // index: piece 1..9

RotCell markerCell(int n) {
  const props::RotationRow& r = props::kRotation;
  // The cells of each block in travelling order: top left, top right, bottom right, bottom left.
  const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int block[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  for (int g = 0; g < 4; ++g)
    for (int j = 0; j < 4; ++j)
      if (r.groups[static_cast<std::size_t>(g)][static_cast<std::size_t>(j)] == n)
        return {block[g][0] + corner[j][0], block[g][1] + corner[j][1]};
  throw std::logic_error("no marker " + std::to_string(n));
}

// Button k turned forwards (as a press does) or backwards, every piece judged where it stood.
void turnBlock(RotLayout& layout, int k, bool forwards) {
  const props::RotationRow& r = props::kRotation;
  RotLayout before = layout;
  for (int n : r.groups[static_cast<std::size_t>(k - 1)]) {
    RotCell from = markerCell(n), to = markerCell(r.nextSlot[static_cast<std::size_t>(n)]);
    if (!forwards) std::swap(from, to);
    for (int m = 1; m <= r.pieces; ++m)
      if (before[static_cast<std::size_t>(m)].column == from.column &&
          before[static_cast<std::size_t>(m)].row == from.row)
        layout[static_cast<std::size_t>(m)] = to;
  }
}

RotLayout wholeLayout() {
  RotLayout layout{};
  for (int m = 1; m <= props::kRotation.pieces; ++m)
    layout[static_cast<std::size_t>(m)] = {(m - 1) % 3 + 1, (m - 1) / 3 + 1};
  return layout;
}

// The board starts as the answer undone: pressing the sheet's order makes the picture whole.
RotLayout startLayout() {
  RotLayout layout = wholeLayout();
  const auto& answer = props::kRotation.answer;
  for (auto k = answer.rbegin(); k != answer.rend(); ++k) turnBlock(layout, *k, false);
  RotLayout check = layout;
  for (int k : answer) turnBlock(check, k, true);
  for (int m = 1; m <= props::kRotation.pieces; ++m)
    if (check[static_cast<std::size_t>(m)].column != (m - 1) % 3 + 1 ||
        check[static_cast<std::size_t>(m)].row != (m - 1) / 3 + 1)
      throw std::logic_error("the answer does not make the rotation board whole");
  return layout;
}

double rotCellX(int c) {
  return (c - 2) * kRotCell;
}

// The nine pieces as pictures laid out as `layout` says: the board at rest, for its copies.
std::vector<std::string> piecePictures(const RotLayout& layout) {
  std::vector<std::string> pieces;
  for (int m = 1; m <= props::kRotation.pieces; ++m) {
    const RotCell& at = layout[static_cast<std::size_t>(m)];
    pieces.push_back(pic("rot_piece" + std::to_string(m) + ".svg", rotCellX(at.column) - 39,
                         rotCellX(at.row) - 39)
                         .json());
  }
  return pieces;
}

void rotationBoard(Files& files) {
  const props::RotationRow& r = props::kRotation;
  for (int n = 1; n <= r.pieces; ++n) {
    std::string art = "rot_piece" + std::to_string(n) + ".svg";
    files.art[art] = rotPiece(n);
    files.symbols.push_back(
        symbolJson("RotPiece" + std::to_string(n), "", 1, {}, {pic(art, -39, -39).json()}));
  }
  files.art["rot_button.svg"] = rotButton();
  auto buttonSymbol = [&](const std::string& name, const std::string& number) {
    files.symbols.push_back(symbolJson(
        name, "", 1, {},
        {pic("rot_button.svg", -20, -20, true).json(),
         Child()
             .text("name", "num")
             .text("text", number)
             .number("x", -14)
             .number("y", -13)
             .number("width", 28)
             .number("height", 26)
             .field("mouseEnabled", "false")
             .field("font",
                    "{\"size\": 19, \"bold\": true, \"color\": \"#fff3d6\", \"align\": \"center\"}")
             .json()}));
  };
  buttonSymbol("RotButton", "");
  auto buttonX = [](int k) { return (k % 2 ? -0.5 : 0.5) * kRotCell; };
  auto buttonY = [](int k) { return (k <= 2 ? -0.5 : 0.5) * kRotCell; };

  const RotLayout start = startLayout();
  std::vector<std::string> children;
  for (int m = 1; m <= r.pieces; ++m) {
    const RotCell& at = start[static_cast<std::size_t>(m)];
    children.push_back(clip("m" + std::to_string(m), "RotPiece" + std::to_string(m),
                            rotCellX(at.column), rotCellX(at.row))
                           .field("frames", "1")
                           .field("mouseEnabled", "false")
                           .json());
  }
  for (int n = 1; n <= 16; ++n) {
    // A marker's corner is the centre of its cell, where a piece it sends stands.
    RotCell at = markerCell(n);
    children.push_back(Child()
                           .text("name", "n" + std::to_string(n))
                           .text("rect", "#00000000")
                           .field("frames", "1")
                           .number("x", rotCellX(at.column))
                           .number("y", rotCellX(at.row))
                           .number("width", 8)
                           .number("height", 8)
                           .field("mouseEnabled", "false")
                           .json());
  }
  for (int k = 1; k <= 4; ++k)
    children.push_back(clip("b" + std::to_string(k), "RotButton", buttonX(k), buttonY(k))
                           .field("frames", "1")
                           .json());
  // Solved: the picture whole, and on it the card of the three small locks' codes.
  std::vector<std::string> solved = piecePictures(wholeLayout());
  solved.push_back(Child()
                       .text("symbol", "ClueLockCodes")
                       .number("scale", 0.8)
                       .field("mouseEnabled", "false")
                       .json());
  files.symbols.push_back(symbolJson("RotationSolved", "", 1, {}, solved));
  children.push_back(Child()
                         .text("symbol", "RotationSolved")
                         .field("frames", "2")
                         .field("mouseEnabled", "false")
                         .json());
  children.push_back(readyLampChild(1.5 * kRotCell - 14, -1.5 * kRotCell - 14, 14, "1").json());
  files.symbols.push_back(symbolJson("RotationPuzzle", std::string(r.className), 2, {}, children));

  // What its copies on wall "main" show: the board as every visit starts it, with its buttons.
  files.symbols.push_back(symbolJson("RotationStart", "", 1, {}, piecePictures(start)));
  std::vector<std::string> buttons;
  for (int k = 1; k <= 4; ++k) {
    buttonSymbol("RotButtonStill" + std::to_string(k), std::to_string(k));
    buttons.push_back(Child()
                          .text("symbol", "RotButtonStill" + std::to_string(k))
                          .number("x", buttonX(k))
                          .number("y", buttonY(k))
                          .field("mouseEnabled", "false")
                          .json());
  }
  files.symbols.push_back(symbolJson("RotationButtonsStill", "", 1, {}, buttons));
}

// --- the copies across the room ------------------------------------------------------------

// The holder's copy on wall "f1" is the close-up's own picture of each stage, scaled down where
// it stands: the dials at rest, the full field, the cleared field with its word.
void fieldStages(Files& files) {
  const props::TileFieldRow& f = props::kTileField;
  const auto& p = puzzle("Symbol147copy2_490");
  std::vector<std::string> plate{pic("dial_sym_plate.svg", -145, -55).json()};
  for (int n = 1; n <= p.dialCount; ++n) {
    double x = -84.0 + 84.0 * (n - 1);
    plate.push_back(pic("dial_sym_window.svg", x - 32, -32).json());
    plate.push_back(pic("dial_sym1.svg", x - 20, -20).json());
    plate.push_back(pic("dial_sym_glass.svg", x - 32, -32).json());
  }
  files.symbols.push_back(symbolJson("SymbolPlateStill", "", 1, {}, plate));
  const double left = -f.columns * f.cell / 2, top = -f.rows * f.cell / 2;
  std::vector<std::string> full{pic("tile_board.svg", left - 6, top - 6).json()};
  for (int r = 1; r <= f.rows; ++r)
    for (int c = 1; c <= f.columns; ++c)
      full.push_back(pic("tile_face.svg", left + (c - 1) * f.cell, top + (r - 1) * f.cell).json());
  files.symbols.push_back(symbolJson("TileFieldFull", "", 1, {}, full));
}

// A wall copy's picture of `symbol`, shown on its frame `frame` only and taking no taps.
std::string copyStage(const std::string& symbol, int frame) {
  return Child().symbol(symbol).field("frames", std::to_string(frame)).still().json();
}

void mirrors(Files& files) {
  fieldStages(files);
  const auto& m = props::kMirrors;
  std::vector<std::string> stages;
  const char* stage[] = {"SymbolPlateStill", "TileFieldFull", "TileFieldCleared"};
  for (int k = 1; k <= 3; ++k) stages.push_back(copyStage(stage[k - 1], k));
  files.symbols.push_back(symbolJson("FieldTwin", std::string(m[0].className), 3, {}, stages));
  files.symbols.push_back(
      symbolJson("PaperSpotTwin", std::string(m[1].className), 2, {}, {copyStage("CluePaper", 2)}));
  files.symbols.push_back(
      symbolJson("RotationTwin", std::string(m[2].className), 2, {},
                 {copyStage("RotationStart", 1), copyStage("RotationSolved", 2)}));
  files.symbols.push_back(symbolJson("RotationTwinButtons", std::string(m[3].className), 1, {},
                                     {Child()
                                          .text("name", "a")
                                          .text("symbol", "RotationButtonsStill")
                                          .field("mouseEnabled", "false")
                                          .json()}));
}

// The number box as wall "f3" shows it beside cupboard 7, in the box's own pictures: covered,
// then its five wheels as every visit starts them, then open.
void numberBoxCopy(Files& files) {
  const auto& p = puzzle("Symbol28copy_831");
  std::vector<std::string> children{
      pic("numbox_body.svg", -110, -70).json(),
      pic("numbox_wheels.svg", -90, -28).field("frames", span(1, 2)).json(),
      pic("numbox_cover.svg", -94, -32).field("frames", "1").json()};
  for (int n = 1; n <= p.dialCount; ++n) {
    double x = -72.0 + 36.0 * (n - 1);
    children.push_back(pic("dial_wheel.svg", x - 17, -27).field("frames", "2").json());
    children.push_back(pic("dial_digit1.svg", x - 12, -18).field("frames", "2").json());
    children.push_back(pic("dial_wheel_glass.svg", x - 17, -27).field("frames", "2").json());
  }
  children.push_back(pic("dial_numbox_open.svg", -90, -28).field("frames", "3").json());
  children.push_back(pic("numbox_lip.svg", -110, -70).json());
  files.symbols.push_back(
      symbolJson("NumberBoxTwin", std::string(props::kMirrors[4].className), 3, {}, children));
}

Files build() {
  Files files;
  for (int j = 1; j <= 5; ++j) files.art["dial_sym" + std::to_string(j) + ".svg"] = symbolFace(j);
  for (int j = 1; j <= 6; ++j) files.art["dial_die" + std::to_string(j) + ".svg"] = dieFace(j);
  for (int j = 1; j <= 10; ++j) files.art["dial_digit" + std::to_string(j) + ".svg"] = digitFace(j);
  files.art["dial_sym_window.svg"] = symbolWindow();
  files.art["dial_sym_glass.svg"] = glass(64, 64, 3);
  files.art["dial_die_well.svg"] = dieWell();
  files.art["dial_wheel.svg"] = wheelFace();
  files.art["dial_wheel_glass.svg"] = glass(34, 54, 2);
  files.art["dial_sym_plate.svg"] = symbolPlate();
  files.art["dial_dice_door.svg"] = diceLeaf();
  files.art["dial_numbox_open.svg"] = openBox();

  dial(files, row("Symbol299_258"),
       {"SymbolDial",
        "dial_sym_window.svg",
        {-32, -32, 64, 64},
        "dial_sym",
        {-20, -20, 40, 40},
        8,
        "dial_sym_glass.svg"});
  dial(
      files, row("Symbol32copy2_817"),
      {"DiceDial", "dial_die_well.svg", {-28, -28, 56, 56}, "dial_die", {-22, -22, 44, 44}, 6, ""});
  dial(files, row("Symbol42copy2_93"),
       {"NumberWheel",
        "dial_wheel.svg",
        {-17, -27, 34, 54},
        "dial_digit",
        {-12, -18, 24, 36},
        8,
        "dial_wheel_glass.svg"});
  symbolPuzzle(files);
  dicePuzzle(files);
  numberBox(files);
  tileField(files);
  rotationBoard(files);
  mirrors(files);
  numberBoxCopy(files);
  return files;
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
  return tools::writeGeneratedAssets(argc, argv, "dials", "dials.json", tools::build());
}
