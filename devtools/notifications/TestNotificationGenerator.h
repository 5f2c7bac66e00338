#pragma once
// Two reminders of its own, due 5 and 10 seconds after each generation, to see the local
// notifications reach the device. Inert (no reminders) in a release build.
#include <optional>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "services/notifications/LocalPushNotifications.h"

namespace zentaro::game::test {

class TestNotificationGenerator final : public core::notifications::LocalPushNotificationGenerator {
 public:
  static constexpr int kNotifications = 2;
  static constexpr double kSecondsApart = 5;

  // Always an array, so the generators after this one are asked too.
  std::optional<std::vector<core::notifications::PendingNotification>> GenerateNotifications() override;
};

// "TestNotificationGenerator".
void RegisterTestNotificationComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::game::test
