#pragma once
// Rewarded video ads: the one entry point of the game to video ads. It keeps a daily cap of
// finished videos (reset when the server's calendar day changed between starts), orders the
// providers as the server configuration says, shows a video through the first provider that
// accepts and preloads the next one after each. Providers are scene components; the desktop
// one plays the platform's stand-in network.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/tasks/Task.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace engine {
class IPreferences;
}
namespace engine::device {
class IAdvertisingIdClient;
}
namespace zentaro::core::analytics {
class IAnalyticsProvider;
}
namespace zentaro::core::data {
class IGameStaticModel;
}
namespace zentaro::core::networking {
class ServerTimeController;
class UserModel;
}  // namespace zentaro::core::networking

namespace zentaro::core {
class IMessageBus;
}

namespace zentaro::core::video {

enum class EProvider : int32_t {
  None = -1,
  NETWORK_1 = 0,
  NETWORK_2 = 1,
  NETWORK_3 = 2,
  NETWORK_4 = 3,
  NETWORK_5 = 4,
  DESKTOP = 5,
  MaxServiceId = 6,
};

std::string ProviderName(EProvider provider);
// The exact name, else the name in upper case, else in lower case; MaxServiceId for none.
EProvider ParseProvider(const std::string& name);

class IVideoAdProvider {
 public:
  virtual ~IVideoAdProvider() = default;
  virtual EProvider AdProvider() const = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual bool IsVideoAvailable() const = 0;
  virtual void PreloadVideo() = 0;
  virtual bool ShowVideo() = 0;
};

class VideoAdProvider : public engine::Component, public IVideoAdProvider {
 public:
  using Action = std::function<void()>;
  using FinishedAction = std::function<void(const std::string& providerId, bool rewarded)>;

  EProvider AdProvider() const override { return adProvider_; }
  virtual void SetIsVideoAvailable(bool available) = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual bool ShowOfferWall() = 0;
  virtual bool IsOfferwallAvailable() = 0;

  void SetCallbacks(Action received, Action notReceived, FinishedAction finished, Action canceled, Action failed,
                    Action offerwallOpened, Action offerwallClosed);

 protected:
  EProvider adProvider_ = EProvider::None;
  Action OnVideoReceivedAction, OnVideoNotReceivedAction, OnVideoCanceledAction, OnVideoPlaybackFailed,
      OnOfferwallOpened, OnOfferwallClosed;
  FinishedAction OnVideoFinishedAction;
};

// The ad network's error codes that have a name.
enum class EError : int32_t {
  VideoNotLoaded = -1,
  NoInternetConnection = 520,
  ServerResponseFailed = 510,
  DailyCapReached = 526,
  NoAdsToShow = 509,
  PlacementCapReached = 524,
};
// The name of a code, or the code as decimal text.
std::string ErrorName(int code);

struct AdNetworkSettings;

// The game's one provider: an adapter over the ad network's SDK (on the desktop the platform's
// stand-in network; no offerwall). It reports each step of a video to analytics and on the bus,
// and each shown ad's revenue as an "ad_watch" and an "ad_impression" event.
class AdNetworkVideoProvider final : public VideoAdProvider, public engine::IInjectable {
 public:
  // What analytics get for the device's ids without the player's consent to tracking.
  static constexpr const char* kNoTrackingId = "00000000-0000-0000-0000-000000000000";

  AdNetworkVideoProvider();
  ~AdNetworkVideoProvider() override;
  void Inject(engine::Injector& injector) override;
  // For tests and code-built scenes.
  void SetServices(const AdNetworkSettings* settings, analytics::IAnalyticsProvider* analytics, IMessageBus* bus,
                   engine::device::IAdvertisingIdClient* advertising, engine::IPreferences* preferences);

  void SetUserId(const std::string& userId) override { network_.SetUserId(userId); }
  bool IsVideoAvailable() const override;
  void SetIsVideoAvailable(bool available) override { available_ = available; }
  void Initialize() override;
  void Dispose() override;
  void PreloadVideo() override;
  bool ShowVideo() override;
  bool ShowOfferWall() override { return false; }
  bool IsOfferwallAvailable() override { return false; }
  void Update(float deltaTime) override;

  engine::ads::DesktopRewardedVideo& Network() { return network_; }

 private:
  std::string NetworkName() const;
  void SendVideoEvent(const std::string& name, std::vector<std::string> categories) const;
  template <class Message>
  void Post(const Message& message) const;
  void OnImpression(const engine::ads::ImpressionData& data);
  void OnShowFailed(int code);

