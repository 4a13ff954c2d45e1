#pragma once

#include <functional>
#include <string>

#include "platform/types.hpp"

namespace engine {

class DisplayObject;

enum class EventType {
  // Pointer events: sent to the object under the pointer, then bubble to its ancestors.
  Press,
  Release,
  Tap,    // press and release on the same object, moved less than kTapSlop stage pixels
  Click,  // press and release on the same object
  // Stage events: sent to listeners on the stage only.
  StageTouchBegin,
  StageTouchEnd,
  StageRelease,  // any release, wherever it lands
  KeyDown,
  KeyUp,
  Activate,
  Deactivate,
  Resize,
  // Text field events: sent to the field's own listeners.
  TextInput,  // before a typed character is inserted; preventDefault() drops it
  Change,     // after the field's text changed by typing or erasing
  FocusIn,
  FocusOut,
  // Sent every frame tick to each live object that listens.
  EnterFrame,
};

constexpr double kTapSlop = 20.0;

struct Event {
  explicit Event(EventType eventType) : type(eventType) {}

  EventType type;
  DisplayObject* target = nullptr;         // where the event started
  DisplayObject* currentTarget = nullptr;  // whose listener is running
  platform::Point stage;                   // pointer position in stage pixels
  platform::Key key = platform::Key::Other;
  std::string text;

  void stopPropagation() { stopped = true; }
  // For KeyDown: the key is consumed and the platform does nothing more with it.
  void preventDefault() { defaultPrevented = true; }

  bool stopped = false;
  bool defaultPrevented = false;
};

using Handler = std::function<void(Event&)>;

}  // namespace engine
