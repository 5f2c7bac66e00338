/*
 * Checks the bookkeeping of the buildings controller: loading templates from JSON, storing
 * instances, counting instances per template, and building error records. Templates, instances and
 * counts are kept apart, so removing or reloading one does not always adjust the others, and the
 * tests fix which calls do. That makes the order of Init, SetData and the clear calls part of the
 * contract. The error builders are checked through one table, which also shows where each takes
 * its time from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rules/buildings/BuildingsController.h"
#include "rules/records/ErrorCodes.h"
#include "support/BuildingRulesFixture.h"

namespace zentaro::buildings {
namespace {

std::shared_ptr<BuildingDynamicModel> Instance(const std::string& id, const std::string& templateId) {
  auto d = std::make_shared<BuildingDynamicModel>();
  d->id = id;
  d->templateId = templateId;
  return d;
}

TEST(BuildingsRegistry, InitLoadsTemplatesAndResetsTheirCounts) {
  BuildingsController c;
  EXPECT_EQ("MAIN_BUILDING", c.main_building_id);
  EXPECT_EQ(nullptr, c.lastOperation);
  ASSERT_TRUE(c.Init("[]"));
  EXPECT_EQ("[]", c.TemplatesList());

  // A repeated id replaces the earlier template as a whole: the cost becomes {7}, and
  // produce_when_full falls back to false instead of surviving from the first entry. Unknown
  // members are ignored.
  ASSERT_TRUE(c.Init(R"([{"id":"TAVERN","build_cost_1":[1,2],"boost_factor":1.5,"produce_when_full":true,
                          "worker_required":"builder","nonsense":3},
                         {"id":"TAVERN","build_cost_1":[7]}])"));
  ASSERT_NE(nullptr, c.GetTemplate("TAVERN"));
  EXPECT_EQ(std::vector<int32_t>{7}, c.GetTemplate("TAVERN")->build_cost_1);
  EXPECT_FALSE(c.GetTemplate("TAVERN")->produce_when_full);
  EXPECT_EQ("[TAVERN,]", c.TemplatesList());

  c.SetData({Instance("a", "TAVERN"), Instance("b", "TAVERN")});
  EXPECT_EQ(2, c.QuantityOf("TAVERN"));
  // Loading again sets the count to 0 although both instances stay stored, so counts are not
  // derived from the instances on demand.
  ASSERT_TRUE(c.Init(R"([{"id":"TAVERN"}])"));
  EXPECT_EQ(0, c.QuantityOf("TAVERN"));
  EXPECT_NE(nullptr, c.GetData("a"));
}

TEST(BuildingsRegistry, InitRejectsTextThatIsNotAnArray) {
  BuildingsController c;
  EXPECT_FALSE(c.Init("not json"));
  EXPECT_FALSE(c.Init(R"({"id":"TAVERN"})"));
  // Inside an array, bad entries are skipped and do not fail the load: a number, null and an
  // object without an id leave just OK. Fractions round to the nearest integer with halves going
  // to the even one, so 1.5 and 2.5 both become 2, and text in a number list becomes 0.
  EXPECT_TRUE(c.Init(R"([1, null, {"name":"no id"}, {"id":"OK","build_cost_1":[1.5, 2.5, "x"]}])"));
  EXPECT_EQ("[OK,]", c.TemplatesList());
  EXPECT_EQ((std::vector<int32_t>{2, 2, 0}), c.GetTemplate("OK")->build_cost_1);
}

TEST(BuildingsRegistry, SetDataKeepsStoredInstancesAndCounts) {
  BuildingsController c;
  auto first = Instance("a", "TAVERN");
  c.SetData({first});
  // A second instance with a stored id is dropped: the first object stays in place and the count
  // is not raised.
  c.SetData({Instance("a", "TAVERN")});
  EXPECT_EQ(first, c.GetData("a"));
  EXPECT_EQ(1, c.QuantityOf("TAVERN"));
  // Instances are shared, not copied.
  first->level = 4;
  EXPECT_EQ(4, c.GetData("a")->level);
  c.RemoveData("a");
  EXPECT_EQ(nullptr, c.GetData("a"));
  // RemoveData takes out the instance but leaves the count as it was.
  EXPECT_EQ(1, c.QuantityOf("TAVERN"));
  EXPECT_EQ(0, c.QuantityOf("NOTHING"));
  EXPECT_EQ(0, c.QuantityOf(std::nullopt));
}

TEST(BuildingsRegistry, ClearOrderDecidesWhichCountsStay) {
  BuildingsController c;
  c.SetTemplates({buildings::testing::MakeTemplate("TAVERN", 1)});
  c.SetData({Instance("a", "TAVERN")});
  c.Clear();
  EXPECT_EQ(0, c.QuantityOf("TAVERN"));
  EXPECT_EQ(nullptr, c.GetTemplate("TAVERN"));

  c.SetTemplates({buildings::testing::MakeTemplate("TAVERN", 1)});
  c.SetData({Instance("a", "TAVERN")});
  // With the templates cleared first, the later ClearData leaves the count at 1, whereas Clear
  // above brings it to 0. Swapping or replacing these calls therefore changes what QuantityOf
  // reports.
  c.ClearTemplates();
  c.ClearData();
  EXPECT_EQ(1, c.QuantityOf("TAVERN"));
  EXPECT_EQ(nullptr, c.GetData("a"));
}

TEST(BuildingsRegistry, IdRules) {
  BuildingsController c;
  struct Case {
    Text id;
    bool valid;
  };
  // An id needs at least one letter; digits, underscores and hyphens may surround it. An empty or
  // absent id is invalid. Whether an id is already taken is a separate question, answered by
  // IsIdAvailable.
  const std::vector<Case> cases = {{"01", false}, {"", false},  {std::nullopt, false}, {"Test_Building_01", true},
                                   {"1a", true},  {"_x", true}, {"9-Z", true}};
  for (const auto& k : cases) EXPECT_EQ(k.valid, c.IsValidId(k.id)) << TextOrNull(k.id);
  c.SetData({Instance("a", "TAVERN")});
  EXPECT_FALSE(c.IsIdAvailable("a"));
  EXPECT_TRUE(c.IsIdAvailable("b"));
  c.UpdateTime(77);
  EXPECT_EQ(77, c.time);
  EXPECT_EQ(0, c.GetData("a")->level);
}

TEST(BuildingsRecords, ErrorBuilders) {
  BuildingsController c;
  c.UpdateTime(42);
  using R = BuildingsController::Record;
  struct Case {
    std::function<R()> make;
    int32_t code;
    const char* message;
    Text dataId;
    Text templateId;
    int32_t time;
  };
  // Builders given a time stamp the record with it, here 5; the ones without that parameter use
  // the controller's clock, here 42. The two values differ so that a mix-up shows. An absent id is
  // written as null in the message but stays absent in the field, while the worker error carries
  // empty ids, which are not the same as absent ones.
  const std::vector<Case> cases = {
      {[&] { return c.GenerateMissingTemplateError("T", 5); }, ErrorCodes::BuildingsInvalidTemplateId,
       "Missing template with id T", std::nullopt, "T", 5},
      {[&] { return c.GenerateMissingDataError(std::nullopt, 5); }, ErrorCodes::BuildingsInvalidInstanceId,
       "Missing instance with id null", std::nullopt, std::nullopt, 5},
      {[&] { return c.GenerateMissingMainBuildingError("d", "T", 5); }, ErrorCodes::BuildingsMainBuildingMissing,
       "Missing main building to build d with template T", "d", "T", 5},
      {[&] { return c.GenerateMaxQuantityReachedError("d", "T", 5); }, ErrorCodes::BuildingsMaxQuantityReached,
       "Max amount of buildings of type T when building d", "d", "T", 5},
      {[&] { return c.GenerateInvalidDefinitionError("d", "T", 5); }, ErrorCodes::BuildingsInvalidDefinition,
       "Building construction definition with template T is invalid.", "d", "T", 5},
      {[&] { return c.GenerateMaxLevelReachedError("d", "T", 5); }, ErrorCodes::BuildingsMaxLevelReached,
       "Building d with template T has reached max level.", "d", "T", 5},
      {[&] { return c.GenerateNoResourcesError("d", "T", 5); }, ErrorCodes::BuildingsNoResources,
       "Not enough resource to build d with template T", "d", "T", 5},
      {[&] { return c.GenerateNoProductionError("d", "T", 5); }, ErrorCodes::BuildingsNoProduction,
       "Building d with template T has no production defined.", "d", "T", 5},
      {[&] { return c.GenerateInvalidOperationError("d", "T", 5); }, ErrorCodes::BuildingsInvalidOperation,
       "Invalid operation over d with template T", "d", "T", 5},
      {[&] { return c.GenerateInvalidMainBuildingLevelError("d", std::nullopt, 5); },
       ErrorCodes::BuildingsInvalidMainBuildingLevel, "Main building level requirement not met by d with template null",
       "d", std::nullopt, 5},
      {[&] { return c.GenerateInvalidIdError("01"); }, ErrorCodes::BuildingsInvalidId,
       "Id 01 is not valid for new buildings. It should contain at least a letter.", "01", std::nullopt, 42},
      {[&] { return c.GenerateIdUsedError("a"); }, ErrorCodes::BuildingUsedId,
       "Id a is already in use by another building. Use unique Ids.", "a", std::nullopt, 42},
      {[&] { return c.GenerateInvalidStateError("d", "T"); }, ErrorCodes::BuildingStateInvalid,
       "Building d with template T is in a state where the operation can't be performed.", "d", "T", 42},
      {[&] { return c.GenerateWorkerNotAvailableError("d", "T", 5); }, ErrorCodes::BuildingsWorkerNotAvailable,
       "Building d with template T needs a worker but there is none available.", "d", "T", 5},
      {[&] { return c.GenerateAllWorkersUsedError(3, 3, 0); }, ErrorCodes::BuildingsMaxWorkersUsed,
       "There are 3/3 workers being used, so no more workers can be used. (Workers in resources = 0", "", "", 42},
  };
  for (const auto& k : cases) {
    const auto r = k.make();
    ASSERT_NE(nullptr, r);
    EXPECT_FALSE(r->success);
    EXPECT_EQ(k.code, r->errorCode);
    // The message field is optional, so the expected text is wrapped in Text to make an absent
    // message count as a mismatch.
    EXPECT_EQ(Text(k.message), r->message);
    EXPECT_EQ(k.dataId, r->buildingDataId) << k.message;
    EXPECT_EQ(k.templateId, r->buildingTemplateId) << k.message;
    EXPECT_EQ(k.time, r->time) << k.message;
    EXPECT_TRUE(r->resources.empty());
    EXPECT_TRUE(r->amounts.empty());
    EXPECT_EQ(0, r->xp);
  }
  EXPECT_EQ(nullptr, c.lastOperation);  // builders store nothing
}

TEST(BuildingsRecords, NewRecordsHaveTheirOwnArrays) {
  records::BuildingOperationRecord a, b;
  a.resources.push_back("wood");
  EXPECT_TRUE(b.resources.empty());
  EXPECT_FALSE(a.message.has_value());
  EXPECT_EQ(0, a.errorCode);
}

}  // namespace
}  // namespace zentaro::buildings
