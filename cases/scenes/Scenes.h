/*
 * Models a case scene where workers take slots and run timed jobs that hand out clues from the
 * scene's stock. SceneController owns the model plus two helpers, one for the jobs and one for the
 * world view, and both helpers keep a reference back to it. A worker enters through
 * ReceiveSceneElement, reports its arrival by id, and the timed job then reports progress and end
 * to the jobs helper; GetCluesToAssign makes the clue draw for a finished job. Slots, view and
 * position belong to the engine's world and are held by weak reference, since they can vanish
 * while the scene lives on. ScenesSystem owns the controllers in insertion order and lends them
 * out as plain ISceneController pointers.
 */
#pragma once
// A case scene (controller, jobs, world view and position), the services it works through
// and the registry of the scenes of the current stage.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cases/scenes/SceneModel.h"
#include "cases/scenes/SceneViews.h"
#include "zones/engine/timedjobs/TimedJobs.h"

namespace engine {
// Names suffice here, because this header uses both types just through references and pointers.
class DiContainer;
class Injector;
}  // namespace engine

namespace zentaro::vexmoor::cases::scenes {

// The services below take a scene by reference and the helpers store one, so both names must be
// known before the classes are defined.
class ISceneController;
class SceneController;

struct ScenesConstants {
  // The {0} marks where an argument goes: with "dock" the path reads Vexmoor/Bureau/Scenes/dock.
  static constexpr const char* SCENE_RESOURCES_PATH_FORMAT = "Vexmoor/Bureau/Scenes/{0}";
};

// A worker that can take a scene slot (a detective's scene element).
class ISceneElementEventsListener {
 public:
  virtual ~ISceneElementEventsListener() = default;
  // The message carries just an id, so a listener that serves several workers needs ids that
  // differ among them.
  virtual void OnArrivedAtSlot(int elementId) = 0;
};

// Order matters for a caller: the id, the slot and the listener have to be set before
// GoToSceneSlot, because the arrival is reported to that listener under that id.
class ISceneElement {
 public:
  virtual ~ISceneElement() = default;
  virtual void SetId(int id) = 0;
  virtual void SetSlot(SceneSlot* slot) = 0;
  virtual void AddListener(ISceneElementEventsListener* listener) = 0;
  virtual void RemoveListener(ISceneElementEventsListener* listener) = 0;
  // On arrival calls the listener's OnArrivedAtSlot with its id.
  virtual void GoToSceneSlot() = 0;
  virtual void DoSceneSlotAnimation() = 0;
  virtual void AssignClues(const std::vector<std::string>& clues) = 0;
  virtual void TeleportToPosition(engine::GameObject* transform) = 0;
  virtual timedjobs::ITimedJobView* GetTimedJobView() = 0;
};

// The inspector as a scene sees it.
class ISceneInspector {
 public:
  virtual ~ISceneInspector() = default;
  // UnassignInspector takes this id, whereas AssignInspector takes the object itself.
  virtual const std::string& Id() const = 0;
  virtual void MoveToPosition(engine::Vector3 position, engine::Quaternion rotation) = 0;
};

// ---- services a scene works through ----

class ISceneSettingsProvider {
 public:
  virtual ~ISceneSettingsProvider() = default;
  virtual int32_t GetClueWeight(const std::string& clueType) = 0;
  virtual int32_t GetMaxDetectivesAssignedToScene() = 0;
};

// The scene comes in as const, so a duration may depend on its clues, detectives or inspector, but
// working it out cannot change the scene through this reference.
class ISceneJobDurationService {
 public:
  virtual ~ISceneJobDurationService() = default;
  virtual float GetJobDuration(const ISceneController& scene) = 0;
};

// Handlers get the scene as a mutable reference and may change it during the event, so code that
// emits should not rely on values it read from the scene before the call.
class ISceneEventsEmitter {
 public:
  virtual ~ISceneEventsEmitter() = default;
  virtual void OnClueRevealedOnScene(ISceneController& scene, const std::vector<std::string>& clues) = 0;
  virtual void OnRemovedClue(ISceneController& scene, const std::string& clueType, int remainingClues) = 0;
};

class ISceneInfoViewModelFactory {
 public:
  virtual ~ISceneInfoViewModelFactory() = default;
  virtual std::shared_ptr<ISceneInfoViewModel> CreateModel(ISceneController& sceneController) = 0;
};

// Choosing clues leaves the stock alone, as the scene is const here; the stock is reduced in
// SceneController::GetCluesToAssign. A double hand-out of "trace" is the list {"trace", "trace"},
// not a type with a count.
class ISceneCluesService {
 public:
  virtual ~ISceneCluesService() = default;
  // The types a finished job hands out: one type, once or twice.
  virtual std::vector<std::string> CalculateCluesToGive(const ISceneController& scene) = 0;
};

class IScenePositionsService {
 public:
  virtual ~IScenePositionsService() = default;
  virtual IScenePositions* GetScenePositions() = 0;
};

// ---- the scene ----

class ISceneController {
 public:
  virtual ~ISceneController() = default;
  virtual ISceneView* View() const = 0;
  virtual engine::GameObject* Position() const = 0;
  // Read access for users of the interface; writing to the model goes through
  // SceneController::MutableModel, which the interface does not offer.
  virtual const ISceneModel& Model() const = 0;
  virtual ISceneInspector* Inspector() const = 0;
  virtual bool CanReceiveSceneElement() const = 0;
  virtual void ReceiveSceneElement(ISceneElement& element) = 0;
  virtual engine::GameObject* GetEntryPoint() const = 0;
  virtual void AddClue(const std::string& type, int32_t quantity) = 0;
  virtual std::vector<std::string> GetClueTypes() const = 0;
  virtual float GetProbabilityClueType(const std::string& type) const = 0;
  virtual int32_t MaxDetectivesAssignables() const = 0;
  virtual int32_t AssignedDetectivesCount() const = 0;
  virtual bool HasRoomForDetective() const = 0;
  virtual bool AssignDetective(int32_t detectiveId) = 0;
  virtual void UnassignDetective(int32_t detectiveId) = 0;
  virtual void AssignInspector(ISceneInspector* inspector) = 0;
  virtual void UnassignInspector(const std::string& inspectorId) = 0;
  virtual bool HasInspectorAssigned() const = 0;
  virtual void FinishAllJobs() = 0;
};

// The scene's timed jobs: one per worker from its reception to the end of its job.
class SceneJobsSubController final : public timedjobs::ITimedJobEventsListener, public ISceneElementEventsListener {
 public:
  explicit SceneJobsSubController(SceneController& sceneController) : sceneController(sceneController) {}
  void Inject(engine::Injector& injector);
  // Replaces both services together. They are null until they are injected, and this object does
  // not own them.
  void InjectDependencies(timedjobs::ITimedJobsSystem* jobs, ISceneEventsEmitter* emitter) {
    timedJobsSystem = jobs;
    eventsEmitter = emitter;
  }

