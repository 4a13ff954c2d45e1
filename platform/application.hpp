#pragma once
// What a platform drives: the engine's runtime implements this, and the platform's loop feeds
// it input and time and asks it to draw.

#include <optional>
#include <string>

#include "platform/canvas.hpp"
#include "platform/types.hpp"

namespace platform {

class Application {
 public:
  virtual ~Application() = default;

  // Input. The platform calls advanceTo() with the event's time first, so an event is handled
  // at its own time and what it starts counts from then.
  virtual void pointer(PointerPhase phase, Point stagePosition) = 0;
  // Returns true when the game consumed the key (the platform then does nothing more).
  virtual bool key(Key key) = 0;
  virtual void text(const std::string& utf8) = 0;
  virtual void focus(bool active) = 0;
  virtual void resize(int width, int height) = 0;

  // Runs everything due up to `now`: frame ticks, timers, tweens and finished requests.
  virtual void advanceTo(Micros now) = 0;
  // When the application next needs advanceTo(), or nothing if it waits only for input.
  virtual std::optional<Micros> nextWake() const = 0;

  // Draws the current picture when something changed since the last draw; returns whether
  // it drew. `force` draws regardless. The platform presents what was drawn.
  virtual bool draw(Canvas& canvas, bool force) = 0;
};

}  // namespace platform
