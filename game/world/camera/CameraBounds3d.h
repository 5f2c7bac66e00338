#pragma once
// The touch camera rig: one finger drags the ground (the point first touched stays under the
// finger), a release lets the camera glide on, automatic moves take it to a world point, and
// after every movement it keeps its distance from the ground point under the screen centre
// and is pushed back inside its bounds. The base rig is bounded by two corner markers,
// CameraInsideVolume3d by four planes. CameraBounds3dZoom scales the distance (or the
// orthographic size) with a two-finger pinch.
#include <array>
#include <functional>
#include <vector>

#include "platform/input/TouchInput.h"
#include "platform/math/Vector.h"
#include "platform/physics/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace zentaro::camerabounds3d {

class CameraBounds3d : public engine::Component {
 public:
  enum class enumStatus { NONE = 0, SWIPE = 1, INTERTIA = 2, AUTOMOVE = 3 };
  enum eSide : int { None = 0, Left = 1, Right = 2, Up = 4, Down = 8 };
  enum class enumAxis { BOTH = 0, HORIZONTAL = 1, VERTICAL = 2 };

  static constexpr int kSearchSteps = 150;
  static constexpr int kHalvings = 20;

  ~CameraBounds3d() override;

  enumStatus _status = enumStatus::NONE;
  enumAxis Axis = enumAxis::BOTH;
  engine::WeakRef<engine::GameObject> _remoteAudioListener;
  bool _checkEngineUIItself = false;
  float InertiaReductionForce = 2.5f;
  std::array<engine::Vector2, 2> _touch2D{};
  std::array<engine::Vector3, 2> _touch3D{};
  engine::Plane plane{{0.0f, 1.0f, 0.0f}, 0.0f};
  engine::Vector3 horizontalAxis{1.0f, 0.0f, 0.0f};
  engine::Vector3 verticalAxis{0.0f, 0.0f, 1.0f};
  float Distance = 7.0f;
  engine::Vector3 _targetPosition;
  engine::Vector3 _lastMove;
  engine::WeakRef<engine::GameObject> lowerBound;
  engine::WeakRef<engine::GameObject> upperBound;
  bool _lastSwipeStartOk = false;

  engine::Camera* CurrentCamera() const { return _currentCamera.Get(); }
  void SetCurrentCamera(engine::Camera* camera) { _currentCamera = camera; }
  bool ListeningEvents() const { return listeningEvents_; }
  bool IsInitialized() const { return isInitialized_; }
  // The gesture source; the default pointer unless a test gives another.
  void SetInput(engine::input::TouchInput* input) { input_ = input; }
  engine::input::TouchInput& Input() const { return input_ ? *input_ : engine::input::TouchInput::Default(); }

  void Initialize();
  void Dispose();
  void SubscribeToEvents();
  void UnsubscribeToEvents();
  void Tick(float dt);
  void MoveCamera(engine::Vector3 target, float timeTransition, std::function<void()> onFinishMovement);
  void MoveTween(engine::Vector3 target, float timeTransition, bool applyAxisLimitation,
                 std::function<void()> onFinishMovement);
  void ApplyMovement(engine::Vector2 delta);
  void SetNewDistance(float distance);
  engine::Vector3 SetCameraPosition(engine::Vector3 pos);
  engine::Vector3 GetCorrectedCameraPosition(engine::Vector3 pos);
  void RepositionCamera();
  bool IsValidPosition(bool testX, bool testY);
  engine::Vector3 GetProjectedViewportPoint(engine::Vector2 viewport) const;
  void StopInertia() { _status = enumStatus::NONE; }
  void RefreshCameraAxis();
  // The eSide flags of the bounds the view crosses.
  virtual int RefreshBounds();

  // Gesture handlers, public so that a test can drive them with made-up gestures.
  void OnSwipeStart(const engine::input::Gesture& gesture);
  void OnSwipe(const engine::input::Gesture& gesture);
  void OnSwipeEnd(const engine::input::Gesture& gesture);