  void ReceiveSceneElement(ISceneElement& element, SceneSlot& slot);
  void OnArrivedAtSlot(int elementId) override;
  void OnJobStarted(timedjobs::TimedJobController&) override {}
  void OnJobProgress(timedjobs::TimedJobController& job) override;
  void OnJobFinished(timedjobs::TimedJobController& job) override;
  void FinishAllJobs();
  // Drops the job records and does nothing more: no clues are drawn, no worker is called and the
  // timed jobs system is not told. The workers themselves are not deleted, since a Job merely
  // points at them.
  void Dispose() { jobs.clear(); }

  struct Job {
    int id = 0;
    // Borrowed, so the worker has to outlive its job record.
    ISceneElement* element = nullptr;
    // The slot lies on the view, which may be destroyed while the job runs.
    engine::WeakRef<SceneSlot> slot;
  };
  // This is the live list, not a copy. Receiving a worker or ending a job changes it, so do
  // neither while looping over it.
  const std::vector<Job>& Jobs() const { return jobs; }

 private:
  // Jobs are stored by value in a vector, so a Job pointer may dangle once a job is added or
  // removed; look it up again after either.
  Job* FindJob(int id);
  void RemoveJob(int id);

  timedjobs::ITimedJobsSystem* timedJobsSystem = nullptr;
  ISceneEventsEmitter* eventsEmitter = nullptr;
  // The scene owns this object through sceneJobsController, so the reference holds for as long as
  // this object lives there.
  SceneController& sceneController;
  // In the order the workers were received.
  std::vector<Job> jobs;
};

// The scene's place in the bureau and its world view.
class SceneVisualSubController {
 public:
  SceneVisualSubController(SceneController& sceneController, ISceneInfoViewModelFactory* factory)
      : sceneController(sceneController), sceneInfoViewModelFactory(factory) {}

