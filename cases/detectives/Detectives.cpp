/*
 * Keeps the bureau's detectives, moves them between offices and scenes, and saves and restores
 * them. DetectivesSystem asks the people module for a person and wraps it in a
 * DetectiveController, which owns that person and a DetectiveModel. Assigning or unassigning a
 * scene changes the model first, then signals the person's state machine, then the events emitter,
 * so listeners see the new state. Injected services may be null, and the calls to them are then
 * skipped. Loading fills the models first; PostLoad then runs the post-load service and sends free
 * detectives to scenes.
 */
#include "cases/detectives/Detectives.h"

#include <algorithm>

#include "cases/scenes/SceneServices.h"
#include "cases/scenes/SceneUseCases.h"
#include "people/game/GamePeople.h"
#include "platform/log/Log.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::cases::detectives {

// ---- model ----

std::optional<std::string> DetectiveModel::GetCluesType() const {
  if (_clues.empty()) return std::nullopt;
  return _clues.front()->Type();
}

// Erasing destroys the clue, so pointers to it from GetFirstPendingClue or GetPendingCluesOfType
// dangle afterwards. An unknown id changes nothing.
void DetectiveModel::RemoveClue(const std::string& id) {
  auto it = std::find_if(_clues.begin(), _clues.end(), [&](const auto& c) { return c->Id() == id; });
  if (it != _clues.end()) _clues.erase(it);
}

// Scans in the order the clues were added. The model keeps ownership. Null means that no clue is
// carried or that all of them are ready.
IDetectiveClue* DetectiveModel::GetFirstPendingClue() const {
  for (const auto& clue : _clues)
    if (!clue->IsReadyToDeliver()) return clue.get();
  return nullptr;
}

std::vector<IDetectiveClue*> DetectiveModel::GetPendingCluesOfType(const std::string& type) const {
  std::vector<IDetectiveClue*> out;
  for (const auto& clue : _clues)
    if (clue->Type() == type && !clue->IsReadyToDeliver()) out.push_back(clue.get());
  return out;
}

// Appends to the clues already held, so DetectivesSystem::LoadPersistentData clears them first.
// The ids are set directly, unlike in AssignScene and AssignOffice, so an empty value in the
// record does overwrite the old one.
void DetectiveModel::LoadData(const DetectivesPersistentData& record, IDetectiveClueFactory& factory) {
  for (auto& clue : factory.CreateDetectiveClueFromPersistence(record.clues)) _clues.push_back(std::move(clue));
  _sceneId = record.associatedScene.value_or(std::string());
  _officeId = record.associatedOffice;
}

// ---- controller ----

DetectiveController::DetectiveController(std::unique_ptr<IDetectivePerson> person, IDetectiveClueFactory* clueFactory,
                                         IDetectiveSpeedService* speedService, IDetectiveEventsEmitter* emitter,
                                         IAlertsService* alertsService)
    : person(std::move(person)),
      model(std::make_unique<DetectiveModel>(this->person->PersonId())),
      _detectiveClueFactory(clueFactory),
      _speedService(speedService),
      _emitter(emitter),
      _alertsService(alertsService) {
  // The parameter of the same name has been moved from, hence this->. Binding waits for the
  // constructor body because the model and the services are set by then.
  this->person->BindDetective(*this);
}

DetectiveController::~DetectiveController() = default;

// A null clue is dropped here, since the model's scans dereference each entry. The refresh follows
// the insertion so that the count includes the new clue.
void DetectiveController::AddClue(std::unique_ptr<IDetectiveClue> clue) {
  if (!clue) return;
  model->AddClue(std::move(clue));
  RefreshAlertClues();
}

IDetectiveAlert* DetectiveController::CreateAlert() {
  return _alertsService ? _alertsService->CreateAlert(*this) : nullptr;
}

IDetectiveAlert* DetectiveController::Alert() const {
  return _alertsService ? _alertsService->FindAlert(model->DetectiveId()) : nullptr;
}

void DetectiveController::ShowClueAlert() {
  if (IDetectiveAlert* alert = Alert()) alert->Show();
}

// Pairs the first clue's type with the total of all clues: types A, B, B give ("A", 3). With no
// clues it passes an empty type and 0.
void DetectiveController::RefreshAlertClues() {
  IDetectiveAlert* alert = Alert();
  if (!alert) return;
  std::optional<std::string> type = model->GetCluesType();
  alert->SetClue(type.value_or(std::string()), model->GetCluesAmount());
}

void DetectiveController::RemoveAlert() {
  if (_alertsService) _alertsService->RemoveAlert(*this);
}

