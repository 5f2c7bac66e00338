/*
 * Turns analytics calls into JSON records and appends them to one log per service. Nearly every
 * method follows the same path: Record makes an object with the time and kind, the method adds its
 * own fields, and the log's Append takes the result. Optional values are left out rather than
 * written as zero or null. Game metrics also listens to the shared ad impression feed, and that
 * subscription lasts until the object is destroyed.
 */
#include "platform/analytics/AnalyticsSdks.h"

#include <nlohmann/json.hpp>

#include "platform/ads/ImpressionData.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace engine::analytics {
namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps insertion order, so time and kind come first in each record. An
// empty clock gives time 0.
Json Record(const WallClock& clock, const char* kind) {
  Json record;
  record["time"] = clock ? clock() : 0;
  record["kind"] = kind;
  return record;
}

// Each value is stored as its own type, a JSON string or a number. When two parameters share a
// name, the later one overwrites the earlier.
Json Parameters(const std::vector<Parameter>& parameters) {
  Json object = Json::object();
  for (const Parameter& p : parameters)
    std::visit([&](const auto& value) { object[p.name] = value; }, p.value);
  return object;
}

const char* ToString(eResourceFlow flow) { return flow == eResourceFlow::Source ? "source" : "sink"; }

const char* ToString(eErrorSeverity severity) {
  switch (severity) {
    case eErrorSeverity::Debug: return "debug";
    case eErrorSeverity::Info: return "info";
    case eErrorSeverity::Warning: return "warning";
    case eErrorSeverity::Error: return "error";
    case eErrorSeverity::Critical: return "critical";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "error";
}

}  // namespace

// ---- game analytics ----

DesktopGameMetricsSdk::DesktopGameMetricsSdk(const std::filesystem::path& folder, WallClock clock)
    : log_(folder / "gamemetrics.jsonl"), clock_(std::move(clock)) {}

DesktopGameMetricsSdk::~DesktopGameMetricsSdk() {
  // The feed outlives this object's use of it and its callback holds a pointer to this object, so
  // the subscription must end here.
  if (impressions_) ads::ImpressionDataFeed::Default().Unsubscribe(impressions_);
}

void DesktopGameMetricsSdk::Initialize() { log_.Append(Record(clock_, "initialize")); }

void DesktopGameMetricsSdk::SubscribeToImpressionData() {
  // The stored subscription id doubles as a flag; without this check a second call would log each
  // impression twice.
  if (impressions_) return;
  impressions_ = ads::ImpressionDataFeed::Default().Subscribe([this](const ads::ImpressionData& data) {
    Json record = Record(clock_, "impression");
    // A report without a value has no revenue field, which keeps it distinct from a reported
    // revenue of 0.
    if (data.revenue) record["revenue"] = *data.revenue;
    record["precision"] = data.precision;
    record["adNetwork"] = data.adNetwork;
    record["country"] = data.country;
    record["adUnit"] = data.adUnit;
    record["instanceId"] = data.instanceId;
    log_.Append(record);
  });
}

void DesktopGameMetricsSdk::AddDesignEvent(const std::string& eventId, std::optional<float> value) {
  Json record = Record(clock_, "design");
  record["id"] = eventId;
  // An event without a value is written without the field, so readers can tell it from a value of
  // 0.
  if (value) record["value"] = *value;
  log_.Append(record);
}

void DesktopGameMetricsSdk::AddResourceEvent(eResourceFlow flow, const std::string& currency, float amount,
                                             const std::string& itemType, const std::string& itemId) {
  Json record = Record(clock_, "resource");
  record["flow"] = ToString(flow);
  record["currency"] = currency;
  record["amount"] = amount;
  record["itemType"] = itemType;
  record["itemId"] = itemId;
  log_.Append(record);
}

void DesktopGameMetricsSdk::AddErrorEvent(eErrorSeverity severity, const std::string& message) {
  Json record = Record(clock_, "error");
  record["severity"] = ToString(severity);
  record["message"] = message;
  log_.Append(record);
}

// Both enumerations have a single value, so their arguments are ignored and fixed texts written. A
// new value in either needs a mapping here, or it would be logged as a rewarded video's reward.
void DesktopGameMetricsSdk::AddAdEvent(eAdAction, eAdType, const std::string& sdkName, const std::string& placement) {
  Json record = Record(clock_, "ad");
  record["action"] = "reward_received";
  record["adType"] = "rewarded_video";
  record["sdkName"] = sdkName;
  record["placement"] = placement;
  log_.Append(record);
}

// ---- mobile analytics ----

