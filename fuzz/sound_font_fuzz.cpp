// Fuzzes the loader's checks of sounds and fonts: the first byte says which the rest is, a
// WAV of the sounds folder or the regular font; loading the folder either succeeds or fails
// with an AssetError, and never reads past what the file holds.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset_library.hpp"

namespace {

namespace fs = std::filesystem;

struct AssetFolder {
  fs::path root = fs::temp_directory_path() / ("td_fuzz_sound_font_" + std::to_string(::getpid()));
  AssetFolder() {
    for (const char* dir : {"timelines", "sounds", "fonts"}) fs::create_directories(root / dir);
  }
  ~AssetFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const AssetFolder folder;
  if (size == 0) return 0;
  const bool font = data[0] & 1;
  const fs::path path =
      font ? folder.root / "fonts" / "DejaVuSans.ttf" : folder.root / "sounds" / "fuzz.wav";
  write(path, data + 1, size - 1);
  try {
    engine::AssetLibrary::load(folder.root);
  } catch (const engine::AssetError&) {
    // The one way a broken file may fail; the bold font is missing, so a font always does.
  }
  fs::remove(path);
  return 0;
}
