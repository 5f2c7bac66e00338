/*
 * Joins inspector records with their token entities into controllers, each of which can stand on a
 * scene, show a figure there and be saved. InspectorsSystem takes the controllers from the factory
 * and owns them; callers reach them by id or filter. A controller owns its model and borrows three
 * services: the applicator for the scene's bonuses, the emitter for reporting changes, and the
 * view service for the figure. The model works the bonus out from the token entity's level when
 * asked and keeps no copy of it. Models hold plain pointers to token entities, so the entities
 * must outlive the inspectors.
 */
#pragma once
// Inspectors: collected characters, levelled as token entities, that stand on one case scene at
// a time. While there, the figure waits at the scene's inspector point and the scene gets one
// bonus by the inspector's kind, growing with its level.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "cases/common/ModuleFacade.h"
#include "cases/inspectors/InspectorsSecondary.h"
#include "cases/scenes/Scenes.h"
#include "cases/tokens/TokenEntities.h"
#include "game/models/VexmoorGameRecords.h"
#include "game/root/GameServices.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::cases::scenes {
// This header names the class through pointers only, so a declaration is enough; a source file
// that calls into it needs the full header.
class BonusesScenesUseCases;
}
namespace zentaro::vexmoor::cases::detectives {
class ScenesDetectivesUseCases;
}

namespace zentaro::vexmoor::cases::inspectors {

// Nothing here knows the current level: callers pass it in. Strings and the bonus list come back
// by reference, so they last no longer than the static model they came from.
class IInspectorStaticModel {
 public:
  virtual ~IInspectorStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& TokenEntityId() const = 0;
  virtual const std::string& VisualSuffix() const = 0;
  virtual const std::string& IconName() const = 0;
  virtual const std::string& LocalizationKey() const = 0;
  virtual eInspectorType Type() const = 0;
  virtual const std::vector<float>& BonusAmount() const = 0;
  virtual int32_t MaxLevel() const = 0;
  virtual float GetBonusForLevel(int32_t level) const = 0;
};

class InspectorStaticModel final : public IInspectorStaticModel {
 public:
  // A kind naming none (spelled exactly) is logged and read as TIME_REDUCTION.
  InspectorStaticModel(game::models::GameInspectorStaticModel record, const tokens::ITokenEntityStaticModel& tokenEntity);
  const std::string& Id() const override { return gameStaticModel.id; }
  const std::string& TokenEntityId() const override { return gameStaticModel.tokenEntityId; }
  const std::string& VisualSuffix() const override { return gameStaticModel.visualSuffix; }
  const std::string& IconName() const override { return gameStaticModel.iconName; }
  const std::string& LocalizationKey() const override { return gameStaticModel.localizationKey; }
  eInspectorType Type() const override { return type; }
  const std::vector<float>& BonusAmount() const override { return gameStaticModel.bonusAmount; }
  // The cap is the token entity's and not the length of bonusAmount, so the two can differ: five
  // levels may go with a list of three amounts.
  int32_t MaxLevel() const override { return tokenEntityStaticModel->MaxLevel(); }
  // The record does the lookup, so what a level outside the list gives is decided there and not in
  // this class.
  float GetBonusForLevel(int32_t level) const override { return gameStaticModel.GetBonus(level); }

 private:
  // Held by value; the references returned above point into this copy.
  game::models::GameInspectorStaticModel gameStaticModel;
  // Borrowed, and read at each MaxLevel() call, so the token entity's static model has to outlive
  // this object.
  const tokens::ITokenEntityStaticModel* tokenEntityStaticModel;
  // Starts as the kind that an unknown name falls back to.
  eInspectorType type = eInspectorType::TIME_REDUCTION;
};

// Pairs the token entity, which knows the level and tokens, with the static model, which turns a
// level into a bonus. The one piece of changing state kept here is the scene id.
class InspectorModel {
 public:
  // Takes over the static model but only points at the token entity. The static model must not be
  // null, since StaticModel() and GetBonus() dereference it unchecked.
  InspectorModel(const tokens::ITokenEntityControllers& tokenEntity, std::unique_ptr<InspectorStaticModel> staticModel)
      : tokenEntity(&tokenEntity), staticModel(std::move(staticModel)) {}
  int32_t Level() const { return tokenEntity->Model().Level(); }
  int32_t Tokens() const { return tokenEntity->Model().Tokens(); }
  const IInspectorStaticModel& StaticModel() const { return *staticModel; }
  const std::optional<std::string>& AssociatedSceneId() const { return associatedSceneId; }
  // An unset id and an empty one both count as standing nowhere.
  bool HasAssociatedScene() const { return associatedSceneId && !associatedSceneId->empty(); }
  int32_t GetRequiredFragmentsAtLevel(int32_t level) const;
  float GetCurrentProgress() const { return tokenEntity->Model().GetCurrentProgress(); }
  // Answers through the two out parameters; the model itself does not change.
  void CalculatePreviousData(int32_t tokensReceived, int32_t& previousLevel, int32_t& previousAmount) const {
    tokenEntity->CalculatePreviousData(tokensReceived, previousLevel, previousAmount);
  }
  // An empty id keeps the current one.
  void AssignScene(const std::string& sceneId) {
    // With "a" stored, assigning "b" gives "b", and assigning "" then still leaves "b";
    // RemoveFromScene is the way to clear it. This records the id and nothing more: no bonus or
    // figure is touched here.
    if (!sceneId.empty()) associatedSceneId = sceneId;
  }
  void RemoveFromScene() { associatedSceneId.reset(); }
  // Follows the token entity without any update: at level 2 it asks for the bonus of level 2, and
  // after a level-up the same call asks for level 3. An amount handed out earlier does not follow
  // by itself.
  float GetBonus() const { return staticModel->GetBonusForLevel(Level()); }

