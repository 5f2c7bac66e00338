/*
 * Splits the work of an action into binding and entering: Bind connects the fields to named
 * machine data, and entering the state acts on their values. In the package's family a fixed
 * OnEnter finds the person and passes control to a protected hook. In the game's family the
 * slot-seeking base puts its questions to virtual methods, which a subclass answers from its
 * fields, while the command base holds the routine and command that must end with the state.
 */
#pragma once
// Behaviour actions of people. The package's own find their person through the machine's
// int variable "PeopleId"; the game's get it from the people machine that runs them.
#include <memory>
#include <string>

#include "people/game/GamePeople.h"
#include "people/game/PeopleCommands.h"
#include "platform/fsm/Action.h"
#include "zones/engine/system/ZonesSystem.h"

namespace zentaro::people::StateMachineActions {

// A subclass supplies the order itself in OnEnterInternal and extends Bind when it has fields of
// its own.
class PeopleStateMachineBaseAction : public engine::fsm::Action, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override { peopleSystem = injector.TryResolve<IPeopleSystem>(); }
  void Bind(engine::fsm::ActionBinder& b) override { b.Bind("peopleId", peopleId); }
  // Final, so a subclass cannot skip the lookup and its error report.
  void OnEnter() final;

  engine::fsm::IntField peopleId{0};
  // Overwritten on each entry and null after a failed lookup; it is not meant to be kept between
  // entries.
  PeopleController* Person = nullptr;
  IPeopleSystem* peopleSystem = nullptr;

 protected:
  // Called only with Person set. An implementation must call Finish, because OnEnter does so only
  // when no person was found.
  virtual void OnEnterInternal() = 0;
};

class PeopleMoveToPoint final : public PeopleStateMachineBaseAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  bool DoesntHaveToRotate() const { return !hasToLook.Get(); }
  bool DoesntHaveToChangedSpeed() const { return !hasToChangeSpeed.Get(); }
  engine::fsm::Vector3Field worldPoint;
  // Decides whether rotation is used at all; when it is false the person is sent to the point
  // without a final direction.
  engine::fsm::BoolField hasToLook;
  engine::fsm::QuaternionField rotation{engine::Quaternion::Identity()};
  // When false, speed is ignored and the person keeps the speed it has.
  engine::fsm::BoolField hasToChangeSpeed;
  engine::fsm::FloatField speed;

 protected:
  void OnEnterInternal() override;
};

class PeopleRotate final : public PeopleStateMachineBaseAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  engine::fsm::QuaternionField rotation{engine::Quaternion::Identity()};

 protected:
  void OnEnterInternal() override;
};

class PeopleStopMoving final : public PeopleStateMachineBaseAction {
 protected:
  void OnEnterInternal() override;
};

class PeopleDespawn final : public PeopleStateMachineBaseAction {
 protected:
  void OnEnterInternal() override;
};

// Sends its event when the person's animation ends, even after the action has finished.
class PeopleAnimationAction : public PeopleStateMachineBaseAction, public IPeopleAnimationEventsListener {
 public:
  ~PeopleAnimationAction() override;
  void OnAnimationFinished() override;
  // May be left empty, in which case the end of the animation is not reported to the machine.
  engine::fsm::EventField onAnimationFinishedEvent;

 protected:
  void BindEvent(engine::fsm::ActionBinder& b);
  PeopleController* _listenedPerson = nullptr;
};

class PeopleChangeAnimationState final : public PeopleAnimationAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  engine::fsm::StringField parameterName;
  // True enables the state called parameterName, false disables it.
  engine::fsm::BoolField parameterValue;

 protected:
  void OnEnterInternal() override;
};

class PeopleTriggerAnimation final : public PeopleAnimationAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  engine::fsm::StringField triggerName;

 protected:
  void OnEnterInternal() override;
};

class PeopleSendEvent final : public PeopleStateMachineBaseAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  // A plain string and not an EventField, because the event belongs to the person's machine and
  // not to the one that holds this action.
  engine::fsm::StringField eventName;

 protected:
  void OnEnterInternal() override;
};

