// Redrawing by damaged rectangles: a frame that repaints only what changed, over the picture
// kept from the frame before, shows the same pixels as one that draws the whole stage.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "automation/driver.hpp"
#include "engine/damage.hpp"
#include "engine_fixture.hpp"

namespace {

using engine::DamageList;
using platform::Rect;

// How many pixels of the two screens differ (within `w` x `h`), and where the first lies.
int differingPixels(const platform::HeadlessScreen& a, const platform::HeadlessScreen& b, int w,
                    int h, std::string& first) {
  // Rows are scanned from the top and each row from the left, so `first` names the highest
  // differing pixel. It is left as passed in when the screens agree.
  int count = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      platform::Color p = a.pixel(x, y), q = b.pixel(x, y);
      if (p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) continue;
      if (count++ == 0) {
        std::ostringstream where;
        where << " first at " << x << "," << y << ": " << int(p.r) << "," << int(p.g) << ","
              << int(p.b) << " drawn by damage, " << int(q.r) << "," << int(q.g) << "," << int(q.b)
              << " drawn whole";
        first = where.str();
      }
    }
  }
  return count;
}

// A plain sum, so where two rectangles overlap the shared part counts twice.
double area(const std::vector<Rect>& rects) {
  double total = 0;
  for (const Rect& r : rects) total += r.width * r.height;
  return total;
}

const std::string kFont = TD_ASSET_DIR "/fonts/DejaVuSans.ttf";
const std::string kBold = TD_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf";

TEST(DamageList, MergesWhatMeetsAndKeepsTheRestApart) {
  DamageList list;
  list.add({0, 0, 10, 10});
  list.add({100, 100, 10, 10});
  list.add({0, 0, 0, 5});  // empty
  ASSERT_EQ(list.rects().size(), 2u);
  // Meets the first; the box of the two then meets the second too.
  list.add({5, 5, 100, 100});
  // The added piece spans 5 to 105 both ways. Joined with the first it gives 0 to 105, which
  // reaches the second at 100 to 110, so one box from 0 to 110 is left.
  ASSERT_EQ(list.rects().size(), 1u);
  const Rect& all = list.rects().front();
  EXPECT_DOUBLE_EQ(all.x, 0);
  EXPECT_DOUBLE_EQ(all.y, 0);
  EXPECT_DOUBLE_EQ(all.right(), 110);
  EXPECT_DOUBLE_EQ(all.bottom(), 110);

  list.clear();
  // The bound is inclusive, so one rectangle more than kMostRects is added. Each is 10 wide and
  // starts 20 after the last, leaving gaps of 10, so the number of pieces and not contact makes
  // them merge. The area expected below includes the gaps.
  for (std::size_t i = 0; i <= DamageList::kMostRects; ++i) {
    list.add({20.0 * static_cast<double>(i), 0, 10, 10});
  }
  ASSERT_EQ(list.rects().size(), 1u) << "too many pieces become one";
  EXPECT_DOUBLE_EQ(list.area(), (20.0 * DamageList::kMostRects + 10) * 10);
}

// A small stage: a backdrop, a group of overlapping pieces (a shape, art, a label) and an
// input field. Each change is drawn by damage over the picture before it and held against a
// full redraw; each must also have redrawn only a part of the stage, or it proves nothing.
constexpr const char* kStage = R"({"symbols": [
  {"name": "Group", "frames": 1, "children": [
    {"name": "shape", "rect": "#cc3333", "width": 60, "height": 40},
    {"name": "pic", "art": "box.svg", "x": 40, "y": 10},
    {"name": "label", "text": "Hi", "width": 40, "height": 16, "y": 60,
     "font": {"size": 20, "color": "#ffffff"}}
  ]},
  {"name": "Room", "frames": 1, "children": [
    {"name": "back", "rect": "#336699", "width": 800, "height": 480},
    {"name": "group", "symbol": "Group", "x": 100, "y": 100},
    {"name": "field", "text": "", "input": true, "width": 120, "height": 24, "x": 400, "y": 300,
     "background": "#eeeeee", "font": {"size": 18}}
  ]}
]})";

struct Change {
  const char* what;
  // Set-up drawn before the change; the change may draw in between (`frame`), as a drag does.
  std::function<void(engine::testing::Engine&, engine::Container& room)> before;
  std::function<void(engine::testing::Engine&, engine::Container& room,
                     const std::function<void()>& frame)>
      change;
};

void PrintTo(const Change& change, std::ostream* out) {
  *out << change.what;
}

class DamagedRedraw : public ::testing::TestWithParam<Change> {};

