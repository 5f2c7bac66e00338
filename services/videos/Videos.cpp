/*
 * Turns a request for a rewarded video into one outcome for its listener, and runs the income
 * boost such videos can extend. A screen calls UIVideosService, which wraps its listener and
 * passes the request to VideosSystem; that answers at once or mutes the audio, asks the ad system
 * and waits for its callback. Boost time travels separately: the UI adds it, GameVideosUseCases
 * ticks it down, and VideosPersistenceSystem moves it in and out of the save. Collaborators are
 * raw pointers that may be null, and each call falls back to a neutral result.
 */
#include "services/videos/Videos.h"

#include <algorithm>

#include "economy/managers/Managers.h"
#include "game/models/VexmoorGameRecords.h"
#include "game/root/Audio.h"
#include "game/root/DynamicIds.h"
#include "game/root/GameInstallers.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "kernel/data/static/GameStaticModel.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Object.h"
#include "services/video/VideoAdSystem.h"

namespace zentaro::vexmoor::videos {

// ---- income boost ----

VideosProfitsService::VideosProfitsService(engine::Injector& injector)
    : VideosProfitsService(injector.TryResolve<IVideosProfitsEventsListener>()) {}

void VideosProfitsService::LoadPersistentData(std::shared_ptr<VideosProfitsPersistentData> data) {
  // saveModel_ must never be null, because the other methods read it unchecked. A record that is
  // given is shared, not copied, so later ticks write into the caller's object too.
  saveModel_ = data ? std::move(data) : std::make_shared<VideosProfitsPersistentData>();
}

void VideosProfitsService::AddProfitVideoTime() {
  // The cap swallows whatever does not fit: with 3300 s left, 3300 + 600 = 3900 is stored as 3600
  // and 300 s are lost.
  saveModel_->remainingTime =
      std::clamp(saveModel_->remainingTime + VIDEO_PROFITS_TIME_PER_VIDEO, 0.0f, VIDEO_PROFITS_LIMIT_TIME);
  if (listener_) listener_->OnBonusTimeAdded();
}

void VideosProfitsService::Tick(float deltaTime) {
  // Stopping at zero here is what makes the depleted event fire once per boost and not on every
  // later tick.
  if (saveModel_->remainingTime <= 0) return;
  // The upper bound matters for a loaded record, which LoadPersistentData does not clamp: 5000 s
  // left becomes 3600 at the next tick.
  float left = std::min(saveModel_->remainingTime - deltaTime, VIDEO_PROFITS_LIMIT_TIME);
  // A long frame may overshoot: 0.5 s left and a delta of 2 give -1.5, stored as 0 so that the
  // time never goes negative.
  if (left < 0) left = 0;
  saveModel_->remainingTime = left;
  if (left <= 0 && listener_) listener_->OnBonusTimeDepleted();
}

// ---- audio, no ads ----

VideosEventsProxy::VideosEventsProxy(engine::Injector& injector)
    : VideosEventsProxy(injector.TryResolve<game::IMusicService>(), injector.TryResolve<game::ISoundService>()) {}

// The video silences the audio for this run only: the player's volumes stay stored as they
// are, so a game killed during a video starts with them. Only the first start of a pending
// video remembers the states, so a second one cannot take the silence for the player's own.
void VideosEventsProxy::OnVideoStarted() {
  if (pending_) return;
  pending_ = true;
  if (music_) {
    // The state is read before it is overwritten. Music that was already silent is remembered as
    // such and stays silent after the video.
    musicMuted = music_->IsSilenced();
    music_->SetSilenced(true);
  }
  if (sound_) {
    soundMuted = sound_->IsSilenced();
    sound_->SetSilenced(true);
  }
}

// Puts back what OnVideoStarted remembered. Without a pending start it does nothing, so a repeated
// call cannot apply stale states; the count is ignored.
void VideosEventsProxy::OnVideoWatched(int) {
  if (!pending_) return;
  pending_ = false;
  if (music_) music_->SetSilenced(musicMuted);
  if (sound_) sound_->SetSilenced(soundMuted);
}

bool VideosNoAdsService::HasUnlockedNoAds() {
  // The lookup happens once and its result is kept, null included. A service built directly with a
  // managers pointer has resolved_ set already and never gets here.
  if (!resolved_ && injector_) {
    resolved_ = true;
    managers_ = injector_->TryResolve<economy::managers::IManagersSystem>();
  }
  return managers_ && managers_->GetUnlockedManagerCountByType(economy::managers::eManagerType::NO_ADS) > 0;
}

VideosNoAdsVisibleRepository::VideosNoAdsVisibleRepository(engine::Injector& injector)
    : VideosNoAdsVisibleRepository(injector.TryResolve<core::data::IGameStaticModel>()) {}

int VideosNoAdsVisibleRepository::GetNoAdsVisible() {
  // The cast yields null for a missing configuration or one of another type, and the threshold is
  // then 0.
  auto* config = model_ ? dynamic_cast<game::models::VexmoorConfigurationStaticModel*>(model_->GetConfiguration())
                        : nullptr;
  return config ? config->noAdsVisible : 0;
}

// ---- the system ----

VideosSystem::VideosSystem(engine::Injector& injector)
    : VideosSystem(VideosSystemServices{injector.TryResolve<core::video::VideoAdSystem>(),
                                        injector.TryResolve<game::ITimeService>(),
                                        injector.TryResolve<IVideosNoAdsService>(),
                                        injector.TryResolve<IVideosProfitsService>(),
                                        injector.TryResolve<IVideosEventsProxy>(),
                                        injector.TryResolve<IVideosNoAdsVisibleRepository>(),
                                        injector.TryResolve<engine::IPreferences>()}) {}

// The count lives in the preferences, apart from the game's save record, so loading a save does
// not change it.
int VideosSystem::TotalVideosWatched() {
  return s_.preferences ? s_.preferences->GetInt(TOTAL_VIDEOS_WATCHED, 0) : 0;
}

bool VideosSystem::HasVideo() { return s_.videoAdSystem && s_.videoAdSystem->IsVideoAvailable(); }

bool VideosSystem::HasNoAds() { return s_.noAdsService && s_.noAdsService->HasUnlockedNoAds(); }

bool VideosSystem::HasNoAdsVisible() {
  // With a threshold of 3, totals of 0 to 2 hide the offer and 3 shows it to a player who does not
  // own it yet. A threshold of 0 shows it from the start.
  const int threshold = s_.noAdsVisibleRepository ? s_.noAdsVisibleRepository->GetNoAdsVisible() : 0;
  if (TotalVideosWatched() < threshold) return false;
  return !HasNoAds();
}

int VideosSystem::RealTime() const { return s_.timeService ? s_.timeService->RealTime() : 0; }

// Ends a running request without telling its listener. Clearing waiting_ also makes OnVideoShown
// drop an answer that arrives while this object still exists.
void VideosSystem::Dispose() {
  listener_.reset();
  // The game goes while a video plays: its answer will count for nothing, but the audio it
  // muted comes back now.
  if (waiting_ && s_.proxyListener) s_.proxyListener->OnVideoWatched(s_.videoAdSystem ? s_.videoAdSystem->watchedVideos() : 0);
  waiting_ = false;
}

void VideosSystem::WatchVideo(const std::string& context, std::shared_ptr<IVideoEventsListener> listener) {
  // This test comes first, so an owner of no-ads is rewarded even with no ad system. The listener
  // is called before WatchVideo returns, no audio is touched and the video is not added to the
  // total.
  if (HasNoAds()) {
    if (listener) listener->OnVideoFinished();
    return;
  }
  if (waiting_ || !s_.videoAdSystem) {
    engine::Log::Warning(std::string("#Video# ") +
                         (waiting_ ? "A video is already running; request cancelled: " : "No video system; request cancelled: ") +
                         context);
    if (listener) listener->OnVideoCanceled();
    return;
  }
  // All request state must be in place before ShowVideo, which may answer false at once when no
  // provider accepts. If waiting_ were set afterwards, OnVideoShown would discard that answer and
  // the flag would block later requests.
  listener_ = std::move(listener);
  videoStartTime_ = RealTime();
  waiting_ = true;
  if (s_.proxyListener) s_.proxyListener->OnVideoStarted();
  // The ad system outlives the game: its answer may come after this system is gone.
  std::weak_ptr<int> alive = alive_;
  s_.videoAdSystem->ShowVideo(context, [this, alive](bool success) {
    // The token is tested before any member is touched, since the captured pointer dangles once
    // the system is destroyed.
    if (!alive.expired()) OnVideoShown(success);
  });
}

void VideosSystem::OnVideoShown(bool success) {
  if (!waiting_) return;
  waiting_ = false;
  // Enough elapsed time counts as watched even when the ad system reports failure. Started at 100
  // and answered at 115, 15 > 14 passes; at 114, 14 > 14 does not, and success decides. Without a
  // time service both readings are 0, so success alone decides.
  const bool watched = RealTime() - videoStartTime_ > MIN_TIME_FOR_SUCCESS - 1 || success;
  // The local copy keeps the listener alive through its callback, even if that callback replaces
  // or resets listener_.
  std::shared_ptr<IVideoEventsListener> listener = listener_;
  if (watched) {
    // The total is stored before the listener is told, so a screen that refreshes in its callback
    // sees this video counted.
    if (s_.preferences) s_.preferences->SetInt(TOTAL_VIDEOS_WATCHED, TotalVideosWatched() + 1);
    engine::Log::Info("#Video# Video watched (" + std::to_string(TotalVideosWatched()) + " in all)");
    if (listener) listener->OnVideoFinished();
  } else {
    engine::Log::Info("#Video# Video not watched to its end");
    if (listener) listener->OnVideoCanceled();
  }
  // Runs for both outcomes, because the audio was silenced whether or not the video was watched to
  // its end.
  if (s_.proxyListener) s_.proxyListener->OnVideoWatched(s_.videoAdSystem ? s_.videoAdSystem->watchedVideos() : 0);
}

void VideosSystem::Tick(float deltaTime) {
  if (s_.profitsService) s_.profitsService->Tick(deltaTime);
}

VideosSystemPersistentData VideosSystem::GeneratePersistentData() {
  VideosSystemPersistentData data;
  // The record points at the live boost state, not at a snapshot, so later ticks show in it.
  // Without a profits service it keeps its default of no time.
  if (s_.profitsService) data.profits = s_.profitsService->GeneratePersistentData();
  return data;
}

void VideosSystem::LoadPersistentData(const VideosSystemPersistentData& data) {
  if (s_.profitsService) s_.profitsService->LoadPersistentData(data.profits);
}

VideosPersistenceSystem::VideosPersistenceSystem(engine::Injector& injector)
    : VideosPersistenceSystem(injector.TryResolve<IVideosSystem>()) {}

VideosSystemPersistentData VideosPersistenceSystem::GeneratePersistentData() {
  return system_ ? system_->GeneratePersistentData() : VideosSystemPersistentData{};
}

void VideosPersistenceSystem::LoadPersistentData(const VideosSystemPersistentData& data) {
  if (system_) system_->LoadPersistentData(data);
}

GameVideosUseCases::GameVideosUseCases(engine::Injector& injector) : GameVideosUseCases(injector.TryResolve<IVideosSystem>()) {}

void GameVideosUseCases::Initialize() {
  if (system_) system_->Initialize();
}
void GameVideosUseCases::Dispose() {
  if (system_) system_->Dispose();
}
void GameVideosUseCases::Tick(float deltaTime) {
  if (system_) system_->Tick(deltaTime);
}

// ---- UI ----

GameVideoEventsListener::GameVideoEventsListener(ui::IUIVideosEventsListener* listener) : listener_(listener) {
  // The screen's listener interface need not be a scene object, so the cast finds out at run time.
  // For a null listener it fails as well.
  if (auto* object = dynamic_cast<engine::Object*>(listener)) {
    object_ = object;
    isObject_ = true;
  }
}

ui::IUIVideosEventsListener* GameVideoEventsListener::Target() const {
  // isObject_ separates a scene object that has been freed from a listener that never was one; in
  // both cases object_ yields nothing, but the second must still be called.
  if (isObject_ && !object_.Get()) return nullptr;
  return listener_;
}

void GameVideoEventsListener::OnVideoFinished() {
  if (auto* l = Target()) l->OnVideoWatched();
}
void GameVideoEventsListener::OnVideoCanceled() {
  if (auto* l = Target()) l->OnVideoCanceled();
}
void GameVideoEventsListener::OnVideoError() {
  if (auto* l = Target()) l->OnVideoError();
}

float UIVideosProfitsBonusModel::LimitTime() const {
  auto* profits = system_ ? system_->VideosProfitsService() : nullptr;
  return profits ? profits->GetProfitsLimitTime() : VideosProfitsService::VIDEO_PROFITS_LIMIT_TIME;
}

float UIVideosProfitsBonusModel::RemainingTime() const {
  auto* profits = system_ ? system_->VideosProfitsService() : nullptr;
  return profits ? profits->GetProfitsRemainingTime() : 0.0f;
}

float UIVideosProfitsBonusModel::Progress() const {
  const float limit = LimitTime();
  // With 900 s left of 3600 the bar stands at 0.25. The clamp covers a loaded record above the
  // limit that has not been ticked yet, and the test avoids dividing by zero.
  return limit > 0 ? std::clamp(RemainingTime() / limit, 0.0f, 1.0f) : 0.0f;
}

UIVideosService::UIVideosService(engine::Injector& injector) : UIVideosService(injector.TryResolve<IVideosSystem>()) {}

void UIVideosService::WatchVideo(const std::string& context, ui::IUIVideosEventsListener* listener) {
  // The shared wrapper keeps itself alive while the video runs; the screen's listener inside it is
  // not owned.
  auto wrapper = std::make_shared<GameVideoEventsListener>(listener);
  if (!system_) {
    wrapper->OnVideoError();
    return;
  }
  system_->WatchVideo(context, wrapper);
}

std::shared_ptr<ui::IUIProfitBonusModel> UIVideosService::GetUIIncomeMultiplierModel() {
  return std::make_shared<UIVideosProfitsBonusModel>(system_);
}

void UIVideosService::AddVideoProfitTime() {
  // Watching a video adds no boost time by itself: OnVideoShown just counts and answers. The extra
  // 600 s come from this separate call.
  if (auto* profits = system_ ? system_->VideosProfitsService() : nullptr) profits->AddProfitVideoTime();
}

// ---- installers ----

void VideosDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IVideosSystem, zones::Secondary::IVideosSystem>().To<VideosSystem>();
  container.Bind<IVideosPersistenceSystem>().To<VideosPersistenceSystem>();
}

void VideosServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IVideosEventsProxy>().To<VideosEventsProxy>();
  container.Bind<IVideosNoAdsService>().To<VideosNoAdsService>();
  container.Bind<IVideosNoAdsVisibleRepository>().To<VideosNoAdsVisibleRepository>();
  container.Bind<IVideosProfitsService>().To<VideosProfitsService>();
  container.Bind<IVideosProfitsEventsListener>().To<VideosProfitsEventsListener>();
}

void VideoSystemServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameVideosService>().To<GameVideosUseCases>();
}

namespace {
// A boost's time left is all a video's record holds.
std::string CheckVideosRecord(const VideosSystemPersistentData& record) {
  // A record without a boost part skips the check, since loading replaces it with an empty one.
  return record.profits ? save::CheckNotNegative("the income boost's time left", record.profits->remainingTime)
                        : std::string();
}
}  // namespace

void VideoModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<VideosDomainInstaller>();
  container.Install<VideosServicesInstaller>();
  container.Install<VideosUseCasesInstaller>();
  container.Install<VideoSystemServicesInstaller>();
  using Persistence = IVideosPersistenceSystem;
  // Ties the save section to the persistence system: defaults, writing, reading and the check of a
  // record. Reading finishes inside its callback, so there is no task to hand back.
  save::BindPersistenceSection<VideosSystemPersistentData, Persistence>(
      container, save::sections::kVideos, [](Persistence& p) { return p.GenerateDefaultPersistentData(); },
      [](Persistence& p) { return p.GeneratePersistentData(); },
      [](Persistence& p, const VideosSystemPersistentData& record) {
        p.LoadPersistentData(record);
        return game::GameTaskPtr();
      },
      [](engine::Injector&) -> save::RecordCheck<VideosSystemPersistentData> { return &CheckVideosRecord; });
}

void RegisterVideosInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("VideoModuleInstaller", [] { return std::make_unique<VideoModuleInstaller>(); });
  struct UIVideosServiceInstaller final : engine::IInstaller {
    void InstallBindings(engine::DiContainer& container) override {
      // The UI service looks up IVideosSystem through its injector. If that finds none, its video
      // requests end in OnVideoError.
      container.Bind<ui::IUIVideosService>().To<UIVideosService>();
    }
  };
  registry.Register("UIVideosService", [] { return std::make_unique<UIVideosServiceInstaller>(); });
}

}  // namespace zentaro::vexmoor::videos