  engine::Vector3 CameraPosition() const;
  // The ground point under a screen point, on `plane`.
  engine::Vector3 GroundPoint(engine::Vector2 screenPoint) const;
  engine::Vector2 ScreenCentre() const;

 protected:
  virtual void InitializeInternal() {}
  virtual void DisposeInternal() {}
  void OnDestroy() override;

  std::vector<engine::Plane> _volumePlanes;

 private:
  void IteratePosition(engine::Vector3 start, engine::Vector3 direction, bool testX, bool testY);
  bool Invalid(int flags, bool testX, bool testY) const;

  engine::WeakRef<engine::Camera> _currentCamera;
  engine::input::TouchInput* input_ = nullptr;
  std::vector<int> subscriptions_;
  engine::tween::Tween moveTween_;
  bool listeningEvents_ = false;
  bool isInitialized_ = false;
};

// The rig bounded by four planes through scene transforms.
class CameraInsideVolume3d : public CameraBounds3d {
 public:
  static constexpr int LEFT = 0;
  static constexpr int RIGHT = 1;
  static constexpr int DOWN = 2;
  static constexpr int UP = 3;

  engine::WeakRef<engine::GameObject> leftPlane;
  engine::WeakRef<engine::GameObject> rightPlane;
  engine::WeakRef<engine::GameObject> topPlane;
  engine::WeakRef<engine::GameObject> bottomPlane;

  // Flags the sides whose plane the camera itself is outside of.
  int RefreshBounds() override;
  void SetVolumePlanes(const std::vector<engine::Plane>& planes) { _volumePlanes = planes; }
  // Left, right, bottom, top; each normal points out of the allowed volume.
  void SetVolumePlanesFromTransforms(const std::array<engine::GameObject*, 4>& transforms);
  const std::vector<engine::Plane>& VolumePlanes() const { return _volumePlanes; }

 protected:
  void InitializeInternal() override;
};

class CameraBounds3dZoom : public engine::Component {
 public:
  ~CameraBounds3dZoom() override;

  float ReducePinchFactor = 7500.0f;
  engine::WeakRef<CameraBounds3d> _cameraBounds3d;
  float maximumZoom = 1.2f;
  float minimumZoom = 0.8f;

  // 0 at the closest, 1 at the farthest.
  float ZoomFactor() const { return (_currentZoom - minimumZoom) / (maximumZoom - minimumZoom); }
  float CurrentZoom() const { return _currentZoom; }
  void SetInput(engine::input::TouchInput* input) { input_ = input; }
  engine::input::TouchInput& Input() const { return input_ ? *input_ : engine::input::TouchInput::Default(); }

  // What the component does when it is switched on and off; the scene switches it on at start.
  void OnEnable();
  void OnDisable() override;
  void EnableZoom();
  void DisableZoom();
  bool ApplyNewZoomFactor(float delta);
  void ApplyZoomFactor(float zoom);
  void ApplyZoomFactorPerspective(float zoom);
  void ApplyZoomFactorOrthographic(float zoom);
  // A normalised factor like ZoomFactor.
  void ApplyZoom(float factor);
  void ApplyZoomTween(float factor, float duration);

  void OnPinch(const engine::input::Gesture& gesture);
  void OnPinchEnd(const engine::input::Gesture& gesture);
  void OnPinchIn(const engine::input::Gesture& gesture);
  void OnPinchOut(const engine::input::Gesture& gesture);

 protected:
  void Start() override { OnEnable(); }
  void OnDestroy() override;

 private:
  bool LimitsDiffer() const { return maximumZoom != minimumZoom; }

  engine::WeakRef<engine::Camera> _currentCamera;
  float _originalDistance = 0.0f;
  float _originalOrthoSize = 0.0f;
  bool _listeningEvents = false;
  float _currentZoom = 1.0f;
  bool _initialized = false;
  bool _wasCameraMovementEnabled = false;
  engine::input::TouchInput* input_ = nullptr;
  std::vector<int> subscriptions_;
};

}  // namespace zentaro::camerabounds3d
