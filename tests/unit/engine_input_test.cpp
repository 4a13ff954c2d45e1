// Pointer input: hit testing, taps and clicks, bubbling, stage events, listeners, dragging
// and the hand cursor.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/controls.hpp"
#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Panel holds two 100 x 50 buttons overlapping by half: low at x 0, high at x 50.
constexpr const char* kLibrary = R"({"symbols": [
  {"name": "Button", "frames": 1, "children": [{"name": "face", "art": "box.svg"}]},
  {"name": "Panel", "frames": 1, "children": [
     {"name": "low", "symbol": "Button"},
     {"name": "high", "symbol": "Button", "x": 50}
  ]},
  {"name": "Pad", "frames": 1, "children": [{"rect": "#00000000", "width": 300, "height": 300}]}
]})";

// A null object becomes "(none)", so a row can state a miss as plain text next to real paths such
// as "panel.low".
std::string pathOf(const DisplayObject* object) {
  return object ? object->path() : "(none)";
}

// The panel sits at (100, 100): low covers x 100-200, high x 150-250, both y 100-150.
struct HitRow {
  const char* what;
  // May be empty, so the loop tests it before the call. It runs once the panel stands at (100,
  // 100) and changes that layout.
  std::function<void(Clip& panel)> setup;
  Point at;
  const char* expected;
};

// Two switches are told apart here: setMouseEnabled decides whether the object itself may be the
// target, setMouseChildren whether anything inside it may be. With the children blocked, the
// container answers for their area; with both off, nothing is hit.
TEST(EngineHitTest, FindsTheDeepestObjectThatMayTakeInput) {
  auto high = [](Clip& p) -> DisplayObject& { return p.need("high"); };
  // (175, 125) lies in both buttons and (230, 125) in high alone, which separates "falls through
  // to low" from "hits nothing". At scale 2, high starts at 100 + 50 * 2 = 200 and is 200 wide, so
  // it spans x 200-400 and y 100-200: (390, 190) is inside, while x = 400 is already outside.
  const std::vector<HitRow> rows = {
      {"top-most child wins where they overlap", {}, {175, 125}, "panel.high"},
      {"art is hit for its clip", {}, {120, 125}, "panel.low"},
      {"nothing there", {}, {10, 10}, "(none)"},
      {"invisible objects are not hit",
       [&](Clip& p) { high(p).setVisible(false); },
       {175, 125},
       "panel.low"},
      {"a switched-off object lets input through to what lies below",
       [&](Clip& p) { high(p).setMouseEnabled(false); },
       {175, 125},
       "panel.low"},
      {"a switched-off object with nothing below it is not hit",
       [&](Clip& p) { high(p).setMouseEnabled(false); },
       {230, 125},
       "(none)"},
      {"a container whose children are switched off is the target itself",
       [](Clip& p) { p.setMouseChildren(false); },
       {175, 125},
       "panel"},
      {"blocked children count by area, switched off or not",
       [&](Clip& p) { p.setMouseChildren(false), high(p).setMouseEnabled(false); },
       {230, 125},
       "panel"},
      {"a switched-off container still lets its children take input",
       [](Clip& p) { p.setMouseEnabled(false); },
       {175, 125},
       "panel.high"},
      {"a container switched off with its children is transparent",
       [](Clip& p) { p.setMouseEnabled(false), p.setMouseChildren(false); },
       {175, 125},
       "(none)"},
      {"scale of the parent counts", [](Clip& p) { p.setScale(2); }, {390, 190}, "panel.high"},
      {"bounds end before their right edge", [](Clip& p) { p.setScale(2); }, {400, 150}, "(none)"},
  };
  // A new engine for each row keeps one row's switches and scale out of the next.
  for (const HitRow& row : rows) {
    Engine e{kLibrary};
    Clip& panel = e.add("Panel", "panel");
    panel.setPosition(100, 100);
    if (row.setup) row.setup(panel);
    EXPECT_EQ(pathOf(e.rt.hitTest(row.at)), row.expected) << row.what;
  }
}

