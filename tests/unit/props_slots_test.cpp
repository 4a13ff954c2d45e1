// The slots of every panel on the real assets: the pose each is built in from its flags, the
// placing run a real drop starts (input blocked from frame 2 to 9, the set asked on frame 10,
// the set completing with its last part), the composite bar items that follow, the sheet
// panel's and the board's own poses, and the copies and markers on the walls.

#include <functional>

#include "props/markers.hpp"
#include "props/slots.hpp"
#include "world_scene_fixture.hpp"

namespace world::testing {
namespace {

using props::kSlots;
using props::PartSet;
using props::SlotRow;

// A stand-in for the piece panel of "f35": the real piece slots in its `door1`, with the
// cat's outline corner where the board draws it, and a drop area over the board.
constexpr const char* kTestPiecePanel = R"({"symbols": [
  {"name": "TestPiecePanel", "frames": 30, "children": [
     {"name": "door1", "symbol": "PieceSlots", "x": 265, "y": 57.5},
     {"name": "hit", "rect": "#00000000", "x": 246, "y": 40, "width": 308, "height": 292}]}
]})";

// A slot whose placed pose stands a frame early.
constexpr const char* kMisplacedSlot = R"({"symbols": [
  {"name": "TestMisplacedSlot", "class": "Symbol68copy3_958", "frames": 10, "labels": {"a3": 9}}
]})";

class SlotTest : public SceneTest {
 protected:
  std::vector<std::pair<std::string, std::string>> testProps() const override {
    return {{"test_piece_panel.json", kTestPiecePanel}};
  }

  // Builds the view afresh, as a visit from elsewhere does, and for the pieces puts the
  // stand-in panel in as the view's `door`.
  void show(std::string_view view) {
    goTo(view == "main" ? "f1" : "main");
    goTo(view);
    if (view != "f35") return;
    rt().asEvent([&] {
      // The real cat panel, and the stand-in of an earlier visit, which no view takes away;
      // the real panel may have begun to hand its cat over, blocking input.
      while (auto* real = scene->clip().child("door")) scene->clip().removeChild(*real);
      scene->EnabledFunc();
      auto& panel = rt().addClip(scene->clip(), rt().assets().symbol("TestPiecePanel"), "door");
      panel.stop();
    });
  }
  engine::Clip* at(std::string_view path) {
    engine::DisplayObject* found = scene->clip().find(path);
    return found ? found->asClip() : nullptr;
  }
  engine::Clip& door() { return scene->clip().needAs<engine::Clip>("door"); }
  engine::Clip* findClass(std::string_view className) {
    std::function<engine::Clip*(engine::Container&)> walk =
        [&](engine::Container& in) -> engine::Clip* {
      for (std::size_t i = 0; i < in.numChildren(); ++i) {
        engine::DisplayObject& child = in.childAt(i);
        if (auto* clip = child.asClip(); clip && clip->symbol().className == className) return clip;
        if (auto* inner = child.asContainer())
          if (auto* found = walk(*inner)) return found;
      }
      return nullptr;
    };
    return walk(scene->clip());
  }
  bool blocked() { return scene->swipe; }
  // Drops the bar item on the panel's drop area as a player would.
  void drop(std::string_view item) {
    ASSERT_FALSE(
        driver->drag("gameAll.games.speedControl." + std::string(item), "gameAll.games.door.hit"));
  }
  void runToRest(engine::Clip& clip) {
    for (int f = 0; f < 40 && clip.playing(); ++f) driver->frames(1);
  }
};

// Whether a panel stays in the view once its set is complete: the two cupboards open and their
// panels go with their closed doors.
bool panelLeavesWithTheSet(PartSet set) {
  return set == PartSet::Icons || set == PartSet::Stars;
}

