/*
 * Declares the detectives' interfaces, their implementations and the records they are saved in.
 * IDetectivesSystem hands out controllers; a controller pairs an IDetectivePerson, which stands
 * and walks in the world, with a DetectiveModel, which holds the office, the scene and the carried
 * clues. Ownership runs down that chain by unique_ptr, while services are plain pointers that must
 * outlive their users. The registry exists between Initialize and Dispose. Restoring takes two
 * steps through DetectivesPersistenceSystem: LoadPersistentData, then PostLoad.
 */
#pragma once
// Detectives: the registry by person id, the detective person with its carried clues, its
// walking speed, the events reported to the UI and the module's save record.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "cases/detectives/DetectiveAlerts.h"
#include "cases/common/ModuleFacade.h"
#include "game/root/GameServices.h"
#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::cases::scenes {
// Pointers to these are enough here, so the .cpp includes their headers and defines the Injector
// constructors that resolve them.
class IScenesSystem;
class BonusesScenesUseCases;
class AssignDetectiveToSceneUseCases;
}  // namespace zentaro::vexmoor::cases::scenes

namespace zentaro::vexmoor::cases::detectives {

// Strings shared with the person's state machine, so both sides must spell them alike.
// DetectiveController sends the two scene events and sets the global string.
struct DetectiveConstants {
  static constexpr const char* UNASSIGNED_SCENE = "UNASSIGNED_SCENE";
  static constexpr const char* ASSIGNED_SCENE = "ASSIGNED_SCENE";
  static constexpr const char* GO_ANOTHER_LAB = "GO_ANOTHER_LAB";
  static constexpr const char* DELIVER_CLUES = "DELIVER_CLUES";
  static constexpr const char* SCENE_PROCESSED = "SCENE_PROCESSED";
  static constexpr const char* GO_IDLE = "GO_IDLE";
  // The variable holds the id of the detective's office.
  static constexpr const char* ZONE_GLOBAL_STRING = "ZoneId";
  static constexpr const char* IDLE_TRIGGER = "Idle";
};

// A clue counts as pending while IsReadyToDeliver is false. DetectiveController::ProccessAllClues
// calls Process on ready clues too, so an implementation has to accept that.
class IDetectiveClue {
 public:
  virtual ~IDetectiveClue() = default;
  virtual std::string Type() const = 0;
  virtual std::string Id() const = 0;
  virtual bool IsReadyToDeliver() const = 0;
  virtual void Process() = 0;
};

// Saves keep clue ids alone, so loading depends on this factory to rebuild the clues. The caller
// owns what it returns.
class IDetectiveClueFactory {
 public:
  virtual ~IDetectiveClueFactory() = default;
  virtual std::unique_ptr<IDetectiveClue> CreateDetectiveClue(const std::string& clueType) = 0;
  // The clues of those ids the clue registry knows, in order; unknown ids are left out.
  virtual std::vector<std::unique_ptr<IDetectiveClue>> CreateDetectiveClueFromPersistence(
      const std::vector<std::string>& clueIds) = 0;
};

class DetectiveController;

// The person behind a detective, made by the people module: its machine, its walk, its view.
class IDetectivePerson {
 public:
  virtual ~IDetectivePerson() = default;
  // Read in DetectiveController's constructor and used as the registry key, so it must be set on
  // creation, unique among detectives and unchanging.
  virtual int32_t PersonId() const = 0;
  virtual void SpawnInWorld() = 0;
  virtual zones::Secondary::INavigation* Navigation() = 0;
  // Null before the person is spawned.
  virtual zones::Secondary::IFsm* Fsm() = 0;
  // Receives the full speed, base and bonus together, not a change to it.
  virtual void ApplyNewSpeed(float speed) = 0;
  virtual void Tick(float) {}
  // The controller that owns this person from now on.
  virtual void BindDetective(DetectiveController&) {}
  // The game person, for the commands that move it; null when there is none.
  virtual people::VexmoorPeopleController* GamePerson() { return nullptr; }
  // Its view's object; null while it has none.
  virtual engine::GameObject* ViewObject() { return nullptr; }
};

class IDetectivePeopleGenerator {
 public:
  virtual ~IDetectivePeopleGenerator() = default;
  // A new person of the people template; null when none can be made.
  virtual std::unique_ptr<IDetectivePerson> CreatePeople(const std::string& templateId) = 0;
};

// ---- saved records, "detectives" of the save document ----

struct DetectivesPersistentData {
  // Absent when no scene is assigned; LoadData turns that back into the model's empty string.
  std::optional<std::string> associatedScene;
  std::string associatedOffice;
  // Ids in carried order. The order matters because GetCluesType looks at the first clue.
  std::vector<std::string> clues;
  template <class M>
  static void Describe(M& m) {
    // The names are the keys in the save document, so renaming one cuts off the values in existing
    // saves.
    m.Field("associatedScene", &DetectivesPersistentData::associatedScene);
    m.Field("associatedOffice", &DetectivesPersistentData::associatedOffice);
    m.Field("clues", &DetectivesPersistentData::clues);
  }
};

struct DetectivesSystemPersistentData {
  // Position matters: on load the nth record goes to the nth detective, as no person id is stored.
  std::vector<DetectivesPersistentData> detectives;
  template <class M>
  static void Describe(M& m) {
    m.Field("detectives", &DetectivesSystemPersistentData::detectives);
  }
};

class IDetectiveModel {
 public:
  virtual ~IDetectiveModel() = default;
  virtual const std::string& OfficeId() const = 0;
  virtual const std::string& SceneId() const = 0;
  virtual int32_t DetectiveId() const = 0;
  virtual const std::vector<std::unique_ptr<IDetectiveClue>>& Clues() const = 0;
  // Empty when none is carried.
  virtual std::optional<std::string> GetCluesType() const = 0;
};

// Holds one detective's state without side effects: nothing here tells the machine, the alert or
// the UI. DetectiveController's methods do that around these setters. An empty scene or office id
// stands for none.
class DetectiveModel final : public IDetectiveModel {
 public:
  explicit DetectiveModel(int32_t detectiveId) : _detectiveId(detectiveId) {}
  const std::string& OfficeId() const override { return _officeId; }
  const std::string& SceneId() const override { return _sceneId; }
  int32_t DetectiveId() const override { return _detectiveId; }
  const std::vector<std::unique_ptr<IDetectiveClue>>& Clues() const override { return _clues; }
  std::optional<std::string> GetCluesType() const override;