// Tap and Click part ways here: both need press and release on the same object, but only Tap looks
// at the distance between the two points.
TEST(EngineTap, NeedsPressAndReleaseOnOneObjectMovingLessThanTwentyPixels) {
  struct Row {
    Point moveBy;
    bool tap;
  };
  // The distance is measured in a straight line, not per axis or as a sum: (12, 15) is about 19.2
  // and still a tap, while (-12, 16) is exactly 20 and no longer one. The largest move ends at
  // (250, 250), still on the 300 x 300 pad, so the click is due in every row.
  const std::vector<Row> rows = {{{0, 0}, true},     {{19, 0}, true},  {{0, -19}, true},
                                 {{12, 15}, true},   {{20, 0}, false}, {{-12, 16}, false},
                                 {{150, 150}, false}};
  for (const Row& row : rows) {
    Engine e{kLibrary};
    Clip& pad = e.add("Pad", "pad");
    int taps = 0, clicks = 0;
    pad.on(EventType::Tap, [&](Event&) { ++taps; });
    pad.on(EventType::Click, [&](Event&) { ++clicks; });
    Point end{100 + row.moveBy.x, 100 + row.moveBy.y};
    e.press({100, 100});
    e.move(end);
    e.release(end);
    EXPECT_EQ(taps, row.tap ? 1 : 0) << "moved by " << row.moveBy.x << ", " << row.moveBy.y;
    EXPECT_EQ(clicks, 1) << "a click fires however far the pointer moved";
  }
}

// (120, 125) is on low only and (230, 125) on high only. Each button hears its own half of the
// gesture, and neither half is enough for a tap or a click.
TEST(EngineTap, ReleaseOnAnotherObjectIsNeitherTapNorClick) {
  Engine e{kLibrary};
  Clip& panel = e.add("Panel", "panel");
  panel.setPosition(100, 100);
  Trace trace;
  for (const char* name : {"low", "high"}) {
    DisplayObject& button = panel.need(name);
    // name is captured by value because the loop variable is gone by the time the listener runs;
    // trace outlives the listeners and can be a reference.
    button.on(EventType::Press, [&, name](Event&) { trace(std::string("press ") + name); });
    button.on(EventType::Release, [&, name](Event&) { trace(std::string("release ") + name); });
    button.on(EventType::Tap, [&, name](Event&) { trace(std::string("tap ") + name); });
    button.on(EventType::Click, [&, name](Event&) { trace(std::string("click ") + name); });
  }
  e.press({120, 125});
  e.release({230, 125});
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"press low", "release high"}));
}

// A key that stands for a button taps it only where a pointer could: low's centre is under
// high, but its left half is free; what is hidden, blocked or wholly covered takes nothing.
TEST(EngineTap, TapWhereReachableDoesOnlyWhatAPointerCould) {
  struct Row {
    const char* what;
    std::function<void(Clip& panel)> setup;
    const char* tapped;
    bool reached;
    const char* got;
  };
  // On the stage low spans x 100-200 with its centre at 150, where high begins, so the free part
  // is x 100-150. Moving high to x 0 puts it exactly over low and leaves no free point.
  const std::vector<Row> rows = {
      {"on top", [](Clip&) {}, "high", true, "tap high,click high"},
      {"half covered: its free half", [](Clip&) {}, "low", true, "tap low,click low"},
      {"hidden", [](Clip& p) { p.need("high").setVisible(false); }, "high", false, ""},
      {"input blocked", [](Clip& p) { p.setMouseChildren(false); }, "low", false, ""},
      {"wholly covered", [](Clip& p) { p.need("high").setX(0); }, "low", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Engine e{kLibrary};
    Clip& panel = e.add("Panel", "panel");
    panel.setPosition(100, 100);
    // One string collects the events of both buttons, so a tap that lands on the wrong one shows
    // up as well as a missing one.
    std::string got;
    for (const char* name : {"low", "high"}) {
      for (EventType type : {EventType::Tap, EventType::Click}) {
        panel.need(name).on(type, [&got, name, type](Event&) {
          got += std::string(got.empty() ? "" : ",") +
                 (type == EventType::Tap ? "tap " : "click ") + name;
        });
      }
    }
    row.setup(panel);
    // The result says whether a reachable point was found. The check on got then shows that a
    // refused tap sent no Tap or Click to either button.
    EXPECT_EQ(e.rt.tapWhereReachable(panel.need(row.tapped)), row.reached);
    EXPECT_EQ(got, row.got);
  }
}

TEST(EngineBubbling, RunsFromTheTargetUpToTheStageUntilStopped) {
  Engine e{kLibrary};
  Clip& panel = e.add("Panel", "panel");
  panel.setPosition(100, 100);
  DisplayObject& high = panel.need("high");
  Trace trace;
  bool stopAtPanel = false;
  // stopAtPanel is captured by reference, so the same listeners serve both taps and the second one
  // stops halfway. target stays the object that was hit, while currentTarget is the one whose
  // listener is running.
  auto record = [&](Event& ev) {
    trace(ev.currentTarget->name() + "<-" + ev.target->name());
    if (stopAtPanel && ev.currentTarget == &panel) ev.stopPropagation();
  };
  // The listeners are attached in the order stage, high, panel, which is not the bubbling order.
  // The expected trace can therefore come only from the tree, not from the order of registration.
  for (DisplayObject* object :
       {static_cast<DisplayObject*>(&e.rt.stage()), &high, static_cast<DisplayObject*>(&panel)}) {
    object->on(EventType::Tap, record);
  }
  e.tap({175, 125});
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"high<-high", "panel<-high", "stage<-high"}));

  trace.seen.clear();
  stopAtPanel = true;
  e.tap({175, 125});
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"high<-high", "panel<-high"}));
}

