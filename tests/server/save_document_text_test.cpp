// The save document's own text form must be the JSON system's, byte for byte, and read
// what the JSON system reads: stored files and the server's copies rely on both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/VexmoorGamePersistentModel.h"
#include "kernel/json/JsonSystem.h"
#include "server/save/DocumentText.h"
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
