/*
 * Polls a status line at chosen game times through a counting source of figures, then formats a
 * full set directly, to fix when a line comes and its exact text.
 */
#include "app/StatusLine.h"

#include <gtest/gtest.h>

namespace vexmoor::app {
namespace {

TEST(StatusLine, OneLinePerTenSecondsOfGameTimeWithMissingFiguresAsDashes) {
  int reads = 0;
  StatusLine status([&](double seconds) {
    ++reads;
    StatusFigures f;
    f.gameSeconds = seconds;
    f.money = 1234.6;
    f.zonesBuilt = 3;
    f.zonesTotal = 17;
    return f;
  });
  EXPECT_EQ(status.Poll(9.99), "");
  EXPECT_EQ(status.Poll(10.0), "[00:10] money 1235 gems - zones 3/17 people - level - xp - cases -");
  EXPECT_EQ(status.Poll(15.0), "");
  // A long frame that jumps past two marks prints once.
  EXPECT_EQ(status.Poll(75.5).substr(0, 7), "[01:15]");
  EXPECT_EQ(status.Poll(79.0), "");
  // Five polls but two reads: the figures are gathered only when a line is due.
  EXPECT_EQ(reads, 2);
  StatusFigures all;
  all.gameSeconds = 3600;
  // A zero is a known figure and prints as 0, unlike one left unset.
  all.money = 0;
  all.gems = 25;
  all.zonesBuilt = 0;
  all.zonesTotal = 0;
  all.people = 4;
  all.level = 2;
  all.experience = 20;
  all.cases = "CASE_01 stage 2/3";
  // Minutes don't roll over into hours: 3600 s reads 60:00.
  EXPECT_EQ(FormatStatusLine(all), "[60:00] money 0 gems 25 zones 0/0 people 4 level 2 xp 20 cases CASE_01 stage 2/3");
}

}  // namespace
}  // namespace vexmoor::app
