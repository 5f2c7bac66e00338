#pragma once
// What the call engine and the call base report about each call. They travel on the message
// bus, where the call analytics pick them up.
#include <memory>
#include <string>

#include "server/calls/CallBase.h"

namespace zentaro::core::networking {

struct CallStartedEvent {
  std::shared_ptr<CallBase> Call;
};
struct CallSuccessEvent {
  std::shared_ptr<CallBase> Call;
  std::string Reply;
};
struct CallServerErrorEvent {
  std::shared_ptr<CallBase> Call;
  std::string ErrorId;
  int ErrorCode = 0;
  std::string Reply;
};
struct CallClientErrorEvent {
  std::string Exception;  // what was thrown
  std::shared_ptr<CallBase> Call;
  std::string Reply;
};
struct CallProxyErrorEvent {
  std::shared_ptr<CallBase> Call;
  std::string ErrorId = "PROXY_ERROR";
  int ErrorCode = 4;
  std::string Reply = "Your ISP or proxy is blocking the connection to the game servers.";
};

// Where the call base and the engine post their events: the global message bus in the game.
class ICallEventsBus {
 public:
  virtual ~ICallEventsBus() = default;
  virtual void Notify(const OnCallBaseOk& message) = 0;
  virtual void Notify(const OnCallAnotherDeviceError& message) = 0;
  virtual void Notify(const CallStartedEvent& message) = 0;
  virtual void Notify(const CallSuccessEvent& message) = 0;
  virtual void Notify(const CallServerErrorEvent& message) = 0;
  virtual void Notify(const CallClientErrorEvent& message) = 0;
  virtual void Notify(const CallProxyErrorEvent& message) = 0;
};

}  // namespace zentaro::core::networking
