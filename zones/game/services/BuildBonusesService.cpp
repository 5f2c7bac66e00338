/*
 * Turns the item bonus found under a zone's id into a factor for its build time or build cost.
 */
#include "zones/game/services/BuildBonusesService.h"

#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::zones::services {

float BuildBonusesService::Multiplier(const domain::VexmoorZoneController& zone, domain::eItemBonusType type) const {
  if (!_itemsSystem) return 1.0f;
  // A bonus of 0 gives 1, and 0.25 gives 1 / 1.25 = 0.8, a fifth less.
  return 1.0f / (1.0f + _itemsSystem->GetItemBonus(zone.Id(), type));
}

float BuildBonusesService::GetBuildDurationBonusMultiplier(const domain::VexmoorZoneController& zone) {
  return Multiplier(zone, domain::eItemBonusType::BUILD_TIME);
}

float BuildBonusesService::GetBuildCostBonusMultiplier(const domain::VexmoorZoneController& zone) {
  return Multiplier(zone, domain::eItemBonusType::BUILD_COST);
}

}  // namespace zentaro::vexmoor::zones::services