// Two screens follow one runtime. `damaged` gets the set-up picture and then just the repairs,
// while `whole` is first drawn on by the forced full draw at the end. A rectangle that is too
// small or not reported leaves old pixels on `damaged`, and the comparison finds them.
TEST_P(DamagedRedraw, MatchesAFullRedraw) {
  engine::testing::Engine e{kStage};
  engine::Clip& room = e.add("Room", "room");
  platform::HeadlessScreen damaged{kFont, kBold}, whole{kFont, kBold};
  if (GetParam().before) GetParam().before(e, room);
  ASSERT_TRUE(e.rt.draw(damaged.canvas(), false));
  // A second draw with no change between must report that it drew nothing. That shows no damage is
  // left from the set-up, which could be counted with the change or hide a rectangle the change
  // failed to report.
  ASSERT_FALSE(e.rt.draw(damaged.canvas(), false)) << "nothing changed since";

  double redrawn = 0;
  // lastRedrawn() is read right after each draw and added up, so a change with several pictures is
  // judged on their total: the carried piece draws three in its loop and a fourth at the end.
  auto frame = [&] {
    e.rt.draw(damaged.canvas(), false);
    redrawn += area(e.rt.lastRedrawn());
  };
  GetParam().change(e, room, frame);
  frame();
  // Zero would mean the change caused no redraw, and equal pictures would then prove nothing. The
  // limit below is 96,000 of the stage's 384,000 pixels, for all the frames together.
  EXPECT_GT(redrawn, 0);
  EXPECT_LT(redrawn, 0.25 * 800 * 480) << "a part of the stage, not all of it";
  e.rt.draw(whole.canvas(), true);
  std::string first;
  EXPECT_EQ(differingPixels(damaged, whole, 800, 480, first), 0) << first;
}

engine::Container& group(engine::Container& room) {
  return room.needAs<engine::Container>("group");
}
engine::DisplayObject& piece(engine::Container& room, const char* name) {
  return group(room).need(name);
}
engine::TextField& label(engine::Container& room) {
  return group(room).needAs<engine::TextField>("label");
}
engine::TextField& field(engine::Container& room) {
  return room.needAs<engine::TextField>("field");
}
constexpr const char* kLongLine = "a line far longer than its box";

