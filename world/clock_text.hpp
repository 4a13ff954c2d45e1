#pragma once

#include <string>

namespace world {

// Seconds of play as the clock shows them: "mm:ss", minutes growing past two digits.
std::string clockText(int seconds);

}  // namespace world
