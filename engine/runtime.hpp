#pragma once
// The clip runtime: owns the stage, the clock, timers, tweens, input dispatch, dragging, text
// focus and requests, and is what the platform drives. One thread, one event at a time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_library.hpp"
#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "engine/damage.hpp"
#include "engine/display_object.hpp"
#include "engine/scheduler.hpp"
#include "engine/text_field.hpp"
#include "engine/tweens.hpp"
#include "platform/application.hpp"
#include "platform/image_decoder.hpp"
#include "platform/services.hpp"

namespace engine {

constexpr int kFramesPerSecond = 30;

// The root of the display tree. Stage events (touch begin/end, release anywhere, keys,
// activate/deactivate, resize) go to listeners on the stage.
class Stage : public Container {
 public:
  explicit Stage(Runtime& runtime) : Container(runtime, "stage") {}
  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }

 private:
  friend class Runtime;
  int width_ = 800, height_ = 480;
};

struct HttpRequestOptions {
  std::optional<Micros> timeout;  // ends the request as failed after this long
};

// What a picture from the network may be: larger ones fail as a bad picture would.
struct ImageLimits {
  int maxSide = platform::Canvas::kMaxImageSide;  // pixels, on either side
  std::size_t maxBytes = 0;                       // 0: no limit beyond the loader's
};

// A decoded picture and the size its header gives, to show it at its own size.
struct LoadedImage {
  platform::ImageId image = 0;
  int width = 0;
  int height = 0;
};

class Runtime : public platform::Application {
 public:
  Runtime(const AssetLibrary& assets, const BinderRegistry& binders, platform::Services services);
  ~Runtime() override;

  Stage& stage() { return *stage_; }
  const AssetLibrary& assets() const { return assets_; }
  platform::Services& services() { return services_; }
  Micros now() const { return now_; }
  std::uint64_t tickCount() const { return tickIndex_; }

  // Builds a clip of the symbol and binds its behaviour; it has not entered a frame yet.
  std::unique_ptr<Clip> makeClip(const Symbol& symbol, std::string name);
  // Builds the clip, adds it to `parent` and enters its frame 1.
  Clip& addClip(Container& parent, const Symbol& symbol, std::string name);

  // Timers. `owner` null: owned by the runtime. Milliseconds as the game states them.
  TimerId after(const DisplayObject* owner, double ms, std::function<void()> fn);
  TimerId every(const DisplayObject* owner, double ms, std::function<void()> fn);
  void cancelTimer(TimerId id) { scheduler_.cancel(id); }
  bool timerActive(TimerId id) const { return scheduler_.active(id); }

  TweenId tween(DisplayObject& target, TweenProperty property, double from, double to,
                double seconds, std::function<void()> done = {});
  // Several properties of one object in step, each from its present value, with one
  // completion when all have landed.
  TweenId tween(DisplayObject& target, std::initializer_list<TweenTo> targets, double seconds,
                std::function<void()> done = {});
  void cancelTween(TweenId id) { tweens_.cancel(id); }

  // HTTP GET owned by `owner` (null: the runtime); removing the owner cancels it. Exactly one
  // of the callbacks runs, unless the request was cancelled or its owner removed first.
  using RequestId = std::uint64_t;
  RequestId httpGet(const DisplayObject* owner, const std::string& url,
                    std::function<void(const platform::HttpResponse&)> done,
                    std::function<void(const std::string&)> failed,
                    HttpRequestOptions options = {});
  void cancelRequest(RequestId id);
  // Loads a picture from the network into a decoded image; failure covers bad bytes and
  // oversized images too. The picture is shown at the size its slot gives it. The bytes are
  // decoded away from the game's thread; the picture arrives between frames. Cancelling the
  // request, or removing its owner, also abandons its decoding.
  RequestId loadImage(const DisplayObject* owner, const std::string& url,
                      std::function<void(platform::ImageId)> done,
                      std::function<void(const std::string&)> failed);
  // The same, refusing pictures beyond `limits` before they are decoded, and telling the size.
  RequestId loadImage(const DisplayObject* owner, const std::string& url, ImageLimits limits,
                      std::function<void(const LoadedImage&)> done,
                      std::function<void(const std::string&)> failed);
  // Where loadImage() has its pictures decoded (not owned; null: every picture fails).
  void setImageDecoder(platform::ImageDecoder* decoder) { imageDecoder_ = decoder; }
  // Frees a picture that loadImage() decoded; its id draws nothing afterwards.
  void releaseImage(platform::ImageId id) {
    if (imageDecoder_) imageDecoder_->release(id);
  }