INSTANTIATE_TEST_SUITE_P(
    Changes, DamagedRedraw,
    ::testing::Values(
        Change{"a child moves", {}, [](auto&, auto& r, auto&) { piece(r, "shape").setX(300); }},
        Change{
            "its parent moves", {}, [](auto&, auto& r, auto&) { group(r).setPosition(50, 300); }},
        Change{"its parent grows", {}, [](auto&, auto& r, auto&) { group(r).setScale(1.5); }},
        Change{
            "a child hides", {}, [](auto&, auto& r, auto&) { piece(r, "pic").setVisible(false); }},
        Change{"a hidden child shows", [](auto&, auto& r) { piece(r, "pic").setVisible(false); },
               [](auto&, auto& r, auto&) { piece(r, "pic").setVisible(true); }},
        Change{"a child fades", {}, [](auto&, auto& r, auto&) { piece(r, "pic").setAlpha(0.3); }},
        Change{"a child is removed",
               {},
               [](auto&, auto& r, auto&) { group(r).removeChild(piece(r, "pic")); }},
        Change{"a child is added",
               {},
               [](auto& e, auto& r, auto&) {
                 auto shape = std::make_unique<engine::RectShape>(e.rt, "new", 30, 30,
                                                                  platform::Color{0, 200, 0, 255});
                 // The position is set before the move into addChild, which leaves `shape` null.
                 // With the group at (100, 100) the piece lands at (400, 150) on the stage, clear
                 // of its siblings.
                 shape->setPosition(300, 50);
                 group(r).addChild(std::move(shape));
               }},
        Change{"a child goes under its sibling",
               {},
               [](auto&, auto& r, auto&) { group(r).setChildIndex(piece(r, "pic"), 0); }},
        Change{"its parent glows",
               {},
               [](auto&, auto& r, auto&) {
                 group(r).setGlow(platform::Glow{{255, 255, 0, 255}, 1, 16, 16, 4});
               }},
        Change{"a glowing parent moves",
               [](auto&, auto& r) {
                 group(r).setGlow(platform::Glow{{255, 255, 0, 255}, 1, 16, 16, 4});
               },
               [](auto&, auto& r, auto&) { group(r).setX(140); }},
        Change{"a child is cut to a window",
               {},
               [](auto&, auto& r, auto&) {
                 piece(r, "pic").setWindow(Rect{40, 10, 30, 20});
               }},
        Change{"a label outgrows its box",
               {},
               [](auto&, auto& r, auto&) { label(r).setText(kLongLine); }},
        Change{"a long label shrinks", [](auto&, auto& r) { label(r).setText(kLongLine); },
               [](auto&, auto& r, auto&) { label(r).setText("Hi"); }},
        Change{"a long label's parent moves", [](auto&, auto& r) { label(r).setText(kLongLine); },
               [](auto&, auto& r, auto&) { group(r).setY(200); }},
        Change{"a field takes the focus",
               {},
               [](auto& e, auto& r, auto&) { e.rt.setFocus(&field(r)); }},
        Change{"a focused field is typed into and loses the focus",
               [](auto& e, auto& r) { e.rt.setFocus(&field(r)); },
               [](auto& e, auto&, auto& frame) {
                 e.rt.text("WIDE");
                 // Draws the typed text with the field still focused. Without this picture, typing
                 // and losing the focus would merge into one repair.
                 frame();
                 e.rt.setFocus(nullptr);
               }},
        Change{"a field whose caret stands past its box loses the focus",
               [](auto& e, auto& r) {
                 field(r).setText(kLongLine);
                 e.rt.setFocus(&field(r));
               },
               [](auto& e, auto&, auto&) { e.rt.setFocus(nullptr); }},
        Change{"a carried piece leaves its window and is let go",
               [](auto&, auto& r) {
                 piece(r, "pic").setWindow(Rect{40, 10, 60, 30});
               },
               [](auto& e, auto& r, auto& frame) {
                 // The group is at (100, 100) and the piece at (40, 10) in it, so its corner is at
                 // (140, 110) and the press lands 20, 15 inside. The moves then take the pointer
                 // 160 to the right and 35 down, carrying the piece past its 60 by 30 window.
                 e.press({160, 125});
                 e.rt.startDrag(piece(r, "pic"));
                 for (double x : {200.0, 260.0, 320.0}) {
                   e.move({x, 160});
                   frame();
                 }
                 e.rt.stopDrag();
                 e.release({320, 160});
               }}),
    [](const ::testing::TestParamInfo<Change>& row) {
      std::string name;
      // GoogleTest takes letters, digits and underscores here, so "a long label's parent moves"
      // becomes a_long_label_s_parent_moves. Descriptions that differ just in punctuation would
      // clash, and names must be unique. The cast is needed because isalnum is undefined for a
      // negative char.
      for (const char* c = row.param.what; *c; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return name;
    });

// The game, with a second screen that is only ever drawn by damage, frame by frame, as the
// window is; after each step it is held against a full redraw of the same moment.
class DamageWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::DriverOptions options;
    options.assets = TD_ASSET_DIR;
    driver = std::make_unique<automation::Driver>(options);
    // A virtual hook, so a derived fixture can script the network after the driver exists but
    // before the game starts.
    network();
    driver->start();
    const auto& assets = rt().assets();
    damaged = std::make_unique<platform::HeadlessScreen>(assets.fontPath(false).string(),
                                                         assets.fontPath(true).string());
    whole = std::make_unique<platform::HeadlessScreen>(assets.fontPath(false).string(),
                                                       assets.fontPath(true).string());
    rt().draw(damaged->canvas(), false);
  }

  // How the network answers, before the game starts (by default: offline).
  virtual void network() {}

  engine::Runtime& rt() { return driver->runtime(); }

  // An action of the player, then the frames that follow it, each drawn by damage.
  void step(const std::string& what, const std::function<automation::Result()>& action,
            int frames = 1) {
    SCOPED_TRACE(what);
    // An empty Result means success; a filled one says what was expected and found. ASSERT in this
    // void helper returns from the helper alone, so the calling test goes on to its next step
    // after a failure.
    automation::Result failed = action();
    ASSERT_FALSE(failed) << failed->expected << " / " << failed->found;
    rt().draw(damaged->canvas(), false);
    for (int i = 0; i < frames; ++i) {
      ASSERT_FALSE(driver->frames(1));
      rt().draw(damaged->canvas(), false);
      // Compares on every fourth frame: with 10 frames, after 4 and 8, then once more at the end
      // of the step. Steps of fewer than four frames get just that last check.
      if (i % 4 == 3) expectSamePicture(what + ", frame " + std::to_string(i + 1));
    }
    expectSamePicture(what);
  }
  void tap(const std::string& path, int frames = 1) {
    step(
        "tap " + path, [&] { return driver->tap(path); }, frames);
  }
  void wait(int ms) {
    // The product comes before the division to keep the part of a second: 2600 ms counts as 2.6
    // seconds of frames, where 2600 / 1000 first would give 2. The action is empty, so time alone
    // drives the changes.
    step(
        "wait " + std::to_string(ms), [] { return automation::Result{}; },
        ms * engine::kFramesPerSecond / 1000);
  }

  // Carried across the stage with a picture drawn at each move, then let go.
  void dragBarItem(const std::string& path, platform::Point to) {
    SCOPED_TRACE("drag " + path);
    automation::Result failed = driver->press(path);
    ASSERT_FALSE(failed) << failed->expected << " / " << failed->found;
    // The path starts where the press put the pointer. The loop runs from 1 so that it ends with t
    // = 1, exactly on `to`. The cast keeps i / kMoves from being an integer division, which would
    // give 0 for the first 11 moves.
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

  // Call it straight after a draw on `damaged`, with nothing changed between, or the two screens
  // show different moments. It uses EXPECT, so a walk goes on past a mismatch and reports later
  // ones too.
  void expectSamePicture(const std::string& when) {
    rt().draw(whole->canvas(), true);
    std::string first;
    EXPECT_EQ(differingPixels(*damaged, *whole, 800, 480, first), 0)
        << "after " << when << ":" << first;
  }

  std::unique_ptr<automation::Driver> driver;
  std::unique_ptr<platform::HeadlessScreen> damaged, whole;
};

