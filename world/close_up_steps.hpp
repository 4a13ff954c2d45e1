#pragma once
// The few close-ups that do more than show their props: the clue views, where a placed clue
// picture stands in for its item, and the view whose first visit teaches the player a code.

#include <span>
#include <string_view>

#include "world/my_var.hpp"

namespace world {

class GameScene;

struct CloseUpSteps {
  std::string_view view;
  // After the common steps of entering the close-up.
  void (*entered)(GameScene& scene);
  // Before the scene goes back to the close-up's wall.
  void (*leaving)(GameScene& scene);
  // What seeing the view teaches the player, recorded on entering it; null for nothing.
  bool MyVar::*learns = nullptr;
};

// The extra steps of a close-up, or null when it has none.
const CloseUpSteps* closeUpSteps(std::string_view view);
// Every close-up with extra steps, for the puzzle chart.
std::span<const CloseUpSteps> allCloseUpSteps();

}  // namespace world
