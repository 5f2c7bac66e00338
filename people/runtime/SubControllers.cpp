/*
 * Passes a person's orders on to the view it holds at the moment, and turns the view's reports
 * into listener calls and machine events. A walk order stores the goal, marks the unit as moving
 * and starts its walk controller, which calls back at each segment and at the end. The end either
 * begins a last turn or stops the unit and reports the arrival. Animation requests share one
 * listener slot, and a timed job gets its view placed at the person's position.
 */
#include "people/runtime/SubControllers.h"

#include <algorithm>
#include <cmath>

#include "people/runtime/People.h"
#include "people/walk/Walk.h"
#include "platform/log/Log.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace zentaro::people {

// ---- navigation ----

IPeopleView* PeopleNavigationSubController::View() const { return _people ? _people->BaseView() : nullptr; }

// Has to run while the person still has its view: without one it returns before the tweens are
// killed, and their completion callbacks capture this object.
void PeopleNavigationSubController::Dispose() {
  IPeopleView* view = View();
  if (!view) return;
  engine::tween::TweenManager::Default().KillTweensOf(&view->Transform());
  if (walk::UnitWalkController* walk = view->Walk()) walk->Dispose();
}

void PeopleNavigationSubController::BindView(IPeopleView* view) {
  if (view) view->ListenToNavigationEvents(this);
}

void PeopleNavigationSubController::UnbindView(IPeopleView* view) {
  if (view) view->StopListeningToNavigationEvents();
}

// Ends the walk without telling the external listener. The final point and rotation are cleared
// even when the unit is standing still; the rest is skipped then.
void PeopleNavigationSubController::Stop() {
  _finalPoint = engine::Vector3{};
  _finalRotation = engine::Quaternion::Identity();
  IPeopleView* view = View();
  if (!view || !view->IsMoving()) return;
  view->SetIsMoving(false);
  if (walk::UnitWalkController* walk = view->Walk()) walk->ForceStopWalk();
  engine::tween::TweenManager::Default().KillTweensOf(&view->Transform());
}

void PeopleNavigationSubController::Teleport(engine::Vector3 worldPoint, engine::Quaternion rotation) {
  // Stopping comes first: a walk still in its slot would write its own position over the new one
  // at the next movement pass.
  Stop();
  if (IPeopleView* view = View()) view->Transform().SetPositionAndRotation(worldPoint, rotation);
}

void PeopleNavigationSubController::MoveTo(engine::Vector3 worldPoint) {
  _hasToLookInDirection = false;
  _finalPoint = worldPoint;
  _finalRotation = engine::Quaternion::Identity();
  IPeopleView* view = View();
  if (!view) return;
  view->SetIsMoving(true);
  // The empty names keep this walk out of the path cache, which is used for a named start only.
  if (walk::UnitWalkController* walk = view->Walk()) walk->MoveWithPathfinding(view->Position(), worldPoint, "", "");
}

void PeopleNavigationSubController::MoveTo(engine::Vector3 worldPoint, engine::Quaternion rotation) {
  MoveTo(worldPoint);
  // Set after the plain MoveTo, which clears both fields.
  _finalRotation = rotation;
  _hasToLookInDirection = true;
}

void PeopleNavigationSubController::MoveThrough(const std::vector<engine::Vector3>& path) {
  if (path.empty()) return;
  _finalPoint = path.back();
  _hasToLookInDirection = false;
  _finalRotation = engine::Quaternion::Identity();
  IPeopleView* view = View();
  if (!view) return;
  view->SetIsMoving(true);
  if (walk::UnitWalkController* walk = view->Walk()) walk->MoveWithPath(path);
}

