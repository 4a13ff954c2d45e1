#pragma once
// The shell: every screen of the app as a labelled frame ("start", "ins", "how", "game",
// "cong"), the music and effects, and the play-state flags the game scene shares.

#include <optional>
#include <string>

#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "engine/controls.hpp"
#include "engine/handle.hpp"
#include "engine/text_field.hpp"
#include "platform/services.hpp"
#include "world/game_context.hpp"
#include "world/game_host.hpp"

namespace shell {

class RatingHost;

inline constexpr const char* kShellClass = "Symbol30_3";

class Shell : public engine::Behaviour, public world::GameHost {
 public:
  Shell(engine::Clip& clip, world::GameContext& context);

  bool sound = true;         // music enabled; nothing turns it off
  world::PlayState play;     // Pause, gameDisable, walkLoaded
  int backButOpt = 0;        // 1 while a dialog opened by the back key shows
  double soundVolume = 0.5;  // music volume
  double svol = 0.5;         // effect volume
  platform::Audio::Channel sc = platform::Audio::kNoChannel;   // the music copy started last
  platform::Audio::Channel scm = platform::Audio::kNoChannel;  // the effect started last

  // --- What the game scene asks of its host ---------------------------------------------
  world::PlayState& playState() override { return play; }
  void showLoader(bool shown) override;
  // Plays an effect once from its start at the effect volume. Effects may overlap.
  void playSound(const std::string& soundId) override;
  void pauseSoundStop() override;
  // Starts the music from its start, for ever, at the music volume, in place of the copy that
  // plays (if one does). Every restart of the music comes here.
  void startMusic() override;
  void showCongratulations() override;

  void pauseSoundPlay();
  void reset();

  // The pause and exit dialog.
  void gamepfun();
  void cfun();
  void RateQuitFun();
  // The sound panel, opened from the game's help overlay.
  void muteFun() override;
  void soundClsFun();

  engine::Clip& clip() const { return clip_; }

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

  RatingHost& root() const;
  void showFields();
  double channelVolume(platform::Audio::Channel channel) const;

  engine::Clip& clip_;
  world::GameContext& context_;
  // The field that had the typing focus when the dialog opened: it gets it back on continue.
  engine::Handle<engine::TextField> focusBeforeDialog_;
};

void registerShell(engine::BinderRegistry& binders, world::GameContext& context);

}  // namespace shell
