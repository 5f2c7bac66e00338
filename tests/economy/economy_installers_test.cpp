// The economy's installers as the game installs them: the wallet, the player level and the
// statistics behind the game root's facades, over the shipped game data.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include "economy/currencies/Currencies.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "economy/statistics/Statistics.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/save/PersistenceSections.h"
#include "kernel/json/JsonSystem.h"
#include "platform/files/Files.h"
#include "platform/prefs/Preferences.h"
#include "people/game/alerts/Alerts.h"
#include "platform/engine/Engine.h"
#include "tests/economy/EconomyFakes.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "tests/zones/game/ZoneUseCaseFakes.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::economy {
namespace {

// The shipped game data in the game's static model.
class EconomyInstallersTest : public ::testing::Test {
 protected:
  // The model reads its records through the types registered here, so registration comes before
  // the parse. The document wraps a pointer to the fixture's model, which means that populating
  // the document fills the model itself. A missing or unreadable data file ends the set-up before
  // a test body runs.
  void SetUp() override {
    game::models::RegisterModelTypes();
    std::string text;
    ASSERT_TRUE(engine::ReadFile(std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "gamedata" / "gamedata.json", text));
    core::data::GameDataDocument document{&model};
    ASSERT_TRUE(json.PopulateObject(text, core::json::Ref(document)));
  }

