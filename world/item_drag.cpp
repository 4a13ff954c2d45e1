/*
 * Decides what a press on an inventory item does and what happens where the item is dropped.
 * bstartdrag() looks the item up in the press rules and either opens its view or starts a drag;
 * the stage's release then leads to bstopdrag(), which tries the drop targets of the current view,
 * and Leave() sends the item home shortly after. IsClick marks a drag from start to Leave(), while
 * curinvMc_ and h_ keep the item and its home position. A successful drop sets a flag in MyVar,
 * and the checkfun calls later test whether a whole set of flags is complete.
 */
#include "world/item_drag.hpp"

#include <array>

#include "world/game_scene.hpp"
#include "world/views.hpp"

namespace world {

namespace {

// True only while no quarter is down. As a rule's condition it makes the first press open the
// panel and later presses start drags.
bool noSheetPlaced(const MyVar& s) {
  return !(s.sheet1_hit || s.sheet2_hit || s.sheet3_hit || s.sheet4_hit);
}
bool noPiecePlaced(const MyVar& s) {
  return !(s.piece1_hit || s.piece2_hit || s.piece3_hit);
}

// Each row gives the item, the view it opens, whether the item is hidden in the bar meanwhile, an
// optional condition for opening, and for Paper the view in which it is laid down instead. A row
// without a condition means the item is never dragged. Quarters and pieces stay visible because
// they must still be dragged onto the panel they open.
constexpr PressRule kPressRules[] = {
    {"Paper", "f5", true, nullptr, "f6"},
    {"Box", "f9", true},
    {"Piece", "f13", true},
    {"Redpaper", "f12", true},
    {"Box2", "f18", true},
    {"Box3", "f21", true},
    {"Colorpaper", "f23", true},
    {"Plate", "f25", true},
    {"Lock", "f28", true},
    {"Board", "f37", true},
    // A quarter opens the sheet panel until the first quarter has been placed on it.
    {"Sheet1", "f30", false, noSheetPlaced},
    {"Sheet2", "f30", false, noSheetPlaced},
    {"Sheet3", "f30", false, noSheetPlaced},
    {"Sheet4", "f30", false, noSheetPlaced},
    {"Sheet1234", "f30", true},
    {"Piece1", "f35", false, noPiecePlaced},
    {"Piece2", "f35", false, noPiecePlaced},
    {"Piece3", "f35", false, noPiecePlaced},
    {"Black", "f35", true},
};

const PressRule* pressRuleOf(std::string_view item) {
  for (const PressRule& rule : kPressRules) {
    if (rule.item == item) return &rule;
  }
  // Null is a normal answer: an item without a row, such as Key, is dragged in every view.
  return nullptr;
}

using Member = DropTarget::Member;

// Each entry names the view, the gate clip and the frame it must stand on, the area to hit, then
// the items accepted with their flags and slots, their number, and the flag of the completed set
// if there is one. Keep one entry per view: dropOnTarget() gives up at the first entry of the view
// whose gate or area does not fit. The number must follow the rows when an item is added.
constexpr std::array kDropTargets{
    DropTarget{"f22",
               "door",
               1,
               "door.hit",
               {{{"Icon1", &MyVar::icon1_hit, "door.door1.d1"},
                 {"Icon2", &MyVar::icon2_hit, "door.door1.d2"},
                 {"Icon3", &MyVar::icon3_hit, "door.door1.d3"}}},
               3,
               &MyVar::icon_hit},
    DropTarget{"f28", "door1", 2, "door1.hit", {{{"Key", &MyVar::key_hit, "door1.door"}}}, 1},
    DropTarget{
        "f29", "door", 1, "door.door1.hit", {{{"Lock1", &MyVar::lock1_hit, "door.door1"}}}, 1},
    DropTarget{"f36",
               "door",
               1,
               "door.hit",
               {{{"Star1", &MyVar::star1_hit, "door.door1.d1"},
                 {"Star2", &MyVar::star2_hit, "door.door1.d2"},
                 {"Star3", &MyVar::star3_hit, "door.door1.d3"},
                 {"Star4", &MyVar::star4_hit, "door.door1.d4"}}},
               4,
               &MyVar::star_hit},
    DropTarget{"f35",
               "door",
               1,
               "door.hit",
               {{{"Piece1", &MyVar::piece1_hit, "door.door1.d1"},
                 {"Piece2", &MyVar::piece2_hit, "door.door1.d2"},
                 {"Piece3", &MyVar::piece3_hit, "door.door1.d3"}}},
               3,
               &MyVar::piece_hit},
    DropTarget{"f30",
               "door",
               1,
               "door.hit",
               {{{"Sheet1", &MyVar::sheet1_hit, "door.d1"},
                 {"Sheet2", &MyVar::sheet2_hit, "door.d2"},
                 {"Sheet3", &MyVar::sheet3_hit, "door.d3"},
                 {"Sheet4", &MyVar::sheet4_hit, "door.d4"}}},
               4,
               &MyVar::sheet_hit},
    DropTarget{
        "f37", "door", 1, "door.hit", {{{"Animal", &MyVar::animal_hit, "door.door1.d1"}}}, 1},
};

}  // namespace

std::span<const PressRule> pressRules() {
  return kPressRules;
}

std::span<const DropTarget> dropTargets() {
  return kDropTargets;
}

void ItemDrag::wire(engine::Clip& item) {
  item.on(engine::EventType::Press, "bstartdrag",
          [this, &item](engine::Event&) { bstartdrag(item); });
}

void ItemDrag::openItemView(engine::Clip& item, std::string_view view, bool hideItem) {
  // The frame is noted before the scene moves on, since goToCframe() uses it to come back.
  scene_.myVar().cframe = scene_.clip().currentFrame();
  if (hideItem) item.setVisible(false);
  scene_.goToView(view);
}

void ItemDrag::bstartdrag(engine::Clip& item) {
  MyVar& state = scene_.myVar();
  if (state.IsClick) {
    if (inProgress()) return;
    Leave();  // a drag marked but no longer running: it ends here, and this press counts
  }
  // Set only after a stale drag has been ended above, because Leave() needs the old item and its
  // old home.
  h_ = {item.x(), item.y()};
  curinvMc_ = engine::Handle<engine::Clip>(&item);
  std::string view = scene_.currentView();
  const PressRule* rule = pressRuleOf(item.name());
  // Sheet1 pressed on a wall with no quarter placed opens "f30". Pressed on "f30" itself, or
  // anywhere once sheet2_hit is set, it is dragged.
  bool opens = rule && (!rule->onlyWhile || (view != rule->view && rule->onlyWhile(state)));
  if (!opens) {
    startDrag(item);
    return;
  }
  // Returning here also keeps cframe on the view the player came from, instead of overwriting it
  // with an item view.
  if (isItemView(view)) return;  // a press in another item view does nothing
  if (view == rule->clueView) {
    state.cframe = scene_.clip().currentFrame();
    paperfun();
    return;
  }
  openItemView(item, rule->view, rule->hidesItem);
}

void ItemDrag::startDrag(engine::Clip& item) {
  scene_.myVar().IsClick = true;
  scene_.touchStartedDrag();
  engine::Container& strip = scene_.bar().bar();
  // The last child is drawn on top, so the dragged item passes over its neighbours; bstopdrag()
  // restores the order.
  strip.setChildIndex(item, strip.numChildren() - 1);
  engine::Runtime& rt = scene_.clip().runtime();
  rt.startDrag(item);
  // The release is heard on the stage because the pointer may by then be far from the bar.
  rt.stage().on(
      engine::EventType::StageRelease, "bstopdrag", [this](engine::Event&) { bstopdrag(); },
      &scene_.clip());
  // The game losing focus may swallow the release: the item goes home instead.
  rt.stage().on(
      engine::EventType::Deactivate, "dragLost", [this](engine::Event&) { Leave(); },
      &scene_.clip());
}

bool ItemDrag::inProgress() const {
  const engine::Runtime& rt = scene_.clip().runtime();
  engine::Clip* item = curinvMc_.get();
  bool dragging = item && rt.dragged() == item;
  // The short wait after a drop counts as well: a press during it would otherwise overwrite the
  // home position before the item got there.
  return dragging || rt.timerActive(delayTime_);
}

void ItemDrag::bstopdrag() {
  if (!scene_.myVar().IsClick) return;
  engine::Runtime& rt = scene_.clip().runtime();
  rt.stage().off(engine::EventType::StageRelease, "bstopdrag");
  engine::Clip* item = curinvMc_.get();
  if (!item) {
    Leave();
    return;
  }
  scene_.bar().bar().setChildIndex(*item, scene_.bar().initInd(*item));
  // The hit test needs the item where the player let go of it, so it must run before Leave() moves
  // it home.
  dropOnTarget(*item);
  rt.cancelTimer(delayTime_);
  // A repeating timer that fires once, as Leave() cancels it. Until then IsClick stays set,
  // whether the drop hit or missed.
  delayTime_ = rt.every(&scene_.clip(), 1, [this] { delayFun(); });
}

bool ItemDrag::dropOnTarget(engine::Clip& item) {
  std::string view = scene_.currentView();
  engine::Clip& sceneClip = scene_.clip();
  for (const DropTarget& target : dropTargets()) {
    if (target.view != view) continue;
    auto* gate = dynamic_cast<engine::Clip*>(sceneClip.find(target.gate));
    engine::DisplayObject* area = sceneClip.find(target.hitArea);
    // The drop counts only while the gate stands on its frame: Key on "f28" needs door1 at frame
    // 2. Otherwise the item just goes home.
    if (!gate || gate->currentFrame() != target.gateFrame || !area) return false;
    for (const Member& member : target.members()) {
      if (member.item != item.name()) continue;
      if (!item.hitTestObject(*area)) return false;
      auto* slot = dynamic_cast<engine::Clip*>(sceneClip.find(member.slot));
      scene_.playSound("click");
      scene_.useUp(item);
      // Set before the slot starts playing, so that a check made from then on counts this item. It
      // is set even if the slot clip is not found.
      scene_.myVar().*member.flag = true;
      if (slot) slot->gotoAndPlay(2);
      return true;
    }
  }
  return false;
}

void ItemDrag::delayFun() {
  Leave();
}

// Ends the drag whatever state it is in: the flag cleared, the item home, nothing listening.
void ItemDrag::Leave() {
  engine::Runtime& rt = scene_.clip().runtime();
  rt.cancelTimer(delayTime_);
  rt.stage().off(engine::EventType::StageRelease, "bstopdrag");
  rt.stage().off(engine::EventType::Deactivate, "dragLost");
  scene_.myVar().IsClick = false;
  if (engine::Clip* item = curinvMc_.get()) {
    item->setPosition(h_.x, h_.y);
    if (rt.dragged() == item) rt.stopDrag();
  }
  // Emptied so that a second call moves no item.
  curinvMc_ = {};
}

void ItemDrag::paperfun() {
  MyVar& state = scene_.myVar();
  // Works once, and only after paper_hit is set. `Paper` below is the item in the bar, `paper` the
  // scene's own child that glides to (100, 210).
  if (scene_.currentView() != "f6" || !state.paper_hit || state.clue_hit) return;
  scene_.item("Paper").setVisible(false);
  state.clue_hit = true;
  auto& paper = scene_.clip().need("paper");
  engine::Runtime& rt = scene_.clip().runtime();
  rt.tween(paper, engine::TweenProperty::X, paper.x(), 100, 1.0);
  rt.tween(paper, engine::TweenProperty::Y, paper.y(), 210, 1.0);
}

// Finds the target by the flag it completes and stops at the first member not yet placed: with
// piece1_hit and piece2_hit set but not piece3_hit, nothing changes. With all set, input is
// blocked and the door starts after 400 ms. The block lasts until EnabledFunc(), which is not
// called here.
void ItemDrag::completeSet(bool MyVar::*setFlag) {
  MyVar& state = scene_.myVar();
  for (const DropTarget& target : kDropTargets) {
    if (target.completes != setFlag) continue;
    for (const Member& member : target.members()) {
      if (!(state.*member.flag)) return;
    }
  }
  state.*setFlag = true;
  scene_.DisabledFunc();
  engine::Clip& sceneClip = scene_.clip();
  sceneClip.runtime().after(&sceneClip, 400, [&sceneClip] {
    // The door is looked up when the timer fires, not before, as the scene may have left the view
    // by then.
    if (auto* door = sceneClip.childAs<engine::Clip>("door")) door->gotoAndPlay(2);
  });
}

// The four checks differ only in the flag, which selects the entry: icons on "f22", stars on
// "f36", pieces on "f35" and quarters on "f30".
void ItemDrag::checkfun1() {
  completeSet(&MyVar::icon_hit);
}

void ItemDrag::checkfun2() {
  completeSet(&MyVar::star_hit);
}

void ItemDrag::checkfun3() {
  completeSet(&MyVar::piece_hit);
}

void ItemDrag::checkfun4() {
  completeSet(&MyVar::sheet_hit);
}

}  // namespace world
