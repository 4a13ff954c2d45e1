#include "shell/shell.hpp"

#include "app/app_root.hpp"
#include "automation/fields.hpp"
#include "engine/runtime.hpp"

namespace shell {

namespace {
constexpr const char* kMusic = "bg";
}

Shell::Shell(engine::Clip& clip, app::GameContext& context) : clip_(clip), context_(context) {
  clip.setFrameScript(1, [this](engine::Clip&) { setUp(); });
  clip.setFrameScript("start", [this](engine::Clip&) { enterStart(); });
  clip.setFrameScript("ins", [this](engine::Clip&) { enterIns(); });
  clip.setFrameScript("how", [this](engine::Clip&) { enterHow(); });
  clip.setFrameScript("game", [this](engine::Clip&) { enterGame(); });
  clip.setFrameScript("cong", [this](engine::Clip&) { enterCong(); });
}

app::AppRoot& Shell::root() const {
  auto* root = clip_.parent() && clip_.parent()->asClip()
                   ? clip_.parent()->asClip()->behaviourAs<app::AppRoot>()
                   : nullptr;
  if (!root) throw std::logic_error("the shell stands outside the app root");
  return *root;
}

void Shell::setUp() {
  sound = true;
  Pause = false;
  soundVolume = 0.5;
  startMusic();
  backButOpt = 0;
  scm = platform::Audio::kNoChannel;
  svol = 0.5;
  gameDisable = false;
  clip_.runtime().services().system.keepAwake(true);
}

void Shell::startMusic() {
  platform::Audio& audio = clip_.runtime().services().audio;
  sc = audio.play(kMusic, 0, platform::Audio::kForever, soundVolume);
}

void Shell::playSound(const std::string& soundId) {
  scm = clip_.runtime().services().audio.play(soundId, 0, 0, svol);
}

void Shell::pauseSoundStop() {
  if (sound && sc != platform::Audio::kNoChannel) clip_.runtime().services().audio.stopAll();
}

void Shell::pauseSoundPlay() {
  if (sound) startMusic();
}

void Shell::reset() {
  context_.myVar.gcount = 0;
  context_.myVar.IsClick = false;
  context_.myVar.resetch();
}

void Shell::onTap(const char* child, const char* handlerName, void (Shell::*handler)(),
                  Arm arm) {
  engine::DisplayObject& control = clip_.need(child);
  control.setButtonMode(true);
  control.on(engine::EventType::Tap, handlerName,
             [this, &control, handlerName, handler, arm](engine::Event&) {
               if (arm == Arm::Once) control.off(engine::EventType::Tap, handlerName);
               (this->*handler)();
             });
}

void Shell::enterStart() {
  walkLoaded = false;
  clip_.stop();
  onTap("playbtn", "playbtnfn", &Shell::playbtnfn);
  onTap("wmc", "wmcfun", &Shell::wmcfun, Arm::Always);
  onTap("insbtn", "insbtnfn", &Shell::insbtnfn);
}

void Shell::enterIns() {
  clip_.stop();
  onTap("backBut", "backFun", &Shell::backFun);
}

void Shell::enterHow() {
  clip_.stop();
  onTap("skipbtn", "skipFunc", &Shell::skipFunc);
}

void Shell::enterGame() { clip_.stop(); }

void Shell::enterCong() {
  clip_.stop();
  onTap("wmc", "wmcfun", &Shell::wmcfun, Arm::Always);
  onTap("logoMc", "logoFunc", &Shell::logoFunc, Arm::Always);
  onTap("plyAgain", "againFunc", &Shell::againFunc);
}

void Shell::playbtnfn() { clip_.gotoAndStop("how"); }
void Shell::insbtnfn() { clip_.gotoAndStop("ins"); }
void Shell::backFun() { clip_.gotoAndStop("start"); }
void Shell::skipFunc() { clip_.gotoAndStop("game"); }

void Shell::wmcfun() {
  if (root().netStatus == 1) root().showRatingsPageNow();
}

void Shell::logoFunc() { clip_.runtime().openUrl(context_.settings.storePageUrl); }

void Shell::againFunc() {
  reset();
  clip_.gotoAndStop("start");
}

std::optional<std::string> Shell::field(std::string_view name) const {
  using automation::formatFlag;
  using automation::formatNumber;
  if (name == "sound") return formatFlag(sound);
  if (name == "Pause") return formatFlag(Pause);
  if (name == "gameDisable") return formatFlag(gameDisable);
  if (name == "backButOpt") return formatNumber(backButOpt);
  if (name == "soundVolume") return formatNumber(soundVolume);
  if (name == "svol") return formatNumber(svol);
  if (name == "walkLoaded") return formatFlag(walkLoaded);
  return std::nullopt;
}

bool Shell::setField(std::string_view name, std::string_view value) {
  if (name == "Pause") return automation::parseFlag(value, Pause);
  if (name == "gameDisable") return automation::parseFlag(value, gameDisable);
  if (name == "walkLoaded") return automation::parseFlag(value, walkLoaded);
  return false;
}

void registerShell(engine::BinderRegistry& binders, app::GameContext& context) {
  engine::BinderNeeds needs;
  needs.labels = {"start", "ins", "how", "game", "cong"};
  needs.minFrames = 20;
  needs.children = {"playbtn", "wmc", "insbtn", "backBut", "skipbtn", "logoMc", "plyAgain"};
  binders.add(kShellClass, std::move(needs), [&context](engine::Clip& clip) {
    clip.setBehaviour(std::make_unique<Shell>(clip, context));
  });
}

}  // namespace shell
