#pragma once
// The game's settings: network addresses it talks to. Plain values of the build, each
// overridable on the command line (--set name=value) so tests can point them at loopback.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/game_context.hpp"

namespace app {

// The game's own addresses and the app's: the connectivity probe and the ratings page.
struct Settings : world::GameSettings {
  // The connectivity probe asks this host for kProbePath over probeScheme (the page's own
  // scheme in a browser, which may not fetch http from an https page).
  std::string probeHost = "example.com";
  std::string probeScheme = "http";
  // The probe counts as failed when no answer has come after this long.
  int probeTimeoutMs = 8000;
  // This game's page in the store, where players rate it.
  std::string ratingsPageUrl =
      "https://play.google.com/store/apps/details?id=com.thirteendoors.game";

  static constexpr std::string_view kProbePath = "/amfphp/gateway.php";
  std::string probeUrl() const { return probeScheme + "://" + probeHost + std::string(kProbePath); }

  // Applies "name=value". Returns an error message, or nothing when it was applied.
  std::optional<std::string> apply(std::string_view assignment);
  static std::vector<std::string> names();
};

}  // namespace app
