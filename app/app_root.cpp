/*
 * Frame 1 of the root clip runs startUp(), which stops the clip, fits the shell to the stage,
 * resets the run and sends one HTTP probe. The probe's callbacks record the outcome in
 * run_.netStatus, 1 for an answer and 2 for a failure, but only while probeHandlersAttached_ is
 * set. An answer also leads to ratingGameFun(), and the two rating calls do nothing until that has
 * created the prompt.
 */
#include "app/app_root.hpp"

namespace app {

AppRoot::AppRoot(engine::Clip& clip, const Settings& settings, world::RunState& run)
    : clip_(clip), settings_(settings), run_(run) {
  clip.setFrameScript(1, [this](engine::Clip&) { startUp(); });
  fields_.show("netStatus", run_.netStatus);
  fields_.bind("wthrw", run_.wthrw);
  fields_.bind("sndVar", run_.sndVar);
  fields_.show("urlPath", urlPath);
}

void AppRoot::startUp() {
  engine::Runtime& rt = clip_.runtime();
  clip_.stop();
  // The stage is drawn one pixel per unit; scaleSetting() stretches the shell itself.
  rt.stage().on(
      engine::EventType::Resize, "resizeBg", [this](engine::Event&) { scaleSetting(); }, &clip_);
  scaleSetting();
  // The reset comes before the probe is sent, so it cannot wipe the netStatus that a callback
  // writes later.
  run_.reset();
  urlPath = settings_.probeUrl();
  // The probe's answer is all that counts; a probe that never ends counts as failed.
  rt.httpGet(
      &clip_, urlPath, [this](const platform::HttpResponse&) { checkConnection(); },
      [this](const std::string&) { failureConnection(); },
      engine::HttpRequestOptions{platform::millis(settings_.probeTimeoutMs)});
  checkNetStatus();
}

void AppRoot::scaleSetting() {
  engine::Stage& stage = clip_.runtime().stage();
  auto& guide = clip_.need("game1");
  // Giving the guide the stage's size turns its scale into the stretch the shell needs: a guide
  // 400 wide at scale 1 on a stage 800 wide ends with scaleX 2. Width and height are fitted apart,
  // so the shell's proportions may change.
  guide.setWidth(stage.stageWidth());
  guide.setHeight(stage.stageHeight());
  auto& shell = clip_.need("gameAll");
  shell.setY(0);
  shell.setScaleX(guide.scaleX());
  shell.setScaleY(guide.scaleY());
}

void AppRoot::checkNetStatus() {
  probeHandlersAttached_ = true;
}
void AppRoot::remNetStatus() {
  probeHandlersAttached_ = false;
}

void AppRoot::checkConnection() {
  if (!probeHandlersAttached_) return;
  run_.netStatus = 1;
  ratingGameFun();
}

void AppRoot::failureConnection() {
  if (!probeHandlersAttached_) return;
  run_.netStatus = 2;
  remNetStatus();
}

void AppRoot::ratingGameFun() {
  platform::RatePrompt* prompt = clip_.runtime().services().ratePrompt;
  // Without a prompt ratePromptReady_ stays false, which keeps the two methods below from using
  // the null service.
  if (!prompt) return;
  platform::RatePrompt::Texts texts{
      "",         "Rate This App", "If you like this app, please rate it!",
      "Rate Now", "Ask Me Later",  "Don't ask again"};
  platform::RatePrompt::Handlers handlers;
  handlers.accepted = [prompt] { prompt->setAutoPrompt(false); };
  handlers.postponed = [] {};
  handlers.refused = [] {};
  handlers.shown = [] {};
  prompt->create(texts, 2, 0, 0, std::move(handlers));
  ratePromptReady_ = true;
}

void AppRoot::RatingPopup() {
  if (ratePromptReady_) clip_.runtime().services().ratePrompt->launchHappened();
}

void AppRoot::showRatingsPageNow() {
  if (ratePromptReady_) clip_.runtime().services().ratePrompt->showRatingsPageNow();
}

void registerAppRoot(engine::BinderRegistry& binders, const Settings& settings,
                     world::RunState& run) {
  // The binder captures references, so `settings` and `run` must outlive the registry.
  binders.add(kAppRootClass, engine::BinderNeeds{{}, 1, {"gameAll", "game1"}},
              [&settings, &run](engine::Clip& clip) {
                clip.setBehaviour(std::make_unique<AppRoot>(clip, settings, run));
              });
}

}  // namespace app
