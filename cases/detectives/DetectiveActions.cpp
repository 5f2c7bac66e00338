/*
 * Drives a detective through its job as state machine actions built on coroutine routines. Each
 * OnEnter checks what its action needs, then either raises an event at once so the graph can move
 * on, or starts a routine that walks the person somewhere and does the work there. The scene and
 * lab routines end without an event when they succeed: they leave an element with the scene or
 * lab, and the event that closes the phase is sent later through the detective's own state
 * machine. Injected services can be null and are tested before they are relied on.
 */
#include "cases/detectives/DetectiveActions.h"

#include "people/game/PeopleCommands.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace zentaro::vexmoor::StateMachineActions::People::Detectives {

using cases::detectives::DetectiveController;
using zentaro::zones::SlotController;

namespace {
// A slot without a view gives a default vector here and the identity rotation below, so callers
// need no null check of their own.
engine::Vector3 SlotPosition(const SlotController& slot) { return slot.View() ? slot.View()->Position() : engine::Vector3{}; }
engine::Quaternion SlotRotation(const SlotController& slot) {
  return slot.View() ? slot.View()->Rotation() : engine::Quaternion::Identity();
}
}  // namespace

// ---- base ----

void DetectiveCommandStateMachineAction::Inject(engine::Injector& injector) {
  // An override of Inject has to call this one too; otherwise _zonesSystem stays null and
  // FindOffice fails for every id.
  _zonesSystem = injector.TryResolve<zentaro::zones::IZonesSystem>();
  _random = injector.TryResolve<engine::IRandom>();
}

zones::domain::OfficeController* DetectiveCommandStateMachineAction::FindOffice(const std::string& zoneId,
                                                                                const char* actionName) const {
  // The cast treats a zone of another kind like an unknown id: both give null and the same log
  // line, as does a missing zones system.
  auto* office = _zonesSystem ? dynamic_cast<zones::domain::OfficeController*>(_zonesSystem->Find(zoneId)) : nullptr;
  if (!office) engine::Log::Error(std::string("#Detectives# ") + actionName + " couldnt find office with id " + zoneId);
  return office;
}

engine::IRandom& DetectiveCommandStateMachineAction::Random() const {
  // A function-local static, so actions without an injected IRandom share one generator whose
  // sequence runs on between calls instead of starting again each time.
  static engine::Random fallback;
  return _random ? *_random : fallback;
}

// ---- idle ----

void DetectiveIdleAction::Bind(engine::fsm::ActionBinder& b) {
  b.Bind("zoneId", zoneId);
  b.Bind("sceneAssignedEvent", sceneAssignedEvent);
  b.Bind("cluesPendingEvent", cluesPendingEvent);
  b.Bind("cluesProcessedEvent", cluesProcessedEvent);
}

void DetectiveIdleAction::OnEnter() {
  // Reset before the early return below, because OnExit reads the phase to decide whether a slot
  // has to be freed.
  _phase = IdleActionPhases::WAITING_FREE_SLOT;
  _office = FindOffice(zoneId.Get(), "DetectiveIdleAction");
  if (!_office || !Person) return;
  _currentRoutine = StartRoutine(IdleRoutine());
}

// Clues come before a scene. A detective with 2 clues, none pending, and a scene assigned raises
// cluesProcessedEvent; the scene counts only once CluesCount is 0.
bool DetectiveIdleAction::RaiseWorkEvent() {
  DetectiveController* detective = Detective();
  if (!detective) return false;
  const engine::fsm::EventField* event = nullptr;
  if (detective->CluesCount() > 0)
    event = detective->HasPendingClues() ? &cluesPendingEvent : &cluesProcessedEvent;
  else if (detective->HasSceneAssigned())
    event = &sceneAssignedEvent;
  // An event left empty in the graph counts as no work, so the idle loop goes on instead of ending
  // with no state to take over.
  if (!event || event->Empty()) return false;
  SendEvent(*event);
  return true;
}

