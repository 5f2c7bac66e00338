#include "kernel/data/template/ServerModels.h"

#include <gtest/gtest.h>

#include "kernel/bus/MessageBus.h"
#include "kernel/data/DataTypes.h"
#include "kernel/data/dynamic/GameDynamicModel.h"

namespace zentaro::core::data {
namespace {

struct ReplyCall {
  IGameDynamicModel* dynamicData = nullptr;
  template <class M>
  static void Describe(M& m) {
    m.Field("dynamicData", &ReplyCall::dynamicData);
  }
};

class ServerModelsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDataTypes(); }
  void Reply(const std::string& dynamicData) {
    ReplyCall call{&model};
    auto r = json.PopulateObject(R"({"dynamicData":)" + dynamicData + "}", call);
    ASSERT_TRUE(r) << r.error;
  }
  json::JsonSystem json;
  GameDynamicModel model{json};
};

constexpr const char* kQuestReply = R"({"questGroups":{"G":{"id":"G","template_id":"G","start_date":10,
  "end_date":20,"quests":["Q"]}},"quests":{"Q":{"id":"Q","template_id":"DEF","start_time":5,"progress":[0.5,0],
  "visual_progress":["1/2","0/3"],"goal_start_amount":[0,25],"goal_completed":[true,false],"is_completed":false,
  "is_claimed":false}}})";

TEST_F(ServerModelsTest, AQuestRecordReadsEveryMemberAndARepeatedReplyReplacesItsLists) {
  Reply(kQuestReply);
  Reply(kQuestReply);
  QuestDynamicModel* q = model.GetQuest("Q");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->template_id, "DEF");
  EXPECT_EQ(q->start_time, 5);
  EXPECT_EQ(q->progress, (std::vector<float>{0.5f, 0.0f}));
  EXPECT_EQ(q->visual_progress, (std::vector<std::string>{"1/2", "0/3"}));
  EXPECT_EQ(q->goal_start_amount, (std::vector<int32_t>{0, 25}));
  EXPECT_EQ(q->goal_completed, (std::vector<std::optional<bool>>{true, false}));
  QuestGroupDynamicModel* g = model.GetQuestGroup("G");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->quests, (std::vector<std::string>{"Q"}));
  EXPECT_EQ(g->end_date, 20);
}

TEST_F(ServerModelsTest, ACompletedQuestIsPostedOnceEachTimeItIsReportedCompleted) {
  Reply(kQuestReply);
  QuestDynamicModel* q = model.GetQuest("Q");
  MessageBus bus;
  std::vector<std::string> posted;
  bus.Subscribe<EventQuestCompleted>(this, [&](const EventQuestCompleted& e) { posted.push_back(e.IdQuestCompleted); });
  q->InitSubscriptions(bus);
  q->InitSubscriptions(bus);
  EXPECT_TRUE(posted.empty());
  Reply(R"({"quests":{"Q":{"is_completed":true}}})");
  EXPECT_EQ(posted, (std::vector<std::string>{"Q"}));
  q->is_completed.SetValue(false);
  q->is_completed.SetValue(true);
  EXPECT_EQ(posted, (std::vector<std::string>{"Q", "Q"}));
}

TEST_F(ServerModelsTest, AStatisticsEmptyTextReadsAsItsNumber) {
  Reply(R"({"statistics":{"A":{"id":"A","int_value":42,"string_value":""},
                          "B":{"id":"B","int_value":42,"string_value":"text"},
                          "C":{"id":"C","int_value":7}}})");
  EXPECT_EQ(model.GetStatistic("A")->GetStringValue(), "42");
  EXPECT_EQ(model.GetStatistic("B")->GetStringValue(), "text");
  EXPECT_EQ(model.GetStatistic("C")->GetStringValue(), std::nullopt);
  EXPECT_EQ(model.GetStatistic("C")->GetIntValue(), 7);
}

