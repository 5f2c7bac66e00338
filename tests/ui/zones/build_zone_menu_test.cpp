// The build-zone screen and the busy-builders popup built from the shipped scene data, over
// fake zone models, played with taps where their controls are drawn.
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/ScriptedVideos.h"
#include "ui/screens/zones/BuildZoneMenu.h"
#include "ui/screens/zones/BusyBuildersPopup.h"

namespace zentaro::vexmoor::ui::build_zone_menu_test {
namespace {

// The getters read plain fields at every call, so a test can change the zone while the screen is
// open and see whether a refresh or a tick picks the change up.
struct FakeBuild : IBuildZoneMenuModel {
  std::string id = "LAB_TRACE";
  bool building = false, levelMet = true;
  double cost = 5000;
  float progress = 0.25f;
  std::string GetZoneId() override { return id; }
  std::string GetId() override { return id; }
  double GetBuildMoneyAmount() override { return cost; }
  std::string GetZoneBuildDuration() override { return "2m"; }
  bool IsAtLevelRequired() override { return levelMet; }
  int GetLevelRequired() override { return 7; }
  engine::Color GetTitleTabColor() override { return {0, 0.5f, 0.5f, 1}; }
  bool IsZoneBuilding() override { return building; }
  std::string GetBuildingTimeLeft() override { return "1m 30s"; }
  int GetAccelerateBuildCost() override { return 12; }
  bool HasReachedMaximumAds() override { return false; }
  bool IsInCooldown() override { return false; }
  std::string GetWatchedVideosFormatted() override { return "0/2"; }
  std::string GetCooldownTimeLeftFormatted() override { return "5m"; }
  std::string GetReduceTimeFormatted() override { return "Speed up 30m"; }
  std::string GetZoneName() override { return "Trace lab"; }
  std::string GetZoneDescription() override { return "Dust and fibres"; }
  std::shared_ptr<const engine::Sprite> GetZoneSprite() override { return nullptr; }
  float GetZoneBuildProgress() override { return progress; }
};

struct FakeBusy : IBusyBuildersPopupModel {
  std::string ZoneName() override { return "DNA lab"; }
  int RemainingTime() override { return remaining; }
  float BuildingProgress() override { return 0.5f; }
  double FinishPrice() override { return 40; }
  std::string ZoneId() override { return "LAB_DNA"; }
  int remaining = 90061;  // a day, an hour, a minute and a second
};

struct Zones : IUIZonesService {
  std::shared_ptr<FakeBuild> build = std::make_shared<FakeBuild>();
  std::shared_ptr<FakeBusy> busy = std::make_shared<FakeBusy>();
  bool buildersIdle = true;
  std::vector<std::string> levelUps, accelerated, reductions;
  std::shared_ptr<IBuildZoneMenuModel> CreateBuildZoneMenuModel(const std::string& zoneId) override {
    // An id other than the fake's own gives null, so the screen only gets a model for "LAB_TRACE"
    // unless a test changes the id.
    return zoneId == build->id ? build : nullptr;
  }
  // The request is recorded before the builders are looked at, so a refused level-up still appears
  // in levelUps. An accepted one flips the shared model to building, which is how the open screen
  // comes to show the build in progress.
  bool LevelUpZone(const std::string& zoneId) override {
    levelUps.push_back(zoneId);
    if (!buildersIdle) return false;
    build->building = true;
    return true;
  }
  std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModel(const std::string&) override { return nullptr; }
  // Success is reported at once, inside the call, and the failure callback is ignored. The
  // building flag stays set, so the screen remains in its building state and a test can go on to
  // tap the video button.
  void AccelerateZoneBuild(const std::string& zoneId, std::function<void()> ok, std::function<void()>) override {
    accelerated.push_back(zoneId);
    if (ok) ok();
  }
  void ReduceBuildTime(const std::string& zoneId) override { reductions.push_back(zoneId); }
  // Hands out the shared model itself, so changing remaining reaches an open popup. A null busy
  // stands for no build running.
  std::shared_ptr<IBusyBuildersPopupModel> CreateBusyBuildersPopupModel() override { return busy; }
  std::shared_ptr<IInfoZoneMenuModel> CreateInfoZoneMenuModelForOffice() override { return nullptr; }
};

struct Wallet : IUICurrenciesService {
  bool HasEnoughResource(eResource resource, double amount) override {
    // Only money is measured against the balance, and an exact match is enough: 5000 buys
    // something that costs 5000. Every other resource counts as affordable.
    return resource == eResource::MONEY ? money >= amount : true;
  }
  // Spending gems fails at once, inside the call. The failure callback is called without a check,
  // so it must hold a function.
  void SpendGems(int, const std::string&, const std::string&, std::function<void()>, std::function<void()> fail) override {
    fail();
  }
  double money = 1e9;
};

// Each request is recorded first and then the hook runs, still inside Show, so a test can look at
// the state of the screens at the very moment the shop opens.
struct BuildZoneShop : IShopMenuController {
  std::vector<eShopSections> opened;
  std::function<void()> onOpen;
  void Show(eShopSections section) override {
    opened.push_back(section);
    if (onOpen) onOpen();
  }
};

class BuildZoneMenuTest : public testing::DataUIFixture {
 protected:
  // The services are bound before the scene objects are built and initialised. The controllers
  // come next, since they need both the menus and the fakes, and the ui is initialised last, once
  // both controllers exist.
  BuildZoneMenuTest() {
    container.Bind<IUICurrenciesService>().FromInstance(&wallet);
    container.Bind<IUIVideosService>().FromInstance(&videos);
    engine::GameObject* root = FromGameScene("buildZoneMenu");
    menu = root ? root->GetComponent<BuildZoneMenu>() : nullptr;
    engine::GameObject* popupRoot = FromGameScene("busyBuildersPopup");
    popup = popupRoot ? popupRoot->GetComponent<BusyBuildersPopup>() : nullptr;
    EXPECT_NE(menu, nullptr);
    EXPECT_NE(popup, nullptr);
    // EXPECT does not stop the constructor, so this return keeps a missing screen from being
    // dereferenced. The controllers then stay null, which is why each test begins by asserting the
    // menu or popup it uses.
    if (!menu || !popup) return;
    menu->Initialize();
    popup->Initialize();
    controller = std::make_unique<BuildZoneMenuController>(menu, ui, &zones);
    busyController = std::make_unique<BusyBuildersPopupController>(popup, ui, &zones, &shop);
    ui->Initialize();
  }

