#pragma once
// The few close-ups that do more than show their props: the clue views, where a placed clue
// picture stands in for its item, and the view whose first visit teaches the player a code.

#include <string_view>

namespace world {

class GameScene;

struct CloseUpSteps {
  std::string_view view;
  // After the common steps of entering the close-up.
  void (*entered)(GameScene& scene);
  // Before the scene goes back to the close-up's wall.
  void (*leaving)(GameScene& scene);
};

// The extra steps of a close-up, or null when it has none.
const CloseUpSteps* closeUpSteps(std::string_view view);

}  // namespace world
