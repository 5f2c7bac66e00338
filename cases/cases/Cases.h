#pragma once
// Case definitions from the static data, the choice of a case for a level, and the
// generation of a stage: quotas drawn, scenes drawn from the case's list, and every quota
// spread over the scenes its definition targets.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/collections/OrderedDictionary.h"
#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"

namespace zentaro::vexmoor::cases::cases {

class IStageStaticModel {
 public:
  class IClueStageDefinition {
   public:
    virtual ~IClueStageDefinition() = default;
    virtual const std::string& ClueType() const = 0;
    virtual int32_t Min() const = 0;
    virtual int32_t Max() const = 0;
    virtual const std::vector<int32_t>& SceneIndexes() const = 0;
  };
  virtual ~IStageStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::vector<std::unique_ptr<IClueStageDefinition>>& ClueDefinitions() const = 0;
  virtual int32_t ScenesRequired() const = 0;
};

class StageStaticModel final : public IStageStaticModel {
 public:
  class ClueStageDefinition final : public IClueStageDefinition {
   public:
    explicit ClueStageDefinition(game::models::StageClueDefinition d) : d(std::move(d)) {}
    const std::string& ClueType() const override { return d.clue; }
    int32_t Min() const override { return d.minAmount; }
    int32_t Max() const override { return d.maxAmount; }
    const std::vector<int32_t>& SceneIndexes() const override { return d.targetScenes; }

   private:
    game::models::StageClueDefinition d;
  };

  StageStaticModel(std::string id, const game::models::StageDefinition& definition);
  const std::string& Id() const override { return id; }
  const std::vector<std::unique_ptr<IClueStageDefinition>>& ClueDefinitions() const override { return clues; }
  // 1 + the highest target position; at least 1.
  int32_t ScenesRequired() const override;

 private:
  std::string id;
  std::vector<std::unique_ptr<IClueStageDefinition>> clues;
};

class ICaseStaticModel {
 public:
  virtual ~ICaseStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual int32_t StageExperience() const = 0;
  virtual int32_t CompletionExperience() const = 0;
  virtual int32_t MinLevel() const = 0;
  virtual int32_t MaxLevel() const = 0;
  virtual const std::vector<std::string>& AvailableScenes() const = 0;
  virtual const std::vector<std::unique_ptr<IStageStaticModel>>& StagesStaticModels() const = 0;
  virtual int32_t ExperiencePerHour() const = 0;
};

class CaseStaticModel final : public ICaseStaticModel {
 public:
  explicit CaseStaticModel(const game::models::VexmoorGameCaseStaticModel& record);
  const std::string& Id() const override { return id; }
  int32_t StageExperience() const override { return definition.stageExperience; }
  int32_t CompletionExperience() const override { return definition.completionExperience; }
  int32_t MinLevel() const override { return definition.validLevelsRange.empty() ? 0 : definition.validLevelsRange[0]; }
  int32_t MaxLevel() const override {
    return definition.validLevelsRange.size() < 2 ? MinLevel() : definition.validLevelsRange[1];
  }
  const std::vector<std::string>& AvailableScenes() const override { return definition.scenes; }
  const std::vector<std::unique_ptr<IStageStaticModel>>& StagesStaticModels() const override { return stages; }
  int32_t ExperiencePerHour() const override { return definition.experiencePerHour; }

 private:
  std::string id;
  game::models::CaseDefinition definition;
  std::vector<std::unique_ptr<IStageStaticModel>> stages;
};

// ---- a stage at run time ----

class IStageModel {
 public:
  virtual ~IStageModel() = default;
  virtual const core::OrderedDictionary<std::string, int32_t>& Clues() const = 0;
  virtual const IStageStaticModel& StaticModel() const = 0;
  virtual int32_t InitialCluesAmount() const = 0;
  virtual int32_t CluesLeft() const = 0;
  virtual float Progress() const = 0;
};

class StageModel final : public IStageModel {
 public:
  // Draws the quotas; a type listed twice needs the sum of its draws.
  StageModel(const IStageStaticModel& staticModel, engine::IRandom& random);
  const core::OrderedDictionary<std::string, int32_t>& Clues() const override { return neededClues; }
  const IStageStaticModel& StaticModel() const override { return *staticModel; }
  int32_t InitialCluesAmount() const override { return initialNeedAmount; }
  int32_t CluesLeft() const override { return cluesLeft; }
  // 1 for a stage that needed nothing.
  float Progress() const override;
  // The quota drawn for each clue definition, in definition order.
  const std::vector<int32_t>& DefinitionQuotas() const { return definitionQuotas; }
  // Lowers a type's need by one; false (logged) when the stage doesn't need the type or has
  // all of it already.
  bool DeliverClue(const std::string& type);
  // The quotas of a saved stage; the total is their sum, so it always matches the map.
  void Restore(const core::OrderedDictionary<std::string, int32_t>& needed, int32_t initialAmount);

