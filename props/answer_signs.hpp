#pragma once
// A sign a player sees with the sound off: a lock given a complete wrong answer shakes for a
// moment. What the lock clears or keeps is its own business and stays as it was.

#include "engine/display_object.hpp"

namespace props {

inline constexpr double kWrongShakeMs = 300;

// Shakes `plate` sideways about `restX` for kWrongShakeMs and leaves it at `restX`.
void signWrong(engine::DisplayObject& plate, double restX);

}  // namespace props
