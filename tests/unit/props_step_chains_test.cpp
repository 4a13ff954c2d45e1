// The pick-up props and the tin's tab sequence on the real assets: every chain built at the
// furthest step its flags allow, each tap recording its step before the run that shows it, the
// runs that block input and the ones that do not, the pick-up's timing, and the bar's order
// after the props that turn one item into another.

#include "props/reveals.hpp"
#include "props/step_chains.hpp"
#include "props_fixture.hpp"
#include "world/views.hpp"

namespace world::testing {
namespace {

using props::ChainStep;
using props::CueKind;
using props::kOpenings;
using props::kStepChains;
using props::StepChainRow;

class StepChainTest : public PropTest {
 protected:
  // What must have happened for the prop to stand in its view at all: the holder it stands in
  // has opened.
  void prepare(const StepChainRow& row) {
    for (const auto& opening : kOpenings)
      if (opening.opens == row.className) state().*opening.done = true;
  }
  // The view an item view returns to.
  void cameFrom(std::string_view view) { state().cframe = *viewFrame(view); }
};

TEST_F(StepChainTest, EveryChainIsBuiltAtTheFurthestStepItsFlagsAllowWithoutARunOrASound) {
  for (const StepChainRow& row : kStepChains) {
    auto steps = row.chain();
    for (std::size_t done = 0; done <= steps.size(); ++done) {
      for (bool taken : {false, true}) {
        bool atEnd = done == steps.size();
        if (taken && !(atEnd && row.gives() && row.pickUp.taken)) continue;
        if (atEnd && (row.pickUp.byItself || (done > 0 && !steps[done - 1].done))) continue;
        SCOPED_TRACE(std::string(row.className) + " with " + std::to_string(done) + " steps done" +
                     (taken ? ", item taken" : ""));
        state().resetch();
        prepare(row);
        for (std::size_t i = 0; i < done; ++i) state().*steps[i].done = true;
        if (taken) state().*row.pickUp.taken = true;
        hush();
        enter(row.view);
        engine::Clip& clip = prop(row.className);
        int expected = atEnd ? row.lastFrame() : steps[done].frame;
        EXPECT_EQ(clip.currentFrame(), expected);
        EXPECT_FALSE(clip.playing());
        EXPECT_FALSE(blocked());
        EXPECT_FALSE(heard("btn"));
        EXPECT_FALSE(heard("collect"));
        if (row.gives() && expected == row.pickUp.frame) {
          EXPECT_EQ(clip.need(row.pickUp.child).visible(), !taken);
        }
      }
    }
  }
}

TEST_F(StepChainTest, ATapRecordsItsStepAtOnceAndRunsOrJumpsToTheNext) {
  for (const StepChainRow& row : kStepChains) {
    auto steps = row.chain();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const ChainStep& step = steps[i];
      if (step.tap.empty()) continue;
      SCOPED_TRACE(std::string(row.className) + " step " + std::string(step.tap));
      state().resetch();
      prepare(row);
      for (std::size_t j = 0; j < i; ++j) state().*steps[j].done = true;
      enter(row.view);
      engine::Clip& clip = prop(row.className);
      hush();
      ASSERT_FALSE(driver->tap(path(clip.need(step.tap))));
      EXPECT_TRUE(state().*step.done) << "recorded at the tap";
      EXPECT_TRUE(heard(std::string(row.sound)));
      if (!step.runFrom) {
        EXPECT_EQ(clip.currentFrame(), row.nextFrame(i));
        EXPECT_FALSE(clip.playing());
        continue;
      }
      EXPECT_EQ(clip.currentFrame(), step.runFrom);
      EXPECT_TRUE(clip.playing());
      // Input is blocked from a run's block cue to its release cue, and free otherwise.
      int blockFrom = 0, releaseAt = 0;
      for (const auto& cue : row.runCues()) {
        if (cue.kind == CueKind::Block) blockFrom = cue.frame;
        if (cue.kind == CueKind::Release) releaseAt = cue.frame;
      }
      for (auto [frame, wasBlocked] : runToRest(clip)) {
        bool want = blockFrom && frame >= blockFrom && frame < releaseAt;
        EXPECT_EQ(wasBlocked, want) << "frame " << frame;
      }
      EXPECT_EQ(clip.currentFrame(), row.nextFrame(i));
      EXPECT_FALSE(clip.playing());
    }
  }
}

TEST_F(StepChainTest, APickUpGlowsGrowsInPlacePausesFadesAndThenJoinsTheBar) {
  struct Case {
    const char* className;
    double grownTo;
  };
  for (const Case& c :
       {Case{"Symbol52copy_324", 1.5}, Case{"Symbol60copy_49", 1}, Case{"Symbol37copy_825", 1.5}}) {
    const StepChainRow& row = props::stepChainRow(c.className);
    SCOPED_TRACE(c.className);
    state().resetch();
    clearBar();
    give("Paper");
    for (const ChainStep& step : row.chain()) state().*step.done = true;
    enter(row.view);
    engine::Clip& clip = prop(row.className);
    engine::DisplayObject& item = clip.need(row.pickUp.child);
    double x = item.x(), y = item.y();
    hush();
    ASSERT_FALSE(driver->tap(path(item)));
    EXPECT_TRUE(heard("collect"));
    EXPECT_TRUE(state().*row.pickUp.taken) << "set while the item grows";
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(item.glow().has_value());
    driver->wait(335);  // ticks fall every 33 ms: each step lands within one of its time
    EXPECT_DOUBLE_EQ(item.scaleX(), c.grownTo);
    EXPECT_DOUBLE_EQ(item.scaleY(), c.grownTo);
    EXPECT_DOUBLE_EQ(item.x(), x) << "in place";
    EXPECT_DOUBLE_EQ(item.y(), y);
    driver->wait(155);
    EXPECT_DOUBLE_EQ(item.alpha(), 1) << "the pause";
    driver->wait(220);
    EXPECT_GT(item.alpha(), 0);
    EXPECT_LT(item.alpha(), 1);
    EXPECT_EQ(scene->bar().arrivalNames(), "Paper");
    driver->wait(190);
    EXPECT_EQ(scene->bar().arrivalNames(), "Paper," + std::string(row.pickUp.barItem));
    EXPECT_TRUE(scene->item(row.pickUp.barItem).visible());
    EXPECT_FALSE(item.visible());
    EXPECT_FALSE(blocked());
    EXPECT_EQ(scene->currentView(), row.view) << "nothing follows: the prop stays in view";
  }
}

// The pouch adds the leaf before it takes itself out of the bar; the cat panel takes the black
// cat out before the golden one joins. With five items in the bar the difference shows: the
// leaf lands one slot short of the end, the golden cat in the last slot.
TEST_F(StepChainTest, TakingTheLeafAddsItBeforeThePouchLeavesTheBarAndGoesBack) {
  const StepChainRow& row = props::stepChainRow("Symbol61copy_948");
  for (const char* item : {"Paper", "Star1", "Sheet1", "Box", "Box3"}) give(item);
  prepare(row);
  state().tab1 = state().shoe = state().shoe1 = true;
  cameFrom("main");
  enter(row.view);
  engine::Clip& clip = prop(row.className);
  ASSERT_FALSE(driver->tap(path(clip.need("icon3"))));
  EXPECT_TRUE(state().icon3_Taken);
  driver->wait(900);
  EXPECT_EQ(scene->bar().arrivalNames(), "Paper,Star1,Sheet1,Box,Icon3");
  EXPECT_EQ(itemXs(), (std::vector<double>{-100, 0, 100, 200, 300}));
  EXPECT_FALSE(scene->item("Box3").visible());
  EXPECT_TRUE(scene->item("Icon3").visible());
  EXPECT_EQ(scene->currentView(), "main");
  EXPECT_FALSE(blocked());
}

TEST_F(StepChainTest, APieceDroppedOnTheCatPanelPlaysItsSlotAndOnlyWhileThePanelIsShut) {
  const StepChainRow& row = props::stepChainRow("Symbol28copy9_1030");
  engine::Clip& piece = give("Piece2");
  give("Piece3");
  cameFrom("f1");
  enter(row.view);
  engine::Clip& panel = prop(row.className);
  ASSERT_FALSE(driver->drag(path(piece), "gameAll.games.door.hit"));
  driver->frames(1);
  EXPECT_TRUE(state().piece2_hit);
  EXPECT_FALSE(scene->bar().holds(piece));
  auto& slot = panel.needAs<engine::Container>("door1").needAs<engine::Clip>("d2");
  EXPECT_GE(slot.currentFrame(), 2);
  // Once it has begun to open, the panel takes no more pieces.
  rt().asEvent([&] {
    panel.gotoAndStop(5);
    scene->EnabledFunc();
  });
  clearBar();
  engine::Clip& last = give("Piece3");
  ASSERT_FALSE(driver->drag(path(last), 400, 190));
  driver->frames(1);
  EXPECT_FALSE(state().piece3_hit);
  EXPECT_TRUE(scene->bar().holds(last));
}

TEST_F(StepChainTest, TheLastPieceOpensTheCatPanel400msOnAndItsGoldenCatReplacesTheBlackOne) {
  const StepChainRow& row = props::stepChainRow("Symbol28copy9_1030");
  for (const char* item : {"Paper", "Star1", "Sheet1", "Box"}) give(item);
  state().piece1_hit = state().piece2_hit = true;
  rt().asEvent([&] { scene->bar().visfun(); });  // the black cat joins with its first piece
  engine::Clip& last = give("Piece3");
  cameFrom("f3");
  enter(row.view);
  engine::Clip& panel = prop(row.className);
  EXPECT_EQ(panel.currentFrame(), 1);
  ASSERT_FALSE(driver->drag(path(last), "gameAll.games.door.hit"));
  auto& slot = panel.needAs<engine::Container>("door1").needAs<engine::Clip>("d3");
  runToRest(slot);  // its last frame asks the scene whether the cat is whole
  EXPECT_TRUE(state().piece_hit);
  EXPECT_TRUE(blocked());
  hush();
  driver->wait(380);
  EXPECT_EQ(panel.currentFrame(), 1);
  driver->wait(40);
  EXPECT_TRUE(panel.playing());
  for (auto [frame, wasBlocked] : runToRest(panel)) EXPECT_TRUE(wasBlocked) << "frame " << frame;
  EXPECT_EQ(panel.currentLabel(), "a3");
  engine::DisplayObject& animal = panel.need("animal");
  EXPECT_TRUE(heard("collect")) << "the pick-up starts by itself";
  EXPECT_TRUE(animal.glow().has_value());
  driver->wait(335);
  EXPECT_DOUBLE_EQ(animal.scaleX(), 1) << "it glows where it stands";
  driver->wait(500);
  EXPECT_EQ(scene->bar().arrivalNames(), "Paper,Star1,Sheet1,Box,Animal");
  EXPECT_EQ(itemXs(), (std::vector<double>{0, 100, 200, 300, 400}));
  EXPECT_FALSE(scene->item("Black").visible());
  EXPECT_EQ(scene->currentView(), "f3");
  EXPECT_FALSE(blocked());
}

TEST_F(StepChainTest, TheKeyOpensTheLockBoxOnlyOnceItsCoverIsAsideAndTurnsItIntoTheIronKey) {
  const StepChainRow& row = props::stepChainRow("Symbol94copy4_974");
  give("Lock");
  engine::Clip& key = give("Key");
  cameFrom("f2");
  enter(row.view);
  auto* holder = scene->clip().childAs<engine::Clip>("door1");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->currentFrame(), 1);
  // The cover is still over the keyhole: dropped on the box, the key comes back.
  ASSERT_FALSE(driver->drag(path(key), 400, 200));
  driver->frames(1);
  EXPECT_FALSE(state().key_hit);
  EXPECT_TRUE(scene->bar().holds(key));
  driver->wait(700);  // the cover's run, then 300 ms
  ASSERT_EQ(holder->currentFrame(), 2);
  EXPECT_FALSE(blocked());

  hush();
  ASSERT_FALSE(driver->drag(path(key), "gameAll.games.door1.hit"));
  EXPECT_TRUE(state().key_hit);
  engine::Clip& box = prop(row.className);
  EXPECT_TRUE(box.playing());
  EXPECT_FALSE(heard("key"));
  while (box.currentFrame() < 13) {
    EXPECT_TRUE(blocked()) << "frame " << box.currentFrame();
    driver->frames(1);
  }
  EXPECT_TRUE(heard("key")) << "the key turns on frame 13";
  runToRest(box);
  EXPECT_EQ(box.currentLabel(), "aa") << "the box rests while the iron key flies";
  EXPECT_TRUE(blocked());
  driver->wait(900);
  EXPECT_EQ(scene->bar().arrivalNames(), "Lock1");
  EXPECT_FALSE(scene->item("Lock").visible());
  EXPECT_EQ(scene->currentView(), "f2");
  EXPECT_FALSE(blocked());
}

}  // namespace
}  // namespace world::testing
