// The shipped shop screen over the shop's real models and fakes of the domain, pressed where
// its controls are drawn.
#include <gtest/gtest.h>

#include "kernel/util/Extensions.h"
#include "platform/store/Store.h"
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/shop/ShopFakes.h"
#include "ui/screens/shop/ShopMenu.h"

namespace zentaro::vexmoor::ui::shop_menu_test {
namespace {

using namespace shop_testing;

// Makes the builders title predictable: with 2 crews held out of 4 the label reads "2 of 4".
struct Format : IUIShopFormatService {
  std::string GetBuildersTitleFormat() override { return "{0} of {1}"; }
};

// Replaces the prize reveal by noting how many prizes each call was given. It returns an empty
// sequence, so nothing is played.
struct Reveal : IGachaMenuShower {
  Sequence ShowPrizes(const std::vector<core::GachaPrizesModel>& prizes) override {
    shown.push_back(prizes.size());
    return {};
  }
  std::vector<size_t> shown;
};

class ShopMenuTest : public testing::DataUIFixture, protected ShopWorld {
 protected:
  // Puts the menu from the game scene under a real service and controller, with the fakes of
  // ShopWorld behind them. The spins are added first, each with its seconds left: FREE_SPIN has 90
  // to wait, the others are ready.
  ShopMenuTest() {
    spins.Add("FREE_SPIN", 90.0f);
    spins.Add("VIDEO_SPIN", 0.0f);
    spins.Add("MIX_SPIN", 0.0f);
    spins.Add("LAB_SPIN", 0.0f);
    spins.Add("INSPECTOR_SPIN", 0.0f);
    container.Bind<IUIShopFormatService>().FromInstance(&format);
    engine::GameObject* root = FromGameScene("shopMenu");
    menu = root ? root->GetComponent<ShopMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    // A constructor can't use the fatal ASSERT macros, so a missing menu is recorded as a failure
    // and the rest is skipped. That is why each test begins by asserting that menu isn't null.
    if (!menu) return;
    menu->Initialize();
    shop = std::make_unique<UIShopService>(services);
    shop->_gachaMenu = &reveal;
    controller = std::make_unique<ShopMenuController>(menu, ui, shop.get());
    ui->Initialize();
  }
  // Drops the controller before anything else is torn down, while the menu, the UI and the shop it
  // was given still exist.
  ~ShopMenuTest() override { controller.reset(); }

  // Finds the index-th active node of that name at or below the parent, counting from 0 and
  // visiting a node before its children. Hidden nodes are neither found nor counted, so a null
  // result can also mean the node is there but inactive. The tests use this to check which
  // controls show.
  engine::GameObject* Under(const std::string& parent, const std::string& name, int index = 0) {
    engine::GameObject* list = driver.Find(parent);
    if (!list) return nullptr;
    int seen = 0;
    // A std::function rather than auto, because the lambda calls itself by name.
    std::function<engine::GameObject*(engine::GameObject&)> find = [&](engine::GameObject& o) -> engine::GameObject* {
      // The order of the conditions counts: seen goes up only for an active node of the right
      // name. With index 2, the first two matches raise seen to 2 and the third is returned.
      if (o.Name() == name && o.ActiveInHierarchy() && seen++ == index) return &o;
      for (engine::GameObject* child : o.Children())
        if (auto* hit = find(*child)) return hit;
      return nullptr;
    };
    return find(*list);
  }
  // Presses and releases where the node is drawn, through the window's input path; refused
  // when something else covers it.
  bool TapNode(engine::GameObject* node) { return node && driver.Tap(*node); }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = parent->FindChild(name);
    EXPECT_NE(child, nullptr) << name;
    // Falls back to the parent, so the caller can dereference the result and the test carries on
    // after the recorded failure. The parent itself must not be null.
    return child ? child : parent;
  }
  // Asks for match 0, 1, 2 and so on until none is found, searching afresh each time. A parent
  // that can't be found also counts as 0.
  int Count(const std::string& parent, const std::string& widget) {
    int n = 0;
    while (Under(parent, widget, n)) ++n;
    return n;
  }
  // 1 is the top of the list and 0 its end, so scrolling down makes the value smaller.
  float Scroll() { return menu->_scroll->VerticalNormalizedPosition(); }

