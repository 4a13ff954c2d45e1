#include "props/ready_lamp.hpp"

#include "engine/runtime.hpp"
#include "world/scene_services.hpp"

namespace props {

void showReadiness(engine::Clip& prop, bool world::MyVar::*needs) {
  auto* lamp = prop.childAs<engine::Clip>(kReadyLamp);
  if (!lamp || !needs) return;
  world::MyVar& state = world::stateOf(prop);
  lamp->gotoAndStop(state.*needs ? kLampLit : kLampDark);
  if (state.*needs) return;
  // The step may be done in this very view (the hatch beside the dice, the number box beside
  // the plate): the lamp looks again on each frame that runs anyway, and lights up then.
  lamp->runtime().rideTicks(*lamp, [lamp, &state, needs] {
    if (!(state.*needs)) return true;
    lamp->gotoAndStop(kLampLit);
    return false;
  });
}

void registerReadyLamp(engine::BinderRegistry& binders) {
  engine::BinderNeeds needs;
  needs.minFrames = kLampLit;
  binders.add(kReadyLampSymbol, std::move(needs), [](engine::Clip& lamp) {
    lamp.setFrameScript(kLampDark, [](engine::Clip& self) { self.stop(); });
    lamp.setFrameScript(kLampLit, [](engine::Clip& self) { self.stop(); });
  });
}

}  // namespace props
