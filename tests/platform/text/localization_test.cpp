/*
 * Pins down how language codes are parsed and how text sheets are loaded and looked up. The
 * LocalizationShipped tests read the real folders under DefaultRoot, while the TempTexts ones
 * first write small sheets laid out as language/sheet.json and then build a table on that root. In
 * both, a table answers lookups only after SwitchLanguage has succeeded, so the tests assert the
 * switch before they read texts. Log output is checked through a LogCapture made just before the
 * calls that are expected to report something.
 */
#include "platform/text/Localization.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace engine::text {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test, so runs in other checkouts at the same time don't share it.
class TempTexts : public ::testing::Test {
 protected:
  // The parent folder has to exist first, because an ofstream creates a file but no folders. The
  // stream is a temporary, so it closes at the end of the statement and the content is on disk
  // before a table reads it.
  void Write(const std::string& relative, const std::string& content) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << content;
  }
  vexmoor_testing::TempDir temp_;
  // Initialised from temp_, so it must stay declared after it.
  fs::path root_ = temp_.Path();
};

TEST(LanguageCodes, ParseAndPrintEveryCode) {
  ASSERT_EQ(AllLanguageCodes().size(), 10u);
  for (eLanguageCode code : AllLanguageCodes()) {
    eLanguageCode parsed{};
    ASSERT_TRUE(ParseLanguageCode(ToString(code), parsed)) << ToString(code);
    EXPECT_EQ(parsed, code);
  }
  eLanguageCode out{};
  // Only the exact spelling is a code: lower case, a hyphen in place of the underscore and a path
  // in front are each refused.
  EXPECT_FALSE(ParseLanguageCode("es", out));
  EXPECT_FALSE(ParseLanguageCode("ZH-TW", out));
  EXPECT_FALSE(ParseLanguageCode("../EN", out));
  EXPECT_STREQ(ToString(eLanguageCode::ZH_TW), "ZH_TW");
}

TEST(LocalizationShipped, CommonUnitsInEnglishAndSpanish) {
  LocalizationTable table(LocalizationTable::DefaultRoot());
  EXPECT_FALSE(table.HasLanguage());
  ASSERT_TRUE(table.SwitchLanguage(eLanguageCode::EN));
  EXPECT_EQ(table.Get("CM_SECOND_SHORT", "COMMON"), "s");
  EXPECT_EQ(table.Get("CM_MINUTES", "COMMON"), "minutes");
  EXPECT_EQ(table.Get("CM_MILLION", "COMMON"), "million");
  EXPECT_TRUE(table.Has("CM_NOVENTRIGINTILLIONS", "COMMON"));
  EXPECT_TRUE(table.Has("UI_TIP_17", "UI"));
  ASSERT_TRUE(table.SwitchLanguage(eLanguageCode::ES));
  EXPECT_EQ(table.CurrentLanguage(), eLanguageCode::ES);
  // The literal is split because a hex escape takes in as many hex digits as follow, and the "a"
  // of "as" is one.
  EXPECT_EQ(table.Get("CM_DAYS", "COMMON"), "d\xc3\xad" "as");
  EXPECT_EQ(table.Get("CM_MILLIONS", "COMMON"), "millones");
}

TEST(LocalizationShipped, EveryEnglishTextHasASpanishOne) {
  LocalizationTable spanish(LocalizationTable::DefaultRoot());
  ASSERT_TRUE(spanish.SwitchLanguage(eLanguageCode::ES));
  int checked = 0;
  // The English folder drives the check: a file's stem is its sheet name, and each of its keys
  // must be on the Spanish sheet of the same name. Spanish keys with no English counterpart are
  // not looked for.
  for (const auto& entry : fs::directory_iterator(LocalizationTable::DefaultRoot() / "EN")) {
    std::ifstream file(entry.path());
    const auto sheet = nlohmann::json::parse(file);
    for (const auto& [key, value] : sheet.items()) {
      EXPECT_TRUE(spanish.Has(key, entry.path().stem().string())) << key;
      ++checked;
    }
  }
  // Without this, an empty folder or empty sheets would let the test pass with nothing compared.
  EXPECT_GT(checked, 100);
}

