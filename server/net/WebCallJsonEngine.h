#pragma once
// Sends queued calls one at a time as signed form posts, tries again on transport failures,
// reads each reply into its call and reports every step on the bus. Driven by Update(), once
// per frame, on the main thread. Each try is bounded in real time (the settings' request
// time-out, on the given clock), so a server that never answers fails the call after its
// three tries instead of holding it; which try is waiting is told for the player to see.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/base/ConnectionStatus.h"
#include "kernel/bus/MessageBus.h"
#include "platform/di/Roles.h"
#include "platform/http/HttpClient.h"
#include "platform/time/Clock.h"
#include "server/net/IWebCallEngine.h"

namespace zentaro::core::networking {

class CallBase;
class CoreServerSettings;
class ISecuritySigner;
class IWebCallScheduler;

class WebCallJsonEngine final : public IWebCallEngine,
                                public IServerConnectionStatus,
                                public engine::IInitializable,
                                public engine::ITickable {
 public:
  static constexpr int kTries = 3;

  // Without a clock the steady clock measures the tries.
  WebCallJsonEngine(IWebCallScheduler& scheduler, ISecuritySigner& signer, CoreServerSettings& settings,
                    IMessageBusGlobalSubscriber& bus, engine::http::IHttpClient& http,
                    const engine::IClock* clock = nullptr);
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

  int WaitingTry() const override { return waitingTry_; }
  int Tries() const override { return kTries; }

  static bool IsServerReplyError(const CallBase& call);
  static bool IsProxyError(std::string_view replyText);

 private:
  struct Exchange;

  void Dispatch(std::shared_ptr<CallBase> call);
  void ExpireIfLate(Exchange& exchange);
  std::shared_ptr<Exchange> StartExchange(std::shared_ptr<CallBase> call);
  void FinishExchange(Exchange& exchange);
  void OnTransportFailure(const std::shared_ptr<CallBase>& call, const engine::http::Response& response);
  void OnReply(const std::shared_ptr<CallBase>& call, const engine::http::Response& response);
  void OnUnreadableReply(const std::shared_ptr<CallBase>& call, const engine::http::Response& response,
                         const std::string& what);
  void OnClientError(const std::shared_ptr<CallBase>& call, const std::string& reply, const std::string& what);
  void Drop(Exchange& exchange);

  IWebCallScheduler& scheduler_;
  ISecuritySigner& signer_;
  CoreServerSettings& settings_;
  IMessageBusGlobalSubscriber& bus_;
  engine::http::IHttpClient& http_;
  engine::SteadyClock steadyClock_;
  const engine::IClock* clock_;
  bool running_ = false;
  int waitingTry_ = 0;
  std::shared_ptr<Exchange> current_;
  std::vector<std::shared_ptr<Exchange>> immediate_;
};

}  // namespace zentaro::core::networking
