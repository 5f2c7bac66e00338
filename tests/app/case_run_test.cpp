// The shipped game plays a case headless, through the real installers, scene data, machines
// and save: a stage completes and, once its popup is continued, its experience reaches the
// player level; and a game saved in the middle of a stage starts again with every detective in
// its phase.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

constexpr const char* kFirstStage = "#Cases# Stage 1/3 of case CASE_01 completed";

// The last status line's figure after `label`, or -1.
long Figure(const std::string& output, const std::string& label) {
  const std::regex pattern("\\] money .* " + label + " ([0-9]+) ");
  long last = -1;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
    last = std::stol((*it)[1]);
  return last;
}

// The first stage usually ends while a tutorial runs (the one on the first traces): its popup
// then waits for the main menu's next show, which only a player opening and closing a screen
// brings, and its experience waits with it. The session player plays as such a player, through
// taps where the controls are drawn.
TEST(CaseRun, TheFirstStageIsPlayedThroughAndItsExperienceReachesThePlayerLevel) {
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --session-player 7 --session-stays --frame-time 0.1 --seconds 300 --data-dir " +
                        Quoted(data.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("#Cases# Case CASE_01 started"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("#Cases# Clue "), std::string::npos) << run.output;
  const size_t stage = run.output.find(kFirstStage);
  ASSERT_NE(stage, std::string::npos) << run.output;
  EXPECT_GE(Figure(run.output, "stages"), 1) << run.output;
  EXPECT_NE(run.output.find("pressed the continue of StageCompletionMenu", stage), std::string::npos) << run.output;
  // The stage's experience is credited: a level gained or experience held.
  EXPECT_TRUE(Figure(run.output, "level") > 1 || Figure(run.output, "xp") > 0) << run.output;
  EXPECT_EQ(run.output.find("Tried to add completion experience"), std::string::npos) << run.output;
}

// Saved mid-stage by the first run's end; the second run loads it and plays the stage out.
TEST(CaseRun, AGameSavedMidStageResumesEveryDetectiveInItsPhaseAndCompletesTheStage) {
  vexmoor_testing::TempDir data;
  GameRun first = RunGame("--headless --seconds 35 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(first.output.find(kFirstStage), std::string::npos) << "saved before the stage ends\n" << first.output;
  ASSERT_NE(first.output.find("#Save# Saved save data to local file"), std::string::npos) << first.output;

  GameRun second = RunGame("--headless --seconds 90 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("#Save# Loaded save data from local file"), std::string::npos) << second.output;
  // Every detective of the office comes back in the phase its clues call for.
  const std::regex resumed("#Detectives# Detective [0-9]+ (goes back to its scene|takes its clues to a lab again|"
                           "delivers its clues to the office|waits idle)");
  const auto count = std::distance(std::sregex_iterator(second.output.begin(), second.output.end(), resumed),
                                   std::sregex_iterator());
  EXPECT_EQ(count, 4) << second.output;
  EXPECT_EQ(second.output.find("#Cases# Case CASE_01 started"), std::string::npos) << "the saved case goes on";
  EXPECT_NE(second.output.find(kFirstStage), std::string::npos) << second.output;
}

}  // namespace
