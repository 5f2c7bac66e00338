// The built game over a data folder in bad shape: full, read-only, littered by killed runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "app/StartTemplates.h"
#include "platform/files/Files.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

// A file-size limit stands in for a full disk: the game is not killed by the signal, and says
// plainly why it can't start.
TEST(DataFolderRun, AFileSizeLimitIsToldAsAFullDiskInsteadOfKillingTheGame) {
  vexmoor_testing::TempDir data;
  GameRun run = RunGame("--headless --frames 2 --data-dir " + Quoted(data.Path()), "ulimit -f 32;");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("vexmoor: cannot start: the disk is full (nothing can be written in the data folder"),
            std::string::npos)
      << run.output;
}

TEST(DataFolderRun, AReadOnlyDataFolderIsToldAsSuch) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  vexmoor_testing::TempDir data;
  fs::permissions(data.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  GameRun run = RunGame("--headless --frames 2 --data-dir " + Quoted(data.Path()));
  fs::permissions(data.Path(), fs::perms::owner_all);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("vexmoor: cannot start: the data folder is read-only"), std::string::npos) << run.output;
}

// Runs killed during saves leave temporary files; the next start removes them and nothing else.
TEST(DataFolderRun, TheStartRemovesTemporaryFilesOfKilledRunsAndKeepsTheSave) {
  vexmoor_testing::TempDir data;
  ASSERT_TRUE(engine::AtomicWriteFile(data / "vexmoor.sav.unreadable", "a save kept aside"));
  for (const char* name : {"vexmoor.sav.tmp.999999999.0", "vexmoor.sav.tmp.999999999.1", "prefs.json.tmp.999999998.7"})
    ASSERT_TRUE(engine::AtomicWriteFile(data / name, "half"));
  GameRun run = RunGame("--headless --seconds 1 --data-dir " + Quoted(data.Path()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("#Files# Removed 3 temporary files of interrupted writes"), std::string::npos) << run.output;
  for (const auto& entry : fs::directory_iterator(data.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  EXPECT_TRUE(fs::exists(data / "vexmoor.sav.unreadable"));
}

// The templates a start loaded are listed for the next start, which reads them ahead; a list
// that names nothing loadable costs only the reading ahead.
TEST(DataFolderRun, TheTemplatesAStartLoadedAreReadAheadByTheNextStart) {
  vexmoor_testing::TempDir data;
  const fs::path list = data / vexmoor::app::kStartTemplatesFile;
  auto readAhead = [](const GameRun& run) {
    std::smatch m;
    static const std::regex line("#App# (\\d+) of the start's (\\d+) templates were read ahead");
    EXPECT_TRUE(std::regex_search(run.output, m, line)) << run.output;
    return m.size() == 3 ? std::make_pair(std::stoi(m[1]), std::stoi(m[2])) : std::make_pair(-1, -1);
  };
  GameRun first = RunGame("--headless --seconds 1 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(readAhead(first).first, 0);
  EXPECT_EQ(static_cast<int>(vexmoor::app::ReadStartTemplates(list).size()), readAhead(first).second);
  // A new player's first start loads a little else than the starts that follow it.
  GameRun second = RunGame("--headless --seconds 1 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_GT(readAhead(second).first, 10);

  const std::vector<std::string> loaded = vexmoor::app::ReadStartTemplates(list);
  GameRun third = RunGame("--headless --seconds 1 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(third.exitCode, 0) << third.output;
  EXPECT_EQ(readAhead(third), std::make_pair(static_cast<int>(loaded.size()), static_cast<int>(loaded.size())));

  ASSERT_TRUE(engine::AtomicWriteFile(list, std::string("../../../etc/passwd\n/etc/passwd\nNo/Such/Template\n\x01\xff\n") +
                                                loaded.front() + "\n"));
  GameRun damaged = RunGame("--headless --seconds 1 --data-dir " + Quoted(data.Path()));
  ASSERT_EQ(damaged.exitCode, 0) << damaged.output;
  EXPECT_EQ(readAhead(damaged).first, 1);
  EXPECT_EQ(damaged.output.find("passwd"), std::string::npos) << damaged.output;
  EXPECT_EQ(vexmoor::app::ReadStartTemplates(list), loaded);  // mended for the next start
}

}  // namespace
