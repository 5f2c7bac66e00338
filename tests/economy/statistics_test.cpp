/*
 * Exercises named counters from the raw maps up to the game's use cases. The system keeps int,
 * float and double values apart and exchanges them with the store's record on Save and Initialize.
 * The game layer adds raise-only writes, and the use cases build the names.
 */
#include <gtest/gtest.h>

#include "economy/statistics/Statistics.h"
#include "kernel/json/Json.h"

namespace zentaro::vexmoor::economy::statistics {
namespace {

struct StatisticsTest : ::testing::Test {
  StatisticsPersistentDataService store;
  VexmoorStatisticsEventsListener listener;
  StatisticsSystem system{&store, &listener};
  VexmoorStatisticsSystem game{&system};
  void SetUp() override { system.Initialize(); }
};

TEST_F(StatisticsTest, AddsAccumulateAndAbsentNamesReadZero) {
  system.AddDouble("X", 2.5);
  EXPECT_DOUBLE_EQ(system.GetDouble("X"), 2.5);
  system.AddDouble("X", 2.5);
  EXPECT_DOUBLE_EQ(system.GetDouble("X"), 5);
  EXPECT_EQ(system.GetInt("X"), 0);  // each map is its own
  system.SetFloat("F", 1);
  // Setting replaces: two writes of 1 read 1, where adding would give 2.
  system.SetFloat("F", 1);
  EXPECT_FLOAT_EQ(system.GetFloat("F"), 1);
}

TEST_F(StatisticsTest, MaxOperationsOnlyRaise) {
  game.SetInt("X", 3);
  game.MaxInt("X", 3);
  EXPECT_EQ(game.GetInt("X"), 3);
  game.MaxInt("X", 4);
  EXPECT_EQ(game.GetInt("X"), 4);
  // An absent name counts as 0, so -1 does not raise it.
  game.MaxFloat("Y", -1);
  EXPECT_FLOAT_EQ(game.GetFloat("Y"), 0);
}

TEST_F(StatisticsTest, ASavedRecordComesBackAfterARestartAndReplacesWhatWasWrittenBefore) {
  system.AddInt("VIP_MONEY", 2);
  system.AddDouble("ACUMULATED_MONEY", 100);
  // Only after this does the store's record hold the values; the text below is made from that
  // record.
  system.Save();
  const std::string text = [&] { core::json::WriteContext ctx; return core::json::WriteValue(store.Record(), ctx).dump(); }();
  EXPECT_NE(text.find("\"intValues\""), std::string::npos);
  EXPECT_NE(text.find("\"doubleValues\""), std::string::npos);
  EXPECT_NE(text.find("\"floatValues\""), std::string::npos);

  StatisticsPersistentDataService restarted;
  StatisticsSaveModel loaded;
  // Has no floatValues, as a save may lack a map: the rest must load and floats read 0.
  core::json::ReadText(R"({"intValues": {"VIP_MONEY": 2}, "doubleValues": {"ACUMULATED_MONEY": 100}})", loaded);
  restarted.SetRecord(loaded);
  StatisticsSystem again{&restarted, &listener};
  again.AddDouble("ACUMULATED_MONEY", 100);  // a start-up write before the statistics start
  // Starting takes over the stored record, so the earlier write is dropped: the result is 100, not
  // 200.
  again.Initialize();
  EXPECT_EQ(again.GetInt("VIP_MONEY"), 2);
  EXPECT_DOUBLE_EQ(again.GetDouble("ACUMULATED_MONEY"), 100);
  EXPECT_FLOAT_EQ(again.GetFloat("anything"), 0);
}

TEST_F(StatisticsTest, UseCasesWriteTheirNames) {
  StatisticsUseCases useCases(&game);
  useCases.IncrementClaimedVIP("VIP_MONEY", 1);
  useCases.IncrementZoneImprovements("LAB_1", 2);
  useCases.SetInvestigation("CASE_01");
  useCases.MaxParkingIncome("Z", 12.9);
  // Far outside the int range, where a plain cast is undefined; the stored value stops at
  // INT32_MAX.
  useCases.MaxParkingIncome("Z", 1e300);
  EXPECT_EQ(game.GetInt("VIP_MONEY"), 1);
  EXPECT_EQ(game.GetInt("ZONE_IMPROVEMENTS_LAB_1"), 2);
  // Set to 1 as a mark, whereas the two increments above it add the given amount.
  EXPECT_EQ(game.GetInt("INVESTIGATION_CASE_01"), 1);
  EXPECT_EQ(game.GetInt("Z_INCOME"), INT32_MAX);
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::statistics
