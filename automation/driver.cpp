/*
 * Plays the game without a window: it turns script commands into pointer, key and text events and
 * into steps of a virtual clock, and compares what the game shows with what is expected. Answers
 * and network rules are chosen first, start() builds the headless services and the game from them,
 * and the other commands then act on that running game. Input goes to the centre of an object
 * found by path, after which settle() lets the game react without time passing. Waiting goes
 * through advanceTo(), which stops at each due network answer on the way. Commands that can fail
 * return a Failure with what was expected and what was found, or nothing when they held.
 */
#include "automation/driver.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <thread>

#include "automation/fields.hpp"
#include "platform/log_lines.hpp"
#include "platform/logged_services.hpp"
#include "world/inventory_bar.hpp"
#include "world/my_var.hpp"
#include "world/scene_services.hpp"

namespace automation {

namespace {

// A 16 × 16 steel-blue PNG: what "net images ok" answers for every picture.
const std::string kTestPicture(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x10\x00\x00\x00"
    "\x10\x08\x02\x00\x00\x00\x90\x91\x68\x36\x00\x00\x00\x16\x49\x44\x41\x54\x78\xda\x63\x70\x6b"
    "\xda\x42\x12\x62\x18\xd5\x30\xaa\x61\xf8\x6a\x00\x00\x97\x1b\x7c\x10\x76\xa9\x10\x7f\x00\x00"
    "\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    79);

// An empty path gives no parts, so find() answers it with the app root. A trailing dot is dropped,
// while "a..b" gives an empty middle part that find() then looks up as a child name.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream stream(path);
  for (std::string part; std::getline(stream, part, '.');) parts.push_back(part);
  return parts;
}

// Searches depth first and leaves out the object it starts from. A match is searched too, so a
// clip of the class inside another of the same class counts separately.
void collectOfClass(engine::DisplayObject& object, std::string_view className,
                    std::vector<engine::DisplayObject*>& out) {
  engine::Container* container = object.asContainer();
  if (!container) return;
  for (std::size_t i = 0; i < container->numChildren(); ++i) {
    engine::DisplayObject& child = container->childAt(i);
    if (engine::Clip* clip = child.asClip(); clip && clip->symbol().className == className) {
      out.push_back(&child);
    }
    collectOfClass(child, className, out);
  }
}

// One hidden or dead ancestor hides everything below it. Alpha is not looked at, so a fully
// transparent object still counts as shown.
bool shown(const engine::DisplayObject& object) {
  for (const engine::DisplayObject* at = &object; at; at = at->parent()) {
    if (!at->visible() || !at->alive()) return false;
  }
  return true;
}

// Whether a stage point lies inside the window of the object and of each of its ancestors
// (a bar item scrolled out of the bar's four slots is drawn and hit nowhere).
bool insideWindows(const engine::DisplayObject& object, platform::Point stagePoint) {
  for (const engine::DisplayObject* at = &object; at; at = at->parent()) {
    const std::optional<platform::Rect>& window = at->window();
    // A window is given in its parent's coordinates, so it needs a parent to be mapped to the
    // stage. Points exactly on an edge count as inside.
    if (!window || !at->parent()) continue;
    platform::Rect area = at->parent()->localToStage().apply(*window);
    if (stagePoint.x < area.x || stagePoint.x > area.x + area.width || stagePoint.y < area.y ||
        stagePoint.y > area.y + area.height)
      return false;
  }
  return true;
}

// Hitting a child counts as hitting the object. A null hit, where nothing lies under the point,
// gives false.
bool within(const engine::DisplayObject* hit, const engine::DisplayObject& object) {
  for (const engine::DisplayObject* at = hit; at; at = at->parent())
    if (at == &object) return true;
  return false;
}

// The centres of the parts an object is drawn from, its own first: where a player would put a
// finger on it when its middle is taken by something else (a hotspot with a hole for a lock).
void partCentres(const engine::DisplayObject& object, std::vector<platform::Point>& out) {
  // centreOf() relies on this order: the first entry has to be the object's own centre, its
  // fallback when no part can be hit.
  platform::Rect box = object.bounds(nullptr);
  out.push_back({box.x + box.width / 2, box.y + box.height / 2});
  if (const engine::Container* container = object.asContainer())
    for (std::size_t i = 0; i < container->numChildren(); ++i)
      partCentres(container->childAt(i), out);
}

bool sameValue(const std::string& expected, const std::string& found) {
  double a = 0, b = 0;
  // Numbers may differ by a hundredth, which absorbs rounding: "1" matches "1.004" but "0.5" does
  // not match "0.52". If either side is not a number, the texts must be identical.
  if (parseNumber(expected, a) && parseNumber(found, b)) return std::abs(a - b) <= 0.01;
  return expected == found;
}

const engine::Field* fieldOf(const engine::Clip* clip, std::string_view name) {
  return clip && clip->behaviour() ? clip->behaviour()->fields().find(name) : nullptr;
}

// "#rrggbb", as the timelines write a colour.
std::string colourText(platform::Color colour) {
  // Eight bytes hold the hash, six digits and the closing zero. Red 70, green 130, blue 180
  // becomes "#4682b4".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

Failure missing(const std::string& what) {
  return Failure{what, "nothing there"};
}

}  // namespace

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
  // Extra timelines are added into a library, so a run that has them loads one of its own and
  // leaves the one handed in as it was. assets_ points at whichever is used.
  if (options_.loaded && options_.extraTimelines.empty()) {
    assets_ = options_.loaded;
  } else {
    ownAssets_ = engine::AssetLibrary::load(options_.assets);
    for (const auto& [fileName, json] : options_.extraTimelines)
      ownAssets_->addTimelines(json, fileName);
    assets_ = &*ownAssets_;
  }
  if (options_.verbose) log_.setEcho(platform::log_lines::printVerbose);
}

Driver::~Driver() = default;

void Driver::start() {
  // The audio is made before the game, so its clock reads 0 until app_ exists.
  audio_ = std::make_unique<platform::HeadlessAudio>(log_, assets_->soundsDir().string(), [this] {
    return app_ ? runtime().now() : platform::Micros{0};
  });
  system_ = std::make_unique<platform::HeadlessSystem>(log_);
  screen_ = std::make_unique<platform::HeadlessScreen>(assets_->fontPath(false).string(),
                                                       assets_->fontPath(true).string());
  platform::Http* http = nullptr;
  // The choice of network is read only here, so netReal() has to come before start(). Just one of
  // realHttp_ and scriptedHttp_ is filled, and the advancing code tells the two modes apart by
  // which one is set.
  if (realNetwork_) {
    realHttp_ = options_.realHttp();
    loggedRealHttp_ = std::make_unique<platform::LoggedHttp>(
        *realHttp_, [this](const std::string& line) { log_.add(line); });
    http = loggedRealHttp_.get();
  } else {
    scriptedHttp_ =
        std::make_unique<platform::ScriptedHttp>(log_, [this] { return runtime().now(); });
    std::string feedBase = options_.settings.crossPromotionBase;
    // The rule reads the driver's members at each request, so a script can change the answers
    // while the game runs. The feed's address is copied and stays fixed. Whatever is neither the
    // probe nor the feed is answered as a picture.
    scriptedHttp_->setRule([this, feedBase](const std::string& url) {
      using Answer = platform::ScriptedHttp::Answer;
      // The probe is known by its path alone, so it is recognised whatever host the settings name.
      if (url.find(app::Settings::kProbePath) != std::string::npos) {
        platform::Micros delay = platform::millis(probeDelayMs_);
        switch (probe_) {
          case Probe::Ok:
            return Answer{Answer::Ok, 200, "", delay};
          case Probe::Fail:
            return Answer{Answer::Fail, 0, "no network", delay};
          case Probe::Never:
            return Answer{Answer::Never, 0, ""};
        }
      }
      // rfind from position 0 asks whether the address begins with feedBase. The feed has no delay
      // of its own.
      if (url.rfind(feedBase, 0) == 0) {
        if (feed_) return Answer{Answer::Ok, 200, *feed_};
        return Answer{Answer::Fail, 0, "no network"};
      }
      platform::Micros delay = platform::millis(imagesDelayMs_);
      if (imagesOk_ && !failingImages_.contains(url))
        return Answer{Answer::Ok, 200, kTestPicture, delay};
      return Answer{Answer::Fail, 0, "no network", delay};
    });
    http = scriptedHttp_.get();
  }
  // When no prompt is offered, ratePrompt_ stays null, the services carry that null to the game,
  // and rate() reports it as a failure.
  if (ratePromptOffered_) ratePrompt_ = std::make_unique<platform::HeadlessRatePrompt>(log_);
  platform::Services services{*audio_, *http, *system_, ratePrompt_.get()};
  services.video = startVideo();
  app_ = std::make_unique<app::GameApp>(*assets_, services, options_.settings);
  app_->runtime().setImageDecoder(&screen_->imageDecoder());
  // The stage gets its size before the root is added, so the root starts on a stage of known size.
  app_->runtime().resize(800, 480);
  app_->start();
  // A player first sees the app after its first frame tick, when the shell has left its
  // set-up frame for the start screen.
  frames(1);
}

Result Driver::netProbe(Probe answer, double afterMs) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. On a
  // refusal the earlier answer and delay stay in force.
  if (!(afterMs >= 0 && afterMs <= kLongestWaitMs))
    return Failure{
        "an answer 0 to " + formatNumber(kLongestWaitMs) + " ms after the probe (an hour)",
        formatNumber(afterMs)};
  probe_ = answer;
  probeDelayMs_ = afterMs;
  return std::nullopt;
}

