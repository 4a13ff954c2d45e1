#pragma once
// The tap hint: while the player holds Space (or, on a touch screen, keeps a finger on the
// clock), a soft outline marks every place of the view that a tap would act on now: an armed
// hotspot, a prop listening for taps, a field to type in. Only what is armed and within reach
// of the pointer is marked, so the hint shows where a tap does something, never what to do.

#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.hpp"
#include "engine/handle.hpp"
#include "platform/types.hpp"

namespace world {

class GameScene;

class TapHint {
 public:
  explicit TapHint(GameScene& scene) : scene_(scene) {}

  // At the scene's first frame: Space, the clock and focus loss start and end the hint.
  void setUp();

  bool showing() const { return held_ != 0; }
  // The stage rectangles marked now, one for each place a tap would reach.
  std::vector<platform::Rect> marked() const;
  // What is marked, by path below the scene ("mc4", "door.lid"), joined by commas.
  std::string markedNames() const;

  // The symbol of one mark: eight pieces of outline, laid out around its place.
  static constexpr const char* kMarkSymbol = "TapHintMark";

 private:
  enum Holder : unsigned { kSpace = 1, kClock = 2 };
  void hold(Holder holder, bool held);
  // Marks what a tap would reach now; run every frame while the hint shows, since a tap, a
  // tween or a new view moves what can be reached.
  void refresh();
  void collect(engine::DisplayObject& object, std::vector<const engine::DisplayObject*>& out);
  engine::Container& layer();
  void lay(engine::Container& mark, const platform::Rect& around);

  GameScene& scene_;
  unsigned held_ = 0;
  engine::Handle<engine::Container> layer_;
  std::vector<platform::Rect> places_;  // in the layer's units, as last laid out
  std::vector<std::string> names_;      // of what stands at each place
};

}  // namespace world
