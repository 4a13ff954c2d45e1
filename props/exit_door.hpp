#pragma once
// The exit door on the wall "f2": closed until the letter panel has been solved; then, shown
// anew, it opens by itself and its last frame ends the game.

#include "engine/binders.hpp"

namespace props {

inline constexpr const char* kExitDoorClass = "Symbol146_332";

void registerExitDoor(engine::BinderRegistry& binders);

}  // namespace props
