/*
 * Drives the quest system from game data and player records down to the claim call, with plain
 * in-memory services around it. A test fills Records, sets statistics, then calls
 * System().Initialize, which builds groups and their quest controllers through the fixture's Make
 * functions. Progress is written back into the same records, so tests read results there as well
 * as from the event logs. Claims leave through the captured call engine and stay pending until the
 * test calls Answer. Records and statistics have to be in place before the step that builds the
 * quests, because start amounts are taken then.
 */
#include <gtest/gtest.h>

#include <map>

#include "economy/statistics/Statistics.h"
#include "kernel/bus/Messages.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/economy/Gachas.h"
#include "server/quests/Quests.h"
#include "server/quests/VexmoorQuests.h"
#include "server/settings/CoreServerSettings.h"
#include "tests/server/CapturedCalls.h"

namespace zentaro::quests {
namespace {

using core::data::QuestDynamicModel;
using core::data::QuestGroupDynamicModel;
using core::data::QuestStaticModel;
using core::networking::CallFactory;
using core::networking::CallQuestsClaim;
using core::networking::CallServices;
using core::networking::CoreServerSettings;

// The player's server records and the game data's definitions.
struct Records : IQuestDataService {
  // Hands out a pointer into the map. std::map nodes don't move, so it stays valid while other
  // definitions are added. An unknown id gives null, which is how the tests present a quest whose
  // template is missing.
  const QuestStaticModel* GetQuestDefinition(const std::string& id) override {
    auto it = definitions.find(id);
    return it == definitions.end() ? nullptr : &it->second;
  }
  QuestDynamicModel* GetQuestServerModel(const std::string& id) override {
    auto it = quests.find(id);
    return it == quests.end() ? nullptr : it->second.get();
  }
  std::vector<std::string> GetQuestGroupList() override { return groupOrder; }
  QuestGroupDynamicModel* GetQuestGroupServerModel(const std::string& id) override {
    auto it = groups.find(id);
    return it == groups.end() ? nullptr : it->second.get();
  }

  // Builds one statistic goal per target, goal i reading "STAT_i": targets {50, 50} give goals on
  // STAT_0 and STAT_1. Lists are overwritten, not appended to, so defining an id again leaves
  // nothing of its former goals. With no targets, the check and parameter lists are empty too.
  QuestStaticModel& Define(const std::string& id, std::vector<std::string> contexts, std::vector<int32_t> targets,
                           bool server = false) {
    QuestStaticModel& d = definitions[id];
    d.id = id;
    d.resolved_at_server = server;
    d.goal_context = contexts;
    d.goal_value = targets;
    d.goal_check.assign(targets.size(), "CHECK_STATISTIC");
    d.goal_parameter.clear();
    for (size_t i = 0; i < targets.size(); ++i) d.goal_parameter.push_back("STAT_" + std::to_string(i));
    return d;
  }
  // Puts a fresh record under the id even when one exists, so a second call acts like the server
  // sending the quest again: progress, flags and start amounts begin anew. References to the
  // former record must not be used after that, unless its shared pointer is held elsewhere.
  QuestDynamicModel& Quest(const std::string& id, const std::string& templateId) {
    auto& q = quests[id];
    q = std::make_shared<QuestDynamicModel>();
    q->id = id;
    q->template_id = templateId;
    return *q;
  }
  void Group(const std::string& id, std::vector<std::string> questIds) {
    // An id enters the order once, however often its group is replaced, so GetQuestGroupList never
    // names a group twice through this method.
    if (!groups.count(id)) groupOrder.push_back(id);
    auto& g = groups[id];
    g = std::make_shared<QuestGroupDynamicModel>();
    g->id = id;
    g->quests = std::move(questIds);
  }

