/*
 * Declares a common zone base and three specialised zones that form a working tree: a lab borrows
 * pointers to its workstations, and each workstation points back to its lab. Services, clients and
 * listeners are raw pointers owned elsewhere, so they must outlive their use here. The zones
 * themselves own only their parts, such as the lab's queue, a workstation's worker and the
 * office's board. Tree pointers are renewed by RefreshZoneLogicInternal, so a change of the tree
 * takes effect at the next refresh.
 */
#pragma once
// The game's zone controllers: every zone of the bureau is a VexmoorZoneController, or a
// lab, a workstation or the office. Collaborators are filled in by the container (Inject)
// or handed over with InjectDependencies; any of them may be missing, which reads as no
// bonus, no worker or no detective.
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "zones/engine/zone/Zone.h"
#include "zones/game/domain/Primary.h"
#include "zones/game/domain/VexmoorZoneModels.h"
#include "zones/game/domain/ZoneQueueSubController.h"
#include "zones/game/persistence/ZonesPersistentData.h"

namespace zentaro::vexmoor::zones::domain {

// Base for the game's zones. Derived zones mainly change the virtual income and reward methods,
// while the build calculations are shared and not virtual, apart from GetBuildCost and
// GetCurrentBuildDuration.
class VexmoorZoneController : public zentaro::zones::ZoneController, public engine::IInjectable {
 public:
  VexmoorZoneController(std::unique_ptr<zentaro::zones::ZoneModel> model,
                        zentaro::zones::IZoneSubControllersFactory& factory);

  // The lab, workstation and office each declare an InjectDependencies with other parameters,
  // which hides this one. To set these two services on such a zone, name the base class in the
  // call.
  void InjectDependencies(IBuildBonusesService* buildBonusesService, IPlayerLevelService* playerLevelService);
  void Inject(engine::Injector& injector) override;

  IVexmoorZoneView* VexmoorZoneView() const;
  const VexmoorZoneModel* VexmoorModel() const;
  // Null when the template is not the game's type; cost, reward and required player level then
  // read as 0.
  const VexmoorZoneStaticModel* VexmoorStaticModel() const;

  float GetCurrentBuildDuration() const override;
  std::unique_ptr<zentaro::zones::ZoneSaveModel> SaveInternal() const override;
  void ShowViewCurrentLevel() override;

  virtual double GetJobDoneReward(float extra) const;
  // A factor on the job reward, not an amount to add.
  virtual float GetIncomeBonuses(float extra) const;
  virtual double GetBuildCost(int level) const;
  virtual std::unique_ptr<persistence::VexmoorZonePersistentData> GeneratePersistentModel() const;

  // The price of the next level: at level 2 this is GetBuildCost(3).
  double GetCurrentBuildCost() const { return GetBuildCost(Level() + 1); }
  float GetBuildDuration(int level) const;
  void ReduceBuildTime(float time);
  int PlayerLevelRequired() const;
  bool MeetsPlayerLevelForNextLevel() const;
  bool ShouldShowBuildIndicator() const;
  void RefreshBuildIndicator();

  // A uniformly random free slot of that kind, or null.
  zentaro::zones::SlotController* GetRandomFreeSlot(zentaro::zones::eSlotType type) const;

 protected:
  IBuildBonusesService* _buildBonusesService = nullptr;
  IPlayerLevelService* _playerLevelService = nullptr;
};

// A zone with a queue in front of its workstations. It does no work on elements itself but
// supplies the income and duration that its workstations use.
class LabController : public VexmoorZoneController {
 public:
  using VexmoorZoneController::VexmoorZoneController;

  // Sets the lab's service only; the base class's two services are left alone.
  void InjectDependencies(ILaboratoryBonusesService* bonusesService) { _bonusesService = bonusesService; }
  void Inject(engine::Injector& injector) override;

