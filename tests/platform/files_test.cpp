#include "platform/files/Files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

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

// The folder is made when the first open finds it missing; one that can't be made (a link to
// nowhere stands where it should be) fails the write at its open, with nothing left behind.
TEST_F(FilesTest, AFolderThatCanNotBeMadeFailsTheWriteAtItsOpen) {
  fs::create_symlink(dir / "nowhere" / "deeper", dir / "link");
  errno = 0;
  EXPECT_FALSE(AtomicWriteFile(dir / "link" / "save.dat", "x"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(log.Contains("#Files# Writing " + (dir / "link" / "save.dat").string() + " failed at open"));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  EXPECT_EQ(EntriesInDir(), 1u) << "only the link";
}

TEST_F(FilesTest, ReadingAMissingFileOrAFolderAnswersFalse) {
  std::string out = "unchanged";
  EXPECT_FALSE(ReadFile(dir / "missing", out));
  EXPECT_FALSE(ReadFile(dir, out));
  EXPECT_EQ(out, "unchanged");
}

// A stamped read tells a file's versions apart: a rewrite of another size, or a file put in
// its place, has another stamp.
TEST_F(FilesTest, AStampedReadGivesTheTextAndAStampThatChangesWithTheFile) {
  const fs::path file = dir / "data.json";
  std::string text;
  EXPECT_FALSE(ReadFileStamped(file, text));
  EXPECT_FALSE(ReadFileStamped(dir, text));
  ASSERT_TRUE(AtomicWriteFile(file, "{}"));
  const auto stamp = ReadFileStamped(file, text);
  ASSERT_TRUE(stamp);
  EXPECT_EQ(text, "{}");
  EXPECT_EQ(StampOf(file), stamp);
  ASSERT_TRUE(AtomicWriteFile(file, "{\"a\":1}"));  // renamed into place: another file
  EXPECT_NE(StampOf(file), stamp);
}

// The text is read whole whatever size the file says it has: none for an empty file, and
// none either for a file the system makes as it is read.
TEST_F(FilesTest, ReadingGivesTheWholeTextWhateverSizeTheFileTells) {
  const std::string large(3 << 20, 'x');
  ASSERT_TRUE(AtomicWriteFile(dir / "empty", ""));
  ASSERT_TRUE(AtomicWriteFile(dir / "large", large));
  std::string read = "unchanged";
  ASSERT_TRUE(ReadFile(dir / "empty", read));
  EXPECT_EQ(read, "");
  ASSERT_TRUE(ReadFile(dir / "large", read));
  EXPECT_EQ(read, large);
  ASSERT_EQ(fs::file_size("/proc/self/status"), 0u) << "a file that tells no size";
  ASSERT_TRUE(ReadFile("/proc/self/status", read));
  EXPECT_EQ(read.rfind("Name:", 0), 0u);
  EXPECT_NE(read.find("\nPid:"), std::string::npos) << "read past its first line";
}

// However many files an earlier start kept aside, a new one takes a name of its own: the
// 1,000th and the ones past it overwrite nothing, and a gap in the series is taken first.
TEST_F(FilesTest, AFileKeptAsideOrWrittenAsideNeverTakesTheNameOfAnother) {
  const fs::path file = dir / "vexmoor.sav";
  auto name = [&](int n) { return fs::path(file.string() + ".unreadable" + (n ? "." + std::to_string(n) : "")); };
  for (int n = 0; n < 1001; ++n) {
    if (n != 7) std::ofstream(name(n), std::ios::binary) << "kept " << n;
  }
  ASSERT_TRUE(AtomicWriteFile(file, "the damaged save"));
  EXPECT_EQ(KeepAside(file, ".unreadable"), name(7));
  ASSERT_TRUE(AtomicWriteFile(file, "the next damaged save"));
  EXPECT_EQ(KeepAside(file, ".unreadable"), name(1001));
  EXPECT_EQ(WriteAside(file, ".unreadable", "a copy"), name(1002));
  EXPECT_FALSE(fs::exists(file));
  std::string read;
  for (int n = 0; n < 1001; ++n) {
    if (n == 7) continue;
    ASSERT_TRUE(ReadFile(name(n), read));
    ASSERT_EQ(read, "kept " + std::to_string(n));
  }
  ASSERT_TRUE(ReadFile(name(7), read));
  EXPECT_EQ(read, "the damaged save");
  ASSERT_TRUE(ReadFile(name(1001), read));
  EXPECT_EQ(read, "the next damaged save");
  ASSERT_TRUE(ReadFile(name(1002), read));
  EXPECT_EQ(read, "a copy");
  EXPECT_EQ(EntriesInDir(), 1003u) << "no temporary file is left behind";
  // Nothing to move: nothing is taken, and the cause is told.
  EXPECT_FALSE(KeepAside(dir / "missing", ".unreadable"));
  EXPECT_EQ(errno, ENOENT);
}

TEST(WriteErrors, AreToldInThePlayersWords) {
  struct Case {
    int error;
    const char* said;
  };
  for (Case c : {Case{ENOSPC, "the disk is full"}, Case{EDQUOT, "the disk is full"}, Case{EFBIG, "the disk is full"},
                 Case{EROFS, "the data folder is read-only"}, Case{EACCES, "the data folder is read-only"},
                 Case{EIO, "Input/output error"}})
    EXPECT_EQ(DescribeWriteError(c.error), c.said) << c.error;
}

// A failed write leaves errno saying why, so callers can tell the player.
TEST_F(FilesTest, AFailedWriteLeavesItsCauseInErrno) {
  struct Case {
    eWriteStep step;
    const char* said;
  };
  for (Case c : {Case{eWriteStep::Open, "the data folder is read-only"}, Case{eWriteStep::Write, "the disk is full"}}) {
    errno = 0;
    EXPECT_FALSE(AtomicWriteFile(dir / "save.dat", "x", [&](eWriteStep s) { return s == c.step; }));
    EXPECT_EQ(DescribeWriteError(errno), c.said);
  }
}

// A file-size limit stands in for a full disk: with the signal ignored, the probe's write fails
// with EFBIG and the folder is reported full.
TEST_F(FilesTest, AFolderThatTakesNoMoreBytesIsReportedFull) {
  EXPECT_EQ(CheckWritableFolder(dir), "");
  EXPECT_EQ(EntriesInDir(), 0u) << "the probe is removed";
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string said = CheckWritableFolder(dir);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(said, "the disk is full");
  EXPECT_EQ(EntriesInDir(), 0u);
}

// Repeated kills during saves leave temporary files; only those of writers gone are removed,
// never a save, a kept-aside file or a running writer's file.
TEST_F(FilesTest, StaleTemporaryFilesOfGoneWritersAreRemovedAndNothingElse) {
  const std::string gone = "999999999";  // above any process id the system hands out
  const std::string running = std::to_string(::getppid());
  const char* kept[] = {"vexmoor.sav", "vexmoor.sav.unreadable", "notes.tmp.txt", "a.tmp.12.x", "prefs.json"};
  for (const char* name : kept) ASSERT_TRUE(AtomicWriteFile(dir / name, "keep"));
  ASSERT_TRUE(AtomicWriteFile(dir / ("vexmoor.sav.tmp." + running + ".4"), "in progress"));
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(AtomicWriteFile(dir / ("vexmoor.sav.tmp." + gone + "." + std::to_string(i)), "x"));
  ASSERT_TRUE(AtomicWriteFile(dir / ("prefs.json.tmp." + gone + ".0"), "x"));
  EXPECT_EQ(RemoveStaleTempFiles(dir), 31);
  EXPECT_EQ(EntriesInDir(), 6u);
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::exists(dir / ("vexmoor.sav.tmp." + running + ".4")));
  EXPECT_EQ(RemoveStaleTempFiles(dir / "missing"), 0);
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
