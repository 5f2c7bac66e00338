// The zone-info screen and the office's page, which shows the office zone with the same
// widgets, built from the shipped scene data over fake zone models.
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/ScriptedVideos.h"
#include "ui/screens/zones/InfoZoneMenu.h"
#include "ui/screens/cases/OfficeMenu.h"

#include <algorithm>
#include <map>

namespace zentaro::vexmoor::ui::info_zone_menu_test {
namespace {

// The improvement's statistic at its level, or the next one; read at every call.
struct FakeImprovementStat : IImprovementStatWidgetModel {
  // ahead is 0 for the current statistic and 1 for the next. At level 3 they read "x3" and "x4",
  // and after one level-up "x4" and "x5".
  FakeImprovementStat(const int& level, int ahead) : level(level), ahead(ahead) {}
  std::string GetValue() override { return "x" + std::to_string(level + ahead); }
  std::shared_ptr<const engine::Sprite> GetIcon() override { return nullptr; }
  engine::Color GetColor() override { return {0, 0.6f, 0, 1}; }
  // Bound to the improvement's own level instead of a copy, so a level-up shows through a
  // statistic that was made earlier. The improvement must therefore outlive the statistics it
  // creates.
  const int& level;
  int ahead;
};

// One improvement, starting at level 3 of 10. Tests keep a pointer to it and change its fields
// while a widget shows it, which makes it possible to tell a refreshed widget from one left alone.
struct FakeImprovement : IImprovementWidgetModel {
  std::string id;
  int level = 3, max = 10;
  bool locked = false;
  std::string DynamicWidgetModelId() const override { return id; }
  // Completed and maxed are the same test here: both turn true at level 10 of 10 and stay true
  // above it.
  bool IsCompleted() override { return level >= max; }
  bool IsMaxed() override { return level >= max; }
  bool IsLocked() override { return locked; }
  std::string GetUnlockText() override { return "From rank 2"; }
  std::string GetImprovementName() override { return "name " + id; }
  std::string GetImprovementDescription() override { return "desc " + id; }
  int GetCurrentLevel() override { return level; }
  int GetMaxLevel() override { return max; }
  // Both numbers are cast first, because whole-number division would give 0 at every level below
  // the maximum. Level 3 of 10 gives 0.3.
  float GetProgress() override { return static_cast<float>(level) / static_cast<float>(max); }
  std::string GetZoneId() override { return "LAB_DNA"; }
  std::string GetImprovementId() override { return id; }
  // The cost depends on the level being bought: 400 at level 3, and 500 once level 4 is reached.
  double GetImprovementLevelUpCost() override { return 100.0 * (level + 1); }
  std::shared_ptr<const engine::Sprite> GetIcon() override { return nullptr; }
  std::shared_ptr<IImprovementStatWidgetModel> CreateCurrentStatWidgetModel() override {
    return std::make_shared<FakeImprovementStat>(level, 0);
  }
  std::shared_ptr<IImprovementStatWidgetModel> CreateNextStatWidgetModel() override {
    return std::make_shared<FakeImprovementStat>(level, 1);
  }
  engine::Color GetImprovementPanelColor() override { return {0.5f, 0.5f, 0.5f, 1}; }
  std::string GetStat() override { return "INCOME"; }
};

// A zone whose state is set entirely by its fields. Nothing is derived: raising every improvement
// to its maximum does not complete the tier, so a test that needs a completed tier sets
// tierCompleted itself.
struct FakeZone : IInfoZoneMenuModel {
  std::string id = "LAB_DNA";
  bool building = false, tierCompleted = false, atMax = false, levelMet = true;
  // madeLists counts how often the improvement list was asked for, which lets a test prove that an
  // event did or did not rebuild it.
  int rank = 2, madeLists = 0;
  std::vector<std::shared_ptr<FakeImprovement>> improvements;
  std::string GetZoneId() override { return id; }
  std::string GetId() override { return id; }
  double GetBuildMoneyAmount() override { return 5000; }
  std::string GetZoneBuildDuration() override { return "2m"; }
  bool IsAtLevelRequired() override { return levelMet; }
  int GetLevelRequired() override { return 7; }
  engine::Color GetTitleTabColor() override { return {}; }
  bool IsZoneBuilding() override { return building; }
  std::string GetBuildingTimeLeft() override { return "1m 5s"; }
  int GetAccelerateBuildCost() override { return 12; }
  // These three drive the build video widget and are independent of each other, so a test can have
  // the maximum reached while a cooldown still runs.
  bool maxAds = false, cooldown = false;
  int watched = 0;
  bool HasReachedMaximumAds() override { return maxAds; }
  bool IsInCooldown() override { return cooldown; }
  std::string GetWatchedVideosFormatted() override { return std::to_string(watched) + "/3"; }
  std::string GetCooldownTimeLeftFormatted() override { return "1m"; }
  std::string GetReduceTimeFormatted() override { return "Speed up 15m"; }
  std::string GetMenuTitle() override { return "DNA lab"; }
  std::vector<std::string> GetZoneStats() override { return {"INCOME"}; }
  bool IsBuilding() override { return building; }
  bool IsMaxTier() override { return atMax; }
  // Both completion getters read tierCompleted, just as both maximum getters read atMax and both
  // building getters read building, so the paired answers cannot disagree.
  bool IsCompleted() override { return tierCompleted; }
  bool IsImprovementTierCompleted() override { return tierCompleted; }
  bool IsZoneAtMaxLevel() override { return atMax; }
  int GetTierRank() override { return rank; }
  float GetTierProgress() override { return 0.25f; }
  float GetBuildProgress() override { return 0.5f; }
  // The returned list is new, but its pointers lead to the test's own improvements. A changed
  // level is therefore seen by models already handed out, while replacing the improvements vector
  // only shows once a new list is made.
  std::vector<ImprovementModelPtr> CreateImprovementWidgetModels() override {
    ++madeLists;
    return {improvements.begin(), improvements.end()};
  }
  std::vector<PrizeModelPtr> prizes;
  std::vector<PrizeModelPtr> CreateImprovementTierPrizeWidgetModels() override { return prizes; }
  std::string type = "dna";
  // The type ends the prefab path, so "dna" leads to bg_composition_dna. Changing the type alone
  // gives the same zone another background.
  std::string GetBackgroundPrefab() override { return "Vexmoor/Backgrounds/bg_composition_" + type; }
  engine::Color GetBackgroundSolidColor() override { return {0.1f, 0.2f, 0.1f, 1}; }
  std::shared_ptr<const engine::Sprite> GetBackgroundGradientSprite() override { return nullptr; }
  std::shared_ptr<IZoneItemsInfoWidgetModel> items;
  std::shared_ptr<IZoneItemsInfoWidgetModel> GetZoneItemsInfo() override { return items; }
};

// The one zone behind both screens. Its services change the shared model directly, so an open
// screen sees the new state at its next refresh.
struct Zones : IUIZonesService {
  std::shared_ptr<FakeZone> zone = std::make_shared<FakeZone>();
  std::vector<std::string> levelUps;
  // Accepts every request, whatever the id, and starts the build at once. Only the recorded ids
  // show which zone was asked for.
  bool LevelUpZone(const std::string& zoneId) override {
    levelUps.push_back(zoneId);
    zone->building = true;
    return true;
  }
  std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModel(const std::string& zoneId) override {
    return zoneId == zone->id ? zone : nullptr;
  }
  void AccelerateZoneBuild(const std::string&, std::function<void()> ok, std::function<void()>) override {
    // The build is over before the callback runs, so whatever the callback refreshes already reads
    // the finished state.
    zone->building = false;
    if (ok) ok();
  }
  std::vector<std::string> reductions;
  // One watched video does three things: it records the zone, raises the count from "0/3" to "1/3"
  // and starts the cooldown. The time left is fixed text and does not change.
  void ReduceBuildTime(const std::string& zoneId) override {
    reductions.push_back(zoneId);
    ++zone->watched;
    zone->cooldown = true;
  }
  std::shared_ptr<IBuildZoneMenuModel> CreateBuildZoneMenuModel(const std::string&) override { return nullptr; }
  std::shared_ptr<IBusyBuildersPopupModel> CreateBusyBuildersPopupModel() override { return nullptr; }
  // The office gets the same zone object as the info screen, so its page shows the same
  // statistics, chief and improvements.
  std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModelForOffice() override { return zone; }
};

using Videos = testing::ScriptedVideos;

struct FakePrize : IImprovementTierPrizeWidgetModel {
  // needed is the share of the tier's progress at which the prize sits: 0.5 is halfway and 1.0 the
  // end.
  FakePrize(float needed, bool claimed) : needed(needed), claimed(claimed) {}
  std::shared_ptr<const engine::Sprite> CurrencyIcon() override { return nullptr; }
  std::string CurrencyQuantityFormatted() override { return "2.50M"; }
  bool IsClaimed() override { return claimed; }
  float GetProgressNeeded() override { return needed; }
  float needed;
  bool claimed;
};

struct FakeStat : IZoneStatWidgetModel {
  explicit FakeStat(std::string stat) : stat(std::move(stat)) {}
  std::string GetStat() override { return stat; }
  engine::Color GetTabColor() override { return {0, 0.4f, 0, 1}; }
  // The statistic's name and its value, as in "INCOME 1". A test raises value to see whether the
  // label follows.
  std::string GetValueFormatted() override { return stat + " " + std::to_string(value); }
  std::string GetStatText() override { return "per job"; }
  std::shared_ptr<const engine::Sprite> GetIcon() override { return nullptr; }
  std::string stat;
  int value = 1;
};

struct Stats : IZoneStatWidgetModelService {
  std::map<std::string, std::shared_ptr<FakeStat>> made;
  std::shared_ptr<IZoneStatWidgetModel> GetStatWidgetModel(const std::string&, const std::string& stat) override {
    // Every request makes a new statistic, starting at 1, and replaces the one stored under that
    // name. made therefore holds the model handed out last, and a test must change its value after
    // the screen has asked for it.
    return made[stat] = std::make_shared<FakeStat>(stat);
  }
};

struct FakeItem : IZoneItemWidgetModel {
  explicit FakeItem(bool assigned) : assigned(assigned) {}
  std::shared_ptr<const engine::Sprite> Icon() override { return nullptr; }
  bool IsAssigned() override { return assigned; }
  bool assigned;
};

struct FakeItems : IZoneItemsInfoWidgetModel {
  bool chief = true;
  std::string ZoneId() override { return "LAB_DNA"; }
  bool IsChiefAssigned() override { return chief; }
  std::string ChiefName() override { return "Dr. Kit"; }
  std::string ChiefLevel() override { return "3"; }
  std::shared_ptr<const engine::Sprite> ChiefPortrait() override { return nullptr; }
  std::shared_ptr<const engine::Sprite> CurrencyIcon() override { return nullptr; }
  std::string CurrencyQuantityFormatted() override { return "+25%"; }
  std::vector<std::shared_ptr<IZoneItemWidgetModel>> GetItems() override {
    // One assigned and one unassigned item, made anew at every call, so both icon colours appear
    // on screen.
    return {std::make_shared<FakeItem>(true), std::make_shared<FakeItem>(false)};
  }
};

// Stands in for the items screen. shown keeps the zone ids in the order they were opened, and
// exists decides whether the items button has anywhere to lead.
struct ItemsScreen : IZoneMenuController {
  std::vector<std::string> shown;
  bool exists = true;
  void Show(const std::string& zoneId) override { shown.push_back(zoneId); }
  bool HasScreen() const override { return exists; }
};

struct Improvements : IUIImprovementsService {
  // Must be set before the first level-up, which dereferences it. The fixture does so before it
  // creates the controllers.
  Zones* zones = nullptr;
  // Looks the improvement up by its own id and ignores the zone's. At level 9 of 10 it moves to 10
  // and returns true. At the maximum, or for an unknown id, nothing changes and it returns false.
  bool LevelUpImprovement(const std::string& improvementId, const std::string&) override {
    for (auto& i : zones->zone->improvements)
      if (i->id == improvementId && i->level < i->max) {
        ++i->level;
        return true;
      }
    return false;
  }
};

// The player's money, which the buy buttons follow.
struct Wallet : IUICurrenciesService {
  // Only money can ever be enough here; a request for any other resource is refused whatever the
  // amount.
  bool HasEnoughResource(eResource resource, double amount) override {
    return resource == eResource::MONEY && money >= amount;
  }
  // Gems are never spent: the failure callback runs at once, inside the call, and must hold a
  // function.
  void SpendGems(int, const std::string&, const std::string&, std::function<void()>, std::function<void()> fail) override {
    fail();
  }
  double money = 1e9;
};

class InfoZoneMenuTest : public testing::DataUIFixture {
 protected:
  // The services are bound and the zone is filled before the scene objects are built, so the
  // screens start on complete data. The info screen comes first and the office second, each
  // initialised before its controller is made, and the ui is initialised after both.
  InfoZoneMenuTest() {
    container.Bind<IUICurrenciesService>().FromInstance(&wallet);
    improvements.zones = &zones;
    // Three improvements with distinct ids, in the order the widgets are expected to appear.
    // Several tests rely on this count and order.
    for (const char* id : {"INCOME", "SPEED", "HIRE"}) {
      zones.zone->improvements.push_back(std::make_shared<FakeImprovement>());
      zones.zone->improvements.back()->id = id;
    }
    container.Bind<IUIVideosService>().FromInstance(&videos);
    container.Bind<IZoneStatWidgetModelService>().FromInstance(&stats);
    zones.zone->items = items;
    engine::GameObject* root = FromGameScene("infoZoneMenu");
    EXPECT_NE(root, nullptr);
    menu = root ? root->GetComponent<InfoZoneMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    // A missing info screen ends the setup here and leaves the office pointer null as well, so the
    // assertion at the start of every test stops it before anything is dereferenced.
    if (!menu) return;
    menu->Initialize();
    controller = std::make_unique<InfoZoneMenuController>(menu, ui, &zones, &improvements, &itemsScreen);
    engine::GameObject* officeRoot = FromGameScene("officeMenu");
    office = officeRoot ? officeRoot->GetComponent<OfficeMenu>() : nullptr;
    EXPECT_NE(office, nullptr);
    if (office) {
      office->Initialize();
      officeController = std::make_unique<OfficeMenuController>(office, ui, &zones, &improvements, nullptr);
      // The office controller is made without an items screen and receives it through this field.
      // The test that taps the office's items button depends on it.
      officeController->_itemsMenuController = &itemsScreen;
    }
    ui->Initialize();
  }
  // The controllers are dropped in the reverse of the order they were made. This body runs before
  // any member or the base fixture is destroyed, so the menus, the ui and the fakes they were
  // given still exist.
  ~InfoZoneMenuTest() override {
    officeController.reset();
    controller.reset();
  }
  template <class T>
  T* Child(const std::string& name) const {
    // Searches the info screen only; widgets on the office page are not found through it.
    for (T* c : menu->GetGameObject().GetComponentsInChildren<T>(true))
      if (c->GetGameObject().Name() == name) return c;
    return nullptr;
  }
  std::vector<ImprovementWidget*> Widgets() const {
    auto* d = menu->GetGameObject().GetComponentInChildren<ImprovementWidgetDisplayer>(true);
    // Without a displayer the list is empty, so the size assertions fail cleanly before a widget
    // is indexed. The result is a copy of the pointers and does not grow when the displayer adds
    // widgets later.
    return d ? d->Widgets() : std::vector<ImprovementWidget*>{};
  }
  static std::string Levels(ImprovementWidget& w) {
    for (auto* t : w.GetGameObject().GetComponentsInChildren<engine::ui::Text>(true))
      if (t->GetGameObject().Name() == "Levels") return t->text;
    return "";
  }
  // Tells whether a state of the upgrade block is switched on. The parent check accepts only
  // direct children, so an object of the same name deeper in the block is passed over. False is
  // returned both for a state that is off and for a name that is not there.
  bool Shown(const char* stateName) const {
    auto* upgrade = menu->_upgradeZoneWidget.Get();
    for (auto* t : upgrade->GetGameObject().GetComponentsInChildren<engine::ui::RectTransform>(true))
      if (t->GetGameObject().Name() == stateName && t->GetTransform().Parent() == &upgrade->GetGameObject().GetTransform())
        return t->GetGameObject().ActiveSelf();
    return false;
  }

