/*
 * Runs a case from its definition through its stages: the repository picks a definition, the
 * factory builds a controller, and the controller rolls clue quotas, draws scenes and spreads the
 * clues over them. Delivered clues lower the stage's counters, and once none are left
 * CompleteStage tears the scenes down and starts the next stage. A controller is either
 * initialized, which starts the first stage afresh, or left uninitialized so that Restore can put
 * a stage and scenes into it. The stage model keeps the total of clues left equal to the sum of
 * its counters per type, and progress and completion both rest on that total.
 */
#include "cases/cases/Cases.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cases/common/Random.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::cases::cases {

// ---- static models ----

StageStaticModel::StageStaticModel(std::string id, const game::models::StageDefinition& definition) : id(std::move(id)) {
  // The order of the definitions matters: StageModel stores its quotas by the same positions.
  for (const auto& clue : definition.clues) clues.push_back(std::make_unique<ClueStageDefinition>(clue));
}

// Scene indexes count from 0, so indexes 0 and 2 need three scenes even though 1 is unused. A
// stage without indexes still asks for one scene.
int32_t StageStaticModel::ScenesRequired() const {
  int32_t highest = 0;
  for (const auto& clue : clues)
    for (int32_t index : clue->SceneIndexes()) highest = std::max(highest, index);
  return highest + 1;
}

CaseStaticModel::CaseStaticModel(const game::models::VexmoorGameCaseStaticModel& record)
    : id(record.id), definition(record.Case) {
  // A stage's id is its position as text: "0", "1" and so on. Reordering the stages of a
  // definition changes their ids.
  for (size_t i = 0; i < definition.stages.size(); ++i)
    stages.push_back(std::make_unique<StageStaticModel>(std::to_string(i), definition.stages[i]));
}

// ---- stages ----

StageModel::StageModel(const IStageStaticModel& definition, engine::IRandom& random) : staticModel(&definition) {
  for (const auto& clue : definition.ClueDefinitions()) {
    const int32_t low = clue->Min();
    // A maximum below the minimum is raised to it, so 5 to 2 gives exactly 5.
    const int32_t high = std::max(clue->Max(), low);
    // Range leaves out its upper bound, hence the + 1: a definition of 2 to 4 draws from Range(2,
    // 5). With the largest int32 as maximum that + 1 would overflow, so the minimum is taken
    // without a draw. Negative results become 0.
    const int32_t q = std::max(0, high < std::numeric_limits<int32_t>::max() ? random.Range(low, high + 1) : low);
    // Two definitions of one clue type add up here, while definitionQuotas keeps one entry per
    // definition, zeros included, so each can be spread over its own scenes.
    neededClues[clue->ClueType()] += q;
    cluesLeft += q;
    definitionQuotas.push_back(q);
  }
  initialNeedAmount = cluesLeft;
}

float StageModel::Progress() const {
  // A stage that needs nothing counts as complete, which also avoids dividing by zero. Otherwise
  // 10 clues needed and 4 left give 0.6.
  if (initialNeedAmount <= 0) return 1.0f;
  return 1.0f - static_cast<float>(cluesLeft) / static_cast<float>(initialNeedAmount);
}

// Returns false and changes nothing for a type the stage never asked for or already has in full,
// so neither counter can drop below 0.
bool StageModel::DeliverClue(const std::string& type) {
  int32_t* needed = neededClues.Find(type);
  if (!needed) {
    engine::Log::Warning("#Cases# Tried to deliver clue type " + type + " not required");
    return false;
  }
  if (*needed <= 0) {
    engine::Log::Warning("#Cases# Tried to deliver clue type " + type + " already completed");
    return false;
  }
  // Both counters must move together, or CompleteStage would see a wrong total.
  --*needed;
  --cluesLeft;
  return true;
}

// Replaces the rolled needs with saved ones and recounts the total instead of trusting a stored
// sum.
void StageModel::Restore(const core::OrderedDictionary<std::string, int32_t>& needed, int32_t initialAmount) {
  neededClues.Clear();
  cluesLeft = 0;
  for (const auto& [type, count] : needed) {
    const int32_t n = count > 0 ? count : 0;
    neededClues.Set(type, n);
    cluesLeft += n;
  }
  // The initial amount may not be below what is left, or Progress would turn negative. Saved needs
  // of 3 and -2 with an initial amount of 1 become 3 left of 3.
  initialNeedAmount = initialAmount > cluesLeft ? initialAmount : cluesLeft;
}

