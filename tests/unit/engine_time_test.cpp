// The runtime clock: timers, tweens, ticks that fall with timers, and when the runtime next
// needs waking.

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

constexpr const char* kLibrary = R"({"symbols": [
  {"name": "Box", "frames": 1, "children": [{"rect": "#336699", "width": 10, "height": 10}]},
  {"name": "Player", "frames": 2},
  {"name": "Opening", "class": "OpeningClass", "frames": 90}
]})";

// "name@ms", with the runtime's time when the callback ran.
struct TimeTrace : Trace {
  Runtime* rt = nullptr;
  std::function<void()> at(std::string name) {
    return [this, name] {
      (*this)(name + "@" + std::to_string(rt->now() / platform::kMicrosPerMilli));
    };
  }
};

TEST(EngineTimers, FireInDueOrderOnTheVirtualClockWithTiesInSchedulingOrder) {
  Engine e{kLibrary};
  TimeTrace trace;
  trace.rt = &e.rt;
  e.rt.after(nullptr, 300, trace.at("late"));
  e.rt.after(nullptr, 100, trace.at("tie1"));
  e.rt.every(nullptr, 150, trace.at("every"));
  e.rt.after(nullptr, 100, trace.at("tie2"));
  e.rt.advanceTo(platform::millis(299));
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"tie1@100", "tie2@100", "every@150"}));
  e.rt.advanceTo(platform::millis(450));
  // At 300 the one-shot was scheduled before the repeat was rescheduled, so it goes first.
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"tie1@100", "tie2@100", "every@150", "late@300",
                                                  "every@300", "every@450"}));
  EXPECT_EQ(e.rt.now(), platform::millis(450));
}

TEST(EngineTimers, ACallbackCanCancelItselfAndTimersDueAtTheSameInstant) {
  Engine e{kLibrary};
  Trace trace;
  TimerId doomed = 0, repeat = 0;
  int repeats = 0;
  e.rt.after(nullptr, 100, [&] {
    trace("first");
    e.rt.cancelTimer(doomed);
  });
  doomed = e.rt.after(nullptr, 100, [&] { trace("doomed"); });
  repeat = e.rt.every(nullptr, 50, [&] {
    if (++repeats == 2) e.rt.cancelTimer(repeat);
  });
  e.wait(1000);
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"first"}));
  EXPECT_EQ(repeats, 2);
  EXPECT_FALSE(e.rt.timerActive(repeat));
  EXPECT_FALSE(e.rt.nextWake());
}

TEST(EngineTimers, ATimerScheduledInACallbackCountsFromThen) {
  Engine e{kLibrary};
  TimeTrace trace;
  trace.rt = &e.rt;
  e.rt.after(nullptr, 100, [&] {
    e.rt.after(nullptr, 0, trace.at("zero")), e.rt.after(nullptr, 50, trace.at("fifty"));
  });
  e.rt.advanceTo(platform::millis(1000));
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"zero@100", "fifty@150"}));
}

TEST(EngineTweens, EaseOutReachesThreeQuartersAtHalfTimeAndEndsExactly) {
  Engine e{kLibrary};
  Clip& box = e.add("Box");
  int done = 0;
  e.rt.tween(box, TweenProperty::X, 0, 100, 1.0, [&] { ++done; });
  EXPECT_DOUBLE_EQ(box.x(), 0);
  e.rt.advanceTo(platform::millis(30));
  EXPECT_DOUBLE_EQ(box.x(), 0) << "tweens move on frame ticks only";
  e.rt.advanceTo(platform::millis(500));
  EXPECT_DOUBLE_EQ(box.x(), 75);
  EXPECT_EQ(done, 0);
  e.rt.advanceTo(platform::millis(1000));
  EXPECT_EQ(box.x(), 100);
  EXPECT_EQ(done, 1);
  e.wait(1000);
  EXPECT_EQ(done, 1);
}

TEST(EngineTweens, EndValuesAreExactWhenNoTickLandsOnTheEnd) {
  struct Row {
    TweenProperty property;
    double from, to, seconds;
    std::function<double(const DisplayObject&)> read;
  };
  const std::vector<Row> rows = {
      {TweenProperty::Alpha, 0.1, 0.7, 0.25, [](const DisplayObject& o) { return o.alpha(); }},
      {TweenProperty::Y, 3.3, -17.9, 0.11, [](const DisplayObject& o) { return o.y(); }},
      {TweenProperty::ScaleX, 1, 0.3, 0.4, [](const DisplayObject& o) { return o.scaleX(); }},
      {TweenProperty::ScaleY, 2, 2.7, 0, [](const DisplayObject& o) { return o.scaleY(); }},
  };
  for (const Row& row : rows) {
    Engine e{kLibrary};
    e.wait(10);  // start between ticks
    Clip& box = e.add("Box");
    bool done = false;
    e.rt.tween(box, row.property, row.from, row.to, row.seconds, [&] { done = true; });
    EXPECT_EQ(row.read(box), row.from);
    e.wait(row.seconds * 1000 + 40);
    EXPECT_TRUE(done);
    EXPECT_EQ(row.read(box), row.to) << "tween over " << row.seconds << " s";
  }
}

