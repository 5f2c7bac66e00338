/*
 * Adapts the integer counters of the statistics system to the interface the people's code asks
 * for, so both sides read and write the same values by name.
 */
#pragma once
// The people's visual counters ("<TYPE>_LAST_VISUAL") kept among the player's statistics.
#include "economy/statistics/Statistics.h"
#include "people/game/GamePeople.h"

namespace zentaro::vexmoor::economy::statistics {

class PeopleStatisticsService final : public people::Secondary::IPeopleStatistics {
 public:
  explicit PeopleStatisticsService(IStatisticsSystem* system) : _system(system) {}
  explicit PeopleStatisticsService(engine::Injector& injector)
      : PeopleStatisticsService(injector.TryResolve<IStatisticsSystem>()) {}
  // Without a system a read gives 0 and a write is dropped.
  int GetInt(const std::string& name) override { return _system ? _system->GetInt(name) : 0; }
  void SetInt(const std::string& name, int value) override {
    if (_system) _system->SetInt(name, value);
  }

 private:
  IStatisticsSystem* _system;
};

}  // namespace zentaro::vexmoor::economy::statistics
