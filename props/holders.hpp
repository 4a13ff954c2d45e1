#pragma once
// Holders: clips whose frame 1 is a locked face and whose frame 2 shows what the face kept shut.
//
// The padlocked locker of close-up "f29": the padlock `door1` hangs on the locker's hasp on
// frame 1; the iron key dropped on it turns (the scene records `lock1_hit` and plays it), the
// padlock comes off and the holder moves to frame 2, where container 13 opens by itself.
//
// The dice door of "f10": the three-dial puzzle stands on its frame 1 and, once solved, sends it
// to frame 2, where container 5 opens by itself; shown with `number960open` set, the holder moves
// to frame 2 at once, so the solved dice are never seen again.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "props/containers.hpp"

namespace props {

struct PadlockRow {
  std::string_view holderClass = {};
  std::string_view padlockClass = {};
  std::string_view view = {};
  int container = 0;          // the container on the holder's frame 2
  Flag unlocked = nullptr;    // set by the scene when the key is dropped on the padlock
  std::string_view key = {};  // the bar item that opens it, for the puzzle chart
  int turnsAt = 0;            // the key turns with its sound
  int endFrame = 0;           // the padlock is off: the holder moves on
};

inline constexpr std::array<PadlockRow, 1> kPadlocks{{
    {"Symbol99copy2_451", "Symbol97copy2_452", "f29", 13, &MyVar::lock1_hit, "Lock1", 10, 24},
}};

struct HolderRow {
  std::string_view className = {};
  Flag unlocked = nullptr;
  std::string_view holds = {};  // what stands on frame 2
};

inline constexpr std::array<HolderRow, 1> kHolders{{
    {"Symbol35copy42_813", &MyVar::number960open, "container 5"},
}};

void registerHolders(engine::BinderRegistry& binders);

}  // namespace props
