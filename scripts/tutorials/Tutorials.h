/*
 * Runs tutorials as a chain: a start request passes a row of gates, the first tutorial to get
 * through becomes the active one, and completing it records its id and at once tries the rest in
 * order. The system and the controllers share the progress service: controllers write completed
 * ids to it and the system asks it before a start. A start needs Initialize, which fills the id
 * map and order, and Enable; Dispose undoes both, so the next game must call them again. Services
 * are looked up with TryResolve and checked before use, so an absent one drops its own effect.
 */
#pragma once
// The tutorials: tutorial objects under one repository object, each with a conditions
// component that says whether it may start now and whether it counts as done unplayed. The
// system starts one at a time (never before Enable), sweeps the ones to count as done, keeps
// the completed ids (saved as the "tutorials" record) and tells its listener of starts,
// finishes and the return to play, which gives the tap selection and the camera back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "game/root/GameServices.h"
#include "game/root/TutorialIds.h"
#include "kernel/json/Json.h"
#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "scripts/domain/Primary.h"
#include "server/economy/TutorialProgress.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::cameramanager {
class ICameraService;
}
namespace zentaro::core::save {
class ISaveService;
}
namespace zentaro::vexmoor::game {
class ISelectService;
}
namespace zentaro::vexmoor::analytics::usecases {
class TutorialAnalytics;
}

namespace zentaro::tutorial {

class ITutorialProgressService;
class TutorialConditions;

struct TutorialsPersistentData {
  std::map<std::string, int32_t> tutorialsSteps;
  // Complete adds an id once, at the end; a loaded list is taken as it stands.
  std::vector<std::string> completedTutorials;
  template <class M>
  static void Describe(M& m) {
    m.Field("tutorialsSteps", &TutorialsPersistentData::tutorialsSteps);
    m.Field("completedTutorials", &TutorialsPersistentData::completedTutorials);
  }
};

class ITutorialProgressService : public vexmoor::tutorials::Secondary::ITutorialProgressService {
 public:
  virtual void Complete(const std::string& tutorialId) = 0;
  bool IsCompleted(const std::string& tutorialId) override = 0;
  // Replaces the whole list instead of merging, so loading the section's empty default record
  // clears all progress.
  virtual void LoadPersistentData(const TutorialsPersistentData& data) = 0;
  virtual TutorialsPersistentData GeneratePersistentData() const = 0;
};

class TutorialProgressService final : public ITutorialProgressService {
 public:
  void Complete(const std::string& tutorialId) override;
  bool IsCompleted(const std::string& tutorialId) override;
  void LoadPersistentData(const TutorialsPersistentData& data) override;
  TutorialsPersistentData GeneratePersistentData() const override;
  const std::vector<std::string>& CompletedTutorials() const { return _completedTutorials; }

 private:
  std::vector<std::string> _completedTutorials;
};

class TutorialController : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void InjectDependencies(ITutorialProgressService* progressService) { _progressService = progressService; }

  // The id comes from the object's name and is the key for saved progress and for the system's
  // map, so renaming the object can detach it from earlier saves.
  std::string Id() const { return vexmoor::game::TutorialIdOf(GetGameObject().Name()); }
  bool IsCompleted() const;

  // Caches the conditions found on the same object. An override that doesn't call this leaves them
  // null, and the tutorial is then never started by the system nor swept as done.
  virtual void Initialize();
  virtual void Dispose();
  virtual void Event(const std::string& eventName) = 0;

  // Drops an existing subscription before making the new one, so calling it twice doesn't leave
  // handlers attached twice.
  void SubscribeToEvents();
  void UnSubscribeToEvents();
  // Subscribes and starts without telling the system: no gate is checked, no tutorial becomes
  // active and the listener hears nothing. The system makes the same two calls itself once it has
  // done those things.
  void StartTutorial();
  // Records the id and unsubscribes but leaves the system's active tutorial set; a running
  // tutorial has to end through CompleteActiveTutorial.
  void Complete();
  bool HasConditions() const { return _conditions != nullptr; }
  bool ShouldStart() const;
  bool ShouldBeCompleted() const;

