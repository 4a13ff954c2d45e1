#pragma once
// Picking an item up: the item glows, grows to its place in front of the player in 0.3 s,
// waits 200 ms, fades out in 0.3 s and joins the end of the inventory bar. The scene takes no
// input from the tap to the item's arrival, 0.8 s in all. Containers use it, and so will
// every other prop that hands the player an item.

#include <functional>
#include <string>
#include <string_view>

#include "engine/clip.hpp"
#include "platform/types.hpp"
#include "props/fly_to.hpp"
#include "world/my_var.hpp"

namespace props {

// The highlight glow the scene's items wear: white, blur 7 by 7, strength 5.
inline constexpr platform::Glow kHighlightGlow{};

inline constexpr double kGrowSeconds = 0.3;
inline constexpr double kPauseMs = 200;
inline constexpr double kFadeSeconds = 0.3;

struct PickUp {
  engine::Clip* owner = nullptr;  // the prop the item stands in
  engine::DisplayObject* item = nullptr;
  std::string tapHandler;               // the name the item was armed under; it is disarmed at once
  std::string barItem;                  // the inventory item it becomes ("Paper")
  bool world::MyVar::*taken = nullptr;  // null: the prop records nothing itself
  FlyTo flyTo;
  bool raise = true;  // fly above every other child of the owner
  // The owner's step once input is blocked and before the item starts to grow (the lock box
  // comes to rest on its last frame there); none by default.
  std::function<void(engine::Clip& owner)> beforeTween;
  // The owner's step once the item has faded, before the new item joins the bar: a prop that
  // turns a bar item into another takes the old one out first, so the new one takes its place.
  std::function<void(engine::Clip& owner)> beforeHandOver;
  std::function<void(engine::Clip& owner)> then;  // the owner's step once the item is in the bar
};

// Starts the sequence; the taken flag is set before this returns, while the item grows.
void pickUp(PickUp pick);

}  // namespace props
