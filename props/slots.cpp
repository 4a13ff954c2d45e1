/*
 * Drives the panel slots, their passive copies and the two panels by hanging scripts on fixed
 * frames of each clip. Registration pairs each class name with what its timeline must hold and a
 * binder that sets the scripts. No state is kept here: frame 1 reads the flags in MyVar and either
 * waits or jumps to the placed pose, so a rebuilt clip finds its place again. A run started by a
 * drop passes the block, the release and then the placed frame, where the set check is called.
 */
#include "props/slots.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/clip.hpp"

namespace props {

namespace {

using world::ownerOf;
using world::stateOf;

// The frame numbers are the scene's contract with the slot (the drop plays frame 2 and the
// "a3" pose must be the frame that runs the set check): the asset check refuses a timeline
// that moved them.
engine::BinderNeeds slotNeeds() {
  engine::BinderNeeds needs;
  needs.labels = {{"a3", kSlotPlaced}};
  needs.minFrames = kSlotFrames;
  return needs;
}

// Placed: the set check, or for the animal the board's placed pose, once.
void enterPlaced(engine::Clip& slot, const SlotRow& row) {
  slot.stop();
  SceneServices& scene = ownerOf<SceneServices>(slot);
  MyVar& v = scene.myVar();
  // A revisited slot jumps to "a3" and runs this again, so the set flag keeps a finished set from
  // being checked anew. `check` is tested first because the animal's `setFlag` is null and must
  // not be read.
  if (row.check && !(v.*row.setFlag)) (scene.*row.check)();
  if (row.oneTime && !(v.*row.oneTime)) {
    v.*row.oneTime = true;
    // The slot stands in `door1` of the board.
    engine::Container* inner = slot.parent();
    // Two levels up: for "door.door1.d1" the parent is `door1` and its parent the board.
    engine::Clip* board = inner && inner->parent() ? inner->parent()->asClip() : nullptr;
    if (!board) throw std::logic_error(slot.path() + " stands outside its board");
    board->gotoAndStop(kAnimalPanel.placedFrame);
  }
}

void bindSlot(engine::Clip& slot, const SlotRow& row) {
  slot.setFrameScript(1, [&row](engine::Clip& self) {
    self.stop();
    if (stateOf(self).*row.placed) self.gotoAndStop("a3");
  });
  // The jump from frame 1 skips this frame and the release, so the two calls stay paired.
  slot.setFrameScript(kSlotPlacingFrom,
                      [](engine::Clip& self) { ownerOf<SceneServices>(self).DisabledFunc(); });
  slot.setFrameScript(kSlotReleaseAt,
                      [](engine::Clip& self) { ownerOf<SceneServices>(self).EnabledFunc(); });
  slot.setFrameScript(kSlotPlaced, [&row](engine::Clip& self) { enterPlaced(self, row); });
}

void bindPassiveSlot(engine::Clip& slot, const PassiveSlotRow& row) {
  slot.setFrameScript(1, [&row](engine::Clip& self) {
    self.stop();
    if (stateOf(self).*row.placed) self.gotoAndStop("a3");
  });
  // No set check and no input calls here: those belong to the slot this one copies.
  slot.setFrameScript(kSlotPlaced, [](engine::Clip& self) { self.stop(); });
}

void bindSheetPanel(engine::Clip& panel) {
  const SheetPanelRow& row = kSheetPanel;
  panel.setFrameScript(1, [](engine::Clip& self) {
    self.stop();
    if (stateOf(self).*kSheetPanel.done) self.gotoAndStop("a3");
  });
  panel.setFrameScript(2, [](engine::Clip& self) { ownerOf<SceneServices>(self).DisabledFunc(); });
  panel.setFrameScript(row.releaseAt,
                       [](engine::Clip& self) { ownerOf<SceneServices>(self).EnabledFunc(); });
  panel.setFrameScript(row.mended, [](engine::Clip& self) { self.stop(); });
}

void bindAnimalPanel(engine::Clip& panel) {
  panel.setFrameScript(1, [](engine::Clip& self) {
    self.stop();
    if (stateOf(self).*kAnimalPanel.done) self.gotoAndStop(kAnimalPanel.placedFrame);
  });
  // Reached from the animal slot after the drop, and from frame 1 on later visits.
  panel.setFrameScript(kAnimalPanel.placedFrame, [](engine::Clip& self) { self.stop(); });
}

// slotsOf() hands out a set as one run of rows.
constexpr bool setsAreGrouped() {
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    // Neighbours cannot have a gap, so j starts two on. With Icons, Stars, Icons, i = 0 and j = 2
    // share a set but row 1 differs, which gives false.
    for (std::size_t j = i + 2; j < kSlots.size(); ++j) {
      if (kSlots[i].set == kSlots[j].set && kSlots[j - 1].set != kSlots[i].set) return false;
    }
  }
  return true;
}
static_assert(setsAreGrouped(), "the slots of a set must stand together in kSlots");

}  // namespace

std::span<const SlotRow> slotsOf(PartSet set) {
  auto first = std::find_if(kSlots.begin(), kSlots.end(),
                            [set](const SlotRow& row) { return row.set == set; });
  // The search starts at `first`, so it finds the end of the run: Stars gives rows 3 to 6, with
  // `last` at 7. A set without rows gives an empty span.
  auto last =
      std::find_if(first, kSlots.end(), [set](const SlotRow& row) { return row.set != set; });
  return {first, last};
}

void registerSlots(engine::BinderRegistry& binders) {
  for (const SlotRow& row : kSlots) {
    // The binder keeps a reference to the row, which holds because kSlots lives as long as the
    // program.
    binders.add(std::string(row.className), slotNeeds(),
                [&row](engine::Clip& clip) { bindSlot(clip, row); });
  }
  for (const PassiveSlotRow& row : kPassiveSlots) {
    binders.add(std::string(row.className), slotNeeds(),
                [&row](engine::Clip& clip) { bindPassiveSlot(clip, row); });
  }
  engine::BinderNeeds sheet;
  sheet.labels = {{"a3", kSheetPanel.mended}};
  sheet.minFrames = kSheetPanel.mended;
  sheet.children = {"hit", "d1", "d2", "d3", "d4"};
  binders.add(std::string(kSheetPanel.className), std::move(sheet), bindSheetPanel);
  engine::BinderNeeds animal;
  animal.minFrames = kAnimalPanel.placedFrame;
  animal.children = {"hit", "door1.d1"};
  binders.add(std::string(kAnimalPanel.className), std::move(animal), bindAnimalPanel);
}

}  // namespace props
