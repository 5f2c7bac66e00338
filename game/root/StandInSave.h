#pragma once
// Until the save service is there: a save facade that finds no saved game, so every start
// hands the modules the default document (of what exists so far: the bureau's number).
#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::city {
class IVexmoorCityPersistenceSystem;
}

namespace zentaro::vexmoor::game {

class DefaultDocumentSaveService final : public IGameSaveService {
 public:
  explicit DefaultDocumentSaveService(city::IVexmoorCityPersistenceSystem* cityPersistence)
      : cityPersistence_(cityPersistence) {}
  explicit DefaultDocumentSaveService(engine::Injector& injector);

  void Initialize() override {}
  void Save(bool) override {}
  GameTaskPtr Load() override { return GameTask::CompletedTask(); }
  GameTaskPtr Deserialize() override;
  void Dispose() override {}

 private:
  city::IVexmoorCityPersistenceSystem* cityPersistence_;
};

// Registered as "VexmoorSaveModuleInstaller" until the save module replaces it.
class DefaultDocumentSaveModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override {
    container.Bind<IGameSaveService>().To<DefaultDocumentSaveService>();
  }
};

}  // namespace zentaro::vexmoor::game
