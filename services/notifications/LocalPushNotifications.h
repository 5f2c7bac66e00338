#pragma once
// Local reminders and the push token. `LocalPushNotificationApi` (a kernel-scene component that
// binds itself) schedules the reminders once each time the app leaves the foreground (the window
// minimised, or the game quitting) and cancels them, scheduled and shown alike, when it comes
// back: play reminders some days later, wake-up reminders on fixed days after the first session
// and what the scene's generators ask for, every one moved out of the night. After each login it
// registers for the push token and sends a token the server has not accepted yet.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/base/BaseGameUtilities.h"
#include "platform/di/DiContainer.h"
#include "platform/notifications/LocalNotifications.h"
#include "platform/push/PushMessaging.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Object.h"
#include "platform/time/LocalClock.h"

namespace engine {
class IPreferences;
}
namespace zentaro::core {
class IMessageBusGlobalSubscriber;
}
namespace zentaro::core::analytics {
class IAnalyticsProvider;
}
namespace zentaro::core::networking {
class CallFactory;
class UserModel;
}  // namespace zentaro::core::networking
namespace engine::analytics {
class IMobileAnalyticsSdk;
}
namespace engine::device {
class IAdvertisingIdClient;
}

namespace zentaro::core::notifications {

// ---- records ----

struct PlayNotification {
  int32_t daysWithoutPlaying = 0;
  std::string titleKey, tickerKey, trackingType;
};

struct WakeUpNotification {
  int32_t daysFromRegister = 0;
  int32_t hour = 0;  // 0 to 23
  std::string titleKey, tickerKey, trackingType;
};

// A notification a generator asks for. Its delivery is moved out of the night: a time at 07:59
// or earlier goes to the same minute of the hour 08, one at 23:xx to 08:xx the next day.
class PendingNotification {
 public:
  PendingNotification(std::string title, std::string subTitle, std::string tickerText, std::string trackingType,
                      double secondsFromNow, int32_t dictionaryId, bool isInDictionary, std::string imageUrl,
                      const engine::ILocalClock& clock);
  PendingNotification(std::string title, std::string subTitle, std::string tickerText, std::string trackingType,
                      engine::WallTime date, int32_t dictionaryId, bool isInDictionary, std::string imageUrl,
                      const engine::ILocalClock& clock);

  static engine::WallTime OutOfTheNight(engine::WallTime time, const engine::ILocalClock& clock);
  // {"title":"…","subTitle":"…","tickerText":"…","date":"…","dictionaryId":"…"}, texts unescaped.
  std::string ToString(const engine::ILocalClock& clock) const;

  std::string title, subTitle, tickerText, trackingType;
  int32_t dictionaryId;
  engine::WallTime date;
  bool isInDictionary;
  std::string imageUrl;
};

struct NotificationArgs {
  std::string Title, SubTitle, TickerText, TrackingType;
  engine::WallTime Date;
  int32_t BadgeNumber = 0;
  uint32_t NotificationColor = 0;
};

// Reports a clicked notification's tracking type as a design event.
class LocalPushNotificationAnalytics {
 public:
  static constexpr const char* TRACKING_ID = "TrackingType";
  static constexpr const char* kCategory = "NOTIFICATION_CLICK";
  static constexpr std::size_t kMaxTrackingTypeLength = 64;

  explicit LocalPushNotificationAnalytics(analytics::IAnalyticsProvider* provider) : provider_(provider) {}
  // Nothing without data, without a tracking type, or with one that is not a name of
  // upper-case letters, digits and "_" (at most 64): it becomes an event's name.
  void SendNotificationEvent(const std::map<std::string, std::string>* data);
  static bool IsTrackingType(std::string_view text);

 private:
  analytics::IAnalyticsProvider* provider_;
};

class LocalPushNotificationApi;

// A scene component that contributes notifications; it registers itself when injected.
class LocalPushNotificationGenerator : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void InjectDependencies(LocalPushNotificationApi* localPushSystem);
  LocalPushNotificationApi* LocalPushSystem() const { return localPushSystem_.Get(); }
  // No array (nullopt) ends the collection: later generators are not asked.
  virtual std::optional<std::vector<PendingNotification>> GenerateNotifications() = 0;
  virtual std::string ToString() const { return HasGameObject() ? Name() : std::string("generator"); }

 private:
  engine::WeakRef<LocalPushNotificationApi> localPushSystem_;
};

// ---- the push token ----

// Sends the push token to the game server when it has not accepted it yet: no token sent
// before, another game version since, or another token.
class PushTokenSender {
 public:
  static constexpr const char* LAST_TOKEN_KEY = "last_token";
  static constexpr const char* LAST_TOKEN_VERSION = "last_token_version";

  void SetServices(const GameSettings* gameSettings, networking::CallFactory* calls, engine::IPreferences* preferences) {
    gameSettings_ = gameSettings;
    calls_ = calls;
    preferences_ = preferences;
  }
  // Adds the handlers once; a failure leaves them off, so the next login tries again.
  void Register(engine::push::IPushMessaging* push);
  void Unregister();
  bool Registered() const { return registered_; }
  void OnTokenReceived(const std::string& token);

 private:
  void SendToken(const std::string& token);

