// The player's flows in the running game: the shipped scenes over the embedded game server,
// played with taps where the controls are drawn, through the window's input path. A tap that
// something covers is refused, so a flow that leaves the player stuck fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/ExitSave.h"
#include "economy/currencies/Currencies.h"
#include "economy/improvements/Improvements.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "platform/http/HttpClient.h"
#include "platform/canvas/Canvas.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Screen.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/common/Popups.h"
#include "ui/screens/zones/InfoZoneMenu.h"
#include "ui/screens/shop/GachaMenu.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace {

using vexmoor_testing::RunningGame;
using vexmoor_testing::TempDir;
namespace ui = zentaro::vexmoor::ui;

// Plays complete flows in a running game and checks what a player would see and own afterwards.
// The helpers bring a new game to its main menu, find controls that are really shown, and open a
// built lab by tapping it in the world. The tests tap through the driver, step the engine until a
// screen has settled, and compare wallet, labels and log with values taken before the tap. Waiting
// for menus to finish moving matters throughout, since a covered control refuses the tap.
bool Start(RunningGame& run) {
  return run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single);
}

// Text for failure messages: the names of the open menus followed by the state of the main menu,
// so a stuck flow shows which screen it is stuck on. It also works before the UI system exists.
std::string Stack(RunningGame& run) {
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  std::string names;
  if (uiSystem)
    for (auto* m : uiSystem->MenusStack()) names += m->GetGameObject().Name() + " ";
  auto* main = uiSystem ? uiSystem->MainMenu() : nullptr;
  return names + (main && main->IsVisible ? "(main menu shown)" : "(no main menu)");
}

// Stricter than being visible: the main menu must have finished moving and no menu may be stacked
// over it, otherwise a tap on the bureau could land on something else.
bool MainMenuShown(RunningGame& run) {
  auto* uiSystem = run.InGame<ui::VexmoorUISystem>();
  auto* main = uiSystem ? uiSystem->MainMenu() : nullptr;
  return main && main->IsVisible && !main->IsTransitioning && uiSystem->MenusStack().empty();
}

// A new game, its first tutorial played, back on the main menu.
bool Playing(RunningGame& run) {
  return Start(run) && run.StepUntil([&] { return run.Playing(); }) && run.PlayFirstTutorial() &&
         run.StepUntil([&] { return MainMenuShown(run); });
}

// Finds the first component of the type whose object has this name and is active.
template <class T>
T* Named(engine::GameObject& root, const std::string& name) {
  // The search includes inactive children, so the check on the whole hierarchy is what keeps
  // hidden rows out of the result.
  for (T* c : root.GetComponentsInChildren<T>(true))
    if (c->GetGameObject().Name() == name && c->GetGameObject().ActiveInHierarchy()) return c;
  // Null means that no such control is showing, which callers treat as a failure or as an answer.
  return nullptr;
}

// The top and bottom of a node on the screen, in pixels from the top.
std::pair<float, float> Bounds(RunningGame& run, const std::string& name) {
  engine::GameObject* node = run.driver.FindShown(name);
  auto* rect = node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
  // A node that is not shown, or has no rectangle, gives 0 and 0.
  if (!rect) return {0.0f, 0.0f};
  // The canvas counts up from the bottom.
  const float height = static_cast<float>(engine::Screen::Height());
  // Start values beyond any screen, so the first corner replaces both. On a screen 1000 high,
  // corners at 900 and 700 from the bottom become 100 and 300 from the top, giving a top of 100
  // and a bottom of 300.
  float top = 1e9f, bottom = -1e9f;
  for (engine::Vector2 corner : rect->GetWorldCorners()) {
    top = std::min(top, height - corner.y);
    bottom = std::max(bottom, height - corner.y);
  }
  return {top, bottom};
}

// Null while the game has no currencies system, so callers check the result before using it.
zentaro::vexmoor::economy::currencies::IVexmoorCurrencyController* Money(RunningGame& run) {
  auto* wallet = run.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  return wallet ? wallet->MoneyController() : nullptr;
}