  Format format;
  Reveal reveal;
  ShopMenu* menu = nullptr;
  std::unique_ptr<UIShopService> shop;
  std::unique_ptr<ShopMenuController> controller;
};

TEST_F(ShopMenuTest, OpeningAtTheTopShowsEveryListAtOnce) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::NONE);
  Seconds(1.0f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
  EXPECT_FLOAT_EQ(Scroll(), 1.0f);
  EXPECT_EQ(Count("Offers", "ShopOfferWidget"), 3);
  EXPECT_EQ(Count("TimeOffers", "ShopTimeOfferWidget"), 0) << "no sale before the first tutorial";
  EXPECT_EQ(Count("Managers", "ShopManagerWidget"), 2) << "no no-ads manager while ads can't be bought off";
  EXPECT_EQ(Count("Gems", "ShopGemsWidget"), 5);
  engine::GameObject* title = Under("Offers", "Title", 0);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::ui::Text>()->text, "PACK_STARTER");
}

// Swaps the fake purchases for the real in-app system over a desktop store that reads the shipped
// catalogue, so the labels are tested against the store's own records.
TEST_F(ShopMenuTest, EveryProductShowsThePriceOfItsRecordInTheStore) {
  ASSERT_NE(menu, nullptr);
  engine::store::DesktopStore desktop;
  desktop.SetCatalogue(engine::store::ReadStoreCatalogue((testing::kData / "settings/store.json").string()));
  inapps::VexmoorInAppsSystem inApps(nullptr, &statics, &desktop, nullptr);
  services.inApps = &inApps;
  // The controller holds a plain pointer to the shop, so it has to go before the next line
  // destroys the old service. The new service is built after services.inApps has changed, to pick
  // up the real system.
  controller.reset();
  shop = std::make_unique<UIShopService>(services);
  controller = std::make_unique<ShopMenuController>(menu, ui, shop.get());
  controller->Show(eShopSections::NONE);
  Seconds(1.0f);
  const auto label = [this](const std::string& list, const std::string& name, int index) {
    engine::GameObject* node = Under(list, name, index);
    // A missing row gives "(none)", so it fails as a readable text mismatch instead of a null
    // read.
    return node ? node->GetComponent<engine::ui::Text>()->text : std::string("(none)");
  };
  // From 80 gems to 14,000: each pack at its own price.
  const char* gems[] = {"0.99 USD", "4.99 USD", "19.99 USD", "49.99 USD", "99.99 USD"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(label("Gems", "GemsBuyButtonLabel", i), gems[i]) << i;
  EXPECT_EQ(label("Offers", "OfferBuyButtonLabel", 0), "1.99 USD") << "the starter pack";
  EXPECT_EQ(label("Managers", "HireButtonLabel", 0), "4.99 USD") << "the income manager";
  EXPECT_EQ(driver.Label("BuildersBuyButtonLabel"), "2.99 USD");
}

TEST_F(ShopMenuTest, ASectionIsScrolledToOnlyAfterTheShowOverHalfASecondAndASecondButtonTakesOver) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::GEMS);
  driver.Step(2);
  EXPECT_FLOAT_EQ(Scroll(), 1.0f) << "not while the menu shows";
  // Long enough for the show to end and the scroll to begin, but not to finish: the position must
  // lie strictly between the top and where it ends up.
  Seconds(0.5f);
  const float during = Scroll();
  Seconds(1.0f);
  const float gems = Scroll();
  EXPECT_LT(gems, during);
  EXPECT_LT(during, 1.0f);
  EXPECT_NEAR(gems, 0.0f, 0.05f) << "the gem packs are the list's last section";
  EXPECT_FALSE(menu->IsScrolling());

  // A tab pressed while another scroll runs starts from where the list is.
  ASSERT_TRUE(driver.Tap("ManagersTab"));
  // A few frames leave the first scroll under way, which the next assertion confirms; otherwise
  // the second tab would not be interrupting anything.
  driver.Step(6);
  ASSERT_TRUE(menu->IsScrolling());
  ASSERT_TRUE(driver.Tap("OffersTab"));
  Seconds(1.0f);
  EXPECT_NEAR(Scroll(), 1.0f, 0.02f);
}

