#pragma once
// Lab workers: the people who stand at the workstations and process clues. A worker is a
// person of the people runtime (the record "WORKER_" + the lab's type) with a look suffix, the
// detective it serves and a ready flag.
#include <map>
#include <memory>
#include <string>

#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace engine {
class Animator;
}

namespace zentaro::vexmoor::workers {

namespace Secondary {

// What a worker needs of its person in the people runtime.
class IPeoplePerson {
 public:
  virtual ~IPeoplePerson() = default;
  virtual int Id() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void SpawnInWorld() = 0;
  virtual zones::Secondary::INavigation* Navigation() = 0;
  virtual zones::Secondary::IFsm* Fsm() = 0;
  // Shows the look whose template the suffix picks; false when the person has no view.
  virtual bool ShowVisual(const std::string& suffix) = 0;
  // The suffix of the look the person shows whenever it enters the world.
  virtual void SetVisualSuffix(const std::string& suffix) = 0;
  // A text variable given to the person's machine whenever it enters the world, before the
  // machine is enabled (the machine's start state may read it).
  virtual void SetMachineStringOnSpawn(const std::string& name, const std::string& value) = 0;
  virtual void PlayAnimation(const std::string& animationName) = 0;
  virtual void SetTrigger(const std::string& triggerName) = 0;
  // The animator the person's animations follow while set; null to stop.
  virtual void SetAnimatorForSyncAnimations(engine::Animator* animator) = 0;
};

class IPeopleGeneratorSystem {
 public:
  virtual ~IPeopleGeneratorSystem() = default;
  // A new person of that people record, owned by the people runtime; null when none was made.
  virtual IPeoplePerson* CreatePeople(const std::string& staticId) = 0;
};

// The detective a worker serves, as the worker sees it.
class IWorkerClientWrapper {
 public:
  virtual ~IWorkerClientWrapper() = default;
  virtual IPeoplePerson* ClientPeopleController() = 0;
  virtual void FreeCurrentSlot() = 0;
  virtual void ReceiveClues() = 0;
  virtual int CluesCount() = 0;
  // The client's clue alert moves over to the worker and follows it.
  virtual void MoveAlertAndFollow(IPeoplePerson& worker) = 0;
  virtual void PerformWaitingWorkerAnimation() = 0;
  virtual void StopFollowing() = 0;
  virtual void SetProcessingStateToAlert() = 0;
  virtual void SetProcessedStateToAlert() = 0;
};

class IWorkerClientWrapperFactory {
 public:
  virtual ~IWorkerClientWrapperFactory() = default;
  virtual std::unique_ptr<IWorkerClientWrapper> Create(int clientId) = 0;
};

}  // namespace Secondary

class WorkerModel {
 public:
  WorkerModel(int id, std::string staticId) : id(id), staticId(std::move(staticId)) {}
  const std::string& VisualSuffix() const { return _visualSuffix; }
  void SetVisualSuffix(std::string suffix) { _visualSuffix = std::move(suffix); }

  int id;
  std::string staticId;

 private:
  std::string _visualSuffix;
};

class IWorkerController {
 public:
  virtual ~IWorkerController() = default;
  virtual zones::Secondary::INavigation* Navigation() = 0;
  virtual zones::Secondary::IFsm* Fsm() = 0;
  virtual bool IsReadyToWork() const = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void SpawnInWorld() = 0;
  virtual void SetVisualSuffix(const std::string& visualSuffix) = 0;
  virtual void SetMachineStringOnSpawn(const std::string& name, const std::string& value) = 0;
  virtual void AssignWorkerClient(std::unique_ptr<Secondary::IWorkerClientWrapper> workerClient) = 0;
  virtual void GiveCluesToClient() = 0;
};

class WorkerController final : public IWorkerController {
 public:
  WorkerController(Secondary::IPeoplePerson& person, std::string staticId)
      : _person(person), _model(person.Id(), std::move(staticId)) {}

  // Called when the person's look is shown.
  void ShowVisual();

  zones::Secondary::INavigation* Navigation() override { return _person.Navigation(); }
  zones::Secondary::IFsm* Fsm() override { return _person.Fsm(); }
  bool IsReadyToWork() const override { return _readyToWork; }
  void Initialize() override { _person.Initialize(); }
  void Dispose() override { _person.Dispose(); }
  void SpawnInWorld() override { _person.SpawnInWorld(); }
  void SetVisualSuffix(const std::string& visualSuffix) override {
    _model.SetVisualSuffix(visualSuffix);
    _person.SetVisualSuffix(visualSuffix);
  }
  void SetMachineStringOnSpawn(const std::string& name, const std::string& value) override {
    _person.SetMachineStringOnSpawn(name, value);
  }
  void AssignWorkerClient(std::unique_ptr<Secondary::IWorkerClientWrapper> workerClient) override {
    _workerClient = std::move(workerClient);
  }
  void GiveCluesToClient() override;

  Secondary::IWorkerClientWrapper* WorkerClient() const { return _workerClient.get(); }
  const WorkerModel& Model() const { return _model; }
  void SetReadyToWork(bool ready) { _readyToWork = ready; }
  int Id() const { return _model.id; }
  Secondary::IPeoplePerson& Person() const { return _person; }

 private:
  Secondary::IPeoplePerson& _person;
  WorkerModel _model;
  std::unique_ptr<Secondary::IWorkerClientWrapper> _workerClient;
  bool _readyToWork = false;
};

class IWorkersSystem {
 public:
  virtual ~IWorkersSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // Null when the people runtime made no person.
  virtual IWorkerController* CreateWorker(const std::string& workerType) = 0;
  virtual IWorkerController* FindWorkerById(int id) = 0;
};

class WorkersSystem final : public IWorkersSystem {
 public:
  static constexpr const char* WORKER_CREATION_FORMAT = "{0}_{1}";

  explicit WorkersSystem(Secondary::IPeopleGeneratorSystem* peopleGeneratorSystem = nullptr)
      : _peopleGeneratorSystem(peopleGeneratorSystem) {}
  explicit WorkersSystem(engine::Injector& injector)
      : WorkersSystem(injector.TryResolve<Secondary::IPeopleGeneratorSystem>()) {}

  void InjectDependencies(Secondary::IPeopleGeneratorSystem* peopleGeneratorSystem) {
    _peopleGeneratorSystem = peopleGeneratorSystem;
  }
  void Initialize() override { _workers.clear(); }
  void Dispose() override { _workers.clear(); }
  IWorkerController* CreateWorker(const std::string& workerType) override;
  IWorkerController* FindWorkerById(int id) override;

 private:
  Secondary::IPeopleGeneratorSystem* _peopleGeneratorSystem;
  std::map<int, std::unique_ptr<WorkerController>> _workers;
};

class WorkersModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// The game root's workers facade: "GameWorkersService" of the game's services order.
void BindGameWorkersService(engine::DiContainer& container);

}  // namespace zentaro::vexmoor::workers
