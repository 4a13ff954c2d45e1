#include "props/holders.hpp"

#include <string>

#include "engine/clip.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::SceneServices;
using world::stateOf;

void bindHolder(engine::Clip& holder, Flag unlocked) {
  holder.setFrameScript(1, [unlocked](engine::Clip& self) {
    self.stop();
    if (stateOf(self).*unlocked) self.gotoAndStop(2);
  });
  holder.setFrameScript(2, [](engine::Clip& self) { self.stop(); });
}

void bindPadlock(engine::Clip& padlock, const PadlockRow& row) {
  padlock.setFrameScript(1, [](engine::Clip& self) { self.stop(); });
  // Input stays blocked from here until the container behind has begun to open.
  padlock.setFrameScript(2,
                         [](engine::Clip& self) { ownerOf<SceneServices>(self).DisabledFunc(); });
  padlock.setFrameScript(row.turnsAt,
                         [](engine::Clip& self) { ownerOf<SceneServices>(self).playSound("key"); });
  padlock.setFrameScript(row.endFrame, [](engine::Clip& self) {
    self.stop();
    world::holderOf(self).gotoAndStop(2);  // takes the padlock away: nothing may follow
  });
}

}  // namespace

void registerHolders(engine::BinderRegistry& binders) {
  for (const PadlockRow& row : kPadlocks) {
    engine::BinderNeeds holderNeeds;
    holderNeeds.minFrames = 2;
    // Container 13 is `door` on frame 2. The padlock `door1` is not asked for here: the
    // generated stand-in holder of tools/cupboards still carries this class without it.
    holderNeeds.children.emplace_back("door", engine::ChildKind::Clip,
                                      std::string(containerRow(row.container).className), 2);
    binders.add(std::string(row.holderClass), std::move(holderNeeds),
                [&row](engine::Clip& clip) { bindHolder(clip, row.unlocked); });
    engine::BinderNeeds padlockNeeds;
    padlockNeeds.minFrames = row.endFrame;
    padlockNeeds.children.emplace_back("hit", engine::ChildKind::Rect, "", 1);
    binders.add(std::string(row.padlockClass), std::move(padlockNeeds),
                [&row](engine::Clip& clip) { bindPadlock(clip, row); });
  }
  for (const HolderRow& row : kHolders) {
    engine::BinderNeeds needs;
    needs.minFrames = 2;
    binders.add(std::string(row.className), std::move(needs),
                [&row](engine::Clip& clip) { bindHolder(clip, row.unlocked); });
  }
}

}  // namespace props
