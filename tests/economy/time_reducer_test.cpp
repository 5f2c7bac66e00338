/*
 * Plays through the shortening of a running build by watching videos. The time left picks a tier,
 * and the tier gives the seconds taken off, the cooldown and the number of ads allowed. A cooldown
 * runs as a timed job, so time passes when the jobs or the system are ticked, and the ads used are
 * counted per progress id. The events fake lists starts and finishes in order.
 */
#include <gtest/gtest.h>

#include "economy/timereducer/ProgressTimeReducer.h"
#include "tests/support/LogLines.h"

namespace zentaro::vexmoor::timereducer {
namespace {

struct Tiers final : IProgressTimeReductionTierRepository {
  std::vector<std::unique_ptr<IProgressTimeReductionTierStaticModel>> GetAllReductionTiers() override {
    std::vector<std::unique_ptr<IProgressTimeReductionTierStaticModel>> all;
    // Range start and end in seconds, seconds taken off, cooldown in seconds, ads allowed. A time
    // of 3000 falls in the second tier: 900 off, 60 of cooldown, 3 ads.
    all.push_back(std::make_unique<ProgressTimeReductionTierStaticModel>(0, 600, 120, 30, 1));
    all.push_back(std::make_unique<ProgressTimeReductionTierStaticModel>(600, 3600, 900, 60, 3));
    return all;
  }
};

struct Events final : IProgressTimeReducerEventsEmitter {
  std::vector<std::string> log;
  void OnCooldownStarted(const std::string& id) override { log.push_back("started " + id); }
  void OnCooldownFinished(const std::string& id) override { log.push_back("finished " + id); }
};

class ReducerTest : public ::testing::Test {
 protected:
  void SetUp() override { system.Initialize(); }
  // Each member is handed to a later one by address or reference, so this order has to stay.
  Tiers tiers;
  ProgressTimeReducerConfigProvider config{&tiers};
  ::zentaro::timedjobs::TimedJobModelDefaultFactory models;
  ::zentaro::timedjobs::TimedJobControllerDefaultFactory controllers;
  ::zentaro::timedjobs::TimedJobsSystem jobs{models, controllers};
  Events events;
  ProgressTimeReducerSystem system{&config, &jobs, &events};
};

TEST_F(ReducerTest, AVideoStartsItsTiersCooldownAndCountsAgainstItsLimit) {
  EXPECT_EQ(system.GetReductionTime(3000), 900);
  system.StartCooldown("LAB_DNA_2", 3000);
  EXPECT_EQ(system.GetRemainingCooldown("LAB_DNA_2"), 60);
  EXPECT_EQ(system.GetAdsLimit(3000) - system.GetRemainingAds("LAB_DNA_2", 3000), 1) << "1/3";
  EXPECT_EQ(system.GetRemainingAds("LAB_DNA_3", 3000), 3) << "each progress id counts its own";

  // The cooldown counts down with the game's timed jobs, in whole seconds rounded up.
  jobs.Tick(0.5f);
  // 59.5 seconds are left and read as 60; after 10 more, 49.5 read as 50.
  EXPECT_EQ(system.GetRemainingCooldown("LAB_DNA_2"), 60);
  jobs.Tick(10.0f);
  EXPECT_EQ(system.GetRemainingCooldown("LAB_DNA_2"), 50);
  // 50 seconds cover the remaining 49.5; the overshoot must give 0 and a single "finished".
  for (int i = 0; i < 50; ++i) jobs.Tick(1.0f);
  EXPECT_EQ(system.GetRemainingCooldown("LAB_DNA_2"), 0);
  EXPECT_EQ(events.log, (std::vector<std::string>{"started LAB_DNA_2", "finished LAB_DNA_2"}));

  // Two more videos, and the build is down in the first tier: 1 - 3 ads left.
  system.StartCooldown("LAB_DNA_2", 2100);
  // Runs out the 60 second cooldown; without it the next start would be refused and not counted.
  // The times passed follow the build: 3000 - 900 = 2100, 2100 - 900 = 1200, 1200 - 900 = 300.
  system.SimulationTick(60.0f);
  system.StartCooldown("LAB_DNA_2", 1200);
  system.SimulationTick(60.0f);
  EXPECT_EQ(system.GetRemainingAds("LAB_DNA_2", 300), -2);
  // The screens read none left (all of the tier's one used), never fewer.
  EXPECT_EQ(RemainingAdsForScreens(system, "LAB_DNA_2", 300), 0);
  EXPECT_EQ(system.GetAdsLimit(300) - RemainingAdsForScreens(system, "LAB_DNA_2", 300), 1) << "1/1, not 3/1";
  // The saved count is the true 3, not the figure trimmed for the screens.
  EXPECT_EQ(system.GeneratePersistentData().cooldownsPerProgress.at("LAB_DNA_2"), 3);
}

TEST_F(ReducerTest, ARunningCooldownAnExhaustedLimitOrATimeOutsideTheTiersStartsNothing) {
  ::vexmoor::testing::LogLines logs;
  system.StartCooldown("OFFICE_1", 100);
  system.StartCooldown("OFFICE_1", 100);
  EXPECT_EQ(logs.Count("#TimeReducer# Trying to start alredy started cooldown with id OFFICE_1"), 1);
  // Ends the first tier's 30 second cooldown, so the next refusal comes from the limit of 1 ad and
  // not from a running cooldown.
  for (int i = 0; i < 30; ++i) jobs.Tick(1.0f);
  system.StartCooldown("OFFICE_1", 100);
  EXPECT_EQ(logs.Count("#TimeReducer# Trying to start a cooldown with a progressId that has no more ads available"), 1);
  // One start and one finish: the two refused calls send no event.
  EXPECT_EQ(events.log.size(), 2u);

  EXPECT_EQ(system.GetAdsLimit(5000), 0);
  EXPECT_EQ(system.GetReductionTime(5000), 0);
  // The two messages differ by one word and are counted apart. Both counts come before the start
  // below, so nothing logged there can enter them.
  EXPECT_EQ(logs.Count("#TimeReducer# Reduction time range 5000 not found"), 1);
  EXPECT_EQ(logs.Count("#TimeReducer# Reduction time range for 5000 not found"), 1);
  system.StartCooldown("WS_1", 5000);
  EXPECT_EQ(system.GetRemainingCooldown("WS_1"), 0);
}

TEST_F(ReducerTest, ASavedCooldownLoadsUnlessItHadRunOutAndNothingOutlivesARestart) {
  ProgressTimeReducerPersistentData record;
  // 60 seconds long with 20 already passed leaves 40. B_1 has used all of its 60 and reads as no
  // cooldown.
  record.cooldowns["A_1"] = {60, 20, 1};
  record.cooldowns["B_1"] = {60, 60, 1};
  record.cooldownsPerProgress["A_1"] = 2;
  system.LoadPersistentData(record);
  EXPECT_EQ(system.GetRemainingCooldown("A_1"), 40);
  EXPECT_EQ(system.GetRemainingCooldown("B_1"), 0);
  // 1000 lies in the second tier: 3 allowed, 2 used according to the record.
  EXPECT_EQ(system.GetRemainingAds("A_1", 1000), 1);
  // A dispose and a new start clear the counts, so all 3 ads are back until a record is loaded.
  system.Dispose();
  system.Initialize();
  EXPECT_EQ(system.GetRemainingAds("A_1", 1000), 3);
}

}  // namespace
}  // namespace zentaro::vexmoor::timereducer
