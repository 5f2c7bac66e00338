#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp.Path().empty());
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Log::SetConsoleEnabled(true);
  }
  size_t EntriesInDir() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
  vexmoor_testing::TempDir temp;
  fs::path dir = temp.Path();
  LogCapture log;
};

TEST_F(FilesTest, WriteThenReadGivesTheBytesBackAndReplacesTheOldFile) {
  fs::path file = dir / "nested" / "save.dat";
  std::string bytes("binary\0data\n", 12);
  ASSERT_TRUE(AtomicWriteFile(file, "old"));
  ASSERT_TRUE(AtomicWriteFile(file, bytes));
  std::string read;
  ASSERT_TRUE(ReadFile(file, read));
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(FilesTest, AFailedWriteAtAnyStepLeavesTheOldFileAndNoTemporary) {
  for (eWriteStep step : {eWriteStep::Open, eWriteStep::Write, eWriteStep::Sync, eWriteStep::Rename}) {
    SCOPED_TRACE(ToString(step));
    fs::path file = dir / "prefs.json";
    ASSERT_TRUE(AtomicWriteFile(file, "the old contents"));
    log.Clear();
    EXPECT_FALSE(AtomicWriteFile(file, "the new contents, longer than the old", [&](eWriteStep s) { return s == step; }));
    std::string read;
    ASSERT_TRUE(ReadFile(file, read));
    EXPECT_EQ(read, "the old contents");
    EXPECT_EQ(EntriesInDir(), 1u);
    EXPECT_TRUE(log.Contains("#Files# Writing " + file.string() + " failed at " + ToString(step)));
  }
}

TEST_F(FilesTest, AFailedFolderSyncStillCountsAsWritten) {
  fs::path file = dir / "a.txt";
  EXPECT_TRUE(AtomicWriteFile(file, "new", [](eWriteStep s) { return s == eWriteStep::SyncFolder; }));
  std::string read;
  ASSERT_TRUE(ReadFile(file, read));
  EXPECT_EQ(read, "new");
  EXPECT_TRUE(log.Contains("#Files# Syncing the folder"));
}

TEST_F(FilesTest, WritingOverAFolderFailsAndKeepsTheFolder) {
  fs::create_directory(dir / "taken");
  EXPECT_FALSE(AtomicWriteFile(dir / "taken", "x"));
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
  EXPECT_EQ(EntriesInDir(), 1u);
}

TEST_F(FilesTest, ReadingAMissingFileOrAFolderAnswersFalse) {
  std::string out = "unchanged";
  EXPECT_FALSE(ReadFile(dir / "missing", out));
  EXPECT_FALSE(ReadFile(dir, out));
  EXPECT_EQ(out, "unchanged");
}

TEST(DataFolder, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  for (const Case& c : {Case{"/xdg", "/home/u", "/xdg/vexmoor"}, Case{"", "/home/u", "/home/u/.local/share/vexmoor"},
                        Case{nullptr, "/home/u", "/home/u/.local/share/vexmoor"},
                        Case{"relative/dir", "/home/u", "/home/u/.local/share/vexmoor"}}) {
    EXPECT_EQ(DefaultDataFolder(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(DataFolder, SetDataFolderOverridesTheDefault) {
  fs::path before = DataFolder();
  SetDataFolder("/tmp/elsewhere");
  EXPECT_EQ(DataFolder(), fs::path("/tmp/elsewhere"));
  SetDataFolder(before);
}

}  // namespace
}  // namespace engine
