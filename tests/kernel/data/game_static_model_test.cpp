/*
 * Checks how static game data gets into a GameStaticModel, from a downloaded text or from the
 * cache file, and what is remembered between runs. SetAndSave compares the text with the announced
 * MD5, fills the model through a GameDataDocument, then leaves the text in the cache file and the
 * bundle name and checksum in the preferences. UseBundleInCache goes the other way and fills a
 * model from that file when name and checksum agree. Tests imitate a restart by building a second
 * model over the same preferences and cache. Lookups that find nothing are reported to both the
 * log and the analytics provider.
 */
#include "kernel/data/static/GameStaticModel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <functional>
#include <memory>
#include <vector>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/data/DataTypes.h"
#include "platform/crypto/Crypto.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace zentaro::core::data {
namespace {

// Keeps a copy of error events so a test can inspect them after the call that sent them; events of
// other types are accepted and dropped.
class RecordingAnalytics : public analytics::IAnalyticsProvider {
 public:
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const analytics::IEvent& e) override {
    // The pointer form of dynamic_cast answers null for another event type, so nothing is thrown
    // for it.
    if (const auto* error = dynamic_cast<const analytics::ErrorEvent*>(&e)) errors.push_back(*error);
    return true;
  }
  std::vector<analytics::ErrorEvent> errors;
};

// Two resources are premium on purpose: GEMS comes before RUBY, so the premium id lookup must
// answer GEMS, the first in document order.
const std::string kGameData =
    R"({"gameData":{"resources":{"MONEY":{"id":"MONEY","premium":false},"GEMS":{"id":"GEMS","premium":true},)"
    R"("RUBY":{"id":"RUBY","premium":true}},"config":{"config":{"video_ads_enabled":true,"max_daily_video_ads":8}},)"
    R"("arenas":{"A1":{"id":"A1","min_elo":0}},"crcList":{"x":"abc"},)"
    R"("spins":{"SPIN":{"id":"SPIN","active":true,"start_date":1000000000,"end_date":2000000000}}}})";

class GameStaticModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDataTypes();
    model.SetCache(&cache);
  }
  // The document points at the fixture's model, so populating this reference fills that model.
  json::ObjectRef Target() { return json::Ref(document); }
  std::string Cached() const {
    std::string text;
    // A failed read gets a text of its own, so a missing cache cannot be mistaken for an empty
    // one.
    return cache.Read(text) ? text : "<none>";
  }

  // The order of these members matters: the cache path comes from dir, the model takes json, prefs
  // and analytics, and the document takes the model's address. Destruction runs in reverse, so the
  // things pointed to outlive their users.
  json::JsonSystem json;
  engine::MemoryPreferences prefs;
  vexmoor_testing::TempDir dir;
  FileGameDataCache cache{dir / "gamedata-cache.json"};
  RecordingAnalytics analytics;
  GameStaticModel<> model{json, prefs, &analytics};
  GameDataDocument document{&model};
};

TEST_F(GameStaticModelTest, MissingConfigurationAnswersNullAndReportsIt) {
  engine::LogCapture logs;
  EXPECT_EQ(model.GetConfiguration(), nullptr);
  // A single miss gives exactly one analytics event and one log line, both with the same text.
  ASSERT_EQ(analytics.errors.size(), 1u);
  EXPECT_EQ(analytics.errors[0].Name, "MISSING_STATIC");
  EXPECT_EQ(analytics.errors[0].Severity, analytics::ErrorEvent::ESeverity::Critical);
  EXPECT_EQ(analytics.errors[0].Message, "Missing static of type Configuration with id config");
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_EQ(logs.Lines()[0].level, engine::eLogLevel::Error);
  EXPECT_EQ(logs.Lines()[0].text, "Missing static of type Configuration with id config");

  // A missing checksum answers empty text instead of null but is reported in the same way, with
  // its own type name.
  EXPECT_EQ(model.GetCrc("none"), "");
  EXPECT_EQ(analytics.errors.back().Message, "Missing static of type Crc with id none");
}

