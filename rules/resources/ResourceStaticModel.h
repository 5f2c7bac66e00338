#pragma once
#include <cstdint>
#include <vector>

#include "rules/common/Text.h"

namespace zentaro::resources {

// The definition of one resource. The conversion lists map amounts of the resource
// (seconds for "time") to premium units; entries are read as 32-bit integers.
class ResourceStaticModel {
 public:
  Text id;
  Text resource;
  bool is_worker = false;
  int32_t initial = 0;
  bool premium = false;
  bool is_primary = false;
  bool interpolate_conversion = false;
  std::vector<double> premium_conversion_range;
  std::vector<double> premium_conversion_value;
  Text icon;
  int32_t min_warehouse_capacity = 0;
};

}  // namespace zentaro::resources
