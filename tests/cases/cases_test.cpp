/*
 * Checks how a case is built, filled with clues, chosen by player level, and saved and restored.
 * The fixture wires a record repository, a stage factory and a case factory to one scripted random
 * source, so a test that fills its list of draws fixes choices made in several of these objects.
 * Scenes are fakes that note what they receive, and the scene factory keeps raw pointers to them
 * so that tests can look inside after a case has taken them over. Save tests compare the written
 * JSON as whole text, which makes field names and field order part of what is checked.
 */
#include <gtest/gtest.h>

#include "cases/cases/CasesSystem.h"
#include "kernel/json/Json.h"
#include "platform/log/Log.h"
#include "tests/cases/CaseFakes.h"

namespace zentaro::vexmoor::cases::cases {
namespace {

using testing::ScriptedRandom;

// Keeps each AddClue call as its own entry, so a test can see in which portions a quota arrived as
// well as its sum through Total.
struct RecordingScene : ICaseScene {
  explicit RecordingScene(std::string id) : id(std::move(id)) {}
  std::string Id() const override { return id; }
  void AddClue(const std::string& type, int32_t amount) override { added.emplace_back(type, amount); }
  void Show() override { shown = true; }
  void Destroy() override {}
  void UnassignDetectives() override {}
  void UnassignInspector() override {}
  int32_t Total() const {
    int32_t sum = 0;
    for (const auto& [type, amount] : added) sum += amount;
    return sum;
  }
  std::string id;
  std::vector<std::pair<std::string, int32_t>> added;
  bool shown = false;
};

// Hands out recording scenes named after the static id and keeps a view on each.
struct RecordingSceneFactory : ICaseSceneFactory {
  std::unique_ptr<ICaseScene> CreateCaseSceneByStaticId(const std::string& staticId) override {
    // The number after # is the count of scenes made so far, so it gives the creation order: the
    // first scene for "A" becomes "A#0". Clearing made starts the numbers again at 0.
    auto scene = std::make_unique<RecordingScene>(staticId + "#" + std::to_string(made.size()));
    // This is a view without ownership. The scene belongs to whoever holds the returned
    // unique_ptr, and the pointer dangles once that owner lets the scene go.
    made.push_back(scene.get());
    return scene;
  }
  std::unique_ptr<ICaseScene> CreateCaseSceneById(const std::string& id) override {
    if (id.find("gone") != std::string::npos) return nullptr;
    auto scene = std::make_unique<RecordingScene>(id);
    made.push_back(scene.get());
    return scene;
  }
  std::vector<RecordingScene*> made;
};

// The id is set here and only the body comes from the JSON text, so one definition can be
// registered under different ids.
game::models::VexmoorGameCaseStaticModel Case(const std::string& id, const std::string& definition) {
  game::models::VexmoorGameCaseStaticModel record;
  record.id = id;
  core::json::ReadText(definition, record.Case);
  return record;
}

// The factories hold pointers to the members declared above them, so the order of declaration
// matters: what is pointed to is built first and destroyed last.
struct CaseWorld : ::testing::Test {
  ScriptedRandom random;
  RecordingSceneFactory scenes;
  StageControllerFactory stages{&random};
  CasesRepositoryService repository{nullptr, &random};
  CaseControllerFactory factory{&repository, &scenes, &stages, nullptr, &random};

