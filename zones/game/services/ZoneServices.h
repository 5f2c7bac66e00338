/*
 * Each service has a constructor taking its collaborators directly and one taking an injector,
 * which looks them up and passes them to the first. The pointers are not owned, and the methods
 * check the optional ones before use. The worker and detective factories make one wrapper for each
 * call, holding references to the character and its zone, so both must outlive the wrapper. The
 * listener proxy reaches the UI, builders, alerts and analytics through one struct of pointers.
 */
#pragma once
// What the game's zones and the zone engine need from the game: job durations (with the
// tutorial's forced duration and the instant-job bonus), the player level, the reaction to
// taps and build events, the clue reward, the workstation's worker and the office's detectives.
#include <memory>
#include <string>

#include "game/root/GameServices.h"
#include "game/root/Settings.h"
#include "platform/di/DiContainer.h"
#include "zones/engine/zone/Zone.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/Secondary.h"
#include "zones/game/usecases/ZoneUseCases.h"
#include "zones/game/workers/Workers.h"

namespace zentaro::vexmoor::zones::services {

// The forced tutorial duration while that tutorial is the active one.
bool IsForcedJobsTutorialRunning(const Secondary::ITutorialsSystem* tutorialsSystem,
                                 const game::TutorialsSettings& settings);

// Answers the engine for any zone by testing which job interfaces the zone offers, so a new kind
// of zone takes part by implementing them.
class VexmoorTimedJobDurationService final : public zentaro::zones::ITimedJobDurationProvider {
 public:
  VexmoorTimedJobDurationService(Secondary::ITutorialsSystem* tutorialsSystem, game::TutorialsSettings tutorialsSettings)
      : _tutorialsSystem(tutorialsSystem), _tutorialsSettings(std::move(tutorialsSettings)) {}
  explicit VexmoorTimedJobDurationService(engine::Injector& injector);

  // The job type is not consulted.
  float GetJobDuration(zentaro::zones::ZoneController& zone, int type) override;

 private:
  Secondary::ITutorialsSystem* _tutorialsSystem;
  // Held by value, so the forced duration stays as it was when the service was made.
  game::TutorialsSettings _tutorialsSettings;
};

// Applies the same tutorial rule as the timed jobs, through the shared function above, but reads
// the duration from the office's model.
class OfficeJobDurationService final : public domain::IOfficeJobDurationService {
 public:
  OfficeJobDurationService(Secondary::ITutorialsSystem* tutorialsSystem, game::TutorialsSettings tutorialsSettings)
      : _tutorialsSystem(tutorialsSystem), _tutorialsSettings(std::move(tutorialsSettings)) {}
  explicit OfficeJobDurationService(engine::Injector& injector);

  float GetJobDuration(const domain::OfficeController& office) override;

 private:
  Secondary::ITutorialsSystem* _tutorialsSystem;
  game::TutorialsSettings _tutorialsSettings;
};

class PlayerLevelService final : public domain::IPlayerLevelService {
 public:
  explicit PlayerLevelService(Secondary::IPlayerLevelSystem* playerLevelSystem) : _playerLevelSystem(playerLevelSystem) {}
  explicit PlayerLevelService(engine::Injector& injector)
      : PlayerLevelService(injector.TryResolve<Secondary::IPlayerLevelSystem>()) {}
  // Without a level system the level reads 0, so anything that requires a higher level stays
  // closed.
  int GetPlayerLevel() override { return _playerLevelSystem ? _playerLevelSystem->CurrentLevel() : 0; }

 private:
  Secondary::IPlayerLevelSystem* _playerLevelSystem;
};

// Holds no state besides its collaborators: each event is judged from the zone as it is at that
// moment.
class VexmoorZonesEventsListenerProxy final : public zentaro::zones::IZonesEventsListenerProxy {
 public:
  // Null members are allowed and switch off just their own reaction, so a caller can fill in only
  // those it needs.
  struct Collaborators {
    Secondary::IZonesImprovementsUseCases* zonesImprovementsUseCases = nullptr;
    Secondary::IVexmoorUISystem* uiSystem = nullptr;
    Secondary::IUIEventsListener* uiEventsListener = nullptr;
    game::IGameBuildersService* buildersService = nullptr;
    Secondary::IZonesAlertsUseCases* zonesAlertsUseCases = nullptr;
    Secondary::IZonesAnalytics* zonesAnalytics = nullptr;
  };

  explicit VexmoorZonesEventsListenerProxy(Collaborators collaborators) : _c(collaborators) {}
  explicit VexmoorZonesEventsListenerProxy(engine::Injector& injector);

  // Without a UI system the tap is dropped.
  void OnZoneClicked(zentaro::zones::ZoneController& zone) override;
  void OnZoneBuildStarted(zentaro::zones::ZoneController& zone) override;
  void OnZoneBuildFinished(zentaro::zones::ZoneController& zone) override;

  // This and the next check can't both hold for one zone, since one needs it unbuilt and the other
  // built. Both are false for a zone without improvements.
  static bool ShouldShowBuildZoneMenuForZone(const domain::VexmoorZoneController& zone);
  static bool ShouldShowInfoZoneMenuForZone(const domain::VexmoorZoneController& zone);
  static bool VexmoorZoneHasImprovements(const domain::VexmoorZoneController& zone);

