#pragma once
// Room production: a room is a building instance whose workers add a bonus on top of what the
// building itself produces. Each operation answers with how much the stored amount grew.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "rules/buildings/BuildingsController.h"
#include "rules/characters/Worker.h"
#include "rules/common/Text.h"

namespace zentaro::rooms {

class RoomOperations {
 public:
  using WorkerPtr = std::shared_ptr<characters::Worker>;
  // A room's workers; a null entry is an absent worker and is skipped.
  using WorkerList = std::vector<WorkerPtr>;

  // 0 when an argument is missing (null) or the instance cannot produce yet; -1 when the
  // instance or its template does not exist. The caller sets the controller's time first.
  static int32_t ProduceResources(buildings::BuildingsController* buildingsController, const Text& building,
                                  const WorkerList* workers);
  static int32_t ProduceResourcesInternal(buildings::BuildingsController* buildingsController, const Text& building,
                                          const WorkerList* workers);
  static int32_t ProduceResourcesClient(buildings::BuildingsController* buildingsController, const Text& building,
                                        std::optional<std::span<const WorkerPtr>> workers);

  static int32_t ProduceResourcesCombined(buildings::BuildingsController* buildingsController, const Text& building,
                                          const WorkerList* workers);
  static int32_t ProduceResourcesCombinedInternal(buildings::BuildingsController* buildingsController,
                                                  const Text& building, const WorkerList* workers);
  static int32_t ProduceResourcesCombinedClient(buildings::BuildingsController* buildingsController,
                                                const Text& building, std::optional<std::span<const WorkerPtr>> workers);

 private:
  enum class eFamily { Plain, Combined };
  static int32_t Produce(eFamily family, buildings::BuildingsController* buildingsController, const Text& building,
                         const WorkerList* workers);
};

}  // namespace zentaro::rooms
