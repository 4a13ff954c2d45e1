#pragma once
// The display tree: objects with a transform, visibility and input switches, and containers
// that own their children. Index in a container is depth: later children draw on top.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events.hpp"
#include "engine/handle.hpp"
#include "engine/symbol.hpp"
#include "platform/canvas.hpp"
#include "platform/types.hpp"

namespace engine {

class Runtime;
class DisplayObject;
class Container;
class Clip;
class TextField;

using platform::Micros;
using platform::Point;
using platform::Rect;

// Position and scale of a space relative to the stage: stage = local * scale + offset.
struct Transform {
  double scaleX = 1, scaleY = 1, x = 0, y = 0;

  Point apply(Point p) const { return {p.x * scaleX + x, p.y * scaleY + y}; }
  Point invert(Point p) const;
  Rect apply(const Rect& r) const;
  Transform then(const Transform& outer) const;  // this space inside `outer`
};

using ListenerId = std::uint64_t;

// Whether a rectangle in canvas pixels (grown by `margin` on every side, for a glow) reaches
// onto the canvas at all, or into the part a frame redraws: what lies wholly off it is not
// drawn, such as panels parked outside the stage until they slide in.
bool onCanvas(const platform::Canvas& canvas, const Rect& area, double margin = 0);

// The stage pixels the object and its descendants may draw on, as they stand: nothing when it
// is hidden or transparent, glows included, cut to the windows it is drawn in. See
// DisplayObject::paintBounds() for `canvas`.
Rect paintedArea(const DisplayObject& object, platform::Canvas* canvas);

class DisplayObject {
 public:
  DisplayObject(Runtime& runtime, std::string name);
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Container* parent() const { return parent_; }
  Runtime& runtime() const { return runtime_; }
  // False once the object was removed from the tree (it is freed after the current event).
  bool alive() const { return life_->alive; }
  // Whether it hangs from the stage with every ancestor shown (it may be hidden itself).
  bool underShownStage() const;
  const std::shared_ptr<Life>& life() const { return life_; }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) { setScaleX(v), setScaleY(v); }
  void setAlpha(double v);
  void setVisible(bool v);
  // Sets what the placement names as one change: the stage is told once, before it takes effect.
  void place(const Placement& placement);
  // Width and height on the parent: content size times scale. Setting them changes the scale.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // Input switches: whether this object may be the target of pointer events, and whether
  // its descendants may. Switching off the children's input blocks the whole subtree.
  bool mouseEnabled() const { return mouseEnabled_; }
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }  // shows the hand cursor over it

  // A window in the parent's units: the object is drawn and hit only inside it. An object
  // being dragged is exempt, so it can be carried out of its window.
  void setWindow(std::optional<Rect> area);
  const std::optional<Rect>& window() const { return window_; }

  const std::optional<platform::Glow>& glow() const { return glow_; }
  void setGlow(std::optional<platform::Glow> glow);

  // Listeners. An anonymous listener is removed by its id. A named one replaces any listener
  // of the same type and name (so attaching a handler twice attaches it once) and is removed
  // by name. A listener with an `owner` (e.g. a clip listening on the stage) stops for good
  // when its owner is removed.
  ListenerId on(EventType type, Handler handler, const DisplayObject* owner = nullptr);
  void on(EventType type, std::string_view key, Handler handler,
          const DisplayObject* owner = nullptr);
  // Drops listeners whose owner is gone.
  void pruneListeners();
  void off(ListenerId id);
  void off(EventType type, std::string_view key);
  bool listens(EventType type) const;
  bool listens(EventType type, std::string_view key) const;
  // Runs this object's listeners for the event (no bubbling). Listeners added while running
  // wait for the next event; listeners removed while running are skipped.
  void dispatchHere(Event& event);

  // Transforms and bounds. `space` null means the stage.
  Transform localToStage() const;
  Point localToGlobal(Point p) const { return localToStage().apply(p); }
  Point globalToLocal(Point p) const { return localToStage().invert(p); }
  // Bounds of the content in this object's own units (children included, hidden ones too).
  virtual Rect contentBounds() const = 0;
  Rect bounds(const DisplayObject* space) const;
  // Whether the two objects' stage bounding boxes overlap.
  bool hitTestObject(const DisplayObject& other) const;

  // Path of instance names from the stage, for messages ("gameAll.games.mc4").
  std::string path() const;

  virtual Container* asContainer() { return nullptr; }
  virtual Clip* asClip() { return nullptr; }
  virtual TextField* asTextField() { return nullptr; }
  const Container* asContainer() const { return const_cast<DisplayObject*>(this)->asContainer(); }
  const Clip* asClip() const { return const_cast<DisplayObject*>(this)->asClip(); }

  virtual void draw(platform::Canvas& canvas, const Transform& world, double alpha) const = 0;
  // The canvas pixels draw() may touch with `world`, glows aside (for a leaf; a container's are
  // its children's). `canvas`, when given, measures what only it can tell, such as text; without
  // it the answer must still cover what the last draw touched.
  virtual Rect paintBounds(const Transform& world, platform::Canvas* canvas) const;

  // To be called just before something that changes how the object looks takes effect (the
  // setters do): the stage pixels it covers now, and those it covers at the next draw, are
  // drawn again. Nothing happens when it is not on the stage or an ancestor hides it.
  void changing();

  // How many clips in this subtree, itself included, play (and have frames to move through):
  // frame ticks look only where some do, and a game at rest knows it at once.
  std::size_t playingBelow() const { return playingBelow_; }

 protected:
  // Adds `delta` to the playing count of this object and of every ancestor.
  void countPlaying(std::ptrdiff_t delta);

 private:
  friend class Container;
  friend class Runtime;
  struct Listener {
    EventType type;
    std::string key;
    Handler handler;
    ListenerId id;
    bool active = true;
    bool owned = false;
    std::weak_ptr<Life> owner;

    bool live() const;
  };
  std::shared_ptr<Listener> makeListener(EventType type, std::string_view key, Handler handler,
                                         const DisplayObject* owner);
  void markRemoved();

  Runtime& runtime_;
  std::string name_;
  Container* parent_ = nullptr;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool mouseChildren_ = true;
  bool buttonMode_ = false;
  bool awaitingRedraw_ = false;  // listed with the runtime, to damage where it lands
  std::size_t playingBelow_ = 0;
  std::optional<platform::Glow> glow_;
  std::optional<Rect> window_;
  std::vector<std::shared_ptr<Listener>> listeners_;
};

