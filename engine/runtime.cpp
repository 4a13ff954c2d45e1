#include "engine/runtime.hpp"

#include "platform/image_size.hpp"
#include "platform/web_address.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr Micros kImagePollMicros = 5'000;

// `hit` with a null target means something was struck but nothing down there takes input; the
// level above then decides whether to claim the hit.
struct Pick {
  bool hit = false;
  DisplayObject* target = nullptr;
};

// Top-down hit test. Art and shapes are hit by their bounding box but never take input
// themselves: the nearest enabled ancestor does. An object whose children are switched off
// takes its descendants' hits itself, whatever their own switches say (`areaOnly` below it).
// An object that is switched off is never the target and does not count as hit for its
// ancestors: input goes through it to what lies below, unless a descendant takes it.
Pick pick(DisplayObject& object, Point stagePoint, const Transform& parentWorld,
          bool areaOnly = false) {
  if (!object.visible()) return {};
  // The window is in the parent's units, so the point goes through the parent's transform only,
  // not the object's own.
  if (const auto& window = object.window();
      window && !window->contains(parentWorld.invert(stagePoint))) {
    return {};  // outside its window the object is not there to hit
  }
  Transform world =
      Transform{object.scaleX(), object.scaleY(), object.x(), object.y()}.then(parentWorld);
  Container* container = object.asContainer();
  if (!container) {
    if (!areaOnly && !object.mouseEnabled()) return {};
    Point local = world.invert(stagePoint);
    Rect box = object.contentBounds();
    if (!box.contains(local)) return {};
    // A text field is the one leaf that takes input itself; below an area-only ancestor even it
    // reports a bare hit.
    return {true, !areaOnly && object.asTextField() ? &object : nullptr};
  }
  bool childrenTakeInput = !areaOnly && object.mouseChildren();
  for (std::size_t i = container->numChildren(); i-- > 0;) {
    Pick below = pick(container->childAt(i), stagePoint, world, !childrenTakeInput);
    if (!below.hit) continue;
    // An area-only level just passes on that it was struck. Otherwise a target found below wins if
    // children may take input, and failing that this object claims the hit. If it is switched off,
    // the loop goes on to the siblings underneath.
    if (areaOnly) return {true, nullptr};
    if (below.target && childrenTakeInput) return below;
    if (object.mouseEnabled()) return {true, &object};
  }
  return {};
}

}  // namespace

// Members are initialised in the header's order, so the stage is built while the scheduler, tweens
// and focus do not exist yet. Its constructor may keep the runtime reference but must not reach
// those through it.
Runtime::Runtime(const AssetLibrary& assets, const BinderRegistry& binders,
                 platform::Services services)
    : assets_(assets),
      binders_(binders),
      services_(services),
      stage_(std::make_unique<Stage>(*this)) {}

Runtime::~Runtime() {
  for (auto& [id, request] : requests_) services_.http.cancel(request.platformId);
  requests_.clear();
  for (auto& [id, decoding] : decodings_) imageDecoder_->cancel(decoding.job);
  decodings_.clear();
  // Children go before the stage so that nothing they own outlives the runtime's services.
  while (stage_->numChildren() > 0) stage_->removeChild(stage_->childAt(stage_->numChildren() - 1));
  graveyard_.clear();
}

std::unique_ptr<Clip> Runtime::makeClip(const Symbol& symbol, std::string name) {
  auto clip = std::make_unique<Clip>(*this, std::move(name), symbol);
  if (!symbol.className.empty()) {
    // A class name without a registered binder is no error: the clip is simply left without
    // behaviour.
    if (const auto* binder = binders_.find(symbol.className)) binder->bind(*clip);
  }
  return clip;
}

Clip& Runtime::addClip(Container& parent, const Symbol& symbol, std::string name) {
  auto& clip = static_cast<Clip&>(parent.addChild(makeClip(symbol, std::move(name))));
  // Entered last, so that whatever frame 1 runs finds the behaviour bound and the parent in place.
  clip.enterFrame(1);
  return clip;
}

