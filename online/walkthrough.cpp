#include "online/walkthrough.hpp"

#include "engine/runtime.hpp"
#include "engine/text_field.hpp"
#include "world/game_host.hpp"

namespace online {

namespace {
// What the panel says when the video does not come, or stops.
constexpr const char* kOfflineNote = "The walkthrough needs an internet connection";
constexpr const char* kUnplayableNote = "The walkthrough could not be played";
constexpr const char* kBrokeOffNote = "The walkthrough broke off: close it and open it again";
// Seconds into the video where a closed walkthrough starts again.
constexpr double kCueSeconds = 1;
}  // namespace

Walkthrough::Walkthrough(engine::Clip& clip, const world::GameSettings& settings)
    : clip_(clip), settings_(settings) {
  fields_.show("loaded", loaded_);
  clip.setFrameScript(1, [this](engine::Clip&) { setUp(); });
}

void Walkthrough::setUp() {
  if (player_) return;
  clip_.need("loadTxt").setVisible(true);
  clip_.need("offlineTxt").setVisible(false);
  auto& slot = clip_.needAs<engine::Container>("vLoad");
  VideoPlayer::Events events;
  events.onReady = [this] { onReady(); };
  events.onStateChange = [this](VideoPlayer::State state) {
    // A video cued again after it broke off has come back.
    if (state == VideoPlayer::State::Cued) showNote("");
  };
  events.onError = [this](platform::VideoStream::Failure why) { onError(why); };
  auto player = std::make_unique<VideoPlayer>(clip_.runtime(), "player", settings_.videoPlayerUrl,
                                              settings_.videoId, std::move(events));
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

// The panel says why there is no video, and offers its close button (the back key closes it
// too): a player with a mouse alone has no other way out.
void Walkthrough::onError(platform::VideoStream::Failure why) {
  using Failure = platform::VideoStream::Failure;
  clip_.need("loadTxt").setVisible(false);
  showNote(why == Failure::Unreachable ? kOfflineNote
           : why == Failure::BrokeOff  ? kBrokeOffNote
                                       : kUnplayableNote);
  clip_.need("wclsBtn").setVisible(true);
}

void Walkthrough::showNote(const std::string& text) {
  auto& note = clip_.needAs<engine::TextField>("offlineTxt");
  note.setText(text);
  note.setVisible(!text.empty());
}

bool Walkthrough::showsNote() const {
  return clip_.need("offlineTxt").visible();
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
