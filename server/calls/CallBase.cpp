/*
 * Carries one server call from its parameters to its single ending. Call adds the standard
 * parameters, stores the callbacks and hands the call to the engine. PopulateFromReply writes a
 * reply into the fields that were registered by name, and ProcessResult then picks the success or
 * the failure path from result. The services are optional pointers, tested before use. Reports are
 * built from a filtered copy of callParameters, so the parameters to be sent stay whole.
 */
#include "server/calls/CallBase.h"

#include <charconv>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/bus/Messages.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "server/errors/ErrorCodes.h"
#include "server/net/IWebCallEngine.h"
#include "server/net/WebCallEvents.h"
#include "server/settings/CoreServerSettings.h"
#include "server/time/ServerTimeController.h"

namespace zentaro::core::networking {
namespace {

// The shortest text that reads back as the same float, so 1.1f goes out as 1.1.
double ShortestDouble(float value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return value;
  // to_chars writes no terminating zero, so the text is cut at end. Widening 1.1f directly would
  // give about 1.1000000238 instead of 1.1.
  return std::stod(std::string(buffer, end));
}

// The session and the user's login keys never leave the call in reports.
constexpr const char* kUnreportedParameters[] = {"session", "id_user", "idUser", "install_secret"};

// A string is taken as it is, because dump would put quotes around it; a number 5 becomes "5" and
// true becomes "true". The replace handler keeps dump from throwing on bytes that are not UTF-8.
std::string ValueText(const nlohmann::ordered_json& value) {
  return value.is_string() ? value.get<std::string>()
                           : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

// The bindings hold references to this object's own members, which stay valid because a call can't
// be copied. Derived constructors add theirs to the same map, where a repeated name replaces the
// earlier binding.
CallBase::CallBase(const CallServices& services) : services_(services) {
  ReplyField("result", result);
  ReplyField("errorCode", errorCode);
}

void CallBase::AddParameter(const std::string& name, const std::string& value) { callParameters[name] = value; }
// Without this overload a string literal would go to the bool one, since pointer to bool is a
// built-in conversion and wins over building a std::string.
void CallBase::AddParameter(const std::string& name, const char* value) { callParameters[name] = std::string(value); }
void CallBase::AddParameter(const std::string& name, bool value) { callParameters[name] = value; }
void CallBase::AddParameter(const std::string& name, int32_t value) { callParameters[name] = value; }
void CallBase::AddParameter(const std::string& name, float value) { callParameters[name] = ShortestDouble(value); }
void CallBase::AddParameter(const std::string& name, const std::vector<std::string>& value) {
  callParameters[name] = value;
}

void CallBase::SetSessionParameter() {
  AddParameter("session", services_.serverSettings ? services_.serverSettings->session() : std::string());
}

void CallBase::Call(CallAction onOk, CallAction onFail) {
  AddParameter("version", services_.appVersion);
  AddParameter("protocol_version", int32_t{2});
  AddParameter("os", "ANDROID");
  AddParameter("time_zone_diff",
               int32_t{services_.serverTime ? services_.serverTime->GetHoursDifferenceWithServer() : 0});
  // Made once: the engine's tries send the same parameters, so every try names one call.
  if (changesState_ && !callParameters.contains(kCallIdParameter)) {
    // An id already among the parameters is kept. When no random bytes are to be had the call
    // still goes out, only without an id.
    if (std::string id = engine::crypto::RandomHex(16); !id.empty()) {
      AddParameter(kCallIdParameter, id);
    } else {
      engine::Log::Error("#networking# Call " + command + " goes out without an id: no random bytes");
    }
  }
  // The callbacks must be in place before the branch below, which can run onFail before Call
  // returns.
  actionOnOk_ = std::move(onOk);
  actionOnFail_ = std::move(onFail);
  if (services_.listener) services_.listener->OnServerCallStart(*this);
  // Gives null for a call that no shared_ptr owns, where shared_from_this would throw.
  auto self = weak_from_this().lock();
  if (!services_.engine || !self) {
    // Only a call made outside the factory gets here; it can't be sent, but it still ends.
    engine::Log::Error("#networking# Call " + command + " has no engine to run it");
    result = 0;
    errorCode = ErrorCodes::ConnectionError;
    ProcessResult();
    return;
  }
  services_.engine->AddNewCall(std::move(self));
}

// The session is read at the start, not at creation, so a call made before a login and started
// after it sends the new session. It must be set before the base hands the call to the engine.
void CallSessionBinded::Call(CallAction onOk, CallAction onFail) {
  SetSessionParameter();
  CallBase::Call(std::move(onOk), std::move(onFail));
}

// Ends the call once: after that terminated_ makes another run return at once. A result of 1 takes
// the success path; any other value, 0 as well as 2, is reported and takes the failure path.
void CallBase::ProcessResult() {
  if (terminated_) return;
  if (result == static_cast<int32_t>(eResult::RESULT_OK)) {
    OnTerminatedOk();
    return;
  }
  // Building or sending the report may throw; the catch keeps that from skipping OnTerminatedFail
  // below.
  try {
    const std::string parameters = ParametersTextWithoutSession();
    if (errorCode == ErrorCodes::ResultSessionAnotherDevice) {
      if (services_.bus) services_.bus->Notify(OnCallAnotherDeviceError(shared_from_this()));
      if (services_.analytics) {
        services_.analytics->SendEvent(analytics::ErrorEvent(
            "RESULT 2 ANOTHER DEVICE SESSION", analytics::ErrorEvent::ESeverity::Warning, parameters));
      }
    } else if (services_.analytics) {
      services_.analytics->SendEvent(analytics::ErrorEvent("RESULT 2 ON CALL " + command,
                                                           analytics::ErrorEvent::ESeverity::Warning, parameters));
    }
  } catch (const std::exception& e) {
    engine::Log::Exception("#networking# Reporting the failure of " + command + " failed: " + e.what());
  }
  // Even a session taken over by another device ends in the failure callback, so a screen
  // waiting for this call under the loading popup is never left locked.
  OnTerminatedFail();
  // A session the server no longer knows (it expired while the game was idle) is mended by a
  // new login, which a restart does; nothing else could answer the calls that follow.
  if (errorCode == ErrorCodes::ResultSessionNotFound && services_.bus) {
    engine::Log::Warning("#networking# The session of " + command + " is no longer known; logging in again");
    // Sent last, after the listener and the caller's callback, so whatever reacts to the event
    // meets a call that has already ended.
    services_.bus->Notify(SyncErrorEvent(errorCode));
  }
}

// terminated_ is set before anyone is told, so a ProcessResult run from a handler or callback does
// nothing. With a bus present the call must be owned by a shared_ptr, or shared_from_this throws.
void CallBase::OnTerminatedOk() {
  terminated_ = true;
  if (services_.bus) services_.bus->Notify(OnCallBaseOk(shared_from_this()));
  if (services_.listener) services_.listener->OnServerCallFinished(*this, true);
  // Both callbacks leave the call before one runs, so a callback that captured the call's own
  // shared_ptr doesn't keep it alive in a cycle.
  auto onOk = std::move(actionOnOk_);
  actionOnFail_ = nullptr;
  if (onOk) onOk(*this);
}

void CallBase::OnTerminatedFail() {
  terminated_ = true;
  if (services_.listener) services_.listener->OnServerCallFinished(*this, false);
  auto onFail = std::move(actionOnFail_);
  actionOnOk_ = nullptr;
  if (onFail) onFail(*this);
}

// Only the callbacks go: terminated_ is untouched, so a later ProcessResult still tells the bus
// and the listener.
void CallBase::Abandon() {
  actionOnOk_ = nullptr;
  actionOnFail_ = nullptr;
}

// An unset record leaves the member unregistered, and PopulateFromReply then passes over it.
void CallBase::ReplyRecord(const std::string& name, const SharedRecordPopulate& populate) {
  if (!populate) return;
  replyFields_[name] = [name, populate](const nlohmann::ordered_json& value) {
    if (!populate(value.dump())) {
      throw nlohmann::json::other_error::create(501, "the reply member " + name + " doesn't fit its record", &value);
    }
  };
}

// Members are handled in the order of the reply. With {"result":1,"other":5}, result becomes 1 and
// "other", if no field has that name, is skipped.
void CallBase::PopulateFromReply(const nlohmann::ordered_json& reply) {
  if (!reply.is_object()) throw nlohmann::json::type_error::create(302, "the reply is not a JSON object", &reply);
  for (const auto& [name, value] : reply.items()) {
    if (const auto field = replyFields_.find(name); field != replyFields_.end()) field->second(value);
  }
}

nlohmann::ordered_json CallBase::ParametersWithoutSession() const {
  nlohmann::ordered_json parameters = callParameters;
  for (const char* key : kUnreportedParameters) parameters.erase(key);
  return parameters;
}

std::string CallBase::ParametersTextForReports() const {
  return ParametersWithoutSession().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Parameters {"id":"a","count":5} give {"id":"a","count":"5"}.
std::string CallBase::ParametersTextWithoutSession() const {
  nlohmann::ordered_json text = nlohmann::ordered_json::object();
  // Held in a named local because items() refers to its object; looping over a temporary's items
  // could leave that reference dangling.
  const nlohmann::ordered_json parameters = ParametersWithoutSession();
  for (const auto& [name, value] : parameters.items()) text[name] = ValueText(value);
  return text.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace zentaro::core::networking
