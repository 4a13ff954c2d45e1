#pragma once
// The game clock, the help overlay with its panels (instructions, more games, walkthrough,
// the sound panel) and the completion step that ends the game.

#include <string>

#include "engine/clip.hpp"
#include "engine/runtime.hpp"
#include "world/online_panels.hpp"

namespace world {

class GameScene;

class HelpOverlay {
 public:
  explicit HelpOverlay(GameScene& scene) : scene_(scene) {}

  // Set-up at the scene's first frame: overlays hidden, menus wired, clock started.
  void setUp();

  void gtimefun();

  void helpFunc();
  void helpEnaFun();
  void helpClsFunc();
  void musicFunc();
  void instFunc();
  void inscloseFunc();
  void instMcClsFunc();
  void mgamesfun();
  void clickFunc(std::string_view category);
  void catcloseFunc();
  void closeFunc();
  void wthrwfun();
  void wthrwClsFunc();
  // The back key's way out of the walkthrough: hides the panel and releases the video when it
  // shows; returns whether it did.
  bool closeWalkthrough();
  void callCong();

  std::string str;  // the category last picked in the more-games menu, "1" to "4"
  int sec = 0, min = 0;
  std::string ssec, smin;  // the two parts of the clock's text

 private:
  engine::Container& overlay() const;
  void arm(engine::Container& panel, const char* child, const char* handler,
           void (HelpOverlay::*action)());
  void disarm(engine::Container& panel, const char* child, const char* handler);
  void releaseVideo(engine::Clip& panel);

  GameScene& scene_;
  engine::TimerId gtime_ = 0;
};

}  // namespace world
