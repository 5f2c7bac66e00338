#pragma once
// What the game's zones offer the other modules.
#include <memory>
#include <string>

#include "zones/engine/timedjobs/TimedJobs.h"
#include "zones/game/domain/Secondary.h"
#include "zones/game/domain/VexmoorZoneModels.h"

namespace zentaro::vexmoor::zones::domain {

// Told when a workstation's current clue job ends; the worker's start-job command listens.
class IOnJobFinishEventListener {
 public:
  virtual ~IOnJobFinishEventListener() = default;
  virtual void OnJobFinished() = 0;
};

class IZoneWithJob {
 public:
  virtual ~IZoneWithJob() = default;
  virtual zentaro::timedjobs::TimedJobPtr CreateJob(zentaro::timedjobs::ITimedJobEventsListener* listener) = 0;
  virtual engine::Vector3 JobPosition() const = 0;
  virtual float JobDuration() const = 0;
  virtual void JobEnded() = 0;
};

class IZoneWithInstantJob : public IZoneWithJob {
 public:
  virtual bool HasInstantJobBonus() = 0;
  virtual void RefreshInstantJobBonusLogic() = 0;
};

// The reactions of the zones to case events.
class IZonesEventsListener {
 public:
  virtual ~IZonesEventsListener() = default;
  virtual void OnClueDelivered(const std::string& clueId, int remainingAmount) = 0;
  virtual void OnStageStarted(const StageClues& stageClues) = 0;
  virtual void OnStageClosed() = 0;
  virtual void OnPlayerLevelGained(int currentLevel) = 0;
};

class IZonesStatsCalculatorService {
 public:
  virtual ~IZonesStatsCalculatorService() = default;
  // Null for a zone whose controller type has no calculator.
  virtual IZoneStatsCalculator* GetZoneStatCalculator(const VexmoorZoneController& zone) = 0;
};

class IVexmoorZoneStaticModelsRepository {
 public:
  virtual ~IVexmoorZoneStaticModelsRepository() = default;
  virtual std::shared_ptr<VexmoorZoneStaticModel> Get(const std::string& staticId) = 0;
};

template <typename QUEUE_ELEMENT>
class IZoneQueueEventsListener {
 public:
  virtual ~IZoneQueueEventsListener() = default;
  virtual void OnElementEnqueued(QUEUE_ELEMENT* element) = 0;
  virtual void OnElementDequeued(QUEUE_ELEMENT* element) = 0;
};

// The answer of the level-up checks, one flag per check.
struct BuildZoneResult {
  bool zoneMissing = false;
  bool zoneIsBuilding = false;
  bool zoneIsUnderMaxLevel = false;
  bool hasResources = false;
  bool hasFreeBuilders = false;
  bool zoneMeetRequirements = false;
  bool zoneIsBlockedByImprovements = false;
  bool canStartBuilding = false;

  bool IsResultCorrect() const { return IsResultCorrectWithoutResources() && hasResources && hasFreeBuilders; }
  bool IsResultCorrectWithoutResources() const {
    return !zoneMissing && !zoneIsBuilding && zoneIsUnderMaxLevel && zoneMeetRequirements &&
           !zoneIsBlockedByImprovements && canStartBuilding;
  }
};

}  // namespace zentaro::vexmoor::zones::domain
