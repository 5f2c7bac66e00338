#pragma once
// The scenario suite of the building rules: 56 routines over the fixture files
// "zentaro/buildings/test/resources.json" and "zentaro/buildings/test/buildings.json",
// read from the working directory.
#include <initializer_list>
#include <iosfwd>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "rules/buildings/BuildingsController.h"
#include "rules/resources/ResourcesWarehouse.h"
#include "rules/scenarios/ScenarioRunner.h"

namespace zentaro::buildings::test {

class UnitTests : public scenarios::ScenarioSuite {
 public:
  UnitTests();

  std::vector<Routine> Routines() override;
  bool setup(std::string& error) override;
  // The controller each fixture is built on; a check of the suite itself hands in a
  // rule set with a fault to see the suite catch it.
  virtual std::shared_ptr<BuildingsController> NewController();

  std::shared_ptr<BuildingsController> controller;
  std::shared_ptr<::zentaro::resources::ResourcesWarehouse> resources;

  void testCreateBuildingInvalidId();
  void testCreateBuildingUsedId();
  void testCreateBuildingWithNoTime();
  void testCreateBuildingWithTime();
  void testBuildingUpgradeLevel();
  void testCreateVarious();
  void testUpgradeBuilding();
  void testUpgradeBuildingStillBuilding();
  void testCreation();
  void testCheckFinished();
  void testCheckUnfinished();
  void testUpgrade();
  void testBoostedProduction();
  void testRegularProduction();
  void testTotalProduction();
  void testProduction();
  void testCombinedProduction();
  void testCombinedProductionFail();
  void testCombinedProductionWhenFull();
  void testProductionPrecision();
  void testInstantBuilding();
  void testCancelBuilding();
  void testInstantlyCreationOnlyPremium();
  void testInstantlyCreationWithRegularResources();
  void testInstantlyCreationWithNoResources();
  void testInstantlyUpgradeWithOnlyPremium();
  void testInstantlyUpgradeWithRegularResources();
  void testInstantlyUpgradeWithNoResources();
  void testMixedUpgradeWithNoResources();
  void testCancelUpgrade();
  void testXpReward();
  void testWorkerRequiredForCreate();
  void testWorkerRequiredForCreateFail();
  void testWorkerRequiredForCreateInstant();
  void testWorkerNotRequiredForCreateInstant();
  void testWorkerRequiredForBuild();
  void testWorkerRequiredForBuildInstant();
  void testWorkerRequiredForFinishInstant();
  void testFreeCreate();
  void testFreeCreateInstantly();
  void testFreeBuild();
  void testFreeBuildInstantly();
  void testCreateInstantlyWhileCreating();
  void testBuildInstantlyWhileBuilding();
  void testFreeFinishInstantly();
  void testCreationWithNoTime();
  void testBuildWithNoTime();
  void testBuildWithMixedTime();
  void testSimpleBuild();
  void testProduceWhileCreating();
  void testProductionWithCorruptedBuilding();
  void testCapacity();
  void testMaxUpgradeWithBuild();
  void testMaxUpgradeWithFinish();
  void testClear();
  void testRemoveResources();

 private:
  using TemplatePtr = std::shared_ptr<BuildingStaticModel>;
  TemplatePtr Tavern();
  // One level of a template: duration, maximum, and the two costs.
  static void SetLevel(BuildingStaticModel& t, size_t level, int32_t duration, int32_t maximum,
                       const std::string& resource1, int32_t cost1, const std::string& resource2, int32_t cost2);
  static void NoBoost(BuildingStaticModel& t);
  // The level-0 costs and the premium price of the level-0 build time, set exactly.
  void Fund(const BuildingStaticModel& t);
  // Level 0 and 1 worker edits of the "TAVERN" template.
  void WorkerEdits(bool twoLevels);
  // A free 60-second first build of "TAVERN" producing "gold".
  void FreeFirstBuild(int32_t production, int32_t storage);
  void CreateWithNoTime();
  void InstantCreation(int32_t wood, int32_t gold, int32_t premium, bool succeeds);
  void InstantUpgrade(int32_t wood, int32_t gold, int32_t premium, int32_t premiumAfterCreate, bool succeeds);
  void MaxUpgradeEdits();
  // Equality expectations on warehouse amounts, in the order given.
  bool Holds(std::initializer_list<std::pair<const char*, int32_t>> amounts, int line);
};

#define SCENARIO_HOLDS(...) \
  if (!Holds({__VA_ARGS__}, __LINE__)) return

class DoTests {
 public:
  // Runs the suite and prints its report; true when every routine held.
  static bool main();
  static bool main(std::ostream& out);
};

}  // namespace zentaro::buildings::test