Result Driver::netImages(bool ok, double afterMs) {
  if (!(afterMs >= 0 && afterMs <= kLongestWaitMs))
    return Failure{"images answered 0 to " + formatNumber(kLongestWaitMs) + " ms after asked for",
                   formatNumber(afterMs)};
  // Requests made from now on get this answer. Addresses in failingImages_ fail even when ok is
  // true.
  imagesOk_ = ok;
  imagesDelayMs_ = afterMs;
  return std::nullopt;
}

// The rule holds a copy of videoAnswer_, so a later change to it does not reach this player;
// calling this again replaces the player. The driver keeps ownership of what the returned pointer
// names.
platform::Video* Driver::startVideo() {
  video_ = std::make_unique<platform::ScriptedVideo>([this] { return runtime().now(); });
  video_->setRule([answer = videoAnswer_](const std::string&) { return answer; });
  return video_.get();
}

bool Driver::netReal() {
  // Without a factory for a real loader the request is refused and the scripted network stays in
  // use.
  if (!options_.realHttp) return false;
  realNetwork_ = true;
  return true;
}

void Driver::settle() {
  if (!app_) return;
  // Advancing to the present moment passes no game time but handles what is already due. An
  // onAction listener then gets a picture that shows the result.
  app_->runtime().advanceTo(app_->runtime().now());
  if (options_.onAction) {
    drawStage();
    options_.onAction(*screen_);
  }
}