TimerId Runtime::after(const DisplayObject* owner, double ms, std::function<void()> fn) {
  std::weak_ptr<Life> life;
  if (owner) life = owner->life();
  // An interval of 0 makes it a one-shot. The delay counts from now_, which during a timer is its
  // due time: a 500 ms delay set by a timer due at 1000 ms comes due at 1500 ms, however far
  // advanceTo() was asked to go.
  return scheduler_.add(now_ + platform::millis(ms), 0, life, std::move(fn));
}

TimerId Runtime::every(const DisplayObject* owner, double ms, std::function<void()> fn) {
  std::weak_ptr<Life> life;
  if (owner) life = owner->life();
  // At least one microsecond, because an interval of 0 means a one-shot.
  Micros interval = std::max<Micros>(1, platform::millis(ms));
  return scheduler_.add(now_ + interval, interval, life, std::move(fn));
}

TweenId Runtime::tween(DisplayObject& target, TweenProperty property, double from, double to,
                       double seconds, std::function<void()> done) {
  return tweens_.start(target, property, from, to, now_, platform::millis(seconds * 1000),
                       std::move(done));
}

TweenId Runtime::tween(DisplayObject& target, std::initializer_list<TweenTo> targets,
                       double seconds, std::function<void()> done) {
  return tweens_.start(target, std::span<const TweenTo>(targets.begin(), targets.size()), now_,
                       platform::millis(seconds * 1000), std::move(done));
}

Runtime::RequestId Runtime::httpGet(const DisplayObject* owner, const std::string& url,
                                    std::function<void(const platform::HttpResponse&)> done,
                                    std::function<void(const std::string&)> failed,
                                    HttpRequestOptions options) {
  RequestId id = nextRequest_++;
  Request request;
  request.owner = Handle<DisplayObject>(const_cast<DisplayObject*>(owner));
  // Tells a request that never had an owner from one whose owner is gone; the handle is empty in
  // both cases.
  request.owned = owner != nullptr;
  request.done = std::move(done);
  request.failed = std::move(failed);
  requests_.emplace(id, std::move(request));
  auto platformId = services_.http.get(
      url,
      [this, id](const platform::HttpResponse& response) {
        // The callback holds the id, not the request: if the request was cancelled or timed out
        // meanwhile, finishRequest() finds nothing and returns.
        finishRequest(id, [&](Request& r) {
          if (r.done) r.done(response);
        });
      },
      [this, id](const std::string& reason) {
        finishRequest(id, [&](Request& r) {
          if (r.failed) r.failed(reason);
        });
      });
  requests_.at(id).platformId = platformId;
  if (options.timeout) {
    requests_.at(id).timeoutTimer = scheduler_.add(now_ + *options.timeout, 0, {}, [this, id] {
      auto found = requests_.find(id);
      if (found == requests_.end()) return;
      services_.http.cancel(found->second.platformId);
      finishRequest(id, [](Request& r) {
        if (r.failed) r.failed("timed out");
      });
    });
  }
  return id;
}

// The request leaves the map before its callback runs, so only the first of reply, failure and
// timeout gets through, and the callback may start or cancel other requests freely.
void Runtime::finishRequest(RequestId id, const std::function<void(Request&)>& deliver) {
  auto found = requests_.find(id);
  if (found == requests_.end()) return;
  Request request = std::move(found->second);
  requests_.erase(found);
  scheduler_.cancel(request.timeoutTimer);
  // An owner removed earlier in the present event gets no callback, even though endOfEvent() has
  // not swept its requests yet.
  if (request.owned && !request.owner) return;
  asEvent([&] { deliver(request); });
}

void Runtime::cancelRequest(RequestId id) {
  if (auto decoding = decodings_.find(id); decoding != decodings_.end()) {
    imageDecoder_->cancel(decoding->second.job);
    decodings_.erase(decoding);
    return;
  }
  auto found = requests_.find(id);
  if (found == requests_.end()) return;
  services_.http.cancel(found->second.platformId);
  scheduler_.cancel(found->second.timeoutTimer);
  requests_.erase(found);
}

Runtime::RequestId Runtime::loadImage(const DisplayObject* owner, const std::string& url,
                                      std::function<void(platform::ImageId)> done,
                                      std::function<void(const std::string&)> failed) {
  return loadImage(
      owner, url, ImageLimits{}, [done = std::move(done)](const LoadedImage& l) { done(l.image); },
      std::move(failed));
}

