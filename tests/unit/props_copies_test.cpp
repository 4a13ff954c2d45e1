// The clips whose pose is their flags on the real assets: the item copies and the chalk marks,
// the book's twin on the lectern, the pointer-only clips; and what the rows ask of the assets
// beyond what loading checks: each named child on the frames its row names, drop areas that are
// shown and see-through, and every prop where its view wants it.

#include <functional>
#include <set>

#include "props/holders.hpp"
#include "props/item_copies.hpp"
#include "props/pointer_feedback.hpp"
#include "props/reveals.hpp"
#include "props/step_chains.hpp"
#include "props_fixture.hpp"

namespace world::testing {
namespace {

using props::ItemCopyRow;
using props::kItemCopies;
using props::Shows;

class PoseTest : public PropTest {
 protected:
  const engine::Symbol& symbolOf(std::string_view className) {
    auto symbols = rt().assets().symbolsOfClass(className);
    if (symbols.size() != 1) throw std::logic_error(std::string(className) + " is not one symbol");
    return *symbols.front();
  }
  // The symbol the scene places as its child `name` on the frame of `view`.
  const engine::Symbol& placed(std::string_view view, std::string_view name) {
    const engine::Symbol& game = rt().assets().symbol("GameScene");
    int frame = *game.frameOf(view);
    for (const auto& child : game.children) {
      if (child.name == name && child.firstFrame <= frame && frame <= child.lastFrame)
        return rt().assets().symbol(child.symbol);
    }
    throw std::logic_error(std::string(view) + " has no " + std::string(name) + " in the scene");
  }
  const engine::ChildLayer& childOf(const engine::Symbol& symbol, std::string_view name) {
    for (const auto& child : symbol.children)
      if (child.name == name) return child;
    throw std::logic_error(symbol.name + " has no child " + std::string(name));
  }
};

TEST_F(PoseTest, ACopyShowsUntilItsItemIsTakenAndAMarkOnlyWhenItsFieldIsSet) {
  for (const ItemCopyRow& row : kItemCopies) {
    for (bool set : {false, true}) {
      SCOPED_TRACE(std::string(row.className) + (set ? " set" : " clear"));
      state().resetch();
      state().*row.flag = set;
      engine::Clip* copy = nullptr;
      rt().asEvent([&] { copy = &rt().addClip(scene->clip(), symbolOf(row.className), "copy"); });
      EXPECT_EQ(copy->visible(), row.shows == Shows::UntilSet ? !set : set);
      rt().asEvent([&] { scene->clip().removeChild(*copy); });
    }
  }
}

TEST_F(PoseTest, TheCopiesOnTheWallsAreTheOnesTheirViewsShow) {
  for (const ItemCopyRow& row : kItemCopies) {
    if (row.view.empty()) continue;
    SCOPED_TRACE(std::string(row.className));
    state().resetch();
    state().book = true;  // the envelope's copy lies in the book on the lectern
    enter(row.view);
    engine::Clip& copy = prop(row.className);
    EXPECT_EQ(copy.visible(), row.shows == Shows::UntilSet);
    state().*row.flag = true;
    enter(row.view);
    EXPECT_EQ(prop(row.className).visible(), row.shows == Shows::OnlyWhenSet);
  }
}

// A copy that stands in no wall's tree (on the wall itself or inside a twin, a lock's copy or
// another copy) is built for nothing: the wall never shows that its item was taken.
TEST_F(PoseTest, EveryItemCopyStandsSomewhereOnAWall) {
  std::set<std::string> reached;
  std::function<void(const engine::Symbol&)> walk = [&](const engine::Symbol& symbol) {
    for (const auto& child : symbol.children) {
      if (child.kind != engine::ChildKind::Clip) continue;
      const engine::Symbol& inner = rt().assets().symbol(child.symbol);
      if (reached.insert(inner.className).second || inner.className.empty()) walk(inner);
    }
  };
  const engine::Symbol& game = rt().assets().symbol("GameScene");
  for (std::string_view wall : {"main", "f1", "f2", "f3"}) {
    int frame = *game.frameOf(wall);
    for (const auto& child : game.children) {
      if (child.kind == engine::ChildKind::Clip && child.firstFrame <= frame &&
          frame <= child.lastFrame)
        walk(rt().assets().symbol(child.symbol));
    }
  }
  for (const ItemCopyRow& row : kItemCopies) {
    EXPECT_TRUE(reached.contains(std::string(row.className))) << row.className << " " << row.item;
  }
}

TEST_F(PoseTest, TheBookOnTheLecternShowsWhatWasDoneToTheBook) {
  const auto& row = props::stepChainRow("Symbol37copy_825");
  struct Case {
    bool opened, taken;
    int frame;
  };
  for (const Case& c : {Case{false, false, 1}, Case{true, false, 9}, Case{true, true, 9}}) {
    SCOPED_TRACE(std::to_string(c.frame) + (c.taken ? " taken" : ""));
    state().resetch();
    state().book = c.opened;
    state().redpaper_Taken = c.taken;
    hush();
    enter(row.twinView);
    engine::Clip& twin = prop(row.twinClass);
    EXPECT_EQ(twin.currentFrame(), c.frame);
    EXPECT_FALSE(twin.playing());
    if (c.frame == 9) {
      EXPECT_EQ(twin.need("redpaper").visible(), !c.taken);
    }
    EXPECT_FALSE(heard("btn"));
    EXPECT_FALSE(twin.child("book")) << "nothing on it to tap";
  }
}

// The pouch on the side table looks the same across the room and close up: the leaf medallion
// peeks out of its mouth in the same place and at the same size in both.
TEST_F(PoseTest, ThePouchShowsItsLeafCloseUpAsItsCopyAcrossTheRoomDoes) {
  // The leaf's box in units of the pouch picture's box: the first child is the leaf, the last
  // the pouch.
  auto leafOnPouch = [](const engine::Clip& pouch) {
    EXPECT_GE(pouch.numChildren(), 2u);
    platform::Rect leaf = pouch.childAt(0).bounds(nullptr);
    platform::Rect bag = pouch.childAt(pouch.numChildren() - 1).bounds(nullptr);
    return platform::Rect{(leaf.x - bag.x) / bag.width, (leaf.y - bag.y) / bag.height,
                          leaf.width / bag.width, leaf.height / bag.height};
  };
  enter("main");
  platform::Rect across = leafOnPouch(prop("Symbol331_50"));
  const auto& row = props::kStepChains[1];
  enter(row.view);
  platform::Rect close = leafOnPouch(prop(row.className).needAs<engine::Clip>(row.pickUp.child));
  EXPECT_NEAR(close.x, across.x, 0.01);
  EXPECT_NEAR(close.y, across.y, 0.01);
  EXPECT_NEAR(close.width, across.width, 0.01);
  EXPECT_NEAR(close.height, across.height, 0.01);
  EXPECT_GT(close.width, 0.2) << "the leaf shows";
}

TEST_F(PoseTest, TheWheelsAreButtonsAndTheBellPushIsNot) {
  for (const auto& row : props::kPointerFeedback) {
    SCOPED_TRACE(std::string(row.className));
    enter(row.view);
    engine::Clip& clip = prop(row.className);
    for (int i = 0; i < row.childCount; ++i)
      EXPECT_EQ(clip.need(row.children[i]).buttonMode(), row.hand) << row.children[i];
  }
}

TEST_F(PoseTest, EveryNamedChildStandsOnTheFramesItsRowNamesItFor) {
  for (const auto& row : props::kStepChains) {
    SCOPED_TRACE(std::string(row.className));
    const engine::Symbol& symbol = symbolOf(row.className);
    for (const auto& step : row.chain()) {
      if (step.tap.empty()) continue;
      const engine::ChildLayer& child = childOf(symbol, step.tap);
      EXPECT_EQ(child.kind, engine::ChildKind::Clip) << step.tap << " takes taps";
      EXPECT_EQ(child.firstFrame, step.frame) << step.tap;
      EXPECT_EQ(child.lastFrame, step.frame) << step.tap;
    }
    if (!row.gives()) continue;
    const engine::ChildLayer& item = childOf(symbol, row.pickUp.child);
    EXPECT_EQ(item.kind, engine::ChildKind::Clip);
    EXPECT_EQ(item.firstFrame, row.pickUp.frame);
    EXPECT_EQ(item.lastFrame, row.pickUp.frame + (row.pickUp.restLabel.empty() ? 0 : 1))
        << "the item stays itself while the prop rests";
    EXPECT_TRUE(item.keys.empty()) << "nothing moves it but the pick-up";
  }
}

TEST_F(PoseTest, DropAreasAreShownSeeThroughRectanglesWhereTheDragCodeLooks) {
  struct Drop {
    const char* view;
    const char* holder;  // the scene's child
    const char* className;
    const char* area;  // under it
    int frame;         // the holder's frame the area stands on
  };
  for (const Drop& d : {Drop{"f28", "door1", "Symbol28copy7_971", "hit", 2},
                        Drop{"f29", "door", "Symbol99copy2_451", "door1.hit", 1},
                        Drop{"f35", "door", "Symbol28copy9_1030", "hit", 1}}) {
    SCOPED_TRACE(d.view);
    const engine::Symbol& holder = placed(d.view, d.holder);
    EXPECT_EQ(holder.className, d.className);
    std::string_view area = d.area;
    const engine::Symbol* at = &holder;
    if (auto dot = area.find('.'); dot != std::string_view::npos) {
      const engine::ChildLayer& inner = childOf(holder, area.substr(0, dot));
      EXPECT_TRUE(inner.firstFrame <= d.frame && d.frame <= inner.lastFrame);
      at = &rt().assets().symbol(inner.symbol);
      area = area.substr(dot + 1);
    }
    const engine::ChildLayer& hit = childOf(*at, area);
    EXPECT_EQ(hit.kind, engine::ChildKind::Rect);
    EXPECT_EQ(hit.color.a, 0) << "the player cannot see it";
    EXPECT_NE(hit.base.visible, std::optional<bool>(false)) << "a script can drag onto it";
    if (at == &holder) {
      EXPECT_TRUE(hit.firstFrame <= d.frame && d.frame <= hit.lastFrame);
    }
  }
  // Container 13 stands on the padlock holder's frame 2, as `door.door` of "f29".
  const auto& lockDoor = childOf(placed("f29", "door"), "door");
  EXPECT_EQ(lockDoor.firstFrame, 2);
  EXPECT_EQ(rt().assets().symbol(lockDoor.symbol).className,
            props::containerRow(props::kPadlocks[0].container).className);
}

}  // namespace
}  // namespace world::testing
