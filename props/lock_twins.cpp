/*
 * Makes the copies of the code locks come up in the right pose, with frame scripts that pick the
 * frame from world flags where a kind has more than one. registerLockTwins walks the table and
 * hands the registry, for each row, the frames and children its timeline must have (needsOf) and
 * the scripts to attach (bind). Both switch on the same kind and must agree: a frame that bind
 * jumps to, or a child it looks up, has to be among the needs. The scripts keep references to the
 * rows, which holds because the table lives as long as the program.
 */
#include "props/lock_twins.hpp"

#include <string>

#include "engine/clip.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using world::stateOf;

// Call this only on a frame where the piece stands, since the child is looked up by name at that
// moment.
void hideTakenPiece(engine::Clip& twin, const LockPiece& piece) {
  if (stateOf(twin).*piece.taken) twin.need(piece.child).setVisible(false);
}

engine::BinderNeeds needsOf(const LockTwinRow& row) {
  engine::BinderNeeds needs;
  switch (row.kind) {
    case TwinKind::Safe:
      needs.minFrames = 2;
      for (int k = 1; k <= textLockRow(row.mirrors).fields(); ++k)
        needs.children.emplace_back("txt" + std::to_string(k), engine::ChildKind::Text, "", 1);
      needs.children.emplace_back("compartment", engine::ChildKind::Clip,
                                  std::string(kSafeCompartment.twinClass), 2);
      break;
    case TwinKind::Compartment:
      needs.minFrames = kCompartmentOpen;
      // The label must sit on exactly this frame: frame 1 jumps to "a3" by name, while the script
      // that stops there is set by number.
      needs.labels = {{"a3", kCompartmentOpen}};
      needs.children = {"d2close", "d2open"};
      needs.children.emplace_back(std::string(row.piece.child), engine::ChildKind::Clip, "",
                                  kCompartmentOpen);
      break;
    case TwinKind::Box:
      needs.minFrames = kBuiltInOpen;
      needs.labels = {{"a3", kBuiltInOpen}};
      needs.children.emplace_back(std::string(row.piece.child), engine::ChildKind::Clip, "",
                                  kBuiltInOpen);
      break;
    case TwinKind::Keypad:
      // The keypad's row has 0 for the lock it mirrors, so this branch asks for no text windows.
      needs.minFrames = 2;
      needs.children.emplace_back(std::string(row.piece.child), engine::ChildKind::Clip, "", 2);
      break;
    case TwinKind::Face:
      for (int k = 1; k <= textLockRow(row.mirrors).fields(); ++k)
        needs.children.emplace_back("txt" + std::to_string(k), engine::ChildKind::Text, "", 1);
      // A row may leave emblem slots empty: LockFace4Shut names only "star1", so its second slot
      // adds no child.
      for (std::string_view emblem : row.emblems)
        if (!emblem.empty()) needs.children.emplace_back(emblem);
      break;
  }
  return needs;
}

void bind(engine::Clip& twin, const LockTwinRow& row) {
  switch (row.kind) {
    case TwinKind::Safe:
      twin.setFrameScript(1, [&row](engine::Clip& self) {
        self.stop();
        if (stateOf(self).*row.open) self.gotoAndStop(2);
      });
      twin.setFrameScript(2, [](engine::Clip& self) { self.stop(); });
      return;
    case TwinKind::Compartment:
      // Not shown yet: it plays its opening, silently and without taking the scene's input.
      twin.setFrameScript(1, [&row](engine::Clip& self) {
        if (stateOf(self).*row.open) self.gotoAndStop("a3");
      });
      twin.setFrameScript(kCompartmentOpen, [&row](engine::Clip& self) {
        self.stop();
        // Written at the end of the run, so a copy taken away halfway plays again at its next
        // showing.
        stateOf(self).*row.open = true;
        hideTakenPiece(self, row.piece);
      });
      return;
    case TwinKind::Box:
      twin.setFrameScript(1, [&row](engine::Clip& self) {
        self.stop();
        if (stateOf(self).*row.open) self.gotoAndStop("a3");
      });
      twin.setFrameScript(kBuiltInOpen, [&row](engine::Clip& self) {
        self.stop();
        hideTakenPiece(self, row.piece);
      });
      return;
    case TwinKind::Keypad:
      twin.setFrameScript(1, [&row](engine::Clip& self) {
        self.stop();
        if (stateOf(self).*row.open) self.gotoAndStop(2);
      });
      twin.setFrameScript(2, [&row](engine::Clip& self) {
        self.stop();
        hideTakenPiece(self, row.piece);
      });
      return;
    case TwinKind::Face:
      twin.setFrameScript(1, [](engine::Clip& self) { self.stop(); });
      return;
  }
}

}  // namespace

void registerLockTwins(engine::BinderRegistry& binders) {
  for (const LockTwinRow& row : kLockTwins) {
    binders.add(std::string(row.className), needsOf(row),
                [&row](engine::Clip& clip) { bind(clip, row); });
  }
}

}  // namespace props
