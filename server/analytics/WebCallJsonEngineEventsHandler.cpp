/*
 * Turns the events the call engine puts on the global bus into analytics events and assertions. It
 * reacts only between Initialize and Dispose, and a handler ignores an event that carries no call.
 * The replies of successful calls, client errors and server errors first pass through
 * ReplyWithoutSession, which edits the parsed JSON or, when the text can't be parsed, cuts the
 * values out of the raw text. CommandId gives the calls uniform names, used as an event's name or
 * as its last category.
 */
#include "server/analytics/WebCallJsonEngineEventsHandler.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/assertions/IAssertionSystem.h"
#include "platform/json/JsonLimits.h"
#include "server/errors/ErrorCodes.h"

namespace zentaro::core::networking {
namespace {

using analytics::DesignEvent;
using analytics::ErrorEvent;

std::vector<std::string> Categories(std::initializer_list<std::string> categories) { return categories; }

// Puts argument 0 in place of "{0}", argument 1 in place of "{1}" and so on, at each occurrence.
// "Call {0}: {1}" with "a" and "b" gives "Call a: b".
std::string Format(std::string format, const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string token = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted text, so an argument that contains its own token
    // doesn't cause an endless loop.
    for (size_t at = format.find(token); at != std::string::npos; at = format.find(token, at + arguments[i].size())) {
      format.replace(at, token.size(), arguments[i]);
    }
  }
  return format;
}

}  // namespace

using Handler = WebCallJsonEngineEventsHandler;

Handler::WebCallJsonEngineEventsHandler(IMessageBusGlobalSubscriber& bus,
                                        analytics::IAnalyticsProvider& analyticsProvider,
                                        IAssertionSystem& assertionSystem)
    : bus_(bus), analytics_(analyticsProvider), assertions_(assertionSystem) {}

// The handlers are registered with a bare this, so Dispose must run before the object goes away. A
// handler added here needs its counterpart there.
void Handler::Initialize() {
  bus_.SubscribeToGlobalBus<&Handler::OnCallStarted>(this);
  bus_.SubscribeToGlobalBus<&Handler::OnCallSuccess>(this);
  bus_.SubscribeToGlobalBus<&Handler::OnCallServerError>(this);
  bus_.SubscribeToGlobalBus<&Handler::OnCallClientError>(this);
  bus_.SubscribeToGlobalBus<&Handler::OnCallProxyError>(this);
}

void Handler::Dispose() {
  bus_.UnSubscribeFromGlobalBus<&Handler::OnCallStarted>(this);
  bus_.UnSubscribeFromGlobalBus<&Handler::OnCallSuccess>(this);
  bus_.UnSubscribeFromGlobalBus<&Handler::OnCallServerError>(this);
  bus_.UnSubscribeFromGlobalBus<&Handler::OnCallClientError>(this);
  bus_.UnSubscribeFromGlobalBus<&Handler::OnCallProxyError>(this);
}

// "/user/login" becomes "_user_login", then "_USER_LOGIN" and finally "USER_LOGIN". Only one
// leading underscore is dropped, and an empty command stays empty.
std::string WebCallJsonEngineEventsHandler::CommandId(const std::string& command) {
  std::string id = command;
  std::replace(id.begin(), id.end(), '/', '_');
  // The lambda takes an unsigned char because toupper is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (!id.empty() && id.front() == '_') id.erase(0, 1);
  return id;
}

std::string WebCallJsonEngineEventsHandler::ReplyWithoutSession(const std::string& reply) {
  // The ordered type keeps the members in the order the server sent them when the reply is written
  // out again.
  nlohmann::ordered_json json;
  std::string error;
  if (engine::json_limits::Parse(reply, json, error)) {
    // A reply that is valid JSON but no object, such as a list, has no top-level members to remove
    // and is returned as it came.
    if (!json.is_object()) return reply;
    // The session, the install secret and the user id (the login key) stay out of analytics.
    bool changed = json.erase("session") + json.erase("install_secret") > 0;
    // The erase stands left of the "or" on purpose: the other way round it would be skipped
    // whenever a top-level member had already been removed.
    if (auto player = json.find("player"); player != json.end() && player->is_object())
      changed = player->erase("id_user") > 0 || changed;
    // With nothing removed the original text is returned, spacing included; dump would write it in
    // compact form.
    return changed ? json.dump() : reply;
  }
  return TextWithoutSession(reply);
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The end of a quoted value starting at `at` (its opening quote): past the closing quote, or
// where an escape stops it (the text's end, or a line break, which an escape cannot take).
size_t QuotedValueEnd(const std::string& text, size_t at) {
  // The result never exceeds the text's length, which the caller relies on when it copies the rest
  // from there.
  size_t i = at + 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') return i + 1;
    // An escape is skipped as a pair, so the quote in \" doesn't end the value. The check before
    // it makes sure the second character exists.
    if (c == '\\') {
      if (i + 1 >= text.size() || text[i + 1] == '\n' || text[i + 1] == '\r') return i;
      i += 2;
    } else {
      ++i;
    }
  }
  return i;
}

}  // namespace

