// The developer shortcut operations on the running game, as the scene's bound events call them
// (every test build is a developer build).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>

#include "cases/cases/Cases.h"
#include "cases/cases/CasesSystem.h"
#include "cases/inspectors/Inspectors.h"
#include "cases/scenes/Scenes.h"
#include "devtools/Shortcuts.h"
#include "devtools/shortcuts/EditorShortcuts.h"
#include "devtools/shortcuts/GameShortcuts.h"
#include "game/world/camera/CameraService.h"
#include "platform/physics/Camera.h"
#include "platform/render/WorldView.h"
#include "platform/scene/Layers.h"
#include "ui/screens/offers/LevelUpPopup.h"
#include "ui/screens/shop/GachaMenu.h"
#include "ui/screens/shop/GachaRewardModels.h"
#include "zones/game/usecases/Secondary.h"
#include "platform/input/Keyboard.h"
#include "zones/game/domain/Controllers.h"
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
using zentaro::vexmoor::cases::inspectors::InspectorController;
using zentaro::vexmoor::cases::scenes::ISceneController;

// Runs the developer shortcuts against a whole running game and checks their effect on the game's
// own systems. The fixture loads the Kernel scene, steps until the game is playable, and keeps a
// pointer to the DeveloperShortcuts object of the Game scene. Some tests then fetch a shortcut
// component from that object and call its operation directly, while others press a key through the
// driver and read the screen or the captured log. Results are read back through interfaces
// resolved from the game, so a shortcut has to change the state the game itself uses.
class EditorShortcutsRun : public ::testing::Test {
 protected:
  // The order matters: the Game scene can be searched only once the start-up from Kernel has
  // brought the game to its playing state. A fatal failure here makes gtest skip the test body, so
  // the tests can use the shortcuts pointer without checking it.
  void SetUp() override {
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(game.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
    ASSERT_TRUE(game.StepUntil([&] { return game.Playing(); }));
    engine::Scene* scene = game.engine.Scenes().GetScene("Game");
    ASSERT_NE(scene, nullptr);
    shortcuts = scene->FindObject("DeveloperShortcuts");
    ASSERT_NE(shortcuts, nullptr);
  }
  // Looks the component up on the shared object at each call, so a test names just the type it
  // needs.
  template <class T>
  T& Shortcut() {
    T* component = shortcuts->GetComponent<T>();
    EXPECT_NE(component, nullptr);
    return *component;
  }

  // gtest builds a new fixture object for each test, so every test starts its own game and the
  // changes made by one do not reach the next.
  vexmoor_testing::RunningGame game;
  // Not owned: it points into the Game scene, and holds only as long as that scene stays loaded.
  engine::GameObject* shortcuts = nullptr;
};

// The service is reached in two ways, as the facade resolved from the game and as the component on
// the scene object. The test swaps the handlers through the component and ticks through the
// facade.
TEST_F(EditorShortcutsRun, TheServiceIsTheGameRootsAndOrdersItsHandlersBySecondKey) {
  auto* facade = game.InGame<zentaro::vexmoor::game::IGameEditorShortcutsService>();
  ASSERT_NE(facade, nullptr) << "the game root ticks the service through its facade";
  auto& service = Shortcut<EditorShortcutsService>();
  // These are the handlers the scene was loaded with, so this must come before the list is
  // replaced below.
  ASSERT_EQ(service._shortcutHandlers.size(), 3u);
  EXPECT_EQ(service._shortcutHandlers[0].GetCallbackName(), "DeliverAll");
  // All three share the first key, 306, so the second key alone decides: 30, 10, 20 for C, A, B
  // sorts to 10, 20, 30 and gives A, B, C.
  service._shortcutHandlers = {{{306, 30}, {"C"}}, {{306, 10}, {"A"}}, {{306, 20}, {"B"}}};
  facade->Tick(1.0f);
  service.OrderShorcuts();
  std::string order;
  for (const auto& handler : service._shortcutHandlers) order += handler.GetCallbackName();
  EXPECT_EQ(order, "ABC");
  // A default handler has no callback, and asking for its name must give an empty text.
  EXPECT_EQ(EditorShortcutHandler{}.GetCallbackName(), "");
}

// The steps build on one another: the improvements are levelled first, their bonuses recorded,
// then the zones raised by one level, then to their maximum, and the clues delivered last.
TEST_F(EditorShortcutsRun, MoneyLevelsAndCluesChangeAtOnce) {
  auto* currencies = game.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  ASSERT_NE(currencies, nullptr);
  // Read before the shortcut, because the check is on the difference and not on what a new game
  // starts with.
  const double before = currencies->MoneyController()->GetAmount();
  Shortcut<CurrenciesShortcuts>().AddMoney(100);
  EXPECT_DOUBLE_EQ(currencies->MoneyController()->GetAmount(), before + 100);

  auto* zones = game.InGame<zentaro::zones::IZonesSystem>();
  ASSERT_NE(zones, nullptr);
  std::map<std::string, int> levels;
  // Levels are kept by zone id, so that each zone is compared with itself after the level-up.
  for (zentaro::zones::ZoneController* zone : zones->All()) levels[zone->Id()] = zone->Level();
  auto* bonuses = game.InGame<zentaro::vexmoor::economy::bonuses::IBonusesSystem>();
  ASSERT_NE(bonuses, nullptr);
  // A level of every improvement, so their writers' bonuses stand in the registry before the
  // level-ups.
  auto* improvements = game.InGame<zentaro::vexmoor::economy::improvements::IImprovementsSystem>();
  ASSERT_NE(improvements, nullptr);
  // One successful level-up is enough; improvements that cannot be levelled are passed over, and
  // the check after the loop makes sure the list did not leave the registry without any.
  bool levelled = false;
  for (const std::string& zoneId : improvements->ZonesWithTiers()) {
    auto* tier = improvements->GetImprovementTierController(zoneId);
    // A zone can be listed and still give no tier controller, so it is skipped.
    if (!tier) continue;
    for (auto* improvement : tier->Model().ImprovementControllers())
      if (improvement->CanLevelUp() && improvement->LevelUp()) levelled = true;
  }
  ASSERT_TRUE(levelled);
  // The owner is part of the key because two owners can hold a bonus under the same name. The
  // values are copied, since the registry is about to be emptied and filled again.
  std::map<std::pair<std::string, std::string>, float> written;
  for (const auto& [owner, controller] : bonuses->GetAllBonuses())
    for (const auto& [key, value] : controller->Model().BonusesDictionary()) written[{owner, key}] = value;
  ASSERT_FALSE(written.empty());
  // A bonus that belongs to no improvement acts as a marker: it has no writer to restore it, so
  // reading 0 afterwards shows that the registry really was cleared.
  bonuses->AddGlobalBonus("SHORTCUT_TEST", 2);
  Shortcut<ZonesShortcuts>().LevelUpAllZones();
  EXPECT_FLOAT_EQ(bonuses->GetGlobalBonus("SHORTCUT_TEST"), 0) << "the registry is emptied";
  // The marker must be gone while these values are back. Together the two checks tell a registry
  // that was cleared and refilled from one that was never touched.
  for (const auto& [where, value] : written)
    EXPECT_FLOAT_EQ(bonuses->GetBonus(where.first, where.second), value)
        << where.first << "/" << where.second << " is written again by its improvement";
  // Zones may stay at their level, so the test asks for at least one that rose and for none that
  // rose by more than one. A zone at 3 may end at 3 or 4, but not at 5.
  int raised = 0;
  for (zentaro::zones::ZoneController* zone : zones->All()) {
    const int was = levels[zone->Id()];
    if (zone->Level() > was) ++raised;
    EXPECT_LE(zone->Level(), was + 1) << zone->Id() << ": one level at a time";
  }
  EXPECT_GT(raised, 0);
  Shortcut<ZonesShortcuts>().LevelUpAllZonesToMax();
  for (zentaro::zones::ZoneController* zone : zones->All()) {
    // Zones without a build part have no maximum to reach and are left out.
    if (zone->Build()) {
      EXPECT_FALSE(zone->Build()->IsUnderMaxLevel()) << zone->Id();
    }
  }

  auto* cases = game.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
  ASSERT_NE(cases, nullptr);
  ASSERT_NE(cases->CurrentCase(), nullptr);
  // The counter is compared before and after. A clue type left undelivered would keep the stage
  // open and the count unchanged, and finishing two stages would fail as well.
  const int stagesBefore = cases->Counters().stagesCompleted;
  Shortcut<CasesShortcuts>().DeliverAll();
  EXPECT_EQ(cases->Counters().stagesCompleted, stagesBefore + 1) << "every clue type, trace too, is delivered";
}


// The parts share one game and run in order: a scene is added and filled, a worker is sent, the
// added scene is removed, and an inspector is assigned and released.
TEST_F(EditorShortcutsRun, ScenesInspectorsAndDetectivesChangeAtOnce) {
  auto* scenes = game.InGame<zentaro::vexmoor::cases::scenes::IScenesSystem>();
  auto* inspectors = game.InGame<zentaro::vexmoor::cases::inspectors::InspectorsSystem>();
  ASSERT_NE(scenes, nullptr);
  ASSERT_NE(inspectors, nullptr);
  // Asks the system again at each call, so the result reflects scenes added or removed in between.
  const auto all = [&] { return scenes->FindScenes([](const ISceneController&) { return true; }); };
  ASSERT_FALSE(all().empty()) << "the current stage has scenes";
  // Copied as a string, because it serves as the search key throughout the rest of the test.
  const std::string staticId = all().front()->Model().StaticModel().Id();
  const auto ofStatic = [&] {
    return scenes->FindScenes([&](const ISceneController& s) { return s.Model().StaticModel().Id() == staticId; });
  };

  // A new scene of that kind, spawned, and the first of the kind given the listed clues.
  auto& shortcut = Shortcut<ScenesShortcuts>();
  // Here the shortcut's id is that of the static model, which several scenes can share; for the
  // removal further down it is the id of one single scene.
  shortcut._id = staticId;
  // The increases expected below are the third number of each entry, 3 for dna and 2 for trace.
  shortcut._scenesClues = {{"dna", 99, 3}, {"trace", 0, 2}};
  const size_t before = ofStatic().size();
  // Taken before the new scene exists, so it is the older scene whose clues are expected to grow,
  // not the one just created.
  ISceneController* first = ofStatic().front();
  // The scene may already want clues of these types, so the checks add to the starting quantities.
  const int dna = first->Model().GetClueQuantity("dna"), trace = first->Model().GetClueQuantity("trace");
  shortcut.CreateSpawnFillScene();
  EXPECT_EQ(ofStatic().size(), before + 1);
  EXPECT_EQ(first->Model().GetClueQuantity("dna"), dna + 3);
  EXPECT_EQ(first->Model().GetClueQuantity("trace"), trace + 2);

  // A test worker reaches the first scene with room at once and the scene starts its job.
  ISceneController* receiving = scenes->FindFirst([](const ISceneController& s) { return s.CanReceiveSceneElement(); });
  // The scene must have room before the shortcut runs, or there would be no scene to take the
  // worker.
  ASSERT_NE(receiving, nullptr);
  shortcut.SceneReceiveElement();
  ASSERT_EQ(shortcut.Elements().size(), 1u);
  // The listener and the slot are the traces left on the worker when a scene accepts it; creating
  // the worker alone would satisfy just the size check above.
  EXPECT_NE(shortcut.Elements().back()->_listener, nullptr) << "the scene listens to the worker it took";
  EXPECT_NE(shortcut.Elements().back()->_slot, nullptr);

  // The newest scene of the kind goes again.
  const std::string added = ofStatic().back()->Model().Id();
  // Now the id of a single scene, so the others of the same kind are not the target.
  shortcut._id = added;
  shortcut.RemoveScene();
  // The search uses the copied id, so it needs nothing from the removed scene.
  EXPECT_EQ(scenes->Find(added), nullptr);

  // Inspectors: a free one takes the first scene without one; a second assign changes nothing.
  auto* free = inspectors->FindFirst([](const InspectorController& i) { return !i.Model().HasAssociatedScene(); });
  ASSERT_NE(free, nullptr);
  const std::string inspectorId = free->Model().StaticModel().Id();
  // Looked up before the assignment, because afterwards this scene has an inspector and the same
  // search would pass over it.
  ISceneController* open = scenes->FindFirst([](const ISceneController& s) { return !s.HasInspectorAssigned(); });
  ASSERT_NE(open, nullptr);
  auto& inspectorsShortcut = Shortcut<InspectorsShortcuts>();
  inspectorsShortcut.AssignInspector(inspectorId);
  ASSERT_TRUE(free->Model().HasAssociatedScene());
  // Copied out of the model so that the second assignment can be compared with it.
  const std::string assigned = *free->Model().AssociatedSceneId();
  EXPECT_EQ(assigned, open->Model().Id());
  // The inspector is already taken, so the call must leave the scene as it was and not move on to
  // the next open one.
  inspectorsShortcut.AssignInspector(inspectorId);
  EXPECT_EQ(*free->Model().AssociatedSceneId(), assigned);
  // An unknown id has to be tolerated: the test goes on with the same inspector straight after.
  inspectorsShortcut.AssignInspector("NO_SUCH_INSPECTOR");
  inspectorsShortcut.RemoveInspector(inspectorId);
  EXPECT_FALSE(free->Model().HasAssociatedScene());
}

TEST_F(EditorShortcutsRun, MenusToggleAndLabsAndWorkstationsTakeTestWork) {
  auto* controller = game.InGame<zentaro::vexmoor::ui::LevelUpPopupController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(controller->MenuBase(), nullptr);
  auto& ui = Shortcut<UIShortcuts>();
  // Sixty steps of a sixtieth of a second make one second of game time, which lets the popup
  // finish opening or closing before its visibility is read.
  const auto settle = [&] { for (int i = 0; i < 60; ++i) game.engine.Step(1.0f / 60.0f); };
  ui.ToggleLevelUpPopup();
  settle();
  EXPECT_TRUE(controller->MenuBase()->IsVisible);
  ui.ToggleLevelUpPopup();
  settle();
  EXPECT_FALSE(controller->MenuBase()->IsVisible);

  auto* zones = game.InGame<zentaro::zones::IZonesSystem>();
  ASSERT_NE(zones, nullptr);
  auto& zonesShortcut = Shortcut<ZonesShortcuts>();
  // The cast picks out workstations from all zone kinds, and the second condition keeps those
  // still to be built.
  auto* unbuilt = zones->FindFirst([](const zentaro::zones::ZoneController& z) {
    return dynamic_cast<const zentaro::vexmoor::zones::domain::WorkstationController*>(&z) && !z.IsBuilt();
  });
  // A game may have no unbuilt workstation left, in which case this part is skipped rather than
  // failed.
  if (unbuilt) {
    zonesShortcut.BuildFirstUnbuiltWorkstation();
    EXPECT_TRUE(unbuilt->Build()->IsBuilding()) << unbuilt->Id() << " builds for its normal time";
  }
  auto* lab = dynamic_cast<zentaro::vexmoor::zones::domain::LabController*>(zones->FindFirst(
      [](const zentaro::zones::ZoneController& z) {
        return dynamic_cast<const zentaro::vexmoor::zones::domain::LabController*>(&z) && z.IsBuilt();
      }));
  ASSERT_NE(lab, nullptr);
  // The count before the test client arrives is needed by the last check of this test.
  const int queued = lab->Queue().ElementsInQueue();
  zonesShortcut.TestLabElement();
  ASSERT_EQ(zonesShortcut.LabElements().size(), 1u);

  // The world camera stops drawing the alerts' layer and keeps the bureau's.
  auto* cameras = game.InGame<zentaro::cameramanager::ICameraService>();
  ASSERT_NE(cameras, nullptr);
  ASSERT_NE(cameras->Camera(), nullptr);
  Shortcut<AlertsShortCuts>().HideAlerts();
  auto* culling = cameras->Camera()->GetGameObject().GetComponent<engine::CameraCullingMask>();
  ASSERT_NE(culling, nullptr);
  // Checked first so that the mask test on the next line is about a layer that exists.
  ASSERT_GE(engine::Layers::FindLayer("Alerts"), 0) << "the alert markers stand on a layer of their own";
  // A camera draws a layer when its bit is set in the mask. The Alerts bit must be cleared and the
  // Gameplay bit kept, so wiping the whole mask would fail the second check.
  EXPECT_EQ(culling->cullingMask & engine::Layers::Mask(engine::Layers::FindLayer("Alerts")), 0u);
  EXPECT_NE(culling->cullingMask & engine::Layers::Mask(engine::Layers::FindLayer("Gameplay")), 0u);
  // Two outcomes are right. With 2 clients queued before, the queue now holds 3, or it still holds
  // 2 because the lab took the client at once and became its listener.
  EXPECT_TRUE(lab->Queue().ElementsInQueue() == queued + 1 || zonesShortcut.LabElements().back()->_listener)
      << "the lab queues the test client or serves it at once";
}

TEST_F(EditorShortcutsRun, F6OpensThePrizeDrawWithItsFiveDemoCardsInTheGamesLooksAndF6ClosesIt) {
  using zentaro::vexmoor::ui::eGachaAnimationState;
  using zentaro::vexmoor::ui::eGachaRewardType;
  // The draw is opened after the first tutorial, from the state a player is in once it is done.
  ASSERT_TRUE(game.PlayFirstTutorial()) << game.driver.LastRefusal();
  auto* gacha = game.InGame<zentaro::vexmoor::ui::GachaMenuController>();
  ASSERT_TRUE(gacha && gacha->menu);
  auto* reveal = dynamic_cast<zentaro::vexmoor::ui::GachaMenu*>(gacha->menu);
  ASSERT_NE(reveal, nullptr);
  auto* colours = game.InGame<zentaro::vexmoor::zones::Secondary::IColorLibrary>();
  ASSERT_NE(colours, nullptr);
  // Visible alone is not enough, as a menu is already visible while it is still moving in.
  const auto settled = [&] { return gacha->menu->IsVisible && !gacha->menu->IsTransitioning; };
  // The moments at which the reveal expects a tap: the closed folder at rest, or a card at rest
  // whose progress sequence has ended.
  const auto waiting = [&] {
    const auto state = reveal->State();
    const auto* card = reveal->CurrentReward();
    return state == eGachaAnimationState::FOLDER_IDLE ||
           (state == eGachaAnimationState::REWARD_IDLE && !(card && card->IsPlayingProgressSequence()));
  };

  game.driver.PressKey(engine::input::eKey::F6);
  ASSERT_TRUE(game.StepUntil(settled));
  std::vector<std::string> shown;
  int taps = 0;
  // Five cards need six taps: one opens the folder on the first card, four bring the others and
  // one closes. The limit of 12 ends the loop if the draw gets stuck, and the visibility check
  // after it then fails.
  while (gacha->menu->IsVisible && taps < 12) {
    ASSERT_TRUE(game.StepUntil(waiting));
    // A card is recorded when its id differs from the last one, so a card still in place after a
    // tap is not listed twice. While the folder is closed there is no card and the block is
    // skipped.
    if (const auto* card = reveal->CurrentReward(); card && (shown.empty() || shown.back() != card->Data()->ID())) {
      const auto& model = *card->Data();
      shown.push_back(model.ID());
      ASSERT_TRUE(card->_portrait);
      ASSERT_NE(card->_portrait->sprite, nullptr) << model.ID();
      EXPECT_FALSE(card->_portrait->sprite->ByNameOnly()) << model.ID() << ": the game's own picture";
      // Only item rewards are compared with the library's colour.
      if (model.RewardType() == eGachaRewardType::ITEM) {
        const engine::Color dnaKit = colours->GetAssociatedColor("item_lab_dna");
        // Guards the comparison below: a default colour on both sides would match without proving
        // anything.
        EXPECT_NE(dnaKit, engine::Color{}) << "the library has the dna kit's colour";
        EXPECT_TRUE(model.Color() == dnaKit) << model.ID();
      }
    }
    ASSERT_TRUE(game.driver.Tap("GachaMenu/ScreenButton")) << game.driver.LastRefusal();
    ++taps;
    // Waits until the tap has taken effect. Without it the next pass could find the reveal still
    // at rest and tap a second time on the same state.
    game.StepUntil([&] { return !gacha->menu->IsVisible || !waiting(); });
  }
  EXPECT_FALSE(gacha->menu->IsVisible) << "the tap after the last card closes the draw";
  EXPECT_EQ(shown, (std::vector<std::string>{"TEST_REWARD_1", "TEST_REWARD_2", "TEST_REWARD_3", "TEST_REWARD_4",
                                             "TEST_REWARD_5"}));

  // The key toggles: pressed again while the draw is up, it closes it.
  game.driver.PressKey(engine::input::eKey::F6);
  // The second press has to wait for the opening to finish, so that it is a press on an open draw.
  ASSERT_TRUE(game.StepUntil(settled));
  game.driver.PressKey(engine::input::eKey::F6);
  ASSERT_TRUE(game.StepUntil([&] { return !gacha->menu->IsVisible && !gacha->menu->IsTransitioning; }));
}

// A headless run plays as a player: the shortcuts that build a zone and claim the free draw act
// only on a developer's key, in a developer build as in any other.
TEST_F(EditorShortcutsRun, TheBuildAndDrawShortcutsWaitForTheDevelopersKeys) {
  // States the premise: silence in the log means something only where the shortcuts are enabled.
  ASSERT_TRUE(zentaro::vexmoor::devtools::DeveloperBuild());
  // Starts before the tutorial, so its play and the 30 seconds after it are both covered by the
  // count.
  engine::LogCapture log;
  ASSERT_TRUE(game.PlayFirstTutorial()) << game.driver.LastRefusal();
  game.Seconds(30.0f);
  EXPECT_EQ(log.Count("#Shortcuts# "), 0u) << "nothing builds or claims the draw by itself";
  EXPECT_FALSE(log.Contains("#Spins# FREE_SPIN claimed"));

  game.driver.PressKey(zentaro::vexmoor::devtools::ShortcutsSpinsUseCases::kKey);
  // There is no step between the press and this check, so the line must be in the log by the time
  // PressKey returns.
  EXPECT_TRUE(log.Contains("#Shortcuts# Claiming spin FREE_SPIN"));
  game.driver.PressKey(zentaro::vexmoor::devtools::ShortcutsZonesUseCases::kKey);
  // After the tutorial and 30 seconds of play there may be no zone left to build, so either answer
  // proves that the key was heard.
  EXPECT_TRUE(log.Contains("#Shortcuts# Building zone") || log.Contains("#Shortcuts# No zone can be built now"));
}

// The first line of the log that matches: its first group, or the whole match when it has none;
// nothing when no line matches.
std::optional<std::string> LogMatch(const engine::LogCapture& log, const std::regex& pattern) {
  // The match refers to the text of the line it was found in, which is why the function returns
  // copies as strings.
  std::smatch match;
  for (const auto& line : log.Lines())
    if (std::regex_search(line.text, match, pattern)) return match.size() > 1 ? match[1].str() : match[0].str();
  return std::nullopt;
}

// F8 claims the free spin against the embedded server, whose prizes reach the game; F7 builds
// the first zone it can as the build button would: a builder goes to work and comes back.
TEST_F(EditorShortcutsRun, F8ClaimsTheFreeSpinOnTheServerAndF7BuildsAZoneAsTheBuildButtonWould) {
  // In place before the key is pressed, because the claim and the build are followed through their
  // log lines alone.
  engine::LogCapture log;
  game.driver.PressKey(zentaro::vexmoor::devtools::ShortcutsSpinsUseCases::kKey);
  // Waits for either outcome, so a refusal is reported by the next line at once instead of by a
  // wait that runs out.
  ASSERT_TRUE(game.StepUntil([&] { return log.Contains("#Spins# FREE_SPIN claimed: ") || log.Contains("#Spins# FREE_SPIN was not launched"); }));
  EXPECT_FALSE(log.Contains("#Spins# FREE_SPIN was not launched"));
  // 14400 seconds are four hours.
  EXPECT_TRUE(log.Contains("available again in 14400 s"));
  // Gives the prizes half a second of game time to reach the item system before its log is read.
  game.Seconds(0.5f);
  // The spin's item tokens acquire their item at once (its first level costs one token), and
  // the item's bonus is its zone's from then on.
  EXPECT_TRUE(LogMatch(log, std::regex("#Gachas# TE_ITEM_\\w+: \\d+ tokens, level [1-9]\\d* with \\d+ tokens held; "
                                       "ITEM_\\w+ gives \\w+ \\w+ 0\\.\\d+")));
  EXPECT_FALSE(log.Contains("Couldn't found token entity"));

  game.driver.PressKey(zentaro::vexmoor::devtools::ShortcutsZonesUseCases::kKey);
  // The group captures the zone's name, which ties the builder's line below to this very zone.
  const std::optional<std::string> zone = LogMatch(log, std::regex("#Shortcuts# Building zone (\\w+)"));
  ASSERT_TRUE(zone) << "a new game can build a zone";
  // The only builder has left, hence 0 of 1 free; the wait below ends when the count is back at 1
  // of 1.
  EXPECT_TRUE(log.Contains("#Builders# A builder works on " + *zone + ": builders 0/1"));
  ASSERT_TRUE(game.StepUntil([&] { return log.Contains("#Builders# A builder is back from its build: builders 1/1"); }));
}

}  // namespace
