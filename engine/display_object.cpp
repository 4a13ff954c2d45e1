/*
 * Holds the display tree: placed objects with listeners, containers that own their children in
 * depth order, and leaves that draw. A visible change goes through changing(), so that the runtime
 * learns which part of the stage to draw again. Adding and detaching also keep the ancestors'
 * counts of moving clips right, and removal marks the whole subtree dead through its life flags
 * before the runtime takes it over. Drawing carries transform and alpha down from parent to child,
 * and paintedArea follows the same rules for windows, glows and visibility, so the two must change
 * together.
 */
#include "engine/display_object.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/damage.hpp"
#include "engine/runtime.hpp"

namespace engine {

// An axis with scale 0 has no inverse and gives 0. With x 10 and scale 2, an outer 30 maps back to
// 10.
Point Transform::invert(Point p) const {
  return {scaleX != 0 ? (p.x - x) / scaleX : 0, scaleY != 0 ? (p.y - y) / scaleY : 0};
}

// A negative scale swaps the corners, hence min and abs: with scaleX -1 and x 100, a span from 0
// to 40 lands on 60 to 100.
Rect Transform::apply(const Rect& r) const {
  Point a = apply(Point{r.x, r.y});
  Point b = apply(Point{r.right(), r.bottom()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// This transform is applied first and `outer` second: scale 2 at x 5 inside scale 3 at x 10 gives
// scale 6 at x 25.
Transform Transform::then(const Transform& outer) const {
  return {scaleX * outer.scaleX, scaleY * outer.scaleY, x * outer.scaleX + outer.x,
          y * outer.scaleY + outer.y};
}

DisplayObject::DisplayObject(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)) {}

DisplayObject::~DisplayObject() {
  life_->alive = false;
}

// The object's own visibility is left out, so that showing a hidden object still counts as a
// change on the stage.
bool DisplayObject::underShownStage() const {
  const DisplayObject* at = this;
  for (; at->parent_; at = at->parent_) {
    if (!at->parent_->visible_) return false;
  }
  return at == &runtime_.stage();
}

// A change inside a hidden subtree, or off the stage, shows nothing: a hidden clip that plays on
// does not redraw the screen.
void DisplayObject::changing() {
  // Must run while the old values still stand, since the area painted now is measured here. The
  // new place is not known yet, so the runtime gets the object itself.
  if (runtime_.redrawsAll() || !underShownStage()) return;
  runtime_.damage(paintedArea(*this, nullptr));
  runtime_.damageWhereItLands(*this);
}

namespace {
// Sets a property, telling the object first when the value is new.
template <class T>
void assign(DisplayObject& object, T& member, T value) {
  if (member == value) return;
  object.changing();
  member = value;
}
}  // namespace

void DisplayObject::setX(double v) {
  assign(*this, x_, v);
}
void DisplayObject::setY(double v) {
  assign(*this, y_, v);
}
void DisplayObject::setScaleX(double v) {
  assign(*this, scaleX_, v);
}
void DisplayObject::setScaleY(double v) {
  assign(*this, scaleY_, v);
}
void DisplayObject::setAlpha(double v) {
  assign(*this, alpha_, v);
}
void DisplayObject::setVisible(bool v) {
  assign(*this, visible_, v);
}

void DisplayObject::place(const Placement& p) {
  auto differs = [](const auto& wanted, const auto& present) {
    return wanted && *wanted != present;
  };
  if (!differs(p.x, x_) && !differs(p.y, y_) && !differs(p.scaleX, scaleX_) &&
      !differs(p.scaleY, scaleY_) && !differs(p.alpha, alpha_) && !differs(p.visible, visible_)) {
    return;
  }
  // One report covers all six properties, where separate setters would report each in turn. Unset
  // fields keep their present value.
  changing();
  x_ = p.x.value_or(x_);
  y_ = p.y.value_or(y_);
  scaleX_ = p.scaleX.value_or(scaleX_);
  scaleY_ = p.scaleY.value_or(scaleY_);
  alpha_ = p.alpha.value_or(alpha_);
  visible_ = p.visible.value_or(visible_);
}

void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}

double DisplayObject::width() const {
  return contentBounds().width * std::abs(scaleX_);
}
double DisplayObject::height() const {
  return contentBounds().height * std::abs(scaleY_);
}

void DisplayObject::setWidth(double w) {
  double content = contentBounds().width;
  // Size is only scale over the content: content 50 wide asked to be 100 gets scale 2. Empty
  // content cannot be scaled to a size and is left as it is.
  if (content > 0) setScaleX(w / content);
}

void DisplayObject::setHeight(double h) {
  double content = contentBounds().height;
  if (content > 0) setScaleY(h / content);
}

void DisplayObject::setWindow(std::optional<Rect> area) {
  changing();
  window_ = area;
}

void DisplayObject::setGlow(std::optional<platform::Glow> glow) {
  changing();
  glow_ = glow;
}

Rect DisplayObject::paintBounds(const Transform& world, platform::Canvas*) const {
  return world.apply(contentBounds());
}

bool DisplayObject::Listener::live() const {
  if (!active) return false;
  // An expired owner and no owner both lock to null, so `owned` tells them apart.
  if (!owned) return true;
  auto life = owner.lock();
  return life && life->alive;
}

std::shared_ptr<DisplayObject::Listener> DisplayObject::makeListener(EventType type,
                                                                     std::string_view key,
                                                                     Handler handler,
                                                                     const DisplayObject* owner) {
  auto entry = std::make_shared<Listener>(Listener{
      type, std::string(key), std::move(handler), runtime_.newListenerId(), true, false, {}});
  if (owner) {
    entry->owned = true;
    entry->owner = owner->life();
  }
  return entry;
}

ListenerId DisplayObject::on(EventType type, Handler handler, const DisplayObject* owner) {
  auto entry = makeListener(type, {}, std::move(handler), owner);
  ListenerId id = entry->id;
  listeners_.push_back(std::move(entry));
  if (type == EventType::EnterFrame) runtime_.watchEnterFrame(*this);
  return id;
}

void DisplayObject::pruneListeners() {
  std::erase_if(listeners_, [](const auto& l) { return !l->live(); });
}

void DisplayObject::on(EventType type, std::string_view key, Handler handler,
                       const DisplayObject* owner) {
  auto entry = makeListener(type, key, std::move(handler), owner);
  auto same = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) {
    return l->active && l->type == type && l->key == key;
  });
  if (same != listeners_.end()) {
    // Keep its place in the order; the old entry may be running right now, so it is only
    // marked inactive and dropped with the vector slot.
    (*same)->active = false;
    *same = std::move(entry);
  } else {
    listeners_.push_back(std::move(entry));
  }
  if (type == EventType::EnterFrame) runtime_.watchEnterFrame(*this);
}

