/*
 * Checks that a gem price is read off a piecewise-linear curve of paired time and gem lists, held
 * at the end values outside the curve and rounded half to even.
 */
#include <gtest/gtest.h>

#include "economy/timetogems/TimeToGems.h"

namespace zentaro::vexmoor::timetogems {
namespace {

TEST(TimeToGemsSystemTest, ThePriceFollowsTheCurveAndRoundsHalvesToEven) {
  struct Case {
    float time;
    int gems;
  };
  TimeToGemsSystem three({{60, 3600, 86400}, {1, 20, 200}});
  // 1830 lies halfway from 60 to 3600, so 1 + 19 / 2 = 10.5 goes to 10, while 1831 gives about
  // 10.505 and goes to 11.
  for (const Case c : {Case{30, 1}, Case{60, 1}, Case{3600, 20}, Case{100000, 200}, Case{1830, 10}, Case{1831, 11},
                       Case{50000, 121}, Case{86400, 200}})
    EXPECT_EQ(three.GetGemsCost(c.time), c.gems) << c.time;

  TimeToGemsSystem two({{0, 10}, {0, 5}});
  for (const Case c : {Case{1, 0}, Case{3, 2}, Case{5, 2}, Case{7, 4}, Case{0, 0}, Case{-5, 0}})
    EXPECT_EQ(two.GetGemsCost(c.time), c.gems) << c.time;

  TimeToGemsSystem one({{100}, {7}});
  EXPECT_EQ(one.GetGemsCost(5), 7);
  EXPECT_EQ(one.GetGemsCost(500), 7);
  // No points: nothing to price with, rather than reading past the lists.
  TimeToGemsSystem none({{}, {}});
  EXPECT_EQ(none.GetGemsCost(5), 0);
}

}  // namespace
}  // namespace zentaro::vexmoor::timetogems
