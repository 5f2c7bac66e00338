/*
 * Reads two JSON files and builds from them a warehouse and a controller that work on the same
 * amounts. Both files are read before anything is replaced, so a missing one leaves the caller's
 * objects as they were.
 */
#include "rules/scenarios/BuildingFixture.h"

#include "platform/files/Files.h"

namespace zentaro::scenarios {
namespace {
constexpr const char* kResourcesFile = "zentaro/buildings/test/resources.json";
constexpr const char* kBuildingsFile = "zentaro/buildings/test/buildings.json";
}  // namespace

bool LoadBuildingFixture(buildings::BuildingsController& controller,
                         std::shared_ptr<::zentaro::resources::ResourcesWarehouse>& resources, std::string& error) {
  std::string resourcesText, buildingsText;
  if (!engine::ReadFile(kResourcesFile, resourcesText)) {
    error = std::string("missing fixture file ") + kResourcesFile;
    return false;
  }
  if (!engine::ReadFile(kBuildingsFile, buildingsText)) {
    error = std::string("missing fixture file ") + kBuildingsFile;
    return false;
  }
  resources = std::make_shared<::zentaro::resources::ResourcesWarehouse>();
  if (!resources->Init(resourcesText)) {
    error = std::string("unreadable fixture file ") + kResourcesFile;
    return false;
  }
  if (!controller.Init(buildingsText)) {
    error = std::string("unreadable fixture file ") + kBuildingsFile;
    return false;
  }
  controller.UpdateTime(0);
  // The pointer is shared, not copied: amounts a routine sets on the warehouse are the ones the
  // controller sees.
  controller.resources = resources;
  return true;
}

}  // namespace zentaro::scenarios
