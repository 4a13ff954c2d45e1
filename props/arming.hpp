#pragma once
// Disarming a prop's control so that it stops looking tappable too.
//
// Workaround: engine::disarmTap() takes the handler away but leaves the hand cursor over the
// control. Until the engine's disarming drops the cursor itself, props disarm through this.

#include <string_view>

#include "engine/controls.hpp"

namespace props {

inline void disarm(engine::DisplayObject& control, std::string_view handler) {
  engine::disarmTap(control, handler);
  control.setButtonMode(false);
}

}  // namespace props
