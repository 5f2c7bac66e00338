/*
 * Declares the job controller, the system that ticks it and the interfaces they work through. A
 * job combines a model with its times and effects, a speed service, and an optional listener and
 * view. The factories let a game replace models or controllers, while the system sees only the
 * interfaces. Listeners, views and pools are plain pointers that nobody here owns, so they have to
 * outlive the jobs using them; effects and speed services are shared.
 */
#pragma once
// Timed jobs: everything in the bureau that takes a while. A job advances by the frame
// time times a speed factor and tells its listener when it starts, progresses and ends.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"

namespace zentaro::timedjobs {

class TimedJobController;

// Something a job does to the world as it advances. Start comes from the job's Start, then Apply
// on each running tick with a progress from 0 to 1.
class ITimedJobEffect {
 public:
  virtual ~ITimedJobEffect() = default;
  virtual void MergeEffect(ITimedJobEffect* other) = 0;
  virtual void Start() = 0;
  virtual void Apply(float progress) = 0;
  // Takes the place of the last Apply, so an effect must reach its final state here and not wait
  // for a progress of 1.
  virtual void Finish() = 0;
};
using TimedJobEffects = std::vector<std::shared_ptr<ITimedJobEffect>>;

// The callbacks get the job itself and may create, remove or restart jobs, because the system
// ticks a snapshot.
class ITimedJobEventsListener {
 public:
  virtual ~ITimedJobEventsListener() = default;
  virtual void OnJobStarted(TimedJobController& job) = 0;
  // Sent on each tick that leaves the job running, and once when Load resumes it.
  virtual void OnJobProgress(TimedJobController& job) = 0;
  virtual void OnJobFinished(TimedJobController& job) = 0;
};

class ITimedJobView {
 public:
  virtual ~ITimedJobView() = default;
  virtual engine::Vector3 GetPosition() const = 0;
  virtual void SetPosition(const engine::Vector3& position) = 0;
  virtual void ShowStart() = 0;
  virtual void ShowProgress(float progress) = 0;
  virtual void ShowFinish() = 0;
};

// Lends out views: what Spawn gives is returned through Despawn by DespawnFromWorld.
class ITimedJobViewsPool {
 public:
  virtual ~ITimedJobViewsPool() = default;
  // May return null; the job then simply has no view.
  virtual ITimedJobView* Spawn() = 0;
  virtual void Despawn(ITimedJobView* view) = 0;
};

class ITimedJobSpeedFactorService {
 public:
  virtual ~ITimedJobSpeedFactorService() = default;
  // Multiplies the frame time: 1 is normal speed, 2 halves the time a job takes, and 0 makes it
  // stand still.
  virtual float GetSpeedFactor() = 0;
};

class TimedJobSpeedFactorDefaultService final : public ITimedJobSpeedFactorService {
 public:
  float GetSpeedFactor() override { return 1.0f; }
};

struct TimedJobModel {
  static constexpr float DEFAULT_SPEED_FACTOR = 1.0f;
  int id = 0;
  // In the same unit as the deltaTime given to Tick. Zero or less ends the job on its first tick,
  // provided time does not run backwards.
  float duration = 0;
  TimedJobEffects effects;
  // Can end slightly above duration, since the last frame is added whole: 9.9 plus 0.2 leaves 10.1
  // in a job of 10.
  float timeElapsed = 0;
  float speedFactor = DEFAULT_SPEED_FACTOR;

  TimedJobModel(int id, float duration, TimedJobEffects effects)
      : id(id), duration(duration), effects(std::move(effects)) {}
};

// Saved form of a job; the field names are also the JSON keys.
struct TimedJobSaveModel {
  // Id and effects are not part of the save, so whoever restores a job has to create it with its
  // effects before calling Load.
  float duration = 0;
  float timeElapsed = 0;
  float speedFactor = TimedJobModel::DEFAULT_SPEED_FACTOR;
};

// One job and its state. It does not tick itself: TimedJobsSystem does that, or whoever holds a
// job made without the system.
class TimedJobController {
 public:
  TimedJobController(std::unique_ptr<TimedJobModel> model,
                     std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                     ITimedJobEventsListener* listener, ITimedJobViewsPool* viewsPool = nullptr);
  virtual ~TimedJobController() = default;

  void Start();
  void Tick(float deltaTime);
  void Finish();
  // From 0 to 1, computed from the times on each call and not stored.
  float Progress() const;
  bool IsWorking() const { return isWorking_; }
  bool IsFinished() const { return isFinished_; }

  TimedJobSaveModel Save() const;
  void Load(const TimedJobSaveModel& saveModel);

