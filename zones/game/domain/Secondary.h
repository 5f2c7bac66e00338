#pragma once
// What the game's zones need of their scene views and of the modules that come after them
// (people, cases, economy, scripts). Those modules implement these; the installers bind them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "zones/engine/queue/Queue.h"
#include "zones/engine/slots/Slots.h"
#include "zones/engine/timedjobs/TimedJobs.h"
#include "zones/engine/zone/ZoneViews.h"

namespace engine {
class Transform;
struct Material;
}

namespace zentaro::vexmoor::zones::domain {

class VexmoorZoneController;
class LabController;
class WorkstationController;
class OfficeController;

// A clue type and how many of it a stage asks for.
using StageClues = std::vector<std::pair<std::string, int>>;

// ---- scene views ----

class IVexmoorZoneView : public virtual zentaro::zones::IZoneView {
 public:
  virtual engine::Transform* JobIndicatorPivot() const = 0;
  virtual engine::Transform* BuildIndicatorPivot() const = 0;
  virtual engine::Transform* AlertPivot() const = 0;
  virtual void HideBuildIndicator() = 0;
  virtual void ShowBuildIndicator() = 0;
};

class IVexmoorZoneWithQueueView : public virtual IVexmoorZoneView {
 public:
  virtual bool QueueShouldStartOpen() const = 0;
  virtual zentaro::queue::IQueueView* QueueView() const = 0;
};

class IOfficeView : public virtual IVexmoorZoneView {
 public:
  virtual void RefreshBoardView(float progress) = 0;
  virtual void RefreshCluePanel(const std::string& clueId, int remainingAmount) = 0;
  virtual void CloseOfficePanel() = 0;
  virtual void ShowOfficePanel(const StageClues& stageClues) = 0;
  virtual engine::Transform* GetDeliverCluePosition(const std::string& clueType) = 0;
};

// A person's look inside a zone (the material swapper's trigger); the people's view implements it.
class IZoneMaterialTarget {
 public:
  virtual ~IZoneMaterialTarget() = default;
  virtual void SwapMaterial(std::shared_ptr<engine::Material> material) = 0;
  virtual void ReseMaterials() = 0;
};

class IBoardView {
 public:
  virtual ~IBoardView() = default;
  virtual void Refresh(float caseProgress) = 0;
};

// ---- the detective side (cases) ----

class IWorkstationElementEventsListener {
 public:
  virtual ~IWorkstationElementEventsListener() = default;
  virtual void OnArrivedAtSlot() = 0;
};

class IWorkstationClient {
 public:
  virtual ~IWorkstationClient() = default;
  virtual void AddListener(IWorkstationElementEventsListener* listener) = 0;
  virtual void RemoveListener(IWorkstationElementEventsListener* listener) = 0;
  virtual void GoToProcessSlot(zentaro::zones::SlotController* slot) = 0;
  virtual zentaro::timedjobs::ITimedJobView* GetTimedJobView() = 0;
  virtual int ClientId() const = 0;
};

// A detective waiting at a lab with clues to process.
class ILabElement : public IWorkstationClient, public zentaro::queue::IQueueElement {};

// ---- workers and detectives (people, cases) ----

class IWorkstationWorker {
 public:
  virtual ~IWorkstationWorker() = default;
  virtual void DispatchClient() = 0;
  virtual void DoIdle() = 0;
  virtual bool IsReadyToWork() const = 0;
  virtual void SpawnInSlot(zentaro::zones::SlotController* spot) = 0;
  virtual void Work(IWorkstationClient* client) = 0;
};

class IWorkstationWorkerFactory {
 public:
  virtual ~IWorkstationWorkerFactory() = default;
  virtual std::unique_ptr<IWorkstationWorker> CreateWorker(WorkstationController& workstation) = 0;
};

class IWorkStationGiveRewards {
 public:
  virtual ~IWorkStationGiveRewards() = default;
  virtual void GiveReward(WorkstationController& workstation) = 0;
};

class IOfficeDetective {
 public:
  virtual ~IOfficeDetective() = default;
  virtual void SpawnInSlot(zentaro::zones::SlotController* slot) = 0;
};

class IOfficeDetectiveFactory {
 public:
  virtual ~IOfficeDetectiveFactory() = default;
  virtual std::unique_ptr<IOfficeDetective> CreateOfficeDetective(OfficeController& office) = 0;
};

class IOfficeDetectiveRepository {
 public:
  virtual ~IOfficeDetectiveRepository() = default;
  virtual int GetMaxNumberOfDetectives(const OfficeController& office) = 0;
  virtual int GetCurrentNumberOfDetectives(const OfficeController& office) = 0;
};

// ---- durations, bonuses and progress (economy, cases) ----

class IOfficeJobDurationService {
 public:
  virtual ~IOfficeJobDurationService() = default;
  virtual float GetJobDuration(const OfficeController& office) = 0;
};

class IOfficeBonusesService {
 public:
  virtual ~IOfficeBonusesService() = default;
  virtual float GetIncomeBonusMultiplier(const OfficeController& office, float extra) = 0;
  virtual float GetJobDurationBonus(const OfficeController& office, float extra) = 0;
};

class ILaboratoryBonusesService {
 public:
  virtual ~ILaboratoryBonusesService() = default;
  virtual float GetLaboratoryIncomeMultiplier(const LabController& lab, float extra) = 0;
  virtual float GetLaboratoryProcessingSpeedReduction(const LabController& lab, float extra) = 0;
  // A new draw on every call.
  virtual bool HasInstantJob(const LabController& lab) = 0;
};

class IBuildBonusesService {
 public:
  virtual ~IBuildBonusesService() = default;
  virtual float GetBuildDurationBonusMultiplier(const VexmoorZoneController& zone) = 0;
  virtual float GetBuildCostBonusMultiplier(const VexmoorZoneController& zone) = 0;
};

class IPlayerLevelService {
 public:
  virtual ~IPlayerLevelService() = default;
  virtual int GetPlayerLevel() = 0;
};

class IBoardCaseProgressService {
 public:
  virtual ~IBoardCaseProgressService() = default;
  virtual float GetProgress() = 0;
};

// The script-event service of the tutorials and dialogs.
class ITxtEventService {
 public:
  virtual ~ITxtEventService() = default;
  virtual void SendEvent(const std::string& eventName) = 0;
};

// Item bonus kinds, as the items module numbers them.
enum class eItemBonusType { IMPROVEMENT_COST = 0, BUILD_TIME = 1, BUILD_COST = 2, INSTANT_JOB = 3, INCOME = 4 };

// The bonus of the item that belongs to a zone; 0 when the zone has none of that kind.
class IItemsSystem {
 public:
  virtual ~IItemsSystem() = default;
  virtual float GetItemBonus(const std::string& associatedId, eItemBonusType bonusType) = 0;
};

// ---- stats ----

struct StatModel {
  std::string statFormatted;
  double statValue = 0;
};

class IZoneStatsCalculator {
 public:
  virtual ~IZoneStatsCalculator() = default;
  virtual StatModel GetCurrentStatModel(const std::string& zoneId, const std::string& statId) = 0;
  virtual StatModel GetNextLevelStatModel(const std::string& zoneId, const std::string& statId) = 0;
  virtual StatModel GetNextTierMaxedStatModel(const std::string& zoneId, const std::string& statId) = 0;
};

}  // namespace zentaro::vexmoor::zones::domain