TEST(ServerModels, AccessorsAnswerTheirFallbacksOutsideTheArrays) {
  QuestStaticModel definition;
  definition.id = "DEF";
  definition.goal_check = {"CHECK_STATISTIC", "CHECK_STATISTIC"};
  definition.goal_context = {"global", "Quest", ""};
  definition.goal_parameter = {"A", "B"};
  definition.reward_gacha = "none";
  QuestDynamicModel record;
  record.goal_start_amount = {3};
  Quest quest(&definition, &record);
  EXPECT_EQ(quest.GetCheckType(5), "none");
  EXPECT_EQ(quest.GetParameter(5), "");
  EXPECT_EQ(quest.GetParameter(-1), "");
  EXPECT_EQ(quest.GetInitialValue(0), 3);
  EXPECT_EQ(quest.GetInitialValue(1), 0);
  EXPECT_EQ(quest.GetResourceRewardId(0), "none");
  EXPECT_EQ(quest.DefinitionKey(), "DEF_DEFINITION");
  EXPECT_EQ(quest.GetContext(0), Quest::EContext::GLOBAL) << "upper-cased";
  EXPECT_EQ(quest.GetContext(1), Quest::EContext::NONE) << "not a context name";
  EXPECT_EQ(quest.GetContext(2), Quest::EContext::NONE);
  for (const char* gacha : {"none", ""}) {
    definition.reward_gacha = gacha;
    EXPECT_FALSE(quest.HasRewardGacha()) << gacha;
  }
  definition.reward_gacha = "GACHA";
  EXPECT_TRUE(quest.HasRewardGacha());

  SeasonRewardStaticModel rewardRecord;
  rewardRecord.resources = {"gems", "money"};
  rewardRecord.item_amounts = {4};
  SeasonReward reward;
  reward.AssociateWith(&rewardRecord);
  EXPECT_EQ(reward.GetItemAmount(1), 0);
  EXPECT_EQ(reward.GetItemAmount(0), 4);
  EXPECT_EQ(reward.GetResourceName(1), "money");
  EXPECT_EQ(reward.GetResourceName(2), "none");
  EXPECT_EQ(reward.GetItemName(0), "");
}

TEST(ServerModels, ASeasonParsesItsModeExactlyAndItsPeriodInAnyCase) {
  struct Case {
    const char* mode;
    const char* start;
    ESeasonMode expectedMode;
    ESeasonPeriod expectedPeriod;
  };
  for (const Case& c : {Case{"Asynchronous", "weekly", ESeasonMode::Asynchronous, ESeasonPeriod::WEEKLY},
                        Case{"asynchronous", "MONTHLY", ESeasonMode::Synchronous, ESeasonPeriod::MONTHLY},
                        Case{"", "", ESeasonMode::Synchronous, ESeasonPeriod::DAILY}}) {
    SeasonStaticModel record;
    record.mode = c.mode;
    record.start = c.start;
    Season season;
    season.AssociateWith(&record);
    EXPECT_EQ(season.Mode(), c.expectedMode) << c.mode;
    EXPECT_EQ(season.Period(), c.expectedPeriod) << c.start;
  }
  SeasonStaticModel record;
  record.ranking_names = {"A"};
  record.ignore_week_days = {0, 6};
  Season season;
  season.AssociateWith(&record);
  EXPECT_EQ(season.GetRankingName(1), "");
  EXPECT_TRUE(season.IsWeekDayIgnored(6));
  EXPECT_FALSE(season.IsWeekDayIgnored(3));
  auto reward = std::make_shared<SeasonReward>();
  season.AddReward(nullptr);
  season.AddReward(reward);
  EXPECT_EQ(season.RewardCount(), 1);
  EXPECT_TRUE(season.HasReward(reward.get()));
  EXPECT_FALSE(season.HasReward(nullptr));
}

}  // namespace
}  // namespace zentaro::core::data
