// The popups in the built game, headless: nobody is at the screen, so the headless player taps
// what a player would (the first tutorial's targets, the start-up sale's close, the continues,
// the prize reveal, the login's retry) where it is drawn, and the game goes on.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

size_t Count(const std::string& output, const std::string& text) {
  size_t n = 0;
  for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
  return n;
}

// Position of `text` in `output` after `from`; npos when it is not there.
size_t After(const std::string& output, const std::string& text, size_t from) {
  return from == std::string::npos ? std::string::npos : output.find(text, from);
}

TEST(PopupsRun, TheFirstLevelUpsPrizeIsClaimedOverTheServerAndRevealsTheFirstInspectorWhoseTutorialFollows) {
  // Case 1 (3 stages and its completion) brings level 2 at about 250 s; the run leaves room for slower cases.
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --seconds 360 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The first level-up's tutorial explains the popup and points at its continue.
  size_t at = After(run.output, "#Tutorials# TUTORIAL1-FINISH", 0);
  at = After(run.output, "#UI# Element LevelUpPopup finished showing.", at);
  at = After(run.output, "#Tutorials# TUTORIAL4-START", at);
  at = After(run.output, "#UI# No player at the screen: pressed what the script points at, ContinueButton", at);
  // The popup's close ends the tutorial while the claim is under way.
  EXPECT_NE(After(run.output, "#Tutorials# TUTORIAL4-FINISH", at), std::string::npos) << run.output;
  at = After(run.output, "#Quests# Claiming quest PLAYER_LEVEL_2 of group PLAYER_LEVEL", at);
  at = After(run.output, "/index.php/Quests/Claim", at);
  at = After(run.output, "#Quests# Quest PLAYER_LEVEL_2 claimed", at);
  EXPECT_NE(at, std::string::npos) << "shown, its tutorial, continued, then claimed\n" << run.output;
  // The level's draw brings the first inspector, revealed card by card; with the reveal closed
  // and an inspector to place, the inspectors' tutorial starts.
  at = After(run.output, "#Gachas# TE_INSPECTOR_01: 2 tokens, level 1", at);
  at = After(run.output, "#UI# Element GachaMenu finished showing.", at);
  at = After(run.output, "#UI# No player at the screen: pressed the screen of GachaMenu", at);
  at = After(run.output, "#UI# Element GachaMenu finished hidding.", at);
  at = After(run.output, "#Tutorials# TUTORIAL7-START", at);
  at = After(run.output, "#Tutorials# TUTORIAL7-FINISH", at);
  EXPECT_NE(at, std::string::npos) << "the inspector, its reveal tapped through, then its tutorial\n" << run.output;
  // The bureau starts without its fingerprint lab: the first fingerprints' tutorial has the
  // player tap its plot, whose build screen's button puts the one builder to work on it.
  at = After(run.output, "#Tutorials# TUTORIAL5B-START", 0);
  at = After(run.output, "#UI# No player at the screen: pressed what the script points at, LAB_FINGERPRINT", at);
  at = After(run.output, "#UI# Element BuildZoneMenu finished showing.", at);
  at = After(run.output, "#Builders# A builder works on LAB_FINGERPRINT: builders 0/1", at);
  at = After(run.output, "#Tutorials# TUTORIAL5B-FINISH", at);
  EXPECT_NE(at, std::string::npos) << "the fingerprint lab built through its screen\n" << run.output;
  EXPECT_EQ(run.output.find("missing text"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("PlayerLevel quest has no gacha associated"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("No behaviour defined for zone"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" level 2 "), std::string::npos) << run.output;
}

TEST(PopupsRun, ASecondStartLongAfterShowsTheWelcomeBackPopupWhichCreditsTheAwayMoneyWhenContinued) {
  vexmoor_testing::TempDir data;
  // Long enough for the first tutorial, which the time away waits on.
  GameRun first = RunGame("--headless --seconds 60 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_NE(first.output.find("#Tutorials# TUTORIAL1-FINISH"), std::string::npos) << first.output;
  EXPECT_EQ(first.output.find("WelcomeBackMenu"), std::string::npos) << "a new game has no time away\n" << first.output;

  GameRun second = RunGame("--headless --seconds 5 --server-clock-offset 1200 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  size_t at = After(second.output, "#Away# ", 0);
  at = After(second.output, "#UI# Element WelcomeBackMenu finished showing.", at);
  at = After(second.output, "#UI# No player at the screen: pressed the continue of WelcomeBackMenu", at);
  at = After(second.output, "#Away# Credited the welcome-back money and experience", at);
  at = After(second.output, "#UI# Element MainMenu finished showing.", at);
  EXPECT_NE(at, std::string::npos) << "the popup, its continue, the credit, then the main menu\n" << second.output;
}

TEST(PopupsRun, TheHeadlessPlayerClosesTheStartUpSalePopupSoTheCasesCreditExperience) {
  vexmoor_testing::TempDir data;
  // The first start offers no sale: the first tutorial comes first.
  GameRun first = RunGame("--headless --seconds 60 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_NE(first.output.find("#Tutorials# TUTORIAL1-FINISH"), std::string::npos) << first.output;
  EXPECT_EQ(first.output.find("SaleMenu"), std::string::npos) << first.output;
  GameRun run = RunGame("--headless --seconds 90 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  size_t at = After(run.output, "#UI# Element SaleMenu finished showing.", 0);
  at = After(run.output, "#UI# No player at the screen: pressed the close of SaleMenu", at);
  at = After(run.output, "#UI# Element SaleMenu finished hidding.", at);
  EXPECT_NE(at, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("#Sales# Bought"), std::string::npos) << "closed, not bought\n" << run.output;
  // The stage rewards fly into the level once the main menu is back.
  EXPECT_EQ(run.LastLine().find(" xp 0 "), std::string::npos) << run.output;
}

TEST(PopupsRun, AFailedLoginIsRetriedAfterABackOffThatDoublesAndThePopupComesBackForEachFailure) {
  vexmoor_testing::TempDir data;
  // Nothing listens on the discard port: every login fails at once. 60 s of game time (the run
  // never plays, so it is counted in frames) and a failed run at its end. Each try's connection
  // is refused in real time while headless frames go by as fast as they can, so a loaded machine
  // spends some game time on every try: the fifth failure comes after 32 s and that time.
  GameRun run = RunGame("--headless --frames 3600 --server http://127.0.0.1:9/ --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the game never started playing"), std::string::npos) << run.output;
  // 2, 4, 8 and 16 s apart, not one a frame: a fifth retry would come 32 s after the fifth failure.
  const std::string retry = "#UI# No player at the screen: pressed the retry of LoginErrorPopup";
  const size_t retries = Count(run.output, retry);
  EXPECT_GE(retries, 2u) << run.output;
  EXPECT_LE(retries, 4u) << run.output;
  size_t at = 0;
  for (const char* wait : {" after 2 s\n", " after 4 s\n", " after 8 s\n", " after 16 s\n"}) {
    if ((at = After(run.output, retry, at)) == std::string::npos) break;
    EXPECT_EQ(run.output.compare(at + retry.size(), std::strlen(wait), wait), 0) << wait << run.output;
    at += retry.size();
  }
  // Every failed retry shows the popup again; the last retry's login may still be under way.
  const size_t shows = Count(run.output, "#UI# Element LoginErrorPopup finished showing.");
  EXPECT_TRUE(shows == retries || shows == retries + 1) << shows << " shows\n" << run.output;
}

}  // namespace
