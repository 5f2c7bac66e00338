#pragma once
// The fixture both rule suites start from: the files "zentaro/buildings/test/resources.json"
// and "zentaro/buildings/test/buildings.json", read from the working directory.
#include <memory>
#include <string>

#include "rules/buildings/BuildingsController.h"
#include "rules/resources/ResourcesWarehouse.h"

namespace zentaro::scenarios {

// Loads both files into a fresh warehouse and the given controller, sets the clock to 0 and
// lets the controller share the warehouse. False, with `error` set, when a file is missing or
// its loader rejects it.
bool LoadBuildingFixture(buildings::BuildingsController& controller,
                         std::shared_ptr<::zentaro::resources::ResourcesWarehouse>& resources, std::string& error);

}  // namespace zentaro::scenarios
