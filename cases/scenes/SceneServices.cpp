/*
 * Implements the scene services around a controller's runtime id and its clue stock. Bonuses are
 * stored per scene id under string keys, and the job duration and the clue hand-out read them back
 * through BonusesScenesUseCases. The factory builds a model from a static record, wraps it in a
 * controller and injects that, while the installers bind the interfaces to these classes. Most
 * collaborators are pointers that may be null, and each use checks for that and falls back to a
 * neutral value or does nothing.
 */
#include "cases/scenes/SceneServices.h"

#include <cctype>

#include "cases/common/Random.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::cases::scenes {

// ---- bonuses ----

std::string BonusesScenesUseCases::GetDoubleClueTypeFormatted(const std::string& clue) {
  std::string upper = clue;
  // The cast to unsigned char matters: toupper is undefined for negative values other than EOF,
  // which a plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string key = DOUBLE_CLUE_TYPE_BONUS_FORMAT;
  // "dna" gives "DOUBLE_DNA". The format must keep its "{0}", because replace throws when find
  // returns npos.
  return key.replace(key.find("{0}"), 3, upper);
}

float BonusesScenesUseCases::Get(const ISceneController& scene, const std::string& key) const {
  // A missing registry reads as a bonus of 0, which leaves chances at 0 and the time multiplier at
  // 1.
  return bonusesSystem ? bonusesSystem->GetBonus(scene.Model().Id(), key) : 0.0f;
}
void BonusesScenesUseCases::Add(const ISceneController& scene, const std::string& key, float bonus) {
  if (bonusesSystem) bonusesSystem->AddBonus(scene.Model().Id(), key, bonus);
}
void BonusesScenesUseCases::Substract(const ISceneController& scene, const std::string& key, float bonus) {
  if (bonusesSystem) bonusesSystem->SubstractBonus(scene.Model().Id(), key, bonus);
}

void BonusesScenesUseCases::AddDoubleClueBonus(const ISceneController& scene, float bonus) {
  Add(scene, DOUBLE_CLUE_BONUS_ID, bonus);
}
void BonusesScenesUseCases::SubstractDoubleClueBonus(const ISceneController& scene, float bonus) {
  Substract(scene, DOUBLE_CLUE_BONUS_ID, bonus);
}
void BonusesScenesUseCases::AddDoubleClueTypeBonus(const ISceneController& scene, float bonus, const std::string& clue) {
  Add(scene, GetDoubleClueTypeFormatted(clue), bonus);
}
void BonusesScenesUseCases::SubstractDoubleClueTypeBonus(const ISceneController& scene, float bonus,
                                                         const std::string& clue) {
  Substract(scene, GetDoubleClueTypeFormatted(clue), bonus);
}
void BonusesScenesUseCases::AddProcessTimeBonus(const ISceneController& scene, float bonus) {
  Add(scene, PROCESSING_SPEED_BONUS_ID, bonus);
}
void BonusesScenesUseCases::SubstractProcessTimeBonus(const ISceneController& scene, float bonus) {
  Substract(scene, PROCESSING_SPEED_BONUS_ID, bonus);
}
void BonusesScenesUseCases::AddDetectiveSpeedBonus(const ISceneController& scene, float bonus) {
  Add(scene, DETECTIVE_SPEED_BONUS_ID, bonus);
}
void BonusesScenesUseCases::SubstractDetectiveSpeedBonus(const ISceneController& scene, float bonus) {
  Substract(scene, DETECTIVE_SPEED_BONUS_ID, bonus);
}
float BonusesScenesUseCases::GetDoubleClueBonus(const ISceneController& scene) const {
  return Get(scene, DOUBLE_CLUE_BONUS_ID);
}
float BonusesScenesUseCases::GetDoubleClueTypeBonus(const ISceneController& scene, const std::string& clue) const {
  // The two chances add up: 0.25 for the type and 0.1 for the scene give 0.35.
  return Get(scene, GetDoubleClueTypeFormatted(clue)) + GetDoubleClueBonus(scene);
}
float BonusesScenesUseCases::GetProcessTimeBonusMultiplier(const ISceneController& scene) const {
  // The bonus is a gain in speed, so time shrinks by its reciprocal: 0 gives 1, 0.25 gives 0.8 and
  // 1 gives 0.5.
  return 1.0f / (Get(scene, PROCESSING_SPEED_BONUS_ID) + 1.0f);
}
float BonusesScenesUseCases::GetDetectiveSpeedBonus(const ISceneController& scene) const {
  return Get(scene, DETECTIVE_SPEED_BONUS_ID);
}

// ---- settings ----

game::CluesSettings SceneSettingsProvider::DefaultCluesSettings() {
  // In a scene that holds all four types at these weights the total is 8, so "dna" comes up about
  // 3 times in 8.
  return game::CluesSettings{{{"dna", 3}, {"fingerprint", 2}, {"ballistic", 2}, {"trace", 1}}};
}