DesktopMobileAnalyticsSdk::DesktopMobileAnalyticsSdk(const std::filesystem::path& folder, WallClock clock)
    : log_(folder / "mobile.jsonl"), clock_(std::move(clock)) {}

bool DesktopMobileAnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  Json record = Record(clock_, "event");
  record["name"] = name;
  if (!parameters.empty()) record["parameters"] = Parameters(parameters);
  // Passes on the result of the append, which the other methods here drop because they return
  // nothing.
  return log_.Append(record);
}

void DesktopMobileAnalyticsSdk::SetCrashReportKey(const std::string& key, const std::string& value) {
  Json record = Record(clock_, "crash_key");
  record["key"] = key;
  record["value"] = value;
  log_.Append(record);
}

void DesktopMobileAnalyticsSdk::SetCollectionEnabled(bool enabled) {
  // The switch itself becomes a record; no flag is kept in the object.
  Json record = Record(clock_, "collection");
  record["enabled"] = enabled;
  log_.Append(record);
}

void DesktopMobileAnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  Json record = Record(clock_, "user_property");
  record["name"] = name;
  record["value"] = value;
  log_.Append(record);
}

void DesktopMobileAnalyticsSdk::SetUserId(const std::string& id) {
  Json record = Record(clock_, "user_id");
  record["id"] = id;
  log_.Append(record);
}

// ---- social network ----

DesktopSocialSdk::DesktopSocialSdk(const std::filesystem::path& folder, WallClock clock)
    : log_(folder / "social.jsonl"), clock_(std::move(clock)) {}

void DesktopSocialSdk::Init(std::function<void()> onInitialized) {
  // Set before the callback, which runs inside this call, so code in it already sees IsInitialized
  // as true. Unlike ActivateApp, this writes no record.
  initialized_ = true;
  if (onInitialized) onInitialized();
}

void DesktopSocialSdk::ActivateApp() { log_.Append(Record(clock_, "activate_app")); }

void DesktopSocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const std::vector<Parameter>& parameters) {
  Json record = Record(clock_, "app_event");
  record["name"] = name;
  if (valueToSum) record["valueToSum"] = *valueToSum;
  if (!parameters.empty()) record["parameters"] = Parameters(parameters);
  log_.Append(record);
}

// ---- install attribution ----

DesktopAttributionSdk::DesktopAttributionSdk(const std::filesystem::path& folder, WallClock clock)
    : log_(folder / "attribution.jsonl"), clock_(std::move(clock)) {}

void DesktopAttributionSdk::Init(const std::string& appKey, const std::string& appId, IConversionDataListener*) {
  // A desktop install has no attribution: no conversion data ever comes back.
  appKey_ = appKey;
  // Both keys stay in memory; the first record comes from Start or one of the setters.
  appId_ = appId;
}

void DesktopAttributionSdk::Start() {
  started_ = true;
  log_.Append(Record(clock_, "start"));
}

void DesktopAttributionSdk::SetCustomerUserId(const std::string& id) {
  Json record = Record(clock_, "customer_user_id");
  record["id"] = id;
  log_.Append(record);
}

void DesktopAttributionSdk::SetCurrencyCode(const std::string& code) {
  Json record = Record(clock_, "currency_code");
  record["code"] = code;
  log_.Append(record);
}

void DesktopAttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  Json record = Record(clock_, "event");
  record["name"] = name;
  // The map becomes a nested JSON object with its keys in sorted order.
  record["values"] = values;
  log_.Append(record);
}

void DesktopAttributionSdk::Log(const std::string& label, const std::string& text) {
  // Qualified because a plain Log inside this class names this method, not the engine's logger.
  engine::Log::Info("#Attribution# " + label + ": " + text);
}

// Flattens only the top level: {"a":"x","b":3,"c":{"d":1}} gives a = x, b = 3 and c = {"d":1} as
// text. A payload that isn't an object, such as an array or a bare number, gives an empty map.
std::map<std::string, std::string> DesktopAttributionSdk::ParseConversionData(const std::string& payload) {
  std::map<std::string, std::string> values;
  const auto parsed = json_limits::ParseOrDiscard<nlohmann::json>(payload);
  if (!parsed.is_object()) return values;
  // Strings are taken out directly because dump would keep their quotes and escapes; null becomes
  // the text null.
  for (const auto& [key, value] : parsed.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return values;
}

// The clock is copied into each of the four; moving it into one would leave the following ones
// with a moved-from clock. The folder can be shared because each service has its own file name in
// it.
DesktopAnalyticsSdks::DesktopAnalyticsSdks(const std::filesystem::path& folder, WallClock clock)
    : gameMetrics(folder, clock), mobile(folder, clock), social(folder, clock), attribution(folder, clock) {}

}  // namespace engine::analytics
