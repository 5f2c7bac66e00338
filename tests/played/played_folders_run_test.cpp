// The built game over the folders a session player played (early: an hour in one sitting; mid:
// a new game played to every zone built in one process; late: every zone at its highest level
// and every case solved), as a returning player finds them. Each test plays a copy.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

const char* const kStages[] = {"early", "mid", "late"};


fs::path Folder(const std::string& stage) { return fs::path(VEXMOOR_PLAYED_FOLDERS) / stage; }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json Record(const std::string& stage) {
  return nlohmann::json::parse(Read(Folder(stage) / "played-session.json"), nullptr, false);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The money of each status line, in order.
std::vector<double> Money(const std::string& output) {
  static const std::regex pattern("\\] money ([0-9]+) ");
  std::vector<double> money;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), pattern); it != std::sregex_iterator(); ++it)
    money.push_back(std::stod((*it)[1]));
  return money;
}

// A copy of the stage's folder, to play on.
struct Copy {
  vexmoor_testing::TempDir data;
  explicit Copy(const std::string& stage) {
    fs::copy(Folder(stage), data.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  GameRun Run(const std::string& options) const { return RunGame(options + " --data-dir " + Quoted(data.Path())); }
};

// The one-process run to the mid folder: nothing ever stuck (a popup left open, a press refused
// for more than a minute of game time, the menu stack full between presses for as long).
TEST(PlayedFoldersRun, ANewGamePlaysToEveryZoneBuiltInOneProcessWithNothingStuck) {
  const nlohmann::json mid = Record("mid");
  ASSERT_TRUE(mid.is_object()) << Folder("mid");
  EXPECT_EQ(mid["runs"], 1) << "one process from a new game";
  EXPECT_TRUE(mid["goalReached"].get<bool>());
  EXPECT_EQ(mid["bureau"]["zonesTotal"], 17);
  EXPECT_EQ(mid["bureau"]["zonesBuilt"], mid["bureau"]["zonesTotal"]);
  EXPECT_GT(mid["returns"].get<int>(), 0) << "it went away and came back on the way";
  EXPECT_GT(mid["presses"].get<int>(), 100);
  EXPECT_EQ(mid["menusOpenAtEnd"], 0);
  EXPECT_LE(mid["longestRefusal"].get<double>(), 60.0);
  EXPECT_LE(mid["longestBusyStack"].get<double>(), 60.0);
}

TEST(PlayedFoldersRun, EachFolderHoldsWhatItsStageMadeAndNothingStuckNorToCome) {
  const int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  for (const char* stage : kStages) {
    SCOPED_TRACE(stage);
    const nlohmann::json record = Record(stage);
    ASSERT_TRUE(record.is_object());
    EXPECT_TRUE(fs::exists(Folder(stage) / "vexmoor.sav"));
    EXPECT_FALSE(fs::exists(Folder(stage) / "vexmoor.sav.unreadable")) << "the game read every save it wrote";
    EXPECT_EQ(record["menusOpenAtEnd"], 0);
    EXPECT_LE(record["longestRefusal"].get<double>(), 60.0);
    EXPECT_LE(record["longestBusyStack"].get<double>(), 60.0);
    // A later start on the folder is a return after a while away.
    EXPECT_LT(record["deviceClock"].get<int64_t>(), now);
  }
  const nlohmann::json early = Record("early"), late = Record("late");
  EXPECT_EQ(early["returns"], 0) << "one sitting";
  EXPECT_GE(early["playedSeconds"].get<double>(), 3599.0);
  EXPECT_LT(early["bureau"]["zonesBuilt"].get<int>(), 17);
  EXPECT_TRUE(late["goalReached"].get<bool>());
  EXPECT_EQ(late["bureau"]["zonesAtHighest"], late["bureau"]["zonesTotal"]);
  EXPECT_EQ(late["casesSolved"].size(), 4u) << late["casesSolved"].dump();
}

class PlayedFolderRun : public ::testing::TestWithParam<std::string> {};

// The welcome back of a return is credited once: the next start, at once after, has no time
// away to credit.
TEST_P(PlayedFolderRun, ARestartWelcomesThePlayerBackAndCreditsTheTimeAwayOnce) {
  const std::string stage = GetParam();
  const std::vector<double> before = Money(Read(fs::path(VEXMOOR_PLAYED_FOLDERS) / (stage + ".txt")));
  ASSERT_FALSE(before.empty());
  Copy copy(stage);
  // Each start: its welcome backs, its credits and the money of its status lines.
  struct Start {
    size_t welcomes, credits;
    std::vector<double> money;
  };
  auto start = [&] {
    const GameRun run = copy.Run("--headless --seconds 12");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Start s{Count(run.output, "#UI# Element WelcomeBackMenu finished showing."),
            Count(run.output, "#Away# Credited the welcome-back money and experience"), Money(run.output)};
    EXPECT_FALSE(s.money.empty()) << run.output;
    if (s.money.empty()) s.money.push_back(0);
    return s;
  };
  const Start back = start();
  EXPECT_EQ(back.welcomes, 1u);
  EXPECT_EQ(back.credits, 1u);
  const double credited = back.money.back() - before.back();
  EXPECT_GT(credited, 0.0);

  const Start again = start();
  EXPECT_EQ(again.welcomes, 0u);
  EXPECT_EQ(again.credits, 0u);
  EXPECT_GE(again.money.front(), back.money.back() * 0.99) << "nothing lost between the two";
  EXPECT_LT(again.money.back() - back.money.back(), credited / 2) << "the time away is not credited again";
}

// A returning player plays on: the session player, its record taken away, starts on the wall
// clock as a player would, long after the folder was made. The late folder's player is at
// level 14 of 15, the last of which takes 27,000 experience: no level-up there. A folder may
// stand at the first stage of a five-stage case, whose stages take about 220 s each: the run
// leaves room for all of them.
TEST_P(PlayedFolderRun, APlayerPlaysOnThroughALevelUpACaseSolvedAndTheShopsDraw) {
  const std::string stage = GetParam();
  Copy copy(stage);
  fs::remove(copy.data / "played-session.json");
  const GameRun run = copy.Run("--headless --session-player 3 --frame-time 0.1 --seconds 1800");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "#UI# Element WelcomeBackMenu finished showing."), 1u);
  if (stage != "late") {
    EXPECT_GE(Count(run.output, "#UI# No player at the screen: pressed the continue of LevelUpPopup"), 1u);
  }
  EXPECT_TRUE(std::regex_search(run.output, std::regex("#Cases# Case \\w+ solved")));
  EXPECT_GE(Count(run.output, "#UI# Element ShopMenu finished showing."), 1u);
  EXPECT_TRUE(std::regex_search(run.output, std::regex("#Spins# \\w+ claimed: ")));
  EXPECT_EQ(Count(run.output, "can't be read"), 0u);
  EXPECT_EQ(Count(run.output, "#Shortcuts# "), 0u) << "the developer's shortcuts leave the session to its player";
}

INSTANTIATE_TEST_SUITE_P(Stages, PlayedFolderRun, ::testing::Values("early", "mid", "late"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