// As the window does: what changed since the last picture is drawn over it (the stage keeps
// its picture), and the picture is then done, which lets the art cache keep to its budget.
void Driver::drawStage() {
  runtime().draw(screen_->canvas(), false);
  screen_->canvas().present();
}

void Driver::advanceFrameByFrame(platform::Micros target) {
  engine::Runtime& rt = runtime();
  // Begins with the first tick after now, so a tick already reached is not drawn twice. A target
  // between two ticks is reached by the last advance, without a picture.
  for (auto next = engine::Runtime::tickIndexAt(rt.now()) + 1;
       engine::Runtime::tickTime(next) <= target; ++next) {
    platform::Micros at = engine::Runtime::tickTime(next);
    rt.advanceTo(at);
    rt.advanceTo(at);  // an answer that fell due is delivered at the start of an advance
    drawStage();
    options_.onFrame(*screen_);
  }
  rt.advanceTo(target);
}

void Driver::keepPaceWithRealRequests(platform::Micros target) {
  using namespace std::chrono;
  engine::Runtime& rt = runtime();
  const steady_clock::time_point started = steady_clock::now();
  const platform::Micros from = rt.now();
  // While a request is open, game time follows wall time, so an answer arrives at a believable
  // moment in the game. For a wait of 2000 ms with an answer after 300 ms, about 300 ms pass here
  // and the caller jumps over the other 1700. A request still open at the target does not hold the
  // script up.
  while (realHttp_->busy() && rt.now() < target) {
    std::this_thread::sleep_for(milliseconds(5));  // the real loader's answers come by poll
    const platform::Micros elapsed =
        duration_cast<microseconds>(steady_clock::now() - started).count();
    rt.advanceTo(std::min(target, from + elapsed));
  }
}

