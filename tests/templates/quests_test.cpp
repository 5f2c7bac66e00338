// The template quests against the records a server would send.
#include <gtest/gtest.h>

#include "kernel/bus/Messages.h"
#include "rules/records/ErrorCodes.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/user/UserModel.h"
#include "templates/domain/quests/QuestsSystem.h"
#include "tests/templates/TemplatesTestKit.h"

namespace {

using namespace zentaro::core;
using zentaro::core::game::base::QuestsSystem;
using data::Quest;
using data::QuestGroup;
using Json = nlohmann::ordered_json;
using vexmoor_testing::templates::TemplateRig;

// Builds one static quest record. The two reward arrays are parallel, so a claim pays 5 gems and 7
// money. The goal arguments are arrays too: a braced {50} turns into the JSON array [50], with one
// entry per goal.
Json Definition(const std::string& id, Json checks, Json contexts, Json parameters, Json values, bool atServer = false) {
  return Json{{"id", id},
              {"resolved_at_server", atServer},
              {"reward_resource", Json::array({"gems", "money"})},
              {"reward_amount", Json::array({5, 7})},
              {"goal_check", std::move(checks)},
              {"goal_context", std::move(contexts)},
              {"goal_parameter", std::move(parameters)},
              {"goal_value", std::move(values)}};
}

class TemplateQuests : public ::testing::Test {
 protected:
  void SetUp() override {
    // These balances are the baseline for the claim tests: 10 gems and 20 money become 15 and 27
    // once the reward is paid.
    rig.user.resources({{"gems", 10}, {"money", 20}});
    rig.LoadStatic({{"quests",
                     {{"GEMS", Definition("GEMS", {"CHECK_RESOURCE_AMOUNT"}, {"LOCAL"}, {"gems"}, {50})},
                      {"ODD", Definition("ODD", {"CHECK_SOMETHING_ELSE"}, {"GLOBAL"}, {"gems"}, {0})},
                      {"SERVER", Definition("SERVER", {"CHECK_RESOURCE_AMOUNT"}, {"GLOBAL"}, {"gems"}, {1000}, true)}}},
                    {"questGroups", {{"DAILY", {{"id", "DAILY"}, {"quests", {"GEMS", "ODD"}}}}}}});
    // The group's end_date equals rig.now, which puts the fixture on the last second the group is
    // available; one tick later it has ended. q-gems carries a start amount of 20, the figure a
    // LOCAL goal subtracts from its progress.
    rig.LoadDynamic(
        {{"quests",
          {{"q-gems", {{"id", "q-gems"}, {"template_id", "GEMS"}, {"start_time", rig.now - 10}, {"goal_start_amount", {20}}}},
           {"q-odd", {{"id", "q-odd"}, {"template_id", "ODD"}}},
           {"q-server", {{"id", "q-server"}, {"template_id", "SERVER"}, {"is_completed", true}}}}},
         {"questGroups",
          {{"g-daily",
            {{"id", "g-daily"}, {"template_id", "DAILY"}, {"start_date", rig.now - 100}, {"end_date", rig.now},
             {"quests", {"q-gems", "q-odd"}}}}}}});
    quests = rig.Get<QuestsSystem>();
    quests->Initialize();
    // Any successful call brings the warehouses in step with the records.
    rig.Get<QuestsSystem>()->Refresh();
    // Completes the Refresh call made above. Left pending, it would be counted by the tests that
    // expect exactly one pending call after a claim.
    rig.Answer();
  }

  // Looks the quest up afresh, so a null result means the warehouse has dropped it or has not
  // built it. The returned shared_ptr also keeps a quest alive after a claim has removed it from
  // the warehouse.
  std::shared_ptr<Quest> QuestOf(const std::string& id) { return rig.Get<IWarehouse<Quest>>()->Find(id); }
  std::shared_ptr<QuestGroup> Group() { return rig.Get<IWarehouse<QuestGroup>>()->Find("g-daily"); }