 private:
  Collaborators _c;
};

class WorkStationGiveRewardService final : public domain::IWorkStationGiveRewards {
 public:
  explicit WorkStationGiveRewardService(usecases::ProcessClueUseCases* processClueUseCases)
      : _processClueUseCases(processClueUseCases) {}
  explicit WorkStationGiveRewardService(engine::Injector& injector)
      : WorkStationGiveRewardService(injector.TryResolve<usecases::ProcessClueUseCases>()) {}
  void GiveReward(domain::WorkstationController& workstation) override {
    // Without the use cases the call does nothing, and the caller gets no sign that no reward was
    // given.
    if (_processClueUseCases) _processClueUseCases->GiveIncomeRewards(workstation, true);
  }

 private:
  usecases::ProcessClueUseCases* _processClueUseCases;
};

// Translates the workstation's orders into calls and events for one worker. Readiness is asked of
// the worker each time and not remembered here.
class WorkstationWorker final : public domain::IWorkstationWorker {
 public:
  // These strings must match the event and variable names in the worker's state machine, so a
  // change on one side needs the same change on the other.
  static constexpr const char* GO_IDLE = "GO_IDLE";
  static constexpr const char* START_WORK = "START_WORK";
  static constexpr const char* ZONE_GLOBAL_ID = "ZoneId";

  WorkstationWorker(workers::Secondary::IWorkerClientWrapperFactory* factory, workers::IWorkerController& worker,
                    domain::WorkstationController& workstation)
      : _factory(factory), _worker(worker), _workstation(workstation) {}

  // Handing over the clues is left wholly to the worker; no state machine event is sent from here.
  void DispatchClient() override { _worker.GiveCluesToClient(); }
  void DoIdle() override;
  bool IsReadyToWork() const override { return _worker.IsReadyToWork(); }
  void SpawnInSlot(zentaro::zones::SlotController* spot) override;
  void Work(domain::IWorkstationClient* client) override;

 private:
  // Puts the worker in the world with its workstation id but does not place it; SpawnInSlot adds
  // the move.
  void SpawnWorker();

  // May be null; Work then starts the worker without assigning a client.
  workers::Secondary::IWorkerClientWrapperFactory* _factory;
  workers::IWorkerController& _worker;
  domain::WorkstationController& _workstation;
};

// Picks the worker by the lab's type and its look by the workstation's number, so renaming a
// workstation id can change how its worker looks.
class WorkstationWorkerFactory final : public domain::IWorkstationWorkerFactory {
 public:
  WorkstationWorkerFactory(workers::IWorkersSystem* workersSystem,
                           workers::Secondary::IWorkerClientWrapperFactory* clientFactory)
      : _workersSystem(workersSystem), _clientFactory(clientFactory) {}
  explicit WorkstationWorkerFactory(engine::Injector& injector);

  // Null when the workers system makes no worker of the lab's type.
  std::unique_ptr<domain::IWorkstationWorker> CreateWorker(domain::WorkstationController& workstation) override;
  static std::string GetWorkerType(const domain::WorkstationController& workstation);
  // The last "_" piece of the id as at least two digits: "_7" gives "07"; empty when it is no number.
  static std::string CreateWorkstationWorkerVisualSuffix(const domain::WorkstationController& workstation);

 private:
  workers::IWorkersSystem* _workersSystem;
  workers::Secondary::IWorkerClientWrapperFactory* _clientFactory;
};

// Ties one detective to one office for the spawn. Both are references, so neither can be null or
// replaced later.
class OfficeDetective final : public domain::IOfficeDetective {
 public:
  OfficeDetective(Secondary::IDetectiveController& detective, domain::OfficeController& office)
      : _detective(detective), _office(office) {}
  void SpawnInSlot(zentaro::zones::SlotController* slot) override;

 private:
  Secondary::IDetectiveController& _detective;
  domain::OfficeController& _office;
};

// The detective comes from the detectives system; the returned wrapper belongs to the caller.
class OfficeDetectiveFactory final : public domain::IOfficeDetectiveFactory {
 public:
  explicit OfficeDetectiveFactory(Secondary::IDetectivesSystem* detectivesSystem) : _detectivesSystem(detectivesSystem) {}
  explicit OfficeDetectiveFactory(engine::Injector& injector)
      : OfficeDetectiveFactory(injector.TryResolve<Secondary::IDetectivesSystem>()) {}
  std::unique_ptr<domain::IOfficeDetective> CreateOfficeDetective(domain::OfficeController& office) override;

 private:
  Secondary::IDetectivesSystem* _detectivesSystem;
};

// Gives the two numbers that decide whether an office has room for another detective. The limit
// depends on the office, the current count does not.
class OfficeDetectiveRepository final : public domain::IOfficeDetectiveRepository {
 public:
  OfficeDetectiveRepository(game::OfficeSettings officeSettings, usecases::OfficeUseCases* officeUseCases,
                            Secondary::IDetectivesSystem* detectivesSystem)
      : _officeSettings(officeSettings), _officeUseCases(officeUseCases), _detectivesSystem(detectivesSystem) {}
  explicit OfficeDetectiveRepository(engine::Injector& injector);

  int GetMaxNumberOfDetectives(const domain::OfficeController& office) override;
  // Every detective of the bureau.
  int GetCurrentNumberOfDetectives(const domain::OfficeController& office) override;

 private:
  game::OfficeSettings _officeSettings;
  // Supplies the bonus part of the limit; when null, the base number stands alone.
  usecases::OfficeUseCases* _officeUseCases;
  Secondary::IDetectivesSystem* _detectivesSystem;
};

// Binds the services above, the bonus services, the stat calculators ("office", "lab") and
// the zones' persistence system.
class VexmoorZonesGameServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::zones::services