void Driver::advanceTo(platform::Micros target) {
  // With a frame listener each frame has to be drawn, so this path goes tick by tick whatever the
  // network is doing.
  if (options_.onFrame) return advanceFrameByFrame(target);
  // With the real network, or when no scripted delay is set, there is nothing to land on between
  // frames and one stretch is enough.
  if (!scriptedHttp_ || (probeDelayMs_ <= 0 && imagesDelayMs_ <= 0)) return advanceStretch(target);
  // A late answer may be asked for mid-stretch (the next thumbnail when one arrives): a frame at
  // a time, each is delivered within a frame of its time instead of at the stretch's end.
  for (auto next = engine::Runtime::tickIndexAt(runtime().now()) + 1;
       engine::Runtime::tickTime(next) < target; ++next)
    advanceStretch(engine::Runtime::tickTime(next));
  // The loop stops short of a tick that falls exactly on the target, and this call covers it.
  advanceStretch(target);
}

void Driver::advanceStretch(platform::Micros target) {
  engine::Runtime& rt = runtime();
  if (realHttp_) keepPaceWithRealRequests(target);
  while (scriptedHttp_) {
    // Time goes from one due answer to the next instead of straight to the target, so the game
    // gets each at its own time and can start timers from there.
    std::optional<platform::Micros> due = scriptedHttp_->nextDue();
    if (!due || *due > target) break;
    const std::uint64_t logged = log_.added();
    // An answer may have fallen due before now, and the clock must not be sent backwards.
    rt.advanceTo(std::max(*due, rt.now()));
    rt.advanceTo(rt.now());  // the answer is delivered at the start of an advance
    // Stuck only when nothing moved: an answer may ask for the next one at the same instant.
    if (scriptedHttp_->nextDue() == due && log_.added() == logged) break;
  }
  rt.advanceTo(target);
  answerLateRequests(target);
}

// Requests made by timers during the last stretch (a thumbnail asked for when the one before
// it arrived) are answered by its end, one after another.
void Driver::answerLateRequests(platform::Micros target) {
  engine::Runtime& rt = runtime();
  // The limit of 1000 rounds ends a chain in which each answer asks for another at the same
  // instant. No time passes between rounds, since they all advance to the same target.
  for (int round = 0; scriptedHttp_ && round < 1000; ++round) {
    std::optional<platform::Micros> due = scriptedHttp_->nextDue();
    if (!due || *due > target) break;
    rt.advanceTo(target);
  }
}

// Walks down from the app root one part at a time. A plain part names a direct child, while
// "@Class" looks through everything below the current object. On failure the object is null and
// error says how far the walk came.
Driver::Found Driver::find(const std::string& path) {
  engine::Clip* root = app_->root();
  if (!root) return {nullptr, "the app root is not on the stage"};
  engine::DisplayObject* at = root;
  std::string walked;
  for (const std::string& part : splitPath(path)) {
    // A leading "root" is optional: "root.gameAll.games" and "gameAll.games" find the same object.
    // Further on, "root" is an ordinary child name.
    if (part == "root" && at == root && walked.empty()) {
      walked = "root";
      continue;
    }
    engine::Container* container = at->asContainer();
    if (!container) return {nullptr, walked + " has no children"};
    if (!part.empty() && part.front() == '@') {
      std::vector<engine::DisplayObject*> matches;
      collectOfClass(*at, part.substr(1), matches);
      // A class has to match exactly one object, or a script could act on the wrong one unnoticed.
      // For several matches the message lists their paths, from which the script can pick.
      if (matches.size() != 1) {
        std::string names;
        for (auto* m : matches) names += (names.empty() ? "" : ", ") + m->path();
        return {nullptr, std::to_string(matches.size()) + " objects of class " + part.substr(1) +
                             (names.empty() ? "" : " (" + names + ")")};
      }
      at = matches.front();
    } else {
      engine::DisplayObject* next = container->child(part);
      if (!next)
        return {nullptr,
                (walked.empty() ? "the app root" : walked) + " has no child '" + part + "'"};
      at = next;
    }
    walked += (walked.empty() ? "" : ".") + part;
  }
  return {at, ""};
}

