/*
 * Ends a construction in one of four ways: finished on time, finished early for premium, cancelled
 * with a refund, or removed with its building. The first three work on the level after the stored
 * one, because the stored level stays unchanged while construction runs. Both finishing paths meet
 * in one completion step that raises the level and restarts the production clock. Whichever way it
 * ends, the worker taken at the start has to be returned exactly once.
 */
#include "rules/buildings/BuildingsController.h"
#include "rules/buildings/detail/Levels.h"
#include "rules/common/LooseNumbers.h"

namespace zentaro::buildings {

using detail::At;

// Callers have already checked that a construction is under way and that the next level has a
// duration. The production clock starts at the time of this call, so a building finished late
// earns nothing for the delay. A first construction goes from level -1 to 0.
int32_t BuildingsController::CompleteConstruction(BuildingDynamicModel& data, const BuildingStaticModel& tmpl) {
  const int64_t next = static_cast<int64_t>(data.level) + 1;
  // A template without an experience entry for the level grants none.
  const auto* reward = At(tmpl.experience_reward, next);
  data.bIsBuilding = 0;
  data.lastProductionTime = time;
  data.level = static_cast<int32_t>(next);
  if (RequiresWorker(tmpl.id)) FreeWorker(tmpl.worker_required);
  return reward ? *reward : 0;
}

bool BuildingsController::FinishBuild(const Text& id) { return FinishBuildInternal(id, true); }

// The experience is not returned to the caller; it appears in the success record alone, so with
// recordOperation false it is dropped.
bool BuildingsController::FinishBuildInternal(const Text& id, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return false;
  if (data->bIsBuilding == 0) return Fail(GenerateInvalidStateError(data->id, data->templateId));
  const int64_t next = static_cast<int64_t>(data->level) + 1;
  const auto* duration = At(tmpl->build_duration, next);
  if (!duration) return Fail(GenerateInvalidDefinitionError(id, data->templateId, time));
  // Started at 1000 with a duration of 300, the build is refused at 1299 and accepted at 1300. The
  // sum is 64-bit so that a late start time cannot overflow.
  if (time < static_cast<int64_t>(data->startBuildTime) + *duration) {
    return Fail(GenerateInvalidOperationError(data->id, data->templateId, time));
  }
  const int32_t xp = CompleteConstruction(*data, *tmpl);
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId, {}, {}, xp);
  return true;
}

bool BuildingsController::FinishBuildInstantly(const Text& id, Flag spendResources) {
  return FinishBuildInstantlyInternal(id, spendResources.value_or(true), true);
}

bool BuildingsController::FinishBuildInstantlyInternal(const Text& id, Flag spendResources, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return false;
  if (data->bIsBuilding == 0) return Fail(GenerateInvalidStateError(data->id, tmpl->id));
  const int64_t next = static_cast<int64_t>(data->level) + 1;
  const auto* duration = At(tmpl->build_duration, next);
  if (!duration || *duration < 0) return Fail(GenerateInvalidDefinitionError(id, data->templateId, time));
  // Started at 1000 with a duration of 300, at time 1100 there are 200 seconds left to buy.
  const int32_t remaining = SaturateInt32(static_cast<int64_t>(*duration) + data->startBuildTime - time);
  const int32_t price = resources->CalculateConversionToPremium("time", remaining);
  if (spendResources.value_or(true)) {
    // The balance is tested before spending, so a refusal leaves the construction running and the
    // premium untouched.
    if (resources->GetPremium() < price) return Fail(GenerateNoResourcesError(id, data->templateId, time));
    resources->Spend(resources->GetPremiumId(), price);
  }
  const int32_t xp = CompleteConstruction(*data, *tmpl);
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId, {resources->GetPremiumId()}, {price}, xp);
  return true;
}

bool BuildingsController::CancelBuild(const Text& id) { return CancelBuildInternal(id, true); }

bool BuildingsController::CancelBuildInternal(const Text& id, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return false;
  if (data->bIsBuilding == 0) return Fail(GenerateInvalidStateError(data->id, data->templateId));
  const int64_t next = static_cast<int64_t>(data->level) + 1;
  // The reads below dereference these entries without a further test, and nothing has changed yet
  // if one is missing.
  if (!HasConstructionEntries(*tmpl, next)) return Fail(GenerateInvalidDefinitionError(id, data->templateId, time));
  // Clearing the flag first also matters for the removal at the end: it would otherwise see a
  // running construction and return the worker a second time.
  data->bIsBuilding = 0;
  const std::string resource1 = *At(tmpl->build_resource_1, next);
  const std::string resource2 = *At(tmpl->build_resource_2, next);
  const int32_t cost1 = *At(tmpl->build_cost_1, next);
  const int32_t cost2 = *At(tmpl->build_cost_2, next);
  resources->Store(resource1, cost1);
  resources->Store(resource2, cost2);
  data->lastProductionTime = time;
  if (RequiresWorker(tmpl->id)) FreeWorker(tmpl->worker_required);
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId, {resource1, resource2}, {cost1, cost2});
  // A building that had reached a level keeps it. One still at -1 has nothing to fall back to, so
  // it is removed, without a record, and the cancel record with the refund stays.
  if (data->level >= 0) return true;
  return DestroyInternal(id, false);
}

bool BuildingsController::Destroy(const Text& id) { return DestroyInternal(id, true); }

// The template is not required here, so a building whose template is gone can still be removed.
bool BuildingsController::DestroyInternal(const Text& id, Flag recordOperation) {
  const auto data = GetData(id);
  if (!data) return Fail(GenerateMissingDataError(id, time));
  // A construction under way holds a worker unit; removing the building must hand it
  // back or the unit is lost for good.
  if (data->bIsBuilding == 1 && RequiresWorker(data->templateId)) {
    if (const auto tmpl = GetTemplate(data->templateId)) FreeWorker(tmpl->worker_required);
  }
  // The local shared pointer keeps the instance alive after this, so the lines below can still
  // read its template id.
  buildings_data.erase(*id);
  // Lowering the count lets another building of this type pass the quantity test.
  if (data->templateId) buildings_type_quantities[*data->templateId] = QuantityOf(data->templateId) - 1;
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId);
  return true;
}

}  // namespace zentaro::buildings
