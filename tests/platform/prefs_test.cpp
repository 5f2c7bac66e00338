#include "platform/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST_F(PrefsTest, MalformedFileIsLoggedWithItsPathAndReadAsEmpty) {
  for (const char* text : {"{\"a\": 1,", "[1, 2]", "\x01garbage"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(AtomicWriteFile(file, text));
    log.Clear();
    JsonFilePreferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(log.Contains("#Prefs# " + file.string() + " is malformed"));
  }
}

TEST_F(PrefsTest, ValuesOfOtherKindsInTheFileAreSkipped) {
  ASSERT_TRUE(AtomicWriteFile(file, R"({"ok": 5, "big": 99999999999, "list": [1], "flag": true, "neg": -4})"));
  JsonFilePreferences prefs(file);
  EXPECT_EQ(prefs.GetInt("ok"), 5);
  EXPECT_EQ(prefs.GetInt("neg"), -4);
  EXPECT_FALSE(prefs.HasKey("big"));
  EXPECT_FALSE(prefs.HasKey("list"));
  EXPECT_FALSE(prefs.HasKey("flag"));
  EXPECT_EQ(log.Count("#Prefs# "), 3u);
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
