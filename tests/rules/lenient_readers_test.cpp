/*
 * Pins how loosely typed values are turned into numbers, how text is split, and how a seeded
 * generator behaves. The readers go through tables of inputs and expected results, with nullopt or
 * NaN standing for "no number here". The generator test runs two instances side by side, so one
 * serves as the reference for the other.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "rules/common/LenientReaders.h"
#include "rules/common/Random.h"

namespace zentaro {
namespace {

TEST(LenientIntReader, ReadsTheLeadingNumberOfAText) {
  struct Case {
    const char* text;
    std::optional<int32_t> expected;
  };
  // A bare "0x" still reads as 0 rather than nullopt, and values past the 32-bit range stop at its
  // ends. The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int.
  const Case cases[] = {
      {"12", 12},        {"  +7", 7},       {"-3", -3},           {"0x1A", 26},        {"0X1a", 26},
      {"-0x10", -16},    {"0x", 0},         {"12 units", 12},     {"\t\n\r 5", 5},     {"", std::nullopt},
      {"abc", std::nullopt}, {"-", std::nullopt}, {" + ", std::nullopt}, {"99999999999", 2147483647},
      {"-99999999999", -2147483647 - 1}, {"3.9", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadLenientInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LenientNumberReader, ReadsTheLongestDecimalStart) {
  struct Case {
    const char* text;
    double expected;
  };
  // An exponent without digits is dropped, so "1e+" reads as 1, while " -2e3x" uses its exponent
  // and gives -2000.
  const Case cases[] = {
      {"1.5", 1.5}, {" -2e3x", -2000}, {"3.", 3}, {".5", 0.5}, {"1e", 1}, {"1e+", 1},
      {"+4", 4},    {"1,5", 1},        {"2E-1", 0.2}, {"1e999", INFINITY},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadLenientNumber(c.text), c.expected) << '"' << c.text << '"';
  // NaN never compares equal, even to itself, so these inputs need isnan instead of a row in the
  // table above.
  for (const char* text : {"", "abc", ".", "-", " e5"}) EXPECT_TRUE(std::isnan(ReadLenientNumber(text))) << text;
}

TEST(LooseInt32Reader, RoundsFractionsHalfToEven) {
  EXPECT_EQ(ReadLooseInt32(2.5), 2);
  EXPECT_EQ(ReadLooseInt32(3.5), 4);
  EXPECT_EQ(ReadLooseInt32(-2.5), -2);
  EXPECT_EQ(ReadLooseInt32(2.6), 3);
  EXPECT_EQ(ReadLooseInt32(7), 7);
  EXPECT_EQ(ReadLooseInt32(-7), -7);
  EXPECT_EQ(ReadLooseInt32("7"), std::nullopt);
  EXPECT_EQ(ReadLooseInt32(nullptr), std::nullopt);
  EXPECT_EQ(ReadLooseInt32(1e12), std::nullopt);
  // 2 to the power 40 lies outside int32_t, so the result is nullopt and not a wrapped or clamped
  // number.
  EXPECT_EQ(ReadLooseInt32(uint64_t{1} << 40), std::nullopt);
}

TEST(SplitText, KeepsEmptyPieces) {
  EXPECT_EQ(SplitText("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(SplitText("", ","), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitText("[1],[2]", "],["), (std::vector<std::string>{"[1", "2]"}));
}

TEST(SeededRandom, SameSeedSameSequenceAndNothingDrawnForEmptyRanges) {
  SeededRandom a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    int32_t x = a.Next(10);
    EXPECT_EQ(x, b.Next(10));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 10);
  }
  // A range of 0 or less yields 0 without moving the sequence on.
  EXPECT_EQ(a.Next(0), 0);
  EXPECT_EQ(a.Next(-5), 0);
  EXPECT_EQ(a.Next(1000), b.Next(1000));
}

}  // namespace
}  // namespace zentaro
