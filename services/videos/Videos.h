/*
 * Declares the records, interfaces and classes that carry a video request from the UI to the ad
 * system and back, together with the boost's timer and save data. Each layer holds the next
 * through an interface pointer it does not own, so the services must outlive their users, and
 * tests can pass their own through the plain constructors. The injector constructors look the same
 * pointers up. Two pieces of state matter most: the boost record shared between the profits
 * service and the save, and the waiting flag that admits one video at a time.
 */
#pragma once
// The game's rewarded videos: what a request for a video means in this game, and the video
// income boost. A player who owns the no-ads manager gets every reward at once, without an ad;
// otherwise the audio is silenced for the run (the stored volumes untouched), the ad system
// shows an ad, a successful ad counts as watched and the audio comes back. Each boost video
// adds 600 s of boost time (at most 3600 s); while time is left the zones earn 50 % more.
#include <memory>
#include <optional>
#include <string>

#include "game/root/GameServices.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Object.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/screens/offers/IncomeBonus.h"
#include "zones/game/usecases/Secondary.h"

namespace engine {
class IPreferences;
}
namespace zentaro::core::video {
class VideoAdSystem;
}
namespace zentaro::core::data {
class IGameStaticModel;
}
namespace zentaro::vexmoor::game {
class IMusicService;
class ISoundService;
class ITimeService;
}  // namespace zentaro::vexmoor::game
namespace zentaro::vexmoor::economy::managers {
class IManagersSystem;
}

namespace zentaro::vexmoor::videos {

// ---- records ----

struct VideosProfitsPersistentData {
  // Seconds of boost left. Ticking and adding keep it between 0 and 3600, but a freshly loaded
  // value is taken as it is.
  float remainingTime = 0;
  template <class M>
  static void Describe(M& m) {
    // The quoted name describes the field to the JSON code, so changing it changes the saved
    // record's format.
    m.Field("remainingTime", &VideosProfitsPersistentData::remainingTime);
  }
};

struct VideosSystemPersistentData {
  // A new record starts with an allocated boost of 0 s. Code that reads a loaded one must still
  // allow for null, as the load and the record check do.
  std::shared_ptr<VideosProfitsPersistentData> profits = std::make_shared<VideosProfitsPersistentData>();
  template <class M>
  static void Describe(M& m) {
    m.Field("profits", &VideosSystemPersistentData::profits);
  }
};

// ---- ports ----

class IVideoEventsListener {
 public:
  virtual ~IVideoEventsListener() = default;
  // The place to give the reward. For an owner of no-ads it arrives inside the WatchVideo call,
  // with no ad shown.
  virtual void OnVideoFinished() = 0;
  // Sent when the video ended too early without success, when another one is still running, or
  // when there is no ad system. It too can arrive before WatchVideo returns.
  virtual void OnVideoCanceled() = 0;
  // UIVideosService sends this when it has no video system; VideosSystem itself answers with
  // finished or canceled.
  virtual void OnVideoError() = 0;
};

// Brackets an ad: VideosSystem calls the first method before asking for the video and the second
// once it is over, watched or not. Requests answered at once reach neither.
class IVideosEventsProxy {
 public:
  virtual ~IVideosEventsProxy() = default;
  virtual void OnVideoStarted() = 0;
  // The number VideosSystem passes is the ad system's own watchedVideos(), not the lifetime total
  // kept in the preferences.
  virtual void OnVideoWatched(int totalVideosWatched) = 0;
};

class IVideosNoAdsService {
 public:
  virtual ~IVideosNoAdsService() = default;
  virtual bool HasUnlockedNoAds() = 0;
};

class IVideosNoAdsVisibleRepository {
 public:
  virtual ~IVideosNoAdsVisibleRepository() = default;
  // The lifetime number of watched videos from which the no-ads offer may be shown; 0 means from
  // the start.
  virtual int GetNoAdsVisible() = 0;
};

class IVideosProfitsEventsListener {
 public:
  virtual ~IVideosProfitsEventsListener() = default;
  virtual void OnBonusTimeAdded() = 0;
  // Comes from Tick when the time runs down to zero. ClearTimeLeft empties the boost without this
  // event.
  virtual void OnBonusTimeDepleted() = 0;
};

// Widens the zones' view of the boost with the calls for ticking, saving and adding time, so the
// zones can depend on their own smaller interface.
class IVideosProfitsService : public zones::Secondary::IVideosProfitsService {
 public:
  virtual std::shared_ptr<VideosProfitsPersistentData> GeneratePersistentData() = 0;
  virtual void LoadPersistentData(std::shared_ptr<VideosProfitsPersistentData> data) = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual float GetProfitsLimitTime() = 0;
  virtual float GetProfitsRemainingTime() = 0;
  // A fraction, 0.5 while time is left and 0 otherwise, whereas GetProfitsBonusPercent gives 50
  // whether or not the boost is running.
  float GetProfitsBonus() override = 0;
  virtual int GetProfitsBonusPercent() = 0;
  virtual void ClearTimeLeft() = 0;
  virtual void AddProfitVideoTime() = 0;
};

class IVideosSystem : public zones::Secondary::IVideosSystem {
 public:
  virtual int TotalVideosWatched() = 0;
  virtual bool HasVideo() = 0;
  virtual bool HasNoAds() = 0;
  virtual bool HasNoAdsVisible() = 0;
  // Overrides the zones' declaration, so the return type must stay that one or a type derived from
  // it.
  IVideosProfitsService* VideosProfitsService() override = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // The listener may be null. Otherwise it is shared with the system, so the caller need not keep
  // it while the video runs.
  virtual void WatchVideo(const std::string& context, std::shared_ptr<IVideoEventsListener> listener) = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual VideosSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const VideosSystemPersistentData& data) = 0;
};

