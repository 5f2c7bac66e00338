/*
 * Installs the UI's real bindings over a small hand-built scene and drives them by taps, service
 * events and text commands, checking which menu ends on top of the UI system's stack. The fixture
 * makes its menus inactive, puts them in the installer's static fields, then installs, injects and
 * initialises, and last shows the main menu. Controllers resolved from the container open and hide
 * those menus, and half a second is let pass after each change before the top is read. The
 * installer's statics outlive a test, so they are cleared both before the set-up and at the end.
 * VIP names and manager icons are checked without the fixture.
 */
#include <gtest/gtest.h>

#include "economy/improvements/Improvements.h"

#include <memory>
#include <set>

#include "tests/ui/UIFixture.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/zones/BuildZoneMenu.h"
#include "ui/screens/hud/MainMenu.h"
#include "kernel/txtcommands/TxtCommandBase.h"
#include "ui/screens/common/MenuControllers.h"
#include "ui/screens/cases/OfficeMenu.h"
#include "ui/screens/common/UIServices.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/offers/Vips.h"
#include "ui/screens/shop/ShopMenu.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui::menu_controllers_test {
namespace {

using core::ui::testing::LogCapture;
using D = VexmoorUIDomainInstaller;

// Adds nothing to the base menu; it stands in where a test only asks whether the menu is on top.
class PlainMenu : public VexmoorMenu {};
// An empty component, needed only as the owner of a routine.
struct Host : engine::Component {};

// A VIP that can be claimed, with null icons and empty texts; its presence is what lets the VIP
// menu open.
struct VipModel : IUIVipModel {
  std::string Id() const override { return "VIP_MONEY"; }
  double RewardAmount() const override { return 100; }
  bool AvailableVideo() const override { return true; }
  bool HasOffer() const override { return false; }
  std::shared_ptr<const engine::Sprite> BigVipIcon() const override { return nullptr; }
  std::shared_ptr<const engine::Sprite> RewardVipIcon() const override { return nullptr; }
  std::string VipTitle() const override { return ""; }
  std::string VipSubTitle() const override { return ""; }
  std::string VipDescription() const override { return ""; }
  engine::Color TextColor() const override { return {}; }
  void Claim() override {}
  std::string GetRewardFormatted() const override { return "100"; }
};

// The model is null until a test sets it, which plays a VIP that has run out. The same model is
// returned whichever VIP is asked for.
struct Vips : IUIVipsService {
  std::shared_ptr<IUIVipModel> model;
  std::shared_ptr<IUIVipModel> GetUIVipModel(eVips) override { return model; }
  void ClaimVip(IUIVipModel&) override {}
  void DismissVip(IUIVipModel&) override {}
  std::shared_ptr<IVipBonusWidgetModel> GetVipBonusWidgetModel(eVips) override { return nullptr; }
};

// The UI's real domain installer over a UI system, a main menu and the screens the test gives.
class MenuWiringTest : public core::ui::testing::UIFixture {
 protected:
  // The order matters to whoever adds a screen: build it, give the installer its pointer, install,
  // inject, and only then initialise the UI system.
  MenuWiringTest() {
    engine::GameObject& o = scene.CreateObject("GameUI");
    ui = &o.AddComponent<VexmoorUISystem>();
    main = &UninitialisedMenu<VexmoorMainMenu>("MainMenu");
    auto& shopMenu = UninitialisedMenu<ShopMenu>("ShopMenu");
    shopMenu._soundService = &sound;
    shop = &shopMenu;
    office = &UninitialisedMenu<OfficeMenu>("OfficeMenu");
    office->_soundService = &sound;
    vipMenu = &GameMenu("VipMenu");
    // The main menu's button fields are filled by hand, since there is no scene file here to fill
    // them.
    main->_shopButton = &AddButton(main->GetGameObject(), "ShopButton", {0, 0});
    engine::GameObject& caseObject = Node(main->GetGameObject(), "CaseButton", {400, 0}, {100, 60}).GetGameObject();
    caseObject.AddComponent<engine::ui::Image>();
    main->_caseButton = &caseObject.AddComponent<core::ui::ProgressButton>();
    main->_settingsButton = &AddButton(main->GetGameObject(), "SettingsButton", {200, 0});
    engine::GameObject& vipObject = Node(main->GetGameObject(), "VipMoney", {600, 0}, {100, 60}).GetGameObject();
    vipObject.AddComponent<engine::ui::Image>();
    vipButton = &vipObject.AddComponent<VexmoorButton>();
    vipWidget = &vipObject.AddComponent<MainMenuVipWidget>();
    vipWidget->_vexmoorButton = vipButton;
    // The widget and the button it refers to sit on the same object, so hiding the widget's object
    // also takes the button away.
    main->_vipWidgetRefs = {vipWidget};
    ui->_mainMenu = main;
    // Empties the fields before the few screens of this test go in. Those not set again, settings
    // and zone info among them, stay null and count as missing from the scene.
    Clear();
    D::uiSystem = ui;
    D::shopMenu = shop;
    D::officeMenu = office;
    D::vipMenu = vipMenu;
    // The services are bound as the fixture's own objects, so a test can change vips.model after
    // the menus have been injected.
    container.Bind<IUIVipsService>().FromInstance(&vips);
    container.Bind<IUIShopService>().FromInstance(&shopService);
    container.Install<D>();
    container.Install<VexmoorUIUseCasesInstaller>();
    engine::Injector injector(container, typeid(VexmoorUISystem));
    ui->Inject(injector);
    main->Inject(injector);
    for (VexmoorMenu* m : {static_cast<VexmoorMenu*>(shop), static_cast<VexmoorMenu*>(office),
                           static_cast<VexmoorMenu*>(vipMenu)})
      m->Inject(injector);
    // Comes after the system and all four menus have been injected.
    ui->Initialize();
    ui->ShowMainMenu(nullptr);
    // Lets the opening of the main menu finish, so a test starts with a menu that can be tapped.
    Seconds(0.5f);
  }
  ~MenuWiringTest() override { Clear(); }
  // The installer's fields are static: nothing of another test may leak into this one.
  static void Clear() {
    D::uiSystem = nullptr;
    D::uiCanvasScaler = nullptr;
    D::loadingPopup = nullptr;
    D::binaryChoicePopup = nullptr;
    D::header = nullptr;
    D::colorLibrary = nullptr;
    // The list holds the addresses of the static fields, so the loop clears the fields themselves
    // and not copies. A menu field added to the installer needs a place here too, or its pointer
    // would live on after the menu it points to.
    for (VexmoorMenu** m : {&D::buildZoneMenu, &D::infoZoneMenu, &D::officeMenu, &D::infoSceneMenu, &D::incomeBonusMenu,
                            &D::vipMenu, &D::gachaMenu, &D::settingsMenu, &D::busyBuildersPopup, &D::shopMenu,
                            &D::levelUpPopup, &D::inspectorsMenu, &D::stageCompletionMenu, &D::caseCompletionMenu,
                            &D::newCasePopup, &D::welcomeBackMenu, &D::saleMenu, &D::itemsMenu})
      *m = nullptr;
  }
  // Returns the menu on an inactive object that fills the canvas: anchors from 0 to 1 with no
  // extra size. The object is switched off before the menu is added. The sound service, injection
  // and Initialize are left to the caller.
  template <class M>
  M& UninitialisedMenu(const std::string& name) {
    engine::GameObject& o = canvas->CreateChild(name);
    auto& r = o.AddComponent<engine::ui::RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    o.AddComponent<engine::ui::Canvas>();
    o.AddComponent<engine::ui::CanvasGroup>();
    o.SetActive(false);
    return o.AddComponent<M>();
  }
  // A plain menu that already has its sound service, which UninitialisedMenu leaves unset.
  VexmoorMenu& GameMenu(const std::string& name) {
    auto& m = UninitialisedMenu<PlainMenu>(name);
    m._soundService = &sound;
    return m;
  }
  // The main menu does not count here: with nothing opened over it the result is null, and the
  // tests use that to say no screen is open.
  Menu* Top() const { return ui->CurrentMenuInStack(); }

