#pragma once
// How the game scene and the shell that holds it meet: the shell's play-state flags, what the
// scene asks of the shell, and the one thing the shell asks of the scene (closing the
// walkthrough on the back key). The scene finds its host as the nearest GameHost above it;
// neither side names the other's children.

#include <string>

namespace world {

// The shell's play-state flags, shared with the game scene.
struct PlayState {
  bool Pause = false;        // play is paused: no swipes, the clock stands still
  bool gameDisable = false;  // a game overlay holds the pause
  bool walkLoaded = false;   // the walkthrough player has loaded
};

class GameHost {
 public:
  virtual ~GameHost() = default;
  virtual PlayState& playState() = 0;
  // The loading indicator over the game, shown during the start-up wait.
  virtual void showLoader(bool shown) = 0;
  // Plays an effect once from its start at the effect volume.
  virtual void playSound(const std::string& soundId) = 0;
  // Opens the sound panel over the game (it holds the pause).
  virtual void muteFun() = 0;
  // Stops all sound while the walkthrough plays; the music starts again from its start when it
  // closes (one copy plays at a time).
  virtual void pauseSoundStop() = 0;
  virtual void startMusic() = 0;
  // The congratulations step: the shell leaves the game for its last screen.
  virtual void showCongratulations() = 0;
};

// What the shell's back key asks of the game scene.
class WalkthroughHook {
 public:
  virtual ~WalkthroughHook() = default;
  // Closes the walkthrough panel and releases its video when the panel shows; returns whether
  // it did.
  virtual bool closeWalkthrough() = 0;
};

}  // namespace world
