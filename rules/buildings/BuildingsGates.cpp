/*
 * Answers whether a construction may start, judged by workers, building count, main building level
 * and resources. Workers are ordinary warehouse stock: starting takes one unit and ending gives it
 * back, while the counts of capacity and use are worked out from the buildings themselves. Limits
 * that depend on a level are read through a clamped index, so a level outside the array still maps
 * to an entry.
 */
#include <algorithm>

#include "rules/buildings/BuildingsController.h"
#include "rules/buildings/detail/Levels.h"
#include "rules/common/LooseNumbers.h"

namespace zentaro::buildings {

using detail::At;
using detail::ClampIndex;
using detail::Key;

// Adds up the storage of buildings that produce this worker: two holding 2 and 3 give 5. Buildings
// at level -1 add nothing, while one being upgraded still counts at its current level. An absent
// worker id matches none.
int32_t BuildingsController::CalculateWorkerCapacity(const Text& workerId) {
  int64_t capacity = 0;
  for (const auto& [id, data] : buildings_data) {
    if (!data || data->level < 0) continue;
    const auto tmpl = GetTemplate(data->templateId);
    if (!tmpl) continue;
    const auto i = ClampIndex(data->level, tmpl->resource_storage.size());
    const auto* produced = At(tmpl->resource_produced, i);
    const auto* storage = At(tmpl->resource_storage, i);
    if (produced && storage && workerId && *produced == *workerId) capacity += *storage;
  }
  return SaturateInt32(capacity);
}

int32_t BuildingsController::CalculateWorkersInUse(const Text& workerId) {
  int32_t used = 0;
  for (const auto& [id, data] : buildings_data) {
    if (!data || data->bIsBuilding != 1) continue;
    const auto tmpl = GetTemplate(data->templateId);
    if (tmpl && tmpl->worker_required == workerId) ++used;
  }
  return used;
}

bool BuildingsController::IsWorkerAvailable(const Text& workerId, Flag recordOperation) {
  const int32_t used = CalculateWorkersInUse(workerId);
  const int32_t capacity = CalculateWorkerCapacity(workerId);
  const int32_t amount = resources->Get(Key(workerId));
  // With recording on, full use refuses even if the warehouse still holds units. With it off, the
  // stock alone decides, which lets an instant build pass by lending one unit first.
  if (recordOperation.value_or(false) && used >= capacity) {
    return Fail(GenerateAllWorkersUsedError(used, capacity, amount));
  }
  return amount > 0;
}

void BuildingsController::UseWorker(const Text& workerId) { resources->Spend(Key(workerId), 1); }

void BuildingsController::FreeWorker(const Text& workerId) { resources->Store(Key(workerId), 1); }

// A missing template counts as needing no worker.
bool BuildingsController::RequiresWorker(const Text& templateId) {
  const auto tmpl = GetTemplate(templateId);
  return tmpl && !detail::IsNone(tmpl->worker_required);
}

bool BuildingsController::CanBeBuiltByQuantity(const Text& templateId) {
  const auto tmpl = GetTemplate(templateId);
  const auto main = GetData(main_building_id);
  if (!tmpl || !main) return false;
  const auto* allowed =
      At(tmpl->max_per_main_building_level, ClampIndex(main->level, tmpl->max_per_main_building_level.size()));
  // The comparison is strict because the count does not yet include the new building: with 2
  // allowed, one existing building passes and two do not. A missing limit refuses.
  return allowed && QuantityOf(templateId) < *allowed;
}

int32_t BuildingsController::GetMainBuildingRequirement(const Text& templateId, int32_t level) {
  const auto tmpl = GetTemplate(templateId);
  if (!tmpl) return 0;
  const auto* requirement =
      At(tmpl->main_building_requeriment, ClampIndex(level, tmpl->main_building_requeriment.size()));
  return requirement ? *requirement : 0;
}

// A requirement of 0, also the answer when none is defined, still needs a finished main building,
// because its level is -1 during its first construction.
bool BuildingsController::CanBeBuiltByLevel(const Text& templateId, int32_t level) {
  const auto main = GetData(main_building_id);
  return main && main->level >= GetMainBuildingRequirement(templateId, level);
}

bool BuildingsController::CanBeBuiltByResources(const Text& templateId, int32_t level) {
  const auto tmpl = GetTemplate(templateId);
  if (!tmpl) return false;
  const auto* r1 = At(tmpl->build_resource_1, level);
  const auto* r2 = At(tmpl->build_resource_2, level);
  const auto* c1 = At(tmpl->build_cost_1, level);
  const auto* c2 = At(tmpl->build_cost_2, level);
  if (!r1 || !r2 || !c1 || !c2) return false;
  const int32_t held1 = resources->Get(*r1);
  const int32_t held2 = resources->Get(*r2);
  return held1 >= *c1 && held2 >= *c2;
}

}  // namespace zentaro::buildings
