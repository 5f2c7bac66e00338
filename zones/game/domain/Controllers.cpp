/*
 * Puts numbers and state changes on the zones: a plain zone works out its build time, cost and
 * indicator, a lab hands queued elements to its workstations, and the office fills up with
 * detectives. An element enters through LabController::ReceiveElement, waits in the queue, and
 * Tick passes it to a ready workstation, whose worker serves it. StartJob then runs a timed job
 * that reports back to the workstation, and DispatchClient or ReleaseClient frees the workstation
 * for the next element. Workstations hold no income or duration of their own but ask their parent
 * lab, which is looked up at each logic refresh. Injection has to come before Initialize, because
 * the office builds its board from an injected service there.
 */
#include "zones/game/domain/Controllers.h"

#include "platform/log/Log.h"

namespace zentaro::vexmoor::zones::domain {

using zentaro::zones::eSlotType;
using zentaro::zones::GetValueFromLevelArray;
using zentaro::zones::SlotController;

namespace {
// Slot types are stored as plain ints, so the enum is cast before comparing.
bool IsOfType(const SlotController& slot, eSlotType type) { return slot.Type() == static_cast<int>(type); }
}  // namespace

// ---- VexmoorZoneController ----

VexmoorZoneController::VexmoorZoneController(std::unique_ptr<zentaro::zones::ZoneModel> model,
                                             zentaro::zones::IZoneSubControllersFactory& factory)
    : ZoneController(std::move(model), factory) {}

void VexmoorZoneController::InjectDependencies(IBuildBonusesService* buildBonusesService,
                                               IPlayerLevelService* playerLevelService) {
  // Null is accepted for both services; the calculations below check before they call.
  _buildBonusesService = buildBonusesService;
  _playerLevelService = playerLevelService;
}

void VexmoorZoneController::Inject(engine::Injector& injector) {
  // TryResolve lets a zone start in a container that lacks these modules.
  InjectDependencies(injector.TryResolve<IBuildBonusesService>(), injector.TryResolve<IPlayerLevelService>());
}

// The cast gives null when no view is bound or when the bound view is of another kind, so callers
// have to check the result.
IVexmoorZoneView* VexmoorZoneController::VexmoorZoneView() const { return dynamic_cast<IVexmoorZoneView*>(BaseView()); }

const VexmoorZoneModel* VexmoorZoneController::VexmoorModel() const {
  return dynamic_cast<const VexmoorZoneModel*>(&Model());
}

const VexmoorZoneStaticModel* VexmoorZoneController::VexmoorStaticModel() const {
  return dynamic_cast<const VexmoorZoneStaticModel*>(&Model().Template());
}

// A build always leads to the level after the present one: a zone at level 0 reads the duration
// for level 1.
float VexmoorZoneController::GetCurrentBuildDuration() const { return GetBuildDuration(Level() + 1); }

// The bonus is a factor on the template's duration. With 60 in the template and a multiplier of
// 0.5 the build lasts 30; without the bonus service the factor is 1 and the template value stands.
float VexmoorZoneController::GetBuildDuration(int level) const {
  float duration = GetValueFromLevelArray(Model().Template().buildDuration, level);
  return duration * (_buildBonusesService ? _buildBonusesService->GetBuildDurationBonusMultiplier(*this) : 1.0f);
}

double VexmoorZoneController::GetBuildCost(int level) const {
  const VexmoorZoneStaticModel* statics = VexmoorStaticModel();
  // Cost comes from the game's own template type; a zone whose template is of another type costs
  // 0, whatever the bonus.
  double cost = statics ? GetValueFromLevelArray(statics->buildCost, level) : 0.0;
  return cost * (_buildBonusesService ? _buildBonusesService->GetBuildCostBonusMultiplier(*this) : 1.0f);
}

// Multiplies the template reward for the present level by GetIncomeBonuses. That call is virtual,
// so a lab or the office brings in its own bonus service without overriding this method.
double VexmoorZoneController::GetJobDoneReward(float extra) const {
  const VexmoorZoneStaticModel* statics = VexmoorStaticModel();
  double reward = statics ? GetValueFromLevelArray(statics->jobReward, Level()) : 0.0;
  return reward * GetIncomeBonuses(extra);
}

// Acts as the factor in GetJobDoneReward, so a zone that does not override it earns 0 from a job.
// A neutral factor would be 1, as in the lab and the office.
float VexmoorZoneController::GetIncomeBonuses(float) const { return 0.0f; }

// Goes through the virtual GeneratePersistentModel, so a derived zone can save a richer type by
// overriding that one method.
std::unique_ptr<zentaro::zones::ZoneSaveModel> VexmoorZoneController::SaveInternal() const {
  return GeneratePersistentModel();
}

std::unique_ptr<persistence::VexmoorZonePersistentData> VexmoorZoneController::GeneratePersistentModel() const {
  return std::make_unique<persistence::VexmoorZonePersistentData>();
}

// Ticks the running build by the given time on top of its usual ticks, as though that much time
// had passed. Nothing happens when no build is running.
void VexmoorZoneController::ReduceBuildTime(float time) {
  if (Build() && Build()->IsBuilding()) Build()->Tick(time);
}

// Gives the player level needed for the next zone level, not the present one. Without the game's
// template it is 0, which any starting player meets.
int VexmoorZoneController::PlayerLevelRequired() const {
  const VexmoorZoneStaticModel* statics = VexmoorStaticModel();
  return statics ? GetValueFromLevelArray(statics->playerLevelRequired, Level() + 1) : 0;
}

bool VexmoorZoneController::MeetsPlayerLevelForNextLevel() const {
  // A new player starts at level 1; that is what a game without the player-level module has.
  int playerLevel = _playerLevelService ? _playerLevelService->GetPlayerLevel() : 1;
  // Reaching the required level exactly is enough: required 5 passes at player level 5 and fails
  // at 4.
  return playerLevel >= PlayerLevelRequired();
}

// Only a zone that has never been built shows the indicator; upgrades of a built zone do not.
// Price and free builders are not checked here.
bool VexmoorZoneController::ShouldShowBuildIndicator() const {
  bool building = Build() && Build()->IsBuilding();
  return !IsBuilt() && !building && MeetsPlayerLevelForNextLevel();
}

// Sets the indicator both ways, so it can be called again after any change of build state or
// player level without remembering what was shown before.
void VexmoorZoneController::RefreshBuildIndicator() {
  IVexmoorZoneView* view = VexmoorZoneView();
  if (!view) return;
  if (ShouldShowBuildIndicator())
    view->ShowBuildIndicator();
  else
    view->HideBuildIndicator();
}

// Picks one of four states: built, building, hidden behind an unbuilt parent, or open to be built.
// The order matters: an upgrade of a built zone, if one is running, takes the first branch and
// keeps showing the present level.
void VexmoorZoneController::ShowViewCurrentLevel() {
  zentaro::zones::IZoneView* view = BaseView();
  if (IsBuilt()) {
    if (view) view->ShowLevel(Level());
    if (Hierarchy()) {
      // A child may relink the tree while it shows itself; walk a copy.
      std::vector<zentaro::zones::ZoneController*> children = Hierarchy()->Children();
      for (zentaro::zones::ZoneController* child : children) child->ShowViewCurrentLevel();
    }
    // Runs after the children have shown themselves, so this zone's logic sees the tree as they
    // left it.
    RefreshZoneLogic();
  } else if (Build() && Build()->IsBuilding()) {
    if (view) view->ShowBuilding();
    RefreshZoneLogic();
  } else if (!IsParentBuilt()) {
    // Hidden behind an unbuilt parent: the view stays as it is.
  } else {
    // Level 0 is the look of a plot that can be built on.
    if (view) view->ShowLevel(0);
    RefreshZoneLogic();
  }
  // Runs for all four states, since starting or finishing a build also changes whether the
  // indicator belongs there.
  RefreshBuildIndicator();
}

SlotController* VexmoorZoneController::GetRandomFreeSlot(eSlotType type) const {
  // A zone without a slots part answers like one whose slots are all taken.
  if (!Slots()) return nullptr;
  return Slots()->GetRandomSlot([type](const SlotController& s) { return IsOfType(s, type) && s.IsFree(); });
}

// ---- LabController ----

void LabController::Inject(engine::Injector& injector) {
  // The base services go first; the call after it reaches the lab's own one-argument overload.
  VexmoorZoneController::Inject(injector);
  InjectDependencies(injector.TryResolve<ILaboratoryBonusesService>());
}

void LabController::Initialize() {
  VexmoorZoneController::Initialize();
  // The list stays empty until the next logic refresh collects the workstations again, so nothing
  // is dispatched before then.
  _workstations.clear();
  _queueSubController.Initialize();
}

void LabController::Dispose() {
  // These are borrowed pointers into the zone tree; they are dropped before the base class is
  // disposed.
  _workstations.clear();
  _queueSubController.Dispose();
  VexmoorZoneController::Dispose();
}

void LabController::Tick(float deltaTime) {
  VexmoorZoneController::Tick(deltaTime);
  // Dispatching comes before the queue's own tick, so the queue is ticked without the element that
  // has just left.
  DispatchElement();
  _queueSubController.Tick(deltaTime);
}

// At most one element leaves per frame, to the first ready workstation in child order.
void LabController::DispatchElement() {
  // An empty queue ends the call before the workstations are searched.
  if (_queueSubController.ElementsInQueue() == 0) return;
  WorkstationController* ready = nullptr;
  for (WorkstationController* workstation : _workstations) {
    // Takes the first match and stops, so earlier workstations are favoured. If the first is busy
    // and the second and third are ready, the second gets the element.
    if (workstation && workstation->IsReadyToReceiveElement()) {
      ready = workstation;
      break;
    }
  }
  // The workstation is found before anything is dequeued; the other way round, an element could
  // leave the queue with nobody to take it.
  if (!ready) return;
  if (ILabElement* element = _queueSubController.Dequeue()) ready->ReceiveClient(element);
}

// The queue needs a view with queue support. Any other view, null included, is logged as an error
// and the queue keeps whatever view it had.
void LabController::BindViewInternal(zentaro::zones::IZoneView* view) {
  VexmoorZoneController::BindViewInternal(view);
  if (auto* queueView = dynamic_cast<IVexmoorZoneWithQueueView*>(view)) {
    _queueSubController.BindView(*queueView);
    return;
  }
  engine::Log::Error("LabZoneController::BindQueueView view " + (view ? view->Id() : std::string("null")) +
                     " is not a IVexmoorZoneWithQueueView");
}

void LabController::RefreshZoneLogicInternal() {
  VexmoorZoneController::RefreshZoneLogicInternal();
  // Collected afresh at each refresh, so workstations added or moved in the tree are picked up
  // here and nowhere else. Without a hierarchy the list becomes empty.
  _workstations = Hierarchy() ? Hierarchy()->FindAll<WorkstationController>() : std::vector<WorkstationController*>{};
}

// With a service, the service decides how extra counts. Without one, extra is added to a neutral
// 1: an extra of 0.25 gives a factor of 1.25.
float LabController::GetIncomeBonuses(float extra) const {
  return _bonusesService ? _bonusesService->GetLaboratoryIncomeMultiplier(*this, extra) : 1.0f + extra;
}

// Hands back the queue's answer, so the caller learns whether the element was taken.
bool LabController::ReceiveElement(ILabElement* element) { return _queueSubController.Enqueue(element); }

SlotController* LabController::GetFreeIdleSlot() const { return GetRandomFreeSlot(eSlotType::IDLE); }

float LabController::GetJobDuration(float extra) const {
  float duration = GetValueFromLevelArray(Model().Template().jobDuration, Level());
  // Extra only has an effect through the service; without it the template duration for the lab's
  // level is used unchanged.
  return duration * (_bonusesService ? _bonusesService->GetLaboratoryProcessingSpeedReduction(*this, extra) : 1.0f);
}

// ---- WorkstationController ----

void WorkstationController::InjectDependencies(IWorkstationWorkerFactory* workerFactory,
                                               IWorkStationGiveRewards* processClue,
                                               ILaboratoryBonusesService* laboratoryBonusesService,
                                               ITxtEventService* txtEventService) {
  _workerFactory = workerFactory;
  _processClue = processClue;
  _laboratoryBonusesService = laboratoryBonusesService;
  _txtEventService = txtEventService;
}

void WorkstationController::Inject(engine::Injector& injector) {
  VexmoorZoneController::Inject(injector);
  InjectDependencies(injector.TryResolve<IWorkstationWorkerFactory>(), injector.TryResolve<IWorkStationGiveRewards>(),
                     injector.TryResolve<ILaboratoryBonusesService>(), injector.TryResolve<ITxtEventService>());
}

void WorkstationController::Dispose() {
  _parentLab = nullptr;
  // The worker was created with a reference to this workstation, so it is destroyed while the base
  // part is still intact.
  _worker.reset();
  VexmoorZoneController::Dispose();
}

void WorkstationController::RefreshZoneLogicInternal() {
  VexmoorZoneController::RefreshZoneLogicInternal();
  // Looked up again each time, because the workstation may have been linked to a lab, or moved,
  // since the last refresh.
  _parentLab = Hierarchy() ? Hierarchy()->FindParent<LabController>() : nullptr;
  // The worker is of its lab's kind: a workstation not yet linked to its lab waits for it.
  if (IsBuilt() && !_worker && _parentLab) CreateWorker();
}

void WorkstationController::CreateWorker() {
  // A second worker would replace and destroy the one that may be serving a client.
  if (_worker) {
    engine::Log::Error("Tried to create worker when one is already created");
    return;
  }
  if (!_workerFactory) return;
  _worker = _workerFactory->CreateWorker(*this);
  // A factory that returns null leaves the field empty, so the next logic refresh tries again.
  if (!_worker) return;
  // Looks at the slot's type only and not at whether it is free, unlike GetRandomFreeSlot.
  SlotController* spot =
      Slots() ? Slots()->GetRandomSlot([](const SlotController& s) { return IsOfType(s, eSlotType::POINT); }) : nullptr;
  if (!spot) {
    engine::Log::Warning("Workstation " + Id() + " has no POINT slot for its worker");
    return;
  }
  _worker->SpawnInSlot(spot);
}

// The lab's level and template set the reward, not the workstation's. With a lab reward of 100, an
// extra of 0.25 and no bonus service the result is 125; without a lab it is 0.
double WorkstationController::GetJobDoneReward(float extra) const {
  return _parentLab ? _parentLab->GetJobDoneReward(extra) : 0.0;
}

float WorkstationController::GetIncomeBonuses(float extra) const {
  return _parentLab ? _parentLab->GetIncomeBonuses(extra) : 0.0f;
}

// Also the lab's value, so an upgrade of the lab changes the duration for its workstations
// together.
float WorkstationController::GetJobDuration(float extra) const {
  return _parentLab ? _parentLab->GetJobDuration(extra) : 0.0f;
}

bool WorkstationController::HasInstantJobBonus() {
  return _parentLab && _laboratoryBonusesService && _laboratoryBonusesService->HasInstantJob(*_parentLab);
}

// A finished job stays in _currentJob, so the workstation counts as busy until DispatchClient or
// ReleaseClient has cleared both client and job. It also needs a worker that reports itself ready.
bool WorkstationController::IsReadyToReceiveElement() const {
  return IsBuilt() && !_client && !_currentJob && _worker && _worker->IsReadyToWork();
}

void WorkstationController::ReceiveClient(IWorkstationClient* client) {
  // Stored before the worker starts, because StartJob gives up when there is no client.
  _client = client;
  if (_worker) _worker->Work(client);
}

zentaro::timedjobs::TimedJobPtr WorkstationController::CreateJob(zentaro::timedjobs::ITimedJobEventsListener* listener) {
  // Without a timed jobs part the caller gets null and the current job is left as it was.
  if (!TimedJobs()) return nullptr;
  _currentJob = TimedJobs()->CreateJob(listener, 0);
  return _currentJob;
}

// Creates the job with this workstation as listener. It does nothing without a client, whose view
// will show the progress.
void WorkstationController::StartJob() {
  if (!_client) return;
  zentaro::timedjobs::TimedJobPtr job = CreateJob(this);
  if (!job) return;
  // The view is bound before the start, so events raised by Start already find it.
  job->BindView(_client->GetTimedJobView());
  job->Start();
}

void WorkstationController::OnJobStarted(zentaro::timedjobs::TimedJobController&) {}

void WorkstationController::OnJobProgress(zentaro::timedjobs::TimedJobController& job) {
  if (job.View()) job.View()->ShowProgress(job.Progress());
}

// Closes the view first, then tells the listener, gives the reward and sends the text event. The
// job is not touched after the listener has been called, since a listener is free to call
// DispatchClient and drop it.
void WorkstationController::OnJobFinished(zentaro::timedjobs::TimedJobController& job) {
  if (job.View()) job.View()->ShowFinish();
  if (IOnJobFinishEventListener* listener = _listener) listener->OnJobFinished();
  if (_processClue) _processClue->GiveReward(*this);
  if (_txtEventService) _txtEventService->SendEvent(CLUE_PROCESSED);
}

// The worker lets go of the client while the client and job are still set. Both are cleared before
// DoIdle, so whatever idling leads to sees a workstation without a client.
void WorkstationController::DispatchClient() {
  if (_worker) _worker->DispatchClient();
  _client = nullptr;
  _currentJob.reset();
  if (_worker) _worker->DoIdle();
}

// Clears the same state as DispatchClient but tells the worker nothing; for callers that deal with
// the worker themselves.
void WorkstationController::ReleaseClient() {
  _client = nullptr;
  _currentJob.reset();
}

SlotController* WorkstationController::GetFreeProcessSlot() const { return GetRandomFreeSlot(eSlotType::PROCESS); }
SlotController* WorkstationController::GetFreeClueReceptionSlot() const {
  return GetRandomFreeSlot(eSlotType::CLUE_RECEPTION);
}
SlotController* WorkstationController::GetFreeCluePointSlot() const { return GetRandomFreeSlot(eSlotType::POINT); }

// ---- BoardSubController ----

void BoardSubController::Refresh() {
  // Without the progress service the board shows 0; without a view there is nothing to draw on.
  if (_officeView) _officeView->RefreshBoardView(_boardCaseProgressService ? _boardCaseProgressService->GetProgress() : 0.0f);
}

// ---- OfficeController ----

void OfficeController::InjectDependencies(IOfficeDetectiveFactory* detectiveFactory,
                                          IOfficeDetectiveRepository* detectiveLimitRepository,
                                          IBoardCaseProgressService* boardCaseProgressService,
                                          IOfficeBonusesService* bonusesService,
                                          IOfficeJobDurationService* jobDurationService) {
  _detectiveFactory = detectiveFactory;
  _detectiveLimitRepository = detectiveLimitRepository;
  _boardCaseProgressService = boardCaseProgressService;
  _bonusesService = bonusesService;
  _jobDurationService = jobDurationService;
}

void OfficeController::Inject(engine::Injector& injector) {
  VexmoorZoneController::Inject(injector);
  InjectDependencies(injector.TryResolve<IOfficeDetectiveFactory>(), injector.TryResolve<IOfficeDetectiveRepository>(),
                     injector.TryResolve<IBoardCaseProgressService>(), injector.TryResolve<IOfficeBonusesService>(),
                     injector.TryResolve<IOfficeJobDurationService>());
}

void OfficeController::Initialize() {
  VexmoorZoneController::Initialize();
  // The board keeps the service pointer it gets here, so a later InjectDependencies does not reach
  // it until Initialize runs again.
  _boardSubController = std::make_unique<BoardSubController>(_boardCaseProgressService);
}

void OfficeController::Dispose() { VexmoorZoneController::Dispose(); }

void OfficeController::BindViewInternal(zentaro::zones::IZoneView* view) {
  // The board exists only after Initialize, so a view bound earlier is not passed on. A view that
  // is no IOfficeView arrives as null, which makes the board's Refresh do nothing.
  if (_boardSubController) _boardSubController->BindView(dynamic_cast<IOfficeView*>(view));
}

void OfficeController::RefreshZoneLogicInternal() {
  VexmoorZoneController::RefreshZoneLogicInternal();
  // An unbuilt office gets no detectives and no board update.
  if (!IsBuilt()) return;
  RefreshDetectives();
  if (_boardSubController) _boardSubController->Refresh();
}

// Same rule as in the lab: without a service, extra is added to 1.
float OfficeController::GetIncomeBonuses(float extra) const {
  return _bonusesService ? _bonusesService->GetIncomeBonusMultiplier(*this, extra) : 1.0f + extra;
}

IOfficeView* OfficeController::OfficeView() const { return dynamic_cast<IOfficeView*>(BaseView()); }

void OfficeController::RefreshBoard() {
  if (_boardSubController) _boardSubController->Refresh();
}

void OfficeController::RefreshPanel(const std::string& clueId, int remainingAmount) {
  // Without an office view the call is dropped; nothing is kept to be shown later.
  if (IOfficeView* view = OfficeView()) view->RefreshCluePanel(clueId, remainingAmount);
}

void OfficeController::CloseOfficePanel() {
  if (IOfficeView* view = OfficeView()) view->CloseOfficePanel();
}

void OfficeController::ShowOfficePanel(const StageClues& stageClues) {
  if (IOfficeView* view = OfficeView()) view->ShowOfficePanel(stageClues);
}

int OfficeController::GetMaxNumberOfDetectives() const {
  return _detectiveLimitRepository ? _detectiveLimitRepository->GetMaxNumberOfDetectives(*this) : 0;
}

// Tops the bureau up to its maximum; detectives are never taken away here.
void OfficeController::RefreshDetectives() {
  if (!_detectiveLimitRepository || !_detectiveFactory) return;
  // With a maximum of 3 and 1 present, two are created. At or above the maximum the difference is
  // 0 or negative and the loop does not run.
  int missing = _detectiveLimitRepository->GetMaxNumberOfDetectives(*this) -
                _detectiveLimitRepository->GetCurrentNumberOfDetectives(*this);
  for (int i = 0; i < missing; ++i) {
    // The slot is looked for before the detective is created, so none is made without a place.
    SlotController* spot = GetSlotForDetectiveSpawn();
    if (!spot) {
      // A detective without a spot would stand nowhere; the next refresh tries again.
      engine::Log::Warning("Office " + Id() + " has no free DETECTIVE slot; " + std::to_string(missing - i) +
                           " detectives wait for one");
      return;
    }
    std::unique_ptr<IOfficeDetective> detective = _detectiveFactory->CreateOfficeDetective(*this);
    // A factory that returns null ends this round; those still missing are counted again at the
    // next refresh.
    if (!detective) return;
    detective->SpawnInSlot(spot);
  }
}

SlotController* OfficeController::GetSlotForDetectiveSpawn() const { return GetRandomFreeSlot(eSlotType::DETECTIVE); }
SlotController* OfficeController::GetSlotForClueReception() const {
  return GetRandomFreeSlot(eSlotType::CLUE_RECEPTION);
}
SlotController* OfficeController::GetSlotForIdleDetective() const { return GetRandomFreeSlot(eSlotType::IDLE); }

float OfficeController::GetJobDuration(float extra) const {
  // The duration service, when present, replaces the template's value for the level; the bonus
  // factor then applies to either.
  float duration = _jobDurationService ? _jobDurationService->GetJobDuration(*this)
                                       : GetValueFromLevelArray(Model().Template().jobDuration, Level());
  return duration * (_bonusesService ? _bonusesService->GetJobDurationBonus(*this, extra) : 1.0f);
}

}  // namespace zentaro::vexmoor::zones::domain