TEST(EngineTweens, SeveralPropertiesMoveInStepFromWhereTheyAreAndCompleteOnce) {
  Engine e{kLibrary};
  Clip& box = e.add("Box");
  box.setPosition(20, 40);
  box.setScale(1);
  int done = 0;
  double xWhenDone = 0, scaleWhenDone = 0;
  e.rt.tween(box, {{TweenProperty::X, 120}, {TweenProperty::Y, 0}, {TweenProperty::ScaleX, 2}}, 1.0,
             [&] {
               ++done;
               xWhenDone = box.x();
               scaleWhenDone = box.scaleX();
             });
  EXPECT_EQ(box.x(), 20) << "each property starts where it stands";
  e.rt.advanceTo(platform::millis(500));
  EXPECT_DOUBLE_EQ(box.x(), 95);
  EXPECT_DOUBLE_EQ(box.y(), 10);
  EXPECT_DOUBLE_EQ(box.scaleX(), 1.75);
  e.wait(1000);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(xWhenDone, 120) << "the completion runs once every property has landed";
  EXPECT_EQ(scaleWhenDone, 2);
  EXPECT_EQ(box.y(), 0);
}

TEST(EngineTweens, CancelledTweensStopWhereTheyAreWithoutCompleting) {
  Engine e{kLibrary};
  Clip& box = e.add("Box");
  bool done = false;
  TweenId id = e.rt.tween(box, TweenProperty::X, 0, 100, 1.0, [&] { done = true; });
  e.rt.advanceTo(platform::millis(500));
  e.rt.cancelTween(id);
  e.wait(2000);
  EXPECT_DOUBLE_EQ(box.x(), 75);
  EXPECT_FALSE(done);
}

TEST(EngineTweens, ACompletionMayStartTheNextTween) {
  Engine e{kLibrary};
  Clip& box = e.add("Box");
  int completions = 0;
  e.rt.tween(box, TweenProperty::X, 0, 10, 0.1, [&] {
    ++completions;
    e.rt.tween(box, TweenProperty::X, 10, 0, 0.1, [&] { ++completions; });
  });
  e.wait(150);
  EXPECT_EQ(completions, 1);
  EXPECT_GT(box.x(), 0);
  e.wait(150);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(box.x(), 0);
}

TEST(EngineNextWake, NothingWhenIdle) {
  Engine e{kLibrary};
  EXPECT_FALSE(e.rt.nextWake());
  Clip& still = e.add("Box");  // one frame: never advances
  EXPECT_TRUE(still.playing());
  Clip& stopped = e.add("Player");
  stopped.stop();
  EXPECT_FALSE(e.rt.needsTicks());
  EXPECT_FALSE(e.rt.nextWake());
}

TEST(EngineNextWake, TheNextTickWhileAClipPlaysOrSomethingListensEveryFrame) {
  Engine e{kLibrary};
  Clip& player = e.add("Player");
  EXPECT_EQ(e.rt.nextWake(), tickAt(1));
  e.ticks(1);
  EXPECT_EQ(e.rt.nextWake(), tickAt(2));
  player.stop();
  EXPECT_FALSE(e.rt.nextWake());

  ListenerId id = e.rt.stage().on(EventType::EnterFrame, [](Event&) {});
  EXPECT_EQ(e.rt.nextWake(), tickAt(2));
  e.rt.stage().off(id);
  EXPECT_FALSE(e.rt.nextWake());

  e.rt.tween(player, TweenProperty::Alpha, 0, 1, 0.1);
  EXPECT_EQ(e.rt.nextWake(), tickAt(2));
  e.wait(200);
  EXPECT_FALSE(e.rt.nextWake());
}

// A rider of the ticks (a lamp waiting for its flag) runs on the ticks that run anyway, never
// asks for one itself, stops when it says so, and goes with its owner.
TEST(EngineNextWake, RidersOfTheTicksNeverAskForOne) {
  Engine e{kLibrary};
  Clip& lamp = e.add("Box");
  int rides = 0;
  bool more = true;
  e.rt.rideTicks(lamp, [&] {
    ++rides;
    return more;
  });
  EXPECT_FALSE(e.rt.needsTicks());
  EXPECT_FALSE(e.rt.nextWake());
  Clip& player = e.add("Player");
  e.rt.advanceTo(tickAt(3));
  EXPECT_EQ(rides, 3);
  more = false;
  e.rt.advanceTo(tickAt(5));
  EXPECT_EQ(rides, 4) << "it said it was done";

  int gone = 0;
  e.rt.rideTicks(lamp, [&] { return ++gone, true; });
  e.rt.advanceTo(tickAt(6));
  e.rt.asEvent([&] { e.rt.stage().removeChild(lamp); });
  e.rt.advanceTo(tickAt(8));
  EXPECT_EQ(gone, 1) << "its owner was removed";
  player.stop();
  EXPECT_FALSE(e.rt.needsTicks());
}