Runtime::RequestId Runtime::loadImage(const DisplayObject* owner, const std::string& url,
                                      ImageLimits limits,
                                      std::function<void(const LoadedImage&)> done,
                                      std::function<void(const std::string&)> failed) {
  auto id = std::make_shared<RequestId>(0);
  *id = httpGet(
      owner, url,
      [this, id, owner, limits, done = std::move(done),
       failed](const platform::HttpResponse& response) mutable {
        const auto* bytes = reinterpret_cast<const std::byte*>(response.body.data());
        std::span<const std::byte> data{bytes, response.body.size()};
        // Measured here, decoded elsewhere: what is refused costs nothing but this look.
        std::optional<platform::ImageSize> size = platform::imageSize(data);
        bool fits = size && size->width > 0 && size->height > 0 && size->width <= limits.maxSide &&
                    size->height <= limits.maxSide &&
                    (limits.maxBytes == 0 || data.size() <= limits.maxBytes);
        if (!fits || !imageDecoder_ || response.status < 200 || response.status >= 300) {
          if (failed) failed("not a usable image");
          return;
        }
        decodeImage(*id, owner, response.body, limits.maxSide, std::move(done), std::move(failed));
      },
      failed);
  return *id;
}

void Runtime::decodeImage(RequestId id, const DisplayObject* owner, std::string bytes, int maxSide,
                          std::function<void(const LoadedImage&)> done,
                          std::function<void(const std::string&)> failed) {
  Decoding& decoding = decodings_[id];
  decoding.owner = Handle<DisplayObject>(const_cast<DisplayObject*>(owner));
  decoding.owned = owner != nullptr;
  decoding.job = imageDecoder_->decode(
      std::move(bytes), maxSide,
      [this, id, done = std::move(done),
       failed = std::move(failed)](std::optional<platform::DecodedImage> image) {
        auto found = decodings_.find(id);
        const bool wanted =
            found != decodings_.end() && (!found->second.owned || found->second.owner);
        if (found != decodings_.end()) decodings_.erase(found);
        if (!wanted) {
          if (image) imageDecoder_->release(image->image);
          return;
        }
        asEvent([&] {
          if (!image) {
            if (failed) failed("not a usable image");
            return;
          }
          done(LoadedImage{image->image, image->width, image->height});
        });
      });
}

bool Runtime::openUrl(const std::string& url) {
  if (!platform::isWebAddress(url)) return false;
  services_.system.openUrl(url);
  return true;
}

void Runtime::startDrag(DisplayObject& object, bool lockCenter, std::optional<Rect> bounds) {
  Point inParent = object.parent() ? object.parent()->globalToLocal(pointer_) : pointer_;
  // Grabbed at 130 with its origin at 100, the object keeps an offset of 30, so a pointer at 150
  // puts it at 120.
  Point offset = lockCenter ? Point{0, 0} : Point{inParent.x - object.x(), inParent.y - object.y()};
  object.changing();  // a carried object leaves its window
  // A new drag replaces a running one without stopDrag(), so the object let go has to be marked
  // here.
  if (DisplayObject* before = drag_.object.get()) before->changing();
  drag_ = Drag{Handle<DisplayObject>(&object), offset, bounds};
  // Applied at once, so that lockCenter and the bounds take effect before the pointer moves.
  updateDrag(pointer_);
}

void Runtime::stopDrag() {
  // Marked while the drag is still set, so the damage covers where the object is painted now,
  // outside its window.
  if (DisplayObject* object = drag_.object.get()) object->changing();  // back into its window
  drag_ = {};
}

void Runtime::updateDrag(Point p) {
  DisplayObject* object = drag_.object.get();
  if (!object) return;
  Point inParent = object->parent() ? object->parent()->globalToLocal(p) : p;
  double x = inParent.x - drag_.offset.x;
  double y = inParent.y - drag_.offset.y;
  if (drag_.bounds) {
    // The bounds limit the object's origin, not its edges: x 0 and width 100 let the origin run
    // from 0 to 100. std::clamp needs low <= high, so width and height must not be negative.
    x = std::clamp(x, drag_.bounds->x, drag_.bounds->right());
    y = std::clamp(y, drag_.bounds->y, drag_.bounds->bottom());
  }
  object->setPosition(x, y);
}

