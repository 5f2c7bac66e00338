#include "cases/detectives/DetectiveAlerts.h"

#include "cases/detectives/Detectives.h"
#include "people/game/GamePeople.h"
#include "platform/scene/Transform.h"

namespace zentaro::vexmoor::cases::detectives {

engine::Vector3 DetectiveAlert::Position() const {
  if (_fixedPoint) return *_fixedPoint;
  people::VexmoorPeopleController* person = _findPerson ? _findPerson(_followedId) : nullptr;
  people::VexmoorPeopleView* view = person ? person->View() : nullptr;
  if (!view) return {};
  if (engine::Transform* pivot = view->AlertPivot()) return pivot->Position();
  return view->Position();
}

void DetectiveAlert::Hide(std::optional<engine::Vector3> towards) {
  if (towards) _fixedPoint = towards;
  _visible = false;
}

void DetectiveAlert::MoveAlertAndFollow(people::VexmoorPeopleController* person) {
  _followedId = person ? person->Id() : _ownerId;
  _fixedPoint.reset();
}

AlertsService::AlertsService(engine::Injector& injector) {
  zentaro::people::IPeopleSystem* people = injector.TryResolve<zentaro::people::IPeopleSystem>();
  _findPerson = [people](int32_t id) -> people::VexmoorPeopleController* {
    return people ? dynamic_cast<people::VexmoorPeopleController*>(people->Find(id)) : nullptr;
  };
}

IDetectiveAlert* AlertsService::CreateAlert(IDetectiveController& detective) {
  const int32_t id = detective.GetDetectiveModel().DetectiveId();
  auto& alert = _alerts[id];
  if (!alert) alert = std::make_unique<DetectiveAlert>(id, _findPerson);
  alert->Show();
  return alert.get();
}

void AlertsService::RemoveAlert(IDetectiveController& detective) {
  _alerts.erase(detective.GetDetectiveModel().DetectiveId());
}

IDetectiveAlert* AlertsService::FindAlert(int32_t personId) const {
  auto it = _alerts.find(personId);
  return it == _alerts.end() ? nullptr : it->second.get();
}

}  // namespace zentaro::vexmoor::cases::detectives
