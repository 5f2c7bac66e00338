/*
 * Turns elapsed time into stored units and moves them out of buildings. Output is the hourly rate
 * over the time since `lastProductionTime`, plus the extra from a boost, rounded down and limited
 * by the room left. The time behind units that were not stored is kept by setting that clock back.
 * Two production modes exclude each other through `produce_when_full`: one fills the building's
 * own store, the other shares its limit with the warehouse.
 */
#include <algorithm>
#include <cmath>

#include "rules/buildings/BuildingsController.h"
#include "rules/buildings/detail/Levels.h"
#include "rules/common/LooseNumbers.h"

namespace zentaro::buildings {

using detail::At;
using detail::ClampIndex;

namespace {

constexpr double kSecondsPerHour = 3600.0;

// A number of whole units or seconds computed in floating point, saturated to 32 bits.
int32_t WholeNumber(double value) {
  // NaN and values outside the range are handled first because converting them to an integer is
  // undefined behaviour. The final cast drops the fraction toward zero.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  // The lowest value is written as a subtraction because 2147483648 does not fit in an int before
  // the minus sign applies.
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(value);
}

// The figures of an instance's level: entry c, c clamped by the production array.
struct LevelFigures {
  const std::string* produced = nullptr;
  const int32_t* production = nullptr;
  const int32_t* storage = nullptr;
};

// One index serves all three arrays, so the figures belong to the same level. An array shorter
// than the production one can leave its pointer null, which callers test before use.
LevelFigures FiguresAt(const BuildingStaticModel& tmpl, int32_t level) {
  const auto c = ClampIndex(level, tmpl.resource_production.size());
  return {At(tmpl.resource_produced, c), At(tmpl.resource_production, c), At(tmpl.resource_storage, c)};
}

}  // namespace

// At 360 units per hour, 800 seconds give 80 units. The subtraction is 64-bit so that distant
// times do not overflow.
double BuildingsController::CalculateRegularProduction(double production, int32_t lastCollectionTime,
                                                       int32_t currentTime) {
  const auto elapsed = static_cast<int64_t>(currentTime) - lastCollectionTime;
  return (static_cast<double>(elapsed) / kSecondsPerHour) * production;
}

// Counts just the part above the normal rate, hence the factor minus one. At 360 per hour, with a
// boost from 1000 lasting 600 at factor 2, last collection at 1200 and time 2000, the overlap is
// 1200 to 1600. Those 400 seconds add 40 units.
double BuildingsController::CalculateBoostedProduction(double production, int32_t lastCollectionTime,
                                                       int32_t boostStartTime, int32_t boostDuration,
                                                       double boostFactor, int32_t currentTime) {
  const int64_t end = static_cast<int64_t>(boostStartTime) + boostDuration;
  if (lastCollectionTime >= end) return 0.0;
  const int64_t overlap =
      std::min<int64_t>(currentTime, end) - std::max<int64_t>(boostStartTime, lastCollectionTime);
  // The overlap is zero or negative when the boost starts at or after the current time.
  if (overlap < 1) return 0.0;
  return (boostFactor - 1.0) * ((static_cast<double>(overlap) / kSecondsPerHour) * production);
}

// With the figures of the boost example, 80 regular and 40 extra units make 120.
double BuildingsController::CalculateProduction(double production, int32_t lastCollectionTime,
                                                int32_t boostStartTime, int32_t boostDuration, double boostFactor,
                                                int32_t currentTime) {
  return CalculateRegularProduction(production, lastCollectionTime, currentTime) +
         CalculateBoostedProduction(production, lastCollectionTime, boostStartTime, boostDuration, boostFactor,
                                    currentTime);
}

double BuildingsController::ProductionOf(const BuildingDynamicModel& data, const BuildingStaticModel& tmpl,
                                         int32_t production) const {
  return CalculateProduction(production, data.lastProductionTime, data.boostStartTime, tmpl.boost_duration,
                             tmpl.boost_factor, time);
}

// The production must be above zero, since it is a divisor here; callers refuse other values
// first. At 900 per hour a unit takes 4 seconds, so 2.5 produced and 2 stored leave half a unit,
// and the clock is set 2 seconds before `time`.
void BuildingsController::CarryFraction(BuildingDynamicModel& data, int32_t production, double produced,
                                        int32_t units) const {
  // Above 3600 units per hour a unit takes less than a second, so the rounding up
  // keeps one second per unit; the server carries the fraction the same way.
  const double secondsPerUnit = std::ceil(1.0 / (static_cast<double>(production) / kSecondsPerHour));
  const int32_t carried = WholeNumber(std::floor((produced - units) * secondsPerUnit));
  data.lastProductionTime = SaturateInt32(static_cast<int64_t>(time) - carried);
}

int32_t BuildingsController::CalculateMaxCapacity(const std::string& resource) {
  int64_t capacity = 0;
  for (const auto& [id, data] : buildings_data) {
    if (!data || data->level < 0) continue;
    const auto tmpl = GetTemplate(data->templateId);
    if (!tmpl) continue;
    const auto figures = FiguresAt(*tmpl, data->level);
    // A production of exactly 0 marks a pure store. Buildings that produce the resource are left
    // out, as their storage limits their own output.
    if (figures.produced && figures.production && figures.storage && *figures.produced == resource &&
        *figures.production == 0) {
      capacity += *figures.storage;
    }
  }
  return SaturateInt32(capacity);
}

// Sums what lies uncollected in the buildings, not the warehouse stock. The level is not tested,
// so buildings under construction count too.
int32_t BuildingsController::CalculateCurrentAmount(const std::string& resource) {
  int64_t amount = 0;
  for (const auto& [id, data] : buildings_data) {
    if (!data) continue;
    const auto tmpl = GetTemplate(data->templateId);
    if (!tmpl) continue;
    const auto* produced = At(tmpl->resource_produced, ClampIndex(data->level, tmpl->resource_storage.size()));
    if (produced && *produced == resource) amount += data->storedResources;
  }
  return SaturateInt32(amount);
}

int32_t BuildingsController::ProduceResources(const Text& id) { return ProduceResourcesInternal(id, true); }

// This mode fills the building's own store whatever the warehouse holds, and is refused unless the
// template has `produce_when_full`.
int32_t BuildingsController::ProduceResourcesInternal(const Text& id, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return 0;
  if (!tmpl->produce_when_full) return FailWith(GenerateInvalidOperationError(id, data->templateId, time), 0);
  if (data->bIsBuilding == 1 || data->level < 0) {
    return FailWith(GenerateInvalidStateError(id, data->templateId), 0);
  }
  const auto figures = FiguresAt(*tmpl, data->level);
  if (!figures.production || *figures.production <= 0) {
    return FailWith(GenerateNoProductionError(id, data->templateId, time), 0);
  }
  if (!figures.produced || !figures.storage) {
    return FailWith(GenerateInvalidDefinitionError(id, data->templateId, time), 0);
  }
  const double produced = ProductionOf(*data, *tmpl, *figures.production);
  // With no time passed there is nothing to store, which is a success with zero units, and the
  // clock stays put.
  if (produced <= 0) {
    RecordSuccess(id, data->templateId, {*figures.produced}, {0});
    return 0;
  }
  const double room = static_cast<double>(*figures.storage) - data->storedResources;
  // With storage 100, 95 stored and 12.5 produced, the room of 5 is the limit and 5 units are
  // stored.
  const int32_t units = WholeNumber(std::min(std::floor(produced), room));
  data->storedResources = SaturateInt32(static_cast<int64_t>(data->storedResources) + units);
  // The remainder is measured against the units stored, so output cut off by a full store is
  // carried too: 12.5 produced and 5 stored at 900 per hour set the clock back 30 seconds.
  CarryFraction(*data, *figures.production, produced, units);
  // The boost is updated after the output is worked out, because that calculation reads the boost
  // start time.
  UpdateBoostStateInternal(id, false);
  if (!recordOperation.value_or(true)) return units;
  RecordSuccess(id, data->templateId, {*figures.produced}, {*figures.production});
  return units;
}

int32_t BuildingsController::ProduceCombinedResources(const Text& id) {
  return ProduceCombinedResourcesInternal(id, true);
}

// Here the storage figure limits the building and the warehouse together, and templates with
// `produce_when_full` are refused.
int32_t BuildingsController::ProduceCombinedResourcesInternal(const Text& id, Flag recordOperation) {
  const auto data = GetData(id);
  if (!data) return FailWith(GenerateMissingDataError(id, time), 0);
  if (data->level < 0 || data->bIsBuilding == 1) {
    return FailWith(GenerateInvalidStateError(id, data->templateId), 0);
  }
  const auto tmpl = GetTemplate(data->templateId);
  if (!tmpl) return FailWith(GenerateMissingTemplateError(data->templateId, time), 0);
  const auto figures = FiguresAt(*tmpl, data->level);
  if (!figures.production || *figures.production <= 0) {
    return FailWith(GenerateNoProductionError(id, data->templateId, time), 0);
  }
  if (tmpl->produce_when_full) return FailWith(GenerateInvalidOperationError(id, data->templateId, time), 0);
  if (!figures.produced || !figures.storage) {
    return FailWith(GenerateInvalidDefinitionError(id, data->templateId, time), 0);
  }
  const double produced = ProductionOf(*data, *tmpl, *figures.production);
  if (produced <= 0) {
    RecordSuccess(id, data->templateId, {*figures.produced}, {*figures.production});
    return 0;
  }
  // With storage 100, 20 in the building and 70 in the warehouse, there is room for 10 more.
  const double room = static_cast<double>(*figures.storage) -
                      (static_cast<double>(data->storedResources) + resources->Get(*figures.produced));
  const int32_t units = WholeNumber(std::min(std::floor(produced), room));
  // Without a whole unit to store the clock is left alone, so the fraction stays in the running
  // interval and grows until the next call.
  if (units >= 1) {
    data->storedResources = SaturateInt32(static_cast<int64_t>(data->storedResources) + units);
    CarryFraction(*data, *figures.production, produced, units);
  }
  UpdateBoostStateInternal(id, false);
  if (!recordOperation.value_or(true)) return units;
  RecordSuccess(id, data->templateId, {*figures.produced}, {units});
  return units;
}

bool BuildingsController::UpdateLastProductionTime(const Text& id) { return UpdateLastProductionTimeInternal(id, true); }

// Moves the clock to the present without storing anything, so output not yet turned into units is
// given up.
bool BuildingsController::UpdateLastProductionTimeInternal(const Text& id, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return false;
  const auto figures = FiguresAt(*tmpl, data->level);
  if (!figures.production || *figures.production <= 0) {
    return Fail(GenerateNoProductionError(id, data->templateId, time));
  }
  if (!figures.produced) return Fail(GenerateInvalidDefinitionError(id, data->templateId, time));
  data->lastProductionTime = time;
  if (recordOperation.value_or(true)) {
    RecordSuccess(id, data->templateId, {*figures.produced}, {*figures.production});
  }
  return true;
}

int32_t BuildingsController::CollectResources(const Text& id) { return CollectResourcesInternal(id, true); }

int32_t BuildingsController::CollectResourcesInternal(const Text& id, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return 0;
  const auto figures = FiguresAt(*tmpl, data->level);
  if (!figures.produced || !figures.storage) {
    return FailWith(GenerateInvalidDefinitionError(id, data->templateId, time), 0);
  }
  const int32_t amount = data->storedResources;
  data->storedResources = 0;
  // This has to be worked out before the warehouse receives the amount, or the collected units
  // would be counted twice.
  const int64_t filled = tmpl->produce_when_full
                             ? static_cast<int64_t>(amount)
                             : static_cast<int64_t>(resources->Get(*figures.produced)) + amount;
  // A full store restarts the clock, so time spent full does not turn into units after collection.
  // With storage 100 and 80 in the warehouse, collecting 20 restarts it in the shared mode and
  // collecting 19 does not.
  if (filled >= *figures.storage) data->lastProductionTime = time;
  resources->Store(*figures.produced, amount);
  if (recordOperation.value_or(true)) {
    RecordSuccess(id, data->templateId, {*figures.produced}, {amount});
  }
  return amount;
}

int32_t BuildingsController::RemoveResources(const Text& id, int32_t amount) {
  return RemoveResourcesInternal(id, amount, true);
}

// The units leave the building without going to the warehouse. With 10 stored, a request for 25
// takes 10 and a request for -5 takes none.
int32_t BuildingsController::RemoveResourcesInternal(const Text& id, int32_t amount, Flag recordOperation) {
  DataPtr data;
  TemplatePtr tmpl;
  if (!Resolve(id, data, tmpl)) return 0;
  const auto figures = FiguresAt(*tmpl, data->level);
  if (!figures.produced) return FailWith(GenerateInvalidDefinitionError(id, data->templateId, time), 0);
  // Removal only takes stock out: a negative request would otherwise create units.
  const int32_t taken = std::max(0, std::min(data->storedResources, amount));
  data->storedResources -= taken;
  if (recordOperation.value_or(true)) {
    // The record shows the change in stock as a negative amount, while the return value is the
    // positive count taken.
    RecordSuccess(id, data->templateId, {*figures.produced}, {-taken});
  }
  return taken;
}

}  // namespace zentaro::buildings
