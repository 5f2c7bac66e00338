#pragma once
// Turns the call engine's events into analytics: a design event for every step of every call,
// an error event for replies the client could not process, and assertions for unexpected
// server errors.
#include <string>

#include "platform/di/Roles.h"
#include "server/net/WebCallEvents.h"

namespace zentaro::core {
class IAssertionSystem;
namespace analytics {
class IAnalyticsProvider;
}
}  // namespace zentaro::core

namespace zentaro::core::networking {

class IWebCallEngineEventsHandler {
 public:
  virtual ~IWebCallEngineEventsHandler() = default;
  virtual void OnCallStarted(const CallStartedEvent& event) = 0;
  virtual void OnCallSuccess(const CallSuccessEvent& event) = 0;
  virtual void OnCallClientError(const CallClientErrorEvent& event) = 0;
  virtual void OnCallServerError(const CallServerErrorEvent& event) = 0;
};

class WebCallJsonEngineEventsHandler : public IWebCallEngineEventsHandler,
                                       public engine::IInitializable,
                                       public engine::IDisposable {
 public:
  WebCallJsonEngineEventsHandler(IMessageBusGlobalSubscriber& bus, analytics::IAnalyticsProvider& analyticsProvider,
                                 IAssertionSystem& assertionSystem);

  // Joins and leaves the global bus for the five call events.
  void Initialize() override;
  void Dispose() override;

  void OnCallStarted(const CallStartedEvent& event) override;
  void OnCallSuccess(const CallSuccessEvent& event) override;
  void OnCallClientError(const CallClientErrorEvent& event) override;
  void OnCallServerError(const CallServerErrorEvent& event) override;
  void OnCallProxyError(const CallProxyErrorEvent& event);

  // "/Spin/Launch" gives SPIN_LAUNCH.
  static std::string CommandId(const std::string& command);
  // The reply text with the value of a "session" member left out.
  static std::string ReplyWithoutSession(const std::string& reply);
  // The same for a text that is not JSON (or nested too deep to read).
  static std::string TextWithoutSession(const std::string& reply);
  static std::string TextWithoutKey(const std::string& reply, std::string_view key);

 private:
  IMessageBusGlobalSubscriber& bus_;
  analytics::IAnalyticsProvider& analytics_;
  IAssertionSystem& assertions_;
};

}  // namespace zentaro::core::networking
