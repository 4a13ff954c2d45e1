// Clips and their timelines: what entering a frame does and in which order, children kept or
// re-created across their spans, frame ticks, loops and labels.

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Main: a lives on frames 1-2, b on 2-4, c on all four. Kid has three frames.
constexpr const char* kTimeline = R"({"symbols": [
  {"name": "Main", "class": "MainClass", "frames": 4, "labels": {"intro": 2, "end": 4},
   "children": [
     {"name": "a", "symbol": "Kid", "frames": [1, 2]},
     {"name": "b", "symbol": "Kid", "frames": [2, 4]},
     {"name": "c", "rect": "#ff0000", "width": 10, "height": 10}
   ]},
  {"name": "Kid", "class": "KidClass", "frames": 3},
  {"name": "Long", "frames": 40},
  {"name": "Loop", "class": "LoopClass", "frames": 4},
  {"name": "Still", "class": "StillClass", "frames": 1},
  {"name": "Spawner", "class": "SpawnerClass", "frames": 2},
  {"name": "Slide", "frames": 4, "children": [
     {"name": "s", "rect": "#00ff00", "width": 5, "height": 5, "y": 7,
      "keys": [{"frame": 1, "x": 0, "alpha": 1, "tween": true}, {"frame": 3, "x": 100, "alpha": 0.5}]}
   ]}
]})";

// Each test gets a fresh engine with tracing bound to the Main, Kid and Loop classes. The trace is
// keyed by instance name, not symbol name, so two clips of one symbol can be told apart.
class EngineTimeline : public ::testing::Test {
 protected:
  // Every frame entry of Main and Kid is traced as "name:frame".
  void SetUp() override {
    // Runs when a clip of a bound class is created, before its frame 1 is entered. Binding
    // therefore has to come before the first e.add, or the entries of frame 1 would be missing
    // from the trace.
    auto traceEvery = [this](Clip& clip) {
      for (int f = 1; f <= clip.totalFrames(); ++f) {
        clip.setFrameScript(f, [this](Clip& c) {
          trace(c.name() + ":" + std::to_string(c.currentFrame()));
          // The entry is traced before the extra work runs, so a goto made by that work shows up
          // after the entry that caused it.
          if (auto it = onEntry.find(c.name() + ":" + std::to_string(c.currentFrame()));
              it != onEntry.end()) {
            it->second(c);
          }
        });
      }
    };
    e.bind("MainClass", traceEvery);
    e.bind("KidClass", traceEvery);
    e.bind("LoopClass", traceEvery);
  }

  // By the time this returns, frame 1 has been entered and traced for both main and its child a.
  // Set onEntry["main:1"] before calling it. Only main is stopped; a goes on playing.
  Clip& main() {
    Clip& clip = e.add("Main", "main");
    clip.stop();
    return clip;
  }

  Engine e{kTimeline};
  Trace trace;
  std::map<std::string, std::function<void(Clip&)>> onEntry;  // extra work at "name:frame"
};

TEST_F(EngineTimeline, EnteringAFrameCreatesChildrenOnTheirFrameOneBeforeTheFrameScript) {
  int childFrameSeenByScript = 0;
  // needAs finds a from inside the script, which proves that the children of a frame exist before
  // its script runs.
  onEntry["main:1"] = [&](Clip& m) { childFrameSeenByScript = m.needAs<Clip>("a").currentFrame(); };
  Clip& m = main();
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"a:1", "main:1"}));
  EXPECT_EQ(childFrameSeenByScript, 1);
  EXPECT_EQ(m.currentFrame(), 1);
}

