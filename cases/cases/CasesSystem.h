#pragma once
// The current case: made for the player's level when a game has none, saved and restored
// with its stage quotas and scenes, and the events its stages send out.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "cases/cases/Cases.h"
#include "cases/clues/Clues.h"
#include "cases/common/ModuleFacade.h"
#include "game/root/GameServices.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::cases::scenes {
class AssignDetectiveToSceneUseCases;
}

namespace zentaro::vexmoor::zones::domain {
class VexmoorZoneController;
class IZonesEventsListener;
}

namespace zentaro::vexmoor::cases::cases {

struct StagePersistentData {
  core::OrderedDictionary<std::string, int32_t> neededClues;
  int32_t initialNeedAmount = 0;
  int32_t cluesLeft = 0;
  template <class M>
  static void Describe(M& m) {
    m.Field("neededClues", &StagePersistentData::neededClues);
    m.Field("initialNeedAmount", &StagePersistentData::initialNeedAmount);
    m.Field("cluesLeft", &StagePersistentData::cluesLeft);
  }
};

struct CasePersistentData {
  std::string id;
  bool isShown = false;
  int32_t currentStageIndex = 0;
  StagePersistentData currentStage;
  std::vector<std::string> currentScenes;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &CasePersistentData::id);
    m.Field("isShown", &CasePersistentData::isShown);
    m.Field("currentStageIndex", &CasePersistentData::currentStageIndex);
    m.Field("currentStage", &CasePersistentData::currentStage);
    m.Field("currentScenes", &CasePersistentData::currentScenes);
  }
};

struct CaseStageRewardPersistentData {
  int32_t stageNumber = 0, totalStages = 0, experience = 0;
  template <class M>
  static void Describe(M& m) {
    m.Field("stageNumber", &CaseStageRewardPersistentData::stageNumber);
    m.Field("totalStages", &CaseStageRewardPersistentData::totalStages);
    m.Field("experience", &CaseStageRewardPersistentData::experience);
  }
};

struct CaseCompletionRewardPersistentData {
  std::string caseId;
  int32_t experience = 0;
  template <class M>
  static void Describe(M& m) {
    m.Field("caseId", &CaseCompletionRewardPersistentData::caseId);
    m.Field("experience", &CaseCompletionRewardPersistentData::experience);
  }
};

struct CasesSystemPersistentData {
  std::optional<std::vector<CaseStageRewardPersistentData>> stageRewards;
  std::optional<CasePersistentData> currentCase;
  std::optional<std::vector<CaseCompletionRewardPersistentData>> caseRewards;
  template <class M>
  static void Describe(M& m) {
    m.Field("stageRewards", &CasesSystemPersistentData::stageRewards);
    m.Field("currentCase", &CasesSystemPersistentData::currentCase);
    m.Field("caseRewards", &CasesSystemPersistentData::caseRewards);
  }
};

class CaseStageReward {
 public:
  CaseStageReward(int32_t stageNumber, int32_t totalStages, int32_t experience)
      : stageNumber(stageNumber), totalStages(totalStages), experience(experience) {}
  int32_t StageNumber() const { return stageNumber; }
  int32_t TotalStages() const { return totalStages; }
  int32_t Experience() const { return experience; }

 private:
  int32_t stageNumber, totalStages, experience;
};

class CaseCompletionReward {
 public:
  CaseCompletionReward(std::string caseId, int32_t experience) : caseId(std::move(caseId)), experience(experience) {}
  const std::string& CaseId() const { return caseId; }
  int32_t Experience() const { return experience; }

 private:
  std::string caseId;
  int32_t experience;
};

// The case level a new case is chosen for.
class ICaseLevelService {
 public:
  virtual ~ICaseLevelService() = default;
  virtual int32_t GetCaseLevel() = 0;
};

class ICasesSystem;

// The player's level, one more when the oldest queued stage and case rewards together reach
// the next level: a case solved just before a level-up is followed by one for the new level.
// Level 1 without a player level.
class CaseLevelService final : public ICaseLevelService {
 public:
  CaseLevelService(zones::Secondary::IPlayerLevelSystem* playerLevel, ICasesSystem* casesSystem)
      : playerLevel(playerLevel), casesSystem(casesSystem) {}
  explicit CaseLevelService(engine::Injector& injector);
  int32_t GetCaseLevel() override;

