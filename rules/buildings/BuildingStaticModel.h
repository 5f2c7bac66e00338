#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/common/Text.h"

namespace zentaro::buildings {

// One kind of building. Per-level arrays are indexed by the level that a construction
// reaches: entry 0 is the first construction; the length of `build_cost_1` is the
// number of levels.
class BuildingStaticModel {
 public:
  Text id;
  Text name;
  int32_t width = 0;
  int32_t height = 0;
  Text category;
  Text worker_required;
  std::vector<std::string> build_resource_1;
  std::vector<int32_t> build_cost_1;
  std::vector<std::string> build_resource_2;
  std::vector<int32_t> build_cost_2;
  std::vector<int32_t> build_duration;
  std::vector<int32_t> experience_reward;
  std::vector<int32_t> main_building_requeriment;
  std::vector<int32_t> max_per_main_building_level;
  std::vector<std::string> resource_produced;
  std::vector<int32_t> resource_production;
  std::vector<int32_t> resource_storage;
  std::vector<int32_t> boost_cost;
  int32_t boost_duration = 0;
  double boost_factor = 0.0;
  bool produce_when_full = false;
};

}  // namespace zentaro::buildings