// A broken reply: every "session" value (and the install secret and the user id) is cut out
// of the text, up to its closing quote or the end. One pass per key without backtracking,
// whatever the length of the value.
std::string WebCallJsonEngineEventsHandler::TextWithoutSession(const std::string& reply) {
  std::string text = reply;
  // Each pass works on the output of the one before, so the last result lacks the values of all
  // three keys.
  for (std::string_view key : {"\"session\"", "\"install_secret\"", "\"id_user\""}) text = TextWithoutKey(text, key);
  return text;
}

// Cutting "session" from {"session":"ab","x":1 gives {"session":"","x":1 with the key kept and its
// value emptied. The text is copied in stretches between the cut values.
std::string WebCallJsonEngineEventsHandler::TextWithoutKey(const std::string& reply, std::string_view kKey) {
  std::string out;
  out.reserve(reply.size());
  // Marks the start of the input that hasn't been written to the output yet; it moves only when a
  // value is cut.
  size_t copied = 0;
  for (size_t at = reply.find(kKey); at != std::string::npos; at = reply.find(kKey, at)) {
    size_t i = at + kKey.size();
    while (i < reply.size() && IsSpace(reply[i])) ++i;
    // The name without a colon after it isn't a key, for example when it appears as a value. The
    // search moves on by one character and copies nothing yet, since the next stretch will include
    // this part.
    if (i >= reply.size() || reply[i] != ':') {
      ++at;
      continue;
    }
    ++i;
    while (i < reply.size() && IsSpace(reply[i])) ++i;
    if (i >= reply.size() || reply[i] != '"') {
      ++at;
      continue;
    }
    // Copies up to the opening quote, which is left out because the empty pair of quotes replaces
    // the whole value.
    out.append(reply, copied, i - copied);
    out += "\"\"";
    copied = QuotedValueEnd(reply, i);
    // The search resumes behind the cut value, so key names inside it aren't examined.
    at = copied;
  }
  // Adds what follows the last cut, or the whole reply when nothing was cut.
  out.append(reply, copied, std::string::npos);
  return out;
}

void WebCallJsonEngineEventsHandler::OnCallStarted(const CallStartedEvent& event) {
  if (!event.Call) return;
  analytics_.SendEvent(DesignEvent(CommandId(event.Call->command),
                                   {{"Sent", event.Call->ParametersTextForReports()}},
                                   Categories({"Server", "Calls", "Started"})));
}

void WebCallJsonEngineEventsHandler::OnCallSuccess(const CallSuccessEvent& event) {
  if (!event.Call) return;
  analytics_.SendEvent(DesignEvent(CommandId(event.Call->command), {{"Received", ReplyWithoutSession(event.Reply)}},
                                   Categories({"Server", "Calls", "Success"})));
}

// Sends two events: a critical error with the exception text, and a design event that files the
// reply beside those of the other outcomes. The reply is cleaned once for both.
void WebCallJsonEngineEventsHandler::OnCallClientError(const CallClientErrorEvent& event) {
  if (!event.Call) return;
  const std::string reply = ReplyWithoutSession(event.Reply);
  // There is no stack trace to give in this build; its line stays empty.
  analytics_.SendEvent(ErrorEvent(
      "CLIENT_ERROR_" + event.Call->command, ErrorEvent::ESeverity::Critical,
      Format("Client failed to process reply for call {0}.\nException:{1}\nStack Trace:\n{2}\nReply:\n{3}",
             {event.Call->command, event.Exception, "", reply})));
  analytics_.SendEvent(DesignEvent(CommandId(event.Call->command), {{"Received", reply}},
                                   Categories({"Server", "Calls", "Client Critical Failure"})));
}

void WebCallJsonEngineEventsHandler::OnCallServerError(const CallServerErrorEvent& event) {
  if (!event.Call) return;
  // The account-link check expects the social-network link codes.
  const bool linkCode = event.ErrorCode >= ErrorCodes::SocialNetworkLinkNone &&
                        event.ErrorCode <= ErrorCodes::SocialNetworkLinkDoesNotExist;
  // Expected codes end here, with neither an assertion nor an analytics event.
  if (IsNoErrorCode(event.ErrorCode) || linkCode) return;
  // Comparing with 0 makes any other code a failed assertion that carries the message.
  assertions_.IsEqual(0, event.ErrorCode,
                      Format("Server call {0} failed with error {1}.", {event.Call->command, event.ErrorId}));
  const std::string commandId = CommandId(event.Call->command);
  // Here the error's name is the event's name and the command moves to the last category, so
  // failures group by error first. A code without a known name is sent as "Unknown".
  analytics_.SendEvent(DesignEvent(ErrorCodesInverse::GetStringFromCode(event.ErrorCode, "Unknown"),
                                   {{"Received", ReplyWithoutSession(event.Reply)}},
                                   Categories({"Server", "Calls", "Server Failure", commandId})));
}

// No code is exempt here, unlike with server errors, and the event's name is fixed; the command
// shows in the last category.
void WebCallJsonEngineEventsHandler::OnCallProxyError(const CallProxyErrorEvent& event) {
  if (!event.Call) return;
  assertions_.IsEqual(0, event.ErrorCode,
                      Format("Server call {0} failed due to proxy or ISP error.", {event.Call->command}));
  analytics_.SendEvent(DesignEvent("PROXY_ERROR", {{"Received", event.Reply}},
                                   Categories({"Server", "Calls", "Proxy Error", CommandId(event.Call->command)})));
}

}  // namespace zentaro::core::networking
