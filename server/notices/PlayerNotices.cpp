/*
 * Queues notices in order of arrival, logs each new one and raises the version when the queue
 * really changes.
 */
#include "server/notices/PlayerNotices.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace zentaro::core::networking {

void PlayerNotices::Add(PlayerNotice notice) {
  if (std::find(waiting_.begin(), waiting_.end(), notice) != waiting_.end()) return;
  std::string said = notice.key;
  for (const std::string& argument : notice.arguments) said += " " + argument;
  engine::Log::Info("#UI# The player is told: " + said);
  waiting_.push_back(std::move(notice));
  ++version_;
}

void PlayerNotices::Dismiss() {
  // Closing an empty queue leaves the version alone, so views don't redraw.
  if (waiting_.empty()) return;
  waiting_.clear();
  ++version_;
}

}  // namespace zentaro::core::networking
