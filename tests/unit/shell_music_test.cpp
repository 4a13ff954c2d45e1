// The music loop: however the game comes to restart it, the player hears one copy, and the
// music slider reaches that copy.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/driver.hpp"
#include "shell/shell.hpp"

namespace {

using Step = std::function<automation::Result(automation::Driver&)>;

Step tap(std::string path) {
  return [path](automation::Driver& d) { return d.tap(path); };
}
Step focus(bool gained) {
  return [gained](automation::Driver& d) { return d.focus(gained); };
}
Step backKey() {
  return [](automation::Driver& d) { return d.key(platform::Key::Back); };
}
// From the start screen into the game, offline, with the walkthrough's video ready.
Step intoTheWalkthrough() {
  return [](automation::Driver& d) -> automation::Result {
    for (const char* path : {"gameAll.playbtn", "gameAll.skipbtn"}) {
      if (auto failed = d.tap(path)) return failed;
    }
    if (auto failed = d.wait(2600)) return failed;  // offline: the bar is armed after 25 polls
    if (auto failed = d.set("gameAll.walkLoaded", "true")) return failed;
    if (auto failed = d.tap("gameAll.games.speedControl.helpBut")) return failed;
    return d.tap("gameAll.games.HelpMc.wthrwMc");
  };
}

struct RestartCase {
  const char* name;
  std::vector<Step> steps;
};

// Leaving and coming back restarts the music even under a dialog or the walkthrough; closing
// either then restarts it again while it plays.
TEST(MusicRestart, ARestartReplacesTheCopyThatPlays) {
  const RestartCase cases[] = {
      {"pause dialog, focus lost and regained, continue",
       {backKey(), focus(false), focus(true), tap("gameAll.exitBg.conBtn")}},
      {"walkthrough, focus lost and regained, its close button",
       {intoTheWalkthrough(), focus(false), focus(true), tap("gameAll.games.wthrough1.wclsBtn")}},
      {"walkthrough, focus lost and regained, the back key",
       {intoTheWalkthrough(), focus(false), focus(true), backKey()}},
  };
  for (const RestartCase& c : cases) {
    SCOPED_TRACE(c.name);
    automation::DriverOptions options;
    options.assets = TD_ASSET_DIR;
    automation::Driver driver(options);
    driver.start();
    for (const Step& step : c.steps) ASSERT_FALSE(step(driver));
    EXPECT_TRUE(driver.log().find("music stop bg"));
    const auto& playing = driver.audio().playing();
    EXPECT_EQ(playing.size(), 1u);
    if (playing.size() != 1) continue;
    auto* shell = driver.find("gameAll").object->asClip()->behaviourAs<shell::Shell>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(playing.front().id, "bg");
    EXPECT_EQ(playing.front().channel, shell->sc) << "the copy the slider reaches";
  }
}

}  // namespace