 private:
  zones::Secondary::IPlayerLevelSystem* playerLevel;
  ICasesSystem* casesSystem;
  // The cases system is made after this service, so it is looked up at first use.
  std::optional<engine::Injector> injector;
};

class ICasesSystem : public zones::Secondary::ICasesSystem {
 public:
  virtual ICaseController* CurrentCase() const = 0;
  virtual void CreateCase() = 0;
  virtual void DeliverClue(const std::string& clueType) = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void LoadPersistentData(const CasesSystemPersistentData* data) = 0;
  virtual bool HasPendingStageReward() const = 0;
  // The oldest queued reward, taken out when `remove`; none (logged) when the queue is empty.
  virtual std::optional<CaseStageReward> GetCaseStageReward(bool remove) = 0;
  virtual bool HasPendingCaseReward() const = 0;
  virtual bool HasPendingShowNewCase() const = 0;
  virtual std::optional<CaseCompletionReward> GetCaseCompletionReward(bool remove) = 0;
  virtual CasesSystemPersistentData GeneratePersistentData() const = 0;

  // What this run has seen, for the status line.
  struct RunCounters {
    int cluesDelivered = 0;
    int stagesCompleted = 0;
    int casesCompleted = 0;
  };
  virtual RunCounters Counters() const { return {}; }
  // Stage rewards whose popups the player has yet to continue: the popup shows the oldest.
  virtual size_t StageRewardsWaiting() const { return 0; }
};

// The design events "CASE_COMPLETED" and "STAGE_COMPLETED".
class CasesAnalytics {
 public:
  explicit CasesAnalytics(core::analytics::IAnalyticsProvider* provider) : provider(provider) {}
  void SendCaseCompleted(const ICaseController& caseController);
  void SendStageCompleted(const ICaseController& caseController);

 private:
  core::analytics::IAnalyticsProvider* provider;
};

// The events of the case, to the screens, the office zone, scripts, analytics and the scene
// assignment; the log tells how the case goes.
class CaseEventsEmitter final : public ICaseEventsEmitter {
 public:
  static constexpr const char* CLUE_DELIVERED = "CLUE_DELIVERED";
  CaseEventsEmitter(Secondary::IUIEventsListener* ui, zones::domain::IZonesEventsListener* zones,
                    Secondary::ITxtEventService* txtEvents, core::analytics::IAnalyticsProvider* analytics,
                    scenes::AssignDetectiveToSceneUseCases* assign)
      : uiEventsListener(ui), zonesEventsListener(zones), txtEventService(txtEvents), casesAnalytics(analytics),
        assignDetectiveToSceneUseCases(assign) {}
  explicit CaseEventsEmitter(engine::Injector& injector);
  void OnStageStarted(const IStageController& stage) override;
  void OnScenesForCurrentStagePrepared(ICaseController&) override;
  void OnClueDelivered(const std::string& clueType, int32_t remaining) override;
  void OnStageCompleted(ICaseController& caseController) override;
  void CaseCompleted(ICaseController& caseController) override;
  void CaseStarted(ICaseController& caseController) override;

 private:
  Secondary::IUIEventsListener* uiEventsListener;
  zones::domain::IZonesEventsListener* zonesEventsListener;
  Secondary::ITxtEventService* txtEventService;
  CasesAnalytics casesAnalytics;
  scenes::AssignDetectiveToSceneUseCases* assignDetectiveToSceneUseCases;
};

class CasesSystem final : public ICasesSystem {
 public:
  CasesSystem(CaseControllerFactory* factory, ICaseSceneFactory* sceneFactory, IStageControllerFactory* stageFactory,
              ICaseEventsEmitter* emitter, ICaseLevelService* caseLevelService)
      : factory(factory), sceneFactory(sceneFactory), stageFactory(stageFactory), emitter(emitter),
        caseLevelService(caseLevelService) {}
  explicit CasesSystem(engine::Injector& injector);

