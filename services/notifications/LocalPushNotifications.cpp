/*
 * Schedules reminders when the game goes to the background and takes them back when the player
 * returns, reports clicks on them to analytics, and gives the device's push token to the server.
 * LocalPushNotificationApi drives this: Inject fills in the services, Start builds on them, and
 * from then on the focus and quit listeners call RefreshNotifications, which flips one
 * program-wide flag so that reminders are scheduled once per absence. Generators subscribe to the
 * api to add their own notifications. PushTokenSender starts listening at a login or a token
 * request on the bus; PushMessagingController uses the same sender without the reminders.
 */
#include "services/notifications/LocalPushNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "kernel/util/Texts.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "platform/device/Device.h"
#include "platform/engine/ApplicationPause.h"
#include "platform/files/Files.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/text/Culture.h"
#include "server/calls/CallFactory.h"
#include "server/login/Idfa.h"
#include "server/user/UserModel.h"

namespace zentaro::core::notifications {
namespace {

constexpr const char* kTag = "#LocalPush# ";
using engine::WallTime;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

void Info(const std::string& text) { engine::Log::Info(kTag + text); }

#ifdef NDEBUG
// SendNotifications reads this to choose between days and minutes for the play reminders.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// The one channel Start gives the scheduler when it initialises it.
const engine::notifications::Channel kChannel{"DEFAULT", "Default Game Channel", "Generic notifications", true, true,
                                              false, false};

}  // namespace

// ---- pending notifications ----

WallTime PendingNotification::OutOfTheNight(WallTime time, const engine::ILocalClock& clock) {
  // Local hours 23 to 7 count as night. Early hours move to the hour from 8 and keep their
  // minutes: 03:20 gains 5 hours and becomes 08:20, 07:59 becomes 08:59.
  const int hour = clock.ToLocal(time).hour;
  if (hour <= 7) return time + hours(8 - hour);
  // 23:30 plus 9 hours is 08:30 the next morning. Midnight has hour 0 and is handled by the branch
  // above.
  if (hour == 23) return time + hours(9);
  return time;
}

// Turns the delay into a moment and delegates, so the night rule is applied in one place, the
// constructor below.
PendingNotification::PendingNotification(std::string title, std::string subTitle, std::string tickerText,
                                         std::string trackingType, double secondsFromNow, int32_t dictionaryId,
                                         bool isInDictionary, std::string imageUrl, const engine::ILocalClock& clock)
    : PendingNotification(std::move(title), std::move(subTitle), std::move(tickerText), std::move(trackingType),
                          clock.Now() + std::chrono::duration_cast<WallTime::duration>(
                                            std::chrono::duration<double>(secondsFromNow)),
                          dictionaryId, isInDictionary, std::move(imageUrl), clock) {}

// The stored date may be later than the one asked for, because it passes through OutOfTheNight
// first. Callers that compare dates should read the member, not their own argument.
PendingNotification::PendingNotification(std::string title, std::string subTitle, std::string tickerText,
                                         std::string trackingType, WallTime date, int32_t dictionaryId,
                                         bool isInDictionary, std::string imageUrl, const engine::ILocalClock& clock)
    : title(std::move(title)),
      subTitle(std::move(subTitle)),
      tickerText(std::move(tickerText)),
      trackingType(std::move(trackingType)),
      dictionaryId(dictionaryId),
      date(OutOfTheNight(date, clock)),
      isInDictionary(isInDictionary),
      imageUrl(std::move(imageUrl)) {}

// The date shown is the one after the night shift, in local time. The tracking type and the image
// are not part of the text.
std::string PendingNotification::ToString(const engine::ILocalClock& clock) const {
  return "{\"title\":\"" + title + "\",\"subTitle\":\"" + subTitle + "\",\"tickerText\":\"" + tickerText +
         "\",\"date\":\"" + engine::LongDateTimeText(clock.ToLocal(date)) + "\",\"dictionaryId\":\"" +
         std::to_string(dictionaryId) + "\"}";
}

// ---- clicks ----

bool LocalPushNotificationAnalytics::IsTrackingType(std::string_view text) {
  if (text.empty() || text.size() > kMaxTrackingTypeLength) return false;
  // Explicit ranges keep the answer independent of the locale, which isupper and isdigit would not
  // promise: "DAY_2" passes, "Day_2" and "DAY-2" do not.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

// A null map stands for a notification whose data was not an object of text values. That case and
// a missing or empty tracking entry end silently, since a notification need not carry a type; only
// a malformed type is logged, and the warning leaves its text out.
void LocalPushNotificationAnalytics::SendNotificationEvent(const std::map<std::string, std::string>* data) {
  if (!data || !provider_) return;
  const auto it = data->find(TRACKING_ID);
  if (it == data->end() || it->second.empty()) return;
  if (!IsTrackingType(it->second)) {
    engine::Log::Warning(std::string(kTag) + "A clicked notification's tracking type is not a name; not reported");
    return;
  }
  // The tracking type itself becomes the event's name, which is why it had to pass the name test
  // first.
  provider_->SendEvent(analytics::DesignEvent(it->second, {}, {kCategory}));
}

// ---- generators ----

void LocalPushNotificationGenerator::Inject(engine::Injector& injector) {
  InjectDependencies(injector.TryResolve<LocalPushNotificationApi>());
}

// Being injected is what subscribes a generator; without an api it stays unsubscribed and is not
// asked for notifications.
void LocalPushNotificationGenerator::InjectDependencies(LocalPushNotificationApi* localPushSystem) {
  localPushSystem_ = localPushSystem;
  if (localPushSystem) localPushSystem->SubscribeNotificationGenerator(this);
}

// ---- the push token ----

void PushTokenSender::Register(engine::push::IPushMessaging* push) {
  // Each login and each token request ends up here, so repeated calls must not add the handlers
  // again.
  if (registered_) return;
  if (!push) {
    engine::Log::Warning(std::string(kTag) + "No push service: the token can't be registered");
    return;
  }
  push_ = push;
  // The handler captures this, so Unregister has to run while the sender still exists; both
  // components that own a sender call it in OnDestroy.
  tokenHandler_ = push->AddTokenReceived([this](const std::string& token) { OnTokenReceived(token); });
  // Only the sender is logged; a message's content stays out of the log.
  messageHandler_ = push->AddMessageReceived(
      [](const engine::push::PushMessage& message) { Info("Push message received from " + message.from); });
  // Set only after both handlers are in place. A call that found no push service leaves it false,
  // and a later login or request can try again.
  registered_ = true;
  Info("Push messaging initialisation complete");
}

// Clearing the flag lets a later Register add the handlers anew.
void PushTokenSender::Unregister() {
  if (!registered_ || !push_) return;
  push_->RemoveTokenReceived(tokenHandler_);
  push_->RemoveMessageReceived(messageHandler_);
  registered_ = false;
}

void PushTokenSender::OnTokenReceived(const std::string& token) {
  // The token addresses this device: it is never written to the log.
  Info("Registration token received");
  // Without preferences there is no record to compare with. The check also covers SendToken, whose
  // callbacks use the preferences without testing them.
  if (!preferences_) return;
  const std::string last = preferences_->GetString(LAST_TOKEN_KEY, "");
  // The default of -1 differs from the 0 used when there are no game settings, so a missing
  // version does not pass for a known one. Example: a token stored with version 1.5 is sent again
  // once the game reports 1.75, but not at the next start with 1.75 if the server accepted it.
  const float lastVersion = preferences_->GetFloat(LAST_TOKEN_VERSION, -1.0f);
  const float version = gameSettings_ ? gameSettings_->APP_VERSION : 0.0f;
  // A renewed token is sent too: the server could not reach the device under the old one.
  if (last.empty() || lastVersion != version || last != token) SendToken(token);
}

void PushTokenSender::SendToken(const std::string& token) {
  // With no call factory, or no call from it, nothing is sent and the stored record stays as it
  // was, so the same comparison decides again next time.
  auto call = calls_ ? calls_->Create<networking::CallUserUpdateToken>() : nullptr;
  if (!call) return;
  call->language(engine::text::DeviceLanguageEnglishName());
  call->token(token);
  // The callbacks hold what outlives this component: the preferences live with the program.
  engine::IPreferences* preferences = preferences_;
  // Taken now and captured by value, so the version recorded on success is the one that held when
  // the call was made.
  const float version = gameSettings_ ? gameSettings_->APP_VERSION : 0.0f;
  // The record changes only when the server answers. Success stores version and token together;
  // failure deletes the token, and the empty value makes OnTokenReceived send again even if the
  // version matches.
  call->Call(
      [preferences, version, token](networking::CallBase&) {
        preferences->SetFloat(LAST_TOKEN_VERSION, version);
        preferences->SetString(LAST_TOKEN_KEY, token);
        preferences->Save();
        Info("Push token accepted by the server");
      },
      [preferences](networking::CallBase&) {
        preferences->DeleteKey(LAST_TOKEN_KEY);
        Info("The server did not take the push token; it is sent again next time");
      });
}

// ---- the service ----

bool& LocalPushNotificationApi::notificationsSent() {
  // A static local shared by every instance of the component, so the state outlasts any one of
  // them.
  static bool sent = false;
  return sent;
}

LocalPushNotificationApi::~LocalPushNotificationApi() {
  // The pause and quit handlers capture a bare this and must be removed before the object is gone.
  // The bus handlers hold a weak reference instead and may stay.
  if (pauseListener_) engine::ApplicationPause::Default().Unsubscribe(pauseListener_);
  if (quitListener_) engine::ApplicationQuit::Default().Unsubscribe(quitListener_);
}

void LocalPushNotificationApi::InstallBindings(engine::DiContainer& container) {
  container.Bind<LocalPushNotificationApi>().FromInstance(this);
}

// Has to run before Start, which hands these pointers to the objects it creates. The analytics
// object, for one, keeps the provider it is given then.
void LocalPushNotificationApi::Inject(engine::Injector& injector) {
  gameSettings_ = injector.TryResolve<GameSettings>();
  user_ = injector.TryResolve<networking::UserModel>();
  calls_ = injector.TryResolve<networking::CallFactory>();
  bus_ = injector.TryResolve<IMessageBusGlobalSubscriber>();
  analyticsProvider_ = injector.TryResolve<analytics::IAnalyticsProvider>();
  preferences_ = injector.TryResolve<engine::IPreferences>();
  // A push service that is already set takes precedence over the container's.
  if (!push_) push_ = injector.TryResolve<engine::push::IPushMessaging>();
}

void LocalPushNotificationApi::SubscribeNotificationGenerator(LocalPushNotificationGenerator* generator) {
  if (!generator) return;
  Info("Registering notifications generator " + generator->ToString());
  // The list does not look for duplicates: a generator added twice is asked twice, and
  // unsubscribing removes one entry.
  notificacionGenerators.emplace_back(generator);
}

void LocalPushNotificationApi::UnsubscribeNotificationGenerator(LocalPushNotificationGenerator* generator) {
  if (!generator) return;
  Info("Unregistering notifications generator " + generator->ToString());
  // Compares by address through the weak slot. Entries whose generator is gone yield null and
  // cannot match, because a null argument was turned away above.
  const auto it = std::find_if(notificacionGenerators.begin(), notificacionGenerators.end(),
                               [generator](const auto& g) { return g.Get() == generator; });
  if (it != notificacionGenerators.end()) notificacionGenerators.erase(it);
}

void LocalPushNotificationApi::Start() {
  // A second call would replace the scheduler and add the listeners again.
  if (initialized_) return;
  initialized_ = true;
  // Created before CheckClickedNotification below, which marks a click as reported whether or not
  // there is an analytics object to send it.
  notificationAnalytics_ = std::make_unique<LocalPushNotificationAnalytics>(analyticsProvider_);
  // A factory, if one is set, replaces the desktop scheduler, and no notifier is made.
  if (schedulerFactory_) {
    scheduler_ = schedulerFactory_();
  } else {
    // The component owns the notifier and the scheduler gets only a bare pointer to it, so the
    // notifier has to live at least as long as the scheduler.
    notifier_ = std::make_unique<engine::notifications::LibnotifyNotifier>();
    scheduler_ = std::make_unique<engine::notifications::DesktopNotificationScheduler>(
        engine::DataFolder() / "notifications" / "pending.json", Clock(), notifier_.get());
  }
  if (scheduler_ && !scheduler_->Initialized()) scheduler_->Initialize({kChannel});
  // The desktop push service takes the preferences by reference, so it can be made only when they
  // exist. push_ then points to an object this component owns.
  if (!push_ && preferences_) {
    desktopPush_ = std::make_unique<engine::push::DesktopPushMessaging>(*preferences_);
    push_ = desktopPush_.get();
  }
  // The sender needs its services before the bus subscriptions below, since a login event can
  // register it and a token may follow.
  pushToken_.SetServices(gameSettings_, calls_, preferences_);
  CheckClickedNotification();
  if (bus_ && !subscribed_) {
    subscribed_ = true;
    // The kernel's bus may go before or after this component, so the handlers stay and ask
    // whether the component is still there instead of being taken off at destruction.
    const engine::WeakRef<LocalPushNotificationApi> self(this);
    bus_->SubscribeToGlobalBus<LoginOkEvent>(this, [self](const LoginOkEvent&) {
      if (auto* api = self.Get()) api->RegisterPush();
    });
    bus_->SubscribeToGlobalBus<EventRequestToken>(this, [self](const EventRequestToken&) {
      if (auto* api = self.Get()) api->RegisterPush();
    });
  }
  // A phone's app hears focus and quitting; here the window's minimise and the program's end.
  pauseListener_ = engine::ApplicationPause::Default().Subscribe([this](bool paused) { OnApplicationFocus(!paused); });
  quitListener_ = engine::ApplicationQuit::Default().Subscribe([this] { OnApplicationQuit(); });
  // The player is in the game now, so reminders left from the previous run are withdrawn.
  CancelNotifications();
}

void LocalPushNotificationApi::RegisterPush() { pushToken_.Register(push_); }

// Losing focus schedules and regaining it cancels, hence the negation. The click is looked up
// first, before cancelling also dismisses the notifications on show, and the scheduler hears of
// the change last, when its list is up to date.
void LocalPushNotificationApi::OnApplicationFocus(bool focus) {
  if (!initialized_) return;
  CheckClickedNotification();
  RefreshNotifications(!focus);
  if (scheduler_) scheduler_->OnFocus(focus);
}

// Quitting counts as going to the background. If the window was already minimised, the flag is set
// and the reminders are not scheduled a second time.
void LocalPushNotificationApi::OnApplicationQuit() {
  if (!initialized_) return;
  RefreshNotifications(true);
  if (scheduler_) scheduler_->OnFocus(false);
}

// The scheduler and the push service are driven from here, once per update.
void LocalPushNotificationApi::Update(float) {
  if (scheduler_) scheduler_->OnUpdate();
  if (push_) push_->Poll();
}

// The pause and quit handlers remain until the destructor and can still fire after this, so the
// methods they reach test scheduler_ for null.
void LocalPushNotificationApi::OnDestroy() {
  if (scheduler_) scheduler_->OnDestroy();
  notificationAnalytics_.reset();
  scheduler_.reset();
  pushToken_.Unregister();
}

void LocalPushNotificationApi::CheckClickedNotification() {
  if (!scheduler_) return;
  const auto clicked = scheduler_->LastOpenedNotification();
  // The scheduler keeps answering with the last one: each is reported once.
  if (!clicked || !reportedClicks_.insert(clicked->id).second) return;
  std::map<std::string, std::string> data;
  bool textValues = false;
  const auto json = engine::json_limits::ParseOrDiscard<nlohmann::json>(clicked->data);
  if (json.is_object()) {
    // Stays true only if every value is text. {"a":"x"} is passed on, while {"a":"x","n":1} counts
    // as no data at all, as does text that does not parse to an object.
    textValues = true;
    for (const auto& [key, value] : json.items()) {
      if (!value.is_string()) textValues = false;
      else data[key] = value.get<std::string>();
    }
  }
  Info("Clicked en notification " + clicked->title + " | " +
       (textValues ? nlohmann::json(data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                   : std::string("(no data)")));
  // The flag decides, not the map, which may already hold the text entries of a mixed object.
  if (notificationAnalytics_) notificationAnalytics_->SendNotificationEvent(textValues ? &data : nullptr);
}

// Acts only on a change of state: a second "send" in a row returns early, and a "cancel" with
// nothing sent does nothing beyond the log line.
void LocalPushNotificationApi::RefreshNotifications(bool send) {
  Info("RefreshNotifications");
  bool& sent = notificationsSent();
  if (send) {
    if (sent) return;
    // Set before the work starts, so a nested call would not schedule the list twice.
    sent = true;
    SendNotifications();
  } else if (sent) {
    sent = false;
    CancelNotifications();
  }
}

// Covers both the notifications still waiting and those already on screen.
void LocalPushNotificationApi::CancelNotifications() {
  Info("Canceling previous scheduled notifications.");
  if (!scheduler_ || !scheduler_->Initialized()) return;
  scheduler_->CancelAllScheduled();
  scheduler_->DismissAllShown();
}

engine::notifications::Notification LocalPushNotificationApi::Make(const std::string& title,
                                                                   const std::string& subtitle, WallTime delivery,
                                                                   std::string data) const {
  // The scheduler supplies its own kind of notification when there is one; otherwise a default one
  // is filled in. The icons are added later, for the whole list at once, in SendNotifications.
  engine::notifications::Notification n = scheduler_ ? scheduler_->CreateNotification()
                                                      : engine::notifications::Notification{};
  n.title = title;
  n.subtitle = subtitle;
  n.deliveryTime = delivery;
  n.data = std::move(data);
  return n;
}

void LocalPushNotificationApi::SendNotifications() {
  Info("SendNotifications");
  std::vector<engine::notifications::Notification> list;
  const engine::ILocalClock& clock = Clock();
  // Read once, so all play reminders count from the same moment.
  const WallTime now = clock.Now();
  const auto text = [](const std::string& key) { return Texts::Get(key, kSheet); };

  // A row with 3 days is due 72 hours from now in a release build and 3 minutes from now in a
  // debug build. These times skip the night rule, which belongs to PendingNotification: a player
  // who leaves at 23:30 is reminded at that time of day.
  for (const PlayNotification& row : playNotifications) {
    const std::string title = text(row.titleKey);
    // A developer build reminds in minutes, so the reminder can be seen without waiting days.
    const WallTime delivery = kDebugBuild ? now + minutes(row.daysWithoutPlaying) : now + hours(24 * row.daysWithoutPlaying);
    Info("Creating pending notification with title " + title);
    list.push_back(Make(title, text(row.tickerKey), delivery));
  }

  // A first session of 0 means there is no day to count from, so no wake-up rows are added.
  if (user_ && user_->first_session > 0) {
    const engine::LocalDateTime firstDay = clock.ToLocal(engine::FromUnixSeconds(user_->first_session));
    for (const WakeUpNotification& row : wakeUpNotifications) {
      // Built from local calendar fields, so the row's hour is an hour on the player's clock.
      // First session on the 10th, 2 days, hour 18 gives the 12th at 18:00. The day can run past
      // the month's end, as 30 + 3 = 33, and FromLocal has to carry it over.
      const engine::LocalDateTime at{firstDay.year, firstDay.month, firstDay.day + row.daysFromRegister, row.hour, 0, 0};
      const WallTime delivery = clock.FromLocal(at);
      // Rows count from the first session, not from now, so for an older player many already lie
      // in the past and are dropped.
      if (delivery <= now) continue;
      const std::string title = text(row.titleKey);
      Info("Creating pending notification with title " + title);
      list.push_back(Make(title, text(row.tickerKey), delivery));
    }
  }

  for (const auto& slot : notificacionGenerators) {
    LocalPushNotificationGenerator* generator = slot.Get();
    if (!generator) continue;  // its scene is gone
    auto pending = generator->GenerateNotifications();
    // A null result ends the round for the generators after this one too; an empty list merely
    // adds nothing.
    if (!pending) break;
    // The tracking type travels as JSON under TRACKING_ID, where SendNotificationEvent looks for
    // it after a click. The replace handler is there because dump would otherwise throw on text
    // that is not valid UTF-8.
    for (const PendingNotification& p : *pending)
      list.push_back(Make(p.title, p.subTitle, p.date,
                          nlohmann::json{{LocalPushNotificationAnalytics::TRACKING_ID, p.trackingType}}.dump(
                              -1, ' ', false, nlohmann::json::error_handler_t::replace)));
  }

  for (engine::notifications::Notification& n : list) {
    n.smallIcon = iconSmall;
    n.largeIcon = iconLarge;
    // Copied first because the next statement moves the notification away, and the log line after
    // it still needs both texts.
    const std::string title = n.title, subtitle = n.subtitle;
    const int id = Schedule(std::move(n));
    Info("Sending notification with title " + title + " subtitle " + subtitle + ". Assigned ID: " + std::to_string(id));
  }
}

int LocalPushNotificationApi::Schedule(engine::notifications::Notification notification) {
  // -1 means that nothing was scheduled; the caller only logs the number.
  if (!scheduler_ || !scheduler_->Initialized()) return -1;
  Info("Scheduling notification with title " + notification.title + " to be shown at " +
       engine::LongDateTimeText(Clock().ToLocal(notification.deliveryTime)));
  return scheduler_->Schedule(std::move(notification));
}

// ---- the stand-alone controller ----

engine::push::IPushMessaging*& PushMessagingController::DefaultInstance() {
  // Returned by reference so that OnDependencies can assign it. It stays null until a dependency
  // check has answered Available.
  static engine::push::IPushMessaging* instance = nullptr;
  return instance;
}

void PushMessagingController::Inject(engine::Injector& injector) {
  InjectDependencies(injector.TryResolve<GameSettings>(), injector.TryResolve<networking::CallFactory>(),
                     injector.TryResolve<IMessageBusGlobalSubscriber>());
  SetServices(injector.TryResolve<engine::push::IPushMessaging>(), injector.TryResolve<engine::IPreferences>(),
              injector.TryResolve<engine::analytics::IMobileAnalyticsSdk>(),
              injector.TryResolve<engine::device::IAdvertisingIdClient>());
}

void PushMessagingController::InjectDependencies(const GameSettings* gameSettings, networking::CallFactory* calls,
                                                 IMessageBusGlobalSubscriber* bus) {
  gameSettings_ = gameSettings;
  calls_ = calls;
  bus_ = bus;
}

void PushMessagingController::SetServices(engine::push::IPushMessaging* push, engine::IPreferences* preferences,
                                          engine::analytics::IMobileAnalyticsSdk* mobile,
                                          engine::device::IAdvertisingIdClient* advertising) {
  push_ = push;
  preferences_ = preferences;
  mobile_ = mobile;
  advertising_ = advertising;
}

void PushMessagingController::Initialize(std::function<void()> next) {
  pushToken_.SetServices(gameSettings_, calls_, preferences_);
  // next runs from the answer to this check, so without a push service it is not run here. The
  // handler captures a bare this, so the controller has to be alive when the answer comes.
  if (push_)
    push_->CheckDependencies([this, next = std::move(next)](engine::push::eDependencyStatus status) {
      OnDependencies(status, next);
    });
  if (bus_ && !subscribed_) {
    subscribed_ = true;
    // The weak reference lets a handler that outlives the controller do nothing.
    const engine::WeakRef<PushMessagingController> self(this);
    bus_->SubscribeToGlobalBus<LoginOkEvent>(this, [self](const LoginOkEvent&) {
      if (auto* c = self.Get()) c->pushToken_.Register(c->push_);
    });
    bus_->SubscribeToGlobalBus<EventRequestToken>(this, [self](const EventRequestToken&) {
      if (auto* c = self.Get()) c->pushToken_.Register(c->push_);
    });
  }
}

void PushMessagingController::OnDependencies(engine::push::eDependencyStatus status, const std::function<void()>& next) {
  // Runs whatever the status is, ahead of the check, so that a missing push service does not hold
  // up the steps that follow it.
  if (next) next();
  if (status != engine::push::eDependencyStatus::Available) {
    engine::Log::Error(std::string(kTag) + "The push service's dependencies are not available");
    return;
  }
  // Published only after the status check; readers of DefaultInstance therefore get no service
  // whose dependencies failed.
  DefaultInstance() = push_;
  if (!mobile_) return;
  // Collection is switched on before the property, the user id and the event are handed over.
  mobile_->SetCollectionEnabled(true);
  mobile_->SetUserProperty("sign_up_method", "Google");
  // The device's identifier goes to analytics only with the player's consent to tracking.
  engine::device::AdvertisingIdInfo info;
  // The order of the conditions matters: info is read only after the lookup has succeeded. If the
  // lookup fails or tracking is limited, no user id is set, but the login event still goes out.
  if (advertising_ && preferences_ && advertising_->GetAdvertisingIdInfo(info) && !info.limitAdTracking)
    mobile_->SetUserId(engine::device::DeviceUniqueIdentifier(*preferences_));
  mobile_->LogEvent("login");
}

// Subscriptions are removed by owner, the same this they were made with. Clearing the flag allows
// Initialize to subscribe again.
void PushMessagingController::Dispose() {
  if (bus_ && subscribed_) {
    bus_->UnSubscribeFromGlobalBus<LoginOkEvent>(this);
    bus_->UnSubscribeFromGlobalBus<EventRequestToken>(this);
    subscribed_ = false;
  }
}

// Takes off the push handlers, which capture the sender inside this controller.
void PushMessagingController::OnDestroy() { pushToken_.Unregister(); }

void PushMessagingInstaller::InstallBindings(engine::DiContainer& container) {
  // The reference comes from the scene's fields; if it leads to no controller, nothing is bound.
  if (PushMessagingController* instance = controller.Get()) container.Bind<PushMessagingController>().FromInstance(instance);
}

void RegisterNotificationComponents(engine::ComponentRegistry& registry) {
  registry.Register<LocalPushNotificationApi>(
      "LocalPushNotificationApi", [](LocalPushNotificationApi& api, const engine::FieldReader& f) {
        f.Read("iconSmall", api.iconSmall);
        f.Read("iconLarge", api.iconLarge);
        // Anything but an array is ignored, and so are rows that are not objects. Keys missing
        // from a row become 0 or empty text.
        if (f.Has("playNotifications") && f.Fields().at("playNotifications").is_array())
          for (const auto& row : f.Fields().at("playNotifications"))
            if (row.is_object())
              api.playNotifications.push_back({row.value("daysWithoutPlaying", 0), row.value("titleKey", ""),
                                               row.value("tickerKey", ""), row.value("trackingType", "")});
        // Read like the list above, except that the hour is clamped to 0 to 23, so 25 becomes 23
        // and the delivery stays on the intended day.
        if (f.Has("wakeUpNotifications") && f.Fields().at("wakeUpNotifications").is_array())
          for (const auto& row : f.Fields().at("wakeUpNotifications"))
            if (row.is_object())
              api.wakeUpNotifications.push_back({row.value("daysFromRegister", 0), std::clamp(row.value("hour", 0), 0, 23),
                                                 row.value("titleKey", ""), row.value("tickerKey", ""),
                                                 row.value("trackingType", "")});
      });
  registry.Register<PushMessagingController>("PushMessagingController");
  registry.Register<PushMessagingInstaller>("PushMessagingInstaller",
                                            [](PushMessagingInstaller& installer, const engine::FieldReader& f) {
                                              installer.controller = f.Ref<PushMessagingController>("controller");
                                            });
}

}  // namespace zentaro::core::notifications
