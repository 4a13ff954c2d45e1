#include "props/step_chains.hpp"

#include <stdexcept>
#include <string>

#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "props/pick_up.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::SceneServices;
using world::stateOf;

// "tab1" gives "tab1Fun". Arming and disarming must use the same name, so both take it from here.
std::string handlerOf(std::string_view child) {
  return std::string(child) + "Fun";
}

// The step leaves by its tap: the flag first, then the run (or the jump) that shows it.
void leaveStep(engine::Clip& self, const StepChainRow& row, std::size_t i) {
  const ChainStep& step = row.steps[i];
  SceneServices& scene = ownerOf<SceneServices>(self);
  if (!row.sound.empty()) scene.playSound(std::string(row.sound));
  // Written before the clip moves, because the next frame's script may read the flags. A row that
  // names a tap must also name a flag, since a null one cannot be followed here.
  scene.myVar().*step.done = true;
  // The pouch's first tap plays from frame 2 until the script on frame 8 stops it; the tin's tab
  // has no run and jumps from frame 1 to 2.
  if (step.runFrom)
    self.gotoAndPlay(step.runFrom);
  else
    self.gotoAndStop(row.nextFrame(i));
}

void enterStep(engine::Clip& self, const StepChainRow& row, std::size_t i) {
  self.stop();
  const ChainStep& step = row.steps[i];
  // Passed steps chain together: with `tab1` and `shoe` set, the pouch goes from frame 1 to 8 to
  // 18 and waits there for `shoe1`.
  if (step.done && stateOf(self).*step.done) {
    self.gotoAndStop(row.nextFrame(i));
    return;
  }
  if (step.tap.empty()) return;  // the scene plays the clip on
  engine::DisplayObject& control = self.need(step.tap);
  std::string handler = handlerOf(step.tap);
  engine::armTap(control, handler, [&self, &row, &control, handler, i] {
    // Disarmed first, so a second tap during the run cannot leave the step again.
    engine::disarmTap(control, handler);
    leaveStep(self, row, i);
  });
}

// The pick-up of the chain's item, with the prop's own steps around the hand-over.
void takeItem(engine::Clip& self, const StepChainRow& row) {
  const ChainPickUp& give = row.pickUp;
  PickUp pick;
  pick.owner = &self;
  pick.item = &self.need(give.child);
  pick.tapHandler = handlerOf(give.child);
  pick.barItem = std::string(give.barItem);
  pick.taken = give.taken;
  pick.flyTo = give.flyTo;
  if (!give.restLabel.empty()) {
    pick.beforeTween = [&give](engine::Clip& owner) { owner.gotoAndStop(give.restLabel); };
  }
  auto useUp = [&give](engine::Clip& owner) { ownerOf<SceneServices>(owner).useUp(give.usesUp); };
  if (give.order == UseOrder::RemoveThenAdd) pick.beforeHandOver = useUp;
  pick.then = [&give, useUp](engine::Clip& owner) {
    if (give.order == UseOrder::AddThenRemove) useUp(owner);
    // Leaving the item view takes the prop away with it: nothing may follow.
    if (give.returns) ownerOf<SceneServices>(owner).goToCframe();
  };
  pickUp(std::move(pick));
}

void enterPickUp(engine::Clip& self, const StepChainRow& row) {
  self.stop();
  const ChainPickUp& give = row.pickUp;
  // Tested before the taken flag: the rows that start by themselves have no such flag.
  if (give.byItself) {
    takeItem(self, row);
    return;
  }
  engine::DisplayObject& item = self.need(give.child);
  // Taken on an earlier visit: the prop stays in its last pose with the item hidden and no tap
  // armed.
  if (give.taken && stateOf(self).*give.taken) {
    item.setVisible(false);
    return;
  }
  engine::armTap(item, handlerOf(give.child), [&self, &row] { takeItem(self, row); });
}

