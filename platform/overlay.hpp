#pragma once
// Something the platform itself shows over the game (the rate-this-app prompt): while it shows,
// it takes every pointer and key event, and the game goes on running underneath.

#include "platform/canvas.hpp"
#include "platform/types.hpp"

namespace platform {

class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual bool showing() const = 0;
  // Draws over what the game drew, in window pixels.
  virtual void draw(Canvas& canvas, int width, int height) = 0;
  virtual void pointer(PointerPhase phase, Point position, int width, int height) = 0;
  virtual void key(Key key) = 0;
};

}  // namespace platform
