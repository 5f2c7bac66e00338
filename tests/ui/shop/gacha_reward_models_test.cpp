// The prize cards of a draw, over token entities, inspectors and items of the test's own: the
// state before a prize is worked out from the state after it, and prizes with nothing to show
// are left out, logged, without dropping the others.
#include <gtest/gtest.h>

#include <map>

#include "cases/inspectors/Inspectors.h"
#include "cases/items/Items.h"
#include "kernel/json/Json.h"
#include "platform/log/Log.h"
#include "ui/screens/shop/GachaRewardModels.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::ui::gacha_reward_models_test {
namespace {

// Stands in for the player's saved progress. An id without a record answers nullptr, which is the
// state of every entity until a test writes to records.
struct MapState : cases::tokens::ITokenEntityState {
  const game::models::TokenEntityDynamicModel* Find(const std::string& id) const override {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
  }
  // Tests fill this after SetUp has initialized the token system with the map still empty, so the
  // levels they expect hold only if records are looked up again later, not kept from Initialize.
  std::map<std::string, game::models::TokenEntityDynamicModel> records;
};

struct Definitions : cases::tokens::ITokenEntityStaticModelsRepository {
  std::shared_ptr<cases::tokens::ITokenEntityStaticModel> Get(const std::string& id) override {
    auto it = definitions.find(id);
    return it == definitions.end() ? nullptr : it->second;
  }
  // Ids come back in the map's key order, not in the order of the Add calls.
  std::vector<std::string> AllIds() override {
    std::vector<std::string> ids;
    for (const auto& [id, d] : definitions) ids.push_back(id);
    return ids;
  }
  // Builds a definition from JSON text, as game data would give it. The id and type are pasted in
  // unescaped, so they must hold no quotes or backslashes. Each definition gets the same costs: 5
  // fragments to leave level 0, 8 to leave level 1, 12 to leave level 2.
  void Add(const std::string& id, const std::string& type) {
    game::models::GameTokenEntityStaticModel record;
    core::json::ReadText(R"({"id":")" + id + R"(","type":")" + type + R"(","level_up_tokens":[5,8,12]})", record);
    definitions[id] = std::make_shared<cases::tokens::VexmoorTokenEntityStaticModel>(record);
  }
  std::map<std::string, std::shared_ptr<cases::tokens::VexmoorTokenEntityStaticModel>> definitions;
};

// Hands over controllers the fixture built beforehand. The list is moved out, so it must be filled
// before InspectorsSystem::Initialize, and a second call would have nothing left to give.
struct ListedInspectors : cases::inspectors::IInspectorControllerFactory {
  std::vector<std::unique_ptr<cases::inspectors::InspectorController>> CreateAllInspectors() override {
    return std::move(made);
  }
  std::vector<std::unique_ptr<cases::inspectors::InspectorController>> made;
};

struct ListedItems : cases::items::IItemControllerFactory {
  // Gives its controllers away once, like the inspectors' factory, so SetUp pushes the item before
  // items.Initialize.
  std::vector<std::unique_ptr<cases::items::ItemController>> CreateAllItems() override { return std::move(made); }
  std::vector<std::unique_ptr<cases::items::ItemController>> made;
};

// What the subject means depends on the type: a currency name for RESOURCES, a token entity id for
// TOKENENTITY. The value is the amount won.
core::GachaPrizesModel Prize(const std::string& type, const std::string& subject, int32_t value) {
  core::GachaPrizesModel prize;
  prize.type = type;
  prize.json = subject;
  prize.value = value;
  return prize;
}

class GachaRewardModelsTest : public ::testing::Test {
 protected:
  // Works from the bottom up: definitions first, then the token entities made from them, then an
  // inspector and an item built on those entities, and last the service that is pointed at the
  // three systems.
  void SetUp() override {
    definitions.Add("TE_INSPECTOR", "inspector");
    definitions.Add("TE_KIT", "item");
    // A type that is neither inspector nor item, for the branch that logs the type and makes no
    // card.
    definitions.Add("TE_ODD", "vehicle");
    // Has the inspector type, but no inspector controller below uses it, so a prize of it finds no
    // inspector to show.
    definitions.Add("TE_NOBODY", "inspector");
    tokens.Initialize();
    game::models::GameInspectorStaticModel inspector;
    inspector.id = "INSPECTOR_01";
    inspector.type = "DNA_CLUE";
    inspector.tokenEntityId = "TE_INSPECTOR";
    inspector.localizationKey = "INSPECTOR_01";
    inspector.bonusAmount = {0.05f, 0.1f, 0.125f};
    // The result is dereferenced below, so TE_INSPECTOR has to be defined before
    // tokens.Initialize.
    auto* entity = tokens.Get("TE_INSPECTOR");
    listedInspectors.made.push_back(std::make_unique<cases::inspectors::InspectorController>(
        std::make_unique<cases::inspectors::InspectorModel>(
            *entity, std::make_unique<cases::inspectors::InspectorStaticModel>(inspector, entity->Model().StaticModel())),
        nullptr, nullptr, nullptr));
    inspectors.Initialize();
    game::models::GameItemStaticModel kit;
    kit.id = "ITEM_KIT";
    // No lab of this id exists in the test, which is why the item's card must report no zone
    // sprite. The INCOME bonus in the next field is what earns it a secondary icon.
    kit.associatedId = "LAB_GONE";
    kit.bonusType = "INCOME";
    kit.bonusAmount = {0.05f, 0.1f};
    kit.tokenEntityId = "TE_KIT";
    kit.iconName = "Icon_Item_Kit";
    auto* kitEntity = tokens.Get("TE_KIT");
    listedItems.made.push_back(std::make_unique<cases::items::ItemController>(std::make_unique<cases::items::ItemModel>(
        *kitEntity, std::make_unique<cases::items::ItemStaticModel>(kit, kitEntity->Model().StaticModel()))));
    items.Initialize();
    service._inspectorsSystem = &inspectors;
    service._itemsSystem = &items;
    service._tokenEntitySystem = &tokens;
  }

