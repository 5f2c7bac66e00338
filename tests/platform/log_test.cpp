#include "platform/log/Log.h"
#include "platform/log/LogText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/Files.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

TEST(Log, CaptureSeesTaggedLinesAndDisabledLogWritesNothing) {
  LogCapture capture;
  Log::SetConsoleEnabled(false);
  Log::Info("#Kernel# hello");
  Log::SetEnabled(false);
  Log::Error("#Kernel# hidden");
  Log::SetEnabled(true);
  Log::SetConsoleEnabled(true);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, "#Kernel# hello");
  EXPECT_EQ(capture.Lines()[0].level, eLogLevel::Info);
  EXPECT_FALSE(capture.Contains("hidden"));
}

TEST(Log, OutsideTextIsWrittenOnOneLineWithItsControlBytesEscaped) {
  struct Case {
    std::string text, logged;
  } cases[] = {
      {"PLAIN words (1,2)", "PLAIN words (1,2)"},
      {"two\nlines\r", "two\\nlines\\r"},
      {std::string("tab\tnul") + '\0' + "bell\a", "tab\\tnul\\x00bell\\x07"},
      {"\x1b[2Jclear\x7f", "\\x1b[2Jclear\\x7f"},
      {"back\\slash", "back\\slash"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogText(c.text), c.logged) << c.logged;
}

// A long session must not fill the disk with its log: past the limit the file moves aside,
// a few old ones are kept and the oldest goes; a run that starts over the limit rotates first.
TEST(Log, TheFileRotatesAtItsLimitKeepingAFewOldOnes) {
  vexmoor_testing::TempDir dir;
  const auto path = dir / "vexmoor.log";
  const auto size = [&](const char* suffix) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path.string() + suffix, ec);
    return ec ? -1 : static_cast<long long>(bytes);
  };
  Log::SetConsoleEnabled(false);
  ASSERT_TRUE(Log::SetFile(path, 1000, 2));
  const std::string line(91, 'x');  // 100 bytes with "[info] ", the digit and the line break
  for (int i = 0; i < 45; ++i) Log::Info(line + std::to_string(i % 10));
  Log::SetFile({});
  EXPECT_LE(size(""), 1000);
  EXPECT_EQ(size(".1"), 1000);
  EXPECT_EQ(size(".2"), 1000);
  EXPECT_EQ(size(".3"), -1) << "only two old files are kept";
  std::string newest;
  ASSERT_TRUE(ReadFile(path, newest));
  EXPECT_EQ(newest.substr(newest.size() - 2), "4\n") << "the last line is in the current file";

  // Opened over the limit, as after a crash: the old file moves aside at once.
  ASSERT_TRUE(Log::SetFile(path, 400, 2));
  Log::SetFile({});
  EXPECT_EQ(size(""), 0);
  EXPECT_EQ(size(".1"), 500);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
