#pragma once
// The timeline symbols every asset generator under tools/ writes: a symbol's head (name,
// class, frames, labels) and its children, one child a line with its keys in the order they
// were given (the house layout of the timeline files).

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/common/svg_text.hpp"

namespace tools {

// The easing of the timelines' motions: slow out of 0, slow into 1.
inline double ease(double t) {
  return t * t * (3 - 2 * t);
}

// A frame, or the run of frames from `first` to `last`.
inline std::string span(int first, int last) {
  return first == last ? std::to_string(first)
                       : "[" + std::to_string(first) + ", " + std::to_string(last) + "]";
}

// One child of a symbol: a picture, a clip or an area, its keys in the order they are set.
class Child {
 public:
  Child& field(const std::string& key, const std::string& json) {
    fields_.push_back(quote(key) + ": " + json);
    return *this;
  }
  Child& text(const std::string& key, const std::string& value) { return field(key, quote(value)); }
  Child& number(const std::string& key, double value) { return field(key, num(value)); }
  Child& name(std::string_view n) { return text("name", std::string(n)); }
  Child& art(const std::string& file) { return text("art", file); }
  Child& symbol(const std::string& s) { return text("symbol", s); }
  Child& frames(int first, int last) { return field("frames", span(first, last)); }
  Child& at(double x, double y) { return number("x", x).number("y", y); }
  Child& size(double w, double h) { return number("width", w).number("height", h); }
  Child& scale(double s) { return number("scale", s); }
  Child& still() { return field("mouseEnabled", "false"); }
  Child& keys(const std::string& k) { return field("keys", k); }
  std::string json() const {
    std::string s = "{";
    for (std::size_t i = 0; i < fields_.size(); ++i) s += (i ? ", " : "") + fields_[i];
    return s + "}";
  }

 private:
  std::vector<std::string> fields_;
};

// How a symbol lists its labels: by the frame they mark, or by name.
enum class LabelOrder { ByFrame, ByName };

// A symbol of the timeline file: its labels in `order`, `children` (JSON objects) in theirs;
// the class, a single frame and no labels are left out.
inline std::string symbolJson(const std::string& name, std::string_view className, int frames,
                              const std::map<std::string, int>& labels,
                              const std::vector<std::string>& children,
                              LabelOrder order = LabelOrder::ByFrame) {
  std::string s = "    {\n      \"name\": " + quote(name);
  if (!className.empty()) s += ",\n      \"class\": " + quote(std::string(className));
  if (frames > 1) s += ",\n      \"frames\": " + std::to_string(frames);
  if (!labels.empty()) {
    std::vector<std::pair<std::string, int>> ordered(labels.begin(), labels.end());  // by name
    if (order == LabelOrder::ByFrame)
      std::stable_sort(ordered.begin(), ordered.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
    s += ",\n      \"labels\": {";
    for (std::size_t i = 0; i < ordered.size(); ++i)
      s += (i ? ", " : "") + quote(ordered[i].first) + ": " + std::to_string(ordered[i].second);
    s += "}";
  }
  s += ",\n      \"children\": [\n";
  for (std::size_t i = 0; i < children.size(); ++i)
    s += "        " + children[i] + (i + 1 < children.size() ? ",\n" : "\n");
  return s + "      ]\n    }";
}

}  // namespace tools
