// The level-up and welcome-back popups built from the shipped scene data, and the headless
// player that presses their continue.
#include <map>

#include "kernel/util/Extensions.h"
#include "platform/render/RenderState.h"
#include "tests/economy/EconomyFakes.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/support/LogLines.h"
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/ScriptedVideos.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "ui/player/HeadlessPlayer.h"
#include "ui/screens/offers/LevelUpPopup.h"
#include "ui/screens/offers/WelcomeBackMenu.h"

namespace zentaro::vexmoor::ui::popups_test {
namespace {

// ---- level-up ----

struct FakeReward final : ILevelUpRewardWidgetModel {
  explicit FakeReward(std::string title, bool icon = false) : title(std::move(title)), icon(icon) {}
  std::string Title() const override { return title; }
  std::string Description() const override { return "desc " + title; }
  std::shared_ptr<const engine::Sprite> Ilustration() const override { return nullptr; }
  std::shared_ptr<const engine::Sprite> Icon() const override { return nullptr; }
  // Both sprites are null, so this flag alone decides whether the widget shows its icon frame.
  bool HasIcon() const override { return icon; }
  std::string title;
  bool icon;
};

// The previous level is derived from `next`, so the two stay one apart: 3 gives "2" and "3" on the
// card.
struct FakeLevelUpModel final : ILevelUpPopupModel {
  int PreviousLevel() const override { return next - 1; }
  int NewLevel() const override { return next; }
  const std::vector<LevelUpRewardModelPtr>& Rewards() const override { return rewards; }
  int next = 2;
  std::vector<LevelUpRewardModelPtr> rewards;
};

// Each call builds a separate model from the current `next` and `rewards`. Changing them
// afterwards affects only the next show, and `built` tells how many shows asked for a model.
struct Models final : ILevelUpPopupModelService {
  LevelUpPopupModelPtr GetModel() override {
    ++built;
    auto m = std::make_shared<FakeLevelUpModel>();
    m->next = next;
    for (const auto& [title, icon] : rewards) m->rewards.push_back(std::make_shared<FakeReward>(title, icon));
    return m;
  }
  int next = 2;
  std::vector<std::pair<std::string, bool>> rewards;
  int built = 0;
};

// Counts claims instead of paying out, so a test can tell a prize claimed once from one claimed
// twice or not at all.
struct PlayerLevel final : IUIPlayerLevelService {
  int GetCurrentLevel() override { return 2; }
  float GetCurrentProgress() override { return 0; }
  void GivePlayerLevelPrize() override { ++claims; }
  bool CanShowLevelUpPopup() override { return true; }
  int claims = 0;
};

class LevelUpPopupTest : public testing::DataUIFixture {
 protected:
  LevelUpPopupTest() {
    // Has to come before the scene object is built, so that its animators can be created along
    // with it.
    engine::RegisterRenderComponents(engine.Components());  // the animators that pace the reveal
    engine::GameObject* root = FromGameScene("levelUpPopup");
    popup = root ? root->GetComponent<LevelUpPopup>() : nullptr;
    EXPECT_NE(popup, nullptr);
    if (!popup) return;
    popup->Initialize();
    controller = std::make_unique<LevelUpPopupController>(popup, ui, &models, &level);
    ui->Initialize();
  }
  // Ends the controller first, while the popup, the models and the level service it points to
  // still exist.
  ~LevelUpPopupTest() override { controller.reset(); }
  std::vector<LevelUpRewardWidget*> Rewards() const { return popup->_rewardsWidgetDisplayer->Widgets(); }
  // A missing group gives -1, which never equals the 1 the tests wait for, so a lost reference
  // fails a check rather than crashing.
  static float Alpha(const engine::WeakRef<engine::ui::CanvasGroup>& g) { return g.Get() ? g.Get()->alpha : -1.0f; }
  // Both halves are needed: a button can be visible but not yet clickable, or clickable while its
  // group is still fading in.
  bool ContinueReady() const { return popup->ContinueButton()->Interactable() && Alpha(popup->_buttonsGroup) == 1.0f; }