  // An empty id is ignored rather than clearing the scene; UnassignScene is the way to clear it.
  void AssignScene(const std::string& id) {
    if (!id.empty()) _sceneId = id;
  }
  void AssignOffice(const std::string& id) {
    if (!id.empty()) _officeId = id;
  }
  void UnassignScene() { _sceneId.clear(); }
  void DeassignOffice() { _officeId.clear(); }
  // Must not be given null, because the scans dereference each entry. DetectiveController::AddClue
  // filters nulls before calling.
  void AddClue(std::unique_ptr<IDetectiveClue> clue) { _clues.push_back(std::move(clue)); }
  void RemoveClue(const std::string& id);
  void ClearClues() { _clues.clear(); }
  IDetectiveClue* GetFirstPendingClue() const;
  std::vector<IDetectiveClue*> GetPendingCluesOfType(const std::string& type) const;
  // Counts ready and pending clues alike.
  int32_t GetCluesAmount() const { return static_cast<int32_t>(_clues.size()); }
  void LoadData(const DetectivesPersistentData& record, IDetectiveClueFactory& factory);

 private:
  // Oldest first. Raw clue pointers handed out by the model point at objects owned here and end
  // with RemoveClue or ClearClues.
  std::vector<std::unique_ptr<IDetectiveClue>> _clues;
  std::string _sceneId;
  // The person's id, fixed for the model's life and equal to the registry key.
  int32_t _detectiveId;
  std::string _officeId;
};

class IDetectiveController;

// A scene or lab element of one visit, which the place it visits may still hold.
class IVisitElement {
 public:
  virtual ~IVisitElement() = default;
  // While true, some place still keeps a raw pointer to the element, so it must not be destroyed.
  // Once false, the next AdoptElement deletes it.
  virtual bool IsHeld() const = 0;
  // A lab worker handed the detective's clues back: the lab is done with its element.
  virtual void OnCluesHandedBack() {}
};

class IDetectiveSpeedService {
 public:
  virtual ~IDetectiveSpeedService() = default;
  virtual float CalculateDetectiveSpeed(const IDetectiveController& detective) = 0;
};

class IDetectiveEventsEmitter {
 public:
  virtual ~IDetectiveEventsEmitter() = default;
  virtual void OnDetectiveCreated(const IDetectiveController& detective) = 0;
  virtual void OnDetectiveAssigned(const IDetectiveController& detective, const std::string& sceneId) = 0;
  // Given the scene that was left, because by then the model's own scene id is empty.
  virtual void OnDetectiveUnassigned(const IDetectiveController& detective, const std::string& sceneId) = 0;
};

// Extends the interface of the same name in zones::Secondary with what scenes and clues need, so
// one object serves both modules.
class IDetectiveController : public zones::Secondary::IDetectiveController {
 public:
  virtual const DetectiveModel& GetDetectiveModel() const = 0;
  virtual int32_t CluesCount() const = 0;
  virtual void AssignScene(const std::string& sceneId) = 0;
  virtual void UnassignScene() = 0;
  virtual void ProccessAllClues() = 0;
  virtual bool HasSceneAssigned() const = 0;
  virtual bool HasPendingClues() const = 0;
  virtual void RefreshSpeed() = 0;
};

// Ties model, person, alert and events together for one detective. Alert calls do nothing without
// a service or an alert, and machine events are dropped while Fsm() is null, as it is before the
// spawn.
class DetectiveController final : public IDetectiveController {
 public:
  // The person must not be null, since its id seeds the model. The other pointers may be null and
  // are not owned.
  DetectiveController(std::unique_ptr<IDetectivePerson> person, IDetectiveClueFactory* clueFactory,
                      IDetectiveSpeedService* speedService, IDetectiveEventsEmitter* emitter,
                      IAlertsService* alertsService = nullptr);
  ~DetectiveController() override;

