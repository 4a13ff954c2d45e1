#pragma once
// The app root: the outermost clip. It stretches the shell over the stage on every resize,
// sends the one connectivity probe at start and, once that succeeded, sets up the platform's
// rate-this-app prompt. Its flags are shared by the shell and the game scene.

#include <optional>
#include <string>

#include "app/game_context.hpp"
#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "engine/runtime.hpp"

namespace app {

inline constexpr const char* kAppRootClass = "AppRoot";
inline constexpr const char* kAppRootSymbol = "AppRoot";

class AppRoot : public engine::Behaviour {
 public:
  AppRoot(engine::Clip& clip, GameContext& context);

  // Probe result: 0 pending, 1 reached (online), 2 failed. Moves once, never back.
  int netStatus = 0;
  bool wthrw = false;   // the walkthrough video panel is open
  bool sndVar = false;  // sound was stopped because the app lost focus
  std::string urlPath;

  void scaleSetting();
  void checkNetStatus();
  void remNetStatus();
  void checkConnection();
  void failureConnection();
  void ratingGameFun();
  void RatingPopup();
  void showRatingsPageNow();

  std::optional<std::string> field(std::string_view name) const override;
  bool setField(std::string_view name, std::string_view value) override;

 private:
  void startUp();

  engine::Clip& clip_;
  GameContext& context_;
  bool probeHandlersAttached_ = false;
  bool ratePromptReady_ = false;
};

void registerAppRoot(engine::BinderRegistry& binders, GameContext& context);

}  // namespace app
