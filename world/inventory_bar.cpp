#include "world/inventory_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/controls.hpp"
#include "world/game_scene.hpp"

namespace world {

namespace {
// The bar's window: items whose x lies outside the four slots are out of view.
constexpr platform::Rect kWindow{
    InventoryBar::kFirstSlot - InventoryBar::kSlot / 2, -60,
    InventoryBar::kLastSlot - InventoryBar::kFirstSlot + InventoryBar::kSlot, 180};
}  // namespace

engine::Container& InventoryBar::bar() const {
  return scene_.clip().needAs<engine::Container>("speedControl");
}

// Looks the item up by address, not by name. An item that setUp did not record is a programming
// error and throws.
std::size_t InventoryBar::initInd(const engine::Clip& item) const {
  for (const auto& [known, index] : initIndex_) {
    if (known == &item) return index;
  }
  throw std::logic_error(item.path() + " is not an item of the bar");
}

std::string InventoryBar::arrivalNames() const {
  std::string names;
  for (const engine::Clip* item : andInvArray_) names += (names.empty() ? "" : ",") + item->name();
  return names;
}

// Removing an item from the bar does not clear the handle, so this can name an item that has
// already been used up. It is empty when the handle holds nothing.
std::string InventoryBar::lastArrivalName() const {
  const engine::Clip* last = Eclip_.get();
  return last ? last->name() : std::string();
}

bool InventoryBar::holds(const engine::Clip& item) const {
  return std::find(andInvArray_.begin(), andInvArray_.end(), &item) != andInvArray_.end();
}

void InventoryBar::setUp() {
  engine::Container& strip = bar();
  for (std::string_view name : kItems) {
    auto& item = strip.needAs<engine::Clip>(name);
    // The window starts at x 100 - 50 = 50 and is 400 - 100 + 100 = 400 wide, half a slot beyond
    // the first and last slot positions.
    item.setWindow(kWindow);
    item.gotoAndStop(1);  // other frames are other looks, shown only when asked for
    item.setVisible(false);
    item.setButtonMode(true);
    item.setMouseChildren(false);
    // Recorded before a drag can raise an item to the top of the strip; bstopdrag uses it to
    // restore the stacking order.
    initIndex_.emplace_back(&item, *strip.indexOf(item));
    scene_.drag().wire(item);
  }
  andInvArray_.clear();
  invMoveNum = 0;
  // The start-up wait: the bar is armed once the connectivity probe has answered.
  scene_.host().showLoader(true);
  netCnt = 0;
  engine::Runtime& rt = scene_.clip().runtime();
  rt.cancelTimer(binter_);
  binter_ = rt.every(&scene_.clip(), 100, [this] { probeWaitFun(); });
}

// Polled every 100 ms. Status 1 ends the wait at once, while status 2 is accepted only from the
// 25th poll, about 2.5 seconds in. With other values the wait goes on without a limit.
void InventoryBar::probeWaitFun() {
  ++netCnt;
  int status = scene_.context().run.netStatus;
  if (status == 1 || (netCnt >= 25 && status == 2)) {
    netCnt = 0;
    scene_.host().showLoader(false);
    scene_.clip().runtime().cancelTimer(binter_);
    invBarSetFunc();
  }
}

void InventoryBar::setArrowAlpha(double alpha) {
  scene_.clip().need("Larrow").setAlpha(alpha);
  scene_.clip().need("Rarrow").setAlpha(alpha);
}

void InventoryBar::invBarSetFunc() {
  engine::Clip& scene = scene_.clip();
  engine::Container& strip = bar();
  strip.setVisible(true);
  auto& background = strip.need("invBg");
  background.setVisible(true);
  auto& guide = scene.need("refInvMc");
  background.setScaleX(guide.scaleX());
  background.setScaleY(guide.scaleY());
  strip.setPosition(guide.x(), guide.y());
  setArrowAlpha(0.5);
  engine::armTap(
      strip.need("helpBut"), "helpFunc", [this] { scene_.help().helpFunc(); },
      engine::Arming::Repeat);
  scene.need("helpBut").setVisible(false);
  auto& left = scene.need("Larrow");
  auto& right = scene.need("Rarrow");
  left.on(engine::EventType::Press, "invLeftMoves", [this](engine::Event&) { holdArrow(1); });
  left.on(engine::EventType::Release, "invLeftStop", [this](engine::Event&) { letGoArrow(); });
  right.on(engine::EventType::Press, "invRightMoves", [this](engine::Event&) { holdArrow(2); });
  right.on(engine::EventType::Release, "invRightStop", [this](engine::Event&) { letGoArrow(); });
  armed_ = true;
}

// The scroller runs on every frame only while an arrow is held: a bar at rest asks for no
// frame ticks, so an idle game sleeps.
void InventoryBar::holdArrow(int arrow) {
  invMoveNum = arrow;
  coastArrow_ = 0;
  engine::Clip& scene = scene_.clip();
  if (arrow == 0) {
    stopScroller();
  } else {
    if (!andInvArray_.empty()) pressedAt_ = andInvArray_.front()->x();
    scene.runtime().stage().on(
        engine::EventType::EnterFrame, "invMoveFun", [this](engine::Event&) { invMoveFun(); },
        &scene);
  }
}

// Let go, the items glide on at the same speed to the next whole slot in the direction they
// were going, so that none is left cut by the bar's window; a short click moves one slot.
void InventoryBar::letGoArrow() {
  int arrow = invMoveNum;
  if (arrow == 0 || andInvArray_.size() < 4) {
    holdArrow(0);
    return;
  }
  invMoveNum = 0;
  coastArrow_ = arrow;
  double x = andInvArray_.front()->x();
  if (arrow == 1) {
    coastTo_ = std::max(pressedAt_ + kSlot, std::ceil(x / kSlot - kSlotTolerance) * kSlot);
  } else {
    coastTo_ = std::min(pressedAt_ - kSlot, std::floor(x / kSlot + kSlotTolerance) * kSlot);
  }
}

void InventoryBar::stopScroller() {
  scene_.clip().runtime().stage().off(engine::EventType::EnterFrame, "invMoveFun");
}

// Appends the item, which must not be in the list yet, since duplicates are not filtered. Up to
// three items stand left-aligned at 100, 200 and 300. From the fourth on, the row is aligned to
// the right, so the newcomer is in view at x 400: five items stand at 0 to 400, with the first
// pushed out.
void InventoryBar::andInvFunc(engine::Clip& item) {
  andInvArray_.push_back(&item);
  std::size_t n = andInvArray_.size();
  tiLen = static_cast<int>(n);
  Eclip_ = engine::Handle<engine::Clip>(&item);
  item.setPosition(kSlot * static_cast<double>(n), values);
  if (n >= 5) setArrowAlpha(1);
  if (n >= 4) invRevArrangeFun();
}

// With more than four items left, only those after the gap move, so a scrolled bar keeps its
// place. With four or fewer, the whole row is left-aligned again, which overrides the gap closing.
// An item not in the list removes nothing.
void InventoryBar::invSpliceFun(engine::Clip& item) {
  auto found = std::find(andInvArray_.begin(), andInvArray_.end(), &item);
  if (found != andInvArray_.end()) {
    auto position = static_cast<std::size_t>(found - andInvArray_.begin());
    andInvArray_.erase(found);
    if (position < andInvArray_.size()) invResetFun(position);
  }
  if (andInvArray_.size() <= 4) {
    setArrowAlpha(0.5);
    invArrangeFun();
  }
}

void InventoryBar::placeFrom(std::size_t firstPosition, double firstX) {
  double x = firstX;
  for (std::size_t i = firstPosition; i < andInvArray_.size(); ++i, x += kSlot) {
    andInvArray_[i]->setPosition(x, values);
  }
}

void InventoryBar::invArrangeFun() {
  placeFrom(0, kFirstSlot);
}

// Puts the last item at 400 and counts back: six items start at 400 - 100 * 5 = -100.
void InventoryBar::invRevArrangeFun() {
  double n = static_cast<double>(andInvArray_.size());
  placeFrom(0, kLastSlot - kSlot * (n - 1));
}

// Closes the gap at `position` (counted from 0): the item now there takes the x one slot to
// the left of where it stood, and each later one follows a slot further on.
void InventoryBar::invResetFun(std::size_t position) {
  // The position must be inside the list, which invSpliceFun checks after the erase. If the item
  // at 200 left a row of 100 to 500, the one at 300 now has position 1, and placing resumes from
  // 300 - 100 = 200.
  placeFrom(position, andInvArray_[position]->x() - kSlot);
}

void InventoryBar::invMoveFun() {
  if (andInvArray_.size() < 4) {
    if (coastArrow_ != 0) holdArrow(0);
    return;
  }
  auto shift = [&](double dx) {
    for (engine::Clip* item : andInvArray_) item->setX(item->x() + dx);
  };
  int arrow = invMoveNum != 0 ? invMoveNum : coastArrow_;
  if (arrow == 1) {
    if (andInvArray_.front()->x() < kFirstSlot) shift(kScrollStep);
    if (andInvArray_.front()->x() >= kFirstSlot) {
      holdArrow(0);
      invArrangeFun();
    }
  } else if (arrow == 2) {
    if (andInvArray_.back()->x() > kLastSlot) shift(-kScrollStep);
    if (andInvArray_.back()->x() <= kLastSlot) {
      holdArrow(0);
      invRevArrangeFun();
    }
  }
  if (invMoveNum != 0 || coastArrow_ == 0) return;
  double x = andInvArray_.front()->x();
  bool arrived = coastArrow_ == 1 ? x >= coastTo_ - kSlotTolerance : x <= coastTo_ + kSlotTolerance;
  if (arrived) {
    placeFrom(0, coastTo_);
    holdArrow(0);
  }
}

// This and visfun1 pick their composite by index, so they depend on the row order of
// kCompositeItems.
void InventoryBar::visfun() {
  showComposite(kCompositeItems[0]);
}

void InventoryBar::visfun1() {
  showComposite(kCompositeItems[1]);
}

void InventoryBar::showComposite(const CompositeItem& composite) {
  MyVar& state = scene_.myVar();
  engine::Clip& item = scene_.item(composite.item);
  // The null test must come first, as a composite without a mended frame has no flag to read. The
  // frame changes before the loop because the children looked up there depend on it.
  if (composite.whole && state.*composite.whole) item.gotoAndStop(2);
  for (const CompositePart& part : composite.parts()) {
    const bool placed = state.*part.placed;
    // The mended sheet of frame 2 has no quarters left to show.
    if (auto* shown = item.child(part.child)) shown->setVisible(placed);
    // The joined flag is set with the first placed part found, so the item enters the list once,
    // even when several parts are already placed or the method runs again.
    if (placed && !(state.*composite.joined)) {
      state.*composite.joined = true;
      andInvFunc(item);
    }
  }
}

}  // namespace world
