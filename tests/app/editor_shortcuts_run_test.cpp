// The developer shortcut operations on the running game, as the scene's bound events call them
// (every test build is a developer build).
#include <gtest/gtest.h>

#include <map>

#include "cases/cases/Cases.h"
#include "cases/cases/CasesSystem.h"
#include "devtools/shortcuts/EditorShortcuts.h"
#include "economy/bonuses/Bonuses.h"
#include "economy/currencies/Currencies.h"
#include "economy/improvements/Improvements.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/app/RunningGame.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/zone/Zone.h"

namespace {

using namespace zentaro;
using namespace zentaro::vexmoor::editorshortcuts;

class EditorShortcutsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
    ASSERT_TRUE(game.StepUntil([&] { return game.Playing(); }));
    engine::Scene* scene = game.engine.Scenes().GetScene("Game");
    ASSERT_NE(scene, nullptr);
    shortcuts = scene->FindObject("DeveloperShortcuts");
    ASSERT_NE(shortcuts, nullptr);
  }
  template <class T>
  T& Shortcut() {
    T* component = shortcuts->GetComponent<T>();
    EXPECT_NE(component, nullptr);
    return *component;
  }

  vexmoor_testing::RunningGame game;
  engine::GameObject* shortcuts = nullptr;
};

TEST_F(EditorShortcutsRun, TheServiceIsTheGameRootsAndOrdersItsHandlersBySecondKey) {
  auto* facade = game.InGame<zentaro::vexmoor::game::IGameEditorShortcutsService>();
  ASSERT_NE(facade, nullptr) << "the game root ticks the service through its facade";
  auto& service = Shortcut<EditorShortcutsService>();
  ASSERT_EQ(service._shortcutHandlers.size(), 3u);
  EXPECT_EQ(service._shortcutHandlers[0].GetCallbackName(), "DeliverAll");
  service._shortcutHandlers = {{{306, 30}, {"C"}}, {{306, 10}, {"A"}}, {{306, 20}, {"B"}}};
  facade->Tick(1.0f);
  service.OrderShorcuts();
  std::string order;
  for (const auto& handler : service._shortcutHandlers) order += handler.GetCallbackName();
  EXPECT_EQ(order, "ABC");
  EXPECT_EQ(EditorShortcutHandler{}.GetCallbackName(), "");
}

TEST_F(EditorShortcutsRun, MoneyLevelsAndCluesChangeAtOnce) {
  auto* currencies = game.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  ASSERT_NE(currencies, nullptr);
  const double before = currencies->MoneyController()->GetAmount();
  Shortcut<CurrenciesShortcuts>().AddMoney(100);
  EXPECT_DOUBLE_EQ(currencies->MoneyController()->GetAmount(), before + 100);

  auto* zones = game.InGame<zentaro::zones::IZonesSystem>();
  ASSERT_NE(zones, nullptr);
  std::map<std::string, int> levels;
  for (zentaro::zones::ZoneController* zone : zones->All()) levels[zone->Id()] = zone->Level();
  auto* bonuses = game.InGame<zentaro::vexmoor::economy::bonuses::IBonusesSystem>();
  ASSERT_NE(bonuses, nullptr);
  // A level of every improvement, so their writers' bonuses stand in the registry before the
  // level-ups.
  auto* improvements = game.InGame<zentaro::vexmoor::economy::improvements::IImprovementsSystem>();
  ASSERT_NE(improvements, nullptr);
  bool levelled = false;
  for (const std::string& zoneId : improvements->ZonesWithTiers()) {
    auto* tier = improvements->GetImprovementTierController(zoneId);
    if (!tier) continue;
    for (auto* improvement : tier->Model().ImprovementControllers())
      if (improvement->CanLevelUp() && improvement->LevelUp()) levelled = true;
  }
  ASSERT_TRUE(levelled);
  std::map<std::pair<std::string, std::string>, float> written;
  for (const auto& [owner, controller] : bonuses->GetAllBonuses())
    for (const auto& [key, value] : controller->Model().BonusesDictionary()) written[{owner, key}] = value;
  ASSERT_FALSE(written.empty());
  bonuses->AddGlobalBonus("SHORTCUT_TEST", 2);
  Shortcut<ZonesShortcuts>().LevelUpAllZones();
  EXPECT_FLOAT_EQ(bonuses->GetGlobalBonus("SHORTCUT_TEST"), 0) << "the registry is emptied";
  for (const auto& [where, value] : written)
    EXPECT_FLOAT_EQ(bonuses->GetBonus(where.first, where.second), value)
        << where.first << "/" << where.second << " is written again by its improvement";
  int raised = 0;
  for (zentaro::zones::ZoneController* zone : zones->All()) {
    const int was = levels[zone->Id()];
    if (zone->Level() > was) ++raised;
    EXPECT_LE(zone->Level(), was + 1) << zone->Id() << ": one level at a time";
  }
  EXPECT_GT(raised, 0);
  Shortcut<ZonesShortcuts>().LevelUpAllZonesToMax();
  for (zentaro::zones::ZoneController* zone : zones->All()) {
    if (zone->Build()) {
      EXPECT_FALSE(zone->Build()->IsUnderMaxLevel()) << zone->Id();
    }
  }

  auto* cases = game.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
  ASSERT_NE(cases, nullptr);
  ASSERT_NE(cases->CurrentCase(), nullptr);
  const int stagesBefore = cases->Counters().stagesCompleted;
  Shortcut<CasesShortcuts>().DeliverAll();
  EXPECT_EQ(cases->Counters().stagesCompleted, stagesBefore + 1) << "every clue type, trace too, is delivered";
}

}  // namespace
