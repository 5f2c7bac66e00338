// The inspectors and items menus built from the shipped scene data and pressed through the
// canvas: a card puts its inspector on the scene, locked cards and the shop button open the
// shop's prize draws, the chief shows its income bonus.
#include "platform/scene/GameObject.h"
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/UIFixture.h"
#include "ui/screens/cases/InspectorsItemsMenus.h"

namespace zentaro::vexmoor::ui::inspectors_items_screens_test {
namespace {

// Makes a new sprite at each call with nothing but a name, so tests compare sprites by name and
// not by pointer.
SpritePtr Named(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

// Two values decide the state of a card: level 0 means locked, and a scene that is not empty means
// assigned. "S1" is fixed as the current scene, so tests with these cards have to open the menu
// for "S1".
struct Card final : IInspectorInfoWidgetModel {
  Card(std::string id, int level, std::string scene) : id(std::move(id)), level(level), scene(std::move(scene)) {}
  bool IsInspectorLocked() override { return level == 0; }
  bool IsInspectorAssigned() override { return !scene.empty(); }
  bool IsInspectorAssignedInCurrentScene() override { return scene == "S1"; }
  std::string InspectorName() override { return "Name " + id; }
  std::string InpectorDescription() override { return "+5%"; }
  std::string InspectorLevel() override { return std::to_string(level); }
  float InspectorLevelProgress() override { return 0.5f; }
  SpritePtr InspectorPortrait() override { return Named("Vexmoor/UI/Portraits/portrait_inspector_01"); }
  std::string InspectorId() override { return id; }
  std::string id;
  int level;
  std::string scene;
};

// Service and menu model in one object, so the cards a test sets are what the menu reads, and an
// assignment is written to the log without changing the cards.
struct Inspectors final : IUIInspectorsService, IInspectorsMenuModel {
  std::vector<InspectorCardModelPtr> cards;
  std::vector<std::string> log;
  void AssignInspectorToScene(const std::string& inspector, const std::string& scene) override {
    log.push_back(inspector + " to " + scene);
  }
  // The pointer shares ownership of the dummy `self` but points at this object. When the menu lets
  // go of its model, nothing tries to delete the fake, which lives on the test's stack; in return
  // the fake must outlive every use of the model.
  std::shared_ptr<IInspectorsMenuModel> CreateInspectorsMenuModel(const std::string&) override { return {self, this}; }
  std::vector<InspectorCardModelPtr> CreateInspectorInfoWidgetModels(const std::string&) override { return cards; }
  std::vector<InspectorCardModelPtr> GetModels() override { return cards; }
  bool IsSceneGone() override { return false; }
  std::shared_ptr<void> self = std::make_shared<int>(0);
};

// Keeps each section asked for, repeats included, so tests can count the visits to the shop.
struct ScreensShop final : IShopMenuController {
  std::vector<eShopSections> shown;
  void Show(eShopSections section) override { shown.push_back(section); }
};

// Level 0 is locked and level 10 is maxed. The tests change `level` on the live object and refresh
// the menu to move between states.
struct Chief final : IChiefInfoWidgetModel {
  int level = 1;
  bool IsChiefLocked() override { return level == 0; }
  bool IsChiefMaxed() override { return level == 10; }
  std::string ChiefName() override { return "Chief Ada"; }
  std::string ChiefLevel() override { return std::to_string(level); }
  float ChiefLevelProgress() override { return 0.25f; }
  SpritePtr ChiefPortrait() override { return Named("Vexmoor/UI/Portraits/icon_item_dna_kit"); }
  std::string ChiefLevelProgressLabel() override { return "1/5"; }
  SpritePtr CurrencyIcon() override { return Named("icon_money"); }
  std::string CurrencyQuantityFormatted() override { return "+10%"; }
};

// As with the chief, level 0 means locked; no item here counts as maxed.
struct ItemCard final : IItemInfoWidgetModel {
  ItemCard(std::string name, int level) : name(std::move(name)), level(level) {}
  bool IsItemLocked() override { return level == 0; }
  bool IsItemMaxed() override { return false; }
  std::string ItemName() override { return name; }
  std::string ItemDescription() override { return "Builds cost 5% less"; }
  std::string ItemLevel() override { return std::to_string(level); }
  float ItemLevelProgress() override { return 0.5f; }
  std::string ItemLevelProgressLabel() override { return "2/5"; }
  SpritePtr ItemPortrait() override { return Named("Vexmoor/UI/Portraits/icon_item_ballistic_gel"); }
  SpritePtr ZoneIcon() override { return Named("icon_clue_dna"); }
  std::string name;
  int level;
};

struct ScreensItems final : IUIItemsService, IItemsMenuModel, IItemInfoWidgetModelService {
  // Shared with the menu through GetChiefInfoModel, so a test can change the level while the menu
  // is open, or set this to null to stand for a zone without a chief.
  std::shared_ptr<Chief> chief = std::make_shared<Chief>();
  // One item won, at level 2, and one still locked, so a single menu shows both states of the
  // widget.
  std::vector<ItemCardModelPtr> cards{std::make_shared<ItemCard>("Gel", 2), std::make_shared<ItemCard>("Lamp", 0)};
  // Same sharing trick as in Inspectors: the model points at this object and does not own it. The
  // zone asked for is ignored, so every zone gets the same items.
  std::shared_ptr<IItemsMenuModel> CreateItemsMenuModel(const std::string&) override { return {self, this}; }
  std::shared_ptr<IChiefInfoWidgetModel> GetChiefInfoModel() override { return chief; }
  IItemInfoWidgetModelService* GetItemInfoWidgetModelService() override { return this; }
  std::vector<ItemCardModelPtr> GetItemInfoWidgetModels() override { return cards; }
  std::shared_ptr<void> self = std::make_shared<int>(0);
};

class InspectorsItemsScreensTest : public testing::DataUIFixture {
 protected:
  template <class M>
  M* Menu(const std::string& id) {
    engine::GameObject* root = FromGameScene(id);
    M* menu = root ? root->GetComponent<M>() : nullptr;
    EXPECT_NE(menu, nullptr) << id;
    if (menu) menu->Initialize();
    return menu;
  }
  // A refused tap reports the driver's reason. The fatal assertion leaves this helper only, so the
  // test itself runs on after it.
  void TapNode(const engine::Component& node) {
    ASSERT_TRUE(driver.Tap(node.GetGameObject())) << driver.LastRefusal();
  }
  static std::string Text(const engine::WeakRef<engine::ui::Text>& label) { return label ? label->text : "(none)"; }
  ScreensShop shop;
};

TEST_F(InspectorsItemsScreensTest, LockedCardsOpenThePrizeDrawsAndAFreeCardPutsItsInspectorOnTheScene) {
  auto* menu = Menu<InspectorsMenu>("inspectorsMenu");
  ASSERT_NE(menu, nullptr);
  Inspectors inspectors;
  // One card for each state: I3 is on "S1" already, I1 is won and free, and I2 has level 0 and is
  // locked.
  inspectors.cards = {std::make_shared<Card>("I3", 2, "S1"), std::make_shared<Card>("I1", 1, ""),
                      std::make_shared<Card>("I2", 0, "")};
  InspectorsMenuController controller(menu, ui, &inspectors, &shop);
  ui->Initialize();
  controller.Show("S1");
  // Time for the menu to open, so that the taps below reach a menu that is fully shown.
  Seconds(0.5f);
  ASSERT_EQ(ui->CurrentMenuInStack(), menu);
  const auto& cards = menu->_inspectorInfoWidgetDisplayer->Widgets();
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0]->CurrentState(), cards[0]->_inspectorAssignedCurrentSceneState.Get());
  EXPECT_EQ(cards[1]->CurrentState(), cards[1]->_inspectorUnassignedState.Get());
  EXPECT_EQ(cards[2]->CurrentState(), cards[2]->_inspectorLockedState.Get());
  EXPECT_EQ(Text(cards[1]->_inspectorUnassignedState->_nameLabel), "Name I1");

