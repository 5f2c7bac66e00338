/*
 * Feeds experience into the level system and checks the level, the leftover, the pending prizes
 * and the events sent out. The level data is real JSON read into the game model, while the UI,
 * analytics, zones and quests are fakes. UI and zones calls land in one shared list, so their
 * order relative to each other can be checked. Most cases first load a saved state, then add
 * experience, since loading by itself raises no level.
 */
#include <gtest/gtest.h>

#include "economy/playerlevel/PlayerLevel.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "tests/economy/EconomyFakes.h"
#include "zones/game/domain/Primary.h"

namespace zentaro::vexmoor::economy::playerlevel {
namespace {

struct ZonesListener : zones::domain::IZonesEventsListener {
  // Writes into the list it is given, here the UI's own, so that the two receivers' calls appear
  // in the order they were made.
  explicit ZonesListener(std::vector<std::string>& calls) : calls(calls) {}
  void OnClueDelivered(const std::string&, int) override {}
  void OnStageStarted(const zones::domain::StageClues&) override {}
  void OnStageClosed() override {}
  void OnPlayerLevelGained(int level) override { calls.push_back("zones level " + std::to_string(level)); }
  std::vector<std::string>& calls;
};

// Answers each claim with the outcome set beforehand.
struct Quests : Secondary::IQuestsSystem {
  // Calls back before returning, so a test can check the outcome on the line after the claim.
  void ClaimFirstQuestUnclaimedFromGroup(const std::string& group, Secondary::IQuestsClaimEventsListener* l) override {
    groups.push_back(group);
    if (succeed) l->OnClaimQuestSuccess("Q", nullptr);
    else l->OnClaimQuestError();
  }
  bool succeed = true;
  std::vector<std::string> groups;
};

class PlayerLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::models::RegisterModelTypes();
    // Levels 1..4 need 100, 50, 400, 30; level 4 is the last.
    core::data::GameDataDocument document{&model};
    // Requirements are per level, not running totals: reaching level 3 from nothing takes 100 + 50
    // = 150. The fatal assert stops the setup if the JSON is refused, and the test body is then
    // not run.
    ASSERT_TRUE(model.Set(core::json::Ref(document), R"({"gameData":{"playerLevel":{
      "LEVEL_1":{"id":"LEVEL_1","experience":100,"zones_unlocked":["OFFICE"],"levels_unlocked":[1]},
      "LEVEL_2":{"id":"LEVEL_2","experience":50},
      "LEVEL_3":{"id":"LEVEL_3","experience":400},
      "LEVEL_4":{"id":"LEVEL_4","experience":30}}}})"));
    system.Initialize();
  }

  // Jumps straight to a state, including ones that play could not reach, such as more experience
  // than the level needs.
  void Load(int32_t level, int32_t experience, int32_t prizes) {
    PlayerLevelSystemPersistentData record;
    record.level = level;
    record.experience = experience;
    record.prizes = prizes;
    system.LoadPersistentData(&record);
  }

  // The order matters: the model takes json and prefs, the zones listener takes a reference to the
  // list inside ui, and the system comes last because it points to the services above it.
  core::json::JsonSystem json;
  engine::MemoryPreferences prefs;
  game::models::VexmoorGameStaticModel model{json, prefs, nullptr};
  testing::RecordedUI ui;
  testing::RecordedAnalytics analytics;
  ZonesListener zonesListener{ui.calls};
  Quests quests;
  MaxLevelService maxLevel{&model};
  PlayerLevelControllerFactory factory{&model};
  PlayerLevelPrizeService prizes{&quests};
  // The same ui object fills two roles, so both kinds of call end up in its list.
  PlayerLevelEventsEmitter emitter{&ui, &zonesListener, &ui, &analytics};
  PlayerLevelSystem system{&factory, &maxLevel, &prizes, &emitter};
};

TEST_F(PlayerLevelTest, ASurplusCarriesIntoTheNextLevelWithAPendingPrize) {
  Load(1, 90, 0);
  // 90 + 30 = 120 against a requirement of 100: level 2 starts with the 20 left over.
  system.AddExperience(30);
  EXPECT_EQ(system.CurrentLevel(), 2);
  EXPECT_EQ(system.CurrentPlayerLevelController()->Model().Experience(), 20);
  EXPECT_TRUE(system.HasPrizesToGive());
  EXPECT_EQ(system.GetPlayerLevelPrizeToGive(), 2);
  // The first entry is the amount added, not the new total. The surplus is then added as an amount
  // of its own, after the level events, which gives the closing "experience 20".
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"experience 30", "level 2", "zones level 2", "alerts",
                                                "experience 20"}));
  ASSERT_EQ(analytics.designs.size(), 1u);
  EXPECT_EQ(analytics.designs[0].Name, "LEVEL_2");
  // 20 of the 50 that level 2 needs is 0.4, which leaves 30.
  EXPECT_FLOAT_EQ(system.GetCurrentProgress(), 0.4f);
  EXPECT_EQ(system.ExperienceLeftForNextLevel(), 30);
}

TEST_F(PlayerLevelTest, OneLargeAmountRaisesSeveralLevelsEachWithItsOwnEvents) {
  system.AddExperience(160);  // 100 for level 1, 50 for level 2, 10 into level 3
  EXPECT_EQ(system.CurrentLevel(), 3);
  EXPECT_EQ(system.CurrentPlayerLevelController()->Model().Experience(), 10);
  // One prize waits for each level gained, here for levels 2 and 3.
  EXPECT_EQ(system.GeneratePersistentData().prizes, 2);
  // Every round announces what is still to be placed: 160, then 160 - 100 = 60, then 60 - 50 = 10.
  // Zones hear of level 2 before level 3 is reached.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"experience 160", "level 2", "zones level 2", "alerts",
                                                "experience 60", "level 3", "zones level 3", "alerts",
                                                "experience 10"}));
}

