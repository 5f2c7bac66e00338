/*
 * Declares the parts through which a person walks, animates and carries a job, each with a plain
 * pointer back to that person. Navigation and animation have BindView and UnbindView calls that
 * belong in pairs around the use of a view, and each passes the view's reports on to one listener
 * at a time. The timed job part needs no binding: it asks the person for its view whenever it
 * needs a position, and it shares ownership of the job.
 */
#pragma once
// A person's three sub-controllers: movement (the only link to its walk controller),
// animation (the view's animation-state component) and the timed job it carries.
#include <string>
#include <vector>

#include "people/walk/WalkInterfaces.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"
#include "zones/engine/timedjobs/TimedJobs.h"
#include "zones/game/usecases/Secondary.h"

namespace engine {
class Animator;
}

namespace zentaro::people {

class PeopleController;
class IPeopleView;

// Used at two levels: the animation part implements it to hear from the view, and whoever requests
// an animation implements it to hear from the animation part.
class IPeopleAnimationEventsListener {
 public:
  virtual ~IPeopleAnimationEventsListener() = default;
  virtual void OnAnimationFinished() = 0;
};

namespace Secondary {
// OnTargetPointReached comes after the unit was stopped and the machine got its event.
// OnPathNodeReached comes at the start of a walk too, with the direction of the first segment.
class IPeopleNavigationEventsListener {
 public:
  virtual ~IPeopleNavigationEventsListener() = default;
  virtual void OnTargetPointReached(PeopleController& person) = 0;
  virtual void OnPathNodeReached(PeopleController& person, engine::Vector3 directionNextNode) = 0;
  virtual void OnLookDirectionReached(PeopleController& person) = 0;
  virtual void OnNavigationError(const std::string& errorMessage) = 0;
};
}  // namespace Secondary

// Keeps the goal of the current order, while the path itself lives in the view's walk controller.
// Without a view an order changes these fields at most and moves nothing.
class PeopleNavigationSubController final : public walk::INavigationEventsListener,
                                            public vexmoor::zones::Secondary::INavigation {
 public:
  static constexpr const char* NAVIGATION_COMPLETED_EVENT = "NAVIGATION_COMPLETED";

  explicit PeopleNavigationSubController(PeopleController* people) : _people(people) {}
  void Initialize() {}
  void Dispose();

  void BindView(IPeopleView* view);
  void UnbindView(IPeopleView* view);
  // Not owned, and one at a time: a new listener replaces the old one. It has to be removed before
  // it is destroyed, because the calls test the pointer for null and nothing else.
  void AddExternalEventsListener(Secondary::IPeopleNavigationEventsListener* listener) { _externalListener = listener; }
  void RemoveExternalEventsListener() { _externalListener = nullptr; }
  Secondary::IPeopleNavigationEventsListener* ExternalListener() const { return _externalListener; }

  void Teleport(engine::Vector3 worldPoint, engine::Quaternion rotation) override;
  void MoveTo(engine::Vector3 worldPoint);
  void MoveTo(engine::Vector3 worldPoint, engine::Quaternion rotation);
  void MoveThrough(const std::vector<engine::Vector3>& path);
  void Look(engine::Vector3 forward);
  void Look(engine::Quaternion rotation);
  void Stop();

  void OnNavigationCompleted() override;
  void OnNavigationSegmentCompleted(engine::Vector3 directionNextPoint) override;
  void OnNavigationError(const std::string& errorMessage) override;

  // Zero after Stop, and so after a normal arrival as well.
  engine::Vector3 FinalPoint() const { return _finalPoint; }
  bool HasToLookInDirection() const { return _hasToLookInDirection; }
  engine::Quaternion FinalRotation() const { return _finalRotation; }

 private:
  engine::tween::Tween Rotate(engine::Quaternion rotation);
  IPeopleView* View() const;

  PeopleController* _people;
  Secondary::IPeopleNavigationEventsListener* _externalListener = nullptr;
  engine::Vector3 _finalPoint{};
  // True while a turn to _finalRotation is still owed at the arrival; cleared as that turn begins.
  bool _hasToLookInDirection = false;
  engine::Quaternion _finalRotation = engine::Quaternion::Identity();
};

class PeopleAnimationSubController final : public IPeopleAnimationEventsListener {
 public:
  explicit PeopleAnimationSubController(PeopleController* people) : _people(people) {}
  void Initialize() {}
  void Dispose() {}
  void BindView(IPeopleView* view);
  void UnbindView();
  IPeopleView* View() const { return _view; }

  void SetMovementSpeed(float speed);
  void PlayAnimation(const std::string& animationName, IPeopleAnimationEventsListener* listener);
  void PlayOneShotAnimation(const std::string& triggerName, IPeopleAnimationEventsListener* listener);
  void EnableState(const std::string& parameterName, IPeopleAnimationEventsListener* listener);
  void DisableState(const std::string& parameterName, IPeopleAnimationEventsListener* listener);
  float GetCurrentStateLength(int layer) const;
  // A requester that goes away before the animation ends is not told.
  void ForgetListener(IPeopleAnimationEventsListener* listener) {
    // Compared first, so that a requester which was already replaced can't drop the newer one.
    if (_listener == listener) _listener = nullptr;
  }
  // The view reports an animation's end: the last requester is told, once.
  void OnAnimationFinished() override;

 private:
  engine::Animator* ViewAnimator() const;

  PeopleController* _people;
  // Kept from BindView instead of being read from the person, so UnbindView reaches the view that
  // was really bound.
  IPeopleView* _view = nullptr;
  IPeopleAnimationEventsListener* _listener = nullptr;
};

// Hears from the job it drives: Tick, StartJob and FinishJob go to the job, and the three handlers
// show, move and remove the job's view.
class PeopleTimedJobSubController final : public zentaro::timedjobs::ITimedJobEventsListener {
 public:
  explicit PeopleTimedJobSubController(PeopleController* person) : _person(person) {}
  void Initialize() {}
  // Gives up this reference only. A finished job that is waiting for its view to go is kept alive
  // by the pending callback.
  void Dispose() { CurrentJob = nullptr; }
  // A job that finished without a view stays in CurrentJob, so its own state is asked too.
  bool IsWorkingOnJob() const { return CurrentJob && !CurrentJob->IsFinished(); }
  void Tick(float deltaTime) {
    if (CurrentJob) CurrentJob->Tick(deltaTime);
  }
  void StartJob(zentaro::timedjobs::TimedJobPtr job);
  void FinishJob() {
    if (CurrentJob) CurrentJob->Finish();
  }
  void OnJobStarted(zentaro::timedjobs::TimedJobController& job) override;
  void OnJobProgress(zentaro::timedjobs::TimedJobController& job) override;
  void OnJobFinished(zentaro::timedjobs::TimedJobController& job) override;

  zentaro::timedjobs::TimedJobPtr CurrentJob;

 private:
  engine::Vector3 PersonPosition() const;
  PeopleController* _person;
};

}  // namespace zentaro::people