TEST_F(SlotTest, EverySlotIsBuiltInThePoseItsFlagsCallForWithoutARun) {
  struct Case {
    bool placed, whole;
  };
  for (const SlotRow& row : kSlots) {
    for (Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
      SCOPED_TRACE(std::string(row.className) + (c.placed ? " placed" : "") +
                   (c.whole ? " set complete" : ""));
      state().resetch();
      // Placed alone, the set is incomplete; complete, every part of it is placed.
      for (const SlotRow& other : props::slotsOf(row.set)) state().*other.placed = c.whole;
      state().*row.placed = c.placed;
      if (row.setFlag) state().*row.setFlag = c.whole;
      if (row.oneTime) state().*row.oneTime = c.placed;
      show(row.view);
      EXPECT_FALSE(blocked());
      engine::Clip* slot = at(row.path);
      if (c.whole && panelLeavesWithTheSet(row.set)) {
        EXPECT_EQ(slot, nullptr);
        EXPECT_EQ(door().currentLabel(), "a3") << "the cupboard is open";
        continue;
      }
      ASSERT_NE(slot, nullptr) << row.path;
      EXPECT_EQ(slot->currentFrame(), c.placed ? props::kSlotPlaced : 1);
      EXPECT_FALSE(slot->playing());
      // The panel only rests: the set check found nothing to do.
      int panelAt = row.set == PartSet::Animal && c.placed  ? props::kAnimalPanel.placedFrame
                    : row.set == PartSet::Sheets && c.whole ? props::kSheetPanel.mended
                                                            : 1;
      EXPECT_EQ(door().currentFrame(), panelAt);
      EXPECT_FALSE(door().playing());
    }
  }
}

// A drop plays the slot: the flag is set and the item used up at once, input is blocked from
// frame 2 to frame 9, and on frame 10 the set is asked. With the last part, the set completes:
// its flag, a block, and 400 ms later the panel's own run; with an earlier part nothing more.
TEST_F(SlotTest, APlacingRunBlocksInputThenAsksTheSetWhichTheLastPartCompletes) {
  for (const SlotRow& row : kSlots) {
    for (bool last : {false, true}) {
      if (!row.setFlag && !last) continue;  // the animal is a set of one
      SCOPED_TRACE(std::string(row.className) + (last ? " last" : " not last"));
      state().resetch();
      rt().asEvent([&] { scene->EnabledFunc(); });  // the piece panel's stand-in never does
      auto set = props::slotsOf(row.set);
      if (last)
        for (const SlotRow& other : set) state().*other.placed = &other != &row;
      state().*row.held = true;
      show(row.view);
      engine::Clip& item = give(row.item);
      drop(row.item);
      EXPECT_TRUE(state().*row.placed) << "set at the drop";
      EXPECT_FALSE(item.visible());
      EXPECT_FALSE(scene->bar().holds(item));
      engine::Clip* found = at(row.path);
      ASSERT_NE(found, nullptr);
      engine::Clip& slot = *found;
      for (int f = props::kSlotPlacingFrom; f < props::kSlotReleaseAt; ++f) {
        EXPECT_EQ(slot.currentFrame(), f);
        EXPECT_TRUE(blocked()) << "frame " << f;
        driver->frames(1);
      }
      EXPECT_EQ(slot.currentFrame(), props::kSlotReleaseAt);
      EXPECT_FALSE(blocked()) << "given back on frame 9";
      driver->frames(1);
      EXPECT_EQ(slot.currentLabel(), "a3");
      EXPECT_FALSE(slot.playing());
      if (row.set == PartSet::Animal) {
        EXPECT_TRUE(state().aaa);
        EXPECT_EQ(door().currentFrame(), props::kAnimalPanel.placedFrame);
        EXPECT_FALSE(blocked());
        continue;
      }
      EXPECT_EQ(state().*row.setFlag, last);
      EXPECT_EQ(blocked(), last);
      driver->wait(380);
      EXPECT_EQ(door().currentFrame(), 1) << "the panel waits 400 ms";
      driver->wait(40);
      EXPECT_EQ(door().currentFrame() >= 2, last);
      if (last) runToRest(door());
    }
  }
}

