#pragma once
// What a platform drives: the engine's runtime implements this, and the platform's loop feeds
// it input and time and asks it to draw.

#include <optional>
#include <string>

#include "platform/canvas.hpp"
#include "platform/types.hpp"

namespace platform {

// What a platform does with a back key the game did not consume. A phone's back key, and a
// browser's, then leave the game, as they leave anything; a desktop program does nothing with
// an Escape it has no use for (its window's close button, and the game's own Exit, end it).
enum class UnconsumedBack { Leaves, Ignored };

constexpr UnconsumedBack kThisPlatformsUnconsumedBack =
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    UnconsumedBack::Leaves;
#else
    UnconsumedBack::Ignored;
#endif

class Application {
 public:
  virtual ~Application() = default;

  // Input. The platform calls advanceTo() with the event's time first, so an event is handled
  // at its own time and what it starts counts from then.
  virtual void pointer(PointerPhase phase, Point stagePosition) = 0;
  // Returns true when the game consumed the key (the platform then does nothing more).
  virtual bool key(Key key) = 0;
  // The key was let go. Only keys held for a while (Space) matter here.
  virtual void keyUp(Key /*key*/) {}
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
