#pragma once
// The one way the game moves the world camera: it initialises and ticks the touch rig,
// centres on points with timed moves, tweens the zoom, locks against swipes and follows an
// object while locked on it.
#include <array>

#include "game/root/GameServices.h"
#include "game/root/GameTask.h"
#include "game/world/camera/CameraBounds3d.h"
#include "platform/di/DiContainer.h"
#include "platform/fsm/Action.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::cameramanager {

class ICameraService {
 public:
  virtual ~ICameraService() = default;
  virtual engine::Camera* Camera() const = 0;
  virtual camerabounds3d::CameraBounds3d* WorldCamera() const = 0;
  virtual camerabounds3d::CameraBounds3dZoom* WorldCameraZoom() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void SetLimits(engine::GameObject* lower, engine::GameObject* upper) = 0;
  // Completes once the move has finished.
  virtual vexmoor::game::GameTaskPtr CenterOn(engine::Vector3 point, float duration) = 0;
  virtual void ZoomTo(float zoomFactor, float duration) = 0;
  virtual void CenterOnPoint(engine::Vector3 point, float zoom, float duration) = 0;
  // verticalOffset: a fraction of the ground distance from the screen centre to the top edge.
  virtual void CenterOn(engine::Vector3 point, float zoomFactor, float verticalOffset, float duration) = 0;
  virtual void Lock() = 0;
  virtual void LockOnElement(engine::GameObject* element) = 0;
  virtual void Unlock() = 0;
  virtual engine::Vector3 ViewportToWorldPoint(engine::Vector2 viewport) const = 0;
  virtual void HideCamera() = 0;
  virtual void ShowCamera() = 0;
};

class CameraService : public ICameraService {
 public:
  static constexpr float ZOOM_POINT_FACTOR = -4.0f;
  static constexpr float Y_OBJECT_FACTOR = 1.2f;
  static constexpr float _smoothDampTime = 0.3f;

  CameraService(camerabounds3d::CameraBounds3d* worldCamera, camerabounds3d::CameraBounds3dZoom* worldCameraZoom)
      : worldCamera(worldCamera), worldCameraZoom(worldCameraZoom) {}

  engine::Camera* Camera() const override;
  camerabounds3d::CameraBounds3d* WorldCamera() const override { return worldCamera.Get(); }
  camerabounds3d::CameraBounds3dZoom* WorldCameraZoom() const override { return worldCameraZoom.Get(); }
  void Initialize() override;
  void Dispose() override;
  void Tick(float deltaTime) override;
  void SetLimits(engine::GameObject* lower, engine::GameObject* upper) override;
  vexmoor::game::GameTaskPtr CenterOn(engine::Vector3 point, float duration) override;
  void ZoomTo(float zoomFactor, float duration) override;
  void CenterOnPoint(engine::Vector3 point, float zoom, float duration) override;
  void CenterOn(engine::Vector3 point, float zoomFactor, float verticalOffset, float duration) override;
  void Lock() override;
  void LockOnElement(engine::GameObject* element) override;
  void Unlock() override;
  engine::Vector3 ViewportToWorldPoint(engine::Vector2 viewport) const override;
  void HideCamera() override;
  void ShowCamera() override;

  float ZoomFactor() const;
  void SetZoomFactor(float value);
  engine::GameObject* ElementLockedOn() const { return _elementLockedOn.Get(); }
  bool Disabled = false;

 protected:
  engine::WeakRef<camerabounds3d::CameraBounds3d> worldCamera;
  engine::WeakRef<camerabounds3d::CameraBounds3dZoom> worldCameraZoom;

 private:
  engine::Vector3 CalculatePositionOffset(float desiredZoomFactor, float fraction);
  void FocusOnWorldPointSmooth(engine::Vector3 point, float deltaTime);
  engine::Vector3 GetCameraTargetPosition(engine::Vector3 point);

  engine::Vector3 _smoothDampVelocity;
  engine::WeakRef<engine::GameObject> _elementLockedOn;
  engine::tween::Tween zoomTween_;
};

// Critically damped smoothing towards a target, carrying its velocity between calls.
engine::Vector3 SmoothDamp(engine::Vector3 current, engine::Vector3 target, engine::Vector3& velocity,
                           float smoothTime, float deltaTime);

