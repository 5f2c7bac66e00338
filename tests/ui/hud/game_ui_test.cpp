/*
 * Drives the game's UI system, menus, popups, top bar and service ports against in-memory fakes,
 * and reads the outcome from what those fakes recorded. The shared fixture points a
 * VexmoorUISystem at the fakes, and a test steers it by changing their public fields between
 * steps. Tests on that fixture call Start, which initializes the system and shows the main menu,
 * then open or hide menus and let time pass before checking, because transitions are sequences
 * that take time. The remaining tests build a service, a port or the header by hand and call it
 * directly.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/UIEventsRecorder.h"
#include "tests/ui/UIFixture.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/hud/MainMenu.h"
#include "ui/screens/common/Popups.h"
#include "ui/screens/hud/TopBar.h"
#include "ui/screens/common/UIEvents.h"
#include "ui/screens/offers/EconomyPorts.h"
#include "ui/screens/common/UIServices.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui::game_ui_test {
namespace {

using core::ui::testing::FakeSound;
using core::ui::testing::LogCapture;

using Events = testing::UIEventsRecorder;

// The flags are read at the moment of each call, so a test can change its mind between two shows
// of the main menu without rewiring anything.
struct Cases : IUICasesService {
  bool stage = false, caseDone = false, newCase = false;
  float progress = 0.25f;
  bool ShouldShowStageCompletionMenu() override { return stage; }
  bool ShouldShowCaseCompletionMenu() override { return caseDone; }
  bool ShouldShowNewCasePopup() override { return newCase; }
  float GetCurrentStageProgress() override { return progress; }
  // An empty sequence is still a sequence: a caller can append to it or wait for it, and no
  // experience is granted.
  engine::tween::Sequence AddStageCompletionExperience() override { return engine::tween::NewSequence(); }
  engine::tween::Sequence AddCaseCompletionExperience() override { return engine::tween::NewSequence(); }
  void SetCaseShown() override {}
};

struct Tutorials : IUITutorialsService {
  bool start = false;
  bool TryStartTutorialsOnMainMenuShow() override { return start; }
  bool TryStartTutorialsOnMenuShowFinished() override { return false; }
};

struct Level : IUIPlayerLevelService {
  bool due = false;
  // Four digits on purpose for the top bar test, where this level must come out grouped as
  // "1,234".
  int GetCurrentLevel() override { return 1234; }
  float GetCurrentProgress() override { return 0.4f; }
  void GivePlayerLevelPrize() override {}
  bool CanShowLevelUpPopup() override { return due; }
};

struct FollowUp : IFollowUpMenuController {
  std::string name;
  // Borrowed from the fixture and shared by all four follow-ups, so one vector holds the order
  // across controllers. Show dereferences it unchecked, so it must be set first.
  std::vector<std::string>* shown = nullptr;
  void Show() override { shown->push_back(name); }
};

struct Saves : IUISaveService {
  int saves = 0;
  void Save() override { ++saves; }
};

struct Header : IVexmoorHeaderView {
  std::vector<std::string> log;
  // Holds the last state passed to ShowWithState. Neither Show nor Hide resets it, so it says what
  // was last asked for and not whether the bar is up; visible tells that.
  HeaderState state;
  int order = 0;
  bool visible = false;
  void Initialize() override { log.push_back("init"); }
  void Dispose() override {}
  Sequence Show() override { visible = true; return engine::tween::TweenManager::Default().NewSequence(); }
  Sequence ShowWithState(const HeaderState& s) override {
    visible = true;
    state = s;
    return engine::tween::TweenManager::Default().NewSequence();
  }
  Sequence Hide() override {
    visible = false;
    return engine::tween::TweenManager::Default().NewSequence();
  }
  void ChangeSortingOrder(int o) override { order = o; }
  void RefreshAll() override { log.push_back("refresh"); }
};

// The system and the main menu are components on scene objects and reach the fakes through raw
// pointers into this fixture. The fakes are members, so they are already constructed when the
// constructor body hands out their addresses.
class GameUITest : public core::ui::testing::UIFixture {
 protected:
  GameUITest() {
    engine::GameObject& o = scene.CreateObject("GameUI");
    ui = &o.AddComponent<VexmoorUISystem>();
    ui->InjectDependencies(input);
    ui->_header = &header;
    ui->_uiEventsListener = &events;
    ui->_uiCasesService = &cases;
    ui->_uiTutorialsService = &tutorials;
    ui->_uiPlayerLevelService = &level;
    // Each pair joins the address of a controller slot in the system with the name its fake will
    // log. The braced list only compiles while all four slots have the same type.
    for (auto [slot, name] : {std::pair{&ui->stageCompletionMenuController, "stage"},
                              std::pair{&ui->caseCompletionMenuController, "case"},
                              std::pair{&ui->levelUpPopupController, "level"},
                              std::pair{&ui->newCasePopupController, "new"}}) {
      // Each follow-up is allocated on its own, so its address stays valid when the vector grows;
      // the slots in the system keep raw pointers to these objects.
      followUps.push_back(std::make_unique<FollowUp>());
      followUps.back()->name = name;
      followUps.back()->shown = &shown;
      *slot = followUps.back().get();
    }
    // The main menu needs the save and case services on top of what Wire gives every menu, because
    // showing it saves the game and looks for due follow-ups.
    main = &MakeMenu<VexmoorMainMenu>("MainMenu");
    main->_uiSaveService = &saves;
    main->_uiCasesService = &cases;
    Wire(*main);
    ui->_mainMenu = main;
  }
  // Creates a menu that is ready for ui->ShowMenu. A menu made with MakeMenu alone would lack the
  // system and sound pointers that Wire fills in.
  template <class M = VexmoorMenu>
  M& GameMenu(const std::string& name) {
    M& m = MakeMenu<M>(name);
    Wire(m);
    return m;
  }
  void Wire(VexmoorMenu& m) {
    m._uiSystem = ui;
    m._soundService = &sound;
  }
  // Half a second lets the first show of the main menu finish, with its save and its follow-up
  // check. Flags that should count for that first show must therefore be set before this call;
  // those meant for later events are set after it.
  void Start() {
    ui->Initialize();
    ui->ShowMainMenu(nullptr);
    Seconds(0.5f);
  }

  VexmoorUISystem* ui = nullptr;
  VexmoorMainMenu* main = nullptr;
  Header header;
  Events events;
  Cases cases;
  Tutorials tutorials;
  Level level;
  Saves saves;
  // Owns the controllers that the system's four slots point to.
  std::vector<std::unique_ptr<FollowUp>> followUps;
  std::vector<std::string> shown;
};

// A plain game menu is abstract only in name: the kit's hooks are enough.
class PlainMenu : public VexmoorMenu {};

// Stage and level are both due at the first show, yet only "stage" opens. Once the stage flag is
// cleared, the next show of the main menu reaches "level".
TEST_F(GameUITest, FollowUpsOpenOneAtATimeInPriorityOrder) {
  cases.stage = true;
  level.due = true;
  Start();
  EXPECT_EQ(shown, (std::vector<std::string>{"stage"}));
  cases.stage = false;
  // The follow-ups are looked at when the main menu shows, so it is hidden and shown again to
  // trigger another look.
  main->Hide();
  Seconds(0.5f);
  ui->ShowMainMenu(nullptr);
  Seconds(0.5f);
  EXPECT_EQ(shown, (std::vector<std::string>{"stage", "level"}));
  // level.due is still true here. The count staying at 2 means that a tutorial which starts on the
  // show holds the follow-ups back.
  tutorials.start = true;
  main->Hide();
  Seconds(0.5f);
  ui->ShowMainMenu(nullptr);
  Seconds(0.5f);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(GameUITest, TheMainMenuIsSilentHidesUnderTheFirstMenuAndComesBackWithOneSave) {
  Start();
  EXPECT_TRUE(sound.played.empty());
  // One save belongs to each show of the main menu: this one from Start, and a second when it
  // returns after both menus are gone.
  EXPECT_EQ(saves.saves, 1);
  EXPECT_TRUE(main->HasFocus);
  PlainMenu& first = GameMenu<PlainMenu>("First");
  PlainMenu& second = GameMenu<PlainMenu>("Second");
  ui->ShowMenu(&first);
  Seconds(0.6f);
  EXPECT_FALSE(main->IsVisible);
  ui->ShowMenu(&second);
  Seconds(0.6f);
  // Two entries for two opened menus; the main menu's own show and hide add none.
  EXPECT_EQ(sound.played, (std::vector<std::string>{"menu_open", "menu_open"}));
  ui->HideMenu(&second);
  Seconds(0.6f);
  // First is still on the stack after Second goes, so the main menu is not due yet. It returns
  // only when the stack is empty.
  EXPECT_FALSE(main->IsVisible);
  ui->HideMenu(&first);
  Seconds(0.6f);
  EXPECT_TRUE(main->IsVisible);
  EXPECT_TRUE(main->HasFocus);
  EXPECT_EQ(saves.saves, 2);
  EXPECT_EQ(sound.played, (std::vector<std::string>{"menu_open", "menu_open", "menu_close", "menu_close"}));
  // Opens and closes reach the port, the close before the main menu shows again.
  EXPECT_EQ(events.log, (std::vector<std::string>{"open First", "open Second", "closed Second", "closed First"}));
}

// The boost and VIP menus open the shop once they have hidden: the main menu, due back as the
// last menu went, is owed to the shop's close instead of showing under it.
TEST_F(GameUITest, AMenuOpenedAsTheLastOneFinishesHidingHasNoMainMenuUnderIt) {
  Start();
  PlainMenu& boost = GameMenu<PlainMenu>("Boost");
  PlainMenu& shop = GameMenu<PlainMenu>("Shop");
  ui->ShowMenu(&boost);
  Seconds(0.6f);
  // Checked with ASSERT because the test is about the main menu staying away; it has to be hidden
  // before the shop opens for the later checks to mean anything.
  ASSERT_FALSE(main->IsVisible);
  // The callback sits at the end of the sequence that HideMenu returns, so the shop opens when
  // Boost has finished hiding, the very moment the main menu would come back.
  ui->HideMenu(&boost).AppendCallback([&] { ui->ShowMenu(&shop); });
  Seconds(1.0f);
  EXPECT_EQ(ui->CurrentMenuInStack(), &shop);
  EXPECT_TRUE(shop.IsVisible);
  EXPECT_FALSE(main->IsVisible);
  ui->HideMenu(&shop);
  Seconds(0.6f);
  EXPECT_TRUE(main->IsVisible) << "it comes back once the shop has gone";
}

TEST_F(GameUITest, ACinematicMenuPlaysItsStatesForTheLengthsOfItsClips) {
  Start();
  PlainMenu& menu = GameMenu<PlainMenu>("Reward");
  engine::GameObject& art = menu.GetGameObject().CreateChild("RewardArt");
  art.AddComponent<engine::ui::RectTransform>();
  auto& animator = art.AddComponent<engine::Animator>();
  auto& cinematic = art.AddComponent<CinematicMenuAnimation>();
  cinematic._showAnimationClip = engine::AnimationClip{"RewardIn", 0.5f};
  cinematic._hideAnimationClip = engine::AnimationClip{"RewardOut", 0.4f};
  // Initialize runs once the animator and both clips are in place, and the menu is given the
  // animation before its first show.
  cinematic.Initialize();
  menu._menuAnimation = &cinematic;
  EXPECT_FLOAT_EQ(cinematic.ShowAnimationLength(), 0.5f);

  // The main menu hides first (0.2 s), then the show state plays its 0.5 s.
  ui->ShowMenu(&menu);
  Seconds(0.3f);
  EXPECT_EQ(animator.CurrentState(), "Show");
  EXPECT_TRUE(art.ActiveSelf());
  // This brings the clock to 0.6 s. The show runs from 0.2 s to 0.7 s, so the menu is still in
  // transition; the next step reaches 0.8 s, past its end.
  Seconds(0.3f);
  EXPECT_TRUE(menu.IsTransitioning);
  Seconds(0.2f);
  EXPECT_FALSE(menu.IsTransitioning);
  EXPECT_TRUE(menu.HasFocus);

  ui->HideMenu(&menu);
  // Halfway through the 0.4 s hide clip, so the art must still be active while it plays out. The
  // following 0.3 s bring the total to 0.5 s, and only then is it switched off.
  Seconds(0.2f);
  EXPECT_EQ(animator.CurrentState(), "Hide");
  EXPECT_TRUE(art.ActiveSelf());
  Seconds(0.3f);
  EXPECT_FALSE(art.ActiveSelf());
  EXPECT_FALSE(menu.IsVisible);

  // Without clips both play in no time, and the art comes back with the next show.
  cinematic._showAnimationClip.reset();
  // Initialize is not called again, so the lengths have to be taken from the clips at each show
  // and hide, not cached at the start.
  cinematic._hideAnimationClip.reset();
  ui->ShowMenu(&menu);
  // Long enough for the main menu's 0.2 s hide but not for a 0.5 s clip after it, which would
  // still be in transition here.
  Seconds(0.3f);
  EXPECT_TRUE(art.ActiveSelf());
  EXPECT_FALSE(menu.IsTransitioning);
  ui->HideMenu(&menu);
  Seconds(0.1f);
  EXPECT_FALSE(menu.IsVisible);
}

TEST_F(GameUITest, TheLoadingPopupLeavesTheMainMenuAlone) {
  Start();
  LoadingPopup& loading = GameMenu<LoadingPopup>("LoadingPopup");
  LoadingPopupController controller(&loading, ui);
  controller.Initialize();
  controller.ShowMenu();
  Seconds(0.6f);
  EXPECT_TRUE(main->IsVisible);
  EXPECT_TRUE(loading.IsVisible);
  controller.HideMenu();
  Seconds(0.6f);
  EXPECT_TRUE(main->IsVisible);
  // A count still at 1 shows that the main menu was never hidden and shown again behind the popup,
  // since another show would have saved once more.
  EXPECT_EQ(saves.saves, 1);
}

TEST_F(GameUITest, TheTopBarFollowsTheMenuOnTop) {
  Start();
  PlainMenu& withBar = GameMenu<PlainMenu>("WithBar");
  withBar._headerState.showGems = false;
  PlainMenu& noBar = GameMenu<PlainMenu>("NoBar");
  // This menu wants no bar, so the bar goes away while it is on top and must return with the menu
  // below it.
  noBar._showHeader = false;
  ui->ShowMenu(&withBar);
  Seconds(0.6f);
  EXPECT_TRUE(header.visible);
  EXPECT_FALSE(header.state.showGems);
  EXPECT_EQ(header.order, 101);
  ui->ShowMenu(&noBar);
  Seconds(0.6f);
  EXPECT_FALSE(header.visible);
  ui->HideMenu(&noBar);
  Seconds(0.6f);
  EXPECT_TRUE(header.visible);
  // The fake keeps its state through Hide, so this value alone could be left over from before. The
  // visible flag and the order moving from 101 to 102 are what show that the bar was brought back.
  EXPECT_FALSE(header.state.showGems);
  EXPECT_EQ(header.order, 102);
  ui->HideMenu(&withBar);
  Seconds(0.6f);
  // The main menu's own state applies again; the hidden gems belonged to WithBar and must not leak
  // out of it.
  EXPECT_TRUE(header.state.showGems);
  EXPECT_EQ(header.order, 101);
  // The main menu is not part of the stack, so both lookups return null while it is the one on
  // screen.
  EXPECT_EQ(ui->CurrentMenuInStack(), nullptr);
  EXPECT_EQ(ui->NextMenuInStack(), nullptr);
}

TEST_F(GameUITest, AMenuCoveredWhileShowingDoesNotTakeTheFocusBack) {
  Start();
  PlainMenu& first = GameMenu<PlainMenu>("First");
  PlainMenu& second = GameMenu<PlainMenu>("Second");
  ui->ShowMenu(&first);
  // Only two steps pass, so Second is opened while First is still on its way in. The full second
  // afterwards lets both transitions run out.
  driver.Step(2);
  ui->ShowMenu(&second);
  Seconds(1.0f);
  EXPECT_TRUE(second.HasFocus);
  EXPECT_FALSE(first.HasFocus);
  // CurrentMenuInStack is the top and NextMenuInStack the one below it, so First keeps its place
  // under Second although it lost the focus.
  EXPECT_EQ(ui->NextMenuInStack(), &first);
  EXPECT_FALSE(Filter().has_value());
}

// One popup serves both forms: the confirmation form switches the reject button off, and the
// ordinary ShowMenu must switch it on again.
TEST_F(GameUITest, AConfirmationPopupHasNoRejectAndItsCallbackRunsAfterTheHide) {
  Start();
  BinaryChoicePopup& popup = GameMenu<BinaryChoicePopup>("Choice");
  auto& confirm = AddButton(popup.GetGameObject(), "Confirm", {700, 100});
  auto& reject = AddButton(popup.GetGameObject(), "Reject", {900, 100});
  popup._confirmButton = &confirm;
  popup._rejectButton = &reject;
  BinaryChoicePopupController controller(&popup, ui);
  controller.Initialize();
  int confirmed = 0;
  controller.ShowMenuAsConfirmationPopup("T", "M", "OK", [&] {
    ++confirmed;
    // The popup is already hidden when the callback runs, which is what lets the callback open the
    // same popup again.
    EXPECT_FALSE(popup.IsVisible);
    // Opening it again from its own callback works.
    controller.ShowMenu("T2", "M2", "No", "Yes", nullptr, nullptr);
  });
  Seconds(0.6f);
  EXPECT_FALSE(reject.GetGameObject().ActiveSelf());
  EXPECT_TRUE(driver.Tap("Confirm")) << driver.LastRefusal();
  // One second covers the hide, the callback and the show that the callback starts.
  Seconds(1.0f);
  EXPECT_EQ(confirmed, 1);
  EXPECT_TRUE(popup.IsVisible);
  EXPECT_TRUE(reject.GetGameObject().ActiveSelf());
  EXPECT_TRUE(driver.Tap("Confirm")) << driver.LastRefusal();
  Seconds(0.6f);
  EXPECT_FALSE(popup.IsVisible);
  // Still 1 after the second tap: the callback of the first show must not survive into the next
  // one.
  EXPECT_EQ(confirmed, 1);
}

// ---- The top bar and the services -----------------------------------------------------

struct Wallet : IUIWallet {
  double money = 0;
  int gems = 0;
  // The wallet knows the lower-case id "money" and nothing else, so the services under test have
  // to translate eResource::MONEY to exactly that id.
  bool HasCurrency(const std::string& id) override { return id == "money"; }
  double GetAmount(const std::string& id) override { return id == "money" ? money : 0; }
  bool CanAffordCurrencyPrice(const std::string& id, double amount) override { return id == "money" && money >= amount; }
  int GetGems() override { return gems; }
  bool CanAffordPremiumPrice(int amount) override { return gems >= amount; }
};

TEST(UIServicesTest, CountersReadAsTheTopBarShowsThem) {
  // The name is copied before the culture changes so it can be put back at the end. The checks are
  // EXPECTs, which do not leave the test on failure, so the last line is still reached.
  const std::string previous = engine::text::CurrentCulture().name;
  engine::text::SetCurrentCulture("en-US");
  Wallet wallet;
  wallet.money = 99999999;
  wallet.gems = 12345;
  UIResourcesService resources;
  resources._currenciesSystem = &wallet;
  // Amounts are written in full at this size, in millions at 2.5e9 (2.5e9 / 1e6 = 2,500.00M) and
  // in billions at 1e10 (1e10 / 1e9 = 10.00B).
  EXPECT_EQ(resources.GetResource(eResource::MONEY), "99,999,999");
  wallet.money = 2.5e9;
  EXPECT_EQ(resources.GetResource(eResource::MONEY), "2,500.00M");
  wallet.money = 1e10;
  EXPECT_EQ(resources.GetResource(eResource::MONEY), "10.00B");
  EXPECT_EQ(resources.GetResource(eResource::GEMS), "12,345");
  // Only the currency source is set on this service. The counters without a source must still give
  // a text to draw and must not fail on the missing pointer.
  EXPECT_EQ(resources.GetResource(eResource::DETECTIVES), "0/0");
  EXPECT_EQ(resources.GetResource(eResource::BUILDER), "0/0");
  EXPECT_EQ(resources.GetResource(eResource::PRESTIGE), "3");
  EXPECT_EQ(resources.GetResource(eResource::PLAYER_LEVEL), "?");
  engine::text::SetCurrentCulture(previous);
}

TEST(UIServicesTest, GemPricesAreTruncatedAndOtherResourcesNeedACurrency) {
  Wallet wallet;
  wallet.gems = 9;
  wallet.money = 100;
  UICurrenciesService currencies;
  currencies._currenciesSystem = &wallet;
  // The price is cut to a whole number before the comparison: 9.99 becomes 9, which 9 gems cover,
  // while 10.0 stays 10 and is refused.
  EXPECT_TRUE(currencies.HasEnoughResource(eResource::GEMS, 9.99));
  EXPECT_FALSE(currencies.HasEnoughResource(eResource::GEMS, 10.0));
  // NaN has to be caught before the price is converted, because converting it to an int is
  // undefined behaviour in C++.
  EXPECT_FALSE(currencies.HasEnoughResource(eResource::GEMS, std::nan("")));
  EXPECT_TRUE(currencies.HasEnoughResource(eResource::MONEY, 100));
  // Money is compared as a double, without truncation, so 100 does not cover 100.5.
  EXPECT_FALSE(currencies.HasEnoughResource(eResource::MONEY, 100.5));
  // These resources have no currency behind them, so even a price of 0 is refused.
  for (eResource r : {eResource::BUILDER, eResource::DETECTIVES, eResource::PRESTIGE, eResource::PLAYER_LEVEL})
    EXPECT_FALSE(currencies.HasEnoughResource(r, 0)) << ResourceName(r);
  // Starts as MONEY so that reading GEMS afterwards proves the parser wrote to it.
  eResource parsed = eResource::MONEY;
  EXPECT_TRUE(ParseResource("GEMS", parsed));
  EXPECT_EQ(parsed, eResource::GEMS);
  EXPECT_FALSE(ParseResource("diamonds", parsed));
}

// Keeps the callbacks of a claim instead of answering, so the test decides when the claim ends and
// how. An answer is only possible after a claim, and a new claim replaces the callbacks of the one
// before.
struct Progress : IUIPlayerLevelProgress {
  bool pending = false;
  int claims = 0;
  OnPrizes answerPrizes;
  std::function<void()> answerError;
  float GetCurrentProgress() override { return 0.5f; }
  bool HasPrizesToGive() override { return pending; }
  void TryToGivePrize(OnPrizes ok, std::function<void()> error) override {
    ++claims;
    answerPrizes = std::move(ok);
    answerError = std::move(error);
  }
  // The claim drew nothing.
  void answerOk() { answerPrizes({}); }
};

// Records every draw it is asked to reveal and returns an empty sequence, so the reveal itself
// takes no time.
struct PrizeReveal : IGachaMenuShower {
  std::vector<std::vector<core::GachaPrizesModel>> shown;
  Sequence ShowPrizes(const std::vector<core::GachaPrizesModel>& prizes) override {
    shown.push_back(prizes);
    return engine::tween::TweenManager::Default().NewSequence();
  }
};

class LevelPrizeTest : public core::ui::testing::UIFixture {};

TEST_F(LevelPrizeTest, NoPendingPrizeShowsNoLoadingPopupThatWouldStayForEver) {
  Progress progress;
  UIPlayerLevelService service;
  service._progress = &progress;
  int shows = 0, hides = 0;
  service.showLoading = [&] {
    ++shows;
    return engine::tween::TweenManager::Default().NewSequence();
  };
  service.hideLoading = [&] {
    ++hides;
    return engine::tween::TweenManager::Default().NewSequence();
  };
  // With nothing pending the service must stop before both the loading popup and the claim, as no
  // answer would ever come to hide the popup.
  service.GivePlayerLevelPrize();
  Seconds(0.2f);
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(progress.claims, 0);
  progress.pending = true;
  service.GivePlayerLevelPrize();
  Seconds(0.2f);
  EXPECT_EQ(shows, 1);
  // An ASSERT, because without a claim answerError is an empty function and calling it would
  // throw.
  ASSERT_EQ(progress.claims, 1);
  progress.answerError();
  EXPECT_EQ(hides, 1);
}

// Two levels gained at once: the claim of the first prize offers the second, the last offers
// nothing more.
TEST_F(GameUITest, EachClaimedLevelPrizeOffersTheNextPendingOne) {
  Start();
  shown.clear();
  Progress progress;
  progress.pending = true;
  UIPlayerLevelService service;
  service._progress = &progress;
  service._uiSystem = ui;
  service.showLoading = [] { return engine::tween::TweenManager::Default().NewSequence(); };
  service.hideLoading = [] { return engine::tween::TweenManager::Default().NewSequence(); };
  service.GivePlayerLevelPrize();
  Seconds(0.2f);
  ASSERT_EQ(progress.claims, 1);
  progress.answerOk();
  Seconds(0.2f);
  // level.due is false in this test, so the offer follows the pending flag of the progress port.
  // The first claim leaves it true and "level" is offered; the second ends with it false and
  // nothing is added.
  EXPECT_EQ(shown, std::vector<std::string>{"level"});
  service.GivePlayerLevelPrize();
  Seconds(0.2f);
  ASSERT_EQ(progress.claims, 2);
  progress.pending = false;
  progress.answerOk();
  Seconds(0.2f);
  EXPECT_EQ(shown, std::vector<std::string>{"level"});
}

// The level's draw is revealed on the prize-draw screen once the loading popup has hidden;
// a claim that drew nothing says so and offers the next prize at once.
TEST_F(GameUITest, TheLevelPrizesDrawIsRevealedOnThePrizeScreenAfterTheLoadingPopupHides) {
  Start();
  shown.clear();
  engine::LogCapture log;
  Progress progress;
  progress.pending = true;
  PrizeReveal reveal;
  UIPlayerLevelService service;
  service._progress = &progress;
  service._uiSystem = ui;
  service._gachaMenu = &reveal;
  bool hidden = false;
  service.showLoading = [] { return engine::tween::TweenManager::Default().NewSequence(); };
  service.hideLoading = [&] {
    // This hide lasts 0.3 s and sets hidden at its end, which opens a window in which a reveal
    // would come too early: the check at 0.1 s falls inside it, the one at 0.6 s after it.
    auto s = engine::tween::TweenManager::Default().NewSequence();
    s.AppendInterval(0.3f);
    s.AppendCallback([&] { hidden = true; });
    return s;
  };
  service.GivePlayerLevelPrize();
  Seconds(0.2f);
  ASSERT_EQ(progress.claims, 1);
  core::GachaPrizesModel inspector;
  inspector.type = "TOKENENTITY";
  inspector.json = "TE_INSPECTOR_01";
  inspector.value = 2;
  progress.answerPrizes({inspector});
  Seconds(0.1f);
  EXPECT_TRUE(reveal.shown.empty()) << "not while the loading popup hides";
  Seconds(0.5f);
  EXPECT_TRUE(hidden);
  ASSERT_EQ(reveal.shown.size(), 1u);
  ASSERT_EQ(reveal.shown[0].size(), 1u);
  EXPECT_EQ(reveal.shown[0][0].json, "TE_INSPECTOR_01");
  EXPECT_EQ(log.Count("has no gacha associated"), 0u);
  // A prize is still pending here, so an empty list means the offer was held back, not that there
  // was none to make.
  EXPECT_TRUE(shown.empty()) << "the next prize waits for the reveal to close";

  service.GivePlayerLevelPrize();
  Seconds(0.2f);
  progress.answerOk();
  Seconds(0.5f);
  // The empty claim adds no reveal; it logs its message once and moves straight on to offering the
  // next level prize.
  EXPECT_EQ(reveal.shown.size(), 1u);
  EXPECT_EQ(log.Count("PlayerLevel quest has no gacha associated"), 1u);
  EXPECT_EQ(shown, std::vector<std::string>{"level"});
}

class TopBarTest : public core::ui::testing::UIFixture {
 protected:
  // Puts the text on a child called name + "Label", so the counter "Money" is read back through
  // driver.Label("MoneyLabel").
  ResourceWidget& Counter(const std::string& name) {
    auto& node = Node(*canvas, name, {0, 0}, {100, 40});
    auto& label = node.GetGameObject().CreateChild(name + "Label");
    label.AddComponent<engine::ui::RectTransform>();
    auto& w = node.GetGameObject().AddComponent<ResourceWidget>();
    w.amountLabel = &label.AddComponent<engine::ui::Text>();
    return w;
  }
};

TEST_F(TopBarTest, StatesShowTheirCountersAndRefreshesWriteTheirTexts) {
  const std::string previous = engine::text::CurrentCulture().name;
  engine::text::SetCurrentCulture("en-US");
  engine::GameObject& bar = canvas->CreateChild("TopBar");
  bar.AddComponent<engine::ui::RectTransform>();
  auto& header = bar.AddComponent<VexmoorHeader>();
  header._moneyWidget = &Counter("Money");
  header._detectivesWidget = &Counter("Detectives");
  // Unlike the counters, this label sits on the node itself, so its text is read under "Level".
  auto& levelNode = Node(*canvas, "Level", {0, 0}, {100, 40});
  auto& levelWidget = levelNode.GetGameObject().AddComponent<UserLevelWidget>();
  levelWidget._levelLabel = &levelNode.GetGameObject().AddComponent<engine::ui::Text>();
  header._playerlevel = &levelWidget;
  Wallet wallet;
  wallet.money = 1234567;
  UIResourcesService resources;
  resources._currenciesSystem = &wallet;
  Level level;
  header.InjectDependencies(nullptr, &resources, &level);
  header.Initialize();
  header.RefreshAll();
  EXPECT_EQ(driver.Label("MoneyLabel"), "1,234,567");
  EXPECT_EQ(driver.Label("DetectivesLabel"), "0/0");
  EXPECT_EQ(driver.Label("Level"), "1,234");
  wallet.money = 5;
  // Refresh touches the named resource only. The wallet now holds 5, but the money label keeps its
  // old text until money itself is refreshed.
  header.Refresh(eResource::PRESTIGE);
  EXPECT_EQ(driver.Label("MoneyLabel"), "1,234,567");
  HeaderState state;
  // The level widget is switched by the prestige flag; the other counters stay as the default
  // state has them.
  state.showPrestige = false;
  header.ShowWithState(state);
  driver.Step();
  EXPECT_TRUE(bar.ActiveSelf());
  EXPECT_FALSE(levelNode.GetGameObject().ActiveSelf());
  EXPECT_TRUE(driver.IsActive("Money"));
  header.Hide();
  driver.Step();
  EXPECT_FALSE(bar.ActiveSelf());
  engine::text::SetCurrentCulture(previous);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::game_ui_test

namespace zentaro::vexmoor::ui::game_ui_test {
namespace {

struct TxtEvents : cases::Secondary::ITxtEventService {
  std::vector<std::string> sent;
  void SendEvent(const std::string& e) override { sent.push_back(e); }
};

struct HeaderRefreshes : builders::Secondary::IVexmoorHeader {
  std::vector<eResource> refreshed;
  void Refresh(eResource r) override { refreshed.push_back(r); }
};

// A stacked menu that hears finished builds; the first one closes itself when it does.
class BuildListeningMenu : public VexmoorMenu, public IZoneBuildFinishedListener {
 public:
  std::vector<std::string>* heard = nullptr;
  bool closeOnEvent = false;
  void OnZoneBuildFinished(const std::string& zoneId) override {
    // Recorded before the menu closes itself, so the entry is there whatever HideMenu does to the
    // stack.
    heard->push_back(GetGameObject().Name() + " " + zoneId);
    if (closeOnEvent) _uiSystem->HideMenu(this);
  }
};

TEST_F(GameUITest, TheEventsPortSendsTextEventsAndFansOutTopFirst) {
  Start();
  TxtEvents txt;
  HeaderRefreshes bar;
  UIEventsListener port;
  port._uiSystem = ui;
  port._txtEventService = &txt;
  port.header = &bar;
  port.OnButtonClicked("B");
  port.OnMenuOpen("M");
  port.OnMenuClosed("M");
  // The order differs by event: a click sends the general name before the specific one, while
  // opening and closing a menu send the specific one first.
  EXPECT_EQ(txt.sent, (std::vector<std::string>{"ON_BUTTON_CLICKED", "UI/BUTTON_CLICKED/B", "UI/OPEN/M", "ON_MENU_OPEN",
                                                "UI/CLOSE/M", "ON_MENU_CLOSED"}));
  std::vector<std::string> heard;
  auto& zoneInfo = GameMenu<BuildListeningMenu>("ZoneInfo");
  auto& office = GameMenu<BuildListeningMenu>("Office");
  zoneInfo.heard = office.heard = &heard;
  ui->ShowMenu(&zoneInfo);
  Seconds(0.6f);
  ui->ShowMenu(&office);
  Seconds(0.6f);
  // Office is on top and leaves the stack while the event is being handed round. ZoneInfo below it
  // must still hear the event, exactly once.
  office.closeOnEvent = true;
  port.OnZoneBuildFinished("LAB_1");
  EXPECT_EQ(heard, (std::vector<std::string>{"Office LAB_1", "ZoneInfo LAB_1"}));
  EXPECT_EQ(bar.refreshed, (std::vector<eResource>{eResource::BUILDER}));
  // Names are matched without regard to case, so the first two both refresh MONEY. The unknown
  // third refreshes nothing, which leaves two new entries for three calls.
  for (const char* name : {"money", "MONEY", "diamonds"}) port.OnResourceChanged(name);
  EXPECT_EQ(bar.refreshed, (std::vector<eResource>{eResource::BUILDER, eResource::MONEY, eResource::MONEY}));
}

TEST_F(GameUITest, CasePopupsFromEventsKeepTheStagePriority) {
  Start();
  shown.clear();
  UIEventsListener port;
  port._uiSystem = ui;
  port._uiCasesService = &cases;
  // The flags are raised only after Start, or the first show of the main menu would already have
  // opened a follow-up.
  cases.stage = true;
  cases.caseDone = true;
  cases.newCase = true;
  // Every popup is due, but the case events show nothing while a stage is waiting; only the
  // stage's own event opens one.
  port.OnCaseCompleted();
  port.OnCaseStarted();
  EXPECT_TRUE(shown.empty());
  port.OnStageCompleted();
  EXPECT_EQ(shown, (std::vector<std::string>{"stage"}));
  cases.stage = false;
  // The same rule one step down: with the stage gone, a completed case still holds back the
  // new-case popup until its own event arrives.
  port.OnCaseStarted();
  port.OnCaseCompleted();
  EXPECT_EQ(shown, (std::vector<std::string>{"stage", "case"}));
}

// The level bar and the prize claim reach the economy's player level through the port.
TEST(PlayerLevelProgressPortTest, ReadsTheLevelAndAnswersEveryClaimOnce) {
  int errors = 0, successes = 0;
  auto ok = [&](const std::vector<core::GachaPrizesModel>&) { ++successes; };
  auto error = [&] { ++errors; };
  {
    // No level system is bound, so the port falls back to zero progress and no prizes, and it
    // answers a claim with the error at once.
    engine::DiContainer empty;
    engine::Injector injector(empty, typeid(PlayerLevelProgressPort));
    PlayerLevelProgressPort port(injector);
    EXPECT_EQ(port.GetCurrentProgress(), 0.0f);
    EXPECT_FALSE(port.HasPrizesToGive());
    port.TryToGivePrize(ok, error);
    EXPECT_EQ(errors, 1);
  }
  // Nothing pending: the level system answers neither callback, so the port must, or the
  // loading popup around the claim would stay up for ever.
  economy::playerlevel::PlayerLevelSystem levels(nullptr, nullptr, nullptr, nullptr);
  engine::DiContainer container;
  // The container refers to the local levels object, which is declared before it and so is
  // destroyed after it.
  container.Bind<economy::playerlevel::IPlayerLevelSystem>().FromInstance(&levels);
  engine::Injector injector(container, typeid(PlayerLevelProgressPort));
  PlayerLevelProgressPort port(injector);
  EXPECT_EQ(port.GetCurrentProgress(), 0.0f);
  EXPECT_FALSE(port.HasPrizesToGive());
  port.TryToGivePrize(ok, error);
  // The counters run on from the first block, so 2 means that this claim added exactly one error.
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(successes, 0);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::game_ui_test
