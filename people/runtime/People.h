#pragma once
// The people runtime: people are controllers with an integer id and a model made from a
// people template; while in the world a person borrows a pooled view that walks, animates
// and runs the person's behaviour machine. The registry creates, finds, ticks and removes
// people by id. Nothing of it is saved: ids start at 1 with every run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "people/fsm/Fsm.h"
#include "people/runtime/SubControllers.h"
#include "platform/di/DiContainer.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace zentaro::walk {
class UnitWalkController;
class UnitWalkSystem;
}  // namespace zentaro::walk

namespace zentaro::people {

class PeopleController;

class PeopleConstants {
 public:
  static constexpr const char* WORKER_STATIC_CONTROLLER_TYPE = "worker";
  static constexpr const char* WORKER_CREATION_ID = "WORKER";
  static constexpr const char* DETECTIVE_STATIC_CONTROLLER_TYPE = "detective";
  static constexpr const char* DETECTIVE_CREATION_ID = "DETECTIVE";
  static constexpr const char* PEOPLE_ID_VARIABLE = "PeopleId";
};

// A people template.
class PeopleStaticModel {
 public:
  virtual ~PeopleStaticModel() = default;
  std::string id;
  // The name of a people type: picks the views pool and the visual models.
  std::string type;
};

class PeopleModel {
 public:
  PeopleModel(int id, std::shared_ptr<const PeopleStaticModel> templateModel)
      : id(id), _template(std::move(templateModel)) {}
  virtual ~PeopleModel() = default;
  // Null for a model made without a template (the package's default factory allows it).
  const PeopleStaticModel* Template() const { return _template.get(); }
  const std::shared_ptr<const PeopleStaticModel>& TemplatePtr() const { return _template; }

  const int id;

 private:
  std::shared_ptr<const PeopleStaticModel> _template;
};

// A person's pooled scene view; also the walking unit of its walk controller.
class IPeopleView : public walk::INavigationUnit {
 public:
  virtual ~IPeopleView() = default;
  virtual fsm::IFsm* Fsm() = 0;
  virtual walk::UnitWalkController* Walk() = 0;
  virtual engine::Animator* Animator() = 0;
  virtual void Initialize(walk::UnitWalkSystem* walkSystem) = 0;
  virtual void Dispose() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void ListenToNavigationEvents(walk::INavigationEventsListener* listener) = 0;
  virtual void StopListeningToNavigationEvents() = 0;
  virtual void ListenToAnimationEvents(IPeopleAnimationEventsListener* listener) = 0;
  virtual void StopListeningToAnimationEvents() = 0;
};

namespace Secondary {

class IPeopleStaticModelsService {
 public:
  virtual ~IPeopleStaticModelsService() = default;
  virtual std::shared_ptr<PeopleStaticModel> FindPeopleStaticModel(const std::string& id) = 0;
};

class IPeopleModelFactory {
 public:
  virtual ~IPeopleModelFactory() = default;
  virtual std::unique_ptr<PeopleModel> CreateModel(int id, const std::string& templateId) = 0;
};

class IPeopleControllerFactory {
 public:
  virtual ~IPeopleControllerFactory() = default;
  // Null when no controller fits the model.
  virtual std::unique_ptr<PeopleController> CreateController(std::unique_ptr<PeopleModel> model) = 0;
};

class IPeopleViewsPoolService {
 public:
  virtual ~IPeopleViewsPoolService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // Null when no view can be given.
  virtual IPeopleView* Spawn(const std::string& peopleType) = 0;
  virtual void Despawn(IPeopleView* view) = 0;
};

}  // namespace Secondary

using Secondary::IPeopleViewsPoolService;

// The base of every person.
class PeopleController : public fsm::IFsmReference, public engine::IInjectable {
 public:
  using NavigationFactory = engine::Factory<PeopleNavigationSubController, PeopleController*>;
  using AnimationFactory = engine::Factory<PeopleAnimationSubController, PeopleController*>;
  using TimedJobFactory = engine::Factory<PeopleTimedJobSubController, PeopleController*>;

  PeopleController() = default;
  explicit PeopleController(std::unique_ptr<PeopleModel> model) { SetModel(std::move(model)); }
  ~PeopleController() override;
  PeopleController(const PeopleController&) = delete;
  PeopleController& operator=(const PeopleController&) = delete;

  void Inject(engine::Injector& injector) override;

  PeopleModel* Model() const { return _model.get(); }
  // Keeps a first model; a second one is refused and logged.
  virtual void SetModel(std::unique_ptr<PeopleModel> model);
  int Id() const { return _model ? _model->id : 0; }

