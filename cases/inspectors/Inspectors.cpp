/*
 * Places inspectors on scenes and gives each scene the bonus its inspector brings.
 * InspectorsSystem holds the controllers that the factory builds from the game data. Assigning one
 * sets the scene id in its model; the applicator then spawns the figure, hands the scene a
 * SceneInspector and adds the bonus, and the emitter reports the change. Removal undoes this while
 * the model still knows its scene. Saves keep just the inspector and scene ids, and loading
 * replays the assignment to rebuild the rest.
 */
#include "cases/inspectors/Inspectors.h"

#include "cases/detectives/DetectiveElements.h"
#include "cases/scenes/SceneServices.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "cases/common/RecordChecks.h"
#include "game/save/PersistenceSections.h"
#include "people/game/GamePeople.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace zentaro::vexmoor::cases::inspectors {

namespace {
// Matches the type text of the game data exactly, case included. A new type needs an entry here
// and a case in ChangeBonus.
constexpr std::pair<eInspectorType, const char*> kTypeNames[] = {
    {eInspectorType::TIME_REDUCTION, "TIME_REDUCTION"},   {eInspectorType::DOUBLE_CLUE_CHANCE, "DOUBLE_CLUE_CHANCE"},
    {eInspectorType::DNA_CLUE, "DNA_CLUE"},               {eInspectorType::FINGERPRINT_CLUE, "FINGERPRINT_CLUE"},
    {eInspectorType::BALLISTIC_CLUE, "BALLISTIC_CLUE"},   {eInspectorType::DETECTIVE_SPEED, "DETECTIVE_SPEED"},
};
}  // namespace

// Keeps a pointer to tokenEntity, so that model must outlive this one. The loop reads
// gameStaticModel.type because record has been moved from.
InspectorStaticModel::InspectorStaticModel(game::models::GameInspectorStaticModel record,
                                           const tokens::ITokenEntityStaticModel& tokenEntity)
    : gameStaticModel(std::move(record)), tokenEntityStaticModel(&tokenEntity) {
  for (const auto& [value, name] : kTypeNames)
    if (gameStaticModel.type == name) {
      type = value;
      return;
    }
  engine::Log::Error("#Inspectors# Couldn't parse inspector type " + gameStaticModel.type);
}

// The level indexes the cost list from zero, and levels outside it cost 0: with costs {5, 10},
// level 1 gives 10, while -1 and 2 give 0.
int32_t InspectorModel::GetRequiredFragmentsAtLevel(int32_t level) const {
  const std::vector<int32_t>& costs = tokenEntity->Model().StaticModel().LevelUpTokens();
  if (level < 0 || level >= static_cast<int32_t>(costs.size())) return 0;
  return costs[level];
}

void InspectorView::SetPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation) {
  GetTransform().SetPositionAndRotation(position, rotation);
}

// Both spellings meet in one path: with folder "F" and prefix "inspector_", the suffixes "01" and
// "inspector_01" each give "F/inspector_01". Calling rfind from position 0 tests just the start of
// the text.
std::string InspectorViewService::FigurePath(const std::string& visualSuffix) const {
  // The data's suffixes may carry the prefix already ("inspector_01").
  const bool prefixed = !figures.prefix.empty() && visualSuffix.rfind(figures.prefix, 0) == 0;
  return figures.folder + "/" + (prefixed ? std::string() : figures.prefix) + visualSuffix;
}

// Returns null when the container is gone or the figure cannot be instantiated. Callers must
// accept that: the inspector then goes on without a figure.
IInspectorView* InspectorViewService::SpawnView(const InspectorController& inspector) {
  engine::GameObject* under = container.Get();
  if (!under) {
    engine::Log::Error("#Inspectors# No place for the figure of " + inspector.Model().StaticModel().Id());
    return nullptr;
  }
  // Makes spawning repeatable: ApplyInspector and SceneInspector::MoveToPosition both ask for a
  // spawn and share one figure.
  if (IInspectorView* shown = ViewOf(inspector)) return shown;
  engine::GameObject* figure =
      under->GetSceneManager().Instantiate(FigurePath(inspector.Model().StaticModel().VisualSuffix()), under);
  if (!figure) return nullptr;
  auto* view = figure->GetComponent<InspectorView>();
  // The figure's asset need not carry the component; it is added when missing.
  if (!view) view = &figure->AddComponent<InspectorView>();
  views[&inspector] = view;
  return view;
}

// Entries are keyed by the controller's address, so this has to run before the controller dies, or
// a later one at the same address could find the old entry.
void InspectorViewService::DespawnView(const InspectorController& inspector) {
  auto it = views.find(&inspector);
  if (it == views.end()) return;
  // The object may already have been destroyed elsewhere, so just a living one is destroyed here.
  if (InspectorView* view = it->second.Get(); view && !view->GetGameObject().IsDestroyed()) view->GetGameObject().Destroy();
  views.erase(it);
}