  // Declaration order matters: the model is constructed from json and prefs, so both have to exist
  // before it and are destroyed after it.
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  game::models::VexmoorGameStaticModel model{json, prefs, nullptr};
};

// Runs one game from installation to save, then a second one from that save. Amounts add up along
// the way (60 at the start, 15 more to make 75), so the steps can't be reordered without changing
// the numbers expected later.
TEST_F(EconomyInstallersTest, TheShippedDataStartsAWalletAndALevelThatMoneyAndExperienceReach) {

  testing::RecordedUI ui;
  engine::DiContainer container;
  // The same instance answers for the concrete model and for its interface, so a service may ask
  // for either and reads the same records. The fixture owns it and outlives the container.
  container.Bind<game::models::VexmoorGameStaticModel, core::data::IGameStaticModel>().FromInstance(&model);
  container.Bind<Secondary::IUIEventsListener, Secondary::IZonesAlertsUseCases>().FromInstance(&ui);
  container.Install<statistics::VexmoorStatisticsModuleInstaller>();
  container.Install<currencies::CurrenciesModuleInstaller>();
  container.Install<playerlevel::PlayerLevelModuleInstaller>();
  container.Install<playerlevel::GamePlayerLevelServiceInstaller>();

  // Both are resolved through the economy's own interfaces. The two comparisons that follow cast
  // these pointers to the zones' interfaces, because equal addresses prove one shared object and
  // not two that happen to agree.
  auto* wallet = container.Resolve<currencies::ICurrenciesSystem>();
  auto* level = container.Resolve<playerlevel::IPlayerLevelSystem>();
  ASSERT_NE(wallet, nullptr);
  ASSERT_NE(level, nullptr);
  // The zones spend from the same wallet and read the same level.
  EXPECT_EQ(static_cast<zones::Secondary::ICurrenciesSystem*>(wallet),
            container.Resolve<zones::Secondary::ICurrenciesSystem>());
  EXPECT_EQ(static_cast<zones::Secondary::IPlayerLevelSystem*>(level),
            container.Resolve<zones::Secondary::IPlayerLevelSystem>());

  container.Resolve<game::IGamePlayerLevelService>()->Initialize();
  wallet->Initialize();
  ASSERT_NE(wallet->MoneyController(), nullptr);
  EXPECT_EQ(wallet->MoneyController()->GetAmount(), 60.0);
  EXPECT_EQ(wallet->GemsController(), nullptr);  // no gems module installed
  EXPECT_EQ(wallet->GetCurrencyController("gems"), nullptr);
  // The statistic already shows the opening amount, so the wallet reports its starting balance as
  // well as later changes.
  EXPECT_EQ(container.Resolve<statistics::IStatisticsSystem>()->GetDouble("CURRENT_MONEY"), 60.0);

  auto* landing = container.Resolve<currencies::IResourceEffectsCurrencyService>();
  ASSERT_NE(landing, nullptr);
  landing->AddCurrencyAmount(eResource::MONEY, 15, "Job", "Job");
  EXPECT_EQ(wallet->MoneyController()->GetAmount(), 75.0);
  // The experience needed is read from the data and not written as a number, so the test holds if
  // the shipped curve is retuned. Landing exactly that amount gives level 2 with nothing left
  // over, which the saved "experience":0 confirms further down.
  const int32_t first = model.GetPlayerLevel("LEVEL_1")->experience;
  landing->AddCurrencyAmount(eResource::PLAYER_LEVEL, first, "", "");
  EXPECT_EQ(level->CurrentLevel(), 2);
  EXPECT_TRUE(level->HasPrizesToGive());

  // The save document's sections: written by this game, read back by a fresh one.
  auto* money = container.Resolve<save::IPersistenceSection>(save::sections::kCurrencies);
  auto* levels = container.Resolve<save::IPersistenceSection>(save::sections::kPlayerLevel);
  ASSERT_NE(money, nullptr);
  ASSERT_NE(levels, nullptr);
  // The default document names no currency at all, so it carries no amount, not even the opening
  // 60.
  EXPECT_EQ(money->GenerateDefaultPersistentData().dump(), R"({"currencies":{}})");
  const core::json::Json savedMoney = money->GeneratePersistentData();
  const core::json::Json savedLevel = levels->GeneratePersistentData();
  EXPECT_EQ(savedMoney["currencies"]["money"]["amount"], 75.0);
  // The comparison is made on the dumped text, so the order of the keys counts as well as their
  // values.
  EXPECT_EQ(savedLevel.dump(), R"({"level":2,"experience":0,"prizes":1})");

  // This container has no statistics, no UI listener and no game level service, so the wallet and
  // the level also have to install and load without them.
  engine::DiContainer restarted;
  restarted.Bind<game::models::VexmoorGameStaticModel, core::data::IGameStaticModel>().FromInstance(&model);
  restarted.Install<currencies::CurrenciesModuleInstaller>();
  restarted.Install<playerlevel::PlayerLevelModuleInstaller>();
  auto* freshWallet = restarted.Resolve<currencies::ICurrenciesSystem>();
  auto* freshLevel = restarted.Resolve<playerlevel::IPlayerLevelSystem>();
  // Both are initialized before their sections load. Loading then replaces the opening amount: the
  // result is 75, not 60 + 75 = 135.
  freshWallet->Initialize();
  freshLevel->Initialize();
  EXPECT_EQ(restarted.Resolve<save::IPersistenceSection>(save::sections::kCurrencies)->LoadPersistentData(savedMoney),
            nullptr);
  restarted.Resolve<save::IPersistenceSection>(save::sections::kPlayerLevel)->LoadPersistentData(savedLevel);
  EXPECT_EQ(freshWallet->MoneyController()->GetAmount(), 75.0);
  EXPECT_EQ(freshWallet->MoneyController()->GetLifeTimeAmount(), 75.0);
  EXPECT_EQ(freshLevel->CurrentLevel(), 2);
  EXPECT_TRUE(freshLevel->HasPrizesToGive());
  // A save without the records starts from the defaults.
  restarted.Resolve<save::IPersistenceSection>(save::sections::kCurrencies)->LoadPersistentData(nullptr);
  // Null leaves the wallet as it stands, so the 75 loaded above is still there and has not gone
  // back to the opening 60.
  EXPECT_EQ(freshWallet->MoneyController()->GetAmount(), 75.0);
}


// Money landing or spent and a level gained look again at every built zone's upgrade marker,
// through the wallet and level the game installs and the alerts' own use cases.
TEST_F(EconomyInstallersTest, MoneyAndLevelChangesRecheckTheZonesUpgradeMarkers) {

  // A desk at level 1 whose level 2 needs player level 3.
  zones::testing::GameZoneWorld world;
  // The lists hold one entry per level, with level 1 first: reaching level 2 costs 200, takes 20
  // and needs player level 3.
  auto& desk = world.statics.Add("desk", "plain", 3);
  desk.buildCost = {100, 200, 400};
  desk.buildDuration = {10, 20, 40};
  desk.playerLevelRequired = {1, 3, 6};
  auto* zone = world.Make<zones::domain::VexmoorZoneController>(world.View("DESK_1", "desk"), 1);
  ASSERT_NE(zone, nullptr);
  world.playerLevel.level = 2;
  zones::testing::FakeMoney zoneMoney;
  zones::testing::FakeBuilders builders;
  zones::testing::FakePremium premium;
  zones::testing::FakeImprovements improvements;
  zones::testing::FakeUI zoneUI;
  // The build rules read the fake money and the world's fake player level, not the wallet and
  // level installed below. The credits in this test therefore act only as the event that causes a
  // recheck.
  zones::usecases::BuildZonesUseCases build(&zoneMoney, &premium, &builders, &premium, &improvements, &zoneUI,
                                            &world.zones);

  // The engine is declared before the pool and the alerts because the markers live in its scene,
  // and locals are destroyed in reverse order.
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  engine::DiContainer container;
  alerts::UpgradeAlertPool upgrades(
      [](engine::GameObject& under) {
        engine::GameObject& marker = under.CreateChild("UpgradeAlert");
        marker.AddComponent<alerts::UpgradeAlert>();
        return &marker;
      },
      scene.CreateObject("Upgrades").GetTransform(), nullptr, nullptr);
  // The pool is bound under the name of the alert kind that the checks below ask for, and before
  // AlertsSystem is handed the container.
  container.Bind<alerts::IAlertControllerPool>().FromInstance(&upgrades).WithId("UPGRADABLE");
  alerts::AlertsSystem markers{container};
  markers.Initialize();
  alerts::ZonesAlertsUseCases zoneAlerts(&markers, &world.zones, &build);
  // The real use cases are bound here, and the recorder further down takes only the UI listener's
  // role. In the other test the recorder stands in for both.
  container.Bind<alerts::ZonesAlertsUseCases>().FromInstance(&zoneAlerts);
  testing::RecordedUI ui;
  container.Bind<game::models::VexmoorGameStaticModel, core::data::IGameStaticModel>().FromInstance(&model);
  container.Bind<Secondary::IUIEventsListener>().FromInstance(&ui);
  container.Install<statistics::VexmoorStatisticsModuleInstaller>();
  container.Install<currencies::CurrenciesModuleInstaller>();
  container.Install<playerlevel::PlayerLevelModuleInstaller>();
  container.Install<playerlevel::GamePlayerLevelServiceInstaller>();
  auto* wallet = container.Resolve<currencies::ICurrenciesSystem>();
  auto* landing = container.Resolve<currencies::IResourceEffectsCurrencyService>();
  ASSERT_NE(wallet, nullptr);
  ASSERT_NE(landing, nullptr);
  container.Resolve<game::IGamePlayerLevelService>()->Initialize();
  wallet->Initialize();

  landing->AddCurrencyAmount(eResource::MONEY, 15, "Job", "Job");
  EXPECT_FALSE(markers.HasAlert(alerts::eAlert::UPGRADABLE, "DESK_1"));
  // Assigning the field tells nobody. It is the credit on the next line that makes the desk be
  // looked at again, now with the required level 3 met.
  world.playerLevel.level = 3;
  landing->AddCurrencyAmount(eResource::MONEY, 15, "Job", "Job");
  EXPECT_TRUE(markers.HasAlert(alerts::eAlert::UPGRADABLE, "DESK_1"));

  // At its top level the desk loses its marker when the player next levels up.
  zone->Model().level = 3;
  // No money lands here, so the level gained is the only thing that can trigger the recheck and
  // remove the marker.
  landing->AddCurrencyAmount(eResource::PLAYER_LEVEL, model.GetPlayerLevel("LEVEL_1")->experience, "", "");
  EXPECT_EQ(container.Resolve<playerlevel::IPlayerLevelSystem>()->CurrentLevel(), 2);
  EXPECT_FALSE(markers.HasAlert(alerts::eAlert::UPGRADABLE, "DESK_1"));
  markers.Dispose();
}

}  // namespace
}  // namespace zentaro::vexmoor::economy
