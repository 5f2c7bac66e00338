/*
 * Layers the video rule from game data up to the screens: a repository turns tier records into
 * small value objects, a config provider picks the tier for a given time, and a system keeps the
 * cooldown jobs and the counts per progress id. The system is itself a timed-job listener and has
 * an emitter through which the UI can hear that a cooldown ended. Zone use cases and a facade for
 * the game root sit on top of it. The classes hold each other by raw pointers they do not own, so
 * the bound objects must outlive their users.
 */
#pragma once
// Rewarded videos that take time off a running build. How much one video takes off, how many a
// build may use and the wait between two depend on the remaining time, through the tiers of the
// game data; each zone level's build counts its videos under its own progress id, and nothing of
// it is saved.
#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"
#include "zones/engine/timedjobs/TimedJobs.h"

namespace zentaro::zones {
class ZoneController;
}
namespace zentaro::vexmoor::game::models {
class IVexmoorGameStaticModel;
struct GameProgressTimeReductionTierStaticModel;
}  // namespace zentaro::vexmoor::game::models

namespace zentaro::vexmoor::timereducer {

namespace Secondary {
// The build screens refresh their video button when a cooldown ends.
class IUIEventsListener {
 public:
  virtual ~IUIEventsListener() = default;
  virtual void OnCooldownFinished(const std::string& progressId) = 0;
};
}  // namespace Secondary

class IProgressTimeReductionTierStaticModel {
 public:
  virtual ~IProgressTimeReductionTierStaticModel() = default;
  virtual int32_t MinTime() const = 0;
  virtual int32_t MaxTime() const = 0;
  virtual int32_t TimeReduction() const = 0;
  virtual int32_t Cooldown() const = 0;
  virtual int32_t AdsPerProgressLimit() const = 0;
};

// Holds plain copies of five numbers, so a tier stays usable whatever becomes of the record it was
// built from.
class ProgressTimeReductionTierStaticModel final : public IProgressTimeReductionTierStaticModel {
 public:
  // Five integers of one type follow each other, so the compiler accepts them in any order: a
  // swapped cooldown and limit would go unnoticed until the wrong wait or count shows up in play.
  ProgressTimeReductionTierStaticModel(int32_t minTime, int32_t maxTime, int32_t reduction, int32_t cooldown, int32_t limit)
      : min_(minTime), max_(maxTime), reduction_(reduction), cooldown_(cooldown), limit_(limit) {}
  int32_t MinTime() const override { return min_; }
  int32_t MaxTime() const override { return max_; }
  int32_t TimeReduction() const override { return reduction_; }
  int32_t Cooldown() const override { return cooldown_; }
  int32_t AdsPerProgressLimit() const override { return limit_; }

 private:
  int32_t min_, max_, reduction_, cooldown_, limit_;
};

class IProgressTimeReductionTierRepository {
 public:
  virtual ~IProgressTimeReductionTierRepository() = default;
  virtual std::vector<std::unique_ptr<IProgressTimeReductionTierStaticModel>> GetAllReductionTiers() = 0;
};

class ProgressTimeReductionTierRepository final : public IProgressTimeReductionTierRepository {
 public:
  explicit ProgressTimeReductionTierRepository(game::models::IVexmoorGameStaticModel* model) : _gameStaticModel(model) {}
  explicit ProgressTimeReductionTierRepository(engine::Injector& injector);
  // In the section's order.
  std::vector<std::unique_ptr<IProgressTimeReductionTierStaticModel>> GetAllReductionTiers() override;

 private:
  game::models::IVexmoorGameStaticModel* _gameStaticModel;
};

// Takes a time in each question rather than a progress id: the tier is chosen for the time asked
// about, so the limit or cooldown of one build can change as it nears its end.
class IProgressTimeReducerConfigProvider {
 public:
  virtual ~IProgressTimeReducerConfigProvider() = default;
  virtual int32_t GetAdsLimit(int32_t time) = 0;
  virtual int32_t GetCooldown(int32_t time) = 0;
  virtual int32_t GetReductionTime(int32_t time) = 0;
};

class ProgressTimeReducerConfigProvider final : public IProgressTimeReducerConfigProvider {
 public:
  explicit ProgressTimeReducerConfigProvider(IProgressTimeReductionTierRepository* tiers) : _gameStaticModelProvider(tiers) {}
  explicit ProgressTimeReducerConfigProvider(engine::Injector& injector)
      : ProgressTimeReducerConfigProvider(injector.TryResolve<IProgressTimeReductionTierRepository>()) {}
  // Each answers 0, with an error logged, for a time outside every tier.
  int32_t GetAdsLimit(int32_t time) override;
  int32_t GetCooldown(int32_t time) override;
  int32_t GetReductionTime(int32_t time) override;

