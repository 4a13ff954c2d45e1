#pragma once
// A scratch asset folder for the loader's tests: good fonts (the game's own) and one good
// sound to start with, then whatever broken file a test writes in. Removed when the test ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/asset_library.hpp"
#include "temp_dir.hpp"

namespace testing_support {

// A WAV of four 16-bit mono samples whose header says `channels` channels and whose data
// chunk claims `dataBytes` bytes; the defaults make a good one.
inline std::string wavBytes(std::uint16_t channels = 1, std::uint32_t dataBytes = 8) {
  std::string out;
  const auto u16 = [&](std::uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8 & 0xff);
  };
  const auto u32 = [&](std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  };
  constexpr std::uint32_t kRate = 22050, kBits = 16;
  out += "RIFF";
  u32(36 + 8);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(kRate);
  u32(kRate * channels * kBits / 8);
  u16(channels * kBits / 8);
  u16(kBits);
  out += "data";
  u32(dataBytes);
  out += std::string(8, '\0');
  return out;
}

class AssetFolder {
 public:
  AssetFolder() : root_(uniqueTempPath("assets")) {
    std::filesystem::remove_all(root_);
    for (const char* dir : {"timelines", "art", "sounds", "fonts"})
      std::filesystem::create_directories(root_ / dir);
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      std::filesystem::copy_file(std::filesystem::path(TD_ASSET_DIR) / "fonts" / font,
                                 root_ / "fonts" / font);
    }
    write("sounds/btn.wav", wavBytes());
  }
  ~AssetFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  AssetFolder(const AssetFolder&) = delete;
  AssetFolder& operator=(const AssetFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path path(const std::string& relative) const { return root_ / relative; }

  // Writes (or replaces) one file of the folder.
  void write(const std::string& relative, std::string_view bytes) const {
    std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The message of the AssetError that loading the folder throws, or "" when it loads. Any
  // other exception fails the test.
  std::string loadError() const {
    try {
      engine::AssetLibrary::load(root_);
    } catch (const engine::AssetError& error) {
      return error.what();
    }
    return "";
  }

 private:
  std::filesystem::path root_;
};

}  // namespace testing_support
