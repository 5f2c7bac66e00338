#pragma once
// The game's save module: the generator of the game's document, the installers that put the
// generic save service to work for it, the game root's save facade and the scene's save
// settings.
#include <memory>

#include "game/root/GameServices.h"
#include "game/save/SaveService.h"
#include "game/save/VexmoorGamePersistentModel.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "server/save/SaveServiceCore.h"
#include "server/save/SaveSettings.h"

namespace zentaro::core::networking {
class ServerTimeController;
}

namespace zentaro::vexmoor::save {

class IPersistenceSection;
class LoadPersistenceSubService;

using VexmoorSaveService = core::save::SaveService<VexmoorGamePersistentModel>;

class VexmoorGamePersistentModelGeneratorService final
    : public core::save::IPersistentModelGeneratorService<VexmoorGamePersistentModel> {
 public:
  // Sections and the save service are looked up when used: the service is built with this
  // generator, and modules may bind their sections after the save module.
  explicit VexmoorGamePersistentModelGeneratorService(engine::Injector& injector);
  ~VexmoorGamePersistentModelGeneratorService() override;

  std::shared_ptr<VexmoorGamePersistentModel> GeneratePersistentModel() override;
  std::shared_ptr<VexmoorGamePersistentModel> CreateNewPersistentModel() override;
  std::vector<std::string> UnreadableRecords(const VexmoorGamePersistentModel& document) override;

 private:
  IPersistenceSection* Find(std::string_view name) const;
  int64_t Now() const;

  engine::DiContainer& container_;
  core::networking::ServerTimeController* serverTime_;
  std::unique_ptr<core::networking::ServerTimeController> ownClock_;
};

// The game root's save facade.
class GameSaveService final : public game::IGameSaveService, public core::save::ISaveDataEventListener {
 public:
  explicit GameSaveService(engine::Injector& injector);

  void Initialize() override;
  void Save(bool forceRemoteSave) override;
  bool LastSaveFailed() const override { return _saveService && !_saveService->LocalSaveProblem().empty(); }
  game::GameTaskPtr Load() override;
  game::GameTaskPtr Deserialize() override;
  void Dispose() override;

  void OnSaveDataLoadFinished(core::save::GamePersistentModelBase*) override { LoadEnded(); }
  void OnSaveDataLoadFailed() override { LoadEnded(); }
  void OnSaveDataSaveFinished() override { SetLoaded(); }
  void OnSaveDataSaveFailed() override { SetLoaded(); }

 private:
  void SetLoaded();
  // The statistics get their record as soon as the load ends, before the modules get theirs.
  void LoadEnded();

  core::save::ISaveService* _saveService;
  LoadPersistenceSubService* _loadSubService;
  engine::DiContainer& container_;
  bool _dataLoaded = false;
  game::GameTaskPtr loadTask_;
};

template <class T>
class SaveCoreInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class VexmoorSaveDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VexmoorSaveServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VexmoorSaveUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
// The sections of the modules built before the save module (zones, case scenes, clues,
// statistics); installed with the save facade. Later modules bind their own.
class VexmoorSaveSectionsInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VexmoorSaveModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The scene's save settings and the file cipher's secrets (scene data, never code), and the
// writer of its save file.
class SaveSettingsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  core::save::SaveSettings settings;
  core::save::SaveSecrets secrets;
};

// "SaveSettingsInstaller" for scene files.
void RegisterSaveComponents(engine::ComponentRegistry& registry);
// The save module and the save facade, by name, for the game's root installers.
void RegisterSaveInstallers();

}  // namespace zentaro::vexmoor::save
