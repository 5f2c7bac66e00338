/*
 * Moves the world camera by turning requests from gameplay, behaviour-graph actions and the game
 * root into calls on a touch rig and a zoom component, both held through weak references. Each
 * Tick picks one driver: a locked element is followed by smoothing the camera directly, otherwise
 * the rig ticks itself. Timed moves return a task, which the graph actions wait on before they
 * finish. The second half wires this into the container and the registries; there the scene
 * installer passes its components to the domain installer through static fields, so those must be
 * set before that installer runs.
 */
#include "game/world/camera/CameraService.h"

#include <cmath>

#include "kernel/util/MathExtra.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace zentaro::cameramanager {

using engine::Vector2;
using engine::Vector3;
using vexmoor::game::GameTask;
using vexmoor::game::GameTaskPtr;

// Advances a critically damped spring by one step, with decay as a cheap approximation of e^-x.
// With smoothTime 0.3 and deltaTime 0.03, omega is 6.67, x is 0.2 and decay is 0.819; from rest at
// 0 towards 10, the step returns about 0.17 and leaves a velocity of about 10.9. The caller must
// pass the same velocity variable on the next step.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::fmax(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  Vector3 temp = (velocity + change * omega) * deltaTime;
  // temp already holds the old velocity's share, so it has to be computed before this line
  // overwrites velocity.
  velocity = (velocity - temp * omega) * decay;
  Vector3 output = target + (change + temp) * decay;
  // No overshoot: once past the target, stop there.
  if (Vector3::Dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = deltaTime > 0.0f ? (output - target) / deltaTime : Vector3::Zero();
  }
  return output;
}

engine::Camera* CameraService::Camera() const {
  camerabounds3d::CameraBounds3d* rig = WorldCamera();
  return rig ? rig->CurrentCamera() : nullptr;
}

void CameraService::Initialize() {
  if (auto* rig = WorldCamera()) rig->Initialize();
}

void CameraService::Dispose() {
  if (auto* rig = WorldCamera()) rig->Dispose();
}

// While an element is locked on, the rig's own Tick is skipped so that the two don't both move the
// camera. Once the element is destroyed, control falls back to the rig, but its event
// subscriptions return only with Unlock.
void CameraService::Tick(float deltaTime) {
  if (engine::GameObject* element = _elementLockedOn.Get(); element && !element->IsDestroyed()) {
    FocusOnWorldPointSmooth(element->GetTransform().Position(), deltaTime);
    return;
  }
  if (auto* rig = WorldCamera()) rig->Tick(deltaTime);
}

void CameraService::SetLimits(engine::GameObject* lower, engine::GameObject* upper) {
  auto* rig = WorldCamera();
  if (!rig) return;
  rig->lowerBound = lower;
  rig->upperBound = upper;
  // Both bounds are in place before the camera is repositioned, so it is never fitted to one new
  // and one old limit.
  rig->RepositionCamera();
}

// The callback shares ownership of the task, so the move can complete it even if the caller drops
// the result. Without a rig the task comes back already failed, never null.
GameTaskPtr CameraService::CenterOn(Vector3 point, float duration) {
  GameTaskPtr task = GameTask::Create();
  auto* rig = WorldCamera();
  if (!rig) {
    task->Fail("no world camera");
    return task;
  }
  rig->MoveCamera(point, duration, [task] { task->Complete(); });
  return task;
}

// Only the target is clamped to 0..1: the OutBack easing runs past it before settling, so
// ApplyZoom can receive values slightly beyond the target. Without a zoom component the tween
// still runs, from 1, but applies nothing.
void CameraService::ZoomTo(float zoomFactor, float duration) {
  float target = engine::math::Clamp01(zoomFactor);
  auto* zoom = WorldCameraZoom();
  float start = 1.0f;
  if (zoom) {
    start = zoom->ZoomFactor();
  } else {
    engine::Log::Error("WorldCameraZoom is null.");
  }
  // Ends the previous tween so that two never write the zoom at once. The start value was read
  // from the live zoom, so a new request continues from where the old one had got to.
  zoomTween_.Kill();
  // The tween can outlive the zoom component, so each step looks it up again through this weak
  // reference.
  engine::WeakRef<camerabounds3d::CameraBounds3dZoom> zoomRef(zoom);
  zoomTween_ = engine::tween::FromTo<float>(start, target, duration, [zoomRef](float value) {
                 if (auto* z = zoomRef.Get()) z->ApplyZoom(value);
               }).SetEase(engine::tween::eEase::OutBack);
}