// Lets the save code reach the video state without seeing the rest of IVideosSystem.
class IVideosPersistenceSystem {
 public:
  virtual ~IVideosPersistenceSystem() = default;
  virtual VideosSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual VideosSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const VideosSystemPersistentData& data) = 0;
};

// ---- services ----

class VideosProfitsService final : public IVideosProfitsService {
 public:
  static constexpr float VIDEO_PROFITS_TIME_PER_VIDEO = 600;
  // Six videos fill the boost from empty: 6 x 600 = 3600.
  static constexpr float VIDEO_PROFITS_LIMIT_TIME = 3600;
  // The same bonus is written as a plain 50 in GetProfitsBonusPercent and in the UI model's
  // ProfitsPercentage; all three must change together or the screen will show a bonus the zones do
  // not pay.
  static constexpr float VIDEO_PROFITS_PERCENTAGE_BONUS = 0.5f;

  explicit VideosProfitsService(IVideosProfitsEventsListener* listener) : listener_(listener) {}
  explicit VideosProfitsService(engine::Injector& injector);

  // Hands out the live record, so a holder sees every later change to the time.
  std::shared_ptr<VideosProfitsPersistentData> GeneratePersistentData() override { return saveModel_; }
  // A missing record reads as no boost time.
  void LoadPersistentData(std::shared_ptr<VideosProfitsPersistentData> data) override;
  void Tick(float deltaTime) override;
  float GetProfitsLimitTime() override { return VIDEO_PROFITS_LIMIT_TIME; }
  float GetProfitsRemainingTime() override { return saveModel_->remainingTime; }
  float GetProfitsBonus() override { return saveModel_->remainingTime > 0 ? VIDEO_PROFITS_PERCENTAGE_BONUS : 0.0f; }
  int GetProfitsBonusPercent() override { return 50; }
  void ClearTimeLeft() override { saveModel_->remainingTime = 0; }
  void AddProfitVideoTime() override;

 private:
  // Not owned, and null is allowed: the events are then skipped.
  IVideosProfitsEventsListener* listener_;
  std::shared_ptr<VideosProfitsPersistentData> saveModel_ = std::make_shared<VideosProfitsPersistentData>();
};

// Ignores both events; it gives the profits service a listener when nothing in the game reacts to
// them.
class VideosProfitsEventsListener final : public IVideosProfitsEventsListener {
 public:
  void OnBonusTimeAdded() override {}
  void OnBonusTimeDepleted() override {}
};