void DisplayObject::off(ListenerId id) {
  std::erase_if(listeners_, [&](const auto& l) {
    if (l->id != id) return false;
    // A dispatch under way may still hold this entry in its snapshot; the flag keeps it from being
    // called.
    l->active = false;
    return true;
  });
}

void DisplayObject::off(EventType type, std::string_view key) {
  std::erase_if(listeners_, [&](const auto& l) {
    if (l->type != type || l->key != key) return false;
    l->active = false;
    return true;
  });
}

bool DisplayObject::listens(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const auto& l) { return l->type == type && l->live(); });
}

bool DisplayObject::listens(EventType type, std::string_view key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const auto& l) { return l->type == type && l->key == key && l->live(); });
}

void DisplayObject::dispatchHere(Event& event) {
  // Handlers may add or remove listeners, so the walk uses a copy. One added during the dispatch
  // waits for the next event, and one taken off is skipped by live().
  std::vector<std::shared_ptr<Listener>> snapshot;
  for (const auto& listener : listeners_) {
    if (listener->type == event.type) snapshot.push_back(listener);
  }
  if (snapshot.empty()) return;
  auto life = life_;  // keeps the liveness flag readable if a listener removes this object
  for (const auto& listener : snapshot) {
    if (!life->alive) return;
    if (!listener->live()) continue;
    event.currentTarget = this;
    listener->handler(event);
  }
}

