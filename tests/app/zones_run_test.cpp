// The zone screens in the running game: the shipped scenes over the embedded game server,
// played with taps where the bureau's zones and the screens' controls are drawn.
#include <gtest/gtest.h>

#include "economy/currencies/Currencies.h"
#include "economy/improvements/Improvements.h"
#include "platform/physics/Physics.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/BuildZoneMenu.h"
#include "ui/screens/InfoZoneMenu.h"
#include "zones/engine/builders/Builders.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace {

using vexmoor_testing::RunningGame;
namespace ui = zentaro::vexmoor::ui;
using zentaro::vexmoor::zones::domain::VexmoorZoneController;

bool MainMenuShown(RunningGame& run) {
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  auto* main = uiSystem ? uiSystem->MainMenu() : nullptr;
  return main && main->IsVisible && !main->IsTransitioning && uiSystem->MenusStack().empty();
}

bool Playing(RunningGame& run) {
  return run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single) &&
         run.StepUntil([&] { return run.Playing(); }) && run.PlayFirstTutorial() &&
         run.StepUntil([&] { return MainMenuShown(run); });
}

// A lab with tiers taken back to unbuilt (a new game starts with every lab built), shown on the
// bureau as its placeholder, then tapped where that is drawn.
VexmoorZoneController* TapAnUnbuiltZone(RunningGame& run, std::string& why) {
  auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
  auto* improvements = run.InGame<zentaro::vexmoor::economy::improvements::IImprovementsSystem>();
  if (!zones || !improvements) return nullptr;
  for (zentaro::zones::ZoneController* z : zones->All()) {
    auto* zone = dynamic_cast<VexmoorZoneController*>(z);
    auto* view = zone ? dynamic_cast<engine::Component*>(zone->VexmoorZoneView()) : nullptr;
    if (!view || !zone->VexmoorStaticModel() || zone->VexmoorStaticModel()->improvementTiers.empty() ||
        zone->Model().Template().zoneType == "office" || zone->Build()->IsBuilding())
      continue;
    // Its tier completed, so only the build itself stands between the player and level 1.
    if (auto* tier = improvements->GetImprovementTierController(zone->Id()))
      for (auto* improvement : tier->Model().ImprovementControllers())
        while (improvements->LevelUpImprovement(improvement->Model().StaticModel().Id(), zone->Id())) {
        }
    zone->Model().level = 0;
    zone->ShowViewCurrentLevel();
    if (!zone->MeetsPlayerLevelForNextLevel()) continue;
    run.Seconds(0.2f);
    if (run.driver.TapWorld(view->GetGameObject(), engine::physics::LayerMask({"Gameplay"}))) return zone;
    why += zone->Id() + ": " + run.driver.LastRefusal() + "; ";
  }
  return nullptr;
}

TEST(ZonesRun, TappingAnUnbuiltZoneOpensItsBuildScreenWhoseButtonStartsTheBuildUntilItEndsAndCloses) {
  RunningGame run;
  ASSERT_TRUE(Playing(run)) << run.driver.LastRefusal();
  auto* screen = run.InGame<ui::BuildZoneMenuController>();
  ASSERT_TRUE(screen && screen->menu);
  auto shown = [&] { return screen->menu->IsVisible && !screen->menu->IsTransitioning; };
  std::string why;
  VexmoorZoneController* zone = TapAnUnbuiltZone(run, why);
  ASSERT_NE(zone, nullptr) << "no unbuilt zone could be tapped: " << why;
  ASSERT_TRUE(run.StepUntil(shown)) << "the build-zone screen opens";
  EXPECT_FALSE(run.driver.Label("BuildZoneMenu/Name").empty());
  EXPECT_FALSE(run.driver.Label("BuildZoneMenu/BuildTime").empty());

  auto* wallet = run.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  auto* builders = run.InGame<zentaro::builders::IBuildersService>();
  ASSERT_TRUE(wallet && wallet->MoneyController() && builders);
  const double cost = zone->GetCurrentBuildCost();
  wallet->MoneyController()->AddAmount(cost, "Test", "zones", "");
  run.Seconds(0.3f);
  const double money = wallet->MoneyController()->GetAmount();
  const size_t idle = builders->IdleBuilders().size();
  const std::string buildersShown = run.driver.Label("TopBar/BuildersAmount");
  ASSERT_GT(idle, 0u);

  ASSERT_TRUE(run.TapWhenShown("BuildZoneMenu/BuildButton")) << run.driver.LastRefusal();
  run.Seconds(0.5f);
  EXPECT_TRUE(zone->Build()->IsBuilding());
  EXPECT_NEAR(wallet->MoneyController()->GetAmount(), money - cost, 1.0) << "the cost was spent";
  EXPECT_EQ(builders->IdleBuilders().size(), idle - 1);
  EXPECT_NE(run.driver.Label("TopBar/BuildersAmount"), buildersShown) << "the top bar counts the busy builder";
  EXPECT_TRUE(run.driver.IsActive("BuildZoneMenu/InProgress"));

  // The screen follows the build and closes when it ends.
  EXPECT_TRUE(run.StepUntil([&] { return !screen->menu->IsVisible; })) << "the build ended and closed the screen";
  EXPECT_TRUE(zone->IsBuilt());
}

}  // namespace
