#pragma once
// The tile field of close-up "f6", on the four-stage holder beside the paper clue spot: the
// symbol dials stand on frame 1; once solved, frame 2 plays the field building up tile by
// tile; frame 3 is the field, whose 65 plain tiles must all be tapped away without touching
// any of the five crossed out on the back of the paper; frame 4 is the cleared board with the
// word of cupboard 2's lock.
//
// The rows are read by tools/dials, which draws the field, and by the puzzle chart.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/binders.hpp"
#include "world/my_var.hpp"

namespace props {

struct Cell {
  int column = 0;  // 1..columns, from the left
  int row = 0;     // 1..rows, from the top
};

struct TileFieldRow {
  std::string_view holderClass = {};
  std::string_view buildClass = {};
  std::string_view fieldClass = {};
  std::string_view tileClass = {};  // a tile: frame 1 standing, 2.. vanishing
  std::string_view view = {};
  int columns = 0, rows = 0;
  double cell = 0;  // pixels a side
  // The tiles not to touch (`b1`..`b5`), as the back of the paper crosses them out.
  std::array<Cell, 5> untouchable{};
  int buildFrames = 0;                    // the build-up's last frame moves the holder on
  int tileFrames = 0;                     // the vanishing run ends here
  int vanishMs = 0;                       // a tapped tile is hidden this long after the tap
  int wordTop = 0, wordBottom = 0;        // the rows the word is written across
  double fadeSeconds = 0;                 // the word lights up, or the tiles dim, this long
  double spoiledAlpha = 0;                // the tiles left once a crossed one was tapped
  bool world::MyVar::*symbols = nullptr;  // the symbol dials are solved
  bool world::MyVar::*built = nullptr;    // the build-up has run once
  bool world::MyVar::*cleared = nullptr;  // the 65 tiles are gone
  std::string_view usesUp = {};

  int tiles() const { return columns * rows; }
  int plain() const { return tiles() - static_cast<int>(untouchable.size()); }
  // 0 for a plain tile, else 1..5: which of the untouchable tiles stands on the cell.
  constexpr int untouchableAt(int column, int row) const {
    for (std::size_t i = 0; i < untouchable.size(); ++i)
      if (untouchable[i].column == column && untouchable[i].row == row)
        return static_cast<int>(i) + 1;
    return 0;
  }
};

using world::MyVar;

// clang-format off
inline constexpr TileFieldRow kTileField{
    "Symbol296_489", "Symbol147copy_491", "Symbol147copy2_644", "FieldTile", "f6", 10, 7, 32,
    {{{2, 2}, {7, 1}, {5, 7}, {9, 6}, {3, 6}}},
    20, 7, 300, 3, 5, 0.4, 0.4, &MyVar::symbolopen, &MyVar::symopen, &MyVar::jaggyknow, "Paper"};
// clang-format on

constexpr bool crossedInWordBand(const TileFieldRow& field) {
  for (const Cell& cell : field.untouchable)
    if (cell.row >= field.wordTop && cell.row <= field.wordBottom) return true;
  return false;
}
static_assert(!crossedInWordBand(kTileField), "a crossed tile would hide part of the word");

// The instance name of the tile on a cell: `b<k>` for the untouchable ones, else `a<n>` counted
// row by row from the top left.
inline std::string tileName(const TileFieldRow& field, int column, int row) {
  if (int b = field.untouchableAt(column, row)) return "b" + std::to_string(b);
  int n = 0;
  for (int r = 1; r <= row; ++r)
    for (int c = 1; c <= field.columns && (r < row || c <= column); ++c)
      if (!field.untouchableAt(c, r)) ++n;
  return "a" + std::to_string(n);
}

void registerTiles(engine::BinderRegistry& binders);

}  // namespace props