  // This and View read weak references to objects owned elsewhere. Either can be null, before
  // binding or spawning as well as after the object is gone, so fetch and check the result at the
  // point of use.
  engine::GameObject* ScenePosition() const { return scenePosition.Get(); }
  SceneView* View() const { return sceneView.Get(); }
  void BindPosition(engine::GameObject* transform) { scenePosition = transform; }
  void SpawnView(const std::string& sceneId);
  void DespawnView();
  void Dispose() { DespawnView(); }
  // A free slot at a random index; null without a view or a free slot.
  SceneSlot* GetFreeSceneSlot(engine::IRandom& random) const;
  engine::GameObject* GetEntryPoint() const;
  std::string GetVisualPath() const;

 private:
  SceneController& sceneController;
  ISceneInfoViewModelFactory* sceneInfoViewModelFactory;
  engine::WeakRef<engine::GameObject> scenePosition;
  engine::WeakRef<SceneView> sceneView;
};

class SceneController final : public ISceneController {
 public:
  static constexpr const char* DEFAULT_CLUE = "trace";

  // Takes over the model, which must not be null: Model, AssignedDetectivesCount and the
  // persistence calls dereference it without a check.
  explicit SceneController(std::unique_ptr<SceneModel> model) : model(std::move(model)) {}
  ~SceneController() override;

  // The services are kept as plain pointers that start out null, so they must outlive the scene.
  // The random source comes last and may be left out, in which case null is passed.
  void InjectDependencies(ISceneSettingsProvider* settingsProvider, engine::DiContainer* container,
                          ISceneJobDurationService* jobDurationService, ISceneEventsEmitter* eventsEmitter,
                          ISceneInfoViewModelFactory* sceneInfoViewModelFactory, ISceneCluesService* cluesService,
                          engine::IRandom* random = nullptr);
  void Inject(engine::Injector& injector);
  void Initialize();
  void Dispose();

  // ---- ISceneController ----
  ISceneView* View() const override;
  engine::GameObject* Position() const override;
  const ISceneModel& Model() const override { return *model; }
  ISceneInspector* Inspector() const override { return inspector; }
  bool CanReceiveSceneElement() const override;
  void ReceiveSceneElement(ISceneElement& element) override;
  engine::GameObject* GetEntryPoint() const override;
  void AddClue(const std::string& type, int32_t quantity) override;
  std::vector<std::string> GetClueTypes() const override;
  float GetProbabilityClueType(const std::string& type) const override;
  int32_t MaxDetectivesAssignables() const override;
  int32_t AssignedDetectivesCount() const override { return model->AssignedDetectivesCount(); }
  // Strictly less than: 2 assigned of 3 leaves room, 3 of 3 does not. If the maximum drops below
  // the number already assigned, say 3 of 2, the answer is simply false and nobody is removed.
  bool HasRoomForDetective() const override { return AssignedDetectivesCount() < MaxDetectivesAssignables(); }
  bool AssignDetective(int32_t detectiveId) override;
  void UnassignDetective(int32_t detectiveId) override;
  void AssignInspector(ISceneInspector* sceneInspector) override;
  void UnassignInspector(const std::string& inspectorId) override;
  bool HasInspectorAssigned() const override { return inspector != nullptr; }
  void FinishAllJobs() override;

  void SpawnInWorld();
  void DespawnInWorld();
  void BindPosition(engine::GameObject* transform);
  void RefreshView();
  // The clue draw of a finished job, the stock update, the removed-clue event, the panel.
  std::vector<std::string> GetCluesToAssign();
  float GetJobDuration() const;

  // The record comes from the model alone; this class adds nothing about its inspector pointer,
  // running jobs or view.
  ScenePersistentData GeneratePersistentData() const { return model->GeneratePersistentData(); }
  // Changes the model and leaves the view as it is; RefreshView is a separate call.
  void LoadPersistentData(const ScenePersistentData& record) { model->LoadPersistentData(record); }

  // Writes made through this reference go straight to the model, so neither the events emitter nor
  // the view hears of them from here.
  SceneModel& MutableModel() { return *model; }
  ISceneEventsEmitter* EventsEmitter() const { return eventsEmitter; }
  // Like Visual, this lends out a part the scene owns and gives null while that part has not been
  // created.
  SceneJobsSubController* Jobs() const { return sceneJobsController.get(); }
  SceneVisualSubController* Visual() const { return visualSubController.get(); }

