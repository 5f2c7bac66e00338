/*
 * Starts a building's production boost for premium currency, reports the time it has left and
 * clears it when it ends. The flag and start time live in the building's dynamic data, while cost
 * and duration come from its template.
 */
#include <algorithm>

#include "rules/buildings/BuildingsController.h"
#include "rules/buildings/detail/Levels.h"
#include "rules/common/LooseNumbers.h"

namespace zentaro::buildings {

using detail::At;
using detail::ClampIndex;

bool BuildingsController::BoostProduction(const Text& id) { return BoostProductionInternal(id, true); }

bool BuildingsController::BoostProductionInternal(const Text& id, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return false;
  if (data->bIsBoosted == 1) return Fail(GenerateInvalidOperationError(id, data->templateId, time));
  const auto* cost = At(tmpl->boost_cost, ClampIndex(data->level, tmpl->resource_production.size()));
  if (!cost) return Fail(GenerateInvalidDefinitionError(id, data->templateId, time));
  if (resources->GetPremium() < *cost) return Fail(GenerateNoResourcesError(id, data->templateId, time));
  // State changes only after the cost is known and affordable, so the refusals above leave the
  // boost unset.
  data->bIsBoosted = 1;
  data->boostStartTime = time;
  resources->Spend(resources->GetPremiumId(), *cost);
  if (recordOperation.value_or(true)) {
    RecordSuccess(id, data->templateId, {resources->GetPremiumId()}, {*cost});
  }
  return true;
}

int32_t BuildingsController::CalculateRemainingBoostTime(const Text& id) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return 0;
  // Summed in 64 bits so a late start plus a long duration cannot overflow. Start 100 and duration
  // 60 leave 30 at time 130, and 0 at 200.
  const int64_t left = static_cast<int64_t>(data->boostStartTime) + tmpl->boost_duration - time;
  return SaturateInt32(std::max<int64_t>(0, left));
}

bool BuildingsController::UpdateBoostState(const Text& id) { return UpdateBoostStateInternal(id, true); }

bool BuildingsController::UpdateBoostStateInternal(const Text& id, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return false;
  if (data->bIsBoosted == 1) {
    if (static_cast<int64_t>(data->boostStartTime) + tmpl->boost_duration < time) data->bIsBoosted = 0;
    // Construction ends a boost whatever time remains.
    if (data->bIsBuilding == 1) data->bIsBoosted = 0;
  }
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId);
  // Answers whether the boost is still on, so false can also mean the id did not resolve.
  return data->bIsBoosted == 1;
}

}  // namespace zentaro::buildings