  bool _disabledInEditor = false;

 protected:
  virtual void SubscribeToEventsInternal() {}
  // Called only while the subscribed flag is set, so it can rely on SubscribeToEventsInternal
  // having run first.
  virtual void UnSubscribeToEventsInternal() {}

 public:
  // Called by the system after it has made the tutorial active and reported the start.
  virtual void StartTutorialInternal() = 0;

 protected:
  ITutorialProgressService* _progressService = nullptr;
  bool _isSubscribedToEvents = false;
  TutorialConditions* _conditions = nullptr;
};

class TutorialConditions : public engine::Component {
 public:
  // Asked again for every uncompleted tutorial at each attempt that passes the first gates. With
  // ids A, B and C and none able to start, one TryStartAnyTutorial sweeps three times, so keep it
  // cheap and free of side effects.
  virtual bool ShouldBeCompleted() = 0;
  virtual bool ShouldStart() = 0;
};

class DefaultTutorialCondition final : public TutorialConditions {
 public:
  bool ShouldBeCompleted() override { return false; }
  bool ShouldStart() override { return true; }
};

class ITutorialControllerRepository {
 public:
  virtual ~ITutorialControllerRepository() = default;
  virtual std::vector<TutorialController*> GetTutorialControllers() = 0;
};

// The tutorials on its object and below it that are active, parent before children.
class DefaultTutorialControllerRepository final : public engine::Component,
                                                  public ITutorialControllerRepository,
                                                  public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  // The order returned here is the order in which tutorials are tried.
  std::vector<TutorialController*> GetTutorialControllers() override;
  // Editing-time help: the ids in order, each repeated one logged.
  std::vector<std::string> GetTutorialNames();
  // Each name becomes both identifier and value, as in TUTORIAL1 = "TUTORIAL1", so names must be
  // valid C++ identifiers and must not repeat.
  static std::string GenerateFileContent(const std::vector<std::string>& names);
  static bool CheckFileChanged(const std::string& path, const std::string& content);

  std::string savePath;
  std::string enumTemplate;
};

class ITutorialEventsListener {
 public:
  virtual ~ITutorialEventsListener() = default;
  virtual void OnTutorialStarted(TutorialController& tutorial) = 0;
  virtual void OnTutorialAutocompleted(TutorialController& tutorial) = 0;
  // Comes after the id is recorded and before the next tutorial is tried, so the save made here
  // already holds it.
  virtual void OnTutorialFinished(TutorialController& tutorial) = 0;
  // Sent only when a completion is not followed by another start; a refused first attempt doesn't
  // send it.
  virtual void OnReturnToGameplay() = 0;
};

class DefaultTutorialEventsListener final : public ITutorialEventsListener {
 public:
  explicit DefaultTutorialEventsListener(engine::Injector& injector);
  DefaultTutorialEventsListener(vexmoor::game::ISelectService* select, cameramanager::ICameraService* camera,
                                core::save::ISaveService* save, vexmoor::analytics::usecases::TutorialAnalytics* analytics)
      : _selectService(select), _cameraService(camera), _saveService(save), _tutorialAnalytics(analytics) {}
  void OnTutorialStarted(TutorialController& tutorial) override;
  void OnTutorialAutocompleted(TutorialController& tutorial) override;
  void OnTutorialFinished(TutorialController& tutorial) override;
  void OnReturnToGameplay() override;

 private:
  void Started(const std::string& id);
  void Finished(const std::string& id);
  vexmoor::game::ISelectService* _selectService;
  cameramanager::ICameraService* _cameraService;
  core::save::ISaveService* _saveService;
  vexmoor::analytics::usecases::TutorialAnalytics* _tutorialAnalytics;
};

class ITutorialSettingsRepository {
 public:
  virtual ~ITutorialSettingsRepository() = default;
  // Asked at every attempt and ahead of the sweep, so while it returns true no tutorial is counted
  // as done either.
  virtual bool AreTutorialsDisabled() = 0;
};

class DefaultTutorialSettingsRepository final : public ITutorialSettingsRepository {
 public:
  bool AreTutorialsDisabled() override { return false; }
};