 private:
  core::OrderedDictionary<std::string, int32_t> neededClues;
  int32_t initialNeedAmount = 0;
  int32_t cluesLeft = 0;
  std::vector<int32_t> definitionQuotas;
  const IStageStaticModel* staticModel;
};

class IStageController {
 public:
  virtual ~IStageController() = default;
  virtual const IStageModel& Model() const = 0;
  virtual int32_t RemainingCluesOfType(const std::string& clueType) const = 0;
  virtual bool IsCompleted() const = 0;
};

class StageController final : public IStageController {
 public:
  explicit StageController(std::unique_ptr<StageModel> model) : model(std::move(model)) {}
  const IStageModel& Model() const override { return *model; }
  StageModel& MutableModel() { return *model; }
  int32_t RemainingCluesOfType(const std::string& clueType) const override;
  bool IsCompleted() const override { return model->CluesLeft() == 0; }

 private:
  std::unique_ptr<StageModel> model;
};

// One drawn scene as the case sees it.
class ICaseScene {
 public:
  virtual ~ICaseScene() = default;
  virtual std::string Id() const = 0;
  virtual void AddClue(const std::string& clueType, int32_t amount) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual void UnassignDetectives() = 0;
  virtual void UnassignInspector() = 0;
};

class ICaseSceneFactory {
 public:
  virtual ~ICaseSceneFactory() = default;
  // Null when the scene could not be made.
  virtual std::unique_ptr<ICaseScene> CreateCaseSceneByStaticId(const std::string& sceneStaticId) = 0;
  virtual std::unique_ptr<ICaseScene> CreateCaseSceneById(const std::string& id) = 0;
};

class IStageControllerFactory {
 public:
  virtual ~IStageControllerFactory() = default;
  virtual std::unique_ptr<StageController> CreateStageController(const IStageStaticModel& stageStaticModel) = 0;
};

class StageControllerFactory final : public IStageControllerFactory {
 public:
  explicit StageControllerFactory(engine::IRandom* random = nullptr) : random(random) {}
  explicit StageControllerFactory(engine::Injector& injector)
      : StageControllerFactory(injector.TryResolve<engine::IRandom>()) {}
  std::unique_ptr<StageController> CreateStageController(const IStageStaticModel& stageStaticModel) override;

 private:
  engine::IRandom* random;
};

class ICaseController;

// What a case tells the rest of the game as its stages come and go.
class ICaseEventsEmitter {
 public:
  virtual ~ICaseEventsEmitter() = default;
  virtual void OnStageStarted(const IStageController& stage) = 0;
  virtual void OnScenesForCurrentStagePrepared(ICaseController& caseController) = 0;
  // The count still needed after this clue; -1 when the stage needed none of the type.
  virtual void OnClueDelivered(const std::string& clueType, int32_t remaining) {
    (void)clueType;
    (void)remaining;
  }
  virtual void OnStageCompleted(ICaseController& caseController) { (void)caseController; }
  virtual void CaseCompleted(ICaseController& caseController) { (void)caseController; }
  virtual void CaseStarted(ICaseController& caseController) { (void)caseController; }
};

class ICaseModel {
 public:
  virtual ~ICaseModel() = default;
  virtual int32_t ExperiencePerHour() const = 0;
  virtual int32_t StagesCount() const = 0;
  virtual int32_t CurrentStageIndex() const = 0;
};

class CaseModel final : public ICaseModel {
 public:
  explicit CaseModel(const ICaseStaticModel& staticModel) : staticModel(&staticModel) {}
  int32_t ExperiencePerHour() const override { return staticModel->ExperiencePerHour(); }
  int32_t StagesCount() const override { return static_cast<int32_t>(staticModel->StagesStaticModels().size()); }
  int32_t CurrentStageIndex() const override { return currentStageIndex; }
  const ICaseStaticModel& StaticModel() const { return *staticModel; }
  // Null once the index has passed the last stage.
  const IStageStaticModel* CurrentStageDefinition() const;

  int32_t currentStageIndex = 0;
  bool IsShown = false;

 private:
  const ICaseStaticModel* staticModel;
};

class ICaseController {
 public:
  virtual ~ICaseController() = default;
  virtual const ICaseModel& Model() const = 0;
  virtual IStageController* CurrentStage() const = 0;
  virtual const std::vector<std::unique_ptr<ICaseScene>>& CurrentScenes() const = 0;
  virtual bool IsCompleted() const = 0;
  virtual const std::string& Id() const = 0;
  virtual int32_t GetStageExperience() const = 0;
  virtual int32_t GetCompletionExperience() const = 0;
  virtual std::vector<std::string> GetCluesOnStages() const = 0;
  virtual void SetCaseShown() = 0;
};

class CaseController final : public ICaseController {
 public:
  explicit CaseController(std::unique_ptr<CaseModel> model) : model(std::move(model)) {}

