/*
 * Translates the game's event objects into the calls of each analytics service and, for
 * development, into log lines. Each SendEvent finds the concrete type of the event by dynamic_cast
 * and takes the name and parameters from it. The game-analytics, social and attribution providers
 * test the shared settings first, while the mobile one asks whether it is initialised. In the
 * social and attribution providers false means that this kind of event is not taken, and a kind
 * that is neither refused nor given a branch answers true without sending anything.
 */
#include "services/analytics/AnalyticsProviders.h"

#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"

namespace zentaro::core::analytics {
namespace {

namespace sdk = engine::analytics;
using Action = VideoAdEvent::VIDEO_AD_EVENT_ACTION;

constexpr const char* kTag = "#Analytics# ";

// Gives null when the event is of another type. An event also matches the types it derives from,
// so in an if-else chain a more specific type has to be tested before its base.
template <class T>
const T* As(const IEvent& e) {
  return dynamic_cast<const T*>(&e);
}

// For these three actions the event names carry a fixed word in place of the ad zone.
bool IsStatistics(Action action) {
  return action == Action::Available || action == Action::NoVideos || action == Action::MaxVideos;
}

// The invariant culture keeps number text the same whatever language the device is set to.
std::string Invariant(float value) { return engine::text::FormatNumber(value, "", engine::text::Culture::Invariant()); }

// The first `count` characters of UTF-8 text (a character never split), and whether it had more.
bool CutToCharacters(std::string& text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    // The cut comes at the first byte of the character after the last one kept. With "aéb" and a
    // count of 2, 'a' and 'é' fill bytes 0 to 2, 'b' is met at byte 3 with two characters counted,
    // and the text becomes "aé". Text that is no longer than the count is left alone and gives
    // false.
    if (characters == count) {
      text.resize(i);
      return true;
    }
    ++characters;
  }
  return false;
}

std::size_t CharacterCount(const std::string& text) {
  std::size_t characters = 0;
  // The comparison adds 1 for a byte that begins a character and 0 for a continuation byte, whose
  // top bits are 10. "é" is stored as C3 A9 and counts once.
  for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return characters;
}

}  // namespace

// The same id and salt always give the same result, so a player keeps one analytics identity; a
// changed salt gives every player a new one. Salt "s" and id "42" hash the text "s:42", and the
// first 32 of the 64 hex digits are kept. An empty id stays empty instead of becoming a hash that
// all players without an id would share.
std::string AnalyticsUserId(const std::string& localUserId, const std::string& salt) {
  if (localUserId.empty()) return {};
  return engine::crypto::Sha256Hex(salt + ":" + localUserId).substr(0, 32);
}

// ---- game analytics ----

std::string GameMetricsProvider::LettersOnly(const std::string& text) {
  // Digits, underscores and non-ASCII letters are dropped, so "Gold_2" becomes "Gold". Names have
  // to differ in their letters to stay apart, since "Gem1" and "Gem2" both give "Gem".
  std::string letters;
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters += c;
  return letters;
}

// Each category brings its own colon: categories "A" and "B" with the name "C" give "A:B:C", and
// without categories the name stands alone.
std::string GameMetricsProvider::DesignEventId(const DesignEvent& event) {
  std::string id;
  for (const std::string& category : event.Categories) id += category + ":";
  return id + event.Name;
}

// A watched video with provider "P", zone "Z" and name "N" gives the action's text followed by
// ":P:Z:N". A statistics action has no provider part and puts "Statistics" where the zone would
// be.
std::string GameMetricsProvider::VideoEventId(const VideoAdEvent& event) {
  std::string id = ToString(event.action);
  if (event.action == Action::Saw) id += ":" + event.adProvider;
  id += ":" + (IsStatistics(event.action) ? std::string("Statistics") : event.zone);
  return id + ":" + event.Name;
}

sdk::eErrorSeverity GameMetricsProvider::Severity(ErrorEvent::ESeverity severity) {
  switch (severity) {
    case ErrorEvent::ESeverity::Info: return sdk::eErrorSeverity::Info;
    case ErrorEvent::ESeverity::Warning: return sdk::eErrorSeverity::Warning;
    case ErrorEvent::ESeverity::Error: return sdk::eErrorSeverity::Error;
    case ErrorEvent::ESeverity::Critical: return sdk::eErrorSeverity::Critical;
    case ErrorEvent::ESeverity::Debug: return sdk::eErrorSeverity::Debug;
  }
  // Reached only by a value outside the listed ones, which is reported as an ordinary error.
  return sdk::eErrorSeverity::Error;
}

// The currency names are rewritten inside the SDK's own settings. LettersOnly leaves a stripped
// name unchanged, so a repeated call doesn't alter them further.
void GameMetricsProvider::Initialize() {
  sdk_.Initialize();
  sdk_.SubscribeToImpressionData();
  // Resource events strip their currency the same way, so declared and sent names agree.
  for (std::string& currency : sdk_.Settings().resourceCurrencies) currency = LettersOnly(currency);
}

