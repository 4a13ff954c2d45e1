/*
 * Checks the first three taps after each setUp() against the row's answer and hands over the item
 * kept behind the keys. Frame 1 of the keypad runs setUp(), which arms the keys; a third right tap
 * starts the `enter` clip, whose last frame sets the row's `sets` flag and moves the keypad to
 * frame 2, where enterOpen() offers the item through pickUp(). That flag carries the result from
 * one visit to the next: with it set, setUp() goes straight to frame 2.
 */
#include "props/keypad.hpp"

#include <memory>
#include <string>

#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "engine/runtime.hpp"
#include "engine/text_field.hpp"
#include "props/answer_signs.hpp"
#include "props/pick_up.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::SceneServices;
using world::stateOf;

constexpr const char* kKeyHandler = "bFun";
constexpr const char* kHeldHandler = "bHeld";

std::string keyName(int n) {
  return "b" + std::to_string(n);
}

// One visit's attempt: how many taps have counted and how many of them were right in a row.
class Keypad : public engine::Behaviour {
 public:
  Keypad(engine::Clip& clip, const KeypadRow& row) : clip_(clip), row_(row) {
    fields_.show("counted", counted_);
    fields_.show("correct", correct_);
  }

  void setUp() {
    clip_.stop();
    counted_ = correct_ = uncounted_ = 0;
    signs_ = LockSigns(clip_, row_.needs);
    for (int n = 1; n <= kKeypadKeys; ++n) {
      engine::Clip& key = this->key(n);
      key.gotoAndStop(1);
      key.needAs<engine::TextField>("num").setText(std::to_string(n));
    }
    // The numbers are written before this check, so an opened keypad has them too; the early
    // return leaves its keys without tap or press handlers.
    if (stateOf(clip_).*row_.sets) {
      clip_.gotoAndStop(2);
      return;
    }
    for (int n = 1; n <= kKeypadKeys; ++n) {
      engine::armTap(
          key(n), kKeyHandler, [this, n] { tap(n); }, engine::Arming::Repeat);
    }
    showHeldKeys();
  }

  void enterOpen() {
    SceneServices& scene = ownerOf<SceneServices>(clip_);
    // Lifts the block that tap() put on input when the answer was completed. It also runs when
    // setUp() jumps here for a keypad opened earlier.
    scene.EnabledFunc();
    clip_.stop();
    engine::DisplayObject& icon = clip_.need(row_.gives);
    if (scene.myVar().*row_.taken) {
      icon.setVisible(false);
      return;
    }
    // For `icon1` this gives "icon1Fun". pickUp() disarms the item by this name, so the name armed
    // here and the one in `tapHandler` must be the same.
    std::string handler = std::string(row_.gives) + "Fun";
    engine::armTap(icon, handler, [this, &icon, handler] {
      PickUp pick;
      pick.owner = &clip_;
      pick.item = &icon;
      pick.tapHandler = handler;
      pick.barItem = std::string(row_.barItem);
      pick.taken = row_.taken;
      pick.flyTo = row_.flyTo;
      pickUp(std::move(pick));
    });
  }

 private:
  engine::Clip& key(int n) const { return clip_.needAs<engine::Clip>(keyName(n)); }

  void tap(int n) {
    SceneServices& scene = ownerOf<SceneServices>(clip_);
    scene.playSound("type");
    light(n);
    // The sound and the light come before this check, so a spent keypad still answers each tap.
    // Taps 4 and 5 bring uncounted_ to 1 and 2; tap 6 makes it 3 and signals the failed try.
    if (counted_ >= 3) {
      // Only the first three taps of a visit count; each three more are a try that cannot.
      if (++uncounted_ % 3 == 0) signs_.wrong();
      return;
    }
    // Must be read before counted_ goes up: the two are equal only while no tap has been wrong.
    // With 13, 4, 25 the second tap leaves correct_ at 1 and counted_ at 2, so the 25 is not even
    // compared.
    bool rightSoFar = correct_ == counted_;
    ++counted_;
    if (rightSoFar && n == row_.answer[static_cast<std::size_t>(counted_ - 1)]) ++correct_;
    // The right three keys without the `needs` flag use up the visit just as wrong ones do;
    // correct_ is then 3, but the mechanism stays still.
    if (correct_ < 3 || !(scene.myVar().*row_.needs)) {
      if (counted_ == 3) signs_.spent();  // this visit's three taps are spent
      return;
    }
    // Input is blocked and the keys are disarmed at once, so no tap can land in the 500 ms before
    // `enter` starts. The block lasts until enterOpen().
    scene.DisabledFunc();
    for (int k = 1; k <= kKeypadKeys; ++k) engine::disarmTap(key(k), kKeyHandler);
    clip_.runtime().after(&clip_, kKeypadOpeningDelayMs, [this] {
      clip_.needAs<engine::Clip>("enter").gotoAndPlay(kEnterRunFrom);
    });
  }

