#pragma once
// Using items: a press on an item in the bar opens its item view, places the paper clue, or
// starts a drag; a drop on the right target uses the item up; four targets take a set of
// parts and open their container once the set is complete.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/clip.hpp"
#include "engine/handle.hpp"
#include "engine/runtime.hpp"
#include "world/my_var.hpp"

namespace world {

class GameScene;

// What a press on an item in the bar does when it does not start a drag: open an item view.
// Items without a row are always dragged.
struct PressRule {
  std::string_view item;
  std::string_view view;  // the item view it opens
  bool hidesItem;         // the item leaves the bar's view while its item view shows
  // Null: the press always opens the view and the item is never dragged. Otherwise the press
  // opens the view only from another view and while this holds; else it starts a drag.
  bool (*onlyWhile)(const MyVar&) = nullptr;
  // A view in which the press lays the item down as a clue instead.
  std::string_view clueView = {};
};

// A drop target: the view, what the view's clip must show, the items it takes, where they
// land, and the flag and slot clip of each item. A drop uses its item up.
struct DropTarget {
  struct Member {
    std::string_view item;
    bool MyVar::*flag = nullptr;
    std::string_view slot;  // played from its frame 2
  };
  std::string_view view;
  std::string_view gate;  // the clip that must stand on `gateFrame` for drops to count
  int gateFrame = 1;
  std::string_view hitArea;
  std::array<Member, 4> memberTable{};
  int memberCount = 0;
  // A set: recorded once every member's flag is set, when the view's `door` opens. Null for a
  // target of one item that opens nothing by itself.
  bool MyVar::*completes = nullptr;

  std::span<const Member> members() const {
    return {memberTable.data(), static_cast<std::size_t>(memberCount)};
  }
};

// The rules and targets, as plain data for the puzzle chart.
std::span<const PressRule> pressRules();
std::span<const DropTarget> dropTargets();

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
  // A drag is running, or its return is due.
  bool inProgress() const;
  // Opens the item's own item view from the current view.
  void openItemView(engine::Clip& item, std::string_view view, bool hideItem);
  bool dropOnTarget(engine::Clip& item);
  // Completes the set that `setFlag` records when all its members are placed: block play, open
  // the view's `door` 400 ms on.
  void completeSet(bool MyVar::*setFlag);

  GameScene& scene_;
  engine::Handle<engine::Clip> curinvMc_;
  platform::Point h_;  // where the item stood in the bar when it was pressed
  engine::TimerId delayTime_ = 0;
};

}  // namespace world
