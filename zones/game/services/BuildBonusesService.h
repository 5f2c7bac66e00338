#pragma once
// A zone's items make its builds shorter and cheaper: a bonus b divides by 1 + b.
#include "platform/di/DiContainer.h"
#include "zones/game/domain/Secondary.h"

namespace zentaro::vexmoor::zones::services {

class BuildBonusesService final : public domain::IBuildBonusesService {
 public:
  explicit BuildBonusesService(domain::IItemsSystem* itemsSystem) : _itemsSystem(itemsSystem) {}
  explicit BuildBonusesService(engine::Injector& injector)
      : BuildBonusesService(injector.TryResolve<domain::IItemsSystem>()) {}

  float GetBuildDurationBonusMultiplier(const domain::VexmoorZoneController& zone) override;
  float GetBuildCostBonusMultiplier(const domain::VexmoorZoneController& zone) override;

 private:
  float Multiplier(const domain::VexmoorZoneController& zone, domain::eItemBonusType type) const;
  domain::IItemsSystem* _itemsSystem;
};

}  // namespace zentaro::vexmoor::zones::services
