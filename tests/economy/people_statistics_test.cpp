// The people's visual counters live among the player's statistics, so they survive a restart.
#include <gtest/gtest.h>

#include "economy/statistics/PeopleStatistics.h"

namespace zentaro::vexmoor::economy::statistics {
namespace {

TEST(PeopleStatisticsTest, TheVisualCounterIsAStatisticOfThePlayer) {
  StatisticsPersistentDataService store;
  VexmoorStatisticsEventsListener listener;
  StatisticsSystem system{&store, &listener};
  system.Initialize();
  PeopleStatisticsService adapter{&system};
  people::PeopleVisualsSettings settings;
  // The last number is how many visuals there are: suffixes run from 1 to 3 and then start again
  // at 1.
  settings.visualSettings.push_back({people::eVexmoorPeopleType::DETECTIVE, "People/Visuals", "detective", 3});
  // A draw goes through the adapter into the statistics system, which is why the test can read the
  // last suffix there by name.
  people::VexmoorPeopleVisualPrefabsService visuals{settings, nullptr, &adapter};
  std::vector<int> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(visuals.SelectPrefabSuffix(people::eVexmoorPeopleType::DETECTIVE));
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(system.GetInt("DETECTIVE_LAST_VISUAL"), 1);

  // Changing the statistic behind the service's back must steer the next draw: after 2 comes 3. A
  // counter cached in the service would give 2 here, following the last drawn 1.
  system.SetInt("DETECTIVE_LAST_VISUAL", 2);  // as loaded from a save
  EXPECT_EQ(visuals.SelectPrefabSuffix(people::eVexmoorPeopleType::DETECTIVE), 3);
  EXPECT_EQ(PeopleStatisticsService(nullptr).GetInt("DETECTIVE_LAST_VISUAL"), 0) << "no statistics: nothing kept";
}

}  // namespace
}  // namespace zentaro::vexmoor::economy::statistics
