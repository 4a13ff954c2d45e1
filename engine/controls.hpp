#pragma once
// Arming a control: the hand cursor over it and a named tap handler. A control armed once
// detaches its handler before the action runs, so one tap acts once (what a button that
// leaves its screen wants); a repeating one stays armed.

#include <functional>
#include <string>
#include <string_view>

#include "engine/display_object.hpp"

namespace engine {

enum class Arming { Once, Repeat };

void armTap(DisplayObject& control, std::string handler, std::function<void()> action,
            Arming arming = Arming::Once);
// Takes the handler away and the hand cursor with it: a disarmed control no longer looks
// tappable.
void disarmTap(DisplayObject& control, std::string_view handler);

}  // namespace engine