  // Registers the definition under the fixed id "C" and builds the case from it by id, with no
  // level involved. Creation already draws the scenes of the first stage and spreads its clues, so
  // a test that wants to see only its own SpreadClues call must clear the scenes first.
  std::unique_ptr<CaseController> Start(const std::string& definition) {
    repository.Add(Case("C", definition));
    return factory.CreateCaseControllerById("C");
  }
};

// Seven clues over two targets: each target first gets 2, which places 4, and the remaining 3 go
// out one at a time to drawn positions. Draws 1, 0, 1 give the second scene two more and the first
// scene one more, so the totals are 3 and 4.
TEST_F(CaseWorld, SpreadingSevenOverTwoTargetsGivesEvenSharesThenThreeRandomOnes) {
  auto c = Start(R"({"valid_levels_range":[1,3],"scenes":["S0","S1"],
                     "stages":[{"clues":[{"clue":"dna","min_amount":7,"max_amount":7,"target_scenes":[0,1]}]}]})");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(scenes.made.size(), 2u);
  // Drops the seven clues that creating the case has already spread.
  scenes.made[0]->added.clear();
  scenes.made[1]->added.clear();
  // Draws: three random positions (1, 0, 1).
  random.ints = {1, 0, 1};
  // The draws are set after Start because creating the case takes draws of its own.
  c->SpreadClues("dna", 7, {0, 1});
  EXPECT_EQ(scenes.made[0]->added, (std::vector<std::pair<std::string, int32_t>>{{"dna", 2}, {"dna", 1}}));
  EXPECT_EQ(scenes.made[1]->added, (std::vector<std::pair<std::string, int32_t>>{{"dna", 2}, {"dna", 1}, {"dna", 1}}));
}

TEST_F(CaseWorld, SpreadingTenOverOneTargetAndOneOverThree) {
  auto c = Start(R"({"scenes":["S0","S1","S2"],
                     "stages":[{"clues":[{"clue":"dna","min_amount":1,"max_amount":1,"target_scenes":[0,1,2]}]}]})");
  for (auto* s : scenes.made) s->added.clear();
  // With a single target the clues still arrive in two portions, 6 and then 4. The second portion
  // comes as one entry, since there is no other position to choose from.
  c->SpreadClues("dna", 10, {2});
  EXPECT_EQ(scenes.made[2]->added, (std::vector<std::pair<std::string, int32_t>>{{"dna", 6}, {"dna", 4}}));
  for (auto* s : scenes.made) s->added.clear();
  random.ints = {0, 0, 0, 2};
  // One clue cannot be shared evenly among three targets, so a single scene gets it, here position
  // 2. The checks compare sums and so do not fix how many entries carry it.
  c->SpreadClues("fingerprint", 1, {0, 1, 2});
  EXPECT_EQ(scenes.made[0]->Total() + scenes.made[1]->Total() + scenes.made[2]->Total(), 1);
  EXPECT_EQ(scenes.made[2]->Total(), 1);
}

// Runs quotas from 0 to 40 with position 0 listed twice among the targets. Neither the repeated
// target nor a remainder from the division may lose or add a clue, and a quota of 0 must place
// none.
TEST_F(CaseWorld, EveryQuotaLandsInFullWhateverTheDraws) {
  for (int q = 0; q <= 40; ++q) {
    for (auto* s : scenes.made) s->added.clear();
    auto c = Start(R"({"scenes":["S0","S1","S2"],
                       "stages":[{"clues":[{"clue":"dna","min_amount":0,"max_amount":0,"target_scenes":[0,0,2]}]}]})");
    for (auto* s : scenes.made) s->added.clear();
    random.ints = {2, 1, 0, 2, 1};
    c->SpreadClues("dna", q, {0, 0, 2});
    int32_t total = 0;
    for (auto* s : scenes.made) total += s->Total();
    EXPECT_EQ(total, q);
    // The case goes out of scope at the end of each round and its scenes can go with it. Without
    // this clear, the loop at the top of the next round would follow pointers to destroyed scenes.
    scenes.made.clear();
  }
}

// The highest target position is 2, so the stage needs 3 scenes even though only two positions
// hold clues. Each scene draw picks from the ids still left: 0 takes A from A, B, C; 1 takes C
// from B, C; 0 takes B. Position 1 is therefore C, which is shown but stays without clues.
TEST_F(CaseWorld, AStageDrawsDistinctScenesForItsHighestTargetAndShowsThem) {
  random.ints = {3, 0, 1, 0};  // quota 3, then scene draws from 3, 2 and 1 ids
  auto c = Start(R"({"scenes":["A","B","C"],"stages":[{"clues":[
                     {"clue":"dna","min_amount":2,"max_amount":4,"target_scenes":[0,2]}]}]})");
  EXPECT_EQ(c->CurrentStage()->Model().StaticModel().ScenesRequired(), 3);
  ASSERT_EQ(scenes.made.size(), 3u);
  EXPECT_EQ(scenes.made[0]->id, "A#0");
  EXPECT_EQ(scenes.made[1]->id, "C#1");
  EXPECT_EQ(scenes.made[2]->id, "B#2");
  // The upper bound of a draw is exclusive: amounts from 2 to 4 are asked for as the range 2 to 5.
  EXPECT_EQ(random.ranges[0], std::make_pair(2, 5));
  EXPECT_EQ(scenes.made[1]->Total(), 0);  // position 1 is not a target
  EXPECT_EQ(scenes.made[0]->Total() + scenes.made[2]->Total(), 3);
  for (auto* s : scenes.made) EXPECT_TRUE(s->shown);
  EXPECT_EQ(c->CurrentStage()->Model().CluesLeft(), 3);
}

