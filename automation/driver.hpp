#pragma once
// Drives the game headless on the virtual clock: the commands of the scenario scripts, for
// scripts and C++ tests alike. Paths are dot-separated instance names from the app root's
// children ("gameAll.playbtn"), or "root" and "MyVar"; a segment "@CLASS" is the one
// descendant whose class is CLASS.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/game_app.hpp"
#include "app/settings.hpp"
#include "engine/runtime.hpp"
#include "platform/headless/headless_rate_prompt.hpp"
#include "platform/headless/headless_screen.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/headless/headless_video.hpp"

namespace automation {

// One input as the game received it (a pointer event in stage pixels, a key, typed text), or a
// screenshot taken (`text` is its file name).
struct PlayedEvent {
  enum class Kind { Pointer, Key, KeyUp, Text, Screenshot };
  Kind kind = Kind::Pointer;
  platform::Micros time = 0;
  platform::PointerPhase phase = platform::PointerPhase::Down;
  platform::Point at;
  platform::Key key = platform::Key::Other;
  std::string text;
};

struct DriverOptions {
  std::filesystem::path assets;
  app::Settings settings;
  std::filesystem::path screenshotDir = ".";
  // Each log line goes to the error output as it is logged.
  bool verbose = false;
  // runScript ends with one line on the error output: the game time the script covered, the
  // wall time it took (asset loading included) and their ratio.
  bool timing = false;
  // Timeline documents (file name, JSON) added to the assets: props made for a test.
  std::vector<std::pair<std::string, std::string>> extraTimelines;
  // Assets already loaded, to run on instead of loading `assets` (for runs of many short
  // scripts); must outlive the driver, and rules out extraTimelines.
  const engine::AssetLibrary* loaded = nullptr;
  // Makes the real HTTP loader that `net real` uses; the program's entry point wires it.
  // Without it `net real` is refused.
  std::function<std::unique_ptr<platform::Http>()> realHttp;
  // Called with the drawn stage after every frame tick, idle ones included (the walkthrough
  // video tool records a run this way). The clock then moves one tick at a time.
  std::function<void(const platform::HeadlessScreen&)> onFrame;
  // With onFrame: called with the drawn stage after each action of the player (a tap, a key),
  // before the clock moves on.
  std::function<void(const platform::HeadlessScreen&)> onAction;
  // Called with each input the driver hands the game and each screenshot it takes, at the game
  // time it happens (tools/window_play replays a script in a real window this way).
  std::function<void(const PlayedEvent&)> onPlayed;
};

// What a failed command expected and found.
struct Failure {
  std::string expected;
  std::string found;
};
using Result = std::optional<Failure>;

class Driver {
 public:
  // The longest stretch of game time one line may ask for (a wait, a run of frames, a late
  // probe answer): an hour, far beyond anything the game waits for (the probe gives up after
  // 8 s), and short enough that a headless run of it takes a moment, where a mistyped number
  // of milliseconds would run for a day.
  static constexpr double kLongestWaitMs = 3'600'000;
  static constexpr int kLongestFrames = 3600 * engine::kFramesPerSecond;
  // The largest stage side resize() takes. The headless stage is a surface in memory (4096 x
  // 4096 is 64 MB), and the canvas draws art at most 4096 pixels a side, so a larger stage
  // would only show it blurred.
  static constexpr int kLargestStageSide = 4096;

  // Loads the assets (throws engine::AssetError); the game starts on the first command that
  // is not a network set-up.
  explicit Driver(DriverOptions options);
  ~Driver();

  // Network set-up, before start().
  enum class Probe { Ok, Fail, Never };
  // How the probe answers, and how long after it was sent (0 to kLongestWaitMs).
  Result netProbe(Probe answer, double afterMs = 0);
  void netFeed(std::string xml) { feed_ = std::move(xml); }
  // Whether thumbnail images arrive (a generated picture) or fail, and how long after they
  // were asked for (0 to kLongestWaitMs).
  Result netImages(bool ok, double afterMs = 0);
  // The image at `url` fails whatever netImages says.
  void netImageFails(std::string url) { failingImages_.insert(std::move(url)); }
  // How the walkthrough's video answers (default: it fails at once).
  void netVideo(platform::ScriptedVideo::Answer answer) { videoAnswer_ = answer; }
  // Whether the real loader can be used (see DriverOptions::realHttp). With it, the clock
  // waits for real answers in real time (see keepPaceWithRealRequests).
  bool netReal();
  // The platform offers no rate-this-app prompt.
  void withoutRatePrompt() { ratePromptOffered_ = false; }
  // What a back key the game does not consume does here (default: it leaves, as on a phone).
  void unconsumedBack(platform::UnconsumedBack rule) { unconsumedBack_ = rule; }

  // Starts the game and runs its first frame tick.
  void start();
  bool started() const { return app_ != nullptr; }

