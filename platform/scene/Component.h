#pragma once
// Behaviour attached to a game object. Subclasses override the calls they need:
//   Start()            once, in the first frame in which the component is active and enabled,
//                      before its first Update
//   Update(deltaTime)  every frame while active and enabled; deltaTime is scaled seconds.
//                      A component made as its own type (AddComponent<T>, the registry's
//                      factories, Component::Create<T>) whose class declares no Update of
//                      its own anywhere below Component is left out of the update pass;
//                      anything else stays in it, since an override may chain to the base,
//                      unless it takes itself out (SetInUpdatePass) while it has nothing to do.
//   OnDisable()        when an enabled component stops being active and enabled: it is
//                      disabled or its object (or an ancestor) is deactivated
//   OnDestroy()        once, at the end of the frame in which it (or its object) was destroyed
// Exceptions escaping these calls are logged and the frame goes on.
//
// Routines started through StartRoutine are hosted by the component: they stop when the
// component is destroyed, when its object becomes inactive, or on StopAllRoutines().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/routines/Routine.h"
#include "platform/scene/Object.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class SceneManager;
class Time;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // True when name lookup of T::Update finds this class's empty Update, i.e. no class
  // between T and Component declares one. An override that is not public can't be named
  // here and so also counts as an override.
  template <class T>
  static constexpr bool KeepsBaseUpdate() {
    if constexpr (requires { &T::Update; })
      return std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
    else
      return false;
  }
  // Makes a T that the update pass leaves out when it has nothing to update.
  template <class T, class... Args>
  static std::unique_ptr<T> Create(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (KeepsBaseUpdate<T>()) static_cast<Component&>(*component).updates_ = false;
    static_cast<Component&>(*component).kindBit_ = KindBit<T>();
    return component;
  }
  // One bit of 64 standing for a type, from its name, so that every copy of a type's
  // description agrees: an object keeps the bits of its components' types, and a look-up of
  // a final type skips an object without the type's bit instead of asking each component.
  template <class T>
  static uint64_t KindBit() {
    static const uint64_t bit = uint64_t{1} << (std::hash<std::string_view>{}(typeid(T).name()) % 64);
    return bit;
  }

  // KindBit of the component's exact type; 0 for one made other than by Create.
  uint64_t ExactKindBit() const { return kindBit_; }
  GameObject& GetGameObject() const { return *gameObject_; }
  // False for a component made outside a scene (tests build components on their own).
  bool HasGameObject() const { return gameObject_ != nullptr; }
  Transform& GetTransform() const;
  // The object's name; what the component calls itself in logs.
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in its hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  // Refused (logged, empty handle) while the object is inactive: such a routine would
  // be stopped at once anyway.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Removes this component at the end of the frame.
  void Destroy();

  Engine& GetEngine() const;
  SceneManager& GetSceneManager() const;
  const Time& GetTime() const;

 protected:
  virtual void Start() {}
  virtual void Update(float deltaTime);
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // For a component whose Update has nothing to do for a while: out of the pass, it costs
  // nothing. Back in, it runs from the next pass on.
  void SetInUpdatePass(bool inPass);

 private:
  friend class GameObject;
  friend class SceneManager;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool destroyQueued_ = false;
  bool onDestroyCalled_ = false;
  // False for a type proven to keep the base Update (see Create), or one out of the pass.
  bool updates_ = true;
  // KindBit of the exact type, set by Create; none for a component made otherwise.
  uint64_t kindBit_ = 0;
};

}  // namespace engine
