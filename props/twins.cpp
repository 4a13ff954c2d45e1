#include "props/twins.hpp"

#include <algorithm>
#include <string>

#include "engine/clip.hpp"
#include "props/containers.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::MyVar;
using world::ownerOf;
using world::SceneServices;

MyVar& state(const engine::Clip& twin) {
  return ownerOf<SceneServices>(twin).myVar();
}

void enterClosed(engine::Clip& twin, const ContainerRow& row) {
  twin.stop();
  MyVar& v = state(twin);
  if (v.*row.twinOpenFlag()) {
    twin.gotoAndStop("a3");
  } else if (row.twinSelfOpens && v.*row.gate) {
    v.*row.oneShot = true;
    twin.gotoAndPlay(2);
  }
}

void enterOpen(engine::Clip& twin, const ContainerRow& row) {
  twin.stop();
  MyVar& v = state(twin);
  bool anyLeft = false;
  for (const ContainerItem& item : row.inside()) {
    if (v.*item.taken)
      twin.need(item.child).setVisible(false);
    else
      anyLeft = true;
  }
  if (!anyLeft || v.*row.close) twin.gotoAndStop("a5");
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
      twin.setFrameScript("a3", [&row](engine::Clip& self) { enterOpen(self, row); });
      twin.setFrameScript("a5", [](engine::Clip& self) { self.stop(); });
    });
  }
}

}  // namespace props
