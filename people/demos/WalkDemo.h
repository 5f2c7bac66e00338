#pragma once
// The walk demonstration: units spawned from a template walk to random points of a square
// through the scene's waypoint graph, on a walk system of the demonstration's own. Keys:
// A spawns a unit, D removes the last, Space pauses or resumes the latest, 1 / 2 / 3 give it
// speed 1, 3 or 5. Its own scene (WalkDemo) runs it.
#include <memory>
#include <string>
#include <vector>

#include "people/walk/Walk.h"
#include "platform/di/DiContainer.h"
#include "platform/input/Keyboard.h"
#include "platform/navigation/PathFinderComponent.h"
#include "platform/random/Random.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"

namespace zentaro::walk::demo {

class WalkTestUnitController;

class WalkTestUnit : public engine::Component, public INavigationUnit {
 public:
  float movementSpeed = 1.0f;
  float rotationSpeed = 90.0f;
  // The unit's mesh: the first renderer on the object or below it unless the scene names one.
  engine::WeakRef<engine::Renderer> meshRenderer;

  engine::Vector3 Position() const override;
  void SetPosition(engine::Vector3 position) override;
  engine::Quaternion Rotation() const override;
  void SetRotation(engine::Quaternion rotation) override;
  float Speed() const override { return movementSpeed; }
  void SetSpeed(float speed) override { movementSpeed = speed; }
  float RotationSpeed() const override { return rotationSpeed; }
  bool IsMoving() const override { return _isMoving; }
  void SetIsMoving(bool moving) override { _isMoving = moving; }
  engine::Transform& Transform() override;
  // Made over the scene's path finder at the first call; null without one.
  engine::navigation::PathSeeker* PathfindingSeeker() override;

  engine::Renderer* MeshRenderer();

 protected:
  void OnDestroy() override;

 private:
  bool _isMoving = false;
  bool _seekerLookedFor = false;
  engine::WeakRef<engine::navigation::PathFinderComponent> _finder;
  std::unique_ptr<engine::navigation::PathSeeker> _seeker;
};

class WalkTestEventListener : public INavigationEventsListener {
 public:
  explicit WalkTestEventListener(WalkTestUnitController& controller) : _controller(&controller) {}
  void OnNavigationCompleted() override;
  void OnNavigationSegmentCompleted(engine::Vector3 directionNextPoint) override;
  void OnNavigationError(const std::string& errorMessage) override;

 private:
  WalkTestUnitController* _controller;
};

class WalkTestUnitController : public engine::Component, public engine::IInjectable {
 public:
  engine::WeakRef<WalkTestUnit> unit;
  bool faceSegmentSmoothed = true;
  bool useCurves = false;
  float widthMovement = 50.0f;
  float heightMovement = 50.0f;

  void Inject(engine::Injector& injector) override;
  void Initialize(UnitWalkSystem* walkSystem);
  void GoToRandomPoint();
  void TurnToward(engine::Vector3 direction);
  // Pauses the walk, or resumes it when paused.
  void Toggle();
  void ApplySpeed(float speed);
  void StopMoving();
  void Dispose();

  UnitWalkController* WalkController() const { return _walkController.get(); }
  WalkTestUnit* Unit() const { return unit.Get(); }
  // Where the unit is going; the origin before its first walk.
  engine::Vector3 Target() const { return _target; }
  int Completed() const { return _completed; }
  void CountCompleted() { ++_completed; }
  // After a navigation error: a new random point on the next update.
  void RetryNextFrame();

 protected:
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  engine::IRandom& Random() const;

  engine::IRandom* _random = nullptr;
  std::unique_ptr<WalkTestEventListener> _listener;
  std::unique_ptr<UnitWalkController> _walkController;
  engine::Vector3 _target{};
  int _completed = 0;
  bool _retry = false;
};

class WalkDemoController : public engine::Component {
 public:
  // Resource path of the unit template (an object with a WalkTestUnitController).
  std::string unitTemplate;
  engine::WeakRef<engine::GameObject> container;
  // Kept from the scene; nothing reads it.
  int initialUnitCount = 0;
  // Seconds of game time between two "#WalkDemo# " lines on where the units are; 0: none.
  float reportEvery = 0.0f;

  UnitWalkSystem& WalkSystem() { return _walkSystem; }
  std::vector<WalkTestUnitController*> Units() const;
  WalkTestUnitController* Latest() const { return _latest.Get(); }
  void Spawn();
  void Despawn();
  // The keys read; the default ones unless a test gives others.
  void SetKeys(engine::input::Keyboard& keys) { _keys = &keys; }

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  void Report();

  UnitWalkSystem _walkSystem;
  std::vector<engine::WeakRef<WalkTestUnitController>> _units;
  engine::WeakRef<WalkTestUnitController> _latest;
  engine::input::Keyboard* _keys = &engine::input::Keyboard::Default();
  double _sinceReport = 0;
  int _spawned = 0;
};

// Binds one UnitWalkSystem for the scene.
class WalkTestInstaller : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "WalkDemoController", "WalkTestUnitController", "WalkTestUnit", "WalkTestInstaller".
void RegisterWalkDemo(engine::ComponentRegistry& registry);

}  // namespace zentaro::walk::demo
