/*
 * Runs the game's real zone controllers and zone system on fixed bonuses and recording fakes.
 * GameZoneWorld holds everything: a test adds a template, makes a view and asks for a zone, and
 * the request passes through the model factory and then the controller factory, which picks the
 * class and hands it the fakes. Tests steer the outcome by changing public fields on the fakes and
 * afterwards read what they recorded. The fakes are shared by all zones of one world, so a changed
 * value affects each zone that asks for it.
 */
#pragma once
// The game's zones over the engine, with fakes for the views and the modules that come later.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/zones/ZoneFakes.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/domain/VexmoorZonesSystem.h"

namespace zentaro::vexmoor::zones::testing {

using namespace zentaro::vexmoor::zones::domain;
using zentaro::zones::eSlotType;
using zentaro::zones::testing::FakeSlotView;

// Places lie one unit apart on the x axis, index 2 at (2, 0, 0), with the entry at -1. A recorded
// position therefore tells which place in the queue was given.
struct FakeQueueView : zentaro::queue::IQueueView {
  explicit FakeQueueView(int capacity) : capacity(capacity) {}
  int Capacity() const override { return capacity; }
  void Initialize() override {}
  engine::Vector3 GetQueueWorldPosition(int index) const override { return {static_cast<float>(index), 0, 0}; }
  engine::Quaternion GetQueueWorldRotation(int) const override { return engine::Quaternion::Identity(); }
  engine::Vector3 GetEntryWorldPoint() const override { return {-1, 0, 0}; }
  engine::Quaternion GetEntryWorldRotation() const override { return engine::Quaternion::Identity(); }
  void Dispose() override {}
  int capacity;
};

// One view class for every game zone kind; tests read the calls.
struct FakeGameZoneView : IVexmoorZoneWithQueueView, IOfficeView {
  FakeGameZoneView(std::string id, std::string templateId, int initialLevel = 0, zentaro::zones::IZoneView* parent = nullptr)
      : id(std::move(id)), templateId(std::move(templateId)), initialLevel(initialLevel), parent(parent) {}
  std::string Id() const override { return id; }
  std::string TemplateId() const override { return templateId; }
  int InitialLevel() const override { return initialLevel; }
  zentaro::zones::IZoneView* ParentZoneView() const override { return parent; }
  // Gives the address of the member, so slots added later show up through the same pointer.
  const std::vector<zentaro::zones::ISlotView*>* Slots() const override { return &slots; }
  // The empty methods here leave no entry in calls, unlike several of their counterparts in
  // FakeZoneView, so expected sequences for the two views differ.
  void Initialize() override {}
  void Dispose() override {}
  void ShowLevel(int level) override { calls.push_back("level:" + std::to_string(level)); }
  void ShowBuilding() override { calls.push_back("building"); }
  void ShowBuildingProgress(float) override {}
  void Show() override {}
  void Hide() override {}
  void OnUseStarted() override {}
  void OnUseFinished() override {}
  void SetVisualOverrides(const std::vector<int>&) override {}
  void ClearVisualOverrides() override {}
  void RefreshSlots() override {}
  engine::Transform* JobIndicatorPivot() const override { return nullptr; }
  engine::Transform* BuildIndicatorPivot() const override { return nullptr; }
  engine::Transform* AlertPivot() const override { return nullptr; }
  void HideBuildIndicator() override { calls.push_back("indicator:hide"); }
  void ShowBuildIndicator() override { calls.push_back("indicator:show"); }
  bool QueueShouldStartOpen() const override { return queueStartsOpen; }
  zentaro::queue::IQueueView* QueueView() const override { return queueView.get(); }
  // Uses the full to_string form, so 0.5 is stored as board:0.500000.
  void RefreshBoardView(float progress) override { calls.push_back("board:" + std::to_string(progress)); }
  void RefreshCluePanel(const std::string& clue, int remaining) override {
    calls.push_back("panel:" + clue + ":" + std::to_string(remaining));
  }
  void CloseOfficePanel() override { calls.push_back("panel:close"); }
  // Stores only the number of entries, not which clues they are.
  void ShowOfficePanel(const StageClues& clues) override { calls.push_back("panel:show:" + std::to_string(clues.size())); }
  engine::Transform* GetDeliverCluePosition(const std::string&) override { return nullptr; }

