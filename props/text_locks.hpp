#pragma once
// The eight code locks with a row of one-character windows: the wall safe, the red wall box and
// the ochre strongbox (each with a compartment behind its code), and the plates on the doors of
// cupboards 2, 7, 8 and 11 (and on the copy of cupboard 7 seen on wall "f3").
//
// A lock takes its code only once the player has done the step that gives the clue (`needs`);
// before that the right code is as good as a wrong one. Typing a character moves on to the next
// empty window; tapping a window empties it for retyping. The right code sets the lock's flag,
// may use up the item that gave the clue, blocks the scene's input and, 500 ms later, opens what
// the lock guards. Shown again, a solved lock goes straight to its solved pose without a sound.
//
// One row a lock. The rows are also read by tools/locks and tools/cupboards, which draw the
// locks and write their timelines, and by whatever draws the puzzle chart: keep them plain
// data.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "world/my_var.hpp"

namespace props {

using Flag = bool world::MyVar::*;

// What a solved lock opens, 500 ms after the code was accepted.
enum class LockOpening {
  // The lock goes to its frame 2 and stops there; that frame holds the compartment, which
  // plays its own opening. Frame 2 gives input back.
  Compartment,
  // The lock plays its own frames 2 to 9, the compartment built into it; frame 9 gives input
  // back and frame 10 ("a3") offers the piece.
  BuiltIn,
  // The container the lock sits on plays its opening from frame 2; the container's run gives
  // input back.
  Container,
  // The wall copy of a container the lock sits on plays its opening from frame 2. The copy's
  // run has no step of its own that gives input back, so the lock adds one to its last frame.
  ContainerCopy,
};

// The piece behind a lock: what the player takes from the opened compartment.
struct LockPiece {
  std::string_view child;    // its instance name in the clip that shows it ("piece2")
  std::string_view barItem;  // the inventory item it becomes ("Piece2")
  Flag taken = nullptr;
  double scale = 1.5;  // it grows in place to this before it fades into the bar
};

struct TextLockRow {
  int number = 0;
  std::string_view className;
  std::string_view symbol;  // its timeline
  std::string_view view;    // the view it stands in
  std::string_view filter;  // the characters each window takes
  std::string_view code;    // one character a window, `txt1` first
  Flag needs = nullptr;     // null: the lock takes its code at any time
  Flag sets = nullptr;      // recorded the moment the code is accepted
  std::string_view usesUp;  // the bar item it takes away when solved; empty: none
  LockOpening opening = LockOpening::Container;
  int container = 0;  // Container, ContainerCopy: the container it opens (its catalogue number)
  LockPiece piece{};  // Compartment, BuiltIn: the piece behind it

  int fields() const { return static_cast<int>(code.size()); }
  bool opensContainer() const {
    return opening == LockOpening::Container || opening == LockOpening::ContainerCopy;
  }
};

// Frames of the locks with a compartment built in (the red box and the strongbox).
inline constexpr int kBuiltInRunFrom = 2;
inline constexpr int kBuiltInReleaseAt = 9;  // input given back
inline constexpr int kBuiltInOpen = 10;      // "a3": open, the piece offered
inline constexpr double kOpeningDelayMs = 500;

using world::MyVar;

// clang-format off
inline constexpr std::array<TextLockRow, 8> kTextLocks{{
    {1, "Symbol110copy_1026", "Lock1", "f32", "A-Z, 0-9", "32A", &MyVar::puzrot, &MyVar::n32aopen,
     "", LockOpening::Compartment, 0, {"piece1", "Piece1", &MyVar::piece1_Taken, 2}},
    {2, "Symbol114copy5_1028", "Lock2", "f33", "A-Z , 0-9", "B17", &MyVar::puzrot,
     &MyVar::b17open, "", LockOpening::BuiltIn, 0, {"piece2", "Piece2", &MyVar::piece2_Taken, 1.5}},
    {3, "Symbol117_1029", "Lock3", "f34", "A-Z , 0-9", "CK2", &MyVar::puzrot, &MyVar::ck2open, "",
     LockOpening::BuiltIn, 0, {"piece3", "Piece3", &MyVar::piece3_Taken, 1.5}},
    {4, "Symbol26copy2_794", "Lock4", "f7", "A-Z", "JAGGY", &MyVar::jaggyknow, &MyVar::jaggyopen,
     "", LockOpening::Container, 2},
    {5, "Symbol51copy2_879", "Lock5", "f14", "0-9", "52896", &MyVar::number57896open,
     &MyVar::number52896open, "Piece", LockOpening::Container, 7},
    {6, "Symbol51copy5_436", "Lock6", "f3", "0-9", "52896", nullptr, &MyVar::number52896open, "",
     LockOpening::ContainerCopy, 7},
    {7, "Symbol59copy2_943", "Lock7", "f19", "0-9", "0934", &MyVar::watchreach,
     &MyVar::number0932open, "Box2", LockOpening::Container, 8},
    {8, "Symbol90copy4_969", "Lock8", "f26", "0-9", "55", &MyVar::colorpaperopen,
     &MyVar::number55open, "Plate", LockOpening::Container, 11},
}};
// clang-format on

// The compartment behind the wall safe's door (lock 1), which stands on the lock's frame 2.
// Frame 1 passes on to the opening unless it has been shown once already; frames 2 to 10 are
// the door swinging open with input blocked; frame 11 ("a3") offers the piece.
struct CompartmentRow {
  std::string_view className;
  std::string_view twinClass;  // its copy inside the safe's copy on the wall
  Flag shown = nullptr;        // recorded on "a3": its opening has been seen once
  LockPiece piece;
};

inline constexpr int kCompartmentRunFrom = 2;
inline constexpr int kCompartmentReleaseAt = 10;
inline constexpr int kCompartmentOpen = 11;  // "a3"

inline constexpr CompartmentRow kSafeCompartment{"Symbol111copy3_1027", "Symbol111copy_286",
                                                 &MyVar::n32aopen1, kTextLocks[0].piece};

// The row of lock `number`; an unknown number is a programming error.
const TextLockRow& textLockRow(int number);

// The eight locks and the safe's compartment.
void registerTextLocks(engine::BinderRegistry& binders);

}  // namespace props
