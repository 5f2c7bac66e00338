/*
 * Keeps waiting calls in one queue per priority and hands out the oldest call of the first
 * priority in priorityOrder that has any.
 */
#include "server/net/WebCallDefaultScheduler.h"

namespace zentaro::core::networking {

void WebCallDefaultScheduler::AddRequest(std::shared_ptr<CallBase> call) {
  if (!call) return;
  const ePriority priority = call->priority();
  queue[priority].push_back(std::move(call));
}

std::shared_ptr<CallBase> WebCallDefaultScheduler::GetNextCallToProcess() {
  for (const ePriority priority : priorityOrder) {
    auto it = queue.find(priority);
    // An emptied queue stays in the map, so it must be skipped like a missing one.
    if (it == queue.end() || it->second.empty()) continue;
    auto call = std::move(it->second.front());
    it->second.pop_front();
    return call;
  }
  return nullptr;
}

void WebCallDefaultScheduler::Clear() { queue.clear(); }

}  // namespace zentaro::core::networking
