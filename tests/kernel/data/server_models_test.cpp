/*
 * Checks the records a server reply fills, such as quests, statistics and inbox messages, and the
 * objects that wrap static and dynamic records to answer questions about them. The fixture tests
 * send JSON through Reply into one model and read the records back; the plain tests build records
 * by hand and associate wrappers with them. Much of it pins down fallbacks: an index outside a
 * list, an unknown name or an absent text gives a fixed answer instead of an error. Repeated
 * replies must replace lists and the inbox, not add to them.
 */
#include "kernel/data/template/ServerModels.h"

#include <gtest/gtest.h>

#include "kernel/bus/MessageBus.h"
#include "kernel/data/DataTypes.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "platform/log/Log.h"
#include "tests/kernel/util/FakeLocalization.h"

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
    // Aggregate initialisation sets the one pointer member, so the reply is written into the
    // fixture's model.
    ReplyCall call{&model};
    auto r = json.PopulateObject(R"({"dynamicData":)" + dynamicData + "}", call);
    ASSERT_TRUE(r) << r.error;
  }
  json::JsonSystem json;
  GameDynamicModel model{json};
};

// The line breaks inside this raw string belong to the text; they fall between JSON members, where
// whitespace is allowed.
constexpr const char* kQuestReply = R"({"questGroups":{"G":{"id":"G","template_id":"G","start_date":10,
  "end_date":20,"quests":["Q"]}},"quests":{"Q":{"id":"Q","template_id":"DEF","start_time":5,"progress":[0.5,0],
  "visual_progress":["1/2","0/3"],"goal_start_amount":[0,25],"goal_completed":[true,false],"is_completed":false,
  "is_claimed":false}}})";

TEST_F(ServerModelsTest, AQuestRecordReadsEveryMemberAndARepeatedReplyReplacesItsLists) {
  Reply(kQuestReply);
  // The same reply again: lists that were appended to would now hold four entries instead of two.
  Reply(kQuestReply);
  QuestDynamicModel* q = model.GetQuest("Q");
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->template_id, "DEF");
  EXPECT_EQ(q->start_time, 5);
  EXPECT_EQ(q->progress, (std::vector<float>{0.5f, 0.0f}));
  EXPECT_EQ(q->visual_progress, (std::vector<std::string>{"1/2", "0/3"}));
  EXPECT_EQ(q->goal_start_amount, (std::vector<int32_t>{0, 25}));
  // The elements are optional booleans, so the expected list needs that element type too.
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
  // The second call must not add a second subscription, or the completion below would be posted
  // twice.
  q->InitSubscriptions(bus);
  // Subscribing while the quest is not completed posts nothing.
  EXPECT_TRUE(posted.empty());
  Reply(R"({"quests":{"Q":{"is_completed":true}}})");
  EXPECT_EQ(posted, (std::vector<std::string>{"Q"}));
  // Going back to false re-arms the event: the next change to true posts the id a second time.
  q->is_completed.SetValue(false);
  q->is_completed.SetValue(true);
  EXPECT_EQ(posted, (std::vector<std::string>{"Q", "Q"}));
}

TEST_F(ServerModelsTest, AStatisticsEmptyTextReadsAsItsNumber) {
  // The three records separate the cases. A has an empty text and reads as \"42\", B has a text
  // that wins over its number, and C has no text member, which stays an empty optional instead of
  // becoming \"7\".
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
  // Three contexts stand beside two checks, so the lists of a definition need not have the same
  // length.
  definition.goal_context = {"global", "Quest", ""};
  definition.goal_parameter = {"A", "B"};
  definition.reward_gacha = "none";
  QuestDynamicModel record;
  record.goal_start_amount = {3};
  // The quest refers to both records instead of copying them: the later changes to reward_gacha
  // show through it. They must therefore outlive it.
  Quest quest(&definition, &record);
  // The fallback depends on the accessor: \"none\" for check types and resource ids, empty text
  // for parameters and 0 for amounts. Negative indexes are treated like those past the end.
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
    // Both the word \"none\" and empty text mean that there is no gacha.
    EXPECT_FALSE(quest.HasRewardGacha()) << gacha;
  }
  definition.reward_gacha = "GACHA";
  EXPECT_TRUE(quest.HasRewardGacha());

  SeasonRewardStaticModel rewardRecord;
  rewardRecord.resources = {"gems", "money"};
  // One amount for two resources: index 1 is valid in one list and outside the other, so each
  // accessor has to check its own list.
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
  // A null reward is dropped, so the count below is 1 after two calls, and asking for null answers
  // false.
  season.AddReward(nullptr);
  season.AddReward(reward);
  EXPECT_EQ(season.RewardCount(), 1);
  EXPECT_TRUE(season.HasReward(reward.get()));
  EXPECT_FALSE(season.HasReward(nullptr));
}

// The blanks and lower case in the type of M1 are deliberate, since reading the type has to ignore
// them. M2 leaves out most members to show that a sparse message is still read.
constexpr const char* kInboxReply = R"({"inbox":{"last_refresh":1710000000,"message_count":2,"messages":{
  "M1":{"id":"M1","from":"ADMIN","type":" rewards ","expiration":1710086400,
    "title":{"translate":true,"key":"MAIL/WELCOME_TITLE","translations":{}},
    "body":{"text":{"translate":false,"key":"","translations":{"EN":"Welcome","ES":"Bienvenido"}},
      "loot":[{"type":"RESOURCES","json":"gems","value":5,"highlight":true},
              {"type":"TOKENENTITY","json":"TE_ITEM_DNA_KIT","value":2}],
      "extra":{"campaign":"spring"}},
    "gacha":"none"},
  "M2":{"id":"M2","type":"friend_request","title":{"translate":true,"key":"HELLO"}}}}})";

