// Pressing and dragging items: which press opens a view and which starts a drag, drops that
// hit and miss, and a set that completes and opens its panel 400 ms later with play blocked.

#include "world_scene_fixture.hpp"

namespace world::testing {
namespace {

// A stand-in for a view's main clip with a drop area and three slot clips, and a lock box
// for the key's view.
constexpr const char* kTestProps = R"({"symbols": [
  {"name": "TestPanel", "frames": 3, "children": [
     {"name": "hit", "rect": "#00000000", "x": 300, "y": 100, "width": 200, "height": 150},
     {"name": "door1", "symbol": "TestSlots"}]},
  {"name": "TestSlots", "frames": 2, "children": [
     {"name": "d1", "symbol": "TestSlot"}, {"name": "d2", "symbol": "TestSlot"},
     {"name": "d3", "symbol": "TestSlot"}, {"name": "d4", "symbol": "TestSlot"}]},
  {"name": "TestSlot", "frames": 5}
]})";

class ItemDragTest : public SceneTest {
 protected:
  std::vector<std::pair<std::string, std::string>> testProps() const override {
    return {{"test_props.json", kTestProps}};
  }

  // Puts the stand-in panel into the current view as its `door` in place of the view's own
  // (the real containers of "f22" and "f36"), every clip at rest.
  engine::Clip& placePanel() {
    engine::Clip* panel = nullptr;
    rt().asEvent([&] {
      if (auto* real = scene->clip().child("door")) scene->clip().removeChild(*real);
      panel = &rt().addClip(scene->clip(), rt().assets().symbol("TestPanel"), "door");
      stopAll(*panel);
    });
    return *panel;
  }
  static void stopAll(engine::Clip& clip) {
    clip.stop();
    for (std::size_t i = 0; i < clip.numChildren(); ++i) {
      if (auto* child = clip.childAt(i).asClip()) stopAll(*child);
    }
  }
  engine::Clip& slot(engine::Clip& panel, const char* name) {
    return panel.needAs<engine::Container>("door1").needAs<engine::Clip>(name);
  }
  std::string view() { return scene->currentView(); }
};

TEST_F(ItemDragTest, PressRulesOpenItemViewsOrStartDrags) {
  engine::Clip& paper = give("Paper");
  give("Box");
  engine::Clip& sheet = give("Sheet2");
  give("Key");
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Paper"));
  EXPECT_EQ(view(), "f5");
  EXPECT_EQ(state().cframe, 2);
  EXPECT_FALSE(paper.visible());
  EXPECT_FALSE(state().IsClick);
  // In an item view an item with a view of its own does nothing; a key starts a drag.
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Box"));
  EXPECT_EQ(view(), "f5");
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Key"));
  EXPECT_TRUE(state().IsClick);
  ASSERT_FALSE(driver->touch(10, 10, false));
  driver->wait(5);
  EXPECT_FALSE(state().IsClick);
  ASSERT_FALSE(driver->tap("gameAll.games.closebtn"));
  EXPECT_EQ(view(), "main");
  EXPECT_TRUE(paper.visible()) << "closing the paper's view shows it again";

  // A sheet before any is placed opens the sheets' view and stays in the bar; there it drags.
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Sheet2"));
  EXPECT_EQ(view(), "f30");
  EXPECT_TRUE(sheet.visible());
  ASSERT_FALSE(driver->release("gameAll.games.speedControl.Sheet2"));
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Sheet2"));
  EXPECT_TRUE(state().IsClick);
}

TEST_F(ItemDragTest, PiecesOpenTheirPanelUntilOneIsPlacedThenDrag) {
  give("Piece1");
  give("Black");
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Piece1"));
  EXPECT_EQ(view(), "f35");
  EXPECT_TRUE(scene->item("Piece1").visible());
  ASSERT_FALSE(driver->tap("gameAll.games.closebtn"));
  EXPECT_EQ(view(), "main");
  state().piece2_hit = true;  // one piece placed: the others drag from anywhere
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Piece1"));
  EXPECT_EQ(view(), "main");
  EXPECT_TRUE(state().IsClick);
  ASSERT_FALSE(driver->touch(10, 10, false));
  driver->wait(2);
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Black"));
  EXPECT_EQ(view(), "f35");
  EXPECT_FALSE(scene->item("Black").visible());
}

TEST_F(ItemDragTest, ThePaperClueNeedsThePaperRead) {
  give("Paper");
  goTo("f6");
  engine::DisplayObject& clue = scene->clip().need("paper");
  double restX = clue.x();
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Paper"));
  EXPECT_EQ(view(), "f6");
  EXPECT_FALSE(state().IsClick);
  EXPECT_FALSE(state().clue_hit);
  ASSERT_FALSE(driver->release("gameAll.games.speedControl.Paper"));
  state().paper_hit = true;
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Paper"));
  EXPECT_TRUE(state().clue_hit);
  EXPECT_FALSE(scene->item("Paper").visible());
  driver->wait(1100);
  EXPECT_NE(restX, 100);
  EXPECT_DOUBLE_EQ(clue.x(), 100);
  EXPECT_DOUBLE_EQ(clue.y(), 210);
}

