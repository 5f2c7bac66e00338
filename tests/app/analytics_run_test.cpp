// The shipped game reports its progress: a headless run that completes a stage leaves the
// progress events in the game-analytics service's event log, and no service is ever told the
// player's login key.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AnalyticsRun, ProgressReachesTheGameAnalyticsLogAndTheLoginKeyNoService) {
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --seconds 90 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The analytics are made with what reports through them (the static model, the call engine).
  EXPECT_EQ(run.output.find("[error] #DI# "), std::string::npos) << run.output;

  const std::string game = Read(data / "analytics" / "gamemetrics.jsonl");
  for (const char* id : {"\"Progress:STAGE_COMPLETED\"", "\"Progress:ZONE_", "\"Progress:SPIN_FREE_SPIN\""})
    EXPECT_NE(game.find(id), std::string::npos) << id << "\n" << game.substr(0, 4000);
  EXPECT_NE(game.find("\"kind\":\"resource\""), std::string::npos);

  // The crash reporter and the attribution service know the player by a hash.
  const std::string mobile = Read(data / "analytics" / "mobile.jsonl");
  EXPECT_TRUE(std::regex_search(mobile, std::regex(R"re("key":"UserId","value":"[0-9a-f]{32}")re"))) << mobile;

  // The login key: the id the server registered, kept in the account file beside the game's
  // preferences.
  std::smatch id;
  const std::string prefs = Read(data / "account.json");
  ASSERT_TRUE(std::regex_search(prefs, id, std::regex(R"re("lpid"\s*:\s*"([^"]+)")re"))) << prefs;
  for (const auto& file : std::filesystem::directory_iterator(data / "analytics"))
    EXPECT_EQ(Read(file.path()).find(id[1].str()), std::string::npos) << file.path();
  EXPECT_EQ(Read(data / "vexmoor.log").find(id[1].str()), std::string::npos) << "no log line names it";
}

}  // namespace
