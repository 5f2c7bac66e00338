/*
 * Feeds small JSON documents to the static and dynamic game models and checks what the lookups
 * return afterwards. The static tests share a fixture whose Load helper parses the text into one
 * model, so each test loads first and then queries. The dynamic test builds its own model and
 * populates it twice through a wrapper object, to see whether records already held are updated in
 * place. Misses, null entries and malformed input are covered beside the normal cases.
 */
#include <gtest/gtest.h>

#include "game/models/VexmoorGameDynamicModel.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::game::models {
namespace {

// Stands in for the outer reply object. It holds a pointer to an existing model, so populating the
// "dynamicData" key fills that model and the test can inspect it directly.
struct DynamicReply {
  core::data::IGameDynamicModel* dynamicData = nullptr;
  template <class M>
  static void Describe(M& m) {
    m.Field("dynamicData", &DynamicReply::dynamicData);
  }
};

class VexmoorGameModelsTest : public ::testing::Test {
 protected:
  // Runs before each test body but after the fixture's members are built, so the types are
  // registered before Load parses anything.
  void SetUp() override { RegisterModelTypes(); }

  bool Load(const std::string& sections) {
    core::data::GameDataDocument document{&model};
    // The argument must be a complete JSON object, because it becomes the value of "gameData":
    // passing {} gives {"gameData":{}}. A failed parse comes back as false.
    return model.Set(core::json::Ref(document), R"({"gameData":)" + sections + "}");
  }

  // json and prefs are declared ahead of model because its constructor receives both, and members
  // are initialised in declaration order.
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  VexmoorGameStaticModel model{json, prefs, nullptr};
};

TEST_F(VexmoorGameModelsTest, ReadsTheGameSectionsUnderTheirKeys) {
  ASSERT_TRUE(Load(R"({
    "zones":{"LAB_DNA":{"id":"LAB_DNA","type":"lab","controller_type":"lab","max_level":3,
      "build_cost":[10,20.5],"job_duration":[2.5],"job_reward":[1],"improvement_tiers":["T1"],
      "player_level_required":[1,2,3]}},
    "playerLevel":{"1":{"id":"1","experience":0,"zones_unlocked":["NONE"],"levels_unlocked":[0]}},
    "cities":{"BUREAU_01":{"id":"BUREAU_01","scene":"Bureau01","initial_money":50}},
    "config":{"config":{"income_multiply_cost":25,"no_ads_visible":4,"max_daily_video_ads":10}},
    "spins":{"DAILY":{"id":"DAILY","controller_type":"token","token_type":["INSPECTOR_1"],"amount":1}},
    "progressTimeReductionTiers":{"A":{"min_time":0,"max_time":60},"B":{"min_time":60,"max_time":600}}
  })"));
  const auto* zone = model.GetZone("LAB_DNA");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->zoneType, "lab");
  EXPECT_EQ(zone->maxLevel, 3);
  EXPECT_EQ(zone->buildCost, (std::vector<double>{10, 20.5}));
  EXPECT_TRUE(zone->buildDuration.empty());  // omitted: an empty array
  EXPECT_EQ(model.GetPlayerLevel("1")->zonesUnlocked, (std::vector<std::string>{"NONE"}));
  EXPECT_EQ(model.GetCity("BUREAU_01")->sceneName, "Bureau01");
  EXPECT_EQ(model.GetVexmoorConfiguration()->incomeMultiplyCost, 25);
  EXPECT_EQ(model.GetConfiguration()->max_daily_video_ads, 10);
  EXPECT_EQ(model.GetSpinStaticModel("DAILY")->tokenType, (std::vector<std::string>{"INSPECTOR_1"}));
  EXPECT_EQ(model.GetGachaSpin("DAILY")->amount, 1);
  // Tier A spans 0 to 60 and B spans 60 to 600. The shared edge 60 belongs to B, so the minimum is
  // inclusive and the maximum exclusive, and 600 falls in no tier.
  EXPECT_EQ(model.GetProgressTimeReductionTierFor(60), model.progressTimeReductionTiers.Find("B")->get());
  EXPECT_EQ(model.GetProgressTimeReductionTierFor(600), nullptr);
}