 private:
  const tokens::ITokenEntityControllers* tokenEntity;
  std::unique_ptr<InspectorStaticModel> staticModel;
  std::optional<std::string> associatedSceneId;
};

class IInspectorView {
 public:
  virtual ~IInspectorView() = default;
  virtual void SetPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation) = 0;
};

// The root of an inspector's figure.
class InspectorView final : public engine::Component, public IInspectorView {
 public:
  void SetPositionAndRotation(engine::Vector3 position, engine::Quaternion rotation) override;
};

// Declared ahead because the view service takes controllers by reference, while the controller in
// turn holds a view service.
class InspectorController;

class IInspectorViewService {
 public:
  virtual ~IInspectorViewService() = default;
  // The returned figure is borrowed. It can vanish with its scene, so ask ViewOf again rather than
  // keep the pointer.
  virtual IInspectorView* SpawnView(const InspectorController& inspector) = 0;
  virtual void DespawnView(const InspectorController& inspector) = 0;
  // The inspector's figure; null once it has gone, whoever took it away (a scene unloaded
  // under it, the game's end).
  virtual IInspectorView* ViewOf(const InspectorController& inspector) const = 0;
};

// The values here apply when the people visuals give no others. With them, a visual suffix of "_b"
// leads to "People/Visuals/inspector_b".
struct InspectorFigures {
  std::string folder = "People/Visuals";
  std::string prefix = "inspector";
};

// Figures from "<folder>/<prefix><visual suffix>" under `container`; the INSPECTOR people
// visuals give the folder and prefix.
class InspectorViewService final : public IInspectorViewService {
 public:
  InspectorViewService(InspectorFigures figures, engine::WeakRef<engine::GameObject> container)
      : figures(std::move(figures)), container(container) {}
  // Null (logged) without a container or a template.
  IInspectorView* SpawnView(const InspectorController& inspector) override;
  void DespawnView(const InspectorController& inspector) override;
  IInspectorView* ViewOf(const InspectorController& inspector) const override;
  std::string FigurePath(const std::string& visualSuffix) const;

 private:
  InspectorFigures figures;
  // Weak, so the service does not keep the container alive; it can be gone by the time a figure is
  // wanted.
  engine::WeakRef<engine::GameObject> container;
  // Keyed by the controller's address, so a controller must stay at one address while it has a
  // figure. The weak references let a figure be destroyed from outside without leaving a dangling
  // pointer here.
  std::map<const InspectorController*, engine::WeakRef<InspectorView>> views;
};

class IInspectorApplicatorService {
 public:
  virtual ~IInspectorApplicatorService() = default;
  virtual void ApplyInspector(InspectorController& inspector) = 0;
  // Needed because the bonus moves with the level: an inspector that levels up while on a scene
  // has a GetBonus() that no longer equals what the scene was given before.
  virtual void RefreshBonuses(InspectorController& inspector) = 0;
  virtual void UnapplyInspector(InspectorController& inspector) = 0;
  // Whether the scenes registry holds the scene of that runtime id.
  virtual bool HasScene(const std::string& sceneId) const = 0;
};

// The scene id is its own argument because the model cannot supply it once RemoveFromScene has
// reset it.
class IInspectorEventsEmitter {
 public:
  virtual ~IInspectorEventsEmitter() = default;
  virtual void OnInspectorAssigned(const InspectorController& inspector, const std::string& sceneId) = 0;
  virtual void OnInspectorRemoved(const InspectorController& inspector, const std::string& sceneId) = 0;
};

