#pragma once

#include <string>

namespace world {

// Seconds of play as the clock shows them: "mm:ss", minutes growing past two digits.
std::string clockText(int seconds);
// A part of the clock: at least two digits, with a "0" in front below 10.
std::string twoDigits(int number);

}  // namespace world