  std::map<std::string, QuestStaticModel> definitions;
  std::map<std::string, std::shared_ptr<QuestDynamicModel>> quests;
  std::map<std::string, std::shared_ptr<QuestGroupDynamicModel>> groups;
  // Kept apart from the groups map so that a test can list an id that has no record behind it.
  std::vector<std::string> groupOrder;
};

// Writes both kinds of event into one log, so a test can check their order as well as their
// number.
struct Events : IQuestEventListener {
  void OnQuestComplete(QuestController& q) override { log.push_back("quest " + q.GetDynamicModel()->id); }
  void OnQuestGoalCompleted(QuestController& q, int goal) override {
    log.push_back("goal " + q.GetDynamicModel()->id + " " + std::to_string(goal));
  }
  std::vector<std::string> log;
};

struct NoStatisticEvents : vexmoor::economy::statistics::IStatisticsEventsListener {
  void OnStatisticIntValueChanged(const std::string&, int32_t) override {}
  void OnStatisticDoubleValueChanged(const std::string&, double) override {}
  void OnStatisticFloatValueChanged(const std::string&, float) override {}
};

struct Prizes : vexmoor::quests::IPrizesService {
  void GivePrize(QuestController& quest, const QuestClaimCallData* data) override {
    // Adds an entry for each call, even for an empty prize list, which is logged with size 0. That
    // lets a test tell "given nothing" from "not given".
    given.push_back(quest.GetDynamicModel()->id + " " + std::to_string(data ? data->gacha.size() : -1));
  }
  std::vector<std::string> given;
};

struct Variant : vexmoor::gachas::IVariantService {
  std::string GetVariant() override { return "3"; }
};

class QuestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    services.serverSettings = &settings;
    services.engine = &engine;
    statistics.Initialize();
  }

  // Only the kind "SERVER" gets the server controller; every other kind becomes a local quest that
  // measures its own goals. The local one receives a checker factory that answers null for any id
  // but the statistic checker's.
  std::unique_ptr<QuestController> MakeQuest(const std::string& kind) {
    if (kind == "SERVER") return std::make_unique<QuestControllerServer>(&records, &persistence, &events);
    return std::make_unique<QuestControllerLocal>(
        &records, &persistence, &events, [this](const std::string& id) -> std::unique_ptr<IGoalChecker> {
          if (id != GoalStatisticChecker::ID) return nullptr;
          return std::make_unique<GoalStatisticChecker>(&statistics);
        });
  }
  std::unique_ptr<QuestGroupController> MakeGroup() {
    return std::make_unique<QuestGroupController>(&records, &factory,
                                                  [this](const std::string& kind) { return MakeQuest(kind); });
  }
  std::unique_ptr<IQuestOperator> MakeOperator() {
    return std::make_unique<QuestOperator>(&persistence, &records, [this] { return MakeGroup(); });
  }
  // Builds the system on first use and returns that same instance from then on, also after
  // Dispose. Tests that dispose and carry on therefore talk to the disposed object, not to a new
  // one.
  vexmoor::quests::VexmoorQuestsSystem& System() {
    if (!system)
      system = std::make_unique<vexmoor::quests::VexmoorQuestsSystem>([this] { return MakeOperator(); }, &records,
                                                                      &prizes, &variant, &bus);
    return *system;
  }

  Records records;
  Events events;
  vexmoor::economy::statistics::StatisticsPersistentDataService statisticsStore;
  NoStatisticEvents statisticEvents;
  vexmoor::economy::statistics::StatisticsSystem statistics{&statisticsStore, &statisticEvents};
  vexmoor::quests::QuestsPersistentService persistence{&records};
  Prizes prizes;
  Variant variant;
  CoreServerSettings settings{nullptr, true};
  core::networking::testing::CapturedCalls engine;
  CallServices services;
  CallFactory factory;
  CallQuestsClaim::Factory creator{factory, services};
  core::MessageBus localBus;
  core::MessageBusController bus{&localBus};
  // Declared last so that it is destroyed first: it was given raw pointers to the members above
  // and factories that capture the fixture, and those must outlive it.
  std::unique_ptr<vexmoor::quests::VexmoorQuestsSystem> system;
};