class VideosEventsProxy final : public IVideosEventsProxy {
 public:
  VideosEventsProxy(game::IMusicService* music, game::ISoundService* sound) : music_(music), sound_(sound) {}
  explicit VideosEventsProxy(engine::Injector& injector);
  void OnVideoStarted() override;
  void OnVideoWatched(int totalVideosWatched) override;

 private:
  game::IMusicService* music_;
  game::ISoundService* sound_;
  // The two remembered states mean something only while pending_ is true; the next start
  // overwrites them.
  bool musicMuted = false;
  bool soundMuted = false;
  bool pending_ = false;
};

// The managers are looked up at first use: they are made with the zones, which read the videos.
class VideosNoAdsService final : public IVideosNoAdsService {
 public:
  explicit VideosNoAdsService(economy::managers::IManagersSystem* managers) : managers_(managers), resolved_(true) {}
  explicit VideosNoAdsService(engine::Injector& injector) : injector_(injector) {}
  bool HasUnlockedNoAds() override;

 private:
  // Holds the injector for the delayed lookup, and is empty when the managers were passed in
  // directly.
  std::optional<engine::Injector> injector_;
  economy::managers::IManagersSystem* managers_ = nullptr;
  // Marks the lookup as done, so that a null managers_ is not mistaken for one still to be made.
  bool resolved_ = false;
};

class VideosNoAdsVisibleRepository final : public IVideosNoAdsVisibleRepository {
 public:
  explicit VideosNoAdsVisibleRepository(core::data::IGameStaticModel* model) : model_(model) {}
  explicit VideosNoAdsVisibleRepository(engine::Injector& injector);
  int GetNoAdsVisible() override;

 private:
  core::data::IGameStaticModel* model_;
};

// The system's collaborators, none of them owned. Any may be null: without preferences the total
// reads 0, without a time service success alone decides, and without an ad system requests are
// canceled unless the player owns no-ads.
struct VideosSystemServices {
  core::video::VideoAdSystem* videoAdSystem = nullptr;
  game::ITimeService* timeService = nullptr;
  IVideosNoAdsService* noAdsService = nullptr;
  IVideosProfitsService* profitsService = nullptr;
  IVideosEventsProxy* proxyListener = nullptr;
  IVideosNoAdsVisibleRepository* noAdsVisibleRepository = nullptr;
  engine::IPreferences* preferences = nullptr;
};

class VideosSystem final : public IVideosSystem {
 public:
  // Elapsed time from which a video counts as watched whatever the ad system answers. The
  // comparison uses one less with a strict greater-than, which for whole numbers means 15 or more.
  static constexpr int MIN_TIME_FOR_SUCCESS = 15;
  // The preferences key of the lifetime total; under another name the count would start again from
  // 0.
  static constexpr const char* TOTAL_VIDEOS_WATCHED = "TOTAL_VIDEOS_WATCHED";

  explicit VideosSystem(VideosSystemServices services) : s_(services) {}
  explicit VideosSystem(engine::Injector& injector);

  int TotalVideosWatched() override;
  bool HasVideo() override;
  bool HasNoAds() override;
  bool HasNoAdsVisible() override;
  IVideosProfitsService* VideosProfitsService() override { return s_.profitsService; }
  void Initialize() override {}
  void Dispose() override;
  // Every request gets exactly one answer: one made while another video is still running is
  // cancelled at once and leaves the running one (its listener and audio states) alone.
  void WatchVideo(const std::string& context, std::shared_ptr<IVideoEventsListener> listener) override;
  void Tick(float deltaTime) override;
  VideosSystemPersistentData GeneratePersistentData() override;
  void LoadPersistentData(const VideosSystemPersistentData& data) override;

 private:
  void OnVideoShown(bool success);
  int RealTime() const;

