/*
 * Holds the door shut on frame 1 unless its flag is set, and otherwise plays it through a sound to
 * the last frame, where input returns and the scene's callCong runs.
 */
#include "props/exit_door.hpp"

#include <string>

#include "engine/clip.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::SceneServices;
using world::stateOf;

}  // namespace

void registerExitDoor(engine::BinderRegistry& binders) {
  engine::BinderNeeds needs;
  needs.minFrames = kExitDoor.openFrame;
  needs.children = {"h1", "h13", "h26"};
  binders.add(std::string(kExitDoor.className), std::move(needs), [](engine::Clip& door) {
    door.setFrameScript(1, [](engine::Clip& self) {
      self.stop();
      // Read only when frame 1 runs, so setting the flag later does not move a door already
      // standing there.
      if (stateOf(self).*kExitDoor.opensOn) self.play();
    });
    door.setFrameScript(kExitDoor.soundAt,
                        [](engine::Clip& self) { ownerOf<SceneServices>(self).playSound("con"); });
    door.setFrameScript(kExitDoor.openFrame, [](engine::Clip& self) {
      self.stop();
      SceneServices& scene = ownerOf<SceneServices>(self);
      scene.EnabledFunc();
      scene.callCong();
    });
  });
}

}  // namespace props
