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

}  // namespace tools