int32_t StageController::RemainingCluesOfType(const std::string& clueType) const {
  const int32_t* needed = model->Clues().Find(clueType);
  return needed ? *needed : 0;
}

std::unique_ptr<StageController> StageControllerFactory::CreateStageController(const IStageStaticModel& definition) {
  // The model keeps the address of the definition, so the definition must outlive the stage
  // controller.
  return std::make_unique<StageController>(std::make_unique<StageModel>(definition, RandomOr(random)));
}

// ---- the case ----

const IStageStaticModel* CaseModel::CurrentStageDefinition() const {
  const auto& stages = staticModel->StagesStaticModels();
  // Null means the index is past the last stage. MoveToNextStage uses this to tell that the case
  // has no further stage.
  if (currentStageIndex < 0 || currentStageIndex >= static_cast<int32_t>(stages.size())) return nullptr;
  return stages[static_cast<size_t>(currentStageIndex)].get();
}

// Must run before Initialize, which already needs the factories. Each pointer may be null: without
// a stage factory no stage is made, without a scene factory no scenes, without an emitter no
// events.
void CaseController::InjectDependencies(ICaseSceneFactory* scenes, IStageControllerFactory* stages,
                                        ICaseEventsEmitter* events, engine::IRandom* rng) {
  caseSceneFactory = scenes;
  stageControllerFactory = stages;
  emitter = events;
  random = rng;
}

void CaseController::Initialize() {
  currentScenes.clear();
  const IStageStaticModel* definition = model->CurrentStageDefinition();
  if (!definition) {
    engine::Log::Error("#Cases# Case " + Id() + " has no stage to start");
    return;
  }
  CreateStage(*definition);
  PrepareScenesForCurrentStage();
}

void CaseController::CreateStage(const IStageStaticModel& definition) {
  if (!stageControllerFactory) return;
  currentStage = stageControllerFactory->CreateStageController(definition);
  // Sent before any scene of the new stage exists; listeners that need the scenes wait for
  // OnScenesForCurrentStagePrepared.
  if (emitter && currentStage) emitter->OnStageStarted(*currentStage);
}

void CaseController::PrepareScenesForCurrentStage() {
  if (!currentStage) return;
  const IStageStaticModel& stage = currentStage->Model().StaticModel();
  const int32_t required = stage.ScenesRequired();
  // A copy, because every drawn id is erased from it. That keeps one list entry from being drawn
  // twice in a stage.
  std::vector<std::string> available = model->StaticModel().AvailableScenes();
  if (static_cast<int32_t>(available.size()) < required)
    engine::Log::Error("#Cases# Not enougth scenes defined for " + Id() + " on stage " + stage.Id());
  // Only the scenes there are; the spreading folds targets past them back onto them.
  const int32_t draws = std::min<int32_t>(required, static_cast<int32_t>(available.size()));
  engine::IRandom& rng = RandomOr(random);
  for (int32_t n = 0; n < draws && caseSceneFactory; ++n) {
    const int i = rng.Range(0, static_cast<int>(available.size()));
    // The factory may return null. That id is still used up, so currentScenes can end up shorter
    // than the number of draws, and SpreadClues counts the real scenes.
    if (std::unique_ptr<ICaseScene> scene = caseSceneFactory->CreateCaseSceneByStaticId(available[static_cast<size_t>(i)]))
      currentScenes.push_back(std::move(scene));
    available.erase(available.begin() + i);
  }

  const auto& definitions = stage.ClueDefinitions();
  // The cast relies on the stage model being a StageModel, as the quotas are read through that
  // class and not through the interface.
  const auto& quotas = static_cast<const StageModel&>(currentStage->Model()).DefinitionQuotas();
  for (size_t d = 0; d < definitions.size(); ++d)
    SpreadClues(definitions[d]->ClueType(), d < quotas.size() ? quotas[d] : 0, definitions[d]->SceneIndexes());

  // Scenes are shown only after all clues are in them, so none appears with a partial load.
  for (auto& scene : currentScenes) scene->Show();
  if (emitter) emitter->OnScenesForCurrentStagePrepared(*this);
}

