/*
 * Spawns units from a template and keeps them walking between random points. The demonstration
 * controller owns the walk system and hands its address to each unit it spawns; the unit's own
 * controller then builds a listener and a walk controller that work with it. Navigation events
 * come back through the listener, which starts the next walk, turns the unit or asks for a retry,
 * so a walk that ends leads to another. An update handles the keys first and then ends the walk
 * job, processes its events and starts the next job. The walk system must outlive the units that
 * were given it.
 */
#include "people/demos/WalkDemo.h"

#include <fmt/format.h>

#include "people/demos/DemoColours.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

namespace zentaro::walk::demo {

namespace {
constexpr const char* kTag = "#WalkDemo# ";

// The ground position for the log, without the height: (12.34, 7, -5) becomes "(12.3, -5.0)".
std::string Flat(engine::Vector3 p) { return fmt::format("({:.1f}, {:.1f})", p.x, p.z); }
}  // namespace

// ---- unit ----

engine::Vector3 WalkTestUnit::Position() const { return GetTransform().Position(); }
void WalkTestUnit::SetPosition(engine::Vector3 position) { GetTransform().SetPosition(position); }
engine::Quaternion WalkTestUnit::Rotation() const { return GetTransform().Rotation(); }
void WalkTestUnit::SetRotation(engine::Quaternion rotation) { GetTransform().SetRotation(rotation); }
engine::Transform& WalkTestUnit::Transform() { return GetTransform(); }

// The flag is set before the search, so a scene without a path finder is searched once and a
// finder added later is not noticed. The seeker is built over the finder's own object, so null is
// returned as soon as the finder is gone, even though the seeker still exists.
engine::navigation::PathSeeker* WalkTestUnit::PathfindingSeeker() {
  if (!_seekerLookedFor) {
    _seekerLookedFor = true;
    auto* finder = GetSceneManager().FindObjectOfType<engine::navigation::PathFinderComponent>();
    _finder = engine::WeakRef<engine::navigation::PathFinderComponent>(finder);
    if (finder) _seeker = std::make_unique<engine::navigation::PathSeeker>(finder->Finder());
  }
  return _finder.Get() ? _seeker.get() : nullptr;
}

// The result is kept in the public field. While there is none, every call searches again.
engine::Renderer* WalkTestUnit::MeshRenderer() {
  if (!meshRenderer.Get())
    meshRenderer = engine::WeakRef<engine::Renderer>(GetGameObject().GetComponentInChildren<engine::Renderer>(true));
  return meshRenderer.Get();
}

void WalkTestUnit::OnDestroy() {
  // Every object of the scene is still there during OnDestroy, the path finder too.
  if (_seeker && _finder.Get()) _seeker->CancelCurrentRequest();
}

// ---- listener ----

void WalkTestEventListener::OnNavigationCompleted() {
  // Counted before the next walk starts, and the log line too comes first, because GoToRandomPoint
  // replaces the target and begins a new request.
  _controller->CountCompleted();
  if (WalkTestUnit* unit = _controller->Unit())
    engine::Log::Info(std::string(kTag) + _controller->GetGameObject().Name() + " reached " + Flat(unit->Position()));
  _controller->GoToRandomPoint();
}

void WalkTestEventListener::OnNavigationSegmentCompleted(engine::Vector3 directionNextPoint) {
  _controller->TurnToward(directionNextPoint);
}

void WalkTestEventListener::OnNavigationError(const std::string& errorMessage) {
  engine::Log::Error("Navigation error -> " + errorMessage);
  // Only a flag is set here, since this call may come from inside the very request that failed.
  _controller->RetryNextFrame();
}

// ---- unit controller ----

void WalkTestUnitController::Inject(engine::Injector& injector) { _random = injector.TryResolve<engine::IRandom>(); }

// Without an injected generator the demonstrations' shared fallback is used, so callers need no
// null check.
engine::IRandom& WalkTestUnitController::Random() const { return _random ? *_random : zentaro::demo::FallbackRandom(); }

// Must run before the unit can walk: until then there is no walk controller, and GoToRandomPoint,
// Toggle and ApplySpeed do nothing. A second call puts the unit back at the origin and repaints it
// but keeps the existing listener and walk controller, so a later change of useCurves has no
// effect on them.
void WalkTestUnitController::Initialize(UnitWalkSystem* walkSystem) {
  if (!unit.Get()) unit = engine::WeakRef<WalkTestUnit>(GetGameObject().GetComponent<WalkTestUnit>());
  WalkTestUnit* walker = unit.Get();
  if (!walker) {
    engine::Log::Error(std::string(kTag) + GetGameObject().Name() + " has no WalkTestUnit");
    return;
  }
  walker->SetPosition(engine::Vector3{});
  walker->PathfindingSeeker();
  if (engine::Renderer* renderer = walker->MeshRenderer()) zentaro::demo::PaintRandomColour(*renderer, Random());
  // Made before the walk controller, which is given its raw pointer. OnDestroy releases the two in
  // the opposite order for the same reason.
  if (!_listener) _listener = std::make_unique<WalkTestEventListener>(*this);
  if (!_walkController)
    _walkController =
        std::make_unique<UnitWalkController>(walker->PathfindingSeeker(), walker, _listener.get(), useCurves);
  _walkController->Initialize(walkSystem);
  GoToRandomPoint();
}

// Drops the current walk and starts one to a new point at height 0. The two fields are half
// extents: with the default 50, x and z each fall between -50 and 50, an area 100 by 100 around
// the origin.
void WalkTestUnitController::GoToRandomPoint() {
  WalkTestUnit* walker = unit.Get();
  if (!walker || !_walkController) return;
  walker->SetIsMoving(false);
  _walkController->ForceStopWalk();
  // Raised after the forced stop, so the new walk begins with the flag set whatever the stop did
  // to it.
  walker->SetIsMoving(true);
  const float x = Random().Range(-widthMovement, widthMovement);
  const float z = Random().Range(-heightMovement, heightMovement);
  // Stored before the request, so that Target() already gives the new point to anything the
  // request calls.
  _target = engine::Vector3{x, 0.0f, z};
  _walkController->MoveWithPathfinding(walker->Position(), _target, "", "");
}

void WalkTestUnitController::RetryNextFrame() { _retry = true; }

void WalkTestUnitController::Update(float) {
  // A failed path is answered inside the request when there is no path finder: trying again
  // at once from the error would never return.
  if (!_retry) return;
  // Cleared before the new attempt, because that attempt can fail at once and set the flag again.
  // Clearing it afterwards would lose that retry and leave the unit standing.
  _retry = false;
  GoToRandomPoint();
}

void WalkTestUnitController::TurnToward(engine::Vector3 direction) {
  WalkTestUnit* walker = unit.Get();
  if (!walker) return;
  engine::Transform& transform = walker->Transform();
  // An earlier turn is ended first, or two tweens would write the same rotation. This happens
  // ahead of the early returns, so a call that goes no further leaves the unit at the angle it had
  // reached.
  engine::tween::KillTweensOf(&transform);
  const engine::Vector3 flat{direction.x, 0.0f, direction.z};
  // A segment with no horizontal part, such as (0, 2, 0), gives no heading to look along.
  if (flat.SqrLength() == 0.0f) return;
  const engine::Quaternion target = engine::Quaternion::LookRotation(flat, engine::Vector3::Up());
  if ((walker->Position() + flat).SqrLength() < 0.1f) return;
  if (!faceSegmentSmoothed) {
    transform.SetRotation(target);
    return;
  }
  const float angle = engine::Quaternion::Angle(transform.Rotation(), target);
  const float speed = walker->RotationSpeed();
  // The duration is the angle over the rotation speed: 45 degrees at the default 90 gives 0.5, and
  // a half turn gives 2. Linear easing keeps that rate even. A speed of zero or less gives a
  // duration of 0 instead of a division by zero.
  engine::tween::RotateTo(transform, target, speed > 0.0f ? angle / speed : 0.0f).SetEase(engine::tween::eEase::Linear);
}

void WalkTestUnitController::Toggle() {
  if (!_walkController) return;
  if (_walkController->IsPaused)
    _walkController->Resume();
  else
    _walkController->Pause();
}

void WalkTestUnitController::ApplySpeed(float speed) {
  if (_walkController) _walkController->ApplyNewSpeed(speed);
}

void WalkTestUnitController::StopMoving() {
  if (WalkTestUnit* walker = unit.Get()) walker->SetIsMoving(false);
  if (_walkController) _walkController->ForceStopWalk();
}

void WalkTestUnitController::Dispose() {
  _listener.reset();
  if (_walkController) _walkController->Dispose();
  _walkController.reset();
}

void WalkTestUnitController::OnDestroy() {
  // The walk controller lets go of its walk system and path requester while both are there.
  _walkController.reset();
  _listener.reset();
}

// ---- demonstration ----

void WalkDemoController::Start() {
  _units.clear();
  _walkSystem.Initialize(static_cast<float>(GetTime().TimeSinceStart()));
  engine::Log::Info(std::string(kTag) + "Walk system ready; A spawns a unit, D removes one");
}

// Leaves out references that no longer resolve and objects already marked destroyed, which can
// still resolve for a while. The order is that of spawning.
std::vector<WalkTestUnitController*> WalkDemoController::Units() const {
  std::vector<WalkTestUnitController*> out;
  for (const auto& ref : _units)
    if (WalkTestUnitController* unit = ref.Get(); unit && !unit->GetGameObject().IsDestroyed()) out.push_back(unit);
  return out;
}

void WalkDemoController::Spawn() {
  auto objectTemplate = GetEngine().GetResources().Load<engine::ObjectTemplate>(unitTemplate);
  if (!objectTemplate) {
    engine::Log::Error(std::string(kTag) + "No unit template at " + unitTemplate);
    return;
  }
  engine::GameObject* parent = container.Get() ? container.Get() : &GetGameObject();
  engine::GameObject* object = GetSceneManager().Instantiate(*objectTemplate, parent);
  WalkTestUnitController* unit = object ? object->GetComponent<WalkTestUnitController>() : nullptr;
  if (!unit) {
    engine::Log::Error(std::string(kTag) + "The template at " + unitTemplate + " has no WalkTestUnitController");
    // The copy is already in the scene here, so it is removed again or it would stay as an object
    // nobody tracks.
    if (object) object->Destroy();
    return;
  }
  // The number rises with each successful spawn and is not given back: two spawns, a removal and
  // another spawn leave Unit_1 and Unit_3. The name is set before Initialize, so messages logged
  // during it carry the name.
  object->SetName("Unit_" + std::to_string(++_spawned));
  _latest = engine::WeakRef<WalkTestUnitController>(unit);
  _units.push_back(_latest);
  unit->Initialize(&_walkSystem);
  engine::Log::Info(std::string(kTag) + object->Name() + " spawned, walking to " + Flat(unit->Target()));
}

// Takes the unit spawned last. Dead references at the end are dropped first, so the back of the
// list is a live one when it is read; dead ones further in stay until they reach the end.
void WalkDemoController::Despawn() {
  while (!_units.empty() && !_units.back().Get()) _units.pop_back();
  if (_units.empty()) return;
  WalkTestUnitController* unit = _units.back().Get();
  engine::Log::Info(std::string(kTag) + unit->GetGameObject().Name() + " removed");
  unit->GetGameObject().Destroy();
  _units.pop_back();
}

void WalkDemoController::Update(float deltaTime) {
  // When both keys go down in one frame, the spawn wins and the removal is skipped.
  if (_keys->GetKeyDown(engine::input::eKey::A)) {
    Spawn();
  } else if (_keys->GetKeyDown(engine::input::eKey::D)) {
    Despawn();
  }
  // This is the unit spawned last, not the last one still alive: once it is removed, Space and the
  // speed keys do nothing until another spawn.
  WalkTestUnitController* latest = _latest.Get();
  if (latest && latest->GetGameObject().IsDestroyed()) latest = nullptr;
  if (_keys->GetKeyDown(engine::input::eKey::Space) && latest)
    if (UnitWalkController* walk = latest->WalkController()) {
      if (walk->IsPaused)
        walk->Resume();
      else
        walk->Pause();
      engine::Log::Info(std::string(kTag) + latest->GetGameObject().Name() + (walk->IsPaused ? " paused" : " resumed"));
    }
  const std::pair<engine::input::eKey, float> speeds[] = {
      {engine::input::eKey::Alpha1, 1.0f}, {engine::input::eKey::Alpha2, 3.0f}, {engine::input::eKey::Alpha3, 5.0f}};
  // Keys pressed in the same frame apply in table order, so 1 and 3 together end at speed 5.
  for (const auto& [key, speed] : speeds)
    if (_keys->GetKeyDown(key) && latest)
      if (UnitWalkController* walk = latest->WalkController()) {
        walk->ApplyNewSpeed(speed);
        engine::Log::Info(fmt::format("{}{} speed {}", kTag, latest->GetGameObject().Name(), speed));
      }
  // The order matters: the job started in the previous update ends first, its events are processed
  // while no job is under way, and the next job then gets this frame's time.
  _walkSystem.EndJob();
  _walkSystem.ProcessEvents();
  _walkSystem.StartJob(deltaTime);
  if (reportEvery > 0.0f && (_sinceReport += deltaTime) >= reportEvery) {
    // Set to zero rather than reduced by the interval, so the excess is dropped: with an interval
    // of 2 and frames of 0.75, the report comes at 2.25 and counting restarts at 0.
    _sinceReport = 0;
    Report();
  }
}

// The total of walks covers the units still present, so it falls when one is removed.
void WalkDemoController::Report() {
  std::vector<WalkTestUnitController*> units = Units();
  int completed = 0;
  std::string where;
  for (WalkTestUnitController* unit : units) {
    completed += unit->Completed();
    // The length is tested before an entry is added, so the text may pass 160 by one entry. Units
    // beyond that are still counted in the total.
    if (where.size() > 160 || !unit->Unit()) continue;
    where += fmt::format("; {} {} -> {}", unit->GetGameObject().Name(), Flat(unit->Unit()->Position()),
                         Flat(unit->Target()));
  }
  engine::Log::Info(fmt::format("{}[{:.1f} s] {} units, {} walks done{}", kTag, GetTime().TimeSinceStart(),
                                units.size(), completed, where));
}

void WalkTestInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<UnitWalkSystem>().To<UnitWalkSystem>();
}

