#pragma once
// The walkthrough panel `wthrough1`: a video of the game being solved, in the game screen. The
// panel loads its player as soon as the game scene is made, hidden; the help overlay shows
// it, and its close button or the back key put it away again through delVideoFun().

#include <string>
#include "engine/binders.hpp"

#include "engine/clip.hpp"
#include "online/video_player.hpp"
#include "world/game_context.hpp"
#include "world/online_panels.hpp"

namespace online {

inline constexpr const char* kWalkthroughClass = "jillaale219copy2_209";
// The area the player takes from vLoad's origin once it is ready.
inline constexpr double kPlayerWidth = 650;
inline constexpr double kPlayerHeight = 450;

class Walkthrough : public engine::Behaviour, public world::VideoRelease {
 public:
  Walkthrough(engine::Clip& clip, const world::GameSettings& settings);

  // Stops the video and cues it again at its first second; nothing when no player has loaded.
  void delVideoFun() override;
  // A note says why there is no video (it could not be had, or it broke off).
  bool showsNote() const override;

  // The player once it has loaded (its first picture came), else null.
  VideoPlayer* player() const { return loaded_ ? player_.get() : nullptr; }

 private:
  void setUp();
  void onReady();
  void onError(platform::VideoStream::Failure why);
  void showNote(const std::string& text);

  engine::Clip& clip_;
  const world::GameSettings& settings_;
  engine::Handle<VideoPlayer> player_;
  bool loaded_ = false;
};

void registerWalkthrough(engine::BinderRegistry& binders, const world::GameContext& context);

}  // namespace online