// A built lab, tapped on the bureau where it is drawn.
zentaro::vexmoor::zones::domain::VexmoorZoneController* TapABuiltZone(RunningGame& run) {
  // Tries the zones in turn until a tap lands, so a lab that is off the screen or covered does not
  // end the search.
  auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
  if (!zones) return nullptr;
  for (zentaro::zones::ZoneController* z : zones->All()) {
    auto* zone = dynamic_cast<zentaro::vexmoor::zones::domain::VexmoorZoneController*>(z);
    // Stays null for zones of another kind and for those not yet built, and the condition below
    // then skips them.
    auto* view = zone && zone->IsBuilt() ? dynamic_cast<engine::Component*>(zone->VexmoorZoneView()) : nullptr;
    // The office opens a screen of its own.
    if (!view || !zone->VexmoorStaticModel() || zone->VexmoorStaticModel()->improvementTiers.empty() ||
        zone->Model().Template().zoneType == "office")
      continue;
    // Returns the zone that took the tap, so the caller can compare its screen with the right
    // model.
    if (run.driver.TapWorld(view->GetGameObject(), engine::physics::LayerMask({"Gameplay"}))) return zone;
  }
  return nullptr;
}

// Reads the menu without a check, so callers make sure first that the screen has one.
bool ZoneScreenShown(ui::InfoZoneMenuController& screen) {
  return screen.menu->IsVisible && !screen.menu->IsTransitioning;
}

// A built lab tapped on the bureau until its screen is up. The first case's end brings a level
// whose popup may cover the bureau: a player continues it.
void OpenABuiltLabsScreen(RunningGame& run, ui::InfoZoneMenuController& screen,
                          zentaro::vexmoor::zones::domain::VexmoorZoneController*& zone) {
  // A level popup can arrive between the tap and the zone's screen, so the whole sequence is tried
  // up to three times and ends as soon as the screen is up.
  for (int attempt = 0; attempt < 3 && !ZoneScreenShown(screen); ++attempt) {
    if (run.driver.IsActive("LevelUpPopup")) {
      // A fatal check leaves only this function, which is why callers wrap the call in
      // ASSERT_NO_FATAL_FAILURE.
      ASSERT_TRUE(run.TapWhenShown("LevelUpPopup/ContinueButton")) << Stack(run);
      ASSERT_GT(run.TapThroughReveal(), 0) << "the level's prizes: " << Stack(run);
    }
    // The popup and its reveal must be gone before the bureau can be tapped.
    ASSERT_TRUE(run.StepUntil([&] { return MainMenuShown(run); })) << Stack(run);
    zone = TapABuiltZone(run);
    // Ends on either result. If it was the popup, the next attempt closes it and taps again.
    if (zone) run.StepUntil([&] { return ZoneScreenShown(screen) || run.driver.IsActive("LevelUpPopup"); });
  }
  // Two different failures are told apart: no lab accepted a tap, or one did and its screen never
  // settled.
  ASSERT_NE(zone, nullptr) << "no built lab could be tapped: " << run.driver.LastRefusal();
  ASSERT_TRUE(ZoneScreenShown(screen)) << Stack(run);
}

