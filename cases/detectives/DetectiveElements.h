#pragma once
// What a detective is to the places it passes through: a scene element for a case scene's
// job, a lab element for a lab's queue and workstation, and a client wrapper for the lab
// worker who serves it.
#include <memory>
#include <set>
#include <string>

#include "cases/detectives/DetectivePeople.h"
#include "cases/detectives/Detectives.h"
#include "cases/scenes/Scenes.h"
#include "people/game/PeopleSlots.h"
#include "platform/di/DiContainer.h"
#include "zones/game/domain/Secondary.h"
#include "zones/game/workers/Workers.h"

namespace zentaro::zones {
class IZonesSystem;
}

namespace zentaro::vexmoor::cases::detectives {

using NavigationListener = zentaro::people::Secondary::IPeopleNavigationEventsListener;

// Stops being its person's navigation listener when it goes.
class DetectiveElementBase : public NavigationListener, public timedjobs::ITimedJobView, public IVisitElement {
 public:
  explicit DetectiveElementBase(DetectiveController& detective) : _detective(detective) {}
  ~DetectiveElementBase() override;
  DetectiveController& Detective() const { return _detective; }

  void OnPathNodeReached(zentaro::people::PeopleController&, engine::Vector3) override {}
  void OnLookDirectionReached(zentaro::people::PeopleController&) override {}
  void OnNavigationError(const std::string&) override {}
  engine::Vector3 GetPosition() const override;
  void SetPosition(const engine::Vector3&) override {}
  void ShowStart() override {}
  void ShowProgress(float progress) override;

 protected:
  zentaro::people::PeopleNavigationSubController* ListenToNavigation();

  DetectiveController& _detective;
};

class DetectiveSceneElement final : public DetectiveElementBase, public scenes::ISceneElement {
 public:
  DetectiveSceneElement(DetectiveController& detective, IDetectiveClueFactory* clueFactory)
      : DetectiveElementBase(detective), _detectiveClueFactory(clueFactory) {}

  void SetId(int id) override { _id = id; }
  void SetSlot(scenes::SceneSlot* slot) override { _slot = engine::WeakRef<scenes::SceneSlot>(slot); }
  void AddListener(scenes::ISceneElementEventsListener* listener) override { _listener = listener; }
  void RemoveListener(scenes::ISceneElementEventsListener* listener) override {
    if (_listener == listener) _listener = nullptr;
  }
  // Places the detective at the slot at once and reports the arrival in the same call.
  void GoToSceneSlot() override;
  void DoSceneSlotAnimation() override;
  void AssignClues(const std::vector<std::string>& clues) override;
  void TeleportToPosition(engine::GameObject* transform) override;
  timedjobs::ITimedJobView* GetTimedJobView() override;

  void OnTargetPointReached(zentaro::people::PeopleController&) override;
  void ShowFinish() override {}
  // Held by the scene's job from its reception to the job's end.
  bool IsHeld() const override { return _listener != nullptr; }

 private:
  IDetectiveClueFactory* _detectiveClueFactory;
  int _id = 0;
  engine::WeakRef<scenes::SceneSlot> _slot;
  scenes::ISceneElementEventsListener* _listener = nullptr;
};

// The detective's place in a lab's line: it walks to the place with a small alert and is big
// again once served.
class DetectiveQueueSubController final : public zentaro::queue::IQueueElement {
 public:
  explicit DetectiveQueueSubController(DetectiveController& detective)
      : _detective(detective), _queue(detective.GamePerson()) {}
  bool HasCustomTimeOut() const override { return false; }
  void OnAssignQueuePosition(const engine::Vector3& position) override;
  void OnFinishQueue() override;
  void OnCloseQueue() override { _queue.OnCloseQueue(); }
  void OnQueueWaitTimeOut() override { _queue.OnQueueWaitTimeOut(); }
  float GetCustomTimeOut() const override { return 0.0f; }
  bool Working() const { return _queue.Working(); }

 private:
  DetectiveController& _detective;
  people::PeopleQueueSubController _queue;
};

class DetectiveLabElement final : public DetectiveElementBase, public zones::domain::ILabElement {
 public:
  explicit DetectiveLabElement(DetectiveController& detective) : DetectiveElementBase(detective), _queue(detective) {}
  // Out of the lab's line it stands in: the game's teardown frees the detectives before the
  // zones, whose lines would tell the freed element they close.
  ~DetectiveLabElement() override;
  // In the line of the lab of that id, looked up again (it may be gone) when the element goes.
  void EnteredLineOf(const std::string& labId, zentaro::zones::IZonesSystem* zones) {
    _labId = labId;
    _zones = zones;
  }

