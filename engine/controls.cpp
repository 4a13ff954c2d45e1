/*
 * Pairs the hand cursor with a keyed tap listener, so arming twice under one name replaces.
 */
#include "engine/controls.hpp"

namespace engine {

void armTap(DisplayObject& control, std::string handler, std::function<void()> action,
            Arming arming) {
  control.setButtonMode(true);
  control.on(EventType::Tap, handler,
             [&control, handler, arming, action = std::move(action)](Event&) {
               // Detached first, so the action may arm the same name again.
               if (arming == Arming::Once) control.off(EventType::Tap, handler);
               action();
             });
}

void disarmTap(DisplayObject& control, std::string_view handler) {
  control.off(EventType::Tap, handler);
  control.setButtonMode(false);
}

}  // namespace engine