  // The office's side.
  void AssignOffice(const std::string& officeId) override;
  void SpawnInWorld() override;
  zones::Secondary::INavigation* Navigation() override { return person->Navigation(); }
  zones::Secondary::IFsm* Fsm() override { return person->Fsm(); }

  const DetectiveModel& GetDetectiveModel() const override { return *model; }
  // Changes made through this bypass the machine events, the emitter and the alert refresh.
  // Loading uses it to reset a detective quietly.
  DetectiveModel& MutableModel() { return *model; }
  int32_t CluesCount() const override { return model->GetCluesAmount(); }
  void AssignScene(const std::string& sceneId) override;
  void UnassignScene() override;
  // Each clue added refreshes the alert's icon and count.
  void AddClue(std::unique_ptr<IDetectiveClue> clue);
  void ClearClues() { model->ClearClues(); }
  void ProccessAllClues() override;
  bool HasSceneAssigned() const override { return !model->SceneId().empty(); }
  bool HasPendingClues() const override { return model->GetFirstPendingClue() != nullptr; }
  void RefreshSpeed() override;
  void Tick(float deltaTime) { person->Tick(deltaTime); }
  IDetectivePerson& Person() const { return *person; }
  people::VexmoorPeopleController* GamePerson() const { return person->GamePerson(); }
  engine::GameObject* ViewObject() const { return person->ViewObject(); }

  // The clue alert over the detective (null without an alerts service).
  IDetectiveAlert* CreateAlert();
  IDetectiveAlert* Alert() const;
  void ShowClueAlert();
  void RefreshAlertClues();
  void RemoveAlert();
  // Hides the alert, flying toward the point when there is one.
  void HideAlert(std::optional<engine::Vector3> towards);
  void MoveAlertAndFollow(people::VexmoorPeopleController* other);
  void StopFollowing();