Transform DisplayObject::localToStage() const {
  Transform t{scaleX_, scaleY_, x_, y_};
  for (const DisplayObject* p = parent_; p; p = p->parent_) {
    t = t.then(Transform{p->scaleX_, p->scaleY_, p->x_, p->y_});
  }
  return t;
}

// Two opposite corners are enough because transforms only scale and move. A null `space` means
// stage coordinates.
Rect DisplayObject::bounds(const DisplayObject* space) const {
  Rect stageRect = localToStage().apply(contentBounds());
  if (!space) return stageRect;
  Transform inv = space->localToStage();
  Point a = inv.invert({stageRect.x, stageRect.y});
  Point b = inv.invert({stageRect.right(), stageRect.bottom()});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Compares bounding boxes on the stage; shape, alpha and visibility play no part.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return bounds(nullptr).intersects(other.bounds(nullptr));
}

std::string DisplayObject::path() const {
  std::string result = name_.empty() ? "(unnamed)" : name_;
  // Stops before the topmost ancestor, which gives the dotted form that find() takes from there:
  // `room.door` for door in room on the stage.
  for (const DisplayObject* p = parent_; p && p->parent_; p = p->parent_) {
    result = (p->name_.empty() ? "(unnamed)" : p->name_) + "." + result;
  }
  return result;
}

void DisplayObject::countPlaying(std::ptrdiff_t delta) {
  runtime_.playingChanged();
  // playingBelow_ counts the moving clips of a subtree with its root included, so a change reaches
  // this object and each ancestor.
  for (DisplayObject* at = this; at; at = at->parent_) {
    at->playingBelow_ =
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at->playingBelow_) + delta);
  }
}

// The flags go down the whole subtree, so listeners elsewhere that are owned by a grandchild go
// dead too. A handler running now lives on in the dispatch's snapshot.
void DisplayObject::markRemoved() {
  life_->alive = false;
  listeners_.clear();
  if (auto* container = asContainer()) {
    for (auto& child : container->children_) child->markRemoved();
  }
}

// --- Container -------------------------------------------------------------------------

DisplayObject& Container::addChild(std::unique_ptr<DisplayObject> child) {
  return addChildAt(std::move(child), children_.size());
}

// A child that has a parent must be detached first, since ownership moves with the pointer. An
// index past the end puts the child on top.
DisplayObject& Container::addChildAt(std::unique_ptr<DisplayObject> child, std::size_t index) {
  if (!child) throw std::invalid_argument("addChild: no child");
  if (child->parent_) throw std::logic_error("addChild: " + child->path() + " has a parent");
  child->parent_ = this;
  DisplayObject& ref = *child;
  children_.insert(
      children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())),
      std::move(child));
  if (ref.playingBelow_ > 0) countPlaying(static_cast<std::ptrdiff_t>(ref.playingBelow_));
  // Only now is the child under its new parent; a report made before that would be dropped as off
  // the stage.
  ref.changing();
  return ref;
}

std::optional<std::size_t> Container::indexOf(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return i;
  }
  return std::nullopt;
}

std::unique_ptr<DisplayObject> Container::detachChild(DisplayObject& child) {
  auto index = indexOf(child);
  if (!index) throw std::logic_error(child.path() + " is not a child of " + path());
  // Reported while still attached: once off the stage, the object has no shown area to redraw.
  child.changing();
  auto owned = std::move(children_[*index]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*index));
  owned->parent_ = nullptr;
  if (owned->playingBelow_ > 0) countPlaying(-static_cast<std::ptrdiff_t>(owned->playingBelow_));
  return owned;
}

void Container::removeChild(DisplayObject& child) {
  auto owned = detachChild(child);
  owned->markRemoved();
  // focus() is already null when the focused field was in the removed subtree; this clears
  // the stale focus (and the keyboard), and does nothing otherwise.
  if (!runtime().focus()) runtime().setFocus(nullptr);
  // Not destroyed here, because the removal may come from a handler or script inside this subtree
  // that has yet to return.
  runtime().bury(std::move(owned));
}

