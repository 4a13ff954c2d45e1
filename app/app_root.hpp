#pragma once
// The app root: the outermost clip. It stretches the shell over the stage on every resize,
// sends the one connectivity probe at start and, once that succeeded, sets up the platform's
// rate-this-app prompt. It writes the run's flags (world::RunState) that the shell and the game
// scene read.

#include <optional>
#include <string>

#include "app/settings.hpp"
#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "engine/runtime.hpp"
#include "shell/rating_host.hpp"
#include "world/game_context.hpp"

namespace app {

inline constexpr const char* kAppRootClass = "AppRoot";
inline constexpr const char* kAppRootSymbol = "AppRoot";

class AppRoot : public engine::Behaviour, public shell::RatingHost {
 public:
  AppRoot(engine::Clip& clip, const Settings& settings, world::RunState& run);

  std::string urlPath;

  void scaleSetting();
  void checkNetStatus();
  void remNetStatus();
  void checkConnection();
  void failureConnection();
  void ratingGameFun();
  void RatingPopup() override;
  void showRatingsPageNow() override;

 private:
  void startUp();

  engine::Clip& clip_;
  const Settings& settings_;
  world::RunState& run_;
  bool probeHandlersAttached_ = false;
  bool ratePromptReady_ = false;
};

void registerAppRoot(engine::BinderRegistry& binders, const Settings& settings,
                     world::RunState& run);

}  // namespace app
