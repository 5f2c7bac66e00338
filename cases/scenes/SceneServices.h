/*
 * Declares the classes that surround a scene controller, each reachable through an interface so
 * that callers depend on the contract alone, except for the bonuses helper, which is used
 * directly. Most come with two constructors: one takes plain pointers, the other resolves the same
 * pointers from an injector and delegates to the first. TryResolve may leave a pointer null, and
 * the methods then fall back or do nothing; only the persistence system insists on its dependency.
 * The services own none of the collaborators they point to, so those must outlive them.
 */
#pragma once
// The scene module's services: settings, job durations, events, the panel's model, the clue
// hand-out, the positions look-up, the factory, the bonuses of a scene and the persistence.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "cases/common/DynamicIds.h"
#include "cases/inspectors/InspectorsSecondary.h"
#include "cases/scenes/Scenes.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "cases/common/ModuleFacade.h"
#include "game/root/GameServices.h"
#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "platform/di/DiContainer.h"
#include "zones/engine/system/ZonesSystem.h"

namespace engine {
// A forward declaration is enough here because the header only holds a pointer to it; code that
// calls it needs the full header.
class SceneManager;
}

namespace zentaro::vexmoor::zones::domain {
class OfficeController;
}

namespace zentaro::vexmoor::cases::scenes {

// A scene's bonuses in the bonuses registry, owned by the scene's runtime id.
class BonusesScenesUseCases {
 public:
  // This key raises the chance for every clue type of the scene, since GetDoubleClueTypeBonus adds
  // it to the type's own.
  static constexpr const char* DOUBLE_CLUE_BONUS_ID = "DOUBLE_CLUE";
  // "{0}" is replaced by the clue type in upper case, so "fingerprint" is stored under
  // "DOUBLE_FINGERPRINT".
  static constexpr const char* DOUBLE_CLUE_TYPE_BONUS_FORMAT = "DOUBLE_{0}";
  // Holds a speed gain as a fraction, not a time factor; GetProcessTimeBonusMultiplier converts
  // it.
  static constexpr const char* PROCESSING_SPEED_BONUS_ID = "PROCESSING_SPEED";
  static constexpr const char* DETECTIVE_SPEED_BONUS_ID = "DETECTIVE_SPEED";

  // Null is accepted: bonuses added are then dropped and reads give 0.
  explicit BonusesScenesUseCases(Secondary::IBonusesSystem* bonusesSystem) : bonusesSystem(bonusesSystem) {}
  explicit BonusesScenesUseCases(engine::Injector& injector)
      : BonusesScenesUseCases(injector.TryResolve<Secondary::IBonusesSystem>()) {}

  void AddDoubleClueBonus(const ISceneController& scene, float bonus);
  // Takes back an amount added earlier. The caller must pass the same value, as nothing here
  // remembers what was added.
  void SubstractDoubleClueBonus(const ISceneController& scene, float bonus);
  void AddDoubleClueTypeBonus(const ISceneController& scene, float bonus, const std::string& clue);
  // The clue must be the one given to AddDoubleClueTypeBonus, apart from letter case, because it
  // forms the key.
  void SubstractDoubleClueTypeBonus(const ISceneController& scene, float bonus, const std::string& clue);
  void AddProcessTimeBonus(const ISceneController& scene, float bonus);
  void SubstractProcessTimeBonus(const ISceneController& scene, float bonus);
  void AddDetectiveSpeedBonus(const ISceneController& scene, float bonus);
  void SubstractDetectiveSpeedBonus(const ISceneController& scene, float bonus);
  float GetDoubleClueBonus(const ISceneController& scene) const;
  // The double-clue chance of the type: its own key plus "DOUBLE_CLUE".
  float GetDoubleClueTypeBonus(const ISceneController& scene, const std::string& clue) const;
  // A factor for time, where below 1 means faster: a stored bonus of 1 halves it.
  float GetProcessTimeBonusMultiplier(const ISceneController& scene) const;
  // Returns the raw stored sum, unlike the processing speed, which is turned into a multiplier.
  float GetDetectiveSpeedBonus(const ISceneController& scene) const;
  // Static and public, so other code can build the same key as the Add, Substract and Get paths.
  static std::string GetDoubleClueTypeFormatted(const std::string& clue);

