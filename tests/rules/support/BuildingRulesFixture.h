#pragma once
// A small controller set-up for the building rule tests: a warehouse with a premium
// resource and a time conversion, a main building standing at level 0, and helpers
// to make templates whose every level is free, instant and needs no worker.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rules/buildings/BuildingsController.h"
#include "rules/records/ErrorCodes.h"
#include "rules/resources/ResourcesWarehouse.h"

namespace zentaro::buildings::testing {

inline std::shared_ptr<BuildingStaticModel> MakeTemplate(const std::string& id, int levels) {
  auto t = std::make_shared<BuildingStaticModel>();
  t->id = id;
  t->worker_required = "none";
  for (int i = 0; i < levels; ++i) {
    t->build_resource_1.push_back("wood");
    t->build_cost_1.push_back(0);
    t->build_resource_2.push_back("none");
    t->build_cost_2.push_back(0);
    t->build_duration.push_back(0);
    t->experience_reward.push_back(10 * (i + 1));
    t->max_per_main_building_level.push_back(99);
    t->resource_produced.push_back("gold");
    t->resource_production.push_back(0);
    t->resource_storage.push_back(0);
    t->boost_cost.push_back(5);
  }
  t->boost_duration = 3600;
  t->boost_factor = 2.0;
  t->produce_when_full = true;
  return t;
}

// Resource definitions: "gems" is premium; "time" converts by steps 0/60/3600 s to
// 0/1/10 gems; "wood" converts 100 units to 1 gem.
inline const char* kResourcesJson = R"([
  {"id": "gems", "premium": true},
  {"id": "gold"},
  {"id": "builder", "is_worker": true},
  {"id": "time", "premium_conversion_range": [0, 60, 3600], "premium_conversion_value": [0, 1, 10]},
  {"id": "wood", "premium_conversion_range": [0, 100], "premium_conversion_value": [0, 1]}
])";

class BuildingRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  // A fresh controller and warehouse, for tables that run many cases in one test.
  void Reset() {
    controller = BuildingsController();
    warehouse = std::make_shared<resources::ResourcesWarehouse>();
    ASSERT_TRUE(warehouse->Init(kResourcesJson));
    controller.resources = warehouse;
    controller.SetTemplates({MakeTemplate("MAIN_BUILDING", 6)});
    ASSERT_TRUE(controller.Create("MAIN_BUILDING", "MAIN_BUILDING"));
    ASSERT_EQ(0, controller.GetData("MAIN_BUILDING")->level);
  }

  // Adds a template and returns it for editing in place.
  std::shared_ptr<BuildingStaticModel> AddTemplate(const std::string& id, int levels = 3) {
    auto t = MakeTemplate(id, levels);
    controller.SetTemplates({t});
    return t;
  }

  std::shared_ptr<BuildingDynamicModel> Data(const std::string& id) { return controller.GetData(id); }
  int32_t LastCode() const { return controller.lastOperation ? controller.lastOperation->errorCode : -1; }
  int32_t Held(const std::string& id) const { return warehouse->Get(id); }

  BuildingsController controller;
  std::shared_ptr<resources::ResourcesWarehouse> warehouse;
};

}  // namespace zentaro::buildings::testing