void cue(engine::Clip& self, const Cue& c) {
  SceneServices& scene = ownerOf<SceneServices>(self);
  switch (c.kind) {
    case CueKind::Block:
      scene.DisabledFunc();
      return;
    case CueKind::Release:
      scene.EnabledFunc();
      return;
    case CueKind::Sound:
      scene.playSound(std::string(c.sound));
      return;
  }
}

// The asset check has made sure each label and child stands on the frame the row gives it.
void bindChain(engine::Clip& clip, const StepChainRow& row) {
  // A chain without steps, such as the tin on the stool, skips this loop and starts at its pick-up
  // on frame 1. In the rows no cue shares a frame with a step or the pick-up.
  for (std::size_t i = 0; i < row.chain().size(); ++i) {
    clip.setFrameScript(row.steps[i].frame,
                        [&row, i](engine::Clip& self) { enterStep(self, row, i); });
  }
  for (const Cue& c : row.runCues()) {
    clip.setFrameScript(c.frame, [&c](engine::Clip& self) { cue(self, c); });
  }
  if (row.gives()) {
    clip.setFrameScript(row.pickUp.frame, [&row](engine::Clip& self) { enterPickUp(self, row); });
  } else {
    clip.setFrameScript(row.endFrame, [](engine::Clip& self) { self.stop(); });
  }
}

// The passive copy: the same frames, brought at once to the furthest step the flags allow. It
// arms nothing, plays nothing and writes nothing.
void bindTwin(engine::Clip& clip, const StepChainRow& row) {
  for (std::size_t i = 0; i < row.chain().size(); ++i) {
    clip.setFrameScript(row.steps[i].frame, [&row, i](engine::Clip& self) {
      self.stop();
      const ChainStep& step = row.steps[i];
      if (step.done && stateOf(self).*step.done) self.gotoAndStop(row.nextFrame(i));
    });
  }
  // The book's twin jumps from frame 1 to 9 once `book` is set, and there hides the envelope if it
  // has been taken.
  clip.setFrameScript(row.lastFrame(), [&row](engine::Clip& self) {
    self.stop();
    const ChainPickUp& give = row.pickUp;
    if (give.taken && stateOf(self).*give.taken) self.need(give.child).setVisible(false);
  });
}

engine::BinderNeeds needsOf(const StepChainRow& row, bool twin) {
  engine::BinderNeeds needs;
  needs.minFrames = row.frames;
  auto label = [&](std::string_view name, int frame) {
    if (!name.empty()) needs.labels.emplace_back(std::string(name), frame);
  };
  // What the player taps is a clip, and stands on the frame where it is armed.
  auto tapped = [&](std::string_view name, int frame) {
    needs.children.emplace_back(std::string(name), engine::ChildKind::Clip, "", frame);
  };
  for (const ChainStep& step : row.chain()) {
    label(step.label, step.frame);
    label(step.runLabel, step.runFrom);
    // A twin arms no taps, so it need not have the tapped children. The pick-up child is still
    // required of it below, because the twin hides that one.
    if (!step.tap.empty() && !twin) tapped(step.tap, step.frame);
  }
  if (row.gives()) {
    label(row.pickUp.label, row.pickUp.frame);
    // The rest pose must be the frame right after the pick-up frame.
    label(row.pickUp.restLabel, row.pickUp.frame + 1);
    tapped(row.pickUp.child, row.pickUp.frame);
  }
  return needs;
}

}  // namespace

const StepChainRow& stepChainRow(std::string_view className) {
  for (const StepChainRow& row : kStepChains) {
    if (row.className == className) return row;
  }
  throw std::invalid_argument("no step chain has the class " + std::string(className));
}

void registerStepChains(engine::BinderRegistry& binders) {
  for (const StepChainRow& row : kStepChains) {
    binders.add(std::string(row.className), needsOf(row, false),
                [&row](engine::Clip& clip) { bindChain(clip, row); });
    // One row can serve two classes, the working prop and its twin, which differ in binder and
    // needs but share the row.
    if (row.twinClass.empty()) continue;
    binders.add(std::string(row.twinClass), needsOf(row, true),
                [&row](engine::Clip& clip) { bindTwin(clip, row); });
  }
}

}  // namespace props
