/*
 * Works out whether a construction is over, how long it still needs and what it costs in premium
 * to buy or finish it. The plain methods pass true to an Internal variant that does the work;
 * passing false keeps a success out of lastOperation, while errors are stored either way. Time
 * comes from the controller's stored value, not from a system clock.
 */
#include "rules/buildings/BuildingsController.h"
#include "rules/buildings/detail/Levels.h"
#include "rules/common/LooseNumbers.h"

namespace zentaro::buildings {

using detail::At;
using detail::ClampIndex;

namespace {

// Premium price of a level's whole construction: its duration and both costs.
int32_t LevelPrice(const ::zentaro::resources::ResourcesWarehouse& warehouse, const BuildingStaticModel& tmpl,
                   size_t i) {
  // i is used unchecked on all five arrays, so callers test HasConstructionEntries first. The sum
  // is kept in 64 bits so that a large total is capped at the end instead of wrapping.
  int64_t price = warehouse.CalculateConversionToPremium("time", tmpl.build_duration[i]);
  price += warehouse.CalculateConversionToPremium(tmpl.build_resource_1[i], tmpl.build_cost_1[i]);
  price += warehouse.CalculateConversionToPremium(tmpl.build_resource_2[i], tmpl.build_cost_2[i]);
  return SaturateInt32(price);
}

}  // namespace

bool BuildingsController::CheckBuildCompletion(const Text& id) { return CheckBuildCompletionInternal(id, true); }

// False means either an error or a construction still running; with recording on, the success flag
// in lastOperation tells them apart. True leaves lastOperation as it was.
bool BuildingsController::CheckBuildCompletionInternal(const Text& id, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return false;
  // The duration is that of the next level: at level 0 it is build_duration[1]. With no entry
  // there, the definition error is returned.
  const auto* duration = At(tmpl->build_duration, static_cast<int64_t>(data->level) + 1);
  if (!duration) return Fail(GenerateInvalidDefinitionError(id, data->templateId, time));
  // Started at 100 with a duration of 30, end is 130: the answer is false at 130 and true at 131.
  const int64_t end = static_cast<int64_t>(data->startBuildTime) + *duration;
  // Kept as the server has it: "not done" at the very second FinishBuild succeeds.
  if (time > end) return true;
  // An unset flag counts as true.
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId);
  return false;
}

int32_t BuildingsController::CalculateBuildRemainingTime(const Text& id, int32_t level) {
  return CalculateBuildRemainingTimeInternal(id, level, true);
}

int32_t BuildingsController::CalculateBuildRemainingTimeInternal(const Text& id, int32_t level,
                                                                 Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return -1;
  // The level is clamped by the number of costs, then checked against the durations. With 3 costs,
  // level 7 becomes index 2, and it is an error if build_duration has no entry 2.
  const auto* duration = At(tmpl->build_duration, ClampIndex(level, tmpl->build_cost_1.size()));
  if (!duration) return FailWith(GenerateInvalidDefinitionError(id, data->templateId, time), -1);
  const int64_t remaining = static_cast<int64_t>(data->startBuildTime) + *duration - time;
  // An overdue construction gives 0 and stores no record. Start 100 and duration 30 leave 20 at
  // time 110, and -10, hence 0, at time 140.
  if (remaining < 0) return 0;
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId);
  return SaturateInt32(remaining);
}

int32_t BuildingsController::CalculateCreatePremiumCost(const Text& templateId) {
  return CalculateCreatePremiumCostInternal(templateId, true);
}

int32_t BuildingsController::CalculateCreatePremiumCostInternal(const Text& templateId, Flag recordOperation) {
  const auto tmpl = GetTemplate(templateId);
  if (!tmpl) return FailWith(GenerateMissingTemplateError(templateId, time), -1);
  // Creation is priced from entry 0. No building exists yet, so the records carry just the
  // template id.
  if (!HasConstructionEntries(*tmpl, 0)) {
    return FailWith(GenerateInvalidDefinitionError(std::nullopt, templateId, time), -1);
  }
  const int32_t price = LevelPrice(*resources, *tmpl, 0);
  if (recordOperation.value_or(true)) RecordSuccess(std::nullopt, templateId);
  return price;
}

int32_t BuildingsController::CalculateBuildPremiumCost(const Text& id, int32_t level) {
  return CalculateBuildPremiumCostInternal(id, level, true);
}

int32_t BuildingsController::CalculateBuildPremiumCostInternal(const Text& id, int32_t level, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return -1;
  const auto i = ClampIndex(level, tmpl->build_cost_1.size());
  // i is empty when there are no costs, so it must be tested before it is dereferenced.
  if (!i || !HasConstructionEntries(*tmpl, static_cast<int64_t>(*i))) {
    return FailWith(GenerateInvalidDefinitionError(id, data->templateId, time), -1);
  }
  const int32_t price = LevelPrice(*resources, *tmpl, *i);
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId);
  return price;
}

int32_t BuildingsController::CalculateFinishPremiumCost(const Text& id, int32_t level) {
  return CalculateFinishPremiumCostInternal(id, level, true);
}

int32_t BuildingsController::CalculateFinishPremiumCostInternal(const Text& id, int32_t level,
                                                                Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return -1;
  const auto i = ClampIndex(level, tmpl->build_duration.size());
  if (!i) return FailWith(GenerateInvalidDefinitionError(id, data->templateId, time), -1);
  // Recording is off here so that a success is stored once, below. A failure has already been
  // stored by the inner call, so -1 is simply passed on.
  const int32_t left = CalculateBuildRemainingTimeInternal(id, static_cast<int32_t>(*i), false);
  if (left < 0) return -1;
  if (recordOperation.value_or(true)) RecordSuccess(id, data->templateId);
  return resources->CalculateConversionToPremium("time", left);
}

}  // namespace zentaro::buildings