  void AddSlot(eSlotType type) {
    // The slot lives on the heap, so the raw pointer kept in slots stays good when ownedSlots
    // grows and moves its elements.
    ownedSlots.push_back(std::make_unique<FakeSlotView>(static_cast<int>(type)));
    slots.push_back(ownedSlots.back().get());
  }

  std::string id, templateId;
  int initialLevel;
  zentaro::zones::IZoneView* parent;
  std::vector<zentaro::zones::ISlotView*> slots;
  std::vector<std::unique_ptr<FakeSlotView>> ownedSlots;
  // Empty until a test sets it, and QueueView then returns null, which stands for a zone without a
  // queue.
  std::shared_ptr<FakeQueueView> queueView;
  bool queueStartsOpen = true;
  std::vector<std::string> calls;
};

// Progress is stored without its amount, so tests can check the order of the calls but not the
// values.
struct RecordingTimedJobView : zentaro::timedjobs::ITimedJobView {
  engine::Vector3 GetPosition() const override { return {}; }
  void SetPosition(const engine::Vector3&) override {}
  void ShowStart() override { calls.push_back("start"); }
  void ShowProgress(float) override { calls.push_back("progress"); }
  void ShowFinish() override { calls.push_back("finish"); }
  std::vector<std::string> calls;
};

struct FakeLabElement : ILabElement {
  explicit FakeLabElement(int id, int clues = 1) : id(id), clues(clues) {}
  // Listeners are dropped here, so the element never reports anything back by itself. A test that
  // needs such an event has to call the controller directly.
  void AddListener(IWorkstationElementEventsListener*) override {}
  void RemoveListener(IWorkstationElementEventsListener*) override {}
  void GoToProcessSlot(zentaro::zones::SlotController*) override {}
  // Points into the element, so the element must outlive whoever keeps the view.
  zentaro::timedjobs::ITimedJobView* GetTimedJobView() override { return &jobView; }
  int ClientId() const override { return id; }
  bool HasCustomTimeOut() const override { return false; }
  void OnAssignQueuePosition(const engine::Vector3& p) override { positions.push_back(p); }
  void OnFinishQueue() override { finished = true; }
  void OnCloseQueue() override { closed = true; }
  void OnQueueWaitTimeOut() override {}
  float GetCustomTimeOut() const override { return 0; }
  int id;
  int clues;
  RecordingTimedJobView jobView;
  // One entry for each assignment, so an element that moves up in the queue leaves its whole path
  // here.
  std::vector<engine::Vector3> positions;
  bool finished = false;
  bool closed = false;
};

// Doesn't work by itself: Work stores the client and a log entry and returns. Finishing the job is
// left to the timed job or the test.
struct FakeWorker : IWorkstationWorker {
  void DispatchClient() override { calls.push_back("dispatch"); }
  void DoIdle() override { calls.push_back("idle"); }
  bool IsReadyToWork() const override { return ready; }
  void SpawnInSlot(zentaro::zones::SlotController* spot) override { spawnedIn = spot; }
  void Work(IWorkstationClient* c) override {
    client = c;
    // A null client is stored as work:-1, so a call without a client can still be seen in the log.
    calls.push_back("work:" + std::to_string(c ? c->ClientId() : -1));
  }
  // Set to false to present a worker who can't take a client yet.
  bool ready = true;
  IWorkstationClient* client = nullptr;
  zentaro::zones::SlotController* spawnedIn = nullptr;
  std::vector<std::string> calls;
};

struct FakeWorkerFactory : IWorkstationWorkerFactory {
  std::unique_ptr<IWorkstationWorker> CreateWorker(WorkstationController& ws) override {
    auto worker = std::make_unique<FakeWorker>();
    // The raw pointer is taken before ownership goes to the caller, so that the test can still
    // reach the worker. It is good only while the caller keeps that worker, and a second worker
    // for the same workstation id replaces it.
    made[ws.Id()] = worker.get();
    return worker;
  }
  std::map<std::string, FakeWorker*> made;
};

// Pays the workstation's job reward, as the reward service does.
struct RecordingRewards : IWorkStationGiveRewards {
  void GiveReward(WorkstationController& ws) override {
    // The reward is worked out at the time of the call, so bonuses changed between two jobs show
    // up as different entries in paid.
    paid.push_back(ws.GetJobDoneReward(0));
    total += ws.GetJobDoneReward(0);
  }
  std::vector<double> paid;
  double total = 0;
};

struct RecordingTxtEvents : ITxtEventService {
  void SendEvent(const std::string& name) override { events.push_back(name); }
  std::vector<std::string> events;
};

struct FixedLabBonuses : ILaboratoryBonusesService {
  // The extra part is added and not multiplied: income 1 with an extra of 0.5 gives 1.5. The speed
  // value below ignores its extra argument.
  float GetLaboratoryIncomeMultiplier(const LabController&, float extra) override { return income + extra; }
  float GetLaboratoryProcessingSpeedReduction(const LabController&, float) override { return speed; }
  bool HasInstantJob(const LabController&) override { return instant; }
  float income = 1;
  float speed = 1;
  bool instant = false;
};

struct FixedOfficeBonuses : IOfficeBonusesService {
  // With no extra the multiplier is 1, which leaves the income as it is.
  float GetIncomeBonusMultiplier(const OfficeController&, float extra) override { return 1 + extra; }
  float GetJobDurationBonus(const OfficeController&, float) override { return 1; }
};

// Both values start at 1, so build times and costs stay at their base until a test changes them.
struct FixedBuildBonuses : IBuildBonusesService {
  float GetBuildDurationBonusMultiplier(const VexmoorZoneController&) override { return duration; }
  float GetBuildCostBonusMultiplier(const VexmoorZoneController&) override { return cost; }
  float duration = 1;
  float cost = 1;
};

struct FixedPlayerLevel : IPlayerLevelService {
  int GetPlayerLevel() override { return level; }
  int level = 1;
};

struct FakeOfficeDetective : IOfficeDetective {
  explicit FakeOfficeDetective(std::vector<zentaro::zones::SlotController*>& spawns) : spawns(spawns) {}
  void SpawnInSlot(zentaro::zones::SlotController* slot) override {
    // The id comes from the number of earlier spawns, so the first detective takes 100 and the
    // second 101. This has to run before the push, or the ids would start at 101. A null slot gets
    // no id but is still stored and uses up a number.
    if (slot) slot->Associate(static_cast<int>(spawns.size()) + 100);
    spawns.push_back(slot);
  }
  // Refers to the list inside FakeDetectives, which must therefore outlive the detectives it
  // makes.
  std::vector<zentaro::zones::SlotController*>& spawns;
};

// Acts as factory and repository in one, so that each detective created is at once part of the
// current count. Nothing here compares current with max; keeping to the limit is up to the caller.
struct FakeDetectives : IOfficeDetectiveFactory, IOfficeDetectiveRepository {
  std::unique_ptr<IOfficeDetective> CreateOfficeDetective(OfficeController&) override {
    ++current;
    return std::make_unique<FakeOfficeDetective>(spawns);
  }
  int GetMaxNumberOfDetectives(const OfficeController&) override { return max; }
  int GetCurrentNumberOfDetectives(const OfficeController&) override { return current; }
  int max = 0;
  int current = 0;
  std::vector<zentaro::zones::SlotController*> spawns;
};

struct FixedBoardProgress : IBoardCaseProgressService {
  float GetProgress() override { return progress; }
  float progress = 0.5f;
};

// Picks the game's controller class by controller type, the way the game's factory does.
struct GameControllerFactory : zentaro::zones::IZoneControllerFactory {
  // Keeps only a reference, so the sub-controller factory must outlive this one.
  explicit GameControllerFactory(zentaro::zones::IZoneSubControllersFactory& sub) : sub(sub) {}
  std::unique_ptr<zentaro::zones::ZoneController> Create(std::unique_ptr<zentaro::zones::ZoneModel> model) override {
    // The pointer form of the cast gives null for a template that isn't a game template. Its type
    // then stays empty and the zone is built by the last branch.
    auto* statics = dynamic_cast<const VexmoorZoneStaticModel*>(&model->Template());
    // Copies the type out before the model is moved into a controller below, since model is empty
    // from then on.
    std::string type = statics ? statics->controllerType : "";
    std::unique_ptr<VexmoorZoneController> zone;
    if (type == "lab") {
      auto lab = std::make_unique<LabController>(std::move(model), sub);
      // Called on the concrete type, while it is still known, to pass what this kind alone needs.
      // After the move into zone only the base class is visible.
      lab->InjectDependencies(labBonuses);
      zone = std::move(lab);
    } else if (type == "workstation") {
      auto ws = std::make_unique<WorkstationController>(std::move(model), sub);
      ws->InjectDependencies(workers, rewards, labBonuses, txtEvents);
      zone = std::move(ws);
    } else if (type == "office") {
      auto office = std::make_unique<OfficeController>(std::move(model), sub);
      office->InjectDependencies(detectives, detectivesRepo, board, officeBonuses, nullptr);
      zone = std::move(office);
    } else {
      // A controller type without a case of its own ends here and gives a plain zone, not an
      // error.
      zone = std::make_unique<VexmoorZoneController>(std::move(model), sub);
    }
    // Called through the base pointer, so each kind gets the build bonuses and the player level in
    // addition to its own dependencies.
    zone->InjectDependencies(buildBonuses, playerLevel);
    return zone;
  }
  zentaro::zones::IZoneSubControllersFactory& sub;
  // These pointers are null until GameZoneWorld sets them. Create reads them anew on each call, so
  // a pointer replaced later reaches only zones made after that.
  ILaboratoryBonusesService* labBonuses = nullptr;
  IWorkstationWorkerFactory* workers = nullptr;
  IWorkStationGiveRewards* rewards = nullptr;
  ITxtEventService* txtEvents = nullptr;
  IOfficeDetectiveFactory* detectives = nullptr;
  IOfficeDetectiveRepository* detectivesRepo = nullptr;
  IBoardCaseProgressService* board = nullptr;
  IOfficeBonusesService* officeBonuses = nullptr;
  IBuildBonusesService* buildBonuses = nullptr;
  IPlayerLevelService* playerLevel = nullptr;
};

// Keeps game templates by id. The lookup hands out a const base pointer, which is why the
// controller factory has to cast back to find the controller type.
struct GameStatics : zentaro::zones::IZoneStaticModelsService {
  std::map<std::string, std::shared_ptr<VexmoorZoneStaticModel>> templates;
  std::shared_ptr<const zentaro::zones::ZoneStaticModel> FindZoneStaticModel(const std::string& id) override {
    auto it = templates.find(id);
    return it == templates.end() ? nullptr : it->second;
  }
  // Sets no durations, stats or tiers; tests fill those in through the returned reference before
  // they create the zone. Adding an id twice replaces the earlier template for later lookups.
  VexmoorZoneStaticModel& Add(const std::string& id, const std::string& controllerType, int maxLevel = 5) {
    auto t = std::make_shared<VexmoorZoneStaticModel>();
    t->id = id;
    t->zoneType = id;
    t->controllerType = controllerType;
    t->maxLevel = maxLevel;
    templates[id] = t;
    return *t;
  }
};

struct GameModelFactory : zentaro::zones::IZoneModelFactory {
  explicit GameModelFactory(GameStatics& statics) : statics(statics) {}
  std::unique_ptr<zentaro::zones::ZoneModel> Create(const std::string& id, const std::string& templateId) override {
    auto t = statics.FindZoneStaticModel(templateId);
    // An unknown template gives no model, so a misspelt template id shows up as a missing zone and
    // not as an empty one.
    if (!t) return nullptr;
    return std::make_unique<VexmoorZoneModel>(id, t);
  }
  GameStatics& statics;
};

// A bureau of game zones, wired as the installers wire it.
struct GameZoneWorld {
  GameStatics statics;
  zentaro::zones::testing::RecordingZonesListener listener;
  zentaro::zones::ZoneDefaultSettings settings{{1, 1}};
  zentaro::zones::ZoneBuildJobViewsDefaultPool buildViews;
  zentaro::zones::SlotControllerDefaultFactory slotFactory;
  zentaro::timedjobs::TimedJobModelDefaultFactory jobModels;
  zentaro::timedjobs::TimedJobControllerDefaultFactory jobControllers;
  zentaro::timedjobs::TimedJobsSystem jobs{jobModels, jobControllers};
  zentaro::zones::ZoneTimedJobEffectsDefaultService effects;
  // Supplies the job length for the zones' timed jobs. A zone that isn't a workstation gets 0, an
  // instant-job bonus also gives 0, and otherwise the workstation's own duration counts.
  struct LabDuration : zentaro::zones::ITimedJobDurationProvider {
    float GetJobDuration(zentaro::zones::ZoneController& zone, int) override {
      // The cast is what tells workstations apart, since the interface passes a general zone.
      auto* ws = dynamic_cast<WorkstationController*>(&zone);
      if (!ws) return 0;
      return ws->HasInstantJobBonus() ? 0.0f : ws->JobDuration();
    }
  } durations;
  // Receives addresses of the members above, so those must be declared first. The durations
  // provider is passed here, where ZoneWorld passes null.
  zentaro::zones::ZoneSubControllersDefaultFactory subControllers{zentaro::zones::ZoneSubControllerServices{
      &settings, &buildViews, &listener, &slotFactory, &jobs, &effects, &durations, [](int) { return 0; }}};
  GameModelFactory modelFactory{statics};
  GameControllerFactory controllerFactory{subControllers};
  zentaro::zones::ZonesSystem core{modelFactory, controllerFactory};
  // Wraps core, so zones created through it also live in that engine system.
  VexmoorZonesSystem zones{core};

