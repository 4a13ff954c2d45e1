// Removing objects while their own code runs, and what removal cancels. Run these under the
// ASan build too: a use after free here is the fault they exist to catch.

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// Checks that display objects may be removed while their own callbacks run, and that removal also
// ends the timers, tweens, listeners, requests and focus of the removed subtree. Tests build an
// engine from this library, add a clip, then drive the virtual clock or input until a callback
// calls removeSelf, or call it from outside. A Handle, unlike a reference, can be asked afterwards
// whether its object is gone, and a Trace records which callbacks ran, in order. Class bindings
// must be in place before a clip is added, because they are applied while it is being created.
constexpr const char* kLibrary = R"({"symbols": [
  {"name": "Prop", "class": "PropClass", "frames": 2,
   "children": [{"name": "hit", "rect": "#00000000", "width": 100, "height": 100},
                {"name": "inner", "symbol": "Inner"}]},
  {"name": "Inner", "class": "InnerClass", "frames": 1},
  {"name": "Holder", "class": "HolderClass", "frames": 1, "children": [{"name": "prop", "symbol": "Prop"}]},
  {"name": "Form", "frames": 1, "children": [
     {"name": "field", "text": "", "input": true, "width": 100, "height": 20}]}
]})";

// The object must have a parent at the time of the call, since the result of parent() is used at
// once.
void removeSelf(DisplayObject& self) {
  self.parent()->removeChild(self);
}

// The bound scripts look in propScripts when a frame runs, not when the clip is created, so a test
// may fill the map at any time before that frame is reached.
class EngineLifetime : public ::testing::Test {
 protected:
  void SetUp() override {
    e.bind("PropClass", [this](Clip& c) {
      for (int f = 1; f <= 2; ++f) {
        c.setFrameScript(f, [this](Clip& self) {
          // A frame without an entry gets an empty function from operator[], which tests false, so
          // nothing runs. The reference stays good during the script because map nodes do not
          // move.
          if (auto& script = propScripts[self.currentFrame()]) script(self);
        });
      }
    });
  }
  Engine e{kLibrary};
  std::map<int, std::function<void(Clip&)>> propScripts;
};

TEST_F(EngineLifetime, AFrameScriptMayRemoveItsOwnClipDuringATick) {
  std::string nameAfterRemoval;
  propScripts[2] = [&](Clip& self) {
    removeSelf(self);
    EXPECT_FALSE(self.alive());
    nameAfterRemoval = self.name();  // still readable until the event ends
    // Calls on the removed clip must still be harmless while its script is running.
    self.stop();
  };
  Handle<Clip> prop(&e.add("Prop", "prop"));
  // Tick 1 takes the clip from frame 1 to frame 2, whose script removes it; ticks 2 and 3 then
  // pass with the clip gone.
  e.ticks(3);
  EXPECT_EQ(nameAfterRemoval, "prop");
  EXPECT_FALSE(prop);
  EXPECT_EQ(e.rt.stage().numChildren(), 0u);
}

TEST_F(EngineLifetime, AFrameScriptMayRemoveItsOwnClipOnAGotoFromOutsideAnyEvent) {
  // Set-up code calls goto without an event around it; the script's clip must still outlive
  // the script.
  std::string nameAfterRemoval;
  propScripts[2] = [&](Clip& self) {
    removeSelf(self);
    nameAfterRemoval = self.name();
  };
  Clip& prop = e.add("Prop", "prop");
  Handle<Clip> handle(&prop);
  // The script runs inside this call, so the clip is gone when it returns. From here on prop must
  // not be used, and the handle is asked instead.
  prop.gotoAndStop(2);
  EXPECT_EQ(nameAfterRemoval, "prop");
  EXPECT_FALSE(handle);
}

