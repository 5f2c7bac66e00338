#pragma once
// The behaviour-machine demonstration: a top machine and a child machine turn a cube about
// its axes, recolour it and reset it; a click hands control down to the child, which hands
// it back by disabling itself and telling its parent. Its own scene (FSMDemo) runs it.
#include <string>

#include "people/fsm/Fsm.h"
#include "platform/di/DiContainer.h"
#include "platform/fsm/Action.h"
#include "platform/input/MouseButtons.h"
#include "platform/random/Random.h"
#include "platform/scene/Component.h"

namespace zentaro::fsm::demo {

// The machine wrapper on an object (the first component that is one), or null.
IFsm* FsmOf(engine::GameObject* object);

class FSMDemoController : public engine::Component {
 public:
  // The object that carries the top machine.
  engine::WeakRef<engine::GameObject> fsmObject;

  IFsm* Machine() const { return _fsm; }
  void Dispose();
  // The buttons read; the default ones unless a test gives others.
  void SetButtons(engine::input::MouseButtons& buttons) { _buttons = &buttons; }

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void Send(const char* event);

  IFsm* _fsm = nullptr;
  engine::WeakRef<engine::Component> _fsmComponent;
  engine::input::MouseButtons* _buttons = &engine::input::MouseButtons::Default();
};

// Turns `cube` by `speed` degrees on every update of its state (per update, not per second).
class AnimateHorizontal : public engine::fsm::Action {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override;
  void OnUpdate(float deltaTime) override;

  engine::fsm::ObjectField cube;
  engine::fsm::FloatField speed;

 protected:
  virtual engine::Vector3 Axis() const { return engine::Vector3::Up(); }
};

// The same about the cube's own right axis.
class AnimateVertical : public AnimateHorizontal {
 protected:
  engine::Vector3 Axis() const override { return engine::Vector3::Right(); }
};

class GoToChild : public engine::fsm::Action {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override;
  void OnEnter() override;

  engine::fsm::ObjectField childObject;
};

class ReturnToParent : public engine::fsm::Action {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override;
  void OnEnter() override;

  engine::fsm::ObjectField fsmObject;
  engine::fsm::StringField eventToParent;
};

class Reset : public engine::fsm::Action {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override;
  void OnEnter() override;

  engine::fsm::ObjectField cube;
};

class SetRandomMaterialColor : public engine::fsm::Action, public engine::IInjectable {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override;
  void Inject(engine::Injector& injector) override;
  void OnEnter() override;

  engine::fsm::ObjectField cube;

 private:
  engine::IRandom* _random = nullptr;
};

// "FSMDemoController" and the six actions under their class names.
void RegisterFsmDemo(engine::ComponentRegistry& registry);

}  // namespace zentaro::fsm::demo