// Ties an inspector to its scene by ids alone. Level and tokens are not part of it; they belong to
// the token entity.
struct InspectorPersistentData {
  std::string id;
  std::string sceneId;
  template <class M>
  static void Describe(M& m) {
    // The quoted keys are the saved form. A member can be renamed freely, but a changed key no
    // longer matches data already written.
    m.Field("id", &InspectorPersistentData::id);
    m.Field("sceneId", &InspectorPersistentData::sceneId);
  }
};

struct InspectorsSystemPersistentData {
  // Holds just the inspectors that stand on a scene, so one that is not listed was free when the
  // data was made.
  std::vector<InspectorPersistentData> inspectors;
  template <class M>
  static void Describe(M& m) {
    m.Field("inspectors", &InspectorsSystemPersistentData::inspectors);
  }
};

class InspectorController {
 public:
  // Only the model is owned. The three services are shared between controllers and are not freed
  // here.
  InspectorController(std::unique_ptr<InspectorModel> model, IInspectorApplicatorService* applicator,
                      IInspectorEventsEmitter* emitter, IInspectorViewService* viewService)
      : applicator(applicator), emitter(emitter), model(std::move(model)), viewService(viewService) {}
  // Runs even when Dispose() has already despawned the figure, so Despawn has to bear being called
  // twice in a row.
  ~InspectorController() { Despawn(); }
  const InspectorModel& Model() const { return *model; }
  // Looked up afresh at each call and not cached, so a figure destroyed with its scene reads as
  // null. Also null without a view service.
  IInspectorView* View() const { return viewService ? viewService->ViewOf(*this) : nullptr; }
  void AssignScene(const std::string& sceneId);
  void RemoveFromScene();
  float GetBonus() const { return model->GetBonus(); }
  void RefreshBonuses();
  void Spawn();
  void Despawn();
  // Both numbers come from the token entity: the level from its model, the maximum from its static
  // model.
  bool IsAtMaxLevel() const { return model->Level() == model->StaticModel().MaxLevel(); }
  InspectorPersistentData GeneratePersistentData() const;
  // Back on its saved scene; free when that scene is gone (its stage ended unsaved).
  void LoadPersistentData(const InspectorPersistentData& record);
  // Leaves the controller itself alive; the destructor calls Despawn once more later.
  void Dispose() { Despawn(); }

 private:
  IInspectorApplicatorService* applicator;
  IInspectorEventsEmitter* emitter;
  std::unique_ptr<InspectorModel> model;
  IInspectorViewService* viewService;
};

// The inspector as its scene holds it.
class SceneInspector final : public scenes::ISceneInspector {
 public:
  // Stores the controller's address, so the controller has to outlive this wrapper.
  // InspectorsSystem holds controllers by unique_ptr, which keeps that address fixed when its list
  // grows.
  explicit SceneInspector(InspectorController& inspector) : inspector(&inspector) {}
  const std::string& Id() const override { return inspector->Model().StaticModel().Id(); }
  void MoveToPosition(engine::Vector3 position, engine::Quaternion rotation) override;
  void Despawn() { inspector->Despawn(); }

 private:
  InspectorController* inspector;
};

class InspectorApplicatorService final : public IInspectorApplicatorService {
 public:
  InspectorApplicatorService(scenes::IScenesSystem* scenesSystem, scenes::BonusesScenesUseCases* bonuses)
      : scenesSystem(scenesSystem), bonusesScenesUseCases(bonuses) {}
  // Lets the container build the service, while the constructor above takes the same collaborators
  // directly.
  explicit InspectorApplicatorService(engine::Injector& injector);
  void ApplyInspector(InspectorController& inspector) override;
  void RefreshBonuses(InspectorController& inspector) override;
  void UnapplyInspector(InspectorController& inspector) override;
  bool HasScene(const std::string& sceneId) const override;

 private:
  scenes::ISceneController* SceneOf(const InspectorController& inspector) const;
  // The scene's key of the inspector's kind, by its bonus now.
  void ChangeBonus(const InspectorController& inspector, const scenes::ISceneController& scene, bool add);

  scenes::IScenesSystem* scenesSystem;
  scenes::BonusesScenesUseCases* bonusesScenesUseCases;
  // The scene holds these while the inspector stands on it.
  std::map<std::string, std::unique_ptr<SceneInspector>> sceneInspectors;
};

