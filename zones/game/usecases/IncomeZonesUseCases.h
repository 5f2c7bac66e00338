#pragma once
// How much money the labs make per second: what money prizes and away earnings are based on.
#include "platform/di/DiContainer.h"
#include "zones/engine/system/ZonesSystem.h"

namespace zentaro::vexmoor::zones::domain {
class LabController;
}

namespace zentaro::vexmoor::zones::usecases {

class IncomeZonesUseCases {
 public:
  explicit IncomeZonesUseCases(zentaro::zones::IZonesSystem& zonesSystem) : _zonesSystem(zonesSystem) {}
  explicit IncomeZonesUseCases(engine::Injector& injector)
      : IncomeZonesUseCases(*injector.Resolve<zentaro::zones::IZonesSystem>()) {}

  // A lab's reward over one clue's lab and office time, times its built workstations; 0 when
  // there is no office or the two times add up to nothing.
  double GetLabCoefficient(const domain::LabController& lab) const;
  // The best coefficient over the built labs; 0 with none.
  double GetBestLabCoefficient() const;
  int GetWorkstationBuiltInLab(const domain::LabController& lab) const;

 private:
  zentaro::zones::IZonesSystem& _zonesSystem;
};

}  // namespace zentaro::vexmoor::zones::usecases
