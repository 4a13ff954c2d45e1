#pragma once
// The views of the game scene: frame 2 is "main", frame N from 3 to 40 is "f" followed by
// N − 2. Four walls side by side, close-ups reached from hotspots, item views opened by
// pressing an item.

#include <optional>
#include <string>
#include <string_view>

namespace world {

inline constexpr int kSceneFrames = 40;

// "main" is frame 2, "fK" frame K + 2; nothing for anything else.
std::optional<int> viewFrame(std::string_view label);
std::string viewLabel(int frame);

bool isWall(std::string_view label);
bool isItemView(std::string_view label);
// The wall a close-up returns to (down button, upward swipe); nothing for walls and item views.
std::optional<std::string_view> wallOf(std::string_view closeUp);
// The neighbouring wall to the left or right, if there is one.
std::optional<std::string_view> wallLeftOf(std::string_view wall);
std::optional<std::string_view> wallRightOf(std::string_view wall);

}  // namespace world