  const GameSettings* gameSettings_ = nullptr;
  networking::CallFactory* calls_ = nullptr;
  engine::IPreferences* preferences_ = nullptr;
  engine::push::IPushMessaging* push_ = nullptr;
  int tokenHandler_ = 0;
  int messageHandler_ = 0;
  bool registered_ = false;
};

// ---- the service ----

class LocalPushNotificationApi final : public engine::Component, public engine::IInjectable, public engine::IInstaller {
 public:
  using SchedulerFactory = std::function<std::unique_ptr<engine::notifications::INotificationScheduler>()>;
  static constexpr const char* LAST_TOKEN_KEY = PushTokenSender::LAST_TOKEN_KEY;
  static constexpr const char* LAST_TOKEN_VERSION = PushTokenSender::LAST_TOKEN_VERSION;
  static constexpr const char* kSheet = "NATIVE";

  ~LocalPushNotificationApi() override;
  // Binds the scene's instance.
  void InstallBindings(engine::DiContainer& container) override;
  void Inject(engine::Injector& injector) override;
  // For tests: what the component would otherwise make or find itself.
  void SetSchedulerFactory(SchedulerFactory factory) { schedulerFactory_ = std::move(factory); }
  void SetClock(const engine::ILocalClock* clock) { clock_ = clock; }
  void SetPush(engine::push::IPushMessaging* push) { push_ = push; }

  void SubscribeNotificationGenerator(LocalPushNotificationGenerator* generator);
  void UnsubscribeNotificationGenerator(LocalPushNotificationGenerator* generator);
  engine::notifications::INotificationScheduler* Manager() const { return scheduler_.get(); }
  const engine::ILocalClock& Clock() const { return clock_ ? *clock_ : systemClock_; }

  // The engine's calls: focus lost (false) or regained (true), and the app quitting.
  void OnApplicationFocus(bool focus);
  void OnApplicationQuit();

  // Shared by every instance for the life of the process: scheduled and not yet cancelled.
  static bool& notificationsSent();

  std::string iconSmall = "icon_small";
  std::string iconLarge = "icon_large";
  std::vector<PlayNotification> playNotifications;
  std::vector<WakeUpNotification> wakeUpNotifications;

 protected:
  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  void CheckClickedNotification();
  void RefreshNotifications(bool send);
  void CancelNotifications();
  void SendNotifications();
  void RegisterPush();
  int Schedule(engine::notifications::Notification notification);
  engine::notifications::Notification Make(const std::string& title, const std::string& subtitle,
                                           engine::WallTime delivery, std::string data = {}) const;

  bool initialized_ = false;
  std::unique_ptr<engine::notifications::INotificationScheduler> scheduler_;
  std::unique_ptr<LocalPushNotificationAnalytics> notificationAnalytics_;
  std::vector<engine::WeakRef<LocalPushNotificationGenerator>> notificacionGenerators;
  std::set<int> reportedClicks_;
  PushTokenSender pushToken_;

  const GameSettings* gameSettings_ = nullptr;
  networking::UserModel* user_ = nullptr;
  networking::CallFactory* calls_ = nullptr;
  IMessageBusGlobalSubscriber* bus_ = nullptr;
  analytics::IAnalyticsProvider* analyticsProvider_ = nullptr;
  engine::IPreferences* preferences_ = nullptr;
  engine::push::IPushMessaging* push_ = nullptr;
  std::unique_ptr<engine::push::DesktopPushMessaging> desktopPush_;
  const engine::ILocalClock* clock_ = nullptr;
  engine::SystemLocalClock systemClock_;
  std::unique_ptr<engine::notifications::LibnotifyNotifier> notifier_;
  SchedulerFactory schedulerFactory_;
  int pauseListener_ = 0;
  int quitListener_ = 0;
  bool subscribed_ = false;
};

// The stand-alone twin of the token handling, with the push service's start-up check and the
// mobile-analytics set-up. Nothing in this game calls Initialize, so it stays idle.
class PushMessagingController final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void InjectDependencies(const GameSettings* gameSettings, networking::CallFactory* calls,
                          IMessageBusGlobalSubscriber* bus);
  void SetServices(engine::push::IPushMessaging* push, engine::IPreferences* preferences,
                   engine::analytics::IMobileAnalyticsSdk* mobile, engine::device::IAdvertisingIdClient* advertising);
  void Initialize(std::function<void()> next);
  void Dispose();

  // The push service once its start-up check has passed.
  static engine::push::IPushMessaging*& DefaultInstance();

 protected:
  void OnDestroy() override;

 private:
  void OnDependencies(engine::push::eDependencyStatus status, const std::function<void()>& next);

  PushTokenSender pushToken_;
  const GameSettings* gameSettings_ = nullptr;
  networking::CallFactory* calls_ = nullptr;
  IMessageBusGlobalSubscriber* bus_ = nullptr;
  engine::push::IPushMessaging* push_ = nullptr;
  engine::IPreferences* preferences_ = nullptr;
  engine::analytics::IMobileAnalyticsSdk* mobile_ = nullptr;
  engine::device::IAdvertisingIdClient* advertising_ = nullptr;
  bool subscribed_ = false;
};

class PushMessagingInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<PushMessagingController> controller;
};

// "LocalPushNotificationApi" (with its rows), "PushMessagingController" and "PushMessagingInstaller".
void RegisterNotificationComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core::notifications
