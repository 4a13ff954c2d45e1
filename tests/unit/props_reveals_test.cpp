// The one-time reveals and openings on the real assets: each plays by itself the first time its
// view is shown, blocks input for exactly its frames (an opening until its holder has moved on,
// after its delay), records its flag, and shows its end pose at once on every later visit.

#include "props/reveals.hpp"
#include "props_fixture.hpp"

namespace world::testing {
namespace {

using props::kOpenings;
using props::kReveals;
using props::OpeningRow;
using props::RevealRow;

class RevealTest : public PropTest {
 protected:
  // The watch stands in the tin, and shows only once the tin's tab and the watch are tapped.
  void reach(const RevealRow& row) {
    if (row.view == "f18") state().tab = state().watch = true;
  }
};

TEST_F(RevealTest, AFirstShowingPlaysWithInputBlockedRecordsItAndLaterShowingsAreAtRest) {
  for (const RevealRow& row : kReveals) {
    SCOPED_TRACE(std::string(row.className));
    state().resetch();
    reach(row);
    hush();
    enter(row.view);
    engine::Clip& clip = prop(row.className);
    EXPECT_TRUE(clip.playing());
    while (clip.playing()) {
      int f = clip.currentFrame();
      EXPECT_EQ(blocked(), f >= row.blockAt && f < row.releaseAt) << "frame " << f;
      EXPECT_FALSE(state().*row.done) << "frame " << f;
      driver->frames(1);
    }
    EXPECT_EQ(clip.currentFrame(), row.endFrame);
    EXPECT_EQ(clip.currentLabel(), "a3");
    EXPECT_TRUE(state().*row.done);
    if (!row.sound.empty()) {
      EXPECT_TRUE(heard(std::string(row.sound)));
    }

    hush();
    enter(row.view);
    engine::Clip& again = prop(row.className);
    EXPECT_EQ(again.currentLabel(), "a3");
    EXPECT_FALSE(again.playing());
    EXPECT_FALSE(blocked());
    if (!row.sound.empty()) {
      EXPECT_FALSE(heard(std::string(row.sound)));
    }
  }
}

TEST_F(RevealTest, AnOpeningPlaysOnceAndItsHolderShowsItOpenAfterItsDelay) {
  for (const OpeningRow& row : kOpenings) {
    SCOPED_TRACE(std::string(row.openingClass));
    state().resetch();
    enter(row.view);
    engine::Clip& holder = prop(row.holderClass);
    EXPECT_EQ(holder.currentFrame(), 1);
    EXPECT_TRUE(prop(row.openingClass).playing());
    // The opening goes with the holder's frame 1: look for it afresh on every frame.
    while (engine::Clip* opening = findClass(row.openingClass)) {
      if (!opening->playing()) break;
      int f = opening->currentFrame();
      bool released = row.releaseAt && f >= row.releaseAt;
      EXPECT_EQ(blocked(), f >= 2 && !released) << "frame " << f;
      driver->frames(1);
    }
    EXPECT_TRUE(state().*row.done);
    if (row.delayMs > 0) {
      EXPECT_EQ(holder.currentFrame(), 1) << "the holder waits";
      EXPECT_TRUE(blocked());
      driver->wait(row.delayMs - 40);
      EXPECT_EQ(holder.currentFrame(), 1);
      EXPECT_TRUE(blocked());
      driver->wait(40);
    }
    EXPECT_EQ(holder.currentFrame(), 2);
    EXPECT_EQ(findClass(row.openingClass), nullptr) << "gone with the holder's frame 1";
    EXPECT_FALSE(blocked());

    enter(row.view);
    EXPECT_EQ(prop(row.holderClass).currentFrame(), 2);
    EXPECT_EQ(findClass(row.openingClass), nullptr);
    EXPECT_FALSE(blocked());
  }
}

TEST_F(RevealTest, PlayAgainPlaysEveryRevealAndOpeningAgain) {
  for (const RevealRow& row : kReveals) state().*row.done = true;
  for (const OpeningRow& row : kOpenings) state().*row.done = true;
  state().resetch();
  for (const RevealRow& row : kReveals) {
    SCOPED_TRACE(std::string(row.className));
    reach(row);
    enter(row.view);
    EXPECT_TRUE(prop(row.className).playing());
    EXPECT_EQ(prop(row.className).currentFrame(), 1);
  }
  for (const OpeningRow& row : kOpenings) {
    SCOPED_TRACE(std::string(row.openingClass));
    enter(row.view);
    EXPECT_EQ(prop(row.holderClass).currentFrame(), 1);
    EXPECT_TRUE(prop(row.openingClass).playing());
  }
}

}  // namespace
}  // namespace world::testing
