#include "platform/main_loop.hpp"

#include <algorithm>
#include <cstdint>

namespace platform {

void MainLoop::run() {
  while (!p_.window.finished()) turn();
}

void MainLoop::turn() {
  handleEvents();
  if (p_.window.finished()) return;
  p_.http.poll();
  p_.app.advanceTo(p_.clock.now());
  if (p_.window.finished()) return;
  p_.window.draw();
}

// Each event of a batch is heard at its own time: what fell due before it (a tick, a timer, a
// finished request) runs first, and whatever it starts counts from then.
void MainLoop::handleEvents() {
  bool taken = p_.events.take(waitMs());
  while (taken) {
    p_.app.advanceTo(p_.clock.now());
    if (p_.window.finished()) return;
    p_.events.handle();
    taken = !p_.window.finished() && p_.events.take(0);
  }
}

int MainLoop::waitMs() const {
  if (p_.window.redrawWanted()) return 0;
  std::int64_t ms = -1;
  if (auto wake = p_.app.nextWake()) {
    const Micros due = *wake - p_.clock.now();
    ms = due <= 0 ? 0 : (due + kMicrosPerMilli - 1) / kMicrosPerMilli;
  }
  if (p_.http.busy()) {
    const std::int64_t poll = p_.httpPollMs;
    ms = ms < 0 ? poll : std::min(ms, poll);
  }
  return static_cast<int>(std::min<std::int64_t>(ms, 1 << 30));
}

}  // namespace platform
