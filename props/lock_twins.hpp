#pragma once
// The copies of the code locks seen from across the room: the wall safe and the safe's
// compartment, the red wall box and the ochre strongbox on their walls, the niche of the
// numbered keypad on wall "f1" (the keypad itself is part of the wall's picture), and the face
// of the letter lock of cupboard 2 on its door as the cupboard swings and on the cupboard's
// own copy.
// They take no input, make no sound and never block the scene: they only show, from the world
// state, how the player left the lock. The safe's compartment copy plays its opening once, the
// first time it is shown after the safe was solved, as the compartment itself would.
//
// One row a copy; read by tools/locks, which draws them, and by whatever draws the puzzle
// chart: keep them plain data.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "props/text_locks.hpp"

namespace props {

enum class TwinKind {
  // Frame 1 stops; shown with `open` set it goes to frame 2, where the compartment copy stands.
  Safe,
  // Frame 1 passes on to the opening run unless `open` is set; "a3" stops, records `open` and
  // hides the piece once taken.
  Compartment,
  // Frame 1 stops, or goes to "a3" with `open` set; "a3" hides the piece once taken.
  Box,
  // Frame 1 stops: a picture with inert windows.
  Face,
  // Frame 1 stops, or goes to frame 2 with `open` set; frame 2 hides the piece once taken.
  Keypad,
};

struct LockTwinRow {
  std::string_view className;
  std::string_view symbol;  // its timeline
  TwinKind kind = TwinKind::Face;
  int mirrors = 0;        // the lock it copies
  Flag open = nullptr;    // Safe: the lock's flag; Compartment: the compartment's; Box: the lock's
  LockPiece piece{};      // Compartment, Box
  std::string_view wall;  // where it stands: a wall, or the clip that carries it
  // Face: the little engravings on the plate of what the cupboard holds, by instance name.
  std::array<std::string_view, 2> emblems{};
};

using world::MyVar;

// clang-format off
inline constexpr std::array<LockTwinRow, 8> kLockTwins{{
    {"Symbol110copy_285", "LockTwin1", TwinKind::Safe, 1, &MyVar::n32aopen, {}, "f1"},
    {"Symbol111copy_286", "LockTwin1Compartment", TwinKind::Compartment, 1, &MyVar::n32aopen1,
     kSafeCompartment.piece, "LockTwin1"},
    {"Symbol114copy6_329", "LockTwin2", TwinKind::Box, 2, &MyVar::b17open, kTextLocks[1].piece,
     "f2"},
    {"Symbol117copy2_289", "LockTwin3", TwinKind::Box, 3, &MyVar::ck2open, kTextLocks[2].piece,
     "f1"},
    // The keypad's niche on the wall, with the sun icon's copy in it once the keypad is open.
    {"KeypadWallCopy", "LockTwinKeypad", TwinKind::Keypad, 0, &MyVar::dgnopen,
     {"icon1", "Icon1", &MyVar::icon1_Taken}, "f1"},
    // The face of cupboard 2's letter lock: on the cupboard's door once the lock has gone with
    // its frame 1, and on the cupboard's copy on wall "f2" shut and swinging.
    {"Symbol26copy4_802", "LockFace4", TwinKind::Face, 4, nullptr, {}, "Cupboard2"},
    {"Symbol26copy5_797", "LockFace4Shut", TwinKind::Face, 4, nullptr, {}, "CupboardTwin2",
     {"star1"}},
    {"Symbol26copy_310", "LockFace4Open", TwinKind::Face, 4, nullptr, {}, "CupboardTwin2",
     {"sheet1", "star1"}},
}};
// clang-format on

void registerLockTwins(engine::BinderRegistry& binders);

}  // namespace props
