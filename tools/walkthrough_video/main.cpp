// walkthrough_video: plays a scenario script headless and records every frame tick of it into
// the walkthrough's WebM, the video the walkthrough panel streams.
//
//   walkthrough_video --script tests/scenarios/game_closeups.td --out build/walkthrough.webm

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "automation/driver.hpp"
#include "webm_writer.hpp"

namespace {

constexpr int kStageW = 800, kStageH = 480;
// The stage's 5:3 in the player's 640 × 360 screen: full height, proportions kept.
constexpr int kVideoW = 600, kVideoH = 360;
// Pictures each action of the player is held for: 0.6 s.
constexpr int kHold = 18;

int usage() {
  std::cerr << "usage: walkthrough_video --script FILE --out FILE.webm [--assets DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path script, out, assets = TD_ASSET_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--script") {
      script = argv[i + 1];
    } else if (flag == "--out") {
      out = argv[i + 1];
    } else if (flag == "--assets") {
      assets = argv[i + 1];
    } else {
      return usage();
    }
  }
  if (argc % 2 == 0 || script.empty() || out.empty()) return usage();
  try {
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    std::filesystem::path partial = out;
    partial += ".part";
    tools::WebmWriter writer(partial.string(), kStageW, kStageH, kVideoW, kVideoH);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kStageW) * kStageH * 4);
    automation::DriverOptions options;
    options.assets = assets;
    options.screenshotDir = std::filesystem::temp_directory_path();
    auto record = [&](const platform::HeadlessScreen& screen, int times) {
      std::uint8_t* p = rgba.data();
      for (int y = 0; y < kStageH; ++y) {
        for (int x = 0; x < kStageW; ++x, p += 4) {
          platform::Color c = screen.pixel(x, y);
          p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
        }
      }
      for (int i = 0; i < times; ++i) writer.add(rgba.data(), kStageW * 4);
    };
    options.onFrame = [&](const platform::HeadlessScreen& screen) { record(screen, 1); };
    // A script acts at once; the viewer gets a moment to see each action land.
    options.onAction = [&](const platform::HeadlessScreen& screen) { record(screen, kHold); };
    const int result = automation::runScript(script, std::move(options));
    if (result != 0) return result;
    writer.finish();
    std::filesystem::rename(partial, out);
    std::cout << "walkthrough_video: " << writer.pictures() << " pictures ("
              << static_cast<double>(writer.pictures()) / 30 << " s) in " << out.string() << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "walkthrough_video: " << e.what() << "\n";
    return 1;
  }
}