  void AddListener(zones::domain::IWorkstationElementEventsListener* listener) override { _listener = listener; }
  void RemoveListener(zones::domain::IWorkstationElementEventsListener* listener) override {
    if (_listener == listener) _listener = nullptr;
  }
  void GoToProcessSlot(zentaro::zones::SlotController* slot) override;
  timedjobs::ITimedJobView* GetTimedJobView() override;
  int ClientId() const override { return _detective.GetDetectiveModel().DetectiveId(); }

  bool HasCustomTimeOut() const override { return _queue.HasCustomTimeOut(); }
  void OnAssignQueuePosition(const engine::Vector3& position) override { _queue.OnAssignQueuePosition(position); }
  void OnFinishQueue() override { _queue.OnFinishQueue(); }
  void OnCloseQueue() override { _queue.OnCloseQueue(); }
  void OnQueueWaitTimeOut() override { _queue.OnQueueWaitTimeOut(); }
  float GetCustomTimeOut() const override { return _queue.GetCustomTimeOut(); }

  void OnTargetPointReached(zentaro::people::PeopleController&) override;
  void ShowFinish() override;
  // Held by the lab's line and then its workstation until the clues are handed back.
  bool IsHeld() const override { return !_released; }
  void OnCluesHandedBack() override { _released = true; }

 private:
  DetectiveQueueSubController _queue;
  zones::domain::IWorkstationElementEventsListener* _listener = nullptr;
  bool _released = false;
  std::string _labId;
  zentaro::zones::IZonesSystem* _zones = nullptr;
};

class ScenesDetectivesUseCases {
 public:
  ScenesDetectivesUseCases(IDetectivesSystem* detectivesSystem, IDetectiveClueFactory* clueFactory,
                           scenes::IScenesSystem* scenesSystem)
      : _detectivesSystem(detectivesSystem), _clueFactory(clueFactory), _scenesSystem(scenesSystem) {}
  explicit ScenesDetectivesUseCases(engine::Injector& injector)
      : ScenesDetectivesUseCases(injector.TryResolve<IDetectivesSystem>(), injector.TryResolve<IDetectiveClueFactory>(),
                                 injector.TryResolve<scenes::IScenesSystem>()) {}
  std::unique_ptr<DetectiveSceneElement> CreateDetectiveSceneElement(DetectiveController& detective);
  void RefreshSceneDetectivesSpeed(const scenes::ISceneController& scene);

 private:
  IDetectivesSystem* _detectivesSystem;
  IDetectiveClueFactory* _clueFactory;
  scenes::IScenesSystem* _scenesSystem;
};

class LabDetectivesUseCases {
 public:
  LabDetectivesUseCases() = default;
  explicit LabDetectivesUseCases(engine::Injector&) {}
  std::unique_ptr<DetectiveLabElement> CreateDetectiveLabElement(DetectiveController& detective) {
    return std::make_unique<DetectiveLabElement>(detective);
  }
  // True the first time a game asks about a clue type whose lab is still to build: a detective
  // holding such a clue asks each time it goes to a lab, and the player may build it much later.
  bool FirstAskedWithoutLab(const std::string& clueType) { return _askedWithoutLab.insert(clueType).second; }

 private:
  std::set<std::string> _askedWithoutLab;
};

// The detective a lab worker serves. Without a detective of the id every operation does
// nothing and the clue count is 0.
class WorkerClientWrapper final : public workers::Secondary::IWorkerClientWrapper {
 public:
  explicit WorkerClientWrapper(IDetectivesSystem* detectivesSystem) : _detectivesSystem(detectivesSystem) {}
  void SetClientId(int id);
  workers::Secondary::IPeoplePerson* ClientPeopleController() override;
  void FreeCurrentSlot() override;
  void ReceiveClues() override;
  int CluesCount() override;
  void MoveAlertAndFollow(workers::Secondary::IPeoplePerson& worker) override;
  void PerformWaitingWorkerAnimation() override;
  void StopFollowing() override;
  void SetProcessingStateToAlert() override;
  void SetProcessedStateToAlert() override;
  DetectiveController* Client() const { return _client; }

 private:
  IDetectivesSystem* _detectivesSystem;
  DetectiveController* _client = nullptr;
};

class WorkerClientWrapperFactory final : public workers::Secondary::IWorkerClientWrapperFactory {
 public:
  explicit WorkerClientWrapperFactory(IDetectivesSystem* detectivesSystem) : _detectivesSystem(detectivesSystem) {}
  explicit WorkerClientWrapperFactory(engine::Injector& injector)
      : WorkerClientWrapperFactory(injector.TryResolve<IDetectivesSystem>()) {}
  std::unique_ptr<workers::Secondary::IWorkerClientWrapper> Create(int clientId) override;

 private:
  IDetectivesSystem* _detectivesSystem;
};

}  // namespace zentaro::vexmoor::cases::detectives