  // A key looks pushed in from the press until the pointer is let go, wherever that is; the
  // tap that may follow lights it.
  void showHeldKeys() {
    for (int n = 1; n <= kKeypadKeys; ++n)
      key(n).on(engine::EventType::Press, kHeldHandler,
                [this, n](engine::Event&) { key(n).gotoAndStop(kKeyHeldFrame); });
    clip_.runtime().stage().on(
        engine::EventType::StageRelease, kHeldHandler,
        [this](engine::Event&) {
          // Only keys still on the held frame go back to rest, so a key that a tap has already lit
          // keeps its light until its own timer ends.
          for (int n = 1; n <= kKeypadKeys; ++n)
            if (key(n).currentFrame() == kKeyHeldFrame) key(n).gotoAndStop(1);
        },
        &clip_);
  }

  // The key shows its lit frame for a moment; a second tap in that moment starts it afresh.
  void light(int n) {
    engine::Clip& lit = key(n);
    engine::Runtime& rt = clip_.runtime();
    auto& timer = litTimers_[static_cast<std::size_t>(n - 1)];
    // Without cancelling, the first tap's timer would put the light out early: a second tap 200 ms
    // after the first would glow for only 100 ms.
    if (timer) rt.cancelTimer(timer);
    lit.gotoAndStop(kKeyLitFrame);
    timer = rt.after(&lit, kKeyLitMs, [&lit, &timer] {
      timer = 0;
      lit.gotoAndStop(1);
    });
  }

  engine::Clip& clip_;
  const KeypadRow& row_;
  int counted_ = 0;
  int correct_ = 0;
  int uncounted_ = 0;  // taps after the three that counted
  LockSigns signs_;
  // Key n uses slot n - 1; 0 means that no timer is pending.
  std::array<engine::TimerId, kKeypadKeys> litTimers_{};
};

void bindEnter(engine::Clip& enter, const KeypadRow& row) {
  enter.setFrameScript(1, [](engine::Clip& self) { self.stop(); });
  enter.setFrameScript(kEnterRunFrom,
                       [](engine::Clip& self) { ownerOf<SceneServices>(self).playSound("click"); });
  enter.setFrameScript(kEnterDone, [&row](engine::Clip& self) {
    self.stop();
    world::MyVar& v = stateOf(self);
    // With the flag already set the clip just rests here and does not move the keypad again.
    // Otherwise the flag is recorded before the move, so a later setUp() finds the keypad open.
    if (v.*row.sets) return;
    v.*row.sets = true;
    world::holderOf(self).gotoAndStop(2);  // the mechanism stands on the keypad's frame 1 only
  });
}

}  // namespace

void registerKeypad(engine::BinderRegistry& binders) {
  for (const KeypadRow& row : kKeypads) {
    engine::BinderNeeds needs;
    needs.minFrames = 2;
    for (int n = 1; n <= kKeypadKeys; ++n) {
      needs.children.push_back({keyName(n), engine::ChildKind::Clip});
      needs.children.push_back({keyName(n) + ".num", engine::ChildKind::Text});
    }
    needs.children.push_back({"enter", engine::ChildKind::Clip, std::string(row.enterClass), 1});
    needs.children.push_back({std::string(row.gives), engine::ChildKind::Clip, "", 2});
    binders.add(std::string(row.className), std::move(needs), [&row](engine::Clip& clip) {
      auto keypad = std::make_unique<Keypad>(clip, row);
      // The reference is taken before the pointer is moved into the clip. The object itself stays
      // where it is on the heap, so the frame scripts can go on using it; `row` lives in a
      // constexpr table that outlasts every clip.
      Keypad& self = *keypad;
      clip.setBehaviour(std::move(keypad));
      clip.setFrameScript(1, [&self](engine::Clip&) { self.setUp(); });
      clip.setFrameScript(2, [&self](engine::Clip&) { self.enterOpen(); });
    });

    engine::BinderNeeds enterNeeds;
    enterNeeds.minFrames = kEnterDone;
    binders.add(std::string(row.enterClass), std::move(enterNeeds),
                [&row](engine::Clip& clip) { bindEnter(clip, row); });
  }
}

}  // namespace props
