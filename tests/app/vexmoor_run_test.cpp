// Runs the built game the way a player or CI does.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/Files.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

TEST(VexmoorRun, HeadlessRunBootsEntersTheGameSceneAndExitsCleanly) {
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --seconds 2 --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("#App# Start-up complete after"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scene Game"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(", 2.00 s of it playing"), std::string::npos) << run.output;
  std::string log;
  ASSERT_TRUE(engine::ReadFile(data / "vexmoor.log", log));
  EXPECT_NE(log.find("#Kernel# Starting kernel initial tasks."), std::string::npos);
  EXPECT_TRUE(fs::exists(data / "prefs.json"));
}

TEST(VexmoorRun, TheGameServerIsEmbeddedUnlessOneIsNamed) {
  vexmoor_testing::TempDir data;
  GameRun embedded = RunGame("--headless --seconds 0 --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(embedded.exitCode, 0) << embedded.output;
  EXPECT_NE(embedded.output.find("#App# Embedded game server at http://127.0.0.1:"), std::string::npos)
      << embedded.output;
  EXPECT_TRUE(fs::exists(data / "server" / "vexmoor-server.db"));

  vexmoor_testing::TempDir other;
  GameRun named = RunGame("--headless --frames 2 --server http://127.0.0.1:9 --data-dir " + Quoted(other.Path()));
  EXPECT_NE(named.output.find("#App# Game server at http://127.0.0.1:9/"), std::string::npos) << named.output;
  EXPECT_FALSE(fs::exists(other / "server"));
  // Nothing answers there: the run ends before the game plays, and says so last.
  EXPECT_EQ(named.exitCode, 1) << named.output;
  EXPECT_EQ(named.LastLine().rfind("vexmoor: the game never started playing (the start-up had not completed after 2 frames", 0),
            0u)
      << named.output;
}

// Against the embedded server: the first run registers and saves to the file and the server;
// the second logs in with the stored id and plays on from the file.
TEST(VexmoorRun, ASecondRunOverTheSameFolderLogsInAndLoadsTheFirstRunsSave) {
  vexmoor_testing::TempDir data;
  GameRun first = RunGame("--headless --seconds 10 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  // The login's records carry the server's inbox, which holds no messages.
  for (const char* line : {"/index.php/User/Register", "#networking# Logged in", "#InBox# 0 messages",
                           "#Save# Saved save data to local file",
                           "/index.php/Save/SaveData", "#Save# Saved save data to remote server."})
    EXPECT_NE(first.output.find(line), std::string::npos) << line << "\n" << first.output;
  ASSERT_TRUE(fs::exists(data / "vexmoor.sav"));

  GameRun second = RunGame("--headless --seconds 2 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  for (const char* line : {"/index.php/User/Login", "#Save# Loaded save data from local file"})
    EXPECT_NE(second.output.find(line), std::string::npos) << line << "\n" << second.output;
  EXPECT_EQ(second.output.find("/index.php/User/Register"), std::string::npos) << second.output;
}

// The load chooses between the copies only once the login has told it the server copy's time:
// a local file older than the server copy gives way to it.
TEST(VexmoorRun, AServerCopyNewerThanTheLocalFileIsLoadedAfterTheLogin) {
  vexmoor_testing::TempDir data;
  GameRun first = RunGame("--headless --seconds 3 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_NE(first.output.find("#Save# Saved save data to remote server."), std::string::npos) << first.output;
  // A plain-JSON file still loads; this one is far older than the server copy.
  ASSERT_TRUE(engine::AtomicWriteFile(data / "vexmoor.sav", R"({"timestamp": 1000})"));

  GameRun second = RunGame("--headless --seconds 2 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const size_t login = second.output.find("#networking# Logged in");
  const size_t local = second.output.find("#Save# Loaded save data from local file");
  ASSERT_NE(login, std::string::npos) << second.output;
  ASSERT_NE(local, std::string::npos) << second.output;
  EXPECT_LT(login, local) << second.output;
  for (const char* line : {"#Save# Remote save is newer than local save model by", "Loading S3 save.",
                           "#Save# Loaded save data from remote S3."})
    EXPECT_NE(second.output.find(line), std::string::npos) << line << "\n" << second.output;
  EXPECT_EQ(second.output.find("can't be read"), std::string::npos) << second.output;
}

TEST(VexmoorRun, SecondsLimitTheSteppedTimeAndTheLogLevelHidesInfoLines) {
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --seconds 1 --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find(" s of game time, 1.00 s of it playing"), std::string::npos) << run.output;

  GameRun quiet = RunGame("--headless --seconds 1 --log-level warning --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
}

TEST(VexmoorRun, BadSceneFilesEndTheStartWithOneLineNamingTheFile) {
  struct Case {
    const char* what;
    const char* kernel;  // null: no file
    const char* game;
    std::string expected;
  };
  const std::string kernelOk = [] {
    std::string text;
    engine::ReadFile(fs::path(VEXMOOR_SOURCE_DATA_DIR) / "scenes" / "Kernel.json", text);
    return text;
  }();
  for (const Case& c : {
           Case{"malformed kernel scene", "{\"objects\": [", "{}", "Malformed scene file "},
           Case{"missing kernel scene", nullptr, "{}", "Scene 'Kernel' not found: "},
           Case{"malformed initial scene", kernelOk.c_str(), "{\"objects\": 5}", "Malformed scene file "},
       }) {
    SCOPED_TRACE(c.what);
    vexmoor_testing::TempDir data, assets;
    fs::create_directories(assets / "scenes");
    if (c.kernel) {
      ASSERT_TRUE(engine::AtomicWriteFile(assets / "scenes" / "Kernel.json", c.kernel));
    }
    ASSERT_TRUE(engine::AtomicWriteFile(assets / "scenes" / "Game.json", c.game));
    GameRun run = RunGame("--headless --frames 120 --data-dir " + Quoted(data.Path()) + " --assets " +
                      Quoted(assets.Path()));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string last = run.LastLine();
    EXPECT_EQ(last.rfind("vexmoor: cannot start: " + c.expected, 0), 0u) << run.output;
    const std::string file = c.kernel == kernelOk.c_str() ? "Game.json" : "Kernel.json";
    EXPECT_NE(last.find((assets / "scenes" / file).string()), std::string::npos) << last;
  }
}

// The embedded server opens beside the start: when it can't, the run still ends with the one
// line that says why, and plays nothing.
TEST(VexmoorRun, AnEmbeddedServerThatCantOpenEndsTheStartWithItsReason) {
  vexmoor_testing::TempDir data;
  fs::create_directories(data / "server" / "vexmoor-server.db");
  GameRun run = RunGame("--headless --seconds 5 --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.LastLine().rfind("vexmoor: cannot start: the embedded game server can't start: the database ", 0), 0u)
      << run.output;
  EXPECT_EQ(run.output.find("#Save# Saved save data"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(data / "vexmoor.sav"));
}

TEST(VexmoorRun, BadArgumentsAreRefusedWithUsage) {
  GameRun run = RunGame("--frames lots");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("vexmoor: --frames wants a whole number of frames, not 'lots'"), std::string::npos);
  EXPECT_NE(run.output.find("usage: vexmoor"), std::string::npos);
}

}  // namespace

namespace {

TEST(VexmoorRun, HeadlessRunLoadsTheBureauAndPrintsItsStatusEveryTenSeconds) {
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --seconds 21 --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("#CITY# Loaded successfully!"), std::string::npos) << run.output;
  // The office, the labs but the fingerprint one and their first workstations start built; the
  // fingerprint lab (the first case's last stage needs it, and its tutorial builds it) and the
  // other zones of the bureau wait to be built, in a developer build as in any other (its build
  // shortcut waits for a developer's key). Each built workstation has made its worker. The wallet holds money from the
  // start, and the gems the server holds.
  const size_t first = run.output.find("[00:10] ");
  ASSERT_NE(first, std::string::npos) << run.output;
  const std::string line = run.output.substr(first, run.output.find('\n', first) - first);
  EXPECT_EQ(line.find("[00:10] money -"), std::string::npos) << line;
  EXPECT_EQ(line.find(" gems - "), std::string::npos) << "the gems are the server's: " << line;
  EXPECT_NE(line.find(" zones 8/17 people "), std::string::npos) << line;
  EXPECT_EQ(line.find(" people - "), std::string::npos) << line;
  EXPECT_EQ(run.output.find("couldnt find office"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("[00:20] "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("[00:30] "), std::string::npos) << run.output;
}

}  // namespace
