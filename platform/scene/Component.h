#pragma once
// Behaviour attached to a game object. Subclasses override the calls they need:
//   Start()            once, in the first frame in which the component is active and enabled,
//                      before its first Update
//   Update(deltaTime)  every frame while active and enabled; deltaTime is scaled seconds.
//                      Every started component stays in the frame's update pass, since an
//                      override may chain to the base one.
//   OnDisable()        when an enabled component stops being active and enabled: it is
//                      disabled or its object (or an ancestor) is deactivated
//   OnDestroy()        once, at the end of the frame in which it (or its object) was destroyed
// Exceptions escaping these calls are logged and the frame goes on.
//
// Routines started through StartRoutine are hosted by the component: they stop when the
// component is destroyed, when its object becomes inactive, or on StopAllRoutines().
#include <string>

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

 private:
  friend class GameObject;
  friend class SceneManager;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool destroyQueued_ = false;
  bool onDestroyCalled_ = false;
  // Cleared by the base Update: nothing to call in later frames.
  bool updates_ = true;
};

}  // namespace engine
