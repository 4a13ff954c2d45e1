// The real window's platform: what it refuses before SDL starts, and what --verbose prints,
// on SDL's dummy video and audio drivers.

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_services.hpp"
#include "platform/log_lines.hpp"
#include "platform/logged_services.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/sdl_rate_prompt.hpp"
#include "temp_dir.hpp"

namespace platform {
namespace {

TEST(PlatformSdlWindow, RefusesAnAbsurdSizeBeforeOpeningAnything) {
  struct Case {
    int width, height;
  };
  for (Case c : {Case{100000, 100000}, Case{4097, 480}, Case{800, 0}, Case{-800, 480}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    SdlPlatformOptions options;
    options.width = c.width;
    options.height = c.height;
    try {
      SdlPlatform platform(options);
      ADD_FAILURE() << "the window opened";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("each side must be 1 to 4096 pixels"), std::string::npos)
          << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not refused for its size: " << e.what();
    }
  }
}

// The one window SDL has open: the platform shows no SDL type.
SDL_Window* theWindow() {
  for (Uint32 id = 1; id < 10000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

bool shown(SDL_Window* window) {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
}

// A game that first wakes at `firstWake` (nothing: only input wakes it) and quits once it has
// drawn what it shows after that wake-up. It has a new picture twice: at start, and after
// waking; it notes for each picture it is asked to draw whether it had woken yet.
class FirstPictures : public Application {
 public:
  FirstPictures(System& system, std::optional<Micros> firstWake)
      : system_(system), firstWake_(firstWake) {}

  void pointer(PointerPhase, Point) override {}
  bool key(Key) override { return false; }
  void text(const std::string&) override {}
  void focus(bool) override {}
  void resize(int, int) override {}
  void advanceTo(Micros now) override { woken_ = woken_ || (firstWake_ && now >= *firstWake_); }
  std::optional<Micros> nextWake() const override { return woken_ ? std::nullopt : firstWake_; }
  bool draw(Canvas&, bool) override {
    if (!drawnAwake.empty() && drawnAwake.back() == woken_) return false;  // nothing new
    drawnAwake.push_back(woken_);
    if (woken_ || !firstWake_) system_.requestExit(0);
    return true;
  }

  std::vector<bool> drawnAwake;

 private:
  System& system_;
  std::optional<Micros> firstWake_;
  bool woken_ = false;
};

// The window is mapped at once, and the first picture it presents is the one drawn after the
// game's first frame tick, not the set-up picture before it; a game that wakes late, or only
// for input, shows its first picture.
TEST(PlatformSdlWindow, FirstPresentsThePictureAfterTheFirstWakeUp) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  struct Case {
    const char* name;
    std::optional<Micros> firstWake;
    std::vector<bool> drawnAwake;
  };
  const Case cases[] = {
      {"a frame tick", 33'333, {true}},
      {"only input", std::nullopt, {false}},
      {"a timer a fifth of a second on", 200'000, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdlPlatform platform(SdlPlatformOptions{});
    FirstPictures game(platform.services().system, c.firstWake);
    EXPECT_TRUE(shown(theWindow()));
    platform.run(game);
    EXPECT_EQ(game.drawnAwake, c.drawnAwake);
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

// What the game asks of the services, in the order of a short run.
void askEverything(Services services) {
  services.audio.play("door", 0, 0, 0.5);
  services.audio.play("thunder", 0, 0, 1);
  services.audio.stop(services.audio.play("bg", 0, Audio::kForever, 1));
  services.audio.stopAll();
  services.http.get("http://127.0.0.1:9/feed.xml", nullptr, nullptr);
  services.system.keepAwake(true);
  services.system.log("note from the game");
  services.system.requestExit(3);
}

// With --verbose the window prints the lines a headless run records, in the same words.
TEST(PlatformSdlVerbose, PrintsTheLinesOfTheHeadlessLog) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  RunLog headlessLog;
  HeadlessAudio headlessAudio(headlessLog, TD_ASSET_DIR "/sounds", [] { return Micros{0}; });
  ScriptedHttp headlessHttp(headlessLog, [] { return Micros{0}; });
  HeadlessSystem headlessSystem(headlessLog);
  askEverything({headlessAudio, headlessHttp, headlessSystem});
  std::string expected;
  for (const std::string& line : headlessLog.lines()) expected += "log: " + line + "\n";

  for (bool verbose : {true, false}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    SdlPlatformOptions options;
    options.soundsDir = TD_ASSET_DIR "/sounds";
    options.verbose = verbose;
    ::testing::internal::CaptureStderr();
    {
      SdlPlatform platform(options);
      askEverything(platform.services());
    }
    std::istringstream printed(::testing::internal::GetCapturedStderr());
    std::string logLines;  // other lines are the backend's own warnings
    for (std::string line; std::getline(printed, line);) {
      if (line.rfind("log: ", 0) == 0) logLines += line + "\n";
    }
    EXPECT_EQ(logLines, verbose ? expected : "");
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

// With a physical keyboard and no on-screen one, typing is never switched off: keys pressed
// while a lock takes the focus must still arrive as text.
TEST(PlatformSdlKeyboard, TextInputStaysOnWithoutAnOnScreenKeyboard) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  {
    SdlPlatformOptions options;
    options.soundsDir = TD_ASSET_DIR "/sounds";
    SdlPlatform platform(options);
    ASSERT_FALSE(SDL_HasScreenKeyboardSupport());
    EXPECT_TRUE(SDL_IsTextInputActive()) << "from the start, before any field has the focus";
    for (bool on : {false, true, false}) {
      platform.services().system.textInput(on);
      EXPECT_TRUE(SDL_IsTextInputActive()) << "after textInput(" << on << ")";
    }
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

// The window's rate prompt is wrapped so the game's asks reach the log as the headless
// prompt logs them.
TEST(PlatformSdlVerbose, TheRatePromptsAsksAreLogged) {
  RunLog log;
  HeadlessSystem system(log);
  const auto record = testing_support::uniqueTempPath("prompt");
  SdlRatePrompt prompt(system, "https://ratings.example/app", record);
  LoggedRatePrompt logged(prompt, [&log](const std::string& line) { log.add(line); });
  logged.create({}, 1, 0, 0, {});
  logged.launchHappened();
  EXPECT_TRUE(prompt.showing()) << "handed on";
  logged.showRatingsPageNow();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{log_lines::rateLaunch(), log_lines::ratePage(),
                                                   "open https://ratings.example/app"}));
  std::filesystem::remove(record);
}

}  // namespace
}  // namespace platform
