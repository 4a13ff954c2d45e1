#pragma once
// Signs a player sees with the sound off: a lock given a complete wrong answer shakes for a
// moment (what the lock clears or keeps is its own business and stays as it was); a puzzle
// whose success would otherwise be only a sound flashes a glint over what was solved.

#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "engine/display_object.hpp"
#include "world/my_var.hpp"

namespace props {

inline constexpr double kWrongShakeMs = 300;

// Shakes `plate` sideways about `restX` for kWrongShakeMs and leaves it at `restX`.
void signWrong(engine::DisplayObject& plate, double restX);

// What a lock shows of its answer during one visit, set up as the visit begins: its lamp says
// whether the answer can count yet (props/ready_lamp.hpp), and a complete wrong answer shakes it
// about where it stood then, so that a shake begun before the last has died away ends there too.
class LockSigns {
 public:
  LockSigns() = default;
  LockSigns(engine::Clip& lock, bool world::MyVar::*needs);
  void wrong() const;
  // The answer can no longer count during this visit (the keypad takes only its first three
  // taps): the lock shakes, and its lamp goes dark until the lock is shown again.
  void spent() const;

 private:
  engine::Clip* lock_ = nullptr;
  double restX_ = 0;
};

// The glint: a clip of the shared symbol `Glint`, at rest and empty on frame 1; played from
// frame 2 it flares up and dies away, and is back at rest on frame 1.
inline constexpr const char* kSolvedGlintSymbol = "Glint";
inline constexpr int kSolvedGlintFrames = 14;

void registerAnswerSigns(engine::BinderRegistry& binders);

}  // namespace props