// Target position 2 asks for three scenes but the case lists one. The stage is still built with
// that one, and the share meant for the absent position goes to scene A, so all 5 clues can be
// found and the stage can be finished.
TEST_F(CaseWorld, TooFewScenesDrawOnlyThoseThereAndStillHoldTheWholeQuota) {
  // The capture has to exist before Start, because the message is logged while the case is being
  // created.
  engine::LogCapture log;
  random.ints = {5};
  auto c = Start(R"({"scenes":["A"],"stages":[{"clues":[
                     {"clue":"dna","min_amount":5,"max_amount":5,"target_scenes":[0,2]}]}]})");
  EXPECT_TRUE(log.Contains("Not enougth scenes defined for C on stage 0"));
  ASSERT_EQ(scenes.made.size(), 1u);
  EXPECT_EQ(scenes.made[0]->Total(), 5);
}

// Two entries of the same type add up: 2 and 3 give a need of 5 for dna. If the second entry
// replaced the first, the scenes would hold more clues than the stage counts.
TEST_F(CaseWorld, ATypeListedTwiceNeedsBothDrawsAndTheStageCanComplete) {
  random.ints = {2, 3};
  auto c = Start(R"({"scenes":["A"],"stages":[{"clues":[
                     {"clue":"dna","min_amount":2,"max_amount":2,"target_scenes":[0]},
                     {"clue":"dna","min_amount":3,"max_amount":3,"target_scenes":[0]}]}]})");
  auto& stage = *c->CurrentStageController();
  EXPECT_EQ(stage.RemainingCluesOfType("dna"), 5);
  EXPECT_EQ(stage.Model().CluesLeft(), 5);
  EXPECT_EQ(scenes.made[0]->Total(), 5);
  // Delivers straight to the stage model and not through CasesSystem, so finishing the stage does
  // not move the case on and the stage can still be examined. The sixth delivery is refused
  // because nothing of that type is needed any more.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(stage.MutableModel().DeliverClue("dna"));
  EXPECT_FALSE(stage.MutableModel().DeliverClue("dna"));
  EXPECT_TRUE(stage.IsCompleted());
  EXPECT_FLOAT_EQ(stage.Model().Progress(), 1.0f);
}

// Fingerprint is needed on both stages but is listed once, at its first place. The expected order
// is not alphabetical, so a sorted container would fail here.
TEST_F(CaseWorld, CluesOnStagesInFirstAppearanceOrder) {
  auto c = Start(R"({"scenes":["A","B"],"stages":[
      {"clues":[{"clue":"dna","min_amount":1,"max_amount":1,"target_scenes":[0]},
                {"clue":"fingerprint","min_amount":1,"max_amount":1,"target_scenes":[1]}]},
      {"clues":[{"clue":"fingerprint","min_amount":1,"max_amount":1,"target_scenes":[0]},
                {"clue":"ballistic","min_amount":1,"max_amount":1,"target_scenes":[0]}]}]})");
  EXPECT_EQ(c->GetCluesOnStages(), (std::vector<std::string>{"dna", "fingerprint", "ballistic"}));
  EXPECT_FALSE(c->IsCompleted());
}

// Level 5 lies in both ranges, so a draw from 0 up to but not including 2 decides, and 1 picks
// HIGH. Level 14 lies in neither: HIGH ends 5 levels below it and LOW 9 below, so HIGH is taken
// and the gap is logged. Looking up an unknown id gives null instead of a nearest match.
TEST_F(CaseWorld, LevelRangesAreInclusiveAndAMissingLevelTakesTheNearestCase) {
  repository.Add(Case("LOW", R"({"valid_levels_range":[1,5],"scenes":[],"stages":[]})"));
  repository.Add(Case("HIGH", R"({"valid_levels_range":[5,9],"scenes":[],"stages":[]})"));
  random.ints = {1};
  EXPECT_EQ(repository.GetCase(5)->Id(), "HIGH");
  EXPECT_EQ(random.ranges.back(), std::make_pair(0, 2));
  EXPECT_EQ(repository.GetCase(1)->Id(), "LOW");
  engine::LogCapture log;
  EXPECT_EQ(repository.GetCase(14)->Id(), "HIGH");
  EXPECT_TRUE(log.Contains("No case for level 14"));
  EXPECT_EQ(repository.GetCaseById("NONE"), nullptr);
}

