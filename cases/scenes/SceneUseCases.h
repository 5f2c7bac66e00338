/*
 * Declares thin classes that hold borrowed pointers to the systems they join and keep little state
 * of their own. Most can be built in two ways, from explicit pointers or from an injector whose
 * lookups may give null, and the methods check for null instead of the constructors. Case code
 * gets its scenes from the factory, which returns owned wrappers around scenes the registry still
 * owns. The script commands share a base that picks the scene, and each adds the one service it
 * drives.
 */
#pragma once
// What spans modules around a scene: detectives on and off scenes, the case's view of a
// scene, opening a tapped scene's menu, and the script commands that show the first scene.
#include <memory>
#include <optional>
#include <string>

#include "cases/Secondary.h"
#include "cases/cases/Cases.h"
#include "kernel/txtcommands/TxtCommandBase.h"
#include "cases/detectives/Detectives.h"
#include "cases/inspectors/InspectorsSecondary.h"
#include "cases/scenes/Scenes.h"
#include "game/root/Select.h"
#include "platform/di/DiContainer.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/zone/Zone.h"

namespace zentaro::vexmoor::cases::scenes {

// Keeps the two records of an assignment in step: the scene's list of detective ids and the
// detective's scene id. Changing only one of them elsewhere would make the searches here disagree
// with the scene.
class AssignDetectiveToSceneUseCases {
 public:
  // Either pointer may be null; the public methods then do nothing or return false.
  AssignDetectiveToSceneUseCases(IScenesSystem* scenesSystem, detectives::IDetectivesSystem* detectivesSystem)
      : scenesSystem(scenesSystem), detectivesSystem(detectivesSystem) {}
  explicit AssignDetectiveToSceneUseCases(engine::Injector& injector)
      : AssignDetectiveToSceneUseCases(injector.TryResolve<IScenesSystem>(),
                                       injector.TryResolve<detectives::IDetectivesSystem>()) {}

  // The most recently created free detective goes to the scene.
  bool AssignAvailableDetective(const std::string& sceneId);
  // The most recently created detective of the scene leaves it.
  bool UnassignDetective(const std::string& sceneId);
  // Free detectives spread over the scenes in turn; a full scene is not retried.
  void AssignFreeDetectivesToScenes();

 private:
  // Returns false, with nothing changed, when the scene has no room. Callers pass a detective who
  // has no scene, as this does not check for an earlier assignment.
  bool TryAssignDetectiveToScene(detectives::IDetectiveController& detective, ISceneController& scene);
  // Static so that it can be passed by address as the filter of the detective searches.
  static bool DetectiveReadyToAssignScene(const detectives::IDetectiveController& detective) {
    return !detective.HasSceneAssigned();
  }

  IScenesSystem* scenesSystem;
  detectives::IDetectivesSystem* detectivesSystem;
};

// Turns a click on a scene into opening its info menu. Only the scene's id is handed over, so the
// menu does not receive a pointer to the scene from here.
class SelectSceneUseCases {
 public:
  explicit SelectSceneUseCases(Secondary::IInfoSceneMenuController* uiSystem) : uiSystem(uiSystem) {}
  explicit SelectSceneUseCases(engine::Injector& injector)
      : SelectSceneUseCases(injector.TryResolve<Secondary::IInfoSceneMenuController>()) {}
  // Without a menu controller the click is ignored.
  void OnSceneClicked(const ISceneController& sceneController) {
    if (uiSystem) uiSystem->Show(sceneController.Model().Id());
  }

 private:
  Secondary::IInfoSceneMenuController* uiSystem;
};

// Routes a tapped object of the bureau: a zone's view to the zones' click handling, else a
// scene's view to the scene menu. The view is looked for on the hit object itself.
class VexmoorSelectServiceEventsListener final : public game::ISelectServiceEventsListener {
 public:
  // Pointers given here are used as they are. No injector is stored, so one passed as null stays
  // null.
  VexmoorSelectServiceEventsListener(zentaro::zones::IZonesEventsListenerProxy* zonesListenerProxy,
                                     zentaro::zones::IZonesSystem* zonesSystem, IScenesSystem* scenesSystem,
                                     SelectSceneUseCases* selectSceneUseCase)
      : zonesListenerProxy(zonesListenerProxy), zonesSystem(zonesSystem), scenesSystem(scenesSystem),
        selectSceneUseCase(selectSceneUseCase) {}
  // Looks nothing up yet; the lookups wait for the first tap.
  explicit VexmoorSelectServiceEventsListener(engine::Injector& injector);
  void OnSceneObjectSelected(engine::GameObject& sceneObject) override;

 private:
  // Called at the start of each tap. It does nothing when the listener was built from pointers.
  void Resolve();
  zentaro::zones::IZonesEventsListenerProxy* zonesListenerProxy;
  zentaro::zones::IZonesSystem* zonesSystem;
  IScenesSystem* scenesSystem;
  SelectSceneUseCases* selectSceneUseCase;
  // Held by value, and empty when the pointers were given directly.
  std::optional<engine::Injector> injector;
};

// Makes the listener above the one that the select service interface resolves to.
class VexmoorSelectModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Lets a case hold on to a scene without owning it. Calls look the scene up by id, so a wrapper
// that outlives its scene turns them into no-ops instead of following a stale pointer.
class CaseSceneWrapper final : public cases::ICaseScene {
 public:
  // The scene must be alive here because its id is read and copied at once.
  CaseSceneWrapper(IScenesSystem* scenes, detectives::IDetectivesSystem* detectives,
                   inspectors::IInspectorsSystem* inspectors, ISceneController& scene)
      : scenesSystem(scenes), detectivesSystem(detectives), inspectorsSystem(inspectors), sceneController(&scene),
        id(scene.Model().Id()) {}

