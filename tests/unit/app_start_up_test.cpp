// The app root at start: the layout rule on every resize, the connectivity probe against a
// real loopback server, and the world state's reset.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "app/app_root.hpp"
#include "app/game_app.hpp"
#include "automation/driver.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/sdl/curl_http.hpp"
#include "probe_server.hpp"
#include "shell/sounds.hpp"
#include "temp_dir.hpp"
#include "world/my_var.hpp"

namespace {

// Starts the game through the automation driver to measure how a resize scales it, and builds
// GameApp by hand where a test needs its own HTTP loader or asset folder. The probe tests drive
// the game's clock from real time until the run state holds an answer: 1 for online, 2 for
// offline. The reset test works on a bare MyVar without any game. The sound test spoils a copy of
// the assets, so the real folder stays as it was.
automation::DriverOptions driverOptions() {
  automation::DriverOptions options;
  options.assets = TD_ASSET_DIR;
  return options;
}

struct LayoutCase {
  int width, height;
};

class LayoutRule : public ::testing::TestWithParam<LayoutCase> {};

// The shell covers the stage exactly, each direction on its own, whatever the aspect ratio.
TEST_P(LayoutRule, StretchesTheShellOverTheStage) {
  automation::Driver driver(driverOptions());
  driver.start();
  LayoutCase size = GetParam();
  ASSERT_FALSE(driver.resize(size.width, size.height));
  engine::DisplayObject* shell = driver.find("gameAll").object;
  ASSERT_NE(shell, nullptr);
  // The shell's own size is 800 by 480, so a 480 by 800 stage gives 0.6 across and about 1.67
  // down.
  EXPECT_DOUBLE_EQ(shell->scaleX(), size.width / 800.0);
  EXPECT_DOUBLE_EQ(shell->scaleY(), size.height / 480.0);
  EXPECT_DOUBLE_EQ(shell->x(), 0);
  EXPECT_DOUBLE_EQ(shell->y(), 0);
  // Measures the area really covered, which the scale factors alone would not prove. The small
  // tolerance allows for rounding in the multiplication.
  platform::Rect covered = driver.find("gameAll.startBg").object->bounds(nullptr);
  EXPECT_NEAR(covered.width, size.width, 1e-6);
  EXPECT_NEAR(covered.height, size.height, 1e-6);
}

// The first two sizes share the shell's 5:3 ratio. The other four do not, so a single scale for
// both directions would fail on them.
INSTANTIATE_TEST_SUITE_P(AspectRatios, LayoutRule,
                         ::testing::Values(LayoutCase{800, 480}, LayoutCase{1600, 960},
                                           LayoutCase{1280, 720}, LayoutCase{480, 800},
                                           LayoutCase{1024, 1024}, LayoutCase{333, 101}));

using testing_support::ProbeServer;

// The system picks a free port, so the number does not clash with a server already running.
int unusedPort() {
  httplib::Server probe;
  int port = probe.bind_to_any_port("127.0.0.1");
  probe.stop();
  return port;  // nothing listens there once `probe` is gone
}

// Runs the game with the real HTTP loader until the probe has an answer (or 5 s pass).
int probeOutcome(const std::string& host, int timeoutMs) {
  engine::AssetLibrary assets = engine::AssetLibrary::load(TD_ASSET_DIR);
  platform::RunLog log;
  platform::HeadlessAudio audio(log, assets.soundsDir().string(),
                                [] { return platform::Micros{0}; });
  platform::HeadlessSystem system(log);
  platform::CurlHttp http;
  app::Settings settings;
  EXPECT_FALSE(settings.apply("probeHost=" + host));
  settings.probeTimeoutMs = timeoutMs;
  // Declared after the services and settings it is given, so it is destroyed before them.
  app::GameApp game(assets, platform::Services{audio, http, system, nullptr}, settings);
  game.start();
  // A reference, because the loop waits for a change made while the game runs; a copy would stay
  // at 0.
  const world::RunState& run = game.context().run;
  auto begin = std::chrono::steady_clock::now();
  // 0 means no answer yet. Giving up after 5 s returns that 0, which matches neither expected
  // outcome, so the test fails instead of hanging. The limit must stay above the probe timeouts
  // passed in, at most 3000 ms here.
  while (run.netStatus == 0 && std::chrono::steady_clock::now() - begin < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto elapsed = std::chrono::steady_clock::now() - begin;
    // Takes the whole time since the start in microseconds, not the length of one step, so
    // oversleeping does not add up.
    game.runtime().advanceTo(
        std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
  }
  return run.netStatus;
}

TEST(ConnectivityProbe, ReachedServerMeansOnline) {
  ProbeServer server(true);
  EXPECT_EQ(probeOutcome("127.0.0.1:" + std::to_string(server.port()), 3000), 1);
}

TEST(ConnectivityProbe, RefusedConnectionMeansOffline) {
  EXPECT_EQ(probeOutcome("127.0.0.1:" + std::to_string(unusedPort()), 3000), 2);
}

TEST(ConnectivityProbe, SilentServerTimesOutAsOffline) {
  ProbeServer server(false);
  // With no reply coming, only the probe's own timeout can end the wait, so it is kept short at
  // 300 ms.
  EXPECT_EQ(probeOutcome("127.0.0.1:" + std::to_string(server.port()), 300), 2);
}

TEST(WorldState, ResetchRestoresEveryFieldButTheWayBack) {
  world::MyVar state;
  // The table both sets and checks the flags, so a flag added to MyVar is covered only once it has
  // a row there.
  for (const auto& flag : world::myVarFlags()) state.*flag.member = true;
  // Anything but 1, so that the return to 1 shows.
  state.symFrame1 = 4, state.symFrame2 = 7, state.symFrame3 = 2;
  state.cframe = 12;
  state.gcount = 75;  // the clock is the shell's reset to clear, not resetch's
  state.resetch();
  for (const auto& flag : world::myVarFlags()) EXPECT_FALSE(state.*flag.member) << flag.name;
  EXPECT_EQ(state.symFrame1, 1);
  EXPECT_EQ(state.symFrame2, 1);
  EXPECT_EQ(state.symFrame3, 1);
  EXPECT_EQ(state.cframe, 12);
  EXPECT_EQ(state.gcount, 75);
}

// A sound folder that lacks any sound the game plays is refused at start, naming the file,
// rather than leaving that effect silent.
TEST(StartUp, EverySoundTheGamePlaysMustBeInTheAssets) {
  const auto copy = testing_support::uniqueTempPath("assets_without_a_sound");
  // Clears what an earlier run may have left, since this copy fails on files that already exist.
  std::filesystem::remove_all(copy);
  std::filesystem::copy(TD_ASSET_DIR, copy, std::filesystem::copy_options::recursive);
  for (std::string_view id : {shell::kMusic, std::string_view("numsound")}) {
    std::string file = std::string(id) + ".wav";
    // Moves the sound out of the folder the game looks in but keeps it within the copy, ready to
    // be put back.
    std::filesystem::rename(copy / "sounds" / file, copy / file);
    // Loading stands outside the try: it must succeed without the sound, and the refusal must come
    // from building GameApp.
    engine::AssetLibrary assets = engine::AssetLibrary::load(copy);
    platform::RunLog log;
    platform::HeadlessAudio audio(log, assets.soundsDir().string(),
                                  [] { return platform::Micros{0}; });
    platform::ScriptedHttp http(log, [] { return platform::Micros{0}; });
    platform::HeadlessSystem system(log);
    try {
      app::GameApp game(assets, platform::Services{audio, http, system, nullptr}, {});
      ADD_FAILURE() << "the game started without " << file;
    } catch (const engine::AssetError& error) {
      EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
    // Put back so that the next round lacks only its own sound; otherwise the error could name
    // this one instead.
    std::filesystem::rename(copy / file, copy / "sounds" / file);
  }
  std::filesystem::remove_all(copy);
}

}  // namespace
