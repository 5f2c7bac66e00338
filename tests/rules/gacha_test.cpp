/*
 * Exercises the gacha rules from JSON definition to drawn prizes: SetDefinition parses a text into
 * public maps of categories and gachas, and Launch then picks a chest, draws units from its prize
 * entries and returns them as JSON text. Tests that need an exact draw pass in a ScriptedRandom,
 * whose bounds list records the range asked for at each draw, so both the result and the order of
 * draws are checked. The controller draws from the very object it is given, so that object must
 * outlive it. Launch lowers the quantities stored in gachas, so loops that launch one controller
 * repeatedly restore them first.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "rules/gacha/GachaController.h"
#include "support/ScriptedRandom.h"

namespace zentaro::gacha {
namespace {

using zentaro::testing::ScriptedRandom;

// A definition with one gacha "G" of one chest holding the given prize entries, drawing from the
// given categories.
std::string OneChest(const std::string& categories, const std::string& prizes, const std::string& chestExtra = "") {
  // The extra text lands right before the "prizes" member, so a non-empty value must bring its own
  // trailing comma. The fixed weight of 1 means the chest pick is a draw with bound 1, which is
  // the first number in the scripts below.
  return R"({"categories":)" + categories + R"(,"gachas":{"G":[{"id":"c","weight":1,)" + chestExtra +
         R"("prizes":)" + prizes + "}]}}";
}

// A missing text fails the test without stopping it: "null" is parsed in its place, so the caller
// receives a JSON null instead of reading an empty optional.
nlohmann::json Units(const std::optional<std::string>& text) {
  EXPECT_TRUE(text.has_value());
  return nlohmann::json::parse(text.value_or("null"));
}

// A JSON null has nothing to iterate over, so a missing text ends up as an empty list here, after
// Units has recorded the failure.
std::vector<int> Values(const std::optional<std::string>& text) {
  std::vector<int> values;
  for (const auto& unit : Units(text)) values.push_back(unit["value"].get<int>());
  return values;
}

// An absent member and an explicit null are different inputs. Absent json becomes an empty text
// and null becomes no value; absent probability is 1.0 and null is 0.0; absent force_total_columns
// is an empty list and null is no list at all.
TEST(GachaDefinition, ReadsEntriesWithTheirDefaults) {
  GachaController controller;
  ASSERT_TRUE(controller.SetDefinition(R"({
    "categories": {"coins": [{"type": "gold"}, {"type": "gem", "json": null}, {"type": 5, "json": "x"}]},
    "gachas": {"G": [
      {"id": "a", "weight": 2.5, "force_total": "7", "prizes": [
        {"category": "coins", "qty": 3, "force_qty": "1-2", "highlight": true},
        {"category": "coins", "probability": null, "hightlight": true, "qty": null}]},
      {"weight": 3.5, "force_total_columns": null, "prizes": []},
      {"weight": " -3 ", "force_total_columns": [1, "2"], "prizes": []}]}})"));
  const Category& coins = controller.categories.at("coins");
  ASSERT_EQ(coins.prizes.size(), 3u);
  EXPECT_EQ(coins.prizes[0].json, std::string());
  EXPECT_EQ(coins.prizes[1].json, std::nullopt);
  EXPECT_EQ(coins.prizes[2].type, "5");

  const std::vector<Chest>& chests = controller.gachas.at("G");
  ASSERT_EQ(chests.size(), 3u);
  EXPECT_EQ(chests[0].id, "a");
  // Fractional weights round half to even: 2.5 gives 2 and the 3.5 further down gives 4.
  // Truncation would give 2 and 3, rounding half up 3 and 4, so the two chests together pin the
  // rule.
  EXPECT_EQ(chests[0].weight, 2);
  EXPECT_EQ(chests[0].force_total, 7);
  EXPECT_EQ(chests[0].force_qty_columns, std::vector<nlohmann::json>{});
  EXPECT_EQ(chests[1].id, std::nullopt);
  EXPECT_EQ(chests[1].weight, 4);
  EXPECT_EQ(chests[1].force_qty_columns, std::nullopt);
  EXPECT_EQ(chests[2].weight, -3);
  // Column entries stay JSON values of mixed type at this stage; turning a text such as "1" into a
  // column number is left to the launch.
  EXPECT_EQ(chests[2].force_qty_columns, (std::vector<nlohmann::json>{1, "2"}));

  const PrizeChest& first = chests[0].prizes[0];
  EXPECT_EQ(first.qty, 3);
  EXPECT_EQ(first.probability, 1.0);
  EXPECT_FALSE(first.highlight) << "only the key \"hightlight\" is read";
  const PrizeChest& second = chests[0].prizes[1];
  EXPECT_EQ(second.probability, 0.0);
  EXPECT_TRUE(second.highlight);
  EXPECT_EQ(second.qty, 0);
  EXPECT_EQ(second.force_qty, std::nullopt);
}

// A rejected document returns false and writes a log line, but reading is not a transaction:
// whatever was stored before the failing element stays. After a false result the maps can
// therefore hold old content mixed with the first part of the new document.
TEST(GachaDefinition, RejectsUnreadableDocumentsKeepingWhatWasStored) {
  struct Case {
    const char* name;
    std::string json;
  };
  // Closed with as many brackets, this is well-formed JSON, so the "90000 levels" case is about
  // depth and not syntax. A reader that recursed once per level could run out of stack on it.
  const std::string deep(90000, '[');
  const Case cases[] = {
      {"not JSON", R"({"categories":)"},
      {"90000 levels", deep + std::string(90000, ']')},
      {"deep force_total_columns",
       R"({"categories":{},"gachas":{"G":[{"force_total_columns":[)" + deep + R"(],"prizes":[]}]}})"},
      {"weight 1e300", R"({"categories":{},"gachas":{"G":[{"weight":1e300,"prizes":[]}]}})"},
      {"qty 2^31", R"({"categories":{},"gachas":{"G":[{"prizes":[{"qty":2147483648}]}]}})"},
      {"no categories", R"({"gachas":{}})"},
      {"no gachas", R"({"categories":{}})"},
      {"category not an array", R"({"categories":{"c":{}},"gachas":{}})"},
      {"gacha not an array", R"({"categories":{},"gachas":{"G":{}}})"},
      {"chest without prizes", R"({"categories":{},"gachas":{"G":[{"weight":1}]}})"},
      {"columns neither array nor null", R"({"categories":{},"gachas":{"G":[{"force_total_columns":"1","prizes":[]}]}})"},
      {"weight text not a number", R"({"categories":{},"gachas":{"G":[{"weight":"7 units","prizes":[]}]}})"},
      {"weight a boolean", R"({"categories":{},"gachas":{"G":[{"weight":true,"prizes":[]}]}})"},
      {"highlight a text", R"({"categories":{},"gachas":{"G":[{"prizes":[{"hightlight":"yes"}]}]}})"},
      {"probability a text", R"({"categories":{},"gachas":{"G":[{"prizes":[{"probability":"1"}]}]}})"},
      {"type an object", R"({"categories":{"c":[{"type":{}}]},"gachas":{}})"},
  };
  for (const Case& c : cases) {
    GachaController controller;
    // Every case starts from a controller that already holds the category "old", so the last check
    // of the loop shows that the failed call did not clear earlier content.
    ASSERT_TRUE(controller.SetDefinition(OneChest(R"({"old":[{"type":"t"}]})", "[]")));
    // The capture starts after the accepted definition, so the line it finds comes from the
    // rejected one.
    engine::LogCapture log;
    EXPECT_FALSE(controller.SetDefinition(c.json)) << c.name;
    EXPECT_TRUE(log.Contains("#Gacha# ")) << c.name;
    EXPECT_EQ(controller.categories.count("old"), 1u) << c.name;
  }

  GachaController controller;
  EXPECT_FALSE(controller.SetDefinition("nonsense"));
  EXPECT_FALSE(controller.definition.has_value()) << "nothing is stored for a text that is not JSON";
  // This text does parse as JSON, so definition is set even though the weight "x" makes the call
  // fail. Category "a" and the first chest were stored by then.
  EXPECT_FALSE(controller.SetDefinition(R"({"categories":{"a":[]},"gachas":{"G":[{"prizes":[]},{"weight":"x","prizes":[]}]}})"));
  EXPECT_TRUE(controller.definition.has_value());
  EXPECT_EQ(controller.categories.count("a"), 1u);
  EXPECT_EQ(controller.gachas.at("G").size(), 1u) << "chests before the failing one stay";

  // The categories are read before the draws, so a document without "gachas" (or with a
  // "gachas" that is not an object) still leaves its categories stored.
  for (const char* json : {R"({"categories":{"b":[{"type":"t"}]}})", R"({"categories":{"b":[{"type":"t"}]},"gachas":[]})"}) {
    GachaController later;
    EXPECT_FALSE(later.SetDefinition(json)) << json;
    ASSERT_EQ(later.categories.count("b"), 1u) << json;
    EXPECT_EQ(later.categories.at("b").prizes[0].type, "t") << json;
    EXPECT_TRUE(later.gachas.empty()) << json;
  }
}

// Definitions merge by name, and a name that appears again is replaced whole. "A" goes from one
// chest of weight 1 to two of weights 5 and 6, with nothing appended to the old list, while "y"
// and "B", absent from the second document, stay as they were.
TEST(GachaDefinition, LaterDocumentsReplaceByNameOnly) {
  GachaController controller;
  ASSERT_TRUE(controller.SetDefinition(
      R"({"categories":{"x":[{"type":"1"}],"y":[{"type":"2"}]},"gachas":{"A":[{"weight":1,"prizes":[]}],"B":[{"weight":2,"prizes":[]}]}})"));
  ASSERT_TRUE(controller.SetDefinition(
      R"({"categories":{"x":[{"type":"3"},{"type":"4"}]},"gachas":{"A":[{"weight":5,"prizes":[]},{"weight":6,"prizes":[]}]}})"));
  EXPECT_EQ(controller.categories.at("x").prizes.size(), 2u);
  EXPECT_EQ(controller.categories.at("y").prizes[0].type, "2");
  ASSERT_EQ(controller.gachas.at("A").size(), 2u);
  EXPECT_EQ(controller.gachas.at("A")[0].weight, 5);
  ASSERT_EQ(controller.gachas.at("B").size(), 1u);
  EXPECT_EQ(controller.gachas.at("B")[0].weight, 2);
}

// The text is split at "-": the first piece is the minimum and the second the maximum, and a text
// without a dash serves as both. An empty piece reads as 0, so "4-" is 4 to 0 and "-3" is 0 to 3,
// not a negative number. A reversed range is not swapped, and the third piece of "1-2-3" is
// ignored.
TEST(PrizeChestRange, ReadsBoundsLeniently) {
  struct Case {
    std::optional<std::string> force_qty;
    int32_t min;
    int32_t max;
  };
  const Case cases[] = {
      {"2-5", 2, 5}, {"7", 7, 7},   {"3 - 9", 3, 9},  {"", 0, 0},       {"4-", 4, 0},
      {"-3", 0, 3},  {"5-2", 5, 2}, {std::nullopt, 0, 0}, {"0x10-0x20", 16, 32}, {"1-2-3", 1, 2},
  };
  for (const Case& c : cases) {
    PrizeChest prize;
    prize.force_qty = c.force_qty;
    EXPECT_EQ(prize.GetMin(), c.min) << c.force_qty.value_or("<none>");
    EXPECT_EQ(prize.GetMax(), c.max) << c.force_qty.value_or("<none>");
  }
}

// The quantity is the minimum plus a draw with bound max - min + 1. For "5-2" the bound is 2 - 5 +
// 1 = -2 and the result stays at the minimum, 5. For "1-3" it is 3, so the draws 0 and 2 reach the
// two ends, 1 and 3.
TEST(PrizeChestRange, FinalQuantityCoversBothEnds) {
  PrizeChest prize;
  prize.force_qty = "5-2";
  ScriptedRandom none;
  EXPECT_EQ(prize.GetFinalQuantity(none), 5);
  EXPECT_EQ(none.bounds, std::vector<int32_t>{-2}) << "an empty range draws nothing";

  prize.force_qty = "1-3";
  ScriptedRandom scripted{0, 2};
  EXPECT_EQ(prize.GetFinalQuantity(scripted), 1);
  EXPECT_EQ(prize.GetFinalQuantity(scripted), 3);
  EXPECT_EQ(scripted.bounds, (std::vector<int32_t>{3, 3}));

  // Each of the three values is expected about 10000 times, and the margin of 1000 is roughly
  // twelve standard deviations, so only a real bias fails the check. The size check also catches a
  // value outside 1 to 3, which would add a key of its own.
  SeededRandom seeded(1234);
  std::map<int32_t, int> counts;
  constexpr int kDraws = 30000;
  for (int i = 0; i < kDraws; ++i) ++counts[prize.GetFinalQuantity(seeded)];
  ASSERT_EQ(counts.size(), 3u);
  for (int v = 1; v <= 3; ++v) EXPECT_NEAR(counts[v], kDraws / 3, kDraws / 30) << v;
}

// Removal compares the json text exactly, ignores the type and goes through all categories: "x"
// takes out prizes of types "t" and "u" in "a" and the only prize in "b". A category emptied this
// way stays in the map, so looking it up still works.
TEST(GachaRemoval, DropsPrizesByTheirWholeJson) {
  GachaController controller;
  ASSERT_TRUE(controller.SetDefinition(
      R"({"categories":{"a":[{"type":"t","json":"x"},{"type":"t","json":"%x,y"},{"type":"u","json":"x"}],"b":[{"json":"x"}],"c":[{"json":"z"}]},"gachas":{}})"));
  controller.RemoveJsonFromCategoriesPrizes("nothing");
  EXPECT_EQ(controller.categories.at("a").prizes.size(), 3u);
  controller.RemoveJsonFromCategoriesPrizes("x");
  ASSERT_EQ(controller.categories.at("a").prizes.size(), 1u);
  EXPECT_EQ(controller.categories.at("a").prizes[0].json, "%x,y") << "a list is dropped only by its whole text";
  EXPECT_TRUE(controller.categories.at("b").prizes.empty());
  EXPECT_EQ(controller.categories.at("c").prizes.size(), 1u);
  controller.RemoveJsonFromCategoriesPrizes("%x,y");
  EXPECT_TRUE(controller.categories.at("a").prizes.empty());
}

// The picks match one draw r below the sum of the weights, followed by a walk that takes the first
// chest whose running sum exceeds r. For [5,-2,3] the running sums are 5, 3 and 6, so r = 5 passes
// the first two and takes chest 2. A zero weight adds nothing to the sum: with [0,1], r = 0
// already belongs to chest 1.
TEST(GachaChestPick, ChancesFollowTheWeights) {
  struct Case {
    const char* weights;
    int32_t total;
    std::vector<int> pickForR;  // chest index picked for r = 0 .. total - 1
  };
  const Case cases[] = {
      {R"([5,0,3])", 8, {0, 0, 0, 0, 0, 2, 2, 2}},
      {R"([5,-2,3])", 6, {0, 0, 0, 0, 0, 2}},
      {R"([0,1])", 1, {1}},
  };
  for (const Case& c : cases) {
    std::string chests = "[";
    for (const auto& w : nlohmann::json::parse(c.weights)) {
      if (chests.size() > 1) chests += ",";
      chests += R"({"weight":)" + w.dump() + R"(,"prizes":[]})";
    }
    chests += "]";
    for (int32_t r = 0; r < c.total; ++r) {
      GachaController controller;
      ASSERT_TRUE(controller.SetDefinition(R"({"categories":{},"gachas":{"G":)" + chests + "}}"));
      ScriptedRandom random{r};
      // The first controller only parses; the picker gets the script and a copy of the parsed
      // gachas. With a new script for each r, the bounds check below shows that a pick costs
      // exactly one draw.
      GachaController picker(random);
      picker.gachas = controller.gachas;
      const Chest* chest = picker.GetRandomChest("G");
      ASSERT_NE(chest, nullptr) << c.weights << " r=" << r;
      // The returned pointer points into the vector stored in gachas, so subtracting the vector's
      // start gives the chest's index. It stays valid only until that vector is changed or
      // replaced.
      EXPECT_EQ(chest - picker.gachas.at("G").data(), c.pickForR[static_cast<size_t>(r)]) << c.weights << " r=" << r;
      EXPECT_EQ(random.bounds, std::vector<int32_t>{c.total});
    }
  }

  // A total weight of 0, a gacha without chests and an unknown name all give null, so callers must
  // check the pointer before using it.
  ScriptedRandom random;
  GachaController controller(random);
  ASSERT_TRUE(controller.SetDefinition(R"({"categories":{},"gachas":{"Z":[{"weight":0,"prizes":[]}],"E":[]}})"));
  EXPECT_EQ(controller.GetRandomChest("Z"), nullptr);
  EXPECT_EQ(controller.GetRandomChest("E"), nullptr);
  EXPECT_EQ(controller.GetRandomChest("missing"), nullptr);
}

// The results are compared as text, not as parsed JSON, so member order, spacing and unescaped
// UTF-8 are all part of the contract. Reordering the members would give equal JSON and still fail
// here.
TEST(GachaLaunch, WritesTheServersTextByteForByte) {
  GachaController controller;
  ASSERT_TRUE(controller.SetDefinition(
      OneChest(R"({"coins":[{"type":"gold"}]})", R"([{"category":"coins","qty":1,"force_qty":"10"}])")));
  EXPECT_EQ(controller.Launch("G"), R"([{"min":10,"max":10,"json":"","highlight":false,"value":10,"type":"gold"}])");

  ASSERT_TRUE(controller.SetDefinition(OneChest(R"({"odd":[{"json":null},{"type":"a\"b","json":"ç$/é"}]})",
                                                R"([{"category":"odd","qty":1,"force_qty":"1-3","hightlight":true}])")));
  // Each launch takes four numbers: chest, probability test, prize index and value. The first
  // launch takes prize 0 with value 1 + 1 = 2, the second takes prize 1 with value 1 + 0 = 1.
  ScriptedRandom random{0, 0, 0, 1, 0, 0, 1, 0};
  GachaController scripted(random);
  scripted.categories = controller.categories;
  scripted.gachas = controller.gachas;
  EXPECT_EQ(scripted.Launch("G"), R"([{"min":1,"max":3,"json":null,"highlight":true,"value":2,"type":null}])");
  // The first launch used up the entry's quantity of 1; without this copy the second would return
  // "[]".
  scripted.gachas = controller.gachas;
  EXPECT_EQ(scripted.Launch("G"), R"([{"min":1,"max":3,"json":"ç$/é","highlight":true,"value":1,"type":"a\"b"}])");
}

// Callers can tell two outcomes apart: no text means the gacha is not defined, while "[]" means it
// is defined but nothing was drawn, here because the entry's qty is 0.
TEST(GachaLaunch, UnknownNameGivesNoTextAndEmptyDrawsGiveAnEmptyArray) {
  GachaController controller;
  EXPECT_EQ(controller.Launch("G"), std::nullopt);
  ASSERT_TRUE(controller.SetDefinition(
      OneChest(R"({"coins":[{"type":"gold"}]})", R"([{"category":"coins","qty":0,"force_qty":"1"}])")));
  EXPECT_EQ(controller.Launch("nope"), std::nullopt);
  EXPECT_EQ(controller.Launch("G"), "[]");
}

// The qty in gachas acts as a stock that lasts across launches: each unit drawn takes one away, so
// two units leave 0 and the next launch finds nothing to draw.
TEST(GachaLaunch, EachLaunchLowersTheStoredQuantities) {
  GachaController controller;
  ASSERT_TRUE(controller.SetDefinition(OneChest(R"({"coins":[{"type":"gold","json":"1"},{"type":"gold","json":"2"}]})",
                                                R"([{"category":"coins","qty":2,"force_qty":"1","probability":1}])")));
  EXPECT_EQ(Units(controller.Launch("G")).size(), 2u);
  EXPECT_EQ(controller.gachas.at("G")[0].prizes[0].qty, 0);
  EXPECT_EQ(controller.Launch("G"), "[]");
  // A fresh definition of the gacha brings the counts back.
  ASSERT_TRUE(controller.SetDefinition(OneChest(R"({"coins":[{"type":"gold"}]})",
                                                R"([{"category":"coins","qty":2,"force_qty":"1","probability":1}])")));
  // The category now holds a single prize, so the second unit can only repeat the first. It is
  // still returned, which keeps the number of units at 2.
  EXPECT_EQ(Units(controller.Launch("G")).size(), 2u);
}

TEST(GachaLaunch, TakesRandomNumbersInTheServersOrder) {
  // chest pick; then per unit: probability test, prize index, list piece (for "%" lists), value.
  ScriptedRandom random{1, 0, 0, 2, 4, 9999};
  // Traced: the weights sum to 3 and r = 1 is past the first chest's weight of 1, so the second
  // chest is picked. Test 0 passes, index 0 is the list prize, piece 2 of "%a,b,c" is "c" and the
  // value is 1 + 4 = 5. The final 9999 is the "plain" entry's test against 0.5, and it fails.
  GachaController controller(random);
  ASSERT_TRUE(controller.SetDefinition(R"({
    "categories": {"lists": [{"type": "t", "json": "%a,b,c"}, {"type": "u", "json": "x"}],
                   "plain": [{"type": "p"}]},
    "gachas": {"G": [{"weight": 1, "prizes": []},
                     {"weight": 2, "prizes": [
                        {"category": "lists", "qty": 1, "force_qty": "1-5"},
                        {"category": "plain", "qty": 3, "force_qty": "7", "probability": 0.5}]}]}})"));
  auto units = Units(controller.Launch("G"));
  // The "lists" entry has no probability and still spends a draw with bound 10000. Skipping the
  // test for certain entries would shift every later number and change the results for a given
  // seed.
  EXPECT_EQ(random.bounds, (std::vector<int32_t>{3, 10000, 2, 3, 5, 10000}));
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0]["json"], "c");
  EXPECT_EQ(units[0]["value"], 5);
  EXPECT_EQ(controller.gachas.at("G")[1].prizes[1].qty, 3) << "the failed test ends the entry at once";
}

// A unit is drawn when r, from 0 to 9999, is below probability * 10000. At 0.5 the limit is 5000,
// so 4999 passes and 5000 does not. At 0.00001 the limit is 0.1, which r = 0 still passes, so it
// must not be cut down to a whole number. Probabilities above 1 act as certain and those below 0
// as impossible.
TEST(GachaLaunch, ProbabilityDecidesEveryUnit) {
  struct Case {
    double probability;
    int32_t r;
    bool drawn;
  };
  const Case cases[] = {{0.5, 4999, true}, {0.5, 5000, false}, {1.0, 9999, true}, {2.0, 9999, true},
                        {0.0, 0, false},   {-1.0, 0, false},   {0.00001, 0, true}, {0.00001, 1, false}};
  for (const Case& c : cases) {
    ScriptedRandom random{0, c.r};
    GachaController controller(random);
    ASSERT_TRUE(controller.SetDefinition(OneChest(R"({"p":[{"type":"a"}]})", R"([{"category":"p","qty":1,"force_qty":"1","probability":)" +
                                                                                    nlohmann::json(c.probability).dump() + "}]")));
    EXPECT_EQ(Units(controller.Launch("G")).size(), c.drawn ? 1u : 0u) << c.probability << " r=" << c.r;
  }

  // With qty 3 at 0.5: 0, 1, 2 or 3 units with chances 1/2, 1/4, 1/8, 1/8.
  SeededRandom seeded(99);
  std::map<size_t, int> counts;
  constexpr int kLaunches = 16000;
  const std::string definition = OneChest(R"({"p":[{"type":"a","json":"1"},{"type":"a","json":"2"},{"type":"a","json":"3"}]})",
                                          R"([{"category":"p","qty":3,"force_qty":"1","probability":0.5}])");
  GachaController controller(seeded);
  ASSERT_TRUE(controller.SetDefinition(definition));
  const auto fresh = controller.gachas;
  for (int i = 0; i < kLaunches; ++i) {
    // Puts the qty back to 3. Otherwise the stock would be gone after a few launches and nearly
    // all the rest would count as 0 units.
    controller.gachas = fresh;
    ++counts[Units(controller.Launch("G")).size()];
  }
  EXPECT_NEAR(counts[0], kLaunches / 2, kLaunches / 40);
  EXPECT_NEAR(counts[1], kLaunches / 4, kLaunches / 40);
  EXPECT_NEAR(counts[2], kLaunches / 8, kLaunches / 40);
  EXPECT_NEAR(counts[3], kLaunches / 8, kLaunches / 40);
}

// Two units repeat each other when both type and json match; here the json is equal and only the
// type tells "a" from "b". A re-draw takes a new index and a new value but no new probability
// test, so the bounds hold 10000 only twice for two units.
TEST(GachaLaunch, AvoidsRepeatsWithinOneLaunch) {
  // Two prizes: the second unit re-draws while it repeats the first.
  ScriptedRandom random{0, 0, 0, 0, 0, 0, 0, 1, 0};
  GachaController controller(random);
  ASSERT_TRUE(controller.SetDefinition(
      OneChest(R"({"p":[{"type":"a"},{"type":"b"}]})", R"([{"category":"p","qty":2,"force_qty":"1"}])")));
  auto units = Units(controller.Launch("G"));
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0]["type"], "a");
  EXPECT_EQ(units[1]["type"], "b");
  // chest, test, index, value(1 -> range 1 draws), test, index (repeat), value, index, value
  EXPECT_EQ(random.bounds, (std::vector<int32_t>{1, 10000, 2, 1, 10000, 2, 1, 2, 1}));
}

// The value plays no part in the comparison: 3 and 4 of the same prize are still a repeat. After
// 15 tries the last one is kept. Only the first unit's 3 counts toward the total of 10, so it is
// raised as far as its maximum, 5, and the repeat keeps its 4. Had the repeat been counted, both
// units would have ended at 5.
TEST(GachaLaunch, AnUnavoidableRepeatIsKeptButNotCountedTowardTheTotal) {
  ScriptedRandom random;
  random.Push(0);  // chest
  random.Push(0);  // probability
  random.Push(0);  // index
  random.Push(2);  // value 3
  random.Push(0);  // probability
  for (int attempt = 0; attempt < 15; ++attempt) {
    random.Push(0);  // index
    random.Push(3);  // value 4
  }
  GachaController controller(random);
  ASSERT_TRUE(controller.SetDefinition(OneChest(R"({"p":[{"type":"a"}]})", R"([{"category":"p","qty":2,"force_qty":"1-5"}])",
                                                R"("force_total":10,"force_total_columns":[1],)")));
  EXPECT_EQ(controller.Launch("G"),
            R"([{"min":1,"max":5,"json":"","highlight":false,"value":5,"type":"a"},)"
            R"({"min":1,"max":5,"json":"","highlight":false,"value":4,"type":"a"}])");
  EXPECT_EQ(random.Remaining(), 0u);
  // Five draws come before the loop's numbers: chest, test, index and value, then the second
  // unit's only test. The 15 tries add an index and a value each.
  EXPECT_EQ(random.bounds.size(), 5u + 30u);
}

// Columns number the chest's prize entries from 1. The gap between force_total and the sum of the
// listed columns is closed from the latest unit backwards, each unit stopping at its own minimum
// or maximum. For "raise to 10" the sum is 7 and 3 are missing: 4 goes to 5, then 3 goes to 5. For
// "lower to 4" the last unit of the column drops from 4 to 1 and the first stays.
TEST(GachaLaunch, ForcedTotalShiftsTheLatestUnitsFirst) {
  struct Case {
    const char* name;
    const char* chestExtra;
    std::vector<int> values;  // of the units drawn 3 then 4 (column 1) and 2 (column 2)
  };
  // "both columns" starts from a sum of 9 and needs 3 more: the column 2 unit rises from 2 to its
  // maximum 4, then 4 becomes 5. "listed twice" counts the column twice, 2 * 7 = 14, so 16 asks
  // for 2 more: 4 becomes 5 and 3 becomes 4.
  const Case cases[] = {
      {"raise to 10", R"("force_total":10,"force_total_columns":[1],)", {5, 5, 2}},
      {"unreachable 20", R"("force_total":20,"force_total_columns":[1],)", {5, 5, 2}},
      {"equal sum", R"("force_total":7,"force_total_columns":[1],)", {3, 4, 2}},
      {"zero skips", R"("force_total":0,"force_total_columns":[1],)", {3, 4, 2}},
      {"negative skips", R"("force_total":-3,"force_total_columns":[1],)", {3, 4, 2}},
      {"lower to 4", R"("force_total":4,"force_total_columns":[1],)", {3, 1, 2}},
      {"lower to 2", R"("force_total":2,"force_total_columns":[1],)", {1, 1, 2}},
      {"both columns", R"("force_total":12,"force_total_columns":[2,1],)", {3, 5, 4}},
      {"listed twice", R"("force_total":16,"force_total_columns":[1,1],)", {4, 5, 2}},
      {"outside columns skipped", R"("force_total":10,"force_total_columns":[0,3,null,"x",1],)", {5, 5, 2}},
      {"text column", R"("force_total":10,"force_total_columns":["1"],)", {5, 5, 2}},
      {"no columns", R"("force_total":10,"force_total_columns":null,)", {3, 4, 2}},
  };
  for (const Case& c : cases) {
    // After the chest come test, index and value for three units, giving 1 + 2 = 3, 1 + 3 = 4 and
    // 1 + 1 = 2. The indexes 0, 1 and 2 differ on purpose: a repeat would be drawn again and put
    // the script out of step.
    ScriptedRandom random{0, 0, 0, 2, 0, 1, 3, 0, 2, 1};
    GachaController controller(random);
    ASSERT_TRUE(controller.SetDefinition(OneChest(
        R"({"p":[{"type":"a"},{"type":"b"},{"type":"c"}]})",
        R"([{"category":"p","qty":2,"force_qty":"1-5"},{"category":"p","qty":1,"force_qty":"1-4"}])", c.chestExtra)));
    EXPECT_EQ(Values(controller.Launch("G")), c.values) << c.name;
  }
}

// A json that starts with "%" is a comma-separated list from which one piece is drawn. The "%" is
// dropped and spaces are kept, hence " b". The piece is drawn between the prize index and the
// value, with the number of pieces as its bound.
TEST(GachaLaunch, ListPrizesPickOneCandidateUntrimmed) {
  for (int32_t piece = 0; piece < 2; ++piece) {
    ScriptedRandom random{0, 0, 0, piece};
    GachaController controller(random);
    ASSERT_TRUE(controller.SetDefinition(
        OneChest(R"({"p":[{"type":"a","json":"%a, b"}]})", R"([{"category":"p","qty":1,"force_qty":"1"}])")));
    EXPECT_EQ(Units(controller.Launch("G"))[0]["json"], piece == 0 ? "a" : " b");
    EXPECT_EQ(random.bounds, (std::vector<int32_t>{1, 10000, 1, 2, 1}));
  }

  SeededRandom seeded(5);
  GachaController controller(seeded);
  std::map<std::string, int> counts;
  constexpr int kLaunches = 9000;
  ASSERT_TRUE(controller.SetDefinition(
      OneChest(R"({"p":[{"type":"a","json":"%a,b,c"}]})", R"([{"category":"p","qty":1,"force_qty":"1"}])")));
  for (int i = 0; i < kLaunches; ++i) {
    // The previous launch took the only unit; without this reset the next one would return an
    // empty array and there would be no first element to read.
    controller.gachas.at("G")[0].prizes[0].qty = 1;
    ++counts[Units(controller.Launch("G"))[0]["json"].get<std::string>()];
  }
  ASSERT_EQ(counts.size(), 3u);
  for (const char* v : {"a", "b", "c"}) EXPECT_NEAR(counts[v], kLaunches / 3, kLaunches / 30) << v;
}

// Repeats are judged on the drawn piece, not on the list it came from: "u" is accepted although
// "w" came from the same prize. Each re-draw picks prize, piece and value afresh, so the piece
// bound switches between 2 and 3 with the prize of that very attempt.
TEST(GachaLaunch, EachListPrizeDrawsFromItsOwnPiecesAcrossRepeats) {
  // chest; then per attempt: test (first attempt only), prize index, piece, value.
  ScriptedRandom random{0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 0, 1, 0, 1, 0, 0};
  GachaController controller(random);
  ASSERT_TRUE(controller.SetDefinition(OneChest(R"({"p":[{"type":"a","json":"%x,y"},{"type":"a","json":"%u,v,w"}]})",
                                                R"([{"category":"p","qty":3,"force_qty":"1"}])")));
  const auto units = Units(controller.Launch("G"));
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(units[0]["json"], "y");
  EXPECT_EQ(units[1]["json"], "w");
  EXPECT_EQ(units[2]["json"], "u") << "the repeat of y is drawn again";
  EXPECT_EQ(random.bounds, (std::vector<int32_t>{1, 10000, 2, 2, 1, 10000, 2, 3, 1, 10000, 2, 2, 1, 2, 3, 1}));
}

// An entry that names an unknown category, an empty one or none at all is passed over, and the
// entries after it still draw. The last entry has no force_qty, which reads as 0 to 0 and gives
// the value 0. "none" and "zero" are defined but offer no chest to pick, so they give "[]" and not
// a missing text.
TEST(GachaLaunch, BrokenDefinitionsDrawWhatTheyCan) {
  engine::LogCapture log;
  GachaController controller;
  ASSERT_TRUE(controller.SetDefinition(R"({"categories":{"empty":[],"p":[{"type":"a"}]},
    "gachas":{"none":[],"zero":[{"weight":0,"prizes":[{"category":"p","qty":1,"force_qty":"1"}]}],
              "G":[{"weight":1,"prizes":[{"category":"missing","qty":1,"force_qty":"1"},{"category":"empty","qty":1},
                                           {"qty":1},{"category":"p","qty":1}]}]}})"));
  EXPECT_EQ(controller.Launch("none"), "[]");
  EXPECT_EQ(controller.Launch("zero"), "[]");
  EXPECT_EQ(controller.Launch("G"), R"([{"min":0,"max":0,"json":"","highlight":false,"value":0,"type":"a"}])");
  EXPECT_TRUE(log.Contains("missing"));
}

TEST(GachaLaunch, RemovedPrizesAreNeverDrawn) {
  GachaController controller;
  const std::string definition = OneChest(R"({"p":[{"type":"a","json":"keep"},{"type":"a","json":"drop"}]})",
                                          R"([{"category":"p","qty":1,"force_qty":"1"}])");
  ASSERT_TRUE(controller.SetDefinition(definition));
  controller.RemoveJsonFromCategoriesPrizes("drop");
  // One launch could miss "drop" by luck. If it were still in the category, 50 even picks would
  // all give "keep" only about once in 2^50 runs.
  for (int i = 0; i < 50; ++i) {
    controller.gachas.at("G")[0].prizes[0].qty = 1;
    EXPECT_EQ(Units(controller.Launch("G"))[0]["json"], "keep");
  }
}

TEST(GachaLaunch, SameSeedSameDraws) {
  const std::string definition = OneChest(R"({"p":[{"type":"a","json":"%1,2,3"},{"type":"b"},{"type":"c"}]})",
                                          R"([{"category":"p","qty":5,"force_qty":"1-100","probability":0.8}])");
  // Two generators are needed: with a shared one, the second controller would get the numbers that
  // follow the first one's.
  SeededRandom first(2024), second(2024);
  GachaController a(first), b(second);
  // Redefining restores the quantities, but the generators run on, so the 20 rounds compare
  // successive stretches of the two sequences.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(a.SetDefinition(definition));
    ASSERT_TRUE(b.SetDefinition(definition));
    EXPECT_EQ(a.Launch("G"), b.Launch("G"));
  }
}

}  // namespace
}  // namespace zentaro::gacha
