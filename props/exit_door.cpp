#include "props/exit_door.hpp"

#include "engine/clip.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::SceneServices;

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
      if (ownerOf<SceneServices>(self).myVar().abkopen) self.play();
    });
    door.setFrameScript(kOpeningSound,
                        [](engine::Clip& self) { ownerOf<SceneServices>(self).playSound("con"); });
    door.setFrameScript(kOpen, [](engine::Clip& self) {
      self.stop();
      SceneServices& scene = ownerOf<SceneServices>(self);
      scene.EnabledFunc();
      scene.callCong();
    });
  });
}

}  // namespace props
