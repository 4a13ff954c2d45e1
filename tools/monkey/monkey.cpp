// The monkey: plays the whole game at random, headless on the virtual clock, from a seed, and
// checks after every event that the game still holds together. Each seed runs in a child
// process that reports every event, as a scenario script line, before it runs it; so when the
// child breaks an invariant or dies (a sanitizer report, a crash), the lines it sent are the
// shortest failing prefix, and they are written out as a script that replays the fault.
//
//   monkey --seeds 1,2,10-20 --events 20000 [--assets DIR] [--out DIR] [--keep]

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "automation/driver.hpp"
#include "automation/fields.hpp"
#include "world/game_scene.hpp"

namespace {

using automation::Driver;
using platform::Micros;
using platform::Rect;

constexpr Micros kLongestBlock = platform::millis(5000);

// Draws nothing; notes every picture, rectangle and text that would land on the canvas, cut to
// the areas pushed, and whether any of it falls outside the stage.
class BoundsCanvas : public platform::Canvas {
 public:
  BoundsCanvas(int width, int height) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void clear(platform::Color) override {
    clips_.clear();
    outside_.clear();
  }
  void drawSvg(const std::string& path, const Rect& dst, double, const platform::Glow*) override {
    note(path, dst);
  }
  void fillRect(const Rect& dst, platform::Color, double) override { note("a rectangle", dst); }
  void drawText(const std::string& text, const platform::TextStyle&, const Rect& box,
                double) override {
    note("text '" + text + "'", box);
  }
  double measureText(const std::string& text, const platform::TextStyle& style) override {
    return static_cast<double>(text.size()) * style.size * 0.5;
  }
  std::optional<platform::ImageId> addImage(const platform::Pixels&) override {
    return std::nullopt;
  }
  void releaseImage(platform::ImageId) override {}
  void drawImage(platform::ImageId, const Rect& dst, double) override { note("an image", dst); }
  void pushClip(const Rect& area) override {
    clips_.push_back(clips_.empty() ? area : intersect(clips_.back(), area));
  }
  void popClip() override {
    if (!clips_.empty()) clips_.pop_back();
  }
  void present() override {}

  // What was drawn, at least in part, beyond the stage's edges since clear().
  const std::vector<std::string>& outside() const { return outside_; }

 private:
  static Rect intersect(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.x + a.width, b.x + b.width),
           y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
  }
  void note(const std::string& what, const Rect& dst) {
    Rect drawn = clips_.empty() ? dst : intersect(clips_.back(), dst);
    if (drawn.width <= 0 || drawn.height <= 0) return;  // cut away entirely
    constexpr double kSlack = 1;                        // rounding at the edges
    bool inside = drawn.x >= -kSlack && drawn.y >= -kSlack &&
                  drawn.x + drawn.width <= width_ + kSlack &&
                  drawn.y + drawn.height <= height_ + kSlack;
    if (!inside) {
      std::ostringstream line;
      line << what << " at " << drawn.x << "," << drawn.y << " " << drawn.width << "x"
           << drawn.height;
      outside_.push_back(line.str());
    }
  }

  int width_, height_;
  std::vector<Rect> clips_;
  std::vector<std::string> outside_;
};

bool shown(const engine::DisplayObject& object) {
  for (const engine::DisplayObject* at = &object; at; at = at->parent()) {
    if (!at->visible() || at->alpha() <= 0) return false;
  }
  return true;
}

// A path the driver finds: instance names below the app root.
std::string driverPath(const engine::DisplayObject& object) {
  std::string path = object.path();
  return path.rfind("root.", 0) == 0 ? path.substr(5) : path;
}

class Monkey {
 public:
  Monkey(std::uint64_t seed, std::filesystem::path assets, int reportFd)
      : random_(seed), assets_(std::move(assets)), reportFd_(reportFd) {}

  // Runs `events` events; returns the broken invariant, or nothing when all held. When the
  // player leaves the app, it is started again: nothing carries over from one start to the
  // next, so a failing prefix begins at the last start.
  std::optional<std::string> run(int events) {
    startApp();
    for (int i = 0; i < events; ++i) {
      if (driver_->exited()) startApp();
      if (auto failure = step())
        return "a command failed: " + failure->expected + ", found " + failure->found;
      if (auto broken = check(i)) return broken;
    }
    report("# views seen: " + std::to_string(viewsSeen_.size()) +
           " of 39, app starts: " + std::to_string(starts_));
    return std::nullopt;
  }

