/*
 * Turns text into SVG stroke paths in three steps: line() spaces the characters, character()
 * scales and centres each one, and glyph() supplies its outline from a fixed table. The table
 * covers capital letters, digits and the colon. Anything else, lowercase and spaces included,
 * paints nothing but still takes up its place in a line.
 */
#pragma once
// The stroke letters and digits every painted character of the locks, the dials and the clues is
// made of (the same hand as the letter tiles of the exit door and the keypad poster).

#include <cstddef>
#include <string>

#include "tools/common/svg.hpp"

namespace locks {

using tools::num;
using tools::quote;
using tools::Svg;

// --- Stroke characters ---------------------------------------------------------------------

// A character drawn with one stroke path in a box `w` wide and `h` tall, its origin top left.
struct Glyph {
  // SVG path data from a string literal, so copying a Glyph is cheap and the pointer stays valid.
  // An empty string means there is nothing to paint.
  const char* d;
  // The box used for scaling and centring, not a strict limit: the tail of Q ends at (8.2, 12.6),
  // outside its 8 by 12.
  double w, h;
};

inline Glyph glyph(char c) {
  switch (c) {
    // Letters, 8 by 12.
    case 'A':
      return {"M0 12L4 0L8 12M1.4 7.8H6.6", 8, 12};
    case 'B':
      return {
          "M0 6H4.6C6.6 6 7.8 7.3 7.8 9C7.8 10.8 6.6 12 4.6 12H0V0H4.2C6 0 7.2 1.1 7.2 3C7.2 4.8 6 "
          "6 4.2 6",
          8, 12};
    case 'C':
      return {
          "M7.8 2.4C7 0.9 5.7 0 4.1 0C1.6 0 0 2.6 0 6C0 9.4 1.6 12 4.1 12C5.7 12 7 11.1 7.8 9.6", 8,
          12};
    case 'D':
      return {"M0 0V12H3.4C6.3 12 8 9.6 8 6C8 2.4 6.3 0 3.4 0Z", 8, 12};
    case 'E':
      return {"M7.6 0H0V12H7.6M0 5.9H6", 8, 12};
    case 'F':
      return {"M7.6 0H0V12M0 5.9H6", 8, 12};
    case 'G':
      return {
          "M7.8 2.4C7 0.9 5.7 0 4.1 0C1.6 0 0 2.6 0 6C0 9.4 1.6 12 4.1 12C6.3 12 8 10.4 8 "
          "8V6.6H4.6",
          8, 12};
    case 'H':
      return {"M0 0V12M8 0V12M0 6H8", 8, 12};
    case 'I':
      return {"M4 0V12M1.6 0H6.4M1.6 12H6.4", 8, 12};
    case 'J':
      return {"M7 0V8.4C7 10.7 5.7 12 3.8 12C2 12 0.8 11 0.4 9.2", 8, 12};
    case 'K':
      return {"M0 0V12M7.8 0L0 7.6M2.7 5L8 12", 8, 12};
    case 'L':
      return {"M0 0V12H7.6", 8, 12};
    case 'M':
      return {"M0 12V0L4 7.4L8 0V12", 8, 12};
    case 'N':
      return {"M0 12V0L8 12V0", 8, 12};
    case 'O':
      return {"M4 0C1.6 0 0 2.6 0 6C0 9.4 1.6 12 4 12C6.4 12 8 9.4 8 6C8 2.6 6.4 0 4 0Z", 8, 12};
    case 'P':
      return {"M0 12V0H4.4C6.8 0 8 1.5 8 3.4C8 5.3 6.8 6.8 4.4 6.8H0", 8, 12};
    case 'Q':
      return {
          "M4 0C1.6 0 0 2.6 0 6C0 9.4 1.6 12 4 12C6.4 12 8 9.4 8 6C8 2.6 6.4 0 4 0ZM5 8.6L8.2 12.6",
          8, 12};
    case 'R':
      return {"M0 12V0H4.4C6.8 0 8 1.5 8 3.4C8 5.3 6.8 6.8 4.4 6.8H0M4.4 6.8L8 12", 8, 12};
    case 'S':
      return {
          "M7.5 1.9C6.8 0.7 5.6 0 4 0C2 0 0.5 1.2 0.5 3.1C0.5 7.1 7.7 4.9 7.7 8.9C7.7 10.8 6.1 12 "
          "4 12C2.2 12 0.9 11.2 0.2 9.9",
          8, 12};
    case 'T':
      return {"M0 0H8M4 0V12", 8, 12};
    case 'U':
      return {"M0 0V8C0 10.5 1.6 12 4 12C6.4 12 8 10.5 8 8V0", 8, 12};
    case 'V':
      return {"M0 0L4 12L8 0", 8, 12};
    case 'W':
      return {"M0 0L1.9 12L4 3.8L6.1 12L8 0", 8, 12};
    case 'X':
      return {"M0 0L8 12M8 0L0 12", 8, 12};
    case 'Y':
      return {"M0 0L4 6.2L8 0M4 6.2V12", 8, 12};
    case 'Z':
      return {"M0.2 0H8L0 12H8", 8, 12};
    // Digits, 6 by 10.
    case '0':
      return {"M3 0C0.7 0 0 2.4 0 5C0 7.6 0.7 10 3 10C5.3 10 6 7.6 6 5C6 2.4 5.3 0 3 0Z", 6, 10};
    case '1':
      return {"M1 2.3L3.6 0V10M1.2 10H6", 6, 10};
    case '2':
      return {"M0.4 2.3C0.7 0.8 1.8 0 3.1 0C4.7 0 5.8 1 5.8 2.7C5.8 4.3 4.7 5.3 3.3 6.5L0.2 10H6",
              6, 10};
    case '3':
      return {
          "M0.5 1.1C1.2 0.4 2.1 0 3.1 0C4.8 0 5.7 1 5.7 2.5C5.7 4 4.6 4.8 2.8 4.8C4.9 4.8 6 5.8 6 "
          "7.3C6 9 4.8 10 3 10C1.9 10 0.9 9.6 0.1 8.8",
          6, 10};
    case '4':
      return {"M4.5 10V0L0 7H6", 6, 10};
    case '5':
      return {
          "M5.5 0H1.1L0.6 4.6C1.4 4.1 2.2 3.8 3 3.8C4.8 3.8 6 5 6 6.9C6 8.8 4.7 10 2.9 10C1.8 10 "
          "0.9 9.6 0.1 8.9",
          6, 10};
    case '6':
      return {
          "M5.3 0.8C4.7 0.3 4 0 3.1 0C1 0 0 2.2 0 5.4C0 8.4 1.2 10 3.1 10C4.9 10 6 8.7 6 6.8C6 5 "
          "4.9 3.8 3.2 3.8C1.8 3.8 0.6 4.7 0.1 6",
          6, 10};
    case '7':
      return {"M0 0H6L2.2 10", 6, 10};
    case '8':
      return {
          "M3 4.6C1.4 4.6 0.5 3.7 0.5 2.3C0.5 0.9 1.5 0 3 0C4.5 0 5.5 0.9 5.5 2.3C5.5 3.7 4.6 4.6 "
          "3 4.6C1.2 4.6 0 5.6 0 7.3C0 8.9 1.2 10 3 10C4.8 10 6 8.9 6 7.3C6 5.6 4.8 4.6 3 4.6Z",
          6, 10};
    case '9':
      return {
          "M0.7 9.2C1.3 9.7 2 10 2.9 10C5 10 6 7.8 6 4.6C6 1.6 4.8 0 2.9 0C1.1 0 0 1.3 0 3.2C0 5 "
          "1.1 6.2 2.8 6.2C4.2 6.2 5.4 5.3 5.9 4",
          6, 10};
    // Two upright strokes 0.8 long, which the round caps turn into dots. It shares the digits' box
    // and so gets the same scale.
    case ':':
      return {"M3 2.6V3.4M3 7.6V8.4", 6, 10};
    default:
      return {"", 6, 10};
  }
}

// Paints one character centred on (cx, cy), `height` tall, in `colour`; with `emboss` a light
// copy offset down and right first, as if cut into brass.
inline void character(Svg& s, char c, double cx, double cy, double height,
                      const std::string& colour, double weight = 0.16, bool emboss = false,
                      const std::string& light = "#fff3d6") {
  Glyph g = glyph(c);
  if (!*g.d) return;
  double scale = height / g.h;
  // The transform scales the stroke too, so it is divided out here to make the painted width
  // height * weight for every character. At height 24 and weight 0.16 a letter gets 1.92 and a
  // digit 1.6; both paint 3.84 wide.
  double stroke = height * weight / scale;
  // The translation places the box's top left corner and is not scaled itself, so dx and dy are in
  // the drawing's units. An 'A' of height 24 centred on (50, 50) gets translate(42 38) scale(2).
  auto one = [&](double dx, double dy, const std::string& col, double opacity) {
    s.path(g.d, "transform=\"translate(" + num(cx - g.w * scale / 2 + dx) + " " +
                    num(cy - height / 2 + dy) + ") scale(" + num(scale) + ")\" fill=\"none\" " +
                    "stroke=" + quote(col) + " stroke-width=" + quote(num(stroke)) +
                    " stroke-linecap=\"round\" stroke-linejoin=\"round\"" +
                    (opacity < 1 ? " opacity=" + quote(num(opacity)) : ""));
  };
  // Painted first so that the main stroke covers it and only a light edge shows. The offset grows
  // with the height: 1.2 right and 1.44 down at height 24.
  if (emboss) one(height * 0.05, height * 0.06, light, 0.55);
  one(0, 0, colour, 1);
}

// A line of characters centred on (cx, cy); `pitch` apart, centre to centre.
inline void line(Svg& s, const std::string& text, double cx, double cy, double height, double pitch,
                 const std::string& colour, double weight = 0.16, bool emboss = false) {
  // The centre of the first character. Four characters with pitch 10 around cx = 50 start at 35
  // and end at 65; a single one sits on cx. The size becomes a double before 1 is taken off, so an
  // empty text does not wrap around, and the loop then paints nothing.
  double left = cx - pitch * (static_cast<double>(text.size()) - 1) / 2;
  for (std::size_t i = 0; i < text.size(); ++i)
    character(s, text[i], left + pitch * static_cast<double>(i), cy, height, colour, weight,
              emboss);
}

}  // namespace locks