class Container : public DisplayObject {
 public:
  using DisplayObject::DisplayObject;

  // Adds on top (or at `index`) and returns the child. The child must have no parent.
  DisplayObject& addChild(std::unique_ptr<DisplayObject> child);
  DisplayObject& addChildAt(std::unique_ptr<DisplayObject> child, std::size_t index);
  // Removes and destroys: the child and its subtree stop at once (timers, tweens, listeners
  // and requests they own are cancelled) and are freed after the current event.
  void removeChild(DisplayObject& child);
  // Takes the child out alive, for moving it to another parent.
  std::unique_ptr<DisplayObject> detachChild(DisplayObject& child);
  void setChildIndex(DisplayObject& child, std::size_t index);

  std::size_t numChildren() const { return children_.size(); }
  DisplayObject& childAt(std::size_t index) const { return *children_.at(index); }
  std::optional<std::size_t> indexOf(const DisplayObject& child) const;
  // The first child with this instance name, or null.
  DisplayObject* child(std::string_view name) const;
  template <class T>
  T* childAs(std::string_view name) const {
    return dynamic_cast<T*>(child(name));
  }
  // A descendant by instance names joined with dots ("door.door1.hit"), or null.
  DisplayObject* find(std::string_view dottedPath) const;
  // Like child(), but a missing child is a programming error reported with the path.
  DisplayObject& need(std::string_view name) const;
  template <class T>
  T& needAs(std::string_view name) const;

  Rect contentBounds() const override;
  Container* asContainer() override { return this; }
  void draw(platform::Canvas& canvas, const Transform& world, double alpha) const override;

 private:
  friend class DisplayObject;
  std::vector<std::unique_ptr<DisplayObject>> children_;
};

// A picture: an SVG art asset, or an image decoded at run time.
class Picture : public DisplayObject {
 public:
  Picture(Runtime& runtime, std::string name, std::string svgPath, double width, double height);
  Picture(Runtime& runtime, std::string name, platform::ImageId image, double width, double height);

  Rect contentBounds() const override { return {0, 0, width_, height_}; }
  void draw(platform::Canvas& canvas, const Transform& world, double alpha) const override;

 private:
  std::string svgPath_;
  std::optional<platform::ImageId> image_;
  double width_, height_;
};

// A filled rectangle; with a transparent colour it is an invisible hit area.
class RectShape : public DisplayObject {
 public:
  RectShape(Runtime& runtime, std::string name, double width, double height, platform::Color color);
  Rect contentBounds() const override { return {0, 0, width_, height_}; }
  void draw(platform::Canvas& canvas, const Transform& world, double alpha) const override;

 private:
  double width_, height_;
  platform::Color color_;
};

template <class T>
T& Container::needAs(std::string_view name) const {
  DisplayObject& found = need(name);
  if (auto* typed = dynamic_cast<T*>(&found)) return *typed;
  throw std::logic_error(found.path() + " is not of the expected kind");
}

}  // namespace engine
