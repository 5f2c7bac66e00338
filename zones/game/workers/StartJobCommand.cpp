#include "zones/game/workers/StartJobCommand.h"

#include "zones/game/views/GameZoneViews.h"

namespace zentaro::vexmoor::workers {

StartJobCommand::StartJobCommand(WorkerController& worker, zentaro::zones::SlotController* slotController,
                                 zones::domain::WorkstationController& workStationController)
    : _worker(worker), _slotController(slotController),
      _slotView(slotController ? dynamic_cast<zones::domain::VexmoorSlotView*>(slotController->View()) : nullptr),
      _workStationController(workStationController) {}

void StartJobCommand::StartSyncAnimation() {
  if (!_slotView) return;
  if (_slotView->hasToSyncAnims) _worker.Person().SetAnimatorForSyncAnimations(_slotView->Animator());
  if (_slotView->hasAnimationAssociated)
    _worker.Person().PlayAnimation(_slotView->animationName);
  else if (_slotView->hasTriggerAssociated)
    _worker.Person().SetTrigger(_slotView->TriggerName());
}

void StartJobCommand::StopSyncAnimation() {
  if (!_slotView || !_slotView->hasToSyncAnims) return;
  _worker.Person().SetAnimatorForSyncAnimations(nullptr);
  _slotView->AnimatorToIdle();
}

engine::Routine StartJobCommand::Start() {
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
  _jobFinished = true;
  _finished.Raise();
  if (_listening) _workStationController.RemoveListener();
  _listening = false;
}

}  // namespace zentaro::vexmoor::workers
