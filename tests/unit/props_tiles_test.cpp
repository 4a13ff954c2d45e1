// The four-stage holder of "f6" on the real assets: the field builds up once with the room held
// still, the 65 plain tiles in any order clear it on the last tap, a crossed-out tile spoils the
// visit, and later visits go straight to the stage the flags allow.

#include <string>

#include "props/tiles.hpp"
#include "props_fixture.hpp"

namespace world::testing {
namespace {

using props::kTileField;

// Puts the holder of the tile field through its stages by setting state flags, entering the view
// and tapping tiles by column and row. The flags must be set before enter, because entering is
// what picks the stage: frame 2 for the build-up, 3 for the built field, 4 once it is solved. The
// helpers look their clips up at each call, so they also serve after the view has been entered
// again.
class TileTest : public PropTest {
 protected:
  engine::Clip& holder() { return prop(kTileField.holderClass); }
  engine::Clip& tile(int column, int row) {
    return prop(kTileField.fieldClass)
        .needAs<engine::Clip>(props::tileName(kTileField, column, row));
  }
};

TEST_F(TileTest, TheFieldBuildsUpOnceWithTheRoomHeldStill) {
  state().symbolopen = true;
  enter(kTileField.view);
  EXPECT_EQ(holder().currentFrame(), 2);
  engine::Clip& build = prop(kTileField.buildClass);
  // The count of build frames bounds the loop, so a build-up that never ends fails the check below
  // instead of hanging. Blocking is checked before each step, so the frame that brings the holder
  // to 3 is already exempt.
  for (int n = 0; n < kTileField.buildFrames && holder().currentFrame() == 2; ++n) {
    EXPECT_TRUE(blocked()) << "build-up frame " << build.currentFrame();
    driver->frames(1);
  }
  EXPECT_EQ(holder().currentFrame(), 3);
  // The test set only symbolopen; the finished build-up sets this flag, and the second enter
  // depends on it.
  EXPECT_TRUE(state().symopen);
  EXPECT_FALSE(blocked());
  enter(kTileField.view);
  EXPECT_EQ(holder().currentFrame(), 3) << "built once, shown built at once";
  EXPECT_FALSE(blocked());
}

TEST_F(TileTest, ThePlainTilesInAnyOrderClearTheFieldOnTheLastTapAndUseUpThePaper) {
  engine::Clip& paper = give("Paper");
  state().symbolopen = state().symopen = true;
  enter(kTileField.view);
  int left = kTileField.plain();
  for (int r = kTileField.rows; r >= 1; --r) {
    for (int c = kTileField.columns; c >= 1; --c) {
      if (kTileField.untouchableAt(c, r)) continue;
      // Checked before each tap, so a field that counts itself solved one tile early fails here.
      ASSERT_FALSE(state().jaggyknow);
      engine::Clip& t = tile(c, r);
      ASSERT_FALSE(driver->tap(path(t)));
      --left;
      if (left == 0) {
        EXPECT_TRUE(state().jaggyknow) << "solved before the last tile has gone";
        EXPECT_TRUE(t.visible());
      }
    }
  }
  EXPECT_FALSE(paper.visible());
  EXPECT_FALSE(scene->bar().holds(paper));
  EXPECT_EQ(holder().currentFrame(), 3) << "the word shows through until the next visit";
  const props::Cell& spared = kTileField.untouchable[0];
  ASSERT_FALSE(driver->tap(path(tile(spared.column, spared.row))));
  // A tapped tile that still listens is gone after this time, as the next test shows, so one still
  // visible ignored the tap.
  driver->wait(kTileField.vanishMs);
  EXPECT_TRUE(tile(spared.column, spared.row).visible()) << "the field no longer listens";
  enter(kTileField.view);
  EXPECT_EQ(holder().currentFrame(), 4);
}

TEST_F(TileTest, ACrossedOutTileSpoilsTheVisitOnly) {
  state().symbolopen = state().symopen = true;
  enter(kTileField.view);
  const props::Cell& crossed = kTileField.untouchable[2];
  ASSERT_FALSE(driver->tap(path(tile(crossed.column, crossed.row))));
  EXPECT_TRUE(heard("click"));
  driver->wait(kTileField.vanishMs);
  EXPECT_FALSE(tile(crossed.column, crossed.row).visible());
  // The crossed-out tile went first, so even tapping all the plain ones afterwards must leave the
  // field unsolved.
  for (int r = 1; r <= kTileField.rows; ++r)
    for (int c = 1; c <= kTileField.columns; ++c)
      if (!kTileField.untouchableAt(c, r)) {
        ASSERT_FALSE(driver->tap(path(tile(c, r))));
      }
  EXPECT_FALSE(state().jaggyknow);
  enter(kTileField.view);
  EXPECT_TRUE(tile(crossed.column, crossed.row).visible());
  EXPECT_TRUE(tile(1, 1).visible());
}

}  // namespace
}  // namespace world::testing