  static constexpr const char* kNewStart = "# the app starts";

 private:
  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  double between(double low, double high) {
    return low + (high - low) * static_cast<double>(random_() % 10001) / 10000.0;
  }

  void report(const std::string& line) {
    std::string text = line + "\n";
    if (reportFd_ >= 0) {
      ssize_t written = ::write(reportFd_, text.data(), text.size());
      (void)written;
    }
  }

  void startApp() {
    automation::DriverOptions options;
    options.assets = assets_;
    driver_ = std::make_unique<Driver>(std::move(options));
    bool online = below(2) == 0;
    report(kNewStart);
    report(online ? "net probe ok" : "net probe fail");
    driver_->netProbe(online ? Driver::Probe::Ok : Driver::Probe::Fail);
    driver_->start();
    blockedSince_.reset();
    focusLost_ = false;
    ++starts_;
  }

  engine::Runtime& rt() { return driver_->runtime(); }
  double stageWidth() { return rt().stage().stageWidth(); }
  double stageHeight() { return rt().stage().stageHeight(); }

  // Shown objects that answer a tap or a press at their centre.
  std::vector<engine::DisplayObject*> targets() {
    std::vector<engine::DisplayObject*> found;
    collect(rt().stage(), found);
    return found;
  }
  void collect(engine::DisplayObject& object, std::vector<engine::DisplayObject*>& out) {
    if (!object.visible() || !object.alive()) return;
    bool answers = object.buttonMode() || object.listens(engine::EventType::Tap) ||
                   object.listens(engine::EventType::Press) ||
                   object.listens(engine::EventType::Click);
    if (answers && shown(object)) {
      Rect box = object.bounds(nullptr);
      platform::Point centre{box.x + box.width / 2, box.y + box.height / 2};
      if (engine::DisplayObject* hit = rt().hitTest(centre)) {
        for (engine::DisplayObject* at = hit; at; at = at->parent()) {
          if (at == &object) {
            out.push_back(&object);
            break;
          }
        }
      }
    }
    if (engine::Container* container = object.asContainer()) {
      for (std::size_t i = 0; i < container->numChildren(); ++i)
        collect(container->childAt(i), out);
    }
  }

  static std::string number(double v) { return automation::formatNumber(std::round(v)); }

  automation::Result tapAt(double x, double y) {
    report("touch " + number(x) + " " + number(y));
    report("untouch " + number(x) + " " + number(y));
    if (auto r = driver_->touch(std::round(x), std::round(y), true)) return r;
    return driver_->touch(std::round(x), std::round(y), false);
  }

  automation::Result tapTarget() {
    auto found = targets();
    if (found.empty()) return tapAt(between(0, stageWidth()), between(0, stageHeight()));
    engine::DisplayObject* target =
        found[static_cast<std::size_t>(below(static_cast<int>(found.size())))];
    // Leaving the app ends a run of play; it comes up seldom, so that play gets deep.
    if (target->name() == "exitBtn" && below(10) != 0) return tapTarget();
    Rect box = target->bounds(nullptr);
    return tapAt(box.x + box.width / 2, box.y + box.height / 2);
  }

  automation::Result dragItem() {
    std::vector<engine::DisplayObject*> items;
    for (engine::DisplayObject* target : targets()) {
      if (target->parent() && target->parent()->name() == "speedControl" && target->asClip())
        items.push_back(target);
    }
    if (items.empty()) return tapTarget();
    engine::DisplayObject* item =
        items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    double x = std::round(between(0, stageWidth())), y = std::round(between(0, stageHeight()));
    std::string path = driverPath(*item);
    report("drag " + path + " " + number(x) + " " + number(y));
    return driver_->drag(path, x, y);
  }

  automation::Result swipe() {
    double x = std::round(between(100, stageWidth() - 100));
    double y = std::round(between(100, stageHeight() - 100));
    double dx = 0, dy = 0;
    switch (below(3)) {
      case 0:
        dx = 200;
        break;
      case 1:
        dx = -200;
        break;
      default:
        dy = -200;
        break;
    }
    report("touch " + number(x) + " " + number(y));
    report("untouch " + number(x + dx) + " " + number(y + dy));
    if (auto r = driver_->touch(x, y, true)) return r;
    return driver_->touch(x + dx, y + dy, false);
  }

  automation::Result wait() {
    int ms = 50 + below(2500);
    report("wait " + std::to_string(ms));
    return driver_->wait(ms);
  }

