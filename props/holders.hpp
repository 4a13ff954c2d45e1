#pragma once
// The two holders that carry a self-opening container on their frame 2: the dial box of
// close-up "f10" (container 5 behind the three dials) and the padlocked locker of "f29"
// (container 13). Frame 1 is the locked face, where the dial puzzle and the padlock stand.
//
// Stand-in: what the dial puzzle and the padlock do to their holder belongs with them; until
// they come, a holder shown with its unlocking flag set moves to frame 2 at once, which is
// all the containers on it need.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "props/containers.hpp"

namespace props {

struct HolderRow {
  std::string_view className;
  int container;  // the container on frame 2
  Flag unlocked;
};

inline constexpr std::array<HolderRow, 2> kHolders{{
    {"Symbol35copy42_813", 5, &MyVar::number960open},
    {"Symbol99copy2_451", 13, &MyVar::lock1_hit},
}};

void registerHolders(engine::BinderRegistry& binders);

}  // namespace props