  // The scene and lab elements of its visits: a scene job, a lab queue and a workstation hold
  // them by pointer, so the detective keeps each one for as long as it is held.
  template <class T>
  T* AdoptElement(std::unique_ptr<T> element) {
    // Released elements are swept on adoption, before the new one is stored, because the new one
    // may not be held yet and would be deleted at once. With A held and B released, adopting C
    // leaves A and C.
    std::erase_if(_elements, [](const std::unique_ptr<IVisitElement>& e) { return !e->IsHeld(); });
    T* held = element.get();
    _elements.push_back(std::move(element));
    return held;
  }
  size_t ElementsKept() const { return _elements.size(); }
  void OnCluesHandedBack() {
    // An element must not make the detective adopt another during this call, since that changes
    // the vector being walked.
    for (auto& element : _elements) element->OnCluesHandedBack();
  }

  DetectivesPersistentData GeneratePersistentData() const;
  void LoadPersistentData(const DetectivesPersistentData& record);

 private:
  // Declared before model because members are built in declaration order and the model's
  // initialiser reads the person's id.
  std::unique_ptr<IDetectivePerson> person;
  std::unique_ptr<DetectiveModel> model;
  IDetectiveClueFactory* _detectiveClueFactory;
  IDetectiveSpeedService* _speedService;
  IDetectiveEventsEmitter* _emitter;
  IAlertsService* _alertsService;
  // Entries no longer held may linger until the next AdoptElement, and ElementsKept counts them
  // until then.
  std::vector<std::unique_ptr<IVisitElement>> _elements;
};

using DetectiveFilter = std::function<bool(const IDetectiveController&)>;

class IDetectivesSystem : public zones::Secondary::IDetectivesSystem {
 public:
  virtual std::vector<IDetectiveController*> Detectives() const = 0;
  // Must come before CreateDetective, which returns null while there is no registry.
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  IDetectiveController* CreateDetective() override = 0;
  virtual IDetectiveController* FindDetectiveById(int32_t id) const = 0;
  // An empty filter matches every detective. The pointers are borrowed and end with Dispose.
  virtual std::vector<IDetectiveController*> FindDetectives(const DetectiveFilter& filter) const = 0;
  // The LAST match in creation order.
  virtual IDetectiveController* FindFirst(const DetectiveFilter& filter) const = 0;
  virtual DetectivesSystemPersistentData GeneratePersistentData() const = 0;
  virtual void LoadPersistentData(const DetectivesSystemPersistentData& record) = 0;
};

class DetectivesSystem final : public IDetectivesSystem {
 public:
  static constexpr const char* DETECTIVE_CREATION_ID = "DETECTIVE";

  DetectivesSystem(IDetectivePeopleGenerator* peopleGenerator, IDetectiveClueFactory* clueFactory,
                   IDetectiveSpeedService* speedService, IDetectiveEventsEmitter* emitter,
                   IAlertsService* alertsService = nullptr)
      : _peopleGeneratorSystem(peopleGenerator), _detectiveClueFactory(clueFactory), _speedService(speedService),
        _emitter(emitter), _alertsService(alertsService) {}
  explicit DetectivesSystem(engine::Injector& injector);

  std::vector<IDetectiveController*> Detectives() const override;
  // A second call replaces the registry and destroys the detectives in it.
  void Initialize() override { _detectives = std::make_unique<Registry>(); }
  // Destroys each controller with its person, clues and elements. Later queries find no registry
  // and answer empty, null or 0.
  void Dispose() override { _detectives.reset(); }
  IDetectiveController* CreateDetective() override;
  IDetectiveController* FindDetectiveById(int32_t id) const override;
  std::vector<IDetectiveController*> FindDetectives(const DetectiveFilter& filter) const override;
  IDetectiveController* FindFirst(const DetectiveFilter& filter) const override;
  DetectivesSystemPersistentData GeneratePersistentData() const override;
  void LoadPersistentData(const DetectivesSystemPersistentData& record) override;
  int GetNumberOfDetectives() const override { return _detectives ? static_cast<int>(_detectives->Size()) : 0; }

