/*
 * Binds the code locks and the wall safe's compartment to clips, one binder for each row of
 * `kTextLocks` and one for the compartment. Entering frame 1 either arms the windows or, with the
 * lock's flag already set, takes the solved pose. Each typed character passes through `changed`,
 * which moves the focus and compares the whole code; a match runs `solve`, and the delayed `open`
 * then starts a run on the lock or on its holder. Input is blocked from `solve` on, so each kind
 * of opening has to reach a frame that gives it back. The callbacks hold references to the rows,
 * which works because the tables are static data.
 */
#include "props/text_locks.hpp"

#include <cctype>
#include <stdexcept>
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

using engine::EventType;
using engine::TextField;
using world::holderOf;
using world::ownerOf;
using world::SceneServices;
using world::stateOf;

constexpr const char* kChangeHandler = "txtChange";
constexpr const char* kFocusHandler = "txtFocus";

std::string fieldName(int k) {
  return "txt" + std::to_string(k);
}

// The lock is const here but the window it returns is not: callers change text, handlers and focus
// through it. Windows count from 1, as in `txt1`.
TextField& field(const engine::Clip& lock, int k) {
  return lock.needAs<TextField>(fieldName(k));
}

// Letters match in either case, digits and the rest exactly.
bool sameCharacter(const std::string& typed, char wanted) {
  // An empty window has size 0 and so never matches, which lets `codeStands` run on a half-filled
  // row.
  if (typed.size() != 1) return false;
  auto upper = [](char c) {
    // The cast to unsigned char is needed because `std::toupper` is undefined for negative values,
    // which a plain char can hold.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  return upper(typed[0]) == upper(wanted);
}

bool codeStands(const engine::Clip& lock, const TextLockRow& row) {
  for (int k = 1; k <= row.fields(); ++k) {
    // Windows count from 1 and the code from 0: for "CK2", `txt3` is held against `code[2]`, the
    // '2'.
    if (!sameCharacter(field(lock, k).text(), row.code[static_cast<std::size_t>(k - 1)]))
      return false;
  }
  return true;
}

// The first empty window from k on, then from the first on; none when every window is filled.
TextField* nextEmpty(const engine::Clip& lock, const TextLockRow& row, int k) {
  // The search starts at k itself, so a window that has just been emptied keeps the focus. With
  // five windows, k = 4 and only 2 empty, it tries 4 and 5, then 1, and returns 2.
  for (int i = k; i <= row.fields(); ++i) {
    if (field(lock, i).text().empty()) return &field(lock, i);
  }
  for (int i = 1; i < k; ++i) {
    if (field(lock, i).text().empty()) return &field(lock, i);
  }
  return nullptr;
}

// Offers the piece for a tap, or hides it if it was taken on an earlier visit. The tap handler
// keeps `owner`, `child` and `piece` by reference, so `piece` must come from the static rows and
// not from a temporary.
void armPiece(engine::Clip& owner, const LockPiece& piece) {
  engine::DisplayObject& child = owner.need(piece.child);
  if (stateOf(owner).*piece.taken) {
    child.setVisible(false);
    return;
  }
  // The same name, "piece1Fun" for "piece1", goes into the pick-up as `tapHandler`, so the two
  // must stay equal.
  std::string handler = std::string(piece.child) + "Fun";
  engine::armTap(child, handler, [&owner, &child, &piece, handler] {
    PickUp pick;
    pick.owner = &owner;
    pick.item = &child;
    pick.tapHandler = handler;
    pick.barItem = std::string(piece.barItem);
    pick.taken = piece.taken;
    pick.flyTo = inPlace(piece.scale);
    pickUp(std::move(pick));
  });
}

// Runs after the delay with input still blocked. The first two openings move the lock itself, the
// other two move the clip it sits on.
void open(engine::Clip& lock, const TextLockRow& row) {
  switch (row.opening) {
    case LockOpening::Compartment:
      lock.gotoAndStop(2);
      return;
    case LockOpening::BuiltIn:
      // Playing from 2 passes frame 9, which gives input back, before it stops on 10. A jump
      // straight to "a3" would leave input blocked here.
      lock.gotoAndPlay(kBuiltInRunFrom);
      return;
    case LockOpening::Container:
      holderOf(lock).gotoAndPlay(2);
      return;
    case LockOpening::ContainerCopy:
      // The copy gives input back at the end of its run, as its container does.
      holderOf(lock).gotoAndPlay(2);  // the lock stands on frame 1 only: it is gone after this
      return;
  }
}

// Called once the code matches. The flag is set before the delay, so a lock entered again from
// then on counts as solved even if the opening has not been seen.
void solve(engine::Clip& lock, const TextLockRow& row) {
  SceneServices& scene = ownerOf<SceneServices>(lock);
  scene.playSound("correct");
  if (!row.usesUp.empty()) scene.useUp(row.usesUp);
  for (int k = 1; k <= row.fields(); ++k) {
    TextField& window = field(lock, k);
    // The handlers come off along with the input, so no later change or focus can reach `changed`
    // or empty a window while the opening is pending.
    window.setInput(false);
    window.setTabEnabled(false);
    window.off(EventType::Change, kChangeHandler);
    window.off(EventType::FocusIn, kFocusHandler);
  }
  scene.myVar().*row.sets = true;
  scene.DisabledFunc();
  lock.runtime().after(&lock, kOpeningDelayMs, [&lock, &row] { open(lock, row); });
}

void changed(engine::Clip& lock, const TextLockRow& row, int k, const LockSigns& signs) {
  SceneServices& scene = ownerOf<SceneServices>(lock);
  scene.playSound("type");
  // Only an empty window may receive the focus, since the FocusIn handler wipes whatever the
  // window holds. Null means that the row is full.
  TextField* empty = nextEmpty(lock, row, k);
  lock.runtime().setFocus(empty);
  // Until `needs` is set, a full row holding the right code falls through to the wrong sign. Lock
  // 6 has no `needs` and is always allowed.
  bool allowed = !row.needs || scene.myVar().*row.needs;
  if (allowed && codeStands(lock, row)) {
    solve(lock, row);
  } else if (!empty) {
    signs.wrong();  // every window filled, and not the code (or not yet its time)
  }
}

// `signs` is copied into each handler because the original is a local of `enterClosed` and is gone
// when the player types.
void arm(engine::Clip& lock, const TextLockRow& row, const LockSigns& signs) {
  for (int k = 1; k <= row.fields(); ++k) {
    TextField& window = field(lock, k);
    window.setRestrict(row.filter);
    window.setMaxChars(1);
    window.setTabIndex(k);
    window.setTabEnabled(true);
    window.setInput(true);
    window.on(EventType::Change, kChangeHandler,
              [&lock, &row, k, signs](engine::Event&) { changed(lock, row, k, signs); });
    // Tapped (or tabbed to), a window gives up its character for retyping.
    window.on(EventType::FocusIn, kFocusHandler, [&window](engine::Event&) { window.setText(""); });
  }
  // Focus comes last, once the handlers are on, so the first window is ready for typing.
  lock.runtime().setFocus(&field(lock, 1));
}

void enterClosed(engine::Clip& lock, const TextLockRow& row) {
  lock.stop();
  LockSigns signs(lock, row.needs);
  // Locks 5 and 6 share one flag, so solving either makes the other enter as solved.
  if (!(stateOf(lock).*row.sets)) {
    arm(lock, row, signs);
    return;
  }
  switch (row.opening) {
    case LockOpening::Compartment:
      lock.gotoAndStop(2);
      return;
    case LockOpening::BuiltIn:
      // Jumping to frame 10 skips the release on frame 9, which is fine because nothing on this
      // path has blocked input.
      lock.gotoAndStop("a3");
      return;
    case LockOpening::Container:
    case LockOpening::ContainerCopy:
      return;  // the container has gone to its open pose, or is about to
  }
}

// States what the clip must contain for the scripts below to work. The container kinds ask only
// for the windows, since their opening happens on the holder.
engine::BinderNeeds needsOf(const TextLockRow& row) {
  engine::BinderNeeds needs;
  for (int k = 1; k <= row.fields(); ++k)
    needs.children.emplace_back(fieldName(k), engine::ChildKind::Text, "", 1);
  switch (row.opening) {
    case LockOpening::Compartment:
      needs.minFrames = 2;
      needs.children.emplace_back("compartment", engine::ChildKind::Clip,
                                  std::string(kSafeCompartment.className), 2);
      break;
    case LockOpening::BuiltIn:
      needs.minFrames = kBuiltInOpen;
      needs.labels = {{"a3", kBuiltInOpen}};
      needs.children.emplace_back(std::string(row.piece.child), engine::ChildKind::Clip, "",
                                  kBuiltInOpen);
      break;
    case LockOpening::Container:
    case LockOpening::ContainerCopy:
      break;
  }
  return needs;
}

void bind(engine::Clip& lock, const TextLockRow& row) {
  lock.setFrameScript(1, [&row](engine::Clip& self) { enterClosed(self, row); });
  if (row.opening == LockOpening::Compartment) {
    lock.setFrameScript(2, [](engine::Clip& self) {
      // Reached both from `open` and from `enterClosed` on a solved lock, so input is given back
      // in either case.
      self.stop();
      ownerOf<SceneServices>(self).EnabledFunc();
    });
  } else if (row.opening == LockOpening::BuiltIn) {
    lock.setFrameScript(kBuiltInReleaseAt,
                        [](engine::Clip& self) { ownerOf<SceneServices>(self).EnabledFunc(); });
    lock.setFrameScript(kBuiltInOpen, [&row](engine::Clip& self) {
      self.stop();
      armPiece(self, row.piece);
    });
  }
}

void bindCompartment(engine::Clip& clip) {
  clip.setFrameScript(1, [](engine::Clip& self) {
    // Without the flag there is no stop, and the clip plays on into the run at frame 2.
    if (stateOf(self).*kSafeCompartment.shown) self.gotoAndStop("a3");
  });
  clip.setFrameScript(kCompartmentRunFrom, [](engine::Clip& self) {
    SceneServices& scene = ownerOf<SceneServices>(self);
    scene.DisabledFunc();
    scene.playSound("door");
  });
  clip.setFrameScript(kCompartmentReleaseAt,
                      [](engine::Clip& self) { ownerOf<SceneServices>(self).EnabledFunc(); });
  clip.setFrameScript(kCompartmentOpen, [](engine::Clip& self) {
    self.stop();
    // Recorded on arrival, not at the start of the run: a run cut short is played again at the
    // next visit.
    stateOf(self).*kSafeCompartment.shown = true;
    armPiece(self, kSafeCompartment.piece);
  });
}

}  // namespace

const TextLockRow& textLockRow(int number) {
  // Looks up by the row's own number, not its place in the table, where lock 1 stands at index 0.
  for (const TextLockRow& row : kTextLocks) {
    if (row.number == number) return row;
  }
  throw std::invalid_argument("there is no lock " + std::to_string(number));
}

void registerTextLocks(engine::BinderRegistry& binders) {
  for (const TextLockRow& row : kTextLocks) {
    binders.add(std::string(row.className), needsOf(row),
                [&row](engine::Clip& clip) { bind(clip, row); });
  }
  engine::BinderNeeds needs;
  needs.minFrames = kCompartmentOpen;
  needs.labels = {{"a3", kCompartmentOpen}};
  needs.children = {
      {std::string(kSafeCompartment.piece.child), engine::ChildKind::Clip, "", kCompartmentOpen},
      "d2close",
      "d2open"};
  binders.add(std::string(kSafeCompartment.className), std::move(needs), bindCompartment);
}

}  // namespace props