game::ScenesSettings SceneSettingsProvider::DefaultScenesSettings() { return game::ScenesSettings{2}; }

SceneSettingsProvider::SceneSettingsProvider(const game::CluesSettings* clues, const game::ScenesSettings* scenes)
    : ownClues(DefaultCluesSettings()),
      ownScenes(DefaultScenesSettings()),
      cluesSettings(clues ? clues : &ownClues),
      scenesSettings(scenes ? scenes : &ownScenes) {}

SceneSettingsProvider::SceneSettingsProvider(engine::Injector& injector)
    : SceneSettingsProvider(injector.TryResolve<game::CluesSettings>(), injector.TryResolve<game::ScenesSettings>()) {}

// ---- job duration ----

float SceneJobDurationService::GetJobDuration(const ISceneController& scene) {
  // The predicate accepts every office, so the first one found sets the pace for all scenes.
  zones::domain::OfficeController* office =
      zonesSystem ? zonesSystem->FindFirst<zones::domain::OfficeController>(
                        [](const zones::domain::OfficeController&) { return true; })
                  : nullptr;
  const float m = bonusesScenesUseCases ? bonusesScenesUseCases->GetProcessTimeBonusMultiplier(scene) : 1.0f;
  float officeDuration = FALLBACK_OFFICE_JOB_DURATION;
  if (office) {
    officeDuration = office->GetJobDuration(0);
  } else if (!loggedNoOffice) {
    // The flag limits the error to one per service object, as this path can run for every job.
    loggedNoOffice = true;
    engine::Log::Error("#Scenes# No office zone; scene jobs use an office job of " +
                       std::to_string(FALLBACK_OFFICE_JOB_DURATION) + " s");
  }
  // Only one of the two office durations is scaled by the bonus. With an office job of 10 s, no
  // bonus gives 20 s and a speed bonus of 1 gives 15 s; however large the bonus grows, the job
  // stays longer than one office duration.
  return (m + 1.0f) * officeDuration;
}

// ---- events ----

void SceneEventsEmitter::OnClueRevealedOnScene(ISceneController&, const std::vector<std::string>&) {
  // Tutorials get their chance to start before the text event is sent. Neither call receives the
  // scene or the clue types.
  if (tutorialsSystem) tutorialsSystem->TryStartAnyTutorial();
  if (txtEventService) txtEventService->SendEvent(ON_CLUE_REVEALED_IN_SCENE);
}

void SceneEventsEmitter::OnRemovedClue(ISceneController& scene, const std::string& clueType, int remainingClues) {
  if (uiEventsListener) uiEventsListener->OnSceneCluesChanged(scene.Model().Id(), clueType, remainingClues);
}

// ---- the panel's model ----

std::vector<std::shared_ptr<const engine::Sprite>> SceneInfoViewModel::ClueIcons() {
  std::vector<std::shared_ptr<const engine::Sprite>> icons;
  // One icon is pushed per type, in the order of ClueTypes, so the two lists can be matched by
  // index.
  for (const std::string& type : ClueTypes()) {
    std::string name = SPRITE_FORMAT;
    name.replace(name.find("{0}"), 3, type);
    std::shared_ptr<const engine::Sprite> sprite =
        assetProvider ? assetProvider->ProvideResourceByName<engine::Sprite>(name) : nullptr;
    // Without an asset the icon still names its sprite, so the panel shows which one it wants.
    if (!sprite) sprite = std::make_shared<engine::Sprite>(engine::Sprite{name, {}, nullptr});
    icons.push_back(std::move(sprite));
  }
  return icons;
}

std::string SceneInfoViewModel::SceneName() {
  // Without the format service the name is empty.
  return uiScenesFormatService ? uiScenesFormatService->GetSceneTitle(sceneController.Model().Id()) : std::string();
}

// ---- clue hand-out ----

std::vector<std::string> SceneCluesService::CalculateCluesToGive(const ISceneController& scene) {
  const ISceneModel& model = scene.Model();
  std::string type;
  if (ISceneInspector* inspector = scene.Inspector(); inspector && inspectorsSystem) {
    // An inspector's favourite clue wins over the weighted draw, but only while the scene still
    // has one; otherwise type stays empty and the draw below decides.
    if (auto kind = inspectorsSystem->GetInspectorType(inspector->Id())) {
      std::string preferred = inspectors::PreferredClueOf(*kind);
      if (!preferred.empty() && model.GetClueQuantity(preferred) > 0) type = preferred;
    }
  }
  // On a scene without weighted clues this yields the trace type, and one clue is handed out
  // although the stock holds none.
  if (type.empty()) type = model.CalculateRandomClue();
  int count = BASE_CLUES;
  // Doubling is tried only with two in stock, so a second clue is never promised that the scene
  // lacks. With fewer, no random number is used up.
  if (model.GetClueQuantity(type) >= 2) {
    const float chance = bonusesScenesUseCases ? bonusesScenesUseCases->GetDoubleClueTypeBonus(scene, type) : 0.0f;
    // At a chance of 0.35 a roll of 0.2 gives two clues and a roll of 0.35 gives one, as the
    // comparison is strict.
    if (RandomOr(random).Value() < chance) count = 2;
  }
  // Both clues of a double share one type. The stock isn't touched here: the scene is const, so
  // taking the clues out is left to the caller.
  return std::vector<std::string>(static_cast<size_t>(count), type);
}

