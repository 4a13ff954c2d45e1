/*
 * Builds the video player the first time the clip's frame 1 script runs and lets its events switch
 * the panel's texts and button. A hidden player loads while "loadTxt" shows; its first picture
 * sets loaded_, which brings the close button and opens player() to callers, while a failure
 * before that brings the offline note instead. loaded_ never goes back to false, so closing the
 * panel can stop and cue the same player again and again.
 */
#include "online/walkthrough.hpp"

#include "engine/runtime.hpp"
#include "engine/text_field.hpp"
#include "world/game_host.hpp"

namespace online {

namespace {
constexpr const char* kOfflineNote = "The walkthrough needs an internet connection";
// Seconds into the video where a closed walkthrough starts again.
constexpr double kCueSeconds = 1;
}  // namespace

Walkthrough::Walkthrough(engine::Clip& clip, const world::GameSettings& settings)
    : clip_(clip), settings_(settings) {
  fields_.show("loaded", loaded_);
  clip.setFrameScript(1, [this](engine::Clip&) { setUp(); });
}

void Walkthrough::setUp() {
  // The frame script may run again; the handle then already holds a player, and a second one would
  // load the video twice.
  if (player_) return;
  clip_.need("loadTxt").setVisible(true);
  clip_.need("offlineTxt").setVisible(false);
  auto& slot = clip_.needAs<engine::Container>("vLoad");
  VideoPlayer::Events events;
  events.onReady = [this] { onReady(); };
  events.onStateChange = [](VideoPlayer::State) {};  // the state is only worth the run's log
  events.onError = [this] { onError(); };
  auto player = std::make_unique<VideoPlayer>(clip_.runtime(), "player", settings_.videoPlayerUrl,
                                              settings_.videoId, std::move(events));
  // Taken before the move below, which hands ownership to the slot and leaves `player` null.
  player_ = engine::Handle<VideoPlayer>(player.get());
  slot.addChild(std::move(player));
}

void Walkthrough::onReady() {
  loaded_ = true;
  if (auto* host = clip_.findAbove<world::GameHost>()) host->playState().walkLoaded = true;
  clip_.need("wclsBtn").setVisible(true);
  clip_.need("loadTxt").setVisible(false);
  if (VideoPlayer* p = player_.get()) p->setSize(kPlayerWidth, kPlayerHeight);
}

// The panel keeps its flow (no close button, the back key still closes it) and says once why
// nothing comes.
void Walkthrough::onError() {
  // A failure after the first picture, such as that of the video cued again on closing, changes
  // nothing on the panel.
  if (loaded_) return;
  clip_.need("loadTxt").setVisible(false);
  auto& note = clip_.needAs<engine::TextField>("offlineTxt");
  note.setText(kOfflineNote);
  note.setVisible(true);
}

void Walkthrough::delVideoFun() {
  VideoPlayer* p = player();
  if (!p) return;
  p->destroy();
  // Must follow destroy(), which lets go of the current stream and would drop a video cued before
  // it.
  p->cueVideoById(settings_.videoId, kCueSeconds);
}

void registerWalkthrough(engine::BinderRegistry& binders, const world::GameContext& context) {
  // The binder and each Walkthrough it makes hold a reference to these settings, so they must
  // outlive both.
  const world::GameSettings& settings = context.settings;
  binders.add(kWalkthroughClass, {{}, 1, {"vLoad", "wclsBtn", "loadTxt", "offlineTxt"}},
              [&settings](engine::Clip& clip) {
                clip.setBehaviour(std::make_unique<Walkthrough>(clip, settings));
              });
}

}  // namespace online