// The panel is scaled by 2 so that local and stage coordinates differ: the press at (175, 125)
// would be (37.5, 12.5) in the panel's own units.
TEST(EngineStageEvents, TouchBeginEndAndReleaseAnywhereCarryStageCoordinates) {
  Engine e{kLibrary};
  Clip& panel = e.add("Panel", "panel");
  panel.setPosition(100, 100);
  panel.setScale(2);
  Trace trace;
  auto record = [&](const char* what) {
    // what is copied into the returned lambda because record has returned long before an event
    // arrives. The coordinates are rounded so that small floating-point errors cannot change the
    // text.
    return [&trace, what](Event& ev) {
      trace(std::string(what) + " " + std::to_string(std::lround(ev.stage.x)) + "," +
            std::to_string(std::lround(ev.stage.y)));
    };
  };
  Stage& stage = e.rt.stage();
  stage.on(EventType::StageTouchBegin, record("begin"));
  stage.on(EventType::StageTouchEnd, record("end"));
  stage.on(EventType::StageRelease, record("release"));
  panel.on(EventType::Release, record("panel release"));

  // The scaled panel covers x 100-400 and y 100-200, so the release at (700, 400) misses it and
  // "panel release" must not appear. The stage hears its release before the touch end.
  e.press({175, 125});
  e.release({700, 400});  // off the panel
  EXPECT_EQ(trace.seen,
            (std::vector<std::string>{"begin 175,125", "release 700,400", "end 700,400"}));
}

TEST(EngineListeners, ANamedListenerAttachedTwiceRunsOnceAndIsRemovedByName) {
  Engine e{kLibrary};
  Clip& pad = e.add("Pad", "pad");
  Trace trace;
  // A name is unique per event type on an object: attaching "open" again replaces the callback, so
  // "first" is never heard. Listeners under other names are left alone.
  pad.on(EventType::Tap, "open", [&](Event&) { trace("first"); });
  pad.on(EventType::Tap, "open", [&](Event&) { trace("second"); });
  pad.on(EventType::Tap, "other", [&](Event&) { trace("other"); });
  e.tap({10, 10});
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"second", "other"}));

  pad.off(EventType::Tap, "open");
  EXPECT_FALSE(pad.listens(EventType::Tap, "open"));
  trace.seen.clear();
  e.tap({10, 10});
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"other"}));
}

TEST(EngineListeners, ChangesDuringDispatchTakeEffectForTheNextEvent) {
  Engine e{kLibrary};
  Clip& pad = e.add("Pad", "pad");
  Trace trace;
  // Declared before the first listener so that the lambda can refer to it; the real id is filled
  // in below, before any tap is sent.
  ListenerId later = 0;
  pad.on(EventType::Tap, [&](Event&) {
    trace("first");
    // A removal counts at once: the second listener has not had its turn yet and is skipped in
    // this same dispatch. A listener added meanwhile waits for the next event.
    pad.off(later);
    // Without this test every tap would attach "added" again while the event is being dispatched.
    if (!pad.listens(EventType::Tap, "added"))
      pad.on(EventType::Tap, "added", [&](Event&) { trace("added"); });
  });
  later = pad.on(EventType::Tap, [&](Event&) { trace("removed while running"); });
  e.tap({10, 10});
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"first"}));
  trace.seen.clear();
  e.tap({10, 10});
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"first", "added"}));
}

class EngineDragging : public ::testing::Test {
 protected:
  // The pad sits at (50, 50) inside a holder scaled by 2, so on the stage at (100, 100).
  void SetUp() override {
    // The stage owns the holder through the unique_ptr; this pointer and pad only borrow, so they
    // are valid no longer than the objects stay in the tree.
    holder = static_cast<Container*>(
        &e.rt.stage().addChild(std::make_unique<Container>(e.rt, "holder")));
    holder->setScale(2);
    pad = &e.add(*holder, "Pad", "pad");
    pad->setPosition(50, 50);
  }
  Engine e{kLibrary};
  Container* holder = nullptr;
  Clip* pad = nullptr;
};