class PeopleSendStringData final : public PeopleStateMachineBaseAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  engine::fsm::StringField variableName;
  engine::fsm::StringField variableValue;

 protected:
  void OnEnterInternal() override;
};

}  // namespace zentaro::people::StateMachineActions

namespace zentaro::vexmoor::StateMachineActions::People {

using people::VexmoorPeopleStateMachineBaseAction;

// Sends the person to a slot of a zone: by index, or one of the matching slots at random.
class PeopleMoveToSlotBase : public VexmoorPeopleStateMachineBaseAction, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void OnEnter() override;

  // Pure, like LockSlot and GetZoneId, so a subclass has to decide these itself; the other
  // questions have defaults.
  virtual bool MustBeFree() = 0;
  virtual bool LockSlot() = 0;
  virtual int SlotType() { return 0; }
  // Selects the route: true takes the slot from GetSlotId, false searches with Query and ignores
  // GetSlotId.
  virtual bool SlotIdIsKnown() { return false; }
  bool Query(const zentaro::zones::SlotController& slot);
  // The three outcome hooks do nothing by default, so a subclass that overrides none of them
  // finishes without telling which outcome it had.
  virtual void OnZoneNotFound() {}
  virtual void OnSlotNotFound() {}
  virtual void OnSuccess() {}
  virtual std::string GetZoneId() = 0;
  virtual int GetSlotId() { return 0; }

 protected:
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  engine::IRandom* _random = nullptr;
};

class PeopleMoveToZoneSlot final : public PeopleMoveToSlotBase {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  bool MustBeFree() override { return mustBeFree.Get(); }
  bool LockSlot() override { return lockSlot.Get(); }
  int SlotType() override { return slotType.Get(); }
  bool SlotIdIsKnown() override { return slotIdIsKnown.Get(); }
  std::string GetZoneId() override { return zoneId.Get(); }
  int GetSlotId() override { return slotId.Get(); }
  void OnZoneNotFound() override { SendEvent(zoneNotFoundEvent); }
  void OnSlotNotFound() override { SendEvent(slotNotFoundEvent); }
  // This and the next method are exact opposites, since the slot number and the slot type are
  // never used together.
  bool ShouldUseSlotId() { return slotIdIsKnown.Get(); }
  bool ShouldUseSlotType() { return !slotIdIsKnown.Get(); }

  engine::fsm::StringField zoneId;
  engine::fsm::BoolField slotIdIsKnown;
  // Used, like mustBeFree, only in the search for a slot; lockSlot applies on both routes.
  engine::fsm::IntField slotType;
  engine::fsm::IntField slotId;
  engine::fsm::BoolField mustBeFree;
  engine::fsm::BoolField lockSlot;
  engine::fsm::EventField zoneNotFoundEvent;
  engine::fsm::EventField slotNotFoundEvent;
};

// The worker and detective bases: a routine that runs one command after the other; leaving
// the state stops the routine and cancels the command under way.
class PeopleCommandStateMachineAction : public VexmoorPeopleStateMachineBaseAction {
 public:
  void OnExit() override;

 protected:
  // Runs the command as the current one until its routine ends.
  engine::Routine Run(std::unique_ptr<people::PeopleCommand> command);
  // Declared before the routine handle. Members are destroyed in reverse order, so the handle goes
  // first and the command after it.
  std::unique_ptr<people::PeopleCommand> _currentCommand;
  engine::RoutineHandle _currentRoutine;
};

class WorkerStateMachineAction : public VexmoorPeopleStateMachineBaseAction {
 public:
  // Null without a person and also when the person is not a worker, so the result needs a check.
  people::WorkerController* Worker() const { return dynamic_cast<people::WorkerController*>(Person); }
};

// Repeats the Worker() accessor because it descends from the command base and not from
// WorkerStateMachineAction.
class WorkerCommandStateMachineAction : public PeopleCommandStateMachineAction {
 public:
  people::WorkerController* Worker() const { return dynamic_cast<people::WorkerController*>(Person); }
};

}  // namespace zentaro::vexmoor::StateMachineActions::People
