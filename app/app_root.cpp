#include "app/app_root.hpp"

#include "automation/fields.hpp"

namespace app {

AppRoot::AppRoot(engine::Clip& clip, GameContext& context) : clip_(clip), context_(context) {
  clip.setFrameScript(1, [this](engine::Clip&) { startUp(); });
}

void AppRoot::startUp() {
  engine::Runtime& rt = clip_.runtime();
  clip_.stop();
  // The stage is drawn one pixel per unit; scaleSetting() stretches the shell itself.
  rt.stage().on(
      engine::EventType::Resize, "resizeBg", [this](engine::Event&) { scaleSetting(); }, &clip_);
  scaleSetting();
  urlPath = context_.settings.probeUrl();
  // The probe's answer is all that counts; a probe that never ends counts as failed.
  rt.httpGet(
      &clip_, urlPath, [this](const platform::HttpResponse&) { checkConnection(); },
      [this](const std::string&) { failureConnection(); },
      engine::HttpRequestOptions{platform::millis(context_.settings.probeTimeoutMs)});
  netStatus = 0;
  checkNetStatus();
  wthrw = false;
  sndVar = false;
}

void AppRoot::scaleSetting() {
  engine::Stage& stage = clip_.runtime().stage();
  auto& guide = clip_.need("game1");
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
  netStatus = 1;
  ratingGameFun();
}

void AppRoot::failureConnection() {
  if (!probeHandlersAttached_) return;
  netStatus = 2;
  remNetStatus();
}

void AppRoot::ratingGameFun() {
  platform::RatePrompt* prompt = clip_.runtime().services().ratePrompt;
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

std::optional<std::string> AppRoot::field(std::string_view name) const {
  if (name == "netStatus") return std::to_string(netStatus);
  if (name == "wthrw") return automation::formatFlag(wthrw);
  if (name == "sndVar") return automation::formatFlag(sndVar);
  if (name == "urlPath") return urlPath;
  return std::nullopt;
}

bool AppRoot::setField(std::string_view name, std::string_view value) {
  if (name == "wthrw") return automation::parseFlag(value, wthrw);
  if (name == "sndVar") return automation::parseFlag(value, sndVar);
  return false;
}

void registerAppRoot(engine::BinderRegistry& binders, GameContext& context) {
  binders.add(kAppRootClass, engine::BinderNeeds{{}, 1, {"gameAll", "game1"}},
              [&context](engine::Clip& clip) {
                clip.setBehaviour(std::make_unique<AppRoot>(clip, context));
              });
}

}  // namespace app