  engine::DiContainer container;
  VexmoorUISystem* ui = nullptr;
  VexmoorMainMenu* main = nullptr;
  VexmoorMenu *shop = nullptr, *office = nullptr, *vipMenu = nullptr;
  VexmoorButton* vipButton = nullptr;
  MainMenuVipWidget* vipWidget = nullptr;
  Vips vips;
  // A shop with nothing to sell: the menu only has to open.
  UIShopService shopService{ShopServices{}};
};

// A zone screen that counts the claimed tier prizes it is told of.
class TierScreen final : public VexmoorMenu, public IImprovementTierPrizeGivenListener {
 public:
  // Counts the calls and keeps no flag, so a prize told twice would show as 2.
  void OnImprovementTierPrizeGiven() override { ++given; }
  int given = 0;
};

TEST_F(MenuWiringTest, TheTwentyControllersAreBoundOnceEachInTheirOrder) {
  auto* controllers = container.Resolve<MenuControllers>();
  ASSERT_NE(controllers, nullptr);
  ASSERT_EQ(controllers->initializeOrder.size(), 20u);
  // A set drops duplicates, so a controller listed twice would leave 19 here while the vector
  // still had 20. Null would count as a distinct entry, hence the separate check for it.
  std::set<VexmoorMenuControllerBase*> distinct(controllers->initializeOrder.begin(),
                                                 controllers->initializeOrder.end());
  EXPECT_EQ(distinct.size(), 20u);
  EXPECT_EQ(distinct.count(nullptr), 0u);
  // The first, sixth and last places are pinned to named controllers; a reordering that leaves
  // those three alone would pass.
  EXPECT_EQ(controllers->initializeOrder.front(), container.Resolve<BuildZoneMenuController>());
  EXPECT_EQ(controllers->initializeOrder[5], container.Resolve<LoadingPopupController>());
  EXPECT_EQ(controllers->initializeOrder.back(), container.Resolve<SaleMenuController>());
  // The port's interfaces and the controllers' are one object each.
  EXPECT_EQ(container.Resolve<IUIEventsListener>(), container.Resolve<IUIEventsListener>());
  // An interface inside an object can have another address than the object, so the controller is
  // cast to the interface before comparing. Equal pointers then mean that both bindings lead to
  // one controller, not to two with separate state.
  EXPECT_EQ(static_cast<IShopMenuController*>(container.Resolve<ShopMenuController>()),
            container.Resolve<IShopMenuController>());
  EXPECT_EQ(static_cast<IOfficeMenuController*>(container.Resolve<OfficeMenuController>()),
            container.Resolve<IOfficeMenuController>());
  EXPECT_EQ(controllers->levelUp, static_cast<IFollowUpMenuController*>(container.Resolve<LevelUpPopupController>()));
  EXPECT_NE(container.Resolve<IUIVipsEventsListener>(), nullptr);
}

// A claimed tier prize reaches the events port, which refreshes the tier's prizes on the open
// zone screen: the improvements' dispatcher found nobody to tell, and a gem prize granted after
// the server's reply never showed as claimed.
TEST_F(MenuWiringTest, TheImprovementsTellTheEventsPortOfAClaimedTierPrize) {
  auto* port = container.Resolve<IUIEventsListener>();
  ASSERT_NE(port, nullptr);
  // Both interfaces must lead to the same port object, since the dispatcher looks for its listener
  // under the improvements' own interface.
  EXPECT_EQ(container.TryResolve<economy::Secondary::IUIImprovementsEventsListener>(),
            static_cast<economy::Secondary::IUIImprovementsEventsListener*>(port));
  auto& tier = UninitialisedMenu<TierScreen>("ZoneScreen");
  tier._soundService = &sound;
  // This screen is made after the fixture's set-up, so it gets its sound service and its
  // Initialize here before it is shown.
  tier.Initialize();
  ui->ShowMenu(&tier);
  Seconds(0.5f);
  engine::Injector injector(container, typeid(economy::improvements::ImprovementTierPrizeEventsDispatcher));
  // Built from the container's injector and given no listener by hand, so the claim reaches the
  // screen only if the bindings are right.
  economy::improvements::ImprovementTierPrizeEventsDispatcher dispatcher(injector);
  dispatcher.OnImprovementTierPrizeClaimed("LAB_DNA");
  EXPECT_EQ(tier.given, 1);
}

TEST_F(MenuWiringTest, TheNewCaseCommandIsMadeAnewAndOpensThePopupThroughItsController) {
  // The factory is bound under the command's name, so the name is part of the lookup.
  auto* factory = container.Resolve<engine::Factory<txtcommands::TxtCommandBase>>("NEW_CASE_POPUP");
  ASSERT_NE(factory, nullptr);
  auto a = factory->Create();
  auto b = factory->Create();
  ASSERT_NE(a, nullptr);
  // Two live commands must be two objects, so one run cannot disturb the state of another.
  EXPECT_NE(a.get(), b.get());
  LogCapture log;
  engine::RoutineHandle run = scene.CreateObject("Script").AddComponent<Host>().StartRoutine(a->Process());
  // The message is there before any frame has passed, so the first part of the routine runs inside
  // StartRoutine. It still has to wait: it is running now and has ended two frames later.
  EXPECT_TRUE(log.Has("#UI# The new-case popup is not in this scene"));
  EXPECT_TRUE(run.IsRunning());
  Seconds(2.0f / 60.0f);
  EXPECT_FALSE(run.IsRunning());
}

TEST_F(MenuWiringTest, MainMenuButtonsOpenTheirScreensAndAMissingScreenOnlyLogs) {
  TapOn(main->_shopButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(Top(), shop);
  // Hidden through the controller that opened it, and the stack must be empty again before the
  // next button is tried.
  container.Resolve<ShopMenuController>()->HideMenu();
  Seconds(0.5f);
  EXPECT_EQ(Top(), nullptr);

  TapOn(main->_caseButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(Top(), office);
  container.Resolve<OfficeMenuController>()->HideMenu();
  Seconds(0.5f);

  // The zones' openers reach the office through the same controller.
  ui->ShowOfficeMenuWithOfficeSubMenu();
  Seconds(0.5f);
  EXPECT_EQ(Top(), office);
  container.Resolve<OfficeMenuController>()->HideMenu();
  Seconds(0.5f);

  LogCapture log;
  // No settings screen: its button shows disabled and opens nothing.
  EXPECT_FALSE(main->_settingsButton->Interactable());
  // The tap has to die at the disabled button. Had it reached the controller, the missing-menu
  // message checked below would be in the log.
  TapOn(main->_settingsButton.Get());
  // Opened directly and not by a button, so nothing stops the call before the missing screen is
  // noticed, and here the message is expected.
  ui->ShowInfoZoneMenu("LAB_DNA_01");
  Seconds(0.5f);
  EXPECT_EQ(Top(), nullptr);
  EXPECT_FALSE(log.Has("#UI# The settings menu is not in this scene"));
  EXPECT_TRUE(log.Has("#UI# The zone-info menu is not in this scene; nothing opens for zone LAB_DNA_01"));
}

TEST_F(MenuWiringTest, AVipButtonShowsWhileItsVipIsAvailableAndOneWithoutAModelHidesItself) {
  auto* events = container.Resolve<IUIVipsEventsListener>();
  EXPECT_FALSE(vipWidget->GetGameObject().ActiveSelf());
  // The button appears although the service has no model yet: the event alone shows it, and the
  // model matters only at the tap.
  events->OnVipAvailable(eVips::VIP_MONEY);
  EXPECT_TRUE(vipWidget->GetGameObject().ActiveSelf());
  events->OnVipClaimed(eVips::VIP_MONEY);
  EXPECT_FALSE(vipWidget->GetGameObject().ActiveSelf());
  events->OnVipAvailable(eVips::VIP_MONEY);

  // The VIP expired before the tap: no model, so the button goes and nothing opens.
  LogCapture log;
  // Here the missing model is discovered. The button hides itself, so the player cannot go on
  // tapping an offer that is gone.
  TapOn(vipButton);
  Seconds(0.5f);
  EXPECT_TRUE(log.Has("VIP MODEL VIP_MONEY IS NULL."));
  EXPECT_FALSE(vipWidget->GetGameObject().ActiveSelf());
  EXPECT_EQ(Top(), nullptr);

  vips.model = std::make_shared<VipModel>();
  // The event is sent again because the failed tap hid the button; with a model in place the same
  // tap now opens the menu.
  events->OnVipAvailable(eVips::VIP_MONEY);
  TapOn(vipButton);
  Seconds(0.5f);
  EXPECT_EQ(Top(), vipMenu);
  events->OnVipDismissed(eVips::VIP_MONEY);
  EXPECT_FALSE(vipWidget->GetGameObject().ActiveSelf());
}

TEST(VipNamesTest, NamesParseIgnoringCase) {
  eVips vip = eVips::VIP_MONEY;
  EXPECT_TRUE(ParseVip("vip_money", vip));
  // The name comes back in its upper-case form, however it was written.
  EXPECT_EQ(VipName(vip), "VIP_MONEY");
  // An unknown name and an empty one are both refused through the return value.
  EXPECT_FALSE(ParseVip("VIP_GEMS", vip));
  EXPECT_FALSE(ParseVip("", vip));
}

TEST(UIManagersUtilsTest, ManagerIconsByTypeInAnyCase) {
  // The types are written in mixed case on purpose. The last has no icon and must give an empty
  // name.
  const std::pair<const char*, const char*> cases[] = {
      {"no_ads", "icon_noads"},          {"INCOME", "icon_money"}, {"Offline", "icon_time2"},
      {"LAB_PROCESSING_SPEED", "icon_speed"}, {"builder", ""},
  };
  for (auto [type, icon] : cases) EXPECT_EQ(UIManagersUtils::GetManagerIconName(type), icon) << type;
  // Compares the characters; a plain equality on C strings would compare addresses.
  EXPECT_STREQ(UIManagersUtils::HOUR_SHORT_KEY, "CM_HOUR_SHORT");
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::menu_controllers_test
