// The game's screenshots: a headless run renders its last frame offscreen and writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/ZoneDrawing.h"
#include "platform/render/Painter.h"
#include "tests/app/GameRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using vexmoor_testing::GameRun;
using vexmoor_testing::Quoted;
using vexmoor_testing::RunGame;

// How many colours (4 bits a channel) cover at least 0.1 % of the picture, and the share
// of the commonest one.
struct Palette {
  // With no picture to count, both defaults stand at the failing end of the checks below: too few
  // colours and a share of 1.0.
  int colours = 0;
  double largestShare = 1.0;
};

Palette PaletteOf(const engine::RenderImage& image) {
  std::map<uint32_t, int> counts;
  // The mask drops the top byte and the low four bits of the other three, so near shades count as
  // one: 0xFF123456 and 0xFF1F3F5F both become 0x00103050.
  for (uint32_t p : image.pixels) ++counts[p & 0x00F0F0F0u];
  Palette palette;
  int largest = 0;
  for (const auto& [colour, count] : counts) {
    // The 0.1 % test in whole numbers: in a 1280x720 picture of 921600 pixels a colour needs 922
    // to count. The product there is at most 921,600,000, which an int holds.
    if (count * 1000 >= static_cast<int>(image.pixels.size())) ++palette.colours;
    largest = std::max(largest, count);
  }
  // An empty picture would divide by zero, so it gets the share of a single flat colour.
  palette.largestShare = image.pixels.empty() ? 1.0 : static_cast<double>(largest) / image.pixels.size();
  return palette;
}

// The shipped game: the bureau the start-up loads, seen through the game's world camera.
TEST(Screenshot, TenSecondsOfHeadlessPlayShowTheBureauInManyColours) {
  vexmoor_testing::TempDir dir;
  const fs::path shot = dir / "bureau.png";
  GameRun run = RunGame("--headless --seconds 10 --screenshot " + Quoted(shot) + " --data-dir " + Quoted(dir / "data"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("#Render# Screenshot written to"), std::string::npos) << run.output;
  auto image = engine::LoadImageFile(shot);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 1280);
  EXPECT_EQ(image->height, 720);
  const Palette palette = PaletteOf(*image);
  // A blank picture has one colour with a share of 1.0 and fails both limits.
  EXPECT_GE(palette.colours, 8);
  EXPECT_LT(palette.largestShare, 0.8);
}

TEST(Screenshot, AShotThatCannotBeWrittenFailsTheRun) {
  vexmoor_testing::TempDir dir;
  // The test creates neither "missing" nor "folder", so the path has no directory to write into.
  GameRun run = RunGame("--headless --frames 2 --screenshot " + Quoted(dir / "missing" / "folder" / "shot.png") +
                        " --data-dir " + Quoted(dir / "data"));
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("vexmoor: cannot write the screenshot"), std::string::npos) << run.output;
}

}  // namespace

namespace vexmoor::app {
namespace {

TEST(ZoneDrawing, KindsHaveTheirOwnColoursUnbuiltZonesAreGreyAndLevelsBrighten) {
  EXPECT_NE(ZoneColor("OFFICE", 1), ZoneColor("LAB_DNA", 1));
  EXPECT_NE(ZoneColor("LAB_DNA", 1), ZoneColor("WS_DNA_01", 1));
  EXPECT_NE(ZoneColor("LAB_TRACE", 1), ZoneColor("LAB_BALLISTIC", 1));
  EXPECT_EQ(ZoneColor("LAB_DNA", 0), ZoneColor("OFFICE", 0));
  // Adds the three low bytes, so their order does not matter: 0x00102030 gives 16 + 32 + 48 = 96.
  auto brightness = [](uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
  EXPECT_LT(brightness(ZoneColor("LAB_DNA", 1)), brightness(ZoneColor("LAB_DNA", 3)));
}

}  // namespace
}  // namespace vexmoor::app
