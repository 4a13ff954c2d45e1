// Item views: pressing an item with a view of its own opens it from a wall, and closing it
// returns to that wall with the item shown or hidden as the world state says.

#include "world_scene_fixture.hpp"

namespace world::testing {
namespace {

class ItemViewsTest : public SceneTest {};

TEST_F(ItemViewsTest, EachItemOpensItsViewAndClosingReturns) {
  struct Row {
    const char* item;
    const char* view;
    bool MyVar::*usedUp;  // hides the item on closing; null: it always shows again
  };
  const Row rows[] = {
      {"Paper", "f5", nullptr},
      {"Box", "f9", &MyVar::number960open},
      {"Redpaper", "f12", &MyVar::number52896open},
      {"Piece", "f13", &MyVar::number52896open},
      {"Box2", "f18", &MyVar::number0932open},
      {"Box3", "f21", &MyVar::icon3_Taken},
      {"Colorpaper", "f23", &MyVar::colorpaperopen},
      {"Plate", "f25", &MyVar::number55open},
      {"Lock", "f28", &MyVar::key_hit},
      {"Sheet1234", "f30", &MyVar::puzrot},
      {"Black", "f35", nullptr},
      {"Board", "f37", &MyVar::abkopen},
  };
  ASSERT_FALSE(driver->tap("gameAll.games.rightbtn"));  // from "f1"
  for (const Row& row : rows) {
    for (bool used : {false, true}) {
      SCOPED_TRACE(std::string(row.item) + (used ? " used up" : ""));
      engine::Clip& item = give(row.item);
      if (row.usedUp) state().*row.usedUp = used;
      ASSERT_FALSE(driver->press(std::string("gameAll.games.speedControl.") + row.item));
      EXPECT_EQ(scene->currentView(), row.view);
      EXPECT_EQ(state().cframe, 3);
      EXPECT_FALSE(item.visible());
      EXPECT_FALSE(scene->clip().need("downbtn").visible());
      ASSERT_FALSE(driver->tap("gameAll.games.closebtn"));
      EXPECT_EQ(scene->currentView(), "f1");
      EXPECT_EQ(item.visible(), !(row.usedUp && used));
      rt().asEvent([&] { scene->invSpliceFun(item); });
      if (row.usedUp) state().*row.usedUp = false;
    }
  }
}

TEST_F(ItemViewsTest, ClosingShowsTheOtherLooksTheWorldStateCallsFor) {
  struct Row {
    const char* item;
    bool MyVar::*flag;
    int frame;
  };
  for (Row row : {Row{"Redpaper", &MyVar::redpaper_hit, 2}, Row{"Box2", &MyVar::tab, 2},
                  Row{"Box3", &MyVar::tab1, 2}, Row{"Box3", &MyVar::shoe1, 3}}) {
    SCOPED_TRACE(row.item);
    engine::Clip& item = give(row.item);
    state().*row.flag = true;
    ASSERT_FALSE(driver->press(std::string("gameAll.games.speedControl.") + row.item));
    ASSERT_FALSE(driver->tap("gameAll.games.closebtn"));
    EXPECT_EQ(item.currentFrame(), row.frame);
    rt().asEvent([&] { scene->invSpliceFun(item); });
  }
}

}  // namespace
}  // namespace world::testing

namespace world::testing {
namespace {

// A composite item does not show in the bar before its first part has joined it.
TEST_F(ItemViewsTest, ClosingTheSheetsViewBeforeAnySheetIsPlacedShowsNoCompositeSheet) {
  give("Sheet2");
  ASSERT_FALSE(driver->press("gameAll.games.speedControl.Sheet2"));
  ASSERT_EQ(scene->currentView(), "f30");
  ASSERT_FALSE(driver->tap("gameAll.games.closebtn"));
  EXPECT_FALSE(scene->item("Sheet1234").visible());
  EXPECT_EQ(scene->bar().arrivalNames(), "Sheet2");
}

}  // namespace
}  // namespace world::testing
