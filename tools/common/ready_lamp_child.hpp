#pragma once
// The readiness lamp (drawn by tools/locks) as the child `ready` of a lock or puzzle, for every
// generator that places one.

#include <string>

#include "props/ready_lamp.hpp"
#include "tools/common/timeline.hpp"

namespace tools {

// The lamp with its centre at x, y, `across` units wide, on `frames` of its prop (all when
// empty); it takes no taps.
inline Child readyLampChild(double x, double y, double across, const std::string& frames = "") {
  Child lamp;
  lamp.name(props::kReadyLamp).symbol(props::kReadyLampSymbol);
  if (!frames.empty()) lamp.field("frames", frames);
  return lamp.at(x, y).scale(across / props::kReadyLampAcross).still();
}

}  // namespace tools