  TemplateRig rig;
  QuestsSystem* quests = nullptr;
};

TEST_F(TemplateQuests, ALocalGoalIsMeasuredOverItsStartAmount) {
  auto gems = QuestOf("q-gems");
  ASSERT_NE(gems, nullptr);
  struct Case {
    int held;
    bool met;
  };
  for (const Case& c : {Case{49, false}, Case{50, true}, Case{70, true}}) {
    rig.user.resources({{"gems", c.held}});
    EXPECT_EQ(quests->CheckQuestCompletion(*gems), c.met) << c.held;
  }
  rig.user.resources({{"gems", 70}});
  // LOCAL progress is what was gained since the start: 70 held less 20 gives 50. GLOBAL ignores
  // the start amount passed in and reports the full 70.
  EXPECT_EQ(quests->GetCurrentProgress("CHECK_RESOURCE_AMOUNT", Quest::EContext::LOCAL, "gems", 20), 50);
  EXPECT_EQ(quests->GetCurrentProgress("CHECK_RESOURCE_AMOUNT", Quest::EContext::GLOBAL, "gems", 20), 70);
  // For this check the parameter is a quest id, not a resource name. q-gems is not completed, so
  // its progress is 0.
  EXPECT_EQ(quests->GetCurrentProgress("CHECK_QUEST_COMPLETED", Quest::EContext::GLOBAL, "q-gems", 0), 0);
}

TEST_F(TemplateQuests, UnknownChecksAreNeverMetAndServerQuestsAnswerTheirFlag) {
  rig.user.resources({{"gems", 5000}});
  // The goal value of q-odd is 0, which a progress of 0 would already reach. The false result
  // therefore shows that an unknown check is rejected outright and not treated as zero progress.
  EXPECT_FALSE(quests->CheckQuestCompletion(*QuestOf("q-odd")));
  EXPECT_TRUE(quests->CheckQuestCompletion(*QuestOf("q-server")));
  QuestOf("q-server")->IsCompleted(false);
  // The 5000 gems held exceed the goal of 1000, so only the cleared flag can explain this false.
  // For a quest resolved at the server, the local balance plays no part.
  EXPECT_FALSE(quests->CheckQuestCompletion(*QuestOf("q-server")));
}

TEST_F(TemplateQuests, AGroupIsAvailableUpToItsEndIncluded) {
  auto group = Group();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Quests.size(), 2u);
  EXPECT_TRUE(quests->IsGroupAvailable(*group));
  EXPECT_TRUE(quests->IsQuestAvailable(*group, *QuestOf("q-gems")));
  // Moves one second past end_date. The comparison includes the end itself, so this is the first
  // moment at which the group is closed.
  ++rig.now;
  EXPECT_FALSE(quests->IsGroupAvailable(*group));
  // An unavailable group is left out of the overall check.
  EXPECT_TRUE(quests->CheckQuestsCompletion());
  // Reopens the group. Its quests count again, and q-gems holds only 10 of the 50 gems it needs,
  // so the overall check turns false. With no available group left to fail it, the same check had
  // passed.
  rig.now -= 1;
  EXPECT_FALSE(quests->CheckQuestsCompletion());
}

