/*
 * Carries out the actions through which behaviour machines steer people. The package's actions
 * look their person up by number, give one order and finish in the same call, without waiting for
 * the walk or animation they started. The slot action instead uses the person its machine
 * assigned, chooses a slot in a zone and sends the person there. Actions that run commands stay
 * active over time, so leaving their state has to stop the routine and the command. The
 * registration at the end ties these classes to the names that machines use for them.
 */
#include "people/game/PeopleActions.h"

#include "people/game/WorkerActions.h"

#include "platform/log/Log.h"
#include "zones/engine/zone/Zone.h"

namespace zentaro::people::StateMachineActions {

void PeopleStateMachineBaseAction::OnEnter() {
  const int id = peopleId.Get();
  // Looked up again on each entry, so a person despawned since the last one is not used. A missing
  // people system and an unknown number both end in null.
  Person = peopleSystem ? peopleSystem->Find(id) : nullptr;
  if (Person) {
    // From here the subclass is responsible for calling Finish.
    OnEnterInternal();
    return;
  }
  engine::Log::Error("Unable to find people with id " + std::to_string(id) + ". Action " + TypeName() +
                     " wont execute.");
  // Finishes even on failure; otherwise the state would wait for an action that never ends.
  Finish();
}

void PeopleMoveToPoint::Bind(engine::fsm::ActionBinder& b) {
  // Binds peopleId. Without this call the field would keep its default of 0 and the action would
  // look for person 0.
  PeopleStateMachineBaseAction::Bind(b);
  b.Bind("worldPoint", worldPoint);
  b.Bind("hasToLook", hasToLook);
  b.Bind("rotation", rotation);
  b.Bind("hasToChangeSpeed", hasToChangeSpeed);
  b.Bind("speed", speed);
}

void PeopleMoveToPoint::OnEnterInternal() {
  // The speed is set before the order to move, so the walk starts with it. A person without a view
  // keeps its speed and still gets the order.
  if (hasToChangeSpeed.Get() && Person->BaseView()) Person->BaseView()->SetSpeed(speed.Get());
  if (hasToLook.Get()) {
    Person->Navigation()->MoveTo(worldPoint.Get(), rotation.Get());
  } else {
    Person->Navigation()->MoveTo(worldPoint.Get());
  }
  // Reports that the order was given, not that the person has arrived.
  Finish();
}

void PeopleRotate::Bind(engine::fsm::ActionBinder& b) {
  PeopleStateMachineBaseAction::Bind(b);
  b.Bind("rotation", rotation);
}

void PeopleRotate::OnEnterInternal() {
  Person->Navigation()->Look(rotation.Get());
  Finish();
}

void PeopleStopMoving::OnEnterInternal() {
  Person->Navigation()->Stop();
  Finish();
}

void PeopleDespawn::OnEnterInternal() {
  // The number is saved and the pointer cleared first, because Despawn may destroy the person and
  // the pointer must not be used after that.
  const int id = Person->Id();
  Person = nullptr;
  peopleSystem->Despawn(id);
  Finish();
}

PeopleAnimationAction::~PeopleAnimationAction() {
  if (_listenedPerson && peopleSystem && peopleSystem->Find(_listenedPerson->Id()) == _listenedPerson &&
      _listenedPerson->Animation())
    _listenedPerson->Animation()->ForgetListener(this);
}

// Stands in for the base Bind in the animation actions: it binds peopleId through the root class
// and adds the event, so a subclass calls only this one.
void PeopleAnimationAction::BindEvent(engine::fsm::ActionBinder& b) {
  PeopleStateMachineBaseAction::Bind(b);
  b.Bind("onAnimationFinishedEvent", onAnimationFinishedEvent);
}

void PeopleAnimationAction::OnAnimationFinished() {
  // The action has finished already; its machine still hears the event.
  if (!onAnimationFinishedEvent.Empty()) GetMachine().SendEvent(onAnimationFinishedEvent.name);
}

void PeopleChangeAnimationState::Bind(engine::fsm::ActionBinder& b) {
  BindEvent(b);
  b.Bind("parameterName", parameterName);
  b.Bind("parameterValue", parameterValue);
}

void PeopleChangeAnimationState::OnEnterInternal() {
  _listenedPerson = Person;
  // The flag picks the direction: true switches the named state on, false switches it off. In both
  // cases this action is passed as the listener.
  if (parameterValue.Get()) {
    Person->Animation()->EnableState(parameterName.Get(), this);
  } else {
    Person->Animation()->DisableState(parameterName.Get(), this);
  }
  Finish();
}

void PeopleTriggerAnimation::Bind(engine::fsm::ActionBinder& b) {
  BindEvent(b);
  b.Bind("triggerName", triggerName);
}

void PeopleTriggerAnimation::OnEnterInternal() {
  _listenedPerson = Person;
  Person->Animation()->PlayOneShotAnimation(triggerName.Get(), this);
  Finish();
}

void PeopleSendEvent::Bind(engine::fsm::ActionBinder& b) {
  PeopleStateMachineBaseAction::Bind(b);
  b.Bind("eventName", eventName);
}

void PeopleSendEvent::OnEnterInternal() {
  // The event goes to the person's own machine, not to the one running this action. A person
  // without a machine is passed over and the action still finishes.
  if (fsm::IFsm* machine = Person->Fsm()) machine->SendEvent(eventName.Get());
  Finish();
}

void PeopleSendStringData::Bind(engine::fsm::ActionBinder& b) {
  PeopleStateMachineBaseAction::Bind(b);
  b.Bind("variableName", variableName);
  b.Bind("variableValue", variableValue);
}

void PeopleSendStringData::OnEnterInternal() {
  // Writes the variable in the person's own machine, so the name has to be one which that machine
  // knows.
  if (fsm::IFsm* machine = Person->Fsm()) machine->SetString(variableName.Get(), variableValue.Get());
  Finish();
}

}  // namespace zentaro::people::StateMachineActions