TEST_F(VexmoorGameModelsTest, CaseDefinitionIsParsedFromItsText) {
  // The definition is itself JSON stored inside a string, hence the escaped quotes. It needs a
  // second parse after the outer document has been read.
  ASSERT_TRUE(Load(R"({"cases":{"CASE_1":{"id":"CASE_1","definition":
    "{\"valid_levels_range\":[1,3],\"stage_experience\":10,\"scenes\":[\"SCENE_A\"],\"stages\":[{\"clues\":[{\"clue\":\"dna\",\"min_amount\":1,\"max_amount\":2,\"target_scenes\":[0]}]}],\"completion_experience\":50,\"exp_per_hour\":5}"}}})"));
  const auto& c = model.GetCase("CASE_1")->Case;
  EXPECT_EQ(c.validLevelsRange, (std::vector<int32_t>{1, 3}));
  ASSERT_EQ(c.stages.size(), 1u);
  EXPECT_EQ(c.stages[0].clues[0].clue, "dna");
  EXPECT_EQ(c.stages[0].clues[0].maxAmount, 2);
  EXPECT_EQ(c.experiencePerHour, 5);

  // The outer document is valid here, so the failure can only come from the inner text and has to
  // travel up to Load. The next case is well-formed inner JSON whose "stages" is a number instead
  // of an array.
  EXPECT_FALSE(Load(R"({"cases":{"CASE_2":{"id":"CASE_2","definition":"{not json"}}})"));
  EXPECT_FALSE(Load(R"({"cases":{"CASE_3":{"id":"CASE_3","definition":"{\"stages\":5}"}}})"));
}

TEST_F(VexmoorGameModelsTest, TokenEntityListsAndMaximumLevel) {
  // A list holding only null counts as absent, as in A, while a null beside a real entry is kept
  // as a one-element list, as in B.
  ASSERT_TRUE(Load(R"({"tokenEntities":{
    "A":{"id":"A","level_up_tokens":[1,2,3,4],"level_up_resources":[null],"level_up_resources_amounts":[[0]]},
    "B":{"id":"B","level_up_tokens":[1,2,3],"level_up_resources":[["MONEY"],null],"level_up_resources_amounts":[[5],[6]]},
    "C":{"id":"C","level_up_tokens":[1,2]}}})"));
  const auto* a = model.GetTokenEntity("A");
  EXPECT_FALSE(a->levelUpResources.has_value());
  EXPECT_FALSE(a->levelUpResourcesAmounts.has_value());
  EXPECT_EQ(a->MaxLevel(), 4);
  const auto* b = model.GetTokenEntity("B");
  ASSERT_TRUE(b->levelUpResources.has_value());
  EXPECT_EQ((*b->levelUpResources)[1], (std::vector<std::string>{""}));
  // B has three token entries but only two resource entries, so the shorter list sets the limit. A
  // and C have no resource lists, and their token counts alone give 4 and 2.
  EXPECT_EQ(b->MaxLevel(), 2);
  EXPECT_EQ(model.GetTokenEntity("C")->MaxLevel(), 2);
}

TEST_F(VexmoorGameModelsTest, OnlyTheTokenEntityLookupLogsAMiss) {
  engine::LogCapture logs;
  EXPECT_EQ(model.GetZone("NOPE"), nullptr);
  EXPECT_EQ(model.GetVip("NOPE"), nullptr);
  EXPECT_EQ(model.GetInspector("NOPE"), nullptr);
  // Has to come before the token entity lookup, which does write to the captured log.
  EXPECT_TRUE(logs.Lines().empty());
  EXPECT_EQ(model.GetTokenEntity("NOPE"), nullptr);
  EXPECT_TRUE(logs.Contains("#Token Entities# Did not find game static model for token entity NOPE"));
}

TEST_F(VexmoorGameModelsTest, DynamicTokenEntitiesMergeIntoHeldRecords) {
  VexmoorGameDynamicModel dynamic{json};
  DynamicReply reply{&dynamic};
  ASSERT_TRUE(json.PopulateObject(R"({"dynamicData":{"tokenEntities":{"INSPECTOR_1":{"templateId":"INSPECTOR_1","level":1,"tokens":3}}}})", reply));
  // Copying the pointer keeps the first record alive, so the later address comparisons can't match
  // a new record that reused freed memory.
  auto held = *dynamic.TokenEntities().Find("INSPECTOR_1");
  // This reply omits level, so the held record keeps 1 while tokens goes from 3 to 5.
  ASSERT_TRUE(json.PopulateObject(R"({"dynamicData":{"tokenEntities":{"INSPECTOR_1":{"tokens":5}}}})", reply));
  EXPECT_EQ(dynamic.TokenEntities().Find("INSPECTOR_1")->get(), held.get());
  EXPECT_EQ(held->level, 1);
  EXPECT_EQ(held->tokens, 5);

  VexmoorGameDynamicModel::TokenEntitySection fresh;
  auto update = std::make_shared<TokenEntityDynamicModel>();
  update->templateId = "INSPECTOR_1";
  update->level = 2;
  fresh.Set("INSPECTOR_1", update);
  fresh.Set("INSPECTOR_2", std::make_shared<TokenEntityDynamicModel>());
  // The known key is merged into the record already held, whose level becomes 2 without its
  // address changing. The unknown key is added, giving two entries.
  dynamic.SetTokenEntities(fresh);
  EXPECT_EQ(dynamic.TokenEntities().Find("INSPECTOR_1")->get(), held.get());
  EXPECT_EQ(held->level, 2);
  EXPECT_EQ(dynamic.TokenEntities().Size(), 2u);
}

}  // namespace
}  // namespace zentaro::vexmoor::game::models
