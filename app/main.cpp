// Thirteen Doors: starts the game in a window, or headless for an automation script. The one
// place where the game meets its backends: SDL for the window, libcurl for HTTP, the headless
// driver for scripts.

#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/command_line.hpp"
#include "app/game_app.hpp"
#include "app/puzzle_chart.hpp"
#include "automation/driver.hpp"
#include "platform/logged_services.hpp"
#include "platform/sdl/curl_http.hpp"
#include "platform/sdl/image_decoder.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_rate_prompt.hpp"

namespace {

// Textures of a megabyte or so are made and freed all game long as the art cache turns over.
// glibc raises its mmap threshold past a block once such a block is freed, and carves the next
// ones from the heap, which then stays as large as the most it ever held; a fixed threshold
// keeps each texture in a mapping of its own, handed back to the system when it is freed.
void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

// The asset folder loads on a thread of its own while SDL starts and the window opens: each
// takes a good part of the time to the first picture. A broken folder still ends the game
// before its first frame, with the same message.
int playInWindow(const std::filesystem::path& assetDir, const app::CommandLine& options) {
  std::future<engine::AssetLibrary> loading =
      std::async(std::launch::async, [&assetDir] { return engine::AssetLibrary::load(assetDir); });
  platform::SdlPlatformOptions windowOptions;
  windowOptions.fontPath = engine::AssetLibrary::fontPathIn(assetDir, false).string();
  windowOptions.boldFontPath = engine::AssetLibrary::fontPathIn(assetDir, true).string();
  windowOptions.soundsDir = engine::AssetLibrary::soundsDirIn(assetDir).string();
  windowOptions.verbose = options.verbose;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.iconPath = (assetDir / "art" / "icon.svg").string();
  platform::SdlPlatform platform(windowOptions);
  const engine::AssetLibrary assets = loading.get();
  platform::Services services = platform.services();
  platform::SdlRatePrompt ratePrompt(
      services.system, options.settings.ratingsPageUrl, {},
      platform::SdlRatePrompt::Art::fromArtFolder(assets.root() / "art"));
  // The game's asks of the prompt reach the log as a headless run has them (--verbose).
  platform::LoggedRatePrompt loggedPrompt(
      ratePrompt, [&system = services.system](const std::string& line) { system.log(line); });
  services.ratePrompt = &loggedPrompt;
  platform.setOverlay(&ratePrompt);
  // Thumbnails are decoded on a thread of their own: a slow picture never holds a frame.
  platform::WorkerImageDecoder thumbnails(platform.canvas());
  app::GameApp game(assets, services, options.settings);
  game.runtime().setImageDecoder(&thumbnails);
  game.start();
  return platform.run(game.runtime());
}

}  // namespace

int main(int argc, char** argv) {
  keepLargeBlocksMapped();
  std::string error;
  auto options = app::parseCommandLine(argc, argv, error);
  if (!options) {
    std::cerr << "thirteen-doors: " << error << "\n\n" << app::usageText();
    return 2;
  }
  if (options->help) {
    std::cout << app::usageText();
    return 0;
  }
  if (options->version) {
    std::cout << app::versionText();
    return 0;
  }
  if (!options->puzzleChart.empty()) {
    const char* searchPath = std::getenv("PATH");
    return app::writePuzzleChart(options->puzzleChart, searchPath ? searchPath : "", std::cerr);
  }
  std::filesystem::path assetDir = app::findAssets(*options, argv[0]);
  try {
    if (!options->renderSymbol.empty()) {
      return automation::renderSymbol(assetDir, options->renderSymbol, options->renderFrame,
                                      options->renderOutput);
    }
    if (options->headless) {
      automation::DriverOptions driverOptions;
      driverOptions.assets = assetDir;
      driverOptions.settings = options->settings;
      driverOptions.screenshotDir = options->screenshots;
      driverOptions.verbose = options->verbose;
      driverOptions.timing = options->timing;
      driverOptions.realHttp = [] { return std::make_unique<platform::CurlHttp>(); };
      return automation::runScript(options->script, std::move(driverOptions));
    }
    return playInWindow(assetDir, *options);
  } catch (const engine::AssetError& e) {
    std::cerr << "thirteen-doors: broken asset: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "thirteen-doors: " << e.what() << "\n";
    return 1;
  }
}
