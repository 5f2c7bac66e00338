/*
 * Checks how much a room gains when production runs with workers assigned, in the plain, combined
 * and client forms. A fixture builds one room whose clock stands an hour after its last
 * production, so the base yield is 60 before bonuses. Tests then edit the shared template and room
 * data in place, call one of the static operations and compare the returned growth, often with the
 * stored amount too. Production changes the room, so several tests call SetUp again to start over
 * between steps.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "rules/rooms/RoomOperations.h"

namespace zentaro::rooms {
namespace {

using buildings::BuildingDynamicModel;
using buildings::BuildingsController;
using buildings::BuildingStaticModel;
using characters::Worker;
using WorkerList = RoomOperations::WorkerList;

// One finished room "R1" producing Gold, last produced at time 0.
class RoomOperationsTest : public ::testing::Test {
 protected:
  // Also called by hand within tests. It replaces the warehouse, template and room data with new
  // objects, so edits made through tmpl or data before the call are gone and must be made again
  // after it.
  void SetUp() override {
    controller.Clear();
    controller.resources = std::make_shared<resources::ResourcesWarehouse>();
    tmpl = std::make_shared<BuildingStaticModel>();
    tmpl->id = "ROOM";
    tmpl->build_resource_1 = {"Gold"};
    tmpl->build_cost_1 = {0};
    tmpl->build_resource_2 = {"Wood"};
    tmpl->build_cost_2 = {0};
    tmpl->build_duration = {0};
    tmpl->resource_produced = {"Gold"};
    tmpl->resource_production = {60};
    tmpl->resource_storage = {999999};
    tmpl->produce_when_full = true;
    controller.SetTemplates({tmpl});
    data = std::make_shared<BuildingDynamicModel>();
    data->id = "R1";
    data->templateId = "ROOM";
    data->level = 0;
    controller.SetData({data});
    // With a production of 60 and the last production at 0, a clock of 3600 yields 60.
    controller.UpdateTime(3600);
  }

  static WorkerList Workers(std::initializer_list<double> factors) {
    WorkerList list;
    int n = 0;
    for (double f : factors) list.push_back(std::make_shared<Worker>("W" + std::to_string(++n), f));
    return list;
  }

  BuildingsController controller;
  // The controller works on these same objects, which is why a test can change a level or a
  // storage limit after SetUp and read the stored amount back from data.
  std::shared_ptr<BuildingStaticModel> tmpl;
  std::shared_ptr<BuildingDynamicModel> data;
};

TEST_F(RoomOperationsTest, WorkersAddTheirShareOfWhatTheBuildingProduced) {
  struct Case {
    const char* name;
    WorkerList workers;
    int32_t production;
    int32_t time;
    int32_t expected;
  };
  // The bonus is the production times the sum of the factors, rounded down. For three workers, 0.1
  // + 0.2 + 0.3 is slightly more than 0.6 in floating point, so 60 gives a bonus of 36 and a total
  // of 96; rounding up would give 97. For a production of 3 and a factor of 0.5, the bonus of 1.5
  // becomes 1 and the total 4.
  const Case cases[] = {
      {"no workers", {}, 60, 3600, 60},
      {"one worker", Workers({0.1}), 60, 3600, 66},
      {"three workers sum a little above 0.6", Workers({0.1, 0.2, 0.3}), 60, 3600, 96},
      {"only absent workers", {nullptr, nullptr}, 60, 3600, 60},
      {"absent entries are skipped", {nullptr, std::make_shared<Worker>("a", 0.5)}, 60, 3600, 90},
      {"bonus rounded down", Workers({0.5}), 3, 3600, 4},
      {"nothing produced at the start", Workers({0.5}), 60, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case needs an empty room, since the previous one left its yield in storedResources. The
    // production is set afterwards because SetUp creates a new template.
    SetUp();
    tmpl->resource_production = {c.production};
    controller.UpdateTime(c.time);
    EXPECT_EQ(RoomOperations::ProduceResourcesInternal(&controller, "R1", &c.workers), c.expected) << c.name;
    EXPECT_EQ(data->storedResources, c.expected) << c.name;
  }
}

TEST_F(RoomOperationsTest, MissingArgumentsAndUnfinishedRoomsProduceNothing) {
  const WorkerList workers = Workers({0.1});
  EXPECT_EQ(RoomOperations::ProduceResourcesInternal(nullptr, "R1", &workers), 0);
  EXPECT_EQ(RoomOperations::ProduceResourcesInternal(&controller, std::nullopt, &workers), 0);
  EXPECT_EQ(RoomOperations::ProduceResourcesInternal(&controller, "R1", nullptr), 0);
  // An unknown room is told apart from a missing argument: it gives -1, where the calls above give
  // 0.
  EXPECT_EQ(RoomOperations::ProduceResourcesInternal(&controller, "nope", &workers), -1);
  EXPECT_EQ(RoomOperations::ProduceResourcesCombinedInternal(&controller, "nope", &workers), -1);
  EXPECT_EQ(data->storedResources, 0);

  data->bIsBuilding = 1;
  EXPECT_EQ(RoomOperations::ProduceResources(&controller, "R1", &workers), 0);
  data->bIsBuilding = 0;
  data->level = -1;
  EXPECT_EQ(RoomOperations::ProduceResources(&controller, "R1", &workers), 0);
  EXPECT_EQ(data->storedResources, 0);
  // The clock stands at 3600, so a production run would have had time to account for; an unchanged
  // 0 shows that the check on the room's state comes first.
  EXPECT_EQ(data->lastProductionTime, 0) << "the controller is not asked to produce";
}

TEST_F(RoomOperationsTest, TheLevelsStorageLimitsTheBonus) {
  const WorkerList none;
  const WorkerList workers = Workers({1.0});
  data->storedResources = 999999;
  EXPECT_EQ(RoomOperations::ProduceResources(&controller, "R1", &workers), 0) << "already full";

  SetUp();
  data->storedResources = 999950;
  // The room has space for 49 more. The base yield of 60 alone would reach 1000010, so the result
  // is cut to 999999 and the growth reported is what was really added.
  EXPECT_EQ(RoomOperations::ProduceResources(&controller, "R1", &workers), 49);
  EXPECT_EQ(data->storedResources, 999999);

  SetUp();
  data->storedResources = 500;
  // Setting the last production to the current time leaves nothing new to produce. What remains is
  // the cut from 500 to the storage of 300, reported as a growth of -200.
  data->lastProductionTime = 3600;
  tmpl->resource_storage = {300};
  EXPECT_EQ(RoomOperations::ProduceResources(&controller, "R1", &none), -200);
  EXPECT_EQ(data->storedResources, 300);

  SetUp();
  tmpl->resource_production = {60, 60};
  tmpl->resource_storage = {999999, 70};
  tmpl->resource_produced = {"Gold", "Gold"};
  // Level 5 lies past the two entries, so the last one applies. A yield of 60 plus a bonus of 60
  // would be 120, and the storage of 70 limits it.
  data->level = 5;
  EXPECT_EQ(RoomOperations::ProduceResources(&controller, "R1", &workers), 70) << "the last entry's storage";
}

TEST_F(RoomOperationsTest, AMissingTemplateOrStorageEntry) {
  const WorkerList workers = Workers({1.0});
  data->templateId = "GONE";
  EXPECT_EQ(RoomOperations::ProduceResources(&controller, "R1", &workers), -1);

  SetUp();
  tmpl->resource_production = {60, 60};
  tmpl->resource_produced = {"Gold", "Gold"};
  tmpl->resource_storage = {999999};
  // Level 1 has a production entry but no storage entry of its own, as that list ends at level 0.
  data->level = 1;
  // Created before the call so that the message logged during it is captured.
  engine::LogCapture log;
  const int32_t grown = RoomOperations::ProduceResources(&controller, "R1", &workers);
  // The room starts empty, so the growth and the stored amount must agree.
  EXPECT_EQ(grown, data->storedResources);
  EXPECT_GE(grown, 0) << "the stored amount is never wiped for want of a storage entry";
  EXPECT_TRUE(log.Contains("#Rooms# "));
}

TEST_F(RoomOperationsTest, CombinedFamilyBonusFollowsANegativeProduction) {
  tmpl->produce_when_full = false;
  tmpl->resource_storage = {100};
  data->storedResources = 50;
  controller.resources->Set("Gold", 55);  // 50 + 55 is 5 above the storage
  const WorkerList workers = Workers({0.1});
  const WorkerList none;
  EXPECT_EQ(RoomOperations::ProduceResourcesCombined(&controller, "R1", &none), 0);
  EXPECT_EQ(data->storedResources, 50);
  // Being 5 over the storage counts as a production of -5. The factor 0.1 makes that -0.5, which
  // rounds down to -1 instead of towards 0, so the stored 50 become 49. Without workers there is
  // no such bonus and the 50 stay as they are.
  EXPECT_EQ(RoomOperations::ProduceResourcesCombined(&controller, "R1", &workers), -1);
  EXPECT_EQ(data->storedResources, 49);

  // This brings back an empty warehouse and the large storage limit, so the combined form has room
  // for the full 60 plus a bonus of 6.
  SetUp();
  tmpl->produce_when_full = false;
  EXPECT_EQ(RoomOperations::ProduceResourcesCombined(&controller, "R1", &workers), 66);
}

TEST_F(RoomOperationsTest, ClientFormsCopyTheirArray) {
  // The null entry adds nothing, so the single factor of 0.1 turns 60 into 66 in both client
  // forms.
  const std::shared_ptr<Worker> array[] = {std::make_shared<Worker>("01", 0.1), nullptr};
  EXPECT_EQ(RoomOperations::ProduceResourcesClient(&controller, "R1", std::span<const RoomOperations::WorkerPtr>(array)), 66);
  EXPECT_EQ(RoomOperations::ProduceResourcesClient(&controller, "R1", std::nullopt), 0);
  SetUp();
  tmpl->produce_when_full = false;
  EXPECT_EQ(RoomOperations::ProduceResourcesCombinedClient(&controller, "R1", std::span<const RoomOperations::WorkerPtr>(array)), 66);
  EXPECT_EQ(RoomOperations::ProduceResourcesCombinedClient(&controller, "R1", std::nullopt), 0);
  EXPECT_EQ(array[0]->production_boost_factor, 0.1) << "workers are not changed";
}

}  // namespace
}  // namespace zentaro::rooms