 private:
  // Returned as an owner because GetAllReductionTiers gives its vector away: a plain pointer to
  // one of the elements would dangle as soon as that vector is gone.
  std::unique_ptr<IProgressTimeReductionTierStaticModel> Tier(int32_t time);
  // Holds the tier repository, not the static model itself.
  IProgressTimeReductionTierRepository* _gameStaticModelProvider;
};

class IProgressTimeReducerEventsEmitter {
 public:
  virtual ~IProgressTimeReducerEventsEmitter() = default;
  virtual void OnCooldownStarted(const std::string& progressId) = 0;
  virtual void OnCooldownFinished(const std::string& progressId) = 0;
};

class ProgressTimeReducerEventsEmitter final : public IProgressTimeReducerEventsEmitter {
 public:
  explicit ProgressTimeReducerEventsEmitter(Secondary::IUIEventsListener* ui) : _uiEventsListener(ui) {}
  explicit ProgressTimeReducerEventsEmitter(engine::Injector& injector);
  // A start needs no message to the screens: their listener interface has a callback for the end
  // alone.
  void OnCooldownStarted(const std::string&) override {}
  void OnCooldownFinished(const std::string& progressId) override;

 private:
  // Stays empty when the listener is given to the constructor directly, as no lookup is needed
  // then.
  std::optional<engine::Injector> injector_;  // the UI is built after this module
  Secondary::IUIEventsListener* _uiEventsListener;
};

// Both maps are keyed by progress id and have the same shape as the system's two, with save models
// in place of the live jobs.
struct ProgressTimeReducerPersistentData {
  std::map<std::string, ::zentaro::timedjobs::TimedJobSaveModel> cooldowns;
  std::map<std::string, int32_t> cooldownsPerProgress;
};

class IProgressTimeReducerSystem {
 public:
  virtual ~IProgressTimeReducerSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual int32_t GetAdsLimit(int32_t time) = 0;
  virtual int32_t GetReductionTime(int32_t time) = 0;
  virtual int32_t GetRemainingCooldown(const std::string& progressId) = 0;
  // Needs the time as well as the id, because the length of the wait comes from the tier of that
  // time.
  virtual void StartCooldown(const std::string& progressId, int32_t time) = 0;
  // May be negative, since the count belongs to the id and the limit to the time. With 3 videos
  // used under a limit of 5, a move to a tier with a limit of 2 leaves 2 - 3 = -1; screens read it
  // through RemainingAdsForScreens instead.
  virtual int32_t GetRemainingAds(const std::string& progressId, int32_t time) = 0;
  virtual ProgressTimeReducerPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const ProgressTimeReducerPersistentData& record) = 0;
  virtual void SimulationTick(float seconds) = 0;
};

class ProgressTimeReducerSystem final : public IProgressTimeReducerSystem, public ::zentaro::timedjobs::ITimedJobEventsListener {
 public:
  ProgressTimeReducerSystem(IProgressTimeReducerConfigProvider* config, ::zentaro::timedjobs::ITimedJobsSystem* jobs,
                            IProgressTimeReducerEventsEmitter* listener)
      : _configProvider(config), _timedJobsSystem(jobs), _listener(listener) {}
  explicit ProgressTimeReducerSystem(engine::Injector& injector);

  void Initialize() override;
  void Dispose() override;
  // Without a provider the limit is 0, the same answer as for a time outside the tiers, so callers
  // have one case to handle.
  int32_t GetAdsLimit(int32_t time) override { return _configProvider ? _configProvider->GetAdsLimit(time) : 0; }
  int32_t GetReductionTime(int32_t time) override {
    return _configProvider ? _configProvider->GetReductionTime(time) : 0;
  }
  int32_t GetRemainingCooldown(const std::string& progressId) override;
  void StartCooldown(const std::string& progressId, int32_t time) override;
  int32_t GetRemainingAds(const std::string& progressId, int32_t time) override;
  ProgressTimeReducerPersistentData GeneratePersistentData() override;
  void LoadPersistentData(const ProgressTimeReducerPersistentData& record) override;
  void SimulationTick(float seconds) override;

