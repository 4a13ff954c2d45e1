#pragma once
// The game's settings: network addresses it talks to. Plain values of the build, each
// overridable on the command line (--set name=value) so tests can point them at loopback.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Settings {
  // The connectivity probe asks this host for kProbePath over http.
  std::string probeHost = "example.com";
  // The probe counts as failed when no answer has come after this long.
  int probeTimeoutMs = 8000;
  // The maker's page in the application store, opened from the congratulations screen.
  std::string storePageUrl = "https://play.google.com/store/apps/developer?id=Thirteen+Doors";
  // This game's page in the store, where players rate it.
  std::string ratingsPageUrl =
      "https://play.google.com/store/apps/details?id=com.thirteendoors.game";
  // The cross-promotion server: the more-games feed and its counter pages live under it.
  std::string crossPromotionBase = "https://promo.thirteendoors.example/";
  // The video service's player page and the walkthrough video.
  std::string videoPlayerUrl = "https://www.youtube.com/embed/";
  std::string videoId = "thirteendoors-walkthrough";

  static constexpr std::string_view kProbePath = "/amfphp/gateway.php";
  std::string probeUrl() const { return "http://" + probeHost + std::string(kProbePath); }

  // Applies "name=value". Returns an error message, or nothing when it was applied.
  std::optional<std::string> apply(std::string_view assignment);
  static std::vector<std::string> names();
};

}  // namespace app
