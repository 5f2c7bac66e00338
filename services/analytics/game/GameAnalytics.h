#pragma once
// The game's analytics module: the use cases that turn milestones of play into progress events
// ("Progress:<name>", see AnalyticsUtils). The cases, player-level and spins events are sent by
// the use cases their modules' event emitters hold (those modules come before this one); this
// module binds the rest for the modules that reach them through the container: the zones' level
// events, the token-entity acquisitions and the tutorials' starts and finishes.
#include <memory>

#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::core::analytics {
class IAnalyticsProvider;
}

namespace zentaro::vexmoor::analytics::usecases {

// "ZONE_<id>_LEVEL_<level>" when a zone's build finishes; the zone already has its new level.
class ZonesAnalytics final : public zones::Secondary::IZonesAnalytics {
 public:
  explicit ZonesAnalytics(core::analytics::IAnalyticsProvider* provider) : _analyticsProvider(provider) {}
  void SendZoneLevel(zentaro::zones::ZoneController& zone) override;

 private:
  core::analytics::IAnalyticsProvider* _analyticsProvider;
};

}  // namespace zentaro::vexmoor::analytics::usecases

namespace zentaro::vexmoor::analytics {

class AnalyticsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};

class AnalyticsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};

class AnalyticsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Domain, services and use cases, in that order.
class AnalyticsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Registers "AnalyticsModuleInstaller", which the game's root installer installs first.
void RegisterAnalyticsInstallers();

}  // namespace zentaro::vexmoor::analytics
