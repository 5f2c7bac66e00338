/*
 * Makes numbered reminders from the loop index in a developer build, timed by the local push
 * system's own clock.
 */
#include "devtools/notifications/TestNotificationGenerator.h"

#include <string>

#include "platform/system/BuildKind.h"

namespace zentaro::game::test {

using core::notifications::PendingNotification;

std::optional<std::vector<PendingNotification>> TestNotificationGenerator::GenerateNotifications() {
  std::vector<PendingNotification> pending;
  // Returns an empty list rather than no value, which would stop the generators after this one
  // from being asked.
  if (!engine::IsDeveloperBuild() || !LocalPushSystem()) return pending;
  for (int i = 0; i < kNotifications; ++i) {
    const std::string n = std::to_string(i);
    // Counting from i + 1 keeps the first reminder from being due at once.
    pending.emplace_back("TITLE_" + n, "SUBTITLE_" + n, "DESCRIPTION_" + n, "TEST_" + n, (i + 1) * kSecondsApart, -1,
                         false, "IMAGEURL_" + n, LocalPushSystem()->Clock());
  }
  return pending;
}

void RegisterTestNotificationComponents(engine::ComponentRegistry& registry) {
  registry.Register<TestNotificationGenerator>("TestNotificationGenerator");
}

}  // namespace zentaro::game::test