 private:
  // These three are the only places that touch the registry, which keeps the null check and the
  // scene id as owner in one spot.
  float Get(const ISceneController& scene, const std::string& key) const;
  void Add(const ISceneController& scene, const std::string& key, float bonus);
  void Substract(const ISceneController& scene, const std::string& key, float bonus);

  Secondary::IBonusesSystem* bonusesSystem;
};

// Weights and the cap of detectives per scene from the scene's settings objects; the values
// below stand in while the scene binds none.
class SceneSettingsProvider final : public ISceneSettingsProvider {
 public:
  // Either argument may be null, and each falls back on its own: bound clue weights can go with
  // the default cap of 2.
  SceneSettingsProvider(const game::CluesSettings* clues, const game::ScenesSettings* scenes);
  explicit SceneSettingsProvider(engine::Injector& injector);
  int32_t GetClueWeight(const std::string& clueType) override { return cluesSettings->GetWeight(clueType); }
  int32_t GetMaxDetectivesAssignedToScene() override { return scenesSettings->MaxDetectivesAssignedToScene(); }

  static game::CluesSettings DefaultCluesSettings();
  static game::ScenesSettings DefaultScenesSettings();

 private:
  // The defaults are built and held even when bound settings are used, so the pointers below can
  // aim at them and are never null.
  game::CluesSettings ownClues;
  game::ScenesSettings ownScenes;
  // Points to the bound settings or to ownClues, never to anything this class has to free.
  const game::CluesSettings* cluesSettings;
  const game::ScenesSettings* scenesSettings;
};

// Derives the length of a scene job from the office's job duration and the scene's processing
// bonus. The result is computed afresh at each call, so a bonus added later counts from the next
// call on.
class SceneJobDurationService final : public ISceneJobDurationService {
 public:
  // Without an office zone a job lasts twice this.
  static constexpr float FALLBACK_OFFICE_JOB_DURATION = 10.0f;

  // Without zones the fallback duration applies; without bonuses the multiplier is 1.
  SceneJobDurationService(zentaro::zones::IZonesSystem* zonesSystem, BonusesScenesUseCases* bonuses)
      : zonesSystem(zonesSystem), bonusesScenesUseCases(bonuses) {}
  explicit SceneJobDurationService(engine::Injector& injector)
      : SceneJobDurationService(injector.TryResolve<zentaro::zones::IZonesSystem>(),
                                injector.TryResolve<BonusesScenesUseCases>()) {}
  float GetJobDuration(const ISceneController& scene) override;

 private:
  zentaro::zones::IZonesSystem* zonesSystem;
  BonusesScenesUseCases* bonusesScenesUseCases;
  // The office is looked up at each job, never kept: a restart makes the zones anew.
  bool loggedNoOffice = false;
};

// Passes scene events on to the interface, the text events and the tutorials. Each target is
// optional and checked separately, so a missing one doesn't silence the others.
class SceneEventsEmitter final : public ISceneEventsEmitter {
 public:
  // The name of the text event sent at each reveal, whichever clues were revealed.
  static constexpr const char* ON_CLUE_REVEALED_IN_SCENE = "CLUE_REVEALED";

  SceneEventsEmitter(Secondary::IUIEventsListener* ui, Secondary::ITxtEventService* txt,
                     Secondary::ITutorialsSystem* tutorials)
      : uiEventsListener(ui), txtEventService(txt), tutorialsSystem(tutorials) {}
  explicit SceneEventsEmitter(engine::Injector& injector)
      : SceneEventsEmitter(injector.TryResolve<Secondary::IUIEventsListener>(),
                           injector.TryResolve<Secondary::ITxtEventService>(),
                           injector.TryResolve<Secondary::ITutorialsSystem>()) {}
  void OnClueRevealedOnScene(ISceneController& scene, const std::vector<std::string>& clues) override;
  // remainingClues is forwarded as given and not checked against the scene's stock, so the caller
  // must pass the count after the removal.
  void OnRemovedClue(ISceneController& scene, const std::string& clueType, int remainingClues) override;