  LevelUpPopup* popup = nullptr;
  Models models;
  PlayerLevel level;
  std::unique_ptr<LevelUpPopupController> controller;
};

// Follows one show from start to finish: the texts are right at once, the parts then appear in
// order, the back key is refused, and the tap on continue claims the prize.
TEST_F(LevelUpPopupTest, TheCardThenEachRewardInTurnThenAClickableContinueThatClaimsThePrizeOnce) {
  ASSERT_NE(popup, nullptr);
  models.next = 3;
  models.rewards = {{"lab", true}, {"zone", false}};
  controller->Show();
  EXPECT_EQ(ui->CurrentMenuInStack(), popup);
  ASSERT_EQ(Rewards().size(), 2u);
  EXPECT_EQ(popup->_playerCardWidget->_previousLevelLabel->text, "2");
  EXPECT_EQ(popup->_playerCardWidget->_newLevelLabel->text, "3");
  EXPECT_EQ(popup->_playerCardWidget->_newLevelLabelCopy->text, "3");
  EXPECT_EQ(Rewards()[0]->_titleLabel->text, "lab");
  // Only the first reward was given an icon, so its frame is on and the second one's is off.
  EXPECT_TRUE(Rewards()[0]->_iconFrame->ActiveSelf());
  EXPECT_FALSE(Rewards()[1]->_iconFrame->ActiveSelf());

  // Reveal order, frame by frame: card, first reward, second reward, then the button.
  std::map<std::string, int> firstFrame;
  // Steps a single frame at a time so that the order of two reveals can be told apart. The limit
  // of 600 frames ends the loop if the button never becomes ready.
  for (int frame = 0; frame < 600 && !firstFrame.count("continue"); ++frame) {
    driver.Step(1);
    // Keeps only the first frame at which a part is fully visible; later frames, where it is still
    // visible, do not overwrite it.
    auto mark = [&](const std::string& what, bool now) {
      if (now && !firstFrame.count(what)) firstFrame[what] = frame;
    };
    mark("card", Alpha(popup->_playerCardWidget->_canvasGroup) == 1.0f);
    mark("reward0", Alpha(Rewards()[0]->_canvasGroup) == 1.0f);
    mark("reward1", Alpha(Rewards()[1]->_canvasGroup) == 1.0f);
    mark("continue", ContinueReady());
    // In every frame before the reveal is done the button must refuse clicks, or a player could
    // close the popup before seeing the rewards.
    if (!firstFrame.count("continue")) {
      EXPECT_FALSE(popup->ContinueButton()->Interactable()) << "frame " << frame;
    }
  }
  // All four parts must have appeared. This stops the test before the lookups below, since
  // `operator[]` would insert a missing part as frame 0 and make the comparisons meaningless.
  ASSERT_EQ(firstFrame.size(), 4u);
  EXPECT_NE(Rewards()[0]->_animator.Get(), nullptr);
  // The comparisons are strict, so two parts that become fully visible in the same frame fail.
  EXPECT_LT(firstFrame["card"], firstFrame["reward0"]);
  EXPECT_LT(firstFrame["reward0"], firstFrame["reward1"]) << "one after another, not together";
  EXPECT_LT(firstFrame["reward1"], firstFrame["continue"]);
  EXPECT_EQ(level.claims, 0) << "showing claims nothing";

  popup->OnAndroidBackButtonClicked();
  // Gives a hide time to run, so a popup that is still on top really ignored the key rather than
  // being about to close.
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), popup) << "the back key cannot close it";

  TapOn(popup->ContinueButton());
  Seconds(0.5f);
  EXPECT_EQ(level.claims, 1);
  EXPECT_FALSE(popup->IsVisible);
  EXPECT_FALSE(ui->IsInStack(popup));
}

// One popup is shown with three, then no, then one reward. The list of widgets has to shrink and
// grow again without leaving any from the previous show.
TEST_F(LevelUpPopupTest, EveryShowBuildsANewModelAndTheContinueComesWithOrWithoutRewards) {
  ASSERT_NE(popup, nullptr);
  for (size_t count : {size_t{3}, size_t{0}, size_t{1}}) {
    models.rewards.assign(count, {"zone", false});
    controller->Show();
    // Long enough for the longest of these reveals, the one with three rewards, to reach the
    // button.
    Seconds(3.0f);
    EXPECT_EQ(Rewards().size(), count);
    EXPECT_TRUE(ContinueReady()) << count << " rewards";
    for (auto* w : Rewards()) EXPECT_EQ(Alpha(w->_canvasGroup), 1.0f);
    TapOn(popup->ContinueButton());
    Seconds(0.5f);
    EXPECT_FALSE(ui->IsInStack(popup));
  }
  // One model and one claim for each of the three rounds: nothing is reused from an earlier show,
  // and no earlier click handler fires again.
  EXPECT_EQ(models.built, 3);
  EXPECT_EQ(level.claims, 3);
}

