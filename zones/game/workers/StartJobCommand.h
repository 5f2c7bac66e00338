#pragma once
// One clue's job at a workstation, run by the worker's behaviour: the slot's synchronised
// animation plays while the workstation's timed job runs, and the command ends once the job
// reports its end (at the job's first tick at the earliest, even for a job of 0 s).
#include "platform/routines/Routine.h"
#include "zones/engine/slots/Slots.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/views/GameZoneViews.h"
#include "zones/game/workers/Workers.h"

namespace zentaro::vexmoor::workers {

class StartJobCommand final : public zones::domain::IOnJobFinishEventListener {
 public:
  StartJobCommand(WorkerController& worker, zentaro::zones::SlotController* slotController,
                  zones::domain::WorkstationController& workStationController);

  engine::Routine Start();
  // Stops the animation and the wait; the job itself runs on.
  void Cancel();
  void OnJobFinished() override {
    _jobFinished = true;
    _finished.Raise();
  }
  bool JobFinished() const { return _jobFinished; }

 private:
  void StartSyncAnimation();
  void StopSyncAnimation();

  WorkerController& _worker;
  zentaro::zones::SlotController* _slotController;
  // The workstation's level view may be replaced (and its slots' views freed) during the job.
  engine::WeakRef<zones::domain::VexmoorSlotView> _slotView;
  zones::domain::WorkstationController& _workStationController;
  bool _jobFinished = false;
  // Raised with _jobFinished: the wait is looked at when the job ends, not every frame.
  engine::RoutineSignal _finished;
  bool _listening = false;
};

}  // namespace zentaro::vexmoor::workers
