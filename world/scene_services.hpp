#pragma once
// The one door from a prop clip to the game scene it stands in. A prop finds the nearest owner
// above it at the moment it acts (`ownerOf<SceneServices>(prop)`), never when it is bound: a
// prop may be created before its view is entered, and the scene may be replaced between
// visits. Props read and write the world state through it and know nothing else of the scene.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/clip.hpp"
#include "world/my_var.hpp"

namespace world {

// Blocks and unblocks input for whatever owns the prop: the whole game scene, or a puzzle
// with its own block (the number box, whose wheels block only the box). One flag, not a
// count: one EnabledFunc() undoes any number of DisabledFunc() calls.
class InputBlock {
 public:
  virtual ~InputBlock() = default;
  virtual void DisabledFunc() = 0;
  virtual void EnabledFunc() = 0;
};

// What a dial reports to when it comes to rest: the puzzle it belongs to (or the scene, for
// the colour wheels), which tests whether the combination is right.
class PuzzleCheck {
 public:
  virtual ~PuzzleCheck() = default;
  virtual void check_Fun() = 0;
};

class SceneServices : public InputBlock {
 public:
  // The player's progress, for the whole run.
  virtual MyVar& myVar() = 0;

  // An inventory item of the bar by instance name (`Paper`, `Star1`, ...). The caller shows
  // or hides it; an unknown name is a programming error.
  virtual engine::Clip& item(std::string_view name) = 0;
  // Appends the item to the bar's arrival list and lays the bar out.
  virtual void andInvFunc(engine::Clip& item) = 0;
  // Takes the item out of the arrival list and closes the gap.
  virtual void invSpliceFun(engine::Clip& item) = 0;
  // A bar item a lock, puzzle or slot has used up: hidden, and out of the bar for good.
  void useUp(engine::Clip& used) {
    used.setVisible(false);
    invSpliceFun(used);
  }
  void useUp(std::string_view name) { useUp(item(name)); }

  // The set checks, called by a slot when its placing animation ends: icons, stars, pieces,
  // sheets. Each completes its set when all its parts are placed.
  virtual void checkfun1() = 0;
  virtual void checkfun2() = 0;
  virtual void checkfun3() = 0;
  virtual void checkfun4() = 0;

  // Plays an effect by name at the effect volume.
  virtual void playSound(const std::string& soundId) = 0;
  // Ends the game: the clock stops and the congratulations screen follows.
  virtual void callCong() = 0;

  // Sends the scene to a view by label ("f2"), running the view's frame script at once.
  virtual void goToView(std::string_view label) = 0;
  // Back to the view the current item view was opened from (`cframe`).
  virtual void goToCframe() = 0;

  // The sheet picture of the sheet clue view, which the rotation puzzle hides once solved.
  virtual engine::DisplayObject& sheet() = 0;
};

// The nearest owner of kind T above `prop` (its own clip included). A prop that stands
// outside every owner of that kind is a programming error, reported with its path.
template <class T>
T& ownerOf(const engine::Clip& prop) {
  if (T* found = prop.findAbove<T>()) return *found;
  throw std::logic_error(prop.path() + " stands outside its owner");
}

// The clip `prop` stands on: the holder that takes it away, the keypad its mechanism belongs
// to. A prop placed anywhere else is a programming error, reported with its path.
inline engine::Clip& holderOf(const engine::Clip& prop) {
  engine::Container* parent = prop.parent();
  engine::Clip* holder = parent ? parent->asClip() : nullptr;
  if (!holder) throw std::logic_error(prop.path() + " stands on no holder");
  return *holder;
}

// The world state of the game `prop` stands in.
inline MyVar& stateOf(const engine::Clip& prop) {
  return ownerOf<SceneServices>(prop).myVar();
}

}  // namespace world