class ITutorialsSystem : public vexmoor::cases::Secondary::ITutorialsSystem,
                         public vexmoor::zones::Secondary::ITutorialsSystem,
                         public txtcommands::ITxtScriptKeeper {
 public:
  // The active tutorial's script is not cut short by another launch.
  bool Keeps(const std::string& runningScriptId) const override;
  virtual TutorialController* ActiveTutorial() const = 0;
  bool IsAnyTutorialRunning() const override = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Enable() = 0;
  virtual bool TryStartTutorial(const std::vector<std::string>& tutorialIds) = 0;
  virtual bool TryStartTutorial(const std::string& id) = 0;
  bool TryStartAnyTutorial() override = 0;
  virtual void CompleteActiveTutorial() = 0;
  // Empty when none runs.
  std::string ActiveTutorialId() const override;
};

class TutorialsSystem final : public ITutorialsSystem {
 public:
  explicit TutorialsSystem(engine::Injector& injector);
  TutorialsSystem(ITutorialEventsListener* listener, ITutorialProgressService* progress,
                  ITutorialSettingsRepository* settings)
      : _eventsListener(listener), _progressService(progress), _tutorialsSettingsRepository(settings) {}
  void InjectDependencies(ITutorialControllerRepository* controllerRepository) {
    _controllerRepository = controllerRepository;
  }

  TutorialController* ActiveTutorial() const override { return _activeTutorial; }
  bool IsAnyTutorialRunning() const override { return _activeTutorial != nullptr; }
  void Initialize() override;
  void Dispose() override;
  void Enable() override { _enabled = true; }
  bool TryStartTutorial(const std::vector<std::string>& tutorialIds) override;
  // Gates run in order: enabled, none active, not disabled by settings, then the sweep, not
  // completed, found, and its own ShouldStart. The sweep precedes the completed check so that a
  // tutorial it has just counted as done isn't started.
  bool TryStartTutorial(const std::string& id) override;
  bool TryStartAnyTutorial() override;
  // If the next tutorial finishes inside its own start, the nested call reports the return to
  // play; the outer one sees a successful start and stays silent, so it is reported once.
  void CompleteActiveTutorial() override;
  // Null for an unknown id and also when the tutorial's object is gone, since the map holds weak
  // references.
  TutorialController* Find(const std::string& tutorialId) const;
  // The registered ids in the order they are tried.
  const std::vector<std::string>& Order() const { return _order; }

 private:
  void CompleteTheCompletedOnes();

  ITutorialControllerRepository* _controllerRepository = nullptr;
  ITutorialEventsListener* _eventsListener;
  ITutorialProgressService* _progressService;
  ITutorialSettingsRepository* _tutorialsSettingsRepository;
  std::map<std::string, engine::WeakRef<TutorialController>> _controllers;
  // Kept beside the map because the map sorts by id and would lose the repository's order.
  std::vector<std::string> _order;
  bool _enabled = false;
  // Set before the tutorial's start code runs, so that code may already call
  // CompleteActiveTutorial.
  TutorialController* _activeTutorial = nullptr;
};

// Completes as soon as the attempt is made, without waiting for the tutorial to end.
class TaskTryStartTutorial final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  void DoStart() override;

 private:
  ITutorialsSystem* _tutorialsSystem = nullptr;
};

class GameTutorialServices final : public vexmoor::game::IGameTutorialService {
 public:
  explicit GameTutorialServices(engine::Injector& injector);
  explicit GameTutorialServices(ITutorialsSystem* system) : _tutorialsSystem(system) {}
  void Initialize() override;
  void Dispose() override;
  void Enable() override;

 private:
  ITutorialsSystem* _tutorialsSystem;
};

class TutorialInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "DefaultTutorialControllerRepository", "DefaultTutorialCondition", "TaskTryStartTutorial".
void RegisterTutorialComponents(engine::ComponentRegistry& registry);
// The "TutorialInstaller" module installer.
void RegisterTutorialInstallers();

}  // namespace zentaro::tutorial
