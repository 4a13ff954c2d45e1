/*
 * Keeps one binder per class name: a duplicate add throws std::logic_error and leaves the first
 * entry in place, while find answers null for an unknown class.
 */
#include "engine/binders.hpp"

#include <stdexcept>

namespace engine {

void BinderRegistry::add(const std::string& className, BinderNeeds needs, Bind bind) {
  if (!entries_.emplace(className, Entry{std::move(needs), std::move(bind)}).second) {
    throw std::logic_error("a binder for class '" + className + "' is already registered");
  }
}

const BinderRegistry::Entry* BinderRegistry::find(std::string_view className) const {
  auto found = entries_.find(className);
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace engine
