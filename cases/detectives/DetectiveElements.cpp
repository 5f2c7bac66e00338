/*
 * Stands in for a detective at a scene, in a lab's line and towards the worker that serves it. The
 * scene and lab elements listen to the person's navigation, report arrivals to their own listener
 * and serve as the timed job's view by showing progress on the alert. When clues are found or
 * handed back, the detective is updated first and its state machine is then sent the event that
 * starts the next phase. Person, alert and state machine are looked up at each use, since any of
 * them may be absent.
 */
#include "cases/detectives/DetectiveElements.h"

#include "people/game/GamePeople.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "zones/engine/slots/Slots.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::cases::detectives {

// ---- common ----

DetectiveElementBase::~DetectiveElementBase() {
  // Only this element's own registration is removed: a later element may have taken the listener's
  // place and must keep it. Without the removal, navigation would hold a pointer to a destroyed
  // object.
  people::VexmoorPeopleController* person = _detective.GamePerson();
  if (person && person->Navigation() && person->Navigation()->ExternalListener() == this)
    person->Navigation()->RemoveExternalEventsListener();
}

zentaro::people::PeopleNavigationSubController* DetectiveElementBase::ListenToNavigation() {
  people::VexmoorPeopleController* person = _detective.GamePerson();
  zentaro::people::PeopleNavigationSubController* navigation = person ? person->Navigation() : nullptr;
  // Registered before the caller gives a movement order, so the arrival cannot come before there
  // is a listener.
  if (navigation) navigation->AddExternalEventsListener(this);
  return navigation;
}

engine::Vector3 DetectiveElementBase::GetPosition() const {
  IDetectiveAlert* alert = _detective.Alert();
  return alert ? alert->Position() : engine::Vector3{};
}

void DetectiveElementBase::ShowProgress(float progress) {
  if (IDetectiveAlert* alert = _detective.Alert()) alert->ShowProgress(progress);
}

// ---- scene element ----

void DetectiveSceneElement::GoToSceneSlot() {
  // The detective is teleported to the slot, not walked, so the arrival is reported here directly.
  // It is reported even without navigation or a slot, which lets the listener carry on.
  zentaro::people::PeopleNavigationSubController* navigation = ListenToNavigation();
  scenes::SceneSlot* slot = _slot.Get();
  if (navigation) {
    // Ends a walk still under way, which could otherwise move the person off the slot after the
    // teleport.
    navigation->Stop();
    if (engine::GameObject* walk = slot ? slot->WalkPosition() : nullptr)
      navigation->Teleport(walk->GetTransform().Position(), walk->GetTransform().Rotation());
  }
  if (_listener) _listener->OnArrivedAtSlot(_id);
  people::VexmoorPeopleController* person = _detective.GamePerson();
  if (people::VexmoorPeopleView* view = person ? person->View() : nullptr) view->ForceHideShadow();
}

void DetectiveSceneElement::OnTargetPointReached(zentaro::people::PeopleController&) {
  if (_listener) _listener->OnArrivedAtSlot(_id);
}

void DetectiveSceneElement::DoSceneSlotAnimation() {
  scenes::SceneSlot* slot = _slot.Get();
  people::VexmoorPeopleController* person = _detective.GamePerson();
  if (slot && person) person->SetTrigger(slot->TriggerName(), nullptr, true);
}

// More than a getter: it creates and shows the alert. CreateAlert has to come first, or a
// detective without an alert would have nothing to set the state on.
timedjobs::ITimedJobView* DetectiveSceneElement::GetTimedJobView() {
  _detective.CreateAlert();
  _detective.ShowClueAlert();
  if (IDetectiveAlert* alert = _detective.Alert()) alert->ShowProcessingSceneState();
  return this;
}

void DetectiveSceneElement::TeleportToPosition(engine::GameObject* transform) {
  people::VexmoorPeopleController* person = _detective.GamePerson();
  if (!person) return;
  if (transform && person->Navigation())
    person->Navigation()->Teleport(transform->GetTransform().Position(), transform->GetTransform().Rotation());
  // Undoes the ForceHideShadow of GoToSceneSlot, even when there was no target to teleport to.
  if (people::VexmoorPeopleView* view = person->View()) view->ForceShowShadow();
}

// A type the factory cannot make is logged and skipped, and the remaining ones are still added.
void DetectiveSceneElement::AssignClues(const std::vector<std::string>& clues) {
  for (const std::string& type : clues) {
    std::unique_ptr<IDetectiveClue> clue = _detectiveClueFactory ? _detectiveClueFactory->CreateDetectiveClue(type) : nullptr;
    if (!clue) {
      engine::Log::Error("#Detectives# No clue of type " + type + " could be made for detective " +
                         std::to_string(_detective.GetDetectiveModel().DetectiveId()));
      continue;
    }
    _detective.AddClue(std::move(clue));
  }
  if (IDetectiveAlert* alert = _detective.Alert()) alert->ShowWalkingToLabState();
  engine::Log::Info("#Detectives# Detective " + std::to_string(_detective.GetDetectiveModel().DetectiveId()) + " found " +
                    std::to_string(clues.size()) + " " + (clues.empty() ? std::string("clues") : clues.front()) +
                    " at scene " + _detective.GetDetectiveModel().SceneId());
  // Sent last, so the clues are already on the detective when the graph reacts. An empty list
  // sends it too, which still ends the scene phase.
  if (auto* fsm = _detective.Fsm()) fsm->SendEvent(DetectiveConstants::SCENE_PROCESSED);
}

// ---- lab element and queue place ----

void DetectiveQueueSubController::OnAssignQueuePosition(const engine::Vector3& position) {
  // The alert is small while the detective stands in line and big again in OnFinishQueue. A
  // repeated call for the next place in line just sets it small again.
  if (IDetectiveAlert* alert = _detective.Alert()) alert->BecomeSmall();
  _queue.OnAssignQueuePosition(position);
}

