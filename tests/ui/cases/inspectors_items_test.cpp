// The inspectors and items screens' models and services over real inspectors on real scenes
// and a real zone: the order of the cards, moving an inspector between scenes, and a zone's
// chief and items in their groups.
#include <gtest/gtest.h>

#include <map>

#include "cases/items/Items.h"
#include "platform/log/Log.h"
#include "tests/cases/InspectorFakes.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/UIFixture.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "ui/screens/cases/InspectorsItemsUI.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::ui::inspectors_items_test {
namespace {

using cases::inspectors::InspectorController;
using zones::domain::eItemBonusType;

// The service is wired by hand to a real scenes system and a real inspectors system, so an
// assignment made through it can be checked on the scene and on the inspector as well as on the
// cards.
class InspectorsUITest : public ::testing::Test, public cases::inspectors::InspectorsWorld {
 protected:
  void SetUp() override {
    MakeBureau(3);
    a = scenes->CreateScene("SCENE_01")->Model().Id();
    b = scenes->CreateScene("SCENE_01")->Model().Id();
    scenes->SpawnSceneById(a);
    scenes->SpawnSceneById(b);
    // Won inspectors (levels 1 and 3) alternate with locked ones (level 0), so the order the cards
    // must have, I1 I3 I2 I4, differs from the order of this list.
    for (auto [id, level] : {std::pair{"I1", 1}, std::pair{"I2", 0}, std::pair{"I3", 3}, std::pair{"I4", 0}})
      listed.made.push_back(Make(id, "DNA_CLUE", level));
    system.Initialize();
    service._scenesSystem = scenes.get();
    service._inspectorsSystem = &system;
  }
  // Turns each card into its id and one word, keeping the service's order, so one comparison
  // covers both order and state. The first match wins: an inspector on this scene reads "here"
  // whatever IsInspectorAssigned answers for it.
  std::vector<std::string> Cards(const std::string& scene) {
    std::vector<std::string> out;
    for (const auto& card : service.CreateInspectorInfoWidgetModels(scene)) {
      std::string state = card->IsInspectorAssignedInCurrentScene() ? "here"
                          : card->IsInspectorAssigned()             ? "elsewhere"
                          : card->IsInspectorLocked()               ? "locked"
                                                                    : "free";
      out.push_back(card->InspectorId() + " " + state);
    }
    return out;
  }
  // Asks the scene itself and not the cards, so a stale card cannot hide a wrong assignment. The
  // scene must exist, as the result of Find is used unchecked; a scene without an inspector gives
  // "nobody".
  std::string On(const std::string& scene) {
    auto* inspector = scenes->Find(scene)->Inspector();
    return inspector ? inspector->Id() : "nobody";
  }

  // Declared before the system that is given its address, so it is constructed first and destroyed
  // last.
  cases::inspectors::ListedInspectors listed;
  cases::inspectors::InspectorsSystem system{&listed};
  UIInspectorsService service;
  std::string a, b;
  // Each text is found by its key and table. The {0} takes the formatted bonus, so 25% becomes
  // "25% more chance".
  core::testing::FakeLocalization texts{{{{"UI_MAX", "UI"}, "max"}, {{"_DESC", "INSPECTORS"}, "{0} more chance"}}};
};

TEST_F(InspectorsUITest, ACardSaysTheBonusOfItsLevelAndALockedOneWhatWinningItBrings) {
  std::map<std::string, std::string> descriptions;
  for (const auto& card : service.CreateInspectorInfoWidgetModels(a))
    descriptions[card->InspectorId()] = card->InpectorDescription();
  // I2 and I4 are at level 0 yet read the same 25% as I1 at level 1, while I3 at level 3 reads
  // 75%. The map sorts by id, so this checks the texts and leaves the order of the cards to the
  // next test.
  EXPECT_EQ(descriptions, (std::map<std::string, std::string>{{"I1", "25% more chance"},
                                                              {"I2", "25% more chance"},
                                                              {"I3", "75% more chance"},
                                                              {"I4", "25% more chance"}}))
      << "a locked inspector gives nothing yet; its card tells what its first level gives";
}

TEST_F(InspectorsUITest, TheScenesOwnInspectorComesFirstThenTheWonOnesThenTheOnesNotWonYet) {
  EXPECT_EQ(Cards(a), (std::vector<std::string>{"I1 free", "I3 free", "I2 locked", "I4 locked"}));
  // I3 comes after I1 in the list, so its move to the front of scene a can only come from the
  // assignment. The same two inspectors then swap places when scene b asks.
  service.AssignInspectorToScene("I3", a);
  service.AssignInspectorToScene("I1", b);
  EXPECT_EQ(Cards(a), (std::vector<std::string>{"I3 here", "I1 elsewhere", "I2 locked", "I4 locked"}));
  EXPECT_EQ(Cards(b), (std::vector<std::string>{"I1 here", "I3 elsewhere", "I2 locked", "I4 locked"}));
  // The menu model asks again at every read.
  auto menu = service.CreateInspectorsMenuModel(a);
  // Fatal, because the lines below read through the menu.
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetModels().size(), 4u);
  // Index 0 is I3, the scene's own inspector, whose level 3 is shown as a word; index 1 is I1,
  // whose level 1 is shown as a number.
  EXPECT_EQ(menu->GetModels()[0]->InspectorLevel(), "max") << "I3 is at its maximum level";
  EXPECT_EQ(menu->GetModels()[1]->InspectorLevel(), "1");
}

