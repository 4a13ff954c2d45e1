/*
 * Runs the room as a timeline in which a frame stands for a view: frame 1 prepares the scene, and
 * the script of a later frame arms the controls of a wall, a close-up or an item view. Buttons,
 * arrow keys, swipes and hotspots all lead to goToView, and the frame script of the view reached
 * does the rest. The flags in MyVar decide which hotspots are armed and which items are shown
 * again. Wheel turns call DisabledFunc, EnabledFunc and check_Fun here, so input is blocked while
 * a wheel moves and the puzzle is tested when it rests.
 */
#include "world/game_scene.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "engine/controls.hpp"
#include "platform/types.hpp"
#include "world/close_up_steps.hpp"
#include "world/colour_wheels.hpp"
#include "world/views.hpp"

namespace world {

namespace {

// A hotspot on a wall, the close-up it opens and when it is no longer armed.
struct Hotspot {
  const char* name;
  const char* view;
  // Asked when the wall is entered, so a flag set inside the close-up counts from the next time
  // the wall is shown.
  bool (*done)(const MyVar&);
};

// A close-up with two things to take stays open until both are gone: mc2 is armed while either
// star3 or sheet3 remains. The test of mc5 is constantly false, so f31 can be visited throughout
// the game.
const std::array<Hotspot, 23> kHotspots{{
    {"mc1", "f15", [](const MyVar& v) { return v.dgnopen; }},
    {"mc2", "f26", [](const MyVar& v) { return v.star3_Taken && v.sheet3_Taken; }},
    {"mc3", "f20", [](const MyVar& v) { return v.box3_Taken; }},
    {"mc4", "f4", [](const MyVar& v) { return v.paper_Taken; }},
    {"mc5", "f31", [](const MyVar&) { return false; }},
    {"mc6", "f19", [](const MyVar& v) { return v.icon2_Taken; }},
    {"mc7", "f6", [](const MyVar& v) { return v.jaggyopen; }},
    {"mc8", "f32", [](const MyVar& v) { return v.piece1_Taken; }},
    {"mc9", "f24", [](const MyVar& v) { return v.plate_Taken; }},
    {"mc10", "f16", [](const MyVar& v) { return v.icon1_Taken; }},
    {"mc11", "f34", [](const MyVar& v) { return v.piece3_Taken; }},
    {"mc12", "f7", [](const MyVar& v) { return v.star1_Taken && v.sheet1_Taken; }},
    {"mc13", "f10", [](const MyVar& v) { return v.piece_Taken; }},
    {"mc14", "f33", [](const MyVar& v) { return v.piece2_Taken; }},
    {"mc15", "f27", [](const MyVar& v) { return v.lock_Taken; }},
    {"mc16", "f38", [](const MyVar& v) { return v.abkopen; }},
    {"mc17", "f17", [](const MyVar& v) { return v.box2_Taken; }},
    {"mc18", "f11", [](const MyVar& v) { return v.redpaper_Taken; }},
    {"mc19", "f22", [](const MyVar& v) { return v.colorpaper_Taken && v.key_Taken; }},
    {"mc20", "f36", [](const MyVar& v) { return v.board_Taken; }},
    {"mc21", "f14", [](const MyVar& v) { return v.star2_Taken && v.sheet2_Taken; }},
    {"mc22", "f29", [](const MyVar& v) { return v.star4_Taken && v.sheet4_Taken; }},
    {"mc23", "f8", [](const MyVar& v) { return v.box_Taken; }},
}};

// What closing an item view does with its item: whether it stays hidden, and what else.
struct ItemViewClose {
  const char* view;
  const char* item;
  // True once the item has served its purpose; it is then hidden instead of being put back in the
  // bar.
  bool (*hidden)(const MyVar&);
  // Runs after the item was made visible, so it may pick another frame for it or hide it again.
  void (*alsoWhenShown)(GameScene&, engine::Clip& item);
};

// Fills the rows without an extra step, because closebtnfun calls the pointer without testing it
// for null.
void nothing(GameScene&, engine::Clip&) {}

const std::array<ItemViewClose, 12> kItemViewCloses{{
    {"f5", "Paper", [](const MyVar&) { return false; }, nothing},
    {"f12", "Redpaper", [](const MyVar& v) { return v.number52896open; },
     [](GameScene& s, engine::Clip& item) {
       // The item takes on the state reached in its view; without this it would come back on
       // whatever frame it had before.
       if (s.myVar().redpaper_hit) item.gotoAndStop(2);
     }},
    {"f13", "Piece", [](const MyVar& v) { return v.number52896open; }, nothing},
    {"f9", "Box", [](const MyVar& v) { return v.number960open; }, nothing},
    {"f18", "Box2", [](const MyVar& v) { return v.number0932open; },
     [](GameScene& s, engine::Clip& item) {
       if (s.myVar().tab) item.gotoAndStop(2);
     }},
    {"f21", "Box3", [](const MyVar& v) { return v.icon3_Taken; },
     [](GameScene& s, engine::Clip& item) {
       // The later state is tested first: with both shoe1 and tab1 set the item goes to frame 3,
       // and with tab1 alone to frame 2.
       if (s.myVar().shoe1)
         item.gotoAndStop(3);
       else if (s.myVar().tab1)
         item.gotoAndStop(2);
     }},
    {"f23", "Colorpaper", [](const MyVar& v) { return v.colorpaperopen; }, nothing},
    {"f25", "Plate", [](const MyVar& v) { return v.number55open; }, nothing},
    {"f28", "Lock", [](const MyVar& v) { return v.key_hit; }, nothing},
    {"f35", "Black", [](const MyVar&) { return false; },
     [](GameScene& s, engine::Clip& black) {
       // closebtnfun has just made the clip visible without asking the bar, so the bar's own
       // answer has to be applied last.
       s.bar().visfun();
       black.setVisible(s.bar().holds(black));  // not shown before a first piece joins it
     }},
    {"f30", "Sheet1234", [](const MyVar& v) { return v.puzrot; },
     [](GameScene& s, engine::Clip& sheet) {
       s.bar().visfun1();
       sheet.setVisible(s.bar().holds(sheet));  // not shown before a first sheet joins it
     }},
    {"f37", "Board", [](const MyVar& v) { return v.abkopen; }, nothing},
}};

// Both limits are strict: a swipe must travel more than 150 along one axis and drift less than 100
// on the other. From (400, 200) to (240, 250) it travels 160 left and drifts 50, so it counts;
// ending at x = 250 it would not.
constexpr double kSwipeTravel = 150;  // stage pixels, whatever the stage's scale
constexpr double kSwipeDrift = 100;

}  // namespace

// The helpers receive the scene while it is still being built, so their constructors must not
// count on finished members. The frame scripts capture this; the scene is the clip's own
// behaviour, set in registerGameScene.
GameScene::GameScene(engine::Clip& clip, GameContext& context)
    : clip_(clip), context_(context), bar_(*this), drag_(*this), help_(*this), hint_(*this) {
  showFields();
  clip.setFrameScript(1, [this](engine::Clip&) { setUp(); });
  // The label of a frame settles its kind once, at construction. Whatever is neither wall nor item
  // view is treated as a close-up, so a new kind of view needs its own branch before the last one.
  for (int frame = 2; frame <= kSceneFrames; ++frame) {
    std::string label = viewLabel(frame);
    if (isWall(label)) {
      clip.setFrameScript(frame, [this](engine::Clip&) { enterWall(); });
    } else if (isItemView(label)) {
      clip.setFrameScript(frame, [this](engine::Clip&) { enterItemView(); });
    } else {
      clip.setFrameScript(frame, [this](engine::Clip&) { enterCloseUp(); });
    }
  }
}

// Searches upward at each call and throws when no shell is found, so callers get a valid reference
// and need no null check.
GameHost& GameScene::host() const {
  auto* found = clip_.findAbove<GameHost>();
  if (!found) throw std::logic_error("the game scene stands outside the shell");
  return *found;
}

engine::Clip& GameScene::item(std::string_view name) {
  return clip_.needAs<engine::Container>("speedControl").needAs<engine::Clip>(name);
}

// The helpers are set up before the jump to "main", so that the first wall finds them ready. The
// key listener is registered here once, while the swipe listeners are put back by walls and
// close-ups.
void GameScene::setUp() {
  swipe = false;
  help_.setUp();
  bar_.setUp();
  hint_.setUp();
  clip_.runtime().stage().on(
      engine::EventType::KeyDown, "navigationKey",
      [this](engine::Event& key) { navigationKey(key); }, &clip_);
  clip_.gotoAndStop("main");
  bar_.visfun();
  bar_.visfun1();
}

// --- Services ------------------------------------------------------------------------------

void GameScene::DisabledFunc() {
  // A true swipe means that swipes are blocked. Both lines are needed: the touch listeners sit on
  // the stage, so switching off the clip's children stops taps but not swipes.
  swipe = true;
  clip_.setMouseChildren(false);
}

void GameScene::EnabledFunc() {
  // Blocks are not counted: a single call lifts the block however many times DisabledFunc ran
  // before it.
  swipe = false;
  clip_.setMouseChildren(true);
}

void GameScene::playSound(const std::string& soundId) {
  host().playSound(soundId);
}

void GameScene::goToView(int frame) {
  clip_.gotoAndStop(frame);
}
void GameScene::goToView(std::string_view label) {
  clip_.gotoAndStop(label);
}

// Called on a tap and at the end of each turn, also when a solved plate is shown again, so a
// repeat must do no harm. For example, turn 5 of wheel d1 runs from frame 41 to frame 50, labelled
// "a6", its winning position; the test passes if the other three wheels rest on "a6" too and the
// paper has been read.
void GameScene::check_Fun() {
  const ColourWheelPuzzle& puzzle = kColourWheelPuzzle;
  MyVar& state = myVar();
  if (!(state.*puzzle.needs) || !plateWheelsAtSolution(clip_)) return;
  useUp(puzzle.usesUp);
  if (!(state.*puzzle.soundPlayed)) {
    state.*puzzle.soundPlayed = true;
    playSound(std::string(puzzle.sound));
  }
  // Must come before the flag is set below, since the unset flag is what marks the first success.
  if (!(state.*puzzle.sets)) glintOverPlateWheels(clip_);  // to be seen with the sound off
  state.*puzzle.sets = true;
  disarmPlateWheels(clip_);
}

// --- Views ---------------------------------------------------------------------------------

void GameScene::enterWall() {
  clip_.stop();
  std::string view = currentView();
  auto& left = part("leftbtn");
  auto& right = part("rightbtn");
  // An arrow shows only where a neighbouring wall exists. Swipes ask for the same visibility, so
  // hiding the arrow also closes that way to a swipe.
  left.setVisible(wallLeftOf(view).has_value());
  right.setVisible(wallRightOf(view).has_value());
  part("downbtn").setVisible(false);
  // Needed at each entry because a successful swipe takes the listeners off before it changes the
  // view.
  SwipeAndTap();
  if (left.visible()) engine::armTap(left, "leftbtnFun", [this] { leftbtnFun(); });
  if (right.visible()) engine::armTap(right, "rightbtnFun", [this] { rightbtnFun(); });
  armHotspots();
}

void GameScene::armHotspots() {
  for (const Hotspot& spot : kHotspots) {
    // Looked up by name in the frame now shown; null means the hotspot belongs to another wall.
    engine::DisplayObject* hotspot = clip_.child(spot.name);
    if (!hotspot || spot.done(myVar())) continue;  // each hotspot stands on its own wall only
    std::string view = spot.view;
    engine::armTap(*hotspot, std::string(spot.name) + "_Func", [this, view] { goToView(view); });
  }
}

void GameScene::enterCloseUp() {
  clip_.stop();
  part("leftbtn").setVisible(false);
  part("rightbtn").setVisible(false);
  auto& down = part("downbtn");
  down.setVisible(true);
  engine::armTap(down, "downbtnFun", [this] { downbtnFun(); });
  SwipeAndTap();
  if (const CloseUpSteps* steps = closeUpSteps(currentView())) {
    // Recorded before the entered step runs, so that step already sees the new knowledge. Entering
    // f15 sets dgnknow this way.
    if (steps->learns) myVar().*steps->learns = true;
    steps->entered(*this);
  }
}

void GameScene::enterItemView() {
  clip_.stop();
  part("leftbtn").setVisible(false);
  part("rightbtn").setVisible(false);
  // With all three buttons hidden, swipe listeners left over from the previous view find no way to
  // go, and the close button is the way out.
  part("downbtn").setVisible(false);
  engine::armTap(part("closebtn"), "closebtnfun", [this] { closebtnfun(); });
  if (currentView() == kColourWheelPuzzle.view) enterPlateView(*this);
}

void GameScene::leftbtnFun() {
  playSound("btn");
  // A view without a wall on that side gives no value, and the scene stays where it is.
  if (auto wall = wallLeftOf(currentView())) goToView(*wall);
}

void GameScene::rightbtnFun() {
  playSound("btn");
  if (auto wall = wallRightOf(currentView())) goToView(*wall);
}

void GameScene::downbtnFun() {
  playSound("btn");
  returnToWall();
}

// Keys act by tapping the on-screen button, so they run the same handler, sound included, as a
// finger would. The event is marked as handled only when the tap went through.
void GameScene::navigationKey(engine::Event& key) {
  const char* button = nullptr;
  switch (key.key) {
    case platform::Key::Left:
      button = "leftbtn";
      break;
    case platform::Key::Right:
      button = "rightbtn";
      break;
    case platform::Key::Down:
      button = "downbtn";
      break;
    default:
      return;
  }
  // While an item is dragged the pointer is held down: no tap could reach a button then.
  if (myVar().IsClick) return;
  if (clip_.runtime().tapWhereReachable(part(button))) key.preventDefault();
}

void GameScene::returnToWall() {
  std::string view = currentView();
  auto wall = wallOf(view);
  if (!wall) return;
  // Has to run while the close-up is still the current view, before its frame is left. In f6 this
  // is where the paper item is shown again if it was taken and jaggyknow is not yet set.
  if (const CloseUpSteps* steps = closeUpSteps(view)) steps->leaving(*this);
  goToView(*wall);
}

void GameScene::closebtnfun() {
  std::string view = currentView();
  // An item view without a row here simply closes and leaves the items untouched.
  for (const ItemViewClose& close : kItemViewCloses) {
    if (view != close.view) continue;
    engine::Clip& closed = item(close.item);
    if (close.hidden(myVar())) {
      closed.setVisible(false);
    } else {
      closed.setVisible(true);
      close.alsoWhenShown(*this, closed);
    }
  }
  // cframe is a frame number, not a label, and must already hold the view to return to when the
  // item view is closed.
  goToView(myVar().cframe);
}

// --- Swipes --------------------------------------------------------------------------------

void GameScene::SwipeAndTap() {
  fingerX = fingerY = 0;
  engine::Stage& stage = clip_.runtime().stage();
  // The listener names must match those in remov, which takes the listeners off by name.
  stage.on(
      engine::EventType::StageTouchBegin, "onTouchBegin",
      [this](engine::Event& e) { onTouchBegin(e); }, &clip_);
  stage.on(
      engine::EventType::StageTouchEnd, "onTouchEnd", [this](engine::Event& e) { onTouchEnd(e); },
      &clip_);
}

// Swipe handling calls this before it changes the view, because entering the next wall registers
// the listeners anew; called afterwards, it could remove the fresh ones.
void GameScene::remov() {
  fingerX = fingerY = 0;
  engine::Stage& stage = clip_.runtime().stage();
  stage.off(engine::EventType::StageTouchBegin, "onTouchBegin");
  stage.off(engine::EventType::StageTouchEnd, "onTouchEnd");
}

void GameScene::onTouchBegin(const engine::Event& touch) {
  // A touch far off the stage still starts a swipe there, at the edge of what fits an int.
  fingerX = platform::clampedInt(touch.stage.x);
  fingerY = platform::clampedInt(touch.stage.y);
  // A press that started a drag may have come just before this touch's begin.
  touchDragged_ = myVar().IsClick;
}

void GameScene::onTouchEnd(const engine::Event& touch) {
  // Ignores the touch while play is paused or input is blocked, such as during a wheel's turn.
  if (playState().Pause || swipe) return;
  double x0 = fingerX, y0 = fingerY, x = touch.stage.x, y = touch.stage.y;
  bool level = y > y0 - kSwipeDrift && y < y0 + kSwipeDrift;
  bool plumb = x > x0 - kSwipeDrift && x < x0 + kSwipeDrift;
  std::string view = currentView();
  // Reads and clears the mark together. A touch that began with a drag is still not a swipe, even
  // if IsClick is false again by now.
  bool startedDrag = std::exchange(touchDragged_, false);
  bool dragging = myVar().IsClick || startedDrag;
  // The view follows the finger: a swipe to the left brings in the wall on the right.
  if (x < x0 - kSwipeTravel && level) {
    if (part("rightbtn").visible() && !dragging) {
      remov();
      if (auto wall = wallRightOf(view)) goToView(*wall);
    }
  } else if (x > x0 + kSwipeTravel && level) {
    if (part("leftbtn").visible() && !dragging) {
      remov();
      if (auto wall = wallLeftOf(view)) goToView(*wall);
    }
  } else if (y < y0 - kSwipeTravel && plumb) {
    // An upward swipe does the work of the down button. wallOf is tested before remov because
    // returnToWall does nothing without a wall, and the listeners would then be gone with no new
    // view to put them back.
    if (part("downbtn").visible() && !dragging && wallOf(view)) {
      remov();
      returnToWall();
    }
  }
}

// Publishes the state under fixed names. Plain members are shown directly, while clips and lists
// go through functions that turn them into names, with an empty string where no clip is held.
void GameScene::showFields() {
  fields_.add("andInvArray", [this] { return engine::FieldValue(bar_.arrivalNames()); });
  fields_.show("swipe", swipe);
  fields_.add("hintMarked", [this] { return engine::FieldValue(hint_.markedNames()); });
  fields_.show("fingerX", fingerX);
  fields_.show("fingerY", fingerY);
  fields_.add("cclip",
              [this] { return engine::FieldValue(cclip ? cclip.get()->name() : std::string()); });
  fields_.show("invMoveNum", bar_.invMoveNum);
  fields_.show("netCnt", bar_.netCnt);
  fields_.show("tiLen", bar_.tiLen);
  fields_.add("Eclip", [this] { return engine::FieldValue(bar_.lastArrivalName()); });
  fields_.add("values", [] { return engine::FieldValue(InventoryBar::values); });
  fields_.show("str", help_.str);
  fields_.show("sec", help_.sec);
  fields_.show("min", help_.min);
  fields_.show("ssec", help_.ssec);
  fields_.show("smin", help_.smin);
  fields_.add("curinvMc", [this] {
    return engine::FieldValue(drag_.curinvMc() ? drag_.curinvMc()->name() : std::string());
  });
}

void registerGameScene(engine::BinderRegistry& binders, GameContext& context) {
  engine::BinderNeeds needs;
  needs.minFrames = kSceneFrames;
  needs.labels = {"main"};
  // "main" is named by hand above, so the generated view labels start at frame 3.
  for (int frame = 3; frame <= kSceneFrames; ++frame) needs.labels.push_back(viewLabel(frame));
  needs.children = {"leftbtn",
                    "rightbtn",
                    "downbtn",
                    "closebtn",
                    "paper",
                    "sheet",
                    "speedControl.invBg",
                    "speedControl.helpBut",
                    "Larrow",
                    "Rarrow",
                    "refInvMc",
                    "helpBut",
                    {"times", engine::ChildKind::Text},
                    "HelpMc.clsBtn",
                    "HelpMc.mgame",
                    "HelpMc.wthrwMc",
                    "HelpMc.musicMc",
                    "HelpMc.instMc",
                    "instMc.clsBtn",
                    "catMc.it1",
                    "catMc.it2",
                    "catMc.it3",
                    "catMc.it4",
                    "catMc.closeBtn",
                    "moreMc.closeBtn",
                    "wthrough1.wclsBtn"};
  // Taken from the same tables the scene works with, so a new hotspot or item is required of the
  // artwork as soon as it has its row.
  for (const Hotspot& spot : kHotspots) needs.children.push_back(spot.name);
  for (std::string_view item : kItems)
    needs.children.push_back({"speedControl." + std::string(item), engine::ChildKind::Clip});
  needs.children.insert(needs.children.end(),
                        {"speedControl.Black.p1", "speedControl.Black.p2", "speedControl.Black.p3",
                         "speedControl.Sheet1234.d1", "speedControl.Sheet1234.d2",
                         "speedControl.Sheet1234.d3", "speedControl.Sheet1234.d4"});
  // The binder holds the context by reference, so the context must outlive the registry and the
  // scenes made from it. The clip takes ownership of the new scene.
  binders.add(kGameSceneClass, std::move(needs), [&context](engine::Clip& clip) {
    clip.setBehaviour(std::make_unique<GameScene>(clip, context));
  });
}

}  // namespace world