// Inner sits in prop, which sits in holder. Inner's first-frame script runs before those of its
// ancestors, so it can remove a clip whose own script is still to come.
TEST(EngineLifetimeOnCreation, AChildsFirstFrameScriptMayRemoveItselfOrItsParentWhileBeingCreated) {
  struct Row {
    const char* what;
    std::function<void(Clip& inner)> script;
    bool propSurvives;
  };
  const std::vector<Row> rows = {
      {"removes itself", [](Clip& inner) { removeSelf(inner); }, true},
      {"removes its parent", [](Clip& inner) { removeSelf(*inner.parent()); }, false},
      {"removes its grandparent", [](Clip& inner) { removeSelf(*inner.parent()->parent()); },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Engine fresh{kLibrary};
    bool propFrameScriptRan = false, holderRan = false;
    fresh.bind("PropClass",
               [&](Clip& c) { c.setFrameScript(1, [&](Clip&) { propFrameScriptRan = true; }); });
    fresh.bind("InnerClass",
               [&](Clip& c) { c.setFrameScript(1, [&](Clip& self) { row.script(self); }); });
    fresh.bind("HolderClass",
               [&](Clip& c) { c.setFrameScript(1, [&](Clip&) { holderRan = true; }); });
    // The new clip is looked up by name below, not kept from this call, since in the third row it
    // does not outlast the event.
    fresh.rt.asEvent(
        [&] { fresh.rt.addClip(fresh.rt.stage(), fresh.assets.symbol("Holder"), "holder"); });
    Clip* holder = fresh.rt.stage().childAs<Clip>("holder");
    Clip* prop = holder ? holder->childAs<Clip>("prop") : nullptr;
    EXPECT_EQ(prop != nullptr, row.propSurvives);
    EXPECT_EQ(propFrameScriptRan, row.propSurvives)
        << "a removed clip's own frame script does not run";
    if (prop) {
      EXPECT_EQ(prop->child("inner"), nullptr);
    }
    // Only the third row removes holder, so only there is its script skipped; losing prop in the
    // second row does not stop it.
    EXPECT_EQ(holderRan, holder != nullptr);
  }
}

TEST_F(EngineLifetime, ATapHandlerMayRemoveItsOwnClip) {
  Clip& prop = e.add("Prop", "prop");
  prop.stop();
  Handle<Clip> handle(&prop);
  bool clicked = false, stageSawTap = false;
  prop.on(EventType::Tap, [&](Event& ev) { removeSelf(*ev.currentTarget); });
  prop.on(EventType::Click, [&](Event&) { clicked = true; });
  e.rt.stage().on(EventType::Tap, [&](Event&) { stageSawTap = true; });
  // The point lies within the 100 by 100 child "hit", so the tap reaches prop's listener and then
  // goes on to the stage.
  e.tap({50, 50});
  EXPECT_FALSE(handle);
  EXPECT_FALSE(clicked);
  EXPECT_TRUE(stageSawTap) << "ancestors still in the tree hear the rest of the bubble";
  e.tap({50, 50});  // nothing there now
}

TEST_F(EngineLifetime, RemovalCancelsEverythingTheSubtreeOwned) {
  Clip& prop = e.add("Prop", "prop");
  prop.stop();
  Clip& inner = prop.needAs<Clip>("inner");
  Handle<Clip> propHandle(&prop), innerHandle(&inner);
  Trace trace;
  e.rt.after(&prop, 100, [&] { trace("prop timer"); });
  e.rt.every(&inner, 50, [&] { trace("inner repeat"); });
  // With no owner this timer outlives the removal, which shows that the clock really did pass 100
  // ms.
  e.rt.after(nullptr, 100, [&] { trace("runtime timer"); });
  e.rt.tween(inner, TweenProperty::X, 0, 10, 0.5, [&] { trace("tween done"); });
  inner.on(EventType::EnterFrame, [&](Event&) { trace("enter frame"); });
  prop.on(EventType::Tap, [&](Event&) { trace("tap"); });
  // Listeners the subtree left on the stage stop with it.
  e.rt.stage().on(
      EventType::StageTouchBegin, "swipes", [&](Event&) { trace("stage touch"); }, &inner);
  e.rt.stage().on(
      EventType::EnterFrame, [&](Event&) { trace("stage frame"); }, &prop);
  e.rt.httpGet(
      &inner, "https://example.com/feed",
      [&](const platform::HttpResponse&) { trace("http done"); },
      [&](const std::string&) { trace("http failed"); });
  // Taken while the request is still pending, to compare with the cancelled list after the
  // removal.
  platform::Http::RequestId platformId = e.http.pendingId("https://example.com/feed");
  ASSERT_NE(platformId, 0u);

  e.rt.asEvent([&] { removeSelf(prop); });
  EXPECT_FALSE(propHandle);
  EXPECT_FALSE(innerHandle);
  EXPECT_EQ(e.http.cancelled, (std::vector<platform::Http::RequestId>{platformId}));

  // The late answer, the wait and the tap give each callback above its chance to run: 1000 ms
  // covers the 50 ms repeat, the 100 ms timers and the 0.5 s tween.
  e.http.answer("https://example.com/feed", 200, "late");
  e.wait(1000);
  e.tap({50, 50});
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"runtime timer"}));
  EXPECT_FALSE(e.rt.nextWake()) << "nothing of the removed subtree keeps the clock running";
}

TEST_F(EngineLifetime, ATimerThatRemovesItsOwnerStopsTheOwnersTimersDueAtTheSameInstant) {
  Clip& prop = e.add("Prop", "prop");
  prop.stop();
  Trace trace;
  // All three timers fall due at 100 ms and run in scheduling order, so the others are already due
  // when this one removes their owner.
  e.rt.after(&prop, 100, [&] {
    trace("first");
    removeSelf(prop);
  });
  e.rt.after(&prop, 100, [&] { trace("second"); });
  // Owned by a child of prop, so removal has to cancel timers through the whole subtree.
  e.rt.after(&prop.need("hit"), 100, [&] { trace("child's"); });
  e.wait(200);
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"first"}));
}

TEST_F(EngineLifetime, ATweenCompletionThatRemovesAnotherTargetSkipsThatOnesCompletion) {
  Clip& a = e.add("Prop", "a");
  Clip& b = e.add("Prop", "b");
  a.stop(), b.stop();
  Trace trace;
  // Both tweens last 0.1 s from the same moment and so end together; this one was started first,
  // and its completion runs while b's is still outstanding.
  e.rt.tween(a, TweenProperty::X, 0, 1, 0.1, [&] {
    trace("a done");
    removeSelf(b);
  });
  e.rt.tween(b, TweenProperty::X, 0, 1, 0.1, [&] { trace("b done"); });
  e.wait(200);
  EXPECT_EQ(trace.seen, (std::vector<std::string>{"a done"}));
}

TEST_F(EngineLifetime, RemovingTheFocusedFieldTakesTheFocusAndTheKeyboardAway) {
  Clip& form = e.add("Form", "form");
  auto& field = form.needAs<TextField>("field");
  e.tap({50, 10});  // the player taps the field
  ASSERT_EQ(e.rt.focus(), &field);
  ASSERT_EQ(e.system.keyboard, (std::vector<bool>{true}));
  // Removing the form, not the field itself, shows that focus is also dropped for a descendant.
  // The field reference must not be used after this.
  e.rt.asEvent([&] { removeSelf(form); });
  EXPECT_EQ(e.rt.focus(), nullptr);
  EXPECT_EQ(e.system.keyboard, (std::vector<bool>{true, false}));
  e.rt.text("x");  // goes nowhere
}

}  // namespace
}  // namespace engine::testing
