// A session run is reproducible: two runs of one seed on new folders play the same game, side by
// side on a busy machine, through the embedded server's answers, its prize draws and the builds
// its clock times (seed 7's first trip away comes at 6:50).
#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

// What the run tells of the game: its status lines ("[mm:ss] money …") and its last line (the
// session's choices and where the bureau stands).
std::vector<std::string> GameLines(const GameRun& run) {
  std::vector<std::string> lines;
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() == '[' && line.find("] money ") != std::string::npos) lines.push_back(line);
  lines.push_back(run.LastLine());
  return lines;
}

TEST(SessionRepeatRun, TwoRunsOfOneSeedPlayTheSameGame) {
  vexmoor_testing::TempDir first, second;
  auto play = [](const vexmoor_testing::TempDir& data) {
    return RunGame("--headless --session-player 7 --frame-time 0.1 --seconds 400 --log-level warning --data-dir " +
                   Quoted(data.Path()));
  };
  auto a = std::async(std::launch::async, play, std::cref(first));
  auto b = std::async(std::launch::async, play, std::cref(second));
  const GameRun one = a.get(), other = b.get();
  ASSERT_EQ(one.exitCode, 0) << one.output;
  ASSERT_EQ(other.exitCode, 0) << other.output;
  // The run reached what makes it worth repeating: the server's draws and timed builds.
  const std::string summary = one.LastLine();
  EXPECT_EQ(summary.find(" 0 draws"), std::string::npos) << summary;
  EXPECT_EQ(summary.find(" 0 builds"), std::string::npos) << summary;

  const std::vector<std::string> x = GameLines(one), y = GameLines(other);
  ASSERT_GT(x.size(), 30u) << one.output;
  for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
    ASSERT_EQ(x[i], y[i]) << "the runs part at status line " << i;
  EXPECT_EQ(x.size(), y.size());
}

}  // namespace