engine::tween::Tween PeopleNavigationSubController::Rotate(engine::Quaternion rotation) {
  IPeopleView* view = View();
  if (!view) return {};
  // A quaternion and its negative are the same rotation, so the sign of the dot is dropped; the
  // cap at 1 keeps acos from returning NaN after rounding. A dot of 0.7071 gives 90 degrees, which
  // at a rotation speed of 180 takes 0.5 seconds.
  float d = std::min(std::fabs(engine::Quaternion::Dot(view->Rotation(), rotation)), 1.0f);
  float angle = d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * 57.29578f;
  float speed = view->RotationSpeed();
  float duration = speed > 0.0f ? angle / speed : 0.0f;
  engine::tween::Tween tween = engine::tween::RotateTo(view->Transform(), rotation, duration);
  tween.SetEase(engine::tween::eEase::Linear);
  tween.OnComplete([this] {
    if (_externalListener) _externalListener->OnLookDirectionReached(*_people);
  });
  return tween;
}

void PeopleNavigationSubController::Look(engine::Quaternion rotation) {
  engine::tween::Tween tween = Rotate(rotation);
  tween.OnComplete([this] { OnNavigationCompleted(); });
}

void PeopleNavigationSubController::Look(engine::Vector3 forward) {
  engine::Quaternion rotation = engine::Quaternion::LookRotation(forward, engine::Vector3::Up());
  _finalRotation = rotation;
  _hasToLookInDirection = true;
  Look(rotation);
}

void PeopleNavigationSubController::OnNavigationCompleted() {
  // An arrival with a requested facing comes through here twice. The first time the flag is
  // cleared and the turn begun; the end of that turn calls this method again, which then goes on
  // to the stop. If the flag stayed set, the turn would be started over and over.
  if (_hasToLookInDirection) {
    _hasToLookInDirection = false;
    Look(_finalRotation);
    return;
  }
  // Stop before the events: the machine or the listener may order the next walk, which a later
  // Stop would cancel. FinalPoint() is therefore already zero when they are called.
  Stop();
  if (IPeopleView* view = View())
    if (fsm::IFsm* machine = view->Fsm()) {
      static const std::string completed(NAVIGATION_COMPLETED_EVENT);  // not a new string per arrival
      machine->SendEvent(completed);
    }
  if (_externalListener) _externalListener->OnTargetPointReached(*_people);
}

void PeopleNavigationSubController::OnNavigationSegmentCompleted(engine::Vector3 directionNextPoint) {
  IPeopleView* view = View();
  // A turn begun at the previous node would otherwise go on rotating the transform against the new
  // one.
  if (view) engine::tween::TweenManager::Default().KillTweensOf(&view->Transform());
  // Height is dropped so that a slope doesn't tilt the walker. The listener gets this flattened
  // direction too, and it is zero for a purely vertical segment.
  engine::Vector3 h{directionNextPoint.x, 0.0f, directionNextPoint.z};
  // The turn vector alone decides: a walker near the world origin turns like any other.
  if (view && h.SqrLength() >= 1e-10f) Rotate(engine::Quaternion::LookRotation(h, engine::Vector3::Up()));
  if (_externalListener) _externalListener->OnPathNodeReached(*_people, h);
}

void PeopleNavigationSubController::OnNavigationError(const std::string& errorMessage) {
  engine::Log::Error("Failed to perform navigation operation for people with ID " + std::to_string(_people->Id()) +
                     "\nError:" + errorMessage);
  if (_externalListener) _externalListener->OnNavigationError(errorMessage);
}

// ---- animation ----

engine::Animator* PeopleAnimationSubController::ViewAnimator() const { return _view ? _view->Animator() : nullptr; }

// The previous view should be unbound first: overwriting _view doesn't stop the old view's
// reports.
void PeopleAnimationSubController::BindView(IPeopleView* view) {
  _view = view;
  if (view) view->ListenToAnimationEvents(this);
}

void PeopleAnimationSubController::UnbindView() {
  if (!_view) return;
  _view->StopListeningToAnimationEvents();
  _view = nullptr;
}

void PeopleAnimationSubController::SetMovementSpeed(float speed) {
  if (engine::Animator* animator = ViewAnimator()) animator->SetFloat("walk_speed", speed);
}

