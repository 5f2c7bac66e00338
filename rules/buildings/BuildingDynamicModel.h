#pragma once
#include <cstdint>

#include "rules/common/Text.h"

namespace zentaro::buildings {

// One building that exists. `level` is -1 until its first construction completes.
class BuildingDynamicModel {
 public:
  Text id;
  Text templateId;
  int32_t level = 0;
  int32_t storedResources = 0;
  int32_t lastProductionTime = 0;
  int32_t startBuildTime = 0;
  int32_t bIsBuilding = 0;
  int32_t bIsBoosted = 0;
  int32_t boostStartTime = 0;
  int32_t position = 0;
};

}  // namespace zentaro::buildings
