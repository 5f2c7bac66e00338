/*
 * Defines one interface for each of four analytics services, the event and parameter names used
 * with them, and a desktop implementation of each that logs to a file. Game code can work against
 * the interfaces, while DesktopAnalyticsSdks builds the four implementations over one folder and
 * clock. They share no state with each other; each owns its log and its copy of the clock. Calls
 * before Init or Initialize are still logged, since no desktop method checks for it.
 */
#pragma once
// The analytics services' SDKs. A desktop has none of these services, so each stand-in writes
// what its service would receive to its event log (`<folder>/<service>.jsonl`): the game-analytics
// service, the mobile-analytics service with its crash reporter, the social network's app events
// and the install-attribution service. Keys given at initialisation are kept in memory only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/analytics/EventLog.h"

namespace engine::analytics {

// ---- the game-analytics service ----

enum class eResourceFlow { Source, Sink };
// The service's severity codes.
enum class eErrorSeverity : int { Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };
// With one value here and one in the ad type below, the desktop implementation writes fixed texts
// for both; extending either means changing AddAdEvent too.
enum class eAdAction { RewardReceived };
enum class eAdType { RewardedVideo };

// Filled in by the caller through Settings(). The desktop implementation only holds the list and
// doesn't check a resource event's currency against it.
struct GameMetricsSettings {
  // The resource currencies the game declares; resource events name one of them.
  std::vector<std::string> resourceCurrencies;
};

// Settings come back by reference and are changed in place, so there is no separate call to apply
// them. Initialize and the impression subscription are separate steps: impressions are reported
// only after SubscribeToImpressionData.
class IGameMetricsSdk {
 public:
  virtual ~IGameMetricsSdk() = default;
  virtual GameMetricsSettings& Settings() = 0;
  virtual void Initialize() = 0;
  // Reports every ad impression the ad network announces (`ads::ImpressionDataFeed`).
  virtual void SubscribeToImpressionData() = 0;
  // An empty value means the event carries none, which is not the same as 0.
  virtual void AddDesignEvent(const std::string& eventId, std::optional<float> value) = 0;
  // The direction is given by the flow, and the desktop log writes the amount exactly as passed,
  // with no sign added for a sink.
  virtual void AddResourceEvent(eResourceFlow flow, const std::string& currency, float amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  // The severity is logged as a lowercase word, such as "warning", rather than as its number.
  virtual void AddErrorEvent(eErrorSeverity severity, const std::string& message) = 0;
  virtual void AddAdEvent(eAdAction action, eAdType type, const std::string& sdkName, const std::string& placement) = 0;
};

// ---- the mobile-analytics service and its crash reporter ----

using ParameterValue = std::variant<std::string, double>;
// A named value that is either a text or a double, so whole numbers travel as doubles too. Names
// should be unique within one event, because the desktop log keeps only the last value for a
// repeated name.
struct Parameter {
  std::string name;
  ParameterValue value;
};

// The service's standard parameter names.
namespace mobile_params {
// These names become keys in an event's parameters, so changing a text changes the logged data
// even though the code still compiles.
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kValue = "value";
inline constexpr const char* kSource = "source";
inline constexpr const char* kAdNetworkClickId = "ad_network_click_id";
inline constexpr const char* kLocation = "location";
inline constexpr const char* kItemId = "item_id";
inline constexpr const char* kLocationId = "location_id";
inline constexpr const char* kAdPlatform = "ad_platform";
inline constexpr const char* kAdSource = "ad_source";
inline constexpr const char* kAdUnitName = "ad_unit_name";
inline constexpr const char* kAdFormat = "ad_format";
}  // namespace mobile_params

// LogEvent is the only call that tells its caller about a failure; the setters return nothing. On
// the desktop each setter adds a record of its own, so the latest one in the log holds the current
// value.
class IMobileAnalyticsSdk {
 public:
  virtual ~IMobileAnalyticsSdk() = default;
  // False when the event could not be delivered.
  virtual bool LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) = 0;
  virtual void SetCrashReportKey(const std::string& key, const std::string& value) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetUserId(const std::string& id) = 0;
};

// ---- the social network's app events ----

namespace social_events {
// Event names and parameter names share this namespace, so the compiler can't catch one used in
// place of the other.
inline constexpr const char* kCompletedRegistration = "completed_registration";
inline constexpr const char* kCompletedTutorial = "completed_tutorial";
inline constexpr const char* kRated = "rated";
inline constexpr const char* kUnlockedAchievement = "unlocked_achievement";
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kContentId = "content_id";
inline constexpr const char* kContentType = "content_type";
inline constexpr const char* kMaxRatingValue = "max_rating_value";
inline constexpr const char* kDescription = "description";
}  // namespace social_events

// Init answers through a callback, so callers should continue from there rather than rely on the
// state right after the call. The desktop version runs the callback before Init returns, and
// accepts an empty one.
class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> onInitialized) = 0;
  virtual void ActivateApp() = 0;
  // The value to sum is optional and separate from the parameters; an empty parameter list leaves
  // that field out of the desktop log.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const std::vector<Parameter>& parameters) = 0;
};

// ---- the install-attribution service ----

