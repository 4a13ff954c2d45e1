// The padlocked locker of close-up "f29" on the real assets: the iron key dropped on the padlock
// turns with its sound, the padlock comes off, and container 13 opens by itself behind it, with
// input blocked from the drop until that opening gives it back.

#include "props/containers.hpp"
#include "props/holders.hpp"
#include "props_fixture.hpp"

namespace world::testing {
namespace {

using props::kPadlocks;
using props::PadlockRow;

class PadlockTest : public PropTest {
 protected:
  const PadlockRow& row = kPadlocks[0];
  engine::Clip& holder() { return prop(row.holderClass); }
};

TEST_F(PadlockTest, LockedTheLockerShowsThePadlockAndNoContainer) {
  enter(row.view);
  EXPECT_EQ(scene->clip().childAs<engine::Clip>("door"), &holder());
  EXPECT_EQ(holder().currentFrame(), 1);
  engine::Clip& padlock = prop(row.padlockClass);
  EXPECT_EQ(padlock.parent(), &holder());
  EXPECT_EQ(padlock.name(), "door1");
  EXPECT_FALSE(padlock.playing());
  EXPECT_EQ(findClass(props::containerRow(row.container).className), nullptr);
}

TEST_F(PadlockTest, AMissedDropChangesNothingAndAKeyOnThePadlockOpensTheContainerBehind) {
  engine::Clip& key = give("Lock1");
  enter(row.view);
  ASSERT_FALSE(driver->drag(path(key), 150, 200));
  driver->frames(1);
  EXPECT_FALSE(state().*row.unlocked);
  EXPECT_TRUE(scene->bar().holds(key));

  hush();
  ASSERT_FALSE(driver->drag(path(key), "gameAll.games.door.door1.hit"));
  EXPECT_TRUE(state().*row.unlocked) << "recorded by the drop";
  EXPECT_FALSE(scene->bar().holds(key));
  engine::Clip& padlock = prop(row.padlockClass);
  EXPECT_TRUE(padlock.playing());
  const auto& container = props::containerRow(row.container);
  // Blocked all the way through the padlock's run and into the container's opening run.
  int frames = 0;
  while (!findClass(container.className) && frames++ < 60) {
    EXPECT_TRUE(blocked()) << "padlock frame " << padlock.currentFrame();
    if (padlock.currentFrame() == row.turnsAt) {
      EXPECT_TRUE(heard("key"));
    }
    driver->frames(1);
  }
  EXPECT_EQ(holder().currentFrame(), 2);
  engine::Clip& cupboard = prop(container.className);
  EXPECT_EQ(cupboard.name(), "door");
  EXPECT_TRUE(cupboard.playing());
  EXPECT_TRUE(state().*container.oneShot);
  EXPECT_TRUE(heard("door"));
  while (cupboard.playing()) {
    EXPECT_EQ(blocked(), cupboard.currentFrame() < container.opened - 1)
        << "container frame " << cupboard.currentFrame();
    driver->frames(1);
  }
  EXPECT_EQ(cupboard.currentLabel(), "a3");

  enter(row.view);
  EXPECT_EQ(holder().currentFrame(), 2);
  EXPECT_EQ(prop(container.className).currentLabel(), "a3");
  EXPECT_FALSE(blocked());
}

}  // namespace
}  // namespace world::testing
