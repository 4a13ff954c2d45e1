// Fuzzes the loader's reading of art: any bytes, as the one SVG file a timeline places, either
// load with a stated size within bounds or fail with an AssetError.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset_library.hpp"

namespace {

namespace fs = std::filesystem;

struct ArtFolder {
  fs::path root = fs::temp_directory_path() / ("td_fuzz_art_" + std::to_string(::getpid()));
  ArtFolder() { fs::create_directories(root / "art"); }
  ~ArtFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

// Placed twice: once taking its size from the file, once given one by the timeline.
constexpr const char* kTimeline = R"({"symbols": [{"name": "Room", "children": [
  {"name": "own", "art": "pic.svg"}, {"name": "given", "art": "pic.svg", "width": 5, "height": 6}]}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ArtFolder folder;
  std::ofstream(folder.root / "art" / "pic.svg", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    const auto library = engine::AssetLibrary::fromText(kTimeline, folder.root);
    const engine::ChildLayer& own = library.symbol("Room").children.at(0);
    const bool sensible = own.width > 0 && own.width <= engine::asset_limits::kMostArtSide &&
                          own.height > 0 && own.height <= engine::asset_limits::kMostArtSide;
    if (!sensible) std::abort();
  } catch (const engine::AssetError&) {
    // The one way a broken file may fail.
  }
  return 0;
}
