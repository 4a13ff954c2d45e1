#pragma once
// The order of the game's main loop, apart from any window system: the SDL platform runs it on
// SDL's event queue and the steady clock, the tests on fakes.
//
// Time is brought to each input event before the game hears it. The game's clock stands at the
// loop's last wake-up, which on an idle screen may be seconds old; an event heard then would
// start what it starts (a delay, a tween, the game clock when "skip" is tapped) in the past, and
// that would all catch up at once.

#include "platform/application.hpp"
#include "platform/services.hpp"
#include "platform/types.hpp"

namespace platform {

// The platform's time in microseconds since the loop started; it never goes back.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Micros now() const = 0;
};

// The platform's input queue, one event at a time.
class EventSource {
 public:
  virtual ~EventSource() = default;
  // Takes the next event off the queue, waiting at most `timeoutMs` for one (negative: for as
  // long as it takes; 0: only one already queued). Returns whether it took one.
  virtual bool take(int timeoutMs) = 0;
  // Hands the event last taken to the game, or to what the platform shows over it.
  virtual void handle() = 0;
};

// The window the game is shown in.
class LoopWindow {
 public:
  virtual ~LoopWindow() = default;
  // True once the loop must stop: the window was closed or the game asked to exit.
  virtual bool finished() const = 0;
  // True when the window must be drawn whatever the game says (uncovered, resized, the
  // platform's overlay touched); the next draw() does it.
  virtual bool redrawWanted() const = 0;
  // Draws what changed since the last draw and presents it.
  virtual void draw() = 0;
};

class MainLoop {
 public:
  // Nothing here is owned; all of it outlives the loop.
  struct Parts {
    Application& app;
    Clock& clock;
    EventSource& events;
    LoopWindow& window;
    Http& http;
    int httpPollMs;  // how often HTTP is polled while a request is out
  };

  explicit MainLoop(const Parts& parts) : p_(parts) {}

  // Turns until the window is finished.
  void run();
  // One turn: waits for input or for what the game has due; brings the game to the time of
  // each event before handing it over; then polls HTTP, brings the game to now and draws. Stops
  // short as soon as the window is finished.
  void turn();
  // How long a turn waits for input: until the game's next wake (rounded up to a whole
  // millisecond, so the wake finds it due), at most the HTTP poll interval while a request is
  // out, 0 while a redraw is wanted, and -1 (no limit) when only input can wake the game.
  int waitMs() const;

 private:
  void handleEvents();

  Parts p_;
};

}  // namespace platform