// With no popup there is no button to press, so `Show` itself claims the prize; otherwise the
// player would never get it. No model is built because nothing would display it.
TEST_F(LevelUpPopupTest, WithoutThePopupInTheSceneThePrizeIsClaimedAtOnce) {
  LevelUpPopupController missing(nullptr, ui, &models, &level);
  missing.Show();
  EXPECT_EQ(level.claims, 1);
  EXPECT_EQ(models.built, 0);
}

// Runs in two phases: under the splash nothing may be pressed however long the popup has been
// ready, and once the splash is gone a single press has to finish the job.
TEST_F(LevelUpPopupTest, WithNobodyAtTheScreenTheHeadlessPlayerTapsTheContinueOnceItHasBeenUncoveredForAWhile) {
  ASSERT_NE(popup, nullptr);
  models.rewards = {{"zone", false}};
  HeadlessPlayer player(engine.Scenes());
  AddDefaultHeadlessPresses(player);
  std::vector<std::pair<double, std::string>> pressed;
  // Polls the player with the engine's own clock. An empty answer means that nothing was pressed;
  // otherwise the press is kept with its time so that the delay can be measured.
  engine.SetInputPump([&](engine::Engine& e) {
    const double now = e.GetTime().TimeSinceStart();
    if (std::string what = player.Poll(now); !what.empty()) pressed.emplace_back(now, what);
  });
  // A splash over everything, as at start-up.
  engine::GameObject& splash = scene.CreateObject("Splash");
  splash.AddComponent<engine::ui::RectTransform>();
  auto& splashCanvas = splash.AddComponent<engine::ui::Canvas>();
  // Sorting order 400 in the UI layer is what puts this canvas over the popup.
  splashCanvas.sortingLayerName = "UI";
  splashCanvas.sortingOrder = 400;
  auto& cover = splash.CreateChild("Background").AddComponent<engine::ui::RectTransform>();
  // Anchors from 0 to 1 with a zero size delta stretch the cover over the whole of its parent, so
  // no part of the button is left exposed.
  cover.anchorMin = {0, 0};
  cover.anchorMax = {1, 1};
  cover.sizeDelta = {0, 0};
  cover.GetGameObject().AddComponent<engine::ui::Image>();

  controller->Show();
  // The reveal still completes under the splash, so from here on the cover alone can explain why
  // nothing is pressed.
  ASSERT_TRUE(driver.StepUntil([&] { return ContinueReady(); }));
  // Six times the half second required below, so an empty list cannot be put down to the player
  // still waiting.
  Seconds(3.0f);
  EXPECT_TRUE(pressed.empty()) << "nothing pressed under the splash";
  EXPECT_EQ(level.claims, 0);

  splash.SetActive(false);
  // The wait counts from the uncovering and not from the moment the button became ready, which was
  // over three seconds earlier.
  const double uncovered = engine.GetTime().TimeSinceStart();
  ASSERT_TRUE(driver.StepUntil([&] { return !pressed.empty(); }, 120));
  EXPECT_EQ(pressed[0].second, "the continue of LevelUpPopup");
  // The small tolerance absorbs rounding in the summed frame times; a press at exactly half a
  // second still passes.
  EXPECT_GE(pressed[0].first - uncovered, 0.5 - 1e-6) << "a player reads the popup first";
  Seconds(1.0f);
  EXPECT_EQ(level.claims, 1) << "the tap went through the pointer to the button";
  EXPECT_FALSE(ui->IsInStack(popup));
  // A second entry would mean that the player went on pressing a popup that was already closing or
  // gone.
  EXPECT_EQ(pressed.size(), 1u) << "nothing left to press";
  // The pump refers to `player` and `pressed`, which end with this test, while the engine belongs
  // to the fixture and outlives them.
  engine.SetInputPump({});
}