void Runtime::setFocus(TextField* field) {
  TextField* old = focus_.get();
  // A focused field that was removed leaves a stale handle: clearing it still has to reach the
  // system, which would otherwise keep the on-screen keyboard up.
  bool stale = !old && !focus_.refersTo(nullptr);
  if (old == field && !stale) return;
  if (old) old->changing();  // the caret moves
  if (field) field->changing();
  focus_ = Handle<TextField>(field);
  if (!field || !field->input()) showKeyboard(false);
  // focus_ already names the new field here, so a FocusOut listener may move the focus again or
  // remove that field. The test before FocusIn then drops the outdated event.
  asEvent([&] {
    if (old) {
      Event out{EventType::FocusOut};
      out.target = old;
      old->dispatchHere(out);
    }
    if (field && field->alive() && focus_.get() == field) {
      Event in{EventType::FocusIn};
      in.target = field;
      field->dispatchHere(in);
    }
  });
}

void Runtime::showKeyboard(bool shown) {
  // The system hears of changes only; repeated taps on an input field send a single request.
  if (shown == keyboardShown_) return;
  keyboardShown_ = shown;
  services_.system.textInput(shown);
}

void Runtime::watchEnterFrame(DisplayObject& object) {
  for (const auto& h : enterFrameWatchers_) {
    // A new object can get the address of a freed one. Asking for get() as well keeps such a dead
    // entry from passing for the new object's registration.
    if (h.refersTo(&object) && h.get()) return;
  }
  enterFrameWatchers_.emplace_back(&object);
}

void Runtime::rideTicks(const DisplayObject& owner, std::function<bool()> step) {
  tickRiders_.push_back(TickRider{owner.life(), std::move(step)});
}

void Runtime::bury(std::unique_ptr<DisplayObject> object) {
  graveyard_.push_back(std::move(object));
  // Outside an event no handler can still be using the object, so it need not wait.
  if (eventDepth_ == 0) endOfEvent();
}