  VideosSystemServices s_;
  // Set by each accepted request and kept after its answer, until the next request or Dispose
  // replaces or drops it.
  std::shared_ptr<IVideoEventsListener> listener_;
  // RealTime() when the current request was accepted; OnVideoShown subtracts it to get the elapsed
  // time.
  int videoStartTime_ = 0;
  // True from an accepted request until its answer or Dispose. It turns away a second request and
  // makes a late or repeated answer harmless.
  bool waiting_ = false;
  // Expires with the system, for answers that come after it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class VideosPersistenceSystem final : public IVideosPersistenceSystem {
 public:
  explicit VideosPersistenceSystem(IVideosSystem* system) : system_(system) {}
  explicit VideosPersistenceSystem(engine::Injector& injector);
  // The empty braces give a record with an allocated boost of 0 s, not one with a null part.
  VideosSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  VideosSystemPersistentData GeneratePersistentData() override;
  void LoadPersistentData(const VideosSystemPersistentData& data) override;

 private:
  IVideosSystem* system_;
};

// The game root's handle on the videos. It forwards start, end and frame calls to the system, and
// its Tick is what makes the boost run down.
class GameVideosUseCases final : public game::IGameVideosService {
 public:
  explicit GameVideosUseCases(IVideosSystem* system) : system_(system) {}
  explicit GameVideosUseCases(engine::Injector& injector);
  void Initialize() override;
  void Dispose() override;
  void Tick(float deltaTime) override;

 private:
  IVideosSystem* system_;
};

// ---- the UI's side ----

// Tells the screen's listener how its video ended; a listener that is a scene object freed
// meanwhile hears nothing.
class GameVideoEventsListener final : public IVideoEventsListener {
 public:
  explicit GameVideoEventsListener(ui::IUIVideosEventsListener* listener);
  void OnVideoFinished() override;
  void OnVideoCanceled() override;
  void OnVideoError() override;

 private:
  ui::IUIVideosEventsListener* Target() const;
  // Not owned. A listener that is no scene object cannot be tracked, so it has to outlive the
  // video it asked for.
  ui::IUIVideosEventsListener* listener_;
  engine::WeakRef<engine::Object> object_;
  bool isObject_ = false;
};

// A live view: each getter asks the system again, so a screen can keep one model and read it every
// frame. It holds a plain pointer and must not be used after the system is gone.
class UIVideosProfitsBonusModel final : public ui::IUIProfitBonusModel {
 public:
  explicit UIVideosProfitsBonusModel(IVideosSystem* system) : system_(system) {}
  float LimitTime() const override;
  float RemainingTime() const override;
  float Progress() const override;
  bool IsActive() const override { return RemainingTime() > 0; }
  bool AvailableVideo() const override { return system_ && system_->HasVideo(); }
  // The size of the bonus on offer, shown also while no boost is running; IsActive tells whether
  // it applies now.
  float ProfitsPercentage() const override { return 50; }
  float BonusSecondsPerVideo() const override { return VideosProfitsService::VIDEO_PROFITS_TIME_PER_VIDEO; }

 private:
  IVideosSystem* system_;
};

class UIVideosService final : public ui::IUIVideosService {
 public:
  explicit UIVideosService(IVideosSystem* system) : system_(system) {}
  explicit UIVideosService(engine::Injector& injector);
  // Without a system the queries answer false, so a screen offers neither a video nor the no-ads
  // purchase.
  bool HasNoAds() override { return system_ && system_->HasNoAds(); }
  bool HasVideo() override { return system_ && system_->HasVideo(); }
  void WatchVideo(const std::string& context, ui::IUIVideosEventsListener* listener) override;
  bool HasNoAdsVisible() override { return system_ && system_->HasNoAdsVisible(); }
  std::shared_ptr<ui::IUIProfitBonusModel> GetUIIncomeMultiplierModel() override;
  void AddVideoProfitTime() override;

 private:
  IVideosSystem* system_;
};

// ---- installers ----

class VideosDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VideosServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VideosUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class VideoSystemServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// The one installer the game root needs for videos: it runs the four above on the same container
// and adds the save section.
class VideoModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "VideoModuleInstaller" for the game root, "UIVideosService" for the UI services installer.
void RegisterVideosInstallers();

}  // namespace zentaro::vexmoor::videos

// Read and written by one copy, in VideosJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::videos::VideosProfitsPersistentData);
// Both records need their line here, since the outer one contains the boost record and is read and
// written through it.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::videos::VideosSystemPersistentData);
