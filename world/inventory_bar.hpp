#pragma once
// The inventory bar `speedControl`: the 29 items, all present from the start and hidden until
// found, laid out in four 100-px slots in the order they arrived, scrolled by two arrows.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.hpp"
#include "engine/runtime.hpp"
#include "world/my_var.hpp"

namespace world {

class GameScene;

// The items in the bar's fixed order.
inline constexpr std::array<std::string_view, 29> kItems{
    "Paper",  "Star1",  "Sheet1", "Box",   "Piece",    "Redpaper",   "Sheet2", "Star2",
    "Icon1",  "Box2",   "Icon2",  "Box3",  "Icon3",    "Colorpaper", "Key",    "Plate",
    "Star3",  "Sheet3", "Lock",   "Lock1", "Sheet4",   "Star4",      "Piece1", "Piece2",
    "Piece3", "Black",  "Animal", "Board", "Sheet1234"};

// An item the bar puts together from the parts the player sets into a panel: it joins the bar
// with the first part placed and shows each part once placed; once `whole` is set it shows its
// frame 2, mended. Read by the bar and by the puzzle chart.
struct CompositePart {
  bool MyVar::*placed = nullptr;
  std::string_view child;  // the part as the item shows it
};
struct CompositeItem {
  std::string_view item;
  std::array<CompositePart, 4> partTable{};
  int partCount = 0;
  bool MyVar::*joined = nullptr;  // recorded when it joins the bar
  bool MyVar::*whole = nullptr;   // null: it has no mended frame

  std::span<const CompositePart> parts() const {
    return {partTable.data(), static_cast<std::size_t>(partCount)};
  }
};

// clang-format off
inline constexpr std::array<CompositeItem, 2> kCompositeItems{{
    // The black cat of the three pieces; the piece panel later turns it into the golden one.
    {"Black", {{{&MyVar::piece1_hit, "p1"}, {&MyVar::piece2_hit, "p2"}, {&MyVar::piece3_hit, "p3"}}},
     3, &MyVar::ee},
    // The torn sheet of four quarters, whole once the four lie on the sheet panel.
    {"Sheet1234", {{{&MyVar::sheet1_hit, "d1"}, {&MyVar::sheet2_hit, "d2"},
                    {&MyVar::sheet3_hit, "d3"}, {&MyVar::sheet4_hit, "d4"}}},
     4, &MyVar::eee, &MyVar::sheet_hit},
}};
// clang-format on

class InventoryBar {
 public:
  explicit InventoryBar(GameScene& scene) : scene_(scene) {}

  static constexpr double kSlot = 100;  // slot k of a left-aligned bar is at x = 100 k
  static constexpr double values = 30;  // the y of every item in the bar
  static constexpr double kFirstSlot = 100, kLastSlot = 400;
  static constexpr double kScrollStep = 10;  // px a frame while an arrow is held

  // Set-up at the scene's first frame: items prepared, arrival list empty, start-up wait.
  void setUp();

  void andInvFunc(engine::Clip& item);
  void invSpliceFun(engine::Clip& item);
  void invArrangeFun();
  void invRevArrangeFun();
  void invResetFun(std::size_t position);
  void invMoveFun();
  // The black cat and the sheet: shown as far as their parts are placed (kCompositeItems).
  void visfun();
  void visfun1();
  void probeWaitFun();
  void invBarSetFunc();
  // Stops the per-frame scroller (the game has ended).
  void stopScroller();

  // The items in the bar in arrival order (position 1 first).
  const std::vector<engine::Clip*>& arrivals() const { return andInvArray_; }
  std::string arrivalNames() const;
  bool holds(const engine::Clip& item) const;
  int invMoveNum = 0;                   // 0 none, 1 left arrow held, 2 right arrow held
  int tiLen = 0;                        // the position the item that joined last took
  std::string lastArrivalName() const;  // `Eclip`: the item that joined last
  int netCnt = 0;                       // polls of the start-up wait
  bool armed() const { return armed_; }

  engine::Container& bar() const;
  // The child index an item had in the bar at set-up.
  std::size_t initInd(const engine::Clip& item) const;

 private:
  void setArrowAlpha(double alpha);
  // 0 lets go of the arrows; 1 or 2 holds the left or the right one.
  void holdArrow(int arrow);
  // The held arrow released on itself: the items glide on to the next whole slot.
  void letGoArrow();
  void placeFrom(std::size_t firstPosition, double firstX);
  void showComposite(const CompositeItem& composite);

  GameScene& scene_;
  std::vector<engine::Clip*> andInvArray_;  // the live items of the scene's own bar
  std::vector<std::pair<const engine::Clip*, std::size_t>> initIndex_;
  engine::Handle<engine::Clip> Eclip_;
  engine::TimerId binter_ = 0;
  bool armed_ = false;
  // After an arrow is let go: the arrow whose way the items glide on (0 none), and the x the
  // first item glides to. `pressedAt_` is where the first item stood when the arrow was pressed.
  int coastArrow_ = 0;
  double coastTo_ = 0;
  double pressedAt_ = 0;
  static constexpr double kSlotTolerance = 0.01;
};

}  // namespace world