 private:
  Secondary::IUIEventsListener* uiEventsListener;
  Secondary::ITxtEventService* txtEventService;
  Secondary::ITutorialsSystem* tutorialsSystem;
};

// A live view on one scene: types and detective count are read from the controller at each call,
// so nothing has to be refreshed after a change.
class SceneInfoViewModel final : public ISceneInfoViewModel {
 public:
  // "{0}" takes the clue type unchanged, so sprite names follow its exact spelling: "dna" asks for
  // "icon_scene_dna".
  static constexpr const char* SPRITE_FORMAT = "icon_scene_{0}";

  SceneInfoViewModel(core::assets::IAssetProvider* assets, Secondary::IUIScenesFormatService* format,
                     ISceneController& scene)
      : assetProvider(assets), uiScenesFormatService(format), sceneController(scene) {}
  std::vector<std::shared_ptr<const engine::Sprite>> ClueIcons() override;
  std::string SceneName() override;
  std::vector<std::string> ClueTypes() override { return sceneController.GetClueTypes(); }
  int AssignedDetectives() override { return sceneController.AssignedDetectivesCount(); }

 private:
  core::assets::IAssetProvider* assetProvider;
  Secondary::IUIScenesFormatService* uiScenesFormatService;
  // A reference, so the view model must not be used after its scene is gone, even though it is
  // handed out as a shared_ptr.
  ISceneController& sceneController;
};

class SceneInfoViewModelFactory final : public ISceneInfoViewModelFactory {
 public:
  SceneInfoViewModelFactory(core::assets::IAssetProvider* assets, Secondary::IUIScenesFormatService* format)
      : assetProvider(assets), formatService(format) {}
  explicit SceneInfoViewModelFactory(engine::Injector& injector)
      : SceneInfoViewModelFactory(injector.TryResolve<core::assets::IAssetProvider>(),
                                  injector.TryResolve<Secondary::IUIScenesFormatService>()) {}
  // Each call makes a new view model; nothing is cached per scene.
  std::shared_ptr<ISceneInfoViewModel> CreateModel(ISceneController& sceneController) override {
    return std::make_shared<SceneInfoViewModel>(assetProvider, formatService, sceneController);
  }

 private:
  core::assets::IAssetProvider* assetProvider;
  Secondary::IUIScenesFormatService* formatService;
};

// Decides which clue type a finished job yields and whether it yields one or two. It only computes
// the answer and leaves the scene's stock as it is.
class SceneCluesService final : public ISceneCluesService {
 public:
  // The count handed out when the double-clue roll fails or isn't made.
  static constexpr int BASE_CLUES = 1;

  SceneCluesService(BonusesScenesUseCases* bonuses, inspectors::IInspectorsSystem* inspectors, engine::IRandom* random)
      : bonusesScenesUseCases(bonuses), inspectorsSystem(inspectors), random(random) {}
  explicit SceneCluesService(engine::Injector& injector)
      : SceneCluesService(injector.TryResolve<BonusesScenesUseCases>(),
                          injector.TryResolve<inspectors::IInspectorsSystem>(), injector.TryResolve<engine::IRandom>()) {}
  // Never empty: it holds one type, or the same type twice.
  std::vector<std::string> CalculateCluesToGive(const ISceneController& scene) override;

 private:
  BonusesScenesUseCases* bonusesScenesUseCases;
  inspectors::IInspectorsSystem* inspectorsSystem;
  // May be null; it goes through RandomOr at the point of use.
  engine::IRandom* random;
};

// Finds the bureau's positions component among the loaded scenes.
class SceneViewService final : public IScenePositionsService {
 public:
  explicit SceneViewService(engine::SceneManager* scenes) : scenes(scenes) {}
  // Defined in the .cpp, where SceneManager is a complete type; here it is only declared.
  explicit SceneViewService(engine::Injector& injector);
  // Returns null without a scene manager or while no positions component is found, so callers must
  // check.
  IScenePositions* GetScenePositions() override;

