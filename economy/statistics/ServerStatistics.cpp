/*
 * Reads and raises the server-side progress values by id. The methods here share Find, which hands
 * out a pointer to the stored record itself, so AddProgress changes the value in place and later
 * reads see it.
 */
#include "economy/statistics/ServerStatistics.h"

#include <limits>

#include "platform/log/Log.h"

namespace zentaro::vexmoor::economy::statistics {

// The warehouse is searched first, so an id it holds hides a record of the same id in the dynamic
// model.
StatisticsDynamicRecord* ServerStatisticsSystem::Find(const std::string& id) {
  auto it = statisticsWarehouse.find(id);
  if (it != statisticsWarehouse.end()) return &it->second.Data;
  return gameDynamicModel ? gameDynamicModel->FindStatistic(id) : nullptr;
}

bool ServerStatisticsSystem::AddProgress(const std::string& id, int32_t amount) {
  StatisticsDynamicRecord* record = Find(id);
  if (!record) {
    engine::Log::Error("#Statistics# No statistic found with id " + id +
                       ". Make sure it's being created by the server and loaded in the game dynamic model during "
                       "login/register.");
    return false;
  }
  // Summed in 64 bits and then capped, so 2147483600 plus 100 stores 2147483647. A negative amount
  // counts as 0.
  const int64_t sum = int64_t{record->int_value} + (amount > 0 ? amount : 0);
  record->int_value = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                 : static_cast<int32_t>(sum);
  return true;
}

int32_t ServerStatisticsSystem::GetProgressValue(const std::string& id, int32_t defaultValue) {
  const StatisticsDynamicRecord* record = Find(id);
  return record ? record->int_value : defaultValue;
}

std::string ServerStatisticsSystem::GetProgressValueAsString(const std::string& id, const std::string& defaultValue) {
  const StatisticsDynamicRecord* record = Find(id);
  return record ? record->string_value : defaultValue;
}

}  // namespace zentaro::vexmoor::economy::statistics
