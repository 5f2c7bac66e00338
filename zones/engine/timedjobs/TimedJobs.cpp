/*
 * Runs timed jobs: a controller counts one job from Start to Finish, and the system ticks all of
 * them and drops those that ended. Each change of state goes to the effects first, then to the
 * view, then to the listener. A job is registered by Create but counts no time until someone calls
 * Start or Load on it. Jobs are shared pointers, so one that has left the system lives on while
 * others hold it.
 */
#include "zones/engine/timedjobs/TimedJobs.h"

#include <algorithm>

namespace zentaro::timedjobs {

// A null speed service is replaced by the default one, so Tick can call it without a check.
TimedJobController::TimedJobController(std::unique_ptr<TimedJobModel> model,
                                       std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                       ITimedJobEventsListener* listener, ITimedJobViewsPool* viewsPool)
    : model_(std::move(model)),
      listener_(listener),
      speedFactorService_(speedFactorService ? std::move(speedFactorService)
                                             : std::make_shared<TimedJobSpeedFactorDefaultService>()),
      viewsPool_(viewsPool) {}

void TimedJobController::Start() {
  isWorking_ = true;
  isFinished_ = false;
  // Starting again counts from zero, also for a job that had finished.
  model_->timeElapsed = 0;
  for (auto& effect : model_->effects)
    if (effect) effect->Start();
  if (view_) view_->ShowStart();
  if (listener_) listener_->OnJobStarted(*this);
}

void TimedJobController::Tick(float deltaTime) {
  if (!isWorking_ || isFinished_) return;
  // The factor is asked for on each tick, so it may change while the job runs. With a factor of 2,
  // a 0.5 frame adds 1 to the elapsed time.
  model_->timeElapsed += deltaTime * speedFactorService_->GetSpeedFactor();
  if (model_->timeElapsed >= model_->duration) {
    Finish();
    // The tick that ends the job sends no progress: effects, view and listener get their finish
    // call instead.
    return;
  }
  float progress = Progress();
  for (auto& effect : model_->effects)
    if (effect) effect->Apply(progress);
  if (view_) view_->ShowProgress(progress);
  if (listener_) listener_->OnJobProgress(*this);
}

// Can also be called from outside to end a job early; the elapsed time then stays where it was,
// and the system drops the job at its next tick.
void TimedJobController::Finish() {
  if (isFinished_) return;
  // The flags change before anyone is told, so a callback that calls Finish again returns at once.
  isWorking_ = false;
  isFinished_ = true;
  for (auto& effect : model_->effects)
    if (effect) effect->Finish();
  if (view_) view_->ShowFinish();
  if (listener_) listener_->OnJobFinished(*this);
}

float TimedJobController::Progress() const {
  // Avoids dividing by zero. A job of duration 0 with nothing elapsed reports 1, as 0 >= 0 holds.
  if (model_->duration <= 0) return model_->timeElapsed >= model_->duration ? 1.0f : 0.0f;
  // 3 of 12 gives 0.25. The clamp matters after the last tick, when the elapsed time may lie past
  // the duration.
  return std::clamp(model_->timeElapsed / model_->duration, 0.0f, 1.0f);
}

TimedJobSaveModel TimedJobController::Save() const {
  return TimedJobSaveModel{model_->duration, model_->timeElapsed, model_->speedFactor};
}

// Resumes from a save. The saved duration is not taken over: with 45 elapsed, a job created with
// 60 goes on, while one created with 40 is reported as finished at once. Only the listener is told
// here; effects and view are not called.
void TimedJobController::Load(const TimedJobSaveModel& saveModel) {
  model_->speedFactor = saveModel.speedFactor;
  model_->timeElapsed = saveModel.timeElapsed;
  if (model_->timeElapsed < model_->duration) {
    isWorking_ = true;
    if (listener_) {
      listener_->OnJobStarted(*this);
      listener_->OnJobProgress(*this);
    }
  } else if (listener_) {
    listener_->OnJobFinished(*this);
  }
}

void TimedJobController::BindView(ITimedJobView* view) {
  view_ = view;
  // A view that arrives while the job runs has missed the start, so it is shown now. Progress
  // follows with the next tick.
  if (view_ && isWorking_) view_->ShowStart();
}

ITimedJobView* TimedJobController::SpawnInWorld() {
  if (!viewsPool_) return nullptr;
  ITimedJobView* view = viewsPool_->Spawn();
  BindView(view);
  return view;
}

void TimedJobController::DespawnFromWorld() {
  ITimedJobView* view = view_;
  // Forgotten before it goes back to the pool, so the job no longer draws on a view that may be
  // handed to another. Without a pool the view is only unbound.
  view_ = nullptr;
  if (viewsPool_ && view) viewsPool_->Despawn(view);
}

std::unique_ptr<TimedJobModel> TimedJobModelDefaultFactory::Create(int id, float duration, TimedJobEffects effects) {
  return std::make_unique<TimedJobModel>(id, duration, std::move(effects));
}

TimedJobPtr TimedJobControllerDefaultFactory::Create(std::unique_ptr<TimedJobModel> model,
                                                     std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                                     ITimedJobEventsListener* listener) {
  return std::make_shared<TimedJobController>(std::move(model), std::move(speedFactorService), listener, viewsPool_);
}

TimedJobsSystem::TimedJobsSystem(ITimedJobModelFactory& modelFactory, ITimedJobControllerFactory& controllerFactory)
    : modelFactory_(modelFactory), controllerFactory_(controllerFactory) {}

// Running jobs are dropped without a finish call. The id counter is kept, so later jobs do not
// reuse old ids.
void TimedJobsSystem::Dispose() {
  jobs_.clear();
  finishedJobs_.clear();
}

std::vector<TimedJobPtr> TimedJobsSystem::CurrentJobs() const {
  std::vector<TimedJobPtr> out;
  out.reserve(jobs_.size());
  for (const auto& [id, job] : jobs_) out.push_back(job);
  return out;
}

void TimedJobsSystem::Tick(float deltaTime) {
  // A snapshot keeps the pass stable while listeners create or drop jobs. Taken out of the
  // member, so a tick from inside a listener gets a buffer of its own.
  std::vector<TimedJobPtr> pass = std::move(pass_);
  pass.clear();
  // The shared pointers keep a job alive even if a listener removes it in mid-pass. A job created
  // during the pass gets its first tick in the next one.
  for (const auto& [id, job] : jobs_) pass.push_back(job);
  for (auto& job : pass) {
    job->Tick(deltaTime);
    // Also catches jobs ended by a direct Finish call. A listener that starts the job again from
    // OnJobFinished keeps it registered, as IsFinished is false by then.
    if (job->IsFinished()) finishedJobs_.push_back(job);
  }
  for (auto& job : finishedJobs_) jobs_.erase(job->Model().id);
  finishedJobs_.clear();
  // Lets go of the jobs but keeps the buffer, so finished ones are not held until the next frame.
  pass.clear();
  pass_ = std::move(pass);
}

TimedJobPtr TimedJobsSystem::Create(float duration, TimedJobEffects effects, ITimedJobEventsListener* listener) {
  return CreateWithSpeedFactor(duration, std::move(effects), std::make_shared<TimedJobSpeedFactorDefaultService>(),
                               listener);
}

TimedJobPtr TimedJobsSystem::CreateWithSpeedFactor(float duration, TimedJobEffects effects,
                                                   std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                                   ITimedJobEventsListener* listener) {
  // The first job gets id 1, and ids go up from there without being reused after a removal.
  int id = lastGeneratedId_ + 1;
  auto model = modelFactory_.Create(id, duration, std::move(effects));
  TimedJobPtr job = controllerFactory_.Create(std::move(model), std::move(speedFactorService), listener);
  lastGeneratedId_ = id;
  jobs_[id] = job;
  return job;
}

// Null for an unknown id, which includes jobs that have finished and been dropped.
TimedJobPtr TimedJobsSystem::Find(int id) const {
  auto it = jobs_.find(id);
  return it == jobs_.end() ? nullptr : it->second;
}

std::vector<TimedJobPtr> TimedJobsSystem::Find(const std::function<bool(const TimedJobController&)>& predicate) const {
  std::vector<TimedJobPtr> out;
  for (const auto& [id, job] : jobs_)
    if (predicate(*job)) out.push_back(job);
  return out;
}

// An unknown id is ignored. The job itself is not stopped, and whoever still holds it can go on
// using it.
void TimedJobsSystem::Remove(int id) { jobs_.erase(id); }

}  // namespace zentaro::timedjobs
