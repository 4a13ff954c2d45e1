#pragma once
// The thirteen cupboards, boxes and hatches of the building that the player opens, empties
// and closes (numbered 1 to 5 and 7 to 14 after their flags; there is no number 6), with the
// small copies on the walls that show how each one was left.
//
// Every container clip has the same frame layout: 1 closed at rest, "a2" the first frame of
// the opening run, "a3" open at rest, "a4" the first frame of the closing run, "a5" closed
// again at rest. Neither a container nor its twin keeps state: both rebuild their pose from
// the world state each time their view is built.
//
// One row a container. The rows are also read by tools/cupboards, which draws the clips and
// writes their timelines, and by whatever draws the puzzle chart: keep them plain data.

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "engine/binders.hpp"
#include "props/fly_to.hpp"
#include "world/my_var.hpp"

namespace props {

using Flag = bool world::MyVar::*;

// What opens a container.
enum class OpenRule {
  Tap,          // a tap on its open control; `opened` records it (container 4: `number960`)
  Gated,        // its code lock or its panel plays it from frame 2 once `gate` is set
  SelfOpening,  // shown with `gate` set and `oneShot` clear, it opens by itself once
};

struct ContainerItem {
  std::string_view child;    // the item's instance name in the container ("paper")
  std::string_view barItem;  // the inventory item it becomes ("Paper")
  Flag taken = nullptr;
  FlyTo flyTo;
};

struct ContainerRow {
  int number = 0;
  std::string_view className;
  std::string_view twinClass;  // empty: no twin (container 4)
  std::string_view view;       // the close-up it stands in
  std::string_view twinWall;   // the wall its twin stands on
  int opened = 0;              // frame "a3"
  int closedAgain = 0;         // frame "a5"
  int twinClosedAgain = 0;     // frame "a5" of the twin
  OpenRule rule = OpenRule::Tap;
  Flag opener = nullptr;   // Tap: set by the first tap and read on entry
  Flag gate = nullptr;     // Gated, SelfOpening: set by the puzzle in front of it
  Flag oneShot = nullptr;  // SelfOpening: set when it starts its one opening of its own
  Flag close = nullptr;
  Flag again = nullptr;
  std::array<ContainerItem, 2> items{};
  int itemCount = 0;
  bool raiseItem = true;       // the picked-up item flies above everything else in the clip
  bool glow = true;            // the highlight glow is prepared on "a3"
  bool twinSelfOpens = false;  // the twin plays the opening itself, as its container does

