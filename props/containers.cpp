/*
 * Turns each row of kContainers into frame scripts that carry a clip from one rest pose to the
 * next. A tap or a gate flag starts a run; its first frame blocks the scene and plays the sound,
 * the frame before the next rest gives input back, and the rest frame arms what may be tapped
 * there. The poses are worked out from flags in the world state, so a rebuilt clip starts on frame
 * 1 and hops from there to the pose they describe.
 */
#include "props/containers.hpp"

#include <stdexcept>
#include <string>

#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "props/pick_up.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::MyVar;
using world::ownerOf;
using world::SceneServices;
using world::stateOf;

std::string control(const ContainerRow& row, const char* kind) {
  return "d" + std::to_string(row.number) + kind;
}

// Arms a control of the clip; its handler disarms it before it acts, so one tap acts once.
template <class Action>
void armControl(engine::Clip& self, const std::string& name, Action action) {
  engine::DisplayObject& button = self.need(name);
  std::string handler = name + "Fun";
  engine::armTap(button, handler, [&self, &button, handler, action] {
    engine::disarmTap(button, handler);
    action(self);
  });
}

void takeItem(engine::Clip& self, const ContainerRow& row, const ContainerItem& item) {
  engine::DisplayObject& child = self.need(item.child);
  PickUp pick;
  pick.owner = &self;
  pick.item = &child;
  pick.tapHandler = std::string(item.child) + "Fun";
  pick.barItem = std::string(item.barItem);
  pick.taken = item.taken;
  pick.flyTo = item.flyTo;
  pick.raise = row.raiseItem;
  // With the last item gone the door closes by itself; "a5" then offers no reopening.
  pick.then = [&row](engine::Clip& owner) {
    // allTaken reads the taken flags, so the item's own flag has to be set before this runs. In
    // container 2, taking star1 leaves the door open; taking sheet1 after it starts the closing
    // run.
    if (row.allTaken(stateOf(owner))) owner.gotoAndPlay("a4");
  };
  pickUp(std::move(pick));
}

void enterClosed(engine::Clip& self, const ContainerRow& row) {
  self.stop();
  MyVar& v = stateOf(self);
  switch (row.rule) {
    case OpenRule::Tap:
      if (v.*row.opener) {
        self.gotoAndStop("a3");
        return;
      }
      armControl(self, control(row, "open"), [&row](engine::Clip& clip) {
        stateOf(clip).*row.opener = true;
        clip.gotoAndPlay("a2");
      });
      return;
    case OpenRule::Gated:
      // The lock or panel in front plays the run itself; the door takes no tap.
      if (v.*row.gate) self.gotoAndStop("a3");
      return;
    case OpenRule::SelfOpening:
      if (v.*row.oneShot) {
        self.gotoAndStop("a3");
      } else if (v.*row.gate) {
        // Set before the run starts, so a visit broken off halfway finds the door open at "a3"
        // next time and does not play the run again.
        v.*row.oneShot = true;
        self.gotoAndPlay(2);
      }
      return;
  }
}

void enterOpening(engine::Clip& self, const ContainerRow& row) {
  SceneServices& scene = ownerOf<SceneServices>(self);
  MyVar& v = scene.myVar();
  // A close flag left from the last closing would send enterOpen straight on to "a5" at the end of
  // this run.
  v.*row.close = false;
  v.*row.again = false;
  scene.DisabledFunc();
  scene.playSound("door");
  // The items stand inside from the first frame of the run; the ones already taken do not.
  hideTakenItems(self, row);
}

void enterOpen(engine::Clip& self, const ContainerRow& row) {
  self.stop();
  MyVar& v = stateOf(self);
  for (const ContainerItem& item : row.inside()) {
    engine::DisplayObject& child = self.need(item.child);
    if (v.*item.taken) {
      child.setVisible(false);
    } else {
      std::string handler = std::string(item.child) + "Fun";
      engine::armTap(child, handler, [&self, &row, &item] { takeItem(self, row, item); });
    }
  }
  // Taking the last item starts the closing run without setting the close flag, so allTaken is
  // needed to show an emptied container shut on a later visit. Container 4 holds nothing, so only
  // its close flag can bring it here.
  if (row.allTaken(v) || v.*row.close) {
    self.gotoAndStop("a5");
    return;
  }
  armControl(self, control(row, "close"), [&row](engine::Clip& clip) {
    stateOf(clip).*row.close = true;
    clip.gotoAndPlay("a4");
  });
}

void enterClosing(engine::Clip& self) {
  SceneServices& scene = ownerOf<SceneServices>(self);
  scene.DisabledFunc();
  scene.playSound("door");
}

void enterClosedAgain(engine::Clip& self, const ContainerRow& row) {
  self.stop();
  if (row.allTaken(stateOf(self))) return;  // an empty container stays shut
  armControl(self, control(row, "again"), [&row](engine::Clip& clip) {
    stateOf(clip).*row.again = true;
    clip.gotoAndPlay("a2");
  });
}

// Runs on the frame before each rest. A gotoAndStop to a rest frame skips both this and the block
// at the start of the run, so the two stay paired.
void endOfRun(engine::Clip& self) {
  ownerOf<SceneServices>(self).EnabledFunc();
}

engine::BinderNeeds needsOf(const ContainerRow& row) {
  engine::BinderNeeds needs;
  needs.labels = {{"a2", 2}, {"a3", row.opened}, {"a4", row.opened + 1}, {"a5", row.closedAgain}};
  needs.minFrames = row.closedAgain;
  if (row.hasOpenControl()) needs.children.push_back(control(row, "open"));
  needs.children.push_back(control(row, "close"));
  needs.children.push_back(control(row, "again"));
  for (const ContainerItem& item : row.inside()) needs.children.emplace_back(item.child);
  return needs;
}

// The asset check has made sure the labels stand on the frames the row's scripts are bound to.
void bind(engine::Clip& clip, const ContainerRow& row) {
  // For container 1, opened 10 and closedAgain 20 put scripts on frames 1, 2, 9, 10, 11, 19 and
  // 20.
  clip.setFrameScript(1, [&row](engine::Clip& self) { enterClosed(self, row); });
  clip.setFrameScript(2, [&row](engine::Clip& self) { enterOpening(self, row); });
  clip.setFrameScript(row.opened - 1, endOfRun);
  clip.setFrameScript(row.opened, [&row](engine::Clip& self) { enterOpen(self, row); });
  clip.setFrameScript(row.opened + 1, enterClosing);
  clip.setFrameScript(row.closedAgain - 1, endOfRun);
  clip.setFrameScript(row.closedAgain, [&row](engine::Clip& self) { enterClosedAgain(self, row); });
}

}  // namespace

void hideTakenItems(engine::Clip& clip, const ContainerRow& row) {
  const MyVar& v = stateOf(clip);
  for (const ContainerItem& item : row.inside()) {
    if (v.*item.taken) clip.need(item.child).setVisible(false);
  }
}

const ContainerRow& containerRow(int number) {
  for (const ContainerRow& row : kContainers) {
    if (row.number == number) return row;
  }
  throw std::invalid_argument("there is no container " + std::to_string(number));
}

void registerContainers(engine::BinderRegistry& binders) {
  for (const ContainerRow& row : kContainers) {
    // The closures keep a reference to the row, which stays valid as long as the program runs
    // because kContainers is a static table.
    binders.add(std::string(row.className), needsOf(row),
                [&row](engine::Clip& clip) { bind(clip, row); });
  }
}

}  // namespace props
