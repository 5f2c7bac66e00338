#include "server/analytics/WebCallJsonEngineEventsHandler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/assertions/IAssertionSystem.h"
#include "server/errors/ErrorCodes.h"

namespace zentaro::core::networking {
namespace {

using analytics::DesignEvent;
using analytics::ErrorEvent;

std::vector<std::string> Categories(std::initializer_list<std::string> categories) { return categories; }

std::string Format(std::string format, const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string token = "{" + std::to_string(i) + "}";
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

std::string WebCallJsonEngineEventsHandler::CommandId(const std::string& command) {
  std::string id = command;
  std::replace(id.begin(), id.end(), '/', '_');
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (!id.empty() && id.front() == '_') id.erase(0, 1);
  return id;
}

std::string WebCallJsonEngineEventsHandler::ReplyWithoutSession(const std::string& reply) {
  try {
    auto json = nlohmann::ordered_json::parse(reply);
    if (!json.is_object() || !json.contains("session")) return reply;
    json.erase("session");
    return json.dump();
  } catch (const nlohmann::json::exception&) {
    // A broken reply: cut the value out of the text, up to its closing quote or the end.
    static const std::regex kSession(R"re(("session"\s*:\s*)"(?:[^"\\]|\\.)*"?)re");
    return std::regex_replace(reply, kSession, "$1\"\"");
  }
}

void WebCallJsonEngineEventsHandler::OnCallStarted(const CallStartedEvent& event) {
  if (!event.Call) return;
  analytics_.SendEvent(DesignEvent(CommandId(event.Call->command),
                                   {{"Sent", event.Call->ParametersWithoutSession().dump()}},
                                   Categories({"Server", "Calls", "Started"})));
}

void WebCallJsonEngineEventsHandler::OnCallSuccess(const CallSuccessEvent& event) {
  if (!event.Call) return;
  analytics_.SendEvent(DesignEvent(CommandId(event.Call->command), {{"Received", ReplyWithoutSession(event.Reply)}},
                                   Categories({"Server", "Calls", "Success"})));
}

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
  if (IsNoErrorCode(event.ErrorCode) || linkCode) return;
  assertions_.IsEqual(0, event.ErrorCode,
                      Format("Server call {0} failed with error {1}.", {event.Call->command, event.ErrorId}));
  const std::string commandId = CommandId(event.Call->command);
  analytics_.SendEvent(DesignEvent(ErrorCodesInverse::GetStringFromCode(event.ErrorCode, "Unknown"),
                                   {{"Received", ReplyWithoutSession(event.Reply)}},
                                   Categories({"Server", "Calls", "Server Failure", commandId})));
}

void WebCallJsonEngineEventsHandler::OnCallProxyError(const CallProxyErrorEvent& event) {
  if (!event.Call) return;
  assertions_.IsEqual(0, event.ErrorCode,
                      Format("Server call {0} failed due to proxy or ISP error.", {event.Call->command}));
  analytics_.SendEvent(DesignEvent("PROXY_ERROR", {{"Received", event.Reply}},
                                   Categories({"Server", "Calls", "Proxy Error", CommandId(event.Call->command)})));
}

}  // namespace zentaro::core::networking
