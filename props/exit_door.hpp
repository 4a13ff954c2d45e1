#pragma once
// The exit door on the wall "f2": closed until the letter panel has been solved; then, shown
// anew, it opens by itself and its last frame ends the game.

#include <string_view>

#include "engine/binders.hpp"
#include "world/my_var.hpp"

namespace props {

struct ExitDoorRow {
  std::string_view className;
  std::string_view view;                  // the wall it stands on
  bool world::MyVar::*opensOn = nullptr;  // shown with this set, it opens by itself
  int soundAt = 0;
  int openFrame = 0;  // the last frame: the game is won
};

inline constexpr ExitDoorRow kExitDoor{"Symbol146_332", "f2", &world::MyVar::abkopen, 12, 43};

void registerExitDoor(engine::BinderRegistry& binders);

}  // namespace props