TEST_F(EngineDragging, KeepsTheGrabOffsetInTheParentsUnitsAndClampsToBounds) {
  // The press listener reads this by reference at each press: the first drag has no bounds, the
  // second uses the rectangle set further down.
  std::optional<Rect> bounds;
  pad->on(EventType::Press, [&](Event&) { e.rt.startDrag(*pad, false, bounds); });
  e.press({150, 160});  // 25, 30 into the pad in the holder's units
  EXPECT_EQ(e.rt.dragged(), pad);
  EXPECT_DOUBLE_EQ(pad->x(), 50) << "grabbing does not move it";
  EXPECT_DOUBLE_EQ(pad->y(), 50);
  // The pointer is at 200 / 2 = 100 in the holder's units; less the grab offset of 25 and 30 that
  // gives 75 and 70.
  e.move({200, 200});
  EXPECT_DOUBLE_EQ(pad->x(), 75);
  EXPECT_DOUBLE_EQ(pad->y(), 70);
  e.release({200, 200});
  // Ending the drag explicitly is what keeps the pad in place; still dragged, the move to (400,
  // 400) would take x to 200 - 25 = 175.
  e.rt.stopDrag();
  e.move({400, 400});
  EXPECT_DOUBLE_EQ(pad->x(), 75) << "after stopDrag it stays";
  EXPECT_EQ(e.rt.dragged(), nullptr);

  // The rectangle limits the pad's origin, in the holder's units, to x 0-100 and y 10-50; the
  // pad's own size is not taken off. The second grab is at offset (50, 55), so the move to (700,
  // 0) asks for (300, -55) and gets (100, 10).
  bounds = Rect{0, 10, 100, 40};
  e.press({250, 250});
  e.move({700, 0});
  EXPECT_DOUBLE_EQ(pad->x(), 100);
  EXPECT_DOUBLE_EQ(pad->y(), 10);
  e.move({-300, 900});
  EXPECT_DOUBLE_EQ(pad->x(), 0);
  EXPECT_DOUBLE_EQ(pad->y(), 50);
}

TEST_F(EngineDragging, LockCenterPutsTheOriginUnderThePointer) {
  pad->on(EventType::Press, [&](Event&) { e.rt.startDrag(*pad, true); });
  // The offset is dropped at the press itself, before any move: 150 / 2 = 75 and 160 / 2 = 80.
  e.press({150, 160});
  EXPECT_DOUBLE_EQ(pad->x(), 75);
  EXPECT_DOUBLE_EQ(pad->y(), 80);
}

TEST_F(EngineDragging, ARemovedObjectStopsBeingDragged) {
  pad->on(EventType::Press, [&](Event&) { e.rt.startDrag(*pad); });
  e.press({150, 160});
  // Removal destroys the pad, so the runtime has to forget it here, and the test must not use the
  // pointer afterwards.
  e.rt.asEvent([&] { holder->removeChild(*pad); });
  EXPECT_EQ(e.rt.dragged(), nullptr);
  e.move({300, 300});  // must not touch the freed pad
}

// The first two moves are both on high and the third is on low alone. Only two cursors are
// recorded, so the system is told when the cursor changes, not on every move.
TEST(EngineCursor, HandOverButtonModeObjectsArrowElsewhere) {
  Engine e{kLibrary};
  Clip& panel = e.add("Panel", "panel");
  panel.setPosition(100, 100);
  panel.need("high").setButtonMode(true);
  e.move({175, 125});
  e.move({180, 130});
  e.move({120, 125});
  using platform::Cursor;
  EXPECT_EQ(e.system.cursors, (std::vector<Cursor>{Cursor::Hand, Cursor::Arrow}));
}

TEST(EngineControls, AnArmedControlShowsTheHandUntilDisarmedAndActsByItsArming) {
  Engine e{kLibrary};
  Clip& panel = e.add("Panel", "panel");
  panel.setPosition(100, 100);
  DisplayObject& control = panel.need("high");
  int once = 0, repeat = 0;
  // Without an Arming argument the control acts for one tap only. Arming also turns on button
  // mode, which is what brings up the hand.
  armTap(control, "openOnce", [&] { ++once; });
  EXPECT_TRUE(control.buttonMode());
  e.tap({175, 125});
  e.tap({175, 125});
  EXPECT_EQ(once, 1) << "a control armed once acts once";
  armTap(
      control, "count", [&] { ++repeat; }, Arming::Repeat);
  e.tap({175, 125});
  e.tap({175, 125});
  EXPECT_EQ(repeat, 2);
  // The name given here must be the one used for arming, as it picks the action to take off.
  // Button mode goes with it.
  disarmTap(control, "count");
  e.tap({175, 125});
  EXPECT_EQ(repeat, 2);
  EXPECT_FALSE(control.buttonMode()) << "a disarmed control no longer looks tappable";
}

}  // namespace
}  // namespace engine::testing
