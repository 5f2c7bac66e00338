/*
 * Lets a video shorten the build of a zone, held back by a cooldown and by a limit of ads per
 * progress. The zone use cases turn a zone into a progress id and a remaining time, and ask the
 * reducer system, which keeps the running cooldowns and the ads used under that id. Limits,
 * cooldowns and reductions come from the tier whose range holds the remaining time, so they can
 * change as the build runs down. SimulationTick moves the cooldowns on, and a finished job comes
 * back through OnJobFinished, which frees its id.
 */
#include "economy/timereducer/ProgressTimeReducer.h"

#include <algorithm>
#include <cmath>

#include "game/models/VexmoorGameStaticModel.h"
#include "game/root/GameInstallers.h"
#include "platform/log/Log.h"
#include "zones/engine/zone/Zone.h"

namespace zentaro::vexmoor::timereducer {

ProgressTimeReductionTierRepository::ProgressTimeReductionTierRepository(engine::Injector& injector)
    : ProgressTimeReductionTierRepository(injector.TryResolve<game::models::IVexmoorGameStaticModel>()) {}

std::vector<std::unique_ptr<IProgressTimeReductionTierStaticModel>> ProgressTimeReductionTierRepository::GetAllReductionTiers() {
  std::vector<std::unique_ptr<IProgressTimeReductionTierStaticModel>> tiers;
  // Only this concrete model carries the tiers, so a null model or one of another type gives an
  // empty list.
  auto* model = dynamic_cast<game::models::VexmoorGameStaticModel*>(_gameStaticModel);
  if (!model) return tiers;
  for (const auto& [id, tier] : model->progressTimeReductionTiers)
    if (tier)
      tiers.push_back(std::make_unique<ProgressTimeReductionTierStaticModel>(tier->minTime, tier->maxTime, tier->timeReduction,
                                                                            tier->cooldown, tier->adsPerProgressLimit));
  return tiers;
}

std::unique_ptr<IProgressTimeReductionTierStaticModel> ProgressTimeReducerConfigProvider::Tier(int32_t time) {
  if (!_gameStaticModelProvider) return nullptr;
  // A range includes its lower end but not its upper: with 0 to 60 and 60 to 120, a time of 60
  // takes the second. If ranges overlap, the first in the list wins. The list is a temporary made
  // for this call, so the match can be moved out of it.
  for (auto& tier : _gameStaticModelProvider->GetAllReductionTiers())
    if (tier->MinTime() <= time && time < tier->MaxTime()) return std::move(tier);
  return nullptr;
}

int32_t ProgressTimeReducerConfigProvider::GetAdsLimit(int32_t time) {
  if (auto tier = Tier(time)) return tier->AdsPerProgressLimit();
  engine::Log::Error("#TimeReducer# Reduction time range " + std::to_string(time) + " not found");
  // A limit of 0 means no video can be used, so a time outside the tiers blocks the reduction
  // instead of leaving it unlimited.
  return 0;
}

int32_t ProgressTimeReducerConfigProvider::GetCooldown(int32_t time) {
  if (auto tier = Tier(time)) return tier->Cooldown();
  engine::Log::Error("#TimeReducer# Reduction time range " + std::to_string(time) + " not found");
  return 0;
}

int32_t ProgressTimeReducerConfigProvider::GetReductionTime(int32_t time) {
  if (auto tier = Tier(time)) return tier->TimeReduction();
  engine::Log::Error("#TimeReducer# Reduction time range for " + std::to_string(time) + " not found");
  return 0;
}

ProgressTimeReducerEventsEmitter::ProgressTimeReducerEventsEmitter(engine::Injector& injector)
    : injector_(injector), _uiEventsListener(nullptr) {}

void ProgressTimeReducerEventsEmitter::OnCooldownFinished(const std::string& progressId) {
  // The listener is looked up at the first event and again at later ones until it is found, so one
  // that becomes available after construction still gets events.
  if (!_uiEventsListener && injector_) _uiEventsListener = injector_->TryResolve<Secondary::IUIEventsListener>();
  if (_uiEventsListener) _uiEventsListener->OnCooldownFinished(progressId);
}

ProgressTimeReducerSystem::ProgressTimeReducerSystem(engine::Injector& injector)
    : ProgressTimeReducerSystem(injector.TryResolve<IProgressTimeReducerConfigProvider>(),
                                injector.TryResolve<::zentaro::timedjobs::ITimedJobsSystem>(),
                                injector.TryResolve<IProgressTimeReducerEventsEmitter>()) {}

void ProgressTimeReducerSystem::Initialize() {
  // Both maps are emptied, so saved data has to be loaded after this call.
  _cooldowns.clear();
  _cooldownsPerProgress.clear();
}

void ProgressTimeReducerSystem::Dispose() {
  _cooldowns.clear();
  _cooldownsPerProgress.clear();
}

int32_t ProgressTimeReducerSystem::GetRemainingCooldown(const std::string& progressId) {
  auto it = _cooldowns.find(progressId);
  if (it == _cooldowns.end() || !it->second) return 0;
  const auto& model = it->second->Model();
  // Rounded up so that a running cooldown does not read as 0 too early: 30 s with 29.2 s elapsed
  // gives 1.
  return static_cast<int32_t>(std::ceil(model.duration - model.timeElapsed));
}

int32_t ProgressTimeReducerSystem::GetRemainingAds(const std::string& progressId, int32_t time) {
  // The limit follows the given time while the count covers the whole progress, so the result can
  // be negative: 3 ads used and a limit that has dropped to 2 give -1. Callers compare with a
  // bound or go through RemainingAdsForScreens.
  const int32_t limit = GetAdsLimit(time);
  auto it = _cooldownsPerProgress.find(progressId);
  return it == _cooldownsPerProgress.end() ? limit : limit - it->second;
}

void ProgressTimeReducerSystem::StartCooldown(const std::string& progressId, int32_t time) {
  // One cooldown at a time for each progress; a refused start does not use up an ad.
  if (_cooldowns.contains(progressId)) {
    engine::Log::Error("#TimeReducer# Trying to start alredy started cooldown with id " + progressId);
    return;
  }
  if (GetRemainingAds(progressId, time) < 1) {
    engine::Log::Error("#TimeReducer# Trying to start a cooldown with a progressId that has no more ads available");
    return;
  }
  const float duration = static_cast<float>(_configProvider ? _configProvider->GetCooldown(time) : 0);
  ::zentaro::timedjobs::TimedJobPtr job = _timedJobsSystem ? _timedJobsSystem->Create(duration, {}, this) : nullptr;
  // Stored before it starts: a cooldown of 0 finishes as it starts and must find its id.
  if (job) _cooldowns[progressId] = job;
  // Counted even when no job could be created, so the ad limit holds without timed jobs. It comes
  // before Start so that a listener called by an instant finish already sees the new count.
  ++_cooldownsPerProgress[progressId];
  if (job) job->Start();
  // With a cooldown of 0 the finish notice has already gone out by now, so a listener can hear of
  // the end before the start.
  if (_listener) _listener->OnCooldownStarted(progressId);
}

ProgressTimeReducerPersistentData ProgressTimeReducerSystem::GeneratePersistentData() {
  ProgressTimeReducerPersistentData record;
  for (const auto& [id, job] : _cooldowns)
    if (job) record.cooldowns[id] = job->Save();
  record.cooldownsPerProgress = _cooldownsPerProgress;
  return record;
}

void ProgressTimeReducerSystem::LoadPersistentData(const ProgressTimeReducerPersistentData& record) {
  for (const auto& [id, saved] : record.cooldowns) {
    // A cooldown saved as complete, such as 30 s of 30 s, is not restored. Written as a negation
    // so that a NaN is skipped too.
    if (!(saved.timeElapsed < saved.duration) || !_timedJobsSystem) continue;
    ::zentaro::timedjobs::TimedJobPtr job = _timedJobsSystem->Create(saved.duration, {}, this);
    if (!job) continue;
    job->Load(saved);
    _cooldowns[id] = job;
  }
  // Replaces the counts whole and includes those of skipped cooldowns, so a finished wait does not
  // give its ad back.
  _cooldownsPerProgress = record.cooldownsPerProgress;
}

void ProgressTimeReducerSystem::SimulationTick(float seconds) {
  // The jobs are copied out first because one that finishes during its tick makes OnJobFinished
  // erase its entry, which would break a loop running over the map itself.
  std::vector<::zentaro::timedjobs::TimedJobPtr> jobs;
  for (const auto& [id, job] : _cooldowns) jobs.push_back(job);
  for (auto& job : jobs)
    if (job) job->Tick(seconds);
}

void ProgressTimeReducerSystem::OnJobFinished(::zentaro::timedjobs::TimedJobController& job) {
  for (auto it = _cooldowns.begin(); it != _cooldowns.end(); ++it) {
    // The map is keyed by progress id while the job knows only its own id, so the entry is found
    // by search.
    if (!it->second || it->second->Model().id != job.Model().id) continue;
    // Copied because the erase destroys the key. Erasing before the notice lets the listener see a
    // remaining cooldown of 0 and start a new one.
    const std::string progressId = it->first;
    _cooldowns.erase(it);
    if (_listener) _listener->OnCooldownFinished(progressId);
    return;
  }
}

// ---- zone use cases ----

namespace {
// Gives 0 when the zone has no build or is not building, so the callers need no such check for a
// time.
float Remaining(const ::zentaro::zones::ZoneController& zone) {
  const auto* build = zone.Build();
  return build && build->IsBuilding() ? build->RemainingTime() : 0.0f;
}
// The figures asked for by screens use this one, while permission and the reduction itself use
// RoundedUp. With 59.6 s left they give 59 and 60, which can fall into different tiers.
int32_t Truncated(const ::zentaro::zones::ZoneController& zone) { return static_cast<int32_t>(Remaining(zone)); }
int32_t RoundedUp(const ::zentaro::zones::ZoneController& zone) { return static_cast<int32_t>(std::ceil(Remaining(zone))); }
}  // namespace

std::string ZonesProgressTimeReducerUseCases::ProgressId(const ::zentaro::zones::ZoneController& zone) {
  // The level is part of the id, so each level of a zone has its own ad count and cooldown: zone
  // "a" at level 3 gives "a_3".
  return zone.Id() + "_" + std::to_string(zone.Level());
}

bool ZonesProgressTimeReducerUseCases::CanReduceBuildTimeWithVideo(const ::zentaro::zones::ZoneController& zone) {
  const auto* build = zone.Build();
  // This check also guards the later use of the system and the build in ReduceBuildTime, which
  // returns early when it fails.
  if (!_progressTimeReducerSystem || !build || !build->IsBuilding()) return false;
  const std::string id = ProgressId(zone);
  return _progressTimeReducerSystem->GetRemainingCooldown(id) < 1 &&
         _progressTimeReducerSystem->GetRemainingAds(id, RoundedUp(zone)) > 0;
}

void ZonesProgressTimeReducerUseCases::ReduceBuildTime(::zentaro::zones::ZoneController& zone) {
  if (!CanReduceBuildTimeWithVideo(zone)) return;
  const std::string progressId = ProgressId(zone);
  // The id and the time are taken before the build advances, because that step can finish the
  // build and change both.
  const int32_t remaining = RoundedUp(zone);
  const int32_t reduction = _progressTimeReducerSystem->GetReductionTime(remaining);
  engine::Log::Info("#TimeReducer# A video takes " + std::to_string(reduction) + " s off the build of " + zone.Id());
  // The build advances as a frame of that many seconds would; at 0 left it finishes.
  if (reduction > 0) zone.Build()->Tick(static_cast<float>(reduction));
  // The cooldown comes from the time before the reduction: with 100 s left and 30 s taken off, the
  // tier for 100 is used, not the one for 70. The ad is counted even if the reduction was 0.
  _progressTimeReducerSystem->StartCooldown(progressId, remaining);
}

int32_t RemainingAdsForScreens(IProgressTimeReducerSystem& system, const std::string& progressId, int32_t time) {
  // Hides the negative result that a lowered limit can give, so a screen shows 0 ads left.
  return std::max(system.GetRemainingAds(progressId, time), 0);
}

bool ZonesProgressTimeReducerUseCases::HasReachedMaximumAds(const ::zentaro::zones::ZoneController& zone) {
  // Also true when no tier matches the time, since the limit is then 0. Without a system the
  // answer is false.
  return _progressTimeReducerSystem &&
         RemainingAdsForScreens(*_progressTimeReducerSystem, ProgressId(zone), Truncated(zone)) == 0;
}

bool ZonesProgressTimeReducerUseCases::IsInCooldown(const ::zentaro::zones::ZoneController& zone) {
  return _progressTimeReducerSystem && _progressTimeReducerSystem->GetRemainingCooldown(ProgressId(zone)) > 0;
}

int32_t ZonesProgressTimeReducerUseCases::GetVideosWatched(const ::zentaro::zones::ZoneController& zone) {
  if (!_progressTimeReducerSystem) return 0;
  const int32_t time = Truncated(zone);
  // With a limit of 3 and 1 ad used, 2 remain and the result is 1. Because the remainder stops at
  // 0, 4 ads used under a limit of 3 give 3, never more than the limit.
  return _progressTimeReducerSystem->GetAdsLimit(time) -
         RemainingAdsForScreens(*_progressTimeReducerSystem, ProgressId(zone), time);
}

int32_t ZonesProgressTimeReducerUseCases::GetVideoLimit(const ::zentaro::zones::ZoneController& zone) {
  return _progressTimeReducerSystem ? _progressTimeReducerSystem->GetAdsLimit(Truncated(zone)) : 0;
}

float ZonesProgressTimeReducerUseCases::GetCooldownTimeLeft(const ::zentaro::zones::ZoneController& zone) {
  // Whole seconds in a float, as the system has already rounded them up.
  return _progressTimeReducerSystem ? static_cast<float>(_progressTimeReducerSystem->GetRemainingCooldown(ProgressId(zone)))
                                    : 0.0f;
}

float ZonesProgressTimeReducerUseCases::GetReduceTime(const ::zentaro::zones::ZoneController& zone) {
  // The tier's full reduction, even when less time is left: a tier of 30 s with 10 s to go still
  // gives 30.
  return _progressTimeReducerSystem ? static_cast<float>(_progressTimeReducerSystem->GetReductionTime(Truncated(zone)))
                                    : 0.0f;
}

// ---- installers ----

void ProgressTimeReducerDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IProgressTimeReducerSystem>().To<ProgressTimeReducerSystem>();
}

void ProgressTimeReducerServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IProgressTimeReducerConfigProvider>().To<ProgressTimeReducerConfigProvider>();
  container.Bind<IProgressTimeReductionTierRepository>().To<ProgressTimeReductionTierRepository>();
  container.Bind<IProgressTimeReducerEventsEmitter>().To<ProgressTimeReducerEventsEmitter>();
}

void ProgressTimeReducerUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ZonesProgressTimeReducerUseCases>().To<ZonesProgressTimeReducerUseCases>();
}

void ProgressTimeReducerModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // The domain system resolves the config provider and emitter bound by the services installer, so
  // these belong together. The timed jobs system it also asks for is not bound by any of them.
  container.Install<ProgressTimeReducerDomainInstaller>();
  container.Install<ProgressTimeReducerServicesInstaller>();
  container.Install<ProgressTimeReducerUseCasesInstaller>();
}

void RegisterProgressTimeReducerInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  // Only factories are stored under these names; an installer object is made when its factory is
  // called.
  registry.Register("ProgressTimeReducerModuleInstaller",
                    [] { return std::make_unique<ProgressTimeReducerModuleInstaller>(); });
  struct FacadeInstaller final : engine::IInstaller {
    void InstallBindings(engine::DiContainer& container) override {
      container.Bind<game::IGameProgressTimeReductionService>().To<GameProgressTimeReductionService>();
    }
  };
  // The facade has an entry of its own, so registering or choosing the module does not bind the
  // game's interface by itself.
  registry.Register("GameProgressTimeReductionService", [] { return std::make_unique<FacadeInstaller>(); });
}

}  // namespace zentaro::vexmoor::timereducer
