// Start-up and per-frame costs, headless (software rendering, virtual clock).
//   make bench

#include <benchmark/benchmark.h>

#include "automation/driver.hpp"

namespace {

automation::DriverOptions options() {
  automation::DriverOptions o;
  o.assets = TD_ASSET_DIR;
  return o;
}

// From nothing to the first picture of the start screen: asset load, app start, first tick,
// and one full draw (SVG rasterising and text included, as at a real start).
void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    automation::Driver driver(options());
    driver.start();
    auto result = driver.screenshot("/dev/null/none.png");  // draws; the write is refused
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of the idle start screen: the clock moves on, nothing is due, nothing is drawn.
void BM_IdleFrame(benchmark::State& state) {
  automation::Driver driver(options());
  driver.start();
  driver.screenshot("/dev/null/none.png");
  for (auto _ : state) {
    driver.frames(1);
    benchmark::DoNotOptimize(driver.runtime().dirty());
  }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

// One frame with a tween running on the play button: the tick, the tween step and a redraw of
// the button's rectangle from cached art (the rest of the picture stays).
void BM_TweenFrame(benchmark::State& state) {
  automation::Driver driver(options());
  driver.start();
  engine::DisplayObject* button = driver.find("gameAll.playbtn").object;
  auto& runtime = driver.runtime();
  platform::HeadlessScreen screen(runtime.assets().fontPath(false).string(),
                                  runtime.assets().fontPath(true).string());
  runtime.draw(screen.canvas(), true);
  for (auto _ : state) {
    if (!runtime.needsTicks()) runtime.tween(*button, engine::TweenProperty::Alpha, 1, 0.2, 1.0);
    driver.frames(1);
    runtime.draw(screen.canvas(), false);
  }
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
