// The walkthrough's player in the game, its stream scripted: the four calls return normally in
// every state, and a video cued after destroy() is ready again at its cue.

#include <gtest/gtest.h>

#include <functional>

#include "automation/driver.hpp"
#include "online/video_player.hpp"
#include "online/walkthrough.hpp"

namespace online {
namespace {

using Answer = platform::ScriptedVideo::Answer;
using State = VideoPlayer::State;

struct Game {
  explicit Game(Answer answer) {
    automation::DriverOptions options;
    options.assets = TD_ASSET_DIR;
    driver = std::make_unique<automation::Driver>(options);
    // The answer is scripted before the game starts, so it is in place when the player first asks
    // for its video.
    driver->netVideo(answer);
    driver->start();
    // These are EXPECT and not ASSERT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_FALSE(driver->tap("gameAll.playbtn"));
    EXPECT_FALSE(driver->tap("gameAll.skipbtn"));
  }
  VideoPlayer& player() {
    // Finds the player even while its video is still loading. The panel's own player() is stricter
    // and stays null until the player has loaded.
    auto* object = driver->find("gameAll.games.wthrough1.vLoad.player").object;
    return *dynamic_cast<VideoPlayer*>(object);
  }
  Walkthrough& walkthrough() {
    return *driver->find("gameAll.games.wthrough1").object->asClip()->behaviourAs<Walkthrough>();
  }
  void act(const std::function<void()>& fn) {
    // Runs the calls as one event of the game. The wait of 0 then lets the driver take its turn
    // without moving the clock, so the times in the tests count from the call.
    driver->runtime().asEvent(fn);
    driver->wait(0);
  }
  std::unique_ptr<automation::Driver> driver;
};

TEST(VideoPlayer, DestroyThenCueReturnsNormallyInEveryStateAndTheCueLoadsAgain) {
  struct Case {
    const char* state;
    Answer answer;
    std::function<void(Game&)> reach;
  };
  // Answers without delay with a video of 10 seconds, which is why the "ended" case plays for
  // 11000 ms.
  const Answer ready{Answer::Ready, 0, 10};
  const std::vector<Case> cases = {
      {"still loading", {Answer::Never}, [](Game&) {}},
      {"failed", {Answer::Fail}, [](Game& g) { g.driver->wait(100); }},
      {"ready", ready, [](Game& g) { g.driver->wait(100); }},
      {"playing", ready,
       [](Game& g) {
         g.driver->wait(100);
         g.act([&] { g.player().playVideo(); });
         g.driver->wait(500);
       }},
      {"paused", ready,
       [](Game& g) {
         g.driver->wait(100);
         g.act([&] { g.player().playVideo(); });
         g.driver->wait(500);
         g.act([&] { g.player().pauseVideo(); });
       }},
      {"ended", ready,
       [](Game& g) {
         g.driver->wait(100);
         g.act([&] { g.player().playVideo(); });
         g.driver->wait(11000);
       }},
      {"destroyed already", ready,
       [](Game& g) {
         g.driver->wait(100);
         g.act([&] { g.player().destroy(); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Game game(c.answer);
    c.reach(game);
    VideoPlayer& player = game.player();
    // All the calls run in one event, so those after the cue reach a player whose new video has
    // not loaded yet.
    game.act([&] {
      player.destroy();
      player.cueVideoById("thirteendoors-walkthrough", 1);
      player.playVideo();  // nothing to play until the cued video has loaded
      player.pauseVideo();
      player.seekTo(3);
      player.setSize(650, 450);
    });
    EXPECT_TRUE(game.driver->log().find("video destroy"));
    EXPECT_TRUE(game.driver->log().find("video cue thirteendoors-walkthrough 1"));
    EXPECT_TRUE(game.driver->log().find("video load"));
    game.driver->wait(100);
    // The play, pause and seek made during the load leave no trace: the video stands at its cue of
    // 1 second, not at the 3 of seekTo(). One second of play then brings it to 2.
    if (c.answer.kind == Answer::Ready) {
      EXPECT_EQ(player.state(), State::Cued);
      EXPECT_DOUBLE_EQ(player.currentTime(), 1);
      game.act([&] { player.playVideo(); });
      game.driver->wait(1000);
      EXPECT_EQ(player.state(), State::Playing);
      EXPECT_NEAR(player.currentTime(), 2, 0.05);
    } else {
      // With an answer that fails or never comes the new cue cannot load either, so the player
      // only has to stay out of the playing state.
      EXPECT_FALSE(player.ready());
      EXPECT_NE(player.state(), State::Playing);
    }
  }
}

TEST(VideoPlayer, PlaysOnTheGamesClockToTheEndAndStartsOverFromThere) {
  Game game(Answer{Answer::Ready, 0, 2});
  game.driver->wait(100);
  VideoPlayer& player = game.player();
  ASSERT_TRUE(player.ready());
  EXPECT_EQ(player.state(), State::Unstarted);
  game.act([&] { player.playVideo(); });
  game.driver->wait(1000);
  EXPECT_NEAR(player.currentTime(), 1, 0.05);
  game.act([&] { player.pauseVideo(); });
  game.driver->wait(5000);
  EXPECT_NEAR(player.currentTime(), 1, 0.05) << "paused, the clock stands";
  game.act([&] { player.playVideo(); });
  // Playing goes on from 1 second, so 1.5 seconds more would reach 2.5 and pass the end of the
  // 2-second video.
  game.driver->wait(1500);
  EXPECT_EQ(player.state(), State::Ended);
  EXPECT_TRUE(game.driver->log().find("video state 0"));
  EXPECT_FALSE(player.listens(engine::EventType::EnterFrame))
      << "an ended video asks for no frames";
  // Playing from the end goes back to 0 instead of ending again at once.
  game.act([&] { player.playVideo(); });
  EXPECT_EQ(player.state(), State::Playing);
  EXPECT_NEAR(player.currentTime(), 0, 0.05);
}

// A seek while the video stands still shows the picture of the new time once the decoder has
// it, though nothing plays: here a seek to the end of a paused video, whose last picture the
// decoder has 100 ms later.
TEST(VideoPlayer, ASeekWhilePausedShowsThePictureOfTheNewTime) {
  Game game(Answer{Answer::Ready, 0, 2, platform::millis(100)});
  game.driver->wait(100);
  VideoPlayer& player = game.player();
  ASSERT_TRUE(player.ready());
  game.act([&] { player.playVideo(); });
  game.driver->wait(500);
  game.act([&] { player.pauseVideo(); });
  // Half a second into a video of 2 seconds, so the end seen later can come only from the seek.
  ASSERT_FALSE(player.stream()->ended());
  game.act([&] { player.seekTo(2); });
  EXPECT_FALSE(player.stream()->ended()) << "the decoder has not got there yet";
  // Longer than the 100 ms the decoder needs for the picture.
  game.driver->wait(300);
  EXPECT_TRUE(player.stream()->ended()) << "the last picture shows";
  // The stream has ended but the player stays paused: a seek to the end does not count as playing
  // to it.
  EXPECT_EQ(player.state(), State::Paused);
  EXPECT_NEAR(player.currentTime(), 2, 0.01);
  EXPECT_FALSE(player.listens(engine::EventType::EnterFrame))
      << "once the picture is there, a paused video asks for no frames";
}

TEST(VideoPlayer, ThePanelReleasesNothingBeforeThePlayerHasLoaded) {
  // The player takes a minute to load, so the first call to delVideoFun() finds none and must do
  // nothing.
  Game game(Answer{Answer::Ready, platform::millis(60000)});
  game.act([&] { game.walkthrough().delVideoFun(); });
  EXPECT_FALSE(game.driver->log().contains("video destroy"));
  EXPECT_EQ(game.walkthrough().player(), nullptr);
  // Just past the 60000 ms of loading. The same call now has a player to work on, and it destroys
  // the video and cues it again.
  game.driver->wait(60100);
  ASSERT_NE(game.walkthrough().player(), nullptr);
  game.act([&] { game.walkthrough().delVideoFun(); });
  EXPECT_TRUE(game.driver->log().find("video destroy"));
  EXPECT_TRUE(game.driver->log().find("video cue thirteendoors-walkthrough 1"));
}

TEST(VideoPlayer, AVideoThatBreaksOffSaysSoAndTheNextCueBringsItBack) {
  Answer breaks{Answer::Ready, 0, 60};
  // The stream breaks at 3 seconds of 60, far from the end, so the stop cannot be mistaken for a
  // normal one. The wait of 3500 ms below passes that point.
  breaks.breaksAt = 3;
  Game game(breaks);
  game.driver->wait(100);
  VideoPlayer& player = game.player();
  ASSERT_TRUE(player.ready());
  game.act([&] { player.playVideo(); });
  game.driver->wait(3500);
  EXPECT_TRUE(game.driver->log().find("video error"));
  auto* note = game.driver->find("gameAll.games.wthrough1.offlineTxt").object->asTextField();
  EXPECT_TRUE(note->visible());
  EXPECT_EQ(note->text(), "The walkthrough broke off: close it and open it again");
  EXPECT_EQ(player.stream(), nullptr) << "its picture goes, so the note shows";
  EXPECT_NE(player.state(), State::Playing);
  EXPECT_TRUE(game.walkthrough().showsNote());
  // Closing the panel cues the video again; once it is there the note goes.
  game.act([&] { game.walkthrough().delVideoFun(); });
  game.driver->wait(100);
  // The player object outlives its stream: the reference taken before the break still serves after
  // the new cue.
  EXPECT_EQ(player.state(), State::Cued);
  EXPECT_FALSE(note->visible());
}

}  // namespace
}  // namespace online
