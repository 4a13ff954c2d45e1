#pragma once
// The brass code plates on the doors of cupboards 2, 7, 8 and 11: how each plate is laid out
// and where it sits on its door. tools/locks draws the plates and the lock clips from these
// rows; tools/cupboards puts the lock on the door's closed frame and lets a painted copy of
// the plate (the code showing in its windows) swing with the door on every other frame, and
// on the wall copies. Both read the same rows, so the plate drawn is the plate placed.

#include <array>
#include <string>
#include <string_view>

namespace locks {

// Little pictures engraved under the windows: what the cupboard holds.
enum class Emblem { None, Star, Sheet, Moon };

struct PlateLook {
  int lock = 0;         // the lock's number (the game's lock rows)
  int container = 0;    // the cupboard whose door carries it
  double x = 0, y = 0;  // the plate's centre, in the cupboard's units (the door opening's centre)
  int windows = 0;
  double windowW = 0, windowH = 0, gap = 0, margin = 0;
  double fontSize = 0;  // of the characters typed into the windows
  std::array<Emblem, 2> emblems{};

  double width() const { return 2 * margin + windows * windowW + (windows - 1) * gap; }
  double emblemRow() const { return emblems[0] == Emblem::None ? 0 : windowH * 0.5; }
  double height() const {
    return 2 * margin + windowH + (emblemRow() > 0 ? emblemRow() + margin * 0.5 : 0);
  }
  // The plate's picture: its top left relative to the plate's centre, with room for the shadow
  // below and to the right.
  double artX() const { return -width() / 2 - 1; }
  double artY() const { return -height() / 2 - 1; }
  double artW() const { return width() + 4; }
  double artH() const { return height() + 5; }
  // A window's top left, relative to the plate's centre; k from 1.
  double windowX(int k) const { return -width() / 2 + margin + (k - 1) * (windowW + gap); }
  double windowY() const { return -height() / 2 + margin; }
};

// clang-format off
inline constexpr std::array<PlateLook, 4> kDoorPlates{{
    {4, 2, 0, -82, 5, 20, 30, 2, 4, 18, {Emblem::Star, Emblem::Sheet}},
    {5, 7, 0, -6, 5, 26, 36, 4, 8, 24, {Emblem::Star, Emblem::Sheet}},
    {7, 8, 0, -85, 4, 22, 32, 3, 6, 20, {Emblem::Moon, Emblem::None}},
    {8, 11, 0, -82, 2, 28, 38, 4, 8, 26, {Emblem::Star, Emblem::Sheet}},
}};
// clang-format on

// Lock 6 is lock 5's twin on the wall copy of cupboard 7: the same plate.
inline constexpr int kCopyLock = 6;
inline constexpr int kCopyLockContainer = 7;

inline const PlateLook* doorPlate(int container) {
  for (const PlateLook& p : kDoorPlates)
    if (p.container == container) return &p;
  return nullptr;
}

// Names the two tools share.
inline std::string lockSymbol(int lock) {
  return "Lock" + std::to_string(lock);
}
// The plate as the lock clip shows it (empty windows, no engravings: the clip places those),
// the whole face with empty windows (a copy of the lock that is not solved), and the whole face
// with the code painted in its windows (the lock solved, the door swinging).
inline std::string plateArt(int lock) {
  return "lock" + std::to_string(lock) + "_plate.svg";
}
inline std::string faceArt(int lock) {
  return "lock" + std::to_string(lock) + "_face.svg";
}
inline std::string paintedFaceArt(int lock) {
  return "lock" + std::to_string(lock) + "_face_code.svg";
}

}  // namespace locks
