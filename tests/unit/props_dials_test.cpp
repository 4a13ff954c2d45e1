// The dials on the real assets: every turn of every dial class blocks, unblocks and rests on the
// frames of its row and lands on the position the row says; the dice remember where they rest
// between visits; the number box takes either of its two answers, blocks only itself, and
// counts nothing before the red paper was read.

#include <string>
#include <vector>

#include "props/dials.hpp"
#include "props_fixture.hpp"

namespace world::testing {
namespace {

using props::DialPuzzleRow;
using props::dialPuzzleRow;
using props::DialRow;
using props::dialRow;

// Helpers for turning dials as a player would: show() opens the puzzle's view, dial() finds one
// dial in it, turn() taps it and plays it to rest, and position() reads where it came to rest. The
// references they return belong to the current visit, so fetch them again after the view is
// entered anew.
class DialTest : public PropTest {
 protected:
  // Shows the puzzle of `className` with its dials armed.
  engine::Clip& show(const DialPuzzleRow& row) {
    // The flag has to be set before the view is entered, because the view is built afresh from the
    // state on each visit.
    if (row.shows) state().*row.shows = true;
    enter(row.view);
    engine::Clip& puzzle = prop(row.className);
    EXPECT_EQ(puzzle.currentFrame(), row.armsOn);
    return puzzle;
  }
  engine::Clip& dial(engine::Clip& puzzle, const DialPuzzleRow& row, int n) {
    engine::Clip* at = &puzzle;
    std::string dotted = row.dial(n);
    // A dial may sit inside other clips, so its name can be a dotted path: "x.y" first steps into
    // the child x, and the last part, y, is then looked up as the dial.
    for (std::size_t dot; (dot = dotted.find('.')) != std::string::npos;) {
      at = &at->needAs<engine::Clip>(dotted.substr(0, dot));
      dotted = dotted.substr(dot + 1);
    }
    return at->needAs<engine::Clip>(dotted);
  }
  // Whether a tap on the dial would reach it now: the scene's block, or the number box's own.
  bool dialBlocked(engine::Clip& d) {
    if (blocked()) return true;
    // The walk starts at the parent, since a container that shuts off its children stops taps on
    // the dial however far above it stands.
    for (const engine::Container* at = d.parent(); at; at = at->parent())
      if (!at->mouseChildren()) return true;
    return false;
  }
  // Taps the dial and plays its turn to the end.
  void turn(engine::Clip& d) {
    // A failed ASSERT here leaves only this helper; the calling test records the failure and goes
    // on.
    ASSERT_FALSE(driver->tap(path(d)));
    // The cap of 80 frames keeps a dial that never stops from hanging the test.
    for (int n = 0; d.playing() && n < 80; ++n) driver->frames(1);
  }
  // Position 1 is told by frame 1 and the others by their labels "a2", "a3" and so on. A dial
  // caught in the middle of a turn carries a "b" label and gives 0, which matches no position.
  int position(const engine::Clip& d, const DialRow& row) {
    if (d.currentFrame() == 1) return 1;
    for (int p = 2; p <= row.positions; ++p)
      if (d.currentLabel() == "a" + std::to_string(p)) return p;
    return 0;
  }
  void turnTo(engine::Clip& d, const DialRow& row, int times) {
    for (int i = 0; i < times; ++i) turn(d);
    (void)row;
  }
};

// One case a dial class: the puzzle it stands in.
class EveryTurn : public DialTest, public ::testing::WithParamInterface<std::string_view> {};

// Turns the puzzle's first dial and checks each turn against its row: the sound and jump made by
// the tap itself, the frames on which input is blocked, and the position it rests on.
TEST_P(EveryTurn, BlocksUnblocksAndRestsWhereItsRowSays) {
  const DialPuzzleRow& puzzleRow = dialPuzzleRow(GetParam());
  const DialRow& row = dialRow(puzzleRow.dialClass);
  engine::Clip& puzzle = show(puzzleRow);
  engine::Clip& d = dial(puzzle, puzzleRow, 1);
  EXPECT_EQ(d.currentFrame(), 1);
  EXPECT_FALSE(d.playing());
  int expected = 1;
  // One round and one turn more: the wrap-around plays turn 1 again.
  for (int tap = 1; tap <= row.positions + 1; ++tap) {
    // Turns are numbered from 1 and wrap round: with six positions, tap 6 gives (5 % 6) + 1 = 6
    // and tap 7 gives (6 % 6) + 1 = 1.
    int k = (tap - 1) % row.positions + 1;
    const props::DialTurn& t = row.turns()[static_cast<std::size_t>(k - 1)];
    SCOPED_TRACE("tap " + std::to_string(tap));
    hush();
    ASSERT_FALSE(driver->tap(path(d)));
    EXPECT_TRUE(heard("numsound"));
    EXPECT_EQ(d.currentFrame(), t.first);
    EXPECT_EQ(d.currentLabel(), "b" + std::to_string(k));
    std::map<int, bool> blockedOn;
    for (int n = 0; d.playing() && n < 80; ++n) {
      // The state is noted before the frame advances, so the entry belongs to the frame now shown.
      blockedOn[d.currentFrame()] = dialBlocked(d);
      driver->frames(1);
    }
    for (int f = t.first; f < t.last; ++f) {
      // A blockAt of 0 means the turn never blocks. Otherwise the range is half open: blocking at
      // 3 and unblocking at 8 covers frames 3 to 7. A frame the dial never showed reads as
      // unblocked from the map, so skipping a frame that should block fails too.
      bool shouldBlock = t.blockAt && f >= t.blockAt && f < t.unblockAt;
      EXPECT_EQ(blockedOn[f], shouldBlock) << "frame " << f;
    }
    EXPECT_FALSE(dialBlocked(d));
    expected = row.after(k);
    EXPECT_EQ(position(d, row), expected);
    EXPECT_FALSE(d.playing());
  }
}

INSTANTIATE_TEST_SUITE_P(Dials, EveryTurn,
                         ::testing::Values("Symbol147copy2_490", "Symbol31copy_814",
                                           "Symbol28copy_831"));

// Turns 1 to 5 land on 2 to 6, and turn 6 lands on 2 instead of 1. The seventh tap plays turn 1
// again, which also ends on 2, hence the two 2s in a row.
TEST_F(DialTest, TheDiceRestOnTwoAfterTheirSixthTurn) {
  const DialPuzzleRow& p = dialPuzzleRow("Symbol31copy_814");
  const DialRow& row = dialRow(p.dialClass);
  engine::Clip& d = dial(show(p), p, 1);
  std::vector<int> seen;
  for (int tap = 0; tap < 12; ++tap) {
    turn(d);
    seen.push_back(position(d, row));
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 2, 2, 3, 4, 5, 6, 2}));
}