  // Opens an http or https address in the system browser; anything else is refused.
  bool openUrl(const std::string& url);

  // Dragging: the object follows the pointer, keeping the offset it was grabbed at (or its
  // origin under the pointer), clamped to `bounds` in its parent's units.
  void startDrag(DisplayObject& object, bool lockCenter = false,
                 std::optional<Rect> bounds = std::nullopt);
  void stopDrag();
  DisplayObject* dragged() const { return drag_.object.get(); }

  // Text focus; null takes it away from every field. The on-screen keyboard, where the
  // platform has one, comes up when the player taps an input field, stays while the focus
  // moves from field to field, and goes when no input field has the focus: a lock that takes
  // the focus by itself as its view is shown does not raise it.
  void setFocus(TextField* field);
  TextField* focus() const { return focus_.get(); }
  bool keyboardShown() const { return keyboardShown_; }

  // Enter-frame listeners register here when attached, so ticks reach them.
  void watchEnterFrame(DisplayObject& object);
  // Runs `step` on each frame tick that runs anyway (something plays, tweens or watches the
  // frames), after the enter-frame listeners, until it returns false or `owner` is removed.
  // Unlike an enter-frame listener it never keeps an idle game awake by itself.
  void rideTicks(const DisplayObject& owner, std::function<bool()> step);
  // Objects removed from the tree wait here until the current event is over.
  void bury(std::unique_ptr<DisplayObject> object);
  ListenerId newListenerId() { return nextListenerId_++; }

  // Redrawing. A change that shows damages the stage pixels the object covered before it
  // (damage(), from DisplayObject::changing()) and those it covers at the next draw
  // (damageWhereItLands()); draw() then repaints only those rectangles, over the picture the
  // canvas kept from the frame before. markDirty() repaints the whole stage, for what the tree
  // cannot tell (a video's new picture).
  void damage(const Rect& stageArea);
  void damageWhereItLands(DisplayObject& object);
  void markDirty();
  bool redrawsAll() const { return redrawAll_; }
  bool dirty() const { return redrawAll_ || !damage_.empty() || !landing_.empty(); }
  // The stage rectangles the last draw() repainted: none when it drew nothing, the whole
  // canvas after a full redraw.
  const std::vector<Rect>& lastRedrawn() const { return lastRedrawn_; }

  // The deepest object under a stage point that may take pointer input, or null.
  DisplayObject* hitTest(Point stagePoint);
  // A stage point where a pointer would reach `object` (it, or one of its descendants, is what
  // the hit test finds there), tried at the centre of its bounds and then around it; nothing
  // when it is hidden, covered, or its input is switched off.
  std::optional<Point> reachablePoint(const DisplayObject& object);
  // Taps `object` as a pointer tap at reachablePoint() would: the tap and the click go to what
  // the hit test finds there and bubble up. Returns false, and sends nothing, when no pointer
  // could reach it (a key that stands for a button does only what a tap could).
  bool tapWhereReachable(const DisplayObject& object);
  platform::Point pointerPosition() const { return pointer_; }

  // Runs `fn` as one event: objects removed during it are freed after it.
  template <class F>
  void asEvent(F&& fn) {
    ++eventDepth_;
    struct Leave {
      Runtime& rt;
      ~Leave() {
        if (--rt.eventDepth_ == 0) rt.endOfEvent();
      }
    } leave{*this};
    fn();
  }

  // platform::Application
  void pointer(platform::PointerPhase phase, Point stagePosition) override;
  bool key(platform::Key key) override;
  void keyUp(platform::Key key) override;
  void text(const std::string& utf8) override;
  void focus(bool active) override;
  void resize(int width, int height) override;
  // Every tick due runs, even one that falls with a timer: at one instant the tick runs first,
  // then the timers due then, in the order they were set.
  void advanceTo(Micros now) override;
  std::optional<Micros> nextWake() const override;
  bool draw(platform::Canvas& canvas, bool force) override;