void Runtime::endOfEvent() {
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (it->second.owned && !it->second.owner) {
      services_.http.cancel(it->second.platformId);
      scheduler_.cancel(it->second.timeoutTimer);
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  scheduler_.sweep();
  stage_->pruneListeners();  // listeners that removed clips left on the stage
  std::erase_if(enterFrameWatchers_, [](const auto& h) { return !h.get(); });
  std::erase_if(tickRiders_, [](const TickRider& r) { return r.gone(); });
  while (!graveyard_.empty()) {
    auto dead = std::move(graveyard_);
    dead.clear();
  }
}

DisplayObject* Runtime::hitTest(Point stagePoint) {
  return pick(*stage_, stagePoint, Transform{}).target;
}

std::optional<Point> Runtime::reachablePoint(const DisplayObject& object) {
  if (!object.alive() || !object.visible() || !object.underShownStage()) return std::nullopt;
  const Rect area = object.bounds(nullptr);
  if (area.empty()) return std::nullopt;
  // The centre first; then four points halfway to the corners, for a ring or an L-shaped prop.
  constexpr double kTries[][2] = {
      {0.5, 0.5}, {0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}};
  for (const auto& [fx, fy] : kTries) {
    const Point at{area.x + area.width * fx, area.y + area.height * fy};
    for (const DisplayObject* hit = hitTest(at); hit; hit = hit->parent()) {
      if (hit == &object) return at;
    }
  }
  return std::nullopt;
}

bool Runtime::tapWhereReachable(const DisplayObject& object) {
  const std::optional<Point> at = reachablePoint(object);
  if (!at) return false;
  asEvent([&] {
    Handle<DisplayObject> target(hitTest(*at));
    for (EventType type : {EventType::Tap, EventType::Click}) {
      DisplayObject* stillThere = target.get();
      if (!stillThere) break;
      Event event{type};
      event.stage = *at;
      bubble(*stillThere, event);
    }
  });
  return true;
}

void Runtime::bubble(DisplayObject& target, Event& event) {
  // The route is fixed before the first listener runs, so a listener that moves objects about does
  // not change who hears the event. Hops removed on the way are skipped.
  std::vector<Handle<DisplayObject>> route;
  for (DisplayObject* at = &target; at; at = at->parent()) route.emplace_back(at);
  event.target = &target;
  for (auto& hop : route) {
    DisplayObject* object = hop.get();
    if (!object) continue;
    object->dispatchHere(event);
    if (event.stopped) break;
  }
}

void Runtime::dispatchStage(Event event) {
  event.target = stage_.get();
  stage_->dispatchHere(event);
}

void Runtime::pointer(platform::PointerPhase phase, Point p) {
  asEvent([&] {
    // Stored first, because startDrag() called from a handler measures its offset from pointer_.
    pointer_ = p;
    switch (phase) {
      case platform::PointerPhase::Down:
        pointerDown(p);
        break;
      case platform::PointerPhase::Move:
        pointerMove(p);
        break;
      case platform::PointerPhase::Up:
        pointerUp(p);
        break;
    }
  });
}

void Runtime::pointerDown(Point p) {
  DisplayObject* target = hitTest(p);
  press_ = Press{Handle<DisplayObject>(target), p, true};
  if (target) {
    if (TextField* field = target->asTextField(); field && field->input()) {
      setFocus(field);
      // Asked for separately, because setFocus() returns early for a field that already has the
      // focus, and a tap on it must still raise the keyboard.
      showKeyboard(true);
    }
    Event press{EventType::Press};
    press.stage = p;
    bubble(*target, press);
  }
  // A fresh event, so the stage hears of the touch even when it hit nothing or a Press listener
  // stopped the bubbling.
  Event begin{EventType::StageTouchBegin};
  begin.stage = p;
  dispatchStage(begin);
}

void Runtime::pointerMove(Point p) {
  // The drag moves first, so that the cursor's hit test sees the object in its new place.
  updateDrag(p);
  updateCursor(p);
}

void Runtime::pointerUp(Point p) {
  updateDrag(p);
  // Taken out before any listener runs, so the press is over whatever the listeners do.
  Press pressed = std::exchange(press_, Press{});
  // Release goes to what lies under the pointer now, which need not be the object pressed.
  if (DisplayObject* target = hitTest(p)) {
    Event release{EventType::Release};
    release.stage = p;
    bubble(*target, release);
  }
  for (EventType type : {EventType::StageRelease, EventType::StageTouchEnd}) {
    Event e{type};
    e.stage = p;
    dispatchStage(e);
  }
  DisplayObject* pressedTarget = pressed.target.get();
  // Hit-tested again, because the listeners above may have changed the tree: the pressed object
  // must be alive and still be what the pointer finds.
  if (!pressed.down || !pressedTarget || hitTest(p) != pressedTarget) return;
  // Pressed at (100, 100) and released at (112, 116), the distance is exactly 20: a Click but no
  // Tap. Released at (112, 115) it is about 19.2, which gives a Tap and then a Click.
  double moved = std::hypot(p.x - pressed.at.x, p.y - pressed.at.y);
  Handle<DisplayObject> target(pressedTarget);
  if (moved < kTapSlop) {
    Event tap{EventType::Tap};
    tap.stage = p;
    bubble(*pressedTarget, tap);
  }
  // A Tap listener may have removed the object, and then there is no Click.
  if (DisplayObject* stillThere = target.get()) {
    Event click{EventType::Click};
    click.stage = p;
    bubble(*stillThere, click);
  }
}

void Runtime::updateCursor(Point p) {
  bool hand = false;
  // Button mode on the target or on any ancestor is enough for the hand.
  for (DisplayObject* at = hitTest(p); at && !hand; at = at->parent()) hand = at->buttonMode();
  platform::Cursor wanted = hand ? platform::Cursor::Hand : platform::Cursor::Arrow;
  if (wanted != cursor_) {
    cursor_ = wanted;
    services_.system.setCursor(wanted);
  }
}

bool Runtime::key(platform::Key key) {
  bool consumed = false;
  asEvent([&] {
    Event down{EventType::KeyDown};
    down.key = key;
    down.target = stage_.get();
    // Stage listeners come first; preventDefault() keeps the key from the focus handling below.
    // The focus is read only afterwards, as a listener may have moved it.
    stage_->dispatchHere(down);
    consumed = down.defaultPrevented;
    if (consumed) return;
    TextField* field = focus_.get();
    if (key == platform::Key::Tab) {
      moveFocusByTab();
      consumed = true;
    } else if (key == platform::Key::Backspace && field && field->input()) {
      field->erase();
      consumed = true;
    }
  });
  return consumed;
}

void Runtime::keyUp(platform::Key key) {
  asEvent([&] {
    Event up{EventType::KeyUp};
    up.key = key;
    up.target = stage_.get();
    stage_->dispatchHere(up);
  });
}

namespace {
void collectTabStops(DisplayObject& object, std::vector<TextField*>& out) {
  // A hidden container takes all the fields below it out of the tab order.
  if (!object.visible()) return;
  if (TextField* field = object.asTextField()) {
    if (field->input() && field->tabEnabled()) out.push_back(field);
  }
  if (Container* container = object.asContainer()) {
    for (std::size_t i = 0; i < container->numChildren(); ++i) {
      collectTabStops(container->childAt(i), out);
    }
  }
}
}  // namespace

void Runtime::moveFocusByTab() {
  std::vector<TextField*> stops;
  collectTabStops(*stage_, stops);
  if (stops.empty()) return;
  // The stable sort keeps tree order among equal indexes: A, B and C with indexes 2, 1 and 1 are
  // visited as B, C, A.
  std::stable_sort(stops.begin(), stops.end(),
                   [](TextField* a, TextField* b) { return a->tabIndex() < b->tabIndex(); });
  auto current = std::find(stops.begin(), stops.end(), focus_.get());
  // Starts at the first stop when the focused field is not among them or nothing has the focus,
  // and wraps round after the last.
  setFocus(current == stops.end() || current + 1 == stops.end() ? stops.front() : *(current + 1));
}

void Runtime::text(const std::string& utf8) {
  asEvent([&] {
    for (char32_t c : decodeUtf8(utf8)) {
      // Each character goes to the field focused now: a field may hand the focus on.
      TextField* field = focus_.get();
      // Once no input field has the focus, the rest of the string is dropped.
      if (!field || !field->input()) return;
      field->type(c);
    }
  });
}

// Concerns the application becoming active, not text focus. active_ starts out true, so an initial
// focus(true) sends no event.
void Runtime::focus(bool active) {
  if (active == active_) return;
  active_ = active;
  asEvent([&] { dispatchStage(Event{active ? EventType::Activate : EventType::Deactivate}); });
}

void Runtime::resize(int width, int height) {
  // Set before the event goes out, so that Resize listeners read the new size.
  stage_->width_ = width;
  stage_->height_ = height;
  markDirty();  // the canvas was made anew
  asEvent([&] { dispatchStage(Event{EventType::Resize}); });
}

Micros Runtime::tickTime(std::uint64_t index) {
  // Worked out from the index instead of by adding up steps, so rounding does not accumulate:
  // ticks 1, 2 and 3 fall at 33'333, 66'666 and 100'000.
  return static_cast<Micros>(index * 1'000'000ULL / kFramesPerSecond);
}

std::uint64_t Runtime::tickIndexAt(Micros time) {
  auto index =
      static_cast<std::uint64_t>(std::max<Micros>(time, 0)) * kFramesPerSecond / 1'000'000ULL;
  while (tickTime(index + 1) <= time) ++index;  // tick times round down
  return index;
}

// The next tick to run: after the last one that ran, and never one at or before the present
// (an idle stretch skips the ticks nobody needed). A tick at the present instant has had its
// turn already: the tick at a time comes before everything else due then.
std::uint64_t Runtime::nextTickIndex() const {
  // If tick 3 was the last to run and the clock stands at one second, the next is max(4, 31) = 31.
  return std::max<std::uint64_t>(tickIndex_ + 1, tickIndexAt(now_) + 1);
}

namespace {
// Whether a shown clip in the subtree plays (a hidden clip may loop on unseen). Only subtrees
// that hold a playing clip are looked into.
bool anyShownPlaying(const DisplayObject& object) {
  if (!object.visible() || object.playingBelow() == 0) return false;
  const Container* container = object.asContainer();
  if (const Clip* clip = object.asClip(); clip && clip->moves()) return true;
  for (std::size_t i = 0; i < container->numChildren(); ++i) {
    if (anyShownPlaying(container->childAt(i))) return true;
  }
  return false;
}
}  // namespace

bool Runtime::settled() const {
  return tweens_.empty() && scheduler_.pendingDelays() == 0 && !anyShownPlaying(*stage_);
}

bool Runtime::needsTicks() const {
  if (!tweens_.empty()) return true;
  for (const auto& h : enterFrameWatchers_) {
    if (DisplayObject* object = h.get(); object && object->listens(EventType::EnterFrame))
      return true;
  }
  return stage_->playingBelow() > 0;
}

std::optional<Micros> Runtime::nextWake() const {
  std::optional<Micros> wake = scheduler_.nextDue();
  if (needsTicks()) {
    Micros tick = tickTime(nextTickIndex());
    wake = wake ? std::min(*wake, tick) : tick;
  }
  if (!standIns_.empty()) wake = wake ? std::min(*wake, standInsDue_) : standInsDue_;
  // A picture being decoded is looked for again shortly, as a request out is polled.
  if (imageDecoder_ && imageDecoder_->busy()) {
    Micros soon = now_ + kImagePollMicros;
    wake = wake ? std::min(*wake, soon) : soon;
  }
  return wake;
}

void Runtime::advanceTo(Micros target) {
  services_.http.poll();
  if (imageDecoder_) imageDecoder_->poll();
  while (true) {
    std::optional<Micros> timerDue = scheduler_.nextDue();
    std::optional<Micros> tickDue;
    std::uint64_t tickIndex = 0;
    if (needsTicks()) {
      tickIndex = nextTickIndex();
      tickDue = tickTime(tickIndex);
    }
    // At one instant the tick goes first, then the timers due then. So a frame a timer enters,
    // or a clip it adds, is on screen for a whole tick, as with a tap handled at that instant.
    bool timerFirst = timerDue && (!tickDue || *timerDue < *tickDue);
    Micros due = timerFirst ? *timerDue : tickDue.value_or(target + 1);
    if (due > target) break;
    now_ = std::max(now_, due);
    if (timerFirst) {
      asEvent([&] { scheduler_.runNext(due); });
    } else {
      tickIndex_ = tickIndex;
      asEvent([&] { tick(); });
    }
  }
  now_ = std::max(now_, target);
}

void Runtime::collectPlaying(DisplayObject& object, std::vector<Handle<Clip>>& out) const {
  if (object.playingBelow() == 0) return;
  Container* container = object.asContainer();
  if (Clip* clip = object.asClip(); clip && clip->moves()) out.emplace_back(clip);
  for (std::size_t i = 0; i < container->numChildren(); ++i) {
    collectPlaying(container->childAt(i), out);
  }
}

void Runtime::tick() {
  if (movingAsOf_ != playingChanges_) {
    moving_.clear();
    collectPlaying(*stage_, moving_);
    movingAsOf_ = playingChanges_;
  }
  // The clips that moved when the tick began, whatever their scripts start, stop or remove on
  // the way; taken out meanwhile, so that a tick run from a script collects its own.
  auto moving = std::exchange(moving_, {});
  const std::uint64_t asOf = std::exchange(movingAsOf_, 0);
  for (auto& handle : moving) {
    Clip* clip = handle.get();
    if (clip && clip->playing() && clip->bornTick() < tickIndex_) clip->advance();
  }
  moving_ = std::move(moving);
  movingAsOf_ = asOf;
  tweens_.step(now_);
  dispatchEnterFrame();
}

void Runtime::dispatchEnterFrame() {
  // Watchers added on the way wait for the next tick; none leaves the list before the event ends.
  const std::size_t watching = enterFrameWatchers_.size();
  for (std::size_t i = 0; i < watching && i < enterFrameWatchers_.size(); ++i) {
    if (DisplayObject* object = enterFrameWatchers_[i].get()) {
      Event e{EventType::EnterFrame};
      e.target = object;
      object->dispatchHere(e);
    }
  }
  // A step may add riders: those wait for the next tick.
  auto riders = std::exchange(tickRiders_, {});
  for (TickRider& rider : riders) {
    if (!rider.gone() && rider.step()) tickRiders_.push_back(std::move(rider));
  }
}

namespace {
constexpr platform::Color kBackdrop{0, 0, 0, 255};
// Past this share of the stage, one full redraw costs less than the pieces.
constexpr double kMostDamagedShare = 0.5;
// Art snaps its edges to the nearest pixel: a pixel of margin covers any rounding.
constexpr double kSnapMargin = 1;
// Past this many changed objects waiting for a draw, one full redraw is simpler.
constexpr std::size_t kMostLanding = 512;
// How long stretched art in motion must hold still before it is drawn exactly: three ticks.
constexpr Micros kStandInsRest = 100 * platform::kMicrosPerMilli;
}  // namespace

void Runtime::damage(const Rect& stageArea) {
  if (redrawAll_) return;
  const Rect stage{0, 0, double(stage_->width_), double(stage_->height_)};
  damage_.add(intersect(pixelCover(stageArea, kSnapMargin), stage));
  // On an 800 x 480 stage, 384'000 pixels, damage above 192'000 turns into a full redraw.
  if (damage_.area() > kMostDamagedShare * stage.width * stage.height) markDirty();
}

void Runtime::damageWhereItLands(DisplayObject& object) {
  // The flag keeps an object in the list once, however often it changes before the next draw.
  if (redrawAll_ || object.awaitingRedraw_) return;
  if (landing_.size() >= kMostLanding) {
    // A long run that never draws (a headless script) must not hold every object it changed.
    std::erase_if(landing_, [](const auto& h) { return !h.get(); });
    // Dead entries go first; only if 512 live ones remain does the whole stage get marked, which
    // also empties the list.
    if (landing_.size() >= kMostLanding) return markDirty();
  }
  object.awaitingRedraw_ = true;
  landing_.emplace_back(&object);
}

// The full redraw covers all that was waiting, so the lists are dropped. Until it is drawn,
// damage() and damageWhereItLands() return at once.
void Runtime::markDirty() {
  redrawAll_ = true;
  forgetDamage();
}

void Runtime::forgetDamage() {
  damage_.clear();
  for (const auto& h : landing_) {
    // Has to be reset along with the list: an object left flagged would be ignored by
    // damageWhereItLands() from then on.
    if (DisplayObject* object = h.get()) object->awaitingRedraw_ = false;
  }
  landing_.clear();
}

void Runtime::redrawWhole(platform::Canvas& canvas) {
  // The records are cleared before painting, not after, so a change reported during the painting
  // is kept for the next draw.
  forgetDamage();
  redrawAll_ = false;
  canvas.clear(kBackdrop);
  stage_->draw(canvas, Transform{}, 1.0);
  lastRedrawn_.assign(1, Rect{0, 0, double(canvas.width()), double(canvas.height())});
}

bool Runtime::draw(platform::Canvas& canvas, bool force) {
  for (const auto& h : std::exchange(landing_, {})) {
    DisplayObject* object = h.get();
    if (!object) continue;
    object->awaitingRedraw_ = false;
    if (!force && !redrawAll_ && object->underShownStage()) {
      damage(paintedArea(*object, &canvas));
    }
  }
  if (!standIns_.empty() && now_ >= standInsDue_) {
    for (const Rect& area : standIns_.rects()) damage(area);
    standIns_.clear();
  }
  lastRedrawn_.clear();
  if (!force && !redrawAll_ && damage_.empty()) return false;
  if (force || redrawAll_ || !canvas.keepsPicture()) {
    redrawWhole(canvas);
    keepStandIns(canvas);
    return true;
  }
  const Rect whole{0, 0, double(canvas.width()), double(canvas.height())};
  for (const Rect& r : damage_.rects()) {
    const Rect area = intersect(r, whole);
    if (area.empty()) continue;
    canvas.pushClip(area);
    canvas.fillRect(area, kBackdrop, 1.0);
    stage_->draw(canvas, Transform{}, 1.0);
    canvas.popClip();
    lastRedrawn_.push_back(area);
  }
  damage_.clear();
  keepStandIns(canvas);
  return !lastRedrawn_.empty();
}

// Art the canvas drew stretched while it moved is drawn again once it has held still a moment
// (a timeline may hold a key for a tick or two, then move on), which shows it exactly at the
// size it came to rest at. Motion that goes on puts the redraw off.
void Runtime::keepStandIns(platform::Canvas& canvas) {
  for (const Rect& area : canvas.takeStandIns()) {
    standIns_.add(area);
    standInsDue_ = now_ + kStandInsRest;
  }
}

}  // namespace engine