TEST_F(DialTest, TheDiceAreRememberedAcrossVisitsButTheirCountersAreNot) {
  const DialPuzzleRow& p = dialPuzzleRow("Symbol31copy_814");
  const DialRow& row = dialRow(p.dialClass);
  give("Box");
  state().number960 = true;
  {
    engine::Clip& puzzle = show(p);
    // From position 1, five taps reach 6 and three reach 4, so the dice stand at 6, 6, 4 and the
    // puzzle stays unsolved.
    turnTo(dial(puzzle, p, 1), row, 5);
    turnTo(dial(puzzle, p, 2), row, 5);
    turnTo(dial(puzzle, p, 3), row, 3);
  }
  // What is remembered is the frame of rest, not the position number, so the expected value goes
  // through restFrame().
  EXPECT_EQ(state().symFrame1, row.restFrame(6));
  EXPECT_EQ(state().symFrame3, row.restFrame(4));
  engine::Clip& again = show(p);
  EXPECT_EQ(position(dial(again, p, 1), row), 6);
  EXPECT_EQ(position(dial(again, p, 2), row), 6);
  EXPECT_EQ(position(dial(again, p, 3), row), 4);
  EXPECT_FALSE(state().number960open);
  // The third die is shown on 4, yet its count of turns starts over with the visit: the tap plays
  // turn 1 and lands on 2, not 5.
  turn(dial(again, p, 3));
  EXPECT_EQ(position(dial(again, p, 3), row), 2) << "the first tap of a visit plays turn 1";
  EXPECT_EQ(state().symFrame3, row.restFrame(2));
}

TEST_F(DialTest, TheDiceOnSixSolveOnTheLastRestUseUpTheBoxAndOpenCupboardFive) {
  const DialPuzzleRow& p = dialPuzzleRow("Symbol31copy_814");
  const DialRow& row = dialRow(p.dialClass);
  engine::Clip& box = give("Box");
  state().number960 = true;
  engine::Clip& puzzle = show(p);
  turnTo(dial(puzzle, p, 1), row, 5);
  turnTo(dial(puzzle, p, 2), row, 5);
  engine::Clip& last = dial(puzzle, p, 3);
  // Four taps leave the last die on 5, so the tap below is the one that brings it to 6.
  turnTo(last, row, 4);
  hush();
  ASSERT_FALSE(driver->tap(path(last)));
  EXPECT_FALSE(state().number960open) << "the tap itself never solves";
  for (int n = 0; last.playing() && n < 80; ++n) driver->frames(1);
  EXPECT_TRUE(state().number960open);
  EXPECT_TRUE(heard("correct"));
  EXPECT_FALSE(box.visible());
  EXPECT_FALSE(scene->bar().holds(box));
  EXPECT_TRUE(blocked());
  engine::Clip& holder = prop("Symbol35copy42_813");
  // The two waits bracket the opening: the holder is still on frame 1 after 350 ms and has moved
  // to frame 2 by 450 ms.
  driver->wait(350);
  EXPECT_EQ(holder.currentFrame(), 1);
  driver->wait(100);
  EXPECT_EQ(holder.currentFrame(), 2);
  EXPECT_TRUE(prop("Symbol31copy2_821").playing()) << "cupboard 5 opens by itself";
}