TEST_F(TemplateQuests, AClaimFlagsPaysCallsAndDeletesInThatOrderAndReportsOnSuccess) {
  // Claim takes references and takes the quest out of the warehouse, so the test keeps its own
  // shared_ptr to both objects for as long as it uses them.
  auto group = Group();
  auto gems = QuestOf("q-gems");
  ASSERT_TRUE(group && gems);
  // Drops whatever the setup recorded, so the counts below belong to the claim alone.
  rig.analytics.Clear();
  quests->Claim(*group, *gems);
  // Paid before the answer.
  EXPECT_EQ(rig.user.resources().Find("gems")->Value(), 15);
  EXPECT_EQ(rig.user.resources().Find("money")->Value(), 27);
  // The quest has to leave three places before the answer arrives: the warehouse, the dynamic
  // record and the group's own map. One left behind would still show a quest that has been paid.
  EXPECT_EQ(QuestOf("q-gems"), nullptr);
  EXPECT_EQ(rig.dynamicModel->GetQuest("q-gems"), nullptr);
  EXPECT_EQ(group->Quests.count("q-gems"), 0u);
  const auto pending = rig.Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]->command, "/Quests/Claim");
  EXPECT_EQ(pending[0]->callParameters.value("quest_group", ""), "g-daily");
  EXPECT_EQ(pending[0]->callParameters.value("quest_id", ""), "q-gems");
  EXPECT_FALSE(pending[0]->callParameters.contains("variant"));
  // The reward is shown at once, but the claim is reported only after the server accepts it. A
  // failed claim thus leaves no analytics event to take back.
  EXPECT_TRUE(rig.analytics.designs.empty());
  rig.Answer();
  ASSERT_EQ(rig.analytics.designs.size(), 1u);
  // The event carries the template id GEMS, not the id of this particular quest, q-gems.
  EXPECT_EQ(rig.analytics.designs[0].Name, "GEMS");
  EXPECT_EQ(rig.analytics.designs[0].Categories, (std::vector<std::string>{"Quests", "Claimed"}));
  // One resource event per reward, in the order of the reward arrays: index 0 is gems, index 1 is
  // money with 7.
  ASSERT_EQ(rig.analytics.resources.size(), 2u);
  EXPECT_EQ(rig.analytics.resources[1].ResourceType, "money");
  EXPECT_EQ(rig.analytics.resources[1].ItemType, "Quest");
  EXPECT_FLOAT_EQ(rig.analytics.resources[1].ResourceAmount, 7);
}

// A refused claim takes back what it showed, without a restart; one nobody answered does too,
// and asks for a restart, since the server may have applied it.
TEST_F(TemplateQuests, AFailedClaimTakesBackItsRewardAndPutsTheQuestBack) {
  struct Case {
    const char* name;
    int errorCode;
    std::vector<int> syncErrors;
  };
  const Case cases[] = {
      {"refused", 1103, {}},
      {"unanswered", zentaro::ErrorCodes::ConnectionError, {zentaro::ErrorCodes::ConnectionError}},
  };
  // Both cases run on the same fixture, so the second can start only if the first put back the
  // balances, the quest and its claimable state.
  for (const Case& c : cases) {
    std::vector<int> syncErrors;
    rig.bus.SubscribeToGlobalBus<SyncErrorEvent>(this, [&](const SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); });
    int failed = 0;
    // Kept to compare identity later: the rollback must restore this very object, not an equal
    // copy, or pointers held by callers would refer to a quest outside the warehouse.
    std::shared_ptr<Quest> held = QuestOf("q-gems");
    ASSERT_NE(held, nullptr) << c.name;
    quests->Claim(*Group(), *held, nullptr, [&](networking::CallBase&) {
      ++failed;
      EXPECT_TRUE(syncErrors.empty()) << c.name;  // the caller hears first
    });
    EXPECT_EQ(rig.user.resources().Find("gems")->Value(), 15) << c.name;
    rig.Fail(c.errorCode);
    EXPECT_EQ(failed, 1) << c.name;
    EXPECT_EQ(syncErrors, c.syncErrors) << c.name;
    EXPECT_EQ(rig.user.resources().Find("gems")->Value(), 10) << c.name;
    EXPECT_EQ(rig.user.resources().Find("money")->Value(), 20) << c.name;
    EXPECT_EQ(QuestOf("q-gems"), held) << c.name;
    EXPECT_EQ(Group()->Quests.count("q-gems"), 1u) << c.name;
    ASSERT_NE(rig.dynamicModel->GetQuest("q-gems"), nullptr) << c.name;
    // The start amount must survive the rollback. If the record came back without its 20, LOCAL
    // progress would be measured from another base.
    EXPECT_EQ(rig.dynamicModel->GetQuest("q-gems")->goal_start_amount, (std::vector<int32_t>{20})) << c.name;
    EXPECT_FALSE(held->IsClaimed()) << c.name;
    EXPECT_TRUE(rig.analytics.designs.empty()) << c.name;
    // The handler captures syncErrors, a local of this iteration, by reference. Left subscribed,
    // it would write to a dead vector during the next case.
    rig.bus.UnSubscribeFromGlobalBus<SyncErrorEvent>(this);
  }
}