  TapNode(*cards[2]->_inspectorLockedState->_button);
  Seconds(0.2f);
  ASSERT_TRUE(driver.Tap("GoToShopButton"));
  Seconds(0.2f);
  // One entry from the locked card and one from the shop button: both lead to the same section,
  // and neither assigns an inspector.
  EXPECT_EQ(shop.shown, (std::vector<eShopSections>{eShopSections::GACHAS, eShopSections::GACHAS}));
  EXPECT_TRUE(inspectors.log.empty());

  // The free card comes last because pressing it closes the menu, after which the other buttons
  // could not be pressed.
  TapNode(*cards[1]->_inspectorUnassignedState->_button);
  Seconds(0.5f);
  EXPECT_EQ(inspectors.log, (std::vector<std::string>{"I1 to S1"}));
  EXPECT_FALSE(menu->IsVisible);
}

TEST_F(InspectorsItemsScreensTest, TheScenesOwnInspectorOnlyClosesTheMenu) {
  auto* menu = Menu<InspectorsMenu>("inspectorsMenu");
  ASSERT_NE(menu, nullptr);
  Inspectors inspectors;
  inspectors.cards = {std::make_shared<Card>("I3", 2, "S1")};
  InspectorsMenuController controller(menu, ui, &inspectors, &shop);
  ui->Initialize();
  controller.Show("S1");
  Seconds(0.5f);
  // The inspector is already on "S1", so the press must not assign it a second time; the empty log
  // proves that, and the menu still closes.
  TapNode(*menu->_inspectorInfoWidgetDisplayer->Widgets()[0]->_inspectorAssignedCurrentSceneState->_button);
  Seconds(0.5f);
  EXPECT_TRUE(inspectors.log.empty());
  EXPECT_FALSE(menu->IsVisible);
}

TEST_F(InspectorsItemsScreensTest, TheChiefShowsItsIncomeAndALockedItemOpensThePrizeDraws) {
  auto* menu = Menu<ItemsMenu>("itemsMenu");
  ASSERT_NE(menu, nullptr);
  ScreensItems items;
  ItemsMenuController controller(menu, ui, &items, &shop);
  ui->Initialize();
  controller.Show("LAB_DNA");
  Seconds(0.5f);
  ASSERT_EQ(ui->CurrentMenuInStack(), menu);
  auto* chief = menu->_chiefInfoWidget.Get();
  // Fatal, because the lines below read labels that belong to the unlocked state.
  ASSERT_EQ(chief->CurrentState(), chief->_chiefUnlockedState.Get());
  auto* income = chief->_chiefUnlockedState->_income.Get();
  EXPECT_EQ(Text(income->_currencyLabel), "+10%");
  EXPECT_EQ(income->_currencyIcon->sprite->name, "icon_money");
  EXPECT_EQ(Text(chief->_chiefUnlockedState->_nameLabel), "Chief Ada");
  EXPECT_EQ(Text(chief->_chiefUnlockedState->_progressLabel), "1/5");

  const auto& cards = menu->_itemInfoWidgetDisplayer->Widgets();
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0]->CurrentState(), cards[0]->_itemUnlockedState.Get());
  EXPECT_EQ(Text(cards[0]->_itemUnlockedState->_levelProgressLabel), "2/5");
  // The button pressed next belongs to the locked state, so the test stops here if the card shows
  // another one.
  ASSERT_EQ(cards[1]->CurrentState(), cards[1]->_itemLockedState.Get());
  TapNode(*cards[1]->_itemLockedState->_button);
  Seconds(0.2f);
  EXPECT_EQ(shop.shown, (std::vector<eShopSections>{eShopSections::GACHAS}));

  // A chief not won yet shows its locked state, whose button leads to the prize draws too.
  items.chief->level = 0;
  // Changing the fake does not touch the widgets by itself; the refresh makes the open menu read
  // the chief again, now at level 0.
  menu->Refresh(true);
  ASSERT_EQ(chief->CurrentState(), chief->_chiefLockedState.Get());
  ASSERT_TRUE(driver.Tap("ChiefButton"));
  Seconds(0.2f);
  // One visit came from the locked item and one from the chief's button, as the list has not been
  // cleared in between.
  EXPECT_EQ(shop.shown.size(), 2u);

  // A zone with no chief at all (the office) says so, with nothing to win.
  items.chief = nullptr;
  // The menu is closed first and then shown for another zone, so the chief widget has to go from a
  // chief it has shown to none at all.
  ASSERT_TRUE(driver.Tap("ItemsMenu/Panel/CloseButton")) << driver.LastRefusal();
  Seconds(0.5f);
  controller.Show("OFFICE");
  Seconds(0.5f);
  // Having no chief uses the same locked state as a chief not yet won; the NoChief label and the
  // missing button are what tell the two apart.
  ASSERT_EQ(chief->CurrentState(), chief->_chiefLockedState.Get());
  EXPECT_TRUE(driver.IsActive("Chief/Locked/NoChief"));
  EXPECT_EQ(driver.Label("Chief/Locked/NoChief"), "UI_ITEMS_NO_CHIEF");
  // The same button that led to the shop above must now refuse the tap, since there is no chief to
  // win here.
  EXPECT_FALSE(driver.Tap("ChiefButton"));
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::inspectors_items_screens_test
