/*
 * Fills one GameDynamicModel from JSON replies and checks what a later reply keeps, replaces or
 * empties. The fixture's Reply wraps a section text in a server-style reply and populates a
 * ReplyCall whose pointer leads to the fixture's model, so successive replies in a test build on
 * the same state. Item and progress records are merged in place, while sales and id lists are
 * replaced. SetUp registers the data types before a reply is populated.
 */
#include "kernel/data/dynamic/GameDynamicModel.h"

#include <gtest/gtest.h>

#include "kernel/data/DataTypes.h"
#include "platform/log/Log.h"

namespace zentaro::core::data {
namespace {

// Stands in for a server call: the reply populates the call, whose "dynamicData"
// member is the model behind its interface.
struct ReplyCall {
  int32_t result = 0;
  IGameDynamicModel* dynamicData = nullptr;
  template <class M>
  static void Describe(M& m) {
    m.Field("result", &ReplyCall::result);
    m.Field("dynamicData", &ReplyCall::dynamicData);
  }
};

class GameDynamicModelTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDataTypes(); }

  void Reply(const std::string& dynamicData) {
    ReplyCall call;
    // The pointer must be set before populating: the reply is written through it into the existing
    // model.
    call.dynamicData = &model;
    auto r = json.PopulateObject(R"({"result":1,"dynamicData":)" + dynamicData + "}", call);
    // A failed ASSERT leaves just this helper; the calling test runs on with whatever the model
    // then holds.
    ASSERT_TRUE(r) << r.error;
  }

  json::JsonSystem json;
  // Built from json, so it has to be declared after it: members are constructed in declaration
  // order.
  GameDynamicModel model{json};
};

TEST_F(GameDynamicModelTest, FreshModelHoldsOnlyTheMainCharacter) {
  EXPECT_TRUE(model.Characters().empty());
  // The count includes the main character although the Characters list leaves it out, hence 1
  // beside an empty list.
  EXPECT_EQ(model.GetCharacterCount(), 1);
  EXPECT_NE(model.GetMainCharacter(), nullptr);
  EXPECT_EQ(model.GetProgressLevel("ANY"), -1);
}

TEST_F(GameDynamicModelTest, ReplyUpdatesOnlyWhatItNames) {
  Reply(R"({"items":{"I1":{"templateId":"SWORD","level":1,"quantity":2},"I2":{"templateId":"AXE"}},)"
        R"("progress":{"P":{"id":"P","currentLevel":3}}})");
  ItemDynamicModel* i1 = model.GetItem("I1");
  ASSERT_NE(i1, nullptr);

  Reply(R"({"items":{"I1":{"level":4,"templateId":null}}})");
  EXPECT_EQ(model.GetItem("I1"), i1);  // the same record, updated in place
  EXPECT_EQ(i1->level, 4);
  EXPECT_EQ(i1->templateId, "SWORD");  // null keeps the held value
  EXPECT_EQ(i1->quantity, 2);          // absent keeps the held value
  ASSERT_NE(model.GetItem("I2"), nullptr);
  EXPECT_EQ(model.GetProgressLevel("P"), 3);
  EXPECT_EQ(model.Items(), (std::vector<std::string>{"I1", "I2"}));
}

TEST_F(GameDynamicModelTest, SalesAreReplacedWhole) {
  Reply(R"({"sales":{"S1":{"id":"S1"},"S2":{"id":"S2"}},"incrementalSales":{"A":{"id":"A"}}})");
  // S1 and S2 vanish because this reply does not name them, and an empty object empties its
  // section.
  Reply(R"({"sales":{"S3":{"id":"S3"}},"incrementalSales":{}})");
  EXPECT_EQ(model.Sales(), (std::vector<std::string>{"S3"}));
  EXPECT_EQ(model.GetIncrementalSalesCount(), 0);
}

