/*
 * Runs a building's own production through the controller, then adds a bonus from the workers'
 * boost factors, held to the storage limit of the building's level. The public entry points differ
 * only in how workers are passed and in which controller call they select; they all end in
 * Produce. The result is written straight into the instance record obtained from the controller,
 * and the difference in its stored amount is returned.
 */
#include "rules/rooms/RoomOperations.h"

#include <cmath>

#include "platform/log/Log.h"
#include "rules/buildings/detail/Levels.h"

namespace zentaro::rooms {

int32_t RoomOperations::ProduceResources(buildings::BuildingsController* buildingsController, const Text& building,
                                         const WorkerList* workers) {
  return ProduceResourcesInternal(buildingsController, building, workers);
}

int32_t RoomOperations::ProduceResourcesInternal(buildings::BuildingsController* buildingsController,
                                                 const Text& building, const WorkerList* workers) {
  return Produce(eFamily::Plain, buildingsController, building, workers);
}

int32_t RoomOperations::ProduceResourcesClient(buildings::BuildingsController* buildingsController,
                                               const Text& building,
                                               std::optional<std::span<const WorkerPtr>> workers) {
  if (!workers) return 0;
  // Produce expects a vector, so the span is copied into one; the copied pointers still refer to
  // the caller's workers. An empty span is valid and simply gives no bonus.
  const WorkerList list(workers->begin(), workers->end());
  return ProduceResourcesInternal(buildingsController, building, &list);
}

int32_t RoomOperations::ProduceResourcesCombined(buildings::BuildingsController* buildingsController,
                                                 const Text& building, const WorkerList* workers) {
  return ProduceResourcesCombinedInternal(buildingsController, building, workers);
}

int32_t RoomOperations::ProduceResourcesCombinedInternal(buildings::BuildingsController* buildingsController,
                                                         const Text& building, const WorkerList* workers) {
  return Produce(eFamily::Combined, buildingsController, building, workers);
}

int32_t RoomOperations::ProduceResourcesCombinedClient(buildings::BuildingsController* buildingsController,
                                                       const Text& building,
                                                       std::optional<std::span<const WorkerPtr>> workers) {
  if (!workers) return 0;
  const WorkerList list(workers->begin(), workers->end());
  return ProduceResourcesCombinedInternal(buildingsController, building, &list);
}

int32_t RoomOperations::Produce(eFamily family, buildings::BuildingsController* buildingsController,
                                const Text& building, const WorkerList* workers) {
  if (!buildingsController || !workers || !building) return 0;
  buildings::BuildingsController::DataPtr data = buildingsController->GetData(building);
  if (!data) return -1;
  if (data->bIsBuilding == 1 || data->level < 0) return 0;

  // Read before the controller produces, so that the returned growth covers both the building's
  // own output and the bonus.
  const int32_t before = data->storedResources;
  const int32_t produced = family == eFamily::Plain ? buildingsController->ProduceResources(building)
                                                    : buildingsController->ProduceCombinedResources(building);
  double factor = 0.0;
  for (const WorkerPtr& worker : *workers)
    if (worker) factor += worker->production_boost_factor;
  // The factors are summed and applied once, and the fraction is dropped once: two workers at 0.25
  // with 25 produced give floor(12.5) = 12.
  const double bonus = std::floor(factor * produced);

  buildings::BuildingsController::TemplatePtr tmpl = buildingsController->GetTemplate(data->templateId);
  if (!tmpl) return -1;
  // The index is bounded by the production list, while the storage list is a separate one that may
  // have no entry there, hence the null check below.
  const auto index = buildings::detail::ClampIndex(data->level, tmpl->resource_production.size());
  const int32_t* cap = buildings::detail::At(tmpl->resource_storage, index);
  if (!cap) {
    // A level without a storage entry has no limit to hold the bonus to; adding nothing keeps
    // the stored amount as the building left it rather than wiping it.
    engine::Log::Warning("#Rooms# template \"" + tmpl->id.value_or("null") +
                         "\" has no storage for the level of \"" + *building + "\"; no worker bonus");
    return static_cast<int32_t>(int64_t{data->storedResources} - before);
  }
  // The limit applies to the whole stored amount, not to the bonus alone. If the amount was 100
  // before, the controller leaves 125, the bonus is 12 and the limit is 130, then 137 is cut to
  // 130 and the answer is 30.
  const double grown = std::min(static_cast<double>(*cap), data->storedResources + bonus);
  // The clamp has to come before the cast, because converting a double outside the int32_t range
  // is undefined.
  data->storedResources = static_cast<int32_t>(std::clamp(grown, -2147483648.0, 2147483647.0));
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{data->storedResources} - before, INT32_MIN, INT32_MAX));
}

}  // namespace zentaro::rooms
