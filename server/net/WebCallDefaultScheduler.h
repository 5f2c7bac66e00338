#pragma once
#include <deque>
#include <map>
#include <vector>

#include "server/calls/CallBase.h"
#include "server/net/IWebCallScheduler.h"

namespace zentaro::core::networking {

// First in, first out per priority; urgent calls before normal ones.
class WebCallDefaultScheduler final : public IWebCallScheduler {
 public:
  void AddRequest(std::shared_ptr<CallBase> call) override;
  std::shared_ptr<CallBase> GetNextCallToProcess() override;
  void Clear() override;

 private:
  std::map<ePriority, std::deque<std::shared_ptr<CallBase>>> queue;
  // Calls of PRIORITY_NOW never reach the scheduler.
  const std::vector<ePriority> priorityOrder{ePriority::PRIORITY_URGENT, ePriority::PRIORITY_NORMAL};
};

}  // namespace zentaro::core::networking