// The index counts the list without the child: moving A to 1 in A, B, C gives B, A, C. The child
// stays alive, listeners included.
void Container::setChildIndex(DisplayObject& child, std::size_t index) {
  auto owned = detachChild(child);
  addChildAt(std::move(owned), index);
}

DisplayObject* Container::child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

DisplayObject* Container::find(std::string_view dottedPath) const {
  const Container* at = this;
  while (true) {
    auto dot = dottedPath.find('.');
    // Without a dot, substr takes the whole rest and this is the last step. A name in the middle
    // must belong to a container for the search to go on.
    DisplayObject* next = at->child(dottedPath.substr(0, dot));
    if (!next || dot == std::string_view::npos) return next;
    at = next->asContainer();
    if (!at) return nullptr;
    dottedPath.remove_prefix(dot + 1);
  }
}

DisplayObject& Container::need(std::string_view name) const {
  if (auto* found = child(name)) return *found;
  throw std::logic_error(path() + " has no child '" + std::string(name) + "'");
}

// Hidden children count too, so toggling a child's visibility does not alter the parent's size.
Rect Container::contentBounds() const {
  bool any = false;
  double left = 0, top = 0, right = 0, bottom = 0;
  for (const auto& c : children_) {
    Rect r = Transform{c->scaleX(), c->scaleY(), c->x(), c->y()}.apply(c->contentBounds());
    // An empty container has no extent and would otherwise pull the box to its position. A leaf of
    // zero size does count.
    if (r.width == 0 && r.height == 0 && c->asContainer() && c->asContainer()->numChildren() == 0)
      continue;
    if (!any) {
      left = r.x, top = r.y, right = r.right(), bottom = r.bottom();
      any = true;
    } else {
      left = std::min(left, r.x), top = std::min(top, r.y);
      right = std::max(right, r.right()), bottom = std::max(bottom, r.bottom());
    }
  }
  return {left, top, right - left, bottom - top};
}

void Container::draw(platform::Canvas& canvas, const Transform& world, double alpha) const {
  const DisplayObject* carried = runtime().dragged();
  for (const auto& c : children_) {
    if (!c->visible() || c->alpha() <= 0) continue;
    bool windowed = c->window() && c.get() != carried;
    // The window is in the parent's coordinates, so it goes through `world` and not the child's
    // own transform. A dragged object ignores its window.
    if (windowed) canvas.pushClip(world.apply(*c->window()));
    Transform childWorld = Transform{c->scaleX(), c->scaleY(), c->x(), c->y()}.then(world);
    c->draw(canvas, childWorld, alpha * c->alpha());
    if (windowed) canvas.popClip();
  }
}

// --- Leaves ------------------------------------------------------------------------------

bool onCanvas(const platform::Canvas& canvas, const Rect& area, double margin) {
  // The margin widens the test: an area from x -20 to -10 misses a canvas that starts at 0, but
  // with margin 12 it reaches 2 and passes on that side.
  const Rect reach = canvas.drawableArea();
  return area.x + area.width + margin > reach.x && area.y + area.height + margin > reach.y &&
         area.x - margin < reach.right() && area.y - margin < reach.bottom();
}

Picture::Picture(Runtime& runtime, std::string name, std::string svgPath, double width,
                 double height)
    : DisplayObject(runtime, std::move(name)),
      svgPath_(std::move(svgPath)),
      width_(width),
      height_(height) {}

Picture::Picture(Runtime& runtime, std::string name, platform::ImageId image, double width,
                 double height)
    : DisplayObject(runtime, std::move(name)), image_(image), width_(width), height_(height) {}

