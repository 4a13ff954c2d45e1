#pragma once
// The asset library's data: symbols (clip timelines) and the children placed on them. Built
// once at load by AssetLibrary, immutable afterwards, shared by every clip of the symbol.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/types.hpp"

namespace engine {

// Properties a timeline can set on a child; a key sets only those it names.
struct Placement {
  std::optional<double> x, y, scaleX, scaleY, alpha;
  std::optional<bool> visible;
};

struct Keyframe {
  int frame = 1;
  Placement values;
  bool tweenToNext = false;  // linear interpolation from this key to the next one
};

struct TextLayer {
  std::string text;
  platform::TextStyle style;
  bool input = false;
  std::string restrict;  // character filter, e.g. "A-Z, 0-9"; empty accepts everything
  int maxChars = 0;      // 0: no limit
  int tabIndex = -1;     // -1: not in the tab order
  std::optional<platform::Color> background;
  std::optional<platform::Color> border;
};

enum class ChildKind { Clip, Art, Text, Rect };

// One child of a symbol's timeline: an instance that exists from frame `firstFrame` to
// `lastFrame` (inclusive) and keeps its identity for that whole span.
struct ChildLayer {
  std::string name;  // instance name; may be empty for decoration
  ChildKind kind = ChildKind::Art;
  int firstFrame = 1;
  int lastFrame = 1;
  Placement base;                // applied at creation
  std::vector<Keyframe> keys;    // applied on every frame entry of the span, when present
  std::string symbol;            // ChildKind::Clip: the symbol to instantiate
  std::string artPath;           // ChildKind::Art: absolute path of the SVG file
  double width = 0, height = 0;  // Art, Text, Rect: size in the clip's units
  TextLayer text;                // ChildKind::Text
  platform::Color color;         // ChildKind::Rect
  bool mouseEnabled = true;
};

struct Symbol {
  std::string name;
  std::string className;  // binds behaviour; empty when the symbol has none
  std::string file;       // the timeline file it came from, for messages
  int totalFrames = 1;
  std::map<std::string, int, std::less<>> labels;
  std::vector<ChildLayer> children;  // in depth order, bottom first

  // The frame of `label`, or nullopt.
  std::optional<int> frameOf(std::string_view label) const;
  // The label in force on `frame`: the nearest label at or before it ("" when none).
  std::string labelAt(int frame) const;
};

}  // namespace engine
