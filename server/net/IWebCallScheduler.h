#pragma once
#include <memory>

namespace zentaro::core::networking {

class CallBase;

class IWebCallScheduler {
 public:
  virtual ~IWebCallScheduler() = default;
  virtual void AddRequest(std::shared_ptr<CallBase> call) = 0;
  // The next call to send, or null.
  virtual std::shared_ptr<CallBase> GetNextCallToProcess() = 0;
  virtual void Clear() = 0;
};

}  // namespace zentaro::core::networking