  IPeopleView* BaseView() const { return _baseView; }
  fsm::IFsm* Fsm() const { return _baseView ? _baseView->Fsm() : nullptr; }
  PeopleNavigationSubController* Navigation() const { return _navigation.get(); }
  PeopleAnimationSubController* Animation() const { return _animation.get(); }
  PeopleTimedJobSubController* TimedJob() const { return _timedJob.get(); }
  walk::UnitWalkSystem* WalkSystem() const { return _walkSystem; }

  void Initialize();
  void Dispose();
  void SpawnInWorld();
  void DespawnFromWorld();
  void Tick(float deltaTime);
  void SendEvent(const std::string& eventName);
  // A text variable the machine (and every machine below it) gets at each spawn, before it is
  // enabled, so its start state can read it.
  void SetMachineStringOnSpawn(const std::string& name, const std::string& value);

 protected:
  virtual void TickInternal(float deltaTime) { (void)deltaTime; }
  virtual void InitializeInternal() {}
  virtual void DisposeInternal() {}
  virtual void SpawnInWorldInternal() {}
  virtual void DespawnFromWorldInternal() {}
  virtual void InitializeViewInternal(IPeopleView* view) { (void)view; }
  virtual void DisposeViewInternal(IPeopleView* view) { (void)view; }

 private:
  std::unique_ptr<PeopleModel> _model;
  IPeopleViewsPoolService* _viewsPool = nullptr;
  walk::UnitWalkSystem* _walkSystem = nullptr;
  NavigationFactory* _navigationFactory = nullptr;
  AnimationFactory* _animationFactory = nullptr;
  TimedJobFactory* _timedJobFactory = nullptr;
  void Retire();

  IPeopleView* _baseView = nullptr;
  std::vector<std::pair<std::string, std::string>> _spawnStrings;
  std::vector<std::shared_ptr<void>> _retired;
  std::unique_ptr<PeopleNavigationSubController> _navigation;
  std::unique_ptr<PeopleAnimationSubController> _animation;
  std::unique_ptr<PeopleTimedJobSubController> _timedJob;
};

namespace Primary {

class IPeopleSystem {
 public:
  virtual ~IPeopleSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual int GenerateUniqueId() = 0;
  // Null on failure.
  virtual PeopleController* Spawn(int id, const std::string& templateId) = 0;
  virtual void Despawn(int id) = 0;
  virtual PeopleController* Find(int id) = 0;
  virtual std::vector<PeopleController*> Find(const std::function<bool(PeopleController&)>& filter) = 0;
  virtual PeopleController* FindFirst(const std::function<bool(PeopleController&)>& filter) = 0;
};

}  // namespace Primary

using Primary::IPeopleSystem;

class PeopleSystem final : public IPeopleSystem {
 public:
  PeopleSystem(Secondary::IPeopleModelFactory* modelFactory, Secondary::IPeopleControllerFactory* controllerFactory,
               IPeopleViewsPoolService* viewsPoolService)
      : _modelFactory(modelFactory), _controllerFactory(controllerFactory), _viewsPoolService(viewsPoolService) {}
  explicit PeopleSystem(engine::Injector& injector)
      : PeopleSystem(injector.TryResolve<Secondary::IPeopleModelFactory>(),
                     injector.TryResolve<Secondary::IPeopleControllerFactory>(),
                     injector.TryResolve<IPeopleViewsPoolService>()) {}

  void Initialize() override;
  void Dispose() override;
  void Tick(float deltaTime) override;
  int GenerateUniqueId() override { return LastGeneratedId + 1; }
  PeopleController* Spawn(int id, const std::string& templateId) override;
  void Despawn(int id) override;
  PeopleController* Find(int id) override;
  std::vector<PeopleController*> Find(const std::function<bool(PeopleController&)>& filter) override;
  PeopleController* FindFirst(const std::function<bool(PeopleController&)>& filter) override;
  size_t Count() const;

  int LastGeneratedId = 0;

 private:
  struct Entry {
    int id = 0;
    std::unique_ptr<PeopleController> controller;  // null: a hole left by a removal
  };
  Entry* FindEntry(int id);

  Secondary::IPeopleModelFactory* _modelFactory;
  Secondary::IPeopleControllerFactory* _controllerFactory;
  IPeopleViewsPoolService* _viewsPoolService;
  // Registry order: a person added after a removal takes the place of the last one removed.
  std::vector<Entry> _peopleInScene;
  std::vector<size_t> _holes;
  // Removed people are freed at the next tick, when no call of theirs can still be running.
  std::vector<std::unique_ptr<PeopleController>> _removed;
  int _ticking = 0;
  struct Ticked {
    size_t slot;
    PeopleController* controller;
  };
  std::vector<Ticked> _snapshot;
};

// Binds IPeopleSystem and the three sub-controller factories.
class PeopleModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::people
