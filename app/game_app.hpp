#pragma once
// The whole game for one run: its context (settings, world state), the binders of every
// class, and the runtime with the app root on its stage. No globals: two games can run side
// by side, as tests do.

#include <memory>

#include "app/settings.hpp"
#include "engine/asset_library.hpp"
#include "engine/binders.hpp"
#include "engine/runtime.hpp"
#include "platform/services.hpp"
#include "world/game_context.hpp"

namespace app {

class GameApp {
 public:
  // Checks the binders' needs against the assets (throws engine::AssetError).
  GameApp(const engine::AssetLibrary& assets, platform::Services services, Settings settings);

  // Puts the app root on the stage; its frame script starts everything else.
  void start();

  engine::Runtime& runtime() { return *runtime_; }
  world::GameContext& context() { return context_; }
  engine::Clip* root() const;

 private:
  Settings settings_;
  world::GameContext context_;
  engine::BinderRegistry binders_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// Registers the binder of every class the game gives behaviour to.
void registerGameBinders(engine::BinderRegistry& binders, const Settings& settings,
                         world::GameContext& context);

}  // namespace app
