#pragma once
// Using items: a press on an item in the bar opens its item view, places the paper clue, or
// starts a drag; a drop on the right target uses the item up; four targets take a set of
// parts and open their container once the set is complete.

#include <string>

#include "engine/clip.hpp"
#include "engine/handle.hpp"
#include "engine/runtime.hpp"

namespace world {

class GameScene;

class ItemDrag {
 public:
  explicit ItemDrag(GameScene& scene) : scene_(scene) {}

  // Wires an item's press to the press rules.
  void wire(engine::Clip& item);

  void bstartdrag(engine::Clip& item);
  void bstopdrag();
  void delayFun();
  void Leave();
  void paperfun();
  void checkfun1();
  void checkfun2();
  void checkfun3();
  void checkfun4();

  engine::Clip* curinvMc() const { return curinvMc_.get(); }

 private:
  void startDrag(engine::Clip& item);
  // Opens the item's own item view from the current view.
  void openItemView(engine::Clip& item, std::string_view view, bool hideItem);
  bool dropOnTarget(engine::Clip& item);
  // Completes a set when all its flags are set: block play, open the view's `door` 400 ms on.
  void completeSet(std::initializer_list<bool> placed, bool& setFlag);

  GameScene& scene_;
  engine::Handle<engine::Clip> curinvMc_;
  platform::Point h_;  // where the item stood in the bar when it was pressed
  engine::TimerId delayTime_ = 0;
};

}  // namespace world