// Kinds without a branch here, such as login or rating events, are passed over and still answer
// true, so the result can't tell whether anything was sent.
bool GameMetricsProvider::SendEvent(const IEvent& e) {
  if (!settings_.areAnalyticsEnabled()) return true;
  if (const auto* design = As<DesignEvent>(e)) {
    sdk_.AddDesignEvent(DesignEventId(*design), design->Value);
  } else if (const auto* resource = As<ResourceEvent>(e)) {
    // The direction travels in the flow type, and the amount is passed on just as the event holds
    // it.
    sdk_.AddResourceEvent(resource->OperationType == ResourceEvent::EType::Addition ? sdk::eResourceFlow::Source
                                                                                    : sdk::eResourceFlow::Sink,
                          LettersOnly(resource->ResourceType), resource->ResourceAmount, resource->ItemType,
                          resource->ItemId);
  } else if (const auto* error = As<ErrorEvent>(e)) {
    // Over the service's limit the message loses its last characters (one more than the excess).
    std::string message = error->Message;
    // A message exactly at the limit goes out whole. Length is counted in characters, not bytes,
    // so text with accents is not cut early, and the cut never leaves half a character behind.
    if (CharacterCount(message) > kMaxErrorLength) CutToCharacters(message, kMaxErrorLength - 1);
    sdk_.AddErrorEvent(Severity(error->Severity), message);
  } else if (const auto* video = As<VideoAdEvent>(e)) {
    sdk_.AddDesignEvent(VideoEventId(*video), std::nullopt);
    // A watched video makes two records: the design event above and a reward event with the
    // provider and zone as separate values.
    if (video->action == Action::Saw)
      sdk_.AddAdEvent(sdk::eAdAction::RewardReceived, sdk::eAdType::RewardedVideo, video->adProvider, video->zone);
  }
  return true;
}

}  // namespace zentaro::core::analytics

// ---- mobile analytics ----

namespace zentaro::game::analytics {

using namespace zentaro::core::analytics;
namespace params = engine::analytics::mobile_params;

// A printed ad has one fixed name, without zone or provider. Otherwise the parts are joined with
// underscores: a watched video with provider "P", zone "Z" and name "N" gives "V_", the action's
// text and "_P_Z_N", while a statistics action has "Stat" for its zone.
std::string MobileAnalyticsProvider::VideoEventName(const VideoAdEvent& event) {
  using Action = VideoAdEvent::VIDEO_AD_EVENT_ACTION;
  if (event.action == Action::Printed) return "AD_IMPRESSION";
  std::string name = "V_" + ToString(event.action);
  if (event.action == Action::Saw) name += "_" + event.adProvider;
  name += "_" + (IsStatistics(event.action) ? std::string("Stat") : event.zone);
  return name + "_" + event.Name;
}

// The id is attached to crash reports as a key; the events logged below don't carry it.
void MobileAnalyticsProvider::SetUserId(const std::string& userId) { sdk_.SetCrashReportKey("UserId", userId); }

// Before initialisation an event is refused, not queued for later. The analytics settings are not
// tested here, so it is the controller's check that keeps events away when analytics are switched
// off.
bool MobileAnalyticsProvider::SendEvent(const IEvent& e) {
  if (!IsInitialized) return false;
  // Video and tutorial events pass on the SDK's own answer. The two ad events below answer true
  // whatever the SDK returns, and so does a kind without a branch.
  if (const auto* video = dynamic_cast<const VideoAdEvent*>(&e)) return sdk_.LogEvent(VideoEventName(*video));
  if (dynamic_cast<const TutorialCompletionEvent*>(&e)) return sdk_.LogEvent("TUTORIAL_COMPLETE");
  if (const auto* watch = dynamic_cast<const AdWatchEvent*>(&e)) {
    sdk_.LogEvent(watch->Name, {{params::kCurrency, watch->Currency},
                                {params::kValue, watch->Value},
                                {params::kSource, watch->Precision},
                                {params::kAdNetworkClickId, watch->AdNetwork},
                                {params::kLocation, watch->Country},
                                {params::kItemId, watch->IDFA},
                                {params::kLocationId, watch->IDFV}});
  } else if (const auto* impression = dynamic_cast<const AdImpressionEvent*>(&e)) {
    sdk_.LogEvent(impression->Name, {{params::kAdPlatform, impression->AdPlatform},
                                     {params::kAdSource, impression->AdSource},
                                     {params::kAdUnitName, impression->AdUnit},
                                     {params::kAdFormat, impression->AdFormat},
                                     {params::kCurrency, impression->Currency},
                                     {params::kValue, impression->Value}});
  }
  return true;
}

}  // namespace zentaro::game::analytics