TEST_F(QuestsTest, ALocalQuestMeasuresTheGrowthSinceItsStartAndReportsEachCompletionOnce) {
  records.Define("DEF", {"QUEST"}, {10});
  records.Quest("Q", "DEF");
  records.Group("G", {"Q"});
  // Set before Initialize, since the quest takes its start amount when it is built. With 25 stored
  // as the start, a target of 10 is reached at 35.
  statistics.SetInt("STAT_0", 25);
  System().Initialize(std::nullopt);
  QuestDynamicModel& q = *records.quests["Q"];
  EXPECT_EQ(q.goal_start_amount, (std::vector<int32_t>{25}));
  EXPECT_EQ(q.progress, (std::vector<float>{0.0f}));
  EXPECT_EQ(q.visual_progress, (std::vector<std::string>{"0/10"}));

  QuestGroupController* group = System().GetQuestGroup("G");
  ASSERT_NE(group, nullptr);
  struct Step {
    int statistic;
    float progress;
    const char* visual;
    bool completed;
  };
  // Progress is (statistic - 25) / 10: 31 gives 6/10, 35 gives 10/10. At 50 the growth is 25, yet
  // progress stays capped at 1 and the text at "10/10".
  for (const Step& step : {Step{31, 0.6f, "6/10", false}, Step{35, 1.0f, "10/10", true},
                           Step{50, 1.0f, "10/10", true}}) {
    statistics.SetInt("STAT_0", step.statistic);
    group->Refresh();
    EXPECT_FLOAT_EQ(q.progress[0], step.progress) << step.statistic;
    EXPECT_EQ(q.visual_progress[0], step.visual) << step.statistic;
    EXPECT_EQ(q.is_completed.Value(), step.completed) << step.statistic;
  }
  // Three refreshes ran and two of them found the quest complete, but each event is there once,
  // the goal's before the quest's.
  EXPECT_EQ(events.log, (std::vector<std::string>{"goal Q 0", "quest Q"}));

  // Growth is now 30 - 25 = 5 of 10. Completion is worked out anew at each refresh and does not
  // latch.
  statistics.SetInt("STAT_0", 30);
  group->Refresh();
  EXPECT_FALSE(q.is_completed.Value()) << "a goal back below its target turns the quest off";
}

TEST_F(QuestsTest, StartContextsGoalCountsAndTargetsDecideCompletion) {
  struct Case {
    const char* name;
    std::vector<std::string> contexts;
    std::vector<int32_t> targets;
    bool completed;
  };
  // All cases share the value 25. Counted globally it is 25 against 10 and completes; counted from
  // the quest's start it is 25 - 25 = 0. A quest with no goals has nothing left to fulfil and is
  // complete, while a goal with target 0 never counts as reached here.
  statistics.SetInt("STAT_0", 25);
  const std::vector<Case> cases = {
      {"global counts from nothing", {"GLOBAL"}, {10}, true},
      {"quest counts from its start", {"QUEST"}, {10}, false},
      {"no goals", {}, {}, true},
      {"a target of 0", {"GLOBAL"}, {0}, false},
  };
  std::vector<std::string> ids;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string id = "Q" + std::to_string(i);
    records.Define("DEF" + id, cases[i].contexts, cases[i].targets);
    records.Quest(id, "DEF" + id);
    ids.push_back(id);
  }
  records.Group("G", ids);
  System().Initialize(std::nullopt);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(records.quests[ids[i]]->is_completed.Value(), cases[i].completed) << cases[i].name;
}

TEST_F(QuestsTest, MissingRecordsAreSkippedAndTheRestBuilt) {
  records.Define("DEF", {"GLOBAL"}, {1});
  records.Quest("Q_OK", "DEF");
  records.Quest("Q_NO_DEF", "UNKNOWN");
  // Q_GONE has no record and Q_NO_DEF has a record whose template is undefined. Both are left out
  // without stopping the loop, so the valid quest listed last is still built and the total is 1.
  records.Group("G", {"Q_GONE", "Q_NO_DEF", "Q_OK"});
  // A listed group without a record still yields a group object, with no quests in it, so callers
  // get 0 quests and not a null group.
  records.groupOrder.push_back("G_GONE");
  System().Initialize(std::nullopt);
  ASSERT_NE(System().GetQuestGroup("G"), nullptr);
  EXPECT_EQ(System().GetQuestGroup("G")->TotalQuests(), 1);
  ASSERT_NE(System().GetQuestGroup("G_GONE"), nullptr);
  EXPECT_EQ(System().GetQuestGroup("G_GONE")->TotalQuests(), 0);
}