TEST_F(DialTest, DiceLeftOnSixBeforeTheHatchWasOpenedSolveOnTheNextVisit) {
  const DialPuzzleRow& p = dialPuzzleRow("Symbol31copy_814");
  // The remembered frames are written straight into the state, so no turn is ever played here and
  // solving can come only from showing the dice again.
  state().symFrame1 = state().symFrame2 = state().symFrame3 = dialRow(p.dialClass).restFrame(6);
  give("Box");
  show(p);
  EXPECT_FALSE(state().number960open) << "the right dice count for nothing before the hatch";
  state().number960 = true;
  enter(p.view);
  EXPECT_TRUE(state().number960open) << "the restore runs the test";
}

// One way of setting the number box and whether it should open. The taps need one entry for each
// of the box's wheels, because the test indexes them by wheel.
struct Combination {
  std::vector<int> taps;  // per wheel
  bool redpaperRead;
  bool solves;
};

class NumberBoxAnswers : public DialTest, public ::testing::WithParamInterface<Combination> {};

TEST_P(NumberBoxAnswers, OnlyEitherAnswerWithTheRedPaperReadOpensTheBox) {
  const DialPuzzleRow& p = dialPuzzleRow("Symbol28copy_831");
  const DialRow& row = dialRow(p.dialClass);
  engine::Clip& redpaper = give("Redpaper");
  state().redpaper_hit = GetParam().redpaperRead;
  engine::Clip& box = show(p);
  // The wheels are set one after another from the first, so the combination is not complete until
  // the last wheel is being turned.
  for (int n = 1; n <= p.dialCount; ++n)
    turnTo(dial(box, p, n), row, GetParam().taps[static_cast<std::size_t>(n - 1)]);
  EXPECT_EQ(state().number57896open, GetParam().solves);
  EXPECT_EQ(scene->bar().holds(redpaper), !GetParam().solves);
  EXPECT_FALSE(blocked()) << "the box never blocks the room";
  // By 650 ms a solved box has reached its open frame 3, while an unsolved one still stands on
  // frame 2.
  driver->wait(650);
  EXPECT_EQ(box.currentFrame(), GetParam().solves ? 3 : 2);
}

// Position j is j - 1 taps away.
INSTANTIATE_TEST_SUITE_P(
    Dials, NumberBoxAnswers,
    ::testing::Values(Combination{{2, 6, 4, 8, 2}, true, true},
                      Combination{{8, 6, 4, 2, 2}, true, true},
                      Combination{{8, 6, 4, 8, 2}, true, true},
                      Combination{{2, 6, 4, 8, 2}, false, false},
                      Combination{{2, 6, 4, 8, 12}, true, true},  // the last wheel once round
                      Combination{{2, 6, 4, 8, 1}, true, false}));

TEST_F(DialTest, TheNumberBoxBlocksOnlyItsOwnWheelsAndShowsOpenOnLaterVisits) {
  const DialPuzzleRow& p = dialPuzzleRow("Symbol28copy_831");
  engine::Clip& box = show(p);
  engine::Clip& wheel = dial(box, p, 1);
  ASSERT_FALSE(driver->tap(path(wheel)));
  // The block is looked for one frame into the turn, not at the tap itself.
  driver->frames(1);
  EXPECT_TRUE(dialBlocked(wheel));
  EXPECT_FALSE(blocked());
  int before = dial(box, p, 2).currentFrame();
  // The driver reports no failure for a tap that is swallowed, so the unchanged frame is what
  // shows that the second wheel did not turn.
  ASSERT_FALSE(driver->tap(path(dial(box, p, 2))));
  EXPECT_EQ(dial(box, p, 2).currentFrame(), before) << "a second wheel waits for the first";
  ASSERT_FALSE(driver->tap("gameAll.games.downbtn"));
  EXPECT_NE(scene->clip().currentLabel(), p.view) << "the room's buttons still work";

  // Setting the flag by hand skips the solving, which leaves the pose of a later visit as the
  // thing under test.
  state().number57896open = true;
  enter(p.view);
  EXPECT_EQ(prop(p.className).currentFrame(), 3);
}

}  // namespace
}  // namespace world::testing