  automation::Result type() {
    static const std::string kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string text;
    for (int n = 1 + below(4); n > 0; --n) text += kChars[static_cast<std::size_t>(below(36))];
    report("type " + text);
    return driver_->type(text);
  }

  automation::Result resize() {
    static const int kSizes[][2] = {{800, 480}, {1280, 720}, {480, 800}, {1024, 768}, {400, 240}};
    int w = 0, h = 0;
    if (below(2) == 0) {
      const auto& size = kSizes[below(5)];
      w = size[0], h = size[1];
    } else {
      w = 200 + below(1800), h = 200 + below(1200);
    }
    report("resize " + std::to_string(w) + " " + std::to_string(h));
    return driver_->resize(w, h);
  }

  // The keys of a desktop: the arrows, and Space pressed or let go (the tap hint).
  automation::Result desktopKey() {
    static constexpr std::pair<const char*, platform::Key> kKeys[] = {
        {"left", platform::Key::Left},
        {"right", platform::Key::Right},
        {"down", platform::Key::Down},
        {"space", platform::Key::Space}};
    const auto& [name, key] = kKeys[below(4)];
    if (key == platform::Key::Space && below(2) == 0) {
      report("key space up");
      return driver_->keyUp(key);
    }
    report(std::string("key ") + name);
    return driver_->key(key);
  }

  automation::Result step() {
    int roll = below(1000);
    if (roll < 520) return tapTarget();
    if (roll < 620) return tapAt(between(0, stageWidth()), between(0, stageHeight()));
    if (roll < 700) return dragItem();
    if (roll < 750) return swipe();
    if (roll < 910) return wait();
    if (roll < 940) return type();
    if (roll < 950) return report("erase"), driver_->erase();
    if (roll < 958) return report("key back"), driver_->key(platform::Key::Back);
    if (roll < 970) return report("key menu"), driver_->key(platform::Key::Menu);
    if (roll < 972) return report("key search"), driver_->key(platform::Key::Search);
    if (roll < 975) return desktopKey();
    if (roll < 985) {
      bool gained = focusLost_;
      focusLost_ = !focusLost_;
      report(gained ? "focus gained" : "focus lost");
      return driver_->focus(gained);
    }
    return resize();
  }

  std::optional<std::string> check(int index) {
    if (world::GameScene* game = scene()) viewsSeen_.insert(game->currentView());
    if (auto broken = checkBlocked()) return broken;
    if (auto broken = checkBar()) return broken;
    if (index % 25 == 0 && rt().settled()) return checkDrawing();
    return std::nullopt;
  }

  world::GameScene* scene() {
    auto found = driver_->find("gameAll.games");
    engine::Clip* clip = found.object ? found.object->asClip() : nullptr;
    return clip ? clip->behaviourAs<world::GameScene>() : nullptr;
  }

  // The scene's input may be blocked while something moves; once everything has come to
  // rest, it must be given back within five seconds of game time.
  std::optional<std::string> checkBlocked() {
    world::GameScene* game = scene();
    bool blocked = game && !game->clip().mouseChildren();
    if (!blocked || !rt().settled()) {
      blockedSince_.reset();
      return std::nullopt;
    }
    if (!blockedSince_) blockedSince_ = rt().now();
    if (rt().now() - *blockedSince_ > kLongestBlock)
      return "the game scene's input stayed blocked for more than 5 s with nothing moving";
    return std::nullopt;
  }

  // Every item shown in the bar is one that arrived, once.
  std::optional<std::string> checkBar() {
    world::GameScene* game = scene();
    if (!game) return std::nullopt;
    const auto& arrivals = game->bar().arrivals();
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
      for (std::size_t j = i + 1; j < arrivals.size(); ++j) {
        if (arrivals[i] == arrivals[j]) return arrivals[i]->name() + " arrived in the bar twice";
      }
    }
    engine::Container& strip = game->bar().bar();
    for (std::string_view name : world::kItems) {
      engine::Clip& item = strip.needAs<engine::Clip>(name);
      if (item.visible() && !game->bar().holds(item))
        return std::string(name) + " shows in the bar but never arrived";
    }
    return std::nullopt;
  }

  // Once everything has come to rest, what is drawn lies on the stage (a panel sliding in
  // may be partly off it on the way).
  std::optional<std::string> checkDrawing() {
    BoundsCanvas canvas(static_cast<int>(stageWidth()), static_cast<int>(stageHeight()));
    rt().draw(canvas, true);
    if (canvas.outside().empty()) return std::nullopt;
    return "drawn outside the stage: " + canvas.outside().front();
  }

  std::mt19937_64 random_;
  std::filesystem::path assets_;
  int reportFd_;
  std::unique_ptr<Driver> driver_;
  std::optional<Micros> blockedSince_;
  bool focusLost_ = false;
  std::set<std::string> viewsSeen_;
  int starts_ = 0;
};