// Gives the stage point where input for this object should go. The object must exist, be shown and
// not be scrolled out of view, and error tells which of these failed.
std::optional<platform::Point> Driver::centreOf(const std::string& path, std::string& error) {
  Found found = find(path);
  if (!found.object) {
    error = found.error;
    return std::nullopt;
  }
  if (!shown(*found.object)) {
    error = path + " is not shown";
    return std::nullopt;
  }
  std::vector<platform::Point> centres;
  partCentres(*found.object, centres);
  // The first centre at which a hit test lands on the object or something inside it wins. If none
  // does, its own centre is kept, and the event goes to whatever covers it, as a player's finger
  // would.
  platform::Point centre = centres.front();
  for (platform::Point at : centres) {
    if (within(runtime().hitTest(at), *found.object)) {
      centre = at;
      break;
    }
  }
  // Tested on the chosen point, not the whole object, so a partly scrolled item can be used where
  // that point is visible.
  if (!insideWindows(*found.object, centre)) {
    error = path + " is outside its window (scrolled out of view)";
    return std::nullopt;
  }
  return centre;
}

// Sends a single phase, so press() and release() can have other commands between them. Each looks
// the object up afresh, so one that has moved since the press is released at its new place.
Result Driver::pointerAt(const std::string& path, platform::PointerPhase phase) {
  std::string error;
  auto centre = centreOf(path, error);
  if (!centre) return Failure{path + " shown on the stage", error};
  sendPointer(phase, *centre);
  settle();
  return std::nullopt;
}

void Driver::played(PlayedEvent event) {
  if (!options_.onPlayed) return;
  // The time is stamped here, so callers fill in only what happened. They report an event before
  // delivering it, which gives it the time before the game's reaction.
  event.time = runtime().now();
  options_.onPlayed(event);
}

void Driver::sendPointer(platform::PointerPhase phase, platform::Point at) {
  PlayedEvent event;
  event.phase = phase;
  event.at = at;
  played(event);
  // moveTo() starts from this point, so all pointer input has to pass through here.
  lastPointer_ = at;
  runtime().pointer(phase, at);
}

// Returns whether the game consumed the key; key() needs that for an unconsumed Back.
bool Driver::sendKey(platform::Key key) {
  PlayedEvent event;
  event.kind = PlayedEvent::Kind::Key;
  event.key = key;
  played(event);
  return runtime().key(key);
}

void Driver::sendText(const std::string& text) {
  PlayedEvent event;
  event.kind = PlayedEvent::Kind::Text;
  event.text = text;
  played(event);
  runtime().text(text);
}

Result Driver::tap(const std::string& path) {
  std::string error;
  auto centre = centreOf(path, error);
  if (!centre) return Failure{path + " shown on the stage", error};
  // Both phases use the point found before the press, so an object that moves or vanishes on the
  // press still gets its release at the same place.
  sendPointer(platform::PointerPhase::Down, *centre);
  sendPointer(platform::PointerPhase::Up, *centre);
  settle();
  return std::nullopt;
}

Result Driver::press(const std::string& path) {
  return pointerAt(path, platform::PointerPhase::Down);
}
Result Driver::release(const std::string& path) {
  return pointerAt(path, platform::PointerPhase::Up);
}

void Driver::move(platform::Point from, platform::Point to) {
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    // From x = 100 to 180 the eight moves land on 110, 120 and so on to 180. The last has t = 1
    // and ends on the target. A move therefore takes eight frames of game time.
    double t = static_cast<double>(step) / kSteps;
    sendPointer(platform::PointerPhase::Move,
                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    frames(1);  // a real drag spans frames: per-frame listeners see every step
  }
}

Result Driver::drag(const std::string& path, const std::string& target) {
  std::string error;
  // The target is located before the press, so it must already be shown; one that appears only
  // once the drag has begun is reported as a failure.
  auto to = centreOf(target, error);
  if (!to) return Failure{target + " shown on the stage", error};
  return drag(path, to->x, to->y);
}

Result Driver::drag(const std::string& path, double x, double y) {
  std::string error;
  auto from = centreOf(path, error);
  if (!from) return Failure{path + " shown on the stage", error};
  sendPointer(platform::PointerPhase::Down, *from);
  move(*from, {x, y});
  sendPointer(platform::PointerPhase::Up, {x, y});
  settle();
  return std::nullopt;
}

