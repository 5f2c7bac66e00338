// Token entities (level and tokens read from the dynamic data at each call) and the items that
// ride on them.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "cases/analytics/TokenEntitiesAnalytics.h"
#include "cases/inspectors/Inspectors.h"
#include "cases/items/Items.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "tests/economy/EconomyFakes.h"
#include "cases/tokens/TokenEntities.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::cases {
namespace {

using tokens::TokenEntityController;
using tokens::TokenEntityModel;

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

// Stands in for the dynamic data. Models look their record up here at each call, so a Set shows at
// once in entities that already exist. A missing record is reported as null, which the models read
// as level 0 with 0 tokens.
struct MapState : tokens::ITokenEntityState {
  const game::models::TokenEntityDynamicModel* Find(const std::string& id) const override {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
  }
  void Set(const std::string& id, int32_t level, int32_t tokens) { records[id] = {id, level, tokens}; }
  std::map<std::string, game::models::TokenEntityDynamicModel> records;
};

std::shared_ptr<tokens::VexmoorTokenEntityStaticModel> Definition(const std::string& id, const std::string& type,
                                                                  const std::string& costs) {
  game::models::GameTokenEntityStaticModel record;
  // The costs are pasted in as JSON text, for example "[5,10,20]", one number per level, and their
  // count sets the highest level. The money amounts stay at three whatever the costs are.
  core::json::ReadText(R"({"id":")" + id + R"(","type":")" + type + R"(","level_up_tokens":)" + costs +
                           R"(,"level_up_money_amounts":[[1],[1],[1]]})",
                       record);
  return std::make_shared<tokens::VexmoorTokenEntityStaticModel>(record);
}

struct Repository : tokens::ITokenEntityStaticModelsRepository {
  std::shared_ptr<tokens::ITokenEntityStaticModel> Get(const std::string& id) override {
    for (auto& d : definitions)
      if (d->Id() == id) return d;
    return nullptr;
  }
  std::vector<std::string> AllIds() override {
    std::vector<std::string> ids;
    for (auto& d : definitions) ids.push_back(d->Id());
    return ids;
  }
  std::vector<std::shared_ptr<tokens::VexmoorTokenEntityStaticModel>> definitions;
};

// Plays the server and answers before the call returns. It records the request first, then runs ok
// or fail as succeed says. Calling an empty std::function throws, so it counts on being handed
// callbacks that can be run.
struct ScriptedCalls : tokens::Secondary::ITokenEntityCalls {
  void LevelUp(const std::string& id, std::function<void()> ok, std::function<void()> fail) override {
    calls.push_back("level up " + id);
    (succeed ? ok : fail)();
  }
  void BuyLevelUp(const std::string& id, std::function<void()> ok, std::function<void()> fail) override {
    calls.push_back("buy " + id);
    (succeed ? ok : fail)();
  }
  bool succeed = true;
  std::vector<std::string> calls;
};

struct TokenWorld : ::testing::Test {
  MapState state;
  // The controller keeps a pointer to state, so tests change the level and tokens through state
  // after the entity is made. The default costs give three levels.
  TokenEntityController Entity(const std::string& costs = "[5,10,20]") {
    return TokenEntityController(std::make_unique<TokenEntityModel>(&state, Definition("T", "item", costs)));
  }
};

TEST_F(TokenWorld, RequiredNeededProgressAndLevelUpAlongTheLevels) {
  // The required tokens are the sum of the costs from the current level up to the asked one: from
  // level 1 to level 3 that is 10 + 20 = 30, of which 12 are there and 18 are needed. A surplus
  // counts as 0 needed. Asking beyond the last level gives the highest int32, and asking for a
  // level already reached gives the lowest.
  struct Row {
    int32_t level, tokens, askedLevel, required, needed;
    float progress;
    bool canLevelUp, atMax;
  };
  const Row rows[] = {
      {0, 3, 1, 5, 2, 0.6f, false, false},
      {0, 5, 1, 5, 0, 1.0f, true, false},
      {1, 12, 2, 10, 0, 1.0f, true, false},
      {1, 12, 3, 30, 18, 1.0f, true, false},
      {3, 0, 4, kHighest, kHighest, 1.0f, false, true},
      {3, 0, 3, kLowest, kLowest, 1.0f, false, true},
      {5, 0, 6, kHighest, kHighest, 0.0f, false, false},  // the data shrank under the saved level
  };
  TokenEntityController entity = Entity();
  for (const Row& r : rows) {
    state.Set("T", r.level, r.tokens);
    const auto& model = entity.Model();
    EXPECT_EQ(model.TokensRequiredForLevel(r.askedLevel), r.required) << r.level << "/" << r.tokens;
    EXPECT_EQ(model.TokensNeededToReach(r.askedLevel), r.needed) << r.level << "/" << r.tokens;
    // Progress always concerns the next level, so rows that ask about another level leave it
    // unchecked. For 3 of 5 tokens it is 0.6, and 12 of 10 is capped at 1.
    if (r.askedLevel == r.level + 1) {
      EXPECT_FLOAT_EQ(model.GetCurrentProgress(), r.progress) << r.level;
    }
    EXPECT_EQ(entity.CanLevelUp(), r.canLevelUp) << r.level << "/" << r.tokens;
    EXPECT_EQ(model.IsAtMaxLevel(), r.atMax) << r.level;
  }
  state.records.clear();
  EXPECT_EQ(entity.Model().Level(), 0);
  EXPECT_EQ(entity.Model().Tokens(), 0);
  EXPECT_FLOAT_EQ(entity.Model().GetCurrentProgress(), 0.0f) << "no record is level 0 with 0 tokens";
}

TEST_F(TokenWorld, PreviousDataWalksBackOverTheLevelCosts) {
  TokenEntityController entity = Entity();
  int32_t level = -1, amount = 0;
  state.Set("T", 1, 3);
  // Undoes a gain of 7 from level 1 with 3 tokens: 3 - 7 = -4 is below zero, so the cost of level
  // 1 is given back, -4 + 5 = 1, and the level drops to 0.
  entity.CalculatePreviousData(7, level, amount);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(amount, 1);
  state.Set("T", 0, 2);
  // There is no level below 0 to give a cost back, so the result stays negative: 2 - 5 = -3.
  // Callers must expect that when the gain is larger than what the state can account for.
  entity.CalculatePreviousData(5, level, amount);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(amount, -3);
}

// The system levels up only what can level up, over the server; the reply's dynamic data
// carries the new level.
TEST_F(TokenWorld, TheSystemLevelsUpOverTheServerOnlyWhatCanLevelUp) {
  Repository repository;
  repository.definitions = {Definition("A", "inspector", "[2,4]"), Definition("B", "item", "[3]")};
  tokens::TokenEntityModelFactory models(&repository, &state);
  tokens::TokenEntityFactory factory(&models, &repository);
  ScriptedCalls calls;
  tokens::TokenEntityRemoteService remote(&calls, nullptr);
  tokens::TokenEntitySystemEventsEmitter emitter;
  tokens::TokenEntitySystem system(&emitter, &remote, &factory);
  system.Initialize();
  ASSERT_NE(system.Get("A"), nullptr);
  EXPECT_EQ(system.Get("C"), nullptr);
  // A null filter means all entities.
  EXPECT_EQ(system.Find(nullptr).size(), 2u);
  EXPECT_EQ(system.Find([](const tokens::ITokenEntityControllers& e) { return e.Model().StaticModel().Id() == "B"; })
                .size(),
            1u);

  std::vector<std::string> answers;
  auto ok = [&](const std::string& id) { answers.push_back("ok " + id); };
  auto fail = [&](const std::string& id) { answers.push_back("fail " + id); };
  state.Set("A", 0, 1);
  // Both refusals are decided on the client. The caller still hears fail, but no request is
  // recorded, which is why calls ends with three entries and not five.
  system.LevelUp("A", ok, fail);  // 1 of 2 tokens: not asked
  system.LevelUp("C", ok, fail);  // no such entity
  state.Set("A", 0, 2);
  system.LevelUp("A", ok, fail);
  calls.succeed = false;
  system.LevelUp("A", ok, fail);
  // The server is set to fail here, so the fail callback is the one that runs. Passing null must
  // not reach the fake as an empty function.
  system.LevelUp("A", nullptr, nullptr);  // no callbacks given
  EXPECT_EQ(answers, (std::vector<std::string>{"fail A", "fail C", "ok A", "fail A"}));
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"level up A", "level up A", "level up A"}));
  // The fake reports success without writing to state, so the level is still 0. This is also why A
  // could be asked for again after the first ok.
  EXPECT_EQ(system.Get("A")->Model().Level(), 0) << "the client changes nothing itself";
}