 private:
  engine::SceneManager* scenes;
  // Asked for at every scene spawned, and the bureau may have none yet: the last search's
  // answer holds while the hierarchy is unchanged.
  engine::WeakRef<ScenePositions> found;
  // The hierarchy version of the last search, empty before the first one. It is set after a failed
  // search too, so a miss isn't repeated for each scene.
  std::optional<uint64_t> foundAt;
};

// Builds scene controllers, either new with a fresh id or from a saved record with its old id.
// Both ways share CreateSceneModel and Make, so a restored scene gets the same static data and
// injection as a new one.
class SceneControllerFactory final : public ISceneControllerFactory {
 public:
  SceneControllerFactory(const game::models::IVexmoorGameStaticModel* gameStaticModel, engine::DiContainer* container,
                         Secondary::IDynamicIdsSystem* dynamicIdsSystem)
      : gameStaticModel(gameStaticModel), container(container), dynamicIdsSystem(dynamicIdsSystem) {}
  explicit SceneControllerFactory(engine::Injector& injector)
      : SceneControllerFactory(injector.TryResolve<game::models::IVexmoorGameStaticModel>(), &injector.Container(),
                               injector.TryResolve<Secondary::IDynamicIdsSystem>()) {}
  std::unique_ptr<SceneController> CreateScene(const std::string& staticId) override;
  // The saved id is registered before the model is made, so it is reserved even if the static
  // record can't be found.
  std::unique_ptr<SceneController> CreateSceneFromPersisntence(const ScenePersistentData& record) override;
  // Gives just the model, without a controller or injection; null when staticId is unknown.
  std::unique_ptr<SceneModel> CreateSceneModel(const std::string& id, const std::string& staticId);

 private:
  // Takes ownership of the model and hands it to the controller; a null model gives a null
  // controller.
  std::unique_ptr<SceneController> Make(std::unique_ptr<SceneModel> model);

  const game::models::IVexmoorGameStaticModel* gameStaticModel;
  // Kept because dependencies are resolved at each creation, not once: the random source for the
  // model and the injection of the controller.
  engine::DiContainer* container;
  DynamicIdsSource dynamicIdsSystem;
};

// Separates saving and loading from the scene system, in terms of the record for all scenes.
class IScenesPersistenceSystem {
 public:
  virtual ~IScenesPersistenceSystem() = default;
  // The state for a game without a save; the implementation below returns a record with no scenes.
  virtual ScenesSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual ScenesSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const ScenesSystemPersistentData& data) = 0;
};

// A thin adapter with no state of its own: both directions go straight to the scene system.
class ScenesPersistenceSystem final : public IScenesPersistenceSystem {
 public:
  explicit ScenesPersistenceSystem(IScenesSystem& system) : system(system) {}
  // Uses Resolve and dereferences the result, so IScenesSystem must be bound before this is built.
  // The other services here can start with their dependencies absent.
  explicit ScenesPersistenceSystem(engine::Injector& injector) : ScenesPersistenceSystem(*injector.Resolve<IScenesSystem>()) {}
  ScenesSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  ScenesSystemPersistentData GeneratePersistentData() override { return system.GeneratePersistentData(); }
  void LoadPersistentData(const ScenesSystemPersistentData& data) override { system.LoadPersistendData(data); }

 private:
  IScenesSystem& system;
};

using GameScenesService = vexmoor::cases::ModuleFacade<game::IGameScenesService, IScenesSystem>;

// Binds the scene system and its persistence, the part that holds the scenes' state.
class ScenesDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// Binds the helpers to their interfaces, among them the factory, settings, durations, events and
// clue hand-out.
class ScenesServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// Binds the facade through which the game layer reaches the scene system.
class GameScenesServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::cases::scenes
