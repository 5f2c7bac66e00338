// The argument conventions every script command shares: words, numbers and vectors.
#include <gtest/gtest.h>

#include <locale>

#include "kernel/txtcommands/TxtCommandBase.h"
#include "platform/log/Log.h"

namespace zentaro::txtcommands {
namespace {

using Words = std::vector<std::string>;

// Only the space separates words. Two in a row give an empty word between them and a trailing one
// gives an empty last word, while a tab stays inside its word.
TEST(TxtCommandBase, WordsAreSplitAtEveryBlankKeepingEmptyOnes) {
  EXPECT_EQ(TxtCommandBase::SplitWords("CLICK  a b"), (Words{"CLICK", "", "a", "b"}));
  EXPECT_EQ(TxtCommandBase::SplitWords("WAIT"), (Words{"WAIT"}));
  EXPECT_EQ(TxtCommandBase::SplitWords("A "), (Words{"A", ""}));
  EXPECT_EQ(TxtCommandBase::SplitWords("A\tB"), (Words{"A\tB"}));
}

TEST(TxtCommandBase, NumbersAreReadByEnUsRulesWhateverTheLocale) {
  // A machine whose numbers use a decimal comma must not change what a script means.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale owns the facet and deletes it. The global locale affects the whole program, so it
  // is restored at the end; the checks between do not abort the test, so that line is reached.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  struct Case {
    const char* text;
    bool ok;
    float value;
  } cases[] = {
      {"1.5", true, 1.5f}, {" -2 ", true, -2.0f}, {"+3e1", true, 30.0f}, {".5", true, 0.5f}, {"4.", true, 4.0f},
      {"1,5", false, 0},   {"1,000", false, 0},   {"", false, 0},        {"abc", false, 0},  {"1.5x", false, 0},
      {"--1", false, 0},   {"inf", false, 0},     {"nan", false, 0},     {"0x10", false, 0}, {"1e60", false, 0},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, which proves that a failed parse writes 0 instead of
    // leaving the variable alone.
    float value = 99;
    EXPECT_EQ(TxtCommandBase::TryParseFloat(c.text, value), c.ok) << c.text;
    EXPECT_FLOAT_EQ(value, c.value) << c.text;
  }
  std::locale::global(saved);
}

TEST(TxtCommandBase, IntegersAndBooleans) {
  int i = 7;
  EXPECT_TRUE(TxtCommandBase::TryParseInt(" -12 ", i));
  EXPECT_EQ(i, -12);
  // A fraction, a word, an empty text and a number too large for int fail alike and reset the
  // result to 0.
  for (const char* bad : {"1.0", "FOLLOW", "", "99999999999"}) {
    EXPECT_FALSE(TxtCommandBase::TryParseInt(bad, i)) << bad;
    EXPECT_EQ(i, 0);
  }
  bool b = false;
  EXPECT_TRUE(TxtCommandBase::TryParseBool("TRUE", b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(TxtCommandBase::TryParseBool("False", b));
  EXPECT_FALSE(b);
  EXPECT_FALSE(TxtCommandBase::TryParseBool("CHECK_HISTORY", b));
  EXPECT_FALSE(b);
}

TEST(TxtCommandBase, VectorsReadTheirPartsOrFallBackToZero) {
  engine::LogCapture log;
  const engine::Vector3 v = TxtCommandBase::ParseToVector3("(1.5,-2,3e1)");
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, -2.0f);
  EXPECT_FLOAT_EQ(v.z, 30.0f);
  // Parts beyond the third are ignored.
  const engine::Vector3 extra = TxtCommandBase::ParseToVector3("(1,2,3,4)");
  EXPECT_FLOAT_EQ(extra.z, 3.0f);

  const engine::Vector3 shortOne = TxtCommandBase::ParseToVector3("(1,2)");
  EXPECT_EQ(shortOne.x, 0.0f);
  EXPECT_EQ(shortOne.y, 0.0f);
  // Too few parts give the zero vector without a log line; a part that is no number is logged.
  EXPECT_FALSE(log.Contains("Invalid"));

  const engine::Vector2 two = TxtCommandBase::ParseToVector2("(1,2)");
  EXPECT_FLOAT_EQ(two.x, 1.0f);
  EXPECT_FLOAT_EQ(two.y, 2.0f);
  // One unreadable part discards the whole vector: y is 0 although its text was a valid 2.
  const engine::Vector2 bad = TxtCommandBase::ParseToVector2("(a,2)");
  EXPECT_EQ(bad.x, 0.0f);
  EXPECT_EQ(bad.y, 0.0f);
  EXPECT_TRUE(log.Contains("Invalid Vector2 parse from field: (a,2)"));
  // Repeated brackets are stripped, and an empty part keeps its place.
  EXPECT_EQ(TxtCommandBase::GetVectorNumbers("((1,,2))"), (Words{"1", "", "2"}));
}

}  // namespace
}  // namespace zentaro::txtcommands