// Reports whatever level and remaining experience the test sets. The default level 2 falls inside
// the range 1 to 3 used by the save test.
struct FixedLevel : zones::Secondary::IPlayerLevelSystem {
  int CurrentLevel() const override { return level; }
  int32_t ExperienceLeftForNextLevel() override { return left; }
  int level = 2;
  int32_t left = 100;
};

TEST_F(CaseWorld, ACaseIsSavedAndRestoredWithItsStageQuotasAndScenes) {
  repository.Add(Case("C", R"({"valid_levels_range":[1,3],"scenes":["A","B"],"stages":[
      {"clues":[{"clue":"dna","min_amount":3,"max_amount":3,"target_scenes":[0,1]}]},
      {"clues":[{"clue":"fingerprint","min_amount":2,"max_amount":2,"target_scenes":[0]}]}]})"));
  FixedLevel player;
  CaseLevelService level(&player, nullptr);
  CasesSystem cases(&factory, &scenes, &stages, nullptr, &level);
  cases.Initialize();
  CasesSystemPersistentData fresh;
  // A record with nothing in it makes the system start a new case, which is the one changed and
  // saved below.
  cases.LoadPersistentData(&fresh);
  ASSERT_NE(cases.CurrentCase(), nullptr);
  cases.CurrentCase()->SetCaseShown();
  // One of the three dna clues is delivered, so the saved stage must show 2 needed and 2 left
  // beside an initial amount of 3.
  static_cast<CaseController*>(cases.CurrentCase())->CurrentStageController()->MutableModel().DeliverClue("dna");
  core::json::WriteContext ctx;
  const std::string text = core::json::WriteValue(cases.GeneratePersistentData(), ctx).dump();
  // The text holds the id and progress of the case but not its definition, so loading depends on
  // the repository still having a record with that id. Scenes are saved by their own ids, such as
  // "A#0", not by the ids in the definition.
  EXPECT_EQ(text,
            R"({"stageRewards":null,"currentCase":{"id":"C","isShown":true,"currentStageIndex":0,)"
            R"("currentStage":{"neededClues":{"dna":2},"initialNeedAmount":3,"cluesLeft":2},)"
            R"("currentScenes":["A#0","B#1"]},"caseRewards":null})");

  CasesSystemPersistentData saved;
  core::json::ReadText(text, saved);
  CasesSystem again(&factory, &scenes, &stages, nullptr, &level);
  // Empties the list so that index 0 below means the first restored scene and not the first scene
  // of the original case.
  scenes.made.clear();
  again.LoadPersistentData(&saved);
  ICaseController* c = again.CurrentCase();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Id(), "C");
  EXPECT_EQ(c->CurrentStage()->RemainingCluesOfType("dna"), 2);
  // One of three clues is done, so progress is (3 - 2) / 3. It needs the saved initial amount, as
  // the remaining count alone could not give it.
  EXPECT_FLOAT_EQ(again.CurrentStageProgress(), 1.0f / 3.0f);
  ASSERT_EQ(c->CurrentScenes().size(), 2u);
  // The restored scene keeps its saved id. Creating it from its static id would have numbered it
  // afresh.
  EXPECT_EQ(c->CurrentScenes()[1]->Id(), "B#1");
  EXPECT_TRUE(scenes.made[0]->shown);
  EXPECT_TRUE(scenes.made[0]->added.empty());  // nothing spread again
}

// Covers two ways to have no usable case: a null record, and a record whose case id has no match
// in the repository. Both must end with a playable case that is waiting to be shown, and only the
// second is checked for a log message.
TEST_F(CaseWorld, NoRecordAndAnUnknownSavedCaseBothStartANewCase) {
  repository.Add(Case("C", R"({"valid_levels_range":[1,3],"scenes":["A"],"stages":[
      {"clues":[{"clue":"dna","min_amount":1,"max_amount":1,"target_scenes":[0]}]}]})"));
  CasesSystem fresh(&factory, &scenes, &stages, nullptr, nullptr);
  fresh.LoadPersistentData(nullptr);
  ASSERT_NE(fresh.CurrentCase(), nullptr);
  EXPECT_EQ(fresh.CurrentCase()->Id(), "C");
  EXPECT_TRUE(fresh.HasPendingShowNewCase());

  CasesSystem cases(&factory, &scenes, &stages, nullptr, nullptr);
  CasesSystemPersistentData saved;
  core::json::ReadText(R"({"currentCase":{"id":"GONE","isShown":false,"currentStageIndex":0,
                           "currentStage":{"neededClues":{},"initialNeedAmount":0,"cluesLeft":0},"currentScenes":[]}})",
                       saved);
  engine::LogCapture log;
  cases.LoadPersistentData(&saved);
  EXPECT_TRUE(log.Contains("The saved case GONE is not in the game data"));
  ASSERT_NE(cases.CurrentCase(), nullptr);
  EXPECT_EQ(cases.CurrentCase()->Id(), "C");
}

