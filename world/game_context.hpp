#pragma once
// What the game's binders share for the whole run of the app: the addresses the game opens,
// the world state and the app-wide run flags. Owned by the app; binders keep a reference.

#include <string>

#include "world/my_var.hpp"

namespace world {

// The addresses the game itself opens or asks: the maker's store page, the cross-promotion
// server and the walkthrough video. Plain values of the build (the app's settings).
struct GameSettings {
  // The maker's page in the application store, opened from the congratulations screen.
  std::string storePageUrl = "https://play.google.com/store/apps/developer?id=Thirteen+Doors";
  // The cross-promotion server: the more-games feed and its counter pages live under it.
  std::string crossPromotionBase = "https://promo.thirteendoors.example/";
  // The video service's player page and the walkthrough video.
  std::string videoPlayerUrl = "https://www.youtube.com/embed/";
  std::string videoId = "thirteendoors-walkthrough";
};

// Flags of the whole run, written by the app root (the probe's answer) and by the shell and
// the scene (the walkthrough, focus loss). Reset when the app root starts, never by play again.
struct RunState {
  // Probe result: 0 pending, 1 reached (online), 2 failed. Moves once, never back.
  int netStatus = 0;
  bool wthrw = false;   // the walkthrough video panel is open
  bool sndVar = false;  // sound was stopped because the app lost focus

  void reset() { *this = RunState{}; }
};

struct GameContext {
  GameSettings settings;
  MyVar myVar;
  RunState run;
};

}  // namespace world