TEST_F(EngineTimeline, GotoRunsTheTargetFrameScriptBeforeReturning) {
  Clip& m = main();
  trace.seen.clear();
  e.rt.asEvent([&] {
    // The label intro is frame 2, where b begins. The new child enters its own frame 1 first, then
    // main's script runs; a is kept and adds no entry.
    m.gotoAndStop("intro");
    EXPECT_EQ(trace.seen, (std::vector<std::string>{"b:1", "main:2"}));
    // Frame 3 is jumped over, so its script does not run, and b is kept because its span reaches
    // frame 4.
    m.gotoAndPlay(4);
    EXPECT_EQ(trace.seen.back(), "main:4");
  });
  EXPECT_TRUE(m.playing());
  // Entering the frame it is on runs its script again.
  e.rt.asEvent([&] { m.gotoAndStop(4); });
  EXPECT_EQ(trace.seen.back(), "main:4");
  // One entry comes from gotoAndPlay(4), the other from going to frame 4 while already on it.
  EXPECT_EQ(std::count(trace.seen.begin(), trace.seen.end(), "main:4"), 2);
}

TEST_F(EngineTimeline, GotoFromInsideAFrameScriptEntersTheNewFrameAtOnce) {
  int frameAfterNestedGoto = 0;
  onEntry["main:2"] = [&](Clip& m) {
    m.gotoAndStop("end");
    // The nested goto has fully entered frame 4 when it returns, so this reads 4 and not 2.
    frameAfterNestedGoto = m.currentFrame();
  };
  Clip& m = main();
  trace.seen.clear();
  e.rt.asEvent([&] { m.gotoAndStop(2); });
  // b appears once because frames 2 and 4 both lie in its span, and main:3 is absent because the
  // jump skips it.
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"b:1", "main:2", "main:4"}));
  EXPECT_EQ(frameAfterNestedGoto, 4);
  EXPECT_EQ(m.currentFrame(), 4);
  EXPECT_EQ(m.child("a"), nullptr);
  EXPECT_FALSE(m.playing());
}

TEST_F(EngineTimeline, UnknownFramesAndLabelsAreRefused) {
  Clip& m = main();
  e.rt.asEvent([&] {
    EXPECT_THROW(m.gotoAndStop("nowhere"), std::invalid_argument);
    // Main has frames 1 to 4, so 0 and 5 are the nearest values outside the range. A refused goto
    // must leave the clip on its frame, as checked after the event.
    EXPECT_THROW(m.gotoAndStop(0), std::invalid_argument);
    EXPECT_THROW(m.gotoAndPlay(5), std::invalid_argument);
    EXPECT_THROW(m.setFrameScript(5, [](Clip&) {}), std::invalid_argument);
  });
  EXPECT_EQ(m.currentFrame(), 1);
}

TEST_F(EngineTimeline, ChildKeepsItsIdentityAcrossItsSpanAndIsRecreatedAfterLeavingIt) {
  Clip& m = main();
  Clip* first = m.childAs<Clip>("a");
  ASSERT_NE(first, nullptr);
  // The handle turns false once its clip is gone. The raw pointer cannot show that, and a new clip
  // might even be given the same address, so the later checks rest on the handle.
  Handle<Clip> firstHandle(first);
  // Puts a on a frame other than 1, so that a wrongly restarted child would be noticed on main's
  // frame 2.
  e.rt.asEvent([&] { first->gotoAndStop(3); });

  e.rt.asEvent([&] { m.gotoAndStop(2); });
  EXPECT_EQ(m.childAs<Clip>("a"), first);
  EXPECT_EQ(first->currentFrame(), 3) << "a kept child is not sent back to its frame 1";

  // Frame 3 is just past a's span of 1 to 2, so the child is removed and destroyed rather than
  // hidden.
  e.rt.asEvent([&] { m.gotoAndStop(3); });
  EXPECT_EQ(m.child("a"), nullptr);
  EXPECT_FALSE(firstHandle);

  trace.seen.clear();
  e.rt.asEvent([&] { m.gotoAndStop(1); });
  Clip* second = m.childAs<Clip>("a");
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(firstHandle) << "the old instance stays gone";
  EXPECT_EQ(second->currentFrame(), 1);
  // The new instance takes nothing over from the old one, which had been stopped on frame 3.
  EXPECT_TRUE(second->playing());
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"a:1", "main:1"}));
}