TEST_F(InspectorsUITest, MovingAnInspectorOntoAnOccupiedSceneEmptiesItsOldSceneAndFreesTheFormerOne) {
  service.AssignInspectorToScene("I1", a);
  service.AssignInspectorToScene("I3", b);
  // The one call that has to touch three things: I1 leaves scene a, I3 loses scene b, and b takes
  // I1.
  service.AssignInspectorToScene("I1", b);
  EXPECT_EQ(On(a), "nobody");
  EXPECT_EQ(On(b), "I1");
  // The link is held on both sides, so the displaced inspector must have dropped its scene too;
  // otherwise its card would still read "elsewhere".
  EXPECT_FALSE(system.FindInspectorById("I3")->Model().HasAssociatedScene());
  // Pressing the scene's own inspector changes nothing.
  service.AssignInspectorToScene("I1", b);
  EXPECT_EQ(On(b), "I1");
}

TEST_F(InspectorsUITest, UnknownScenesAndInspectorsChangeNothing) {
  // Made before the calls whose message it has to catch.
  core::ui::testing::LogCapture log;
  EXPECT_EQ(service.CreateInspectorsMenuModel("nowhere"), nullptr);
  EXPECT_TRUE(log.Has("#UI# No scene with id nowhere"));
  service.AssignInspectorToScene("I1", a);
  // An unknown inspector must not clear the scene's present one, and in the next call an unknown
  // scene must not take I1 off the scene it already has. The single check on scene a covers both.
  service.AssignInspectorToScene("NOBODY", a);
  service.AssignInspectorToScene("I1", "nowhere");
  EXPECT_EQ(On(a), "I1");
  EXPECT_TRUE(service.CreateInspectorInfoWidgetModels("nowhere").empty());
}

// ---- items ----

struct ItemStatic final : cases::items::IItemStaticModel {
  // One string serves as both id and token entity id, and another as both localization key and
  // colour key.
  std::string id, zone, key, icon;
  eItemBonusType type;
  int max = 3;
  const std::string& Id() const override { return id; }
  const std::string& AssociatedId() const override { return zone; }
  const std::string& TokenEntityId() const override { return id; }
  eItemBonusType BonusType() const override { return type; }
  const std::vector<float>& BonusAmount() const override { return amounts; }
  const std::string& LocalizationKey() const override { return key; }
  const std::string& IconName() const override { return icon; }
  int32_t MaxLevel() const override { return max; }
  const std::string& ColorKey() const override { return key; }
  // Levels count from 1 and the amounts from 0: level 2 reads index 1, which is 0.125, and a level
  // above 3 stays at 0.5. Zero and below must return first, because level 0 would wrap to a huge
  // index and a negative level would turn into a large unsigned one. The fixed 3 needs at least
  // three amounts in the list.
  float GetBonusForLevel(int32_t level) const override { return level <= 0 ? 0.0f : amounts[std::min<size_t>(level, 3) - 1]; }
  std::vector<float> amounts{0.1f, 0.125f, 0.5f};
};