TEST_F(SlotTest, TheSheetPanelMendsBlockingInputAndIsFoundMendedLater) {
  for (const SlotRow& row : props::slotsOf(PartSet::Sheets)) state().*row.placed = true;
  state().sheet_hit = true;  // what the set check does before the panel plays
  show("f30");
  engine::Clip& panel = door();
  ASSERT_EQ(panel.currentLabel(), "a3");
  rt().asEvent([&] { panel.gotoAndPlay(2); });
  for (int f = 2; f < props::kSheetPanel.releaseAt; ++f) {
    EXPECT_TRUE(blocked()) << "frame " << f;
    driver->frames(1);
  }
  EXPECT_EQ(panel.currentFrame(), props::kSheetPanel.releaseAt);
  EXPECT_FALSE(blocked());
  driver->frames(1);
  EXPECT_EQ(panel.currentLabel(), "a3");
  EXPECT_FALSE(panel.playing());
  driver->frames(3);
  EXPECT_EQ(panel.currentFrame(), props::kSheetPanel.mended);
}

// A player who leaves the view in the frame between the last slot's release and its rest
// never heard the set asked: the slot asks again when it is next shown.
TEST_F(SlotTest, ASetWhoseLastCheckWasMissedCompletesWhenItsPanelIsShownAgain) {
  for (const SlotRow& row : props::slotsOf(PartSet::Icons)) state().*row.placed = true;
  show("f22");
  EXPECT_TRUE(state().icon_hit);
  EXPECT_TRUE(blocked());
  driver->wait(420);
  EXPECT_GE(door().currentFrame(), 2);
  runToRest(door());
  EXPECT_EQ(door().currentLabel(), "a3");
  EXPECT_FALSE(blocked());
}

TEST_F(SlotTest, TheBoardTakesTheCatOnceAndKeepsItsPlacedPose) {
  state().piece_hit = true;
  show("f37");
  give("Animal");
  drop("Animal");
  driver->frames(props::kSlotFrames);
  ASSERT_EQ(door().currentFrame(), props::kAnimalPanel.placedFrame);
  EXPECT_TRUE(door().need("word").visible());
  // A second cat (there is none in play) finds the board taken: the drop misses.
  engine::Clip& again = give("Animal");
  drop("Animal");
  driver->wait(5);
  EXPECT_TRUE(again.visible());
  EXPECT_TRUE(scene->bar().holds(again));
  show("f37");
  EXPECT_EQ(door().currentFrame(), props::kAnimalPanel.placedFrame);
  EXPECT_FALSE(door().playing());
  EXPECT_EQ(at("door.door1.d1")->currentLabel(), "a3");
}

// Leaving an item view puts the composite item in the bar with the parts placed so far.
TEST_F(SlotTest, TheSheetAndTheBlackCatInTheBarShowThePartsPlaced) {
  struct Case {
    const char* first;  // pressed on "main", it opens its panel
    const char* view;
    const char* composite;
    const char* shown;  // the composite's sub-part of that first part
    const char* others[3];
  };
  for (Case c : {Case{"Sheet2", "f30", "Sheet1234", "d2", {"d1", "d3", "d4"}},
                 Case{"Piece3", "f35", "Black", "p3", {"p1", "p2", nullptr}}}) {
    SCOPED_TRACE(c.first);
    goTo("main");
    give(c.first);
    ASSERT_FALSE(driver->press("gameAll.games.speedControl." + std::string(c.first)));
    ASSERT_FALSE(driver->release("gameAll.games.speedControl." + std::string(c.first)));
    ASSERT_EQ(scene->currentView(), c.view);
    if (std::string_view(c.view) == "f35") show("f35");
    drop(c.first);
    driver->frames(props::kSlotFrames);
    ASSERT_FALSE(driver->tap("gameAll.games.closebtn"));
    ASSERT_EQ(scene->currentView(), "main");
    engine::Clip& composite = scene->item(c.composite);
    EXPECT_TRUE(composite.visible());
    EXPECT_TRUE(scene->bar().holds(composite));
    EXPECT_TRUE(composite.need(c.shown).visible());
    for (const char* other : c.others) {
      if (other) {
        EXPECT_FALSE(composite.need(other).visible()) << other;
      }
    }
  }
  // The whole sheet mended, the bar shows it mended.
  for (const SlotRow& row : props::slotsOf(PartSet::Sheets)) state().*row.placed = true;
  state().sheet_hit = true;
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Sheet1234"));
  ASSERT_EQ(scene->currentView(), "f30");
  ASSERT_FALSE(driver->tap("gameAll.games.closebtn"));
  EXPECT_EQ(scene->item("Sheet1234").currentFrame(), 2);
}

