// icons: draws the game's icon (an SVG) as the PNG sizes a desktop's icon theme looks for.
//
//   icons SVG OUT_DIR SIDE...
//
// writes OUT_DIR/SIDExSIDE/apps/thirteen-doors.png for each SIDE, as the hicolor theme lays
// them out.

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_handles.hpp"

namespace {

int usage() {
  std::cerr << "usage: icons SVG OUT_DIR SIDE...\n";
  return 2;
}

bool drawAt(const std::string& svg, int side, const std::filesystem::path& out) {
  using namespace platform::sdl;
  RWopsPtr file(SDL_RWFromFile(svg.c_str(), "rb"));
  if (!file) return false;
  SurfacePtr picture(IMG_LoadSizedSVG_RW(file.get(), side, side));
  if (!picture) return false;
  std::filesystem::create_directories(out.parent_path());
  return IMG_SavePNG(picture.get(), out.string().c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  const std::string svg = argv[1];
  const std::filesystem::path outDir = argv[2];
  for (int i = 3; i < argc; ++i) {
    const std::string_view text = argv[i];
    int side = 0;
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (problem != std::errc{} || end != text.data() + text.size() || side < 1 || side > 1024)
      return usage();
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const auto out = outDir / size / "apps" / "thirteen-doors.png";
    if (!drawAt(svg, side, out)) {
      std::cerr << "icons: cannot draw " << svg << " at " << size << ": " << SDL_GetError() << "\n";
      return 1;
    }
  }
  return 0;
}
