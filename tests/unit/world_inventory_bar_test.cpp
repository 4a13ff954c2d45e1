// The inventory bar: layout by arrival, the arrows and their scrolling, gaps closed on
// removal, the composite items and the window that hides items outside the four slots.

#include "world_scene_fixture.hpp"

namespace world::testing {
namespace {

class InventoryBarTest : public SceneTest {
 protected:
  void giveFirst(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) give(kItems[i]);
  }
  double arrowAlpha() { return scene->clip().need("Larrow").alpha(); }
};

TEST_F(InventoryBarTest, LayoutFollowsTheNumberOfItems) {
  struct Row {
    std::size_t items;
    std::vector<double> xs;
    double arrows;
  };
  for (const Row& row :
       {Row{1, {100}, 0.5}, Row{3, {100, 200, 300}, 0.5}, Row{4, {100, 200, 300, 400}, 0.5},
        Row{5, {0, 100, 200, 300, 400}, 1.0}, Row{7, {-200, -100, 0, 100, 200, 300, 400}, 1.0}}) {
    SetUp();
    giveFirst(row.items);
    EXPECT_EQ(itemXs(), row.xs) << row.items << " items";
    EXPECT_DOUBLE_EQ(arrowAlpha(), row.arrows) << row.items << " items";
    for (const engine::Clip* item : scene->bar().arrivals()) EXPECT_DOUBLE_EQ(item->y(), 30);
  }
}

TEST_F(InventoryBarTest, ArrowsScrollTenPixelsAFrameToTheirEndStops) {
  giveFirst(6);  // first item out of the window at x -100
  ASSERT_FALSE(driver->press("gameAll.games.Larrow"));
  driver->frames(1);
  EXPECT_EQ(itemXs().front(), -90);
  // Released away from the arrow: the scroll goes on to its end stop by itself.
  ASSERT_FALSE(driver->touch(400, 200, false));
  EXPECT_EQ(scene->bar().invMoveNum, 1);
  driver->frames(30);
  EXPECT_EQ(itemXs(), (std::vector<double>{100, 200, 300, 400, 500, 600}));
  EXPECT_EQ(scene->bar().invMoveNum, 0);

  ASSERT_FALSE(driver->press("gameAll.games.Rarrow"));
  driver->frames(5);
  EXPECT_EQ(itemXs().back(), 550);
  ASSERT_FALSE(driver->release("gameAll.games.Rarrow"));
  EXPECT_EQ(scene->bar().invMoveNum, 0);
  driver->frames(10);
  EXPECT_EQ(itemXs().back(), 500) << "released on the arrow: on to the next whole slot only";
  EXPECT_FALSE(rt().needsTicks());
}

// Let go of an arrow, the items glide on at the same speed to the next whole slot in the way
// they went, or to the end stop: none stays cut by the bar's window. A short click is a slot.
TEST_F(InventoryBarTest, ReleasedArrowsStopOnWholeSlots) {
  struct Row {
    const char* arrow;
    int heldFrames;
    double firstAt;  // the first item's x once the bar has come to rest
  };
  for (const Row& row : {Row{"Larrow", 0, -100}, Row{"Larrow", 3, -100}, Row{"Larrow", 10, -100},
                         Row{"Larrow", 12, 0}, Row{"Larrow", 25, 100}, Row{"Rarrow", 0, -200},
                         Row{"Rarrow", 1, -200}, Row{"Rarrow", 50, -200}}) {
    SetUp();
    giveFirst(7);  // -200 .. 400; the left arrow brings back two slots, the right none
    if (std::string_view(row.arrow) == "Rarrow") {
      // Scrolled one slot back first, so that the right arrow has one to go.
      for (engine::Clip* item : scene->bar().arrivals()) item->setX(item->x() + 100);
    }
    std::string arrow = std::string("gameAll.games.") + row.arrow;
    ASSERT_FALSE(driver->press(arrow));
    driver->frames(row.heldFrames);
    ASSERT_FALSE(driver->release(arrow));
    driver->frames(40);
    EXPECT_EQ(itemXs().front(), row.firstAt) << row.arrow << " held " << row.heldFrames;
    EXPECT_FALSE(rt().needsTicks()) << row.arrow << " held " << row.heldFrames;
  }
}

// A bar at rest asks for no frame ticks: the game sleeps until the clock's next second.
TEST_F(InventoryBarTest, OnlyAHeldArrowAsksForFrameTicks) {
  giveFirst(6);
  driver->frames(1);
  EXPECT_FALSE(rt().needsTicks()) << "the first wall at rest";
  ASSERT_FALSE(driver->press("gameAll.games.Larrow"));
  EXPECT_TRUE(rt().needsTicks()) << "an arrow held";
  driver->frames(30);  // scrolled to its end stop, where the scroller lets go by itself
  EXPECT_EQ(scene->bar().invMoveNum, 0);
  EXPECT_FALSE(rt().needsTicks());
  ASSERT_FALSE(driver->press("gameAll.games.Rarrow"));
  ASSERT_FALSE(driver->release("gameAll.games.Rarrow"));
  EXPECT_TRUE(rt().needsTicks()) << "a click: the items glide one slot";
  driver->frames(10);
  EXPECT_FALSE(rt().needsTicks()) << "let go";
}

TEST_F(InventoryBarTest, ArrowsDoNothingWithFewerThanFourItems) {
  giveFirst(3);
  ASSERT_FALSE(driver->press("gameAll.games.Rarrow"));
  driver->frames(5);
  EXPECT_EQ(itemXs(), (std::vector<double>{100, 200, 300}));
}

TEST_F(InventoryBarTest, RemovalClosesTheGap) {
  giveFirst(7);  // at -200 .. 400
  auto useUp = [&](std::string_view name) {
    rt().asEvent([&] { scene->invSpliceFun(scene->item(name)); });
  };
  useUp("Sheet1");  // from the middle: those behind it move one slot left
  EXPECT_EQ(itemXs(), (std::vector<double>{-200, -100, 0, 100, 200, 300}));
  useUp("Sheet2");  // the last of five or more: nothing moves, its slot stays empty
  EXPECT_EQ(itemXs(), (std::vector<double>{-200, -100, 0, 100, 200}));
  EXPECT_DOUBLE_EQ(arrowAlpha(), 1.0);
  useUp("Paper");  // four remain: the small-bar layout from x 100, arrows dimmed
  EXPECT_EQ(itemXs(), (std::vector<double>{100, 200, 300, 400}));
  EXPECT_DOUBLE_EQ(arrowAlpha(), 0.5);
  useUp("Board");  // not in the bar: only the small-bar layout again
  EXPECT_EQ(scene->bar().arrivalNames(), "Star1,Box,Piece,Redpaper");
}

TEST_F(InventoryBarTest, UsingUpTheLastOfFiveLeavesFourInTheSmallLayout) {
  giveFirst(5);
  rt().asEvent([&] { scene->invSpliceFun(scene->item(kItems[4])); });
  // Four remain: the small-bar layout from x 100.
  EXPECT_EQ(itemXs(), (std::vector<double>{100, 200, 300, 400}));
}

TEST_F(InventoryBarTest, ItemsOutsideTheWindowCannotBeTouched) {
  giveFirst(5);  // the first at x 0: out of the window
  engine::Clip& hidden = scene->item(kItems[0]);
  engine::Clip& shown = scene->item(kItems[1]);
  auto centre = [](engine::DisplayObject& o) {
    platform::Rect b = o.bounds(nullptr);
    return platform::Point{b.x + b.width / 2, b.y + b.height / 2};
  };
  EXPECT_NE(rt().hitTest(centre(hidden)), &hidden);
  EXPECT_EQ(rt().hitTest(centre(shown)), &shown);
  // A script cannot tap it either: it is told so instead of tapping whatever lies there.
  automation::Result tapped = driver->tap("gameAll.games.speedControl." + std::string(kItems[0]));
  ASSERT_TRUE(tapped.has_value());
  EXPECT_NE(tapped->found.find("outside its window"), std::string::npos) << tapped->found;
  EXPECT_FALSE(driver->tap("gameAll.games.speedControl." + std::string(kItems[1])));
}

TEST_F(InventoryBarTest, CompositeItemsJoinOnceWithTheirPlacedParts) {
  state().piece2_hit = true;
  rt().asEvent([&] { scene->bar().visfun(); });
  engine::Clip& black = scene->item("Black");
  EXPECT_EQ(scene->bar().arrivalNames(), "Black");
  EXPECT_FALSE(black.need("p1").visible());
  EXPECT_TRUE(black.need("p2").visible());
  state().piece1_hit = true;
  rt().asEvent([&] { scene->bar().visfun(); });
  EXPECT_EQ(scene->bar().arrivalNames(), "Black");
  EXPECT_TRUE(black.need("p1").visible());

  // Closing the sheets' view with none placed adds nothing.
  rt().asEvent([&] { scene->bar().visfun1(); });
  EXPECT_EQ(scene->bar().arrivalNames(), "Black");
  state().sheet3_hit = true;
  state().sheet_hit = true;
  rt().asEvent([&] { scene->bar().visfun1(); });
  EXPECT_EQ(scene->bar().arrivalNames(), "Black,Sheet1234");
  EXPECT_EQ(scene->item("Sheet1234").currentFrame(), 2);
}

}  // namespace
}  // namespace world::testing
