/*
 * Covers the registry of found clues: creating, finding, processing and removing them, and
 * carrying them through a save and a load. Ids come from a counting fake, so the exact JSON text
 * can be predicted. Loading adds saved clues to those already registered, and an id that is taken
 * keeps its first owner.
 */
#include <gtest/gtest.h>

#include "cases/clues/Clues.h"
#include "kernel/json/Json.h"
#include "tests/cases/CaseFakes.h"

namespace zentaro::vexmoor::cases::clues {
namespace {

std::string Write(const CluesSystemPersistentData& data) {
  core::json::WriteContext ctx;
  return core::json::WriteValue(data, ctx).dump();
}

// The id source is declared before the factory that points to it, and the factory before the
// registry built from it.
struct CluesTest : ::testing::Test {
  void SetUp() override { clues.Initialize(); }
  testing::CountingIds ids;
  ClueControllerFactory factory{&ids};
  CluesSystem clues{factory};
};

TEST_F(CluesTest, AProcessedClueSurvivesASaveAndALoad) {
  IClueController* clue = clues.CreateClue("dna");
  ASSERT_NE(clue, nullptr);
  EXPECT_EQ(clue->Model().Id(), "0_1700000000");
  EXPECT_EQ(clue->Model().State(), eClueState::FOUND);
  clue->Process();
  // Processing twice is allowed, and the clue stays PROCESSED.
  clue->Process();
  clues.CreateClue("fingerprint");
  const std::string text = Write(clues.GeneratePersistentData());
  EXPECT_EQ(text,
            R"({"currentClues":{"0_1700000000":{"id":"0_1700000000","type":"dna","state":"PROCESSED"},)"
            R"("1_1700000000":{"id":"1_1700000000","type":"fingerprint","state":"FOUND"}}})");

  CluesSystemPersistentData record;
  core::json::ReadText(text, record);
  CluesSystem loaded{factory};
  loaded.Initialize();
  loaded.LoadPersistentData(record);
  // The restored clue is found under its saved id, so loading takes ids from the record and does
  // not draw new ones from the counter.
  IClueController* back = loaded.FindClue("0_1700000000");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Model().Type(), "dna");
  EXPECT_EQ(back->Model().State(), eClueState::PROCESSED);
  auto all = loaded.FindClues([](const IClueController&) { return true; });
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->Model().Type(), "fingerprint");
}

// State names are matched with their exact letters. An unmatched name falls back to FOUND, so the
// clue is kept but its processing is lost.
TEST_F(CluesTest, AStateInOtherLettersLoadsAsFound) {
  CluesSystemPersistentData record;
  core::json::ReadText(R"({"currentClues":{"a":{"id":"a","type":"dna","state":"processed"}}})", record);
  clues.LoadPersistentData(record);
  EXPECT_EQ(clues.FindClue("a")->Model().State(), eClueState::FOUND);
}

TEST_F(CluesTest, ASavedKeyAlreadyRegisteredKeepsTheFirstClue) {
  CluesSystemPersistentData record;
  core::json::ReadText(R"({"currentClues":{"a":{"id":"a","type":"dna","state":"PROCESSED"}}})", record);
  clues.LoadPersistentData(record);
  CluesSystemPersistentData again;
  core::json::ReadText(R"({"currentClues":{"a":{"id":"a","type":"ballistic","state":"FOUND"}}})", again);
  clues.LoadPersistentData(again);
  // The second record reuses id "a" with another type. The clue already registered wins, and the
  // count stays at 1. A null filter matches all clues.
  EXPECT_EQ(clues.FindClue("a")->Model().Type(), "dna");
  EXPECT_EQ(clues.FindClues(nullptr).size(), 1u);
}

TEST_F(CluesTest, ARepeatedIdFromTheIdSourceDoesNotReplaceALiveClue) {
  struct SameId : Secondary::IDynamicIdsSystem {
    std::string GetDynamicId() override { return "0_5"; }
    void RegisterId(const std::string&) override {}
  } same;
  ClueControllerFactory stuck{&same};
  CluesSystem registry{stuck};
  registry.Initialize();
  IClueController* first = registry.CreateClue("dna");
  ASSERT_NE(first, nullptr);
  // The second creation gets the same id and returns null. Replacing the entry would destroy the
  // first clue while callers still hold its pointer.
  EXPECT_EQ(registry.CreateClue("dna"), nullptr);
  EXPECT_EQ(registry.FindClue("0_5"), first);
}

TEST_F(CluesTest, RemovingAndFindingUnknownIds) {
  IClueController* clue = clues.CreateClue("trace");
  // Copies the id, because the clue it is read from is gone after RemoveClue.
  const std::string id = clue->Model().Id();
  EXPECT_FALSE(clues.RemoveClue("nope"));
  EXPECT_EQ(clues.FindClue("nope"), nullptr);
  EXPECT_TRUE(clues.RemoveClue(id));
  EXPECT_EQ(clues.FindClue(id), nullptr);
  // An empty registry is written as an empty object, not as null.
  EXPECT_EQ(Write(CluesPersistenceSystem(clues).GenerateDefaultPersistentData()), R"({"currentClues":{}})");
}

}  // namespace
}  // namespace zentaro::vexmoor::cases::clues