 private:
  using Registry = core::OrderedDictionary<int32_t, std::unique_ptr<DetectiveController>>;
  IDetectivePeopleGenerator* _peopleGeneratorSystem;
  IDetectiveClueFactory* _detectiveClueFactory;
  IDetectiveSpeedService* _speedService;
  IDetectiveEventsEmitter* _emitter;
  IAlertsService* _alertsService;
  // Owns the controllers in creation order; FindFirst and the save record rely on that order.
  std::unique_ptr<Registry> _detectives;
};

// Adds the assigned scene's bonus to a fixed base. Nothing is stored per detective, so a changed
// bonus takes effect when RefreshSpeed is called again.
class DetectiveSpeedService final : public IDetectiveSpeedService {
 public:
  static constexpr float BASE_SPEED = 4.0f;
  DetectiveSpeedService(scenes::IScenesSystem* scenesSystem, scenes::BonusesScenesUseCases* bonuses)
      : _scenesSystem(scenesSystem), _bonusesSceneUseCases(bonuses) {}
  explicit DetectiveSpeedService(engine::Injector& injector);
  float CalculateDetectiveSpeed(const IDetectiveController& detective) override;

 private:
  scenes::IScenesSystem* _scenesSystem;
  scenes::BonusesScenesUseCases* _bonusesSceneUseCases;
};

class DetectiveEventsEmitter final : public IDetectiveEventsEmitter {
 public:
  explicit DetectiveEventsEmitter(Secondary::IUIEventsListener* ui) : _uiListener(ui) {}
  explicit DetectiveEventsEmitter(engine::Injector& injector)
      : DetectiveEventsEmitter(injector.TryResolve<Secondary::IUIEventsListener>()) {}
  void OnDetectiveCreated(const IDetectiveController& detective) override;
  void OnDetectiveAssigned(const IDetectiveController& detective, const std::string& sceneId) override;
  void OnDetectiveUnassigned(const IDetectiveController& detective, const std::string& sceneId) override;

 private:
  Secondary::IUIEventsListener* _uiListener;
};

class IDetectivesPostLoadService {
 public:
  virtual ~IDetectivesPostLoadService() = default;
  virtual void PostLoad(IDetectiveController& detective) = 0;
};

// PostLoad belongs after LoadPersistentData, when the detectives carry their saved scenes and
// clues.
class IDetectivesPersistenceSystem {
 public:
  virtual ~IDetectivesPersistenceSystem() = default;
  virtual DetectivesSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual DetectivesSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const DetectivesSystemPersistentData& record) = 0;
  virtual void PostLoad(const DetectivesSystemPersistentData& record) = 0;
};

class DetectivesPersistenceSystem final : public IDetectivesPersistenceSystem {
 public:
  // The system is held by reference and must outlive this object. Either of the other two may be
  // null, which skips its step in PostLoad.
  DetectivesPersistenceSystem(IDetectivesSystem& system, IDetectivesPostLoadService* postLoad,
                              scenes::AssignDetectiveToSceneUseCases* assign = nullptr)
      : _detectivesSystem(system), _postLoadService(postLoad), _assignDetectiveToSceneUseCases(assign) {}
  explicit DetectivesPersistenceSystem(engine::Injector& injector);
  // Loading this default changes nothing: with no records, the loop in
  // DetectivesSystem::LoadPersistentData does not run.
  DetectivesSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  DetectivesSystemPersistentData GeneratePersistentData() override { return _detectivesSystem.GeneratePersistentData(); }
  void LoadPersistentData(const DetectivesSystemPersistentData& record) override {
    _detectivesSystem.LoadPersistentData(record);
  }
  // Every detective back in the world; then the free ones go to the current scenes, since the
  // office makes its detectives after the case has drawn its stage.
  void PostLoad(const DetectivesSystemPersistentData&) override;

 private:
  IDetectivesSystem& _detectivesSystem;
  IDetectivesPostLoadService* _postLoadService;
  scenes::AssignDetectiveToSceneUseCases* _assignDetectiveToSceneUseCases;
};

using GameDetectivesService = vexmoor::cases::ModuleFacade<game::IGameDetectivesService, IDetectivesSystem>;

}  // namespace zentaro::vexmoor::cases::detectives

// Read and written by one copy, in DetectivesJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::detectives::DetectivesPersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::detectives::DetectivesSystemPersistentData);
