/*
 * Exercises the conversion of spreadsheet feeds to JSON: a sheet is fetched by its address, each
 * row becomes an object stored under a key chosen from its cells, and the column's prefix decides
 * how a cell's text is converted. A calc cell names another sheet, which is converted in the same
 * way and nested in its place. StubFeed serves prepared bodies by address and records the
 * requests, so the tests can count fetches. A failure at any level makes the whole call return no
 * value, and limits on depth, fetches and output bytes stop sheets that refer to each other too
 * often.
 */
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "rules/parsers/GenericParser.h"
#include "support/StubFeed.h"

namespace zentaro::genericparser {
namespace {

using zentaro::testing::Address;
using zentaro::testing::Cells;
using zentaro::testing::FeedBody;
using zentaro::testing::StubFeed;
using zentaro::testing::StubOptions;

// One sheet "id"/1 holding the rows; the rows parsed back as JSON.
nlohmann::json ParseRows(const std::vector<Cells>& rows, FeedOptions* tweak = nullptr) {
  // Only the two fields copied from tweak take effect; the rest of the options must come from
  // StubOptions, which receives this stub.
  StubFeed stub;
  stub.Serve(Address("id", "1"), FeedBody(rows));
  FeedOptions options = StubOptions(stub);
  if (tweak) {
    options.utcOffsetSeconds = tweak->utcOffsetSeconds;
    options.maxCalcDepth = tweak->maxCalcDepth;
  }
  std::optional<std::string> text = GenericParser::ParseSheetToString("id", 1, options);
  EXPECT_TRUE(text.has_value());
  return nlohmann::json::parse(text.value_or("null"));
}

// Numbers are read from the start of the text and what follows is ignored, so " 12 units" is 12. A
// text with no number stores null and keeps the member. Booleans are true for a few words in
// either case, including the UTF-8 forms of the Spanish yes; "yes" itself is false.
TEST(GenericParser, StoresEachColumnByItsTypePrefix) {
  struct Case {
    const char* column;
    const char* text;
    const char* stored;
    nlohmann::json expected;
  };
  // List pieces lose their surrounding spaces, and an empty piece is kept: as "" in a text list,
  // as null in a number list. "listint" does not round, so 2.5 stays 2.5. Repeated prefixes are
  // all removed, which turns "int-int-twice" into "twice".
  const Case cases[] = {
      {"int-level", " 12 units", "level", 12},
      {"int-level", "none", "level", nullptr},
      {"int-level", "0x1f", "level", 31},
      {"bool-on", "S\xC3\x8D", "on", true},
      {"bool-on", "s\xC3\xAD", "on", true},
      {"bool-on", "TRUE", "on", true},
      {"bool-on", "Verdadero", "on", true},
      {"bool-on", "si", "on", true},
      {"bool-on", "no", "on", false},
      {"bool-on", "yes", "on", false},
      {"float-rate", " 2.5e1x", "rate", 25.0},
      {"float-rate", "n/a", "rate", nullptr},
      {"list-tags", "a, b ,c", "tags", nlohmann::json{"a", "b", "c"}},
      {"list-tags", ",", "tags", nlohmann::json{"", ""}},
      {"listfloat-xs", "1,,2", "xs", nlohmann::json{1.0, nullptr, 2.0}},
      {"listint-xs", "1,2.5", "xs", nlohmann::json{1.0, 2.5}},
      {"matrixfloat-m", "[1,2],[3,4.5]", "m", nlohmann::json{{1.0, 2.0}, {3.0, 4.5}}},
      {"matrixfloat-m", "[[1]]", "m", nlohmann::json{{1.0}}},
      {"int-int-twice", "3", "twice", 3},
      {"plain", "R$ 5,00 \xC3\xA7", "plain", "R$ 5,00 \xC3\xA7"},
  };
  for (const Case& c : cases) {
    nlohmann::json rows = ParseRows({{{"key-id", "r"}, {c.column, c.text}}});
    ASSERT_TRUE(rows["r"].contains(c.stored)) << c.column << " " << rows.dump();
    EXPECT_EQ(rows["r"][c.stored], c.expected) << c.column << " = \"" << c.text << '"';
  }
}

TEST(GenericParser, SkipsColumnsItDoesNotRead) {
  // An empty list cell leaves no member at all, unlike a number cell without a number, which
  // stores null.
  nlohmann::json rows = ParseRows({{{"key-id", "r"}, {"list-empty", ""}, {"notes-ignorefield", "x"}}});
  EXPECT_EQ(rows, (nlohmann::json{{"r", {{"id", "r"}}}}));
}

// Column names lose "gsx$", and the two UTF-8 bytes of the accented letter become a single "_".
// Cell texts stay as they are, even when one serves as the row's key, as "a$b" does. The ordered
// JSON type matters because the result is compared as text.
TEST(GenericParser, RenamesOnlyMemberNames) {
  nlohmann::ordered_json entry;
  entry["gsx$pre\xC3\xA7o"] = {{"$t", "US$ 3 \xC3\xA7"}};
  entry["gsx$key-id"] = {{"$t", "a$b"}};
  StubFeed stub;
  stub.Serve(Address("id", "1"), nlohmann::ordered_json{{"feed", {{"entry", {entry}}}}}.dump());
  EXPECT_EQ(GenericParser::ParseSheetToString("id", 1, StubOptions(stub)),
            "{\"a$b\":{\"pre_o\":\"US$ 3 \xC3\xA7\",\"id\":\"a$b\"}}");
}

TEST(GenericParser, ChoosesEachRowsKey) {
  nlohmann::json rows = ParseRows({
      {{"int-n", "1"}, {"plain", ""}, {"name", "first"}, {"other", "later"}},
      {{"name", "second"}, {"key-id", "K"}},
      {{"float-x", "1"}, {"bool-b", "true"}},
      {{"name", "first"}, {"version", "2"}},
      {{"date-when", "02/01/1970 00:00:00"}, {"name", "dated"}},
  });
  // Five rows give four keys because the first and fourth both choose "first". In the first row
  // the int cell and the empty plain cell are passed over; in the last the date cell comes before
  // the name, so its original text is the key.
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows["first"]["version"], "2") << "a later row with the same key replaces the earlier one";
  EXPECT_EQ(rows["K"]["name"], "second") << "a key column wins over an earlier plain cell";
  EXPECT_EQ(rows[""]["b"], true) << "a row with no candidate is stored under the empty key";
  EXPECT_TRUE(rows.contains("02/01/1970 00:00:00"));
}

// Dates are written day first, and the offset is subtracted to get UTC seconds: midnight at an
// offset of 3600 is 3600 seconds before midnight UTC, hence -3600.
TEST(GenericParser, ReadsDatesAsLocalTime) {
  FeedOptions utc;
  utc.utcOffsetSeconds = 0;
  FeedOptions east;
  east.utcOffsetSeconds = 3600;
  EXPECT_EQ(ParseRows({{{"key-k", "r"}, {"date-at", "01/01/1970 00:00:00"}}}, &utc)["r"]["at"], 0);
  EXPECT_EQ(ParseRows({{{"key-k", "r"}, {"date-at", "01/01/1970 00:00:00"}}}, &east)["r"]["at"], -3600);
  EXPECT_EQ(ParseRows({{{"key-k", "r"}, {"date-at", "29/02/2024 13:45:10"}}}, &utc)["r"]["at"], 1709214310);

  // Without an offset the device's zone applies.
  const char* saved = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer that getenv returned; after
  // that, saved only tells whether TZ was set. Each change needs tzset for the C library to pick
  // it up, and the old zone is restored for the tests that run later in the process.
  const std::string previous = saved ? saved : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(ParseRows({{{"key-k", "r"}, {"date-at", "01/01/1970 01:00:00"}}})["r"]["at"], 3600);
  if (saved) setenv("TZ", previous.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(GenericParser, RejectsMalformedSheets) {
  struct Case {
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {"not JSON", "<html>"},
      {"20000 levels of members", [] {
         // Every opened object is closed again, so the body is well-formed JSON and its syntax is
         // not what gets it rejected.
         std::string body;
         for (int i = 0; i < 20000; ++i) body += R"({"gsx$a":)";
         return body + "1" + std::string(20000, '}');
       }()},
      {"no feed", R"({"entry":[]})"},
      {"no entry", R"({"feed":{"title":"x"}})"},
      {"cell without text", R"({"feed":{"entry":[{"gsx$name":{"x":"1"}}]}})"},
      {"bad date", FeedBody({{{"date-at", "2024-01-01 00:00:00"}}})},
      {"short date", FeedBody({{{"date-at", "01/01/1970"}}})},
      {"impossible month", FeedBody({{{"date-at", "01/13/1970 00:00:00"}}})},
  };
  for (const Case& c : cases) {
    StubFeed stub;
    stub.Serve(Address("id", "1"), c.body);
    engine::LogCapture log;
    EXPECT_EQ(GenericParser::ParseSheetToObject("id", 1, StubOptions(stub)), std::nullopt) << c.name;
    EXPECT_TRUE(log.Contains("#GenericParser# ")) << c.name;
  }

  StubFeed unreachable;
  engine::LogCapture log;
  EXPECT_EQ(GenericParser::ParseSheetToString("id", 1, StubOptions(unreachable)), std::nullopt);
  EXPECT_TRUE(log.Contains("could not fetch"));
}

// A calc cell holds a sheet id and a number separated by a comma; without a number, as in "bare",
// 0 is used. The space before the number is ignored, and the id is percent-encoded for the
// address, so "/" becomes "%2F".
TEST(GenericParser, CalcCellsNestTheSheetsTheyName) {
  StubFeed stub;
  stub.Serve(Address("main", "3"), FeedBody({{{"key-id", "a"}, {"calc-levels", "other/sheet, 2"}}}));
  stub.Serve(Address("other%2Fsheet", "2"), FeedBody({{{"key-lv", "1"}, {"int-cost", "10"}}}));
  stub.Serve(Address("bare", "0"), FeedBody({{{"key-x", "y"}}}));
  FeedOptions options = StubOptions(stub);
  EXPECT_EQ(GenericParser::ParseSheetToString("main", 3, options),
            R"({"a":{"id":"a","levels":{"1":{"lv":"1","cost":10}}}})");

  stub.Serve(Address("main", "4"), FeedBody({{{"key-id", "b"}, {"calc-x", "bare"}}}));
  EXPECT_EQ(GenericParser::ParseSheetToString("main", 4, options), R"({"b":{"id":"b","x":{"y":{"x":"y"}}}})");

  // A nested sheet that cannot be fetched fails the whole call.
  stub.Serve(Address("main", "5"), FeedBody({{{"key-id", "c"}, {"calc-x", "missing,1"}}}));
  EXPECT_EQ(GenericParser::ParseSheetToObject("main", 5, options), std::nullopt);
}

TEST(GenericParser, CalcCellsThatLoopStopAtTheDepthLimit) {
  StubFeed stub;
  stub.Serve(Address("loop", "1"), FeedBody({{{"key-id", "a"}, {"calc-self", "loop,1"}}}));
  FeedOptions options = StubOptions(stub);
  options.maxCalcDepth = 3;
  engine::LogCapture log;
  EXPECT_EQ(GenericParser::ParseSheetToObject("loop", 1, options), std::nullopt);
  EXPECT_EQ(stub.requested.size(), 4u) << "the sheet asked for and three nested ones";
  EXPECT_TRUE(log.Contains("deeper than 3"));

  // Within the limit a chain resolves.
  stub.Serve(Address("c1", "1"), FeedBody({{{"key-id", "1"}, {"calc-n", "c2,1"}}}));
  stub.Serve(Address("c2", "1"), FeedBody({{{"key-id", "2"}, {"calc-n", "c3,1"}}}));
  stub.Serve(Address("c3", "1"), FeedBody({{{"key-id", "3"}, {"calc-n", "c4,1"}}}));
  stub.Serve(Address("c4", "1"), FeedBody({{{"key-id", "4"}}}));
  // The chain goes from c1 through three nested sheets, exactly the limit of 3. The first sheet
  // does not count toward the depth, so a limit of 2 fails at c4.
  EXPECT_TRUE(GenericParser::ParseSheetToObject("c1", 1, options).has_value());
  options.maxCalcDepth = 2;
  EXPECT_FALSE(GenericParser::ParseSheetToObject("c1", 1, options).has_value());
}

// A few sheets that name each other several times each stay within the depth and still ask for
// exponentially many fetches and copies: the conversion's total work is bounded too.
TEST(GenericParser, TheWholeConversionsFetchesAndOutputAreBounded) {
  // Five levels of sheets, each row naming the next level: 8^4 sheets to fetch at the last.
  StubFeed stub;
  // Left unbounded, these five sheets would cost 1 + 8 + 64 + 512 + 4096 = 4681 fetches.
  for (int level = 0; level < 4; ++level) {
    std::vector<Cells> rows;
    for (int i = 0; i < 8; ++i)
      rows.push_back({{"key-id", std::to_string(i)}, {"calc-n", "level" + std::to_string(level + 1) + ",1"}});
    stub.Serve(Address("level" + std::to_string(level), "1"), FeedBody(rows));
  }
  stub.Serve(Address("level4", "1"), FeedBody({{{"key-id", "leaf"}}}));
  FeedOptions options = StubOptions(stub);
  {
    engine::LogCapture log;
    EXPECT_EQ(GenericParser::ParseSheetToObject("level0", 1, options), std::nullopt);
    // The count equals the limit exactly, so the fetch that would exceed it is refused before it
    // is requested. Only five addresses exist, so a sheet is fetched again each time a cell names
    // it.
    EXPECT_EQ(stub.requested.size(), static_cast<size_t>(options.maxFetches));
    EXPECT_TRUE(log.Contains("more than 256 sheets"));
  }

  // Output: every sheet a cell takes in is written again where the cell is.
  stub.Serve(Address("big", "1"), FeedBody({{{"key-id", "x"}, {"text", std::string(6000, 'a')}}}));
  stub.Serve(Address("twice", "1"), FeedBody({{{"key-id", "y"}, {"calc-one", "big,1"}, {"calc-two", "big,1"}}}));
  options.maxOutputBytes = 30000;
  // "big" takes about 6000 bytes, written twice on its own and twice more inside "twice", about
  // 24000 in all, which lies between the two limits. The finished text, about 12000, would fit
  // under both, so the limit bounds the work and not just the result. The fetch count starts again
  // with each call, or this one would fail after the test above.
  EXPECT_TRUE(GenericParser::ParseSheetToObject("twice", 1, options).has_value());
  options.maxOutputBytes = 20000;
  engine::LogCapture log;
  EXPECT_EQ(GenericParser::ParseSheetToObject("twice", 1, options), std::nullopt);
  EXPECT_TRUE(log.Contains("more than 20000 bytes"));
}

}  // namespace
}  // namespace zentaro::genericparser