// Takes a bare stage point, with no check that anything is there, so a script can also touch empty
// places.
Result Driver::touch(double x, double y, bool begin) {
  sendPointer(begin ? platform::PointerPhase::Down : platform::PointerPhase::Up, {x, y});
  settle();
  return std::nullopt;
}

Result Driver::moveTo(double x, double y) {
  move(lastPointer_, {x, y});
  settle();
  return std::nullopt;
}

// The key is sent in every case, because sendKey stands first in the condition. An exit is
// requested only for Back, and only if the platform is set to leave on it.
Result Driver::key(platform::Key key) {
  // A back key the game does not consume is the platform's: on a phone it ends the app.
  if (!sendKey(key) && key == platform::Key::Back &&
      unconsumedBack_ == platform::UnconsumedBack::Leaves)
    system_->requestExit(0);
  settle();
  return std::nullopt;
}

Result Driver::keyUp(platform::Key key) {
  PlayedEvent event;
  event.kind = PlayedEvent::Kind::KeyUp;
  event.key = key;
  played(event);
  runtime().keyUp(key);
  settle();
  return std::nullopt;
}

Result Driver::type(const std::string& text) {
  // The text goes in one character at a time, as from a keyboard. Splitting by code point keeps
  // "é", two bytes in UTF-8, in one event.
  for (char32_t c : engine::decodeUtf8(text)) sendText(engine::encodeUtf8(c));
  settle();
  return std::nullopt;
}

Result Driver::erase() {
  sendKey(platform::Key::Backspace);
  settle();
  return std::nullopt;
}

Result Driver::focus(bool gained) {
  // Unlike pointer, key and text input, a change of focus or size is not reported to onPlayed.
  runtime().focus(gained);
  settle();
  return std::nullopt;
}

Result Driver::resize(int width, int height) {
  auto fits = [](int side) { return side >= 1 && side <= kLargestStageSide; };
  if (!fits(width) || !fits(height))
    return Failure{"a stage of 1 to " + std::to_string(kLargestStageSide) + " pixels a side",
                   std::to_string(width) + " x " + std::to_string(height)};
  // The screen and the stage must have the same size before settle(), which may draw.
  screen_->resize(width, height);
  runtime().resize(width, height);
  settle();
  return std::nullopt;
}

Result Driver::wait(double ms) {
  // NaN fails this check as well, so it cannot reach the conversion to microseconds.
  if (!(ms >= 0 && ms <= kLongestWaitMs))
    return Failure{"a wait of 0 to " + formatNumber(kLongestWaitMs) + " ms (an hour)",
                   formatNumber(ms)};
  advanceTo(runtime().now() + platform::millis(ms));
  return std::nullopt;
}

Result Driver::frames(int count) {
  if (count < 0 || count > kLongestFrames)
    return Failure{"0 to " + std::to_string(kLongestFrames) + " frames (an hour)",
                   std::to_string(count)};
  // Counts ticks, not lengths of time: from halfway between two ticks, frames(1) ends at the next
  // tick, half a frame later.
  auto current = engine::Runtime::tickIndexAt(runtime().now());
  advanceTo(engine::Runtime::tickTime(current + static_cast<std::uint64_t>(count)));
  return std::nullopt;
}

std::optional<std::string> Driver::read(const std::string& pathAndProperty) {
  // Splits at the last dot, so "gameAll.games.x" reads x of "gameAll.games". Text without a dot
  // has no property to read and gives nothing.
  auto dot = pathAndProperty.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string path = pathAndProperty.substr(0, dot);
  std::string property = pathAndProperty.substr(dot + 1);
  // MyVar is the game's state and no object on the stage, so its names are looked up in the tables
  // of flags and numbers instead of by find().
  if (path == "MyVar") {
    const world::MyVar& state = app_->context().myVar;
    for (const auto& flag : world::myVarFlags()) {
      if (flag.name == property) return formatFlag(state.*flag.member);
    }
    for (const auto& number : world::myVarNumbers()) {
      if (number.name == property) return std::to_string(state.*number.member);
    }
    return std::nullopt;
  }
  Found found = find(path);
  // Answered before the check for a missing object, so a script can expect false here. A class
  // that matches several objects also reads as false.
  if (property == "exists") return formatFlag(found.object != nullptr);
  if (!found.object) return std::nullopt;
  if (path == "root" && property == "cursor")
    return system_->cursor() == platform::Cursor::Hand ? "hand" : "arrow";
  return readOf(*found.object, property);
}