TEST_F(TempTexts, SheetsAndDefaultSheet) {
  // The same key is on both sheets with different texts, so the result of a lookup shows which
  // sheet answered.
  Write("EN/UI.json", R"({"UI_OK":"OK","UI_FMT":"Code {0}"})");
  Write("EN/COMMON.json", R"({"UI_OK":"common ok"})");
  LocalizationTable table(root_);
  ASSERT_TRUE(table.SwitchLanguage(eLanguageCode::EN));
  EXPECT_EQ(table.Get("UI_OK", "UI"), "OK");
  EXPECT_EQ(table.Get("UI_OK", "COMMON"), "common ok");
  EXPECT_EQ(table.Get("UI_OK", ""), "OK");
}

TEST_F(TempTexts, MissingTextReadsAsItsKeyAndIsReportedOnce) {
  Write("EN/UI.json", R"({"UI_OK":"OK"})");
  LocalizationTable table(root_);
  ASSERT_TRUE(table.SwitchLanguage(eLanguageCode::EN));
  LogCapture capture;
  EXPECT_EQ(table.Get("UI_NOPE", "UI"), "UI_NOPE");
  EXPECT_EQ(table.Get("UI_NOPE", "UI"), "UI_NOPE");
  // An unknown sheet is handled like an unknown key: the key itself comes back, even though UI_OK
  // exists on another sheet.
  EXPECT_EQ(table.Get("UI_OK", "NO_SHEET"), "UI_OK");
  EXPECT_FALSE(table.Has("UI_NOPE", "UI"));
  EXPECT_EQ(capture.Count("#Localization# missing text UI_NOPE on sheet UI (EN)"), 1u);
}

TEST_F(TempTexts, FailedSwitchKeepsTheCurrentLanguage) {
  Write("EN/UI.json", R"({"UI_OK":"OK"})");
  Write("DE/UI.json", "{ not json");
  Write("FR/readme.txt", "no sheets here");
  LocalizationTable table(root_);
  ASSERT_TRUE(table.SwitchLanguage(eLanguageCode::EN));
  LogCapture capture;
  // Three ways to end up with no usable sheet. Each must return false and leave both the language
  // and its loaded texts in place, which the two checks on EN below confirm.
  EXPECT_FALSE(table.SwitchLanguage(eLanguageCode::JA));  // no folder
  EXPECT_FALSE(table.SwitchLanguage(eLanguageCode::DE));  // only a broken sheet
  EXPECT_FALSE(table.SwitchLanguage(eLanguageCode::FR));  // no sheet at all
  EXPECT_EQ(table.CurrentLanguage(), eLanguageCode::EN);
  EXPECT_EQ(table.Get("UI_OK", "UI"), "OK");
  EXPECT_TRUE(capture.Contains("#Localization# "));
}

TEST_F(TempTexts, BrokenSheetOrValueIsSkippedOthersLoad) {
  // One usable sheet is enough for the switch to succeed. The number under UI_NUM is dropped
  // without losing UI_OK beside it, and the array in COMMON.json is valid JSON but has no keys to
  // look up, so that sheet is skipped and logged.
  Write("ES/UI.json", R"({"UI_OK":"Vale","UI_NUM":5})");
  Write("ES/COMMON.json", "[1,2,3]");
  LocalizationTable table(root_);
  LogCapture capture;
  ASSERT_TRUE(table.SwitchLanguage(eLanguageCode::ES));
  EXPECT_EQ(table.Get("UI_OK", "UI"), "Vale");
  EXPECT_FALSE(table.Has("UI_NUM", "UI"));
  EXPECT_TRUE(capture.Contains("COMMON.json is not a JSON object"));
}

}  // namespace
}  // namespace engine::text