// Members are listed in the order they depend on each other, since each one takes the address of
// those before it. The token system has neither emitter nor remote service, so tests on this
// fixture only look entities up and set levels through state.
struct ItemWorld : TokenWorld {
  Repository repository;
  tokens::TokenEntityModelFactory models{&repository, &state};
  tokens::TokenEntityFactory factory{&models, &repository};
  tokens::TokenEntitySystem tokenSystem{nullptr, nullptr, &factory};

  static game::models::GameItemStaticModel Item(const std::string& id, const std::string& zone, const std::string& type,
                                                const std::string& entity) {
    game::models::GameItemStaticModel record;
    record.id = id;
    record.associatedId = zone;
    record.bonusType = type;
    // Three amounts, for levels 1 to 3. An entity with more levels than that keeps the last
    // amount.
    record.bonusAmount = {0.1f, 0.2f, 0.3f};
    record.tokenEntityId = entity;
    return record;
  }
};

struct ListedItems : items::IItemControllerFactory {
  // Moves the list out, so it can be handed over once; a second call returns an empty list.
  std::vector<std::unique_ptr<items::ItemController>> CreateAllItems() override { return std::move(made); }
  std::vector<std::unique_ptr<items::ItemController>> made;
};

TEST_F(ItemWorld, AZonesItemGivesTheBonusOfItsCurrentLevel) {
  repository.definitions = {Definition("TE_KIT", "item", "[1,1,1,1,1]"), Definition("TE_OTHER", "item", "[1]")};
  // The token system was built with the fixture, while the repository was still empty, so the
  // definitions have to be in place before this call.
  tokenSystem.Initialize();
  engine::LogCapture log;
  ListedItems listed;
  auto make = [&](const game::models::GameItemStaticModel& record) {
    tokens::ITokenEntityControllers* entity = tokenSystem.Get(record.tokenEntityId);
    auto definition = std::make_unique<items::ItemStaticModel>(record, entity->Model().StaticModel());
    listed.made.push_back(
        std::make_unique<items::ItemController>(std::make_unique<items::ItemModel>(*entity, std::move(definition))));
  };
  // The type is read without regard to case: "income" and the "INCOME" of the next record mean the
  // same bonus, which makes that record a duplicate for LAB_DNA.
  make(Item("KIT", "LAB_DNA", "income", "TE_KIT"));
  make(Item("TWIN", "LAB_DNA", "INCOME", "TE_OTHER"));
  // An unknown type is logged but the item is still made, and it counts as IMPROVEMENT_COST.
  make(Item("ODD", "LAB_X", "SPEED", "TE_OTHER"));
  EXPECT_TRUE(log.Contains("Couldn't parse item bonus type SPEED"));
  items::ItemsSystem system(&listed);
  system.Initialize();
  EXPECT_TRUE(log.Contains("LAB_DNA already has bonus INCOME"));
  ASSERT_NE(system.GetItemController("LAB_X", items::eItemBonusType::IMPROVEMENT_COST), nullptr);

  // Level n takes the n-th amount, so level 1 gives 0.1 and level 3 gives 0.3. Level 0 gives
  // nothing, and level 5 has no amount of its own and stays at 0.3. The level is read from state
  // at each call, so the system is not initialized again.
  const std::pair<int32_t, float> levels[] = {{0, 0.0f}, {1, 0.1f}, {3, 0.3f}, {5, 0.3f}};
  for (auto [level, bonus] : levels) {
    state.Set("TE_KIT", level, 0);
    EXPECT_FLOAT_EQ(system.GetItemBonus("LAB_DNA", items::eItemBonusType::INCOME), bonus) << level;
  }
  // A zone without an item for the type, or without any item, gives a bonus of 0 and not an error.
  EXPECT_FLOAT_EQ(system.GetItemBonus("LAB_DNA", items::eItemBonusType::BUILD_TIME), 0.0f);
  EXPECT_FLOAT_EQ(system.GetItemBonus("OFFICE", items::eItemBonusType::INCOME), 0.0f);
  EXPECT_EQ(system.GetItemController("OFFICE", items::eItemBonusType::INCOME), nullptr);
  const items::IItemController* kit = system.GetItemController("LAB_DNA", items::eItemBonusType::INCOME);
  ASSERT_NE(kit, nullptr);
  EXPECT_EQ(kit->Model().StaticModel().Id(), "KIT") << "the first record for a zone and type is kept";
  EXPECT_EQ(kit->Model().StaticModel().MaxLevel(), 5);
  EXPECT_EQ(kit->Model().GetRequiredFragmentsAtLevel(2), 1);
  EXPECT_EQ(system.FindFirst([](const items::IItemController& i) { return i.Model().StaticModel().Id() == "ODD"; }),
            system.GetItemController("LAB_X", items::eItemBonusType::IMPROVEMENT_COST));
}

