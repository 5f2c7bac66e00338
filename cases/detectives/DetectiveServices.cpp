/*
 * Turns detective clues into handles on the clue registry, restores detectives after a load,
 * points the camera at a clue carrier and binds the module's services. A clue handle stores an id
 * and a type and asks the registry for the state each time. After a load, the persistence section
 * passes control to the detectives' persistence system, while the post-load service settles one
 * detective at a time: scene, office, spawn, position, and last the event that restarts its state
 * machine. Systems that could not be resolved are null here and are tested before use.
 */
#include "cases/detectives/DetectiveServices.h"

#include <algorithm>

#include "cases/detectives/DetectiveElements.h"
#include "cases/detectives/DetectivePeople.h"
#include "cases/common/RecordChecks.h"
#include "game/save/PersistenceSections.h"
#include "platform/log/Log.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::cases::detectives {

// A clue the registry no longer knows reads as not ready, the same as one in any state but
// PROCESSED.
bool DetectiveClue::IsReadyToDeliver() const {
  clues::IClueController* clue = registry.FindClue(id);
  return clue && clue->Model().State() == clues::eClueState::PROCESSED;
}

void DetectiveClue::Process() {
  if (clues::IClueController* clue = registry.FindClue(id)) clue->Process();
}

// The id and type are taken from the model the registry made, so the handle matches the registered
// clue. Null when there is no registry or it creates nothing.
std::unique_ptr<IDetectiveClue> DetectiveClueFactory::CreateDetectiveClue(const std::string& clueType) {
  clues::IClueController* clue = cluesSystem ? cluesSystem->CreateClue(clueType) : nullptr;
  if (!clue) return nullptr;
  return std::make_unique<DetectiveClue>(*cluesSystem, clue->Model().Id(), clue->Model().Type());
}

// Keeps the order of the saved ids, but the result may be shorter: three ids with an unknown
// second one give two clues. Only ids are passed in, so each type is read back from the registry.
std::vector<std::unique_ptr<IDetectiveClue>> DetectiveClueFactory::CreateDetectiveClueFromPersistence(
    const std::vector<std::string>& clueIds) {
  std::vector<std::unique_ptr<IDetectiveClue>> out;
  for (const std::string& id : clueIds) {
    clues::IClueController* clue = cluesSystem ? cluesSystem->FindClue(id) : nullptr;
    if (!clue) {
      engine::Log::Error("#Detectives# The saved clue " + id + " is unknown; the detective no longer carries it");
      continue;
    }
    out.push_back(std::make_unique<DetectiveClue>(*cluesSystem, id, clue->Model().Type()));
  }
  return out;
}

