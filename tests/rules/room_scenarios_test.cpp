/*
 * Runs the room scenario suite as a whole and checks the text report it writes. One run uses the
 * shipped fixture and must pass, one swaps in a controller that produces nothing and must fail,
 * and one starts in an empty folder so that setup fails. The suite finds its fixture through the
 * working directory, so each test changes folder before running it.
 */
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "rules/scenarios/ScenarioRunner.h"
#include "rules/scenarios/rooms/UnitTests.h"
#include "support/InFolder.h"
#include "tests/support/TempDir.h"

namespace zentaro::rooms::test {
namespace {

using zentaro::testing::InFolder;

TEST(RoomScenarios, PassOnTheShippedFixture) {
  InFolder folder(zentaro::testing::ScenarioFixture());
  std::ostringstream out;
  EXPECT_TRUE(DoTests::main(out));
  EXPECT_EQ("Class: zentaro.rooms.test.UnitTests .....\n\nOK 5 tests, 0 failed, 5 success\n", out.str());
}

// A building rule set that never produces: the room suite must notice.
class IdleController : public buildings::BuildingsController {
 public:
  // Reports no yield and leaves the room data untouched, so scenarios that expect production see
  // 0.
  int32_t ProduceResources(const Text&) override { return 0; }
};

class SuiteWithABrokenRule : public UnitTests {
 public:
  // The inherited routines get their controller from here, so replacing it changes the rule under
  // test while the scenarios stay the same.
  std::shared_ptr<buildings::BuildingsController> NewController() override {
    return std::make_shared<IdleController>();
  }
};

TEST(RoomScenarios, ABrokenRuleFailsTheSuite) {
  InFolder folder(zentaro::testing::ScenarioFixture());
  std::ostringstream out;
  scenarios::ScenarioRunner runner(out);
  runner.add(std::make_shared<SuiteWithABrokenRule>());
  EXPECT_FALSE(runner.run());
  const std::string report = out.str();
  // The first two routines pass even with an idle controller; the three that follow depend on
  // production and fail.
  EXPECT_EQ(0u, report.find("Class: zentaro.rooms.test.UnitTests ..FFF\n")) << report;
  EXPECT_NE(std::string::npos,
            report.find("(zentaro.rooms.test.UnitTests.testProductionWithoutWorkers) - expected '60' but was '0'\n"))
      << report;
  EXPECT_NE(std::string::npos,
            report.find("(zentaro.rooms.test.UnitTests.testProductionWithVariousWorkers) - expected '96' but was '0'\n"))
      << report;
  EXPECT_TRUE(report.ends_with("\n\nFAILED 5 tests, 3 failed, 2 success\n")) << report;
}

TEST(RoomScenarios, MissingFixtureFailsEveryRoutineAndStillSummarises) {
  const vexmoor_testing::TempDir empty;  // removed after the folder change is undone
  InFolder folder(empty.Path());
  std::ostringstream out;
  EXPECT_FALSE(DoTests::main(out));
  const std::string report = out.str();
  // A failed setup marks the routine with "E" and the run goes on to the next, hence five marks
  // and not one.
  EXPECT_EQ(0u, report.find("Class: zentaro.rooms.test.UnitTests EEEEE\n")) << report;
  EXPECT_NE(std::string::npos, report.find("ERR: setup failed : missing fixture file zentaro/buildings/test/resources.json\n"));
  EXPECT_TRUE(report.ends_with("\n\nFAILED 5 tests, 5 failed, 0 success\n")) << report;
}

}  // namespace
}  // namespace zentaro::rooms::test
