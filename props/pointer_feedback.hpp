#pragma once
// Clips that only say, by the pointer, what may be touched: the bell push by the exit door is
// no button (it looks like one, and nothing rings), and the four colour wheels on the plate are.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "world/my_var.hpp"

namespace props {

struct PointerRow {
  std::string_view className = {};
  std::string_view view = {};
  std::array<std::string_view, 4> children{};
  int childCount = 0;
  bool hand = false;  // the hand pointer over them
  // Its readiness lamp, when it has one: lit once this is set (props/ready_lamp.hpp).
  bool world::MyVar::*ready = nullptr;
};

inline constexpr std::array<PointerRow, 2> kPointerFeedback{{
    {"Symbol93copy4_71", "f2", {{"sd"}}, 1, false},
    {"Symbol304_967", "f25", {{"d1", "d2", "d3", "d4"}}, 4, true, &world::MyVar::colorpaper_hit},
}};

void registerPointerFeedback(engine::BinderRegistry& binders);

}  // namespace props