// One round takes a slot, walks to it, plays its animation and frees it. Work is looked for only
// between rounds, so a walk or animation is not cut short from here, and a detective that found no
// free slot still gets the check after its wait.
engine::Routine DetectiveIdleAction::IdleRoutine() {
  for (;;) {
    _phase = IdleActionPhases::WAITING_FREE_SLOT;
    SlotController* slot = _office->GetSlotForIdleDetective();
    if (!slot) {
      co_await RetryWait();
    } else {
      // The slot is locked before the walk, and the phase changes with no suspension in between,
      // so OnExit cannot find a locked slot while the phase still says WAITING_FREE_SLOT.
      if (Person->Slot()) Person->Slot()->LockSlot(slot);
      _phase = IdleActionPhases::WALKING_TO_SLOT;
      co_await Run(std::make_unique<people::GoToSlotCommand>(Person, slot));
      _phase = IdleActionPhases::DOING_SLOT_ANIMATION;
      co_await Run(std::make_unique<people::ExecuteAnimationFromSlotCommand>(Person, slot));
      // Freeing the slot and resetting the phase also happen without a suspension between them,
      // which keeps OnExit from freeing it a second time.
      if (Person->Slot()) Person->Slot()->FreeCurrentSlot();
      _phase = IdleActionPhases::WAITING_FREE_SLOT;
      // A round always lasts a frame, even when the person is not in the world.
      co_await engine::NextFrame{};
    }
    if (RaiseWorkEvent()) co_return;
  }
}

void DetectiveIdleAction::OnExit() {
  PeopleCommandStateMachineAction::OnExit();
  // An exit in mid-walk or mid-animation comes before the routine's own release, so the slot is
  // freed here. In WAITING_FREE_SLOT there is nothing to give back.
  if (_phase != IdleActionPhases::WAITING_FREE_SLOT && Person && Person->Slot()) Person->Slot()->FreeCurrentSlot();
  _phase = IdleActionPhases::WAITING_FREE_SLOT;
}

// ---- scene ----

void DetectiveProcessSceneAction::Inject(engine::Injector& injector) {
  DetectiveCommandStateMachineAction::Inject(injector);
  _scenesSystem = injector.TryResolve<cases::scenes::IScenesSystem>();
  _sceneUseCases = injector.TryResolve<cases::detectives::ScenesDetectivesUseCases>();
}

void DetectiveProcessSceneAction::Bind(engine::fsm::ActionBinder& b) {
  b.Bind("sceneNotFoundEvent", sceneNotFoundEvent);
  b.Bind("sceneCannotReceiveEvent", sceneCannotReceiveEvent);
  b.Bind("sceneHasChangedEvent", sceneHasChangedEvent);
  b.Bind("goIdleEvent", goIdleEvent);
}

void DetectiveProcessSceneAction::OnEnter() {
  DetectiveController* detective = Detective();
  const std::string sceneId = detective ? detective->GetDetectiveModel().SceneId() : std::string();
  // An empty scene id means no scene is assigned; it ends in sceneNotFoundEvent without a lookup.
  cases::scenes::ISceneController* scene = _scenesSystem && !sceneId.empty() ? _scenesSystem->Find(sceneId) : nullptr;
  if (!scene) {
    SendEvent(sceneNotFoundEvent);
    return;
  }
  engine::GameObject* entry = scene->GetEntryPoint();
  if (!entry) {
    engine::Log::Warning("#Detectives# Scene " + sceneId + " has no view to walk to");
    SendEvent(sceneCannotReceiveEvent);
    return;
  }
  // The routine gets the id and the entry position by value, not the scene pointer. It outlives
  // this call, so a reference to the local sceneId would dangle.
  _currentRoutine = StartRoutine(SceneRoutine(sceneId, entry->GetTransform().Position()));
}

engine::Routine DetectiveProcessSceneAction::SceneRoutine(std::string sceneId, engine::Vector3 entry) {
  co_await Run(std::make_unique<people::GotToPositionCommand>(Person, entry));
  DetectiveController* detective = Detective();
  if (!detective) co_return;
  // The assignment may have changed during the walk. A detective sent to scene A that now has
  // scene B raises sceneHasChangedEvent; one with no scene left goes idle.
  if (detective->GetDetectiveModel().SceneId() != sceneId) {
    SendEvent(detective->HasSceneAssigned() ? sceneHasChangedEvent : goIdleEvent);
    co_return;
  }
  // The scene may have gone while the detective walked.
  cases::scenes::ISceneController* scene = _scenesSystem ? _scenesSystem->Find(sceneId) : nullptr;
  if (!scene || !scene->CanReceiveSceneElement() || !_sceneUseCases) {
    SendEvent(sceneCannotReceiveEvent);
    co_return;
  }
  // The detective adopts the element and the scene is handed only a reference to it. No event
  // follows here: the phase ends when the element's AssignClues sends SCENE_PROCESSED.
  auto* element = detective->AdoptElement(_sceneUseCases->CreateDetectiveSceneElement(*detective));
  scene->ReceiveSceneElement(*element);
}

