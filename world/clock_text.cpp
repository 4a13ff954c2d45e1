#include "world/clock_text.hpp"

#include <cstdio>

namespace world {

std::string clockText(int seconds) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace world
