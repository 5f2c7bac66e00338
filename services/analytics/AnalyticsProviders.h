#pragma once
// The analytics back ends: one provider per service turns the records into that service's
// events through the service's SDK (platform/analytics: on the desktop, stand-ins that keep an
// event log per service), and one provider for development sends nothing. Each decides per kind
// of record whether its service gets it, in which form, and what it answers. The social and
// attribution providers hold no static game model: they would not read it, and the model
// reports its own failures through analytics, so taking it would make the two wait on each other.
#include <string>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/base/BaseGameUtilities.h"
#include "platform/analytics/AnalyticsSdks.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace zentaro::core::analytics {

// The switch of every provider that consults it.
struct AnalyticsSettings {
#ifdef NDEBUG
  static constexpr bool kDevelopmentBuild = false;
#else
  static constexpr bool kDevelopmentBuild = true;
#endif
  bool _analyticsInDevelopmentEnabled = false;
  // The build the switch answers for; tests set it.
  bool developmentBuild = kDevelopmentBuild;
  // Mixed into the hash that stands for the player in analytics (see AnalyticsUserId).
  std::string userIdSalt;

  // Always on in a release build; in a development build, as the field says.
  bool areAnalyticsEnabled() const { return !developmentBuild || _analyticsInDevelopmentEnabled; }
};

// What the services are told the player is: the local user id is the player's login key, so
// they get a salted hash of it (32 hex digits), never the id itself; empty for an empty id.
std::string AnalyticsUserId(const std::string& localUserId, const std::string& salt);

class GameMetricsProvider final : public IAnalyticsProvider {
 public:
  static constexpr std::size_t kMaxErrorLength = 8192;

  GameMetricsProvider(engine::analytics::IGameMetricsSdk& sdk, const AnalyticsSettings& settings)
      : sdk_(sdk), settings_(settings) {}
  void Initialize() override;
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const IEvent& analyticsEvent) override;

  // The text with every character other than a to z and A to Z removed.
  static std::string LettersOnly(const std::string& text);
  // Categories each followed by ":", then the name.
  static std::string DesignEventId(const DesignEvent& event);
  static std::string VideoEventId(const VideoAdEvent& event);
  static engine::analytics::eErrorSeverity Severity(ErrorEvent::ESeverity severity);

 private:
  engine::analytics::IGameMetricsSdk& sdk_;
  const AnalyticsSettings& settings_;
};

}  // namespace zentaro::core::analytics

namespace zentaro::game::analytics {

class MobileAnalyticsProvider final : public core::analytics::IAnalyticsProvider {
 public:
  explicit MobileAnalyticsProvider(engine::analytics::IMobileAnalyticsSdk& sdk) : sdk_(sdk) {}
  void Initialize() override { IsInitialized = true; }
  void SetUserId(const std::string& userId) override;
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const core::analytics::IEvent& analyticsEvent) override;
  // The plain event a video step is reported as.
  static std::string VideoEventName(const core::analytics::VideoAdEvent& event);

  bool IsInitialized = false;

 private:
  engine::analytics::IMobileAnalyticsSdk& sdk_;
};

}  // namespace zentaro::game::analytics

namespace zentaro::core::analytics {

class SocialAnalyticsProvider final : public IAnalyticsProvider {
 public:
  SocialAnalyticsProvider(engine::analytics::ISocialSdk& sdk, const AnalyticsSettings& settings)
      : sdk_(sdk), settings_(settings) {}
  void Initialize() override;
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override;
  bool SendEvent(const IEvent& analyticsEvent) override;

 private:
  engine::analytics::ISocialSdk& sdk_;
  const AnalyticsSettings& settings_;
};

// Hears the attribution service's conversion data; a scene component.
class AttributionCallbackReceiver final : public engine::Component,
                                          public engine::IInjectable,
                                          public engine::analytics::IConversionDataListener {
 public:
  void Inject(engine::Injector& injector) override;
  void SetSdk(engine::analytics::IAttributionSdk* sdk) { sdk_ = sdk; }

  void onConversionDataSuccess(const std::string& conversionData) override;
  void onConversionDataFail(const std::string& error) override;
  void onAppOpenAttribution(const std::string& attributionData) override;
  void onAppOpenAttributionFailure(const std::string& error) override;

 private:
  void Write(const char* label, const std::string& text) const;
  engine::analytics::IAttributionSdk* sdk_ = nullptr;
};

class AttributionAnalyticsProvider final : public IAnalyticsProvider {
 public:
  AttributionAnalyticsProvider(const zentaro::analytics::settings::AttributionSettings& attributionSettings,
                               AttributionCallbackReceiver* receiver, const AnalyticsSettings& settings,
                               engine::analytics::IAttributionSdk& sdk)
      : attributionSettings_(attributionSettings), receiver_(receiver), settings_(settings), sdk_(sdk) {}
  // The Android set-up.
  void Initialize() override { InitializeAndroid(); }
  void SetUserId(const std::string& userId) override;
  void SetCurrencyCode(const std::string& currencyCode) override;
  void Resume() override {}
  bool SendEvent(const IEvent& analyticsEvent) override;

  void InitializeAndroid();
  // The other mobile platform's set-up and the debug set-up; nothing in this game calls them.
  void InitializeIOS();
  void InitializeDebug();

  // "0.#####" in invariant formatting: at most five decimals, no trailing zeros.
  static std::string RevenueText(double value);

 private:
  const zentaro::analytics::settings::AttributionSettings& attributionSettings_;
  AttributionCallbackReceiver* receiver_;
  const AnalyticsSettings& settings_;
  engine::analytics::IAttributionSdk& sdk_;
};

// For development: sends nothing; design, resource and error records become lines of the
// development log, which release builds do not write.
class EditorAnalyticsProvider final : public IAnalyticsProvider {
 public:
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const IEvent& analyticsEvent) override;
  // The line for a design, resource or error record; empty for any other.
  static std::string Line(const IEvent& analyticsEvent);
};

}  // namespace zentaro::core::analytics