std::optional<std::string> Driver::readOf(engine::DisplayObject& object,
                                          const std::string& property) {
  engine::Clip* clip = object.asClip();
  // The behaviour's own fields come first, so a field with the name of a built-in property hides
  // that property.
  if (const engine::Field* field = fieldOf(clip, property)) return formatValue(field->read());
  if (property == "visible") return formatFlag(object.visible());
  if (property == "shown") return formatFlag(shown(object));
  if (property == "x") return formatNumber(object.x());
  if (property == "y") return formatNumber(object.y());
  if (property == "alpha") return formatNumber(object.alpha());
  if (property == "scaleX") return formatNumber(object.scaleX());
  if (property == "scaleY") return formatNumber(object.scaleY());
  if (property == "mouseChildren") return formatFlag(object.mouseChildren());
  if (property == "buttonMode") return formatFlag(object.buttonMode());
  if (property == "childIndex") {
    std::optional<std::size_t> index;
    if (object.parent()) index = object.parent()->indexOf(object);
    return index ? std::to_string(*index) : "none";
  }
  if (const engine::Container* container = object.asContainer();
      container && property == "numChildren")
    return std::to_string(container->numChildren());
  // Without a glow this reads "none", while glowAlpha and glowStrength read as no property at all.
  if (property == "glow") return object.glow() ? colourText(object.glow()->color) : "none";
  if (object.glow() && property == "glowAlpha") return formatNumber(object.glow()->alpha);
  if (object.glow() && property == "glowStrength") return formatNumber(object.glow()->strength);
  if (clip && property == "currentFrame") return std::to_string(clip->currentFrame());
  if (clip && property == "currentLabel") return clip->currentLabel();
  if (clip && property == "playing") return formatFlag(clip->playing());
  if (auto* field = object.asTextField(); field && property == "text") return field->text();
  if (auto* field = object.asTextField(); field && property == "focused")
    return formatFlag(field->focused());
  return std::nullopt;
}

Result Driver::expect(const std::string& pathAndProperty, const std::string& value) {
  std::optional<std::string> found = read(pathAndProperty);
  if (!found) {
    auto dot = pathAndProperty.rfind('.');
    std::string path = dot == std::string::npos ? pathAndProperty : pathAndProperty.substr(0, dot);
    // The path is looked up again to tell the two causes apart: a wrong path gives find()'s
    // message, an existing object gives "no such property".
    Found object = path == "MyVar" ? Found{} : find(path);
    std::string why = path == "MyVar" || object.object ? "no such property" : object.error;
    return Failure{pathAndProperty + " = " + value, why};
  }
  if (!sameValue(value, *found)) return Failure{value, *found};
  return std::nullopt;
}

// Changes state directly, without input from a player. visible and currentLabel work on the
// display object itself; other names must be fields the behaviour lets be written.
Result Driver::set(const std::string& pathAndField, const std::string& value) {
  auto dot = pathAndField.rfind('.');
  if (dot == std::string::npos) return Failure{"PATH.FIELD", pathAndField};
  std::string path = pathAndField.substr(0, dot);
  std::string name = pathAndField.substr(dot + 1);
  if (path == "MyVar") {
    world::MyVar& state = app_->context().myVar;
    for (const auto& flag : world::myVarFlags()) {
      if (flag.name == name) {
        if (parseFlag(value, state.*flag.member)) return std::nullopt;
        return Failure{"true or false", value};
      }
    }
    for (const auto& number : world::myVarNumbers()) {
      if (number.name == name) {
        if (parseWhole(value, state.*number.member)) return std::nullopt;
        return Failure{"a whole number", value};
      }
    }
    return Failure{"a field of MyVar", name};
  }
  Found found = find(path);
  if (!found.object) return missing(path);
  engine::Clip* clip = found.object->asClip();
  if (name == "visible") {
    bool visible = false;
    if (!parseFlag(value, visible)) return Failure{"true or false", value};
    found.object->setVisible(visible);
    settle();
    return std::nullopt;
  }
  if (clip && name == "currentLabel") {
    // The label is checked first, so a misspelt one fails the line here and the clip stays where
    // it is.
    if (!clip->symbol().frameOf(value)) return Failure{"a label of " + path, value};
    runtime().asEvent([&] { clip->gotoAndStop(value); });
    settle();
    return std::nullopt;
  }
  const engine::Field* field = fieldOf(clip, name);
  // A field may have no write function; it can then be read by expect() but not set.
  if (!field || !field->write) return Failure{"a settable field " + name + " of " + path, "none"};
  // The current value tells parseValue which kind to produce, so text that does not fit that kind
  // is refused before anything is written.
  std::optional<engine::FieldValue> parsed = parseValue(value, field->read());
  if (!parsed) return Failure{"a value of the kind " + name + " holds", value};
  field->write(*parsed);
  return std::nullopt;
}

