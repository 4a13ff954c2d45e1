#pragma once
// What the game's binders share for the whole run: the settings and the world state. Owned by
// GameApp; binders keep a reference.

#include "app/settings.hpp"
#include "world/my_var.hpp"

namespace app {

struct GameContext {
  Settings settings;
  world::MyVar myVar;
};

}  // namespace app
