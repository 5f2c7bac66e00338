/*
 * Checks that an id is a running counter joined to the server timestamp by an underscore, that ids
 * registered from an earlier run are stepped over, and that the module installers bind these
 * services.
 */
#include "game/root/DynamicIds.h"

#include <gtest/gtest.h>

namespace zentaro::vexmoor::game {
namespace {

struct FixedClock : ITimestampService {
  int64_t now = 1700000000;
  int64_t GetTimestamp() override { return now; }
};

TEST(DynamicIds, CounterThenTimestampAndNoRepeats) {
  FixedClock clock;
  DynamicIdsSystem ids(clock);
  EXPECT_EQ(ids.GetDynamicId(), "0_1700000000");
  EXPECT_EQ(ids.GetDynamicId(), "1_1700000000");
  clock.now = 1700000005;
  EXPECT_EQ(ids.GetDynamicId(), "2_1700000005");

  // A second run in the same server second, with the first run's ids loaded back.
  DynamicIdsSystem restarted(clock);
  // With 0 and 2 taken for this second, the fresh counter skips 0 and gives 1, then skips 2 and
  // gives 3.
  restarted.RegisterId("0_1700000005");
  restarted.RegisterId("2_1700000005");
  EXPECT_EQ(restarted.GetDynamicId(), "1_1700000005");
  EXPECT_EQ(restarted.GetDynamicId(), "3_1700000005");
}

TEST(DynamicIds, InstallersBindTheIdsAndTheSilentClock) {
  engine::DiContainer container;
  container.Install<DynamicIdsModuleInstaller>();
  container.Install<VexmoorTimeModuleInstaller>();
  auto* ids = container.Resolve<IDynamicIdsSystem>();
  ASSERT_NE(ids, nullptr);
  // Searching backwards from position 0 can match only at the start, so the prefix is checked
  // whatever the timestamp is.
  EXPECT_EQ(ids->GetDynamicId().rfind("0_", 0), 0u);
  auto* time = container.Resolve<ITimeService>();
  ASSERT_NE(time, nullptr);
  time->Tick(100.0f);
  time->AdvanceGameTime(60);
  EXPECT_EQ(time->RealTime(), 0);
  EXPECT_EQ(time->GameTime(), 0);
  EXPECT_EQ(time->ToReadableGameTime(5), "");
  container.Dispose();
}

}  // namespace
}  // namespace zentaro::vexmoor::game