TEST_F(GameDynamicModelTest, RepeatedRepliesDoNotPileUpIds) {
  const std::string reply = R"({"players":{"U":{"ownedCharactersId":["C1","C2"]}},)"
                            R"("questGroups":{"G":{"id":"G","quests":["Q1"]}}})";
  // A reader that appended would hold six character ids after three replies; two are expected.
  Reply(reply);
  Reply(reply);
  Reply(reply);
  ASSERT_NE(model.GetPlayer("U"), nullptr);
  EXPECT_EQ(model.GetPlayer("U")->ownedCharactersId, (std::vector<std::string>{"C1", "C2"}));
  EXPECT_EQ(model.GetQuestGroup("G")->quests, (std::vector<std::string>{"Q1"}));
}

TEST_F(GameDynamicModelTest, MainPlayerIsFilledInPlace) {
  CharacterDynamicModel* main = model.GetMainCharacter();
  std::vector<int> levels;
  auto subscription = main->rxLevel.SubscribeToChanges([&](int v) { levels.push_back(v); });
  // The main_player member and the MAIN_PLAYER entry fill the same object, so level 5 and
  // fragments 3 meet there, and the id list names just C1. Subscribing delivered no starting
  // value, so levels ends as the single change to 5.
  Reply(R"({"main_player":{"level":5,"xp":40},"characters":{"MAIN_PLAYER":{"fragments":3},"C1":{"level":2}}})");
  EXPECT_EQ(model.GetMainCharacter(), main);
  EXPECT_EQ(main->rxLevel.Value(), 5);
  EXPECT_EQ(main->rxXp.Value(), 40);
  EXPECT_EQ(main->fragments, 3);
  EXPECT_EQ(levels, (std::vector<int>{5}));
  EXPECT_EQ(model.Characters(), (std::vector<std::string>{"C1"}));
  subscription.Dispose();
}

TEST_F(GameDynamicModelTest, AbsentPlayerAnswersNullAndLogs) {
  engine::LogCapture logs;
  EXPECT_EQ(model.GetPlayer("NOBODY"), nullptr);
  EXPECT_TRUE(logs.Contains("NOBODY"));
  EXPECT_EQ(model.GetItem("NONE"), nullptr);
}

TEST_F(GameDynamicModelTest, ClearEmptiesEverySectionAndTheMainCharacter) {
  Reply(R"({"players":{"U":{}},"playerChests":{"C":{"id":"C","startOpenTime":1000}},"freeChests":{"F":{}}})");
  EXPECT_EQ(model.GetPlayerChest("C")->startOpenTime, json::DateTime(std::chrono::seconds(1000)));
  model.Clear();
  EXPECT_EQ(model.GetPlayerCount(), 0);
  EXPECT_EQ(model.GetCharacterCount(), 0);
  EXPECT_EQ(model.GetPlayerChestsCount(), 0);
  EXPECT_EQ(model.GetFreeChestsCount(), 0);
  // A cleared model differs from a fresh one: the main character is gone, so callers must expect
  // null here, while the inbox can still be fetched.
  EXPECT_EQ(model.GetMainCharacter(), nullptr);
  EXPECT_NE(model.GetInbox(), nullptr);
}

TEST_F(GameDynamicModelTest, SectionsSerialiseAndBadRepliesFail) {
  Reply(R"({"inventories":{"INV":{"id":"INV","templateId":"BAG","slots":[{"position":2,"itemId":"I"}]}}})");
  // The level of 0 was not in the reply; the record's default is written out with the rest.
  EXPECT_EQ(model.GetSerializedInventoryData(),
            R"({"INV":{"id":"INV","templateId":"BAG","level":0,"slots":[{"position":2,"itemId":"I"}]}})");
  EXPECT_EQ(model.GetInventoryByTemplateId("BAG")->GetSlotByPosition(2).itemId, "I");
  // The addresses are compared because a position without a slot answers the shared null slot, not
  // a copy.
  EXPECT_EQ(&model.GetInventoryByTemplateId("BAG")->GetSlotByPosition(1), &InventoryDynamicModel::NullSlot());

  ReplyCall call;
  call.dynamicData = &model;
  // Text for a number and an array for a keyed section both fail the whole call instead of being
  // skipped.
  EXPECT_FALSE(json.PopulateObject(R"({"dynamicData":{"items":{"X":{"level":"high"}}}})", call));
  EXPECT_FALSE(json.PopulateObject(R"({"dynamicData":{"items":[1]}})", call));
}

}  // namespace
}  // namespace zentaro::core::data