TEST(FlowsRun, ComingBackTwentyMinutesLaterTheWelcomeBackPopupCanBeContinuedAndTheMainMenuFollows) {
  // The folder and the preferences are declared outside the inner block because both games use
  // them, and they must outlive the first.
  TempDir folder;
  engine::MemoryPreferences preferences;  // the player's id and secret, kept between the two starts
  {
    // The block ends the first game before the second one opens the same folder.
    RunningGame first(&folder, &preferences);
    ASSERT_TRUE(Start(first));
    ASSERT_TRUE(first.StepUntil([&] { return first.Playing(); })) << "the game never started";
    // Time away is not credited while the first tutorial is unfinished, so it has to be played
    // here.
    ASSERT_TRUE(first.PlayFirstTutorial()) << first.driver.LastRefusal();
    // The main menu's show saves the game.
    ASSERT_TRUE(first.StepUntil([&] { return MainMenuShown(first); })) << Stack(first);
    // Leaves the first game running for a few more seconds after the save.
    first.Seconds(5.0f);
  }
  // Created after the first game is gone, so the lines it holds come from the second start.
  engine::LogCapture log;
  // The last argument puts the second start 1200 seconds, twenty minutes, later.
  RunningGame second(&folder, &preferences, 20 * 60);
  ASSERT_TRUE(Start(second));
  // Waits until the button can be tapped, not just until the popup exists, because the popup has
  // to finish opening first.
  ASSERT_TRUE(second.StepUntil([&] { return second.driver.CanTap("WelcomeBackMenu/ContinueButton"); }));
  EXPECT_GE(Bounds(second, "WelcomeBackMenu/Panel").first, 8.0f) << "the panel keeps clear of the screen's top edge";
  ASSERT_TRUE(second.TapWhenShown("WelcomeBackMenu/ContinueButton")) << second.driver.LastRefusal();
  // The credit follows the tap on the button, so the line is awaited and not expected at once.
  ASSERT_TRUE(second.StepUntil([&] { return log.Contains("#Away# Credited the welcome-back money and experience"); }));
  ASSERT_TRUE(second.StepUntil([&] { return second.Playing(); })) << "the start-up went on after the popup";
  // A sale offer may stand between the start-up and the main menu, and it has to be closed before
  // the menu counts as shown.
  ASSERT_TRUE(second.CloseStartUpSale()) << second.driver.LastRefusal();
  EXPECT_TRUE(second.StepUntil([&] { return MainMenuShown(second); })) << Stack(second);
}

TEST(FlowsRun, APressAndReleaseOnAnImprovementsPriceLevelsItAndSpendsTheMoney) {
  RunningGame run;
  ASSERT_TRUE(Playing(run)) << run.driver.LastRefusal() << Stack(run);
  auto* money = Money(run);
  ASSERT_NE(money, nullptr);
  auto* screen = run.InGame<ui::InfoZoneMenuController>();
  ASSERT_TRUE(screen && screen->menu);
  zentaro::vexmoor::zones::domain::VexmoorZoneController* zone = nullptr;
  // Opening the lab may pass through a level popup and its prizes, so the wallet is read only
  // after this.
  ASSERT_NO_FATAL_FAILURE(OpenABuiltLabsScreen(run, *screen, zone));

  // Drawn in the lab's colours, clear of the top bar.
  const engine::Color white{1, 1, 1, 1};
  // White is the colour of a control left untinted, so any other colour shows that the lab's own
  // was applied.
  EXPECT_NE(run.driver.ColorOf("InfoZoneMenu/TitleTab"), white);
  EXPECT_NE(run.driver.ColorOf("InfoZoneMenu/List/InProgress/Panel"), white);
  // Both values count from the top of the screen: the bar's lower edge must not lie below the
  // panel's upper edge.
  EXPECT_LE(Bounds(run, "TopBar/Money").second, Bounds(run, "InfoZoneMenu/Panel").first) << "the top bar covers the panel";

  engine::GameObject& menu = screen->menu->GetGameObject();
  auto* button = Named<ui::RepeatableBuyButton>(menu, "LevelUpButton");
  ASSERT_NE(button, nullptr) << "no improvement to level on " << zone->Id();
  // The list has several rows with controls of the same names, so the level text is looked up in
  // the button's own row.
  engine::GameObject* row = button->GetGameObject().Parent();
  auto* levels = row ? Named<engine::ui::Text>(*row, "Levels") : nullptr;
  ASSERT_NE(levels, nullptr);
  // A copy, since the label changes with the purchase.
  const std::string before = levels->text;
  // Kept from before the tap, because the button may show the next level's price afterwards.
  const double price = button->price;
  ASSERT_GT(price, 0.0);
  // Enough for this level only (the wallet's growth may bring a level, whose popup waits).
  money->AddAmount(price, "Test", "flows", "");
  // Read after the grant, so that the difference at the end is the purchase alone.
  const double wallet = money->GetAmount();
  run.Seconds(0.2f);

  ASSERT_TRUE(run.driver.Tap(button->GetGameObject())) << run.driver.LastRefusal();
  run.Seconds(0.5f);
  // The label begins with the level's number; std::stoi reads the digits up to the first other
  // character, which is how the next check compares the levels.
  EXPECT_NE(levels->text, before) << "the level moved";
  // One level up (the first tutorial may have bought this improvement's first level).
  EXPECT_EQ(std::stoi(levels->text), std::stoi(before) + 1) << before << " -> " << levels->text;
  // A repeated purchase from one tap would take more than the price and fall outside the tolerance
  // of 1.
  EXPECT_NEAR(money->GetAmount(), wallet - price, 1.0) << "the price was spent once";
}

