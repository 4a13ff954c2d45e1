#pragma once
// The small lamp on a lock or puzzle whose answer waits for a step done elsewhere: dark while
// that step is still to do (the right answer then counts for nothing), lit once it is done, so
// that a player knows whether to come back later. The lamp is the child `ready` of the prop,
// a clip of the shared symbol `ReadyLamp` (frame 1 dark, frame 2 lit).

#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "world/my_var.hpp"

namespace props {

inline constexpr const char* kReadyLamp = "ready";
inline constexpr const char* kReadyLampSymbol = "ReadyLamp";
inline constexpr int kLampDark = 1, kLampLit = 2;
inline constexpr double kReadyLampAcross = 16;  // the symbol's own width: scale it to fit

// Shows on `prop`'s lamp whether `needs` is set, and lights it when it becomes set while the
// prop is shown. A prop without a lamp, or a null `needs`, is left alone.
void showReadiness(engine::Clip& prop, bool world::MyVar::*needs);

// The lamp stands dark on its frame 1 until its prop sets it.
void registerReadyLamp(engine::BinderRegistry& binders);

}  // namespace props