TEST_F(EngineTimeline, ChildrenStackInTimelineOrderBelowChildrenAddedByCode) {
  auto names = [](const Container& c) {
    std::string out;
    for (std::size_t i = 0; i < c.numChildren(); ++i) out += c.childAt(i).name() + " ";
    return out;
  };
  Clip& m = main();
  EXPECT_EQ(names(m), "a c ");
  // Added by code, extra sits on top. Timeline children arriving later must be slotted in below
  // it: on frame 2, b goes between a and c instead of to the end.
  e.rt.asEvent([&] { m.addChild(std::make_unique<Container>(e.rt, "extra")); });
  e.rt.asEvent([&] { m.gotoAndStop(2); });
  EXPECT_EQ(names(m), "a b c extra ");
  e.rt.asEvent([&] { m.gotoAndStop(3); });
  EXPECT_EQ(names(m), "b c extra ");
  e.rt.asEvent([&] { m.gotoAndStop(1); });
  EXPECT_EQ(names(m), "a c extra ");
}

TEST_F(EngineTimeline, KeyframesPlaceChildrenAndInterpolateWhereTweened) {
  Clip& slide = e.add("Slide");
  slide.stop();
  DisplayObject& s = slide.need("s");
  struct Row {
    int frame;
    double x, alpha;
  };
  // Frame 2 lies halfway between the keys on frames 1 and 3, so x is 50 and alpha 1 - 0.5 * 0.5 =
  // 0.75. Frame 4 holds the last key. The closing return to frame 1 shows that placement follows
  // from the frame alone and not from the frames visited before.
  for (Row row :
       {Row{1, 0, 1}, Row{2, 50, 0.75}, Row{3, 100, 0.5}, Row{4, 100, 0.5}, Row{1, 0, 1}}) {
    e.rt.asEvent([&] { slide.gotoAndStop(row.frame); });
    EXPECT_DOUBLE_EQ(s.x(), row.x) << "frame " << row.frame;
    EXPECT_DOUBLE_EQ(s.alpha(), row.alpha) << "frame " << row.frame;
    EXPECT_DOUBLE_EQ(s.y(), 7) << "the base placement stays where keys say nothing";
  }
}

TEST(EngineTimelineTicks, APlayingClipAdvancesOneFramePerTickAtThirtyFramesASecond) {
  Engine e{kTimeline};
  Clip& clip = e.add("Long");
  // Tick 29 falls at about 966.7 ms and tick 30 at 1000 ms. Starting on frame 1, the clip has
  // moved 29 times by 999 ms and 30 times by 1000 ms, giving frames 30 and 31.
  e.rt.advanceTo(platform::millis(999));
  EXPECT_EQ(clip.currentFrame(), 30);
  e.rt.advanceTo(platform::millis(1000));
  EXPECT_EQ(clip.currentFrame(), 31);
  EXPECT_EQ(e.rt.tickCount(), 30u);
  clip.stop();
  e.wait(500);
  EXPECT_EQ(clip.currentFrame(), 31);
}

TEST(EngineTimelineTicks, LastFrameLoopsToFrameOneAndOneFrameClipsNeverAdvance) {
  Engine e{kTimeline};
  std::vector<int> loopFrames;
  int stillEntries = 0;
  e.bind("LoopClass", [&](Clip& c) {
    for (int f = 1; f <= 4; ++f)
      c.setFrameScript(f, [&](Clip& self) { loopFrames.push_back(self.currentFrame()); });
  });
  e.bind("StillClass", [&](Clip& c) { c.setFrameScript(1, [&](Clip&) { ++stillEntries; }); });
  e.add("Loop");
  Clip& still = e.add("Still");
  e.ticks(5);
  // Creation enters frame 1 and each of the five ticks enters one more, so six entries are
  // expected, with the loop from 4 to 1 among them.
  EXPECT_EQ(loopFrames, (std::vector<int>{1, 2, 3, 4, 1, 2}));
  EXPECT_EQ(still.currentFrame(), 1);
  EXPECT_EQ(stillEntries, 1);
}

