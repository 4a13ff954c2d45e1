#pragma once
// Things that happen by themselves the first time the player sees them, and then stay done: the
// clue papers unfolding, the piece turning over, the watch stopping (reveals); the box lid, the
// pouch flap, the keyhole cover and the number box's cover coming open (openings). Each plays
// with input blocked and records in its flag that it has played; every later showing is the end
// pose at once. A view left before the flag is written plays it again next time.
//
// An opening stands on frame 1 of a holder clip (frame 1 closed, frame 2 open): it plays
// whenever the holder is on frame 1, and at its end sends the holder to frame 2, where what it
// opened stands.
//
// Plain data: tools/propclips writes the clips' timelines from these rows.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "props/containers.hpp"

namespace props {

struct RevealRow {
  std::string_view className = {};
  std::string_view view = {};
  Flag done = nullptr;
  int blockAt = 2;
  int releaseAt = 0;
  int endFrame = 0;  // stops and records `done`; the end pose "a3"
  std::string_view sound = {};
  int soundAt = 0;  // 0: silent
  // Set before the reveal can be seen at all: it stands on the end pose of the prop that
  // records it. Null: it plays on its view's first showing.
  Flag after = nullptr;
};

// clang-format off
inline constexpr std::array<RevealRow, 5> kReveals{{
    // The paper unfolds: three symbols.
    {"Symbol20copy_487", "f5", &MyVar::paper_hit, 2, 10, 11},
    // The red envelope opens: five wheels and their digits.
    {"Symbol40copy4_828", "f12", &MyVar::redpaper_hit, 2, 9, 10, "paper", 2},
    // The wooden tag turns over: the number on its back.
    {"Symbol41copy8_864", "f13", &MyVar::reach, 2, 31, 32},
    // The watch in the tin runs down and stops at its time.
    {"Symbol54copy2_938", "f18", &MyVar::watchreach, 2, 9, 10, "", 0, &MyVar::watch},
    // The colour card unfolds: four patches with their symbols.
    {"Symbol72copy_962", "f23", &MyVar::colorpaper_hit, 2, 10, 11},
}};
// clang-format on

struct OpeningRow {
  std::string_view openingClass = {};
  std::string_view holderClass = {};
  std::string_view view = {};
  Flag done = nullptr;
  int endFrame = 10;              // stops and records `done`
  int releaseAt = 0;              // 0: the holder releases input on arrival at its frame 2
  double delayMs = 0;             // from the end of the opening to the holder's frame 2
  bool holderIsPuzzle = false;    // the holder has a behaviour of its own (the number box)
  std::string_view opens = {};    // the class of the prop on the holder's frame 2, if one
  std::string_view opensAs = {};  // its instance name there
  bool dropArea = false;          // the holder's frame 2 takes a drop on its `hit`
};

// clang-format off
inline constexpr std::array<OpeningRow, 4> kOpenings{{
    // The box's lid lifts on three dice; the box shows open only half a second later.
    {"Symbol30copy_806", "Symbol28copy2_805", "f9", &MyVar::box_hit, 10, 0, 500, false},
    // The pouch's flap lifts on what is inside.
    {"Symbol65copy2_946", "Symbol28copy4_945", "f21", &MyVar::box3_hit, 10, 0, 0, false,
     "Symbol61copy_948", "door"},
    // The keyhole cover of the lock box swings aside; the key can go in from then on.
    {"Symbol94copy_972", "Symbol28copy7_971", "f28", &MyVar::lock_hit, 10, 0, 300, false,
     "Symbol94copy4_974", "door", true},
    // The number box's cover slides up on its wheels.
    {"Symbol41copy_832", "Symbol28copy_831", "f14", &MyVar::piecebox_hit, 10, 9, 0, true},
}};
// clang-format on

void registerReveals(engine::BinderRegistry& binders);
void registerOpenings(engine::BinderRegistry& binders);

}  // namespace props
