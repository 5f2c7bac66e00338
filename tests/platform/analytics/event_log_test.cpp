// A service's event log: one JSON object a line, moved aside at its size limit, two old files kept.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/EventLog.h"
#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace engine::analytics {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fixed padding makes the dump 36 bytes for a one-digit number, so a line with its newline
// takes 37.
nlohmann::ordered_json Record(int n) { return {{"n", n}, {"pad", std::string(20, 'x')}}; }

TEST(EventLog, RotatesAtTheLimitAndKeepsTwoOldFiles) {
  vexmoor_testing::TempDir dir;
  const size_t lineSize = Record(0).dump().size() + 1;
  {
    // A limit of 111 bytes holds three lines of 37 exactly, so reaching the limit is allowed and
    // the fourth line starts a new file. The scope closes this log before another opens the same
    // path.
    EventLog log(dir / "analytics" / "svc.jsonl", lineSize * 3);
    for (int n = 0; n < 10; ++n) ASSERT_TRUE(log.Append(Record(n)));
  }
  // Three lines a file: 9 in the current one is 0..2, 3..5, 6..8, then 9 alone.
  EXPECT_EQ(Lines(dir / "analytics" / "svc.jsonl"), std::vector<std::string>{Record(9).dump()});
  EXPECT_EQ(Lines(dir / "analytics" / "svc.1.jsonl").front(), Record(6).dump());
  // The third move pushes records 0 to 2 past the second old file, and they are dropped.
  EXPECT_EQ(Lines(dir / "analytics" / "svc.2.jsonl").front(), Record(3).dump());
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics" / "svc.3.jsonl"));

  // A later run appends to what is there, and moves it aside when it is full.
  EventLog again(dir / "analytics" / "svc.jsonl", lineSize * 2);
  ASSERT_TRUE(again.Append(Record(10)));
  ASSERT_TRUE(again.Append(Record(11)));
  EXPECT_EQ(Lines(dir / "analytics" / "svc.jsonl"), std::vector<std::string>{Record(11).dump()});
  // Only the last line is checked, so it makes no difference whether record 9 shares this file.
  EXPECT_EQ(Lines(dir / "analytics" / "svc.1.jsonl").back(), Record(10).dump());
}

TEST(EventLog, ALineLongerThanTheLimitIsStillWritten) {
  vexmoor_testing::TempDir dir;
  EventLog log(dir / "svc.jsonl", 8);
  ASSERT_TRUE(log.Append(Record(1)));
  // The first record alone is over 8 bytes and stays in the current file; this append moves it
  // aside.
  ASSERT_TRUE(log.Append(Record(2)));
  EXPECT_EQ(Lines(dir / "svc.jsonl"), std::vector<std::string>{Record(2).dump()});
  EXPECT_EQ(Lines(dir / "svc.1.jsonl"), std::vector<std::string>{Record(1).dump()});
}

TEST(EventLog, TextThatIsNotUtf8IsWrittenWithTheBadBytesReplaced) {
  vexmoor_testing::TempDir dir;
  EventLog log(dir / "svc.jsonl");
  // The byte FF can't occur in UTF-8, and dump throws on it by default, so the log has to ask for
  // replacement.
  ASSERT_TRUE(log.Append({{"name", std::string("ab\xFF")}}));
  const auto lines = Lines(dir / "svc.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(nlohmann::json::accept(lines[0]));
}

TEST(EventLog, AFolderThatCantBeWrittenFailsAndSaysSoOnce) {
  vexmoor_testing::TempDir dir;
  { std::ofstream(dir / "taken") << "a file where the folder should be"; }
  LogCapture capture;
  // A plain file holds the folder's name, so the folder can't be made, even by a user whom
  // permissions don't stop.
  EventLog log(dir / "taken" / "svc.jsonl");
  EXPECT_FALSE(log.Append(Record(1)));
  EXPECT_FALSE(log.Append(Record(2)));
  EXPECT_EQ(capture.Count("#Analytics# Can't write the event log"), 1u);
}

}  // namespace
}  // namespace engine::analytics
