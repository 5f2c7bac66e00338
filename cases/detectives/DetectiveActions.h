#pragma once
// The detective's behaviour actions, one per phase of its job: idling in its office, working
// a case scene, taking its clues to the lab and delivering them at the office.
#include <string>

#include "cases/cases/CasesSystem.h"
#include "cases/clues/Clues.h"
#include "cases/detectives/DetectiveElements.h"
#include "people/game/PeopleActions.h"
#include "platform/fsm/Action.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::StateMachineActions::People::Detectives {

class DetectiveCommandStateMachineAction : public PeopleCommandStateMachineAction, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  cases::detectives::DetectiveController* Detective() const { return cases::detectives::DetectiveOf(Person); }

 protected:
  // The office of that id; null (logged with the action's name) when it is no office.
  zones::domain::OfficeController* FindOffice(const std::string& zoneId, const char* actionName) const;
  engine::IRandom& Random() const;
  // Waits 0.5 to 1 s (both ends possible) before a retry.
  engine::WaitSeconds RetryWait() const { return engine::WaitSeconds{Random().Range(0.5f, 1.0f)}; }

  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  engine::IRandom* _random = nullptr;
};

enum class IdleActionPhases { WAITING_FREE_SLOT = 0, WALKING_TO_SLOT = 1, DOING_SLOT_ANIMATION = 2 };

// Walks between the office's idle slots. A detective that has somewhere else to be (a scene,
// clues to take to a lab or to deliver) raises that phase's event after each round, so one
// that was sent back to idle by a fault tries again.
class DetectiveIdleAction final : public DetectiveCommandStateMachineAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  void OnExit() override;
  IdleActionPhases Phase() const { return _phase; }

  engine::fsm::StringField zoneId;
  engine::fsm::EventField sceneAssignedEvent;
  engine::fsm::EventField cluesPendingEvent;
  engine::fsm::EventField cluesProcessedEvent;

 private:
  engine::Routine IdleRoutine();
  // True when an event was raised.
  bool RaiseWorkEvent();
  IdleActionPhases _phase = IdleActionPhases::WAITING_FREE_SLOT;
  zones::domain::OfficeController* _office = nullptr;
};

class DetectiveProcessSceneAction final : public DetectiveCommandStateMachineAction {
 public:
  void Inject(engine::Injector& injector) override;
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;

  engine::fsm::EventField sceneNotFoundEvent;
  engine::fsm::EventField sceneCannotReceiveEvent;
  engine::fsm::EventField sceneHasChangedEvent;
  engine::fsm::EventField goIdleEvent;

 private:
  engine::Routine SceneRoutine(std::string sceneId, engine::Vector3 entry);
  cases::scenes::IScenesSystem* _scenesSystem = nullptr;
  cases::detectives::ScenesDetectivesUseCases* _sceneUseCases = nullptr;
};

class DetectiveProcessCluesAction final : public DetectiveCommandStateMachineAction {
 public:
  void Inject(engine::Injector& injector) override;
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;

  // Raised (after a log line) when the detective has no pending clue or no built lab takes
  // its type; the graph sends it back to idle, which tries again.
  engine::fsm::EventField noLabEvent;

 private:
  engine::Routine LabRoutine(zones::domain::LabController* lab);
  cases::detectives::LabDetectivesUseCases* _labUseCases = nullptr;
};

class DetectiveDeliverCluesAction final : public DetectiveCommandStateMachineAction {
 public:
  static constexpr const char* BLOCKER_TUTORIAL_ID = "TUTORIAL7";
  static constexpr const char* TRACE = "trace";

  void Inject(engine::Injector& injector) override;
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;

  engine::fsm::StringField zoneId;
  engine::fsm::EventField goSceneEvent;
  engine::fsm::EventField goIdleEvent;

 private:
  engine::Routine DeliverRoutine();
  void RaiseFinalEvent();
  cases::clues::ICluesSystem* _cluesSystem = nullptr;
  cases::cases::DeliverCluesUseCases* _deliverCluesUseCases = nullptr;
  zones::Secondary::ITutorialsSystem* _tutorialsSystem = nullptr;
  cases::cases::ICasesSystem* _casesSystem = nullptr;
  zones::domain::OfficeController* _office = nullptr;
};

void RegisterDetectiveActions(engine::fsm::ActionRegistry& registry = engine::fsm::ActionRegistry::Default());

}  // namespace zentaro::vexmoor::StateMachineActions::People::Detectives
