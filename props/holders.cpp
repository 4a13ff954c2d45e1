#include "props/holders.hpp"

#include <string>

#include "engine/clip.hpp"
#include "world/scene_services.hpp"

namespace props {

void registerHolders(engine::BinderRegistry& binders) {
  for (const HolderRow& row : kHolders) {
    engine::BinderNeeds needs;
    needs.minFrames = 2;
    needs.children = {"door"};
    binders.add(std::string(row.className), std::move(needs), [&row](engine::Clip& holder) {
      holder.setFrameScript(1, [&row](engine::Clip& self) {
        self.stop();
        if (world::ownerOf<world::SceneServices>(self).myVar().*row.unlocked) self.gotoAndStop(2);
      });
      holder.setFrameScript(2, [](engine::Clip& self) { self.stop(); });
    });
  }
}

}  // namespace props