  void Initialize() override;
  void Dispose() override;
  void Tick(float deltaTime) override;
  void BindViewInternal(zentaro::zones::IZoneView* view) override;
  void RefreshZoneLogicInternal() override;
  float GetIncomeBonuses(float extra) const override;

  // The list is rebuilt at a logic refresh and cleared by Initialize and Dispose, so don't keep
  // iterators or pointers into it across those calls.
  const std::vector<WorkstationController*>& Workstations() const { return _workstations; }
  bool ReceiveElement(ILabElement* element);
  // The lab's zone type doubles as the type of clue it handles.
  std::string GetTypeOfClue() const { return Model().Template().zoneType; }
  zentaro::zones::SlotController* GetFreeIdleSlot() const;
  engine::Vector3 GetEntryPoint() const { return _queueSubController.GetEntryPoint(); }
  // Not virtual: a call through a VexmoorZoneController pointer does not compile, and the
  // workstation and office have their own versions.
  float GetJobDuration(float extra) const;
  ZoneQueueSubController<ILabElement>& Queue() { return _queueSubController; }
  const ZoneQueueSubController<ILabElement>& Queue() const { return _queueSubController; }

 private:
  void DispatchElement();

  ILaboratoryBonusesService* _bonusesService = nullptr;
  // Borrowed from the zone tree and empty until the first logic refresh.
  std::vector<WorkstationController*> _workstations;
  ZoneQueueSubController<ILabElement> _queueSubController;
};

// Serves one client at a time and is the listener of the jobs it starts. It goes from ready to
// busy in ReceiveClient and back in DispatchClient or ReleaseClient.
class WorkstationController : public VexmoorZoneController,
                              public zentaro::timedjobs::ITimedJobEventsListener,
                              public IZoneWithInstantJob {
 public:
  // Name of the text event sent when a job finishes.
  static constexpr const char* CLUE_PROCESSED = "CLUE_PROCESSED";

  using VexmoorZoneController::VexmoorZoneController;

  void InjectDependencies(IWorkstationWorkerFactory* workerFactory, IWorkStationGiveRewards* processClue,
                          ILaboratoryBonusesService* laboratoryBonusesService, ITxtEventService* txtEventService);
  void Inject(engine::Injector& injector) override;

  void Dispose() override;
  void RefreshZoneLogicInternal() override;
  double GetJobDoneReward(float extra) const override;
  float GetIncomeBonuses(float extra) const override;

  void OnJobStarted(zentaro::timedjobs::TimedJobController& job) override;
  void OnJobProgress(zentaro::timedjobs::TimedJobController& job) override;
  void OnJobFinished(zentaro::timedjobs::TimedJobController& job) override;
  // The new job replaces the one in CurrentJob, and the caller has to start it.
  zentaro::timedjobs::TimedJobPtr CreateJob(zentaro::timedjobs::ITimedJobEventsListener* listener) override;
  engine::Vector3 JobPosition() const override { return _jobPosition; }
  // The plain duration with no extra, taken from the parent lab; 0 while no lab is linked.
  float JobDuration() const override { return GetJobDuration(0); }
  void JobEnded() override {}
  bool HasInstantJobBonus() override;
  void RefreshInstantJobBonusLogic() override {}

  LabController* ParentLab() const { return _parentLab; }
  // Null until a logic refresh finds the workstation built and linked to a lab, and again after
  // Dispose.
  IWorkstationWorker* Worker() const { return _worker.get(); }
  IWorkstationClient* Client() const { return _client; }
  const zentaro::timedjobs::TimedJobPtr& CurrentJob() const { return _currentJob; }

  bool IsReadyToReceiveElement() const;
  // Call it only when IsReadyToReceiveElement is true; the client is stored without a check and
  // would replace one being served.
  void ReceiveClient(IWorkstationClient* client);
  void StartJob();
  void DispatchClient();
  void ReleaseClient();
  zentaro::zones::SlotController* GetFreeProcessSlot() const;
  zentaro::zones::SlotController* GetFreeClueReceptionSlot() const;
  zentaro::zones::SlotController* GetFreeCluePointSlot() const;
  // There is room for one listener: adding a second replaces the first. It is not owned, so it has
  // to be removed before it is destroyed.
  void AddListener(IOnJobFinishEventListener* listener) { _listener = listener; }
  void RemoveListener() { _listener = nullptr; }
  float GetJobDuration(float extra) const;

 private:
  void CreateWorker();

  IWorkstationWorkerFactory* _workerFactory = nullptr;
  IWorkStationGiveRewards* _processClue = nullptr;
  ILaboratoryBonusesService* _laboratoryBonusesService = nullptr;
  ITxtEventService* _txtEventService = nullptr;
  // Null outside a lab, which makes reward, income and duration read as 0.
  LabController* _parentLab = nullptr;
  std::unique_ptr<IWorkstationWorker> _worker;
  IWorkstationClient* _client = nullptr;
  // Kept after the job has finished, until the client is dispatched or released; this is part of
  // what marks the workstation as busy.
  zentaro::timedjobs::TimedJobPtr _currentJob;
  IOnJobFinishEventListener* _listener = nullptr;
  engine::Vector3 _jobPosition;
};

// The office's clue board.
class BoardSubController {
 public:
  explicit BoardSubController(IBoardCaseProgressService* boardCaseProgressService)
      : _boardCaseProgressService(boardCaseProgressService) {}
  void Refresh();
  // Takes null as well, which detaches the board from its view. It only stores the pointer;
  // Refresh does the drawing.
  void BindView(IOfficeView* officeView) { _officeView = officeView; }
  void Dispose() {}

