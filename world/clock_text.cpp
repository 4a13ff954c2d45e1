/*
 * Formats play time by integer division and remainder, so 65 gives "01:05" and 6000 "100:00".
 */
#include "world/clock_text.hpp"

#include <cstdio>

namespace world {

std::string twoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::string clockText(int seconds) {
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

}  // namespace world