TEST(EngineTimelineTicks, AClipCreatedDuringATickFirstAdvancesOnTheNextTick) {
  Engine e{kTimeline};
  Clip* spawned = nullptr;
  e.bind("SpawnerClass", [&](Clip& c) {
    c.setFrameScript(2, [&](Clip& self) {
      // Without the stop this two-frame clip would loop back to frame 2 and spawn again.
      self.stop();
      spawned = &e.rt.addClip(e.rt.stage(), e.assets.symbol("Long"), "spawned");
    });
  });
  e.add("Spawner");
  e.ticks(1);
  ASSERT_NE(spawned, nullptr);
  // The tick that created the clip must not move it as well, or its first frame would never be
  // seen.
  EXPECT_EQ(spawned->currentFrame(), 1);
  e.ticks(1);
  EXPECT_EQ(spawned->currentFrame(), 2);
}

// Counts the clips that move in the subtree again by walking it, and checks that every object
// along the way keeps the same count.
std::size_t recount(const DisplayObject& object, const std::string& step) {
  std::size_t moving = 0;
  // The count includes the object itself, so a moving clip with no children reports 1. A one-frame
  // clip does not count even while it plays, since it has no frame to go to.
  if (const Clip* clip = object.asClip(); clip && clip->moves()) moving = 1;
  if (const Container* container = object.asContainer()) {
    for (std::size_t i = 0; i < container->numChildren(); ++i)
      moving += recount(container->childAt(i), step);
  }
  // A mismatch does not end the walk, so one run reports each object whose stored count is wrong,
  // with its path.
  EXPECT_EQ(object.playingBelow(), moving) << object.path() << " after " << step;
  return moving;
}

TEST_F(EngineTimeline, EveryContainerKnowsHowManyClipsPlayBelowIt) {
  Stage& stage = e.rt.stage();
  auto& holder = static_cast<Container&>(stage.addChild(std::make_unique<Container>(e.rt, "h")));
  auto& other = static_cast<Container&>(stage.addChild(std::make_unique<Container>(e.rt, "o")));
  Clip& loop = e.add(holder, "Loop", "loop");
  Clip& still = e.add(holder, "Still", "still");
  Clip& m = e.add(holder, "Main", "main");  // plays, and so does its timeline child a
  auto check = [&](const std::string& step) {
    EXPECT_EQ(recount(stage, step), stage.playingBelow());
  };
  check("adding");
  // loop, main and a; still has a single frame and adds nothing.
  EXPECT_EQ(stage.playingBelow(), 3u);

  // The steps build on each other, so their order matters. With loop playing, main's move to frame
  // 3 leaves loop and b, a count of 2; stopping b leaves 1; main playing again from frame 1 drops
  // b and brings a, which makes 3.
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"stop", [&] { loop.stop(); }},
      {"stop twice", [&] { loop.stop(); }},
      {"play", [&] { loop.play(); }},
      {"play twice", [&] { loop.play(); }},
      {"gotoAndStop", [&] { loop.gotoAndStop(3); }},
      {"gotoAndPlay", [&] { loop.gotoAndPlay(2); }},
      {"a one-frame clip played", [&] { still.play(); }},
      {"a timeline child leaving and another arriving", [&] { m.gotoAndStop(3); }},
      {"the kept child stopped", [&] { m.needAs<Clip>("b").stop(); }},
      {"a timeline child arriving", [&] { m.gotoAndPlay(1); }},
      {"reparenting", [&] { other.addChild(holder.detachChild(m)); }},
      {"reordering", [&] { stage.setChildIndex(other, 0); }},
      {"playing while detached",
       [&] {
         // Taking main out removes both it and a from the stage's count, leaving only loop. It is
         // stopped while outside the tree, so putting it back may add only a, for a total of 2.
         auto out = other.detachChild(m);
         static_cast<Clip&>(*out).stop();
         check("detached");
         holder.addChild(std::move(out));
       }},
      {"removing a playing clip", [&] { holder.removeChild(loop); }},
      {"removing a subtree", [&] { stage.removeChild(holder); }},
  };
  // The count is checked after every step, so an error shows at the step that made it instead of
  // being evened out by a later one.
  for (const auto& [step, act] : steps) {
    e.rt.asEvent(act);
    check(step);
  }
  EXPECT_EQ(stage.playingBelow(), 0u);
  EXPECT_FALSE(e.rt.needsTicks());
}

