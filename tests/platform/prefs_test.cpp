#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <limits>

#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(temp.Path().empty());
    Log::SetConsoleEnabled(false);
  }
  void TearDown() override {
    Log::SetConsoleEnabled(true);
  }
  vexmoor_testing::TempDir temp;
  fs::path dir = temp.Path();
  fs::path file = dir / "prefs.json";
  LogCapture log;
};

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
  {
    JsonFilePreferences prefs(file);
    prefs.SetString("last_token", "abc");
    prefs.SetInt("TOTAL_VIDEOS_WATCHED", 3);
    prefs.SetFloat("MusicVolume", 0.25f);
    prefs.SetFloat("EffectsVolume", 1.0f);
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());
  }
  JsonFilePreferences prefs(file);
  EXPECT_EQ(prefs.GetString("last_token"), "abc");
  EXPECT_EQ(prefs.GetInt("TOTAL_VIDEOS_WATCHED"), 3);
  EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume"), 0.25f);
  EXPECT_TRUE(prefs.HasKey("EffectsVolume"));
  EXPECT_FLOAT_EQ(prefs.GetFloat("EffectsVolume", 9.0f), 1.0f) << "a whole float must come back as a float";
  EXPECT_FALSE(prefs.HasKey("gone"));
}

TEST_F(PrefsTest, ReadingAKeyAsAnotherKindAnswersTheDefault) {
  MemoryPreferences prefs;
  prefs.SetString("s", "12");
  prefs.SetInt("i", 12);
  prefs.SetFloat("f", 1.5f);
  EXPECT_EQ(prefs.GetInt("s", -1), -1);
  EXPECT_FLOAT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("f", "none"), "none");
  EXPECT_EQ(prefs.GetInt("missing", 7), 7);
  prefs.SetString("i", "now text");
  EXPECT_EQ(prefs.GetString("i"), "now text");
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("s"));
}

TEST_F(PrefsTest, NothingReachesTheFileBeforeSave) {
  JsonFilePreferences prefs(file);
  prefs.SetInt("a", 1);
  EXPECT_FALSE(fs::exists(file));
}

// Each write of the file waits for the disk: a save with nothing new to write leaves the file
// there as it is (the same file, not a copy), and one that finds it gone writes it again.
TEST_F(PrefsTest, ASaveWithNothingNewLeavesTheFileAsItIs) {
  const auto inode = [this] {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
  };
  JsonFilePreferences prefs(file);
  prefs.SetInt("a", 1);
  ASSERT_TRUE(prefs.Save());
  const auto first = inode();
  ASSERT_NE(first, 0u);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(inode(), first) << "saved the same values again";
  JsonFilePreferences reread(file);
  ASSERT_TRUE(reread.Save());
  EXPECT_EQ(inode(), first) << "saved what it had read";

  prefs.SetInt("a", 2);
  ASSERT_TRUE(prefs.Save());
  EXPECT_NE(inode(), first);
  fs::remove(file);
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(JsonFilePreferences(file).GetInt("a"), 2);
}

// A malformed file is read as empty, but never written over: it is kept aside for recovery,
// and the log names it without quoting what it holds (it may hold an account's secret).
TEST_F(PrefsTest, AMalformedFileIsKeptAsideAndLoggedWithoutItsContent) {
  const char* texts[] = {"{\"lpis\": \"SECRET-TEXT", "[\"SECRET-TEXT\"]", "\x01SECRET-TEXT"};
  for (size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(texts[i]);
    ASSERT_TRUE(AtomicWriteFile(file, texts[i]));
    log.Clear();
    JsonFilePreferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("lpis"));
    EXPECT_TRUE(prefs.IsUnreadable("lpis"));
    EXPECT_TRUE(log.Contains("#Prefs# " + file.string() + " is malformed"));
    EXPECT_FALSE(log.Contains("SECRET-TEXT"));
    const fs::path aside = file.string() + ".unreadable" + (i ? "." + std::to_string(i) : "");
    std::string kept;
    ASSERT_TRUE(ReadFile(aside, kept));
    EXPECT_EQ(kept, texts[i]);
    // A save writes a fresh file; the one kept aside stays as it was.
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(ReadFile(aside, kept));
    EXPECT_EQ(kept, texts[i]);
  }
  // While a damaged file lies aside, a missing key may have been in it; a held one is known.
  JsonFilePreferences prefs(file);
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_FALSE(prefs.IsUnreadable("a"));
  EXPECT_TRUE(prefs.IsUnreadable("lpis"));
  EXPECT_FALSE(JsonFilePreferences(dir / "other.json").IsUnreadable("lpis"));
}

