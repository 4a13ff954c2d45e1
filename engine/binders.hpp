#pragma once
// Behaviour binds to clips by class name. Game code registers one binder per class (a family
// of classes may share one); the binder declares what it needs of its symbol, and the asset
// library checks those needs at load.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Clip;

struct BinderNeeds {
  std::vector<std::string> labels;
  int minFrames = 1;
  // Instance names, dotted for grandchildren ("track_mc.slider_mc"); each must be placed on
  // some frame of the symbol.
  std::vector<std::string> children;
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