void DetectiveController::HideAlert(std::optional<engine::Vector3> towards) {
  if (IDetectiveAlert* alert = Alert()) alert->Hide(towards);
}

void DetectiveController::MoveAlertAndFollow(people::VexmoorPeopleController* other) {
  if (IDetectiveAlert* alert = Alert()) alert->MoveAlertAndFollow(other);
}

void DetectiveController::StopFollowing() {
  if (IDetectiveAlert* alert = Alert()) alert->MoveAlertAndFollow(GamePerson());
}


void DetectiveController::AssignOffice(const std::string& officeId) {
  model->AssignOffice(officeId);
  if (auto* fsm = Fsm()) fsm->SetGlobalString(DetectiveConstants::ZONE_GLOBAL_STRING, officeId);
}

// The machine is null until the person is spawned, so an office assigned earlier reached only the
// model. It is handed over here, after the spawn.
void DetectiveController::SpawnInWorld() {
  person->SpawnInWorld();
  if (auto* fsm = Fsm()) fsm->SetGlobalString(DetectiveConstants::ZONE_GLOBAL_STRING, model->OfficeId());
}

void DetectiveController::AssignScene(const std::string& sceneId) {
  model->AssignScene(sceneId);
  if (auto* fsm = Fsm()) fsm->SendEvent(DetectiveConstants::ASSIGNED_SCENE);
  if (_emitter) _emitter->OnDetectiveAssigned(*this, sceneId);
}

void DetectiveController::UnassignScene() {
  // A copy, not a reference: UnassignScene clears the string that SceneId() refers to, and the
  // emitter still needs the old id.
  const std::string old = model->SceneId();
  model->UnassignScene();
  if (auto* fsm = Fsm()) fsm->SendEvent(DetectiveConstants::UNASSIGNED_SCENE);
  if (_emitter) _emitter->OnDetectiveUnassigned(*this, old);
}

// Process must not add or remove this detective's clues, because the loop walks the live vector.
void DetectiveController::ProccessAllClues() {
  for (const auto& clue : model->Clues()) clue->Process();
}

void DetectiveController::RefreshSpeed() {
  if (_speedService) person->ApplyNewSpeed(_speedService->CalculateDetectiveSpeed(*this));
}

// No detective id is written; records are matched by position on load. An unassigned scene stays
// absent instead of being saved as an empty string.
DetectivesPersistentData DetectiveController::GeneratePersistentData() const {
  DetectivesPersistentData data;
  if (!model->SceneId().empty()) data.associatedScene = model->SceneId();
  data.associatedOffice = model->OfficeId();
  for (const auto& clue : model->Clues()) data.clues.push_back(clue->Id());
  return data;
}

void DetectiveController::LoadPersistentData(const DetectivesPersistentData& record) {
  if (_detectiveClueFactory) model->LoadData(record, *_detectiveClueFactory);
}

// ---- registry ----

DetectivesSystem::DetectivesSystem(engine::Injector& injector)
    : DetectivesSystem(injector.TryResolve<IDetectivePeopleGenerator>(), injector.TryResolve<IDetectiveClueFactory>(),
                       injector.TryResolve<IDetectiveSpeedService>(), injector.TryResolve<IDetectiveEventsEmitter>(),
                       injector.TryResolve<IAlertsService>()) {}

std::vector<IDetectiveController*> DetectivesSystem::Detectives() const { return FindDetectives(nullptr); }

// Returns null before Initialize, without a generator, or when no person comes back. A person
// whose id is taken is discarded, so the detective already registered under that id is not
// replaced.
IDetectiveController* DetectivesSystem::CreateDetective() {
  if (!_detectives || !_peopleGeneratorSystem) return nullptr;
  std::unique_ptr<IDetectivePerson> person = _peopleGeneratorSystem->CreatePeople(DETECTIVE_CREATION_ID);
  if (!person) return nullptr;
  const int32_t id = person->PersonId();
  if (_detectives->Contains(id)) {
    engine::Log::Error("#Detectives# The people module gave the taken person id " + std::to_string(id));
    return nullptr;
  }
  auto detective =
      std::make_unique<DetectiveController>(std::move(person), _detectiveClueFactory, _speedService, _emitter, _alertsService);
  // The registry owns the controller from here on, and the emitter hears of it once it can be
  // found by id.
  DetectiveController* held = _detectives->Set(id, std::move(detective)).get();
  if (_emitter) _emitter->OnDetectiveCreated(*held);
  return held;
}

IDetectiveController* DetectivesSystem::FindDetectiveById(int32_t id) const {
  if (!_detectives) return nullptr;
  auto* held = _detectives->Find(id);
  return held ? held->get() : nullptr;
}

