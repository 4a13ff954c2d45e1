// Fuzzes the timeline loader: any text, read as a timeline file against a small art folder,
// either loads into symbols the runtime can rely on or fails with an AssetError. Anything else that
// escapes (another exception, a crash, a sanitizer report, a leak, a runaway allocation) is a
// finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset_library.hpp"
#include "engine/binders.hpp"

namespace {

namespace fs = std::filesystem;

// Art the corpus names: sensible, sized by its viewBox only, and sizeless.
void writeArt(const fs::path& art) {
  fs::create_directories(art);
  std::ofstream(art / "box.svg") << R"(<svg width="100" height="50" viewBox="0 0 100 50"/>)";
  std::ofstream(art / "dot.svg") << R"(<svg viewBox="0 0 10 20"><circle r="5"/></svg>)";
  std::ofstream(art / "nosize.svg") << R"(<svg><rect width="1" height="1"/></svg>)";
}

// The scratch folder of this run, removed when the fuzzer exits.
struct ArtFolder {
  fs::path root = fs::temp_directory_path() / ("td_fuzz_timelines_" + std::to_string(::getpid()));
  ArtFolder() { writeArt(root / "art"); }
  ~ArtFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

const fs::path& artRoot() {
  static const ArtFolder folder;
  return folder.root;
}

// What a game binds: a label, a frame count and a dotted child path to look for.
const engine::BinderRegistry& binders() {
  static const engine::BinderRegistry registry = [] {
    engine::BinderRegistry r;
    r.add("Door", {{"open"}, 2, {"frame.knob"}}, [](engine::Clip&) {});
    return r;
  }();
  return registry;
}

bool within(double v, double lo, double hi) {
  return v >= lo && v <= hi;
}

// What the runtime relies on of every child a library accepted.
bool sound(const engine::AssetLibrary& library, const engine::Symbol& symbol,
           const engine::ChildLayer& child) {
  namespace limits = engine::asset_limits;
  int previous = 0;
  for (const engine::Keyframe& key : child.keys) {
    if (key.frame <= previous || key.frame < child.firstFrame || key.frame > child.lastFrame)
      return false;
    previous = key.frame;
  }
  const bool sized = child.kind == engine::ChildKind::Clip || (child.width > 0 && child.height > 0);
  return child.firstFrame >= 1 && child.firstFrame <= child.lastFrame &&
         child.lastFrame <= symbol.totalFrames && sized &&
         within(child.width, 0, limits::kMostMagnitude) &&
         within(child.height, 0, limits::kMostMagnitude) &&
         child.text.text.size() <= limits::kMostTextBytes &&
         (child.kind != engine::ChildKind::Clip || library.find(child.symbol));
}

bool sound(const engine::AssetLibrary& library) {
  for (const auto& [name, symbol] : library.symbols()) {
    if (symbol.totalFrames < 1 || symbol.totalFrames > engine::asset_limits::kMostFrames)
      return false;
    for (const auto& [label, frame] : symbol.labels) {
      if (frame < 1 || frame > symbol.totalFrames) return false;
    }
    for (const engine::ChildLayer& child : symbol.children) {
      if (!sound(library, symbol, child)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::AssetLibrary library =
        engine::AssetLibrary::fromText(text, artRoot(), "fuzz.json");
    if (!sound(library)) std::abort();
    library.checkNeeds(binders());
  } catch (const engine::AssetError&) {
    // The one way a broken file may fail.
  }
  return 0;
}
