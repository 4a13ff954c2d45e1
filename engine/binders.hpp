#pragma once
// Behaviour binds to clips by class name. Game code registers one binder per class (a family
// of classes may share one); the binder declares what it needs of its symbol, and the asset
// library checks those needs at load.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/symbol.hpp"

namespace engine {

class Clip;

// A label the game's code goes to, optionally on the frame its scripts are bound to.
struct LabelNeed {
  std::string name;
  int onFrame = 0;  // 0: any frame
  LabelNeed(std::string label, int frame = 0) : name(std::move(label)), onFrame(frame) {}
  LabelNeed(const char* label, int frame = 0) : name(label), onFrame(frame) {}
};

// A child the game's code reaches: instance names, dotted for grandchildren
// ("track_mc.slider_mc"), optionally of a kind (a clip of a class, a text field), and placed
// on a given frame of the symbol (the first name's span must cover it).
struct ChildNeed {
  std::string path;
  std::optional<ChildKind> kind;
  std::string className;  // for a clip: the class it must have (empty: any)
  int onFrame = 0;        // 0: any frame
  ChildNeed(std::string dotted) : path(std::move(dotted)) {}
  ChildNeed(const char* dotted) : path(dotted) {}
  explicit ChildNeed(std::string_view dotted) : path(dotted) {}
  ChildNeed(std::string dotted, ChildKind childKind, std::string clipClass = {}, int frame = 0)
      : path(std::move(dotted)), kind(childKind), className(std::move(clipClass)), onFrame(frame) {}
};

struct BinderNeeds {
  std::vector<LabelNeed> labels;
  int minFrames = 1;
  std::vector<ChildNeed> children;
};

class BinderRegistry {
 public:
  using Bind = std::function<void(Clip&)>;
  struct Entry {
    BinderNeeds needs;
    Bind bind;
  };

  // Registers the binder of `className`; a second registration of one class is an error.
  void add(const std::string& className, BinderNeeds needs, Bind bind);
  const Entry* find(std::string_view className) const;
  const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
