/*
 * Checks the scenario runner with small made-up suites, then runs the full building suite through
 * it. Values compared by scenarios are tested first, since the failure messages rely on their
 * equality and text forms. The sample suites provoke each outcome a routine can have, and the
 * tests compare the marks, messages and totals in the report. The building suite is then run with
 * its fixture, with a deliberately broken rule and with no fixture at all, each time from a
 * temporary working directory change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "rules/scenarios/ScenarioRunner.h"
#include "rules/scenarios/buildings/UnitTests.h"
#include "support/InFolder.h"
#include "tests/support/TempDir.h"

namespace zentaro::scenarios {
namespace {

using zentaro::testing::InFolder;
const std::filesystem::path kFixture = zentaro::testing::ScenarioFixture();

TEST(ScenarioValue, Equality) {
  struct Case {
    ScenarioValue a, b;
    bool equal;
    const char* what;
  };
  auto object = std::make_shared<int>(1);
  // Numbers compare by value across integer and floating point, but a boolean or a text never
  // equals a number here. Objects compare by identity: two separate ints that both hold 1 are
  // different. An empty optional text counts as absent and so equals nullptr.
  const Case cases[] = {
      {96, 96.0, true, "integer and floating point of one value"},
      {96, 97, false, "different integers"},
      {"96", 96, false, "text and number"},
      {"abc", std::string("abc"), true, "texts"},
      {true, true, true, "booleans"},
      {true, 1, false, "boolean and number"},
      {nullptr, nullptr, true, "both absent"},
      {nullptr, object, false, "absent and present"},
      {object, object, true, "same object"},
      {object, std::make_shared<int>(1), false, "other object"},
      {std::optional<std::string>(), nullptr, true, "absent text"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.equal, c.a.Equals(c.b)) << c.what;
  EXPECT_EQ("null", ScenarioValue(nullptr).Text());
  EXPECT_EQ("-3", ScenarioValue(-3).Text());
  // A whole floating point value prints without a fraction, which keeps messages in the form
  // "expected '96'".
  EXPECT_EQ("96", ScenarioValue(96.0).Text());
  EXPECT_EQ("false", ScenarioValue(false).Text());
}

// A suite whose routines pass, fail, warn and throw, in that order.
class SampleSuite : public ScenarioSuite {
 public:
  SampleSuite() : ScenarioSuite("zentaro.sample.UnitTests") {}
  // The last entry lacks the "test" prefix and is not run: the report counts 4 tests out of these
  // 5 entries. The lambdas hold a plain pointer to the suite, so it must stay alive while they can
  // be called.
  std::vector<Routine> Routines() override {
    return {{"testPasses", [this] { Passes(); }},
            {"testFails", [this] { Fails(); }},
            {"testNoAssert", [] {}},
            {"testThrows", [] { throw std::runtime_error("boom"); }},
            {"helperIsNotARoutine", [this] { Passes(); }}};
  }
  // Counts its calls, so the test can prove that setup runs once for each routine that is executed
  // and not for the skipped helper.
  bool setup(std::string&) override {
    ++setups;
    fresh = true;
    return true;
  }
  void Passes() {
    // Holds only if setup has run since the flag was last cleared.
    SCENARIO_TRUE(fresh);
    fresh = false;
  }
  void Fails() {
    // The failed check must leave the routine at once. If it merely recorded the failure, the next
    // statement would set the flag that the test expects to stay false.
    SCENARIO_EQUAL(96, 95);
    reachedAfterFailure = true;
  }
  int setups = 0;
  bool fresh = false;
  bool reachedAfterFailure = false;
};

TEST(ScenarioRunner, MarksAndSummary) {
  std::ostringstream out;
  ScenarioRunner runner(out);
  auto suite = std::make_shared<SampleSuite>();
  runner.add(suite);
  EXPECT_FALSE(runner.run());
  // Four setups for four executed routines.
  EXPECT_EQ(4, suite->setups);
  EXPECT_FALSE(suite->reachedAfterFailure);
  const std::string report = out.str();
  // The marks follow the order of the routines: passed, failed, warned for having no assert, and
  // thrown.
  EXPECT_EQ(0u, report.find("Class: zentaro.sample.UnitTests .FWE\n")) << report;
  // The match stops after "UnitTests:", leaving out the position that follows, so moving code in
  // this file does not break the test.
  EXPECT_NE(std::string::npos,
            report.find("* zentaro.sample.UnitTests::testFails()\nERR: UnitTests:"))
      << report;
  EXPECT_NE(std::string::npos, report.find("(zentaro.sample.UnitTests.testFails) - expected '96' but was '95'\n"));
  EXPECT_NE(std::string::npos, report.find("* zentaro.sample.UnitTests::testNoAssert()\nERR: (warning) no assert\n\n"));
  EXPECT_NE(std::string::npos, report.find("ERR: exception thrown : boom\n"));
  // A routine without any assert counts as failed, so "F", "W" and "E" add up to 3 failures.
  EXPECT_TRUE(report.ends_with("\n\nFAILED 4 tests, 3 failed, 1 success\n")) << report;
  // Stops the test if the count is wrong, because the checks below index into the list.
  ASSERT_EQ(4u, runner.Statuses().size());
  EXPECT_TRUE(runner.Statuses()[0].succeeded);
  EXPECT_EQ("(warning) no assert", runner.Statuses()[2].error);
}

// Whatever a routine throws ends that routine alone with "E"; the next one still runs.
TEST(ScenarioRunner, AnythingThrownEndsOnlyItsRoutine) {
  class ThrowingSuite : public ScenarioSuite {
   public:
    ThrowingSuite() : ScenarioSuite("zentaro.sample.UnitTests") {}
    std::vector<Routine> Routines() override {
      // An int is not a std::exception and has no message to show, so the report must fall back to
      // "unknown error". The passing routine after it shows that the run continues.
      return {{"testThrowsANumber", [] { throw 7; }}, {"testPasses", [this] { SCENARIO_TRUE(true); }}};
    }
  };
  std::ostringstream out;
  ScenarioRunner runner(out);
  runner.add(std::make_shared<ThrowingSuite>());
  EXPECT_FALSE(runner.run());
  const std::string report = out.str();
  EXPECT_EQ(0u, report.find("Class: zentaro.sample.UnitTests E.\n")) << report;
  EXPECT_NE(std::string::npos,
            report.find("* zentaro.sample.UnitTests::testThrowsANumber()\nERR: exception thrown : unknown error\n"))
      << report;
  EXPECT_TRUE(report.ends_with("\n\nFAILED 2 tests, 1 failed, 1 success\n")) << report;
}

TEST(BuildingScenarios, PassOnTheShippedFixture) {
  InFolder folder(kFixture);
  std::ostringstream out;
  EXPECT_TRUE(buildings::test::DoTests::main(out));
  // One dot for each of the 56 routines, with nothing else between the heading and the summary.
  EXPECT_EQ("Class: zentaro.buildings.test.UnitTests " + std::string(56, '.') + "\n\nOK 56 tests, 0 failed, 56 success\n",
            out.str());
}

// A rule set whose cost test always passes: the suite must notice.
class FreeForAllController : public buildings::BuildingsController {
 public:
  // Claims that any cost can be met, whatever the warehouse holds, so scenarios about missing
  // resources should no longer be refused.
  bool HasEnoughResources(const std::string&, int32_t) override { return true; }
};

class SuiteWithABrokenRule : public buildings::test::UnitTests {
 public:
  // Hands the altered rules to the inherited building scenarios, which otherwise run unchanged.
  std::shared_ptr<buildings::BuildingsController> NewController() override {
    return std::make_shared<FreeForAllController>();
  }
};

TEST(BuildingScenarios, ABrokenRuleFailsTheSuite) {
  InFolder folder(kFixture);
  std::ostringstream out;
  ScenarioRunner runner(out);
  runner.add(std::make_shared<SuiteWithABrokenRule>());
  EXPECT_FALSE(runner.run());
  const std::string report = out.str();
  EXPECT_NE(std::string::npos, report.find("F")) << report;
  EXPECT_NE(std::string::npos, report.find("::testInstantlyCreationWithNoResources()")) << report;
  // The number of failures is left open, since it depends on how many scenarios touch the cost
  // rule; the total of 56 shows that the run was not cut short.
  EXPECT_NE(std::string::npos, report.find("\nFAILED 56 tests, ")) << report;
}

TEST(BuildingScenarios, MissingFixtureFailsEveryRoutineAndStillSummarises) {
  const vexmoor_testing::TempDir empty;  // removed after the folder change is undone
  InFolder folder(empty.Path());
  std::ostringstream out;
  EXPECT_FALSE(buildings::test::DoTests::main(out));
  const std::string report = out.str();
  // Setup is tried again for each routine, so one missing file yields 56 "E" marks and the summary
  // still appears.
  EXPECT_EQ(0u, report.find("Class: zentaro.buildings.test.UnitTests " + std::string(56, 'E') + "\n")) << report;
  EXPECT_NE(std::string::npos,
            report.find("ERR: setup failed : missing fixture file zentaro/buildings/test/resources.json\n"));
  EXPECT_NE(std::string::npos, report.find("\n\nFAILED 56 tests, 56 failed, 0 success\n"));
}

}  // namespace
}  // namespace zentaro::scenarios
