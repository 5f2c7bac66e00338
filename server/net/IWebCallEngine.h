#pragma once
#include <memory>

namespace zentaro::core::networking {

class CallBase;

// The transport of every server call: queues started calls and sends one at a time.
class IWebCallEngine {
 public:
  virtual ~IWebCallEngine() = default;
  virtual void AddNewCall(std::shared_ptr<CallBase> call) = 0;
  virtual void InitEngine() = 0;
  virtual void Stop() = 0;
};

}  // namespace zentaro::core::networking
