// Fuzzes the scenario script runner: any text, run as a script against the game on the
// headless backend, either holds or fails with a report on one of its lines. A crash, a
// sanitizer report, an exception that escapes or a hang is a finding. The game's assets are
// loaded once; each input gets a fresh game on them.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

#include "automation/driver.hpp"

namespace {

namespace fs = std::filesystem;

struct Run {
  fs::path scratch = fs::temp_directory_path() / ("td_fuzz_script_" + std::to_string(::getpid()));
  engine::AssetLibrary assets = engine::AssetLibrary::load(TD_ASSET_DIR);
  Run() { fs::create_directories(scratch); }
  ~Run() {
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
  }
};

Run& run() {
  static Run once;
  return once;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return -1;  // scripts are short; long ones only repeat what short ones do
  std::string text(reinterpret_cast<const char*>(data), size);
  automation::DriverOptions options;
  options.assets = TD_ASSET_DIR;
  options.loaded = &run().assets;
  options.screenshotDir = run().scratch;
  // What a failing line reports is the runner's business, not the fuzzer's.
  std::streambuf* quiet = std::cerr.rdbuf(nullptr);
  automation::runScriptText(text, run().scratch / "fuzz.td", std::move(options));
  std::cerr.rdbuf(quiet);
  return 0;
}