// Controller and model in one object: Model returns the item itself, so a level a test writes is
// seen at once through either interface.
struct Item final : cases::items::IItemController, cases::items::IItemModel {
  ItemStatic definition;
  int level = 0, tokens = 0;
  const IItemModel& Model() const override { return *this; }
  float GetBonus() const override { return definition.GetBonusForLevel(level); }
  const cases::items::IItemStaticModel& StaticModel() const override { return definition; }
  int32_t Level() const override { return level; }
  int32_t Tokens() const override { return tokens; }
  // Grows by five a level, so each level has its own number: level 0 needs 5, level 2 needs 15.
  int32_t GetRequiredFragmentsAtLevel(int32_t l) const override { return (l + 1) * 5; }
  float GetProgress() const override { return 0.5f; }
  // Leaves both output arguments as the caller set them.
  void CalculatePreviousData(int32_t, int32_t&, int32_t&) const override {}
};

// Holds at most one item for each pair of zone and bonus type. The map keeps its elements in
// place, so item pointers given to a menu stay valid while further items are added.
struct ItemsStub final : cases::items::IItemsSystem {
  std::map<std::pair<std::string, eItemBonusType>, Item> items;
  // Adding the same zone and type again overwrites the existing item and does not make a second.
  // The key also becomes the id and, after "Icon_", the icon name.
  Item& Add(const std::string& zone, eItemBonusType type, const std::string& key, int level) {
    Item& item = items[{zone, type}];
    item.definition.id = item.definition.key = key;
    item.definition.zone = zone;
    item.definition.type = type;
    item.definition.icon = "Icon_" + key;
    item.level = level;
    return item;
  }
  void Initialize() override {}
  void Dispose() override {}
  // A const lookup that has to hand out a changeable controller, hence the cast; the map itself is
  // not const, so writing through the result is allowed. A missing pair gives null, which is how a
  // test makes a gap in a zone.
  cases::items::IItemController* GetItemController(const std::string& zone, eItemBonusType type) const override {
    auto it = items.find({zone, type});
    return it == items.end() ? nullptr : const_cast<Item*>(&it->second);
  }
  cases::items::IItemController* FindFirst(const Filter&) const override { return nullptr; }
  float GetItemBonus(const std::string& zone, eItemBonusType type) override {
    auto* item = GetItemController(zone, type);
    return item ? item->GetBonus() : 0.0f;
  }
};

// A real lab zone of type dna, with the items coming from the stub. Tests change the stub's levels
// after a card is made to see whether the card follows.
class ItemsUITest : public ::testing::Test {
 protected:
  ItemsUITest() {
    world.statics.Add("lab", "dna", 3).zoneType = "dna";
    zone = world.Make<zones::domain::VexmoorZoneController>(world.View("LAB", "lab"), 1);
    // A fatal assertion returns from its function, which a constructor does not allow, so a
    // failure here is reported and the test still runs.
    EXPECT_NE(zone, nullptr);
  }
  std::vector<std::string> Cards(ItemsMenuModel& menu) {
    std::vector<std::string> out;
    for (const auto& card : menu.GetItemInfoWidgetModels()) out.push_back(card->ItemName() + (card->IsItemLocked() ? " locked" : ""));
    return out;
  }
  zones::testing::GameZoneWorld world;
  zones::domain::VexmoorZoneController* zone = nullptr;
  ItemsStub items;
  // Only these two texts exist. The other names are expected to come out as their keys, such as
  // ITEM_TIME_NAME.
  core::testing::FakeLocalization texts{{{{"ITEM_CHIEF_NAME", "ITEMS"}, "Chief Ada"},
                                         {{"ITEM_TIME_DESC", "ITEMS"}, "Builds take {0} less"}}};
};

