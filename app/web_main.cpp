// Thirteen Doors in a web page: the game on the web backend, its settings from the page's
// query string (`index.html?probeHost=127.0.0.1:8642`, the names and checks of --set), its
// assets in the page's files at /assets. main() returns once the game has started; the
// browser drives it from then on, and the page shows that the game has ended when it exits.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "app/game_app.hpp"
#include "app/settings.hpp"
#include "engine/asset_library.hpp"
#include "platform/sdl/image_decoder.hpp"
#include "platform/web/page.hpp"
#include "platform/web/web_platform.hpp"

namespace {

struct PageOptions {
  app::Settings settings;
  bool verbose = false;  // `?verbose`: the run log's lines in the browser's console
};

// `url` with its scheme replaced by `scheme`.
std::string withScheme(const std::string& url, std::string_view scheme) {
  const auto colon = url.find("://");
  return colon == std::string::npos ? url : std::string(scheme) + url.substr(colon);
}

// The probe and the extras' addresses follow the page's scheme unless the query string set
// them: an https page may not fetch http, and an http page is one served for a test.
void followPageScheme(app::Settings& s, std::string_view scheme,
                      const std::set<std::string, std::less<>>& named) {
  if (scheme != "http" && scheme != "https") return;
  s.probeScheme = std::string(scheme);
  if (!named.count("crossPromotionBase"))
    s.crossPromotionBase = withScheme(s.crossPromotionBase, scheme);
  if (!named.count("videoPlayerUrl")) s.videoPlayerUrl = withScheme(s.videoPlayerUrl, scheme);
}

bool readPageOptions(PageOptions& options, std::string& error) {
  std::set<std::string, std::less<>> named;
  for (const std::string& assignment : platform::page::queryAssignments()) {
    const std::string name = assignment.substr(0, assignment.find('='));
    if (name == "verbose") {
      options.verbose = true;
      continue;
    }
    if (auto problem = options.settings.apply(assignment)) {
      error = *problem;
      return false;
    }
    named.insert(name);
  }
  followPageScheme(options.settings, platform::page::scheme(), named);
  return true;
}

// Everything one game holds, kept past main() for the browser to drive.
struct Game {
  engine::AssetLibrary assets;
  platform::WebPlatform platform;
  platform::WorkerImageDecoder thumbnails;  // without threads here: decoded as they arrive
  app::GameApp game;

  explicit Game(const PageOptions& options)
      : assets(engine::AssetLibrary::load("/assets")),
        platform(platformOptions(assets, options.verbose)),
        thumbnails(platform.canvas()),
        game(assets, platform.services(), options.settings) {
    game.runtime().setImageDecoder(&thumbnails);
  }

  static platform::WebPlatformOptions platformOptions(const engine::AssetLibrary& assets,
                                                      bool verbose) {
    platform::WebPlatformOptions o;
    o.fontPath = assets.fontPath(false).string();
    o.boldFontPath = assets.fontPath(true).string();
    o.soundsDir = assets.soundsDir().string();
    o.verbose = verbose;
    return o;
  }
};

std::unique_ptr<Game> running;

}  // namespace

int main() {
  PageOptions options;
  std::string error;
  if (!readPageOptions(options, error)) {
    platform::page::showEnded("The game cannot start: " + error);
    return 2;
  }
  try {
    running = std::make_unique<Game>(options);
    running->game.start();
    running->platform.run(running->game.runtime(), [](int) {
      running.reset();
      platform::page::showEnded("The game has ended.");
    });
  } catch (const engine::AssetError& e) {
    running.reset();
    platform::page::showEnded(std::string("The game cannot start: broken asset: ") + e.what());
    return 1;
  } catch (const std::exception& e) {
    running.reset();
    platform::page::showEnded(std::string("The game cannot start: ") + e.what());
    return 1;
  }
  return 0;
}