// ---- lab ----

void DetectiveProcessCluesAction::Inject(engine::Injector& injector) {
  DetectiveCommandStateMachineAction::Inject(injector);
  _labUseCases = injector.TryResolve<cases::detectives::LabDetectivesUseCases>();
}

void DetectiveProcessCluesAction::Bind(engine::fsm::ActionBinder& b) { b.Bind("noLabEvent", noLabEvent); }

void DetectiveProcessCluesAction::OnEnter() {
  DetectiveController* detective = Detective();
  cases::detectives::IDetectiveClue* clue = detective ? detective->GetDetectiveModel().GetFirstPendingClue() : nullptr;
  if (!clue) {
    engine::Log::Error("#Detectives# Detective " + std::to_string(detective ? detective->GetDetectiveModel().DetectiveId() : 0) +
                       " has no clue to take to a lab");
    SendEvent(noLabEvent);
    return;
  }
  // The first pending clue alone decides the destination. FindFirst yields a single lab of that
  // type, and the checks below are made on that one.
  const std::string type = clue->Type();
  zones::domain::LabController* lab = nullptr;
  if (_zonesSystem)
    lab = _zonesSystem->FindFirst<zones::domain::LabController>(
        [&](const zones::domain::LabController& l) { return l.GetTypeOfClue() == type; });
  if (!lab || !_labUseCases) {
    engine::Log::Error("#Detectives# No lab processes " + type + " clues; the detective goes back to its office");
    SendEvent(noLabEvent);
    return;
  }
  // An unbuilt lab keeps its line closed, so a detective would wait at its door for ever. A lab
  // still to build is a normal part of the game: said once.
  if (!lab->IsBuilt()) {
    if (_labUseCases->FirstAskedWithoutLab(type))
      engine::Log::Info("#Detectives# The " + type + " lab is not built yet; detectives with its clues wait in their office");
    // Only the log line is limited; the event is raised on each attempt, so the graph can leave
    // this state.
    SendEvent(noLabEvent);
    return;
  }
  _currentRoutine = StartRoutine(LabRoutine(lab));
}

// The lab pointer is used again after the walk, so the lab must outlive this routine. _labUseCases
// was checked in OnEnter.
engine::Routine DetectiveProcessCluesAction::LabRoutine(zones::domain::LabController* lab) {
  co_await Run(std::make_unique<people::GotToPositionCommand>(Person, lab->GetEntryPoint()));
  DetectiveController* detective = Detective();
  if (!detective) co_return;
  // The element is made once, and the same one is offered to the lab each frame until it is
  // accepted.
  cases::detectives::DetectiveLabElement* element =
      detective->AdoptElement(_labUseCases->CreateDetectiveLabElement(*detective));
  while (!lab->ReceiveElement(element)) co_await engine::NextFrame{};
  // Told only after the lab has accepted it: the element's destructor uses the lab id and the
  // zones system to leave the line.
  element->EnteredLineOf(lab->Id(), _zonesSystem);
}

// ---- delivery ----

void DetectiveDeliverCluesAction::Inject(engine::Injector& injector) {
  DetectiveCommandStateMachineAction::Inject(injector);
  _cluesSystem = injector.TryResolve<cases::clues::ICluesSystem>();
  _deliverCluesUseCases = injector.TryResolve<cases::cases::DeliverCluesUseCases>();
  _tutorialsSystem = injector.TryResolve<zones::Secondary::ITutorialsSystem>();
  _casesSystem = injector.TryResolve<cases::cases::ICasesSystem>();
}

void DetectiveDeliverCluesAction::Bind(engine::fsm::ActionBinder& b) {
  b.Bind("zoneId", zoneId);
  b.Bind("goSceneEvent", goSceneEvent);
  b.Bind("goIdleEvent", goIdleEvent);
}

// Call this last. Delivering can give the detective a new scene, and the choice between the two
// events reads the assignment as it stands now.
void DetectiveDeliverCluesAction::RaiseFinalEvent() {
  DetectiveController* detective = Detective();
  SendEvent(detective && detective->HasSceneAssigned() ? goSceneEvent : goIdleEvent);
}