TEST_F(SlotTest, TheWardrobesCopyAndTheStarMarkersShowEachPlacedPartOnTheWall) {
  for (const SlotRow& row : kSlots) {
    if (!panelLeavesWithTheSet(row.set)) continue;
    SCOPED_TRACE(row.className);
    state().resetch();
    state().*row.placed = true;
    show("f3");
    for (std::size_t i = 0; i < props::kPassiveSlots.size(); ++i) {
      engine::Clip* copy = findClass(props::kPassiveSlots[i].className);
      ASSERT_NE(copy, nullptr);
      bool mine = props::kPassiveSlots[i].mirrors == row.className;
      EXPECT_EQ(copy->currentFrame(), mine ? props::kSlotPlaced : 1);
      EXPECT_FALSE(copy->playing());
    }
    for (std::size_t i = 0; i < props::kStarMarkers.size(); ++i) {
      engine::Clip* marker = findClass(props::kStarMarkers[i].className);
      ASSERT_NE(marker, nullptr);
      EXPECT_EQ(marker->visible(), props::kStarMarkers[i].shownWhen == row.placed);
    }
    EXPECT_FALSE(blocked());
  }
}

TEST_F(SlotTest, AGlintPlaysOnceWhenFirstSeenAndAgainOnlyIfCutShort) {
  for (const props::OneTimeMarkerRow& row : props::kOneTimeMarkers) {
    SCOPED_TRACE(row.className);
    state().resetch();
    show(row.wall);
    engine::Clip* glint = findClass(row.className);
    ASSERT_NE(glint, nullptr);
    EXPECT_TRUE(glint->playing());
    driver->frames(props::kGlintFrames - 2);
    EXPECT_FALSE(state().*row.played) << "cut short";
    show(row.wall);
    glint = findClass(row.className);
    EXPECT_EQ(glint->currentFrame(), 1);
    EXPECT_TRUE(glint->playing());
    driver->frames(props::kGlintFrames - 1);
    EXPECT_EQ(glint->currentLabel(), "a3");
    EXPECT_FALSE(glint->playing());
    EXPECT_TRUE(state().*row.played);
    show(row.wall);
    glint = findClass(row.className);
    EXPECT_EQ(glint->currentLabel(), "a3");
    EXPECT_FALSE(glint->playing());
  }
}

// What the scene relies on and the loader cannot see: every drop area is shown but cannot be
// seen, and a slot whose "a3" has moved off frame 10 is refused by name.
TEST_F(SlotTest, DropAreasAreShownButClearAndAMovedA3IsRefused) {
  for (const char* view : {"f22", "f36", "f30", "f37"}) {
    SCOPED_TRACE(view);
    show(view);
    auto* hit = dynamic_cast<engine::RectShape*>(door().child("hit"));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->visible());
    for (const engine::ChildLayer& layer : door().symbol().children) {
      if (layer.name == "hit") {
        EXPECT_EQ(layer.color.a, 0);
      }
    }
  }
  automation::DriverOptions options;
  options.assets = TD_ASSET_DIR;
  options.extraTimelines = {{"misplaced_slot.json", kMisplacedSlot}};
  automation::Driver game(std::move(options));
  try {
    game.start();
    ADD_FAILURE() << "a slot with \"a3\" on frame 9 was accepted";
  } catch (const engine::AssetError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("TestMisplacedSlot"), std::string::npos) << message;
    EXPECT_NE(message.find("on frame 10"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace world::testing