  // Starting and progress have no effect on the counts or the UI; the interface requires the
  // overrides.
  void OnJobStarted(::zentaro::timedjobs::TimedJobController&) override {}
  void OnJobProgress(::zentaro::timedjobs::TimedJobController&) override {}
  void OnJobFinished(::zentaro::timedjobs::TimedJobController& job) override;

 private:
  IProgressTimeReducerConfigProvider* _configProvider;
  ::zentaro::timedjobs::ITimedJobsSystem* _timedJobsSystem;
  IProgressTimeReducerEventsEmitter* _listener;
  // One entry per id, so builds cool down independently of each other.
  std::map<std::string, ::zentaro::timedjobs::TimedJobPtr> _cooldowns;
  // Kept apart from the jobs because a count has to outlast each single cooldown; tied to the job,
  // it could not add up to the limit.
  std::map<std::string, int32_t> _cooldownsPerProgress;
};

// The remaining ads as the build screens read them: never below 0, though a build that fell into
// a tier with a lower limit than the videos it used has fewer than none left.
int32_t RemainingAdsForScreens(IProgressTimeReducerSystem& system, const std::string& progressId, int32_t time);

// What the build screens ask of a zone's build; the remaining time is truncated for what they
// show and rounded up for the reduction itself.
class ZonesProgressTimeReducerUseCases {
 public:
  explicit ZonesProgressTimeReducerUseCases(IProgressTimeReducerSystem* system) : _progressTimeReducerSystem(system) {}
  explicit ZonesProgressTimeReducerUseCases(engine::Injector& injector)
      : ZonesProgressTimeReducerUseCases(injector.TryResolve<IProgressTimeReducerSystem>()) {}

  // "{zone id}_{level being left}".
  static std::string ProgressId(const ::zentaro::zones::ZoneController& zone);
  // Takes a mutable zone, unlike the queries below. With 599.2 left it works with 600 while the
  // screens work with 599, so at the edge of a tier the two can land in different tiers.
  void ReduceBuildTime(::zentaro::zones::ZoneController& zone);
  bool CanReduceBuildTimeWithVideo(const ::zentaro::zones::ZoneController& zone);
  bool HasReachedMaximumAds(const ::zentaro::zones::ZoneController& zone);
  bool IsInCooldown(const ::zentaro::zones::ZoneController& zone);
  int32_t GetVideosWatched(const ::zentaro::zones::ZoneController& zone);
  int32_t GetVideoLimit(const ::zentaro::zones::ZoneController& zone);
  float GetCooldownTimeLeft(const ::zentaro::zones::ZoneController& zone);
  float GetReduceTime(const ::zentaro::zones::ZoneController& zone);

 private:
  IProgressTimeReducerSystem* _progressTimeReducerSystem;
};

// The game root's facade.
class GameProgressTimeReductionService final : public game::IGameProgressTimeReductionService {
 public:
  explicit GameProgressTimeReductionService(IProgressTimeReducerSystem* system) : system_(system) {}
  explicit GameProgressTimeReductionService(engine::Injector& injector)
      : GameProgressTimeReductionService(injector.Resolve<IProgressTimeReducerSystem>()) {}
  void Initialize() override {
    // A missing system turns the call into a no-op, here and in Dispose.
    if (system_) system_->Initialize();
  }
  void Dispose() override {
    if (system_) system_->Dispose();
  }

 private:
  IProgressTimeReducerSystem* system_;
};

class ProgressTimeReducerDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class ProgressTimeReducerServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class ProgressTimeReducerUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// The one of the four installers that is registered by name.
class ProgressTimeReducerModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "ProgressTimeReducerModuleInstaller" and the facade "GameProgressTimeReductionService".
void RegisterProgressTimeReducerInstallers();

}  // namespace zentaro::vexmoor::timereducer