namespace {
// The nearest glow on the object or its ancestors: a glow on a clip lights all of its art.
const platform::Glow* inheritedGlow(const DisplayObject& object) {
  for (const DisplayObject* at = &object; at; at = at->parent()) {
    if (at->glow()) return &*at->glow();
  }
  return nullptr;
}

// How far a glow reaches beyond the art it lights, in canvas pixels.
double glowReach(const platform::Glow& glow) {
  return 2.0 * std::max(glow.blurX, glow.blurY);
}

// How far a glow may reach: art shown larger than the largest raster is drawn stretched, and
// its glow with it.
double glowReachShown(const platform::Glow* glow, const Rect& shown) {
  if (!glow) return 0;
  constexpr double kLargestRaster = 4096;
  // Art shown 8192 long gets factor 2, so a blur of 6 reaches 24 pixels rather than 12; up to 4096
  // the factor stays 1.
  double longest = std::max(shown.width, shown.height);
  return glowReach(*glow) * std::max(1.0, longest / kLargestRaster);
}

// Where a child is drawn: cut to its window (in its parent's world), unless it is carried.
Rect inWindow(const DisplayObject& child, const Transform& parentWorld, const Rect& area) {
  if (!child.window() || &child == child.runtime().dragged()) return area;
  return intersect(area, parentWorld.apply(*child.window()));
}

Rect paintedBelow(const DisplayObject& object, const Transform& world, const platform::Glow* glow,
                  platform::Canvas* canvas) {
  if (object.glow()) glow = &*object.glow();  // the nearest glow lights the art below it
  const Container* container = object.asContainer();
  if (!container) {
    Rect own = object.paintBounds(world, canvas);
    double reach = glowReachShown(glow, own);
    return {own.x - reach, own.y - reach, own.width + 2 * reach, own.height + 2 * reach};
  }
  Rect total;
  for (std::size_t i = 0; i < container->numChildren(); ++i) {
    const DisplayObject& c = container->childAt(i);
    if (!c.visible() || c.alpha() <= 0) continue;
    Transform childWorld = Transform{c.scaleX(), c.scaleY(), c.x(), c.y()}.then(world);
    total = unite(total, inWindow(c, world, paintedBelow(c, childWorld, glow, canvas)));
  }
  return total;
}
}  // namespace

Rect paintedArea(const DisplayObject& object, platform::Canvas* canvas) {
  if (!object.visible() || object.alpha() <= 0) return {};
  const DisplayObject* parent = object.parent();
  // Taken from the parent up, as paintedBelow looks at the object's own glow itself.
  const platform::Glow* glow = parent ? inheritedGlow(*parent) : nullptr;
  Rect area = paintedBelow(object, object.localToStage(), glow, canvas);
  // Windows nest: the area is cut by the object's own window and then by those of its ancestors,
  // each in its parent's world. Ancestor visibility is not looked at here; changing() tests it
  // beforehand.
  for (const DisplayObject* at = &object; at->parent() && !area.empty(); at = at->parent()) {
    area = inWindow(*at, at->parent()->localToStage(), area);
  }
  return area;
}

void Picture::draw(platform::Canvas& canvas, const Transform& world, double alpha) const {
  Rect dst = world.apply(contentBounds());
  const platform::Glow* glow = inheritedGlow(*this);
  // The glow can reach onto the canvas when the art itself lies outside it.
  if (!onCanvas(canvas, dst, glow ? glowReach(*glow) : 0)) return;
  // Only SVG art is drawn with the glow; a ready image goes out without it.
  if (image_) {
    canvas.drawImage(*image_, dst, alpha);
  } else {
    canvas.drawSvg(svgPath_, dst, alpha, glow);
  }
}

RectShape::RectShape(Runtime& runtime, std::string name, double width, double height,
                     platform::Color color)
    : DisplayObject(runtime, std::move(name)), width_(width), height_(height), color_(color) {}

void RectShape::draw(platform::Canvas& canvas, const Transform& world, double alpha) const {
  Rect dst = world.apply(contentBounds());
  // A fully transparent colour would paint nothing, so the fill is spared.
  if (color_.a == 0 || !onCanvas(canvas, dst)) return;
  canvas.fillRect(dst, color_, alpha);
}

}  // namespace engine
