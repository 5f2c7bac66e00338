#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kernel/json/JsonFileAhead.h"
#include "tests/support/TempDir.h"

namespace zentaro::core::json {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(JsonFileAhead, LendsTheTreeAndTextOfAReadableJsonFileOnce) {
  vexmoor_testing::TempDir dir;
  Write(dir / "data.json", R"({"b":1,"a":[2,{"c":"d"}]})");
  Write(dir / "broken.json", R"({"b":1,)");
  JsonFileAhead ahead;
  for (const char* name : {"data.json", "data.json", "broken.json", "missing.json"}) ahead.Start(dir / name);

  auto data = ahead.Take(dir / "data.json");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->text, R"({"b":1,"a":[2,{"c":"d"}]})");
  EXPECT_EQ(data->tree, Json::parse(data->text));
  EXPECT_FALSE(ahead.Take(dir / "data.json"));  // taken once
  // What can't be read or parsed is left to the user, which reports it.
  EXPECT_FALSE(ahead.Take(dir / "broken.json"));
  EXPECT_FALSE(ahead.Take(dir / "missing.json"));
  EXPECT_FALSE(ahead.Take(dir / "never-started.json"));
}

TEST(JsonFileAhead, NeverLendsWhatTheFileNoLongerSays) {
  vexmoor_testing::TempDir dir;
  for (int round = 0; round < 20; ++round) {
    const auto file = dir / ("data" + std::to_string(round) + ".json");
    Write(file, R"({"version":1})");
    JsonFileAhead ahead;
    ahead.Start(file);
    Write(file, R"({"version":2,"more":true})");
    // Read before or after the change: only the file as it is now may come back.
    if (auto taken = ahead.Take(file)) {
      EXPECT_EQ(taken->tree.value("version", 0), 2) << round;
    }
  }
}

}  // namespace
}  // namespace zentaro::core::json
