#pragma once
// Handles to display objects that may be removed between events. A handle never dangles:
// get() returns null once the object was removed from the tree or freed.

#include <memory>

namespace engine {

struct Life {
  bool alive = true;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(T* object) : ptr_(object) {
    if (object) life_ = object->life();
  }
  T* get() const {
    auto life = life_.lock();
    return life && life->alive ? ptr_ : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool refersTo(const void* object) const { return ptr_ == object; }

 private:
  std::weak_ptr<Life> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