TEST_F(ItemsUITest, WonItemsComeFirstThenTheOthersEachInBonusOrder) {
  // The only won item is added second, so it can lead the cards only by being won.
  for (auto [type, key, level] : {std::tuple{eItemBonusType::IMPROVEMENT_COST, "ITEM_COST", 0},
                                  std::tuple{eItemBonusType::BUILD_TIME, "ITEM_TIME", 2},
                                  std::tuple{eItemBonusType::BUILD_COST, "ITEM_BUILD", 0},
                                  std::tuple{eItemBonusType::INSTANT_JOB, "ITEM_JOB", 0}})
    items.Add("LAB", type, key, level);
  ItemsMenuModel menu(&items, nullptr, zone, "LAB");
  EXPECT_EQ(Cards(menu), (std::vector<std::string>{"ITEM_TIME_NAME", "ITEM_COST_NAME locked", "ITEM_BUILD_NAME locked",
                                                   "ITEM_JOB_NAME locked"}));
  auto time = menu.GetItemInfoWidgetModels().front();
  // At level 2 the bonus is 0.125, shown as 12.5%; the item has no tokens, and (2 + 1) * 5 gives
  // the 15 it needs.
  EXPECT_EQ(time->ItemDescription(), "Builds take 12.5% less");
  EXPECT_EQ(time->ItemLevel(), "2");
  EXPECT_EQ(time->ItemLevelProgressLabel(), "0/15");
  // The icon was stored as Icon_ITEM_TIME; the portrait's name has it in lower case, after its
  // folder.
  EXPECT_EQ(time->ItemPortrait()->name, "Vexmoor/UI/Portraits/icon_item_time");
  EXPECT_EQ(time->ZoneIcon()->name, "icon_clue_dna");
  // The card made above is kept while the level changes under it, so it must read the item at each
  // call and not remember what it saw when it was made.
  items.items[{"LAB", eItemBonusType::BUILD_TIME}].level = 3;
  EXPECT_TRUE(time->IsItemMaxed());
  // The item's own bonus is now 0, so the card must ask for level 1's 0.1 to show 10%.
  items.items[{"LAB", eItemBonusType::BUILD_TIME}].level = 0;
  EXPECT_EQ(time->ItemDescription(), "Builds take 10% less") << "not won yet: what its first level gives";
}

TEST_F(ItemsUITest, TheChiefShowsItsIncomeBonusWithTheMoneyIcon) {
  // The chief is the zone's INCOME item, not a separate kind of object.
  items.Add("LAB", eItemBonusType::INCOME, "ITEM_CHIEF", 0);
  ItemsMenuModel menu(&items, nullptr, zone, "LAB");
  auto chief = menu.GetChiefInfoModel();
  ASSERT_NE(chief, nullptr);
  EXPECT_TRUE(chief->IsChiefLocked());
  items.items[{"LAB", eItemBonusType::INCOME}].level = 1;
  EXPECT_FALSE(chief->IsChiefLocked());
  EXPECT_EQ(chief->ChiefName(), "Chief Ada");
  EXPECT_EQ(chief->CurrencyQuantityFormatted(), "+10%");
  EXPECT_EQ(chief->CurrencyIcon()->name, "icon_money");
  // The model obtained at level 0 follows the item through levels 1 and 2, from 0.1 as +10% to
  // 0.125 as +12.5%.
  items.items[{"LAB", eItemBonusType::INCOME}].level = 2;
  EXPECT_EQ(chief->CurrencyQuantityFormatted(), "+12.5%");
}

// The game's zones each have a few of the bonus types' items, the office no chief: said as news,
// not as an error, at each opening of the screen.
TEST_F(ItemsUITest, AZoneWithGapsSkipsWhatIsMissingAndSaysSo) {
  core::ui::testing::LogCapture log;
  // The capture above is searched by text; this one keeps each line with its level, which is what
  // tells news from an error.
  engine::LogCapture levels;
  items.Add("LAB", eItemBonusType::BUILD_COST, "ITEM_BUILD", 1);
  ItemsMenuModel menu(&items, nullptr, zone, "LAB");
  EXPECT_EQ(Cards(menu), (std::vector<std::string>{"ITEM_BUILD_NAME"}));
  EXPECT_EQ(menu.GetChiefInfoModel(), nullptr);
  EXPECT_TRUE(log.Has("#UI# The zone LAB has no chief to show"));
  // Runs before the unknown zone is opened, so the rule that all lines are Info covers just the
  // gaps of a real zone.
  for (const engine::LogCapture::Line& line : levels.Lines()) EXPECT_EQ(line.level, engine::eLogLevel::Info) << line.text;
  // An id that is none of the game's zones: no cards, no chief, nothing read through null.
  ItemsMenuModel nowhere(&items, nullptr, nullptr, "PARK");
  EXPECT_TRUE(nowhere.GetItemInfoWidgetModels().empty());
  EXPECT_EQ(nowhere.GetChiefInfoModel(), nullptr);
  EXPECT_TRUE(log.Has("#UI# The zone PARK is none of the game's zones; it shows no items"));
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::inspectors_items_test