// Only the oldest reward of each queue counts toward the next level, and exactly enough
// experience is enough.
TEST_F(CaseWorld, TheCaseLevelLooksAheadByTheOldestQueuedRewards) {
  struct Row {
    std::vector<int32_t> stageRewards, caseRewards;
    int32_t expected;
  };
  // With 30 experience left at level 4, 20 + 10 reaches 30 and gives 5, while 29 gives 4. In the
  // row with 20 and 50, counting both would give 70 and level 5, but the 50 is queued behind the
  // 20 and is ignored.
  const Row rows[] = {
      {{20}, {10}, 5}, {{20}, {}, 4}, {{20, 50}, {}, 4}, {{}, {30}, 5}, {{}, {}, 4}, {{29}, {}, 4},
  };
  for (const Row& row : rows) {
    CasesSystemPersistentData record;
    // The queues are optional in the record, so each one must be created before anything is pushed
    // into it.
    record.stageRewards.emplace();
    for (int32_t xp : row.stageRewards) record.stageRewards->push_back({0, 3, xp});
    record.caseRewards.emplace();
    for (int32_t xp : row.caseRewards) record.caseRewards->push_back({"C", xp});
    FixedLevel player;
    player.level = 4;
    player.left = 30;
    // There is no case factory here, so the system serves only as a holder of the loaded reward
    // queues, which the level service then reads.
    CasesSystem cases(nullptr, &scenes, &stages, nullptr, nullptr);
    cases.LoadPersistentData(&record);
    CaseLevelService level(&player, &cases);
    EXPECT_EQ(level.GetCaseLevel(), row.expected) << row.stageRewards.size() << " " << row.caseRewards.size();
  }
  CaseLevelService nobody(nullptr, nullptr);
  // Without a player level system the answer falls back to level 1.
  EXPECT_EQ(nobody.GetCaseLevel(), 1);
}

// The record keeps queued rewards in order across a save, and empty queues are written as null.
TEST_F(CaseWorld, QueuedRewardsRoundTripOldestFirst) {
  CasesSystemPersistentData record;
  core::json::ReadText(R"({"stageRewards":[{"stageNumber":0,"totalStages":3,"experience":20},)"
                       R"({"stageNumber":1,"totalStages":3,"experience":25}],"currentCase":null,)"
                       R"("caseRewards":[{"caseId":"C","experience":90}]})",
                       record);
  CasesSystem cases(nullptr, &scenes, &stages, nullptr, nullptr);
  cases.LoadPersistentData(&record);
  core::json::WriteContext ctx;
  EXPECT_EQ(core::json::WriteValue(cases.GeneratePersistentData(), ctx).dump(),
            R"({"stageRewards":[{"stageNumber":0,"totalStages":3,"experience":20},)"
            R"({"stageNumber":1,"totalStages":3,"experience":25}],"currentCase":null,)"
            R"("caseRewards":[{"caseId":"C","experience":90}]})");
  // Passing false only looks at the oldest reward and true also removes it, so 20 is read twice
  // before 25 appears.
  EXPECT_EQ(cases.GetCaseStageReward(false)->Experience(), 20);
  EXPECT_EQ(cases.GetCaseStageReward(true)->Experience(), 20);
  EXPECT_EQ(cases.GetCaseStageReward(true)->Experience(), 25);
  EXPECT_EQ(cases.GetCaseCompletionReward(true)->CaseId(), "C");
  core::json::WriteContext again;
  EXPECT_EQ(core::json::WriteValue(cases.GeneratePersistentData(), again).dump(),
            R"({"stageRewards":null,"currentCase":null,"caseRewards":null})");
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::cases
