// The main loop's order on a fake clock and scripted input: each event is heard at its own time,
// then HTTP is polled, the game brought to now and drawn; and how long a turn waits.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine_fixture.hpp"
#include "platform/main_loop.hpp"

namespace engine::testing {
namespace {

using platform::millis;

struct FakeClock : platform::Clock {
  Micros at = 0;
  Micros now() const override { return at; }
};

// Input at set times. Waiting moves the clock on as a real wait would: to the next event when
// it comes within the wait, else to the end of the wait. Handling an event may take time too.
class ScriptedInput : public platform::EventSource {
 public:
  explicit ScriptedInput(FakeClock& clock) : clock_(clock) {}

  // Events are given in time order; `handling` is how long the game takes over this one.
  void at(Micros time, std::function<void()> event, Micros handling = 0) {
    script_.push_back({time, std::move(event), handling});
  }

  bool take(int timeoutMs) override {
    const bool comes = !script_.empty() &&
                       (timeoutMs < 0 || script_.front().time <= clock_.at + millis(timeoutMs));
    if (!comes) {
      if (timeoutMs > 0) clock_.at += millis(timeoutMs);
      return false;
    }
    clock_.at = std::max(clock_.at, script_.front().time);
    taken_ = std::move(script_.front());
    script_.pop_front();
    return true;
  }
  void handle() override {
    taken_.event();
    clock_.at += taken_.handling;
  }

 private:
  struct Scripted {
    Micros time = 0;
    std::function<void()> event;
    Micros handling = 0;
  };
  FakeClock& clock_;
  std::deque<Scripted> script_;
  Scripted taken_;
};

struct FakeWindow : platform::LoopWindow {
  std::function<void()> onDraw = [] {};
  bool closed = false;
  bool redraw = false;
  bool finished() const override { return closed; }
  bool redrawWanted() const override { return redraw; }
  void draw() override { onDraw(); }
};

constexpr const char* kLibrary = R"({"symbols": [
  {"name": "Button", "frames": 1, "children": [{"rect": "#336699", "width": 40, "height": 40}]}
]})";

// The game idles on a still screen (nothing is due, so the loop waits for input) until a tap
// ten seconds in starts a 500 ms delay: it must end 500 ms after the tap, not at once.
TEST(MainLoop, ATapAfterAnIdleStretchStartsItsDelayFromTheTap) {
  Engine e{kLibrary};
  FakeClock clock;
  ScriptedInput input(clock);
  FakeWindow window;
  platform::MainLoop loop({e.rt, clock, input, window, e.http, 10});

  Clip& button = e.add("Button");
  std::optional<Micros> firedAt, firedOnClock;
  button.on(EventType::Tap, [&](Event&) {
    e.rt.after(nullptr, 500, [&] {
      firedAt = e.rt.now();
      firedOnClock = clock.now();
    });
  });
  const Micros tap = millis(10'000);
  input.at(tap, [&] { e.press({20, 20}); });
  input.at(tap, [&] { e.release({20, 20}); });

  for (int turn = 0; turn < 5 && !firedAt; ++turn) loop.turn();
  EXPECT_EQ(firedAt, tap + millis(500)) << "the game's clock when the delay ended";
  EXPECT_EQ(firedOnClock, tap + millis(500)) << "the platform's clock when the delay ended";
}

// What the loop asks of the game and of HTTP, in order, as "what@ms".
struct Recorder : platform::Application, platform::Http {
  explicit Recorder(const FakeClock& c) : clock(c) {}
  void note(const std::string& what) {
    seen.push_back(what + "@" + std::to_string(clock.now() / platform::kMicrosPerMilli));
  }

  void pointer(platform::PointerPhase, Point) override { note("pointer"); }
  bool key(platform::Key) override { return false; }
  void text(const std::string&) override {}
  void focus(bool) override {}
  void resize(int, int) override {}
  void advanceTo(Micros now) override {
    seen.push_back("advance@" + std::to_string(now / platform::kMicrosPerMilli));
  }
  std::optional<Micros> nextWake() const override { return wake; }
  bool draw(platform::Canvas&, bool) override { return false; }

  RequestId get(const std::string&, Done, Failed) override { return 1; }
  void cancel(RequestId) override {}
  bool busy() const override { return httpBusy; }
  void poll() override { note("poll"); }

  const FakeClock& clock;
  std::vector<std::string> seen;
  std::optional<Micros> wake;
  bool httpBusy = false;
};

class MainLoopOrder : public ::testing::Test {
 protected:
  MainLoopOrder() {
    window.onDraw = [this] { app.note("draw"); };
  }

  void pointerAt(Micros time, Micros handling = 0) {
    input.at(
        time, [this] { app.pointer(platform::PointerPhase::Down, {}); }, handling);
  }

  FakeClock clock;
  ScriptedInput input{clock};
  FakeWindow window;
  Recorder app{clock};
  platform::MainLoop loop{{app, clock, input, window, app, 10}};
};

// The second event was queued while the first took 30 ms to handle: it is heard in the same
// batch, at the time it is handled, not at the time the batch began.
TEST_F(MainLoopOrder, EachEventOfABatchIsHeardAtItsOwnTimeThenHttpIsPolledAndTheGameDrawn) {
  pointerAt(millis(2000), millis(30));
  pointerAt(millis(2010));
  loop.turn();
  EXPECT_EQ(app.seen,
            (std::vector<std::string>{"advance@2000", "pointer@2000", "advance@2030",
                                      "pointer@2030", "poll@2030", "advance@2030", "draw@2030"}));
}

TEST_F(MainLoopOrder, AnEventThatEndsTheGameEndsTheTurn) {
  input.at(millis(100), [this] { window.closed = true; });
  pointerAt(millis(100));
  loop.run();
  EXPECT_EQ(app.seen, (std::vector<std::string>{"advance@100"}));
}

TEST_F(MainLoopOrder, ATurnWaitsForTheNextWakeTheHttpPollOrARedraw) {
  struct Row {
    const char* what;
    std::optional<Micros> wakeIn;  // from now
    bool httpBusy, redraw;
    int expectedMs;
  };
  const std::vector<Row> rows = {
      {"nothing due: only input wakes the game", std::nullopt, false, false, -1},
      {"a wake between milliseconds is rounded up", 10'200, false, false, 11},
      {"a wake already past", -5'000, false, false, 0},
      {"a redraw is wanted", 50'000, false, true, 0},
      {"a request is out", std::nullopt, true, false, 10},
      {"a request is out and a wake comes sooner", 3'000, true, false, 3},
      {"a wake days away", millis(1e10), false, false, 1 << 30},
  };
  clock.at = millis(5000);
  for (const Row& row : rows) {
    app.wake = row.wakeIn ? std::optional<Micros>(clock.at + *row.wakeIn) : std::nullopt;
    app.httpBusy = row.httpBusy;
    window.redraw = row.redraw;
    EXPECT_EQ(loop.waitMs(), row.expectedMs) << row.what;
  }
}

}  // namespace
}  // namespace engine::testing
