#pragma once
// What every asset generator under tools/ makes and how it is written: timeline symbols (one
// JSON object each, already in the house layout) and SVG files, put under the asset folder
// given on the command line. One place for the layout of those files, so that the
// byte-for-byte tests of all the generators check the same thing.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The picture of a bar item, as the game's art names it ("Icon1": item_icon1.svg).
inline std::string itemArt(std::string_view barItem) {
  std::string name = "item_";
  for (char c : barItem) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".svg";
}

struct GeneratedAssets {
  std::map<std::string, std::string> art;  // file name -> SVG
  std::vector<std::string> symbols;        // one JSON object each
};

// The timeline document holding `symbols`, one a line group, in their order.
inline std::string timelineDocument(const std::vector<std::string>& symbols) {
  std::string json = "{\n  \"symbols\": [\n";
  for (std::size_t i = 0; i < symbols.size(); ++i)
    json += symbols[i] + (i + 1 < symbols.size() ? ",\n" : "\n");
  json += "  ]\n}\n";
  return json;
}

// The whole of a generator's `main`: `TOOL ASSET_DIR` writes timelines/`timelineFile` and
// art/NAME for each picture; returns the process's exit code.
inline int writeGeneratedAssets(int argc, char** argv, const char* tool, const char* timelineFile,
                                const GeneratedAssets& assets) {
  if (argc != 2) {
    std::cerr << "usage: " << tool << " ASSET_DIR\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::filesystem::create_directories(root / "timelines");
  std::filesystem::create_directories(root / "art");
  auto write = [tool](const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
      std::cerr << tool << ": cannot write " << path << "\n";
      std::exit(1);
    }
  };
  write(root / "timelines" / timelineFile, timelineDocument(assets.symbols));
  for (const auto& [name, svg] : assets.art) write(root / "art" / name, svg);
  return 0;
}

}  // namespace tools