  void BindView(ITimedJobView* view);
  // Forgets the view without returning it to the pool; DespawnFromWorld does both.
  void UnbindView() { view_ = nullptr; }
  virtual ITimedJobView* SpawnInWorld();
  virtual void DespawnFromWorld();
  ITimedJobView* View() const { return view_; }

  const TimedJobModel& Model() const { return *model_; }
  TimedJobModel& Model() { return *model_; }
  // Used by later spawns and despawns. Swapping pools while a view is out would return that view
  // to the new pool.
  void SetViewsPool(ITimedJobViewsPool* pool) { viewsPool_ = pool; }

 private:
  // Owned by this controller and dereferenced without a check, so it must not be null.
  std::unique_ptr<TimedJobModel> model_;
  ITimedJobEventsListener* listener_;
  std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService_;
  ITimedJobView* view_ = nullptr;
  // Both flags are false on a new job. Start sets this one, and Finish clears it and sets the
  // other.
  bool isWorking_ = false;
  bool isFinished_ = false;
  ITimedJobViewsPool* viewsPool_;
};

using TimedJobPtr = std::shared_ptr<TimedJobController>;

class ITimedJobModelFactory {
 public:
  virtual ~ITimedJobModelFactory() = default;
  // The model must keep the id it is given, because the system later erases the finished job by
  // the id in its model.
  virtual std::unique_ptr<TimedJobModel> Create(int id, float duration, TimedJobEffects effects) = 0;
};

class ITimedJobControllerFactory {
 public:
  virtual ~ITimedJobControllerFactory() = default;
  virtual TimedJobPtr Create(std::unique_ptr<TimedJobModel> model,
                             std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                             ITimedJobEventsListener* listener) = 0;
};

class TimedJobModelDefaultFactory final : public ITimedJobModelFactory {
 public:
  std::unique_ptr<TimedJobModel> Create(int id, float duration, TimedJobEffects effects) override;
};

// Gives every controller it makes the scene's views pool.
class TimedJobControllerDefaultFactory final : public ITimedJobControllerFactory {
 public:
  explicit TimedJobControllerDefaultFactory(ITimedJobViewsPool* viewsPool = nullptr) : viewsPool_(viewsPool) {}
  TimedJobPtr Create(std::unique_ptr<TimedJobModel> model,
                     std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                     ITimedJobEventsListener* listener) override;
  // Reaches only controllers made from now on; earlier ones keep the pool they were given.
  void SetViewsPool(ITimedJobViewsPool* pool) { viewsPool_ = pool; }

 private:
  ITimedJobViewsPool* viewsPool_;
};

class ITimedJobsSystem {
 public:
  virtual ~ITimedJobsSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual std::vector<TimedJobPtr> CurrentJobs() const = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual TimedJobPtr Create(float duration, TimedJobEffects effects, ITimedJobEventsListener* listener) = 0;
  // As Create, but with a speed of its own. A null service means normal speed with the default
  // controllers.
  virtual TimedJobPtr CreateWithSpeedFactor(float duration, TimedJobEffects effects,
                                            std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                            ITimedJobEventsListener* listener) = 0;
  virtual TimedJobPtr Find(int id) const = 0;
  virtual std::vector<TimedJobPtr> Find(const std::function<bool(const TimedJobController&)>& predicate) const = 0;
};

class TimedJobsSystem final : public ITimedJobsSystem {
 public:
  TimedJobsSystem(ITimedJobModelFactory& modelFactory, ITimedJobControllerFactory& controllerFactory);

  void Initialize() override {}
  void Dispose() override;
  std::vector<TimedJobPtr> CurrentJobs() const override;
  void Tick(float deltaTime) override;
  TimedJobPtr Create(float duration, TimedJobEffects effects, ITimedJobEventsListener* listener) override;
  TimedJobPtr CreateWithSpeedFactor(float duration, TimedJobEffects effects,
                                    std::shared_ptr<ITimedJobSpeedFactorService> speedFactorService,
                                    ITimedJobEventsListener* listener) override;
  TimedJobPtr Find(int id) const override;
  std::vector<TimedJobPtr> Find(const std::function<bool(const TimedJobController&)>& predicate) const override;

  // Drops a job without telling anyone.
  void Remove(int id);

 private:
  // Keyed by rising ids, so a walk over the map visits jobs in creation order.
  std::map<int, TimedJobPtr> jobs_;
  // Filled and emptied within a tick: jobs are erased from the map after the pass.
  std::vector<TimedJobPtr> finishedJobs_;
  // The tick's snapshot, kept between frames so a tick allocates nothing.
  std::vector<TimedJobPtr> pass_;
  // 0 means that no job has been made yet.
  int lastGeneratedId_ = 0;
  ITimedJobModelFactory& modelFactory_;
  ITimedJobControllerFactory& controllerFactory_;
};

}  // namespace zentaro::timedjobs