// The order matters: the scene and office are settled before the spawn, and the event is sent
// last, when the model, position and alert it relies on are in place.
void DetectivesPostLoadService::PostLoad(IDetectiveController& detective) {
  auto* controller = dynamic_cast<DetectiveController*>(&detective);
  if (!controller) return;
  DetectiveModel& model = controller->MutableModel();
  if (!model.SceneId().empty()) {
    scenes::ISceneController* scene = scenesSystem ? scenesSystem->Find(model.SceneId()) : nullptr;
    // Without a scene the list is an empty temporary, which the const reference keeps alive to the
    // end of the block.
    const auto& onScene = scene ? scene->Model().AssignedDetectives() : std::vector<int32_t>{};
    const bool already = std::find(onScene.begin(), onScene.end(), model.DetectiveId()) != onScene.end();
    // A detective the scene already lists is not assigned a second time: with id 4 in a list of 3
    // and 4, AssignDetective is not called. Only a missing scene or a refused assignment makes the
    // model forget the scene, and the choice of event at the end then sees none.
    if (!scene || (!already && !scene->AssignDetective(model.DetectiveId()))) {
      engine::Log::Warning("#Detectives# Detective " + std::to_string(model.DetectiveId()) + " lost its scene " +
                           model.SceneId());
      model.UnassignScene();
    }
  }
  // The cast also rejects an id that now belongs to another kind of zone, so that case falls back
  // to the first office as well.
  auto* office = zonesSystem ? dynamic_cast<zones::domain::OfficeController*>(zonesSystem->Find(model.OfficeId())) : nullptr;
  if (!office && zonesSystem)
    office = zonesSystem->FindFirst<zones::domain::OfficeController>([](const zones::domain::OfficeController&) { return true; });
  if (office) controller->AssignOffice(office->Id());
  // The spawn does not depend on an office; without one, or without a slot that has a view, the
  // detective simply is not teleported.
  controller->SpawnInWorld();
  if (office)
    if (zentaro::zones::SlotController* slot = office->GetSlotForDetectiveSpawn(); slot && slot->View() && controller->Navigation())
      controller->Navigation()->Teleport(slot->View()->Position(), slot->View()->Rotation());
  auto* fsm = controller->Fsm();
  if (!fsm) return;
  const std::string who = "#Detectives# Detective " + std::to_string(model.DetectiveId());
  // Carried clues take precedence over an assigned scene: this branch returns before the scene is
  // considered.
  if (controller->CluesCount() > 0) {
    // Clues not yet processed go back to the lab; processed ones go straight to delivery.
    const bool pending = controller->HasPendingClues();
    engine::Log::Info(who + (pending ? " takes its clues to a lab again" : " delivers its clues to the office"));
    // The alert has to be created before its clues and state are set. The same pending flag picks
    // both the alert's state and the event, so what the player sees agrees with where the
    // detective goes.
    controller->CreateAlert();
    controller->ShowClueAlert();
    controller->RefreshAlertClues();
    if (IDetectiveAlert* alert = controller->Alert()) {
      if (pending) alert->ShowWalkingToLabState();
      else alert->ShowProcessedClueState();
    }
    fsm->SendEvent(pending ? DetectiveConstants::SCENE_PROCESSED : DetectiveConstants::DELIVER_CLUES);
    return;
  }
  engine::Log::Info(who + (controller->HasSceneAssigned() ? " goes back to its scene" : " waits idle"));
  fsm->SendEvent(controller->HasSceneAssigned() ? DetectiveConstants::ASSIGNED_SCENE : DetectiveConstants::GO_IDLE);
}

// The fields must be stored before the search, because FindTarget reads the clue type from the
// second one. Finding nobody is no error at this point, since Process searches again.
void TxtCommandCameraOnDetectiveWithClue::Parse(const std::string& line) {
  TxtCommandBase::Parse(line);
  _fields = GetParsedLine(line);
  _target = engine::WeakRef<engine::GameObject>(FindTarget());
  if (_fields.size() > 2) TryParseFloat(_fields[2], _time);
}

// The first detective carrying clues of the type still to be processed; else the first carrying
// them processed, on its way to the office: the tutorials that show such a detective start
// once one carries the clues, and the lab may have read them before the script runs.
engine::GameObject* TxtCommandCameraOnDetectiveWithClue::FindTarget() const {
  if (!_detectiveSystem) return nullptr;
  const std::string type = ClueType();
  IDetectiveController* carrying = nullptr;
  // A pending carrier ends the search, while a processed one is only remembered. If the first
  // match has processed clues and the second pending ones, the second wins; if none is pending,
  // the first match stays.
  for (IDetectiveController* detective : _detectiveSystem->Detectives()) {
    if (detective->CluesCount() == 0 || detective->GetDetectiveModel().GetCluesType() != type) continue;
    if (detective->HasPendingClues()) {
      carrying = detective;
      break;
    }
    if (!carrying) carrying = detective;
  }
  auto* controller = dynamic_cast<DetectiveController*>(carrying);
  return controller ? controller->ViewObject() : nullptr;
}

