/*
 * Drives a state machine from a scene: a controller finds the machine on an object, starts it,
 * ticks it at each update and turns button releases into events. The actions run inside such
 * machines; they turn, reset or recolour a cube, or hand control between machines. GoToChild
 * enables a child machine, and ReturnToParent disables it again and sends its parent an event.
 * RegisterFsmDemo makes the controller and the actions known by name.
 */
#include "people/demos/FsmDemo.h"
#include "people/demos/DemoColours.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/RenderState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace zentaro::fsm::demo {

namespace {
constexpr const char* kTag = "#FSMDemo# ";

// Accepts null so that the error lines can name an object that wasn't found.
std::string NameOf(engine::GameObject* object) { return object ? object->Name() : std::string("(none)"); }

// Every engine of a process registers its types; the actions' registry is the process's.
template <class T>
void RegisterOnce(const char* name) {
  auto& actions = engine::fsm::ActionRegistry::Default();
  if (!actions.Has(name)) actions.Register<T>(name);
}
}  // namespace

IFsm* FsmOf(engine::GameObject* object) { return object ? object->GetComponent<IFsm>() : nullptr; }

// ---- controller ----

void FSMDemoController::Start() {
  engine::GameObject* object = fsmObject.Get();
  _fsm = FsmOf(object);
  if (!_fsm) {
    engine::Log::Error(std::string(kTag) + "No machine on " + NameOf(object));
    return;
  }
  // The cast reaches the component side of the same object. The weak reference can then tell when
  // that component is gone, which the plain _fsm pointer can't.
  _fsmComponent = engine::WeakRef<engine::Component>(dynamic_cast<engine::Component*>(_fsm));
  _fsm->Initialize();
  _fsm->Enable();
  _fsm->SetGlobalFloat("Speed", 5.0f);
  engine::Log::Info(std::string(kTag) + "Machine " + _fsm->Name() + " started");
}

void FSMDemoController::Update(float deltaTime) {
  // The wrapper goes with its object; the pointer alone would outlive it.
  if (!_fsm || !_fsmComponent.Get()) return;
  // The tick comes first, so a click's event reaches the machine after this update's tick.
  _fsm->Tick(deltaTime);
  if (_buttons->GetButtonUp(0)) Send("LeftClick");
  if (_buttons->GetButtonUp(2)) Send("MiddleClick");
  if (_buttons->GetButtonUp(1)) Send("RightClick");
}

void FSMDemoController::Send(const char* event) {
  // Makes no test of _fsm; it relies on Update having returned early when there is no live
  // machine.
  engine::Log::Info(std::string(kTag) + event + " to " + _fsm->FsmEnabled());
  _fsm->SendEvent(event);
}

void FSMDemoController::Dispose() {
  // Without a machine, or after its component has gone, there is nothing to dispose and the
  // pointer isn't followed.
  if (_fsm && _fsmComponent.Get()) _fsm->Dispose();
}

// ---- actions ----

void AnimateHorizontal::Bind(engine::fsm::ActionBinder& binder) {
  binder.Bind("cube", cube);
  binder.Bind("speed", speed);
}

void AnimateHorizontal::OnUpdate(float) {
  // The first Get reads the bound parameter, the second the object it refers to, which may be
  // null.
  engine::GameObject* object = cube.Get().Get();
  if (!object) return;
  engine::Transform& t = object->GetTransform();
  // Multiplying on the right turns the cube about its own axis, not its parent's. The action
  // doesn't call Finish here, so the turning goes on from update to update.
  t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::AngleAxis(speed.Get(), Axis()));
}

void GoToChild::Bind(engine::fsm::ActionBinder& binder) { binder.Bind("childObject", childObject); }

void GoToChild::OnEnter() {
  engine::GameObject* object = childObject.Get().Get();
  if (IFsm* child = FsmOf(object)) {
    child->Enable();
    engine::Log::Info(std::string(kTag) + "Machine " + child->Name() + " enabled");
  } else {
    engine::Log::Error(std::string(kTag) + "GoToChild: no machine on " + NameOf(object));
  }
  // Finishes on the error path too, so a missing child doesn't hold the state up.
  Finish();
}

void ReturnToParent::Bind(engine::fsm::ActionBinder& binder) {
  binder.Bind("fsmObject", fsmObject);
  binder.Bind("eventToParent", eventToParent);
}

void ReturnToParent::OnEnter() {
  engine::GameObject* object = fsmObject.Get().Get();
  IFsm* machine = FsmOf(object);
  if (!machine) {
    engine::Log::Error(std::string(kTag) + "ReturnToParent: no machine on " + NameOf(object));
    Finish();
    return;
  }
  // Disabling our own machine exits this state at once; read what we need first.
  const std::string event = eventToParent.Get();
  IFsm* parent = machine->Parent();
  machine->Disable();
  engine::Log::Info(std::string(kTag) + "Machine " + machine->Name() + " returns " + event + " to " +
                    (parent ? parent->Name() : std::string("(no parent)")));
  // Sent after the child is disabled, so the parent reacts with the child already stopped. A
  // machine without a parent is only disabled.
  if (parent) parent->SendEvent(event);
  Finish();
}

void Reset::Bind(engine::fsm::ActionBinder& binder) { binder.Bind("cube", cube); }

void Reset::OnEnter() {
  if (engine::GameObject* object = cube.Get().Get()) {
    object->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    engine::Log::Info(std::string(kTag) + object->Name() + " reset");
  }
  Finish();
}

void SetRandomMaterialColor::Bind(engine::fsm::ActionBinder& binder) { binder.Bind("cube", cube); }

// TryResolve may find no random source; OnEnter then uses the shared fallback.
void SetRandomMaterialColor::Inject(engine::Injector& injector) { _random = injector.TryResolve<engine::IRandom>(); }

void SetRandomMaterialColor::OnEnter() {
  engine::GameObject* object = cube.Get().Get();
  if (engine::Renderer* renderer = object ? object->GetComponent<engine::Renderer>() : nullptr) {
    const uint32_t colour = zentaro::demo::PaintRandomColour(*renderer, _random ? *_random : zentaro::demo::FallbackRandom());
    // The mask drops the alpha byte, so 0xFFFF8000 is logged as #FF8000.
    engine::Log::Info(fmt::format("{}{} colour #{:06X}", kTag, object->Name(), colour & 0xFFFFFFu));
  }
  Finish();
}

void RegisterFsmDemo(engine::ComponentRegistry& registry) {
  registry.Register<FSMDemoController>("FSMDemoController", [](FSMDemoController& c, const engine::FieldReader& f) {
    c.fsmObject = f.Object("fsmObject");
  });
  // The component goes into the registry passed in, but the actions go into the process-wide one,
  // so a second call must not add them twice.
  RegisterOnce<AnimateHorizontal>("AnimateHorizontal");
  RegisterOnce<AnimateVertical>("AnimateVertical");
  RegisterOnce<GoToChild>("GoToChild");
  RegisterOnce<ReturnToParent>("ReturnToParent");
  RegisterOnce<Reset>("Reset");
  RegisterOnce<SetRandomMaterialColor>("SetRandomMaterialColor");
}

}  // namespace zentaro::fsm::demo
