/*
 * Runs one job as a routine: Start plays the slot's animation, starts the workstation's job and
 * waits on a signal that OnJobFinished or Cancel raises. Both ways out stop the animation, and
 * _listening keeps the listener from being removed twice.
 */
#include "zones/game/workers/StartJobCommand.h"

#include "zones/game/views/GameZoneViews.h"

namespace zentaro::vexmoor::workers {

StartJobCommand::StartJobCommand(WorkerController& worker, zentaro::zones::SlotController* slotController,
                                 zones::domain::WorkstationController& workStationController)
    : _worker(worker), _slotController(slotController),
      _slotView(slotController ? dynamic_cast<zones::domain::VexmoorSlotView*>(slotController->View()) : nullptr),
      _workStationController(workStationController) {}

void StartJobCommand::StartSyncAnimation() {
  zones::domain::VexmoorSlotView* slot = _slotView.Get();
  if (!slot) return;
  if (slot->hasToSyncAnims) _worker.Person().SetAnimatorForSyncAnimations(slot->Animator());
  // A named animation wins over a trigger when the slot has both.
  if (slot->hasAnimationAssociated)
    _worker.Person().PlayAnimation(slot->animationName);
  else if (slot->hasTriggerAssociated)
    _worker.Person().SetTrigger(slot->TriggerName());
}

void StartJobCommand::StopSyncAnimation() {
  zones::domain::VexmoorSlotView* slot = _slotView.Get();
  if (!slot || !slot->hasToSyncAnims) return;
  _worker.Person().SetAnimatorForSyncAnimations(nullptr);
  slot->AnimatorToIdle();
}

engine::Routine StartJobCommand::Start() {
  // Flag and signal are cleared first, or a second Start would end at once on the last run's
  // result.
  _jobFinished = false;
  _finished.Reset();
  StartSyncAnimation();
  _workStationController.StartJob();
  _workStationController.AddListener(this);
  _listening = true;
  while (!_jobFinished) co_await engine::WaitFor{_finished};
  StopSyncAnimation();
  if (_listening) _workStationController.RemoveListener();
  _listening = false;
}

void StartJobCommand::Cancel() {
  StopSyncAnimation();
  // Set before the signal is raised, so that the loop in Start finds it true on waking and ends.
  _jobFinished = true;
  _finished.Raise();
  if (_listening) _workStationController.RemoveListener();
  _listening = false;
}

}  // namespace zentaro::vexmoor::workers
