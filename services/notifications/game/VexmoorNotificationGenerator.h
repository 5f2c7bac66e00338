#pragma once
// The game's own reminder: when the player leaves while zones are being built, the end of the
// build that finishes soonest, when more than a minute of it is left.
#include <optional>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/scene/ComponentRegistry.h"
#include "services/notifications/LocalPushNotifications.h"

namespace zentaro::zones {
class IZonesSystem;
}

namespace zentaro::vexmoor::notifications {

class VexmoorNotificationGenerator final : public core::notifications::LocalPushNotificationGenerator {
 public:
  static constexpr const char* BUILD_FINISHED_NOTIFICATION = "ZONE_BUILDING_ENDED";
  static constexpr float MIN_NOTIFICATION_TIME = 60.0f;

  // Keeps the scene's container, where the zones are looked up at every generation.
  void Inject(engine::Injector& injector) override;
  // For tests and code-built scenes.
  void SetContainer(engine::DiContainer* container) { container_ = container; }

  // Always an array, so the generators after this one are asked too.
  std::optional<std::vector<core::notifications::PendingNotification>> GenerateNotifications() override;

 private:
  void AddZoneBuildingNotification(zentaro::zones::IZonesSystem& zones);
  core::notifications::PendingNotification MakeNotification(const std::string& key, double seconds,
                                                             const std::string& trackingType,
                                                             const std::string& imageUrl) const;

  engine::DiContainer* container_ = nullptr;
  std::vector<core::notifications::PendingNotification> pendingNotifications;
};

// The module's installers bind nothing and no installer of the game installs them: the
// generator reaches the service through its own injection.
class NotificationsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class NotificationsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class NotificationsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class NotificationsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "VexmoorNotificationGenerator".
void RegisterGameNotificationComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::notifications