TEST_F(GameStaticModelTest, SetAndSaveFillsTheModelAndCachesTheText) {
  const std::string md5 = engine::crypto::Md5Hex(kGameData);
  // The digest has to be taken from exactly the text passed beside it, or the call is refused.
  ASSERT_TRUE(model.SetAndSave(Target(), "bundle_1", md5, kGameData));
  EXPECT_EQ(prefs.GetString("gdbn"), "bundle_1");
  // These two keys are what a later start compares with the bundle the login announces.
  EXPECT_EQ(prefs.GetString("gdc"), md5);
  EXPECT_FALSE(prefs.HasKey("gdf")) << "the text has a file of its own";
  EXPECT_EQ(Cached(), kGameData);

  ASSERT_NE(model.GetConfiguration(), nullptr);
  EXPECT_TRUE(model.GetConfiguration()->video_ads_enabled);
  EXPECT_EQ(model.GetCrc("x"), "abc");
  EXPECT_EQ(model.GetPremiumResourceId(), "GEMS");
  EXPECT_EQ(model.Resources(), (std::vector<std::string>{"MONEY", "GEMS", "RUBY"}));
  EXPECT_EQ(model.GetGachaSpin("SPIN")->start_date, json::DateTime(std::chrono::seconds(1000000000)));

  // A fresh model takes the same data from the cache.
  GameStaticModel<> next{json, prefs, &analytics};
  next.SetCache(&cache);
  GameDataDocument doc{&next};
  engine::LogCapture logs;
  ASSERT_TRUE(next.UseBundleInCache(json::Ref(doc), "bundle_1", md5));
  EXPECT_TRUE(logs.Contains("Using GameData from cache! bundle_1"));
  EXPECT_NE(next.GetResource("GEMS"), nullptr);
}

// A login naming the bundle the model's owner filled it from (the shipped one), already cached,
// leaves the model as it is: the cache is not read (here it is broken, which reading it finds).
TEST_F(GameStaticModelTest, ALoginNamingTheBundleTheModelHoldsDoesNotFillItAgain) {
  const std::string md5 = engine::crypto::Md5Hex(kGameData);
  ASSERT_TRUE(model.SetAndSave(Target(), "bundle_1", md5, kGameData));
  ASSERT_TRUE(cache.Write("broken"));

  GameStaticModel<> shipped{json, prefs, &analytics};
  shipped.SetCache(&cache);
  GameDataDocument doc{&shipped};
  ASSERT_TRUE(shipped.Set(json::Ref(doc), kGameData));
  // Noted after the fill, because this is what ties the model's present content to a checksum. The
  // last case below shows that a later Set which fails makes the note void.
  shipped.NoteHeldContent(kGameData);
  engine::LogCapture logs;
  EXPECT_TRUE(shipped.UseBundleInCache(json::Ref(doc), "bundle_1", md5));
  EXPECT_TRUE(logs.Contains("Using the GameData already loaded! bundle_1"));
  EXPECT_NE(shipped.GetResource("GEMS"), nullptr);

  // Holding other data, or nothing known, the cache is read as before.
  struct Case {
    const char* name;
    std::function<void(GameStaticModel<>&)> hold;
  };
  const Case cases[] = {
      {"other text", [](GameStaticModel<>& m) { m.NoteHeldContent("{\"gameData\":{}}"); }},
      {"cleared", [](GameStaticModel<>& m) { m.Clear(); }},
      {"a fill that failed", [&](GameStaticModel<>& m) {
         GameDataDocument into{&m};
         // The text opens four objects and closes two, so parsing cannot succeed.
         EXPECT_FALSE(m.Set(json::Ref(into), R"({"gameData":{"resources":{"X":{"id":5}})"));
       }},
  };
  for (const Case& c : cases) {
    c.hold(shipped);
    engine::LogCapture caseLogs;
    // The wrong CRC message proves that the file was read: its content is \"broken\", so a model
    // relying on it must answer false.
    EXPECT_FALSE(shipped.UseBundleInCache(json::Ref(doc), "bundle_1", md5)) << c.name;
    EXPECT_TRUE(caseLogs.Contains("GameData cache file wrong CRC")) << c.name;
    // Restores the held state, so that each case starts from a model that would otherwise skip the
    // cache.
    shipped.NoteHeldContent(kGameData);
  }
}

