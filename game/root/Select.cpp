/*
 * Turns a simple tap into at most one OnSceneObjectSelected call. Initialize subscribes
 * OnSimpleTap to the input, Lock and Unlock set the name it tests and mirror that name into the
 * UI's click filter, and Dispose ends the subscription. The bindings at the end put the service,
 * the game root's facade over it and the scene finder into the container.
 */
#include "game/root/Select.h"

#include "game/world/camera/CameraService.h"
#include "platform/physics/Physics.h"

namespace zentaro::vexmoor::game {

// Each of the four may be null here, so the methods test a pointer before they use it.
SelectService::SelectService(engine::Injector& injector)
    : SelectService(injector.TryResolve<engine::SceneManager>(), injector.TryResolve<cameramanager::ICameraService>(),
                    injector.TryResolve<ISelectServiceEventsListener>(),
                    injector.TryResolve<Secondary::IFilteredInputModule>()) {}

void SelectService::Initialize() {
  objectNameFilter_.clear();
  locked_ = false;
  if (_filteredInputModule) _filteredInputModule->SetClickableObjectFilter(std::nullopt);
  // Dropping an earlier subscription first keeps a second Initialize from delivering each tap
  // twice.
  Dispose();
  subscription_ =
      Input().Subscribe(engine::input::eGesture::SimpleTap, [this](const engine::input::Gesture& g) { OnSimpleTap(g); });
}

void SelectService::Dispose() {
  // 0 means not subscribed, so repeated calls, the destructor's included, do nothing.
  if (subscription_ == 0) return;
  Input().Unsubscribe(subscription_);
  subscription_ = 0;
}

void SelectService::Lock(const std::string& objectName) {
  objectNameFilter_ = objectName;
  locked_ = true;
  if (_filteredInputModule) _filteredInputModule->SetClickableObjectFilter(objectName);
}

void SelectService::Unlock() {
  objectNameFilter_.clear();
  locked_ = false;
  if (_filteredInputModule) _filteredInputModule->SetClickableObjectFilter(std::nullopt);
}

void SelectService::OnSimpleTap(const engine::input::Gesture& gesture) {
  if (Input().IsPointerOverUi(gesture.position)) return;
  engine::Camera* camera = cameraService ? cameraService->Camera() : nullptr;
  if (!camera || !scenes_) return;
  auto hit = engine::physics::Raycast(*scenes_, camera->ScreenPointToRay(gesture.position), 1e30f,
                                      engine::physics::LayerMask({LAYER_MASK_NAME}), engine::physics::eTriggers::Collide);
  if (!hit || !hit->collider) return;
  engine::GameObject* object = &hit->collider->GetGameObject();
  // With a lock on "Lab", a hit on Lab > Desk > Lamp climbs two parents and reports Lab; a hit
  // elsewhere climbs to null and is dropped.
  if (locked_) {
    // A part of the named object (a workstation standing in the lab) is the object.
    while (object && object->Name() != objectNameFilter_) object = object->Parent();
    if (!object) return;
  }
  if (listener) listener->OnSceneObjectSelected(*object);
}

void SelectModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ISelectService>().To<SelectService>();
}

void BindGameSelectService(engine::DiContainer& container) {
  // The facade keeps a reference, so none is made without a select service.
  container.Bind<IGameSelectService>().FromMethod([](engine::Injector& in) -> std::unique_ptr<GameSelectService> {
    auto* select = in.Resolve<ISelectService>();
    return select ? std::make_unique<GameSelectService>(*select) : nullptr;
  });
}

void SceneFinderModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ISceneFinderService>().To<SceneFinderService>();
}

}  // namespace zentaro::vexmoor::game