// What the file holds beyond a kind's range is clamped, and so is what is written: every value
// written reads back.
TEST_F(PrefsTest, NumbersBeyondTheirKindAreClampedSoWhatIsWrittenReadsBack) {
  ASSERT_TRUE(AtomicWriteFile(
      file, R"({"ok": 5, "big": 99999999999, "small": -99999999999, "huge": 1e300, "tiny": -1e300, "list": [1],)"
            R"( "flag": true, "neg": -4})"));
  {
    JsonFilePreferences prefs(file);
    EXPECT_EQ(prefs.GetInt("ok"), 5);
    EXPECT_EQ(prefs.GetInt("neg"), -4);
    EXPECT_EQ(prefs.GetInt("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetInt("small"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs.GetFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(prefs.GetFloat("tiny"), -std::numeric_limits<float>::max());
    EXPECT_FALSE(prefs.HasKey("list"));
    EXPECT_FALSE(prefs.HasKey("flag"));
    EXPECT_EQ(log.Count("#Prefs# "), 2u);
    prefs.SetFloat("infinite", std::numeric_limits<float>::infinity());
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(prefs.Save());
  }
  JsonFilePreferences prefs(file);
  EXPECT_EQ(prefs.GetFloat("infinite", 1.0f), std::numeric_limits<float>::max());
  EXPECT_EQ(prefs.GetFloat("nan", 1.0f), 0.0f);
  EXPECT_EQ(prefs.GetInt("big"), std::numeric_limits<int>::max());
}

// The account's keys live in a file of their own, written only when one of them changed, so a
// broken preferences file can't take the account with it.
TEST_F(PrefsTest, TheAccountsKeysLiveInAFileOfTheirOwn) {
  const fs::path accountFile = dir / "account.json";
  {
    JsonFilePreferences main(file);
    JsonFilePreferences account(accountFile);
    SplitPreferences prefs(main, account, {"lpid", "lpis"});
    prefs.SetString("lpid", "U1");
    prefs.SetString("lpis", "S1");
    prefs.SetFloat("MusicVolume", 0.5f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(JsonFilePreferences(accountFile).GetString("lpid"), "U1");
    EXPECT_FALSE(JsonFilePreferences(file).HasKey("lpid"));
    EXPECT_TRUE(JsonFilePreferences(file).HasKey("MusicVolume"));
    // Saving the settings again leaves the account's file alone.
    ASSERT_TRUE(AtomicWriteFile(accountFile, R"({"lpid": "U1", "lpis": "S1", "mark": 1})"));
    prefs.SetFloat("MusicVolume", 0.25f);
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(JsonFilePreferences(accountFile).HasKey("mark"));
  }
  ASSERT_TRUE(AtomicWriteFile(file, "{\"MusicVolume\": "));
  JsonFilePreferences main(file);
  JsonFilePreferences account(accountFile);
  SplitPreferences prefs(main, account, {"lpid", "lpis"});
  EXPECT_EQ(prefs.GetString("lpid"), "U1");
  EXPECT_EQ(prefs.GetString("lpis"), "S1");
  EXPECT_FALSE(prefs.IsUnreadable("lpid"));
  EXPECT_FALSE(prefs.HasKey("MusicVolume"));
}

TEST_F(PrefsTest, TextThatIsNotUtf8StillSaves) {
  JsonFilePreferences prefs(file);
  prefs.SetString("name", "bad \xff byte");
  EXPECT_TRUE(prefs.Save());
  JsonFilePreferences again(file);
  EXPECT_TRUE(again.HasKey("name"));
}

}  // namespace
}  // namespace engine
