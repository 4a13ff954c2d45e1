#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/settings.hpp"

namespace app {

struct CommandLine {
  bool help = false;
  bool version = false;     // --version: print the version and exit
  bool fullscreen = false;  // --fullscreen: the window starts fullscreen
  bool headless = false;
  std::filesystem::path script;
  std::filesystem::path screenshots = ".";
  std::optional<std::filesystem::path> assets;
  Settings settings;
  bool verbose = false;
  // With a script: report its game time against its wall time at the end.
  bool timing = false;
  // --render SYMBOL[:FRAME] OUT.png: draw one symbol and exit.
  std::string renderSymbol;
  int renderFrame = 1;
  std::filesystem::path renderOutput;
  // --puzzle-chart FILE: write the puzzle chart as DOT (and SVG beside it) and exit.
  std::filesystem::path puzzleChart;
};

// Parses the arguments; on a mistake returns nothing and sets `error`.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string& error);
std::string usageText();
// "thirteen-doors VERSION", the version the build was configured with.
std::string versionText();

// The asset folder: --assets, else $THIRTEEN_DOORS_ASSETS, else next to the program (assets/
// beside it, or ../share/thirteen-doors/assets as `cmake --install` lays it out), else the
// source tree it was built from.
std::filesystem::path findAssets(const CommandLine& options, const char* argv0);

}  // namespace app
