/*
 * Sends the zone level event and binds the module's use cases, passing the zone and tutorial ones
 * whatever analytics provider the container finds.
 */
#include "services/analytics/game/GameAnalytics.h"

#include <string>

#include "cases/analytics/TokenEntitiesAnalytics.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/analytics/TutorialAnalytics.h"
#include "game/root/GameInstallers.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "zones/engine/zone/Zone.h"

namespace zentaro::vexmoor::analytics {

// Zone "mill" just built to level 3 sends "ZONE_mill_LEVEL_3". Without a provider the call does
// nothing.
void usecases::ZonesAnalytics::SendZoneLevel(zentaro::zones::ZoneController& zone) {
  if (_analyticsProvider)
    _analyticsProvider->SendEvent(
        AnalyticsUtils::CreateDefaultDesignEvent("ZONE_" + zone.Id() + "_LEVEL_" + std::to_string(zone.Level())));
}

void AnalyticsUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  using core::analytics::IAnalyticsProvider;
  // The provider is optional here: the factory hands on the result of TryResolve, and
  // SendZoneLevel tests the pointer before each use.
  container.Bind<zones::Secondary::IZonesAnalytics, usecases::ZonesAnalytics>().FromMethod([](engine::Injector& in) {
    return std::make_unique<usecases::ZonesAnalytics>(in.TryResolve<IAnalyticsProvider>());
  });
  container.Bind<cases::TokenEntitiesAnalytics>().To<cases::TokenEntitiesAnalytics>();
  container.Bind<usecases::TutorialAnalytics>().FromMethod([](engine::Injector& in) {
    return std::make_unique<usecases::TutorialAnalytics>(in.TryResolve<IAnalyticsProvider>());
  });
}

void AnalyticsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  AnalyticsDomainInstaller domain;
  AnalyticsServicesInstaller services;
  AnalyticsUseCasesInstaller useCases;
  // Only the last of the three adds bindings; the first two have empty bodies.
  container.Install(domain);
  container.Install(services);
  container.Install(useCases);
}

// Registers a factory, not an installer: a new one is made whenever the factory runs.
void RegisterAnalyticsInstallers() {
  game::ModuleInstallers::Global().Register("AnalyticsModuleInstaller",
                                            [] { return std::make_unique<AnalyticsModuleInstaller>(); });
}

}  // namespace zentaro::vexmoor::analytics
