/*
 * Runs four registered installers, picked by name, against a container that holds only fakes for
 * zones, currencies and bonuses. It then resolves the interfaces the zones depend on and expects a
 * log without "#DI#" messages.
 */
#include "zones/game/ZonesGameInstallers.h"

#include <gtest/gtest.h>

#include "game/root/GameInstallers.h"
#include "platform/log/Log.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "tests/zones/game/ZoneUseCaseFakes.h"
#include "zones/game/persistence/ZonesPersistence.h"
#include "zones/game/services/ZoneServices.h"
#include "zones/game/services/ZoneStatsAndBonuses.h"

namespace zentaro::vexmoor::zones {
namespace {

TEST(ZoneGameInstallersTest, RegisteredInstallersBindEverythingTheZonesAskFor) {
  testing::GameZoneWorld world;
  testing::FakeMoney money;
  testing::FakeBonuses bonuses;
  // Capturing begins before the container is created, so messages from binding, installing and
  // starting are covered.
  engine::LogCapture log;
  engine::DiContainer container;
  container.Bind<zentaro::zones::IZonesSystem>().FromInstance(&world.zones);
  container.Bind<Secondary::ICurrenciesSystem>().FromInstance(static_cast<Secondary::ICurrenciesSystem*>(&money));
  container.Bind<Secondary::IBonusesSystem>().FromInstance(static_cast<Secondary::IBonusesSystem*>(&bonuses));
  // Has to run before the lookup by name, since InstallInOrder works on the shared Global()
  // registry.
  RegisterZoneGameInstallers();
  int ran = game::ModuleInstallers::Global().InstallInOrder(
      container, {"WorkersModuleInstaller", "GameWorkersService", "VexmoorZonesUseCasesInstaller",
                  "VexmoorZonesGameServicesInstaller"});
  EXPECT_EQ(ran, 4);
  container.Start();
  EXPECT_NE(container.Resolve<usecases::BuildZonesUseCases>(), nullptr);
  EXPECT_NE(container.Resolve<usecases::AwayZonesUseCases>(), nullptr);
  EXPECT_NE(container.Resolve<domain::ILaboratoryBonusesService>(), nullptr);
  EXPECT_NE(container.Resolve<domain::IOfficeDetectiveRepository>(), nullptr);
  EXPECT_NE(container.Resolve<zentaro::zones::ITimedJobDurationProvider>(), nullptr);
  EXPECT_NE(container.Resolve<zentaro::zones::IZonesEventsListenerProxy>(), nullptr);
  EXPECT_NE(container.Resolve<persistence::IVexmoorZonesPersistenceSystem>(), nullptr);
  // Both calculators are bound to one interface and told apart by the key, so the cast checks that
  // the key leads to the right class.
  EXPECT_NE(dynamic_cast<services::LabStatsCalculator*>(container.Resolve<domain::IZoneStatsCalculator>("lab")),
            nullptr);
  EXPECT_NE(dynamic_cast<services::OfficeStatsCalculator*>(container.Resolve<domain::IZoneStatsCalculator>("office")),
            nullptr);
  auto* facade = container.Resolve<game::IGameWorkersService>();
  ASSERT_NE(facade, nullptr);
  // The facade is started and disposed before the log check, so messages from those two calls
  // count as well.
  facade->Initialize();
  facade->Dispose();
  EXPECT_FALSE(log.Contains("#DI#"));
  container.Dispose();
}

}  // namespace
}  // namespace zentaro::vexmoor::zones
