#pragma once
// The world state: the player's progress through the building, for the whole run of the app.
// Views and props rebuild their look from it each time they are shown; nothing else remembers
// progress. Nothing is saved: a new start of the app begins a new game.

#include <span>
#include <string_view>

namespace world {

// Every Boolean flag of the store, false at the start of a game and after resetch(). Kept in
// one list so that the struct, the reset and the automation table cannot drift apart.
// clang-format off
#define TD_MYVAR_FLAGS(X) \
  /* an inventory item is being dragged */ \
  X(IsClick) \
  /* container doors: opened by a tap, closed again by the player, reopened */ \
  X(door1_open) \
  X(door1_close) \
  X(door1_again) \
  X(door2_close) \
  X(door2_again) \
  X(door3_open) \
  X(door3_close) \
  X(door3_again) \
  X(door4_close) \
  X(door4_again) \
  X(door5_close) \
  X(door5_again) \
  X(door7_close) \
  X(door7_again) \
  X(door8_close) \
  X(door8_again) \
  X(door9_close) \
  X(door9_again) \
  X(door10_open) \
  X(door10_close) \
  X(door10_again) \
  X(door11_close) \
  X(door11_again) \
  X(door12_open) \
  X(door12_close) \
  X(door12_again) \
  X(door13_close) \
  X(door13_again) \
  X(door14_close) \
  X(door14_again) \
  /* items taken into the inventory */ \
  X(paper_Taken) \
  X(star1_Taken) \
  X(sheet1_Taken) \
  X(box_Taken) \
  X(box2_Taken) \
  X(piece_Taken) \
  X(redpaper_Taken) \
  X(star2_Taken) \
  X(sheet2_Taken) \
  X(icon1_Taken) \
  X(icon2_Taken) \
  X(box3_Taken) \
  X(icon3_Taken) \
  X(colorpaper_Taken) \
  X(key_Taken) \
  X(plate_Taken) \
  X(star3_Taken) \
  X(sheet3_Taken) \
  X(lock_Taken) \
  X(star4_Taken) \
  X(sheet4_Taken) \
  X(piece1_Taken) \
  X(piece2_Taken) \
  X(piece3_Taken) \
  X(board_Taken) \
  /* items placed or used, and one-time reveals that have played */ \
  X(icon1_hit) \
  X(icon2_hit) \
  X(icon3_hit) \
  X(icon_hit) \
  X(star1_hit) \
  X(star2_hit) \
  X(star3_hit) \
  X(star4_hit) \
  X(star_hit) \
  X(piece1_hit) \
  X(piece2_hit) \
  X(piece3_hit) \
  X(piece_hit) \
  X(sheet1_hit) \
  X(sheet2_hit) \
  X(sheet3_hit) \
  X(sheet4_hit) \
  X(sheet_hit) \
  X(animal_hit) \
  X(key_hit) \
  X(lock1_hit) \
  X(lock2_hit) \
  X(clue_hit) \
  X(clue1_hit) \
  X(paper_hit) \
  X(redpaper_hit) \
  X(colorpaper_hit) \
  X(box_hit) \
  X(box3_hit) \
  X(lock_hit) \
  X(piecebox_hit) \
  /* puzzles solved and progress made */ \
  X(jaggyknow) \
  X(jaggyopen) \
  X(symbolopen) \
  X(symopen) \
  X(dgnknow) \
  X(dgnopen) \
  X(tab) \
  X(watch) \
  X(watchreach) \
  X(tab1) \
  X(shoe) \
  X(shoe1) \
  X(number0932open) \
  X(number55open) \
  X(colorpaperopen) \
  X(n32aopen) \
  X(n32aopen1) \
  X(b17open) \
  X(ck2open) \
  X(puzrot) \
  X(number960) \
  X(number960open) \
  X(number960open1) \
  X(number52896open) \
  X(number57896open) \
  X(book) \
  X(reach) \
  X(abkopen) \
  X(aaa) \
  X(aaaa) \
  X(ee) \
  X(eee) \
  X(glow) \
  X(glow1) \
  X(glow2) \
  /* fields nothing in the game sets; the props that read them keep their default look */ \
  X(puz1) \
  X(piecefix_Taken) \
  X(d1) \
  X(d2) \
  X(d3)
// clang-format on

struct MyVar {
#define TD_DECLARE_FLAG(name) bool name = false;
  TD_MYVAR_FLAGS(TD_DECLARE_FLAG)
#undef TD_DECLARE_FLAG

  int gcount = 0;  // seconds of play, shown by the game clock as mm:ss
  int cframe = 0;  // the view to return to from an item view; written before it is read
  // The frames the three dials of the dial puzzle stand on, kept across visits.
  int symFrame1 = 1;
  int symFrame2 = 1;
  int symFrame3 = 1;

  // Play again: every flag back to false and the dials to their first frame. The clock
  // counter and the way-back frame are left to their owners.
  void resetch();
};

struct FlagField {
  std::string_view name;
  bool MyVar::*member;
};
struct NumberField {
  std::string_view name;
  int MyVar::*member;
};

std::span<const FlagField> myVarFlags();
std::span<const NumberField> myVarNumbers();

}  // namespace world
