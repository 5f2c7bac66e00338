/*
 * Runs a person's steps as routines that suspend until the step is over. A walking command
 * registers itself as the navigation listener, starts the movement and sleeps on a signal, which
 * is raised by its arrival callback or by the end of a watch routine hosted on the person's view.
 * DoAnimationCommand waits the same way for its animation's end, while the cycle-based commands
 * and the teleport wait a span of seconds. The two-person commands own two child commands and run
 * both on the first person's view.
 */
#include "people/game/PeopleCommands.h"

#include "platform/render/RenderState.h"
#include "zones/game/views/GameZoneViews.h"

namespace zentaro::vexmoor::people {

bool PeopleCommand::PersonInWorld() const {
  VexmoorPeopleView* view = _people ? _people->View() : nullptr;
  return view && view->GetGameObject().ActiveInHierarchy() && !view->GetGameObject().IsDestroyed();
}

// The watch routine holds a reference to the signal in this object and raises it on ending, so it
// has to be stopped while the members still exist.
PeopleCommand::~PeopleCommand() { _watch.Stop(); }

engine::Routine PeopleCommand::WatchView(engine::RoutineSignal& changed) {
  // Raising from a destructor covers the case where the routine is stopped from outside:
  // destroying its frame still runs this, which code after the wait would not.
  struct RaiseAtEnd {
    engine::RoutineSignal* signal;
    ~RaiseAtEnd() { signal->Raise(); }
  } raise{&changed};
  // Nothing raises this signal, so the routine lasts until its host or its handle stops it.
  engine::RoutineSignal never;
  co_await engine::WaitFor{never};
}

engine::Routine PeopleCommand::WaitInWorldUntil(const bool& done, bool endOfFrame) {
  // Puts the first look off to the end of the frame, unless there is nothing left to wait for.
  if (endOfFrame && !done && PersonInWorld()) co_await engine::EndOfFrame{};
  while (!done && PersonInWorld()) {
    // Clears an earlier raise, which would otherwise end the wait at once. The loop has just
    // tested the condition and does not suspend in between, so an arrival is not lost here.
    _changed.Reset();
    // A raise that leaves the condition unmet brings the loop round again; a watch that still runs
    // is then kept and not doubled.
    if (!_watch.IsRunning())
      if (VexmoorPeopleView* view = _people->View()) _watch = view->StartRoutine(WatchView(_changed));
    co_await engine::WaitFor{_changed};
    if (endOfFrame) co_await engine::EndOfFrame{};
  }
  // After an arrival the view is still there and would go on hosting the watch.
  _watch.Stop();
}

// ---- walking ----

WalkingPeopleCommand::~WalkingPeopleCommand() {
  zentaro::people::PeopleNavigationSubController* navigation = _people ? _people->Navigation() : nullptr;
  // Another command may have become the listener since; only this command's own registration is
  // removed.
  if (navigation && navigation->ExternalListener() == this) navigation->RemoveExternalEventsListener();
}

void WalkingPeopleCommand::Cancel() {
  if (!_people || !_people->Navigation()) return;
  // Removed before Stop, so that nothing Stop sets off comes back to this command.
  _people->Navigation()->RemoveExternalEventsListener();
  _people->Navigation()->Stop();
}

engine::Routine WalkingPeopleCommand::WaitForArrival(bool endOfFrame) {
  co_await WaitInWorldUntil(_arrivedAtPosition, endOfFrame);
}

engine::Routine GoToPositionAndRotationCommand::Start() {
  if (!_people || !_people->Navigation()) co_return;
  // Registered before MoveTo, so that an arrival reported straight away, for a person already at
  // the point, still reaches this command.
  _people->Navigation()->AddExternalEventsListener(this);
  _people->Navigation()->MoveTo(_position, _rotation);
  co_await WaitForArrival(true);
}

engine::Routine GoToSlotCommand::Start() {
  // Lets the same command be started again; a flag left from an earlier arrival would end the wait
  // at once.
  _arrivedAtPosition = false;
  if (!_people || !_people->Navigation() || !_slot || !_slot->View()) co_return;
  _people->Navigation()->AddExternalEventsListener(this);
  _people->Navigation()->MoveTo(_slot->View()->Position(), _slot->View()->Rotation());
  co_await WaitForArrival(false);
}

engine::Routine GotToPositionCommand::Start() {
  if (!_people || !_people->Navigation()) co_return;
  _people->Navigation()->AddExternalEventsListener(this);
  _people->Navigation()->MoveTo(_position);
  co_await WaitForArrival(false);
}

engine::Routine TeleportToPositonCommand::Start() {
  if (_people && _people->Navigation()) _people->Navigation()->Teleport(_position, _rotation);
  // The pause passes even when there was nobody to teleport.
  co_await engine::WaitSeconds{0.5f};
}

// ---- animations ----

DoAnimationCommand::~DoAnimationCommand() {
  // The animation side was given this object as its listener and must not call it once it is gone.
  if (_people && _people->Animation()) _people->Animation()->ForgetListener(this);
}

engine::Routine DoAnimationCommand::Start() {
  // Without a person the wait below ends at once, as PersonInWorld is then false.
  if (_people) _people->PlayAnimation(_animationName, this, true);
  co_await WaitInWorldUntil(_animationFinished, false);
}

namespace {
float CurrentStateLength(VexmoorPeopleController* people) {
  return people && people->Animation() ? people->Animation()->GetCurrentStateLength(0) : 0.0f;
}
}  // namespace

engine::Routine ExecuteAnimationCommand::Start() {
  if (_people) _people->PlayAnimation(_animationName, nullptr, true);
  // The state's length is read only after this pause, so it is that of the state playing by then.
  // The pause is taken off the total: 1.5 s at 2 cycles gives 3.0 s, waited as 0.4 and then 2.6.
  co_await engine::WaitSeconds{WAIT_TIME};
  co_await engine::WaitSeconds{CurrentStateLength(_people) * static_cast<float>(_cycles) - WAIT_TIME};
}

ExecuteAnimationFromSlotCommand::ExecuteAnimationFromSlotCommand(VexmoorPeopleController* people,
                                                                 zentaro::zones::SlotController* slot)
    : PeopleCommand(people),
      _vexmoorSlotView(slot ? dynamic_cast<zones::domain::VexmoorSlotView*>(slot->View()) : nullptr) {
  VexmoorPeopleView* view = _people ? _people->View() : nullptr;
  // Takes effect on construction, before Start; EndSync undoes it.
  if (view && _vexmoorSlotView) view->SetAnimatorForSyncAnimations(_vexmoorSlotView->Animator());
}

engine::Routine ExecuteAnimationFromSlotCommand::Start() {
  if (zones::domain::VexmoorSlotView* slot = _vexmoorSlotView.Get(); _people && slot) {
    // An animation name wins when the slot has both an animation and a trigger.
    if (slot->hasAnimationAssociated) {
      _people->PlayAnimation(slot->animationName, nullptr, true);
    } else if (slot->hasTriggerAssociated) {
      _people->SetTrigger(slot->TriggerName(), nullptr, true);
    }
  }
  co_await engine::WaitSeconds{WAIT_TIME};
  // Looked up again, as the slot's view may have gone during the pause; one cycle is then assumed.
  zones::domain::VexmoorSlotView* slot = _vexmoorSlotView.Get();
  const int cycles = slot ? slot->AnimationCycles() : 1;
  co_await engine::WaitSeconds{CurrentStateLength(_people) * static_cast<float>(cycles) - WAIT_TIME};
  EndSync();
}

// Shared by the normal end and Cancel. Each half stands alone: with the slot's view gone, the
// person's view is still released from the sync.
void ExecuteAnimationFromSlotCommand::EndSync() {
  if (zones::domain::VexmoorSlotView* slot = _vexmoorSlotView.Get()) slot->AnimatorToIdle();
  if (VexmoorPeopleView* view = _people ? _people->View() : nullptr) view->SetAnimatorForSyncAnimations(nullptr);
}

// ---- two people ----

namespace {
// The first routine's end, then the second's.
engine::Routine WaitForBoth(const engine::RoutineHandle& first, const engine::RoutineHandle& second) {
  while (first.IsRunning()) co_await engine::NextFrame{};
  while (second.IsRunning()) co_await engine::NextFrame{};
}
}  // namespace

engine::Routine MoveTwoPeopleToPointsSyncedCommand::Start() {
  VexmoorPeopleView* host = _people ? _people->View() : nullptr;
  if (!host || !_peopleB) co_return;
  // Kept as members because the routines started below work on the commands' fields while they
  // run.
  _commandA = std::make_unique<GoToPositionAndRotationCommand>(_people, _movementData.APeople.Position,
                                                               _movementData.APeople.Rotation);
  _commandB = std::make_unique<GoToPositionAndRotationCommand>(_peopleB, _movementData.BPeople.Position,
                                                               _movementData.BPeople.Rotation);
  _routineA = host->StartRoutine(_commandA->Start());
  _routineB = host->StartRoutine(_commandB->Start());
  // Both routines are hosted by A's view: when it goes, they end with it.
  co_await WaitForBoth(_routineA, _routineB);
}

void MoveTwoPeopleToPointsSyncedCommand::Cancel() {
  _routineA.Stop();
  _routineB.Stop();
}

// ---- giving clues ----

engine::Routine ExecuteGiveClueAnimationsCommand::Start() {
  VexmoorPeopleView* host = _people ? _people->View() : nullptr;
  if (!host) co_return;
  // The client is optional; without one the worker plays the animation alone.
  if (_client) {
    _clientCommand = std::make_unique<ExecuteAnimationFromSlotCommand>(_client, _slot);
    _clientRoutine = host->StartRoutine(_clientCommand->Start());
  }
  _workerCommand = std::make_unique<ExecuteAnimationFromSlotCommand>(_people, _slot);
  _workerRoutine = host->StartRoutine(_workerCommand->Start());
  co_await WaitForBoth(_clientRoutine, _workerRoutine);
}

void ExecuteGiveClueAnimationsCommand::Cancel() {
  _clientRoutine.Stop();
  _workerRoutine.Stop();
}

}  // namespace zentaro::vexmoor::people
