// The shared libraries the built game maps: a headless run plays without the window's, the
// fonts' and the sound's (SDL and the display, audio and font stacks under it).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

TEST(LibrariesRun, AHeadlessRunPlaysWithoutMappingTheWindowFontOrSoundLibraries) {
  vexmoor_testing::TempDir data;
  // The loader names every library it maps.
  GameRun run = RunGame("--headless --seconds 1 --data-dir " + Quoted(data.Path()), "LD_DEBUG=files");
  ASSERT_EQ(run.exitCode, 0) << run.LastLine();
  EXPECT_NE(run.output.find("#App# Start-up complete"), std::string::npos) << run.LastLine();
  EXPECT_NE(run.output.find("file=libc.so.6"), std::string::npos) << "the loader's report is missing";
  for (const char* library : {"libSDL2-2.0.so", "libSDL2_ttf-2.0.so", "libSDL2_mixer-2.0.so", "libX11.so",
                              "libwayland-client.so", "libpulse.so", "libasound.so", "libfreetype.so"})
    EXPECT_EQ(run.output.find(std::string("file=") + library), std::string::npos) << library << " was mapped";
}

}  // namespace