// Runs to its end in one step, without waiting for the camera. The target found while parsing is
// kept if it still exists, even when another detective would match by now.
engine::Routine TxtCommandCameraOnDetectiveWithClue::Process() {
  // A script is parsed whole before it runs, so a detective may have taken such clues since.
  engine::GameObject* target = _target.Get();
  if (!target) target = FindTarget();
  if (!target) {
    engine::Log::Error("#Detectives# Unable to target " + ClueType() + " alert!");
    co_return;
  }
  if (_cameraService) _cameraService->LockOnElement(target);
  co_return;
}

namespace {
// The "detectives" record; after every section has loaded it puts the detectives back in the world.
class DetectivesPersistenceSection final : public save::IPersistenceSection {
 public:
  // The callbacks hold the system by reference, so it must outlive the section. Loading is
  // finished when the callback returns, hence the empty task.
  DetectivesPersistenceSection(IDetectivesPersistenceSystem& system, save::RecordCheck<DetectivesSystemPersistentData> check)
      : _system(system),
        _typed("detectives", [&system] { return system.GenerateDefaultPersistentData(); },
               [&system] { return system.GeneratePersistentData(); },
               [&system](const DetectivesSystemPersistentData& record) {
                 system.LoadPersistentData(record);
                 return game::GameTaskPtr();
               },
               std::move(check)) {}
  save::Json GenerateDefaultPersistentData() override { return _typed.GenerateDefaultPersistentData(); }
  save::Json GeneratePersistentData() override { return _typed.GeneratePersistentData(); }
  void GeneratePersistentDataOver(save::Json& record) override { _typed.GeneratePersistentDataOver(record); }
  game::GameTaskPtr LoadPersistentData(const save::Json& record) override { return _typed.LoadPersistentData(record); }
  // The record is not needed again: the system already took its data in LoadPersistentData, and
  // this step only places the detectives.
  void PostLoad(const save::Json&) override { _system.PostLoad({}); }
  bool CanRead(const save::Json& record) override { return _typed.CanRead(record); }

 private:
  IDetectivesPersistenceSystem& _system;
  save::TypedPersistenceSection<DetectivesSystemPersistentData> _typed;
};
}  // namespace

void DetectivesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IDetectivesSystem, zones::Secondary::IDetectivesSystem>().To<DetectivesSystem>();
  container.Bind<IDetectivesPersistenceSystem>().To<DetectivesPersistenceSystem>();
  container.Bind<IDetectiveClueFactory>().To<DetectiveClueFactory>();
  container.Bind<IDetectivesPostLoadService>().To<DetectivesPostLoadService>();
  container.Bind<IDetectiveSpeedService>().To<DetectiveSpeedService>();
  container.Bind<IDetectiveEventsEmitter>().To<DetectiveEventsEmitter>();
  container.Bind<IDetectivePeopleGenerator>().To<DetectivePeopleGenerator>();
  container.Bind<IAlertsService>().To<AlertsService>();
  container.Bind<ScenesDetectivesUseCases>().To<ScenesDetectivesUseCases>();
  container.Bind<LabDetectivesUseCases>().To<LabDetectivesUseCases>();
  container.Bind<workers::Secondary::IWorkerClientWrapperFactory>().To<WorkerClientWrapperFactory>();
  // The id is the command word that opens the script line.
  container.BindFactory<txtcommands::TxtCommandBase>().To<TxtCommandCameraOnDetectiveWithClue>().WithId("CAMERA_ON_CLUE");
  container.Bind<save::IPersistenceSection>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<save::IPersistenceSection> {
        auto* system = injector.TryResolve<IDetectivesPersistenceSystem>();
        // Without a persistence system there is nothing to save or load, so no section is made.
        if (!system) return nullptr;
        return std::make_unique<DetectivesPersistenceSection>(*system, save::CheckAgainst(&CheckDetectivesRecord)(injector));
      })
      .WithId(std::string(save::sections::kDetectives));
}

// A separate installer, so this binding can be installed independently of the module's own.
void GameDetectivesServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameDetectivesService>().To<GameDetectivesService>();
}

}  // namespace zentaro::vexmoor::cases::detectives
