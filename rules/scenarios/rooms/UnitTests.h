#pragma once
// The scenario suite of the room rules: five routines over the building fixture files
// "zentaro/buildings/test/resources.json" and "zentaro/buildings/test/buildings.json",
// read from the working directory.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "rules/buildings/BuildingsController.h"
#include "rules/resources/ResourcesWarehouse.h"
#include "rules/scenarios/ScenarioRunner.h"

namespace zentaro::rooms::test {

class UnitTests : public scenarios::ScenarioSuite {
 public:
  UnitTests();

  std::vector<Routine> Routines() override;
  bool setup(std::string& error) override;
  // The controller each fixture is built on; a check of the suite itself hands in a rule set
  // with a fault to see the suite catch it.
  virtual std::shared_ptr<buildings::BuildingsController> NewController();

  std::shared_ptr<::zentaro::resources::ResourcesWarehouse> resources;
  std::shared_ptr<buildings::BuildingsController> controller;

  void testInvalidParameters();
  void testProductionAtStart();
  void testProductionWithoutWorkers();
  void testProductionWithOneWorker();
  void testProductionWithVariousWorkers();
};

class DoTests {
 public:
  // Runs the suite and prints its report; true when every routine held.
  static bool main();
  static bool main(std::ostream& out);
};

}  // namespace zentaro::rooms::test