 private:
  IBoardCaseProgressService* _boardCaseProgressService;
  IOfficeView* _officeView = nullptr;
};

// Keeps the number of detectives up to its limit and passes case news on to its view. The panel
// methods do nothing while no office view is bound.
class OfficeController : public VexmoorZoneController {
 public:
  using VexmoorZoneController::VexmoorZoneController;

  void InjectDependencies(IOfficeDetectiveFactory* detectiveFactory, IOfficeDetectiveRepository* detectiveLimitRepository,
                          IBoardCaseProgressService* boardCaseProgressService, IOfficeBonusesService* bonusesService,
                          IOfficeJobDurationService* jobDurationService);
  void Inject(engine::Injector& injector) override;

  void Initialize() override;
  void Dispose() override;
  void BindViewInternal(zentaro::zones::IZoneView* view) override;
  void RefreshZoneLogicInternal() override;
  float GetIncomeBonuses(float extra) const override;

  IOfficeView* OfficeView() const;
  void RefreshBoard();
  void RefreshPanel(const std::string& clueId, int remainingAmount);
  void CloseOfficePanel();
  void ShowOfficePanel(const StageClues& stageClues);
  // Can be called repeatedly: it creates only as many as are missing at that moment, and nothing
  // without the repository or the factory.
  void RefreshDetectives();
  int GetMaxNumberOfDetectives() const;
  zentaro::zones::SlotController* GetSlotForDetectiveSpawn() const;
  zentaro::zones::SlotController* GetSlotForClueReception() const;
  zentaro::zones::SlotController* GetSlotForIdleDetective() const;
  float GetJobDuration(float extra) const;

 private:
  IOfficeDetectiveFactory* _detectiveFactory = nullptr;
  IOfficeDetectiveRepository* _detectiveLimitRepository = nullptr;
  IBoardCaseProgressService* _boardCaseProgressService = nullptr;
  IOfficeBonusesService* _bonusesService = nullptr;
  IOfficeJobDurationService* _jobDurationService = nullptr;
  // Null until Initialize creates it, so it is checked before use.
  std::unique_ptr<BoardSubController> _boardSubController;
};

}  // namespace zentaro::vexmoor::zones::domain