void CameraService::CenterOnPoint(Vector3 point, float zoom, float duration) {
  CenterOn(point, duration);
  ZoomTo(zoom, duration);
}

// Centres with the point shifted on screen. Disabled stops this overload alone; the two-argument
// CenterOn, ZoomTo and CenterOnPoint don't look at it.
void CameraService::CenterOn(Vector3 point, float zoomFactor, float verticalOffset, float duration) {
  if (Disabled) return;
  // The offset is measured at the zoom the camera will end on, since the ground distance covered
  // by half the screen changes with zoom.
  Vector3 offset = CalculatePositionOffset(zoomFactor, verticalOffset);
  CenterOn(point + offset, duration);
  ZoomTo(zoomFactor, duration);
}

void CameraService::Lock() {
  if (auto* rig = WorldCamera()) rig->UnsubscribeToEvents();
}

// A null element still unsubscribes the rig from its events, but Tick then keeps running the rig
// because there is nothing to follow.
void CameraService::LockOnElement(engine::GameObject* element) {
  Lock();
  _elementLockedOn = element;
}

void CameraService::Unlock() {
  if (auto* rig = WorldCamera()) rig->SubscribeToEvents();
  _elementLockedOn.Reset();
}

// Casts a ray through the viewport point and intersects it with the rig's plane. Without a rig or
// camera the result is the zero vector, which callers can't tell from a real hit at the origin.
Vector3 CameraService::ViewportToWorldPoint(Vector2 viewport) const {
  auto* rig = WorldCamera();
  engine::Camera* camera = Camera();
  if (!rig || !camera) return {};
  return core::MathExtra::GetPointInPlane(camera->ViewportPointToRay(viewport), rig->plane);
}

void CameraService::HideCamera() {
  if (engine::Camera* camera = Camera()) camera->SetEnabled(false);
}

void CameraService::ShowCamera() {
  if (engine::Camera* camera = Camera()) camera->SetEnabled(true);
}

float CameraService::ZoomFactor() const {
  auto* zoom = WorldCameraZoom();
  return zoom ? zoom->ZoomFactor() : 0.0f;
}

void CameraService::SetZoomFactor(float value) {
  if (auto* zoom = WorldCameraZoom()) zoom->ApplyZoom(value);
}

// Applies the wanted zoom, measures the ground from the top edge to the centre of the screen, then
// restores the old zoom, all within one call. The result points from the top towards the centre:
// with 10 units between them and a fraction of 0.2, it is 2 units long.
Vector3 CameraService::CalculatePositionOffset(float desiredZoomFactor, float fraction) {
  float remembered = ZoomFactor();
  SetZoomFactor(desiredZoomFactor);
  Vector3 top = ViewportToWorldPoint({0.5f, 1.0f});
  Vector3 middle = ViewportToWorldPoint({0.5f, 0.5f});
  SetZoomFactor(remembered);
  float distance = Vector3::Distance(top, middle);
  // Avoids dividing by zero when both points coincide, as they do when there is no rig and both
  // come back as zero.
  Vector3 direction = distance <= 0.00001f ? Vector3::Zero() : (middle - top) / distance;
  return direction * distance * fraction;
}

// Shifts the camera by the gap between the wanted point and the ground now at the screen centre,
// then lets the rig correct the result. If the centre shows (10,0,5), the camera is at (10,20,-5)
// and the point is (13,0,5), the position before correction is (13,20,-5).
Vector3 CameraService::GetCameraTargetPosition(Vector3 point) {
  auto* rig = WorldCamera();
  if (!rig) return point;
  Vector3 g = rig->GroundPoint(rig->ScreenCentre());
  return rig->GetCorrectedCameraPosition(point - g + rig->CameraPosition());
}