TEST_F(QuestsTest, AQuestAddedAfterARemovalTakesTheRemovedPlace) {
  QuestMap map;
  for (const char* id : {"A", "B", "C"}) map.Add(id, MakeQuest("SERVER"));
  // Freed places are reused last freed first. A, B, C fill places 0, 1, 2; removing A then B makes
  // D take B's place 1 and E take A's place 0, which iterates as E, D, C. Order after a removal is
  // therefore not insertion order.
  map.Remove("A");
  map.Remove("B");
  map.Add("D", MakeQuest("SERVER"));
  map.Add("E", MakeQuest("SERVER"));
  std::vector<std::string> order;
  for (const auto& [id, quest] : map.Entries()) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::string>{"E", "D", "C"}));
}

struct ClaimListener : vexmoor::quests::IQuestsClaimEventsListener {
  void OnClaimQuestError() override { log.push_back("error"); }
  void OnClaimQuestSuccess(QuestController& quest, const QuestClaimCallData* data) override {
    log.push_back("success " + quest.GetDynamicModel()->id + " " + std::to_string(data ? data->gacha.size() : -1));
    // Copied during the callback, because it shows that the quest is already marked claimed when
    // the listener hears of the success. Reading the flag afterwards would not prove that order.
    claimedFlag = quest.GetDynamicModel()->is_claimed.Value();
  }
  std::vector<std::string> log;
  bool claimedFlag = false;
};

TEST_F(QuestsTest, TheFirstQuestOfAGroupIsClaimedOverTheServerMarkedGivenAndTheGroupReread) {
  records.Define("LEVEL", {}, {}, true);
  records.Quest("A", "LEVEL");
  records.Quest("B", "LEVEL");
  records.Group("PLAYER_LEVEL", {"A", "B"});
  System().Initialize(std::nullopt);

  ClaimListener listener;
  System().ClaimFirstQuestUnclaimedFromGroup("PLAYER_LEVEL", &listener);
  ASSERT_EQ(engine.calls.size(), 1u);
  const auto& parameters = engine.calls[0]->callParameters;
  EXPECT_EQ(engine.calls[0]->command, "/Quests/Claim");
  EXPECT_EQ(parameters.at("quest_group"), "PLAYER_LEVEL");
  EXPECT_EQ(parameters.at("quest_id"), "A");
  EXPECT_EQ(parameters.at("variant"), "3");

  // The reply's records no longer list A.
  records.groups["PLAYER_LEVEL"]->quests = {"B"};
  // The group stops listing A, but the quests map still owns its record, so this pointer remains
  // valid after the reply and can show the claimed flag.
  QuestDynamicModel* a = records.quests["A"].get();
  engine.Answer({{"questGachaReward", {{"gacha", nlohmann::ordered_json::array()}}}});
  EXPECT_EQ(listener.log, (std::vector<std::string>{"success A 0"}));
  EXPECT_TRUE(listener.claimedFlag);
  EXPECT_TRUE(a->is_claimed.Value());
  EXPECT_EQ(prizes.given, (std::vector<std::string>{"A 0"})) << "an empty prize list is still given (and saved)";
  const auto entries = System().GetQuestGroup("PLAYER_LEVEL")->Quests().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "B");

  // The group now holds only B, so the second claim goes to B. The server refuses it: the listener
  // gets an error and the prize count stays at 1.
  System().ClaimFirstQuestUnclaimedFromGroup("PLAYER_LEVEL", &listener);
  engine.Answer({}, false, 1004);
  EXPECT_EQ(listener.log.back(), "error");
  EXPECT_EQ(prizes.given.size(), 1u);
}