TEST_F(ServerModelsTest, AnInboxReadsItsMessagesWithTheirTextsAndLootAndAReplyReplacesItWhole) {
  Reply(kInboxReply);
  InBoxModel* inbox = model.GetInbox();
  ASSERT_NE(inbox, nullptr);
  EXPECT_EQ(inbox->last_refresh, 1710000000);
  EXPECT_EQ(inbox->message_count.Value(), 2);
  ASSERT_TRUE(inbox->messages.has_value());
  ASSERT_EQ(inbox->messages->Size(), 2u);
  const Message* welcome = inbox->messages->Find("M1");
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->from, "ADMIN");
  EXPECT_EQ(welcome->expiration, 1710086400);
  // The type is kept as sent and interpreted by GetType, which is where \" rewards \" becomes
  // REWARDS.
  EXPECT_EQ(welcome->GetType(), MessageType::REWARDS);
  EXPECT_EQ(welcome->title.key, "MAIL/WELCOME_TITLE");
  ASSERT_EQ(welcome->body.loot.size(), 2u);
  EXPECT_EQ(welcome->body.loot[0].json, "gems");
  EXPECT_TRUE(welcome->body.loot[0].highlight);
  EXPECT_EQ(welcome->body.loot[1].Type(), GachaType::TOKENENTITY);
  EXPECT_EQ(welcome->body.loot[1].value, 2);
  EXPECT_EQ(welcome->body.extra.at("campaign"), "spring");
  EXPECT_EQ(inbox->messages->Find("M2")->GetType(), MessageType::FRIEND_REQUEST);

  int counted = -1;
  engine::Subscription claimed = inbox->SubscribeToClaimed([&](const int32_t& count) { counted = count; });
  // The handler is called during the subscription with the current count: the start value -1 has
  // become 2 before another reply arrives.
  EXPECT_EQ(counted, 2);

  // The next reply's inbox is a new record: no message of the old one is kept, none doubles.
  Reply(R"({"inbox":{"last_refresh":1710000100,"message_count":0}})");
  // The pointer must be fetched again, because the reply put a new inbox in place of the one it
  // pointed to.
  inbox = model.GetInbox();
  ASSERT_NE(inbox, nullptr);
  EXPECT_EQ(inbox->last_refresh, 1710000100);
  EXPECT_FALSE(inbox->messages.has_value()) << "an inbox sent without messages has none";
  Reply(kInboxReply);
  // Two pieces of loot, not four, after the same message has been read a second time.
  EXPECT_EQ(model.GetInbox()->messages->Find("M1")->body.loot.size(), 2u);
  // The subscription belongs to the first inbox, which two replies have since replaced; disposing
  // of it must still work.
  claimed.Dispose();
}

TEST(ServerModels, AMessageTypeIgnoresCaseAndBlanksAndFallsBackToNone) {
  // Spaces and tabs around the name are ignored, but the rest must match as a whole: \"REWARD\"
  // lacks the final S and \"GACHA 3\" has something extra, so both give NONE.
  const std::pair<const char*, MessageType> cases[] = {
      {"MESSAGE", MessageType::MESSAGE},        {"gacha", MessageType::GACHA},
      {"  Message_From\t", MessageType::MESSAGE_FROM}, {"", MessageType::NONE},
      {"   ", MessageType::NONE},                {"REWARD", MessageType::NONE},
      {"GACHA 3", MessageType::NONE}};
  for (const auto& [text, type] : cases) {
    Message message;
    message.type = text;
    EXPECT_EQ(message.GetType(), type) << "'" << text << "'";
  }
}

TEST(ServerModels, AMessageTextIsLookedUpByItsKeyOrTakenFromItsTranslations) {
  // GetText takes no localization argument, so this object has an effect simply by existing, and
  // it must stay in scope while texts are read.
  testing::FakeLocalization texts;
  texts.Set("WELCOME", "MAIL", "Welcome aboard");
  // The same key in two sheets with different texts shows which sheet a lookup used.
  texts.Set("WELCOME", "MESSAGES", "Hello");
  struct Case {
    bool translate;
    const char* key;
    std::map<std::string, std::string> translations;
    const char* expected;
  };
  const Case cases[] = {
      {true, "MAIL/WELCOME", {}, "Welcome aboard"},                 // sheet, then key
      {true, "WELCOME", {}, "Hello"},                               // a bare key is in "MESSAGES"
      {true, "MAIL/WELCOME/EXTRA", {}, "Welcome aboard"},           // past the key nothing counts
      {false, "WELCOME", {{"EN", "Hi"}, {"ES", "Hola"}}, "Hi"},     // the current language's own
      {false, "WELCOME", {{"ES", "Hola"}}, ""},                     // none for the current language
  };
  for (const Case& c : cases) {
    TextType text;
    text.translate = c.translate;
    text.key = c.key;
    text.translations = c.translations;
    EXPECT_EQ(text.GetText(), c.expected) << c.key;
  }
  // Capturing starts here, after the table, so the message found below comes from the empty key.
  engine::LogCapture log;
  TextType empty;
  empty.translate = true;
  // Translation without a key answers empty text and leaves a log line instead of failing.
  EXPECT_EQ(empty.GetText(), "");
  EXPECT_TRUE(log.Contains(
      "#InBox# The translation key of the title is empty or null, but the 'translate' field is set to true."));
}

}  // namespace
}  // namespace zentaro::core::data