void CameraService::FocusOnWorldPointSmooth(Vector3 point, float deltaTime) {
  engine::Camera* camera = Camera();
  if (!camera) return;
  Vector3 t = GetCameraTargetPosition(point);
  Vector3 flat{point.x - t.x, 0.0f, point.z - t.z};
  float length = flat.Length();
  Vector3 d = length <= 0.00001f ? Vector3::Zero() : flat / length;
  // Slides the goal horizontally along the line from the camera to the point, by an amount that
  // depends on the point's height. At height 0 the factor is -4, so the camera stays 4 units
  // further back; at height 5 it is +2, so it moves 2 units closer.
  Vector3 goal = t + d * (ZOOM_POINT_FACTOR + Y_OBJECT_FACTOR * point.y);
  engine::Transform& transform = camera->GetTransform();
  transform.SetPosition(SmoothDamp(transform.Position(), goal, _smoothDampVelocity, _smoothDampTime, deltaTime));
}

void CameraAction::FinishWhenDone(const GameTaskPtr& move) {
  std::weak_ptr<bool> alive = alive_;
  move->OnDone([this, alive](const GameTask&) {
    // The weak pointer expires with the action, so it must be tested before IsActive, which
    // already uses this.
    if (!alive.expired() && IsActive()) Finish();
  });
}

void CenterCameraOnElement::Bind(engine::fsm::ActionBinder& binder) {
  binder.Bind("SceneObject", SceneObject);
  binder.Bind("Duration", Duration);
}

// Finishes at once when there is nothing to centre on, because otherwise the graph would wait in
// this state for a move that never starts.
void CenterCameraOnElement::CenterOnElement() {
  engine::GameObject* object = SceneObject.Get().Get();
  if (!_cameraService || !object) {
    Finish();
    return;
  }
  FinishWhenDone(_cameraService->CenterOn(object->GetTransform().Position(), Duration.Get()));
}

void CenterCameraOnPoint::Bind(engine::fsm::ActionBinder& binder) {
  binder.Bind("FocusPoint", FocusPoint);
  binder.Bind("Duration", Duration);
}

void CenterCameraOnPoint::CenterOnPoint() {
  if (!_cameraService) {
    Finish();
    return;
  }
  FinishWhenDone(_cameraService->CenterOn(FocusPoint.Get(), Duration.Get()));
}

void LockCamera::OnEnter() {
  if (_cameraService) _cameraService->Lock();
  Finish();
}

void LockCameraOnElement::OnEnter() {
  if (_cameraService) _cameraService->LockOnElement(SceneObject.Get().Get());
  Finish();
}

void UnlockCameraFromSceneElement::OnEnter() {
  if (_cameraService) _cameraService->Unlock();
  Finish();
}

void CameraModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // The factory captures copies of the references rather than this, so it doesn't depend on the
  // installer when the service is created later.
  auto rig = worldCamera;
  auto zoom = worldCameraZoom;
  container.Bind<ICameraService, CameraService>().FromMethod(
      [rig, zoom](engine::Injector&) { return std::make_unique<CameraService>(rig.Get(), zoom.Get()); });
}

}  // namespace zentaro::cameramanager