void PeopleAnimationSubController::PlayAnimation(const std::string& animationName,
                                                 IPeopleAnimationEventsListener* listener) {
  // The newest request owns the end report. An earlier listener is replaced without being told,
  // and null leaves nobody to tell; the three requests below do the same.
  _listener = listener;
  if (engine::Animator* animator = ViewAnimator()) animator->Play(animationName, 0, 0.0f);
}

void PeopleAnimationSubController::PlayOneShotAnimation(const std::string& triggerName,
                                                        IPeopleAnimationEventsListener* listener) {
  _listener = listener;
  if (engine::Animator* animator = ViewAnimator()) animator->SetTrigger(triggerName);
}

void PeopleAnimationSubController::EnableState(const std::string& parameterName,
                                               IPeopleAnimationEventsListener* listener) {
  _listener = listener;
  if (engine::Animator* animator = ViewAnimator()) animator->SetBool(parameterName, true);
}

void PeopleAnimationSubController::DisableState(const std::string& parameterName,
                                                IPeopleAnimationEventsListener* listener) {
  _listener = listener;
  if (engine::Animator* animator = ViewAnimator()) animator->SetBool(parameterName, false);
}

float PeopleAnimationSubController::GetCurrentStateLength(int layer) const {
  engine::Animator* animator = ViewAnimator();
  return animator ? animator->GetCurrentStateLength(layer) : 0.0f;
}

void PeopleAnimationSubController::OnAnimationFinished() {
  // Cleared before the call, so that a listener which requests its next animation from inside it
  // keeps its new registration.
  IPeopleAnimationEventsListener* listener = _listener;
  _listener = nullptr;
  if (listener) listener->OnAnimationFinished();
}

// ---- timed job ----

engine::Vector3 PeopleTimedJobSubController::PersonPosition() const {
  IPeopleView* view = _person ? _person->BaseView() : nullptr;
  return view ? view->Position() : engine::Vector3{};
}

void PeopleTimedJobSubController::StartJob(zentaro::timedjobs::TimedJobPtr job) {
  // Stored before the start, so that OnJobFinished would recognise the job even if it ended at
  // once. Null just drops the current job.
  CurrentJob = std::move(job);
  if (CurrentJob) CurrentJob->Start();
}

void PeopleTimedJobSubController::OnJobStarted(zentaro::timedjobs::TimedJobController& job) {
  zentaro::timedjobs::ITimedJobView* view = job.SpawnInWorld();
  // A job that gets no view still runs; the progress and finish handlers test for the view as
  // well.
  if (!view) return;
  job.BindView(view);
  view->SetPosition(PersonPosition());
  view->ShowStart();
}

void PeopleTimedJobSubController::OnJobProgress(zentaro::timedjobs::TimedJobController& job) {
  if (zentaro::timedjobs::ITimedJobView* view = job.View()) view->SetPosition(PersonPosition());
}

void PeopleTimedJobSubController::OnJobFinished(zentaro::timedjobs::TimedJobController& job) {
  zentaro::timedjobs::ITimedJobView* view = job.View();
  if (!view) return;
  view->ShowFinish();
  // The job is held until its view has gone, a second later; a job this person does not
  // hold can't be kept that long, so its view goes at once.
  zentaro::timedjobs::TimedJobPtr held = CurrentJob.get() == &job ? CurrentJob : nullptr;
  // The copy in held keeps the job alive past this reset, which may run inside the job's own
  // Finish.
  CurrentJob = nullptr;
  if (!held) {
    job.DespawnFromWorld();
    return;
  }
  // The callback captures the job and not this object, so the person may be gone before the second
  // is over.
  engine::tween::TweenManager::Default().NewSequence().AppendInterval(1.0f).AppendCallback(
      [held] { held->DespawnFromWorld(); });
}

}  // namespace zentaro::people