TEST_F(GameStaticModelTest, DownloadThatDoesNotMatchItsChecksumIsRefused) {
  engine::LogCapture logs;
  EXPECT_FALSE(model.SetAndSave(Target(), "bundle_1", "0123456789abcdef0123456789abcdef", kGameData));
  // The refusal comes before any effect: no cache file, no stored checksum and no resources in the
  // model.
  EXPECT_EQ(Cached(), "<none>");
  EXPECT_FALSE(prefs.HasKey("gdc"));
  EXPECT_TRUE(model.Resources().empty());
  EXPECT_TRUE(logs.Contains("wrong CRC"));
}

// The announced checksum is compared without regard to case, at the download and at every
// later start: a server that writes it in upper case still gets its cached bundle used.
TEST_F(GameStaticModelTest, AnUpperCaseChecksumFindsTheCachedBundle) {
  const std::string md5 = engine::crypto::Md5Hex(kGameData);
  std::string upper = md5;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Guards the test itself: a digest made of digits alone would look the same in upper case and
  // prove nothing.
  ASSERT_NE(upper, md5);
  ASSERT_TRUE(model.SetAndSave(Target(), "bundle_1", upper, kGameData));
  // The preferences hold the lower-case form whatever the server wrote, so both spellings find the
  // bundle below.
  EXPECT_EQ(prefs.GetString("gdc"), md5);

  GameStaticModel<> next{json, prefs, &analytics};
  next.SetCache(&cache);
  GameDataDocument doc{&next};
  EXPECT_TRUE(next.UseBundleInCache(json::Ref(doc), "bundle_1", upper));
  EXPECT_EQ(next.Resources(), model.Resources());
  GameStaticModel<> lower{json, prefs, &analytics};
  lower.SetCache(&cache);
  GameDataDocument lowerDoc{&lower};
  EXPECT_TRUE(lower.UseBundleInCache(json::Ref(lowerDoc), "bundle_1", md5));
}

TEST_F(GameStaticModelTest, TextThatDoesNotParseStoresNothingAndKeepsThePreviousCache) {
  ASSERT_TRUE(model.SetAndSave(Target(), "old", engine::crypto::Md5Hex(kGameData), kGameData));
  const std::string bad = R"({"gameData":{"resources":{"X":{"id":5}})";
  engine::LogCapture logs;
  // The checksum matches this text, so the refusal comes from parsing and not from the CRC
  // comparison.
  EXPECT_FALSE(model.SetAndSave(Target(), "new", engine::crypto::Md5Hex(bad), bad));
  EXPECT_TRUE(logs.Contains("UNABLE TO DESERIALIZE GAME STATIC DATA CONTENT. FORCING RELOAD. "));
  EXPECT_EQ(prefs.GetString("gdbn"), "old");
  EXPECT_EQ(Cached(), kGameData);

  // Well-formed JSON with text where a boolean belongs must fail like broken JSON.
  const std::string wrongType = R"({"gameData":{"resources":{"X":{"id":"X","premium":"yes"}}}})";
  EXPECT_FALSE(model.SetAndSave(Target(), "new", engine::crypto::Md5Hex(wrongType), wrongType));
  // A \"$type\" member in the data makes the fill fail as well, although the rest of the text
  // would fit.
  const std::string typed = R"({"gameData":{"$type":"System.Object, System","resources":{}}})";
  EXPECT_FALSE(model.SetAndSave(Target(), "new", engine::crypto::Md5Hex(typed), typed));
  EXPECT_EQ(prefs.GetString("gdbn"), "old");
}