void DetectiveQueueSubController::OnFinishQueue() {
  _queue.OnFinishQueue();
  if (IDetectiveAlert* alert = _detective.Alert()) alert->BecomeBig();
}

DetectiveLabElement::~DetectiveLabElement() {
  // An empty lab id means the element never entered a line. The lab is looked up by id instead of
  // being kept as a pointer, so a lab that has gone is simply not found.
  if (!_zones || _labId.empty()) return;
  // Out of the line only: the others are not moved up, since the bureau's views they would walk
  // to may be gone already.
  if (auto* lab = dynamic_cast<zones::domain::LabController*>(_zones->Find(_labId)))
    if (zentaro::queue::QueueController* line = lab->Queue().Controller()) line->Remove(this);
}

void DetectiveLabElement::GoToProcessSlot(zentaro::zones::SlotController* slot) {
  // Here the detective really walks, so the arrival is reported by OnTargetPointReached and not by
  // this method as in the scene element.
  zentaro::people::PeopleNavigationSubController* navigation = ListenToNavigation();
  if (navigation && slot && slot->View()) navigation->MoveTo(slot->View()->Position(), slot->View()->Rotation());
}

void DetectiveLabElement::OnTargetPointReached(zentaro::people::PeopleController&) {
  if (_listener) _listener->OnArrivedAtSlot();
}

timedjobs::ITimedJobView* DetectiveLabElement::GetTimedJobView() {
  // Unlike the scene element, this makes no alert and only changes the state of one that is
  // already there.
  if (IDetectiveAlert* alert = _detective.Alert()) alert->ShowProcessingClueState();
  return this;
}

void DetectiveLabElement::ShowFinish() {
  if (IDetectiveAlert* alert = _detective.Alert()) alert->PlayParticles();
}

// ---- use cases ----

std::unique_ptr<DetectiveSceneElement> ScenesDetectivesUseCases::CreateDetectiveSceneElement(DetectiveController& detective) {
  return std::make_unique<DetectiveSceneElement>(detective, _clueFactory);
}

void ScenesDetectivesUseCases::RefreshSceneDetectivesSpeed(const scenes::ISceneController& scene) {
  if (!_detectivesSystem) return;
  // An id that no longer belongs to a detective is skipped.
  for (int32_t id : scene.Model().AssignedDetectives())
    if (IDetectiveController* detective = _detectivesSystem->FindDetectiveById(id)) detective->RefreshSpeed();
}

// ---- the worker's client ----

void WorkerClientWrapper::SetClientId(int id) {
  // An unknown id, or a detective of another class, leaves the client null. The other methods then
  // do nothing, and CluesCount gives 0.
  _client = _detectivesSystem ? dynamic_cast<DetectiveController*>(_detectivesSystem->FindDetectiveById(id)) : nullptr;
}

workers::Secondary::IPeoplePerson* WorkerClientWrapper::ClientPeopleController() {
  // The cast gives null for a person that is not a DetectivePeopleController, so callers must
  // expect null even when there is a client.
  return _client ? dynamic_cast<DetectivePeopleController*>(_client->GamePerson()) : nullptr;
}

void WorkerClientWrapper::FreeCurrentSlot() {
  people::VexmoorPeopleController* person = _client ? _client->GamePerson() : nullptr;
  if (person && person->Slot()) person->Slot()->FreeCurrentSlot();
}

// The clues are processed and the alert shown before DELIVER_CLUES goes out, so the delivery
// starts from the finished state.
void WorkerClientWrapper::ReceiveClues() {
  if (!_client) return;
  _client->ProccessAllClues();
  _client->ShowClueAlert();
  _client->OnCluesHandedBack();
  if (auto* fsm = _client->Fsm()) fsm->SendEvent(DetectiveConstants::DELIVER_CLUES);
}

int WorkerClientWrapper::CluesCount() { return _client ? _client->CluesCount() : 0; }

void WorkerClientWrapper::MoveAlertAndFollow(workers::Secondary::IPeoplePerson& worker) {
  // A worker that is no VexmoorPeopleController becomes null, which
  // DetectiveAlert::MoveAlertAndFollow takes as following the owner.
  if (_client) _client->MoveAlertAndFollow(dynamic_cast<people::VexmoorPeopleController*>(&worker));
}

void WorkerClientWrapper::PerformWaitingWorkerAnimation() {
  if (people::VexmoorPeopleController* person = _client ? _client->GamePerson() : nullptr)
    person->SetTrigger(DetectiveConstants::IDLE_TRIGGER, nullptr, true);
}

void WorkerClientWrapper::StopFollowing() {
  if (_client) _client->StopFollowing();
}

void WorkerClientWrapper::SetProcessingStateToAlert() {
  if (IDetectiveAlert* alert = _client ? _client->Alert() : nullptr) alert->ShowProcessingClueState();
}

void WorkerClientWrapper::SetProcessedStateToAlert() {
  if (IDetectiveAlert* alert = _client ? _client->Alert() : nullptr) alert->ShowProcessedClueState();
}

std::unique_ptr<workers::Secondary::IWorkerClientWrapper> WorkerClientWrapperFactory::Create(int clientId) {
  auto wrapper = std::make_unique<WorkerClientWrapper>(_detectivesSystem);
  wrapper->SetClientId(clientId);
  // A missing detective is only logged. The wrapper is returned anyway, so the caller gets an
  // object whose calls have no effect, not null.
  if (!wrapper->Client()) engine::Log::Error("#Detectives# No detective with person id " + std::to_string(clientId) + " to serve");
  return wrapper;
}

}  // namespace zentaro::vexmoor::cases::detectives