  Result tap(const std::string& path);
  Result press(const std::string& path);
  Result release(const std::string& path);
  Result drag(const std::string& path, const std::string& target);
  Result drag(const std::string& path, double x, double y);
  Result touch(double x, double y, bool begin);
  // Moves the pointer from where it last was to stage pixel X, Y in steps over a few frames,
  // as drag() does, pressed or not.
  Result moveTo(double x, double y);
  // A key pressed: the back key (one the game does not consume ends the app, unless
  // unconsumedBack() says otherwise), menu, search, the arrows, Space.
  Result key(platform::Key key);
  // The key let go.
  Result keyUp(platform::Key key);
  Result type(const std::string& text);
  Result erase();
  Result focus(bool gained);
  // Each side 1 to kLargestStageSide.
  Result resize(int width, int height);
  // At most kLongestWaitMs / kLongestFrames a call.
  Result wait(double ms);
  Result frames(int count);
  Result expect(const std::string& pathAndProperty, const std::string& value);
  Result set(const std::string& pathAndField, const std::string& value);
  Result expectLog(const std::string& text, bool present);
  // Whether each log line from now on starts with the game time ("[1516.667 ms] sound ...").
  void logTimes(bool on);
  // Writes a PNG of the stage to `file` under DriverOptions::screenshotDir; a name that is
  // absolute or climbs out with ".." is refused.
  Result screenshot(const std::string& file);
  // Hands the player a bar item as a pick-up would: shown and added to the bar (the game
  // scene must stand; the world-state flags are the test's to set).
  Result give(const std::string& item);
  // The player's answer to the rate-this-app prompt.
  Result rate(platform::HeadlessRatePrompt::Answer answer);

  bool exited() const { return system_->exitRequested(); }
  int exitCode() const { return system_->exitCode(); }

  engine::Runtime& runtime() { return app_->runtime(); }
  app::GameApp& game() { return *app_; }
  platform::RunLog& log() { return log_; }
  platform::HeadlessAudio& audio() { return *audio_; }

  // The object at `path`, or a message saying why there is none.
  struct Found {
    engine::DisplayObject* object = nullptr;
    std::string error;
  };
  Found find(const std::string& path);

 private:
  std::optional<std::string> read(const std::string& pathAndProperty);
  std::optional<std::string> readOf(engine::DisplayObject& object, const std::string& property);
  Result pointerAt(const std::string& path, platform::PointerPhase phase);
  std::optional<platform::Point> centreOf(const std::string& path, std::string& error);
  void move(platform::Point from, platform::Point to);
  // Tells onPlayed, stamped with the game time.
  void played(PlayedEvent event);
  // Every input goes through these three, so that onPlayed sees it.
  void sendPointer(platform::PointerPhase phase, platform::Point at);
  bool sendKey(platform::Key key);
  void sendText(const std::string& text);
  void settle();
  void drawStage();
  platform::Video* startVideo();
  // Advances the virtual clock to `target`, stopping at every scripted answer due before it so
  // that each is delivered at its own time.
  void advanceTo(platform::Micros target);
  // The same in one step: requests made during it are answered by its end.
  void advanceStretch(platform::Micros target);
  // With `net real`, a real answer takes real time: while the real loader has a request out,
  // the virtual clock runs no faster than the wall clock (towards `target`), so that a
  // time-out measures what a player would wait. Once nothing is out it jumps as usual.
  void keepPaceWithRealRequests(platform::Micros target);
  void advanceFrameByFrame(platform::Micros target);
  void answerLateRequests(platform::Micros target);

  DriverOptions options_;
  std::optional<engine::AssetLibrary> ownAssets_;
  const engine::AssetLibrary* assets_ = nullptr;
  platform::RunLog log_;
  std::unique_ptr<platform::HeadlessAudio> audio_;
  std::unique_ptr<platform::ScriptedHttp> scriptedHttp_;
  std::unique_ptr<platform::Http> realHttp_;
  std::unique_ptr<platform::Http> loggedRealHttp_;  // realHttp_ as the game sees it
  std::unique_ptr<platform::HeadlessSystem> system_;
  std::unique_ptr<platform::ScriptedVideo> video_;
  platform::ScriptedVideo::Answer videoAnswer_;
  std::unique_ptr<platform::HeadlessRatePrompt> ratePrompt_;
  std::unique_ptr<platform::HeadlessScreen> screen_;
  std::unique_ptr<app::GameApp> app_;
  Probe probe_ = Probe::Fail;
  double probeDelayMs_ = 0;
  std::optional<std::string> feed_;
  bool imagesOk_ = false;
  double imagesDelayMs_ = 0;
  std::set<std::string> failingImages_;
  platform::Point lastPointer_{0, 0};
  bool realNetwork_ = false;
  bool ratePromptOffered_ = true;
  platform::UnconsumedBack unconsumedBack_ = platform::UnconsumedBack::Leaves;
};

// Runs a scenario script; returns the process exit code (0 when every line held).
int runScript(const std::filesystem::path& script, DriverOptions options);
// The same for a script's text; `script` names it in messages, and its folder is where
// `net feed` files are found.
int runScriptText(const std::string& text, const std::filesystem::path& script,
                  DriverOptions options);

// Draws frame `frame` of one symbol, with no behaviour attached, into a PNG.
int renderSymbol(const std::filesystem::path& assetDir, const std::string& name, int frame,
                 const std::filesystem::path& output);

}  // namespace automation
