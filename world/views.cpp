/*
 * Converts view labels to frame numbers and back, and tells how views connect. Conversion is
 * arithmetic, while a view's kind and its links come from constant tables searched by exact label.
 * No state is kept, and the labels returned as string views point at literals, so they stay valid
 * for the whole run.
 */
#include "world/views.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace world {

namespace {
// Left-to-right order carries the adjacency: the neighbour lookups step one index, so f1 has main
// on its left and f2 on its right.
constexpr std::array<std::string_view, 4> kWalls{"main", "f1", "f2", "f3"};

// Shares no label with the walls or the close-ups; the three tables together place main and f1 to
// f38 once each.
constexpr std::array<std::string_view, 12> kItemViews{"f5",  "f9",  "f12", "f13", "f18", "f21",
                                                      "f23", "f25", "f28", "f30", "f35", "f37"};

// Each close-up and the wall it belongs to.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> kReturns{{
    {"f4", "main"}, {"f15", "main"}, {"f20", "main"}, {"f26", "main"}, {"f31", "main"},
    {"f6", "f1"},   {"f16", "f1"},   {"f19", "f1"},   {"f24", "f1"},   {"f32", "f1"},
    {"f34", "f1"},  {"f7", "f2"},    {"f10", "f2"},   {"f17", "f2"},   {"f27", "f2"},
    {"f33", "f2"},  {"f38", "f2"},   {"f8", "f3"},    {"f11", "f3"},   {"f14", "f3"},
    {"f22", "f3"},  {"f29", "f3"},   {"f36", "f3"},
}};

std::optional<std::size_t> wallIndex(std::string_view wall) {
  auto found = std::find(kWalls.begin(), kWalls.end(), wall);
  if (found == kWalls.end()) return std::nullopt;
  return static_cast<std::size_t>(found - kWalls.begin());
}
}  // namespace

std::optional<int> viewFrame(std::string_view label) {
  if (label == "main") return 2;
  if (label.size() < 2 || label.front() != 'f') return std::nullopt;
  int number = 0;
  auto [end, error] = std::from_chars(label.data() + 1, label.data() + label.size(), number);
  // Parsing must consume the whole tail, so "f5x" fails. The upper bound is 38: "f38" gives frame
  // 40, the last.
  if (error != std::errc{} || end != label.data() + label.size() || number < 1 ||
      number > kSceneFrames - 2) {
    return std::nullopt;
  }
  return number + 2;
}

std::string viewLabel(int frame) {
  if (frame == 2) return "main";
  if (frame >= 3 && frame <= kSceneFrames) return "f" + std::to_string(frame - 2);
  // Frame 1 lands here too, as labels start at frame 2.
  return "";
}

bool isWall(std::string_view label) {
  return wallIndex(label).has_value();
}

bool isItemView(std::string_view label) {
  return std::find(kItemViews.begin(), kItemViews.end(), label) != kItemViews.end();
}

std::optional<std::string_view> wallOf(std::string_view closeUp) {
  for (const auto& [view, wall] : kReturns) {
    if (view == closeUp) return wall;
  }
  return std::nullopt;
}

std::optional<std::string_view> wallLeftOf(std::string_view wall) {
  auto index = wallIndex(wall);
  // Index 0 must be caught before the subtraction, which would wrap an unsigned value.
  if (!index || *index == 0) return std::nullopt;
  return kWalls[*index - 1];
}

std::optional<std::string_view> wallRightOf(std::string_view wall) {
  auto index = wallIndex(wall);
  if (!index || *index + 1 == kWalls.size()) return std::nullopt;
  return kWalls[*index + 1];
}

}  // namespace world
