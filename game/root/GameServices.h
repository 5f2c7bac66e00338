/*
 * Declares the abstract facades through which the game root drives its modules, and the struct
 * that gathers a pointer to each. VexmoorGameSystem fills that struct through its constructor or
 * Inject and calls the facades in its own start, tick and stop orders, while the start-up tasks
 * resolve a few of them directly. Most facades add nothing to one of two small bases; they are
 * separate types so that the container can bind and resolve each module by type.
 */
#pragma once
// The game root's view of every module: one facade per module, implemented on the
// module's side. A module that is not present leaves its facade unbound (null).
#include <functional>

#include "game/root/GameTask.h"

namespace zentaro::zones {
// A forward declaration is enough because the builders facade takes the controller by reference
// only.
class ZoneController;
}

namespace zentaro::vexmoor::game {

// Facades with only Initialize and Dispose.
class IGameModuleService {
 public:
  virtual ~IGameModuleService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
};

// Facades ticked every frame.
class IGameTickedModuleService : public IGameModuleService {
 public:
  // Reached only while the game is initialized, playing and not being disposed, so a module can
  // rely on Initialize having run.
  virtual void Tick(float deltaTime) = 0;
};

class IGameUIService : public IGameTickedModuleService {
 public:
  // The main menu task completes only when onComplete runs, so an implementation that drops the
  // callback holds up the steps that wait for it.
  virtual void ShowMainMenu(std::function<void()> onComplete) = 0;
  virtual void ShowHeader() = 0;
  virtual void RefreshHeader() = 0;
};

// Shares no base with the other facades because its Dispose answers a task instead of returning
// nothing.
class IGameCityService {
 public:
  virtual ~IGameCityService() = default;
  virtual void Initialize() = 0;
  // May end on a later frame. The game system holds back the second half of its teardown until
  // this task is done, skips that half if it fails, and takes a null task as already completed.
  virtual GameTaskPtr Dispose() = 0;
  virtual void Tick(float deltaTime) = 0;
};

class IGameZonesService : public IGameTickedModuleService {};
class IGameCameraService : public IGameTickedModuleService {};
class IGameSelectService : public IGameModuleService {};
class IGamePeopleService : public IGameTickedModuleService {};
class IGameWorkersService : public IGameModuleService {};
class IGameCurrenciesService : public IGameTickedModuleService {};
class IGameDetectivesService : public IGameModuleService {};
class IGameTimedJobsService : public IGameTickedModuleService {};
class IGameScenesService : public IGameModuleService {};
class IGameBonusesService : public IGameModuleService {};
class IGameImprovementsService : public IGameModuleService {};
class IGameCluesService : public IGameModuleService {};
class IGameAlertsService : public IGameModuleService {};
class IGameSpinsService : public IGameTickedModuleService {};
class IGameProgressTimeReductionService : public IGameModuleService {};
class IGameTokenEntitiesService : public IGameModuleService {};
class IGameItemsService : public IGameModuleService {};
class IGameCasesService : public IGameModuleService {};
class IGamePlayerLevelService : public IGameModuleService {};
class IGameQuestsService : public IGameModuleService {};
class IGameInspectorsService : public IGameModuleService {};
class IGameManagersService : public IGameModuleService {};
class IGameStatisticsService : public IGameModuleService {};

class IGameBuildersService : public IGameModuleService {
 public:
  // Called by its own start-up task, apart from Initialize, which the game system calls.
  virtual void StartService() = 0;
  virtual void ReleaseFromZone(zentaro::zones::ZoneController& zone) = 0;
};

class IGameSaveService {
 public:
  virtual ~IGameSaveService() = default;
  virtual void Initialize() = 0;
  // Reports no result of its own; the game system reads LastSaveFailed on later ticks to decide
  // how soon to try again.
  virtual void Save(bool forceRemoteSave) = 0;
  // The last save could not be written to the local file.
  virtual bool LastSaveFailed() const { return false; }
  // The load task waits for the returned task and takes null as done at once; the same holds for
  // Deserialize.
  virtual GameTaskPtr Load() = 0;
  virtual GameTaskPtr Deserialize() = 0;
  virtual void Dispose() = 0;
};

class IGameVideosService : public IGameTickedModuleService {};
class IGameDialogService : public IGameTickedModuleService {};

class IGameVipsService : public IGameTickedModuleService {
 public:
  // Called from StartGame just before play begins, so it runs again whenever StartGame does.
  virtual void CreateMoneyVip() = 0;
};

class IGameTutorialService : public IGameModuleService {
 public:
  virtual void Enable() = 0;
};

// Only ticked: the game system neither starts nor stops this facade.
class IGameEditorShortcutsService {
 public:
  virtual ~IGameEditorShortcutsService() = default;
  virtual void Tick(float deltaTime) = 0;
};

namespace Secondary {
// What the game root drives of the walk system directly.
class IUnitWalkSystem {
 public:
  virtual ~IUnitWalkSystem() = default;
  virtual void Initialize(float startTime) = 0;
  // Comes first in each tick and also before Reset and Finish, so it must cope with being called
  // when no StartJob has run yet, as on the first tick.
  virtual void EndJob() = 0;
  virtual void ProcessEvents() = 0;
  virtual void StartJob(float deltaTime) = 0;
  virtual void Reset() = 0;
  virtual void Finish() = 0;
};
}  // namespace Secondary

// The game system's collaborators, in the order the game system declares them.
struct VexmoorGameServices {
  // These pointers are borrowed: the game system never deletes them, and it checks each for null
  // before use.
  IGameUIService* gameUIService = nullptr;
  IGameCityService* cityService = nullptr;
  IGameZonesService* zonesService = nullptr;
  IGameSaveService* saveService = nullptr;
  IGameCameraService* cameraService = nullptr;
  IGameSelectService* selectService = nullptr;
  IGamePeopleService* peopleService = nullptr;
  Secondary::IUnitWalkSystem* walkSystem = nullptr;
  IGameEditorShortcutsService* editorShortcutsService = nullptr;
  IGameWorkersService* workersService = nullptr;
  IGameCurrenciesService* currenciesService = nullptr;
  IGameDetectivesService* detectivesService = nullptr;
  IGameTimedJobsService* timedJobsService = nullptr;
  IGameScenesService* scenesService = nullptr;
  IGameBonusesService* bonusesService = nullptr;
  IGameImprovementsService* improvementsService = nullptr;
  IGameCluesService* cluesService = nullptr;
  IGameAlertsService* alertsService = nullptr;
  IGameSpinsService* spinsService = nullptr;
  IGameVideosService* videosService = nullptr;
  IGameProgressTimeReductionService* progressTimeReductionService = nullptr;
  IGameTokenEntitiesService* tokenEntitiesService = nullptr;
  IGameItemsService* itemsService = nullptr;
  IGameCasesService* casesService = nullptr;
  IGameVipsService* vipsService = nullptr;
  IGamePlayerLevelService* playerLevelService = nullptr;
  IGameQuestsService* questsService = nullptr;
  IGameInspectorsService* inspectorsService = nullptr;
  IGameBuildersService* builderService = nullptr;
  IGameManagersService* managersService = nullptr;
  IGameDialogService* dialogService = nullptr;
  IGameTutorialService* tutorialService = nullptr;
  IGameStatisticsService* statisticsService = nullptr;
};

}  // namespace zentaro::vexmoor::game
