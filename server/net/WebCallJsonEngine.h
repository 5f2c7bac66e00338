#pragma once
// Sends queued calls one at a time as signed form posts, tries again on transport failures,
// reads each reply into its call and reports every step on the bus. Driven by Update(), once
// per frame, on the main thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "platform/di/Roles.h"
#include "platform/http/HttpClient.h"
#include "server/net/IWebCallEngine.h"

namespace zentaro::core::networking {

class CallBase;
class CoreServerSettings;
class ISecuritySigner;
class IWebCallScheduler;

class WebCallJsonEngine final : public IWebCallEngine, public engine::IInitializable, public engine::ITickable {
 public:
  static constexpr int kTries = 3;

  WebCallJsonEngine(IWebCallScheduler& scheduler, ISecuritySigner& signer, CoreServerSettings& settings,
                    IMessageBusGlobalSubscriber& bus, engine::http::IHttpClient& http);
  ~WebCallJsonEngine() override;
  WebCallJsonEngine(const WebCallJsonEngine&) = delete;
  WebCallJsonEngine& operator=(const WebCallJsonEngine&) = delete;

  void AddNewCall(std::shared_ptr<CallBase> call) override;
  void InitEngine() override;
  void Stop() override;

  // One frame of the send loop and of the exchanges in flight.
  void Update();

  // The scene's start and frame calls.
  void Initialize() override { InitEngine(); }
  void Tick(float) override { Update(); }

  static bool IsServerReplyError(const CallBase& call);
  static bool IsProxyError(std::string_view replyText);

 private:
  struct Exchange;

  void Dispatch(std::shared_ptr<CallBase> call);
  std::shared_ptr<Exchange> StartExchange(std::shared_ptr<CallBase> call);
  void FinishExchange(Exchange& exchange);
  void OnTransportFailure(const std::shared_ptr<CallBase>& call, const std::string& responseText);
  void OnReply(const std::shared_ptr<CallBase>& call, const std::string& reply);
  void OnUnreadableReply(const std::shared_ptr<CallBase>& call, const std::string& reply, const std::string& what);
  void OnClientError(const std::shared_ptr<CallBase>& call, const std::string& reply, const std::string& what);
  void Drop(Exchange& exchange);

  IWebCallScheduler& scheduler_;
  ISecuritySigner& signer_;
  CoreServerSettings& settings_;
  IMessageBusGlobalSubscriber& bus_;
  engine::http::IHttpClient& http_;
  bool running_ = false;
  std::shared_ptr<Exchange> current_;
  std::vector<std::shared_ptr<Exchange>> immediate_;
};

}  // namespace zentaro::core::networking
