#pragma once
// The lab worker's two behaviour actions: idling at the lab's idle slots, and serving one
// client (a detective) at its workstation. Both read their workstation from the graph's
// "ZoneId" and run their commands one after the other in a routine.
#include <memory>
#include <string>

#include "people/game/PeopleActions.h"
#include "platform/random/Random.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/workers/StartJobCommand.h"
#include "zones/game/workers/Workers.h"

namespace zentaro::vexmoor::StateMachineActions::People::Workers {

enum class eIdleActionPhases : uint8_t { FIND_SLOT = 0, GOING_TO_SLOT = 1, DOING_ANIM = 2 };

enum class eProcessClueActionPhases : uint8_t {
  MOVE_BOTH_TO_RECEPTION_POINT = 0,
  EXECUTE_CLUE_ANIMATIONS = 1,
  GO_TO_WORK_STATON = 2,
  START_JOB = 3,
  MOVE_WORKER_TO_RECEPTION_POINT = 4,
  WORKER_EXECUTE_CLUE_ANIMATION = 5,
  END = 6,
};

// What both worker actions share: the injected registries, the graph's zone id and the
// workstation it names.
class WorkerZoneAction : public WorkerCommandStateMachineAction, public engine::IInjectable {
 public:
  // Bounds of the wait before looking for free slots again.
  static constexpr float RETRY_MIN_SECONDS = 0.5f;
  static constexpr float RETRY_MAX_SECONDS = 1.0f;

  void Inject(engine::Injector& injector) override;
  void Bind(engine::fsm::ActionBinder& b) override { b.Bind("zoneId", zoneId); }

  engine::fsm::StringField zoneId;
  zones::domain::WorkstationController* Workstation() const { return _workstation; }

 protected:
  // The workstation of "ZoneId", null (with the error logged) when it names none.
  zones::domain::WorkstationController* FindWorkstation(const std::string& errorPrefix);
  // The zones' side of this worker: its ready flag and its client.
  workers::WorkerController* ZoneWorker() const;
  float RetryDelay();

  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  workers::IWorkersSystem* _workersSystem = nullptr;
  engine::IRandom* _random = nullptr;
  zones::domain::WorkstationController* _workstation = nullptr;
};

class WorkerIdleAction final : public WorkerZoneAction {
 public:
  void OnEnter() override;
  void OnExit() override;
  eIdleActionPhases Phase() const { return _currentPhase; }

 private:
  engine::Routine Idle();

  eIdleActionPhases _currentPhase = eIdleActionPhases::FIND_SLOT;
  zentaro::zones::SlotController* _slot = nullptr;
};

class WorkerProcessClueAction final : public WorkerZoneAction {
 public:
  void OnEnter() override;
  void OnExit() override;
  eProcessClueActionPhases Phase() const { return _currentPhase; }

 private:
  engine::Routine Work();
  // A free slot of the workstation, waiting while none is free.
  engine::Routine WaitForSlot(zentaro::zones::SlotController* (zones::domain::WorkstationController::*find)() const,
                              const char* kind, zentaro::zones::SlotController*& found);
  engine::Routine RunStartJob(std::unique_ptr<workers::StartJobCommand> command);

  eProcessClueActionPhases _currentPhase = eProcessClueActionPhases::MOVE_BOTH_TO_RECEPTION_POINT;
  zentaro::zones::SlotController* _workerReceptionSlot = nullptr;
  zentaro::zones::SlotController* _processSlot = nullptr;
  std::unique_ptr<workers::StartJobCommand> _startJob;
};

}  // namespace zentaro::vexmoor::StateMachineActions::People::Workers