void CaseController::SpreadClues(const std::string& clueType, int32_t q, const std::vector<int32_t>& allTargets) {
  // A target past the scenes drawn (a case listing too few) folds back onto them, so the
  // stage still holds every clue it asks for.
  const int32_t drawn = static_cast<int32_t>(currentScenes.size());
  std::vector<int32_t> targets;
  // Negative targets are dropped and the rest wrap around: with two scenes, targets 0, 1, 2 become
  // 0, 1, 0. Scene 0 then stands in the list twice and gets two shares.
  for (int32_t t : allTargets)
    if (t >= 0 && drawn > 0) targets.push_back(t % drawn);
  if (targets.empty()) {
    if (q > 0) engine::Log::Error("#Cases# " + std::to_string(q) + " clues of " + clueType + " in case " + Id() +
                                  " have no scene to go to");
    return;
  }
  engine::IRandom& rng = RandomOr(random);
  const int32_t k = static_cast<int32_t>(targets.size());
  auto give = [&](int32_t position, int32_t amount) { currentScenes[static_cast<size_t>(position)]->AddClue(clueType, amount); };
  auto any = [&]() { return targets[static_cast<size_t>(rng.Range(0, k))]; };
  // About 60 percent is shared evenly and the rest at random. With 12 clues and 3 targets, first
  // is 7: each target gets 2 and a random one gets the odd 1. The remaining 5 go out as three
  // random gifts of 1 and one of 2, which makes 12 again.
  const int32_t first = static_cast<int32_t>(std::floor(0.6f * static_cast<float>(q)));
  // For few clues first / k is 0, so AddClue is also called with an amount of 0.
  for (int32_t t : targets) give(t, first / k);
  if (first % k > 0) give(any(), first % k);
  const int32_t rest = q - first;
  // Every gift draws its target anew, so one scene may get several and another none.
  for (int32_t i = 0; i < k; ++i) give(any(), rest / k);
  if (rest % k > 0) give(any(), rest % k);
}

std::vector<std::string> CaseController::GetCluesOnStages() const {
  std::vector<std::string> types;
  // Covers all stages of the case, not just the current one, and lists each type once in order of
  // first appearance.
  for (const auto& stage : model->StaticModel().StagesStaticModels())
    for (const auto& clue : stage->ClueDefinitions())
      if (std::find(types.begin(), types.end(), clue->ClueType()) == types.end()) types.push_back(clue->ClueType());
  return types;
}

// Takes ownership of a ready stage and its scenes. It sends no events, shows no scenes and leaves
// the stage index alone.
void CaseController::Restore(std::unique_ptr<StageController> stage, std::vector<std::unique_ptr<ICaseScene>> scenes) {
  currentStage = std::move(stage);
  currentScenes = std::move(scenes);
}

void CaseController::DeliverClue(const std::string& clueType) {
  if (!currentStage || currentStage->Model().CluesLeft() <= 0) return;
  // Delivering the last clue does not end the stage; that takes a separate call to CompleteStage.
  currentStage->MutableModel().DeliverClue(clueType);
}

void CaseController::CompleteStage() {
  if (!currentStage || currentStage->Model().CluesLeft() > 0) return;
  // The event goes out before the move, while the finished stage and its scenes are still in place
  // for listeners.
  if (emitter) emitter->OnStageCompleted(*this);
  MoveToNextStage();
}

void CaseController::MoveToNextStage() {
  RemoveCurrentScenes();
  // After the last stage the index equals the number of stages. No new stage is made and
  // currentStage still holds the finished one, but its scenes are gone.
  ++model->currentStageIndex;
  if (const IStageStaticModel* next = model->CurrentStageDefinition()) {
    CreateStage(*next);
    PrepareScenesForCurrentStage();
  }
}

void CaseController::RemoveCurrentScenes() {
  // Everyone leaves every scene before any scene goes.
  for (auto& scene : currentScenes) scene->UnassignDetectives();
  for (auto& scene : currentScenes) scene->UnassignInspector();
  for (auto& scene : currentScenes) scene->Destroy();
  currentScenes.clear();
}

void CaseController::Dispose() {
  // Scenes go first, so people are released from them while the stage still exists.
  RemoveCurrentScenes();
  currentStage.reset();
}

