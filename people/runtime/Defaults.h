#pragma once
// The people package's defaults for games without people classes of their own: a plain
// view, factories of plain models and controllers, and one views pool for every type.
#include <memory>
#include <string>

#include "kernel/pools/Pools.h"
#include "people/runtime/People.h"
#include "people/walk/Walk.h"
#include "platform/navigation/PathFinderComponent.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
}

namespace zentaro::people::Secondary {

// What every pooled people view does alike: it is its walk controller's unit and listener
// and passes the walk's events to its person's navigation.
class PeopleViewBase : public engine::Component, public IPeopleView, public walk::INavigationEventsListener {
 public:
  walk::UnitWalkController* Walk() override { return _walk.get(); }
  void ListenToNavigationEvents(walk::INavigationEventsListener* listener) override { _navigationListener = listener; }
  void StopListeningToNavigationEvents() override { _navigationListener = nullptr; }
  void ListenToAnimationEvents(IPeopleAnimationEventsListener* listener) override { _animationListener = listener; }
  void StopListeningToAnimationEvents() override { _animationListener = nullptr; }

  engine::Vector3 Position() const override;
  void SetPosition(engine::Vector3 position) override;
  engine::Quaternion Rotation() const override;
  void SetRotation(engine::Quaternion rotation) override;
  float Speed() const override { return movementSpeed; }
  void SetSpeed(float speed) override { movementSpeed = speed; }
  float RotationSpeed() const override { return rotationSpeed; }
  engine::Transform& Transform() override { return GetTransform(); }
  engine::navigation::PathSeeker* PathfindingSeeker() override { return _seeker.get(); }

  void OnNavigationCompleted() override;
  void OnNavigationSegmentCompleted(engine::Vector3 directionNextPoint) override;
  void OnNavigationError(const std::string& errorMessage) override;

  float movementSpeed = 2.0f;
  float rotationSpeed = 180.0f;

 protected:
  // The scene's path finder as this view's requester, and the walk controller (made once).
  void InitializeWalk(walk::UnitWalkSystem* walkSystem);
  void OnDestroy() override;

  walk::INavigationEventsListener* _navigationListener = nullptr;
  IPeopleAnimationEventsListener* _animationListener = nullptr;

 private:
  std::unique_ptr<engine::navigation::PathSeeker> _seeker;
  engine::WeakRef<engine::navigation::PathFinderComponent> _finder;
  std::unique_ptr<walk::UnitWalkController> _walk;
};

class PeopleDefaultView final : public PeopleViewBase {
 public:
  fsm::IFsm* Fsm() override { return _fsm.Get() ? _fsmInterface : nullptr; }
  engine::Animator* Animator() override { return _animator.Get(); }
  void Initialize(walk::UnitWalkSystem* walkSystem) override;
  void Dispose() override {}
  void Show() override { GetGameObject().SetActive(true); }
  void Hide() override { GetGameObject().SetActive(false); }
  bool IsMoving() const override;
  void SetIsMoving(bool moving) override;

 private:
  engine::WeakRef<engine::Component> _fsm;
  fsm::IFsm* _fsmInterface = nullptr;
  engine::WeakRef<engine::Animator> _animator;
};

class PeopleControllerDefaultFactory final : public IPeopleControllerFactory {
 public:
  explicit PeopleControllerDefaultFactory(engine::Injector& injector) : _container(&injector.Container()) {}
  std::unique_ptr<PeopleController> CreateController(std::unique_ptr<PeopleModel> model) override;

 private:
  engine::DiContainer* _container;
};

class PeopleModelDefaultFactory final : public IPeopleModelFactory {
 public:
  explicit PeopleModelDefaultFactory(engine::Injector& injector)
      : _staticModelsService(injector.TryResolve<IPeopleStaticModelsService>()) {}
  std::unique_ptr<PeopleModel> CreateModel(int id, const std::string& templateId) override;

 private:
  IPeopleStaticModelsService* _staticModelsService;
};

class PeopleViewsPoolDefaultService final : public IPeopleViewsPoolService {
 public:
  // The template makes one view under the given parent; ten are made at once.
  PeopleViewsPoolDefaultService(core::PoolObjectTemplate viewTemplate, engine::Scene& scene,
                                engine::DiContainer* container);
  void Initialize() override {}
  void Dispose() override;
  // The type is ignored: one pool for every type.
  IPeopleView* Spawn(const std::string& peopleType) override;
  void Despawn(IPeopleView* view) override;

 private:
  std::unique_ptr<core::InternalPool<PeopleDefaultView>> _pool;
};

}  // namespace zentaro::people::Secondary
