// Hotspots stay armed only until what they lead to is done with.

#include "world_scene_fixture.hpp"

namespace world::testing {
namespace {

class HotspotsTest : public SceneTest {
 protected:
  // Views rebuild their children on each visit: leave and come back.
  void visit(const char* wall) {
    goTo("f5");
    goTo(wall);
  }
  bool armed(const char* hotspot) {
    return scene->clip().need(hotspot).listens(engine::EventType::Tap);
  }
};

TEST_F(HotspotsTest, AHotspotIsNotArmedOnceItsConditionHolds) {
  struct Row {
    const char* wall;
    const char* hotspot;
    std::vector<bool MyVar::*> flags;  // all of them together disarm it
  };
  const Row rows[] = {
      {"main", "mc1", {&MyVar::dgnopen}},
      {"main", "mc2", {&MyVar::star3_Taken, &MyVar::sheet3_Taken}},
      {"main", "mc3", {&MyVar::box3_Taken}},
      {"main", "mc4", {&MyVar::paper_Taken}},
      {"f1", "mc6", {&MyVar::icon2_Taken}},
      {"f1", "mc7", {&MyVar::jaggyopen}},
      {"f1", "mc8", {&MyVar::piece1_Taken}},
      {"f1", "mc9", {&MyVar::plate_Taken}},
      {"f1", "mc10", {&MyVar::icon1_Taken}},
      {"f1", "mc11", {&MyVar::piece3_Taken}},
      {"f2", "mc12", {&MyVar::star1_Taken, &MyVar::sheet1_Taken}},
      {"f2", "mc13", {&MyVar::piece_Taken}},
      {"f2", "mc14", {&MyVar::piece2_Taken}},
      {"f2", "mc15", {&MyVar::lock_Taken}},
      {"f2", "mc16", {&MyVar::abkopen}},
      {"f2", "mc17", {&MyVar::box2_Taken}},
      {"f3", "mc18", {&MyVar::redpaper_Taken}},
      {"f3", "mc19", {&MyVar::colorpaper_Taken, &MyVar::key_Taken}},
      {"f3", "mc20", {&MyVar::board_Taken}},
      {"f3", "mc21", {&MyVar::star2_Taken, &MyVar::sheet2_Taken}},
      {"f3", "mc22", {&MyVar::star4_Taken, &MyVar::sheet4_Taken}},
      {"f3", "mc23", {&MyVar::box_Taken}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.hotspot);
    visit(row.wall);
    EXPECT_TRUE(armed(row.hotspot));
    // One flag of a pair is not enough.
    state().*row.flags.front() = true;
    visit(row.wall);
    EXPECT_EQ(armed(row.hotspot), row.flags.size() > 1);
    for (auto flag : row.flags) state().*flag = true;
    visit(row.wall);
    EXPECT_FALSE(armed(row.hotspot));
    state().resetch();
  }
  // The puzzle board on "main" is always armed.
  for (const auto& flag : myVarFlags()) state().*flag.member = true;
  visit("main");
  EXPECT_TRUE(armed("mc5"));
}

}  // namespace
}  // namespace world::testing