namespace zentaro::vexmoor::camera::domain {

using camerabounds3d::CameraBounds3dZoom;
using camerabounds3d::CameraInsideVolume3d;

// One missing transform replaces all four with the rig's own planes, so given and default planes
// are never mixed.
void VexmoorCameraSystem::SetVolumePlanesFromTransforms(const std::array<engine::GameObject*, 4>& transforms) {
  CameraInsideVolume3d* rig = WorldCamera_.Get();
  if (!rig) return;
  for (engine::GameObject* t : transforms)
    if (!t) {
      SetDefaultVolumePlanes();
      return;
    }
  rig->SetVolumePlanesFromTransforms(transforms);
}

void VexmoorCameraSystem::SetDefaultVolumePlanes() {
  CameraInsideVolume3d* rig = WorldCamera_.Get();
  if (!rig) return;
  // The order must stay left, right, bottom, top, as in the array callers pass.
  rig->SetVolumePlanesFromTransforms(
      {rig->leftPlane.Get(), rig->rightPlane.Get(), rig->bottomPlane.Get(), rig->topPlane.Get()});
}

CameraInsideVolume3d* VexmoorCameraDomainInstaller::worldCamera = nullptr;
CameraBounds3dZoom* VexmoorCameraDomainInstaller::worldCameraZoom = nullptr;

// Wraps the static pointers in weak references when the bindings are made; changing the statics
// afterwards doesn't affect this container.
void VexmoorCameraDomainInstaller::InstallBindings(engine::DiContainer& container) {
  engine::WeakRef<CameraInsideVolume3d> rig(worldCamera);
  engine::WeakRef<CameraBounds3dZoom> zoom(worldCameraZoom);
  container.Bind<VexmoorCameraSystem, IVexmoorCameraSystem, cameramanager::ICameraService>().FromMethod(
      [rig, zoom](engine::Injector&) { return std::make_unique<VexmoorCameraSystem>(rig.Get(), zoom.Get()); });
}

void BindGameCameraService(engine::DiContainer& container) {
  container.Bind<game::IGameCameraService>().FromMethod([](engine::Injector& in) -> std::unique_ptr<GameCameraService> {
    // The facade keeps a reference to the resolved service, which therefore has to outlive it.
    auto* camera = in.Resolve<cameramanager::ICameraService>();
    return camera ? std::make_unique<GameCameraService>(*camera) : nullptr;
  });
}

// Install takes only the installer's type, so the components travel through static fields that
// must be filled first.
void VexmoorCameraModuleInstaller::InstallBindings(engine::DiContainer& container) {
  VexmoorCameraDomainInstaller::worldCamera = _worldCamera.Get();
  VexmoorCameraDomainInstaller::worldCameraZoom = _worldCameraZoom.Get();
  container.Install<VexmoorCameraDomainInstaller>();
}

namespace {
// Shared by both rig types. The current values of Axis and planeDistance survive when their keys
// are absent.
void ReadRigFields(camerabounds3d::CameraBounds3d& c, const engine::FieldReader& f) {
  c.Axis = static_cast<camerabounds3d::CameraBounds3d::enumAxis>(f.Get<int>("Axis", static_cast<int>(c.Axis)));
  c._remoteAudioListener = f.Object("_remoteAudioListener");
  f.Read("_checkEngineUIItself", c._checkEngineUIItself);
  f.Read("InertiaReductionForce", c.InertiaReductionForce);
  f.Read("Distance", c.Distance);
  if (f.Has("planeDistance")) c.plane.distance = f.Get<float>("planeDistance");
  c.lowerBound = f.Object("lowerBound");
  c.upperBound = f.Object("upperBound");
}
}  // namespace

void RegisterCameraComponents(engine::ComponentRegistry& registry) {
  registry.Register<camerabounds3d::CameraBounds3d>("CameraBounds3d", ReadRigFields);
  registry.Register<CameraInsideVolume3d>("CameraInsideVolume3d", [](CameraInsideVolume3d& c, const engine::FieldReader& f) {
    ReadRigFields(c, f);
    c.leftPlane = f.Object("leftPlane");
    c.rightPlane = f.Object("rightPlane");
    c.topPlane = f.Object("topPlane");
    c.bottomPlane = f.Object("bottomPlane");
  });
  registry.Register<CameraBounds3dZoom>("CameraBounds3dZoom", [](CameraBounds3dZoom& z, const engine::FieldReader& f) {
    f.Read("ReducePinchFactor", z.ReducePinchFactor);
    f.Read("maximumZoom", z.maximumZoom);
    f.Read("minimumZoom", z.minimumZoom);
    if (f.Has("_cameraBounds3d")) z._cameraBounds3d = f.Ref<camerabounds3d::CameraBounds3d>("_cameraBounds3d");
  });
  registry.Register<VexmoorCameraModuleInstaller>(
      "VexmoorCameraModuleInstaller", [](VexmoorCameraModuleInstaller& i, const engine::FieldReader& f) {
        i._worldCamera = f.Ref<CameraInsideVolume3d>("_worldCamera");
        i._worldCameraZoom = f.Ref<CameraBounds3dZoom>("_worldCameraZoom");
      });
  // Actions go into the default action registry, not the component registry passed in.
  auto& actions = engine::fsm::ActionRegistry::Default();
  actions.Register<cameramanager::CenterCameraOnElement>("CenterCameraOnElement");
  actions.Register<cameramanager::CenterCameraOnPoint>("CenterCameraOnPoint");
  actions.Register<cameramanager::LockCamera>("LockCamera");
  actions.Register<cameramanager::LockCameraOnElement>("LockCameraOnElement");
  actions.Register<cameramanager::UnlockCameraFromSceneElement>("UnlockCameraFromSceneElement");
}

}  // namespace zentaro::vexmoor::camera::domain