IInspectorView* InspectorViewService::ViewOf(const InspectorController& inspector) const {
  auto it = views.find(&inspector);
  if (it == views.end()) return nullptr;
  InspectorView* view = it->second.Get();
  return view && !view->GetGameObject().IsDestroyed() ? view : nullptr;
}

// The model comes first because the applicator reads the scene from it, and the emitter last so
// that its listeners meet the bonus already added.
void InspectorController::AssignScene(const std::string& sceneId) {
  model->AssignScene(sceneId);
  if (applicator) applicator->ApplyInspector(*this);
  if (emitter) emitter->OnInspectorAssigned(*this, model->AssociatedSceneId().value_or(std::string()));
}

void InspectorController::RemoveFromScene() {
  // Copied up front: the model forgets the id below, and the emitter needs it afterwards.
  const std::string sceneId = model->AssociatedSceneId().value_or(std::string());
  // Must run before the model lets go of the scene, or the applicator would find no scene to take
  // the bonus from.
  if (applicator) applicator->UnapplyInspector(*this);
  model->RemoveFromScene();
  if (emitter) emitter->OnInspectorRemoved(*this, sceneId);
}

void InspectorController::RefreshBonuses() {
  if (applicator) applicator->RefreshBonuses(*this);
}

void InspectorController::Spawn() {
  if (viewService) viewService->SpawnView(*this);
}

void InspectorController::Despawn() {
  if (viewService) viewService->DespawnView(*this);
}

// An empty scene id also fails HasScene and leaves the inspector unassigned. Without an applicator
// the check is skipped.
void InspectorController::LoadPersistentData(const InspectorPersistentData& record) {
  // Bound to a scene that is not there, it would stay on it for ever and never be placed again.
  if (applicator && !applicator->HasScene(record.sceneId)) {
    engine::Log::Warning("#Inspectors# Inspector " + model->StaticModel().Id() + " was saved on the scene " +
                         record.sceneId + ", which no longer exists; it is unassigned");
    return;
  }
  // Runs the full assignment, not just the id change, so figure, bonus and events come back with
  // it.
  AssignScene(record.sceneId);
}

InspectorPersistentData InspectorController::GeneratePersistentData() const {
  return {model->StaticModel().Id(), model->AssociatedSceneId().value_or(std::string())};
}

void SceneInspector::MoveToPosition(engine::Vector3 position, engine::Quaternion rotation) {
  // Changes nothing when the figure is already shown; otherwise there would be no view to move.
  inspector->Spawn();
  if (IInspectorView* view = inspector->View()) view->SetPositionAndRotation(position, rotation);
}

InspectorApplicatorService::InspectorApplicatorService(engine::Injector& injector)
    : InspectorApplicatorService(injector.TryResolve<scenes::IScenesSystem>(),
                                 injector.TryResolve<scenes::BonusesScenesUseCases>()) {}

// Null covers a missing scene system, an unassigned inspector and an unknown id. Each is logged as
// an error, so this is for places where a scene is expected.
scenes::ISceneController* InspectorApplicatorService::SceneOf(const InspectorController& inspector) const {
  const auto& sceneId = inspector.Model().AssociatedSceneId();
  scenes::ISceneController* scene = scenesSystem && sceneId ? scenesSystem->Find(*sceneId) : nullptr;
  if (!scene)
    engine::Log::Error("#Inspectors# Inspector " + inspector.Model().StaticModel().Id() + " has no scene " +
                       sceneId.value_or(std::string("(none)")));
  return scene;
}

// One switch serves both directions, so adding and subtracting pick the same kind of bonus for a
// type.
void InspectorApplicatorService::ChangeBonus(const InspectorController& inspector,
                                             const scenes::ISceneController& scene, bool add) {
  if (!bonusesScenesUseCases) return;
  scenes::BonusesScenesUseCases& b = *bonusesScenesUseCases;
  const float bonus = inspector.GetBonus();
  const eInspectorType type = inspector.Model().StaticModel().Type();
  switch (type) {
    case eInspectorType::TIME_REDUCTION:
      add ? b.AddProcessTimeBonus(scene, bonus) : b.SubstractProcessTimeBonus(scene, bonus);
      break;
    case eInspectorType::DOUBLE_CLUE_CHANCE:
      add ? b.AddDoubleClueBonus(scene, bonus) : b.SubstractDoubleClueBonus(scene, bonus);
      break;
    // The three clue types share one kind of bonus, told apart by the clue that PreferredClueOf
    // returns.
    case eInspectorType::DNA_CLUE:
    case eInspectorType::FINGERPRINT_CLUE:
    case eInspectorType::BALLISTIC_CLUE:
      add ? b.AddDoubleClueTypeBonus(scene, bonus, PreferredClueOf(type))
          : b.SubstractDoubleClueTypeBonus(scene, bonus, PreferredClueOf(type));
      break;
    case eInspectorType::DETECTIVE_SPEED:
      add ? b.AddDetectiveSpeedBonus(scene, bonus) : b.SubstractDetectiveSpeedBonus(scene, bonus);
      break;
  }
}