// Camera actions of the behaviour graphs; the container fills the service.
class CameraAction : public engine::fsm::Action, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override { _cameraService = injector.TryResolve<ICameraService>(); }
  ICameraService* _cameraService = nullptr;

 protected:
  // Finishes once the move is over, unless the action is gone or has left its state by then.
  void FinishWhenDone(const vexmoor::game::GameTaskPtr& move);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class CenterCameraOnElement final : public CameraAction {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override;
  void OnEnter() override { CenterOnElement(); }
  void CenterOnElement();
  engine::fsm::ObjectField SceneObject;
  engine::fsm::FloatField Duration;
};

class CenterCameraOnPoint final : public CameraAction {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override;
  void OnEnter() override { CenterOnPoint(); }
  void CenterOnPoint();
  engine::fsm::Vector3Field FocusPoint;
  engine::fsm::FloatField Duration;
};

class LockCamera final : public CameraAction {
 public:
  void OnEnter() override;
};

class LockCameraOnElement final : public CameraAction {
 public:
  void Bind(engine::fsm::ActionBinder& binder) override { binder.Bind("SceneObject", SceneObject); }
  void OnEnter() override;
  engine::fsm::ObjectField SceneObject;
};

class UnlockCameraFromSceneElement final : public CameraAction {
 public:
  void OnEnter() override;
};

// Binds the rig and the zoom for the service alone and the service as a single instance.
class CameraModuleInstaller : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<camerabounds3d::CameraBounds3d> worldCamera;
  engine::WeakRef<camerabounds3d::CameraBounds3dZoom> worldCameraZoom;
};

}  // namespace zentaro::cameramanager

namespace zentaro::vexmoor::camera::domain {

class IVexmoorCameraSystem {
 public:
  virtual ~IVexmoorCameraSystem() = default;
  // Left, right, bottom, top; a missing one makes the rig use its own four.
  virtual void SetVolumePlanesFromTransforms(const std::array<engine::GameObject*, 4>& transforms) = 0;
};

class VexmoorCameraSystem final : public cameramanager::CameraService, public IVexmoorCameraSystem {
 public:
  VexmoorCameraSystem(camerabounds3d::CameraInsideVolume3d* worldCamera, camerabounds3d::CameraBounds3dZoom* zoom)
      : CameraService(worldCamera, zoom), WorldCamera_(worldCamera), WorldCameraZoom_(zoom) {}

  camerabounds3d::CameraInsideVolume3d* WorldCamera() const override { return WorldCamera_.Get(); }
  camerabounds3d::CameraBounds3dZoom* WorldCameraZoom() const override { return WorldCameraZoom_.Get(); }
  void SetVolumePlanesFromTransforms(const std::array<engine::GameObject*, 4>& transforms) override;

 private:
  void SetDefaultVolumePlanes();
  engine::WeakRef<camerabounds3d::CameraInsideVolume3d> WorldCamera_;
  engine::WeakRef<camerabounds3d::CameraBounds3dZoom> WorldCameraZoom_;
};

// The game root's camera facade.
class GameCameraService final : public game::IGameCameraService {
 public:
  explicit GameCameraService(cameramanager::ICameraService& cameraService) : _cameraService(cameraService) {}
  void Initialize() override { _cameraService.Initialize(); }
  void Dispose() override { _cameraService.Dispose(); }
  void Tick(float deltaTime) override { _cameraService.Tick(deltaTime); }

 private:
  cameramanager::ICameraService& _cameraService;
};

// A scene installer on the game scene: the one VexmoorCameraSystem answers ICameraService
// and IVexmoorCameraSystem, and the game root's facade drives it.
class VexmoorCameraModuleInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<camerabounds3d::CameraInsideVolume3d> _worldCamera;
  engine::WeakRef<camerabounds3d::CameraBounds3dZoom> _worldCameraZoom;
};

// The game root's camera facade: "GameCameraService" of the game's services order.
void BindGameCameraService(engine::DiContainer& container);

class VexmoorCameraDomainInstaller final : public engine::IInstaller {
 public:
  static camerabounds3d::CameraInsideVolume3d* worldCamera;
  static camerabounds3d::CameraBounds3dZoom* worldCameraZoom;
  void InstallBindings(engine::DiContainer& container) override;
};

// The rig, zoom and installer components and the five camera actions.
void RegisterCameraComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::camera::domain
