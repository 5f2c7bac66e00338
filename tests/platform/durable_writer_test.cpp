#include "platform/files/DurableWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Told {
  bool written = false;
  int error = -1;
};

std::string Read(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(ReadFile(file, bytes)) << file;
  return bytes;
}

// A write is told from Deliver or Finish alone, on the asking thread, once the file holds it.
TEST(DurableWriter, AWriteIsToldOnceTheFileHoldsIt) {
  vexmoor_testing::TempDir dir;
  const fs::path file = dir.Path() / "save.dat";
  DurableWriter writer;
  std::vector<Told> told;
  std::string seen;
  writer.Write(file, "the bytes", [&](bool written, int error) {
    told.push_back({written, error});
    seen = Read(file);
  });
  EXPECT_TRUE(told.empty()) << "told while being written";
  EXPECT_EQ(writer.Pending(), 1);
  writer.Finish();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].written);
  EXPECT_EQ(told[0].error, 0);
  EXPECT_EQ(seen, "the bytes");
  EXPECT_EQ(writer.Pending(), 0);
  EXPECT_EQ(writer.Deliver(), 0) << "told once";
}

// However the writes of one file fall into the queue, each is told and the last one stays.
TEST(DurableWriter, WritesOfOneFileInARowAreAllToldAndTheLastStays) {
  vexmoor_testing::TempDir dir;
  const fs::path file = dir.Path() / "save.dat";
  DurableWriter writer;
  int told = 0;
  for (int i = 0; i < 50; ++i)
    writer.Write(file, "save " + std::to_string(i), [&](bool written, int) { told += written; });
  writer.Finish();
  EXPECT_EQ(told, 50);
  EXPECT_EQ(Read(file), "save 49");
}

TEST(DurableWriter, AFailedStepIsToldWithItsCauseAndKeepsTheOldFile) {
  LogCapture log;
  vexmoor_testing::TempDir dir;
  const fs::path file = dir.Path() / "save.dat";
  ASSERT_TRUE(AtomicWriteFile(file, "old"));
  DurableWriter writer;
  Told told;
  writer.Write(file, "new", [&](bool written, int error) { told = {written, error}; }, eWriteStep::Write);
  writer.Finish();
  EXPECT_FALSE(told.written);
  EXPECT_EQ(told.error, ENOSPC);
  EXPECT_EQ(Read(file), "old");
}

// Leaving with writes under way waits for them: nothing asked for is lost.
TEST(DurableWriter, AWriterThatGoesFinishesItsWritesFirst) {
  vexmoor_testing::TempDir dir;
  {
    DurableWriter writer;
    for (int i = 0; i < 5; ++i) writer.Write(dir.Path() / ("f" + std::to_string(i)), "kept " + std::to_string(i), nullptr);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Read(dir.Path() / ("f" + std::to_string(i))), "kept " + std::to_string(i));
}

}  // namespace
}  // namespace engine