namespace zentaro::core::analytics {

// ---- social network ----

namespace social = engine::analytics::social_events;

// The app can be activated only once the SDK is ready: at once if it already is, otherwise from
// the Init callback. That callback captures the provider, which has to be alive when it runs.
void SocialAnalyticsProvider::Initialize() {
  if (sdk_.IsInitialized()) {
    sdk_.ActivateApp();
    return;
  }
  sdk_.Init([this] { sdk_.ActivateApp(); });
}

// A resume that comes before set-up has finished is dropped; the Init callback makes the
// activation in that case.
void SocialAnalyticsProvider::Resume() {
  if (sdk_.IsInitialized()) sdk_.ActivateApp();
}

bool SocialAnalyticsProvider::SendEvent(const IEvent& e) {
  if (!settings_.areAnalyticsEnabled()) return true;
  // These kinds are refused before any SDK call. For resource and level events this also turns the
  // controller's combined answer false.
  if (As<DesignEvent>(e) || As<ResourceEvent>(e) || As<LevelAchievedEvent>(e)) return false;
  if (As<CompleteRegistrationEvent>(e)) {
    sdk_.LogAppEvent(social::kCompletedRegistration, std::nullopt, {});
  } else if (const auto* tutorial = As<TutorialCompletionEvent>(e)) {
    // The outcome is sent as a number, 1.0 for success and 0.0 for failure, next to the tutorial's
    // id.
    sdk_.LogAppEvent(social::kCompletedTutorial, std::nullopt,
                     {{social::kSuccess, tutorial->success ? 1.0 : 0.0}, {social::kContentId, tutorial->tutorialId}});
  } else if (const auto* rate = As<RateEvent>(e)) {
    // The rating is the event's own value and the top of the scale goes along as a parameter: four
    // out of five is sent as value 4 with a maximum of 5.
    sdk_.LogAppEvent(social::kRated, rate->ratingValue,
                     {{social::kContentType, rate->contentType},
                      {social::kContentId, rate->contentId},
                      {social::kMaxRatingValue, static_cast<double>(rate->maxRatingValue)}});
  } else if (const auto* achievement = As<AchievementUnlockedEvent>(e)) {
    sdk_.LogAppEvent(social::kUnlockedAchievement, std::nullopt, {{social::kDescription, achievement->description}});
  }
  return true;
}

// ---- install attribution ----

namespace attribution = engine::analytics::attribution_events;

void AttributionCallbackReceiver::Inject(engine::Injector& injector) {
  // With no attribution SDK bound the pointer stays null, and the callbacks below then do nothing,
  // as both the logging and the parsing test it.
  sdk_ = injector.TryResolve<engine::analytics::IAttributionSdk>();
}

void AttributionCallbackReceiver::Write(const char* label, const std::string& text) const {
  if (sdk_) sdk_->Log(label, text);
}

// The text is logged before it is parsed, so the raw reply is on record whatever the parser makes
// of it.
void AttributionCallbackReceiver::onConversionDataSuccess(const std::string& conversionData) {
  Write("didReceiveConversionData", conversionData);
  if (sdk_) sdk_->ParseConversionData(conversionData);
}

void AttributionCallbackReceiver::onConversionDataFail(const std::string& error) {
  Write("didReceiveConversionDataWithError", error);
}

// App-open data goes through the same parser as conversion data; only the log label tells the two
// apart.
void AttributionCallbackReceiver::onAppOpenAttribution(const std::string& attributionData) {
  Write("onAppOpenAttribution", attributionData);
  if (sdk_) sdk_->ParseConversionData(attributionData);
}

void AttributionCallbackReceiver::onAppOpenAttributionFailure(const std::string& error) {
  Write("onAppOpenAttributionFailure", error);
}

std::string AttributionAnalyticsProvider::RevenueText(double value) {
  return engine::text::FormatNumber(value, "0.#####", engine::text::Culture::Invariant());
}

void AttributionAnalyticsProvider::InitializeAndroid() {
  // The app key is configuration: it is handed to the SDK, never written to a log.
  engine::Log::Info(std::string(kTag) + "Attribution: initialising for Android");
  // Init hands over the key, the platform's id and the receiver before Start sets the SDK going.
  // The receiver is null when the scene has none.
  sdk_.Init(attributionSettings_.AppKey, attributionSettings_.AndroidId, receiver_);
  sdk_.Start();
  engine::Log::Info(std::string(kTag) + "Attribution: initialisation done");
}

void AttributionAnalyticsProvider::InitializeIOS() {
  engine::Log::Info(std::string(kTag) + "Attribution: initialising for iOS");
  // The Apple id takes the place of the Android one; the order of the calls is the same.
  sdk_.Init(attributionSettings_.AppKey, attributionSettings_.AppleId, receiver_);
  sdk_.Start();
  engine::Log::Info(std::string(kTag) + "Attribution: initialisation done");
}

void AttributionAnalyticsProvider::InitializeDebug() {
  engine::Log::Info(std::string(kTag) + "Attribution: debug mode on");
  sdk_.SetIsDebug(true);
}

void AttributionAnalyticsProvider::SetUserId(const std::string& userId) {
  engine::Log::Info(std::string(kTag) + "Attribution: setting the customer user id " + userId);
  sdk_.SetCustomerUserId(userId);
}

void AttributionAnalyticsProvider::SetCurrencyCode(const std::string& currencyCode) {
  engine::Log::Info(std::string(kTag) + "Attribution: setting the currency code " + currencyCode);
  sdk_.SetCurrencyCode(currencyCode);
}

bool AttributionAnalyticsProvider::SendEvent(const IEvent& e) {
  if (!settings_.areAnalyticsEnabled()) return true;
  // Five kinds are refused, two more than by the social provider: tutorial completions and
  // unlocked achievements are logged there but answer false here.
  if (As<DesignEvent>(e) || As<ResourceEvent>(e) || As<LevelAchievedEvent>(e) || As<TutorialCompletionEvent>(e) ||
      As<AchievementUnlockedEvent>(e))
    return false;
  if (As<CompleteRegistrationEvent>(e)) {
    sdk_.SendEvent(attribution::kCompleteRegistration, {});
  } else if (const auto* rate = As<RateEvent>(e)) {
    // The ratings are turned into text first, with the invariant culture, so that they read the
    // same from every device.
    sdk_.SendEvent(attribution::kRate, {{attribution::kRatingValue, Invariant(rate->ratingValue)},
                                        {attribution::kMaxRatingValue, Invariant(rate->maxRatingValue)},
                                        {attribution::kContentType, rate->contentType},
                                        {attribution::kContentId, rate->contentId}});
  } else if (const auto* share = As<SocialShareEvent>(e)) {
    sdk_.SendEvent(attribution::kShare, {{attribution::kDescription, share->description}});
  } else if (const auto* invite = As<SocialInviteEvent>(e)) {
    sdk_.SendEvent(attribution::kInvite, {{attribution::kDescription, invite->description}});
  } else if (As<LoginEvent>(e)) {
    sdk_.SendEvent(attribution::kLogin, {});
  } else if (As<OpenedFromPushNotificationEvent>(e)) {
    sdk_.SendEvent(attribution::kOpenedFromPushNotification, {});
  } else if (const auto* watch = As<AdWatchEvent>(e)) {
    // The device's identifiers stay out of this service.
    sdk_.SendEvent(watch->Name, {{attribution::kCurrency, watch->Currency},
                                 {attribution::kRevenue, RevenueText(watch->Value)},
                                 {"Precision", watch->Precision},
                                 {"AdNetwork", watch->AdNetwork},
                                 {"Country", watch->Country}});
  }
  // Kinds that were neither refused nor given a branch, such as error and video events, also end
  // here: they answer true, but nothing is sent for them.
  return true;
}

// ---- development ----

std::string EditorAnalyticsProvider::Line(const IEvent& e) {
  // Categories are joined with slashes, so category "A" and name "B" give "[Design -> A/B]" after
  // the tag. Parameters follow on lines of their own, and the value comes last, only when the
  // event has one.
  if (const auto* design = As<DesignEvent>(e)) {
    std::string line = std::string(kTag) + "[Design -> ";
    for (const std::string& category : design->Categories) line += category + "/";
    line += design->Name + "]";
    for (const auto& [key, value] : design->Parameters) line += "\n" + key + ":" + value;
    if (design->Value) line += "\n" + Invariant(*design->Value);
    return line;
  }
  if (const auto* resource = As<ResourceEvent>(e))
    return std::string(kTag) + "[Resource -> " + (resource->OperationType == ResourceEvent::EType::Addition ? "+" : "-") +
           Invariant(resource->ResourceAmount) + " " + resource->ResourceType + " in " + resource->ItemId + " (" +
           resource->ItemType + ")";
  if (const auto* error = As<ErrorEvent>(e)) return std::string(kTag) + "[Error -> " + error->Name + ": " + error->Message;
  // Empty text tells SendEvent that this kind has no log form. It can't be mistaken for a real
  // line, since each of those starts with the tag.
  return {};
}

bool EditorAnalyticsProvider::SendEvent(const IEvent& e) {
  const std::string line = Line(e);
  if (line.empty()) return false;
#ifndef NDEBUG
  // Left out when NDEBUG is defined. The line is still built and the answer is the same, so
  // callers see no difference between the two kinds of build.
  engine::Log::Info(line);
#endif
  return true;
}

}  // namespace zentaro::core::analytics
