#pragma once
// The shell: every screen of the app as a labelled frame ("start", "ins", "how", "game",
// "cong"), the music and effects, and the play-state flags the game scene shares.

#include <optional>
#include <string>

#include "app/game_context.hpp"
#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "platform/services.hpp"

namespace app {
class AppRoot;
}

namespace shell {

inline constexpr const char* kShellClass = "Symbol30_3";

// What the back key needs of the walkthrough clip: releasing its video player (nothing when
// none has loaded).
class VideoRelease {
 public:
  virtual ~VideoRelease() = default;
  virtual void delVideoFun() = 0;
};

class Shell : public engine::Behaviour {
 public:
  Shell(engine::Clip& clip, app::GameContext& context);

  bool sound = true;         // music enabled; nothing turns it off
  bool Pause = false;        // play is paused: no swipes, the clock stands still
  bool gameDisable = false;  // a game overlay holds the pause
  int backButOpt = 0;        // 1 while a dialog opened by the back key shows
  double soundVolume = 0.5;  // music volume
  double svol = 0.5;         // effect volume
  bool walkLoaded = false;   // the walkthrough player has loaded
  platform::Audio::Channel sc = platform::Audio::kNoChannel;   // the music copy started last
  platform::Audio::Channel scm = platform::Audio::kNoChannel;  // the effect started last

  // Plays an effect once from its start at the effect volume. Effects may overlap.
  void playSound(const std::string& soundId);
  void pauseSoundStop();
  void pauseSoundPlay();
  // Starts a new copy of the music from its start, for ever, at the music volume.
  void startMusic();
  void reset();

  // The pause and exit dialog.
  void gamepfun();
  void cfun();
  void RateQuitFun();
  // The sound panel, opened from the game's help overlay.
  void muteFun();
  void soundClsFun();

  app::AppRoot& root() const;
  engine::Clip& clip() const { return clip_; }

  std::optional<std::string> field(std::string_view name) const override;
  bool setField(std::string_view name, std::string_view value) override;

 private:
  void setUp();
  void enterStart();
  void enterIns();
  void enterHow();
  void enterGame();
  void enterCong();
  // Arms the child at a dotted path with one of the shell's handlers.
  void onTap(const char* child, const char* handlerName, void (Shell::*handler)(),
             engine::Arming arming = engine::Arming::Once);

  void CheckKeypress(engine::Event& event);
  void sndOff();
  void sndOn();
  bool closeWalkthrough();

  void playbtnfn();
  void insbtnfn();
  void wmcfun();
  void backFun();
  void skipFunc();
  void logoFunc();
  void againFunc();
  void QuitFunc();
  void conFunc();
  void exitApp();

  engine::Clip& clip_;
  app::GameContext& context_;
};

void registerShell(engine::BinderRegistry& binders, app::GameContext& context);

}  // namespace shell
