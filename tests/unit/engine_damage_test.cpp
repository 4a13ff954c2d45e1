// Redrawing by damaged rectangles: a frame that repaints only what changed, over the picture
// kept from the frame before, shows the same pixels as one that draws the whole stage.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "automation/driver.hpp"
#include "engine/damage.hpp"

namespace {

using engine::DamageList;
using platform::Rect;

TEST(DamageList, MergesWhatMeetsAndKeepsTheRestApart) {
  DamageList list;
  list.add({0, 0, 10, 10});
  list.add({100, 100, 10, 10});
  list.add({0, 0, 0, 5});  // empty
  ASSERT_EQ(list.rects().size(), 2u);
  // Meets the first; the box of the two then meets the second too.
  list.add({5, 5, 100, 100});
  ASSERT_EQ(list.rects().size(), 1u);
  const Rect& all = list.rects().front();
  EXPECT_DOUBLE_EQ(all.x, 0);
  EXPECT_DOUBLE_EQ(all.y, 0);
  EXPECT_DOUBLE_EQ(all.right(), 110);
  EXPECT_DOUBLE_EQ(all.bottom(), 110);

  list.clear();
  for (std::size_t i = 0; i <= DamageList::kMostRects; ++i) {
    list.add({20.0 * static_cast<double>(i), 0, 10, 10});
  }
  ASSERT_EQ(list.rects().size(), 1u) << "too many pieces become one";
  EXPECT_DOUBLE_EQ(list.area(), (20.0 * DamageList::kMostRects + 10) * 10);
}

double area(const std::vector<Rect>& rects) {
  double total = 0;
  for (const Rect& r : rects) total += r.width * r.height;
  return total;
}

// The game, with a second screen that is only ever drawn by damage, frame by frame, as the
// window is; after each step it is held against a full redraw of the same moment.
class DamageWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::DriverOptions options;
    options.assets = TD_ASSET_DIR;
    driver = std::make_unique<automation::Driver>(options);
    driver->start();
    const auto& assets = rt().assets();
    damaged = std::make_unique<platform::HeadlessScreen>(assets.fontPath(false).string(),
                                                         assets.fontPath(true).string());
    whole = std::make_unique<platform::HeadlessScreen>(assets.fontPath(false).string(),
                                                       assets.fontPath(true).string());
    rt().draw(damaged->canvas(), false);
  }

  engine::Runtime& rt() { return driver->runtime(); }

  // An action of the player, then the frames that follow it, each drawn by damage.
  void step(const std::string& what, const std::function<automation::Result()>& action,
            int frames = 1) {
    SCOPED_TRACE(what);
    automation::Result failed = action();
    ASSERT_FALSE(failed) << failed->expected << " / " << failed->found;
    rt().draw(damaged->canvas(), false);
    for (int i = 0; i < frames; ++i) {
      ASSERT_FALSE(driver->frames(1));
      rt().draw(damaged->canvas(), false);
      if (i % 4 == 3) expectSamePicture(what + ", frame " + std::to_string(i + 1));
    }
    expectSamePicture(what);
  }
  void tap(const std::string& path, int frames = 1) {
    step(
        "tap " + path, [&] { return driver->tap(path); }, frames);
  }
  void wait(int ms) {
    step(
        "wait " + std::to_string(ms), [] { return automation::Result{}; },
        ms * engine::kFramesPerSecond / 1000);
  }

  // Carried across the stage with a picture drawn at each move, then let go.
  void dragBarItem(const std::string& path, platform::Point to) {
    SCOPED_TRACE("drag " + path);
    automation::Result failed = driver->press(path);
    ASSERT_FALSE(failed) << failed->expected << " / " << failed->found;
    platform::Point from = rt().pointerPosition();
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
      double t = double(i) / kMoves;
      rt().pointer(platform::PointerPhase::Move,
                   {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      rt().draw(damaged->canvas(), false);
      if (i % 4 == 0) expectSamePicture("move " + std::to_string(i));
    }
    rt().pointer(platform::PointerPhase::Up, to);
    step(
        "let go", [] { return automation::Result{}; }, 15);
  }

  void expectSamePicture(const std::string& when) {
    rt().draw(whole->canvas(), true);
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 800; ++x) {
        platform::Color a = damaged->pixel(x, y), b = whole->pixel(x, y);
        if (a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) continue;
        if (differing++ == 0) {
          first << " first at " << x << "," << y << ": " << int(a.r) << "," << int(a.g) << ","
                << int(a.b) << " drawn by damage, " << int(b.r) << "," << int(b.g) << ","
                << int(b.b) << " drawn whole";
        }
      }
    }
    EXPECT_EQ(differing, 0) << "after " << when << ":" << first.str();
  }

  std::unique_ptr<automation::Driver> driver;
  std::unique_ptr<platform::HeadlessScreen> damaged, whole;
};

TEST_F(DamageWalk, MatchesAFullRedrawAtEveryStep) {
  tap("gameAll.playbtn", 10);
  tap("gameAll.skipbtn");
  wait(2600);  // the first wall; the clock runs
  wait(2000);
  tap("gameAll.games.rightbtn", 12);  // another wall
  tap("gameAll.games.leftbtn", 12);
  tap("gameAll.games.mc4", 6);  // a close-up
  tap("gameAll.games.door.d1open", 15);
  tap("gameAll.games.door.paper", 45);  // picked up: it flies to the bar
  tap("gameAll.games.downbtn", 6);
  tap("gameAll.games.speedControl.Paper", 10);  // its close-up
  tap("gameAll.games.closebtn", 6);
  tap("gameAll.games.rightbtn");
  tap("gameAll.games.rightbtn");
  tap("gameAll.games.mc12", 4);  // a code plate: a focused field with its caret
  step(
      "type", [&] { return driver->type("JAG"); }, 4);
  step(
      "erase", [&] { return driver->erase(); }, 4);
  tap("gameAll.games.downbtn", 6);
  dragBarItem("gameAll.games.speedControl.Paper", {400, 200});
  tap("gameAll.games.speedControl.helpBut", 10);  // the help overlay over everything
  wait(1000);
}

TEST_F(DamageWalk, AClockSecondRedrawsOnlyTheClockAndAnIdleFrameNothing) {
  ASSERT_FALSE(driver->tap("gameAll.playbtn"));
  ASSERT_FALSE(driver->tap("gameAll.skipbtn"));
  ASSERT_FALSE(driver->wait(2600));
  ASSERT_FALSE(driver->frames(1));
  rt().draw(damaged->canvas(), false);
  ASSERT_TRUE(rt().settled()) << "the first wall at rest";

  ASSERT_FALSE(driver->frames(1));
  EXPECT_FALSE(rt().draw(damaged->canvas(), false)) << "an idle frame draws nothing";
  EXPECT_TRUE(rt().lastRedrawn().empty());

  const std::string before = driver->find("gameAll.games.times").object->asTextField()->text();
  ASSERT_FALSE(driver->wait(1000));
  ASSERT_NE(driver->find("gameAll.games.times").object->asTextField()->text(), before);
  ASSERT_TRUE(rt().draw(damaged->canvas(), false));
  const Rect clock = driver->find("gameAll.games.times").object->bounds(nullptr);
  for (const Rect& r : rt().lastRedrawn()) {
    EXPECT_TRUE(r.intersects(clock)) << "only about the clock: " << r.x << "," << r.y;
  }
  EXPECT_LT(area(rt().lastRedrawn()), 0.05 * 800 * 480);
  EXPECT_GT(area(rt().lastRedrawn()), 0);
  expectSamePicture("a clock second");
}

}  // namespace