// The server pays a tier's gems against the save it holds: the game sends the save that shows
// the level bought ahead of its claim. Bought on the lab's screen level by level, the tier pays
// its money at half way and its gems once the last level is bought, once.
TEST(FlowsRun, BuyingATiersLevelsOnItsScreenEarnsItsGemsFromTheServerOnce) {
  // Listens from before the start, so a refusal by the server at any point of the flow is found at
  // the end.
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(Playing(run)) << run.driver.LastRefusal() << Stack(run);
  auto* money = Money(run);
  auto* wallet = run.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  auto* improvements = run.InGame<zentaro::vexmoor::economy::improvements::IImprovementsSystem>();
  auto* screen = run.InGame<ui::InfoZoneMenuController>();
  auto* loading = run.InGame<ui::LoadingPopupController>();
  // The pointers are checked together here, since the loop below uses them without further checks.
  ASSERT_TRUE(money && wallet && wallet->GemsController() && improvements && screen && screen->menu && loading);
  zentaro::vexmoor::zones::domain::VexmoorZoneController* zone = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenABuiltLabsScreen(run, *screen, zone));
  auto* tier = improvements->GetImprovementTierController(zone->Id());
  ASSERT_NE(tier, nullptr);
  // Points into the tier's own model, so its claimed state can be watched while the levels are
  // bought.
  const zentaro::vexmoor::economy::improvements::IImprovementTierPrizeModel* gemsPrize = nullptr;
  for (const auto* prize : tier->Model().Prizes())
    if (prize->PrizeResource() == "gems" && !prize->IsClaimed()) gemsPrize = prize;
  // Needs a prize not claimed yet, or the gem count could not change and the test would prove
  // nothing.
  ASSERT_NE(gemsPrize, nullptr) << zone->Id() << "'s tier has no gems to earn";
  // The starting amount counts, because the start of the game and the first tutorial may already
  // have brought gems.
  const int gemsBefore = wallet->GemsController()->GetPremiumAmount();

  engine::GameObject& menu = screen->menu->GetGameObject();
  // Sixty taps are the upper limit; a tier that never completes ends the loop and fails the check
  // after it.
  for (int tap = 0; tap < 60 && !tier->IsCompleted(); ++tap) {
    // A row at its last level shows no button.
    auto* button = Named<ui::RepeatableBuyButton>(menu, "LevelUpButton");
    // The button is looked up again on each pass, because a row that reaches its last level loses
    // it and another row takes over.
    ASSERT_NE(button, nullptr) << "the tier is not complete, yet nothing is left to buy";
    // Grants exactly the next price, so the purchase is affordable whatever earlier levels cost.
    money->AddAmount(button->price, "Test", "flows", "");
    run.Seconds(0.2f);
    ASSERT_TRUE(run.driver.Tap(button->GetGameObject())) << run.driver.LastRefusal() << Stack(run);
    // A claim can put the loading popup over the screen, and the next tap would be refused while
    // it is there.
    ASSERT_TRUE(run.StepUntil([&] { return !loading->menu->IsVisible && ZoneScreenShown(*screen); })) << Stack(run);
  }
  ASSERT_TRUE(tier->IsCompleted());
  // The last claim is answered by the server, so it may arrive some steps after the tier is
  // complete.
  EXPECT_TRUE(run.StepUntil([&] { return gemsPrize->IsClaimed() && !loading->menu->IsVisible; })) << Stack(run);
  // An exact comparison: with 10 gems before and a prize of 5 it must be 15, so a second payment
  // giving 20 would fail.
  EXPECT_EQ(wallet->GemsController()->GetPremiumAmount(), gemsBefore + static_cast<int>(gemsPrize->PrizeAmount()))
      << "the server paid the tier's gems, once";
  EXPECT_FALSE(log.Contains("refused: the saved progress is below it"));
}