  void InjectDependencies(ICaseSceneFactory* caseSceneFactory, IStageControllerFactory* stageControllerFactory,
                          ICaseEventsEmitter* emitter, engine::IRandom* random = nullptr);
  // Generates the first stage.
  void Initialize();
  void CreateStage(const IStageStaticModel& stageStaticModel);
  void PrepareScenesForCurrentStage();
  // Spreads one type's quota over the target positions, every share given, even 0.
  void SpreadClues(const std::string& clueType, int32_t quota, const std::vector<int32_t>& targets);

  const ICaseModel& Model() const override { return *model; }
  CaseModel& MutableModel() { return *model; }
  IStageController* CurrentStage() const override { return currentStage.get(); }
  StageController* CurrentStageController() const { return currentStage.get(); }
  const std::vector<std::unique_ptr<ICaseScene>>& CurrentScenes() const override { return currentScenes; }
  bool IsCompleted() const override { return model->CurrentStageDefinition() == nullptr; }
  const std::string& Id() const override { return model->StaticModel().Id(); }
  int32_t GetStageExperience() const override { return model->StaticModel().StageExperience(); }
  int32_t GetCompletionExperience() const override { return model->StaticModel().CompletionExperience(); }
  std::vector<std::string> GetCluesOnStages() const override;
  void SetCaseShown() override { model->IsShown = true; }

  // For a saved case: the stage and scenes as they were.
  void Restore(std::unique_ptr<StageController> stage, std::vector<std::unique_ptr<ICaseScene>> scenes);

  // Counted only while the current stage still needs clues.
  void DeliverClue(const std::string& clueType);
  // Tells the emitter and moves on, once the stage needs nothing more.
  void CompleteStage();
  // The current scenes go; the next stage, when there is one, is drawn with its scenes.
  void MoveToNextStage();
  void RemoveCurrentScenes();
  void Dispose();

 private:
  ICaseSceneFactory* caseSceneFactory = nullptr;
  IStageControllerFactory* stageControllerFactory = nullptr;
  ICaseEventsEmitter* emitter = nullptr;
  engine::IRandom* random = nullptr;
  std::unique_ptr<CaseModel> model;
  std::unique_ptr<StageController> currentStage;
  std::vector<std::unique_ptr<ICaseScene>> currentScenes;
};

class ICasesRepositoryService {
 public:
  virtual ~ICasesRepositoryService() = default;
  // A random case of those whose range holds the level; null when there are no cases.
  virtual const ICaseStaticModel* GetCase(int32_t caseLevel) = 0;
  virtual const ICaseStaticModel* GetCaseById(const std::string& id) = 0;
  virtual std::vector<const ICaseStaticModel*> GetAllCases() = 0;
};

class CasesRepositoryService final : public ICasesRepositoryService {
 public:
  CasesRepositoryService(const game::models::VexmoorGameStaticModel* staticModel, engine::IRandom* random)
      : staticModel(staticModel), random(random) {}
  explicit CasesRepositoryService(engine::Injector& injector);
  // With no case for the level, the one whose range lies nearest (logged).
  const ICaseStaticModel* GetCase(int32_t caseLevel) override;
  const ICaseStaticModel* GetCaseById(const std::string& id) override;
  std::vector<const ICaseStaticModel*> GetAllCases() override;
  // Cases given directly, for a model without a static model behind it.
  void Add(const game::models::VexmoorGameCaseStaticModel& record);

 private:
  void Build();

  const game::models::VexmoorGameStaticModel* staticModel;
  engine::IRandom* random;
  core::OrderedDictionary<std::string, std::unique_ptr<CaseStaticModel>> cases;
};

class ICaseControllerFactory {
 public:
  virtual ~ICaseControllerFactory() = default;
  virtual std::unique_ptr<CaseController> CreateCaseController(int32_t caseLevel) = 0;
  virtual std::unique_ptr<CaseController> CreateCaseControllerById(const std::string& staticId) = 0;
};

class CaseControllerFactory final : public ICaseControllerFactory {
 public:
  CaseControllerFactory(ICasesRepositoryService* repository, ICaseSceneFactory* sceneFactory,
                        IStageControllerFactory* stageFactory, ICaseEventsEmitter* emitter, engine::IRandom* random)
      : repository(repository), sceneFactory(sceneFactory), stageFactory(stageFactory), emitter(emitter), random(random) {}
  explicit CaseControllerFactory(engine::Injector& injector);
  std::unique_ptr<CaseController> CreateCaseController(int32_t caseLevel) override;
  std::unique_ptr<CaseController> CreateCaseControllerById(const std::string& staticId) override;
  // The controller without its first stage, for a saved case.
  std::unique_ptr<CaseController> CreateUninitialized(const std::string& staticId);

 private:
  std::unique_ptr<CaseController> Make(const ICaseStaticModel* definition, bool initialize);

  ICasesRepositoryService* repository;
  ICaseSceneFactory* sceneFactory;
  IStageControllerFactory* stageFactory;
  ICaseEventsEmitter* emitter;
  engine::IRandom* random;
};

}  // namespace zentaro::vexmoor::cases::cases
