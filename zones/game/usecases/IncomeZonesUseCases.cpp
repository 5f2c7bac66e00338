/*
 * Turns job rewards and times into one rate per lab, and GetBestLabCoefficient keeps the largest
 * rate among the built labs.
 */
#include "zones/game/usecases/IncomeZonesUseCases.h"

#include <cmath>

#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::zones::usecases {

using domain::LabController;
using domain::OfficeController;

double IncomeZonesUseCases::GetLabCoefficient(const LabController& lab) const {
  // The predicate accepts any office, so the first one found sets the office time for every lab.
  const OfficeController* office = _zonesSystem.FindFirst<OfficeController>([](const OfficeController&) { return true; });
  if (!office) return 0.0;
  float totalTime = lab.GetJobDuration(0) + office->GetJobDuration(0);
  // Written as a negation so that a NaN time also ends here.
  if (!(totalTime > 0.0f)) return 0.0;
  // A reward of 100 over 6 + 4 time units with 3 built workstations gives 100 / 10 * 3 = 30.
  double coefficient = lab.GetJobDoneReward(0) / static_cast<double>(totalTime) * GetWorkstationBuiltInLab(lab);
  return std::isfinite(coefficient) ? coefficient : 0.0;
}

double IncomeZonesUseCases::GetBestLabCoefficient() const {
  double best = 0.0;
  for (LabController* lab : _zonesSystem.Find<LabController>([](const LabController& l) { return l.IsBuilt(); })) {
    double coefficient = GetLabCoefficient(*lab);
    if (coefficient > best) best = coefficient;
  }
  return best;
}

int IncomeZonesUseCases::GetWorkstationBuiltInLab(const LabController& lab) const {
  int built = 0;
  for (const domain::WorkstationController* workstation : lab.Workstations())
    if (workstation && workstation->IsBuilt()) ++built;
  return built;
}

}  // namespace zentaro::vexmoor::zones::usecases