// The level's prizes are the server's draw: the claim opens the reveal, whose folder and cards a
// player taps through before the main menu comes back.
TEST(FlowsRun, AfterALevelUpsContinueClaimsThePrizeRevealsItsCardsAndTheMainMenuComesBackWithTheNewGems) {
  // Must be listening before the claim, because the number of prizes drawn is read from its lines.
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(Playing(run)) << run.driver.LastRefusal() << Stack(run);
  auto* level = run.InGame<zentaro::vexmoor::economy::playerlevel::IPlayerLevelSystem>();
  ASSERT_NE(level, nullptr);
  const int before = level->CurrentLevel();
  auto* gems = run.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  ASSERT_TRUE(gems && gems->GemsController());
  const int gemsBefore = gems->GemsController()->GetPremiumAmount();
  // Exactly the missing experience, so that the level rises by one and a single popup follows.
  level->AddExperience(level->ExperienceLeftForNextLevel());
  ASSERT_EQ(level->CurrentLevel(), before + 1);

  // The popup opens over several steps, so the test waits until its button accepts a tap.
  ASSERT_TRUE(run.StepUntil([&] { return run.driver.CanTap("LevelUpPopup/ContinueButton"); })) << Stack(run);
  EXPECT_TRUE(run.TopBarOnTop()) << "the popup keeps the player's money and gems in sight";
  ASSERT_TRUE(run.TapWhenShown("LevelUpPopup/ContinueButton")) << run.driver.LastRefusal() << Stack(run);
  auto* reveal = run.Reveal();
  ASSERT_NE(reveal, nullptr);
  // The reveal opens when the server has answered the claim, so it needs a wait of its own after
  // the tap.
  ASSERT_TRUE(run.StepUntil([&] { return reveal->IsVisible && !reveal->IsTransitioning; }))
      << "the claim reveals its prizes: " << Stack(run);
  EXPECT_FALSE(log.Contains("PlayerLevel quest has no gacha associated"));
  std::vector<std::string> cards;
  // The callback runs for the cards as they are revealed and keeps their names; the result is the
  // number of taps used.
  const int taps = run.TapThroughReveal([&](ui::GachaRewardWidget& card) {
    EXPECT_TRUE(card.GetGameObject().ActiveInHierarchy());
    cards.push_back(card.GetGameObject().Name());
  });
  // A count of zero stands for a reveal that could not be tapped through to its end.
  ASSERT_GT(taps, 0) << "the reveal did not close: " << run.driver.LastRefusal() << Stack(run);
  // A card per prize drawn but those that have none (money).
  size_t drawn = 0;
  for (const auto& line : log.Lines())
    if (const auto at = line.text.find(" claimed with "); line.text.find("#Quests# Quest PLAYER_LEVEL_") == 0 &&
                                                          at != std::string::npos)
      drawn = std::stoul(line.text.substr(at + 14));
  // Prizes without a card leave a line each, so the cards to expect can be worked out: 4 drawn and
  // 1 without a card make 3.
  const size_t withoutCard = log.Count("No IGachaRewardWidgetModel");
  // Also protects the subtraction below: both numbers are unsigned, and a larger second one would
  // wrap to a huge value.
  ASSERT_GT(drawn, withoutCard) << "the level's quest draws prizes with cards";
  EXPECT_EQ(cards.size(), drawn - withoutCard);
  // With 3 cards there are 4 taps: one opens the folder on the first card, two bring the others
  // and one closes.
  EXPECT_EQ(taps, static_cast<int>(cards.size()) + 1) << "the folder opens on the first card, a tap per further card, the close";

  // Both conditions are needed, since the main menu might be up while a level prize is still
  // waiting to be given.
  EXPECT_TRUE(run.StepUntil([&] { return !level->HasPrizesToGive() && MainMenuShown(run); }))
      << "the main menu is back after the reveal: " << Stack(run);
  auto* wallet = run.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  auto* resources = run.InGame<ui::IUIResourcesService>();
  ASSERT_TRUE(wallet && wallet->GemsController() && resources);
  EXPECT_GT(wallet->GemsController()->GetPremiumAmount(), gemsBefore) << "the level prize brings gems";
  // Compares the text on the screen with the text the game makes from the wallet, so a counter
  // left at the old amount is caught.
  EXPECT_EQ(run.driver.Label("TopBar/GemsAmount"), resources->GetResource(ui::eResource::GEMS))
      << "the counter shows the gems the claim brought";
}