  // The declaration order matters: each object below takes the addresses of ones above it. Members
  // are destroyed in reverse, so the service goes before the systems it points to.
  MapState state;
  Definitions definitions;
  cases::tokens::TokenEntityModelFactory models{&definitions, &state};
  cases::tokens::TokenEntityFactory factory{&models, &definitions};
  cases::tokens::TokenEntitySystem tokens{nullptr, nullptr, &factory};
  ListedInspectors listedInspectors;
  cases::inspectors::InspectorsSystem inspectors{&listedInspectors};
  ListedItems listedItems;
  cases::items::ItemsSystem items{&listedItems};
  UIGachasService service;
};

TEST_F(GachaRewardModelsTest, AMoneyPrizeGetsNoCardAndLogsNoError) {
  engine::LogCapture log;
  EXPECT_TRUE(service.CreateGachaRewardWidgetModels({Prize("RESOURCES", "money", 500)}).empty());
  EXPECT_TRUE(log.Contains("No IGachaRewardWidgetModel behaviour defined for non gems currency money"));
  // Checks the whole capture, not just the expected message: a single warning or error from
  // leaving the prize out would fail here.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::eLogLevel::Info) << line.text;
}

TEST_F(GachaRewardModelsTest, EverySupportedPrizeGetsACardInOrderAndTheOthersAreLoggedAndLeftOut) {
  // As the server left them: the item had nothing and now holds 3; the inspector went from
  // level 1 with 3 of 8 to level 2 with 1.
  state.records["TE_KIT"] = {"TE_KIT", 0, 3};
  // Fields are id, level and amount. With 3 of 8 at level 1, a prize of 6 makes 9; 8 pay for level
  // 2 and 1 is left.
  state.records["TE_INSPECTOR"] = {"TE_INSPECTOR", 2, 1};
  engine::LogCapture log;
  const GachaRewardModels cards = service.CreateGachaRewardWidgetModels({
      Prize("RESOURCES", "money", 500),
      Prize("TOKENENTITY", "TE_KIT", 3),
      Prize("RESOURCES", "gems", 1200),
      Prize("CHARACTERS", "HERO", 1),
      Prize("TOKENENTITY", "TE_INSPECTOR", 6),
      Prize("TOKENENTITY", "TE_ODD", 1),
      Prize("TOKENENTITY", "TE_NOBODY", 1),
      Prize("TOKENENTITY", "TE_UNKNOWN", 1),
  });
  // Eight prizes go in and three cards come out. This stops the test on a wrong count, because the
  // cards are indexed below: item, gems, inspector, in the order of their prizes.
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_TRUE(log.Contains("No IGachaRewardWidgetModel behaviour defined for non gems currency money"));
  EXPECT_TRUE(log.Contains("No IGachaRewardWidgetModel behaviour defined for gacha type CHARACTERS"));
  EXPECT_TRUE(log.Contains("No IGachaRewardWidgetModel defined for token entity type vehicle"));
  EXPECT_TRUE(log.Contains("No IGachaRewardWidgetModel behaviour defined for non VexmoorTokenEntityStaticModel TE_UNKNOWN"));

  const IGachaRewardWidgetModel& item = *cards[0];
  EXPECT_EQ(item.RewardType(), eGachaRewardType::ITEM);
  EXPECT_EQ(item.ID(), "ITEM_KIT");
  EXPECT_TRUE(item.IsNew());
  // Worked back from the saved state: 3 held minus 3 won is 0 at level 0, so the player had none
  // before and the card counts as new.
  EXPECT_EQ(item.PreviousLevel(), 0);
  EXPECT_EQ(item.PreviousAmount(), 0);
  EXPECT_EQ(item.CurrentAmount(), 3);
  EXPECT_EQ(item.ObtainedAmount(), 3);
  EXPECT_EQ(item.GetRequiredFragmentsAtLevel(0), 5);
  EXPECT_TRUE(item.HasSecondaryIcon()) << "an income item";
  EXPECT_FALSE(item.HasZoneSprite()) << "its zone is gone: no zone picture rather than a read of nothing";
  ASSERT_NE(item.Portrait(), nullptr);

  const IGachaRewardWidgetModel& gems = *cards[1];
  EXPECT_EQ(gems.RewardType(), eGachaRewardType::GEMS);
  // For gems the prize's value is shown as it is; there is no earlier state to work out.
  EXPECT_EQ(gems.ObtainedAmount(), 1200);
  EXPECT_FALSE(gems.IsNew());
  EXPECT_FALSE(gems.HasZoneSprite());

  const IGachaRewardWidgetModel& inspector = *cards[2];
  EXPECT_EQ(inspector.RewardType(), eGachaRewardType::INSPECTOR);
  // Going back from level 2 with 1: 1 - 6 = -5, which is below zero, so one level is undone and
  // its cost of 8 returned, giving level 1 with 3.
  EXPECT_EQ(inspector.PreviousLevel(), 1);
  EXPECT_EQ(inspector.PreviousAmount(), 3);
  EXPECT_EQ(inspector.CurrentLevel(), 2);
  EXPECT_EQ(inspector.CurrentAmount(), 1);
  // Both level_up_tokens and bonusAmount have three entries, so level 2 is still one short of the
  // top.
  EXPECT_EQ(inspector.MaxLevel(), 3);
  EXPECT_FALSE(inspector.IsMaxed());
  EXPECT_FALSE(inspector.IsNew());
  EXPECT_EQ(inspector.GetRequiredFragmentsAtLevel(1), 8);
}

TEST_F(GachaRewardModelsTest, AMemberAKindDoesNotHaveIsLoggedAndAnswersNothing) {
  engine::LogCapture log;
  const GachaRewardModels cards = service.CreateGachaRewardWidgetModels({Prize("RESOURCES", "gems", 5)});
  ASSERT_EQ(cards.size(), 1u);
  // A gems card has no levels. Asking for one must return a plain zero and leave a log line naming
  // the member, without throwing.
  EXPECT_EQ(cards[0]->PreviousLevel(), 0);
  EXPECT_EQ(cards[0]->Description(), "");
  EXPECT_TRUE(log.Contains("Not implemented: PreviousLevel"));
}

TEST(TestGachaRewardWidgetModelServiceTest, FiveDemoCardsWhoseFragmentsAddUp) {
  // The prize list is ignored: an empty one still yields the demo cards.
  const GachaRewardModels cards = TestGachaRewardWidgetModelService().GetRewardWidgetModels({});
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(cards[0]->ID(), "TEST_REWARD_1");
  EXPECT_EQ(cards[4]->ID(), "TEST_REWARD_5");
  EXPECT_EQ(cards[4]->RewardType(), eGachaRewardType::GEMS);
  for (const auto& card : cards) {
    if (card->RewardType() == eGachaRewardType::GEMS) continue;
    // The obtained fragments carry the card from its old state to its new one.
    int total = card->CurrentAmount() - card->PreviousAmount();
    // Adds the cost of each level passed on the way. For a card going from level 1 with 3 to level
    // 2 with 1, that is 1 - 3 = -2, plus 8 for level 1, so 6 fragments obtained.
    for (int level = card->PreviousLevel(); level < card->CurrentLevel(); ++level)
      total += card->GetRequiredFragmentsAtLevel(level);
    EXPECT_EQ(total, card->ObtainedAmount()) << card->ID();
  }
  EXPECT_EQ(cards[0]->GetRequiredFragmentsAtLevel(2), 12);
  // At the top level there is no next one to pay for, so the requirement is 0.
  EXPECT_EQ(cards[0]->GetRequiredFragmentsAtLevel(TestGachaRewardWidgetModel::kMaxLevel), 0);
}

TEST(TestGachaRewardWidgetModelServiceTest, TheCardsTakeTheirColoursFromTheLibraryTheyAreGiven) {
  // Knows two keys and gives a default colour for others, so a card that asks under a different
  // key doesn't get the colour expected below.
  struct Library : zones::Secondary::IColorLibrary {
    engine::Color GetAssociatedColor(const std::string& key) override {
      if (key == "text_gems") return {0, 1, 0, 1};
      if (key == "item_lab_dna") return {0, 0, 1, 1};
      return {};
    }
  } library;
  GachaRewardLooks looks;
  // The looks hold a plain pointer, so the library must outlive the cards; being declared first,
  // it does.
  looks.colors = &library;
  const GachaRewardModels cards = TestGachaRewardWidgetModelService(looks).GetRewardWidgetModels({});
  ASSERT_EQ(cards.size(), 5u);
  EXPECT_EQ(cards[2]->RewardType(), eGachaRewardType::ITEM);
  EXPECT_TRUE(cards[2]->Color() == (engine::Color{0, 0, 1, 1})) << "the dna kit's colour";
  EXPECT_TRUE(cards[4]->Color() == (engine::Color{0, 1, 0, 1})) << "the gems' colour";
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::gacha_reward_models_test
