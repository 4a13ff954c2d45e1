// The scenario runner compiled for the browser's engine and run under Node.js: the same
// scripts on the same game, built to WebAssembly by emcc. It reads the real file system
// (assets, scripts, screenshots) and runs scripts only; `net real` is refused, as there is no
// network loader here.
//
//   node build-web/thirteen-doors-node.js --headless --assets assets --script FILE.td

#include <iostream>

#include "app/command_line.hpp"
#include "automation/driver.hpp"
#include "engine/asset_library.hpp"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parseCommandLine(argc, argv, error);
  if (!options) {
    std::cerr << "thirteen-doors-node: " << error << "\n\n" << app::usageText();
    return 2;
  }
  if (!options->headless || options->script.empty()) {
    std::cerr << "thirteen-doors-node: runs scenario scripts only (--headless --script FILE)\n";
    return 2;
  }
  try {
    automation::DriverOptions driverOptions;
    driverOptions.assets = app::findAssets(*options, argv[0]);
    driverOptions.settings = options->settings;
    driverOptions.screenshotDir = options->screenshots;
    driverOptions.verbose = options->verbose;
    driverOptions.timing = options->timing;
    return automation::runScript(options->script, std::move(driverOptions));
  } catch (const engine::AssetError& e) {
    std::cerr << "thirteen-doors-node: broken asset: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "thirteen-doors-node: " << e.what() << "\n";
    return 1;
  }
}
