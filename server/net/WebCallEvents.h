#pragma once
// What the call engine and the call base report about each call. They travel on the message
// bus, where the call analytics pick them up.
#include <memory>
#include <string>

#include "kernel/bus/MessageBus.h"
#include "server/calls/CallBase.h"

namespace zentaro::core::networking {

struct CallStartedEvent : IMessageBusEvent {
  explicit CallStartedEvent(std::shared_ptr<CallBase> call) : Call(std::move(call)) {}
  std::shared_ptr<CallBase> Call;
};

struct CallSuccessEvent : IMessageBusEvent {
  CallSuccessEvent(std::shared_ptr<CallBase> call, std::string reply) : Call(std::move(call)), Reply(std::move(reply)) {}
  std::shared_ptr<CallBase> Call;
  std::string Reply;
};

struct CallServerErrorEvent : IMessageBusEvent {
  CallServerErrorEvent(std::shared_ptr<CallBase> call, std::string errorId, int errorCode, std::string reply)
      : Call(std::move(call)), ErrorId(std::move(errorId)), ErrorCode(errorCode), Reply(std::move(reply)) {}
  std::shared_ptr<CallBase> Call;
  std::string ErrorId;  // the code as decimal text
  int ErrorCode;
  std::string Reply;
};

struct CallClientErrorEvent : IMessageBusEvent {
  CallClientErrorEvent(std::string exception, std::shared_ptr<CallBase> call, std::string reply)
      : Exception(std::move(exception)), Call(std::move(call)), Reply(std::move(reply)) {}
  std::string Exception;  // what was thrown
  std::shared_ptr<CallBase> Call;
  std::string Reply;
};

// A proxy or provider page came back instead of the server's reply.
struct CallProxyErrorEvent : IMessageBusEvent {
  explicit CallProxyErrorEvent(std::shared_ptr<CallBase> call) : Call(std::move(call)) {}
  std::shared_ptr<CallBase> Call;
  std::string ErrorId = "PROXY_ERROR";
  int ErrorCode = 4;  // the connection-error code, not the proxy one
  std::string Reply = "Your ISP or proxy is blocking the connection to the game servers.";
};

}  // namespace zentaro::core::networking
