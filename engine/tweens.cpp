/*
 * Keeps a list of running tweens and moves their targets by the time the caller passes in. Both
 * forms of start() build channels and hand them to add(), which places the start values at once
 * and queues the tween. Each step() then places the eased values and drops tweens that have landed
 * or lost their target. Start and step times must come from the same clock.
 */
#include "engine/tweens.hpp"

#include <algorithm>

namespace engine {

// Clamping keeps the result in [0, 1]; halfway through the time, 0.5 * 1.5 gives 0.75 of the way.
double easeOutQuad(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * (2 - t);
}

namespace {
// Returns a reference so that assigning through it sets just that property; the others stay empty
// and are left as they are on the target.
std::optional<double>& propertyOf(Placement& placement, TweenProperty property) {
  switch (property) {
    case TweenProperty::X:
      return placement.x;
    case TweenProperty::Y:
      return placement.y;
    case TweenProperty::ScaleX:
      return placement.scaleX;
    case TweenProperty::ScaleY:
      return placement.scaleY;
    case TweenProperty::Alpha:
      break;
  }
  return placement.alpha;
}
}  // namespace

double getProperty(const DisplayObject& object, TweenProperty property) {
  switch (property) {
    case TweenProperty::X:
      return object.x();
    case TweenProperty::Y:
      return object.y();
    case TweenProperty::ScaleX:
      return object.scaleX();
    case TweenProperty::ScaleY:
      return object.scaleY();
    case TweenProperty::Alpha:
      return object.alpha();
  }
  return 0;
}

// A negative duration counts as zero, and such a tween lands on the next step().
TweenId Tweens::add(DisplayObject& target, std::vector<Channel> channels, Micros now,
                    Micros duration, std::function<void()> done) {
  TweenId id = nextId_++;
  Placement first;
  for (const Channel& c : channels) propertyOf(first, c.property) = c.from;
  target.place(first);
  tweens_.push_back(Tween{id, Handle<DisplayObject>(&target), std::move(channels), now,
                          std::max<Micros>(duration, 0), std::move(done)});
  return id;
}

TweenId Tweens::start(DisplayObject& target, TweenProperty property, double from, double to,
                      Micros now, Micros duration, std::function<void()> done) {
  return add(target, {Channel{property, from, to}}, now, duration, std::move(done));
}

// Reads the present values before add() places anything, so the target does not jump.
TweenId Tweens::start(DisplayObject& target, std::span<const TweenTo> targets, Micros now,
                      Micros duration, std::function<void()> done) {
  std::vector<Channel> channels;
  for (const TweenTo& t : targets)
    channels.push_back(Channel{t.property, getProperty(target, t.property), t.to});
  return add(target, std::move(channels), now, duration, std::move(done));
}

// The completion is discarded without running; an unknown id does nothing.
void Tweens::cancel(TweenId id) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
}

bool Tweens::active(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
}

void Tweens::step(Micros now) {
  std::vector<std::pair<Handle<DisplayObject>, std::function<void()>>> finished;
  std::erase_if(tweens_, [&](Tween& t) {
    DisplayObject* target = t.target.get();
    // A tween whose target is gone is dropped, and its completion with it.
    if (!target) return true;
    // Zero duration is handled apart to avoid dividing by it. Started at 1000 for 400, a tween at
    // 1100 has progress 0.25, eased to 0.4375, so 0 to 100 stands at 43.75.
    double progress = t.duration == 0
                          ? 1.0
                          : static_cast<double>(now - t.start) / static_cast<double>(t.duration);
    // On landing the end value itself is used, so no rounding from the interpolation remains.
    const bool landed = progress >= 1.0;
    const double eased = landed ? 1.0 : easeOutQuad(progress);
    // The channels move as one change of the target.
    Placement step;
    for (const Channel& c : t.channels)
      propertyOf(step, c.property) = landed ? c.to : c.from + (c.to - c.from) * eased;
    target->place(step);
    // The completion is moved out because its tween is erased as soon as this returns true.
    if (landed && t.done) finished.emplace_back(t.target, std::move(t.done));
    return landed;
  });
  // Completions run after the sweep, as one may start or cancel tweens; one whose target an
  // earlier completion removed does not run.
  for (auto& [target, done] : finished) {
    if (target) done();
  }
}

}  // namespace engine