TEST(EngineNextWake, TheTimersDueTimeWhenItComesBeforeTheNextTick) {
  Engine e{kLibrary};
  e.rt.after(nullptr, 250, [] {});
  EXPECT_EQ(e.rt.nextWake(), platform::millis(250));
  Clip& player = e.add("Player");
  EXPECT_EQ(e.rt.nextWake(), tickAt(1));
  player.stop();
  e.rt.advanceTo(platform::millis(100));
  EXPECT_EQ(e.rt.nextWake(), platform::millis(250));
}

TEST(EngineNextWake, TicksResumeAfterIdleTimeWithoutCatchingUp) {
  Engine e{kLibrary};
  e.rt.advanceTo(platform::millis(10'000));
  int frames = 0;
  e.rt.stage().on(EventType::EnterFrame, [&](Event&) { ++frames; });
  EXPECT_EQ(e.rt.nextWake(), tickAt(301));
  e.rt.advanceTo(tickAt(301));
  EXPECT_EQ(frames, 1);
}

// Ticks fall on whole thirtieths of a second, so any timer of whole tenths counted from a tick
// (or from the start) falls due on a tick's time. That tick must still run: an opening moves on
// by one frame every tick, whatever else is due with it.
TEST(EngineTicks, EveryTickRunsWhenATimerFallsDueWithIt) {
  struct Row {
    const char* what;
    double ms;
    bool repeats;
    bool fromFrameScript;  // set on the opening's frame 2 (tick 1), else at the start
    int fires;             // over the 75 ticks watched
  };
  const std::vector<Row> rows = {
      {"the start-up poll, every 100 ms", 100, true, false, 25},
      {"a 500 ms delay set by a frame script", 500, false, true, 1},
      {"the game clock's second, set by a frame script", 1000, true, true, 2},
  };
  for (const Row& row : rows) {
    Engine e{kLibrary};
    int fired = 0;
    auto start = [&] {
      auto fire = [&] { ++fired; };
      row.repeats ? e.rt.every(nullptr, row.ms, fire) : e.rt.after(nullptr, row.ms, fire);
    };
    e.bind("OpeningClass", [&](Clip& clip) {
      clip.setFrameScript(2, [&](Clip&) {
        if (row.fromFrameScript) start();
      });
    });
    Clip& opening = e.add("Opening");
    if (!row.fromFrameScript) start();
    std::uint64_t frameLostAt = 0;
    for (std::uint64_t k = 1; k <= 75; ++k) {
      e.rt.advanceTo(tickAt(k));
      if (!frameLostAt && opening.currentFrame() != static_cast<int>(k) + 1) frameLostAt = k;
    }
    EXPECT_EQ(frameLostAt, 0u) << row.what << ": the opening lost a frame at that tick";
    EXPECT_EQ(fired, row.fires) << row.what;
  }
}

// At one instant the tick runs first and the timers due then after it, so what a timer does is
// on screen for a whole tick: the frame it sends a clip to, and the first frame of a clip it adds.
TEST(EngineTicks, AtOneInstantTheTickRunsBeforeTheTimer) {
  Engine e{kLibrary};
  Clip& opening = e.add("Opening");
  Clip* added = nullptr;
  int frameSeenByTimer = 0;
  e.rt.after(nullptr, 100, [&] {  // due with tick 3
    frameSeenByTimer = opening.currentFrame();
    opening.gotoAndPlay(40);
    added = &e.add("Player", "added");
  });
  e.rt.advanceTo(tickAt(3));
  EXPECT_EQ(frameSeenByTimer, 4);
  EXPECT_EQ(opening.currentFrame(), 40);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->currentFrame(), 1);
  e.ticks(1);
  EXPECT_EQ(opening.currentFrame(), 41);
  EXPECT_EQ(added->currentFrame(), 2);
}

}  // namespace
}  // namespace engine::testing

namespace engine {
namespace {

// Tick times round down to whole microseconds, so the tick at a time must be found exactly:
// the driver's `frames N` and the runtime's next tick both rest on it.
TEST(EngineTickClock, TickIndexAtTickTimesAndJustBefore) {
  for (std::uint64_t k : {1u, 2u, 3u, 29u, 30u, 31u, 1000u}) {
    Micros at = Runtime::tickTime(k);
    EXPECT_EQ(Runtime::tickIndexAt(at), k) << k;
    EXPECT_EQ(Runtime::tickIndexAt(at - 1), k - 1) << k;
  }
  EXPECT_EQ(Runtime::tickIndexAt(0), 0u);
}

}  // namespace
}  // namespace engine