// The model over real zones: which records give which reward.
struct PrizeRecord final : economy::playerlevel::IPlayerLevelStaticModel {
  int32_t ExperienceNeeded() const override { return 100; }
  // Zones and levels are matched by index: the zone at position i goes with the level at position
  // i, so both lists need the same length.
  const std::vector<std::string>& ZonesUnlocked() const override { return zones; }
  const std::vector<int32_t>& LevelsUnlocked() const override { return levels; }
  std::vector<std::string> zones;
  std::vector<int32_t> levels;
};
// Hands out a copy of `record` at each call, so a case can change the record and then build a
// fresh model from it.
struct PrizeLevel final : economy::testing::FixedPlayerLevel {
  int32_t GetPlayerLevelPrizeToGive() override { return 3; }
  std::unique_ptr<economy::playerlevel::IPlayerLevelStaticModel> GetPlayerLevelPrizeToGiveStaticModel() override {
    return std::make_unique<PrizeRecord>(record);
  }
  PrizeRecord record;
};

TEST(LevelUpPopupModelTest, RewardsAreTheUnlockedZonesLabsWithTheirIconAndBadRecordsAreLoggedAndSkipped) {
  core::testing::FakeLocalization texts({{{"UI_LEVEL_X", "UI"}, "Level {0}"},
                                         {{"UI_ZONE_UNLOCKED", "UI"}, "New"},
                                         {{"ZONE_DNA_NAME", "ZONES"}, "DNA lab"}});
  zones::testing::GameZoneWorld world;
  // The name is looked up as this key plus "_NAME", which gives "DNA lab". The second type has no
  // such key, and the zone made from it gives a reward without an icon.
  world.statics.Add("lab", "lab").localizationKey = "ZONE_DNA";
  world.statics.Add("plain", "plain");
  // These two zones start at level 0, so a record that gives them level 1 is news. The one made
  // with 1 further down already has that level.
  ASSERT_NE(world.Make(world.View("LAB_DNA", "lab"), 0), nullptr);
  ASSERT_NE(world.Make(world.View("PARK", "plain"), 0), nullptr);
  // Built from the start: the level its record unlocks is no news.
  ASSERT_NE(world.Make(world.View("LAB_BUILT", "lab"), 1), nullptr);

  PrizeLevel level;
  // The current level is 2 and the prize to give is for 3, which is where the previous and new
  // levels checked in every case come from.
  level.level = 2;
  // Each case is a record and the rewards it must give. In the first, NONE adds nothing, LAB_DNA
  // at 1 is "New", MISSING is logged and skipped, and PARK at 3 is "Level 3". In the second, the
  // lab built from the start is dropped without an error. In the third, two zones against one
  // level reject the whole record. The last is a level that unlocks nothing, which is no error.
  struct Case {
    std::vector<std::string> zones;
    std::vector<int32_t> levels;
    std::vector<std::string> titles;
    std::vector<bool> icons;
    std::string error;
  } cases[] = {
      {{"NONE", "LAB_DNA", "MISSING", "PARK"}, {0, 1, 2, 3}, {"New", "Level 3"}, {true, false},
       "No behaviour defined for zone MISSING"},
      {{"LAB_BUILT", "LAB_DNA", "PARK"}, {1, 1, 1}, {"New", "New"}, {true, false}, ""},
      {{"LAB_DNA", "PARK"}, {1}, {}, {}, "Different array sizes for player level 2"},
      {{"NONE"}, {0}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    level.record.zones = c.zones;
    level.record.levels = c.levels;
    ::vexmoor::testing::LogLines log;
    // Built anew for each case and after the log capture has started, so that errors raised while
    // the record is read are counted for the right case.
    LevelUpPopupModel model(&level, &world.core, nullptr);
    EXPECT_EQ(model.PreviousLevel(), 2);
    EXPECT_EQ(model.NewLevel(), 3);
    std::vector<std::string> titles;
    std::vector<bool> icons;
    for (const auto& r : model.Rewards()) {
      titles.push_back(r->Title());
      icons.push_back(r->HasIcon());
    }
    EXPECT_EQ(titles, c.titles) << c.error;
    EXPECT_EQ(icons, c.icons) << c.error;
    // The cases without rewards have no first element to look at. Wherever there are rewards, the
    // first one is the lab.
    if (!c.titles.empty()) {
      EXPECT_EQ(model.Rewards()[0]->Description(), "DNA lab");
    }
    // Exactly one line is wanted for each bad record. Cases without an expected error do not look
    // at the log.
    if (!c.error.empty()) {
      EXPECT_EQ(log.Count(c.error), 1) << c.error;
    }
  }
}

// ---- welcome back ----

struct FakeAway final : away::IAwayService {
  void Initialize() override {}
  void Dispose() override {}
  int64_t CalculateTimeAwayStartTime() override { return 1; }
  int CalculateRealTimeAway() override { return 0; }
  int CalculateLimitedTimeAway() override { return 0; }
  int64_t CalculateTimeAwayLimit() override { return limit; }
  std::unique_ptr<away::AwaySimulationResult> SimulateGame(int) override { return nullptr; }
  // One day in seconds, the limit that the time-away cases are placed around.
  int64_t limit = 86400;
};
struct Managers final : away::Secondary::IAwayManagers {
  float GetOfflineBonus() override { return 0; }
  bool HasAllOfflineManagers() override { return all; }
  bool all = false;
};
struct Currencies final : IUICurrenciesService {
  // Only gems can ever be enough; any other resource is refused whatever the amount.
  bool HasEnoughResource(eResource resource, double amount) override { return resource == eResource::GEMS && gems >= amount; }
  void SpendGems(int amount, const std::string& type, const std::string& id, std::function<void()> ok,
                 std::function<void()> fail) override {
    // The request is noted before it is paid or refused, so `spent` lists attempts, not successful
    // payments. One of the two callbacks runs before the call returns.
    spent.push_back(std::to_string(amount) + " " + type + "/" + id);
    pays ? ok() : fail();
  }
  double gems = 100;
  bool pays = true;
  std::vector<std::string> spent;
};
using Videos = testing::ScriptedVideos;
struct PopupsShop final : IShopMenuController {
  void Show(eShopSections section) override { sections.push_back(section); }
  std::vector<eShopSections> sections;
};

class WelcomeBackMenuTest : public testing::DataUIFixture {
 public:  // the cases' actions reach into the fixture
  WelcomeBackMenuTest() {
    // Both services are bound before the menu is built and initialized, and they are members of
    // the fixture, so the pointers stay valid for the whole test.
    container.Bind<IUICurrenciesService>().FromInstance(&currencies);
    container.Bind<IUIVideosService>().FromInstance(&videos);
    engine::GameObject* root = FromGameScene("welcomeBackMenu");
    menu = root ? root->GetComponent<WelcomeBackMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    if (!menu) return;
    menu->Initialize();
    controller = std::make_unique<WelcomeBackMenuController>(menu, ui, &currencies, &shop);
    ui->Initialize();
  }
  ~WelcomeBackMenuTest() override { controller.reset(); }
  // Shows a new model: 1000 earned over `seconds`, tripled for 12 gems.
  away::WelcomeBackMenuModel& Show(int seconds = 3600) {
    auto result = std::make_unique<away::AwaySimulationResult>(seconds, seconds, 7);
    result->MoneyGenerated(1000);
    // Replaces the model of the previous show and destroys it, so a reference returned earlier
    // must not be used after another `Show`. The price of 12.9 is deliberately not whole, to
    // expose how it is converted to gems.
    model = std::make_unique<away::WelcomeBackMenuModel>(&awayService, &managers, game::AwaySettings{}, std::move(result), 12.9);
    model->onTripled = [this] { ++tripled; };
    // The callback stands for the away task waiting for the popup; `hidden` counts how often it is
    // told.
    controller->Show(*model, [this] { ++hidden; });
    Seconds(0.5f);
    return *model;
  }
  DefaultIncomeOfflineStateWidget& Income() const { return *menu->_incomeOfflineWidget->_defaultIncomeOfflineState; }
  using DataUIFixture::TapOn;

  WelcomeBackMenu* menu = nullptr;
  FakeAway awayService;
  Managers managers;
  Currencies currencies;
  Videos videos;
  PopupsShop shop;
  // The fixture owns the model and the controller receives only a reference. Being declared before
  // the controller, the model outlives it.
  std::unique_ptr<away::WelcomeBackMenuModel> model;
  std::unique_ptr<WelcomeBackMenuController> controller;
  int hidden = 0, tripled = 0;
};

TEST_F(WelcomeBackMenuTest, EveryWayOutHidesItOnceAndTellsTheAwayTaskOnceAfterSettingTheMultiplier) {
  ASSERT_NE(menu, nullptr);
  // The 1000 earned stays as it is for continue and for the offer, becomes 3000 when tripled and
  // 2000 after a video. Only the paid triple reports through `onTripled`, and only the offer opens
  // the shop.
  struct Case {
    const char* way;
    std::function<void(WelcomeBackMenuTest&)> act;
    double money;
    int tripled;
    std::vector<eShopSections> shop;
  } cases[] = {
      {"continue", [](WelcomeBackMenuTest& t) { t.TapOn(t.menu->ContinueButton()); }, 1000, 0, {}},
      {"triple", [](WelcomeBackMenuTest& t) { t.TapOn(t.Income()._tripleIncomeButton.Get()); }, 3000, 1, {}},
      {"video", [](WelcomeBackMenuTest& t) { t.TapOn(t.Income()._adDuplicateButton.Get()); }, 2000, 0, {}},
      {"offer", [](WelcomeBackMenuTest& t) { t.TapOn(t.menu->_vipOfferWidget._offertButton.Get()); }, 1000, 0,
       {eShopSections::MANAGERS}},
  };
  // One menu shown again and again: its handlers never pile up.
  for (const Case& c : cases) {
    // Counters start again for each case while the menu and its controller stay, so a handler left
    // over from an earlier show would appear as a second count.
    hidden = tripled = 0;
    shop.sections.clear();
    Show();
    EXPECT_EQ(ui->CurrentMenuInStack(), menu) << c.way;
    c.act(*this);
    // No time has passed since the tap, so the hide cannot have finished yet.
    EXPECT_EQ(hidden, 0) << c.way << ": the task hears once the popup has hidden";
    EXPECT_TRUE(shop.sections.empty()) << c.way << ": the shop opens after the hide";
    (void)driver.Tap(menu->ContinueButton()->GetGameObject());  // a second tap on the way out changes nothing
    Seconds(1.0f);
    // Despite the second tap the task is told once; twice could make it collect the income again.
    EXPECT_EQ(hidden, 1) << c.way;
    EXPECT_FALSE(ui->IsInStack(menu)) << c.way;
    // Read after the second tap, which shows that continue does not put a doubled or tripled
    // income back to 1000.
    EXPECT_DOUBLE_EQ(model->MoneyToObtain(), c.money) << c.way;
    EXPECT_EQ(tripled, c.tripled) << c.way;
    EXPECT_EQ(shop.sections, c.shop) << c.way;
  }
  // Four ways out, but only one costs gems: 12.9 becomes 12, not 13.
  EXPECT_EQ(currencies.spent, std::vector<std::string>{"12 Away/Away"}) << "the price truncated, the model's item type";
  EXPECT_EQ(videos.contexts, std::vector<std::string>{"welcome_back"});
}

// Tries the three refusals one after another on the same show, so each must leave the menu usable
// for the next.
TEST_F(WelcomeBackMenuTest, AnUnpaidTripleOrACancelledOrFailedVideoLeavesItOpenAndRefreshed) {
  ASSERT_NE(menu, nullptr);
  ::vexmoor::testing::LogLines log;
  auto& shown = Show();
  currencies.pays = false;
  TapOn(Income()._tripleIncomeButton.Get());
  // Gives a wrongly started hide time to finish, so that the checks below would notice it.
  Seconds(0.5f);
  videos.answer = Videos::eAnswer::CANCELED;
  TapOn(Income()._adDuplicateButton.Get());
  Seconds(0.5f);
  videos.answer = Videos::eAnswer::ERROR;
  TapOn(Income()._adDuplicateButton.Get());
  Seconds(1.0f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(tripled, 0);
  // No refusal may touch the multiplier, so the income is still the plain 1000.
  EXPECT_DOUBLE_EQ(shown.MoneyToObtain(), 1000);
  // One line each: a cancelled video and a failed one are reported separately, and neither
  // triggers the other's message.
  EXPECT_EQ(log.Count(WelcomeBackMenuController::VIDEO_CANCELLED_LOG), 1);
  EXPECT_EQ(log.Count(WelcomeBackMenuController::VIDEO_ERROR_LOG), 1);
  EXPECT_EQ(Income()._adDuplicateButton->State(), VideoButton::eState::VIDEO_AVAILABLE) << "the button is back";
  EXPECT_EQ(Income()._incomeAmountLabel->text, shown.GetIncomeFormated());
}

TEST_F(WelcomeBackMenuTest, TheTripleButtonShowsWholeGemsAndLeavesTheGemCheckToThePayment) {
  ASSERT_NE(menu, nullptr);
  currencies.gems = 5;
  currencies.pays = false;
  Show();
  BuyButton& triple = *Income()._tripleIncomeButton;
  // The button keeps the exact price and only its label drops the fraction, giving "12".
  EXPECT_DOUBLE_EQ(triple.price, 12.9);
  EXPECT_EQ(triple.priceLabel->text, "12");
  // A gem button stays tappable: short of gems, the payment takes the player to the gem shop.
  EXPECT_TRUE(triple.Interactable());
  TapOn(&triple);
  Seconds(0.5f);
  // With 5 gems against a price of 12 the request still goes out, which shows that the menu itself
  // does not block it.
  EXPECT_EQ(currencies.spent, std::vector<std::string>{"12 Away/Away"});
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
}

// The cases sit around the limit of 86400 seconds: 86399 is still below it, while exactly 86400
// already counts as the maximum.
TEST_F(WelcomeBackMenuTest, TheTimeAwayShowsBelowTheLimitOrTheLimitWithTheMaxTextAndTheOfferWhetherManagersAreOwned) {
  ASSERT_NE(menu, nullptr);
  struct Case {
    int seconds;
    bool allManagers;
    bool below;
  } cases[] = {{1200, false, true}, {86399, true, true}, {86400, false, false}, {90000, true, false}};
  for (const Case& c : cases) {
    managers.all = c.allManagers;
    Show(c.seconds);
    TimeOfflineWidget& time = *menu->_timeOfflineWidget;
    // Exactly one of the two states may be active, so the other is checked as well; a state left
    // on from the previous case would fail.
    TimeOfflineStateWidget* shownState = c.below ? time._belowMaxTimeState.Get() : time._overMaxTimeState.Get();
    TimeOfflineStateWidget* hiddenState = c.below ? time._overMaxTimeState.Get() : time._belowMaxTimeState.Get();
    EXPECT_TRUE(shownState->GetGameObject().ActiveSelf()) << c.seconds;
    EXPECT_FALSE(hiddenState->GetGameObject().ActiveSelf()) << c.seconds;
    // Both states show the time passed in, not a clamped one: 90000 seconds is expected as 90000.
    EXPECT_EQ(shownState->_timeOfflineLabel->text, core::IntExtensions::ToShortReadableTime(c.seconds)) << c.seconds;
    EXPECT_EQ(time._maxTimeLabel->text, core::IntExtensions::ToShortReadableTime(86400) + " UI_MAX");
    EXPECT_EQ(menu->_vipOfferWidget._obtainedState->ActiveSelf(), c.allManagers);
    EXPECT_EQ(menu->_vipOfferWidget._notObtainedState->ActiveSelf(), !c.allManagers);
    // Closes the menu before the next case, so that each round is a complete show and hide.
    TapOn(menu->ContinueButton());
    Seconds(1.0f);
  }
  // Four cases, each hidden once; the counter is not reset between them.
  EXPECT_EQ(hidden, 4);
}

TEST_F(WelcomeBackMenuTest, WithoutTheMenuInTheSceneTheTaskIsToldAtOnce) {
  WelcomeBackMenuController missing(nullptr, ui, &currencies, &shop);
  away::WelcomeBackMenuModel m(&awayService, &managers, {}, std::make_unique<away::AwaySimulationResult>(600, 600, 1), 1);
  int told = 0;
  // No time is stepped after this call, so the callback has to run inside `Show`. Without it the
  // away task would wait for a popup that never comes.
  missing.Show(m, [&] { ++told; });
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::popups_test
