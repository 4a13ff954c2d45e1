/*
 * Plays the collecting of an item as a chain of callbacks: grow, pause, fade, then arrival in the
 * bar. pickUp() blocks input and starts the chain, and fadeAndHandOver() unblocks it and runs the
 * owner's remaining steps in order.
 */
#include "props/pick_up.hpp"

#include <memory>

#include "engine/controls.hpp"
#include "engine/runtime.hpp"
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
    if (pick->beforeHandOver) pick->beforeHandOver(*pick->owner);
    engine::Clip& barItem = scene.item(pick->barItem);
    barItem.setVisible(true);
    scene.andInvFunc(barItem);
    if (pick->then) pick->then(*pick->owner);
  });
}

}  // namespace

void pickUp(PickUp request) {
  // Each callback holds this shared pointer, so the request outlives the call. It does not keep
  // `owner` and `item` alive: both are plain pointers, used without a null check.
  auto pick = std::make_shared<PickUp>(std::move(request));
  engine::Clip& owner = *pick->owner;
  engine::DisplayObject& item = *pick->item;
  SceneServices& scene = ownerOf<SceneServices>(owner);
  scene.playSound("collect");
  item.setGlow(kHighlightGlow);
  engine::disarmTap(item, pick->tapHandler);
  if (pick->raise) owner.setChildIndex(item, owner.numChildren() - 1);
  scene.DisabledFunc();
  if (pick->beforeTween) pick->beforeTween(owner);

  engine::Runtime& rt = owner.runtime();
  const FlyTo& to = pick->flyTo;
  rt.tween(item,
           {{TweenProperty::X, to.inPlace ? item.x() : to.x},
            {TweenProperty::Y, to.inPlace ? item.y() : to.y},
            {TweenProperty::ScaleX, to.scale},
            {TweenProperty::ScaleY, to.scale}},
           kGrowSeconds, [pick] {
             pick->owner->runtime().after(pick->owner, kPauseMs, [pick] { fadeAndHandOver(pick); });
           });
  // Set without waiting for the animation, so code that checks the flag during the 0.8 s already
  // sees the item as taken.
  if (pick->taken) scene.myVar().*(pick->taken) = true;
}

}  // namespace props
