/*
 * Starts constructions, either timed and paid in a level's two resources or instant and paid in
 * the premium resource. Creating stores an instance at level -1 and then hands it to the matching
 * build step for level 0, which runs its own tests again. The instant build goes through the timed
 * one with spending off and then completes the level in place. Refusals leave an error record in
 * `lastOperation`. Inner calls get recordOperation false, so the success record of the outer
 * operation is the one that stays.
 */
#include <algorithm>
#include <limits>

#include "rules/buildings/BuildingsController.h"
#include "rules/buildings/detail/Levels.h"
#include "rules/common/LooseNumbers.h"

namespace zentaro::buildings {

using detail::At;
using detail::IsNone;

// Callers index the five arrays directly at `level` once this holds, so it has to pass before any
// such read.
bool BuildingsController::HasConstructionEntries(const BuildingStaticModel& tmpl, int64_t level) {
  return At(tmpl.build_resource_1, level) && At(tmpl.build_cost_1, level) && At(tmpl.build_resource_2, level) &&
         At(tmpl.build_cost_2, level) && At(tmpl.build_duration, level);
}

// The resource "none" passes for any amount without asking the warehouse.
bool BuildingsController::HasEnoughResources(const std::string& resource, int32_t amount) {
  return resource == "none" || resources->Get(resource) >= amount;
}

bool BuildingsController::CanPay(const std::string& resource1, int32_t cost1, const std::string& resource2,
                                 int32_t cost2) {
  // With 100 units held, two costs of 60 in one resource pass one by one but fail as 120. A
  // negative cost counts as zero in the sum, so -50 and 80 need 80, not 30. Two "none" costs skip
  // the sum and need nothing.
  if (resource1 == resource2 && resource1 != "none") {
    // Each cost alone may be covered while their sum is not; the second spending
    // would then fail silently and the construction would start half paid.
    const int64_t sum = static_cast<int64_t>(std::max(cost1, 0)) + std::max(cost2, 0);
    return HasEnoughResources(resource1, SaturateInt32(sum));
  }
  return HasEnoughResources(resource1, cost1) && HasEnoughResources(resource2, cost2);
}

// The first failing test decides the error, and later tests rely on earlier ones: the last reads
// `tmpl`, which the third has filled. Nothing is stored in the registry here, so a refused
// creation leaves it as it was.
BuildingsController::TemplatePtr BuildingsController::PassCreationTests(const Text& id, const Text& templateId) {
  TemplatePtr tmpl;
  Record failure;
  if (!IsValidId(id)) {
    failure = GenerateInvalidIdError(id);
  } else if (!IsIdAvailable(id)) {
    failure = GenerateIdUsedError(id);
  } else if (!(tmpl = GetTemplate(templateId))) {
    // The assignment inside the condition is intended: it fetches the template and tests it for
    // null in one step.
    failure = GenerateMissingTemplateError(templateId, time);
  } else if (id != main_building_id && !GetData(main_building_id)) {
    // The main building is exempt from this test and the next two, since it could never be created
    // if it had to exist first.
    failure = GenerateMissingMainBuildingError(id, templateId, time);
  } else if (id != main_building_id && !CanBeBuiltByQuantity(templateId)) {
    failure = GenerateMaxQuantityReachedError(id, templateId, time);
  } else if (id != main_building_id && !CanBeBuiltByLevel(templateId, 0)) {
    failure = GenerateInvalidMainBuildingLevelError(id, templateId, time);
  } else if (!HasConstructionEntries(*tmpl, 0) || tmpl->build_duration[0] < 0) {
    // Creation constructs level 0, so the callers read entry 0 of the arrays on the strength of
    // this test.
    failure = GenerateInvalidDefinitionError(id, templateId, time);
  }
  if (!failure) return tmpl;
  Fail(failure);
  return nullptr;
}

// Level -1 marks an instance whose first construction is not finished; completing it adds one and
// gives level 0. The type count rises here, before the construction ends, so an unfinished
// building already uses up its quantity allowance.
void BuildingsController::StoreNewInstance(const Text& id, const Text& templateId) {
  auto data = std::make_shared<BuildingDynamicModel>();
  data->id = id;
  data->templateId = templateId;
  data->level = -1;
  buildings_data[*id] = data;
  buildings_type_quantities[*templateId] = QuantityOf(templateId) + 1;
}

// On success `data` and `tmpl` are both set and the construction arrays have an entry at `level`.
// On failure they may be partly filled and must not be used.
bool BuildingsController::PassConstructionTests(const Text& id, int32_t level, DataPtr& data, TemplatePtr& tmpl) {
  data = GetData(id);
  if (!data) return Fail(GenerateMissingDataError(id, time));
  // A second start would take another worker and reset the start time of the construction under
  // way.
  if (data->bIsBuilding == 1) return Fail(GenerateInvalidStateError(id, data->templateId));
  tmpl = GetTemplate(data->templateId);
  if (!tmpl) return Fail(GenerateMissingTemplateError(data->templateId, time));
  const Text& templateId = data->templateId;
  if (id != main_building_id) {
    if (!GetData(main_building_id)) return Fail(GenerateMissingMainBuildingError(id, templateId, time));
    if (!CanBeBuiltByLevel(tmpl->id, level)) {
      return Fail(GenerateInvalidMainBuildingLevelError(id, templateId, time));
    }
  }
  // The cost array sets the top level: three entries allow levels 0 to 2, and asking for 3 is
  // refused as beyond the maximum. The signed 64-bit arithmetic turns an empty array into -1
  // instead of wrapping, so level 0 is refused too.
  if (static_cast<int64_t>(level) > static_cast<int64_t>(tmpl->build_cost_1.size()) - 1) {
    return Fail(GenerateMaxLevelReachedError(id, templateId, time));
  }
  // A level within the cost array but missing from another array is a broken definition, not the
  // maximum level.
  if (!HasConstructionEntries(*tmpl, level)) return Fail(GenerateInvalidDefinitionError(id, templateId, time));
  return true;
}

bool BuildingsController::Create(const Text& id, const Text& templateId, Flag spendResources) {
  return CreateInternal(id, templateId, spendResources.value_or(true), true);
}

// Resources and worker are tested before the instance is stored, although the build step tests
// them again, because a refusal after storing would leave an unbuilt instance in the registry.
bool BuildingsController::CreateInternal(const Text& id, const Text& templateId, Flag spendResources,
                                         Flag recordOperation) {
  const bool spend = spendResources.value_or(true);
  const auto tmpl = PassCreationTests(id, templateId);
  if (!tmpl) return false;
  if (spend && !CanPay(tmpl->build_resource_1[0], tmpl->build_cost_1[0], tmpl->build_resource_2[0],
                       tmpl->build_cost_2[0])) {
    return Fail(GenerateNoResourcesError(id, templateId, time));
  }
  if (RequiresWorker(tmpl->id) && !IsWorkerAvailable(tmpl->worker_required)) {
    return Fail(GenerateWorkerNotAvailableError(id, templateId, time));
  }
  StoreNewInstance(id, templateId);
  if (recordOperation.value_or(true)) {
    RecordSuccess(id, templateId, {tmpl->build_resource_1[0], tmpl->build_resource_2[0]},
                  {tmpl->build_cost_1[0], tmpl->build_cost_2[0]});
  }
  // The creation record is already written, so the build step is told not to record its own
  // success; a failure in it would still replace that record.
  return BuildInternal(id, 0, spend, false);
}

bool BuildingsController::CreateInstantly(const Text& id, const Text& templateId, Flag spendResources) {
  return CreateInstantlyInternal(id, templateId, spendResources.value_or(true), true);
}

// The template returned by the tests is needed just as a pass mark, since the price is worked out
// from the template id.
bool BuildingsController::CreateInstantlyInternal(const Text& id, const Text& templateId, Flag spendResources,
                                                  Flag recordOperation) {
  const bool spend = spendResources.value_or(true);
  if (!PassCreationTests(id, templateId)) return false;
  const int32_t price = CalculateCreatePremiumCostInternal(templateId, false);
  // A negative price signals that the calculation failed, so it must not reach the spending step.
  if (price < 0) return Fail(GenerateInvalidDefinitionError(id, templateId, time));
  const std::string premiumId = resources->GetPremiumId();
  if (spend && !HasEnoughResources(premiumId, price)) return Fail(GenerateNoResourcesError(id, templateId, time));
  StoreNewInstance(id, templateId);
  if (recordOperation.value_or(true)) RecordSuccess(id, templateId, {premiumId}, {price});
  return BuildInstantlyInternal(id, 0, spend, false);
}

bool BuildingsController::Build(const Text& id, int32_t level, Flag spendResources) {
  return BuildInternal(id, level, spendResources.value_or(true), true);
}

// All refusals come before the first change, so a refused build takes no worker and spends
// nothing.
bool BuildingsController::BuildInternal(const Text& id, int32_t level, Flag spendResources, Flag recordOperation) {
  const bool spend = spendResources.value_or(true);
  DataPtr data;
  TemplatePtr tmpl;
  if (!PassConstructionTests(id, level, data, tmpl)) return false;
  const Text& templateId = data->templateId;
  // A negative duration would put the end of the construction before its start.
  if (tmpl->build_duration[level] < 0) return Fail(GenerateInvalidDefinitionError(id, templateId, time));
  const bool needsWorker = RequiresWorker(tmpl->id);
  if (needsWorker && !IsWorkerAvailable(tmpl->worker_required)) {
    return Fail(GenerateWorkerNotAvailableError(id, templateId, time));
  }
  const std::string resource1 = tmpl->build_resource_1[level];
  const std::string resource2 = tmpl->build_resource_2[level];
  const int32_t cost1 = tmpl->build_cost_1[level];
  const int32_t cost2 = tmpl->build_cost_2[level];
  const int32_t duration = tmpl->build_duration[level];
  if (spend && !CanPay(resource1, cost1, resource2, cost2)) {
    return Fail(GenerateNoResourcesError(id, templateId, time));
  }

  // The worker leaves the stock here and returns when the construction is completed, cancelled or
  // destroyed.
  if (needsWorker) UseWorker(tmpl->worker_required);
  if (spend) {
    if (!IsNone(resource1)) resources->Spend(resource1, cost1);
    if (!IsNone(resource2)) resources->Spend(resource2, cost2);
  }
  data->lastProductionTime = time;
  data->startBuildTime = time;
  data->bIsBuilding = 1;
  UpdateBoostStateInternal(id, false);

  if (recordOperation.value_or(true)) {
    if (spend) {
      RecordSuccess(id, templateId, {resource1, resource2}, {cost1, cost2});
    } else {
      RecordSuccess(id, templateId);
    }
  }
  // A zero duration is completed in the same call, so the caller gets a finished level with no
  // separate finish. The false flag keeps the construction record in place.
  if (duration == 0) return FinishBuildInternal(id, false);
  return true;
}

bool BuildingsController::BuildInstantly(const Text& id, int32_t level, Flag spendResources) {
  return BuildInstantlyInternal(id, level, spendResources.value_or(true), true);
}

// The level's ordinary costs are not charged here: the timed step runs with spending off and the
// premium price is taken after it succeeds.
bool BuildingsController::BuildInstantlyInternal(const Text& id, int32_t level, Flag spendResources,
                                                 Flag recordOperation) {
  const bool spend = spendResources.value_or(true);
  DataPtr data;
  TemplatePtr tmpl;
  if (!PassConstructionTests(id, level, data, tmpl)) return false;
  const Text& templateId = data->templateId;
  const int32_t duration = tmpl->build_duration[level];
  const int32_t price = CalculateBuildPremiumCostInternal(id, level, false);
  if (duration < 0 || price < 0) return Fail(GenerateInvalidDefinitionError(id, templateId, time));
  const std::string premiumId = resources->GetPremiumId();
  if (spend && !HasEnoughResources(premiumId, price)) return Fail(GenerateNoResourcesError(id, templateId, time));
  // A stored level at the top of its type has no level after it.
  if (duration >= 1 && data->level == std::numeric_limits<int32_t>::max()) {
    return Fail(GenerateMaxLevelReachedError(id, templateId, time));
  }

  // The construction step below takes a worker; an instant build must not need a free one.
  const bool needsWorker = RequiresWorker(tmpl->id);
  // With no free worker the stock goes from 0 to 1 here and back to 0 in the construction step, so
  // it ends where it began.
  if (needsWorker) FreeWorker(tmpl->worker_required);
  if (!BuildInternal(id, level, false, false)) {
    // A refused construction step took no worker, so the unit lent above is withdrawn again.
    if (needsWorker) UseWorker(tmpl->worker_required);
    return false;
  }
  if (duration >= 1) {
    // The level is completed by hand because the normal finish would refuse it: the start time was
    // set to the current time a moment ago and the duration has not passed.
    data->bIsBuilding = 0;
    data->level += 1;
  } else if (needsWorker) {
    // A zero duration already completed inside the construction step and gave its
    // worker back, so the unit stored above would otherwise be one too many.
    UseWorker(tmpl->worker_required);
  }
  int32_t spent = 0;
  if (spend) {
    resources->Spend(premiumId, price);
    spent = price;
  }
  UpdateBoostStateInternal(id, false);
  if (recordOperation.value_or(true)) {
    // The level has been raised by now, so this is the reward of the level just reached.
    const auto* xp = At(tmpl->experience_reward, data->level);
    RecordSuccess(id, templateId, {premiumId}, {spent}, xp ? *xp : 0);
  }
  return true;
}

}  // namespace zentaro::buildings