Result Driver::expectLog(const std::string& text, bool present) {
  // When the text should be absent, finding it is the failure, and the log is asked through
  // contains() instead of find().
  if (present) {
    if (log_.find(text)) return std::nullopt;
    return Failure{"a log line containing '" + text + "'", "none since the last match"};
  }
  if (!log_.contains(text)) return std::nullopt;
  return Failure{"no log line containing '" + text + "'", "one since the last match"};
}

void Driver::logTimes(bool on) {
  if (!on) return log_.setStamp(nullptr);
  log_.setStamp([this] {
    // The clock counts microseconds, so 1500000 is stamped as 1500 ms. Lines logged before the
    // game exists are stamped 0.
    const platform::Micros now = app_ ? runtime().now() : 0;
    return "[" + formatNumber(static_cast<double>(now) / 1e3) + " ms] ";
  });
}

Result Driver::give(const std::string& item) {
  // An unknown name is turned away before the scene is asked for the item.
  if (std::find(world::kItems.begin(), world::kItems.end(), item) == world::kItems.end())
    return Failure{"an item of the bar", item};
  Found found = find("gameAll.games");
  engine::Clip* clip = found.object ? found.object->asClip() : nullptr;
  auto* scene = clip ? clip->behaviourAs<world::SceneServices>() : nullptr;
  if (!scene) return Failure{"the game scene on the stage", "none"};
  // The item is made visible before the scene takes it into the bar, both within one event. No
  // puzzle is played to obtain it.
  runtime().asEvent([&] {
    engine::Clip& given = scene->item(item);
    given.setVisible(true);
    scene->andInvFunc(given);
  });
  settle();
  return std::nullopt;
}

Result Driver::rate(platform::HeadlessRatePrompt::Answer answer) {
  if (!ratePrompt_) return Failure{"a rate-this-app prompt", "the platform offers none"};
  bool answered = false;
  // There are two different failures: the platform offers no prompt, or it has one that the game
  // has not set up yet. The second is known only from the answer, which is why settle() runs
  // before it is reported.
  runtime().asEvent([&] { answered = ratePrompt_->answer(answer); });
  settle();
  if (!answered) return Failure{"a prompt the game has set up", "none set up"};
  return std::nullopt;
}

Result Driver::screenshot(const std::string& file) {
  std::filesystem::path name(file);
  // A script names its pictures; where they go is the command line's choice alone.
  bool climbs =
      std::any_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; });
  // "rooms/door.png" is accepted, while "/tmp/door.png" and "../door.png" are refused. So is
  // "a/../door.png", since any ".." part counts, even one that would stay inside the folder.
  if (name.has_root_path() || climbs)
    return Failure{"a file name inside the screenshots folder (no absolute path, no ..)", file};
  std::filesystem::path path = options_.screenshotDir / name;
  PlayedEvent shot;
  shot.kind = PlayedEvent::Kind::Screenshot;
  shot.text = file;
  played(shot);
  // Draws now, because without a frame or action listener nothing may have been drawn since the
  // last change.
  drawStage();
  std::string error;
  if (!screen_->savePng(path.string(), error))
    return Failure{"a PNG written to " + path.string(), error};
  return std::nullopt;
}

}  // namespace automation