// Steps build on each other: the paper must be picked up before its close-up is opened from the
// bar, the code plate opened before typing, and the star given before it is dragged. The frame
// counts let what follows each tap be drawn piece by piece.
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
  step(
      "a star in the bar", [&] { return driver->give("Star1"); }, 10);
  dragBarItem("gameAll.games.speedControl.Star1", {400, 200});
  tap("gameAll.games.speedControl.helpBut", 10);  // the help overlay over everything
  wait(1000);
}

// The walkthrough's video, online: its player opens over the game, becomes ready, plays (its
// pictures cover most of the stage, so those frames are drawn whole), pauses and closes.
class DamageWalkWithVideo : public DamageWalk {
  void network() override {
    ASSERT_FALSE(driver->netProbe(automation::Driver::Probe::Ok));
    driver->netVideo({platform::ScriptedVideo::Answer::Ready, 0, 60});
  }
};

// Each tap opens the way to the next path: help, walkthrough, then the player's controls. No limit
// is set on the redrawn area, since a frame may be drawn whole here.
TEST_F(DamageWalkWithVideo, MatchesAFullRedrawWhileTheVideoPlays) {
  tap("gameAll.playbtn");
  tap("gameAll.skipbtn", 10);
  tap("gameAll.games.speedControl.helpBut", 6);
  tap("gameAll.games.HelpMc.wthrwMc", 20);
  tap("gameAll.games.wthrough1.vLoad.player.controls.playBtn", 45);
  tap("gameAll.games.wthrough1.vLoad.player.controls.pauseBtn", 6);
  tap("gameAll.games.wthrough1.wclsBtn", 10);
}

TEST_F(DamageWalk, AClockSecondRedrawsOnlyTheClockAndAnIdleFrameNothing) {
  ASSERT_FALSE(driver->tap("gameAll.playbtn"));
  ASSERT_FALSE(driver->tap("gameAll.skipbtn"));
  ASSERT_FALSE(driver->wait(2600));
  ASSERT_FALSE(driver->frames(1));
  // Uses up the damage gathered while the driver went through the opening, so the idle frame below
  // starts from a picture that is up to date.
  rt().draw(damaged->canvas(), false);
  ASSERT_TRUE(rt().settled()) << "the first wall at rest";

  ASSERT_FALSE(driver->frames(1));
  EXPECT_FALSE(rt().draw(damaged->canvas(), false)) << "an idle frame draws nothing";
  EXPECT_TRUE(rt().lastRedrawn().empty());

  const std::string before = driver->find("gameAll.games.times").object->asTextField()->text();
  ASSERT_FALSE(driver->wait(1000));
  ASSERT_NE(driver->find("gameAll.games.times").object->asTextField()->text(), before);
  // The wait ran its frames without drawing, so this one draw covers the damage of the full
  // second.
  ASSERT_TRUE(rt().draw(damaged->canvas(), false));
  const Rect clock = driver->find("gameAll.games.times").object->bounds(nullptr);
  // Meeting the clock is not enough, as one huge rectangle would meet it too; the area limit
  // below, 19,200 of 384,000 pixels, rules that out. The check above zero rules out an empty list,
  // for which this loop would test nothing.
  for (const Rect& r : rt().lastRedrawn()) {
    EXPECT_TRUE(r.intersects(clock)) << "only about the clock: " << r.x << "," << r.y;
  }
  EXPECT_LT(area(rt().lastRedrawn()), 0.05 * 800 * 480);
  EXPECT_GT(area(rt().lastRedrawn()), 0);
  expectSamePicture("a clock second");
}

}  // namespace