  FixedLabBonuses labBonuses;
  FakeWorkerFactory workers;
  RecordingRewards rewards;
  RecordingTxtEvents txtEvents;
  FakeDetectives detectives;
  FixedBoardProgress board;
  FixedOfficeBonuses officeBonuses;
  FixedBuildBonuses buildBonuses;
  FixedPlayerLevel playerLevel;
  // Each view is held by its own pointer, so references returned by View stay good when the vector
  // grows.
  std::vector<std::unique_ptr<FakeGameZoneView>> views;

  // Hands the factory its dependencies before a test can create a zone. A dependency added to the
  // factory needs a line here too, or the controllers receive null.
  GameZoneWorld() {
    controllerFactory.labBonuses = &labBonuses;
    controllerFactory.workers = &workers;
    controllerFactory.rewards = &rewards;
    controllerFactory.txtEvents = &txtEvents;
    controllerFactory.detectives = &detectives;
    // The same object serves as factory and repository, so both agree on the number of detectives.
    controllerFactory.detectivesRepo = &detectives;
    controllerFactory.board = &board;
    controllerFactory.officeBonuses = &officeBonuses;
    controllerFactory.buildBonuses = &buildBonuses;
    controllerFactory.playerLevel = &playerLevel;
  }

  // The first argument is the zone's own id and the second selects its template, so two zones can
  // share one template. The parent is only stored in the view; it creates no link between zones.
  FakeGameZoneView& View(const std::string& id, const std::string& templateId, FakeGameZoneView* parent = nullptr) {
    views.push_back(std::make_unique<FakeGameZoneView>(id, templateId, 0, parent));
    return *views.back();
  }

  // Uses the view just for its two ids. The result is null when the zone can't be created and also
  // when it isn't a T: asking for a LabController on a workstation template gives null, although
  // the zone then exists in the system.
  template <class T = VexmoorZoneController>
  T* Make(FakeGameZoneView& view, int level) {
    zentaro::zones::ZoneController* zone = zones.Create(view.Id(), view.TemplateId());
    if (!zone) return nullptr;
    // Writes the level straight into the model, so the zone reaches it without a build job or
    // build events.
    zone->Model().level = level;
    return dynamic_cast<T*>(zone);
  }

  // Links parents and binds views, parents first, as the creation services do.
  void Link(zentaro::zones::ZoneController& parent, zentaro::zones::ZoneController& child) {
    parent.Hierarchy()->Add(&child);
  }
};

}  // namespace zentaro::vexmoor::zones::testing
