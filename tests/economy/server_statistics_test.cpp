/*
 * Reads and raises progress values that come from two places: a local warehouse filled by hand and
 * the server's records, reached through a lookup by id. Reads fall back to the caller's default,
 * while additions need an existing record and report failure otherwise.
 */
#include <gtest/gtest.h>

#include "economy/statistics/ServerStatistics.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::economy::statistics {
namespace {

// Hands out a pointer into the map, so a change made through it shows in held. Entries of a
// std::map keep their address when others are added.
struct Records : IStatisticRecords {
  StatisticsDynamicRecord* FindStatistic(const std::string& id) override {
    auto it = held.find(id);
    return it == held.end() ? nullptr : &it->second;
  }
  std::map<std::string, StatisticsDynamicRecord> held;
};

TEST(ServerStatisticsTest, ProgressReadsTheWarehouseThenTheServerRecordsElseTheDefault) {
  Records records;
  records.held["QUESTS"] = {"QUESTS", 3, "three"};
  ServerStatisticsSystem statistics(&records);
  statistics.AddToWarehouse(Statistic{{"LOCAL", 7, "seven"}});
  EXPECT_EQ(statistics.GetProgressValue("LOCAL", -1), 7);
  EXPECT_EQ(statistics.GetProgressValue("QUESTS", -1), 3);
  EXPECT_EQ(statistics.GetProgressMessage("QUESTS", "none"), "three");
  // The default is -1 so that a missing id can't be mistaken for a real 0.
  EXPECT_EQ(statistics.GetProgressValue("NOWHERE", -1), -1);
  EXPECT_EQ(statistics.GetProgressValueAsString("NOWHERE", "none"), "none");
}

TEST(ServerStatisticsTest, AddingProgressChangesTheRecordInPlaceAndRefusesUnknownIds) {
  Records records;
  records.held["QUESTS"] = {"QUESTS", 3, ""};
  ServerStatisticsSystem statistics(&records);
  EXPECT_TRUE(statistics.AddProgress("QUESTS", 2));
  EXPECT_TRUE(statistics.AddProgress("QUESTS", -5));  // a negative amount counts as 0
  // 3 + 2 + 0 = 5; the negative call still returned true, since the id was found.
  EXPECT_EQ(records.held["QUESTS"].int_value, 5);
  engine::LogCapture log;
  EXPECT_FALSE(statistics.AddProgress("NOWHERE", 1));
  EXPECT_TRUE(log.Contains("No statistic found with id NOWHERE"));
  // Without records every id is unknown, so the addition is refused.
  EXPECT_FALSE(ServerStatisticsSystem(nullptr).AddProgress("QUESTS", 1));
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::statistics
