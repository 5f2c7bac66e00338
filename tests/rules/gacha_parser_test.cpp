/*
 * Checks the parser that turns two spreadsheet tabs, one with categories and one with chests, into
 * the JSON definition the gacha controller loads. A StubFeed answers the requests from prepared
 * bodies and notes the addresses asked for, so no network is used. Small helpers build the rows
 * cell by cell, and the tests compare the resulting document as exact text or member by member.
 * The last test passes the document on to the controller and draws from it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "rules/gacha/GachaController.h"
#include "rules/parsers/GachaParser.h"
#include "support/ScriptedRandom.h"
#include "support/StubFeed.h"

namespace zentaro::gachaparser {
namespace {

using zentaro::testing::Address;
using zentaro::testing::Cells;
using zentaro::testing::FeedBody;
using zentaro::testing::StubFeed;
using zentaro::testing::StubOptions;

// Builds one row of the chest tab. The fixed columns come first and the prize cells follow; each
// default is a valid value, so a test spells out just the cell it is about.
Cells Chest(const std::string& roulette, const std::string& name, Cells prizes, const std::string& weight = "1",
            const std::string& forceTotal = "0", const std::string& columns = "") {
  Cells row{{"roulettename", roulette}, {"name", name}, {"weight", weight}, {"forcetotal", forceTotal},
            {"forcetotalcolumns", columns}};
  row.insert(row.end(), prizes.begin(), prizes.end());
  return row;
}

Cells Prize(int n, const std::string& category, const std::string& qty = "1", const std::string& forceQty = "1",
            const std::string& highlight = "No") {
  // Prize columns carry their number as a suffix, so n = 2 gives prize2, qty2, forceqty2 and
  // hightlight2. The spelling of the last one is the column name the parser reads.
  const std::string s = std::to_string(n);
  return {{"prize" + s, category}, {"qty" + s, qty}, {"forceqty" + s, forceQty}, {"hightlight" + s, highlight}};
}

Cells operator+(Cells a, const Cells& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

nlohmann::json Parse(const std::optional<std::string>& text) {
  EXPECT_TRUE(text.has_value());
  // A missing text is reported as a failure above and then read as JSON null, so parsing does not
  // throw on it.
  return nlohmann::json::parse(text.value_or("null"));
}

TEST(GachaParser, WritesTheDefinitionDocument) {
  StubFeed stub;
  stub.Serve(Address("sheet", "2"), FeedBody({{{"category", "coins"}, {"type", "gold"}, {"json", ""}},
                                              {{"category", "boxes"}, {"type", "box"}, {"json", "%a,b"}},
                                              {{"category", "coins"}, {"type", "gem"}, {"json", "{\"price\":\"$5\"}"}}}));
  stub.Serve(Address("sheet", "1"),
             FeedBody({Chest("daily", "first", Prize(1, "coins", "2", "1-5", "Yes") + Cells{{"probability1", "0.5"}} +
                                                   Prize(2, "boxes", "1", "3")),
                       Chest("daily", "second", Prize(1, "empty"), "3", "10", "1,2")}));
  // The comparison is on the text, so the order of members counts too. Rows of one category are
  // gathered in sheet order even when another category stands between them. The prize "empty"
  // yields no entry, a missing probability column becomes 1.0, and an empty column list becomes
  // [null].
  EXPECT_EQ(GachaParser::ParseExcelToJsonString("sheet", "1", "2", StubOptions(stub)),
            R"({"categories":{"coins":[{"json":"","type":"gold"},{"json":"{\"price\":\"$5\"}","type":"gem"}],)"
            R"("boxes":[{"json":"%a,b","type":"box"}]},)"
            R"("gachas":{"daily":[{"id":"first","prizes":[)"
            R"({"category":"coins","force_qty":"1-5","hightlight":true,"qty":2,"probability":0.5},)"
            R"({"category":"boxes","force_qty":"3","hightlight":false,"qty":1,"probability":1.0}],)"
            R"("force_total_columns":[null],"weight":1,"force_total":0},)"
            R"({"id":"second","prizes":[],"force_total_columns":[1,2],"weight":3,"force_total":10}]}})");
  EXPECT_EQ(stub.requested, (std::vector<std::string>{Address("sheet", "2"), Address("sheet", "1")}))
      << "the categories sheet is read first";
}

TEST(GachaParser, ReadsCellsAsTheSheetsAreWritten) {
  struct Case {
    const char* name;
    Cells row;
    const char* member;  // a JSON pointer into the first chest
    nlohmann::json expected;
    bool absent = false;
  };
  // The prize "empty" ends the list: with coins, empty, coins there is no index 1, so the third
  // prize is not read either, while an empty category text is kept as a prize. An empty
  // probability cell gives null, but a missing column gives 1.0. Numbers are read from the start
  // of the text, so "12 units" is 12 and "0x10" is 16. Only the exact "Yes" sets the highlight.
  const Case cases[] = {
      {"empty first prize", Chest("g", "c", Prize(1, "empty") + Prize(2, "coins")), "/prizes", nlohmann::json::array()},
      {"empty second prize", Chest("g", "c", Prize(1, "coins") + Prize(2, "empty") + Prize(3, "coins")), "/prizes/1",
       nullptr, true},
      {"empty prize text", Chest("g", "c", Prize(1, "")), "/prizes/0/category", ""},
      {"empty probability", Chest("g", "c", Prize(1, "coins") + Cells{{"probability1", ""}}), "/prizes/0/probability",
       nullptr},
      {"no probability column", Chest("g", "c", Prize(1, "coins")), "/prizes/0/probability", 1.0},
      {"probability with text", Chest("g", "c", Prize(1, "coins") + Cells{{"probability1", " 0.25 odds"}}),
       "/prizes/0/probability", 0.25},
      {"highlight yes", Chest("g", "c", Prize(1, "coins", "1", "1", "yes")), "/prizes/0/hightlight", false},
      {"highlight true", Chest("g", "c", Prize(1, "coins", "1", "1", "true")), "/prizes/0/hightlight", false},
      {"highlight Yes", Chest("g", "c", Prize(1, "coins", "1", "1", "Yes")), "/prizes/0/hightlight", true},
      {"empty weight", Chest("g", "c", {}, ""), "/weight", 0},
      {"weight with units", Chest("g", "c", {}, "12 units"), "/weight", 12},
      {"hex force total", Chest("g", "c", {}, "1", "0x10"), "/force_total", 16},
      {"empty qty", Chest("g", "c", Prize(1, "coins", "")), "/prizes/0/qty", 0},
      {"force qty as written", Chest("g", "c", Prize(1, "coins", "1", " 3 - 9 ")), "/prizes/0/force_qty", " 3 - 9 "},
      {"columns with gaps", Chest("g", "c", {}, "1", "5", "1, x,3"), "/force_total_columns", nlohmann::json{1, nullptr, 3}},
      {"prize texts keep $ and ç", Chest("g", "c", Prize(1, "pre\xC3\xA7o$")), "/prizes/0/category", "pre\xC3\xA7o$"},
  };
  for (const Case& c : cases) {
    StubFeed stub;
    stub.Serve(Address("s", "2"), FeedBody({}));
    stub.Serve(Address("s", "1"), FeedBody({c.row}));
    nlohmann::json document = Parse(GachaParser::ParseExcelToJsonString("s", "1", "2", StubOptions(stub)));
    const nlohmann::json& chest = document["gachas"]["g"][0];
    const nlohmann::json::json_pointer pointer(c.member);
    if (c.absent) {
      EXPECT_FALSE(chest.contains(pointer)) << c.name << "\n" << document.dump();
    } else {
      // The member has to exist before it is looked up in the const chest, hence the assertion
      // that ends the test.
      ASSERT_TRUE(chest.contains(pointer)) << c.name << "\n" << document.dump();
      EXPECT_EQ(chest[pointer], c.expected) << c.name;
    }
  }
}

TEST(GachaParser, EscapesIdsIntoTheAddress) {
  StubFeed stub;
  GachaParser::ParseExcelToJsonString("a/b?c#d e", "../x", "2&y", StubOptions(stub));
  // Slash, question mark, hash, space and ampersand are percent-encoded, so they stay part of the
  // id and cannot start another part of the address. Both tabs are requested although the stub has
  // no reply for either.
  EXPECT_EQ(stub.requested, (std::vector<std::string>{Address("a%2Fb%3Fc%23d%20e", "2%26y"),
                                                      Address("a%2Fb%3Fc%23d%20e", "..%2Fx")}));
}

TEST(GachaParser, StandardSheetsAreOneAndTwo) {
  StubFeed stub;
  stub.Serve(Address("id", "2"), FeedBody({{{"category", "c"}, {"type", "t"}, {"json", "j"}}}));
  stub.Serve(Address("id", "1"), FeedBody({Chest("g", "x", Prize(1, "c"))}));
  const auto standard = GachaParser::ParseExcelGachasStd("id", 5, StubOptions(stub));
  EXPECT_EQ(standard, GachaParser::ParseExcelToJsonString("id", "1", "2", StubOptions(stub)));
  // The standard call ran first, so the first two requests are its own: tab 2 for the categories,
  // then tab 1.
  EXPECT_EQ(stub.requested[0], Address("id", "2"));
  EXPECT_EQ(stub.requested[1], Address("id", "1"));
  EXPECT_EQ(stub.timeouts[0], FeedOptions{}.timeout);
}

TEST(GachaParser, AFailedFetchLeavesItsPartEmptyAndTwoFailuresAreAnError) {
  StubFeed stub;
  // Only the chest tab has a reply; an address without one counts as a failed fetch. The document
  // is still written, with an empty object for the failed part.
  stub.Serve(Address("id", "1"), FeedBody({Chest("g", "x", Prize(1, "c"))}));
  engine::LogCapture log;
  nlohmann::json document = Parse(GachaParser::ParseExcelToJsonString("id", "1", "2", StubOptions(stub)));
  EXPECT_EQ(document["categories"], nlohmann::json::object());
  EXPECT_EQ(document["gachas"]["g"].size(), 1u);
  EXPECT_TRUE(log.Contains("#GachaParser# could not fetch"));

  stub.replies.erase(Address("id", "1"));
  stub.Serve(Address("id", "2"), FeedBody({{{"category", "c"}, {"type", "t"}, {"json", "j"}}}));
  document = Parse(GachaParser::ParseExcelToJsonString("id", "1", "2", StubOptions(stub)));
  EXPECT_EQ(document["gachas"], nlohmann::json::object());
  EXPECT_EQ(document["categories"]["c"].size(), 1u);

  // With both fetches failed there is nothing to write, so the result is absent instead of a
  // document with two empty parts.
  StubFeed nothing;
  EXPECT_EQ(GachaParser::ParseExcelToJsonString("id", "1", "2", StubOptions(nothing)), std::nullopt);
  EXPECT_TRUE(log.Contains("neither sheet"));
}

TEST(GachaParser, MalformedRepliesEndTheCallWithAnError) {
  struct Case {
    const char* name;
    std::string categories;
    std::string prizes;
  };
  // A reply that arrives but cannot be read ends the whole call, even when the other tab is fine;
  // this is stricter than a failed fetch. A feed with no rows is valid, a feed without an entry
  // array is not. The columns left out here are required, unlike the probability column, which has
  // a default.
  const Case cases[] = {
      {"not JSON", "{", FeedBody({})},
      {"no feed", R"({"version":"1"})", FeedBody({})},
      {"no entry", FeedBody({}), R"({"feed":{}})"},
      {"entry not an array", FeedBody({}), R"({"feed":{"entry":{}}})"},
      {"category row without type", FeedBody({{{"category", "c"}, {"json", "j"}}}), FeedBody({})},
      {"chest row without weight", FeedBody({}), FeedBody({{{"roulettename", "g"}, {"name", "x"}, {"forcetotal", "0"},
                                                           {"forcetotalcolumns", ""}}})},
      {"prize without qty", FeedBody({}),
       FeedBody({Chest("g", "x", Cells{{"prize1", "c"}, {"forceqty1", "1"}, {"hightlight1", "No"}})})},
  };
  for (const Case& c : cases) {
    StubFeed stub;
    stub.Serve(Address("id", "2"), c.categories);
    stub.Serve(Address("id", "1"), c.prizes);
    engine::LogCapture log;
    EXPECT_EQ(GachaParser::ParseExcelToJsonString("id", "1", "2", StubOptions(stub)), std::nullopt) << c.name;
    EXPECT_TRUE(log.Contains("#GachaParser# ")) << c.name;
  }
}

TEST(GachaParser, ItsDocumentDrivesTheDraws) {
  StubFeed stub;
  stub.Serve(Address("id", "2"), FeedBody({{{"category", "coins"}, {"type", "gold"}, {"json", ""}}}));
  // The forced quantity "10" has no range, so min and max are both 10 and the drawn value is fixed
  // whatever the random source gives.
  stub.Serve(Address("id", "1"),
             FeedBody({Chest("g", "x", Prize(1, "coins", "1", "10", "Yes") + Prize(2, "coins", "3", "1") +
                                           Cells{{"probability2", ""}})}));
  std::optional<std::string> document = GachaParser::ParseExcelToJsonString("id", "1", "2", StubOptions(stub));
  ASSERT_TRUE(document);
  zentaro::testing::ScriptedRandom random;
  gacha::GachaController controller(random);
  ASSERT_TRUE(controller.SetDefinition(*document));
  // The entry with an empty probability reads as 0 and never yields.
  EXPECT_EQ(controller.Launch("g"), R"([{"min":10,"max":10,"json":"","highlight":true,"value":10,"type":"gold"}])");
}

}  // namespace
}  // namespace zentaro::gachaparser