TEST_F(EngineTimeline, TicksFollowTimelinesThroughTheirChildrenAndKeepTheCountsRight) {
  Clip& m = e.add("Main", "main");
  Stage& stage = e.rt.stage();
  // Nine ticks are two full loops of Main's four frames plus one, which ends on frame 2, where a
  // and b overlap. With main itself that makes three moving clips.
  for (int n = 1; n <= 9; ++n) {
    e.ticks(1);
    recount(stage, "tick " + std::to_string(n));
  }
  // Frame 1 made a; the loop through 2..4 made b and dropped a; back on 1, a came again.
  EXPECT_EQ(m.currentFrame(), 2);
  EXPECT_EQ(stage.playingBelow(), 3u);
}

// Frame ticks move the clips in tree order, stopped or hidden ancestors or not; a clip stopped
// or removed during the tick before its turn does not move, and one set playing during it
// first moves on the next tick.
TEST_F(EngineTimeline, ATickMovesPlayingClipsInTreeOrder) {
  Stage& stage = e.rt.stage();
  Clip& p = e.add("Loop", "p");
  e.add(p, "Loop", "q");
  Clip& s = e.add("Still", "s");
  e.add(s, "Loop", "r");
  s.setVisible(false);
  Clip& t = e.add("Loop", "t");
  t.stop();
  Clip& u = e.add(t, "Loop", "u");
  // This runs in the middle of the second tick, after p has moved and before its child q and the
  // later clips get their turn. q is removed and u stopped, so neither moves again; t is set
  // playing but waits for the third tick. p must not reach frame 3 again in this test, because q
  // can be removed only once.
  onEntry["p:3"] = [&](Clip& self) {
    self.removeChild(self.need("q"));
    u.stop();
    t.play();
  };
  // Creating the clips traced their first frames, which are not part of the ticks' order.
  trace.seen.clear();
  e.ticks(4);
  // By tick: p, q, r, u; then p, r; then p, r, t; then p, r, t. Clip r moves although s above it
  // is hidden, and u moves in the first tick although t above it is stopped.
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"p:2", "q:2", "r:2", "u:2", "p:3", "r:3", "p:4",
                                                  "r:4", "t:2", "p:1", "r:1", "t:3"}));
  trace.seen.clear();
  e.rt.asEvent([&] { stage.setChildIndex(p, stage.numChildren() - 1); });
  e.ticks(1);
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"r:2", "t:4", "p:2"})) << "p moved to the top";
  recount(stage, "the ticks");
  EXPECT_FALSE(e.rt.settled()) << "p and t play on the stage";
  e.rt.asEvent([&] { p.stop(), t.stop(); });
  // A hidden clip does not keep the stage from being settled, but it still needs ticks to go on
  // playing, so the two answers differ here. Showing s again makes r count.
  EXPECT_TRUE(e.rt.settled()) << "r plays on, hidden";
  EXPECT_TRUE(e.rt.needsTicks());
  e.rt.asEvent([&] { s.setVisible(true); });
  EXPECT_FALSE(e.rt.settled());
}

TEST(EngineTimelineLabels, TheLabelInForceIsTheNearestAtOrBeforeTheFrame) {
  Engine e{kTimeline};
  const Symbol& main = e.assets.symbol("Main");
  // Frame 1 comes before the first label and so has none, and frame 3 takes over the label of
  // frame 2.
  const std::vector<std::pair<int, std::string>> rows = {
      {1, ""}, {2, "intro"}, {3, "intro"}, {4, "end"}};
  for (const auto& [frame, label] : rows)
    EXPECT_EQ(main.labelAt(frame), label) << "frame " << frame;

  Clip& m = e.add("Main");
  e.rt.asEvent([&] { m.gotoAndStop(3); });
  // The clip gives the same answer as its symbol does for the frame it is on.
  EXPECT_EQ(m.currentLabel(), "intro");
}

}  // namespace
}  // namespace engine::testing