// Assignment and removal both end in Changed with the same arguments, so what is done there cannot
// depend on which of the two happened.
class InspectorEventsEmitter final : public IInspectorEventsEmitter {
 public:
  InspectorEventsEmitter(Secondary::IUIEventsListener* ui, detectives::ScenesDetectivesUseCases* detectives,
                         scenes::IScenesSystem* scenesSystem)
      : uiEventsListener(ui), sceneDetectivesUseCases(detectives), scenesSystem(scenesSystem) {}
  explicit InspectorEventsEmitter(engine::Injector& injector);
  void OnInspectorAssigned(const InspectorController& inspector, const std::string& sceneId) override {
    Changed(inspector, sceneId);
  }
  void OnInspectorRemoved(const InspectorController& inspector, const std::string& sceneId) override {
    Changed(inspector, sceneId);
  }

 private:
  void Changed(const InspectorController& inspector, const std::string& sceneId);
  Secondary::IUIEventsListener* uiEventsListener;
  detectives::ScenesDetectivesUseCases* sceneDetectivesUseCases;
  scenes::IScenesSystem* scenesSystem;
};

class IInspectorControllerFactory {
 public:
  virtual ~IInspectorControllerFactory() = default;
  // Ownership passes to the caller; the factory keeps no list, and the controllers borrow the
  // services it was given.
  virtual std::vector<std::unique_ptr<InspectorController>> CreateAllInspectors() = 0;
};

class InspectorControllerFactory final : public IInspectorControllerFactory {
 public:
  InspectorControllerFactory(const game::models::VexmoorGameStaticModel* gameStaticModel,
                             tokens::ITokenEntitySystem* tokenEntitySystem, IInspectorApplicatorService* applicator,
                             IInspectorEventsEmitter* emitter, IInspectorViewService* viewService)
      : gameStaticModel(gameStaticModel), tokenEntitySystem(tokenEntitySystem), applicator(applicator),
        emitter(emitter), viewService(viewService) {}
  explicit InspectorControllerFactory(engine::Injector& injector);
  // One per record in section order; a record without its token entity is logged and left out.
  std::vector<std::unique_ptr<InspectorController>> CreateAllInspectors() override;

 private:
  const game::models::VexmoorGameStaticModel* gameStaticModel;
  tokens::ITokenEntitySystem* tokenEntitySystem;
  IInspectorApplicatorService* applicator;
  IInspectorEventsEmitter* emitter;
  IInspectorViewService* viewService;
};

// The scenes see this class through IInspectorsSystem, by inspector id alone. The other methods
// hand out controllers and saved data to code that knows this header.
class InspectorsSystem final : public IInspectorsSystem {
 public:
  using Filter = std::function<bool(const InspectorController&)>;
  // Just stores the pointer; no inspector exists until Initialize().
  explicit InspectorsSystem(IInspectorControllerFactory* factory) : factory(factory) {}
  explicit InspectorsSystem(engine::Injector& injector)
      : InspectorsSystem(injector.TryResolve<IInspectorControllerFactory>()) {}
  void Initialize();
  // The figures go; the scenes' bonuses are not taken back.
  void Dispose();
  // The controller stays owned by the system, so the pointer must not be deleted or kept past the
  // system's life.
  InspectorController* FindInspectorById(const std::string& id) const;
  std::vector<InspectorController*> FindInspectors(const Filter& filter) const;
  InspectorController* FindFirst(const Filter& filter) const;
  // Only the inspectors that stand on a scene.
  InspectorsSystemPersistentData GeneratePersistentData() const;
  // Records of ids no inspector has are skipped.
  void LoadPersistentData(const InspectorsSystemPersistentData& data);

  std::optional<eInspectorType> GetInspectorType(const std::string& inspectorId) override;
  void RemoveInspectorFromScene(const std::string& inspectorId) override;

 private:
  IInspectorControllerFactory* factory;
  // A list of pairs and not a map, so inspectors can keep the order in which the factory made
  // them. The unique_ptr keeps each controller at one address, which the view service's map relies
  // on.
  std::vector<std::pair<std::string, std::unique_ptr<InspectorController>>> inspectors;
};

// The scene installer: the figures are made under `_inspectorViewContainer`.
class InspectorsModuleInstaller final : public engine::Component, public engine::IInstaller {
 public:
  // Does not keep the object alive. Without it the view service can spawn no figure.
  engine::WeakRef<engine::GameObject> _inspectorViewContainer;
  void InstallBindings(engine::DiContainer& container) override;
};

using GameInspectorsService = ModuleFacade<game::IGameInspectorsService, InspectorsSystem>;

void RegisterInspectorsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::cases::inspectors

// Read and written by one copy, in InspectorsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::inspectors::InspectorPersistentData);
// Each type declared here needs its VEXMOOR_JSON_INSTANTIATE in that file. The macros stand
// outside the namespace, hence the fully qualified names.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::inspectors::InspectorsSystemPersistentData);
