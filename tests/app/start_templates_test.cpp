#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartTemplates.h"
#include "platform/files/Files.h"
#include "tests/support/TempDir.h"

namespace vexmoor::app {
namespace {

TEST(StartTemplates, ListsSurviveTheirRoundTripAndDamagedLinesAreSkipped) {
  vexmoor_testing::TempDir dir;
  const auto file = dir / kStartTemplatesFile;
  EXPECT_TRUE(ReadStartTemplates(file).empty());  // none yet

  const std::vector<std::string> paths{"Markers/ClueAlert", "Zones/Labs/lab_dna_01", "UI/Menus/Shop Menu"};
  ASSERT_TRUE(WriteStartTemplates(file, paths));
  EXPECT_EQ(ReadStartTemplates(file), paths);

  ASSERT_TRUE(engine::AtomicWriteFile(
      file, "# a note\r\nMarkers/ClueAlert\r\n\r\n" + std::string(2000, 'x') + "\nZones/Labs/lab_dna_01"));
  EXPECT_EQ(ReadStartTemplates(file), (std::vector<std::string>{"Markers/ClueAlert", "Zones/Labs/lab_dna_01"}));

  // A path that would break the list's lines is left out of it; a long list is cut.
  std::vector<std::string> many(kMaxStartTemplates + 10, "Markers/ClueAlert");
  many[0] = "Two\nLines";
  ASSERT_TRUE(WriteStartTemplates(file, many));
  const auto read = ReadStartTemplates(file);
  EXPECT_EQ(read.size(), kMaxStartTemplates);
  EXPECT_EQ(read.front(), "Markers/ClueAlert");

  // A file larger than any list written is not read at all.
  ASSERT_TRUE(engine::AtomicWriteFile(file, "Markers/ClueAlert\n" + std::string(8 << 20, '#')));
  EXPECT_TRUE(ReadStartTemplates(file).empty());
}

}  // namespace
}  // namespace vexmoor::app
