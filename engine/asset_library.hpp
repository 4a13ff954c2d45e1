#pragma once
// The asset library: every timeline file under assets/timelines, the art they name under
// assets/art, the sounds under assets/sounds and the fonts under assets/fonts. Loading checks
// everything the runtime relies on and fails with one message naming file, symbol and field.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/symbol.hpp"

namespace engine {

class BinderRegistry;

// What the loader accepts. Each bound is far beyond what the game's own assets use, so that a
// broken or hostile asset folder fails at load with a message instead of running out of stack
// or memory while the game plays.
namespace asset_limits {
inline constexpr int kMostFrames = 10000;  // five and a half minutes of one clip at 30 a second
// Symbols placed inside symbols: the app root reaches 5 levels. Building a clip descends once
// per level, so the bound keeps that descent far from the end of the stack.
inline constexpr int kMostNesting = 32;
// The display objects one symbol makes, counting every placement of its nested symbols over
// all its frames: the app root makes about 500.
inline constexpr std::int64_t kMostDisplayObjects = 10000;
inline constexpr std::size_t kMostTextBytes = 1000;  // the game's longest line has 74
inline constexpr std::size_t kMostNameBytes = 255;   // names, labels and art file names
inline constexpr double kMostArtSide = 8192;         // stated size of an SVG, ten stage widths
inline constexpr double kMostMagnitude = 1e6;        // positions, scales and sizes
inline constexpr double kMostFontSize = 256;         // the game's largest is 46
inline constexpr int kMostJsonNesting = 16;          // a timeline file nests 6 deep
inline constexpr std::uintmax_t kMostTimelineBytes = 2u << 20;  // the largest is 16 KB
inline constexpr std::uintmax_t kMostArtBytes = 8u << 20;       // the largest is 44 KB
inline constexpr std::uintmax_t kMostSoundBytes = 64u << 20;    // the music is 1.2 MB
inline constexpr std::uintmax_t kMostFontBytes = 32u << 20;     // DejaVu Sans is 740 KB
}  // namespace asset_limits

class AssetError : public std::runtime_error {
 public:
  // Always one line: control characters that came from the files are shown escaped.
  explicit AssetError(const std::string& message);
};

class AssetLibrary {
 public:
  // Loads all *.json files of `root`/timelines (in name order), then checks every sound of
  // `root`/sounds and both fonts. Only regular files are read: a timeline entry that is a
  // FIFO, a device or a folder is refused rather than skipped, since skipping it would only
  // surface later as a symbol that is not there. Throws AssetError.
  static AssetLibrary load(const std::filesystem::path& root);
  // Loads one timeline document given as text, as if it were the file `fileName`; art paths
  // resolve against `root`/art. Sounds and fonts are not looked at. For tests.
  static AssetLibrary fromText(const std::string& json, const std::filesystem::path& root,
                               const std::string& fileName = "test.json");

  // Adds the symbols of one more timeline document (tests add their own props this way).
  // Throws AssetError.
  void addTimelines(const std::string& json, const std::string& fileName);

  const Symbol& symbol(std::string_view name) const;  // throws AssetError when unknown
  const Symbol* find(std::string_view name) const;
  // Every symbol whose class is `className`.
  std::vector<const Symbol*> symbolsOfClass(std::string_view className) const;
  const std::map<std::string, Symbol, std::less<>>& symbols() const { return symbols_; }

  // Checks every binder's declared needs against the symbols of its class. Throws AssetError.
  void checkNeeds(const BinderRegistry& binders) const;

  // The ids of the sounds that load() found and checked (`door` for sounds/door.wav).
  const std::set<std::string, std::less<>>& soundIds() const { return soundIds_; }
  // Fails with a message naming the missing file when any of `ids` has no checked sound, so
  // that the game can refuse a folder it would otherwise play in silence. Throws AssetError.
  void requireSounds(const std::vector<std::string>& ids) const;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path soundsDir() const { return soundsDirIn(root_); }
  std::filesystem::path fontPath(bool bold) const { return fontPathIn(root_, bold); }
  // Where the folder at `root` keeps its sounds and fonts, before it is loaded (a window opens
  // while the folder loads).
  static std::filesystem::path soundsDirIn(const std::filesystem::path& root);
  static std::filesystem::path fontPathIn(const std::filesystem::path& root, bool bold);

 private:
  void addDocument(const std::string& text, const std::string& fileName);
  void checkReferences() const;
  void checkNesting() const;
  void checkSounds();
  void checkFonts() const;

  std::filesystem::path root_;
  std::map<std::string, Symbol, std::less<>> symbols_;
  std::set<std::string, std::less<>> soundIds_;
};

}  // namespace engine
