/*
 * Connects zones to the tutorials, the UI, the builders, the workers and the detectives. Duration
 * requests look at the forced jobs tutorial first and at the zone's own figures after it. Zone
 * events pass through the listener proxy, which picks the screen for a tap and forwards build
 * events. The two factories ask their system for a character and return a wrapper that spawns it,
 * moves it to a slot and steers it with state machine events. Collaborators found with TryResolve
 * may be null, and a null one skips its step or yields a neutral value.
 */
#include "zones/game/services/ZoneServices.h"

#include <cctype>

#include "game/root/TutorialIds.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"
#include "zones/game/domain/ZonesConstants.h"
#include "zones/game/persistence/ZonesPersistence.h"
#include "zones/game/services/ZoneStatsAndBonuses.h"

namespace zentaro::vexmoor::zones::services {

using domain::OfficeController;
using domain::VexmoorZoneController;
using domain::WorkstationController;

namespace {

// Returns a copy, or default settings when none are bound. The services keep that copy, so later
// changes to the bound object don't reach them.
game::TutorialsSettings SettingsFrom(engine::Injector& injector) {
  auto* settings = injector.TryResolve<game::TutorialsSettings>();
  return settings ? *settings : game::TutorialsSettings{};
}

// A slot has a position only through its view. Without a slot, a view or a navigation the
// character stays where it spawned.
void TeleportToSlot(Secondary::INavigation* navigation, zentaro::zones::SlotController* slot) {
  if (!navigation || !slot || !slot->View()) return;
  navigation->Teleport(slot->View()->Position(), slot->View()->Rotation());
}

}  // namespace

// Some other running tutorial is not enough: the active id must match the one made from the
// settings. Without a tutorials system the answer is false and durations come from the zones.
bool IsForcedJobsTutorialRunning(const Secondary::ITutorialsSystem* tutorialsSystem,
                                 const game::TutorialsSettings& settings) {
  return tutorialsSystem && tutorialsSystem->IsAnyTutorialRunning() &&
         tutorialsSystem->ActiveTutorialId() == game::TutorialIdOf(settings._forceJobsTutorialId);
}

// ---- durations and level ----

VexmoorTimedJobDurationService::VexmoorTimedJobDurationService(engine::Injector& injector)
    : VexmoorTimedJobDurationService(injector.TryResolve<Secondary::ITutorialsSystem>(), SettingsFrom(injector)) {}

// The first matching rule wins. With a forced duration of 5 and a zone duration of 30, the result
// is 5 during the tutorial even if an instant job is due, 0 with the instant bonus outside it, and
// 30 otherwise. A zone offering neither job interface gives 0.
float VexmoorTimedJobDurationService::GetJobDuration(zentaro::zones::ZoneController& zone, int) {
  if (IsForcedJobsTutorialRunning(_tutorialsSystem, _tutorialsSettings)) return _tutorialsSettings._forceJobsDuration;
  if (auto* instant = dynamic_cast<domain::IZoneWithInstantJob*>(&zone); instant && instant->HasInstantJobBonus())
    return 0;
  if (auto* withJob = dynamic_cast<domain::IZoneWithJob*>(&zone)) return withJob->JobDuration();
  return 0;
}

OfficeJobDurationService::OfficeJobDurationService(engine::Injector& injector)
    : OfficeJobDurationService(injector.TryResolve<Secondary::ITutorialsSystem>(), SettingsFrom(injector)) {}

// Unlike the timed jobs above, there is no instant-job rule here. An office without its game model
// gives 0.
float OfficeJobDurationService::GetJobDuration(const OfficeController& office) {
  if (IsForcedJobsTutorialRunning(_tutorialsSystem, _tutorialsSettings)) return _tutorialsSettings._forceJobsDuration;
  return office.VexmoorModel() ? office.VexmoorModel()->GetCurrentJobDuration() : 0.0f;
}

// ---- zone events ----

VexmoorZonesEventsListenerProxy::VexmoorZonesEventsListenerProxy(engine::Injector& injector)
    : VexmoorZonesEventsListenerProxy(Collaborators{injector.TryResolve<Secondary::IZonesImprovementsUseCases>(),
                                                    injector.TryResolve<Secondary::IVexmoorUISystem>(),
                                                    injector.TryResolve<Secondary::IUIEventsListener>(),
                                                    injector.TryResolve<game::IGameBuildersService>(),
                                                    injector.TryResolve<Secondary::IZonesAlertsUseCases>(),
                                                    injector.TryResolve<Secondary::IZonesAnalytics>()}) {}

// Both menu checks rest on this, so a zone without a record or improvement tiers gets neither the
// build nor the info menu.
bool VexmoorZonesEventsListenerProxy::VexmoorZoneHasImprovements(const VexmoorZoneController& zone) {
  const domain::VexmoorZoneStaticModel* record = zone.VexmoorStaticModel();
  return record && !record->improvementTiers.empty();
}

bool VexmoorZonesEventsListenerProxy::ShouldShowBuildZoneMenuForZone(const VexmoorZoneController& zone) {
  return !zone.IsBuilt() && VexmoorZoneHasImprovements(zone);
}

bool VexmoorZonesEventsListenerProxy::ShouldShowInfoZoneMenuForZone(const VexmoorZoneController& zone) {
  return zone.IsBuilt() && VexmoorZoneHasImprovements(zone);
}

// The order of the checks matters. An unbuilt office with improvements gets the build menu because
// that check comes first; any other office gets the office menu, even one without improvements. A
// zone matching nothing hands the tap to its parent, and so on upwards until a screen opens, the
// parents run out or one is not a game zone.
void VexmoorZonesEventsListenerProxy::OnZoneClicked(zentaro::zones::ZoneController& zone) {
  auto* gameZone = dynamic_cast<VexmoorZoneController*>(&zone);
  if (!gameZone || !_c.uiSystem) return;
  if (ShouldShowBuildZoneMenuForZone(*gameZone)) {
    _c.uiSystem->ShowBuildZoneMenu(gameZone->Id());
  } else if (gameZone->Model().Template().zoneType == domain::ZonesConstants::OFFICE_TYPE) {
    _c.uiSystem->ShowOfficeMenuWithOfficeSubMenu();
  } else if (ShouldShowInfoZoneMenuForZone(*gameZone)) {
    _c.uiSystem->ShowInfoZoneMenu(gameZone->Id());
  } else if (zentaro::zones::ZoneController* parent = zone.Hierarchy() ? zone.Hierarchy()->ParentZone() : nullptr) {
    // A zone with no screen of its own (a workstation, built or not) stands on its parent's
    // floor, where the player meant the parent.
    OnZoneClicked(*parent);
  }
}

void VexmoorZonesEventsListenerProxy::OnZoneBuildStarted(zentaro::zones::ZoneController& zone) {
  if (auto* gameZone = dynamic_cast<VexmoorZoneController*>(&zone); gameZone && _c.zonesAlertsUseCases)
    _c.zonesAlertsUseCases->UpdateUpgradableAlert(*gameZone);
}

// Builders are released for any kind of zone, while the improvement tier needs a game zone. The UI
// listener and the analytics are told last, after the tier has been requested. Each collaborator
// is checked alone, so a missing one doesn't hold back the rest.
void VexmoorZonesEventsListenerProxy::OnZoneBuildFinished(zentaro::zones::ZoneController& zone) {
  if (_c.buildersService) _c.buildersService->ReleaseFromZone(zone);
  if (auto* gameZone = dynamic_cast<VexmoorZoneController*>(&zone); gameZone && _c.zonesImprovementsUseCases)
    _c.zonesImprovementsUseCases->CreateImprovementTier(*gameZone);
  if (_c.uiEventsListener) _c.uiEventsListener->OnZoneBuildFinished(zone.Id());
  if (_c.zonesAnalytics) _c.zonesAnalytics->SendZoneLevel(zone);
}

// ---- workstation worker ----

void WorkstationWorker::SpawnWorker() {
  // The worker's machine starts idling at its workstation, so it needs the id when enabled.
  _worker.SetMachineStringOnSpawn(ZONE_GLOBAL_ID, _workstation.Id());
  _worker.SpawnInWorld();
  // Sets the same id on the machine present after the spawn, if there is one.
  if (Secondary::IFsm* fsm = _worker.Fsm()) fsm->SetGlobalString(ZONE_GLOBAL_ID, _workstation.Id());
}

// The worker is put in the world first and moved afterwards; with a null spot it is still spawned
// but not moved.
void WorkstationWorker::SpawnInSlot(zentaro::zones::SlotController* spot) {
  SpawnWorker();
  TeleportToSlot(_worker.Navigation(), spot);
}

// The client is assigned before the event, so the machine already has it when work starts. With no
// client or no wrapper factory the event is still sent, only without a new assignment.
void WorkstationWorker::Work(domain::IWorkstationClient* client) {
  if (client && _factory) _worker.AssignWorkerClient(_factory->Create(client->ClientId()));
  if (Secondary::IFsm* fsm = _worker.Fsm()) fsm->SendEvent(START_WORK);
}

void WorkstationWorker::DoIdle() {
  if (Secondary::IFsm* fsm = _worker.Fsm()) fsm->SendEvent(GO_IDLE);
}

WorkstationWorkerFactory::WorkstationWorkerFactory(engine::Injector& injector)
    : WorkstationWorkerFactory(injector.TryResolve<workers::IWorkersSystem>(),
                               injector.TryResolve<workers::Secondary::IWorkerClientWrapperFactory>()) {}

// The parent lab's zone type serves as the worker type, so the workers system must know a type for
// each lab with workstations. A workstation without a lab gives an empty type.
std::string WorkstationWorkerFactory::GetWorkerType(const WorkstationController& workstation) {
  return workstation.ParentLab() ? workstation.ParentLab()->Model().Template().zoneType : std::string();
}

// For "lab_desk_12" the piece after the last underscore is "12", and the result is "12". An id
// without an underscore is taken whole, and one ending in an underscore leaves nothing and is
// logged as an error.
std::string WorkstationWorkerFactory::CreateWorkstationWorkerVisualSuffix(const WorkstationController& workstation) {
  const std::string& id = workstation.Id();
  std::string last = id.substr(id.rfind('_') == std::string::npos ? 0 : id.rfind('_') + 1);
  // Nine digits at most keeps the value within a 32-bit int, so std::stoi below can't go out of
  // range. The cast to unsigned char is needed because std::isdigit is undefined for negative
  // values.
  if (last.empty() || last.size() > 9 || !std::all_of(last.begin(), last.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    engine::Log::Error("#Zones# Workstation id " + id + " doesn't end in a number");
    return {};
  }
  return engine::text::FormatNumber(std::stoi(last), "00", engine::text::Culture::Invariant());
}

// The workers system hands out a plain pointer and the wrapper keeps only a reference, so
// destroying the wrapper doesn't destroy the worker. A failed suffix leaves an empty string but
// still yields a worker.
std::unique_ptr<domain::IWorkstationWorker> WorkstationWorkerFactory::CreateWorker(WorkstationController& workstation) {
  workers::IWorkerController* worker = _workersSystem ? _workersSystem->CreateWorker(GetWorkerType(workstation)) : nullptr;
  if (!worker) {
    engine::Log::Error("#Zones# No worker of type " + GetWorkerType(workstation) + " for workstation " +
                       workstation.Id());
    return nullptr;
  }
  worker->Initialize();
  worker->SetVisualSuffix(CreateWorkstationWorkerVisualSuffix(workstation));
  return std::make_unique<WorkstationWorker>(_clientFactory, *worker, workstation);
}

// ---- office detectives ----

void OfficeDetective::SpawnInSlot(zentaro::zones::SlotController* slot) {
  // The office is assigned before the spawn, and the idle event comes last, once the detective has
  // been moved to its slot.
  _detective.AssignOffice(_office.Id());
  _detective.SpawnInWorld();
  TeleportToSlot(_detective.Navigation(), slot);
  if (Secondary::IFsm* fsm = _detective.Fsm()) fsm->SendEvent("GO_IDLE");
}

// Null when there is no detectives system or it makes no detective; nothing is logged, unlike for
// workers.
std::unique_ptr<domain::IOfficeDetective> OfficeDetectiveFactory::CreateOfficeDetective(OfficeController& office) {
  Secondary::IDetectiveController* detective = _detectivesSystem ? _detectivesSystem->CreateDetective() : nullptr;
  if (!detective) return nullptr;
  return std::make_unique<OfficeDetective>(*detective, office);
}

OfficeDetectiveRepository::OfficeDetectiveRepository(engine::Injector& injector)
    : OfficeDetectiveRepository(
          injector.TryResolve<game::OfficeSettings>() ? *injector.TryResolve<game::OfficeSettings>()
                                                      : game::OfficeSettings{},
          injector.TryResolve<usecases::OfficeUseCases>(), injector.TryResolve<Secondary::IDetectivesSystem>()) {}

// The bonus is asked for on each call, so an upgrade counts at once. A base of 2 with a bonus of 1
// allows 3; without the use cases only the base counts.
int OfficeDetectiveRepository::GetMaxNumberOfDetectives(const OfficeController& office) {
  int bonus = _officeUseCases ? _officeUseCases->GetOfficeBonusDetectives(office) : 0;
  return _officeSettings.BaseNumberOfDetectives() + bonus;
}

int OfficeDetectiveRepository::GetCurrentNumberOfDetectives(const OfficeController&) {
  return _detectivesSystem ? _detectivesSystem->GetNumberOfDetectives() : 0;
}

void VexmoorZonesGameServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<zentaro::zones::ITimedJobDurationProvider>().To<VexmoorTimedJobDurationService>();
  container.Bind<zentaro::zones::IZonesEventsListenerProxy>().To<VexmoorZonesEventsListenerProxy>();
  container.Bind<domain::IWorkstationWorkerFactory>().To<WorkstationWorkerFactory>();
  container.Bind<domain::IOfficeDetectiveFactory>().To<OfficeDetectiveFactory>();
  container.Bind<domain::IOfficeDetectiveRepository>().To<OfficeDetectiveRepository>();
  container.Bind<domain::IWorkStationGiveRewards>().To<WorkStationGiveRewardService>();
  container.Bind<domain::IBoardCaseProgressService>().To<BoardCaseProgressService>();
  container.Bind<domain::ILaboratoryBonusesService>().To<LaboratoryBonusesService>();
  container.Bind<domain::IOfficeBonusesService>().To<OfficeBonusesService>();
  container.Bind<domain::IPlayerLevelService>().To<PlayerLevelService>();
  container.Bind<domain::IOfficeJobDurationService>().To<OfficeJobDurationService>();
  // Two calculators share one interface, so the id is what tells them apart when resolving.
  container.Bind<domain::IZoneStatsCalculator>().To<OfficeStatsCalculator>().WithId("office");
  container.Bind<domain::IZoneStatsCalculator>().To<LabStatsCalculator>().WithId("lab");
  container.Bind<persistence::IVexmoorZonesPersistenceSystem>().To<persistence::VexmoorZonesPersistenceSystem>();
}

}  // namespace zentaro::vexmoor::zones::services
