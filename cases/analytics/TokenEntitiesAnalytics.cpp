/*
 * Reports a token prize to analytics by finding the inspector or item that stands on the token
 * entity and working back to its level before the prize. The level after the prize is read from
 * the entity itself, so the call belongs after the prize has been added. The systems and the
 * provider may each be null, in which case nothing is sent for the part that needs them.
 */
#include "cases/analytics/TokenEntitiesAnalytics.h"

#include "cases/inspectors/Inspectors.h"
#include "cases/items/Items.h"
#include "cases/tokens/TokenEntities.h"
#include "game/analytics/AnalyticsUtils.h"
#include "kernel/analytics/AnalyticsEvents.h"

namespace zentaro::vexmoor::cases {

TokenEntitiesAnalytics::TokenEntitiesAnalytics(engine::Injector& injector)
    : TokenEntitiesAnalytics(injector.TryResolve<core::analytics::IAnalyticsProvider>(),
                             injector.TryResolve<inspectors::InspectorsSystem>(),
                             injector.TryResolve<items::IItemsSystem>()) {}

void TokenEntitiesAnalytics::SendTokenEntityAcquired(const tokens::ITokenEntityControllers& tokenEntity,
                                                     const core::GachaPrizesModel& prize) {
  // The entity type is known only to this wider interface, so an entity whose static model does
  // not implement it is left out.
  const auto* definition = dynamic_cast<const tokens::IVexmoorTokenEntityStaticModel*>(&tokenEntity.Model().StaticModel());
  if (!definition) return;
  const std::string& entityId = tokenEntity.Model().StaticModel().Id();
  std::string name;
  int32_t previousLevel = 0, previousAmount = 0;
  const auto standsOnIt = [&](const auto& holder) { return holder.Model().StaticModel().TokenEntityId() == entityId; };
  // The inspector or item the entity stands for names the event and tells the level before the prize.
  const auto describe = [&](const auto* holder, const char* prefix) {
    if (!holder) return false;
    name = prefix + holder->Model().StaticModel().Id();
    // Fills previousLevel by taking the prize's tokens back off; the amount is a required output
    // that no event uses.
    holder->Model().CalculatePreviousData(prize.value, previousLevel, previousAmount);
    return true;
  };
  bool found = false;
  if (definition->EntityType() == "inspector")
    found = describe(_inspectorsSystem ? _inspectorsSystem->FindFirst(standsOnIt) : nullptr, "INSPECTOR_");
  else if (definition->EntityType() == "item")
    found = describe(_itemsSystem ? _itemsSystem->FindFirst(standsOnIt) : nullptr, "CHIEF_");
  if (!found || !_analyticsProvider) return;
  _analyticsProvider->SendEvent(
      analytics::usecases::AnalyticsUtils::CreateDefaultDesignEventWithValue(name, static_cast<float>(prize.value)));
  const int32_t level = tokenEntity.Model().Level();
  // From level 2 to level 4 this sends _LEVEL_3 and _LEVEL_4. An unchanged level sends nothing.
  for (int32_t l = previousLevel + 1; l <= level; ++l)
    _analyticsProvider->SendEvent(
        analytics::usecases::AnalyticsUtils::CreateDefaultDesignEvent(name + "_LEVEL_" + std::to_string(l)));
}

}  // namespace zentaro::vexmoor::cases