TEST_F(QuestsTest, AClaimedQuestTheGroupStillListsIsBuiltAgainAndUnknownOnesSendNothing) {
  records.Define("LEVEL", {}, {}, true);
  records.Quest("A", "LEVEL");
  records.Group("G", {"A"});
  System().Initialize(std::nullopt);
  // Kept for its address alone. The controller may be gone once the claim is answered, so it is
  // compared below and never dereferenced.
  QuestController* before = System().GetQuestGroup("G")->Quests().Find("A");
  int claimed = 0;
  System().GetQuestGroup("G")->Claim("A", "1", [&](QuestController* q) { claimed += q ? 1 : 0; });
  engine.Answer(nlohmann::ordered_json::object());
  EXPECT_EQ(claimed, 1);
  QuestController* after = System().GetQuestGroup("G")->Quests().Find("A");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);

  ClaimListener listener;
  System().ClaimFirstQuestUnclaimedFromGroup("NO_GROUP", &listener);
  System().ClaimQuest("NOT_THERE", &listener);
  // The one call is the earlier claim of A. The unknown group reports an error without sending,
  // and the unknown quest neither sends nor reports.
  EXPECT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"error"})) << "an unknown quest tells nobody";
}

TEST_F(QuestsTest, SavedStartAmountsComeBackAfterARestartInsteadOfTheStatisticsThen) {
  records.Define("DEF", {"GLOBAL", "QUEST"}, {50, 50});
  records.Quest("Q", "DEF");
  records.Group("G", {"Q"});
  statistics.SetInt("STAT_1", 25);
  System().Initialize(std::nullopt);
  vexmoor::quests::VexmoorQuestsPersistenceSystem saving(&System(), &persistence);
  const vexmoor::quests::QuestsSystemPersistentData saved = saving.GeneratePersistentData();
  ASSERT_EQ(saved.quests.count("Q"), 1u);
  // One start amount per goal: the global goal starts from 0, the quest goal from the 25 that
  // STAT_1 held when the quest was built.
  EXPECT_EQ(saved.quests.at("Q").goalStartAmount, (std::vector<int32_t>{0, 25}));
  EXPECT_EQ(saved.quests.at("Q").templateId, "DEF");

  // A new start: the server sends the record again with its own start amounts.
  System().Dispose();
  records.Quest("Q", "DEF").goal_start_amount = {0, 0};
  // Three different sources are now set apart: the server's record says {0, 0}, a new measurement
  // would give {0, 40}, and the saved data holds {0, 25}. Only the last may end up in the record.
  statistics.SetInt("STAT_1", 40);
  vexmoor::quests::QuestsPersistentService restarted(&records);
  vexmoor::quests::VexmoorQuestsPersistenceSystem loading(&System(), &restarted);
  loading.LoadPersistentData(&saved);
  EXPECT_EQ(records.quests["Q"]->goal_start_amount, (std::vector<int32_t>{0, 25}));
}

TEST_F(QuestsTest, RecordsThatComeWithALaterLoginBuildTheQuestsUntilTheSystemIsDisposed) {
  System().Initialize(std::nullopt);
  EXPECT_EQ(System().GetQuestGroup("PLAYER_LEVEL"), nullptr) << "the game starts before the login answers";
  records.Define("LEVEL", {}, {}, true);
  records.Quest("A", "LEVEL");
  records.Group("PLAYER_LEVEL", {"A"});
  // The login event makes the system read the records again, which is how groups unknown at
  // Initialize appear. Dispose has to end that subscription, or the second event below would build
  // the group once more.
  bus.Notify(core::LoginOkEvent());
  ASSERT_NE(System().GetQuestGroup("PLAYER_LEVEL"), nullptr);
  EXPECT_EQ(System().GetQuestGroup("PLAYER_LEVEL")->TotalQuests(), 1);

  System().Dispose();
  bus.Notify(core::LoginOkEvent());
  EXPECT_EQ(System().GetQuestGroup("PLAYER_LEVEL"), nullptr);
}

TEST_F(QuestsTest, ADisposedSystemAnswersNothing) {
  records.Define("DEF", {"GLOBAL"}, {1});
  records.Quest("Q", "DEF");
  records.Group("G", {"Q"});
  System().Initialize(std::nullopt);
  System().Dispose();
  EXPECT_EQ(System().GetQuestGroup("G"), nullptr);
  // Nothing is asserted on these two calls; the test passes when a disposed system lets them
  // return quietly.
  System().RefreshAllGroups();
  System().Save();
}

}  // namespace
}  // namespace zentaro::quests
