#include "platform/log/Log.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
