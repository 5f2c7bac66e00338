#include "cases/cases/CasesSystem.h"

#include "cases/scenes/SceneUseCases.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::cases::cases {

CaseEventsEmitter::CaseEventsEmitter(engine::Injector& injector)
    : CaseEventsEmitter(injector.TryResolve<scenes::AssignDetectiveToSceneUseCases>()) {}

void CaseEventsEmitter::OnScenesForCurrentStagePrepared(ICaseController&) {
  if (assignDetectiveToSceneUseCases) assignDetectiveToSceneUseCases->AssignFreeDetectivesToScenes();
}

CasesSystem::CasesSystem(engine::Injector& injector)
    : CasesSystem(injector.TryResolve<CaseControllerFactory>(), injector.TryResolve<ICaseSceneFactory>(),
                  injector.TryResolve<IStageControllerFactory>(), injector.TryResolve<ICaseEventsEmitter>(),
                  injector.TryResolve<zones::Secondary::IPlayerLevelSystem>()) {}

void CasesSystem::CreateCase() {
  if (!factory) return;
  const int32_t level = playerLevel ? playerLevel->CurrentLevel() : 1;
  currentCase = factory->CreateCaseController(level);
  if (currentCase)
    engine::Log::Info("#Cases# Case " + currentCase->Id() + " started for level " + std::to_string(level));
}

CasesSystemPersistentData CasesSystem::GeneratePersistentData() const {
  CasesSystemPersistentData data;
  if (!currentCase) return data;
  CasePersistentData saved;
  saved.id = currentCase->Id();
  saved.isShown = currentCase->MutableModel().IsShown;
  saved.currentStageIndex = currentCase->Model().CurrentStageIndex();
  if (StageController* stage = currentCase->CurrentStageController()) {
    saved.currentStage.neededClues = stage->Model().Clues();
    saved.currentStage.initialNeedAmount = stage->Model().InitialCluesAmount();
    saved.currentStage.cluesLeft = stage->Model().CluesLeft();
  }
  for (const auto& scene : currentCase->CurrentScenes()) saved.currentScenes.push_back(scene->Id());
  data.currentCase = std::move(saved);
  return data;
}

bool CasesSystem::Restore(const CasePersistentData& saved) {
  std::unique_ptr<CaseController> restored = factory ? factory->CreateUninitialized(saved.id) : nullptr;
  if (!restored) {
    engine::Log::Error("#Cases# The saved case " + saved.id + " is not in the game data; a new case starts");
    return false;
  }
  CaseModel& model = restored->MutableModel();
  model.currentStageIndex = saved.currentStageIndex;
  model.IsShown = saved.isShown;
  const IStageStaticModel* definition = model.CurrentStageDefinition();
  if (!definition || !stageFactory) {
    engine::Log::Error("#Cases# The saved case " + saved.id + " has no stage " + std::to_string(saved.currentStageIndex));
    return false;
  }
  std::unique_ptr<StageController> stage = stageFactory->CreateStageController(*definition);
  stage->MutableModel().Restore(saved.currentStage.neededClues, saved.currentStage.initialNeedAmount);
  if (emitter) emitter->OnStageStarted(*stage);
  std::vector<std::unique_ptr<ICaseScene>> scenes;
  for (const std::string& id : saved.currentScenes) {
    std::unique_ptr<ICaseScene> scene = sceneFactory ? sceneFactory->CreateCaseSceneById(id) : nullptr;
    if (!scene) {
      engine::Log::Error("#Cases# The saved scene " + id + " of case " + saved.id + " is gone");
      continue;
    }
    scenes.push_back(std::move(scene));
  }
  restored->Restore(std::move(stage), std::move(scenes));
  for (const auto& scene : restored->CurrentScenes()) scene->Show();
  currentCase = std::move(restored);
  return true;
}

void CasesSystem::LoadPersistentData(const CasesSystemPersistentData* data) {
  if (!data) return;
  if (data->currentCase) Restore(*data->currentCase);
  if (!currentCase) CreateCase();
}

float CasesSystem::CurrentStageProgress() const {
  IStageController* stage = currentCase ? currentCase->CurrentStage() : nullptr;
  return stage ? stage->Model().Progress() : 0.0f;
}

}  // namespace zentaro::vexmoor::cases::cases