  // The same check for the build video's widget, whose states are "Video", "Cooldown" and
  // "ReachedMaximum". A missing widget also gives false.
  bool ReducerShows(const char* state) const {
    auto* w = Child<ProgressTimeReducerWidget>("BuildVideo");
    if (!w) return false;
    for (auto* t : w->GetGameObject().GetComponentsInChildren<engine::ui::RectTransform>(true))
      if (t->GetGameObject().Name() == state && t->GetTransform().Parent() == &w->GetGameObject().GetTransform())
        return t->GetGameObject().ActiveSelf();
    return false;
  }

  InfoZoneMenu* menu = nullptr;
  Wallet wallet;
  Videos videos;
  Zones zones;
  Improvements improvements;
  Stats stats;
  // Also handed to the zone in the constructor, so a test can change the chief here and see it on
  // the next opening.
  std::shared_ptr<FakeItems> items = std::make_shared<FakeItems>();
  ItemsScreen itemsScreen;
  // Declared after the fakes and the items screen, because both controllers are given their
  // addresses.
  std::unique_ptr<InfoZoneMenuController> controller;
  OfficeMenu* office = nullptr;
  std::unique_ptr<OfficeMenuController> officeController;
};

TEST_F(InfoZoneMenuTest, OpensOnTheZonesImprovementsAndLevelsOneUpRefreshingOnlyItsWidget) {
  ASSERT_NE(menu, nullptr);
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
  EXPECT_TRUE(Shown("Improvements"));
  auto widgets = Widgets();
  ASSERT_EQ(widgets.size(), 3u);
  EXPECT_EQ(Levels(*widgets[0]), "3/10");
  EXPECT_EQ(menu->_title->text, "DNA lab");
  // Kept across the level-up, so the later check also shows that the same slider moved from 0.3 to
  // 0.4 and the widget was not replaced.
  auto* slider = widgets[1]->_inProgressState->_levelSlider.Get();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->Value(), 0.3f);

