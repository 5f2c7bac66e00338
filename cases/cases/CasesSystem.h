#pragma once
// The current case: made for the player's level when a game has none, saved and restored
// with its stage quotas and scenes, and the events its stages send out.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cases/cases/Cases.h"
#include "cases/common/ModuleFacade.h"
#include "game/root/GameServices.h"
#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::cases::scenes {
class AssignDetectiveToSceneUseCases;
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

class ICasesSystem : public zones::Secondary::ICasesSystem {
 public:
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual ICaseController* CurrentCase() const = 0;
  virtual void CreateCase() = 0;
  virtual CasesSystemPersistentData GeneratePersistentData() const = 0;
  virtual void LoadPersistentData(const CasesSystemPersistentData* data) = 0;
};

// The events of a stage's start and of its scenes being ready: free detectives go to them.
class CaseEventsEmitter final : public ICaseEventsEmitter {
 public:
  explicit CaseEventsEmitter(scenes::AssignDetectiveToSceneUseCases* assign) : assignDetectiveToSceneUseCases(assign) {}
  explicit CaseEventsEmitter(engine::Injector& injector);
  void OnStageStarted(const IStageController&) override {}
  void OnScenesForCurrentStagePrepared(ICaseController&) override;

 private:
  scenes::AssignDetectiveToSceneUseCases* assignDetectiveToSceneUseCases;
};

class CasesSystem final : public ICasesSystem {
 public:
  CasesSystem(CaseControllerFactory* factory, ICaseSceneFactory* sceneFactory, IStageControllerFactory* stageFactory,
              ICaseEventsEmitter* emitter, zones::Secondary::IPlayerLevelSystem* playerLevel)
      : factory(factory), sceneFactory(sceneFactory), stageFactory(stageFactory), emitter(emitter),
        playerLevel(playerLevel) {}
  explicit CasesSystem(engine::Injector& injector);

  void Initialize() override {}
  // The scenes stay in the scenes registry, which is disposed on its own.
  void Dispose() override { currentCase.reset(); }
  ICaseController* CurrentCase() const override { return currentCase.get(); }
  // A case for the player's level (1 without a player level).
  void CreateCase() override;
  CasesSystemPersistentData GeneratePersistentData() const override;
  // Null loads nothing; a record without a current case starts one.
  void LoadPersistentData(const CasesSystemPersistentData* data) override;
  float CurrentStageProgress() const override;

 private:
  bool Restore(const CasePersistentData& saved);

  CaseControllerFactory* factory;
  ICaseSceneFactory* sceneFactory;
  IStageControllerFactory* stageFactory;
  ICaseEventsEmitter* emitter;
  zones::Secondary::IPlayerLevelSystem* playerLevel;
  std::unique_ptr<CaseController> currentCase;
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
  void LoadPersistentData(const CasesSystemPersistentData* data) override { system.LoadPersistentData(data); }

 private:
  ICasesSystem& system;
};

using GameCasesService = vexmoor::cases::ModuleFacade<game::IGameCasesService, ICasesSystem>;

}  // namespace zentaro::vexmoor::cases::cases
