#pragma once
// The asset library: every timeline file under assets/timelines, the art they name under
// assets/art, the sounds under assets/sounds and the fonts under assets/fonts. Loading checks
// everything the runtime relies on and fails with one message naming file, symbol and field.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/symbol.hpp"

namespace engine {

class BinderRegistry;

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AssetLibrary {
 public:
  // Loads all *.json files of `root`/timelines (in name order). Throws AssetError.
  static AssetLibrary load(const std::filesystem::path& root);
  // Loads one timeline document given as text, as if it were the file `fileName`; art paths
  // resolve against `root`/art. For tests.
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

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path soundsDir() const { return root_ / "sounds"; }
  std::filesystem::path fontPath(bool bold) const;

 private:
  void addDocument(const std::string& text, const std::string& fileName);
  void checkReferences() const;

  std::filesystem::path root_;
  std::map<std::string, Symbol, std::less<>> symbols_;
};

}  // namespace engine