struct ListedInspectors : inspectors::IInspectorControllerFactory {
  std::vector<std::unique_ptr<inspectors::InspectorController>> CreateAllInspectors() override { return std::move(made); }
  std::vector<std::unique_ptr<inspectors::InspectorController>> made;
};

// A token prize names the inspector or item behind the entity, then each level it raised it through.
TEST_F(ItemWorld, ATokenPrizeReportsItsInspectorOrItemAndEveryLevelItRaised) {
  repository.definitions = {Definition("TE_KIT", "item", "[2,4,8]"), Definition("TE_INS", "inspector", "[1,2,3]"),
                            Definition("TE_FLAG", "banner", "[1]"), Definition("TE_LOOSE", "item", "[1]")};
  // The items and the inspector below are built on entities fetched from this system, so it must
  // be initialized first.
  tokenSystem.Initialize();
  ListedItems listedItems;
  tokens::ITokenEntityControllers* kit = tokenSystem.Get("TE_KIT");
  listedItems.made.push_back(std::make_unique<items::ItemController>(std::make_unique<items::ItemModel>(
      *kit, std::make_unique<items::ItemStaticModel>(Item("ITEM_KIT", "LAB_DNA", "INCOME", "TE_KIT"),
                                                     kit->Model().StaticModel()))));
  items::ItemsSystem itemsSystem(&listedItems);
  itemsSystem.Initialize();
  ListedInspectors listedInspectors;
  tokens::ITokenEntityControllers* ins = tokenSystem.Get("TE_INS");
  game::models::GameInspectorStaticModel record;
  record.id = "INSPECTOR_01";
  record.type = "DNA_CLUE";
  record.tokenEntityId = "TE_INS";
  record.bonusAmount = {0.1f};
  // The inspector gets null for its other three arguments; only its model matters for the names
  // reported here.
  listedInspectors.made.push_back(std::make_unique<inspectors::InspectorController>(
      std::make_unique<inspectors::InspectorModel>(
          *ins, std::make_unique<inspectors::InspectorStaticModel>(record, ins->Model().StaticModel())),
      nullptr, nullptr, nullptr));
  inspectors::InspectorsSystem inspectorsSystem(&listedInspectors);
  inspectorsSystem.Initialize();
  economy::testing::RecordedAnalytics analytics;
  TokenEntitiesAnalytics sender(&analytics, &inspectorsSystem, &itemsSystem);
  // Turns an event into one line of name, value if it has one, and first category. The prize
  // itself carries the amount won, while the level events have no value, so the two kinds can be
  // told apart in the rows.
  auto sent = [&] {
    std::vector<std::string> events;
    for (const auto& d : analytics.designs)
      events.push_back(d.Name + (d.Value ? " " + std::to_string(static_cast<int>(*d.Value)) : "") + " " +
                       d.Categories.at(0));
    return events;
  };
  auto prize = [](int value) {
    core::GachaPrizesModel p;
    p.type = "TOKENENTITY";
    p.value = value;
    return p;
  };

  struct Row {
    const char* entity;
    int32_t level, tokens, won;
    std::vector<std::string> events;
  };
  // The levels raised are found by walking back from the state. For TE_KIT at level 2 with 1 token
  // and 7 won: 1 - 7 = -6, plus 4 is -2 at level 1, plus 2 is 0 at level 0, so levels 1 and 2 are
  // reported. In the first row 1 - 1 = 0 stays on level 0 and no level event follows.
  const Row rows[] = {
      // The state already holds the prize when it is reported.
      {"TE_KIT", 0, 1, 1, {"CHIEF_ITEM_KIT 1 Progress"}},
      {"TE_KIT", 2, 1, 7, {"CHIEF_ITEM_KIT 7 Progress", "CHIEF_ITEM_KIT_LEVEL_1 Progress", "CHIEF_ITEM_KIT_LEVEL_2 Progress"}},
      {"TE_INS", 1, 0, 1, {"INSPECTOR_INSPECTOR_01 1 Progress", "INSPECTOR_INSPECTOR_01_LEVEL_1 Progress"}},
      {"TE_FLAG", 1, 0, 1, {}},   // neither an inspector's nor an item's kind
      {"TE_LOOSE", 1, 0, 1, {}},  // an item's kind, but no item stands on it
  };
  for (const Row& r : rows) {
    // Cleared for each row, or the events of earlier rows would be counted again.
    analytics.designs.clear();
    state.Set(r.entity, r.level, r.tokens);
    sender.SendTokenEntityAcquired(*tokenSystem.Get(r.entity), prize(r.won));
    EXPECT_EQ(sent(), r.events) << r.entity << " at " << r.level;
  }
}

}  // namespace
}  // namespace zentaro::vexmoor::cases