TEST_F(PlayerLevelTest, TheLastLevelCountsUpToItsRequirementAndThenDropsExperience) {
  Load(4, 20, 0);
  EXPECT_TRUE(system.IsAtMaxLevel());
  system.AddExperience(25);  // passes the requirement, no level beyond
  EXPECT_EQ(system.CurrentLevel(), 4);
  // The total is not cut to the requirement of 30; it is the progress that is capped at 1.
  EXPECT_EQ(system.CurrentPlayerLevelController()->Model().Experience(), 45);
  EXPECT_FLOAT_EQ(system.GetCurrentProgress(), 1.0f);
  ui.calls.clear();
  // Now that 45 is past the requirement, further experience changes nothing and sends no event,
  // not even "experience 5".
  system.AddExperience(5);
  EXPECT_EQ(system.CurrentPlayerLevelController()->Model().Experience(), 45);
  EXPECT_TRUE(ui.calls.empty());
}

TEST_F(PlayerLevelTest, ASavedLevelBeyondTheDataNeverLevelsUpWithoutEnd) {
  engine::LogCapture log;
  // Level 9 is kept as loaded although the data ends at 4. A missing requirement taken as 0 would
  // be met by any amount, and the level would rise again and again.
  Load(9, 0, 0);
  EXPECT_TRUE(log.Contains("Couldn't find GamePlayerLevelStaticModel for key LEVEL_9"));
  system.AddExperience(10);
  EXPECT_EQ(system.CurrentLevel(), 9);
  EXPECT_FLOAT_EQ(system.GetCurrentProgress(), 1.0f);
}

TEST_F(PlayerLevelTest, LoadingRunsNoLevelUpUntilExperienceIsAdded) {
  // 500 is already over the 400 of level 3, but loading leaves it alone and stays silent.
  Load(3, 500, 1);
  EXPECT_EQ(system.CurrentLevel(), 3);
  EXPECT_TRUE(ui.calls.empty());
  system.AddExperience(10);  // 510 of 400: the 110 left goes into level 4
  EXPECT_EQ(system.CurrentLevel(), 4);
  // 110 exceeds the 30 of level 4, but it stays there, as no level follows.
  EXPECT_EQ(system.CurrentPlayerLevelController()->Model().Experience(), 110);
  EXPECT_EQ(system.GeneratePersistentData().prizes, 2);
  // A null record leaves the present state in place instead of resetting it.
  system.LoadPersistentData(nullptr);
  EXPECT_EQ(system.CurrentLevel(), 4);
}

TEST_F(PlayerLevelTest, PrizesAreClaimedOldestFirstAndCountDownOnlyOnSuccess) {
  int successes = 0, errors = 0;
  auto onSuccess = [&](const quests::QuestClaimCallData*) { ++successes; };
  auto onError = [&] { ++errors; };
  // With no prize pending, neither callback runs and the quests are not asked.
  system.TryToGivePrize(onSuccess, onError);
  EXPECT_EQ(successes + errors, 0);
  EXPECT_TRUE(quests.groups.empty());

  Load(7, 0, 3);
  // The oldest pending prize is level - prizes + 1: 7 - 3 + 1 = 5. After one successful claim two
  // are left, and 7 - 2 + 1 = 6.
  EXPECT_EQ(system.GetPlayerLevelPrizeToGive(), 5);
  quests.succeed = false;
  system.TryToGivePrize(onSuccess, onError);
  EXPECT_EQ(errors, 1);
  // A failed claim keeps its prize, so the next try is for level 5 again.
  EXPECT_EQ(system.GetPlayerLevelPrizeToGive(), 5);
  quests.succeed = true;
  system.TryToGivePrize(onSuccess, onError);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(system.GetPlayerLevelPrizeToGive(), 6);
  // Both tries ask for the same group; the level of the prize is not passed to the quests.
  EXPECT_EQ(quests.groups, (std::vector<std::string>{"PLAYER_LEVEL", "PLAYER_LEVEL"}));

  PlayerLevelPrizeService noQuests{nullptr};
  // Without a quests system the caller still gets an answer, through the error callback.
  noQuests.GivePlayerLevelPrize(onSuccess, onError);
  EXPECT_EQ(errors, 2);
}

TEST_F(PlayerLevelTest, TheRecordRoundTripsAndANewGameIsLevelOne) {
  EXPECT_EQ(system.CurrentLevel(), 1);
  PlayerLevelPersistenceSystem persistence{&system};
  PlayerLevelSystemPersistentData fresh = persistence.GenerateDefaultPersistentData();
  EXPECT_EQ(fresh.level, 1);
  EXPECT_EQ(fresh.experience, 0);
  EXPECT_EQ(fresh.prizes, 0);
  Load(2, 30, 1);
  std::string text;
  PlayerLevelSystemPersistentData saved = persistence.GeneratePersistentData();
  ASSERT_TRUE(json.Serialize(core::json::Ref(saved), text));
  // Compared as exact text, so a renamed or added key in the save format fails here.
  EXPECT_EQ(text, R"({"level":2,"experience":30,"prizes":1})");
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::playerlevel