  std::span<const ContainerItem> inside() const {
    return {items.data(), static_cast<std::size_t>(itemCount)};
  }
  // Every item inside has been taken; one that never held any is not emptied.
  bool allTaken(const world::MyVar& v) const {
    return itemCount > 0 &&
           std::all_of(inside().begin(), inside().end(), [&](const auto& i) { return v.*i.taken; });
  }
  bool hasOpenControl() const { return rule == OpenRule::Tap; }
  // The flag whose being set shows the twin open (or closed again).
  Flag twinOpenFlag() const {
    return rule == OpenRule::Tap ? opener : rule == OpenRule::Gated ? gate : oneShot;
  }
  // What must be set before the container can open, for the puzzle chart: nothing for the
  // tapped ones.
  Flag needs() const { return rule == OpenRule::Tap ? nullptr : gate; }
  // The flag the container sets besides its close, again and taken flags.
  Flag sets() const { return rule == OpenRule::Tap ? opener : oneShot; }
};

using world::MyVar;

// clang-format off
inline constexpr std::array<ContainerRow, 13> kContainers{{
    {1, "Symbol14copy3_485", "Symbol14copy_44", "f4", "main", 10, 20, 20,
     OpenRule::Tap, &MyVar::door1_open, nullptr, nullptr, &MyVar::door1_close, &MyVar::door1_again,
     {{{"paper", "Paper", &MyVar::paper_Taken, flyTo(-13, -11, 1.5)}}}, 1},
    {2, "Symbol25copy8_793", "Symbol25copy7_306", "f7", "f2", 10, 20, 20,
     OpenRule::Gated, nullptr, &MyVar::jaggyopen, nullptr, &MyVar::door2_close, &MyVar::door2_again,
     {{{"star1", "Star1", &MyVar::star1_Taken, flyTo(-13, -11, 1.5)},
       {"sheet1", "Sheet1", &MyVar::sheet1_Taken, flyTo(-13, -11, 1.5)}}}, 2},
    {3, "Symbol27copy_804", "Symbol27copy2_423", "f8", "f3", 7, 15, 15,
     OpenRule::Tap, &MyVar::door3_open, nullptr, nullptr, &MyVar::door3_close, &MyVar::door3_again,
     {{{"box", "Box", &MyVar::box_Taken, flyTo(4.45, 4.75, 1)}}}, 1},
    {4, "Symbol7copy8_809", "", "f10", "", 13, 27, 0,
     OpenRule::Tap, &MyVar::number960, nullptr, nullptr, &MyVar::door4_close, &MyVar::door4_again,
     {}, 0, true, false},
    {5, "Symbol31copy2_821", "Symbol31copy4_317", "f10", "f2", 8, 17, 17,
     OpenRule::SelfOpening, nullptr, &MyVar::number960open, &MyVar::number960open1,
     &MyVar::door5_close, &MyVar::door5_again,
     {{{"piece", "Piece", &MyVar::piece_Taken, inPlace()}}}, 1},
    {7, "Symbol50_878", "Symbol50copy_431", "f14", "f3", 12, 26, 26,
     OpenRule::Gated, nullptr, &MyVar::number52896open, nullptr, &MyVar::door7_close,
     &MyVar::door7_again,
     {{{"star2", "Star2", &MyVar::star2_Taken, flyTo(-22, -22, 1.5)},
       {"sheet2", "Sheet2", &MyVar::sheet2_Taken, flyTo(-22, -22, 1.5)}}}, 2, false},
    {8, "Symbol58copy_942", "Symbol58copy_267", "f19", "f1", 11, 22, 22,
     OpenRule::Gated, nullptr, &MyVar::number0932open, nullptr, &MyVar::door8_close,
     &MyVar::door8_again,
     {{{"icon2", "Icon2", &MyVar::icon2_Taken, inPlace()}}}, 1},
    {9, "Symbol66copy3_956", "Symbol66copy4_438", "f22", "f3", 11, 22, 22,
     OpenRule::Gated, nullptr, &MyVar::icon_hit, nullptr, &MyVar::door9_close, &MyVar::door9_again,
     {{{"colorpaper", "Colorpaper", &MyVar::colorpaper_Taken, inPlace()},
       {"key", "Key", &MyVar::key_Taken, inPlace()}}}, 2},
    {10, "Symbol73copy_964", "Symbol73copy_271", "f24", "f1", 10, 22, 22,
     OpenRule::Tap, &MyVar::door10_open, nullptr, nullptr, &MyVar::door10_close,
     &MyVar::door10_again,
     {{{"plate", "Plate", &MyVar::plate_Taken, flyTo(-47, -17, 1.2)}}}, 1},
    {11, "Symbol89copy2_968", "Symbol89copy_51", "f26", "main", 11, 21, 21,
     OpenRule::Gated, nullptr, &MyVar::number55open, nullptr, &MyVar::door11_close,
     &MyVar::door11_again,
     {{{"star3", "Star3", &MyVar::star3_Taken, inPlace()},
       {"sheet3", "Sheet3", &MyVar::sheet3_Taken, inPlace()}}}, 2},
    {12, "Symbol91_970", "Symbol91copy2_326", "f27", "f2", 11, 21, 21,
     OpenRule::Tap, &MyVar::door12_open, nullptr, nullptr, &MyVar::door12_close,
     &MyVar::door12_again,
     {{{"lock", "Lock", &MyVar::lock_Taken, inPlace()}}}, 1},
    {13, "Symbol97copy_981", "Symbol97copy2_458", "f29", "f3", 9, 19, 19,
     OpenRule::SelfOpening, nullptr, &MyVar::lock1_hit, &MyVar::lock2_hit, &MyVar::door13_close,
     &MyVar::door13_again,
     {{{"star4", "Star4", &MyVar::star4_Taken, inPlace()},
       {"sheet4", "Sheet4", &MyVar::sheet4_Taken, inPlace()}}}, 2, true, true, true},
    {14, "Symbol126copy2_1040", "Symbol126copy4_464", "f36", "f3", 11, 22, 20,
     OpenRule::Gated, nullptr, &MyVar::star_hit, nullptr, &MyVar::door14_close,
     &MyVar::door14_again,
     {{{"board", "Board", &MyVar::board_Taken, inPlace()}}}, 1},
}};
// clang-format on

// The row of container `number`; an unknown number is a programming error.
const ContainerRow& containerRow(int number);

void registerContainers(engine::BinderRegistry& binders);

// The items of `row` already taken are not drawn in `clip`, the container or its twin.
void hideTakenItems(engine::Clip& clip, const ContainerRow& row);

}  // namespace props