void RegisterWalkDemo(engine::ComponentRegistry& registry) {
  registry.Register<WalkDemoController>("WalkDemoController", [](WalkDemoController& c, const engine::FieldReader& f) {
    f.Read("unitTemplate", c.unitTemplate);
    c.container = f.Object("container");
    f.Read("initialUnitCount", c.initialUnitCount);
    f.Read("reportEvery", c.reportEvery);
  });
  registry.Register<WalkTestUnitController>(
      "WalkTestUnitController", [](WalkTestUnitController& c, const engine::FieldReader& f) {
        // Without this field the reference stays null, and Initialize takes the WalkTestUnit on
        // the controller's own object.
        if (f.Has("unit")) c.unit = f.Ref<WalkTestUnit>("unit");
        f.Read("faceSegmentSmoothed", c.faceSegmentSmoothed);
        f.Read("useCurves", c.useCurves);
        f.Read("widthMovement", c.widthMovement);
        f.Read("heightMovement", c.heightMovement);
      });
  registry.Register<WalkTestUnit>("WalkTestUnit", [](WalkTestUnit& u, const engine::FieldReader& f) {
    f.Read("movementSpeed", u.movementSpeed);
    f.Read("rotationSpeed", u.rotationSpeed);
    if (f.Has("meshRenderer")) u.meshRenderer = f.Ref<engine::Renderer>("meshRenderer");
  });
  registry.Register<WalkTestInstaller>("WalkTestInstaller");
}

}  // namespace zentaro::walk::demo
