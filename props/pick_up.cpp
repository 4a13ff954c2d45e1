#include "props/pick_up.hpp"

#include <memory>

#include "engine/runtime.hpp"
#include "props/arming.hpp"
#include "world/scene_services.hpp"

namespace props {

namespace {

using engine::TweenProperty;
using world::ownerOf;
using world::SceneServices;

void fadeAndHandOver(std::shared_ptr<PickUp> pick) {
  engine::Runtime& rt = pick->owner->runtime();
  engine::DisplayObject& item = *pick->item;
  rt.tween(item, TweenProperty::Alpha, item.alpha(), 0, kFadeSeconds, [pick] {
    SceneServices& scene = ownerOf<SceneServices>(*pick->owner);
    scene.EnabledFunc();
    pick->item->setVisible(false);
    engine::Clip& barItem = scene.item(pick->barItem);
    barItem.setVisible(true);
    scene.andInvFunc(barItem);
    if (pick->then) pick->then(*pick->owner);
  });
}

}  // namespace

void pickUp(PickUp request) {
  auto pick = std::make_shared<PickUp>(std::move(request));
  engine::Clip& owner = *pick->owner;
  engine::DisplayObject& item = *pick->item;
  SceneServices& scene = ownerOf<SceneServices>(owner);
  scene.playSound("collect");
  item.setGlow(kHighlightGlow);
  disarm(item, pick->tapHandler);
  if (pick->raise) owner.setChildIndex(item, owner.numChildren() - 1);
  scene.DisabledFunc();

  engine::Runtime& rt = owner.runtime();
  double toX = pick->inPlace ? item.x() : pick->x;
  double toY = pick->inPlace ? item.y() : pick->y;
  rt.tween(item, TweenProperty::X, item.x(), toX, kGrowSeconds);
  rt.tween(item, TweenProperty::Y, item.y(), toY, kGrowSeconds);
  rt.tween(item, TweenProperty::ScaleX, item.scaleX(), pick->scale, kGrowSeconds);
  // Workaround until the engine has one tween of several properties with one completion:
  // the four start together with one duration, so they end on the same step, and this last
  // one's completion runs after the other three have landed.
  rt.tween(item, TweenProperty::ScaleY, item.scaleY(), pick->scale, kGrowSeconds, [pick] {
    pick->owner->runtime().after(pick->owner, kPauseMs, [pick] { fadeAndHandOver(pick); });
  });
  if (pick->taken) scene.myVar().*(pick->taken) = true;
}

}  // namespace props
