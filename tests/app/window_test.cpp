// The game in a window, on a virtual X display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Painter.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

TEST(Window, UnderAVirtualDisplayTheWindowOpensRunsAndClosesCleanly) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  vexmoor_testing::TempDir dir;
  const std::filesystem::path shot = dir / "window.png";
  // The display's own libraries (the session bus, the GL driver) keep a few blocks until
  // exit; the leak check is for our code, which the headless tests run.
  GameRun run = RunGame("--seconds 1 --screenshot " + Quoted(shot) + " --data-dir " + Quoted(dir / "data"),
                        "env -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24'");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("#Render# Window open, 1280 x 720"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("#App# Start-up complete"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("#Render# Window closed"), std::string::npos) << run.output;
  // Real time, paced: a second is at most about 60 frames, never a busy loop of thousands.
  const size_t ran = run.output.find("#App# Ran ");
  ASSERT_NE(ran, std::string::npos) << run.output;
  const int frames = std::stoi(run.output.substr(ran + 10));
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 90);
  auto image = engine::LoadImageFile(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
}

}  // namespace
