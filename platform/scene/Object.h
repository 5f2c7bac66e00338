#pragma once
// Base of everything in a scene that others may hold on to: game objects, components and
// scenes. Holding a raw pointer to one across frames is unsafe because destruction is
// deferred to the end of a frame and then frees the memory; hold a WeakRef instead, which
// reads null once the object is gone.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct ObjectControl {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object() : control_(std::make_shared<detail::ObjectControl>(detail::ObjectControl{this})) {}
  virtual ~Object() { control_->object = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // True from the moment destruction was asked for (it happens at the end of the frame).
  bool IsDestroyed() const { return destroyRequested_; }

 protected:
  void MarkDestroyRequested() { destroyRequested_ = true; }

 private:
  template <class T>
  friend class WeakRef;
  std::shared_ptr<detail::ObjectControl> control_;
  bool destroyRequested_ = false;
};

// A non-owning reference that knows when its object has been freed.
// Get() returns null once the object is gone; Alive() is also false while its destruction
// is pending, so code that skips dying objects checks Alive().
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* object) {
    if (object) control_ = static_cast<const Object*>(object)->control_;
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  WeakRef(const WeakRef<U>& other) : WeakRef(other.Get()) {}

  T* Get() const {
    if (!control_ || !control_->object) return nullptr;
    return static_cast<T*>(control_->object);
  }
  bool Alive() const {
    T* o = Get();
    return o && !static_cast<const Object*>(o)->IsDestroyed();
  }
  // Never pointed at anything (as opposed to pointing at something now freed).
  bool Empty() const { return !control_; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { control_.reset(); }

  friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.control_ == b.control_; }
  friend bool operator==(const WeakRef& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class WeakRef;
  std::shared_ptr<detail::ObjectControl> control_;
};

}  // namespace engine
