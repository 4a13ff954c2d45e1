/*
 * Runs the screens around the game scene, together with the music, the exit dialog and the back
 * key. Frame 1 sets things up; each labelled frame then stops, and the button handlers jump
 * between labels: start to how to game, with ins as a side trip, and cong back to start. Pause and
 * gameDisable together tell what holds the game: Pause alone for the exit dialog, both for the
 * sound panel. backButOpt remembers that the back key has opened the dialog, and sndVar that the
 * app was deactivated.
 */
#include "shell/shell.hpp"

#include "engine/controls.hpp"
#include "engine/runtime.hpp"
#include "shell/rating_host.hpp"
#include "shell/sounds.hpp"
#include "world/clock_text.hpp"

namespace shell {

Shell::Shell(engine::Clip& clip, world::GameContext& context) : clip_(clip), context_(context) {
  showFields();
  clip.setFrameScript(1, [this](engine::Clip&) { setUp(); });
  clip.setFrameScript("start", [this](engine::Clip&) { enterStart(); });
  clip.setFrameScript("ins", [this](engine::Clip&) { enterIns(); });
  clip.setFrameScript("how", [this](engine::Clip&) { enterHow(); });
  clip.setFrameScript("game", [this](engine::Clip&) { enterGame(); });
  clip.setFrameScript("cong", [this](engine::Clip&) { enterCong(); });
}

// The app root must be the shell's direct parent clip and carry a RatingHost behaviour; otherwise
// this throws.
RatingHost& Shell::root() const {
  auto* root = clip_.parent() && clip_.parent()->asClip()
                   ? clip_.parent()->asClip()->behaviourAs<RatingHost>()
                   : nullptr;
  if (!root) throw std::logic_error("the shell stands outside the app root");
  return *root;
}

void Shell::showFields() {
  fields_.show("sound", sound);
  fields_.bind("Pause", play.Pause);
  fields_.bind("gameDisable", play.gameDisable);
  fields_.bind("walkLoaded", play.walkLoaded);
  fields_.show("backButOpt", backButOpt);
  fields_.show("soundVolume", soundVolume);
  fields_.show("svol", svol);
  // The volume each of the two last-started channels plays at now.
  fields_.add("sc", [this] { return engine::FieldValue(channelVolume(sc)); });
  fields_.add("scm", [this] { return engine::FieldValue(channelVolume(scm)); });
}

void Shell::setUp() {
  sound = true;
  play.Pause = false;
  // Must come before startMusic, which starts the channel at this volume.
  soundVolume = 0.5;
  startMusic();
  backButOpt = 0;
  // Until playSound names a channel, channelVolume reports 0 for this one.
  scm = platform::Audio::kNoChannel;
  svol = 0.5;
  play.gameDisable = false;
  engine::Runtime& rt = clip_.runtime();
  clip_.need("exitBg").setVisible(false);
  engine::DisplayObject& panel = clip_.need("soundMc");
  panel.setVisible(false);
  onTap("soundMc.cls", "soundClsFun", &Shell::soundClsFun, engine::Arming::Repeat);
  rt.stage().on(
      engine::EventType::Deactivate, "sndOff", [this](engine::Event&) { sndOff(); }, &clip_);
  rt.stage().on(
      engine::EventType::Activate, "sndOn", [this](engine::Event&) { sndOn(); }, &clip_);
  rt.services().system.keepAwake(true);
  rt.stage().on(
      engine::EventType::KeyDown, "CheckKeypress",
      [this](engine::Event& event) { CheckKeypress(event); }, &clip_);
}

void Shell::startMusic() {
  platform::Audio& audio = clip_.runtime().services().audio;
  // One copy of the loop plays at a time: coming back to the app restarts it under a dialog,
  // and closing the dialog restarts it again. The copy that plays is the one `sc` names, the
  // one the music slider reaches.
  if (sc != platform::Audio::kNoChannel) audio.stop(sc);
  sc = audio.play(std::string(kMusic), 0, platform::Audio::kForever, soundVolume);
}

void Shell::playSound(const std::string& soundId) {
  scm = clip_.runtime().services().audio.play(soundId, 0, 0, svol);
}

// Stops effects as well as music. The old channel number stays in sc, so the next startMusic stops
// it once more before replacing it.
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

// The child may be a dotted path such as "exitBg.conBtn", reaching into a nested clip. It must
// exist at the time of the call, or this throws, so screen buttons are armed by the script of
// their own frame. Repeat is passed for controls whose handler does not leave the current screen.
void Shell::onTap(const char* child, const char* handlerName, void (Shell::*handler)(),
                  engine::Arming arming) {
  engine::DisplayObject* control = clip_.find(child);
  if (!control) throw std::logic_error(clip_.path() + " has no child '" + child + "'");
  engine::armTap(
      *control, handlerName, [this, handler] { (this->*handler)(); }, arming);
}

void Shell::enterStart() {
  play.walkLoaded = false;
  clip_.stop();
  onTap("playbtn", "playbtnfn", &Shell::playbtnfn);
  onTap("wmc", "wmcfun", &Shell::wmcfun, engine::Arming::Repeat);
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

void Shell::enterGame() {
  clip_.stop();
}

// The time field may be absent, but the other controls may not. The count of the finished game is
// still intact here, since the shell clears it only in reset, when the player chooses to play
// again.
void Shell::enterCong() {
  clip_.stop();
  if (auto* time = clip_.childAs<engine::TextField>("congTime")) {
    time->setText("Your time: " + world::clockText(context_.myVar.gcount));
  }
  engine::DisplayObject& quit = clip_.need("QuitBtn");
  quit.setButtonMode(true);
  quit.on(engine::EventType::Click, "QuitFunc", [this](engine::Event&) { QuitFunc(); });
  onTap("wmc", "wmcfun", &Shell::wmcfun, engine::Arming::Repeat);
  onTap("logoMc", "logoFunc", &Shell::logoFunc, engine::Arming::Repeat);
  onTap("plyAgain", "againFunc", &Shell::againFunc);
}

void Shell::playbtnfn() {
  clip_.gotoAndStop("how");
}
void Shell::insbtnfn() {
  clip_.gotoAndStop("ins");
}
void Shell::backFun() {
  clip_.gotoAndStop("start");
}
void Shell::skipFunc() {
  clip_.gotoAndStop("game");
}

void Shell::wmcfun() {
  if (context_.run.netStatus == 1) root().showRatingsPageNow();
}

void Shell::logoFunc() {
  clip_.runtime().openUrl(context_.settings.storePageUrl);
}

// Clears the old game before leaving; no other handler between the start and game screens does so.
void Shell::againFunc() {
  reset();
  clip_.gotoAndStop("start");
}

void Shell::QuitFunc() {
  gamepfun();
}

// --- The pause and exit dialog, the back key and focus ----------------------------------

void Shell::gamepfun() {
  // Three cases: with Pause off, the dialog opens and sets it; with Pause on and gameDisable off,
  // the dialog is up already; with both on, as muteFun leaves them, the dialog opens over the
  // sound panel's pause.
  if (!play.Pause) {
    play.Pause = true;
  } else if (!play.gameDisable) {
    return;  // the dialog is already showing
  }
  clip_.need("exitBg").setVisible(true);
  // Keys typed while the dialog shows must not reach the lock behind it.
  engine::Runtime& runtime = clip_.runtime();
  if (runtime.focus()) focusBeforeDialog_ = engine::Handle<engine::TextField>(runtime.focus());
  runtime.setFocus(nullptr);
  pauseSoundStop();
  onTap("exitBg.conBtn", "conFunc", &Shell::conFunc, engine::Arming::Repeat);
  onTap("exitBg.exitBtn", "exitApp", &Shell::exitApp, engine::Arming::Repeat);
}

void Shell::cfun() {
  // With gameDisable on, the pause belongs to the sound panel, so it outlasts the dialog and
  // soundClsFun ends it.
  if (!play.gameDisable) play.Pause = false;
  // While the walkthrough holds the screen the music stays off; CheckKeypress restarts it when the
  // back key closes that.
  if (sound && !context_.run.wthrw) startMusic();
  backButOpt = 0;
  engine::Container& dialog = clip_.needAs<engine::Container>("exitBg");
  dialog.setVisible(false);
  // Typing resumes where it was. The handle is then emptied because gamepfun saves a field only
  // when one has focus, and would otherwise leave an old one to be restored next time.
  if (engine::TextField* field = focusBeforeDialog_.get()) clip_.runtime().setFocus(field);
  focusBeforeDialog_ = {};
  engine::disarmTap(dialog.need("conBtn"), "conFunc");
  engine::disarmTap(dialog.need("exitBtn"), "exitApp");
}

void Shell::conFunc() {
  cfun();
}
void Shell::exitApp() {
  RateQuitFun();
}
void Shell::RateQuitFun() {
  clip_.runtime().services().system.requestExit(0);
}

// With no walkthrough, the first press takes backButOpt from 0 to 1, is kept from the platform and
// opens the dialog; a second press finds 1 and goes through to the platform. Closing a walkthrough
// leaves backButOpt at 0, so a later press can still open the dialog. If there was none to close,
// the event is not held back.
void Shell::CheckKeypress(engine::Event& event) {
  if (event.key != platform::Key::Back) return;
  world::RunState& run = context_.run;
  if (run.netStatus == 1 && backButOpt == 0) root().RatingPopup();
  if (backButOpt == 0 && !run.wthrw) {
    backButOpt = 1;
    event.preventDefault();
    gamepfun();
  } else if (backButOpt == 0 && run.wthrw && closeWalkthrough()) {
    event.preventDefault();
    play.Pause = false;
    play.gameDisable = false;
    if (sound) startMusic();
  }
  // Otherwise a dialog the back key opened is showing: the key goes to the platform.
}

// Closes the walkthrough of the game scene when the shell is in the game; returns whether it
// did.
bool Shell::closeWalkthrough() {
  // Another screen, no scene clip or a scene without the hook each give false, and the caller then
  // leaves pause and music alone.
  if (clip_.currentLabel() != "game") return false;
  auto* scene = clip_.childAs<engine::Clip>("games");
  auto* hook = scene ? scene->behaviourAs<world::WalkthroughHook>() : nullptr;
  return hook && hook->closeWalkthrough();
}

void Shell::sndOff() {
  world::RunState& run = context_.run;
  if (run.sndVar) return;
  run.sndVar = true;
  pauseSoundStop();
}

void Shell::sndOn() {
  backButOpt = 0;
  world::RunState& run = context_.run;
  // An Activate with no Deactivate before it restarts no music; sndOff likewise ignores a repeated
  // Deactivate.
  if (!run.sndVar) return;
  run.sndVar = false;
  pauseSoundPlay();
}

void Shell::muteFun() {
  // Set along with Pause so that gamepfun can tell this panel from its own dialog and still open.
  play.gameDisable = true;
  play.Pause = true;
  clip_.need("soundMc").setVisible(true);
}

void Shell::soundClsFun() {
  play.gameDisable = false;
  play.Pause = false;
  clip_.need("soundMc").setVisible(false);
}

// The loader spins only while it shows: a hidden one asks for no frame ticks.
void Shell::showLoader(bool shown) {
  auto& loader = clip_.needAs<engine::Clip>("bLoader");
  loader.setVisible(shown);
  if (shown)
    loader.play();
  else
    loader.stop();
}

void Shell::showCongratulations() {
  clip_.gotoAndStop("cong");
}

double Shell::channelVolume(platform::Audio::Channel channel) const {
  // No channel means nothing was started, so 0 is reported without asking the audio service.
  if (channel == platform::Audio::kNoChannel) return 0;
  return clip_.runtime().services().audio.volume(channel);
}

void registerShell(engine::BinderRegistry& binders, world::GameContext& context) {
  engine::BinderNeeds needs;
  needs.labels = {"start", "ins", "how", "game", "cong"};
  needs.minFrames = 20;
  needs.children = {"playbtn",     "wmc",      "insbtn",  "backBut",       "skipbtn",
                    "logoMc",      "plyAgain", "QuitBtn", "exitBg.conBtn", "exitBg.exitBtn",
                    "soundMc.cls", "bLoader",  "games"};
  // The binder keeps a reference to the context, which must therefore outlive it.
  binders.add(kShellClass, std::move(needs), [&context](engine::Clip& clip) {
    clip.setBehaviour(std::make_unique<Shell>(clip, context));
  });
}

}  // namespace shell
