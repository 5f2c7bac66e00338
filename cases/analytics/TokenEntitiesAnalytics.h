#pragma once
// The acquisition events of a token prize: "INSPECTOR_<id>" or "CHIEF_<id>" with the prize's
// tokens, then "<that>_LEVEL_<L>" for every level the prize raised the entity through.
#include <string>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/data/records/GachaPrizesModel.h"
#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::cases {
namespace tokens {
class ITokenEntityControllers;
}
namespace inspectors {
class InspectorsSystem;
}
namespace items {
class IItemsSystem;
}

class TokenEntitiesAnalytics {
 public:
  TokenEntitiesAnalytics(core::analytics::IAnalyticsProvider* provider, inspectors::InspectorsSystem* inspectors,
                         items::IItemsSystem* items)
      : _analyticsProvider(provider), _inspectorsSystem(inspectors), _itemsSystem(items) {}
  explicit TokenEntitiesAnalytics(engine::Injector& injector);

  // Sends nothing for an entity that is no inspector's or item's.
  void SendTokenEntityAcquired(const tokens::ITokenEntityControllers& tokenEntity, const core::GachaPrizesModel& prize);

 private:
  core::analytics::IAnalyticsProvider* _analyticsProvider;
  inspectors::InspectorsSystem* _inspectorsSystem;
  items::IItemsSystem* _itemsSystem;
};

}  // namespace zentaro::vexmoor::cases
