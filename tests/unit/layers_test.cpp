// The layers of the code, read off the sources' includes: the engine sees only the platform's
// interfaces; the game (shell, world, props, online) sees the engine and a few headers of its
// neighbours, never the app, the test driver or a backend; props see the scene only through
// its services. A new include against the layers fails here with the file and the arrow.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layer a source file belongs to: its first folder, with the platform's backends
// told apart from its interfaces.
std::string layerOf(const std::string& path) {
  for (const char* backend : {"platform/sdl/", "platform/headless/", "platform/web/"}) {
    if (path.rfind(backend, 0) == 0) return "backend";
  }
  return path.substr(0, path.find('/'));
}

bool oneOf(const std::string& value, std::initializer_list<const char*> values) {
  for (const char* v : values) {
    if (value == v) return true;
  }
  return false;
}

// The headers of world/ that other game folders may use: the world state, the run's shared
// context, the meeting points with the shell and with the online panels, and the props' door.
bool sharedWorldHeader(const std::string& include) {
  return oneOf(include,
               {"world/my_var.hpp", "world/game_context.hpp", "world/game_host.hpp",
                "world/clock_text.hpp", "world/online_panels.hpp", "world/scene_services.hpp"});
}

// Why `file` may not include `include`, or nothing when it may.
std::optional<std::string> forbidden(const std::string& file, const std::string& include) {
  const std::string from = layerOf(file);
  const std::string to = layerOf(include);
  // The places that wire the backends: the desktop program, the page's and the node runner's.
  if (oneOf(file, {"app/main.cpp", "app/web_main.cpp", "app/node_main.cpp"})) return std::nullopt;
  if (from == to) return std::nullopt;
  if (from == "platform") return "the platform's interfaces stand on nothing else";
  if (from == "backend") {
    if (to == "platform") return std::nullopt;
    return "a backend implements the platform's interfaces only";
  }
  if (from == "engine") {
    if (to == "platform") return std::nullopt;
    return "the engine sees only the platform's interfaces";
  }
  if ((to == "app" || to == "automation") && from != "app" && from != "automation")
    return "the game never includes the app or its driver";
  if (from == "app" && to == "automation") return "the app never includes its test driver";
  if (to == "backend" && from != "automation")
    return "only the program and the driver see a backend";
  if (to == "backend" && include.rfind("platform/sdl/", 0) == 0)
    return "the driver gets the real backends from the program";
  if (to == "engine" || to == "platform" || from == "app" || from == "automation")
    return std::nullopt;
  // Between the game's own folders.
  if (from == "props") {
    if (oneOf(include, {"world/scene_services.hpp", "world/my_var.hpp"})) return std::nullopt;
    return "a prop reaches the scene only through world/scene_services.hpp";
  }
  if (to == "world" && sharedWorldHeader(include)) return std::nullopt;
  return "the game's folders meet only through world's shared headers";
}

std::vector<std::string> includesOf(const fs::path& file) {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, match, quoted)) found.push_back(match[1]);
  }
  return found;
}

TEST(Layers, EveryIncludeOfTheSourcesKeepsToTheLayers) {
  const fs::path root = TD_SOURCE_DIR;
  std::size_t files = 0;
  for (const char* folder :
       {"platform", "engine", "app", "shell", "world", "props", "online", "automation"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      ++files;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      for (const std::string& include : includesOf(entry.path())) {
        if (auto why = forbidden(file, include))
          ADD_FAILURE() << file << " includes " << include << ": " << *why;
      }
    }
  }
  EXPECT_GT(files, 50u) << "the sources were not found under " << root;
}

// The check itself: the arrows that once stood in the code are refused, and the ones the
// layers allow pass.
TEST(Layers, TheCheckRefusesArrowsAgainstTheLayers) {
  struct Case {
    const char* file;
    const char* include;
    bool allowed;
  };
  const Case cases[] = {
      {"shell/shell.cpp", "app/app_root.hpp", false},
      {"world/inventory_bar.cpp", "app/app_root.hpp", false},
      {"world/game_scene.hpp", "app/game_context.hpp", false},
      {"shell/sound_panel.cpp", "automation/fields.hpp", false},
      {"world/game_scene.cpp", "automation/fields.hpp", false},
      {"automation/driver.cpp", "platform/sdl/curl_http.hpp", false},
      {"world/game_scene.cpp", "shell/shell.hpp", false},
      {"world/help_overlay.cpp", "shell/shell.hpp", false},
      {"props/exit_door.cpp", "world/game_scene.hpp", false},
      {"props/containers.cpp", "world/inventory_bar.hpp", false},
      {"engine/runtime.cpp", "platform/sdl/sdl_canvas.hpp", false},
      {"engine/clip.cpp", "world/my_var.hpp", false},
      {"platform/types.hpp", "engine/handle.hpp", false},
      {"shell/shell.cpp", "platform/sdl/sdl_audio.hpp", false},
      {"online/catalogue.cpp", "world/game_scene.hpp", false},
      // What the layers allow.
      {"props/exit_door.cpp", "world/scene_services.hpp", true},
      {"props/exit_door.cpp", "engine/clip.hpp", true},
      {"shell/shell.cpp", "world/game_host.hpp", true},
      {"online/catalogue.cpp", "world/online_panels.hpp", true},
      {"engine/runtime.cpp", "platform/services.hpp", true},
      {"platform/headless/headless_screen.cpp", "platform/sdl/sdl_canvas.hpp", true},
      {"automation/driver.cpp", "platform/headless/headless_services.hpp", true},
      {"automation/driver.cpp", "app/game_app.hpp", true},
      {"app/game_app.cpp", "world/game_scene.hpp", true},
      {"app/main.cpp", "platform/sdl/sdl_platform.hpp", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!forbidden(c.file, c.include).has_value(), c.allowed)
        << c.file << " -> " << c.include;
  }
}

}  // namespace
