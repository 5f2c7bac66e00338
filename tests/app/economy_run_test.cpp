// Spins, VIPs and the time away in the built game, against its embedded game server.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "devtools/Shortcuts.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

// The free spin claimed on the server and a zone built by the developer's keys:
// EditorShortcutsRun.F8ClaimsTheFreeSpinOnTheServerAndF7BuildsAZoneAsTheBuildButtonWould.
TEST(EconomyRun, TheMoneyVipComesOnItsScheduleAndNoShortcutPlaysForTheHeadlessPlayer) {
  ASSERT_TRUE(zentaro::vexmoor::devtools::DeveloperBuild()) << "the test build is a developer build, as the game is";
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --seconds 300 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A headless run plays as a player: the developer shortcuts wait for a developer's key.
  EXPECT_EQ(run.output.find("#Shortcuts# "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("/index.php/Spin/Launch"), std::string::npos) << "nothing claims the free spin\n" << run.output;

  // VIP_MONEY waits 45 s and one of 60, 90, 120 or 180 s.
  std::smatch comes;
  ASSERT_TRUE(std::regex_search(run.output, comes, std::regex("#Vips# VIP_MONEY comes in (\\d+) s"))) << run.output;
  const int delay = std::stoi(comes[1]);
  EXPECT_TRUE(delay == 105 || delay == 135 || delay == 165 || delay == 225) << delay;
  EXPECT_NE(run.output.find("#Vips# VIP_MONEY is available"), std::string::npos) << run.output;
}

TEST(EconomyRun, TimeAwayIsNotCreditedWhileTheFirstTutorialIsNotDone) {
  vexmoor_testing::TempDir data;
  GameRun first = RunGame("--headless --seconds 3 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(first.output.find("#Tutorials# TUTORIAL1-FINISH"), std::string::npos) << first.output;
  GameRun second = RunGame("--headless --seconds 2 --server-clock-offset 1200 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("#Tutorials# TUTORIAL1-START"), std::string::npos) << "it starts again\n" << second.output;
  EXPECT_EQ(second.output.find("#Away# "), std::string::npos) << second.output;
}

TEST(EconomyRun, ASecondStartTwentyMinutesLaterCreditsTheAwayEarnings) {
  vexmoor_testing::TempDir data;
  // Long enough for the first tutorial, which the time away waits on.
  GameRun first = RunGame("--headless --seconds 60 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_NE(first.output.find("#Tutorials# TUTORIAL1-FINISH"), std::string::npos) << first.output;
  EXPECT_EQ(first.output.find("#Away# "), std::string::npos) << "a new game has no time away\n" << first.output;

  GameRun second = RunGame("--headless --seconds 2 --server-clock-offset 1200 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  std::smatch away;
  ASSERT_TRUE(std::regex_search(second.output, away, std::regex("#Away# (\\d+) s away \\((\\d+) s count\\): money ([^,]+),")))
      << second.output;
  const int seconds = std::stoi(away[1]);
  EXPECT_GE(seconds, 1200);
  EXPECT_LT(seconds, 1200 + 120);
  EXPECT_NE(away[3], "0") << "the labs earned while the player was away";
  EXPECT_NE(second.output.find("#Away# Credited the welcome-back money and experience"), std::string::npos) << second.output;
}

}  // namespace