// The figure is spawned even when no scene is found; the SceneInspector and the bonus need the
// scene.
void InspectorApplicatorService::ApplyInspector(InspectorController& inspector) {
  inspector.Spawn();
  scenes::ISceneController* scene = SceneOf(inspector);
  if (!scene) return;
  // The wrapper is owned here under the inspector's id, while the scene gets a raw pointer to it.
  auto& held = sceneInspectors[inspector.Model().StaticModel().Id()];
  held = std::make_unique<SceneInspector>(inspector);
  scene->AssignInspector(held.get());
  ChangeBonus(inspector, *scene, true);
}

void InspectorApplicatorService::UnapplyInspector(InspectorController& inspector) {
  inspector.Despawn();
  scenes::ISceneController* scene = SceneOf(inspector);
  const std::string& id = inspector.Model().StaticModel().Id();
  if (scene) {
    // The scene lets go of the SceneInspector before the erase below destroys it.
    scene->UnassignInspector(id);
    ChangeBonus(inspector, *scene, false);
  }
  sceneInspectors.erase(id);
}

// Logs nothing, unlike SceneOf, so it suits asking about a saved id that may be gone.
bool InspectorApplicatorService::HasScene(const std::string& sceneId) const {
  return scenesSystem && !sceneId.empty() && scenesSystem->Find(sceneId) != nullptr;
}

void InspectorApplicatorService::RefreshBonuses(InspectorController& inspector) {
  scenes::ISceneController* scene = SceneOf(inspector);
  if (!scene) return;
  ChangeBonus(inspector, *scene, false);
  ChangeBonus(inspector, *scene, true);
}

InspectorEventsEmitter::InspectorEventsEmitter(engine::Injector& injector)
    : InspectorEventsEmitter(injector.TryResolve<Secondary::IUIEventsListener>(),
                             injector.TryResolve<detectives::ScenesDetectivesUseCases>(),
                             injector.TryResolve<scenes::IScenesSystem>()) {}

// A scene's bonuses feed DetectiveSpeedService, so its detectives are recalculated whatever the
// inspector's type. The UI is told afterwards, even when the scene is not found.
void InspectorEventsEmitter::Changed(const InspectorController& inspector, const std::string& sceneId) {
  if (scenes::ISceneController* scene = scenesSystem ? scenesSystem->Find(sceneId) : nullptr)
    if (sceneDetectivesUseCases) sceneDetectivesUseCases->RefreshSceneDetectivesSpeed(*scene);
  if (uiEventsListener) uiEventsListener->OnInspectorChanged(inspector.Model().StaticModel().Id(), sceneId);
}

InspectorControllerFactory::InspectorControllerFactory(engine::Injector& injector)
    : InspectorControllerFactory(injector.TryResolve<game::models::VexmoorGameStaticModel>(),
                                 injector.TryResolve<tokens::ITokenEntitySystem>(),
                                 injector.TryResolve<IInspectorApplicatorService>(),
                                 injector.TryResolve<IInspectorEventsEmitter>(),
                                 injector.TryResolve<IInspectorViewService>()) {}

// Gives an empty list without game data. Each definition points at its token entity's static
// model, so the token entities must outlive the inspectors.
std::vector<std::unique_ptr<InspectorController>> InspectorControllerFactory::CreateAllInspectors() {
  std::vector<std::unique_ptr<InspectorController>> all;
  if (!gameStaticModel) return all;
  tokens::ForEachRecordWithTokenEntity(
      gameStaticModel->inspectors, tokenEntitySystem, "#Inspectors# ",
      [&](const game::models::GameInspectorStaticModel& record, const tokens::ITokenEntityControllers& entity) {
        auto definition = std::make_unique<InspectorStaticModel>(record, entity.Model().StaticModel());
        all.push_back(std::make_unique<InspectorController>(
            std::make_unique<InspectorModel>(entity, std::move(definition)), applicator, emitter, viewService));
      });
  return all;
}

void InspectorsSystem::Initialize() {
  inspectors.clear();
  if (!factory) return;
  for (auto& inspector : factory->CreateAllInspectors()) {
    const std::string id = inspector->Model().StaticModel().Id();
    inspectors.emplace_back(id, std::move(inspector));
  }
}