namespace attribution_events {
// Kept in a namespace of their own because several constants, such as kContentId and
// kMaxRatingValue, also exist for the social network, and each service's texts must be free to
// differ.
inline constexpr const char* kCompleteRegistration = "complete_registration";
inline constexpr const char* kRate = "rate";
inline constexpr const char* kShare = "share";
inline constexpr const char* kInvite = "invite";
inline constexpr const char* kLogin = "login";
inline constexpr const char* kOpenedFromPushNotification = "opened_from_push_notification";
inline constexpr const char* kRatingValue = "rating_value";
inline constexpr const char* kMaxRatingValue = "max_rating_value";
inline constexpr const char* kContentType = "content_type";
inline constexpr const char* kContentId = "content_id";
inline constexpr const char* kDescription = "description";
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kRevenue = "revenue";
}  // namespace attribution_events

// The service's four conversion-data callbacks.
class IConversionDataListener {
 public:
  virtual ~IConversionDataListener() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

// Init takes the keys and Start begins the session, so the other settings can be made between the
// two. Conversion data arrives at the listener as raw text, which ParseConversionData turns into a
// map.
class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;
  // The desktop version neither stores nor calls the listener, so a null one is accepted there.
  virtual void Init(const std::string& appKey, const std::string& appId, IConversionDataListener* listener) = 0;
  virtual void Start() = 0;
  virtual void SetIsDebug(bool debug) = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void SetCurrencyCode(const std::string& code) = 0;
  // Every value is a text.
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
  // The SDK's own logger.
  virtual void Log(const std::string& label, const std::string& text) = 0;
  // A conversion payload (a JSON object) as texts by key; empty when it is not one.
  virtual std::map<std::string, std::string> ParseConversionData(const std::string& payload) = 0;
};

// ---- the desktop stand-ins ----

class DesktopGameMetricsSdk final : public IGameMetricsSdk {
 public:
  // A caller can pass its own clock to control the logged times; an empty one logs time 0.
  explicit DesktopGameMetricsSdk(const std::filesystem::path& folder, WallClock clock = WallClockNow);
  ~DesktopGameMetricsSdk() override;
  GameMetricsSettings& Settings() override { return settings_; }
  void Initialize() override;
  void SubscribeToImpressionData() override;
  void AddDesignEvent(const std::string& eventId, std::optional<float> value) override;
  void AddResourceEvent(eResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                        const std::string& itemId) override;
  void AddErrorEvent(eErrorSeverity severity, const std::string& message) override;
  void AddAdEvent(eAdAction action, eAdType type, const std::string& sdkName, const std::string& placement) override;

 private:
  EventLog log_;
  WallClock clock_;
  GameMetricsSettings settings_;
  // The feed's subscription id, with 0 meaning not subscribed. Once it is set, the feed's callback
  // points at this object, so the object must stay at the same address until it is destroyed.
  int impressions_ = 0;
};

// Holds no state besides the log and clock: user id, properties and crash keys go straight to the
// log and can't be read back.
class DesktopMobileAnalyticsSdk final : public IMobileAnalyticsSdk {
 public:
  explicit DesktopMobileAnalyticsSdk(const std::filesystem::path& folder, WallClock clock = WallClockNow);
  bool LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {}) override;
  void SetCrashReportKey(const std::string& key, const std::string& value) override;
  void SetCollectionEnabled(bool enabled) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& id) override;

 private:
  EventLog log_;
  WallClock clock_;
};

class DesktopSocialSdk final : public ISocialSdk {
 public:
  explicit DesktopSocialSdk(const std::filesystem::path& folder, WallClock clock = WallClockNow);
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitialized) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const std::vector<Parameter>& parameters) override;

 private:
  EventLog log_;
  WallClock clock_;
  // Turned on by Init and never off again. It only answers IsInitialized; events are logged
  // whatever its value.
  bool initialized_ = false;
};

// The start and debug flags can be read back but don't gate anything: events sent before Start are
// logged as well.
class DesktopAttributionSdk final : public IAttributionSdk {
 public:
  explicit DesktopAttributionSdk(const std::filesystem::path& folder, WallClock clock = WallClockNow);
  void Init(const std::string& appKey, const std::string& appId, IConversionDataListener* listener) override;
  void Start() override;
  // Only stores the flag; no record is written, and Log prints the same either way.
  void SetIsDebug(bool debug) override { debug_ = debug; }
  void SetCustomerUserId(const std::string& id) override;
  void SetCurrencyCode(const std::string& code) override;
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
  void Log(const std::string& label, const std::string& text) override;
  std::map<std::string, std::string> ParseConversionData(const std::string& payload) override;

  bool IsStarted() const { return started_; }
  bool IsDebug() const { return debug_; }

 private:
  EventLog log_;
  WallClock clock_;
  // Set by Init and left out of the log records.
  std::string appKey_;
  std::string appId_;
  bool started_ = false;
  bool debug_ = false;
};

// The four stand-ins over one folder (the data folder's "analytics").
struct DesktopAnalyticsSdks {
  explicit DesktopAnalyticsSdks(const std::filesystem::path& folder, WallClock clock = WallClockNow);
  // Held by value, so destroying this struct also ends the game metrics' impression subscription.
  DesktopGameMetricsSdk gameMetrics;
  DesktopMobileAnalyticsSdk mobile;
  DesktopSocialSdk social;
  DesktopAttributionSdk attribution;
};

}  // namespace engine::analytics