  // True while frame ticks matter: a clip plays, a tween runs or someone listens every frame.
  bool needsTicks() const;
  // True when nothing is on its way by itself: no tween runs, no shown clip plays and no
  // one-shot delay is pending. Repeating timers (a clock) do not count.
  bool settled() const;

  // Frame ticks fall at whole multiples of 1/30 s: tick k at tickTime(k).
  static Micros tickTime(std::uint64_t index);
  // The last tick index whose time is at or before `time`.
  static std::uint64_t tickIndexAt(Micros time);

 private:
  friend class DisplayObject;
  void showKeyboard(bool shown);
  struct Request {
    Handle<DisplayObject> owner;
    bool owned = false;
    platform::Http::RequestId platformId = 0;
    TimerId timeoutTimer = 0;
    std::function<void(const platform::HttpResponse&)> done;
    std::function<void(const std::string&)> failed;
  };
  // A picture that arrived and is being decoded, under the id its loadImage() returned.
  struct Decoding {
    Handle<DisplayObject> owner;
    bool owned = false;
    platform::ImageDecoder::JobId job = 0;
  };
  struct Drag {
    Handle<DisplayObject> object;
    Point offset;  // pointer minus object origin, in the parent's units
    std::optional<Rect> bounds;
  };
  struct Press {
    Handle<DisplayObject> target;
    Point at;
    bool down = false;
  };

  void tick();
  void collectPlaying(DisplayObject& object, std::vector<Handle<Clip>>& out) const;
  // A clip started or stopped moving, or a subtree holding moving clips came or went.
  void playingChanged() { ++playingChanges_; }
  void dispatchEnterFrame();
  void bubble(DisplayObject& target, Event& event);
  void dispatchStage(Event event);
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  void updateDrag(Point p);
  void updateCursor(Point p);
  void moveFocusByTab();
  void finishRequest(RequestId id, const std::function<void(Request&)>& deliver);
  // The second half of loadImage(): the bytes have arrived and go to the decoder.
  void decodeImage(RequestId id, const DisplayObject* owner, std::string bytes, int maxSide,
                   std::function<void(const LoadedImage&)> done,
                   std::function<void(const std::string&)> failed);
  void endOfEvent();
  std::uint64_t nextTickIndex() const;
  void redrawWhole(platform::Canvas& canvas);
  void keepStandIns(platform::Canvas& canvas);
  void forgetDamage();

  const AssetLibrary& assets_;
  const BinderRegistry& binders_;
  platform::Services services_;
  platform::ImageDecoder* imageDecoder_ = nullptr;
  std::map<RequestId, Decoding> decodings_;
  std::unique_ptr<Stage> stage_;
  Scheduler scheduler_;
  Tweens tweens_;
  std::map<RequestId, Request> requests_;
  RequestId nextRequest_ = 1;
  ListenerId nextListenerId_ = 1;
  std::vector<Handle<DisplayObject>> enterFrameWatchers_;
  // The clips a tick moves, in tree order, as collected when playingChanges_ was movingAsOf_.
  // The order changes only with the counts, so most ticks take the list as it is.
  std::vector<Handle<Clip>> moving_;
  std::uint64_t movingAsOf_ = 0;
  std::uint64_t playingChanges_ = 1;
  struct TickRider {
    std::weak_ptr<Life> owner;
    std::function<bool()> step;
    bool gone() const {
      auto life = owner.lock();
      return !life || !life->alive;
    }
  };
  std::vector<TickRider> tickRiders_;
  std::vector<std::unique_ptr<DisplayObject>> graveyard_;
  Drag drag_;
  Press press_;
  Handle<TextField> focus_;
  bool keyboardShown_ = false;
  platform::Point pointer_;
  platform::Cursor cursor_ = platform::Cursor::Arrow;
  Micros now_ = 0;
  std::uint64_t tickIndex_ = 0;  // the last tick that ran
  int eventDepth_ = 0;
  DamageList damage_;
  std::vector<Handle<DisplayObject>> landing_;  // changed since the last draw
  std::vector<Rect> lastRedrawn_;
  bool redrawAll_ = true;
  // Where pictures stretched art in motion, redrawn once it holds still (at standInsDue_).
  DamageList standIns_;
  Micros standInsDue_ = 0;
  bool active_ = true;
};

}  // namespace engine
