#pragma once
// Tweens of x, y, scale and alpha with a quadratic ease-out, stepped on frame ticks by
// elapsed time, ending exactly on the target value.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/display_object.hpp"

namespace engine {

enum class TweenProperty { X, Y, ScaleX, ScaleY, Alpha };

using TweenId = std::uint64_t;

// One property of a tween of several: where it goes, from the value it has when the tween
// starts.
struct TweenTo {
  TweenProperty property;
  double to;
};

// Quadratic ease-out: fast at first, slowing to rest. t in [0, 1].
double easeOutQuad(double t);

class Tweens {
 public:
  // Sets the start value at once, like the tween it models.
  TweenId start(DisplayObject& target, TweenProperty property, double from, double to, Micros now,
                Micros duration, std::function<void()> done);
  // Several properties of one object in step: one easing, one end, one completion.
  TweenId start(DisplayObject& target, std::span<const TweenTo> targets, Micros now,
                Micros duration, std::function<void()> done);
  void cancel(TweenId id);
  bool active(TweenId id) const;
  bool empty() const { return tweens_.empty(); }
  // Moves every tween to `now`; finished ones are set to their end value, removed, and their
  // completion runs (in the order they were started).
  void step(Micros now);

 private:
  struct Channel {
    TweenProperty property;
    double from, to;
  };
  struct Tween {
    TweenId id;
    Handle<DisplayObject> target;
    std::vector<Channel> channels;
    Micros start, duration;
    std::function<void()> done;
  };
  TweenId add(DisplayObject& target, std::vector<Channel> channels, Micros now, Micros duration,
              std::function<void()> done);
  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
};

double getProperty(const DisplayObject& object, TweenProperty property);

}  // namespace engine