struct Options {
  std::vector<std::uint64_t> seeds{1};
  int events = 1000;
  std::filesystem::path assets = TD_ASSET_DIR;
  std::filesystem::path out = ".";
  bool keep = false;  // write the script of a run that held too (its last start)
};

std::optional<std::uint64_t> parseSeed(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::strtoull(text.c_str(), nullptr, 10);
}

// --seeds takes a list of seeds and ranges: "1,2", "1-20", "3,10-12".
std::optional<Options> parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--keep") {
      options.keep = true;
      continue;
    }
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (arg == "--seeds") {
      options.seeds.clear();
      std::stringstream list(value);
      for (std::string item; std::getline(list, item, ',');) {
        auto dash = item.find('-');
        auto first = parseSeed(item.substr(0, dash));
        auto last = dash == std::string::npos ? first : parseSeed(item.substr(dash + 1));
        if (!first || !last || *last < *first) return std::nullopt;
        for (std::uint64_t seed = *first; seed <= *last; ++seed) options.seeds.push_back(seed);
      }
    } else if (arg == "--events") {
      int events = 0;
      if (!automation::parseWhole(value, events) || events <= 0) return std::nullopt;
      options.events = events;
    } else if (arg == "--assets") {
      options.assets = value;
    } else if (arg == "--out") {
      options.out = value;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Runs one seed in a child process. Returns true when every event held.
bool runSeed(std::uint64_t seed, const Options& options) {
  int channel[2];
  if (::pipe(channel) != 0) {
    std::perror("monkey: pipe");
    return false;
  }
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    int code = 0;
    try {
      Monkey monkey(seed, options.assets, channel[1]);
      if (auto broken = monkey.run(options.events)) {
        std::string line = "# broken: " + *broken + "\n";
        ssize_t written = ::write(channel[1], line.data(), line.size());
        (void)written;
        code = 3;
      }
    } catch (const std::exception& e) {
      std::string line = std::string("# error: ") + e.what() + "\n";
      ssize_t written = ::write(channel[1], line.data(), line.size());
      (void)written;
      code = 4;
    }
    ::close(channel[1]);
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(channel[1]);
  std::string received;
  char buffer[65536];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Only what happened since the app last started leads to where the run ended.
  std::string prefix = received;
  if (auto start = received.rfind(Monkey::kNewStart); start != std::string::npos)
    prefix = received.substr(received.find('\n', start) + 1);
  std::size_t lines = 0;
  for (char c : prefix) lines += c == '\n';
  std::string why = clean                 ? "every event held"
                    : WIFSIGNALED(status) ? "died of signal " + std::to_string(WTERMSIG(status))
                                          : "exited with " + std::to_string(WEXITSTATUS(status));
  std::filesystem::path script = options.out / ("monkey-" + std::to_string(seed) + ".td");
  if (!clean || options.keep) {
    std::ofstream(script) << "# The monkey, seed " << seed << ", since the app last started ("
                          << why << ").\n"
                          << prefix;
  }
  if (clean) {
    auto summary = received.rfind("# views");
    std::cout << "seed " << seed << ": " << options.events << " events held; "
              << (summary == std::string::npos ? "\n" : received.substr(summary + 2));
    return true;
  }
  std::cout << "seed " << seed << ": FAULT, " << why << "; the shortest failing prefix (" << lines
            << " lines) is in " << script.string() << "\n";
  if (auto last = prefix.rfind("# "); last != std::string::npos)
    std::cout << "  " << prefix.substr(last);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parse(argc, argv);
  if (!options) {
    std::cerr
        << "usage: monkey [--seeds N,N,...] [--events N] [--assets DIR] [--out DIR] [--keep]\n";
    return 2;
  }
  bool allHeld = true;
  for (std::uint64_t seed : options->seeds) allHeld = runSeed(seed, *options) && allHeld;
  return allHeld ? 0 : 1;
}