  void Initialize() override;
  void Dispose() override;
  ICaseController* CurrentCase() const override { return currentCase.get(); }
  // Replaces the current case with one for the case level (1 without a level service).
  void CreateCase() override;
  void CreateCaseById(const std::string& staticId);
  void DeliverClue(const std::string& clueType) override;
  CasesSystemPersistentData GeneratePersistentData() const override;
  // A record without a current case (or none at all) starts one.
  void LoadPersistentData(const CasesSystemPersistentData* data) override;
  float CurrentStageProgress() const override;
  bool HasPendingStageReward() const override { return !stageRewards.empty(); }
  std::optional<CaseStageReward> GetCaseStageReward(bool remove) override;
  bool HasPendingCaseReward() const override { return !caseRewards.empty(); }
  bool HasPendingShowNewCase() const override { return currentCase && !currentCase->MutableModel().IsShown; }
  std::optional<CaseCompletionReward> GetCaseCompletionReward(bool remove) override;
  RunCounters Counters() const override { return counters; }
  size_t StageRewardsWaiting() const override { return stageRewards.size(); }

 private:
  bool Restore(const CasePersistentData& saved);
  void DisposeCurrentCase();

  CaseControllerFactory* factory;
  ICaseSceneFactory* sceneFactory;
  IStageControllerFactory* stageFactory;
  ICaseEventsEmitter* emitter;
  ICaseLevelService* caseLevelService;
  std::unique_ptr<CaseController> currentCase;
  std::deque<CaseStageReward> stageRewards;
  std::deque<CaseCompletionReward> caseRewards;
  RunCounters counters;
};

// One carried clue reaches the case at the office: it counts toward the stage, leaves the
// clue registry and pays the office's job reward in money.
class DeliverCluesUseCases {
 public:
  DeliverCluesUseCases(ICasesSystem* casesSystem, zones::Secondary::ICurrenciesSystem* currenciesSystem,
                       zones::Secondary::ICurrencyEffectsSystem* currencyEffects, clues::ICluesSystem* cluesSystem)
      : casesSystem(casesSystem), currenciesSystem(currenciesSystem), currencyEffects(currencyEffects),
        cluesSystem(cluesSystem) {}
  explicit DeliverCluesUseCases(engine::Injector& injector);
  // False (logged) for a clue id the registry doesn't hold.
  bool DeliverClue(const zones::domain::VexmoorZoneController& office, const std::string& clueId, bool showParticles,
                   engine::Vector3 particlesPosition);

 private:
  ICasesSystem* casesSystem;
  zones::Secondary::ICurrenciesSystem* currenciesSystem;
  zones::Secondary::ICurrencyEffectsSystem* currencyEffects;
  clues::ICluesSystem* cluesSystem;
};

class ICasesPersistenceSystem {
 public:
  virtual ~ICasesPersistenceSystem() = default;
  virtual CasesSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual CasesSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const CasesSystemPersistentData* data) = 0;
};

class CasesPersistenceSystem final : public ICasesPersistenceSystem {
 public:
  explicit CasesPersistenceSystem(ICasesSystem& system) : system(system) {}
  explicit CasesPersistenceSystem(engine::Injector& injector) : CasesPersistenceSystem(*injector.Resolve<ICasesSystem>()) {}
  CasesSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  CasesSystemPersistentData GeneratePersistentData() override { return system.GeneratePersistentData(); }
  ICasesSystem& System() const { return system; }
  void LoadPersistentData(const CasesSystemPersistentData* data) override { system.LoadPersistentData(data); }

 private:
  ICasesSystem& system;
};

// The current case for the headless status line: "CASE_01 stage 3/3 clues 2/5 rewards waiting 2,
// this run: delivered 7 stages 0 solved 0" (a stage popup left from an earlier run reads "Stage
// 1/3" while the case is at its third); "none" without one.
std::string DescribeCurrentCase(const ICasesSystem& system);

using GameCasesService = vexmoor::cases::ModuleFacade<game::IGameCasesService, ICasesSystem>;

}  // namespace zentaro::vexmoor::cases::cases

// Read and written by one copy, in CasesSystemJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::cases::StagePersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::cases::CasePersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::cases::CaseStageRewardPersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::cases::CaseCompletionRewardPersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::cases::CasesSystemPersistentData);