TEST_F(ShopMenuTest, TheWheelScrollsTheListUnderTheMouseNotWhereTheLastPressWas) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::NONE);
  Seconds(1.0f);
  // Leaves the last press on the tab, away from the list, so the wheel can work only if it goes by
  // the mouse position.
  ASSERT_TRUE(driver.Tap("OffersTab"));
  Seconds(1.0f);
  const auto list = driver.CentreOf("Viewport");
  ASSERT_TRUE(list.has_value());
  // Negative notches move towards the end of the list. Three down and then one up leave it below
  // the top, so both directions show in the position.
  driver.Wheel(*list, -3.0f);
  const float down = Scroll();
  EXPECT_LT(down, 1.0f) << "a notch towards the player shows what is below";
  driver.Wheel(*list, 1.0f);
  EXPECT_GT(Scroll(), down);
}

TEST_F(ShopMenuTest, TheBuildersPackMarksTheCrewsAndHidesItsButtonWhenAllAreHired) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::BUILDERS);
  Seconds(1.5f);
  EXPECT_EQ(driver.Label("BuildersPack"), "2 of 4");
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* team = Under("BuildersPack", "Team" + std::to_string(i + 1));
    ASSERT_NE(team, nullptr);
    // Two crews are held at the start, so Team1 and Team2 are marked bought and Team3 and Team4
    // not. Checking both children catches a widget that shows both states or neither.
    EXPECT_EQ(Child(team, "Bought")->ActiveSelf(), i < 2) << i;
    EXPECT_EQ(Child(team, "NotBought")->ActiveSelf(), i >= 2) << i;
  }
  ASSERT_TRUE(TapNode(Under("BuildersPack", "BuildersBuyButton")));
  Seconds(0.5f);
  EXPECT_EQ(store.bought, (std::vector<std::string>{"builder"}));
  EXPECT_EQ(driver.Label("BuildersPack"), "3 of 4");
  EXPECT_TRUE(driver.IsActive("BuildersBuyButton"));
  // Setting the fake directly tells nobody, so the widget has to be refreshed by hand. With 4 of 4
  // there is nothing left to sell.
  builders.held = 4;
  menu->RefreshBuildersWidget(true);
  EXPECT_FALSE(driver.IsActive("BuildersBuyButton"));
}

TEST_F(ShopMenuTest, ABoughtManagerShowsItsBoughtStateAndThePacksItEmptiedLeave) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::MANAGERS);
  Seconds(1.5f);
  ASSERT_EQ(Count("Offers", "ShopOfferWidget"), 3);
  // Kept from before the purchase and checked after it, so the same widget must change its state
  // in place.
  engine::GameObject* income = Under("Managers", "ShopManagerWidget", 0);
  ASSERT_NE(income, nullptr);
  ASSERT_TRUE(TapNode(Under("Managers", "HireButton", 0)));
  Seconds(0.5f);
  EXPECT_EQ(store.bought, (std::vector<std::string>{"manager_income"}));
  EXPECT_TRUE(Child(income, "Bought")->ActiveSelf());
  EXPECT_FALSE(Child(income, "NotBought")->ActiveSelf());
  // The master pack needs two of its managers unhired.
  EXPECT_EQ(Count("Offers", "ShopOfferWidget"), 2);
}

TEST_F(ShopMenuTest, APackAndAGemPackAreBoughtWithTheirOwnButtons) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::NONE);
  Seconds(1.0f);
  ASSERT_TRUE(TapNode(Under("Offers", "OfferBuyButton", 0)));
  // Taps land where a node is drawn, so the gem packs must be scrolled into view before one can be
  // pressed.
  ASSERT_TRUE(driver.Tap("GemsTab"));
  Seconds(1.0f);
  // Index 2 is the third gem pack listed, zent20gems.
  ASSERT_TRUE(TapNode(Under("Gems", "GemsBuyButton", 2)));
  Seconds(0.2f);
  EXPECT_EQ(store.bought, (std::vector<std::string>{"starter_pack", "zent20gems"}));
  EXPECT_EQ(driver.Label("BuildersPack"), "3 of 4") << "the starter pack's crew is counted at once";
}

