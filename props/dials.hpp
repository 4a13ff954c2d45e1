#pragma once
// Dials and the puzzles made of them: the three symbol dials under the paper clue spot of "f6",
// the three dice on the door of cupboard 5 in "f10", and the five number wheels of the box
// beside cupboard 7 in "f14".
//
// A dial of P positions has P turns. Turn k starts on the label "b<k>"; the dial rests in
// position j (2..P) on the last frame of turn j-1, where the label in force is "a<j>", and
// position 1 is frame 1. Each tap plays the next turn of the dial's own tap counter, so after
// a new visit the first tap plays turn 1 whatever the dial shows. While a dial turns it
// blocks the input of its nearest owner (the scene, or the number box for its wheels), and on
// each rest frame it asks its puzzle to test the combination.
//
// One row a dial class and one row a puzzle; tools/dials draws the clips from the same rows,
// and the puzzle chart reads what each puzzle needs, sets and uses up.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/binders.hpp"
#include "world/my_var.hpp"

namespace props {

using Flag = bool world::MyVar::*;
using FrameField = int world::MyVar::*;

struct DialTurn {
  int first = 0;      // labelled "b<k>"
  int last = 0;       // the rest frame, labelled "a<k+1>", except for the last turn
  int blockAt = 0;    // 0: the turn does not block
  int unblockAt = 0;  // 0: the turn does not block
};

// What the last frame of the last turn does.
enum class LastTurnEnd {
  StopTestToFrame1,  // stops, tests, and stands on position 1 again
  TestToA2,          // tests, and stands on position 2 (the six-sided dice)
};

inline constexpr int kMostPositions = 10;

struct DialRow {
  std::string_view className = {};
  std::string_view usedBy = {};
  int positions = 0;
  std::array<DialTurn, kMostPositions> turnTable{};
  LastTurnEnd end = LastTurnEnd::StopTestToFrame1;

  std::span<const DialTurn> turns() const {
    return {turnTable.data(), static_cast<std::size_t>(positions)};
  }
  int frames() const { return turns().back().last; }
  // The frame on which the dial rests in `position` (1..positions).
  int restFrame(int position) const { return position == 1 ? 1 : turnTable[position - 2].last; }
  // The position the dial ends in after turn k: the last turn wraps, to 1 or 2.
  int after(int turn) const {
    if (turn < positions) return turn + 1;
    return end == LastTurnEnd::TestToA2 ? 2 : 1;
  }
};

constexpr std::array<DialTurn, kMostPositions> wheelTurns() {
  std::array<DialTurn, kMostPositions> turns{};
  turns[0] = {2, 5, 2, 4};
  for (int k = 2; k <= kMostPositions; ++k) turns[k - 1] = {5 * k - 4, 5 * k, 5 * k - 4, 5 * k - 1};
  return turns;
}

// clang-format off
inline constexpr std::array<DialRow, 3> kDials{{
    {"Symbol299_258", "symbol puzzle", 5,
     {{{2, 10, 2, 9}, {11, 20, 11, 19}, {21, 30, 21, 29}, {31, 39, 31, 38}, {40, 45, 40, 44}}},
     LastTurnEnd::StopTestToFrame1},
    {"Symbol32copy2_817", "three-dial puzzle", 6,
     {{{2, 10, 2, 9}, {11, 20, 11, 19}, {21, 30, 21, 29}, {31, 39, 31, 38}, {40, 50, 40, 49},
       {51, 54, 0, 0}}},
     LastTurnEnd::TestToA2},
    {"Symbol42copy2_93", "number box", 10, wheelTurns(), LastTurnEnd::StopTestToFrame1},
}};
// clang-format on

const DialRow& dialRow(std::string_view className);

// What a solved puzzle shows next.
enum class DialPuzzleThen {
  HolderToFrame2,  // the clip that holds the puzzle moves to its frame 2
  OwnFrame3,       // the puzzle itself moves to its frame 3 (the opened number box)
};

inline constexpr int kMostDials = 5;

struct DialPuzzleRow {
  std::string_view className = {};
  std::string_view view = {};
  std::string_view dialClass = {};
  int dialCount = 0;
  std::string_view dialPrefix = {};  // the dials are `<prefix>1` .. `<prefix><count>`
  // The positions each dial may rest in for the combination (0: unused).
  std::array<std::array<int, 2>, kMostDials> wins{};
  Flag needs = nullptr;          // the combination counts only once this is set
  Flag sets = nullptr;           // recorded when solved; a solved puzzle never arms again
  Flag shows = nullptr;          // the number box: its wheels stand on frame 2 once this is set
  std::string_view usesUp = {};  // the bar item that gave the clue
  DialPuzzleThen then = DialPuzzleThen::HolderToFrame2;
  int delayMs = 0;
  int armsOn = 1;              // the frame that arms the dials
  bool blocksScene = true;     // the solve blocks the scene until what it opens gives input back
  bool ownInputBlock = false;  // its dials block only the puzzle, not the scene
  // The three dice remember where they rest between visits.
  std::array<FrameField, 3> remembers{};

  bool remembering() const { return remembers[0] != nullptr; }
  std::string dial(int n) const { return std::string(dialPrefix) + std::to_string(n); }
};

using world::MyVar;

// clang-format off
inline constexpr std::array<DialPuzzleRow, 3> kDialPuzzles{{
    {"Symbol147copy2_490", "f6", "Symbol299_258", 3, "d",
     {{{3, 0}, {2, 0}, {4, 0}}},
     &MyVar::paper_hit, &MyVar::symbolopen, nullptr, "", DialPuzzleThen::HolderToFrame2, 400},
    {"Symbol31copy_814", "f10", "Symbol32copy2_817", 3, "d",
     {{{6, 0}, {6, 0}, {6, 0}}},
     &MyVar::number960, &MyVar::number960open, nullptr, "Box", DialPuzzleThen::HolderToFrame2, 400,
     1, true, false, {&MyVar::symFrame1, &MyVar::symFrame2, &MyVar::symFrame3}},
    {"Symbol28copy_831", "f14", "Symbol42copy2_93", 5, "box.m",
     {{{3, 9}, {7, 0}, {5, 0}, {9, 3}, {3, 0}}},
     &MyVar::redpaper_hit, &MyVar::number57896open, &MyVar::piecebox_hit, "Redpaper",
     DialPuzzleThen::OwnFrame3, 600, 2, false, true},
}};
// clang-format on

const DialPuzzleRow& dialPuzzleRow(std::string_view className);

void registerDials(engine::BinderRegistry& binders);

}  // namespace props
