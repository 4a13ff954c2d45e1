#pragma once
// The places where the player sets parts into panels: three icons on the cream wardrobe's rail,
// four stars on the plum cabinet's rail, three cat pieces on the slate board, four quarters of
// the torn sheet, and the brass cat into the board's recess.
//
// Every slot has the same timeline: frame 1 empty, frames 2 to 10 the part settling into its
// socket, frame 10 ("a3") placed. The drop sets the slot's own flag and plays it from frame 2;
// the slot blocks the scene's input from frame 2 to frame 9 and on frame 10 asks the scene
// whether its set is now complete. Shown again later, a slot goes straight to "a3" from its
// own flag, with no run and no block.
//
// One row a slot. The rows are also read by tools/cupboards and tools/slots, which draw the
// slots and write their timelines, and by whatever draws the puzzle chart: keep them plain
// data.

#include <array>
#include <span>
#include <string_view>

#include "engine/binders.hpp"
#include "world/my_var.hpp"
#include "world/scene_services.hpp"

namespace props {

using Flag = bool world::MyVar::*;
// The scene's completion check of a set (`checkfun1` for the icons, ...).
using SetCheck = void (world::SceneServices::*)();

// Frames every slot shares.
inline constexpr int kSlotPlacingFrom = 2;  // the drop plays from here; input blocked
inline constexpr int kSlotReleaseAt = 9;    // input given back
inline constexpr int kSlotPlaced = 10;      // "a3": at rest, placed; the set check runs here
inline constexpr int kSlotFrames = 10;

enum class PartSet { Icons, Stars, Pieces, Sheets, Animal };

struct SlotRow {
  std::string_view className;
  PartSet set;
  std::string_view view;  // the view the panel stands in
  // The slot's place under the scene, as the drop finds it ("door.door1.d1").
  std::string_view path;
  std::string_view item;  // the bar item dropped on it; the drop uses it up
  Flag held;              // set once the player holds that item
  Flag placed;            // the slot's own flag, set by the drop
  Flag setFlag;           // set when the whole set is placed; null for the animal
  SetCheck check;         // asked on frame 10 while `setFlag` is clear; null for the animal
  // The animal only: recorded on frame 10 when the slot sends its panel to the placed pose.
  Flag oneTime = nullptr;
};

using world::MyVar;
using world::SceneServices;

// clang-format off
inline constexpr std::array<SlotRow, 15> kSlots{{
    {"Symbol68copy3_958", PartSet::Icons, "f22", "door.door1.d1", "Icon1", &MyVar::icon1_Taken,
     &MyVar::icon1_hit, &MyVar::icon_hit, &SceneServices::checkfun1},
    {"Symbol69copy_959", PartSet::Icons, "f22", "door.door1.d2", "Icon2", &MyVar::icon2_Taken,
     &MyVar::icon2_hit, &MyVar::icon_hit, &SceneServices::checkfun1},
    {"Symbol70copy4_960", PartSet::Icons, "f22", "door.door1.d3", "Icon3", &MyVar::icon3_Taken,
     &MyVar::icon3_hit, &MyVar::icon_hit, &SceneServices::checkfun1},
    {"Symbol129copy4_1042", PartSet::Stars, "f36", "door.door1.d1", "Star1", &MyVar::star1_Taken,
     &MyVar::star1_hit, &MyVar::star_hit, &SceneServices::checkfun2},
    {"Symbol130copy3_1043", PartSet::Stars, "f36", "door.door1.d2", "Star2", &MyVar::star2_Taken,
     &MyVar::star2_hit, &MyVar::star_hit, &SceneServices::checkfun2},
    {"__1044", PartSet::Stars, "f36", "door.door1.d3", "Star3", &MyVar::star3_Taken,
     &MyVar::star3_hit, &MyVar::star_hit, &SceneServices::checkfun2},
    {"Symbol131copy3_1045", PartSet::Stars, "f36", "door.door1.d4", "Star4", &MyVar::star4_Taken,
     &MyVar::star4_hit, &MyVar::star_hit, &SceneServices::checkfun2},
    {"Symbol125copy3_1036", PartSet::Pieces, "f35", "door.door1.d1", "Piece1", &MyVar::piece1_Taken,
     &MyVar::piece1_hit, &MyVar::piece_hit, &SceneServices::checkfun3},
    {"Symbol124copy2_1034", PartSet::Pieces, "f35", "door.door1.d2", "Piece2", &MyVar::piece2_Taken,
     &MyVar::piece2_hit, &MyVar::piece_hit, &SceneServices::checkfun3},
    {"Symbol123copy3_1032", PartSet::Pieces, "f35", "door.door1.d3", "Piece3", &MyVar::piece3_Taken,
     &MyVar::piece3_hit, &MyVar::piece_hit, &SceneServices::checkfun3},
    {"Symbol104copy3_987", PartSet::Sheets, "f30", "door.d1", "Sheet1", &MyVar::sheet1_Taken,
     &MyVar::sheet1_hit, &MyVar::sheet_hit, &SceneServices::checkfun4},
    {"Symbol106copy4_989", PartSet::Sheets, "f30", "door.d2", "Sheet2", &MyVar::sheet2_Taken,
     &MyVar::sheet2_hit, &MyVar::sheet_hit, &SceneServices::checkfun4},
    {"Symbol100copy4_983", PartSet::Sheets, "f30", "door.d3", "Sheet3", &MyVar::sheet3_Taken,
     &MyVar::sheet3_hit, &MyVar::sheet_hit, &SceneServices::checkfun4},
    {"Symbol102copy4_985", PartSet::Sheets, "f30", "door.d4", "Sheet4", &MyVar::sheet4_Taken,
     &MyVar::sheet4_hit, &MyVar::sheet_hit, &SceneServices::checkfun4},
    // The brass cat comes out of the piece board once the three pieces are in.
    {"Symbol303_1049", PartSet::Animal, "f37", "door.door1.d1", "Animal", &MyVar::piece_hit,
     &MyVar::animal_hit, nullptr, nullptr, &MyVar::aaa},
}};
// clang-format on

// The slots of one set, in slot order.
std::span<const SlotRow> slotsOf(PartSet set);

// The copies of the icon slots on the wardrobe's twin across the room: the same frames, read
// from the same flags, but never played; they only show the placed icon.
struct PassiveSlotRow {
  std::string_view className;
  std::string_view mirrors;  // the class of the slot it copies
  Flag placed;
};

inline constexpr std::array<PassiveSlotRow, 3> kPassiveSlots{{
    {"Symbol68copy2_440", "Symbol68copy3_958", &MyVar::icon1_hit},
    {"Symbol69copy2_442", "Symbol69copy_959", &MyVar::icon2_hit},
    {"Symbol70copy_444", "Symbol70copy4_960", &MyVar::icon3_hit},
}};

// The two panels of the item views that are slots' parents and play a run of their own.
//
// The sheet panel of "f30" holds the four sheet slots `d1`..`d4` and the drop area `hit`.
// Frame 1 while the sheet is in pieces; played from frame 2 by the set check, it mends the
// sheet, blocking input from frame 2 to `releaseAt`, and rests on "a3".
struct SheetPanelRow {
  std::string_view className;
  std::string_view view;
  Flag done;      // the set flag; shown with it set, the panel rests on "a3" at once
  int releaseAt;  // the frame that gives input back
  int mended;     // the last frame, "a3"
};
inline constexpr SheetPanelRow kSheetPanel{"Symbol28copy8_982", "f30", &MyVar::sheet_hit, 18, 19};

// The board of "f37" holds the animal slot in `door1` and the drop area `hit`. Frame 1 waits
// for the cat; frame 2, where the animal slot sends it, shows the word it reveals. The scene
// takes the animal only while the board is on frame 1.
struct AnimalPanelRow {
  std::string_view className;
  std::string_view view;
  Flag done;
  int placedFrame;
};
inline constexpr AnimalPanelRow kAnimalPanel{"Symbol28copy10_1047", "f37", &MyVar::animal_hit, 2};

// The slots, their passive copies and the two panels.
void registerSlots(engine::BinderRegistry& binders);

}  // namespace props
