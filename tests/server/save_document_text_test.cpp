// The save document's own text form must be the JSON system's, byte for byte, and read
// what the JSON system reads: stored files and the server's copies rely on both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/save/VexmoorGamePersistentModel.h"
#include "kernel/json/JsonSystem.h"
#include "server/save/DocumentText.h"
#include "kernel/json/JsonText.h"
#include "server/save/SaveServiceCore.h"

namespace zentaro::vexmoor::save::testing {
namespace {

namespace cs = core::save;
using Document = VexmoorGamePersistentModel;

Document Filled() {
  Document d;
  d.timestamp = 1'700'000'123;
  d.cityLevel = 3;
  d.statistics = Json{{"intValues", {{"CLUES", 17}}}, {"doubleValues", {{"RATE", 0.1}}}, {"floatValues", Json::object()}};
  d.zones = Json{{"zones", {{"LAB_DNA", {{"level", 10}, {"name", "Labor \u00e9t\u00e9 \"A\"\n"}}}}}};
  d.cases = Json{{"currentCase", nullptr}, {"caseRewards", Json::array({1, 2.5, -3, true, "x"})}};
  d.clues = Json::array();
  d.detectives = Json{{"bad", std::string("caf\xC3", 4) + "\xFF"}};  // not UTF-8: replaced as before
  d.tutorials = Json{{"tutorialsSteps", Json::object()}, {"completedTutorials", Json::array()}};
  return d;  // the other sections stay null
}

std::string General(const Document& d) {
  core::json::JsonSystem json;
  std::string text;
  EXPECT_TRUE(json.SerializeObject(d, text));
  return text;
}

TEST(SaveDocumentText, WritesTheJsonSystemsTextByteForByte) {
  for (const Document& d : {Document{}, Filled()}) {
    std::string fast;
    ASSERT_TRUE(cs::DocumentText<Document>::Write(d, fast)) << "the game's document is plain";
    EXPECT_EQ(fast, General(d));
  }
}

// The records' own writer must give the JSON system's bytes for every kind of value, the
// strings that are escaped, not ASCII or not UTF-8 above all.
TEST(SaveJsonText, WritesWhatTheJsonSystemDumps) {
  auto dump = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
  const std::vector<Json> values = {
      nullptr, true, false, 0, -1,
      std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), std::numeric_limits<uint64_t>::max(),
      1.0, -0.0, 0.1, 1e300, std::nan(""), std::numeric_limits<double>::infinity(),
      "", "plain", "a\"b\\c\n\t\r\b\f\x01\x1f\x7f", "\u00e9t\u00e9 \U0001F600",
      std::string("caf\xC3", 4) + "\xFF", std::string("nul\0in", 6),
      Json::object(), Json::array(), Json::array({Json::object(), Json::array(), nullptr}),
      Json{{"key\n\"quoted\"", 1}, {"\u00e9", {1, 2.5, {{"x", Json::array()}}}}, {std::string("\xFE", 1), "bad key"}},
      Json::binary({1, 2, 3}),
      // Longer than the writer's step: one string that grows six-fold, many small values.
      std::string(3000, '\x01'), std::string(4000, 'a') + "\"", Json(std::vector<int>(3000, -123456)),
  };
  for (const Json& value : values) {
    std::string text = "[";  // appended, not overwritten
    zentaro::core::json::AppendJsonText(value, text);
    EXPECT_EQ(text, "[" + dump(value));
  }
  // A buffer that was cleared keeps its capacity: only the text goes into it.
  std::string reused(20000, 'x');
  reused.clear();
  zentaro::core::json::AppendJsonText(Json{{"k", std::string(700, '\n')}}, reused);
  EXPECT_EQ(reused, dump(Json{{"k", std::string(700, '\n')}}));
  // Short strings of any bytes, as values and as keys.
  std::mt19937 random(15);
  for (int n = 0; n < 5000; ++n) {
    std::string bytes(random() % 8, ' ');
    for (char& c : bytes) c = static_cast<char>(random() % 3 == 0 ? random() % 256 : 0x20 + random() % 0x60);
    for (const Json& value : {Json(bytes), Json{{bytes, bytes}}}) {
      std::string text;
      zentaro::core::json::AppendJsonText(value, text);
      ASSERT_EQ(text, dump(value)) << n;
    }
  }
}

// The same tree down to the order of members and the kind of every number.
bool SameTree(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !SameTree(i.value(), j.value())) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameTree(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// The save reads its text with a tree builder of its own; it must give the tree the JSON
// system's parser gives, a key given twice included, and refuse what that parser refuses.
TEST(SaveJsonText, ParsesTheTreeTheJsonSystemParses) {
  auto object = [](int keys, bool repeat) {
    std::string text = "{";
    for (int k = 0; k < keys; ++k) text += "\"k" + std::to_string(k) + "\":" + std::to_string(k) + ",";
    text += repeat ? "\"k3\":\"again\"}" : "\"last\":[]}";
    return text;
  };
  const std::vector<std::string> valid = {
      "null", "true", "0", "-1", "18446744073709551615", "-9223372036854775808", "1.5", "-0.0", "1e300",
      R"("\u00e9\ud83d\ude00 \n\"")", "[]", "{}", "[[],{},[{}],[[1]]]",
      R"({"b":1,"a":{"z":[1,-2,2.5,{"y":null}],"x":"s"},"c":[true,false]})",
      R"({"a":1,"b":{"c":2},"a":{"d":3}})", object(20, true), object(20, false), object(3, true),
      " { \"a\" : [ 1 , 2 ] } \n", std::string(200, '[') + std::string(200, ']'),
  };
  for (const std::string& text : valid) {
    Json got;
    ASSERT_TRUE(zentaro::core::json::ParseJsonText(text, got)) << text;
    EXPECT_TRUE(SameTree(got, Json::parse(text))) << text << " gave " << got.dump();
  }
  const std::vector<std::string> invalid = {
      "", "{", "[1,]", R"({"a":1}x)", "1e400", "// note\n1", R"({"a" 1})", "nul", R"(["\ud800"])", "\"\x01\"",
  };
  for (const std::string& text : invalid) {
    Json got;
    EXPECT_FALSE(zentaro::core::json::ParseJsonText(text, got)) << text;
    EXPECT_FALSE(Json::accept(text)) << text;
  }
  Json got;
  EXPECT_FALSE(zentaro::core::json::ParseJsonText(std::string(600, '[') + std::string(600, ']'), got))
      << "nesting beyond the limit for outside text";
}

TEST(SaveDocumentText, ReadsWhatTheJsonSystemReadsAndFailsWhereItFails) {
  const std::string plain = General(Filled());
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"the game's own text", plain},
      {"keys in another order", R"({"zones":{"a":1},"cityLevel":2,"timestamp":5})"},
      {"a type name", R"({"$type":"X","cityLevel":2})"},
      {"a key in other case", R"({"CityLevel":7,"zones":{"a":1}})"},
      {"an unknown key", R"({"cityLevel":2,"older":{"a":1}})"},
      {"a number that is text", R"({"zones":{"a":1},"timestamp":"soon","cityLevel":4})"},
      {"a number too large", R"({"cityLevel":99999999999})"},
      {"not an object", R"([1,2])"},
      {"not JSON", R"({"cityLevel":)"},
      {"empty", ""},
      {"too deep", "{\"zones\":" + std::string(600, '[') + std::string(600, ']') + "}"},
  };
  core::json::JsonSystem json;
  cs::GameSaveSerializerService<Document> serializer(json);
  for (const auto& [name, text] : texts) {
    bool ok = false;
    std::shared_ptr<Document> read = serializer.Deserialize(text, &ok);
    Document expected;
    const core::json::JsonResult result = json.PopulateObject(text, expected);
    EXPECT_EQ(ok, result.ok) << name;
    EXPECT_EQ(General(*read), General(expected)) << name;
    EXPECT_EQ(read->timestamp, expected.timestamp) << name;
  }
  Document direct;
  EXPECT_TRUE(cs::DocumentText<Document>::Read(plain, direct)) << "the game's own text takes the direct way";
  EXPECT_EQ(General(direct), plain);
}

}  // namespace
}  // namespace zentaro::vexmoor::save::testing
