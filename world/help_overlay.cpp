/*
 * Runs the play clock and the panels that interrupt play: help, instructions, the more-games menu
 * with its catalogue, and the walkthrough. setUp() must come first, as it wires the menus and
 * starts the one-second timer. Opening help sets Pause, which stops the clock, and gameDisable;
 * both stay set through the panels opened from it, until help or the walkthrough is closed by its
 * own button. Most panels are shown by moving them to y 0 and put away by moving them off, while
 * help and the walkthrough are switched by visibility. callCong() ends it all by cancelling the
 * timer.
 */
#include "world/help_overlay.hpp"

#include <limits>

#include "engine/controls.hpp"
#include "world/clock_text.hpp"
#include "world/game_scene.hpp"

namespace world {

namespace {
// The y at which each sliding panel waits out of view; shown, all three stand at 0. The layout has
// to place them at these same values, since setUp() does not move them.
constexpr double kInstructionsAway = -470;
constexpr double kMenuAway = 600;
constexpr double kCatalogueAway = -600;

}  // namespace

engine::Container& HelpOverlay::overlay() const {
  return scene_.clip().needAs<engine::Container>("HelpMc");
}

// The handler name is the key by which disarm() finds the tap again, so both calls must spell it
// alike.
void HelpOverlay::arm(engine::Container& panel, const char* child, const char* handler,
                      void (HelpOverlay::*action)()) {
  engine::armTap(
      panel.need(child), handler, [this, action] { (this->*action)(); }, engine::Arming::Repeat);
}

void HelpOverlay::disarm(engine::Container& panel, const char* child, const char* handler) {
  engine::disarmTap(panel.need(child), handler);
}

void HelpOverlay::setUp() {
  engine::Clip& scene = scene_.clip();
  overlay().setVisible(false);
  scene.need("wthrough1").setVisible(false);
  auto& menu = scene.needAs<engine::Container>("catMc");
  for (const char* category : {"it1", "it2", "it3", "it4"}) {
    // The menu passes on only the digit of the child's name: "it3" without its first two
    // characters is "3", which ends up in `str`.
    engine::armTap(
        menu.need(category), "clickFunc",
        [this, category] { clickFunc(std::string_view(category).substr(2)); },
        engine::Arming::Repeat);
  }
  arm(scene.needAs<engine::Container>("moreMc"), "closeBtn", "closeFunc", &HelpOverlay::closeFunc);
  arm(menu, "closeBtn", "catcloseFunc", &HelpOverlay::catcloseFunc);
  gtime_ = scene.runtime().every(&scene, 1000, [this] { gtimefun(); });
  // Only the derived parts are cleared here. The time itself is gcount in MyVar, and the next tick
  // rebuilds the text from it.
  sec = min = 0;
  ssec.clear();
  smin.clear();
  scene.needAs<engine::TextField>("times").setText("00:00");
}

void HelpOverlay::gtimefun() {
  if (scene_.playState().Pause) return;  // a paused second is not made up later
  int& count = scene_.myVar().gcount;
  // Some 68 years of play fill the counter: the clock then stays at its last second.
  if (count < std::numeric_limits<int>::max()) ++count;
  // A count of 125 gives min 2 and sec 5. Minutes do not roll over into hours: a count of 3600
  // gives min 60.
  sec = count % 60;
  min = count / 60;
  ssec = twoDigits(sec);
  smin = twoDigits(min);
  scene_.clip().needAs<engine::TextField>("times").setText(smin + ":" + ssec);
}

void HelpOverlay::helpFunc() {
  PlayState& play = scene_.playState();
  play.Pause = true;
  play.gameDisable = true;
  overlay().setVisible(true);
  helpEnaFun();
}

// Called at every opening, because closing help or going to the walkthrough disarms the first
// three of these buttons.
void HelpOverlay::helpEnaFun() {
  engine::Container& help = overlay();
  arm(help, "clsBtn", "helpClsFunc", &HelpOverlay::helpClsFunc);
  arm(help, "mgame", "mgamesfun", &HelpOverlay::mgamesfun);
  arm(help, "wthrwMc", "wthrwfun", &HelpOverlay::wthrwfun);
  arm(help, "musicMc", "musicFunc", &HelpOverlay::musicFunc);
  arm(help, "instMc", "instFunc", &HelpOverlay::instFunc);
}

void HelpOverlay::helpClsFunc() {
  PlayState& play = scene_.playState();
  play.Pause = false;
  play.gameDisable = false;
  engine::Container& help = overlay();
  disarm(help, "clsBtn", "helpClsFunc");
  disarm(help, "mgame", "mgamesfun");
  disarm(help, "wthrwMc", "wthrwfun");
  help.setVisible(false);
}

void HelpOverlay::musicFunc() {
  scene_.host().muteFun();
}

void HelpOverlay::instFunc() {
  auto& panel = scene_.clip().need("instMc");
  // The slide starts from the panel's present y, so reopening it while it is still moving away
  // causes no jump.
  scene_.clip().runtime().tween(panel, engine::TweenProperty::Y, panel.y(), 0, 0.2,
                                [this] { inscloseFunc(); });
}

// Runs when the opening slide has ended and, despite its name, closes nothing: it arms the button
// that does.
void HelpOverlay::inscloseFunc() {
  arm(scene_.clip().needAs<engine::Container>("instMc"), "clsBtn", "instMcClsFunc",
      &HelpOverlay::instMcClsFunc);
}

void HelpOverlay::instMcClsFunc() {
  auto& panel = scene_.clip().need("instMc");
  scene_.clip().runtime().tween(panel, engine::TweenProperty::Y, panel.y(), kInstructionsAway, 0.2);
}

void HelpOverlay::mgamesfun() {
  auto& menu = scene_.clip().need("catMc");
  scene_.clip().runtime().tween(menu, engine::TweenProperty::Y, menu.y(), 0, 0.1);
}

void HelpOverlay::clickFunc(std::string_view category) {
  // The choice is stored before Main() runs, because the catalogue asks the scene for it through
  // str().
  str = std::string(category);
  engine::Clip& scene = scene_.clip();
  auto& catalogue = scene.needAs<engine::Clip>("moreMc");
  // A catalogue clip without such a behaviour gives null and is still shown, only without being
  // started.
  if (auto* feed = dynamic_cast<CatalogueContents*>(catalogue.behaviour())) feed->Main();
  scene.need("catMc").setY(kMenuAway);
  catalogue.setY(0);
}

void HelpOverlay::catcloseFunc() {
  scene_.clip().need("catMc").setY(kMenuAway);
}

// Leads back to the menu rather than to help: the contents are removed first, then the two panels
// swap places.
void HelpOverlay::closeFunc() {
  engine::Clip& scene = scene_.clip();
  auto& catalogue = scene.needAs<engine::Clip>("moreMc");
  if (auto* feed = dynamic_cast<CatalogueContents*>(catalogue.behaviour())) feed->remove();
  scene.need("catMc").setY(0);
  catalogue.setY(kCatalogueAway);
}

void HelpOverlay::wthrwfun() {
  engine::Clip& scene = scene_.clip();
  GameHost& host = scene_.host();
  auto& panel = scene.needAs<engine::Clip>("wthrough1");
  panel.setVisible(true);
  const auto* video = panel.behaviourAs<VideoRelease>();
  // The way out is offered at once only if the walkthrough has loaded or the panel is showing its
  // note instead of a video.
  panel.need("wclsBtn").setVisible(host.playState().walkLoaded || (video && video->showsNote()));
  scene_.context().run.wthrw = true;
  host.pauseSoundStop();
  // Help is put away without clearing Pause or gameDisable, so the clock stands still while the
  // walkthrough shows. wthrwClsFunc() clears both and returns to play, not to help.
  engine::Container& help = overlay();
  disarm(help, "clsBtn", "helpClsFunc");
  disarm(help, "mgame", "mgamesfun");
  disarm(help, "wthrwMc", "wthrwfun");
  help.setVisible(false);
  arm(panel, "wclsBtn", "wthrwClsFunc", &HelpOverlay::wthrwClsFunc);
}

void HelpOverlay::releaseVideo(engine::Clip& panel) {
  if (auto* video = panel.behaviourAs<VideoRelease>()) video->delVideoFun();
}

void HelpOverlay::wthrwClsFunc() {
  engine::Clip& scene = scene_.clip();
  GameHost& host = scene_.host();
  host.startMusic();
  scene_.context().run.wthrw = false;
  host.playState().Pause = false;
  auto& panel = scene.needAs<engine::Clip>("wthrough1");
  releaseVideo(panel);
  host.playState().gameDisable = false;
  disarm(panel, "wclsBtn", "wthrwClsFunc");
  panel.setVisible(false);
}

bool HelpOverlay::closeWalkthrough() {
  auto& panel = scene_.clip().needAs<engine::Clip>("wthrough1");
  // The panel's visibility alone decides. False tells the caller that the back key was not used up
  // here.
  if (!panel.visible()) return false;
  scene_.context().run.wthrw = false;
  releaseVideo(panel);
  panel.setVisible(false);
  return true;
}

void HelpOverlay::callCong() {
  scene_.remov();
  engine::Clip& scene = scene_.clip();
  // The timer is stopped before the ending is shown, so gcount keeps the final time.
  scene.runtime().cancelTimer(gtime_);
  scene_.bar().stopScroller();
  scene_.host().showCongratulations();
}

}  // namespace world
