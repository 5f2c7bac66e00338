// The zone screens in the running game: the shipped scenes over the embedded game server,
// played with taps where the bureau's zones and the screens' controls are drawn.
#include <gtest/gtest.h>

#include "economy/currencies/Currencies.h"
#include "economy/improvements/Improvements.h"
#include "game/root/Select.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/render/WorldView.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/zones/BuildZoneMenu.h"
#include "ui/screens/zones/InfoZoneMenu.h"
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

// A lab with tiers taken back to unbuilt (a new game starts with all but one lab built), shown
// on the bureau as its placeholder, then tapped where that is drawn.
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

// The points of a lab's floor where one of its workstations (built or still a plot) stands
// first in the way of a tap, where the bureau draws them.
std::vector<engine::Vector2> FloorUnderWorkstations(RunningGame& run, engine::GameObject& lab) {
  std::vector<engine::Vector2> points;
  auto* floor = lab.GetComponent<engine::physics::BoxCollider>();
  engine::Camera* camera = engine::FindMainCamera(run.engine.Scenes());
  if (!floor || !camera) return points;
  const auto& t = lab.GetTransform();
  for (float fz = -0.9f; fz <= 0.91f; fz += 0.15f)
    for (float fx = -0.9f; fx <= 0.91f; fx += 0.15f) {
      const engine::Vector3 local =
          floor->center + engine::Vector3{fx * floor->size.x, floor->size.y, fz * floor->size.z} * 0.5f;
      const engine::Vector3 at = camera->WorldToScreenPoint(t.TransformPoint(local));
      const engine::Vector2 point{at.x, at.y};
      auto hit = engine::physics::Raycast(run.engine.Scenes(), camera->ScreenPointToRay(point), 1e30f,
                                          engine::physics::LayerMask({"Gameplay"}), engine::physics::eTriggers::Collide);
      if (at.z > 0 && hit && hit->collider && hit->collider->GetGameObject().Parent() == &lab &&
          run.driver.HitAt(point) == nullptr)
        points.push_back(point);
    }
  return points;
}

// The workstations stand on their lab's floor and take the taps there: every such tap opens the
// lab's screen, and a tutorial that keeps the taps for the lab (its first step) gets them too.
TEST(ZonesRun, ATapOnALabsFloorWhereAWorkstationStandsIsTheLabsEvenUnderATutorialsLock) {
  RunningGame run;
  ASSERT_TRUE(Playing(run)) << run.driver.LastRefusal();
  auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
  auto* lab = zones ? dynamic_cast<VexmoorZoneController*>(zones->Find("LAB_DNA")) : nullptr;
  auto* view = lab ? dynamic_cast<engine::Component*>(lab->VexmoorZoneView()) : nullptr;
  ASSERT_NE(view, nullptr);
  auto* screen = run.InGame<ui::InfoZoneMenuController>();
  auto* select = run.InGame<zentaro::vexmoor::game::ISelectService>();
  ASSERT_TRUE(screen && screen->menu && select);
  const std::vector<engine::Vector2> points = FloorUnderWorkstations(run, view->GetGameObject());
  ASSERT_GE(points.size(), 10u) << "the workstations cover much of the floor";

  int opened = 0, asked = 0;
  for (size_t i = 0; i < points.size(); i += 3) {
    const bool locked = (i / 3) % 2 == 1;
    if (locked) select->Lock("LAB_DNA");
    ++asked;
    run.driver.Tap(points[i]);
    if (run.driver.StepUntil([&] { return screen->menu->IsVisible && !screen->menu->IsTransitioning; }, 60)) ++opened;
    if (locked) select->Unlock();
    EXPECT_TRUE(screen->menu->IsVisible) << "a tap at (" << points[i].x << ", " << points[i].y << ")"
                                         << (locked ? " under the lock" : "") << " opened nothing";
    if (!screen->menu->IsVisible) continue;
    screen->HideMenu();
    // A stage or a level the detectives brought meanwhile: a player continues its popup.
    ASSERT_TRUE(run.StepUntil([&] {
      run.ContinueCasePopups();
      return MainMenuShown(run);
    }));
  }
  EXPECT_EQ(opened, asked);
}

}  // namespace