TEST_F(ShopMenuTest, AGemDrawRevealsItsPrizesAndARefusedOneScrollsToTheGemPacks) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::GACHAS);
  Seconds(1.5f);
  const float atDraws = Scroll();
  ASSERT_TRUE(TapNode(Under("MixGacha", "DrawButton")));
  Seconds(0.2f);
  ASSERT_EQ(spins.claimed, (std::vector<std::string>{"MIX_SPIN"}));
  // The fake only keeps the claim; the draw stays open until the test answers it. One default
  // prize is enough, as the reveal records just the count.
  spins.onClaimed({core::GachaPrizesModel{}});
  Seconds(0.5f);
  EXPECT_EQ(reveal.shown, (std::vector<size_t>{1}));
  EXPECT_FLOAT_EQ(Scroll(), atDraws);

  ASSERT_TRUE(TapNode(Under("LabGacha", "DrawButton")));
  Seconds(0.2f);
  // By now this callback belongs to the second draw, the lab one, so failing it leaves the first
  // draw's result alone.
  spins.onFailed();
  Seconds(1.0f);
  EXPECT_NEAR(Scroll(), 0.0f, 0.05f) << "on to the gem packs";
  EXPECT_TRUE(menu->IsVisible) << "the shop stays open";
}

TEST_F(ShopMenuTest, TheFreeDrawCountsDownEveryFrameAndOffersItsClaimOnceItsSpinIsBack) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::GACHAS);
  Seconds(1.5f);
  engine::GameObject* cooldown = Under("FreeGacha", "CooldownLabel");
  ASSERT_NE(cooldown, nullptr);
  EXPECT_EQ(cooldown->GetComponent<engine::ui::Text>()->text, core::IntExtensions::ToShortReadableTime(90));
  // Changes the spin's time behind the menu's back. A single Tick must be enough for the label to
  // follow, from 90 to 30 seconds.
  spins.spins["FREE_SPIN"]->GameModel().SetTimeLeft(30.0f);
  menu->Tick(1.0f / 60.0f);  // the menu stack's tick of its top menu
  EXPECT_EQ(cooldown->GetComponent<engine::ui::Text>()->text, core::IntExtensions::ToShortReadableTime(30));
  EXPECT_EQ(Under("FreeGacha", "ClaimButton"), nullptr);

  spins.spins["FREE_SPIN"]->GameModel().SetTimeLeft(0.0f);
  // The fake spin raises no event when its time runs out, so the notice is given by hand. Until
  // then the claim button is inactive and Under doesn't find it.
  menu->OnSpinBecomeAvailable("FREE_SPIN");
  Seconds(0.5f);
  ASSERT_TRUE(TapNode(Under("FreeGacha", "ClaimButton")));
  Seconds(0.2f);
  EXPECT_EQ(spins.claimed, (std::vector<std::string>{"FREE_SPIN"}));
}

TEST_F(ShopMenuTest, ADrawCardFlipsToItsContentsAndEveryCardStartsOnItsIconOnReopening) {
  ASSERT_NE(menu, nullptr);
  controller->Show(eShopSections::GACHAS);
  Seconds(1.5f);
  ASSERT_TRUE(TapNode(Under("MixGacha", "InfoButton")));
  Seconds(0.6f);
  // Under finds active nodes only, so these two lines prove that exactly one face is up after the
  // flip.
  EXPECT_NE(Under("MixGacha", "InfoFace"), nullptr);
  EXPECT_EQ(Under("MixGacha", "IconFace"), nullptr);
  EXPECT_EQ(Count("MixGacha", "GachaContentWidget"), 2);
  engine::GameObject* line = Under("MixGacha", "Name", 0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetComponent<engine::ui::Text>()->text, "SPIN_CONTENT_MONEY");

  // Closed with the contents still showing, so that reopening has a flipped card to turn back.
  controller->Hide();
  Seconds(0.5f);
  controller->Show(eShopSections::GACHAS);
  Seconds(1.5f);
  EXPECT_NE(Under("MixGacha", "IconFace"), nullptr);
  EXPECT_EQ(Under("MixGacha", "InfoFace"), nullptr);
}

TEST_F(ShopMenuTest, ADrawTheGameDataLacksIsHiddenAndTheOthersStay) {
  ASSERT_NE(menu, nullptr);
  // Removed after the menu was initialized but before it is shown, so the show itself must cope
  // with the missing spin.
  spins.spins.erase("LAB_SPIN");
  controller->Show(eShopSections::NONE);
  Seconds(1.0f);
  EXPECT_FALSE(driver.IsActive("LabGacha"));
  EXPECT_TRUE(driver.IsActive("MixGacha"));
  EXPECT_TRUE(driver.IsActive("InspectorGacha"));
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::shop_menu_test