  // The level-up button of the second improvement: only its widget changes.
  zones.zone->improvements[0]->level = 5;  // changed behind the screen's back
  TapOn(widgets[1]->_inProgressState->_levelImprovementButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(Levels(*widgets[1]), "4/10");
  EXPECT_FLOAT_EQ(slider->Value(), 0.4f);
  // The model behind this widget is already at level 5. A refresh of the whole list would show
  // "5/10", so the old "3/10" proves the widget was left alone.
  EXPECT_EQ(Levels(*widgets[0]), "3/10");
  // The price has moved on to the following level: 100 times (4 + 1) is 500.
  EXPECT_EQ(widgets[1]->_inProgressState->_levelImprovementButton->price, 500.0);
}

TEST_F(InfoZoneMenuTest, AnImprovementShowsItsStatisticNowAndAtItsNextLevelAndALevelUpMovesBothOn) {
  ASSERT_NE(menu, nullptr);
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  auto widgets = Widgets();
  ASSERT_EQ(widgets.size(), 3u);
  ImprovementInProgressState* state = widgets[0]->_inProgressState.Get();
  // Both widgets are fetched once, before the tap. The checks after it use the same pointers, so
  // the level-up has to update these widgets in place.
  ImprovementStatWidget* now = state->_currentStatWidget.Get();
  ImprovementStatWidget* next = state->_nextStatWidget.Get();
  ASSERT_NE(now, nullptr) << "the template lays both out";
  ASSERT_NE(next, nullptr);
  ASSERT_NE(now->_valueLabel.Get(), nullptr);
  EXPECT_TRUE(now->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(now->_valueLabel->text, "x3");
  EXPECT_EQ(next->_valueLabel->text, "x4");
  EXPECT_FLOAT_EQ(now->_panel->color.g, 0.6f) << "the panel takes the statistic's colour";

  TapOn(state->_levelImprovementButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(now->_valueLabel->text, "x4");
  EXPECT_EQ(next->_valueLabel->text, "x5");
}

TEST_F(InfoZoneMenuTest, TheUpgradeBlockFollowsTheZone) {
  ASSERT_NE(menu, nullptr);
  struct Case {
    bool building, completed, atMax;
    const char* shown;
  };
  // The cases set the order of precedence: a build comes first, then a completed tier. At the
  // zone's maximum there is no level left to go to, so a completed tier falls back to its
  // improvements.
  for (Case c : {Case{true, false, false, "Building"}, Case{false, false, false, "Improvements"},
                 Case{false, true, false, "LevelUp"}, Case{false, true, true, "Improvements"}}) {
    zones.zone->building = c.building;
    zones.zone->tierCompleted = c.completed;
    zones.zone->atMax = c.atMax;
    controller->Show("LAB_DNA");
    Seconds(0.5f);
    EXPECT_TRUE(Shown(c.shown)) << c.shown << " building " << c.building << " completed " << c.completed;
    // Closed between cases, so that each block state comes from a new opening and not from what
    // the last case left on screen.
    controller->HideMenu();
    Seconds(0.5f);
  }
}

TEST_F(InfoZoneMenuTest, TheLastImprovementSwitchesToTheLevelUpWhoseBuildEndsBackOnTheNewTier) {
  ASSERT_NE(menu, nullptr);
  zones.zone->improvements.resize(1);
  // One level below the maximum of 10, so a single tap finishes the only improvement.
  zones.zone->improvements[0]->level = 9;
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  ASSERT_EQ(Widgets().size(), 1u);
  // Set before the tap because the fake zone does not work completion out from its improvements,
  // and the screen reads the flag while it handles the level-up.
  zones.zone->tierCompleted = true;  // the last level completes the tier
  TapOn(Widgets()[0]->_inProgressState->_levelImprovementButton.Get());
  Seconds(0.5f);
  EXPECT_TRUE(Shown("LevelUp"));
  EXPECT_FALSE(Shown("Improvements"));

  auto* build = Child<BuyButton>("BuildButton");
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->price, 5000.0);
  TapOn(build);
  Seconds(0.5f);
  EXPECT_EQ(zones.levelUps, std::vector<std::string>{"LAB_DNA"});
  // The level-up put the shared zone into building, and the block must change from "LevelUp" to
  // "Building" by itself.
  EXPECT_TRUE(Shown("Building"));
  EXPECT_EQ(Child<engine::ui::Text>("TimeLeft")->text, "1m 5s");

  // Another zone's build changes nothing; this zone's brings the new tier's improvements.
  const int lists = zones.zone->madeLists;
  menu->OnZoneBuildFinished("LAB_TRACE");
  EXPECT_EQ(zones.zone->madeLists, lists);
  // The zone moves to its new tier before the notice is sent, since the notice is what makes the
  // screen read the model again. Sent first, it would find the old tier still building.
  zones.zone->building = false;
  zones.zone->tierCompleted = false;
  zones.zone->improvements = {std::make_shared<FakeImprovement>(), std::make_shared<FakeImprovement>()};
  zones.zone->improvements[0]->id = "INCOME_2";
  zones.zone->improvements[1]->id = "SPEED_2";
  menu->OnZoneBuildFinished("LAB_DNA");
  Seconds(0.5f);
  // Exactly one more list: the notice for this zone rebuilds the improvements once, and the one
  // for the other zone added nothing.
  EXPECT_EQ(zones.zone->madeLists, lists + 1);
  EXPECT_TRUE(Shown("Improvements"));
  // The new tier has two improvements where the old one had a single one, so the displayer must
  // show more widgets than before.
  ASSERT_EQ(Widgets().size(), 2u);
  EXPECT_EQ(Widgets()[1]->Data()->GetImprovementId(), "SPEED_2");
}

TEST_F(InfoZoneMenuTest, AWatchedBuildVideoCutsTheBuildThenTheWidgetCoolsDownAndStopsAtItsMaximum) {
  ASSERT_NE(menu, nullptr);
  // Set before the screen opens, so it starts directly on the building state.
  zones.zone->building = true;
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  ASSERT_TRUE(Shown("Building"));
  EXPECT_TRUE(ReducerShows("Video"));
  EXPECT_EQ(Child<engine::ui::Text>("ReduceTime")->text, "Speed up 15m");
  EXPECT_EQ(Child<engine::ui::Text>("VideoWatched")->text, "0/3");
  auto* button = Child<VideoButton>("BuildVideoButton");
  ASSERT_NE(button, nullptr);
  // The button must offer a video first, otherwise the taps below would prove nothing about the
  // answers.
  EXPECT_EQ(button->State(), VideoButton::eState::VIDEO_AVAILABLE);

  // A cancelled or failed video changes nothing.
  for (auto answer : {Videos::eAnswer::CANCELED, Videos::eAnswer::ERROR}) {
    videos.answer = answer;
    TapOn(button);
    Seconds(0.5f);
  }
  // Two taps have been made by now, and neither may have reached the zone service or moved the
  // widget into its cooldown.
  EXPECT_TRUE(zones.reductions.empty());
  EXPECT_TRUE(ReducerShows("Video"));

  videos.answer = Videos::eAnswer::WATCHED;
  TapOn(button);
  Seconds(0.5f);
  EXPECT_EQ(videos.contexts.back(), "BUILD");
  // A single entry after three taps: only the watched video was passed on.
  EXPECT_EQ(zones.reductions, std::vector<std::string>{"LAB_DNA"});
  EXPECT_TRUE(ReducerShows("Cooldown"));
  EXPECT_FALSE(ReducerShows("Video"));
  EXPECT_EQ(Child<engine::ui::Text>("CooldownTimeLeft")->text, "1m");
  EXPECT_EQ(Child<engine::ui::Text>("CooldownWatched")->text, "1/3");

  // The cooldown's end brings the video back; the last video shows the maximum even while a
  // cooldown runs.
  zones.zone->cooldown = false;
  menu->OnCooldownFinished("LAB_DNA_1");
  Seconds(0.5f);
  EXPECT_TRUE(ReducerShows("Video"));
  // Cooldown and maximum are both true here, so this checks which of the two wins: the maximum
  // must show.
  zones.zone->cooldown = true;
  zones.zone->maxAds = true;
  zones.zone->watched = 3;
  menu->Refresh(true);
  Seconds(0.5f);
  EXPECT_TRUE(ReducerShows("ReachedMaximum"));
  EXPECT_EQ(Child<engine::ui::Text>("MaxWatched")->text, "3/3");
}

TEST_F(InfoZoneMenuTest, ThePoolGrowsPastItsFirstWidgetsFromTheTemplateAndALockedOneShowsItsRank) {
  ASSERT_NE(menu, nullptr);
  zones.zone->improvements.push_back(std::make_shared<FakeImprovement>());
  // The fixture supplies three improvements, so this fourth one needs a widget beyond the first
  // three.
  zones.zone->improvements.back()->id = "WS";
  zones.zone->improvements.back()->locked = true;
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  auto widgets = Widgets();
  ASSERT_EQ(widgets.size(), 4u);
  EXPECT_TRUE(widgets[3]->_lockedState->GetGameObject().ActiveSelf());
  // The two states exclude each other: a locked improvement must not show its level or its button
  // as well.
  EXPECT_FALSE(widgets[3]->_inProgressState->GetGameObject().ActiveSelf());
  EXPECT_EQ(widgets[3]->_lockedState->_availabilityLabel->text, "From rank 2");
}

TEST_F(InfoZoneMenuTest, TheTiersPrizesSitAtTheirThresholdsAndAClaimedOneShowsSo) {
  ASSERT_NE(menu, nullptr);
  // The first prize is unclaimed at half the tier and the second claimed at its end, so both
  // states show side by side.
  zones.zone->prizes = {std::make_shared<FakePrize>(0.5f, false), std::make_shared<FakePrize>(1.0f, true)};
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  auto* displayer = menu->_improvementTierWidget->_inProgressState->_prizesDisplayer.Get();
  ASSERT_NE(displayer, nullptr);
  ASSERT_EQ(displayer->Widgets().size(), 2u);
  auto* first = displayer->Widgets()[0];
  // The prize's slider takes the threshold, not the tier's own progress, which the fake zone keeps
  // at 0.25.
  EXPECT_FLOAT_EQ(first->_progressNeededSlider->Value(), 0.5f);
  EXPECT_TRUE(first->_notClaimedState->GetGameObject().ActiveSelf());
  EXPECT_EQ(first->_notClaimedState->_currencyWidget->_currencyLabel->text, "2.50M");
  EXPECT_TRUE(displayer->Widgets()[1]->_claimedState->GetGameObject().ActiveSelf());

  // A claim refreshes the tier: the prize shows as claimed.
  std::static_pointer_cast<FakePrize>(zones.zone->prizes[0])->claimed = true;
  menu->OnImprovementTierPrizeGiven();
  Seconds(0.5f);
  // The widgets are fetched again after the refresh instead of reusing the earlier pointer. The
  // count must still be two, so the refresh did not add to the old ones.
  ASSERT_EQ(displayer->Widgets().size(), 2u);
  EXPECT_TRUE(displayer->Widgets()[0]->_claimedState->GetGameObject().ActiveSelf());
}

TEST_F(InfoZoneMenuTest, StatisticsFillTheirWidgetsInOrderHideTheSurplusAndALevelUpFlashesOnlyItsOwn) {
  ASSERT_NE(menu, nullptr);
  controller->Show("LAB_DNA");  // the fake zone lists one statistic
  Seconds(0.5f);
  auto& widgets = menu->_zoneStatsContainerWidget->_statWidgets;
  // The scene has three statistic widgets and the zone lists one statistic, so the first is filled
  // and the other two must be hidden.
  ASSERT_EQ(widgets.size(), 3u);
  EXPECT_TRUE(widgets[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(widgets[0]->_valueLabel->text, "INCOME 1");
  EXPECT_EQ(widgets[0]->_statTextLabel->text, "per job");
  EXPECT_FALSE(widgets[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(widgets[2]->GetGameObject().ActiveSelf());

  // Changes the model the screen was given last. Nothing shows yet; the level-up below is what
  // makes the widget read it.
  stats.made["INCOME"]->value = 2;
  // INCOME is both the first improvement and the statistic it raises, which links this button to
  // the first statistic widget.
  auto widget = Widgets()[0];
  TapOn(widget->_inProgressState->_levelImprovementButton.Get());
  EXPECT_EQ(widgets[0]->_valueLabel->text, "INCOME 2");
  // The changed statistic's tab fades to white over 0.1 s and back over the next 0.1 s.
  std::vector<float> red;
  for (int frame = 0; frame < 18; ++frame) {
    // The colour is read before the step, so the first entry is the state right after the tap. The
    // tab's own colour has a red of 0 and white has 1, so red alone traces the whole fade.
    red.push_back(widgets[0]->_tabImage->color.r);
    driver.Step();
  }
  EXPECT_LT(red.front(), 0.5f) << "not white at once";
  const auto peak = std::max_element(red.begin(), red.end());
  EXPECT_GT(*peak, 0.95f) << "it reaches white";
  const long peakFrame = peak - red.begin();
  // At 60 steps a second a fade of 0.1 s peaks around frame 6, and the bounds leave a little room
  // on either side.
  EXPECT_GE(peakFrame, 5);
  EXPECT_LE(peakFrame, 8);
  // Values between 0.3 and 0.7 on both sides of the peak show that the colour passed through the
  // middle each way and did not jump.
  EXPECT_TRUE(std::any_of(red.begin(), peak, [](float r) { return r > 0.3f && r < 0.7f; })) << "a fade in";
  EXPECT_TRUE(std::any_of(peak, red.end(), [](float r) { return r > 0.3f && r < 0.7f; })) << "a fade back";
  Seconds(0.1f);
  // The fade must end exactly on the statistic's own tab colour, not merely close to it.
  EXPECT_EQ(widgets[0]->_tabImage->color, (engine::Color{0, 0.4f, 0, 1}));
}

TEST_F(InfoZoneMenuTest, TheChiefAndItemsShowWhatIsOwnedAndTheirButtonOpensTheZonesItems) {
  ASSERT_NE(menu, nullptr);
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  auto* block = menu->_zoneItemsInfoWidget.Get();
  ASSERT_NE(block, nullptr);
  auto* chief = block->_chiefAssignedState.Get();
  EXPECT_TRUE(chief->GetGameObject().ActiveSelf());
  EXPECT_EQ(chief->_chiefNameLabel->text, "Dr. Kit");
  EXPECT_EQ(chief->_income->_currencyLabel->text, "+25%");
  auto& icons = chief->_zoneItemWidgetDisplayer->Widgets();
  ASSERT_EQ(icons.size(), 2u);
  // The expected colours are read from the widgets themselves, so the test checks which of the two
  // was chosen and does not depend on the values set in the scene.
  EXPECT_EQ(icons[0]->_icon->color, icons[0]->_assignedColor);
  EXPECT_EQ(icons[1]->_icon->color, icons[1]->_unassignedColor);
  TapOn(chief->_itemsInfoButton.Get());
  EXPECT_EQ(itemsScreen.shown, std::vector<std::string>{"LAB_DNA"});

  // A chief lost (or not yet won) switches the block; with no items screen the button leads nowhere.
  controller->HideMenu();
  Seconds(0.5f);
  // Both are changed while the screen is closed, so the next opening must pick them up.
  items->chief = false;
  itemsScreen.exists = false;
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  EXPECT_TRUE(block->_chiefUnassignedState->GetGameObject().ActiveSelf());
  EXPECT_FALSE(block->_chiefUnassignedState->_itemsInfoButton->Interactable());
  // The result of the tap is dropped on purpose: whatever the driver reports, the test judges by
  // the items screen's record.
  static_cast<void>(driver.Tap(block->_chiefUnassignedState->_itemsInfoButton->GetGameObject()));
  // The one entry is left from the first tap, made while the items screen existed.
  EXPECT_EQ(itemsScreen.shown.size(), 1u) << "a disabled button opens nothing";
}

TEST_F(InfoZoneMenuTest, ReopeningForAnotherZoneReplacesTheBackground) {
  ASSERT_NE(menu, nullptr);
  controller->Show("LAB_DNA");
  Seconds(0.5f);
  engine::GameObject* holder = menu->_backgroundHolder.Get();
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->Children().size(), 1u);
  // Kept past the reopening, to ask this very object whether it was destroyed.
  engine::GameObject* first = holder->Children()[0];
  EXPECT_EQ(first->Name(), "bg_composition_dna");
  controller->HideMenu();
  Seconds(0.5f);
  // The zone id stays the same. Only the type differs, and with it the prefab path the background
  // is built from.
  zones.zone->type = "trace";
  controller->Show("LAB_DNA");
  // Checked straight after Show, before any time runs, so the old background has to go during the
  // opening itself and not some frames later.
  EXPECT_TRUE(first->IsDestroyed()) << "the previous background went first";
  Seconds(0.1f);
  // One child again: the new background replaced the old one and was not added beside it.
  ASSERT_EQ(holder->Children().size(), 1u);
  EXPECT_EQ(holder->Children()[0]->Name(), "bg_composition_trace");
}

TEST_F(InfoZoneMenuTest, TheOfficePageShowsTheOfficesStatisticsAndChiefAndItsItemsButtonOpensTheItems) {
  ASSERT_NE(office, nullptr);
  officeController->Show(OfficeMenuController::OFFICE_SUB_MENU);
  Seconds(0.5f);
  ASSERT_EQ(ui->CurrentMenuInStack(), office);
  DetectiveSubMenu* page = office->_detectiveSubMenu.Get();
  ASSERT_NE(page, nullptr);
  auto& statWidgets = page->_zoneStatsContainerWidget->_statWidgets;
  ASSERT_FALSE(statWidgets.empty());
  EXPECT_TRUE(statWidgets[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(statWidgets[0]->_valueLabel->text, "INCOME 1");
  // Starts at 1, because the zone lists one statistic: every widget after the first must be
  // hidden, however many the office page has.
  for (std::size_t i = 1; i < statWidgets.size(); ++i) EXPECT_FALSE(statWidgets[i]->GetGameObject().ActiveSelf());

  ZoneItemsInfoWidget* block = page->_zoneItemsInfoWidget.Get();
  ASSERT_NE(block, nullptr);
  ChiefAssignedState* chief = block->_chiefAssignedState.Get();
  ASSERT_TRUE(chief->GetGameObject().ActiveSelf());
  EXPECT_EQ(chief->_chiefNameLabel->text, "Dr. Kit");
  EXPECT_EQ(chief->_income->_currencyLabel->text, "+25%");
  EXPECT_EQ(chief->_zoneItemWidgetDisplayer->Widgets().size(), 2u);

  // An improvement bought on the page refreshes the statistic it raises.
  stats.made["INCOME"]->value = 2;
  std::vector<ImprovementWidget*> officeWidgets;
  if (auto* d = page->GetGameObject().GetComponentInChildren<ImprovementWidgetDisplayer>(true)) officeWidgets = d->Widgets();
  // The vector stays empty when the page has no displayer, so this stops the test before the first
  // element is used.
  ASSERT_FALSE(officeWidgets.empty());
  TapOn(officeWidgets[0]->_inProgressState->_levelImprovementButton.Get());
  // Checked before any further time is run: the purchase itself must refresh the statistic.
  EXPECT_EQ(statWidgets[0]->_valueLabel->text, "INCOME 2");

  TapOn(chief->_itemsInfoButton.Get());
  EXPECT_EQ(itemsScreen.shown, std::vector<std::string>{"LAB_DNA"});

  // Reopened, the item icons come from the pool again rather than piling up.
  officeController->HideMenu();
  Seconds(0.5f);
  officeController->Show(OfficeMenuController::OFFICE_SUB_MENU);
  Seconds(0.5f);
  // The zone supplies two items at each opening, so icons left over from the first would make this
  // four.
  EXPECT_EQ(chief->_zoneItemWidgetDisplayer->Widgets().size(), 2u);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::info_zone_menu_test
