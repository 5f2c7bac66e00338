#pragma once
// People commands: one timed, cancellable step of a person (walk to a slot or a point, turn,
// teleport, play an animation for some cycles, play a slot's animation in step with the
// slot, move two people together). Start gives the step sequence as a routine; a command
// whose person has lost its view ends at its next step, so nothing runs on a pooled view.
#include <string>

#include "people/game/GamePeople.h"
#include "platform/memory/BlockPool.h"
#include "platform/routines/Routine.h"
#include "zones/engine/slots/Slots.h"

namespace zentaro::vexmoor::zones::domain {
class VexmoorSlotView;
}

namespace zentaro::vexmoor::people {

// Pooled: a person makes one at every step of its day.
class PeopleCommand : public engine::memory::Pooled {
 public:
  explicit PeopleCommand(VexmoorPeopleController* people) : _people(people) {}
  virtual ~PeopleCommand();
  virtual engine::Routine Start() = 0;
  virtual void Cancel() = 0;

 protected:
  // The person still stands in the world with the view it had.
  bool PersonInWorld() const;
  // Ends once `done` is set or the person's view has left the world (looked at in each frame's
  // routine step, or at the end of each frame). It is looked at only when `_changed` is
  // raised (by whoever sets `done`) or the view leaves, not in every frame.
  engine::Routine WaitInWorldUntil(const bool& done, bool endOfFrame);
  VexmoorPeopleController* _people;
  engine::RoutineSignal _changed;

 private:
  // A routine hosted by the view: it ends when the view is deactivated or destroyed, and its
  // end raises `_changed`.
  static engine::Routine WatchView(engine::RoutineSignal& changed);
  engine::RoutineHandle _watch;
};

// Waits for the person to arrive; shared by the walking commands.
class WalkingPeopleCommand : public PeopleCommand, public zentaro::people::Secondary::IPeopleNavigationEventsListener {
 public:
  using PeopleCommand::PeopleCommand;
  // A command that goes away while still the person's listener stops being it.
  ~WalkingPeopleCommand() override;
  void Cancel() override;
  void OnTargetPointReached(PeopleController&) override {
    _arrivedAtPosition = true;
    _changed.Raise();
  }
  void OnPathNodeReached(PeopleController&, engine::Vector3) override {}
  void OnLookDirectionReached(PeopleController&) override {}
  void OnNavigationError(const std::string&) override {}
  bool Arrived() const { return _arrivedAtPosition; }

 protected:
  engine::Routine WaitForArrival(bool endOfFrame);
  bool _arrivedAtPosition = false;
};

class DoAnimationCommand final : public PeopleCommand, public IPeopleAnimationEventsListener {
 public:
  DoAnimationCommand(VexmoorPeopleController* people, std::string animationName)
      : PeopleCommand(people), _animationName(std::move(animationName)) {}
  ~DoAnimationCommand() override;
  engine::Routine Start() override;
  void Cancel() override {}
  void OnAnimationFinished() override {
    _animationFinished = true;
    _changed.Raise();
  }

 private:
  std::string _animationName;
  bool _animationFinished = false;
};

class ExecuteAnimationCommand final : public PeopleCommand {
 public:
  static constexpr float WAIT_TIME = 0.4f;
  ExecuteAnimationCommand(VexmoorPeopleController* people, int cycles, std::string animationName)
      : PeopleCommand(people), _cycles(cycles), _animationName(std::move(animationName)) {}
  engine::Routine Start() override;
  void Cancel() override {}

 private:
  int _cycles;
  std::string _animationName;
};

class ExecuteAnimationFromSlotCommand final : public PeopleCommand {
 public:
  static constexpr float WAIT_TIME = 0.4f;
  ExecuteAnimationFromSlotCommand(VexmoorPeopleController* people, zentaro::zones::SlotController* slot);
  engine::Routine Start() override;
  void Cancel() override { EndSync(); }

 private:
  void EndSync();
  // The zone's level view may be replaced (and its slots' views freed) while the animation
  // plays.
  engine::WeakRef<zones::domain::VexmoorSlotView> _vexmoorSlotView;
};

class GoToPositionAndRotationCommand final : public WalkingPeopleCommand {
 public:
  GoToPositionAndRotationCommand(VexmoorPeopleController* people, engine::Vector3 position, engine::Quaternion rotation)
      : WalkingPeopleCommand(people), _position(position), _rotation(rotation) {}
  engine::Routine Start() override;

 private:
  engine::Vector3 _position;
  engine::Quaternion _rotation;
};

class GoToSlotCommand final : public WalkingPeopleCommand {
 public:
  GoToSlotCommand(VexmoorPeopleController* people, zentaro::zones::SlotController* slot)
      : WalkingPeopleCommand(people), _slot(slot) {}
  engine::Routine Start() override;

 private:
  zentaro::zones::SlotController* _slot;
};

class GotToPositionCommand final : public WalkingPeopleCommand {
 public:
  GotToPositionCommand(VexmoorPeopleController* people, engine::Vector3 position)
      : WalkingPeopleCommand(people), _position(position) {}
  engine::Routine Start() override;

 private:
  engine::Vector3 _position;
};

class TeleportToPositonCommand final : public PeopleCommand {
 public:
  TeleportToPositonCommand(VexmoorPeopleController* people, engine::Vector3 position, engine::Quaternion rotation)
      : PeopleCommand(people), _position(position), _rotation(rotation) {}
  engine::Routine Start() override;
  void Cancel() override {}

 private:
  engine::Vector3 _position;
  engine::Quaternion _rotation;
};

struct MovementData {
  engine::Vector3 Position{};
  engine::Quaternion Rotation = engine::Quaternion::Identity();
};

struct MoveTwoPeopleToPointData {
  MovementData APeople;
  MovementData BPeople;
};

class MoveTwoPeopleToPointsSyncedCommand final : public PeopleCommand {
 public:
  MoveTwoPeopleToPointsSyncedCommand(VexmoorPeopleController* peopleA, VexmoorPeopleController* peopleB,
                                     MoveTwoPeopleToPointData movementData)
      : PeopleCommand(peopleA), _movementData(movementData), _peopleB(peopleB) {}
  engine::Routine Start() override;
  // Stops both walking routines; the people walk on to their points.
  void Cancel() override;

 private:
  MoveTwoPeopleToPointData _movementData;
  VexmoorPeopleController* _peopleB;
  std::unique_ptr<GoToPositionAndRotationCommand> _commandA;
  std::unique_ptr<GoToPositionAndRotationCommand> _commandB;
  engine::RoutineHandle _routineA;
  engine::RoutineHandle _routineB;
};

// The hand-over of clues at a clue-reception slot: the slot's animation on the client and on
// the worker together, both hosted by the worker's view.
class ExecuteGiveClueAnimationsCommand final : public PeopleCommand {
 public:
  ExecuteGiveClueAnimationsCommand(VexmoorPeopleController* worker, VexmoorPeopleController* client,
                                   zentaro::zones::SlotController* slot)
      : PeopleCommand(worker), _client(client), _slot(slot) {}
  engine::Routine Start() override;
  void Cancel() override;

 private:
  VexmoorPeopleController* _client;
  zentaro::zones::SlotController* _slot;
  std::unique_ptr<ExecuteAnimationFromSlotCommand> _clientCommand;
  std::unique_ptr<ExecuteAnimationFromSlotCommand> _workerCommand;
  engine::RoutineHandle _clientRoutine;
  engine::RoutineHandle _workerRoutine;
};

}  // namespace zentaro::vexmoor::people
