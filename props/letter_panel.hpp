#pragma once
// The letter panel beside the exit: 26 brass letter keys `h1`..`h26` (A to Z) that spell into a
// three-letter window `txt`. Three letters that are not the answer, or the answer before the
// player has earned it, make the panel deaf for 500 ms; then the window clears and the keys
// take taps again. The answer, once the brass cat is on its board, uses up the board and, 200 ms
// later, sends the scene to the wall with the exit door, which opens there by itself.
//
// The window takes the letters typed on a keyboard as well: a typed letter counts as a tap on
// its key, so the keyboard and the keys spell into the same window by the same rules.
//
// Read by tools/locks, which draws the panel, and by whatever draws the puzzle chart: plain data.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "world/my_var.hpp"

namespace props {

using Flag = bool world::MyVar::*;

struct LetterPanelRow {
  std::string_view className;
  std::string_view symbol;  // its timeline
  std::string_view view;    // the close-up it stands in
  std::string_view answer;
  Flag needs = nullptr;
  Flag sets = nullptr;
  std::string_view usesUp;     // the bar item the answer takes away
  std::string_view opensView;  // where the scene goes once the answer is taken
};

inline constexpr int kLetterKeys = 26;  // `hK` writes the K-th letter of the alphabet
inline constexpr double kLetterPanelDeafMs = 500;
inline constexpr double kLetterPanelHandOverMs = 200;

inline constexpr std::array<LetterPanelRow, 1> kLetterPanels{{
    {"Symbol146copy2_1056", "LetterPanel", "f38", "KBA", &world::MyVar::animal_hit,
     &world::MyVar::abkopen, "Board", "f2"},
}};

void registerLetterPanel(engine::BinderRegistry& binders);

}  // namespace props