// The figures are scene objects that the controllers do not own, so clearing the list alone would
// leave them standing.
void InspectorsSystem::Dispose() {
  for (auto& [id, inspector] : inspectors) inspector->Despawn();
  inspectors.clear();
}

InspectorController* InspectorsSystem::FindInspectorById(const std::string& id) const {
  for (const auto& [key, inspector] : inspectors)
    if (key == id) return inspector.get();
  return nullptr;
}

std::vector<InspectorController*> InspectorsSystem::FindInspectors(const Filter& filter) const {
  std::vector<InspectorController*> found;
  for (const auto& [key, inspector] : inspectors)
    if (!filter || filter(*inspector)) found.push_back(inspector.get());
  return found;
}

// Stops at the first match in factory order, unlike DetectivesSystem::FindFirst, which returns the
// last.
InspectorController* InspectorsSystem::FindFirst(const Filter& filter) const {
  for (const auto& [key, inspector] : inspectors)
    if (!filter || filter(*inspector)) return inspector.get();
  return nullptr;
}

// Unassigned inspectors are left out, so one missing from the save is simply one without a scene.
InspectorsSystemPersistentData InspectorsSystem::GeneratePersistentData() const {
  InspectorsSystemPersistentData data;
  for (const auto& [key, inspector] : inspectors)
    if (inspector->Model().HasAssociatedScene()) data.inspectors.push_back(inspector->GeneratePersistentData());
  return data;
}

// Records whose id matches no inspector are skipped, and inspectors without a record are left as
// they are.
void InspectorsSystem::LoadPersistentData(const InspectorsSystemPersistentData& data) {
  for (const InspectorPersistentData& record : data.inspectors)
    if (InspectorController* inspector = FindInspectorById(record.id)) inspector->LoadPersistentData(record);
}

std::optional<eInspectorType> InspectorsSystem::GetInspectorType(const std::string& inspectorId) {
  InspectorController* inspector = FindInspectorById(inspectorId);
  if (!inspector) return std::nullopt;
  return inspector->Model().StaticModel().Type();
}

// The check keeps an unassigned inspector from logging a missing scene and sending out an event
// with an empty scene id.
void InspectorsSystem::RemoveInspectorFromScene(const std::string& inspectorId) {
  InspectorController* inspector = FindInspectorById(inspectorId);
  if (inspector && inspector->Model().HasAssociatedScene()) inspector->RemoveFromScene();
}

void InspectorsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // Bound under the concrete class as well as the interface, because the save section below names
  // the class.
  container.Bind<InspectorsSystem, IInspectorsSystem>().To<InspectorsSystem>();
  container.Bind<IInspectorControllerFactory>().To<InspectorControllerFactory>();
  container.Bind<IInspectorApplicatorService>().To<InspectorApplicatorService>();
  container.Bind<IInspectorEventsEmitter>().To<InspectorEventsEmitter>();
  // The lambda captures this weak reference by value, so it does not depend on the installer still
  // existing, and SpawnView sees null once the container is destroyed.
  engine::WeakRef<engine::GameObject> figures = _inspectorViewContainer;
  container.Bind<IInspectorViewService>().FromMethod([figures](engine::Injector& in) {
    InspectorFigures where;
    // The figures are the INSPECTOR people visuals.
    if (auto* visuals = in.TryResolve<people::IPeopleVisualPrefabsService>()) {
      where.folder = visuals->GetFolderPath(people::eVexmoorPeopleType::INSPECTOR);
      where.prefix = visuals->GetPrefix(people::eVexmoorPeopleType::INSPECTOR);
    }
    return std::make_unique<InspectorViewService>(where, figures);
  });
  // The default record has no assignments. Loading finishes within the call, so it returns an
  // empty task.
  save::BindPersistenceSection<InspectorsSystemPersistentData, InspectorsSystem>(
      container, save::sections::kInspectors, [](InspectorsSystem&) { return InspectorsSystemPersistentData{}; },
      [](InspectorsSystem& s) { return s.GeneratePersistentData(); },
      [](InspectorsSystem& s, const InspectorsSystemPersistentData& record) {
        s.LoadPersistentData(record);
        return game::GameTaskPtr();
      },
      save::CheckAgainst(&CheckInspectorsRecord));
}

void RegisterInspectorsComponents(engine::ComponentRegistry& registry) {
  registry.Register<InspectorView>("InspectorView", [](InspectorView&, const engine::FieldReader&) {});
  registry.Register<InspectorsModuleInstaller>(
      "InspectorsModuleInstaller", [](InspectorsModuleInstaller& s, const engine::FieldReader& f) {
        // The object under which SpawnView puts the figures.
        s._inspectorViewContainer = f.Object("inspectorViewContainer");
      });
}

}  // namespace zentaro::vexmoor::cases::inspectors
