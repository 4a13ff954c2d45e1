#include "props/twins.hpp"

#include <string>

#include "engine/clip.hpp"
#include "props/containers.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::MyVar;
using world::ownerOf;
using world::SceneServices;
using world::stateOf;

void enterClosed(engine::Clip& twin, const ContainerRow& row) {
  twin.stop();
  MyVar& v = stateOf(twin);
  if (v.*row.twinOpenFlag()) {
    twin.gotoAndStop("a3");
  } else if (row.twinSelfOpens && v.*row.gate) {
    v.*row.oneShot = true;
    twin.gotoAndPlay(2);
  }
}

void enterOpen(engine::Clip& twin, const ContainerRow& row) {
  twin.stop();
  hideTakenItems(twin, row);
  MyVar& v = stateOf(twin);
  if (row.allTaken(v) || v.*row.close) twin.gotoAndStop("a5");
}

// A twin that something else plays through its opening run (the copy of cupboard 7, whose
// lock stands on it) holds input for the run and gives it back on the run's last frame, as its
// container does. Frames 2 and "a3" - 1 are only ever played through: a twin built in a pose
// goes straight to it.
void holdInputForTheRun(engine::Clip& twin) {
  ownerOf<SceneServices>(twin).DisabledFunc();
}

void giveInputBack(engine::Clip& twin) {
  ownerOf<SceneServices>(twin).EnabledFunc();
}

}  // namespace

void registerTwins(engine::BinderRegistry& binders) {
  for (const ContainerRow& row : kContainers) {
    if (row.twinClass.empty()) continue;
    engine::BinderNeeds needs;
    needs.labels = {"a2", "a3", "a4", "a5"};
    needs.minFrames = row.twinClosedAgain;
    for (const ContainerItem& item : row.inside()) needs.children.emplace_back(item.child);
    binders.add(std::string(row.twinClass), std::move(needs), [&row](engine::Clip& twin) {
      twin.setFrameScript(1, [&row](engine::Clip& self) { enterClosed(self, row); });
      // The twin of 13 opens itself silently, without holding input.
      if (!row.twinSelfOpens) {
        twin.setFrameScript(2, holdInputForTheRun);
        twin.setFrameScript(row.opened - 1, giveInputBack);
      }
      twin.setFrameScript("a3", [&row](engine::Clip& self) { enterOpen(self, row); });
      twin.setFrameScript("a5", [](engine::Clip& self) { self.stop(); });
    });
  }
}

}  // namespace props
