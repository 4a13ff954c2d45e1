#pragma once
// The rotation puzzle of close-up "f31", under the assembled sheet: nine pieces on a 3 by 3
// board, turned a quarter round in blocks of four by four buttons. Block k is the 2 by 2 corner
// of button k (1 top left, 2 top right, 3 bottom left, 4 bottom right, as the sheet draws
// them); the centre piece belongs to all four. Pressing 1, 2, 3, 4 as the first four presses
// of a visit, once the sheet is assembled, solves it: the board shows the codes of the three
// small locks.
//
// The row is read by tools/dials, which draws the board, and by the puzzle chart.

#include <array>
#include <string>
#include <string_view>

#include "engine/binders.hpp"
#include "world/my_var.hpp"

namespace props {

struct RotationRow {
  std::string_view className = {};
  std::string_view view = {};
  // The markers of each button's block, in the order a piece travels round them.
  std::array<std::array<int, 4>, 4> groups{};
  // The marker a piece on marker n moves to (index n; 0 unused).
  std::array<int, 17> nextSlot{};
  std::array<int, 4> answer{};
  int pieces = 0;
  double moveSeconds = 0;
  int solvedDelayMs = 0;
  bool world::MyVar::*needs = nullptr;
  bool world::MyVar::*sets = nullptr;
  std::string_view usesUp = {};
};

using world::MyVar;

// clang-format off
inline constexpr RotationRow kRotation{
    "Symbol113copy6_995", "f31",
    {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}},
    {0, 2, 3, 4, 1, 6, 7, 8, 5, 10, 11, 12, 9, 14, 15, 16, 13},
    {1, 2, 3, 4}, 9, 0.3, 400, &MyVar::sheet_hit, &MyVar::puzrot, "Sheet1234"};
// clang-format on

// The passive clips on the walls that mirror their close-ups (the tile field, the rotation
// puzzle, the number box, the padlock): each steps one frame on for every flag of its row that is
// set, or hides its child once the first one is.
struct MirrorRow {
  std::string_view className = {};
  std::string_view wall = {};
  std::array<bool world::MyVar::*, 2> steps{};  // each set flag moves it one frame on
  std::string_view hides = {};                  // instead: the child hidden once steps[0] is set
};

// clang-format off
inline constexpr std::array<MirrorRow, 6> kMirrors{{
    {"Symbol296copy_256", "f1", {&MyVar::symbolopen, &MyVar::jaggyknow}},
    {"PaperSpotCopy", "f1", {&MyVar::clue_hit, nullptr}},  // the paper laid in the holder
    {"Symbol13copy12_36", "main", {&MyVar::puzrot, nullptr}},
    {"Symbol372copy_1020", "main", {&MyVar::puzrot, nullptr}, "a"},
    // the number box beside cupboard 7: covered, its wheels shown, open
    {"NumberBoxCopy", "f3", {&MyVar::piecebox_hit, &MyVar::number57896open}},
    // the padlock on locker 13, gone once the iron key has taken it off
    {"PadlockCopy", "f3", {&MyVar::lock1_hit, nullptr}, "a"},
}};
// clang-format on

void registerRotation(engine::BinderRegistry& binders);

}  // namespace props
