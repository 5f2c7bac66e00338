/*
 * Drives a lab worker through two routines: one loops over free idle slots of the lab, the other
 * takes a single client from reception to finished jobs. On entry an action looks up its
 * workstation, sets the worker's ready flag and starts its coroutine, which awaits one command
 * after another. A phase field records how far the coroutine has come, and the idle action's exit
 * reads it to decide whether a slot must be given back. Leaving the state early is a normal case,
 * so what a routine holds across a suspension is kept in members that OnExit can clear up.
 */
#include "people/game/WorkerActions.h"

#include "platform/log/Log.h"

namespace zentaro::vexmoor::StateMachineActions::People::Workers {

using zentaro::zones::SlotController;
using zones::domain::WorkstationController;

// ---- shared ----

void WorkerZoneAction::Inject(engine::Injector& injector) {
  // All three may be null: FindWorkstation, ZoneWorker and RetryDelay test them before use.
  _zonesSystem = injector.TryResolve<zentaro::zones::IZonesSystem>();
  _workersSystem = injector.TryResolve<workers::IWorkersSystem>();
  _random = injector.TryResolve<engine::IRandom>();
}

// A missing registry, an unknown id and a zone of another type all end the same way: the cast
// gives null and the error is logged. The callers then start no routine.
WorkstationController* WorkerZoneAction::FindWorkstation(const std::string& errorPrefix) {
  zentaro::zones::ZoneController* zone = _zonesSystem ? _zonesSystem->Find(zoneId.Get()) : nullptr;
  auto* workstation = dynamic_cast<WorkstationController*>(zone);
  if (!workstation) engine::Log::Error(errorPrefix + zoneId.Get());
  return workstation;
}

// Matches the person to the zones' worker by the shared id. The result is looked up again at each
// call and may be null, so callers test it.
workers::WorkerController* WorkerZoneAction::ZoneWorker() const {
  if (!Person || !_workersSystem) return nullptr;
  return dynamic_cast<workers::WorkerController*>(_workersSystem->FindWorkerById(Person->Id()));
}

float WorkerZoneAction::RetryDelay() {
  // The fallback generator is built at the first call and shared by all worker actions. A random
  // wait between 0.5 and 1 second keeps workers that began waiting together from looking again in
  // lockstep.
  static engine::Random fallback;
  engine::IRandom& random = _random ? *_random : fallback;
  return random.Range(RETRY_MIN_SECONDS, RETRY_MAX_SECONDS);
}

// ---- idle ----

void WorkerIdleAction::OnEnter() {
  _workstation = FindWorkstation("WorkerIdleAction couldnt find office with id ");
  // Without a workstation the ready flag is left as it was and no routine runs; Idle may therefore
  // use _workstation without a test.
  if (!_workstation) return;
  if (workers::WorkerController* worker = ZoneWorker()) worker->SetReadyToWork(true);
  _currentPhase = eIdleActionPhases::FIND_SLOT;
  _currentRoutine = StartRoutine(Idle());
}

engine::Routine WorkerIdleAction::Idle() {
  // From the next frame: a spawn teleports the worker right after enabling its machine,
  // which would cut a walk started now.
  co_await engine::NextFrame{};
  // The loop has no end of its own; it runs until the routine is stopped from outside.
  while (true) {
    _currentPhase = eIdleActionPhases::FIND_SLOT;
    zones::domain::LabController* lab = _workstation->ParentLab();
    _slot = lab ? lab->GetFreeIdleSlot() : nullptr;
    // A missing lab, no free slot and a person without a slot holder are all treated as "not yet":
    // wait and search afresh.
    if (!_slot || !Person || !Person->Slot()) {
      co_await engine::WaitSeconds{RetryDelay()};
      continue;
    }
    // The slot is locked before the walk, so it counts as taken while the worker is still on the
    // way. The routine does not suspend between the lock and the phase change, so OnExit can rely
    // on the phase to know that a slot is held.
    Person->Slot()->LockSlot(_slot);
    _currentPhase = eIdleActionPhases::GOING_TO_SLOT;
    co_await Run(std::make_unique<people::GoToSlotCommand>(Person, _slot));
    _currentPhase = eIdleActionPhases::DOING_ANIM;
    co_await Run(std::make_unique<people::ExecuteAnimationFromSlotCommand>(Person, _slot));
    Person->Slot()->FreeCurrentSlot();
  }
}

void WorkerIdleAction::OnExit() {
  WorkerCommandStateMachineAction::OnExit();
  // In FIND_SLOT this action has locked nothing, and whatever slot the person has is not its own
  // to free. Leaving in DOING_ANIM, for example, frees the idle slot that the loop had no chance
  // to free.
  if (_currentPhase != eIdleActionPhases::FIND_SLOT && Person && Person->Slot()) Person->Slot()->FreeCurrentSlot();
  _currentPhase = eIdleActionPhases::FIND_SLOT;
  _slot = nullptr;
}

// ---- serving a client ----

void WorkerProcessClueAction::OnEnter() {
  _workstation = FindWorkstation("GoToReceptionPointAction couldnt find office with id ");
  if (!_workstation) return;
  // Cleared before the routine starts, so the worker no longer counts as ready during the first
  // walk.
  if (workers::WorkerController* worker = ZoneWorker()) worker->SetReadyToWork(false);
  _currentRoutine = StartRoutine(Work());
}

// The member pointer lets one loop serve the point, reception and process slots. The result is
// written through a reference that must outlive the suspensions: Work passes a local of its own
// coroutine frame or a member. A slot is looked up here, not locked.
engine::Routine WorkerProcessClueAction::WaitForSlot(SlotController* (WorkstationController::*find)() const,
                                                     const char* kind, SlotController*& found) {
  found = (_workstation->*find)();
  while (!found) {
    // Nothing would free the slot in the routine's place: say so, and look again later.
    engine::Log::Warning(std::string("#People# Workstation ") + _workstation->Id() + " has no free " + kind +
                         " slot for its worker; trying again");
    co_await engine::WaitSeconds{RetryDelay()};
    found = (_workstation->*find)();
  }
}

engine::Routine WorkerProcessClueAction::RunStartJob(std::unique_ptr<workers::StartJobCommand> command) {
  // The command is kept in a member rather than in the coroutine, so that OnExit can cancel a job
  // that is still running.
  _startJob = std::move(command);
  co_await _startJob->Start();
}

engine::Routine WorkerProcessClueAction::Work() {
  // Worker, client and client person may each be null. The worker then still walks its round, and
  // the steps that need the client are skipped.
  workers::WorkerController* worker = ZoneWorker();
  workers::Secondary::IWorkerClientWrapper* client = worker ? worker->WorkerClient() : nullptr;
  auto* clientPerson =
      client ? dynamic_cast<people::VexmoorPeopleController*>(client->ClientPeopleController()) : nullptr;
  const int cluesCount = client ? client->CluesCount() : 0;

  _currentPhase = eProcessClueActionPhases::MOVE_BOTH_TO_RECEPTION_POINT;
  // Both slots must be found before anyone moves, since the synced walk needs both targets at
  // once.
  SlotController* pointSlot = nullptr;
  co_await WaitForSlot(&WorkstationController::GetFreeCluePointSlot, "POINT", pointSlot);
  co_await WaitForSlot(&WorkstationController::GetFreeClueReceptionSlot, "CLUE_RECEPTION", _workerReceptionSlot);
  // Worked out once and used again for the walk back after the jobs.
  const people::MovementData reception{_workerReceptionSlot->View()->Position(),
                                       _workerReceptionSlot->View()->Rotation()};
  if (clientPerson) {
    people::MoveTwoPeopleToPointData movement{reception,
                                              {pointSlot->View()->Position(), pointSlot->View()->Rotation()}};
    co_await Run(std::make_unique<people::MoveTwoPeopleToPointsSyncedCommand>(Person, clientPerson, movement));
  } else {
    co_await Run(
        std::make_unique<people::GoToPositionAndRotationCommand>(Person, reception.Position, reception.Rotation));
  }

  _currentPhase = eProcessClueActionPhases::EXECUTE_CLUE_ANIMATIONS;
  auto giveClues =
      std::make_unique<people::ExecuteGiveClueAnimationsCommand>(Person, clientPerson, _workerReceptionSlot);
  // Asked for before the animations are awaited; placed after the await, the alert would set off
  // when they were already over.
  if (client && Worker()) client->MoveAlertAndFollow(*Worker());
  co_await Run(std::move(giveClues));

  _currentPhase = eProcessClueActionPhases::GO_TO_WORK_STATON;
  if (client) client->PerformWaitingWorkerAnimation();
  co_await WaitForSlot(&WorkstationController::GetFreeProcessSlot, "PROCESS", _processSlot);
  co_await Run(std::make_unique<people::GoToSlotCommand>(Person, _processSlot));

  if (client) client->SetProcessingStateToAlert();
  _currentPhase = eProcessClueActionPhases::START_JOB;
  // One job per clue, in sequence: with three clues, three commands run, each awaited before the
  // next is made. Without a worker there is no client either, so the count is 0.
  for (int clue = 0; clue < cluesCount && worker; ++clue)
    co_await RunStartJob(std::make_unique<workers::StartJobCommand>(*worker, _processSlot, *_workstation));
  // Drops the finished job, so that a later OnExit has nothing to cancel.
  _startJob.reset();

  if (client) client->SetProcessedStateToAlert();
  _currentPhase = eProcessClueActionPhases::MOVE_WORKER_TO_RECEPTION_POINT;
  co_await Run(std::make_unique<people::GoToPositionAndRotationCommand>(Person, reception.Position, reception.Rotation));

  _currentPhase = eProcessClueActionPhases::WORKER_EXECUTE_CLUE_ANIMATION;
  giveClues = std::make_unique<people::ExecuteGiveClueAnimationsCommand>(Person, clientPerson, _workerReceptionSlot);
  if (client) client->StopFollowing();
  co_await Run(std::move(giveClues));

  _currentPhase = eProcessClueActionPhases::END;
  // Sends "GO_IDLE" to this machine; the state's exit runs after this routine has ended.
  _workstation->DispatchClient();
}

void WorkerProcessClueAction::OnExit() {
  WorkerCommandStateMachineAction::OnExit();
  // Set only when the state is left during the jobs; after a full run it is already null.
  if (_startJob) _startJob->Cancel();
  _startJob.reset();
  _workerReceptionSlot = nullptr;
  _processSlot = nullptr;
}

}  // namespace zentaro::vexmoor::StateMachineActions::People::Workers