// ---- positions ----

SceneViewService::SceneViewService(engine::Injector& injector)
    : SceneViewService(injector.TryResolve<engine::SceneManager>()) {}

IScenePositions* SceneViewService::GetScenePositions() {
  if (!scenes) return nullptr;
  // An empty foundAt differs from any version, so the first call always searches. A search that
  // found nothing is remembered too, until the hierarchy changes.
  if (foundAt != scenes->HierarchyVersion()) {
    found = engine::WeakRef<ScenePositions>(scenes->FindObjectOfType<ScenePositions>(true));
    foundAt = scenes->HierarchyVersion();
  }
  return found.Get();
}

// ---- factory ----

std::unique_ptr<SceneModel> SceneControllerFactory::CreateSceneModel(const std::string& id, const std::string& staticId) {
  // A missing static model and an unknown id end the same way: an error in the log and a null
  // model, which Make passes on as a null controller.
  const game::models::VexmoorGameSceneStaticModel* record = gameStaticModel ? gameStaticModel->GetScene(staticId) : nullptr;
  if (!record) {
    engine::Log::Error("#Scenes# Couldn't find VexmoorGameSceneStaticModel for id " + staticId);
    return nullptr;
  }
  engine::IRandom* random = container ? container->TryResolve<engine::IRandom>() : nullptr;
  // The static record is copied into the scene. The random generator is kept by address, so it
  // must outlive the model.
  return std::make_unique<SceneModel>(id, std::make_unique<SceneStaticModel>(*record), RandomOr(random));
}

std::unique_ptr<SceneController> SceneControllerFactory::Make(std::unique_ptr<SceneModel> model) {
  // Callers of CreateScene and CreateSceneFromPersisntence must therefore be ready for null.
  if (!model) return nullptr;
  auto scene = std::make_unique<SceneController>(std::move(model));
  if (container) {
    engine::Injector injector(*container, typeid(SceneController));
    // Injection happens after construction and only with a container; without one the controller
    // is returned as constructed.
    scene->Inject(injector);
  }
  return scene;
}

std::unique_ptr<SceneController> SceneControllerFactory::CreateScene(const std::string& staticId) {
  // The id is drawn before the static record is looked up, so a failed creation uses one up.
  const std::string id = dynamicIdsSystem.Next();
  return Make(CreateSceneModel(id, staticId));
}

std::unique_ptr<SceneController> SceneControllerFactory::CreateSceneFromPersisntence(const ScenePersistentData& record) {
  // A new scene after a restart within the same server second must not get a saved one's id.
  dynamicIdsSystem.Register(record.id);
  // Only the two ids are taken from the record. The saved clues are not loaded here and have to be
  // applied to the model separately.
  return Make(CreateSceneModel(record.id, record.staticId));
}

// ---- installers ----

void ScenesDomainInstaller::InstallBindings(engine::DiContainer& container) {
  // The persistence system resolves IScenesSystem when it is built, so these two bindings belong
  // together.
  container.Bind<IScenesSystem>().To<ScenesSystem>();
  container.Bind<IScenesPersistenceSystem>().To<ScenesPersistenceSystem>();
}

void ScenesServicesInstaller::InstallBindings(engine::DiContainer& container) {
  // BonusesScenesUseCases is not among these bindings; the duration and hand-out services ask for
  // it with TryResolve and work without bonuses when they get null.
  container.Bind<ISceneControllerFactory>().To<SceneControllerFactory>();
  container.Bind<IScenePositionsService>().To<SceneViewService>();
  container.Bind<ISceneSettingsProvider>().To<SceneSettingsProvider>();
  container.Bind<ISceneJobDurationService>().To<SceneJobDurationService>();
  container.Bind<ISceneEventsEmitter>().To<SceneEventsEmitter>();
  container.Bind<ISceneInfoViewModelFactory>().To<SceneInfoViewModelFactory>();
  container.Bind<ISceneCluesService>().To<SceneCluesService>();
}

void GameScenesServiceInstaller::InstallBindings(engine::DiContainer& container) {
  // GameScenesService is a ModuleFacade over IScenesSystem, so it depends on the binding made by
  // ScenesDomainInstaller.
  container.Bind<game::IGameScenesService>().To<GameScenesService>();
}

}  // namespace zentaro::vexmoor::cases::scenes
