#pragma once
// The numbered keypad: 26 keys `b1`..`b26`, each with its number `num`, of which the first three
// taps of a visit count. Keys 13, 15 and 25 in this order, once the player has seen the poster
// that gives them, set off the mechanism `enter` 500 ms later; at the end of its run the keypad
// opens on its frame 2 and offers the icon inside. Any other first three taps leave it shut for
// the rest of the visit (its lamp goes dark, and every three taps more shake it); leaving the
// view and coming back starts a new attempt. Every key lights up for 300 ms when tapped,
// counted or not.
//
// Read by tools/locks, which draws the keypad, and by whatever draws the puzzle chart: plain data.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "props/fly_to.hpp"
#include "world/my_var.hpp"

namespace props {

using Flag = bool world::MyVar::*;

struct KeypadRow {
  std::string_view className;
  std::string_view symbol;  // its timeline
  std::string_view view;    // the close-up it stands in
  std::array<int, 3> answer{};
  Flag needs = nullptr;
  Flag sets = nullptr;  // recorded by the mechanism at the end of its run
  std::string_view enterClass;
  // The icon inside: its instance name, bar item and taken flag, and where it flies to.
  std::string_view gives;
  std::string_view barItem;
  Flag taken = nullptr;
  FlyTo flyTo;
};

inline constexpr int kKeypadKeys = 26;
inline constexpr int kKeyLitMs = 300;
// A key's frames: 1 at rest, 2 lit for a moment after a tap, 3 pushed in while held down.
inline constexpr int kKeyLitFrame = 2;
inline constexpr int kKeyHeldFrame = 3;
inline constexpr double kKeypadOpeningDelayMs = 500;
inline constexpr int kEnterRunFrom = 2;  // "click"
inline constexpr int kEnterDone = 8;     // the mechanism stops and opens the keypad

inline constexpr std::array<KeypadRow, 1> kKeypads{{
    {"jhgjhcopy5_880",
     "Keypad",
     "f16",
     {13, 15, 25},
     &world::MyVar::dgnknow,
     &world::MyVar::dgnopen,
     "Symbol294_882",
     "icon1",
     "Icon1",
     &world::MyVar::icon1_Taken,
     flyTo(-18, 0, 2)},
}};

void registerKeypad(engine::BinderRegistry& binders);

}  // namespace props