TEST_F(GameStaticModelTest, CacheMisses) {
  const std::string md5 = engine::crypto::Md5Hex(kGameData);
  ASSERT_TRUE(model.SetAndSave(Target(), "bundle_1", md5, kGameData));
  {
    engine::LogCapture logs;
    EXPECT_FALSE(model.UseBundleInCache(Target(), "bundle_2", md5));
    EXPECT_FALSE(model.UseBundleInCache(Target(), "bundle_1", "ffffffffffffffffffffffffffffffff"));
    // Another bundle name or checksum is an ordinary miss, answered false without a log line. A
    // file that contradicts its own stored checksum, as below, is logged.
    EXPECT_TRUE(logs.Lines().empty());
  }
  // Written straight to the path, leaving the stored checksum alone. A trailing space is still
  // valid JSON, so the digest is what gives the change away.
  ASSERT_TRUE(engine::AtomicWriteFile(cache.Path(), kGameData + " "));
  engine::LogCapture logs;
  EXPECT_FALSE(model.UseBundleInCache(Target(), "bundle_1", md5));
  EXPECT_TRUE(logs.Contains("GameData cache file wrong CRC. Local=" + engine::crypto::Md5Hex(kGameData + " ") +
                            " Remote=" + md5 + " Requesting a new file."));
  EXPECT_EQ(Cached(), kGameData + " ");  // not deleted
}

// The preferences file is rewritten at every exit: it must not carry the game data. The cache
// file is written once, when its content changes; an older install's copy in the preferences
// moves into it.
TEST_F(GameStaticModelTest, TheGameDataLivesInItsOwnFileWrittenOnlyWhenItChanges) {
  engine::JsonFilePreferences filePrefs(dir / "prefs.json");
  filePrefs.SetString("gdbn", "bundle_1");
  filePrefs.SetString("gdc", engine::crypto::Md5Hex(kGameData));
  filePrefs.SetString("gdf", kGameData);  // as an older version kept it
  ASSERT_TRUE(filePrefs.Save());
  GameStaticModel<> upgraded{json, filePrefs, &analytics};
  upgraded.SetCache(&cache);
  GameDataDocument doc{&upgraded};
  ASSERT_TRUE(upgraded.UseBundleInCache(json::Ref(doc), "bundle_1", engine::crypto::Md5Hex(kGameData)));
  EXPECT_NE(upgraded.GetResource("GEMS"), nullptr);
  EXPECT_EQ(Cached(), kGameData);
  // A second preferences object reads the file from disk, which shows that the removal was saved
  // and not just made in memory.
  EXPECT_FALSE(engine::JsonFilePreferences(dir / "prefs.json").HasKey("gdf")) << "moved out, and saved so";
  // What remains is the bundle name and a 32-digit checksum; the game data alone is longer than
  // this limit.
  EXPECT_LT(std::filesystem::file_size(dir / "prefs.json"), 200u);

  struct stat first {};
  ASSERT_EQ(::stat(cache.Path().c_str(), &first), 0);
  ASSERT_TRUE(upgraded.SetAndSave(json::Ref(doc), "bundle_1", engine::crypto::Md5Hex(kGameData), kGameData));
  struct stat again {};
  ASSERT_EQ(::stat(cache.Path().c_str(), &again), 0);
  // Replacing a file with a newly written one changes its inode, so an equal number shows that no
  // replacement took place.
  EXPECT_EQ(again.st_ino, first.st_ino) << "the same text is not written again";
}

TEST_F(GameStaticModelTest, ClearKeepsTheArenasAndPopulateKeepsUnnamedRecords) {
  ASSERT_TRUE(model.Set(Target(), kGameData));
  // Set merges into what is held: WOOD is appended after the three earlier resources. Someone who
  // wants a clean model has to call Clear first, and even that leaves the arenas.
  ASSERT_TRUE(model.Set(Target(), R"({"gameData":{"resources":{"WOOD":{"id":"WOOD"}}}})"));
  EXPECT_EQ(model.Resources(), (std::vector<std::string>{"MONEY", "GEMS", "RUBY", "WOOD"}));
  model.Clear();
  EXPECT_TRUE(model.Resources().empty());
  EXPECT_TRUE(model.Crcs().empty());
  EXPECT_EQ(model.Arenas(), (std::vector<std::string>{"A1"}));
  // With the resources gone there is no premium one, which is answered by an empty optional and
  // not by empty text.
  EXPECT_FALSE(model.GetPremiumResourceId().has_value());
}

TEST_F(GameStaticModelTest, LocalUserIdLivesInThePreferences) {
  // An id that has not been set reads as empty text, not as an error.
  EXPECT_EQ(model.LocalUserId(), "");
  model.SetLocalUserId("U42");
  EXPECT_EQ(prefs.GetString("lpid"), "U42");
}

}  // namespace
}  // namespace zentaro::core::data
