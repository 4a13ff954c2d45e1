#include "props/exit_door.hpp"

#include "engine/clip.hpp"
#include "world/game_scene.hpp"

namespace props {

namespace {

world::GameScene& sceneOf(engine::Clip& door) {
  auto* scene = door.findAbove<world::GameScene>();
  if (!scene) throw std::logic_error(door.path() + ": the exit door stands outside the game scene");
  return *scene;
}

constexpr int kOpeningSound = 12;
constexpr int kOpen = 43;

}  // namespace

void registerExitDoor(engine::BinderRegistry& binders) {
  engine::BinderNeeds needs;
  needs.minFrames = kOpen;
  needs.children = {"h1", "h13", "h26"};
  binders.add(kExitDoorClass, std::move(needs), [](engine::Clip& door) {
    door.setFrameScript(1, [](engine::Clip& self) {
      self.stop();
      if (sceneOf(self).myVar().abkopen) self.play();
    });
    door.setFrameScript(kOpeningSound, [](engine::Clip& self) { sceneOf(self).playSound("con"); });
    door.setFrameScript(kOpen, [](engine::Clip& self) {
      self.stop();
      world::GameScene& scene = sceneOf(self);
      scene.EnabledFunc();
      scene.callCong();
    });
  });
}

}  // namespace props