namespace zentaro::vexmoor::StateMachineActions::People {

void PeopleMoveToSlotBase::Inject(engine::Injector& injector) {
  // Either service may be missing: without a zones system the zone counts as not found, and
  // without a random source OnEnter uses its own.
  _zonesSystem = injector.TryResolve<zentaro::zones::IZonesSystem>();
  _random = injector.TryResolve<engine::IRandom>();
}

bool PeopleMoveToSlotBase::Query(const zentaro::zones::SlotController& slot) {
  // The type must match in any case, while being free counts only on request. With SlotType() 2
  // and MustBeFree() false, an occupied slot of type 2 still matches.
  return slot.Type() == SlotType() && (!MustBeFree() || slot.IsFree());
}

void PeopleMoveToSlotBase::OnEnter() {
  zentaro::zones::ZoneController* zone = _zonesSystem ? _zonesSystem->Find(GetZoneId()) : nullptr;
  if (!zone) {
    // The hook runs before Finish, so the event it may send goes out while the action is still
    // active.
    OnZoneNotFound();
    Finish();
    return;
  }
  zentaro::zones::SlotController* slot = nullptr;
  zentaro::zones::ZoneSlotsSubController* slots = zone->Slots();
  // A known number takes precedence and bypasses Query, so neither the type nor the free state is
  // tested on this route.
  if (slots && SlotIdIsKnown()) {
    slot = slots->FindSlot(GetSlotId());
  } else if (slots) {
    std::vector<zentaro::zones::SlotController*> matching =
        slots->FindSlots([this](const zentaro::zones::SlotController& s) { return Query(s); });
    if (!matching.empty()) {
      // Static, so it is made once and continues its sequence instead of starting afresh on each
      // entry.
      static engine::Random fallback;
      engine::IRandom& random = _random ? *_random : fallback;
      // Relies on Range leaving out its upper bound: three matches give Range(0, 3) and so an
      // index of 0, 1 or 2.
      slot = matching[static_cast<size_t>(random.Range(0, static_cast<int>(matching.size())))];
    }
  }
  // Covers an unknown number, an empty search and a zone without slots. A slot without a view also
  // counts as not found, because its position comes from the view.
  if (!slot || !slot->View()) {
    OnSlotNotFound();
    Finish();
    return;
  }
  // Locks before the walk begins, so the slot is already reserved while the person is on the way.
  if (Person && LockSlot() && Person->Slot()) Person->Slot()->LockSlot(slot);
  if (Person && Person->Navigation()) Person->Navigation()->MoveTo(slot->View()->Position());
  OnSuccess();
  Finish();
}

// Binds no peopleId, because the person comes from the machine.
void PeopleMoveToZoneSlot::Bind(engine::fsm::ActionBinder& b) {
  b.Bind("zoneId", zoneId);
  b.Bind("slotIdIsKnown", slotIdIsKnown);
  b.Bind("slotType", slotType);
  b.Bind("slotId", slotId);
  b.Bind("mustBeFree", mustBeFree);
  b.Bind("lockSlot", lockSlot);
  b.Bind("zoneNotFoundEvent", zoneNotFoundEvent);
  b.Bind("slotNotFoundEvent", slotNotFoundEvent);
}

void PeopleCommandStateMachineAction::OnExit() {
  // The routine stops first, so it cannot go on to its next command while the current one is being
  // cancelled.
  if (!_currentRoutine.Empty()) StopRoutine(_currentRoutine);
  _currentRoutine = {};
  if (_currentCommand) _currentCommand->Cancel();
  _currentCommand.reset();
}

engine::Routine PeopleCommandStateMachineAction::Run(std::unique_ptr<people::PeopleCommand> command) {
  // Kept in the member and not in the coroutine, so that OnExit can reach the command to cancel
  // it. A following Run replaces it and thereby destroys the previous one.
  _currentCommand = std::move(command);
  co_await _currentCommand->Start();
}

}  // namespace zentaro::vexmoor::StateMachineActions::People

namespace zentaro::vexmoor::people {

void RegisterPeopleActions(engine::fsm::ActionRegistry& registry) {
  namespace pkg = zentaro::people::StateMachineActions;
  namespace game = zentaro::vexmoor::StateMachineActions::People;
  // Machine data refers to actions by these strings, so they must stay as they are even if a class
  // is renamed.
  registry.Register<pkg::PeopleMoveToPoint>("PeopleMoveToPoint");
  registry.Register<pkg::PeopleRotate>("PeopleRotate");
  registry.Register<pkg::PeopleStopMoving>("PeopleStopMoving");
  registry.Register<pkg::PeopleDespawn>("PeopleDespawn");
  registry.Register<pkg::PeopleChangeAnimationState>("PeopleChangeAnimationState");
  registry.Register<pkg::PeopleTriggerAnimation>("PeopleTriggerAnimation");
  registry.Register<pkg::PeopleSendEvent>("PeopleSendEvent");
  registry.Register<pkg::PeopleSendStringData>("PeopleSendStringData");
  registry.Register<game::PeopleMoveToZoneSlot>("PeopleMoveToZoneSlot");
  registry.Register<game::Workers::WorkerIdleAction>("WorkerIdleAction");
  registry.Register<game::Workers::WorkerProcessClueAction>("WorkerProcessClueAction");
}

}  // namespace zentaro::vexmoor::people
