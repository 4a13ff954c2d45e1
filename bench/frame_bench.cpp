// Start-up, per-frame and screenshot costs, headless (software rendering, virtual clock).
//   make bench   (bench/bench.sh runs these, then the whole-program figures)
//   benchmarks --click-points   prints where the play and skip buttons are on the stage
//   benchmarks --replay SCRIPT  plays a script headless drawing every frame tick, as a window
//                               does: the draw path's whole cost, for callgrind or perf

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "automation/driver.hpp"
#include "platform/sdl/sdl_canvas.hpp"
#include "platform/sdl/svg_raster.hpp"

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

// A script's screenshot of the start screen, art already cached: a full redraw, the PNG
// encoding and the file written.
void BM_Screenshot(benchmark::State& state) {
  automation::DriverOptions o = options();
  o.screenshotDir = std::filesystem::temp_directory_path();
  automation::Driver driver(std::move(o));
  driver.start();
  const std::string name = "td_bench_shot_" + std::to_string(::getpid()) + ".png";
  driver.screenshot(name);
  for (auto _ : state) {
    auto result = driver.screenshot(name);
    if (result) state.SkipWithError(result->found.c_str());
  }
  std::filesystem::remove(std::filesystem::temp_directory_path() / name);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

// Every piece of art rasterised once at its own size (walls 800x400, the stage 800x480, props
// and icons smaller), as the game first shows it: the parse and the rasteriser, nothing drawn.
// Arg 0 makes an RGBA32 surface for each; arg 1 writes ARGB8888 into one buffer, as into a
// locked streaming texture.
void BM_RasteriseAllArt(benchmark::State& state) {
  std::vector<std::string> art;
  for (const auto& entry : std::filesystem::directory_iterator(TD_ASSET_DIR "/art")) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    art.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::sort(art.begin(), art.end());
  std::vector<platform::sdl::SurfacePtr> sizes;  // each picture's size, from a first pass
  for (const std::string& svg : art) sizes.push_back(platform::sdl::rasteriseSvg(svg, 0, 0));
  std::vector<unsigned char> memory(800 * 480 * 4);
  const bool intoMemory = state.range(0) == 1;
  for (auto _ : state) {
    for (std::size_t i = 0; i < art.size(); ++i) {
      if (!sizes[i]) {
        state.SkipWithError("art did not rasterise");
        return;
      }
      const int w = sizes[i]->w, h = sizes[i]->h;
      if (intoMemory) {
        memory.resize(std::max(memory.size(), static_cast<std::size_t>(w) * h * 4));
        benchmark::DoNotOptimize(platform::sdl::rasteriseSvgInto(
            art[i], w, h, SDL_PIXELFORMAT_ARGB8888, memory.data(), w * 4));
      } else {
        platform::sdl::SurfacePtr surface = platform::sdl::rasteriseSvg(art[i], w, h);
        benchmark::DoNotOptimize(surface);
      }
    }
  }
  // A label, not a counter: the CSV that bench.sh reads needs the same counters in every run.
  state.SetLabel(std::to_string(art.size()) + " pictures");
}
BENCHMARK(BM_RasteriseAllArt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The stage centres of the start screen's play button and, once it is tapped, of the intro's
// skip button, one "NAME X Y" line each: where the window benchmark clicks.
int printClickPoints() {
  automation::Driver driver(options());
  driver.start();
  for (const char* name : {"playbtn", "skipbtn"}) {
    const std::string path = std::string("gameAll.") + name;
    engine::DisplayObject* button = driver.find(path).object;
    if (!button) {
      std::fprintf(stderr, "benchmarks: no %s on the stage\n", path.c_str());
      return 1;
    }
    const platform::Rect box = button->bounds(nullptr);
    std::printf("%s %d %d\n", name, static_cast<int>(box.x + box.width / 2),
                static_cast<int>(box.y + box.height / 2));
    driver.tap(path);
  }
  return 0;
}

// The script played as a window plays it: each frame tick draws what changed and ends the
// picture. Screenshots go to a scratch folder.
int replay(const char* script) {
  const std::filesystem::path shots =
      std::filesystem::temp_directory_path() / ("td_replay_" + std::to_string(::getpid()));
  std::filesystem::create_directories(shots);
  automation::DriverOptions o = options();
  o.screenshotDir = shots;
  // The window stretches art in motion rather than rasterising it at every size it passes; the
  // driver owns the screen, and hands it over read-only.
  o.onFrame = [](const platform::HeadlessScreen& screen) {
    auto& canvas = const_cast<platform::HeadlessScreen&>(screen).canvas();
    static_cast<platform::SdlCanvas&>(canvas).setStandIns(true);
  };
  const int result = automation::runScript(script, std::move(o));
  std::filesystem::remove_all(shots);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--click-points") return printClickPoints();
  if (argc == 3 && std::string_view(argv[1]) == "--replay") return replay(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
