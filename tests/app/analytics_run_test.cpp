// The shipped game reports its progress: a headless run that completes a stage, and a player
// who builds a zone and claims the free draw by taps, leave the progress events in the
// game-analytics service's event log; and no service is ever told the player's login key.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "economy/currencies/Currencies.h"
#include "platform/physics/Physics.h"
#include "tests/app/GameRun.h"
#include "tests/app/RunningGame.h"
#include "tests/support/TempDir.h"
#include "ui/screens/shop/ShopMenu.h"
#include "ui/screens/zones/BuildZoneMenu.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;
using vexmoor_testing::RunningGame;
using zentaro::vexmoor::zones::domain::VexmoorZoneController;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AnalyticsRun, ProgressReachesTheGameAnalyticsLogAndTheLoginKeyNoService) {
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --seconds 90 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The analytics are made with what reports through them (the static model, the call engine).
  EXPECT_EQ(run.output.find("[error] #DI# "), std::string::npos) << run.output;

  const std::string game = Read(data / "analytics" / "gamemetrics.jsonl");
  EXPECT_NE(game.find("\"Progress:STAGE_COMPLETED\""), std::string::npos) << game.substr(0, 4000);
  EXPECT_NE(game.find("\"kind\":\"resource\""), std::string::npos);

  // The crash reporter and the attribution service know the player by a hash.
  const std::string mobile = Read(data / "analytics" / "mobile.jsonl");
  EXPECT_TRUE(std::regex_search(mobile, std::regex(R"re("key":"UserId","value":"[0-9a-f]{32}")re"))) << mobile;

  // The login key: the id the server registered, kept in the account file beside the game's
  // preferences.
  std::smatch id;
  const std::string prefs = Read(data / "account.json");
  ASSERT_TRUE(std::regex_search(prefs, id, std::regex(R"re("lpid"\s*:\s*"([^"]+)")re"))) << prefs;
  for (const auto& file : std::filesystem::directory_iterator(data / "analytics"))
    EXPECT_EQ(Read(file.path()).find(id[1].str()), std::string::npos) << file.path();
  EXPECT_EQ(Read(data / "vexmoor.log").find(id[1].str()), std::string::npos) << "no log line names it";
}

// Steps 0.1 s frames of game time until `done`, as a player who waits; false after `seconds`.
bool PlayUntil(RunningGame& run, double seconds, const std::function<bool()>& done) {
  const double until = run.engine.GetTime().TimeSinceStart() + seconds;
  while (!done()) {
    if (run.engine.GetTime().TimeSinceStart() > until) return false;
    engine::input::TouchInput::Default().BeginFrame();
    run.engine.Step(0.1f);
  }
  return true;
}

// A new game's player waits for the money of a zone not built yet, taps it on the bureau where
// it is drawn and its build screen's button; then claims the free draw in the shop and taps its
// cards through. Both reach the game-analytics log as progress.
TEST(AnalyticsRun, AZoneBuiltAndTheFreeDrawClaimedByTapsReachTheGameAnalyticsLog) {
  RunningGame run;
  ASSERT_TRUE(run.StartAndPlayFirstTutorial()) << run.driver.LastRefusal();
  auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
  auto* wallet = run.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  auto* build = run.InGame<zentaro::vexmoor::ui::BuildZoneMenuController>();
  ASSERT_TRUE(zones && wallet && wallet->MoneyController() && build && build->menu);

  // The cheapest lab not built yet that a new player may build, where the bureau shows it (a
  // workstation is built from its lab's screen).
  VexmoorZoneController* zone = nullptr;
  for (zentaro::zones::ZoneController* z : zones->All()) {
    auto* candidate = dynamic_cast<VexmoorZoneController*>(z);
    auto* view = candidate ? dynamic_cast<engine::Component*>(candidate->VexmoorZoneView()) : nullptr;
    if (!view || !candidate->VexmoorStaticModel() || candidate->VexmoorStaticModel()->improvementTiers.empty() ||
        candidate->Model().Template().zoneType == "office" || candidate->Level() != 0 || candidate->Build()->IsBuilding() ||
        !candidate->MeetsPlayerLevelForNextLevel() ||
        !engine::ui::WorldTapPoint(run.engine.Scenes(), view->GetGameObject(), engine::physics::LayerMask({"Gameplay"})))
      continue;
    if (!zone || candidate->GetCurrentBuildCost() < zone->GetCurrentBuildCost()) zone = candidate;
  }
  ASSERT_NE(zone, nullptr) << "a new game has a zone to build";
  // A stage ends while the player waits: its popup is continued.
  ASSERT_TRUE(PlayUntil(run, 600.0, [&] {
    run.ContinueCasePopups();
    return wallet->MoneyController()->GetAmount() >= zone->GetCurrentBuildCost() && run.driver.CanTap("MainMenu/ShopButton");
  })) << zone->Id() << " costs " << zone->GetCurrentBuildCost();
  auto* view = dynamic_cast<engine::Component*>(zone->VexmoorZoneView());
  ASSERT_TRUE(run.driver.TapWorld(view->GetGameObject(), engine::physics::LayerMask({"Gameplay"})))
      << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return build->menu->IsVisible && !build->menu->IsTransitioning; }));
  ASSERT_TRUE(run.TapWhenShown("BuildZoneMenu/BuildButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(PlayUntil(run, 600.0, [&] { return zone->IsBuilt() && !build->menu->IsVisible; }));

  auto* shop = run.InGame<zentaro::vexmoor::ui::ShopMenuController>();
  ASSERT_TRUE(shop && shop->menu);
  ASSERT_TRUE(run.TapWhenShown("MainMenu/ShopButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] { return shop->menu->IsVisible && !shop->menu->IsTransitioning; }));
  ASSERT_TRUE(run.driver.Tap("ShopMenu/GachasTab")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.TapWhenShown("FreeGacha/ToClaim/ClaimButton")) << run.driver.LastRefusal();
  ASSERT_GT(run.TapThroughReveal(), 0) << "the free draw's cards are revealed";

  const std::string game = Read(run.folder / "analytics" / "gamemetrics.jsonl");
  EXPECT_NE(game.find("\"Progress:ZONE_" + zone->Id() + "_LEVEL_1\""), std::string::npos) << game.substr(0, 4000);
  EXPECT_NE(game.find("\"Progress:SPIN_FREE_SPIN\""), std::string::npos) << game.substr(0, 4000);
}

}  // namespace
