#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/common/Text.h"
#include "rules/records/OperationRecord.h"

namespace zentaro::buildings::records {

// What a building operation did: `resources[i]` belongs to `amounts[i]`; costs and
// prices are positive and debited by the caller, refunds positive and credited.
class BuildingOperationRecord : public zentaro::records::OperationRecord {
 public:
  Text buildingDataId;
  Text buildingTemplateId;
  std::vector<std::string> resources;
  std::vector<int32_t> amounts;
  int32_t xp = 0;
};

}  // namespace zentaro::buildings::records