  engine::ads::DesktopRewardedVideo network_;
  const AdNetworkSettings* settings_ = nullptr;
  analytics::IAnalyticsProvider* analytics_ = nullptr;
  IMessageBus* bus_ = nullptr;
  engine::device::IAdvertisingIdClient* advertising_ = nullptr;
  engine::IPreferences* preferences_ = nullptr;
  int impressions_ = 0;
  bool available_ = false;
  bool rewarded_ = false;
  bool initialized_ = false;
};

class VideoAdSystem final : public engine::Component, public engine::IInjectable {
 public:
  using Answer = std::function<void(bool)>;
  static constexpr const char* KEY_WATCHED_VIDEOS = "VideoAdSystem_watchedVideos";
  static constexpr const char* KEY_LAST_WATCHED_VIDEOS_RESET_DATE = "VideoAdSystem_lastWatchedVideosResetDate";

  std::vector<engine::WeakRef<VideoAdProvider>> adProviders;

  void Inject(engine::Injector& injector) override;
  // For tests and code-built scenes.
  void SetServices(networking::UserModel* user, data::IGameStaticModel* staticModel,
                   networking::ServerTimeController* serverTime, analytics::IAnalyticsProvider* analytics,
                   engine::IPreferences* preferences);

  void Initialize();
  void Dispose();
  void PreloadVideo(Answer onVideoReceived);
  // Exactly one answer per request: a request while a video shows is answered false at once
  // (the video showing keeps its own callback), and so is one that no provider accepts.
  void ShowVideo(const std::string& context, Answer onVideoShown);
  bool IsVideoAvailable() const;
  bool IsMaxWatchedVideosReached() const;
  bool ShowOfferwall(std::function<void()> onOfferwallOpened, std::function<void()> onOfferwallClosed);
  bool IsOfferwallAvailable() const;

  int watchedVideos() const;
  const std::vector<EProvider>& ProvidersOrder() const { return providersOrder_; }
  bool IsShowingVideo() const { return showingVideo_; }

 private:
  bool VideoAdsEnabled() const;
  int MaxDailyVideoAds() const;
  void SetWatchedVideos(int count);
  void Send(const analytics::IEvent& e) const;
  static void Answer_(const Answer& answer, bool value);
  // The providers in the server's order; with no order from the server, none, or every one
  // in the scene's order when `sceneOrderWhenNone`.
  std::vector<VideoAdProvider*> ProvidersInOrder(bool sceneOrderWhenNone) const;
  // A shown video's request is answered once: the answer is taken out before it is given.
  void AnswerShown(bool value);
  // The one close report of the video a show request opened: true once per accepted request, so
  // a provider that reports one close twice does not count a second video.
  bool TakeOpenVideo(const char* report);

  void OnReceived();
  void OnNotReceived();
  void OnFinished(const std::string& providerId, bool rewarded);
  void OnCanceled();
  void OnFailed();
  void OnOfferwallOpened();
  void OnOfferwallClosed();

  networking::UserModel* user_ = nullptr;
  data::IGameStaticModel* staticModel_ = nullptr;
  networking::ServerTimeController* serverTime_ = nullptr;
  analytics::IAnalyticsProvider* analytics_ = nullptr;
  engine::IPreferences* preferences_ = nullptr;

  Answer videoReceivedCallback_;
  Answer videoShownCallback_;
  std::function<void()> offerwallOpenedCallback_, offerwallClosedCallback_;
  int providerReplies_ = 0;
  bool providerTracked_ = false;
  std::string context_;
  bool showingVideo_ = false;
  // A show request is under way and its video has not been reported closed.
  bool videoOpen_ = false;
  std::vector<EProvider> providersOrder_;
};

// The ad network's settings: its app key per platform, and the name the analytics give it.
struct AdNetworkSettings {
  std::string androidGameId;
  std::string iosGameId;
  std::string networkName = "DesktopAds";
  const std::string& gameId() const { return iosGameId; }
};

// Binds the scene's ad network settings and ad system.
class DIVideoAdInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  AdNetworkSettings settings;
  engine::WeakRef<VideoAdSystem> videoAdSystem;
};

// A start-up or restart task over the scene's ad system.
class VideoAdTask : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  VideoAdSystem* system_ = nullptr;
};

class TaskInitVideoAds final : public VideoAdTask {
 protected:
  void DoStart() override;
};

// Completes at the first answer of its preload, true or false.
class TaskPreloadVideoAd final : public VideoAdTask {
 public:
  ~TaskPreloadVideoAd() override;

 protected:
  void DoStart() override;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TaskStopVideoAds final : public VideoAdTask {
 protected:
  void DoStart() override;
};

// "VideoAdSystem", "AdNetworkVideoProvider", "DIVideoAdInstaller" and the three tasks.
void RegisterVideoAdComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core::video