// Tapped again before the answer, the quest in the caller's hands is claimed and paid once.
TEST_F(TemplateQuests, ASecondClaimWhileTheFirstIsUnderWayDoesNothing) {
  std::shared_ptr<Quest> held = QuestOf("q-gems");
  ASSERT_NE(held, nullptr);
  quests->Claim(*Group(), *held);
  quests->Claim(*Group(), *held);
  EXPECT_EQ(rig.user.resources().Find("gems")->Value(), 15);
  EXPECT_EQ(rig.Pending().size(), 1u);
  rig.Answer();
  // The answer has arrived and the quest is gone from the warehouse, yet held still points to it.
  // A late tap must neither pay again nor send a call.
  quests->Claim(*Group(), *held);
  EXPECT_EQ(rig.user.resources().Find("gems")->Value(), 15);
  EXPECT_TRUE(rig.Pending().empty());
}

TEST_F(TemplateQuests, SuccessfulCallsConsolidateNewRecordsAndLogTheMissingOnes) {
  engine::LogCapture log;
  // Only the records change here; the Quest objects follow when the next call succeeds. The
  // g-daily entry brings just its quest list, and the group keeps the rest of what it had.
  rig.LoadDynamic({{"quests",
                    {{"q-new", {{"id", "q-new"}, {"template_id", "ODD"}}},
                     {"q-orphan", {{"id", "q-orphan"}, {"template_id", "NO_SUCH"}}}}},
                   {"questGroups", {{"g-daily", {{"quests", {"q-gems", "q-odd", "q-new"}}}}}}});
  quests->Refresh();
  rig.Answer();
  EXPECT_NE(QuestOf("q-new"), nullptr);
  // A quest whose template is missing is logged and left out, while q-new from the same load is
  // still built.
  EXPECT_EQ(QuestOf("q-orphan"), nullptr);
  EXPECT_TRUE(log.Contains("#Quests# No template with id NO_SUCH found for quest q-orphan"));
  EXPECT_EQ(Group()->Quests.size(), 3u);
}

TEST_F(TemplateQuests, WithRebuildsDisabledCallsOnlySetUpCompletionEvents) {
  // Set after SetUp has built the first quests, so only records loaded from here on are affected.
  rig.settings.DISABLE_REBUILD_WAREHOUSES_IN_QUESTS = true;
  rig.LoadDynamic({{"quests", {{"q-late", {{"id", "q-late"}, {"template_id", "ODD"}}}}}});
  std::vector<std::string> completed;
  rig.bus.SubscribeToGlobalBus<data::EventQuestCompleted>(
      this, [&](const data::EventQuestCompleted& e) { completed.push_back(e.IdQuestCompleted); });
  quests->Refresh();
  rig.Answer();
  EXPECT_EQ(QuestOf("q-late"), nullptr);
  // There is no Quest object for q-late, so the event comes from the record itself. The successful
  // call attached the completion event to it even though no rebuild took place.
  rig.dynamicModel->GetQuest("q-late")->is_completed.SetValue(true);
  EXPECT_EQ(completed, (std::vector<std::string>{"q-late"}));
  // The handler refers to the local vector, while the rig is a fixture member that outlives this
  // test body.
  rig.bus.UnSubscribeFromGlobalBus<data::EventQuestCompleted>(this);
}

}  // namespace
