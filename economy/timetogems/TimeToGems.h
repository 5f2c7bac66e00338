#pragma once
// The gem price of finishing a remaining time at once: a piecewise-linear curve through points
// (seconds, gems) set in the scene, flat before the first point and after the last.
#include <cstdint>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::timetogems {

class ITimeToGemsSystem : public zones::Secondary::ITimeToGemsSystem {
 public:
  int GetGemsCost(float time) override = 0;
};

class TimeToGemsSystem final : public ITimeToGemsSystem {
 public:
  struct Settings {
    std::vector<int32_t> secondsIntervals;         // ascending
    std::vector<int32_t> gemsPerSecondsIntervals;  // index for index with the times
  };

  explicit TimeToGemsSystem(Settings settings) : settings(std::move(settings)) {}
  explicit TimeToGemsSystem(engine::Injector& injector);
  int GetGemsCost(float time) override;

 private:
  Settings settings;
};

class TimeToGemsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class TimeToGemsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The curve's points as scene data: binds the settings record.
class TimeToGemsSettingsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  TimeToGemsSystem::Settings settings;
  void InstallBindings(engine::DiContainer& container) override;
};

// "TimeToGemsModuleInstaller" and the settings installer component.
void RegisterTimeToGems(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::timetogems
