// The rotation board of "f31" on the real assets: the buttons turn their block of four a
// quarter round, judged on where the pieces stood at the press; 1, 2, 3, 4 as the first four
// presses solve it once the sheet is assembled, and nothing else does. The small copies across
// the room follow the field and the board.

#include <string>
#include <utility>
#include <vector>

#include "props/rotation.hpp"
#include "props/tiles.hpp"
#include "props_fixture.hpp"

namespace world::testing {
namespace {

using props::kRotation;

class RotationTest : public PropTest {
 protected:
  engine::Clip& board() { return prop(kRotation.className); }
  void press(int k) { ASSERT_FALSE(driver->tap(path(board().need("b" + std::to_string(k))))); }
  void settle() { driver->wait(400); }
  std::vector<std::pair<double, double>> layout() {
    std::vector<std::pair<double, double>> at;
    for (int m = 1; m <= kRotation.pieces; ++m) {
      auto& p = board().need("m" + std::to_string(m));
      at.emplace_back(p.x(), p.y());
    }
    return at;
  }
  std::pair<double, double> markerAt(int n) {
    auto& m = board().need("n" + std::to_string(n));
    return {m.x(), m.y()};
  }
};

TEST_F(RotationTest, AButtonTurnsItsBlockAQuarterRoundAndFourPressesBringItBack) {
  enter(kRotation.view);
  const auto start = layout();
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("button " + std::to_string(k));
    const auto& group = kRotation.groups[static_cast<std::size_t>(k - 1)];
    press(k);
    EXPECT_TRUE(heard("click"));
    settle();
    // The piece that stood on each marker of the block now stands on the next one.
    auto after = layout();
    for (int j = 0; j < 4; ++j) {
      auto from = markerAt(group[static_cast<std::size_t>(j)]);
      auto to = markerAt(
          kRotation.nextSlot[static_cast<std::size_t>(group[static_cast<std::size_t>(j)])]);
      for (int m = 0; m < kRotation.pieces; ++m)
        if (start[static_cast<std::size_t>(m)] == from) {
          EXPECT_EQ(after[static_cast<std::size_t>(m)], to);
        }
    }
    for (int n = 0; n < 3; ++n) {
      press(k);
      settle();
    }
    EXPECT_EQ(layout(), start);
    EXPECT_FALSE(blocked()) << "the board never holds the room";
  }
}

TEST_F(RotationTest, APressBeforeThePiecesMoveJudgesThemWhereTheyStill) {
  enter(kRotation.view);
  engine::DisplayObject* standing = nullptr;  // the piece on the top left corner at the start
  for (int m = 1; m <= kRotation.pieces; ++m) {
    auto& p = board().need("m" + std::to_string(m));
    if (std::make_pair(p.x(), p.y()) == markerAt(1)) standing = &p;
  }
  ASSERT_NE(standing, nullptr);
  auto& corner = *standing;
  press(1);
  press(1);  // at once: nothing has moved yet, so both presses send it the same one step
  settle();
  EXPECT_EQ(std::make_pair(corner.x(), corner.y()), markerAt(2));
}

// A press is one move, even while the pieces are still on their way from the one before: each
// piece is judged where it stands at the second press, so it ends one step on (still on its
// marker then) or two (already at the next one), never anywhere else, however the press falls
// into the move; every moment of a move is tried.
TEST_F(RotationTest, ASecondPressDuringAMoveMovesEachPieceOnceMore) {
  enter(kRotation.view);
  const auto start = layout();
  press(2);
  settle();
  const auto oneStep = layout();
  press(2);
  settle();
  const auto twoSteps = layout();
  for (int ms = 0; ms <= 320; ms += 5) {
    SCOPED_TRACE("second press " + std::to_string(ms) + " ms into the move");
    enter(kRotation.view);
    ASSERT_EQ(layout(), start);
    press(2);
    driver->wait(ms);
    press(2);
    settle();
    const auto end = layout();
    for (std::size_t m = 0; m < end.size(); ++m) {
      EXPECT_TRUE(end[m] == oneStep[m] || end[m] == twoSteps[m]) << "piece m" << m + 1;
    }
  }
}

struct Presses {
  std::vector<int> order;
  bool sheetPlaced;
  bool solves;
};

class RotationPresses : public RotationTest, public ::testing::WithParamInterface<Presses> {};

TEST_P(RotationPresses, OnlyOneTwoThreeFourFirstWithTheSheetPlacedSolves) {
  engine::Clip& sheets = give("Sheet1234");
  state().sheet_hit = GetParam().sheetPlaced;
  state().clue1_hit = GetParam().sheetPlaced;
  enter(kRotation.view);
  const auto& order = GetParam().order;
  for (std::size_t i = 0; i < order.size(); ++i) {
    hush();
    press(order[i]);
    bool last = i + 1 == order.size();
    EXPECT_EQ(state().puzrot, last && GetParam().solves) << "press " << i + 1;
  }
  EXPECT_EQ(heard("correct"), GetParam().solves);
  EXPECT_EQ(scene->bar().holds(sheets), !GetParam().solves);
  EXPECT_EQ(scene->sheet().visible(), !GetParam().solves);
  driver->wait(350);
  EXPECT_EQ(board().currentFrame(), 1);
  driver->wait(100);
  EXPECT_EQ(board().currentFrame(), GetParam().solves ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Rotation, RotationPresses,
                         ::testing::Values(Presses{{1, 2, 3, 4}, true, true},
                                           Presses{{2, 1, 2, 3, 4}, true, false},
                                           Presses{{1, 2, 3, 3, 4}, true, false},
                                           Presses{{1, 2, 3, 4}, false, false},
                                           Presses{{1, 2, 3, 4, 1}, false, false}));

TEST_F(RotationTest, SolvedTheBoardShowsTheCodesOnEveryLaterVisit) {
  state().puzrot = true;
  enter(kRotation.view);
  EXPECT_EQ(board().currentFrame(), 2);
  EXPECT_EQ(board().child("b1"), nullptr);
}

// The copies across the room, by the flags that move them on.
TEST_F(RotationTest, TheCopiesFollowTheFieldAndTheBoard) {
  auto copy = [&](std::string_view wall, std::string_view cls) -> engine::Clip& {
    enter(wall);
    return prop(cls);
  };
  EXPECT_EQ(copy("f1", "Symbol296copy_256").currentFrame(), 1);
  state().symbolopen = true;
  EXPECT_EQ(copy("f1", "Symbol296copy_256").currentFrame(), 2);
  state().jaggyknow = true;
  EXPECT_EQ(copy("f1", "Symbol296copy_256").currentFrame(), 3);
  EXPECT_EQ(copy("main", "Symbol13copy12_36").currentFrame(), 1);
  EXPECT_TRUE(copy("main", "Symbol372copy_1020").need("a").visible());
  state().puzrot = true;
  EXPECT_EQ(copy("main", "Symbol13copy12_36").currentFrame(), 2);
  EXPECT_FALSE(copy("main", "Symbol372copy_1020").need("a").visible());
}

}  // namespace
}  // namespace world::testing