// ---- repository and factory ----

CasesRepositoryService::CasesRepositoryService(engine::Injector& injector)
    : CasesRepositoryService(injector.TryResolve<game::models::VexmoorGameStaticModel>(),
                             injector.TryResolve<engine::IRandom>()) {}

void CasesRepositoryService::Add(const game::models::VexmoorGameCaseStaticModel& record) {
  // The first record with an id wins; a later one with the same id is ignored.
  if (!cases.Contains(record.id)) cases.Set(record.id, std::make_unique<CaseStaticModel>(record));
}

void CasesRepositoryService::Build() {
  // Built on first use and then kept, so the pointers handed out stay valid while the repository
  // lives.
  if (!cases.Empty() || !staticModel) return;
  for (const auto& [id, record] : staticModel->cases)
    if (record) Add(*record);
}

const ICaseStaticModel* CasesRepositoryService::GetCase(int32_t level) {
  Build();
  std::vector<const ICaseStaticModel*> matching;
  // Both ends of the level range are included, and when several cases fit, one is drawn at random.
  for (const auto& [id, c] : cases)
    if (c->MinLevel() <= level && level <= c->MaxLevel()) matching.push_back(c.get());
  if (matching.empty()) {
    const ICaseStaticModel* nearest = nullptr;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const auto& [id, c] : cases) {
      // Widened to 64 bits so that extreme levels cannot overflow. For level 7 and ranges 1 to 5
      // and 10 to 12 the distances are 2 and 3, so the first case is taken. On a tie the earlier
      // case stays.
      const int64_t distance = level < c->MinLevel() ? int64_t{c->MinLevel()} - level : int64_t{level} - c->MaxLevel();
      if (distance < best) {
        best = distance;
        nearest = c.get();
      }
    }
    engine::Log::Error("#Cases# No case for level " + std::to_string(level) +
                       (nearest ? "; taking the nearest, " + nearest->Id() : std::string("; there are no cases")));
    return nearest;
  }
  return matching[static_cast<size_t>(RandomOr(random).Range(0, static_cast<int>(matching.size())))];
}

const ICaseStaticModel* CasesRepositoryService::GetCaseById(const std::string& id) {
  Build();
  auto* held = cases.Find(id);
  return held ? held->get() : nullptr;
}

std::vector<const ICaseStaticModel*> CasesRepositoryService::GetAllCases() {
  Build();
  std::vector<const ICaseStaticModel*> all;
  for (const auto& [id, c] : cases) all.push_back(c.get());
  return all;
}

CaseControllerFactory::CaseControllerFactory(engine::Injector& injector)
    : CaseControllerFactory(injector.TryResolve<ICasesRepositoryService>(), injector.TryResolve<ICaseSceneFactory>(),
                            injector.TryResolve<IStageControllerFactory>(), injector.TryResolve<ICaseEventsEmitter>(),
                            injector.TryResolve<engine::IRandom>()) {}

std::unique_ptr<CaseController> CaseControllerFactory::Make(const ICaseStaticModel* definition, bool initialize) {
  // An unknown id or an empty repository ends here as a null controller, which callers have to
  // check for.
  if (!definition) return nullptr;
  auto controller = std::make_unique<CaseController>(std::make_unique<CaseModel>(*definition));
  controller->InjectDependencies(sceneFactory, stageFactory, emitter, random);
  if (initialize) controller->Initialize();
  return controller;
}

std::unique_ptr<CaseController> CaseControllerFactory::CreateCaseController(int32_t caseLevel) {
  return Make(repository ? repository->GetCase(caseLevel) : nullptr, true);
}

std::unique_ptr<CaseController> CaseControllerFactory::CreateCaseControllerById(const std::string& staticId) {
  return Make(repository ? repository->GetCaseById(staticId) : nullptr, true);
}

std::unique_ptr<CaseController> CaseControllerFactory::CreateUninitialized(const std::string& staticId) {
  // For a case rebuilt from saved state: Initialize would roll new quotas and draw new scenes, so
  // it is skipped and the caller supplies both through Restore.
  return Make(repository ? repository->GetCaseById(staticId) : nullptr, false);
}

}  // namespace zentaro::vexmoor::cases::cases
