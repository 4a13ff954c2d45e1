// The containers and their twins on the real assets: the pose each one is built in for every
// state of its flags, opening and closing runs that block input for exactly their frames, flags
// written at the tap, the pick-up's timing and the bar's order, and the self-opening ones.

#include <functional>

#include "props/containers.hpp"
#include "props/pick_up.hpp"
#include "props/slots.hpp"
#include "props_fixture.hpp"

namespace world::testing {
namespace {

using props::ContainerRow;
using props::kContainers;
using props::OpenRule;

class ContainerTest : public PropTest {
 protected:
  engine::Clip& container(const ContainerRow& row) {
    engine::Clip* clip = findClass(row.className);
    if (!clip) throw std::logic_error("container " + std::to_string(row.number) + " not shown");
    return *clip;
  }
  engine::Clip& twin(const ContainerRow& row) {
    engine::Clip* clip = findClass(row.twinClass);
    if (!clip) throw std::logic_error("twin " + std::to_string(row.number) + " not shown");
    return *clip;
  }
  // Sets the flags that let the container be opened, as its puzzle or first tap would.
  void openCondition(const ContainerRow& row) {
    if (row.rule == OpenRule::Tap) state().*row.opener = true;
    if (row.rule != OpenRule::Tap) state().*row.gate = true;
    if (row.rule == OpenRule::SelfOpening) state().*row.oneShot = true;
  }
  // Runs the clip until it stops, checking that input stays blocked on every frame of the run
  // and is given back by its last frame; returns the number of frames the run took.
  int runBlockingInput(engine::Clip& clip) {
    int frames = 0;
    while (clip.playing() && frames < 100) {
      // The last frame of a run gives input back; the next tick comes to rest.
      int f = clip.currentFrame();
      bool last = f + 1 == clip.frameOf("a3") || f + 1 == clip.frameOf("a5");
      EXPECT_EQ(blocked(), !last) << "frame " << f;
      driver->frames(1);
      ++frames;
    }
    EXPECT_FALSE(blocked()) << "after the run";
    return frames;
  }
};

// What each state of the flags shows, on the container and on its twin, without a run.
enum class Taken { None, First, All };
struct PoseCase {
  bool open;
  bool closed;
  Taken taken;
  const char* label;  // "" is frame 1
};
constexpr PoseCase kPoses[] = {
    {false, false, Taken::None, ""},   {false, true, Taken::All, ""},
    {true, false, Taken::None, "a3"},  {true, true, Taken::None, "a5"},
    {true, false, Taken::First, "a3"}, {true, false, Taken::All, "a5"},
};

TEST_F(ContainerTest, EveryContainerAndTwinIsBuiltInThePoseItsFlagsCallFor) {
  for (const ContainerRow& row : kContainers) {
    for (const PoseCase& pose : kPoses) {
      SCOPED_TRACE("container " + std::to_string(row.number) + " expecting '" + pose.label +
                   "' taken " + std::to_string(static_cast<int>(pose.taken)));
      state().resetch();
      if (pose.open) openCondition(row);
      state().*row.close = pose.closed;
      auto inside = row.inside();
      for (std::size_t i = 0; i < inside.size(); ++i) {
        state().*inside[i].taken =
            pose.taken == Taken::All || (pose.taken == Taken::First && i == 0);
      }
      // Container 4 holds nothing: "all taken" means nothing to it.
      std::string label = pose.label;
      if (inside.empty() && pose.open && !pose.closed) label = "a3";
      bool partlyEmptied = pose.taken == Taken::First && inside.size() == 1;
      if (partlyEmptied) label = "a5";

      enter(row.view);
      if (row.rule == OpenRule::SelfOpening && !pose.open) {
        EXPECT_EQ(findClass(row.className), nullptr) << "its holder shows the locked face";
      } else {
        engine::Clip& clip = container(row);
        EXPECT_EQ(clip.currentLabel(), label);
        EXPECT_FALSE(clip.playing());
        if (label == "a3") {
          for (std::size_t i = 0; i < inside.size(); ++i) {
            EXPECT_EQ(clip.need(inside[i].child).visible(), !(state().*inside[i].taken));
          }
        }
      }
      EXPECT_FALSE(blocked());
      EXPECT_FALSE(heard("door"));
      if (row.twinClass.empty()) continue;
      enter(row.twinWall);
      engine::Clip& copy = twin(row);
      EXPECT_EQ(copy.currentLabel(), label);
      EXPECT_FALSE(copy.playing());
      if (label == "a3") {
        for (std::size_t i = 0; i < inside.size(); ++i) {
          EXPECT_EQ(copy.need(inside[i].child).visible(), !(state().*inside[i].taken));
        }
      }
    }
  }
}

TEST_F(ContainerTest, TappedContainersOpenCloseAndReopenWritingTheirFlagsAtTheTap) {
  for (const ContainerRow& row : kContainers) {
    if (row.rule != OpenRule::Tap) continue;
    SCOPED_TRACE("container " + std::to_string(row.number));
    state().resetch();
    enter(row.view);
    engine::Clip& clip = container(row);
    std::string d = "d" + std::to_string(row.number);
    ASSERT_FALSE(driver->tap(path(clip.need(d + "open"))));
    EXPECT_TRUE(state().*row.opener) << "set at the tap";
    EXPECT_EQ(clip.currentLabel(), "a2");
    EXPECT_TRUE(heard("door"));
    EXPECT_EQ(runBlockingInput(clip), row.opened - 2);
    EXPECT_EQ(clip.currentLabel(), "a3");

    ASSERT_FALSE(driver->tap(path(clip.need(d + "close"))));
    EXPECT_TRUE(state().*row.close);
    EXPECT_TRUE(heard("door"));
    runBlockingInput(clip);
    EXPECT_EQ(clip.currentLabel(), "a5");

    ASSERT_FALSE(driver->tap(path(clip.need(d + "again"))));
    EXPECT_FALSE(state().*row.again) << "cleared by the run the same tap starts";
    EXPECT_FALSE(state().*row.close);
    runBlockingInput(clip);
    EXPECT_EQ(clip.currentLabel(), "a3");
  }
}

TEST_F(ContainerTest, AGatedDoorIgnoresTapsUntilItsLockPlaysItFromFrame2) {
  for (const ContainerRow& row : kContainers) {
    if (row.rule != OpenRule::Gated) continue;
    SCOPED_TRACE("container " + std::to_string(row.number));
    state().resetch();
    // The number box beside container 7 opens by itself on a first visit; here it has already.
    state().piecebox_hit = true;
    enter(row.view);
    engine::Clip& clip = container(row);
    ASSERT_FALSE(driver->tap(
        path(clip.need("leaf" + std::string(row.number == 9 || row.number == 14 ? "L" : "")))));
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_FALSE(heard("door"));
    // What a lock or the panel does once solved.
    state().*row.gate = true;
    rt().asEvent([&] {
      scene->DisabledFunc();
      clip.gotoAndPlay(2);
    });
    EXPECT_TRUE(heard("door"));
    runBlockingInput(clip);
    EXPECT_EQ(clip.currentLabel(), "a3");
  }
}

TEST_F(ContainerTest, PickUpGrowsWaitsFadesThenJoinsTheBarAndTheEmptyDoorCloses) {
  const ContainerRow& row = props::containerRow(1);
  state().door1_open = true;
  enter(row.view);
  engine::Clip& clip = container(row);
  engine::DisplayObject& paper = clip.need("paper");
  ASSERT_FALSE(driver->tap(path(paper)));
  EXPECT_TRUE(heard("collect"));
  EXPECT_TRUE(state().paper_Taken) << "set while the paper grows";
  EXPECT_TRUE(blocked());
  EXPECT_TRUE(paper.glow().has_value());
  EXPECT_EQ(clip.indexOf(paper), clip.numChildren() - 1) << "raised above the rest";

  // Ticks come every 33 ms, so each step lands within one tick of its time.
  driver->wait(250);
  EXPECT_LT(paper.scaleX(), 1.5) << "still growing";
  driver->wait(85);
  EXPECT_DOUBLE_EQ(paper.scaleX(), 1.5);
  EXPECT_DOUBLE_EQ(paper.scaleY(), 1.5);
  EXPECT_DOUBLE_EQ(paper.x(), -13);
  EXPECT_DOUBLE_EQ(paper.y(), -11);
  driver->wait(155);  // 490 ms
  EXPECT_DOUBLE_EQ(paper.alpha(), 1) << "still waiting";
  driver->wait(220);  // 710 ms
  EXPECT_GT(paper.alpha(), 0);
  EXPECT_LT(paper.alpha(), 1);
  EXPECT_TRUE(blocked());
  EXPECT_EQ(scene->bar().arrivalNames(), "");
  driver->wait(190);  // 900 ms
  EXPECT_EQ(scene->bar().arrivalNames(), "Paper");
  EXPECT_TRUE(scene->item("Paper").visible());
  EXPECT_FALSE(paper.visible());
  // The door closes by itself, and with nothing inside offers no reopening.
  EXPECT_EQ(clip.currentLabel(), "a4");
  EXPECT_TRUE(heard("door"));
  runBlockingInput(clip);
  EXPECT_EQ(clip.currentLabel(), "a5");
  EXPECT_FALSE(clip.need("d1again").buttonMode());
  EXPECT_FALSE(state().door1_close) << "closing after the last item is not the player's close";
}

TEST_F(ContainerTest, TwoItemsReachTheBarInTheOrderTappedAndTheDoorStaysOpenBetween) {
  for (bool sheetFirst : {false, true}) {
    SCOPED_TRACE(sheetFirst ? "sheet first" : "star first");
    state().resetch();
    rt().asEvent([&] {
      for (engine::Clip* item : std::vector(scene->bar().arrivals())) {
        item->setVisible(false);
        scene->invSpliceFun(*item);
      }
    });
    const ContainerRow& row = props::containerRow(2);
    state().jaggyopen = true;
    enter(row.view);
    engine::Clip& clip = container(row);
    const char* first = sheetFirst ? "sheet1" : "star1";
    const char* second = sheetFirst ? "star1" : "sheet1";
    ASSERT_FALSE(driver->tap(path(clip.need(first))));
    driver->wait(900);
    EXPECT_EQ(clip.currentLabel(), "a3");
    EXPECT_FALSE(clip.playing());
    EXPECT_FALSE(blocked());
    ASSERT_FALSE(driver->tap(path(clip.need(second))));
    driver->wait(900);
    EXPECT_EQ(scene->bar().arrivalNames(), sheetFirst ? "Sheet1,Star1" : "Star1,Sheet1");
    EXPECT_EQ(clip.currentLabel(), "a4");
    runBlockingInput(clip);
  }
}

TEST_F(ContainerTest, SelfOpeningContainersOpenOnceWithTheirDoorSoundThenStandOpen) {
  for (int number : {5, 13}) {
    const ContainerRow& row = props::containerRow(number);
    SCOPED_TRACE("container " + std::to_string(number));
    state().resetch();
    enter(row.view);
    EXPECT_EQ(findClass(row.className), nullptr) << "its holder still shows the locked face";
    state().*row.gate = true;
    enter(row.view);
    engine::Clip& clip = container(row);
    EXPECT_TRUE(state().*row.oneShot);
    EXPECT_TRUE(clip.playing());
    EXPECT_TRUE(heard("door"));
    runBlockingInput(clip);
    EXPECT_EQ(clip.currentLabel(), "a3");
    enter(row.view);
    EXPECT_EQ(container(row).currentLabel(), "a3");
    EXPECT_FALSE(heard("door"));
  }
}

TEST_F(ContainerTest, TheTwinOf13OpensItselfSilentlyWhenSeenFirstAndLeavesTheContainerOpen) {
  const ContainerRow& row = props::containerRow(13);
  state().lock1_hit = true;
  enter(row.twinWall);
  engine::Clip& copy = twin(row);
  EXPECT_TRUE(state().lock2_hit);
  EXPECT_TRUE(copy.playing());
  EXPECT_FALSE(blocked());
  driver->frames(row.opened);
  EXPECT_EQ(copy.currentLabel(), "a3");
  EXPECT_FALSE(heard("door"));
  enter(row.view);
  EXPECT_EQ(container(row).currentLabel(), "a3");
  EXPECT_FALSE(container(row).playing());
}

TEST_F(ContainerTest, DropsOnTheIconAndStarPanelsPlayTheirSlots) {
  struct Drop {
    int number;
    const char* item;
    bool MyVar::*flag;
    const char* slot;
  };
  for (const Drop& drop :
       {Drop{9, "Icon2", &MyVar::icon2_hit, "d2"}, Drop{14, "Star3", &MyVar::star3_hit, "d3"}}) {
    SCOPED_TRACE(drop.item);
    const ContainerRow& row = props::containerRow(drop.number);
    engine::Clip& item = give(drop.item);
    enter(row.view);
    engine::Clip& clip = container(row);
    ASSERT_FALSE(driver->drag("gameAll.games.speedControl." + std::string(drop.item),
                              "gameAll.games.door.hit"));
    driver->frames(props::kSlotFrames);  // the slot sets its part in, blocking input meanwhile
    EXPECT_TRUE(state().*drop.flag);
    EXPECT_FALSE(item.visible());
    EXPECT_FALSE(scene->bar().holds(item));
    auto& slot = clip.needAs<engine::Container>("door1").needAs<engine::Clip>(drop.slot);
    EXPECT_GE(slot.currentFrame(), 2);
  }
}

}  // namespace
}  // namespace world::testing