TEST(FlowsRun, ACloseButtonLooksTheSameAfterEveryPress) {
  RunningGame run;
  ASSERT_TRUE(Playing(run)) << run.driver.LastRefusal() << Stack(run);
  // Read before the menu is first opened, so it is the colour of a button that was never pressed.
  const engine::Color resting = run.driver.ColorOf("IncomeBonusMenu/CloseButton");
  // Two rounds, because a colour left over from the first press would show when the menu is opened
  // again.
  for (int time = 1; time <= 2; ++time) {
    ASSERT_TRUE(run.TapWhenShown("MainMenu/IncomeMultiplierButton")) << run.driver.LastRefusal() << Stack(run);
    ASSERT_TRUE(run.TapWhenShown("IncomeBonusMenu/CloseButton")) << run.driver.LastRefusal() << Stack(run);
    ASSERT_TRUE(run.StepUntil([&] { return MainMenuShown(run); })) << Stack(run);
    // Gives a colour change that follows the release time to end before it is compared.
    run.Seconds(0.5f);
    const engine::Color now = run.driver.ColorOf("IncomeBonusMenu/CloseButton");
    EXPECT_EQ(now, resting) << "after press " << time;
  }
}

TEST(FlowsRun, AControlWhoseScreenTheGameLacksIsNotShownAsTappable) {
  RunningGame run;
  ASSERT_TRUE(Playing(run)) << run.driver.LastRefusal() << Stack(run);
  // Finds only what is shown, so a missing control gives null and fails with its name instead of
  // passing as not tappable.
  auto button = [&](const std::string& name) {
    engine::GameObject* node = run.driver.FindShown(name);
    return node ? node->GetComponent<zentaro::core::ui::ButtonBase>() : nullptr;
  };
  for (const char* name : {"MainMenu/AndroidPlayButton"}) {
    auto* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    // The control may be drawn, but it must not accept a tap that would lead nowhere.
    EXPECT_FALSE(b->Interactable()) << name << " opens nothing";
  }
  // The counterpart of the check above: without it, a main menu with all its buttons switched off
  // would pass.
  for (const char* name : {"MainMenu/IncomeMultiplierButton", "MainMenu/SettingsButton", "MainMenu/ShopButton",
                           "MainMenu/CaseButton", "TopBar/Gems", "TopBar/Builders"}) {
    auto* b = button(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->Interactable()) << name << " has its screen";
  }
}

TEST(FlowsRun, LeavingSendsTheServerCopyEvenWhenOneWentOutAMomentAgo) {
  RunningGame run;
  ASSERT_TRUE(Playing(run)) << run.driver.LastRefusal() << Stack(run);
  run.Seconds(2.0f);  // the main menu's show saved, and sent a copy
  // Created after the two seconds of play, so the copy sent by the main menu's save is not counted
  // as the one at exit.
  engine::LogCapture log;
  auto* kernel = run.engine.Scenes().GetScene("Kernel");
  ASSERT_NE(kernel, nullptr);
  // The client is resolved from the Kernel scene's container, while the game state to save comes
  // from the running game.
  auto* http = run.contexts.ContextOf(*kernel).Container().TryResolve<engine::http::IHttpClient>();
  ::vexmoor::app::SaveAtExit(run.engine, *run.Game(), http);
  // The engine is not stepped after the call, so the request must have gone out before SaveAtExit
  // returned, as at a real exit where no further frame follows.
  EXPECT_TRUE(log.Contains("Save/SaveData")) << "no server copy was sent";
}

}  // namespace
