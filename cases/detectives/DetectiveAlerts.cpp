/*
 * Keeps a record of each detective's alert and passes changes on to the world alerts when those
 * exist. AlertsService owns one DetectiveAlert per person id and hands out plain pointers to it. A
 * change made here is written to the record first and then forwarded under the owner's id, so the
 * state stays readable without a world.
 */
#include "cases/detectives/DetectiveAlerts.h"

#include "cases/detectives/Detectives.h"
#include "people/game/GamePeople.h"
#include "people/game/alerts/Alerts.h"
#include "platform/scene/Transform.h"

namespace zentaro::vexmoor::cases::detectives {

// A fixed point wins, then the followed person's alert pivot, then the view's own position, and
// last a default vector. The person is looked up by id on each call, so no pointer to a person is
// kept.
engine::Vector3 DetectiveAlert::Position() const {
  if (_fixedPoint) return *_fixedPoint;
  people::VexmoorPeopleController* person = _findPerson ? _findPerson(_followedId) : nullptr;
  people::VexmoorPeopleView* view = person ? person->View() : nullptr;
  if (!view) return {};
  if (engine::Transform* pivot = view->AlertPivot()) return pivot->Position();
  return view->Position();
}

void DetectiveAlert::Show() {
  _visible = true;
  if (_world) _world->ShowClueAlert(_ownerId);
}

void DetectiveAlert::Hide(std::optional<engine::Vector3> towards) {
  // Remembered, so Position keeps returning this point until following resumes. Without a target,
  // the current position is passed on and nothing is fixed.
  if (towards) _fixedPoint = towards;
  _visible = false;
  if (_world) _world->HideClueAlert(_ownerId, towards.value_or(Position()));
}

void DetectiveAlert::UpdatePositionAndRotation() {
  // Dropping the fixed point makes Position follow the person again.
  _fixedPoint.reset();
  if (_world) _world->UpdateAlertsPositionAndRotation(_ownerId);
}

void DetectiveAlert::BecomeBig() {
  _big = true;
  if (_world) _world->MakeClueAlertBig(_ownerId);
}

void DetectiveAlert::BecomeSmall() {
  _big = false;
  if (_world) _world->MakeClueAlertSmall(_ownerId);
}

void DetectiveAlert::ShowProgress(float progress) {
  _progress = progress;
  if (alerts::ClueAlert* alert = _world ? _world->GetClueAlert(_ownerId) : nullptr) alert->ShowProgress(progress);
}

void DetectiveAlert::PlayParticles() {
  ++_particlesPlayed;
  if (alerts::ClueAlert* alert = _world ? _world->GetClueAlert(_ownerId) : nullptr) alert->PlayParticles();
}

void DetectiveAlert::SetClue(const std::string& type, int quantity) {
  _clueType = type;
  _quantity = quantity;
  if (alerts::ClueAlert* alert = _world ? _world->GetClueAlert(_ownerId) : nullptr) alert->SetClue(type, quantity);
}

// NONE changes only the record and leaves the world alert showing what it did before.
void DetectiveAlert::SetState(eDetectiveAlertState state) {
  _state = state;
  alerts::ClueAlert* alert = _world ? _world->GetClueAlert(_ownerId) : nullptr;
  if (!alert) return;
  switch (state) {
    case eDetectiveAlertState::PROCESSING_SCENE: alert->ShowProcessingSceneState(); break;
    case eDetectiveAlertState::WALKING_TO_LAB: alert->ShowWalkingToLabState(); break;
    case eDetectiveAlertState::PROCESSING_CLUE: alert->ShowProcessingClueState(); break;
    case eDetectiveAlertState::PROCESSED_CLUE: alert->ShowProcessedClueState(); break;
    case eDetectiveAlertState::NONE: break;
  }
}

void DetectiveAlert::MoveAlertAndFollow(people::VexmoorPeopleController* person) {
  // Null means back to the owner. Only the followed id changes: an alert of owner 7 following
  // person 12 is still addressed as 7.
  _followedId = person ? person->Id() : _ownerId;
  _fixedPoint.reset();
  if (_world) _world->MoveClueAlertAndFollow(_ownerId, _followedId);
}

AlertsService::AlertsService(engine::Injector& injector) : _world(injector.TryResolve<alerts::ClueAlertsUseCases>()) {
  zentaro::people::IPeopleSystem* people = injector.TryResolve<zentaro::people::IPeopleSystem>();
  // The lambda keeps the raw people pointer, so the people system must outlive this service and
  // its alerts.
  _findPerson = [people](int32_t id) -> people::VexmoorPeopleController* {
    return people ? dynamic_cast<people::VexmoorPeopleController*>(people->Find(id)) : nullptr;
  };
}

IDetectiveAlert* AlertsService::CreateAlert(IDetectiveController& detective) {
  const int32_t id = detective.GetDetectiveModel().DetectiveId();
  // operator[] adds an empty entry for a new id, filled on the next line. An existing alert is
  // reused and shown again, so pointers handed out earlier stay valid.
  auto& alert = _alerts[id];
  if (!alert) alert = std::make_unique<DetectiveAlert>(id, _findPerson, _world);
  alert->Show();
  return alert.get();
}

void AlertsService::RemoveAlert(IDetectiveController& detective) {
  const int32_t id = detective.GetDetectiveModel().DetectiveId();
  // This destroys the alert, so pointers from CreateAlert or FindAlert must not be used
  // afterwards.
  _alerts.erase(id);
  if (_world) _world->RemoveClueAlert(id);
}

IDetectiveAlert* AlertsService::FindAlert(int32_t personId) const {
  auto it = _alerts.find(personId);
  return it == _alerts.end() ? nullptr : it->second.get();
}

}  // namespace zentaro::vexmoor::cases::detectives
