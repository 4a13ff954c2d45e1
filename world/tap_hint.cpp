/*
 * Outlines the spots of the current view that react to a tap, for as long as Space or the clock is
 * held. The input handlers feed hold(), which keeps one bit per holder and has refresh() run on
 * every frame while a bit is set. refresh() walks the scene's children through collect(), measures
 * what it finds and rebuilds the marks when the rectangles differ from the last ones. The marks
 * stand in one container, made on first need and moved to the top of the scene; marked() and
 * markedNames() report from the lists saved with them.
 */
#include "world/tap_hint.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/runtime.hpp"
#include "engine/text_field.hpp"
#include "world/game_scene.hpp"

namespace world {

namespace {

// The scene's own controls and panels, which stand on every view: the hint marks what belongs
// to the view itself.
constexpr std::array<std::string_view, 15> kSceneControls{
    "leftbtn", "rightbtn", "downbtn", "closebtn", "speedControl", "Larrow",    "Rarrow",  "helpBut",
    "times",   "HelpMc",   "instMc",  "catMc",    "moreMc",       "wthrough1", "refInvMc"};

// Compares instance names. refresh() asks this of the scene's direct children alone, so a control
// is skipped with everything inside it.
bool sceneControl(const engine::DisplayObject& child) {
  return std::find(kSceneControls.begin(), kSceneControls.end(), child.name()) !=
         kSceneControls.end();
}

// The outline's pieces are this wide (see the hint_*.svg art) and stand this far off the place
// they mark, in the scene's units.
constexpr double kLine = 12;
constexpr double kGap = 2;

}  // namespace

void TapHint::setUp() {
  engine::Clip& scene = scene_.clip();
  engine::Runtime& rt = scene.runtime();
  engine::Stage& stage = rt.stage();
  stage.on(
      engine::EventType::KeyDown, "tapHintDown",
      [this, &rt](engine::Event& e) {
        if (e.key != platform::Key::Space) return;
        // A field that takes typing gets its space; the clock still shows the hint.
        if (engine::TextField* field = rt.focus(); field && field->input()) return;
        e.preventDefault();
        hold(kSpace, true);
      },
      &scene);
  stage.on(
      engine::EventType::KeyUp, "tapHintUp",
      [this](engine::Event& e) {
        // No focus test here, unlike on key down: a hint begun before a text field took the focus
        // must still end.
        if (e.key == platform::Key::Space) hold(kSpace, false);
      },
      &scene);
  // A key or a finger let go while the game was away never reports back.
  stage.on(
      engine::EventType::Deactivate, "tapHintAway",
      [this](engine::Event&) { hold(static_cast<Holder>(kSpace | kClock), false); }, &scene);
  engine::DisplayObject& clock = scene_.part("times");
  clock.setMouseEnabled(true);
  clock.on(engine::EventType::Press, "tapHintClock",
           [this](engine::Event&) { hold(kClock, true); });
  // Listened for on the stage, since a finger pressed on the clock may be lifted elsewhere. It
  // clears the clock's bit alone, so a held Space keeps the hint up.
  stage.on(
      engine::EventType::StageRelease, "tapHintLetGo",
      [this](engine::Event&) { hold(kClock, false); }, &scene);
}

// Bits rather than a count, so a repeated key down changes nothing. With Space and the clock both
// held, held_ is 3; letting Space go leaves 2 and the hint stays; letting the clock go gives 0 and
// ends it.
void TapHint::hold(Holder holder, bool held) {
  const bool wasShowing = showing();
  held_ = held ? held_ | holder : held_ & ~static_cast<unsigned>(holder);
  if (showing() == wasShowing) return;
  engine::Stage& stage = scene_.clip().runtime().stage();
  if (showing()) {
    stage.on(
        engine::EventType::EnterFrame, "tapHintRefresh", [this](engine::Event&) { refresh(); },
        &scene_.clip());
  } else {
    stage.off(engine::EventType::EnterFrame, "tapHintRefresh");
  }
  // Draws at once when the hint starts. When it ends, this call clears the marks, as the frame
  // listener is already gone.
  refresh();
}

void TapHint::collect(engine::DisplayObject& object,
                      std::vector<const engine::DisplayObject*>& out) {
  if (!object.visible() || &object == layer_.get()) return;
  const engine::TextField* field = object.asTextField();
  const bool acts = object.listens(engine::EventType::Tap) ||
                    object.listens(engine::EventType::Click) || (field && field->input());
  if (acts) {
    // What a tap could not reach now (covered, blocked) is not marked, nor is anything in it.
    if (scene_.clip().runtime().reachablePoint(object)) out.push_back(&object);
    // Stopping at the outermost object that acts gives one mark for a clip and its listening
    // children.
    return;
  }
  engine::Container* container = object.asContainer();
  if (!container || !container->mouseChildren()) return;
  for (std::size_t i = 0; i < container->numChildren(); ++i) collect(container->childAt(i), out);
}

engine::Container& TapHint::layer() {
  engine::Clip& scene = scene_.clip();
  if (!layer_) {
    auto made = std::make_unique<engine::Container>(scene.runtime(), "tapHint");
    // The marks lie over the props, so the layer must stay out of pointer input or it would take
    // their taps.
    made->setMouseEnabled(false);
    made->setMouseChildren(false);
    layer_ = engine::Handle<engine::Container>(
        static_cast<engine::Container*>(&scene.addChild(std::move(made))));
  }
  engine::Container& shown = *layer_.get();
  // Above whatever the view added since: the marks are drawn over the props they mark.
  if (scene.indexOf(shown) != scene.numChildren() - 1)
    scene.setChildIndex(shown, scene.numChildren() - 1);
  return shown;
}

void TapHint::refresh() {
  std::vector<const engine::DisplayObject*> reached;
  if (showing()) {
    engine::Clip& scene = scene_.clip();
    for (std::size_t i = 0; i < scene.numChildren(); ++i) {
      engine::DisplayObject& child = scene.childAt(i);
      if (!sceneControl(child)) collect(child, reached);
    }
  }
  // With no layer yet there is nothing to clear. Once one exists, an empty list goes on, so that
  // old marks are removed.
  if (reached.empty() && !layer_) return;
  engine::Container& marks = layer();
  std::vector<platform::Rect> places;
  for (const engine::DisplayObject* object : reached) places.push_back(object->bounds(&marks));
  // Clips are rebuilt only when a place has moved, come or gone, not on every frame.
  if (places == places_) return;
  places_ = std::move(places);
  names_.clear();
  const std::string scenePath = scene_.clip().path() + ".";
  for (const engine::DisplayObject* object : reached) {
    std::string path = object->path();
    if (path.rfind(scenePath, 0) == 0) path.erase(0, scenePath.size());
    names_.push_back(std::move(path));
  }
  while (marks.numChildren() > 0) marks.removeChild(marks.childAt(marks.numChildren() - 1));
  engine::Runtime& rt = scene_.clip().runtime();
  const engine::Symbol& symbol = rt.assets().symbol(kMarkSymbol);
  for (const platform::Rect& place : places_) {
    lay(rt.addClip(marks, symbol, "mark"), place);
  }
}

// Corners keep their size while the edges stretch. For a place at x 100 and 50 wide, the inner box
// starts at 98 and is 54 wide; the left pieces stand at 86 and the right ones at 152.
void TapHint::lay(engine::Container& mark, const platform::Rect& around) {
  const platform::Rect in{around.x - kGap, around.y - kGap, around.width + 2 * kGap,
                          around.height + 2 * kGap};
  const double left = in.x - kLine, top = in.y - kLine;
  auto piece = [&mark](const char* name, double x, double y, double width, double height) {
    engine::DisplayObject& part = mark.need(name);
    part.setPosition(x, y);
    part.setWidth(width);
    part.setHeight(height);
  };
  piece("tl", left, top, kLine, kLine);
  piece("tr", in.right(), top, kLine, kLine);
  piece("bl", left, in.bottom(), kLine, kLine);
  piece("br", in.right(), in.bottom(), kLine, kLine);
  piece("top", in.x, top, in.width, kLine);
  piece("bottom", in.x, in.bottom(), in.width, kLine);
  piece("left", left, in.y, kLine, in.height);
  piece("right", in.right(), in.y, kLine, in.height);
}

std::vector<platform::Rect> TapHint::marked() const {
  std::vector<platform::Rect> shown;
  const engine::Container* marks = layer_.get();
  if (!marks) return shown;
  // The saved places are in the layer's units, so they are converted with its transform at the
  // time of the call.
  const engine::Transform toStage = marks->localToStage();
  for (const platform::Rect& place : places_) shown.push_back(toStage.apply(place));
  return shown;
}

std::string TapHint::markedNames() const {
  std::string joined;
  for (const std::string& name : names_) joined += (joined.empty() ? "" : ",") + name;
  return joined;
}

}  // namespace world