void DetectiveDeliverCluesAction::OnEnter() {
  // The message names the idle action, as it always has.
  _office = FindOffice(zoneId.Get(), "DetectiveIdleAction");
  DetectiveController* detective = Detective();
  if (!_office || !detective) {
    // Back to idle, which tries the delivery again once there is an office.
    SendEvent(goIdleEvent);
    return;
  }
  // Trace clues skip the walk and DeliverClue: they are removed from the clues system on the spot.
  // Their ids are read from the detective's list, so ClearClues has to come after the loop.
  if (detective->GetDetectiveModel().GetCluesType().value_or(std::string()) == TRACE) {
    for (const auto& clue : detective->GetDetectiveModel().Clues())
      if (_cluesSystem) _cluesSystem->RemoveClue(clue->Id());
    detective->ClearClues();
    detective->RemoveAlert();
    RaiseFinalEvent();
    return;
  }
  _currentRoutine = StartRoutine(DeliverRoutine());
}

engine::Routine DetectiveDeliverCluesAction::DeliverRoutine() {
  SlotController* slot = _office->GetSlotForClueReception();
  while (!slot) {
    engine::Log::Warning("#Detectives# Office " + _office->Id() + " has no free CLUE_RECEPTION slot; waiting for one");
    co_await RetryWait();
    slot = _office->GetSlotForClueReception();
  }
  co_await Run(std::make_unique<people::GoToPositionAndRotationCommand>(Person, SlotPosition(*slot), SlotRotation(*slot)));
  DetectiveController* detective = Detective();
  if (!detective) co_return;
  const std::string type = detective->GetDetectiveModel().GetCluesType().value_or(std::string());
  auto animation = std::make_unique<people::ExecuteAnimationFromSlotCommand>(Person, slot);
  // The alert is hidden towards the view's point for this clue type just before the animation
  // starts, so both run together. Without a view or a point the alert is left as it is.
  if (zones::domain::IOfficeView* view = _office->OfficeView())
    if (engine::Transform* point = view->GetDeliverCluePosition(type)) detective->HideAlert(point->Position());
  co_await Run(std::move(animation));

  const cases::cases::ICaseController* current = _casesSystem ? _casesSystem->CurrentCase() : nullptr;
  const cases::cases::IStageController* stage = current ? current->CurrentStage() : nullptr;
  // Without a current case or stage this is 0, so the test below holds for any number of clues.
  const int32_t cluesLeft = stage ? stage->Model().CluesLeft() : 0;
  // A delivery that covers all the clues left waits while the blocker tutorial is running. With 5
  // left and 3 carried it goes straight on; with 3 left and 3 carried it waits.
  if (detective->CluesCount() >= cluesLeft && _tutorialsSystem)
    co_await engine::WaitUntil{[this] {
      return !(_tutorialsSystem->IsAnyTutorialRunning() && _tutorialsSystem->ActiveTutorialId() == BLOCKER_TUTORIAL_ID);
    }};

  // Fetched again because frames may have passed since the last check and the detective may be
  // gone.
  detective = Detective();
  if (!detective) co_return;
  // Delivering can end the stage, which reassigns this detective: take the ids first.
  std::vector<std::string> ids;
  for (const auto& clue : detective->GetDetectiveModel().Clues()) ids.push_back(clue->Id());
  const cases::detectives::IDetectiveAlert* alert = detective->Alert();
  // Read before RemoveAlert. A DetectiveAlert hidden towards a point reports that point as its
  // position, so the particles belong to the place the alert went to.
  const engine::Vector3 particles = alert ? alert->Position() : engine::Vector3{};
  for (const std::string& id : ids)
    if (_deliverCluesUseCases) _deliverCluesUseCases->DeliverClue(*_office, id, true, particles);
  // Clues and alert go before the final event. If clues were left, the idle action would raise
  // cluesProcessedEvent after its next round and start another delivery.
  detective->ClearClues();
  detective->RemoveAlert();
  RaiseFinalEvent();
}

// The registry knows the actions by these strings, not by the C++ type names, so renaming a class
// must leave them unchanged.
void RegisterDetectiveActions(engine::fsm::ActionRegistry& registry) {
  registry.Register<DetectiveIdleAction>("DetectiveIdleAction");
  registry.Register<DetectiveProcessSceneAction>("DetectiveProcessSceneAction");
  registry.Register<DetectiveProcessCluesAction>("DetectiveProcessCluesAction");
  registry.Register<DetectiveDeliverCluesAction>("DetectiveDeliverCluesAction");
}

}  // namespace zentaro::vexmoor::StateMachineActions::People::Detectives
