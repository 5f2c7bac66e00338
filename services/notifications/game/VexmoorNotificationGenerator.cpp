/*
 * Turns the zones under construction into at most one reminder per collection. Each request looks
 * the zones up in the container, picks the build that ends first among those long enough, and
 * wraps it in localized texts with the push service's clock. Injection therefore comes before any
 * collection: it supplies the container here and, through the base class, the link to the service.
 * The rest installs the module's installers and registers the component.
 */
#include "services/notifications/game/VexmoorNotificationGenerator.h"

#include <algorithm>

#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/zone/Zone.h"

namespace zentaro::vexmoor::notifications {

using core::notifications::PendingNotification;

namespace {

// A zone without a build counts as 0 seconds, so the filter below drops it without a separate null
// check.
float RemainingBuildTime(const zentaro::zones::ZoneController& zone) {
  return zone.Build() ? zone.Build()->RemainingTime() : 0.0f;
}

}  // namespace

// The base call must stay: it is what connects this generator to the push service.
void VexmoorNotificationGenerator::Inject(engine::Injector& injector) {
  container_ = &injector.Container();
  LocalPushNotificationGenerator::Inject(injector);
}

std::optional<std::vector<PendingNotification>> VexmoorNotificationGenerator::GenerateNotifications() {
  // The list is a member that outlives the call, so reminders from the previous collection would
  // come back if it were not emptied.
  pendingNotifications.clear();
  // Without its scene's zones there is nothing to remind of; the others are still asked.
  if (auto* zones = container_ ? container_->TryResolve<zentaro::zones::IZonesSystem>() : nullptr)
    AddZoneBuildingNotification(*zones);
  return pendingNotifications;
}

void VexmoorNotificationGenerator::AddZoneBuildingNotification(zentaro::zones::IZonesSystem& zones) {
  std::vector<zentaro::zones::ZoneController*> building = zones.Find(
      [](const zentaro::zones::ZoneController& zone) { return RemainingBuildTime(zone) > MIN_NOTIFICATION_TIME; });
  // With 45, 300 and 90 seconds left, the filter has already dropped 45 and the sort puts 90 in
  // front. Equal times keep the order in which Find gave them.
  std::stable_sort(building.begin(), building.end(), [](const auto* a, const auto* b) {
    return RemainingBuildTime(*a) < RemainingBuildTime(*b);
  });
  // front() needs a non-empty list, and MakeNotification dereferences the service for its clock,
  // so both are checked here.
  if (building.empty() || !LocalPushSystem()) return;
  pendingNotifications.push_back(MakeNotification(BUILD_FINISHED_NOTIFICATION, RemainingBuildTime(*building.front()),
                                                  BUILD_FINISHED_NOTIFICATION, ""));
}

// The key gives two text names: ZONE_BUILDING_ENDED becomes ZONE_BUILDING_ENDED_TITLE and
// ZONE_BUILDING_ENDED_TICKER. The second text is passed as the subtitle, and the ticker text stays
// empty. Callers must have checked that LocalPushSystem() is not null.
PendingNotification VexmoorNotificationGenerator::MakeNotification(const std::string& key, double seconds,
                                                                   const std::string& trackingType,
                                                                   const std::string& imageUrl) const {
  const char* sheet = core::notifications::LocalPushNotificationApi::kSheet;
  return PendingNotification(core::Texts::Get(key + "_TITLE", sheet), core::Texts::Get(key + "_TICKER", sheet), "",
                             trackingType, seconds, -1, false, imageUrl, LocalPushSystem()->Clock());
}

void NotificationsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  NotificationsDomainInstaller domain;
  NotificationsServicesInstaller services;
  NotificationsUseCasesInstaller useCases;
  container.Install(domain);
  container.Install(services);
  container.Install(useCases);
}

void RegisterGameNotificationComponents(engine::ComponentRegistry& registry) {
  registry.Register<VexmoorNotificationGenerator>("VexmoorNotificationGenerator");
}

}  // namespace zentaro::vexmoor::notifications