 private:
  ISceneSettingsProvider* settingsProvider = nullptr;
  engine::DiContainer* container = nullptr;
  ISceneJobDurationService* jobDurationService = nullptr;
  ISceneEventsEmitter* eventsEmitter = nullptr;
  ISceneInfoViewModelFactory* sceneInfoViewModelFactory = nullptr;
  ISceneCluesService* cluesService = nullptr;
  engine::IRandom* random = nullptr;
  std::unique_ptr<SceneModel> model;
  // Not owned, and one at most. Null means nobody is assigned, which is what HasInspectorAssigned
  // tests, so an inspector must be unassigned before it is destroyed.
  ISceneInspector* inspector = nullptr;
  // Members are destroyed in reverse order of declaration: the jobs go first, then the visual
  // part, then the model. Keep both helpers below the model so that it outlives them.
  std::unique_ptr<SceneVisualSubController> visualSubController;
  std::unique_ptr<SceneJobsSubController> sceneJobsController;
};

// ---- the registry ----

class ISceneControllerFactory {
 public:
  // Both ways of making a scene hand over ownership; ScenesSystem passes the result into its
  // dictionary and lends out plain pointers from then on.
  virtual ~ISceneControllerFactory() = default;
  virtual std::unique_ptr<SceneController> CreateScene(const std::string& staticId) = 0;
  virtual std::unique_ptr<SceneController> CreateSceneFromPersisntence(const ScenePersistentData& record) = 0;
};

using SceneFilter = std::function<bool(const ISceneController&)>;

class IScenesSystem {
 public:
  virtual ~IScenesSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual ScenesSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistendData(const ScenesSystemPersistentData& data) = 0;
  virtual ISceneController* CreateScene(const std::string& staticId) = 0;
  virtual void UpdatePositions() = 0;
  virtual void SpawnSceneById(const std::string& sceneId) = 0;
  virtual void RemoveScene(const std::string& sceneId) = 0;
  virtual void DespawnSceneById(const std::string& sceneId) = 0;
  virtual ISceneController* Find(const std::string& sceneId) = 0;
  // The filter sees scenes as const, while the pointers returned allow changes. They are borrowed
  // and hold just as long as the registry keeps the scene.
  virtual std::vector<ISceneController*> FindScenes(const SceneFilter& filter) = 0;
  virtual ISceneController* FindFirst(const SceneFilter& filter) = 0;
};

class ScenesSystem final : public IScenesSystem {
 public:
  // The factory is a reference, so it must exist and outlive this object. The positions service is
  // a pointer and may be null.
  ScenesSystem(ISceneControllerFactory& sceneControllerFactory, IScenePositionsService* sceneViewService)
      : sceneControllerFactory(sceneControllerFactory), sceneViewService(sceneViewService) {}
  explicit ScenesSystem(engine::Injector& injector);

  // Creates the dictionary that scenes are stored in, so it comes before loading or creating any.
  void Initialize() override;
  void Dispose() override;
  ScenesSystemPersistentData GeneratePersistentData() override;
  // A saved scene whose static id is gone is skipped; one whose id is already held is logged
  // and the held scene kept.
  void LoadPersistendData(const ScenesSystemPersistentData& data) override;
  ISceneController* CreateScene(const std::string& staticId) override;
  void UpdatePositions() override;
  void SpawnSceneById(const std::string& sceneId) override;
  void RemoveScene(const std::string& sceneId) override;
  void DespawnSceneById(const std::string& sceneId) override;
  ISceneController* Find(const std::string& sceneId) override;
  std::vector<ISceneController*> FindScenes(const SceneFilter& filter) override;
  ISceneController* FindFirst(const SceneFilter& filter) override;

  // The positions component known since the last UpdatePositions; null before.
  IScenePositions* Positions() const;
  bool IsScenePositionOccupied(size_t index) const;

 private:
  // Gives the concrete type, needed for calls that ISceneController lacks, such as SpawnInWorld
  // and BindPosition.
  SceneController* FindController(const std::string& sceneId);
  // Takes ownership and returns a borrowed pointer to the same scene, the form in which
  // CreateScene hands it out.
  ISceneController* Add(std::unique_ptr<SceneController> scene);

  ISceneControllerFactory& sceneControllerFactory;
  IScenePositionsService* sceneViewService;
  // Insertion order; null until Initialize.
  std::unique_ptr<core::OrderedDictionary<std::string, std::unique_ptr<SceneController>>> scenes;
  // A positions component of a scene is held weakly: the city scene may be unloaded.
  IScenePositions* scenePositions = nullptr;
  // The plain interface pointer above cannot tell when its object is gone; this weak reference is
  // what can.
  engine::WeakRef<ScenePositions> scenePositionsComponent;
};

}  // namespace zentaro::vexmoor::cases::scenes
