/*
 * Turns swipes, scripted moves and pinches into camera positions that keep a set distance to the
 * ground and are pushed back inside the bounds. The swipe handlers only move _targetPosition and
 * set _status; Tick then carries the camera there or lets it glide, while MoveTween drives the
 * camera's transform itself. These paths place the camera with SetCameraPosition and then call
 * RepositionCamera, which tries out real positions against the virtual RefreshBounds.
 * CameraBounds3dZoom uses the same pair after changing the rig's Distance, and takes the swipes
 * away from the rig during a pinch.
 */
#include "game/world/camera/CameraBounds3d.h"

#include <cmath>

#include "kernel/util/MathExtra.h"
#include "platform/scene/Transform.h"

namespace zentaro::camerabounds3d {

using engine::Vector2;
using engine::Vector3;
using engine::input::eGesture;
using engine::input::Gesture;

namespace {
// Drops the height and scales the rest to length 1: (0, -0.7, 0.7) becomes (0, 0, 1). A vector
// pointing straight up or down has nothing left and gives zero instead of a division by almost
// nothing.
Vector3 FlatNormalized(Vector3 v) {
  v.y = 0.0f;
  float length = v.Length();
  return length <= 0.00001f ? Vector3::Zero() : v / length;
}
}  // namespace

CameraBounds3d::~CameraBounds3d() {
  // The handlers capture this, so no subscription may outlive the rig; after OnDestroy the list is
  // already empty.
  for (int id : subscriptions_) Input().Unsubscribe(id);
}

void CameraBounds3d::OnDestroy() {
  UnsubscribeToEvents();
  moveTween_.Kill();
}

Vector3 CameraBounds3d::CameraPosition() const {
  engine::Camera* camera = CurrentCamera();
  return camera ? camera->GetTransform().Position() : (HasGameObject() ? GetTransform().Position() : Vector3());
}

Vector2 CameraBounds3d::ScreenCentre() const {
  engine::Camera* camera = CurrentCamera();
  if (!camera) return {};
  return {static_cast<float>(camera->pixelWidth / 2), static_cast<float>(camera->pixelHeight / 2)};
}

Vector3 CameraBounds3d::GroundPoint(Vector2 screenPoint) const {
  engine::Camera* camera = CurrentCamera();
  if (!camera) return {};
  return core::MathExtra::GetPointInPlane(*camera, screenPoint, plane);
}

void CameraBounds3d::Initialize() {
  if (isInitialized_) return;
  isInitialized_ = true;
  // The camera has to be found first, as the target position below is read from it. One given
  // earlier through SetCurrentCamera is kept.
  if (!CurrentCamera() && HasGameObject()) _currentCamera = GetGameObject().GetComponent<engine::Camera>();
  _targetPosition = CameraPosition();
  RefreshCameraAxis();
  SubscribeToEvents();
  InitializeInternal();
}

void CameraBounds3d::Dispose() {
  // Clearing the flag lets a later Initialize run in full again.
  isInitialized_ = false;
  DisposeInternal();
  UnsubscribeToEvents();
}

void CameraBounds3d::SubscribeToEvents() {
  // MoveCamera and the zoom component both switch the swipes off and on, so a repeated call must
  // not add a second set of handlers.
  if (listeningEvents_) return;
  engine::input::TouchInput& input = Input();
  subscriptions_.push_back(input.Subscribe(eGesture::SwipeStart, [this](const Gesture& g) { OnSwipeStart(g); }));
  subscriptions_.push_back(input.Subscribe(eGesture::Swipe, [this](const Gesture& g) { OnSwipe(g); }));
  subscriptions_.push_back(input.Subscribe(eGesture::SwipeEnd, [this](const Gesture& g) { OnSwipeEnd(g); }));
  listeningEvents_ = true;
}

void CameraBounds3d::UnsubscribeToEvents() {
  for (int id : subscriptions_) Input().Unsubscribe(id);
  subscriptions_.clear();
  listeningEvents_ = false;
}

void CameraBounds3d::OnSwipeStart(const Gesture& gesture) {
  if (!CurrentCamera()) return;
  if (_checkEngineUIItself && Input().IsPointerOverUi(gesture.position)) {
    // OnSwipe checks this flag, so the Swipe events that follow a touch on the UI leave the camera
    // alone.
    _lastSwipeStartOk = false;
    return;
  }
  _lastSwipeStartOk = true;
  _targetPosition = CameraPosition();
  _status = enumStatus::SWIPE;
  _touch2D[0] = gesture.startPosition;
  // _touch2D[0] holds the start position, so this call applies the stretch between the first touch
  // and the present position at once.
  OnSwipe(gesture);
}

void CameraBounds3d::OnSwipe(const Gesture& gesture) {
  if (!_lastSwipeStartOk || !CurrentCamera() || Input().TouchCount() > 1) return;
  _touch2D[1] = gesture.position;
  _touch3D[0] = GroundPoint(_touch2D[0]);
  _touch3D[1] = GroundPoint(_touch2D[1]);
  // The target moves against the finger: dragging the ground from x = 2 to x = 5 lowers the
  // target's x by 3, which makes the ground follow the finger.
  Vector3 delta = _touch3D[1] - _touch3D[0];
  if (Axis == enumAxis::VERTICAL) delta.x = 0.0f;
  if (Axis == enumAxis::HORIZONTAL) delta.y = 0.0f;
  // The next event measures from here; otherwise the earlier part of the drag would be subtracted
  // again.
  _touch2D[0] = _touch2D[1];
  _targetPosition -= delta;
}

void CameraBounds3d::OnSwipeEnd(const Gesture&) { _status = enumStatus::INTERTIA; }

void CameraBounds3d::Tick(float dt) {
  switch (_status) {
    case enumStatus::SWIPE:
    case enumStatus::AUTOMOVE: {
      Vector3 p = CameraPosition();
      // The share of the remaining way covered in this tick: a quarter at dt = 1/60. The clamp
      // keeps a long frame (1/15 s or more) from overshooting the target.
      float t = engine::math::Clamp01(15.0f * dt);
      Vector3 next = p + (_targetPosition - p) * t;
      // Kept so that the glide can go on with the last step once the status turns to INTERTIA.
      _lastMove = next - p;
      SetCameraPosition(next);
      RepositionCamera();
      if (_status == enumStatus::AUTOMOVE && Vector3::Distance(_targetPosition, CameraPosition()) < 0.1f)
        _status = enumStatus::INTERTIA;
      break;
    }
    case enumStatus::INTERTIA: {
      SetCameraPosition(CameraPosition() + _lastMove);
      float t = engine::math::Clamp01(InertiaReductionForce * dt);
      // With the default force of 2.5 and dt = 1/60 the step loses about 4% a tick; below 0.001
      // the glide ends.
      _lastMove = _lastMove * (1.0f - t);
      if (_lastMove.Length() < 0.001f) _status = enumStatus::NONE;
      RepositionCamera();
      break;
    }
    case enumStatus::NONE:
      break;
  }
  // Runs in every status, so the listener also follows moves that the tween makes while the status
  // is NONE.
  if (engine::GameObject* listener = _remoteAudioListener.Get())
    listener->GetTransform().SetPosition(GetProjectedViewportPoint({0.5f, 0.5f}));
}

void CameraBounds3d::MoveCamera(Vector3 target, float timeTransition, std::function<void()> onFinishMovement) {
  bool wasListening = listeningEvents_;
  // Stops Tick from steering, and the swipes from setting a new target, while the tween owns the
  // camera.
  _status = enumStatus::NONE;
  UnsubscribeToEvents();
  MoveTween(target, timeTransition, true, [this, wasListening, onFinishMovement = std::move(onFinishMovement)] {
    // Swipes come back only if they were on before the move, so a rig whose swipes were switched
    // off stays that way.
    if (wasListening) SubscribeToEvents();
    if (onFinishMovement) onFinishMovement();
  });
}

void CameraBounds3d::MoveTween(Vector3 target, float timeTransition, bool applyAxisLimitation,
                               std::function<void()> onFinishMovement) {
  engine::Camera* camera = CurrentCamera();
  // Shifts the camera by the gap between the point and the ground now at the screen centre. With
  // the centre on (0, 0, 0) and the point at (3, 0, 2), the camera moves by (3, 0, 2) and is then
  // set to its distance.
  auto aimAt = [this](Vector3 point) {
    Vector3 g = GroundPoint(ScreenCentre());
    return GetCorrectedCameraPosition(point - g + CameraPosition());
  };
  _targetPosition = aimAt(target);
  if (applyAxisLimitation && Axis != enumAxis::BOTH && camera) {
    // To freeze one axis, the target is taken to the screen, its coordinate on that axis is
    // replaced by the screen centre's, and the result is brought back to the ground and aimed at
    // anew.
    Vector3 s = camera->WorldToScreenPoint(target);
    Vector2 screen{s.x, s.y};
    if (Axis == enumAxis::VERTICAL) screen.x = static_cast<float>(camera->pixelWidth / 2);
    if (Axis == enumAxis::HORIZONTAL) screen.y = static_cast<float>(camera->pixelHeight / 2);
    _targetPosition = aimAt(GroundPoint(screen));
  }
  // An older tween would go on writing to the same transform.
  moveTween_.Kill();
  if (timeTransition != 0.0f && camera) {
    // The tween's functions hold this and a raw transform pointer, so the link reports whether
    // both the rig and the camera are still alive.
    engine::WeakRef<CameraBounds3d> self(this);
    engine::Transform* transform = &camera->GetTransform();
    engine::WeakRef<engine::Camera> cameraRef(camera);
    moveTween_ = engine::tween::To<Vector3>([transform] { return transform->Position(); },
                                            [transform](Vector3 p) { transform->SetPosition(p); }, _targetPosition,
                                            timeTransition)
                     .SetEase(engine::tween::eEase::OutQuad)
                     .SetTarget(this)
                     .SetLink([self, cameraRef] { return self.Alive() && cameraRef.Alive(); })
                     .OnUpdate([this] {
                       // The tween writes a straight path between two positions; each update sets
                       // the distance again and pushes the view back inside the bounds.
                       SetCameraPosition(CameraPosition());
                       RepositionCamera();
                     })
                     .OnComplete([onFinishMovement = std::move(onFinishMovement)] {
                       if (onFinishMovement) onFinishMovement();
                     });
    return;
  }
  SetCameraPosition(_targetPosition);
  RepositionCamera();
  if (onFinishMovement) onFinishMovement();
}

void CameraBounds3d::ApplyMovement(Vector2 delta) {
  // The delta is in world units along the two ground axes and is subtracted, as with a drag. The
  // camera doesn't jump: AUTOMOVE leaves the way there to Tick.
  _targetPosition = GetCorrectedCameraPosition(CameraPosition() - horizontalAxis * delta.x - verticalAxis * delta.y);
  _status = enumStatus::AUTOMOVE;
}

void CameraBounds3d::SetNewDistance(float distance) {
  Distance = distance;
  // Passing the present position in slides the camera along its line of sight until the new
  // distance holds.
  SetCameraPosition(CameraPosition());
  RepositionCamera();
}

// Puts the camera at pos, finds the ground point under the screen centre from there, and moves the
// camera along the line between them until it is Distance away. Looking straight down from (0, 10,
// 0) at ground height 0 with Distance 7, it ends at (0, 7, 0). The transform must be set before
// GroundPoint, which reads the camera as it stands.
Vector3 CameraBounds3d::SetCameraPosition(Vector3 pos) {
  engine::Camera* camera = CurrentCamera();
  if (!camera) return pos;
  engine::Transform& transform = camera->GetTransform();
  transform.SetPosition(pos);
  Vector3 g = GroundPoint(ScreenCentre());
  Vector3 offset = pos - g;
  float length = offset.Length();
  Vector3 u = length <= 0.00001f ? Vector3::Zero() : offset / length;
  transform.SetPosition(g + u * Distance);
  return transform.Position();
}

// Works out where SetCameraPosition would end by really moving the camera, then puts it back, so
// the caller sees no movement.
Vector3 CameraBounds3d::GetCorrectedCameraPosition(Vector3 pos) {
  engine::Camera* camera = CurrentCamera();
  if (!camera) return pos;
  Vector3 before = camera->GetTransform().Position();
  Vector3 corrected = SetCameraPosition(pos);
  camera->GetTransform().SetPosition(before);
  return corrected;
}

bool CameraBounds3d::Invalid(int flags, bool testX, bool testY) const {
  if (testX && (flags & (Left | Right))) return true;
  if (testY && (flags & (Up | Down))) return true;
  return false;
}

bool CameraBounds3d::IsValidPosition(bool testX, bool testY) { return !Invalid(RefreshBounds(), testX, testY); }

void CameraBounds3d::RepositionCamera() {
  if (!CurrentCamera()) return;
  // Read once for both axes. Each flagged side pushes the camera the opposite way, and only the
  // tested axis has to become valid, so a breach on the other one can't block the search.
  int flags = RefreshBounds();
  if (Axis == enumAxis::BOTH || Axis == enumAxis::HORIZONTAL) {
    if (flags & Left) IteratePosition(CameraPosition(), horizontalAxis, true, false);
    if (flags & Right) IteratePosition(CameraPosition(), -horizontalAxis, true, false);
  }
  if (Axis == enumAxis::BOTH || Axis == enumAxis::VERTICAL) {
    if (flags & Down) IteratePosition(CameraPosition(), verticalAxis, false, true);
    if (flags & Up) IteratePosition(CameraPosition(), -verticalAxis, false, true);
  }
}

// Finds the nearest valid place along direction. It walks in whole units, up to 149 from the
// start, then halves the stretch between the start and the first valid step. If positions are
// valid from 2.3 units on, step 3 is found first, and the halvings try 1.5, 2.25 and 2.625 and
// close in on 2.3.
void CameraBounds3d::IteratePosition(Vector3 start, Vector3 direction, bool testX, bool testY) {
  Vector3 kept = CameraPosition();
  // Testing moves the camera, because the bounds are judged from its real state. Whoever uses this
  // must set the final position afterwards.
  auto valid = [&](Vector3 trial) {
    SetCameraPosition(trial);
    return !Invalid(RefreshBounds(), testX, testY);
  };
  bool found = false;
  Vector3 b;
  for (int i = 0; i < kSearchSteps; ++i) {
    b = start + direction * static_cast<float>(i);
    if (valid(b)) {
      found = true;
      break;
    }
  }
  if (!found) {
    // No step was valid, for instance because the direction is zero or the bounds are too narrow
    // for the view, so the camera goes back to where it stood.
    CurrentCamera()->GetTransform().SetPosition(kept);
    return;
  }
  // Kept starts at the first valid step rather than at the start, so a bound that lies
  // exactly on a step (where no midpoint can be valid) still ends inside.
  Vector3 a = start;
  kept = b;
  for (int i = 0; i < kHalvings; ++i) {
    Vector3 m = (a + b) * 0.5f;
    // The end b stays valid and a is the side still to be searched, so the position kept at the
    // end has passed the test.
    if (!valid(m)) {
      a = m;
    } else {
      b = m;
      kept = m;
    }
  }
  SetCameraPosition(kept);
}

Vector3 CameraBounds3d::GetProjectedViewportPoint(Vector2 viewport) const {
  engine::Camera* camera = CurrentCamera();
  if (!camera) return {};
  return core::MathExtra::GetPointInPlane(camera->ViewportPointToRay(viewport), plane);
}

void CameraBounds3d::RefreshCameraAxis() {
  if (!HasGameObject()) return;
  // Read from the rig's own transform, not the camera's. ApplyMovement and RepositionCamera rely
  // on these axes, so they need a refresh after the rig is turned.
  horizontalAxis = FlatNormalized(GetTransform().Right());
  verticalAxis = FlatNormalized(GetTransform().Forward());
}

int CameraBounds3d::RefreshBounds() {
  engine::GameObject* lower = lowerBound.Get();
  engine::GameObject* upper = upperBound.Get();
  engine::Camera* camera = CurrentCamera();
  // With a marker or the camera gone no side is flagged, and the rig moves without bounds.
  if (!lower || !upper || !camera) return None;
  auto frustum = camera->FrustumPlanes();
  _volumePlanes.assign(frustum.begin(), frustum.end());
  Vector3 low = lower->GetTransform().Position();
  Vector3 high = upper->GetTransform().Position();
  int flags = None;
  // A corner marker on the positive side of a frustum plane means the view reaches past it. The
  // lower marker limits left and down, the upper one right and up.
  if (frustum[0].GetSide(low)) flags |= Left;
  if (frustum[2].GetSide(low)) flags |= Down;
  if (frustum[1].GetSide(high)) flags |= Right;
  if (frustum[3].GetSide(high)) flags |= Up;
  return flags;
}

void CameraInsideVolume3d::InitializeInternal() {
  SetVolumePlanesFromTransforms({leftPlane.Get(), rightPlane.Get(), bottomPlane.Get(), topPlane.Get()});
}

void CameraInsideVolume3d::SetVolumePlanesFromTransforms(const std::array<engine::GameObject*, 4>& t) {
  // One absent transform leaves the planes as they were, rather than a half-filled set.
  for (engine::GameObject* object : t)
    if (!object) return;
  std::vector<engine::Plane> planes(4);
  // The normals point outwards: a left transform at x = -10 whose right is +x gives the normal
  // (-1, 0, 0), so a camera at x = -12 lies on the positive side and is flagged Left.
  planes[LEFT] = engine::Plane::Through(-t[0]->GetTransform().Right(), t[0]->GetTransform().Position());
  planes[RIGHT] = engine::Plane::Through(t[1]->GetTransform().Right(), t[1]->GetTransform().Position());
  planes[DOWN] = engine::Plane::Through(-t[2]->GetTransform().Forward(), t[2]->GetTransform().Position());
  planes[UP] = engine::Plane::Through(t[3]->GetTransform().Forward(), t[3]->GetTransform().Position());
  _volumePlanes = std::move(planes);
}

int CameraInsideVolume3d::RefreshBounds() {
  // Until four planes are set the camera is unbounded. They are the limits themselves here,
  // whereas the base rig refills the same vector with the view's frustum.
  if (_volumePlanes.size() < 4) return None;
  Vector3 p = CameraPosition();
  int flags = None;
  if (_volumePlanes[LEFT].GetSide(p)) flags |= Left;
  if (_volumePlanes[DOWN].GetSide(p)) flags |= Down;
  if (_volumePlanes[RIGHT].GetSide(p)) flags |= Right;
  if (_volumePlanes[UP].GetSide(p)) flags |= Up;
  return flags;
}

CameraBounds3dZoom::~CameraBounds3dZoom() {
  for (int id : subscriptions_) Input().Unsubscribe(id);
}

void CameraBounds3dZoom::OnDestroy() {
  for (int id : subscriptions_) Input().Unsubscribe(id);
  subscriptions_.clear();
  _listeningEvents = false;
}

void CameraBounds3dZoom::OnEnable() {
  // The original distance and size are taken once. Taking them again after a zoom would make later
  // factors multiply an already scaled value.
  if (!_initialized) {
    _initialized = true;
    _currentZoom = 1.0f;
    if (HasGameObject()) {
      _currentCamera = GetGameObject().GetComponent<engine::Camera>();
      if (!_cameraBounds3d.Get()) _cameraBounds3d = GetGameObject().GetComponent<CameraBounds3d>();
    }
    if (CameraBounds3d* rig = _cameraBounds3d.Get()) _originalDistance = rig->Distance;
    if (engine::Camera* camera = _currentCamera.Get()) _originalOrthoSize = camera->orthographicSize;
  }
  if (!_listeningEvents) EnableZoom();
}

void CameraBounds3dZoom::OnDisable() { DisableZoom(); }

void CameraBounds3dZoom::EnableZoom() {
  if (_listeningEvents) return;
  engine::input::TouchInput& input = Input();
  subscriptions_.push_back(input.Subscribe(eGesture::PinchIn, [this](const Gesture& g) { OnPinchIn(g); }));
  subscriptions_.push_back(input.Subscribe(eGesture::PinchOut, [this](const Gesture& g) { OnPinchOut(g); }));
  subscriptions_.push_back(input.Subscribe(eGesture::Pinch, [this](const Gesture& g) { OnPinch(g); }));
  subscriptions_.push_back(input.Subscribe(eGesture::PinchEnd, [this](const Gesture& g) { OnPinchEnd(g); }));
  _listeningEvents = true;
}

void CameraBounds3dZoom::DisableZoom() {
  if (!_listeningEvents) return;
  for (int id : subscriptions_) Input().Unsubscribe(id);
  subscriptions_.clear();
  _listeningEvents = false;
  // Ends a pinch that may be under way, so the rig gets its swipes back even though PinchEnd no
  // longer arrives.
  OnPinchEnd({});
}

void CameraBounds3dZoom::OnPinch(const Gesture&) {
  CameraBounds3d* rig = _cameraBounds3d.Get();
  // Only the first Pinch event gets past this check: once the rig has stopped listening, later
  // ones return here and the remembered flag stays true.
  if (!rig || !rig->ListeningEvents() || !LimitsDiffer()) return;
  _wasCameraMovementEnabled = true;
  rig->UnsubscribeToEvents();
}

void CameraBounds3dZoom::OnPinchEnd(const Gesture&) {
  CameraBounds3d* rig = _cameraBounds3d.Get();
  // A rig that wasn't listening before the pinch isn't switched on by its end.
  if (rig && _wasCameraMovementEnabled && LimitsDiffer()) rig->SubscribeToEvents();
  _wasCameraMovementEnabled = false;
}

void CameraBounds3dZoom::OnPinchIn(const Gesture& gesture) {
  if (!LimitsDiffer()) return;
  // Pinching in raises the zoom factor and so moves the camera away: with the default divisor a
  // deltaPinch of 150 adds 0.02.
  ApplyNewZoomFactor(gesture.deltaPinch / ReducePinchFactor);
}

void CameraBounds3dZoom::OnPinchOut(const Gesture& gesture) {
  if (!LimitsDiffer()) return;
  ApplyNewZoomFactor(-gesture.deltaPinch / ReducePinchFactor);
}

bool CameraBounds3dZoom::ApplyNewZoomFactor(float delta) {
  float zoom = _currentZoom + delta;
  // Only the limit in the direction of the change is applied: 1.19 + 0.02 stops at 1.2, while a
  // zoom of 0.5 set through ApplyZoomFactor grows to 0.6 on a delta of 0.1 instead of jumping to
  // 0.8.
  if (delta > 0.0f) {
    if (zoom > maximumZoom) zoom = maximumZoom;
  } else if (zoom < minimumZoom) {
    zoom = minimumZoom;
  }
  ApplyZoomFactor(zoom);
  return true;
}

// Takes the factor as given; the limits are the business of ApplyNewZoomFactor and ApplyZoom.
void CameraBounds3dZoom::ApplyZoomFactor(float zoom) {
  _currentZoom = zoom;
  engine::Camera* camera = _currentCamera.Get();
  if (camera && camera->orthographic) {
    ApplyZoomFactorOrthographic(zoom);
    return;
  }
  ApplyZoomFactorPerspective(zoom);
}

void CameraBounds3dZoom::ApplyZoomFactorPerspective(float zoom) {
  CameraBounds3d* rig = _cameraBounds3d.Get();
  if (!rig) return;
  // Always scaled from the original distance, so 7 at zoom 1.2 gives 8.4 however often it is
  // applied. A greater distance shows more ground, hence the bounds check that follows.
  rig->Distance = _originalDistance * zoom;
  rig->SetCameraPosition(rig->CameraPosition());
  rig->RepositionCamera();
}

void CameraBounds3dZoom::ApplyZoomFactorOrthographic(float zoom) {
  CameraBounds3d* rig = _cameraBounds3d.Get();
  // The rig's camera comes before the one found on this object, as the two may differ.
  engine::Camera* camera = rig && rig->CurrentCamera() ? rig->CurrentCamera() : _currentCamera.Get();
  if (camera) camera->orthographicSize = _originalOrthoSize * zoom;
}

void CameraBounds3dZoom::ApplyZoom(float factor) {
  // The reverse of ZoomFactor: with the default limits 0.5 gives 0.8 + 0.5 * 0.4 = 1.0. Values
  // outside 0..1 end at the nearer limit.
  ApplyZoomFactor(minimumZoom + engine::math::Clamp01(factor) * (maximumZoom - minimumZoom));
}

void CameraBounds3dZoom::ApplyZoomTween(float factor, float duration) {
  // The tween may outlast this component; the weak reference then turns its updates into nothing.
  // Both ends of the tween are normalised factors, not zoom values.
  engine::WeakRef<CameraBounds3dZoom> self(this);
  engine::tween::FromTo<float>(ZoomFactor(), factor, duration, [self](float value) {
    if (CameraBounds3dZoom* zoom = self.Get()) zoom->ApplyZoom(value);
  });
}

}  // namespace zentaro::camerabounds3d