std::vector<IDetectiveController*> DetectivesSystem::FindDetectives(const DetectiveFilter& filter) const {
  std::vector<IDetectiveController*> out;
  if (!_detectives) return out;
  for (const auto& [id, d] : *_detectives)
    if (!filter || filter(*d)) out.push_back(d.get());
  return out;
}

IDetectiveController* DetectivesSystem::FindFirst(const DetectiveFilter& filter) const {
  IDetectiveController* last = nullptr;
  // Each match overwrites the one before: if 3, 5 and 8 were created in that order and 3 and 5
  // match, the result is 5.
  for (IDetectiveController* d : FindDetectives(filter)) last = d;
  return last;
}

DetectivesSystemPersistentData DetectivesSystem::GeneratePersistentData() const {
  DetectivesSystemPersistentData data;
  if (!_detectives) return data;
  for (const auto& [id, d] : *_detectives) data.detectives.push_back(d->GeneratePersistentData());
  return data;
}

void DetectivesSystem::LoadPersistentData(const DetectivesSystemPersistentData& record) {
  // The office tops its detectives up while the zones load, before this record: those take
  // the saved records first, so a load never doubles the bureau's detectives.
  std::vector<IDetectiveController*> existing = Detectives();
  size_t next = 0;
  for (const DetectivesPersistentData& saved : record.detectives) {
    // With two detectives present and three records, the first two records reuse them and the
    // third creates one. If creation fails, the cast below gives null and the record is skipped.
    IDetectiveController* target = next < existing.size() ? existing[next++] : CreateDetective();
    if (auto* detective = dynamic_cast<DetectiveController*>(target)) {
      // Resets through the model, so no unassigned event goes out. The clues must go too, because
      // LoadData appends.
      detective->MutableModel().UnassignScene();
      detective->ClearClues();
      detective->LoadPersistentData(saved);
    }
  }
}

// ---- persistence ----

DetectivesPersistenceSystem::DetectivesPersistenceSystem(engine::Injector& injector)
    : DetectivesPersistenceSystem(*injector.Resolve<IDetectivesSystem>(), injector.TryResolve<IDetectivesPostLoadService>(),
                                  injector.TryResolve<scenes::AssignDetectiveToSceneUseCases>()) {}

// The post-load service handles each detective before free ones are given scenes, so restored
// assignments come ahead of new ones.
void DetectivesPersistenceSystem::PostLoad(const DetectivesSystemPersistentData&) {
  if (_postLoadService)
    for (IDetectiveController* detective : _detectivesSystem.Detectives()) _postLoadService->PostLoad(*detective);
  if (_assignDetectiveToSceneUseCases) _assignDetectiveToSceneUseCases->AssignFreeDetectivesToScenes();
}

// ---- speed and events ----

DetectiveSpeedService::DetectiveSpeedService(engine::Injector& injector)
    : DetectiveSpeedService(injector.TryResolve<scenes::IScenesSystem>(),
                            injector.TryResolve<scenes::BonusesScenesUseCases>()) {}

// BASE_SPEED is 4, so a scene bonus of 0.5 gives 4.5. Without an assigned scene, with an id that
// is not found, or with a service missing, the result stays 4.
float DetectiveSpeedService::CalculateDetectiveSpeed(const IDetectiveController& detective) {
  if (!detective.HasSceneAssigned() || !_scenesSystem || !_bonusesSceneUseCases) return BASE_SPEED;
  scenes::ISceneController* scene = _scenesSystem->Find(detective.GetDetectiveModel().SceneId());
  return BASE_SPEED + (scene ? _bonusesSceneUseCases->GetDetectiveSpeedBonus(*scene) : 0.0f);
}

void DetectiveEventsEmitter::OnDetectiveCreated(const IDetectiveController& detective) {
  if (_uiListener) _uiListener->OnDetectiveCreated(detective.GetDetectiveModel().DetectiveId());
}

void DetectiveEventsEmitter::OnDetectiveAssigned(const IDetectiveController& detective, const std::string& sceneId) {
  if (_uiListener) _uiListener->OnSceneDetectiveChanged(detective.GetDetectiveModel().DetectiveId(), sceneId);
}

// The scene is the one just left. The model no longer holds it, so the caller passes it in.
void DetectiveEventsEmitter::OnDetectiveUnassigned(const IDetectiveController& detective, const std::string& sceneId) {
  if (_uiListener) _uiListener->OnSceneDetectiveChanged(detective.GetDetectiveModel().DetectiveId(), sceneId);
}

}  // namespace zentaro::vexmoor::cases::detectives