TEST_F(ItemDragTest, ADropOnTheTargetUsesTheItemUpAndAMissReturnsIt) {
  engine::Clip& icon = give("Icon2");
  give("Star1");
  goTo("f22");
  engine::Clip& panel = placePanel();
  platform::Point home{icon.x(), icon.y()};

  // A miss: released away from the drop area, the item jumps back to its slot.
  ASSERT_FALSE(driver->drag("gameAll.games.speedControl.Icon2", 700, 60));
  driver->wait(2);
  EXPECT_DOUBLE_EQ(icon.x(), home.x);
  EXPECT_DOUBLE_EQ(icon.y(), home.y);
  EXPECT_FALSE(state().icon2_hit);
  EXPECT_FALSE(state().IsClick);

  // A star is not taken here, even on the area.
  ASSERT_FALSE(driver->drag("gameAll.games.speedControl.Star1", "gameAll.games.door.hit"));
  driver->wait(2);
  EXPECT_FALSE(state().star1_hit);
  EXPECT_EQ(scene->bar().arrivalNames(), "Icon2,Star1");

  // A hit: the click, the item gone from the bar, the flag, its slot playing.
  ASSERT_FALSE(driver->drag("gameAll.games.speedControl.Icon2", "gameAll.games.door.hit"));
  EXPECT_TRUE(state().icon2_hit);
  EXPECT_FALSE(icon.visible());
  EXPECT_EQ(scene->bar().arrivalNames(), "Star1");
  EXPECT_TRUE(driver->log().find("sound click"));
  EXPECT_EQ(slot(panel, "d2").currentFrame(), 2);
  EXPECT_TRUE(slot(panel, "d2").playing());
  EXPECT_EQ(slot(panel, "d1").currentFrame(), 1);
  driver->wait(2);
  EXPECT_FALSE(state().IsClick);
}

// A drag straight up from the bar is never the upward swipe back to the wall, whatever the
// order in which a platform hands over the release and the touch's end, and however long
// apart: here the release, the return, and only then the end of the touch.
TEST_F(ItemDragTest, ATouchThatStartedADragIsNeverASwipe) {
  engine::Clip& star = give("Star1");
  goTo("f22");
  platform::Rect b = star.bounds(nullptr);
  platform::Point grab{b.x + b.width / 2, b.y + b.height / 2};
  platform::Point above{grab.x, grab.y - 250};
  auto stageEvent = [&](engine::EventType type, platform::Point at) {
    rt().asEvent([&] {
      engine::Event e{type};
      e.stage = at;
      e.target = &rt().stage();
      rt().stage().dispatchHere(e);
    });
  };
  ASSERT_FALSE(driver->touch(grab.x, grab.y, true));  // the press that starts the drag
  ASSERT_TRUE(state().IsClick);
  stageEvent(engine::EventType::StageRelease, above);
  driver->wait(5);  // the item has gone home
  ASSERT_FALSE(state().IsClick);
  stageEvent(engine::EventType::StageTouchEnd, above);
  EXPECT_EQ(view(), "f22");

  // A plain upward swipe still goes back to the wall.
  ASSERT_FALSE(driver->touch(400, 400, true));
  ASSERT_FALSE(driver->touch(400, 200, false));
  EXPECT_EQ(view(), "f3");
}

// However a drag fails, it ends: the flag cleared, the item home, the bar answering again.
TEST_F(ItemDragTest, ADragAlwaysEnds) {
  engine::Clip& star = give("Star1");
  give("Box");
  goTo("f22");
  platform::Point home{star.x(), star.y()};

  // The game loses focus in the middle of a drag: the release never comes.
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Star1"));
  ASSERT_TRUE(state().IsClick);
  ASSERT_FALSE(driver->focus(false));
  EXPECT_FALSE(state().IsClick);
  EXPECT_EQ(rt().dragged(), nullptr);
  EXPECT_DOUBLE_EQ(star.x(), home.x);
  EXPECT_DOUBLE_EQ(star.y(), home.y);
  ASSERT_FALSE(driver->focus(true));

  // A drag marked but no longer running (its release lost) does not hold the bar: the next
  // press counts.
  rt().asEvent([&] {
    state().IsClick = true;
    rt().stage().off(engine::EventType::StageRelease, "bstopdrag");
  });
  goTo("f3");
  ASSERT_FALSE(driver->tap("gameAll.games.speedControl.Box"));
  EXPECT_EQ(view(), "f9");
  EXPECT_FALSE(state().IsClick);
}

TEST_F(ItemDragTest, ACompleteSetBlocksPlayAndOpensThePanel400msLater) {
  goTo("f36");
  engine::Clip& panel = placePanel();
  state().star1_hit = state().star2_hit = state().star4_hit = true;
  rt().asEvent([&] { scene->checkfun2(); });
  EXPECT_FALSE(state().star_hit) << "three of four stars do not complete the set";
  state().star3_hit = true;
  rt().asEvent([&] { scene->checkfun2(); });
  EXPECT_TRUE(state().star_hit);
  EXPECT_TRUE(scene->swipe);
  EXPECT_FALSE(scene->clip().mouseChildren());
  ASSERT_FALSE(driver->tap("gameAll.games.downbtn"));
  EXPECT_EQ(view(), "f36") << "play is blocked";
  driver->wait(399);
  EXPECT_EQ(panel.currentFrame(), 1);
  driver->wait(1);
  EXPECT_EQ(panel.currentFrame(), 2);
  EXPECT_TRUE(panel.playing());
}

TEST_F(ItemDragTest, OneEnableUndoesAnyNumberOfBlocks) {
  rt().asEvent([&] {
    scene->DisabledFunc();
    scene->DisabledFunc();
    scene->EnabledFunc();
  });
  ASSERT_FALSE(driver->tap("gameAll.games.rightbtn"));
  EXPECT_EQ(view(), "f1");
  rt().asEvent([&] { scene->DisabledFunc(); });
  ASSERT_FALSE(driver->touch(600, 200, true));
  ASSERT_FALSE(driver->touch(300, 200, false));
  EXPECT_EQ(view(), "f1") << "no swipe while blocked";
}

}  // namespace
}  // namespace world::testing