  // Answers from the copy, so it still works after the scene has been destroyed.
  std::string Id() const override { return id; }
  void AddClue(const std::string& clueType, int32_t amount) override;
  void Show() override;
  void Destroy() override;
  void UnassignDetectives() override;
  void UnassignInspector() override;

 private:
  // Null once the scene has left the registry.
  ISceneController* Scene() const { return scenesSystem ? scenesSystem->Find(id) : sceneController; }

  IScenesSystem* scenesSystem;
  detectives::IDetectivesSystem* detectivesSystem;
  inspectors::IInspectorsSystem* inspectorsSystem;
  // Used only when there is no registry to ask; the scene must then outlive the wrapper.
  ISceneController* sceneController;
  std::string id;
};

// Creates a new scene by static id or wraps a registered one by its own id. Both ways end in Wrap
// and give null when there is no scene.
class StageSceneWrapperFactory final : public cases::ICaseSceneFactory {
 public:
  StageSceneWrapperFactory(IScenesSystem* scenes, detectives::IDetectivesSystem* detectives,
                           inspectors::IInspectorsSystem* inspectors)
      : scenesSystem(scenes), detectivesSystem(detectives), inspectorsSystem(inspectors) {}
  explicit StageSceneWrapperFactory(engine::Injector& injector)
      : StageSceneWrapperFactory(injector.TryResolve<IScenesSystem>(),
                                 injector.TryResolve<detectives::IDetectivesSystem>(),
                                 injector.TryResolve<inspectors::IInspectorsSystem>()) {}
  // Registers a new scene on success, so each successful call adds one; the method below only
  // looks up.
  std::unique_ptr<cases::ICaseScene> CreateCaseSceneByStaticId(const std::string& sceneStaticId) override;
  std::unique_ptr<cases::ICaseScene> CreateCaseSceneById(const std::string& id) override;

 private:
  // The caller owns the wrapper, not the scene. Destroying the wrapper leaves the scene
  // registered.
  std::unique_ptr<cases::ICaseScene> Wrap(ISceneController* scene);

  IScenesSystem* scenesSystem;
  detectives::IDetectivesSystem* detectivesSystem;
  inspectors::IInspectorsSystem* inspectorsSystem;
};

// ---- script commands ----

class SceneTxtCommandBase : public txtcommands::TxtCommandBase {
 public:
  explicit SceneTxtCommandBase(IScenesSystem* scenesSystem) : scenesSystem(scenesSystem) {}

 protected:
  // The filter accepts any scene, so this gives the first in registry order, or null when there is
  // none. It is asked anew at each call, so a command acts on whichever scene is first when it
  // runs.
  ISceneController* GetFirstSceneController() const {
    return scenesSystem ? scenesSystem->FindFirst([](const ISceneController&) { return true; }) : nullptr;
  }
  IScenesSystem* scenesSystem;
};

// "SCENE_CAMERA_CENTER": the camera centres on the first scene's view, then 1.6 s pass.
class SceneCameraCenterTxtCommand final : public SceneTxtCommandBase {
 public:
  // In seconds. It is passed to the camera, and the command then waits 0.1 longer so that the
  // script goes on after that span has passed.
  static constexpr float LOCK_DURATION = 1.5f;
  SceneCameraCenterTxtCommand(IScenesSystem* scenes, Secondary::ICameraService* camera)
      : SceneTxtCommandBase(scenes), cameraService(camera) {}
  explicit SceneCameraCenterTxtCommand(engine::Injector& injector)
      : SceneCameraCenterTxtCommand(injector.TryResolve<IScenesSystem>(), injector.TryResolve<Secondary::ICameraService>()) {}
  engine::Routine Process() override;
  // Null when there is no scene or the first one has no view.
  engine::GameObject* GetSceneLockElement() const;

 private:
  Secondary::ICameraService* cameraService;
};

// "SCENE_FILTER": taps reach only the first scene's view object.
class SceneFilterTxtCommand final : public SceneTxtCommandBase {
 public:
  SceneFilterTxtCommand(IScenesSystem* scenes, Secondary::ISelectService* select)
      : SceneTxtCommandBase(scenes), selectService(select) {}
  explicit SceneFilterTxtCommand(engine::Injector& injector)
      : SceneFilterTxtCommand(injector.TryResolve<IScenesSystem>(), injector.TryResolve<Secondary::ISelectService>()) {}
  engine::Routine Process() override;
  // The name of the view object, or an empty string when no view is spawned.
  std::string GetSceneFilterName() const;

 private:
  Secondary::ISelectService* selectService;
};

// "SCENE_POINT": the pointing hand over the first scene's position.
class ScenePointTxtCommand final : public SceneTxtCommandBase {
 public:
  ScenePointTxtCommand(IScenesSystem* scenes, Secondary::IWorldPointerService* pointer)
      : SceneTxtCommandBase(scenes), worldPointerService(pointer) {}
  explicit ScenePointTxtCommand(engine::Injector& injector)
      : ScenePointTxtCommand(injector.TryResolve<IScenesSystem>(), injector.TryResolve<Secondary::IWorldPointerService>()) {}
  engine::Routine Process() override;
  // Empty when the first scene has no place yet, which keeps a missing place apart from one at the
  // origin.
  std::optional<engine::Vector3> GetScenePointerPos() const;

 private:
  Secondary::IWorldPointerService* worldPointerService;
};

}  // namespace zentaro::vexmoor::cases::scenes
