/*
 * Generates the city system's default data and loads it straight back into that system, whose task
 * the caller gets.
 */
#include "game/root/StandInSave.h"

#include "game/world/city/VexmoorCity.h"

namespace zentaro::vexmoor::game {

DefaultDocumentSaveService::DefaultDocumentSaveService(engine::Injector& injector)
    : DefaultDocumentSaveService(injector.TryResolve<city::IVexmoorCityPersistenceSystem>()) {}

GameTaskPtr DefaultDocumentSaveService::Deserialize() {
  // Without a city system there is nothing to wait for.
  if (!cityPersistence_) return GameTask::CompletedTask();
  return cityPersistence_->LoadPersistentData(cityPersistence_->GenerateDefaultPersistentData());
}

}  // namespace zentaro::vexmoor::game