  template <class T>
  T* Child(engine::Component* root, const std::string& name) const {
    // The search stays below the given root and takes the first component of type T whose object
    // has exactly this name. Passing a single button as the root therefore keeps a label of the
    // same name elsewhere on the screen out of the result.
    for (T* c : root->GetGameObject().GetComponentsInChildren<T>(true))
      if (c->GetGameObject().Name() == name) return c;
    return nullptr;
  }
  std::string TextOf(engine::Component* root, const std::string& name) const {
    auto* t = Child<engine::ui::Text>(root, name);
    // A missing label gives a marker such as "<no Remaining>", so the failed comparison names what
    // was not found instead of crashing on a null pointer.
    return t ? t->text : "<no " + name + ">";
  }
  // The state child of the build block that shows.
  std::string BuildBlockState() const {
    auto* block = menu->_buildZoneWidget.Get();
    std::string shown;
    for (engine::GameObject* child : block->GetGameObject().Children())
      if (child->ActiveSelf()) shown += (shown.empty() ? "" : "+") + child->Name();
    return shown;
  }

  // The texts the expectations are built from: "Level {0}" with the fake's required level 7
  // becomes "Level 7", and the four short unit names make up times such as "59s".
  core::testing::FakeLocalization texts{{{{"UI_LEVEL_X", "UI"}, "Level {0}"},
                                         {{"UI_FREE", "UI"}, "Free"},
                                         {{"CM_DAY_SHORT", "COMMON"}, "d"},
                                         {{"CM_HOUR_SHORT", "COMMON"}, "h"},
                                         {{"CM_MINUTE_SHORT", "COMMON"}, "m"},
                                         {{"CM_SECOND_SHORT", "COMMON"}, "s"}}};
  Wallet wallet;
  testing::ScriptedVideos videos;
  Zones zones;
  BuildZoneShop shop;
  BuildZoneMenu* menu = nullptr;
  BusyBuildersPopup* popup = nullptr;
  // Declared after the fakes, so the controllers are destroyed before the services whose addresses
  // they were given.
  std::unique_ptr<BuildZoneMenuController> controller;
  std::unique_ptr<BusyBuildersPopupController> busyController;
};

TEST_F(BuildZoneMenuTest, TheBuildBlockFollowsTheZone) {
  ASSERT_NE(menu, nullptr);
  // The last case has the level unmet and no money, yet still expects "InProgress": a running
  // build outranks both.
  struct Case {
    bool building, levelMet;
    double money;
    const char* shown;
  };
  // Too low a level hides the build button even with the money.
  for (Case c : {Case{false, true, 1e9, "Available"}, Case{false, false, 1e9, "Requirements"},
                 Case{true, true, 1e9, "InProgress"}, Case{true, false, 0, "InProgress"}}) {
    zones.build->building = c.building;
    zones.build->levelMet = c.levelMet;
    wallet.money = c.money;
    controller->Show("LAB_TRACE");
    Seconds(0.5f);
    EXPECT_EQ(BuildBlockState(), c.shown) << "building " << c.building << " level met " << c.levelMet;
    // The screen is closed and given time to go before the next case, so each case starts from a
    // fresh opening.
    controller->HideMenu();
    Seconds(0.5f);
  }
  // Read after the loop, when the screen is already closed: TextOf looks at the text only, not at
  // whether the label is visible.
  EXPECT_EQ(TextOf(menu, "LevelRequired"), "Level 7");
}

TEST_F(BuildZoneMenuTest, TheHeaderShowsTheZoneAndWhileItBuildsTheTimeLeftAndProgress) {
  ASSERT_NE(menu, nullptr);
  controller->Show("LAB_TRACE");
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
  EXPECT_EQ(TextOf(menu, "Name"), "Trace lab");
  EXPECT_EQ(TextOf(menu, "Description"), "Dust and fibres");
  EXPECT_EQ(TextOf(menu, "BuildTime"), "2m");
  EXPECT_TRUE(Child<engine::ui::Text>(menu, "BuildTime")->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(menu->_zoneInfoWidget->_headerbackgroundImage->color, (engine::Color{0, 0.5f, 0.5f, 1}));

  zones.build->building = true;
  menu->Refresh(true);
  // Changed after the refresh, so only the tick below can bring the slider from 0.25 to 0.75.
  zones.build->progress = 0.75f;
  menu->Tick(0.1f);  // the game's frame: the building state follows every one
  EXPECT_TRUE(Child<engine::ui::Text>(menu, "Remaining")->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(TextOf(menu, "Remaining"), "1m 30s");
  EXPECT_FLOAT_EQ(Child<engine::ui::Slider>(menu, "Progress")->Value(), 0.75f);
}

TEST_F(BuildZoneMenuTest, TappingBuildStartsTheBuildAndTheScreenFollowsItUntilItsOwnBuildEnds) {
  ASSERT_NE(menu, nullptr);
  controller->Show("LAB_TRACE");
  Seconds(0.5f);
  auto* build = Child<BuyButton>(menu, "BuildButton");
  ASSERT_NE(build, nullptr);
  // The price on the button is the model's build cost, 5000, which the wallet's default balance
  // covers.
  EXPECT_EQ(build->price, 5000.0);
  TapOn(build);
  Seconds(0.5f);
  EXPECT_EQ(zones.levelUps, std::vector<std::string>{"LAB_TRACE"});
  // The tap made the fake service set building, and the block must follow without the test calling
  // Refresh.
  EXPECT_EQ(BuildBlockState(), "InProgress");
  EXPECT_EQ(TextOf(menu, "ReduceTime"), "Speed up 30m");

  // The finish-for-gems button and the build video reach the zone's build.
  TapOn(Child<BuyButton>(menu, "Accelerate"));
  TapOn(Child<VideoButton>(menu, "BuildVideoButton"));
  Seconds(0.5f);
  // One entry each shows that every tap reached the service once, with the id of the zone on
  // screen.
  EXPECT_EQ(zones.accelerated, std::vector<std::string>{"LAB_TRACE"});
  EXPECT_EQ(zones.reductions, std::vector<std::string>{"LAB_TRACE"});

  // Another zone's build ending leaves the screen open; its own closes it.
  menu->OnZoneBuildFinished("LAB_DNA");
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
  menu->OnZoneBuildFinished("LAB_TRACE");
  Seconds(0.5f);
  EXPECT_FALSE(menu->IsVisible);
}

TEST_F(BuildZoneMenuTest, AFreeBuildSaysSo) {
  ASSERT_NE(menu, nullptr);
  // A cost of 0 must show the "Free" text instead of a number.
  zones.build->cost = 0;
  controller->Show("LAB_TRACE");
  Seconds(0.5f);
  EXPECT_EQ(TextOf(Child<BuyButton>(menu, "BuildButton"), "Price"), "Free");
}

TEST_F(BuildZoneMenuTest, WithEveryBuilderBusyThePopupShowsTheSoonestBuildInAtMostThreeUnits) {
  ASSERT_NE(popup, nullptr);
  busyController->Show();
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), popup);
  EXPECT_EQ(TextOf(popup, "Name"), "DNA lab");
  // 90061 seconds has four units that are not zero. Only the three largest are shown, so the last
  // second is dropped.
  EXPECT_EQ(TextOf(popup, "Remaining"), "1d 1h 1m");
  EXPECT_FLOAT_EQ(popup->_progressBar->Value(), 0.5f);
  EXPECT_EQ(popup->_finishButton->price, 40.0);
  // Below a minute only the seconds are left, with no zero units in front of them. The tick alone
  // must bring the new time in.
  zones.busy->remaining = 59;
  popup->Tick(0.1f);
  EXPECT_EQ(TextOf(popup, "Remaining"), "59s");

  TapOn(popup->_finishButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(zones.accelerated, std::vector<std::string>{"LAB_DNA"});
  // Any build ending frees a builder and closes the popup.
  popup->OnZoneBuildFinished("LAB_TRACE");
  Seconds(0.5f);
  EXPECT_FALSE(popup->IsVisible);
}

TEST_F(BuildZoneMenuTest, TheShopButtonHidesThePopupFirstThenOpensTheBuilders) {
  ASSERT_NE(popup, nullptr);
  busyController->Show();
  Seconds(0.5f);
  bool popupGoneWhenShopOpened = false;
  // The flag is taken inside the shop's Show. A check after the wait would also pass if the popup
  // had closed only after the shop opened, and the order is what matters here.
  shop.onOpen = [&] { popupGoneWhenShopOpened = !popup->IsVisible && ui->CurrentMenuInStack() != popup; };
  TapOn(popup->_shopButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(shop.opened, std::vector<eShopSections>{eShopSections::BUILDERS});
  EXPECT_TRUE(popupGoneWhenShopOpened);
}

TEST_F(BuildZoneMenuTest, WithNothingBuildingThereIsNoPopupButTheShopsBuilders) {
  ASSERT_NE(popup, nullptr);
  // With no model to show, the controller must go straight to the builders section of the shop.
  // The popup never becomes visible.
  zones.busy = nullptr;
  busyController->Show();
  Seconds(0.5f);
  EXPECT_FALSE(popup->IsVisible);
  EXPECT_EQ(shop.opened, std::vector<eShopSections>{eShopSections::BUILDERS});
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::build_zone_menu_test
