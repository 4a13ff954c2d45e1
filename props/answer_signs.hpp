#pragma once
// Signs a player sees with the sound off: a lock given a complete wrong answer shakes for a
// moment (what the lock clears or keeps is its own business and stays as it was); a puzzle
// whose success would otherwise be only a sound flashes a glint over what was solved.

#include "engine/binders.hpp"
#include "engine/display_object.hpp"

namespace props {

inline constexpr double kWrongShakeMs = 300;

// Shakes `plate` sideways about `restX` for kWrongShakeMs and leaves it at `restX`.
void signWrong(engine::DisplayObject& plate, double restX);

// The glint: a clip of the shared symbol `Glint`, at rest and empty on frame 1; played from
// frame 2 it flares up and dies away, and is back at rest on frame 1.
inline constexpr const char* kSolvedGlintSymbol = "Glint";
inline constexpr int kSolvedGlintFrames = 14;

void registerAnswerSigns(engine::BinderRegistry& binders);

}  // namespace props
