#pragma once
// Small clips on the walls that tell the player something about the panels from across the
// room.
//
// Star markers: the stars set into the plum cabinet's rail, seen on its twin on wall "f3". Each
// is shown exactly while its star is placed.
//
// One-time markers: a glint that runs once over something worth a closer look, the first time
// the player sees it. It records that it has played on its last frame ("a3", frame 10); shown
// again, it rests there at once. Taken off screen before the end, it plays again next time.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "world/my_var.hpp"

namespace props {

using Flag = bool world::MyVar::*;

struct StarMarkerRow {
  std::string_view className;
  Flag shownWhen;
};

inline constexpr std::array<StarMarkerRow, 4> kStarMarkers{{
    {"Symbol128copy4_466", &world::MyVar::star1_hit},
    {"Symbol128copy6_467", &world::MyVar::star2_hit},
    {"Symbol128copy2_468", &world::MyVar::star3_hit},
    {"Symbol128copy3_469", &world::MyVar::star4_hit},
}};

inline constexpr int kGlintFrames = 10;  // the last one is "a3"

struct OneTimeMarkerRow {
  std::string_view className;
  Flag played;
  std::string_view wall;   // the wall it stands on
  std::string_view marks;  // the hotspot of what it glints over
};

inline constexpr std::array<OneTimeMarkerRow, 3> kOneTimeMarkers{{
    // The icon panel on the cream wardrobe, and the star panel on the plum cabinet.
    {"Symbol144_1054", &world::MyVar::glow, "f3", "mc19"},
    {"Symbol144copy2_1055", &world::MyVar::glow1, "f3", "mc20"},
    // The letter panel, where the word on the cat's board goes.
    {"Symbol144copy3_1053", &world::MyVar::glow2, "f2", "mc16"},
}};

void registerMarkers(engine::BinderRegistry& binders);

}  // namespace props
