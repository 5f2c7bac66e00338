/*
 * Takes each delivered clue through the current case: listeners are told, the stage's need drops,
 * and a finished stage queues its reward and gives way to the next. When no stage is left, the
 * case reward is queued and a new case is made at once. The two reward queues are shared state:
 * the popups take from them, the save writes them, and the choice of level for the next case peeks
 * at them. Rewards must therefore be queued before a new case is created. Collaborators are looked
 * up optionally, so their pointers are checked before use.
 */
#include "cases/cases/CasesSystem.h"

#include "cases/scenes/SceneUseCases.h"
#include "game/analytics/AnalyticsUtils.h"
#include "platform/log/Log.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/domain/Primary.h"

namespace zentaro::vexmoor::cases::cases {

CaseLevelService::CaseLevelService(engine::Injector& injector)
    : CaseLevelService(injector.TryResolve<zones::Secondary::IPlayerLevelSystem>(), nullptr) {
  // Keeps the injector for the later lookup of the cases system, which the delegated constructor
  // leaves null.
  this->injector = injector;
}

// Adds up only the front reward of each queue and raises the level by one at most, however large
// the sum. At level 4 with 100 experience left, a stage reward of 30 and a case reward of 70 give
// exactly 100, so the result is 5; with 99 it stays 4.
int32_t CaseLevelService::GetCaseLevel() {
  if (!casesSystem && injector) casesSystem = injector->TryResolve<ICasesSystem>();
  const int32_t level = playerLevel ? playerLevel->CurrentLevel() : 1;
  if (!playerLevel || !casesSystem) return level;
  int64_t pending = 0;
  // Asked first because reading an empty queue logs an error. Passing false only peeks, so the
  // reward is still there for the player to collect.
  if (casesSystem->HasPendingStageReward())
    if (auto reward = casesSystem->GetCaseStageReward(false)) pending += reward->Experience();
  if (casesSystem->HasPendingCaseReward())
    if (auto reward = casesSystem->GetCaseCompletionReward(false)) pending += reward->Experience();
  return pending >= playerLevel->ExperienceLeftForNextLevel() ? level + 1 : level;
}

// The case is not used: the event carries its name alone, and without a provider nothing is sent.
void CasesAnalytics::SendCaseCompleted(const ICaseController&) {
  if (provider) provider->SendEvent(analytics::usecases::AnalyticsUtils::CreateDefaultDesignEvent("CASE_COMPLETED"));
}

void CasesAnalytics::SendStageCompleted(const ICaseController&) {
  if (provider) provider->SendEvent(analytics::usecases::AnalyticsUtils::CreateDefaultDesignEvent("STAGE_COMPLETED"));
}

CaseEventsEmitter::CaseEventsEmitter(engine::Injector& injector)
    : CaseEventsEmitter(injector.TryResolve<Secondary::IUIEventsListener>(),
                        injector.TryResolve<zones::domain::IZonesEventsListener>(),
                        injector.TryResolve<Secondary::ITxtEventService>(),
                        injector.TryResolve<core::analytics::IAnalyticsProvider>(),
                        injector.TryResolve<scenes::AssignDetectiveToSceneUseCases>()) {}

// Also called for a restored stage, where the counts passed on are the saved needs and not freshly
// drawn quotas.
void CaseEventsEmitter::OnStageStarted(const IStageController& stage) {
  if (!zonesEventsListener) return;
  zones::domain::StageClues quotas;
  for (const auto& [type, count] : stage.Model().Clues()) quotas.emplace_back(type, count);
  zonesEventsListener->OnStageStarted(quotas);
}

void CaseEventsEmitter::OnScenesForCurrentStagePrepared(ICaseController&) {
  if (assignDetectiveToSceneUseCases) assignDetectiveToSceneUseCases->AssignFreeDetectivesToScenes();
}

// A remaining of -1 marks a clue the stage had no need of. The log shows it as 0, while the zone
// listener gets the raw -1 and can tell the two cases apart.
void CaseEventsEmitter::OnClueDelivered(const std::string& clueType, int32_t remaining) {
  engine::Log::Info("#Cases# Clue " + clueType + " delivered; " + std::to_string(remaining < 0 ? 0 : remaining) +
                    " more of it needed");
  // Scripts hear of it before the screens and the office board.
  if (txtEventService) txtEventService->SendEvent(CLUE_DELIVERED);
  if (uiEventsListener) uiEventsListener->OnClueDelivered(clueType);
  if (zonesEventsListener) zonesEventsListener->OnClueDelivered(clueType, remaining);
}

// The stage index counts from 0, so the log adds 1: index 0 of 3 reads "1/3".
void CaseEventsEmitter::OnStageCompleted(ICaseController& caseController) {
  engine::Log::Info("#Cases# Stage " + std::to_string(caseController.Model().CurrentStageIndex() + 1) + "/" +
                    std::to_string(caseController.Model().StagesCount()) + " of case " + caseController.Id() +
                    " completed");
  if (uiEventsListener) uiEventsListener->OnStageCompleted();
  if (zonesEventsListener) zonesEventsListener->OnStageClosed();
  casesAnalytics.SendStageCompleted(caseController);
}

// Runs while the solved case is still the current one, since its id is read here; the replacement
// is made afterwards.
void CaseEventsEmitter::CaseCompleted(ICaseController& caseController) {
  engine::Log::Info("#Cases# Case " + caseController.Id() + " solved");
  if (uiEventsListener) uiEventsListener->OnCaseCompleted();
  casesAnalytics.SendCaseCompleted(caseController);
}

void CaseEventsEmitter::CaseStarted(ICaseController& caseController) {
  engine::Log::Info("#Cases# Case " + caseController.Id() + " started");
  if (uiEventsListener) uiEventsListener->OnCaseStarted();
}

CasesSystem::CasesSystem(engine::Injector& injector)
    : CasesSystem(injector.TryResolve<CaseControllerFactory>(), injector.TryResolve<ICaseSceneFactory>(),
                  injector.TryResolve<IStageControllerFactory>(), injector.TryResolve<ICaseEventsEmitter>(),
                  injector.TryResolve<ICaseLevelService>()) {}

// Empties the reward queues only; the current case and the run counters stay as they are.
void CasesSystem::Initialize() {
  stageRewards.clear();
  caseRewards.clear();
}

void CasesSystem::Dispose() {
  stageRewards.clear();
  caseRewards.clear();
  DisposeCurrentCase();
}

void CasesSystem::DisposeCurrentCase() {
  if (currentCase) currentCase->Dispose();
  currentCase.reset();
}

// Sends no CaseStarted event; DeliverClue does that itself after a solved case. Without a factory
// the current case stays, but once past that check the old case is gone even if the factory
// returns null.
void CasesSystem::CreateCase() {
  if (!factory) return;
  DisposeCurrentCase();
  // The level service may count queued rewards, so a reward meant to affect this choice must
  // already be in its queue.
  const int32_t level = caseLevelService ? caseLevelService->GetCaseLevel() : 1;
  currentCase = factory->CreateCaseController(level);
  if (currentCase)
    engine::Log::Info("#Cases# Case " + currentCase->Id() + " started for level " + std::to_string(level));
}

void CasesSystem::CreateCaseById(const std::string& staticId) {
  if (!factory) return;
  DisposeCurrentCase();
  currentCase = factory->CreateCaseControllerById(staticId);
}

// One call closes at most one stage, and the case can only be found solved after its last stage
// has been left.
void CasesSystem::DeliverClue(const std::string& clueType) {
  if (!currentCase) {
    engine::Log::Error("#Cases# A clue " + clueType + " was delivered with no case going");
    return;
  }
  IStageController* stage = currentCase->CurrentStage();
  // Read before the case counts the clue, so the emitter gets the need as it will be afterwards: 3
  // needed gives 2, the last one gives 0, and none needed gives -1.
  const int32_t remaining = stage ? stage->RemainingCluesOfType(clueType) : 0;
  if (emitter) emitter->OnClueDelivered(clueType, remaining - 1);
  currentCase->DeliverClue(clueType);
  // Counts every clue handed in while a case is going, including those the stage did not need.
  ++counters.cluesDelivered;
  stage = currentCase->CurrentStage();
  if (stage && stage->IsCompleted() && !currentCase->IsCompleted()) {
    // Queued before CompleteStage, which moves the index on; afterwards the reward would carry the
    // next stage's number. The stored number counts from 0.
    stageRewards.emplace_back(currentCase->Model().CurrentStageIndex(), currentCase->Model().StagesCount(),
                              currentCase->GetStageExperience());
    currentCase->CompleteStage();
    ++counters.stagesCompleted;
  }
  if (currentCase->IsCompleted()) {
    // Must come before CreateCase, both because the id and experience are read from the solved
    // case and because the new case's level takes this reward into account.
    caseRewards.emplace_back(currentCase->Id(), currentCase->GetCompletionExperience());
    if (emitter) emitter->CaseCompleted(*currentCase);
    ++counters.casesCompleted;
    CreateCase();
    if (currentCase && emitter) emitter->CaseStarted(*currentCase);
  }
}

namespace {
// Copies the front element before popping, since pop_front destroys it and a reference would
// dangle. Without remove the queue is unchanged, so repeated calls return the same reward.
template <class T>
std::optional<T> Oldest(std::deque<T>& queue, bool remove, const char* emptyMessage) {
  if (queue.empty()) {
    engine::Log::Error(std::string("#Cases# ") + emptyMessage);
    return std::nullopt;
  }
  T oldest = queue.front();
  if (remove) queue.pop_front();
  return oldest;
}
}  // namespace

std::optional<CaseStageReward> CasesSystem::GetCaseStageReward(bool remove) {
  return Oldest(stageRewards, remove, "Tried to get stage reward when 0 available");
}

std::optional<CaseCompletionReward> CasesSystem::GetCaseCompletionReward(bool remove) {
  return Oldest(caseRewards, remove, "Tried to get case reward when 0 available");
}

// Rewards are saved even when there is no current case. Scenes are written by id only, and Restore
// makes them again from those ids.
CasesSystemPersistentData CasesSystem::GeneratePersistentData() const {
  CasesSystemPersistentData data;
  // No queued reward is written as no list.
  if (!stageRewards.empty()) data.stageRewards.emplace();
  // The body runs only for a non-empty queue, which is just when the optional list was created
  // above.
  for (const CaseStageReward& r : stageRewards) data.stageRewards->push_back({r.StageNumber(), r.TotalStages(), r.Experience()});
  if (!caseRewards.empty()) data.caseRewards.emplace();
  for (const CaseCompletionReward& r : caseRewards) data.caseRewards->push_back({r.CaseId(), r.Experience()});
  if (!currentCase) return data;
  CasePersistentData saved;
  saved.id = currentCase->Id();
  saved.isShown = currentCase->MutableModel().IsShown;
  saved.currentStageIndex = currentCase->Model().CurrentStageIndex();
  if (StageController* stage = currentCase->CurrentStageController()) {
    saved.currentStage.neededClues = stage->Model().Clues();
    saved.currentStage.initialNeedAmount = stage->Model().InitialCluesAmount();
    // Restore does not read this field back; it passes on only the needed clues and the initial
    // amount.
    saved.currentStage.cluesLeft = stage->Model().CluesLeft();
  }
  for (const auto& scene : currentCase->CurrentScenes()) saved.currentScenes.push_back(scene->Id());
  data.currentCase = std::move(saved);
  return data;
}

// Builds the case aside and makes it current only at the end, so a false return leaves currentCase
// untouched and the caller can decide whether a new one is needed.
bool CasesSystem::Restore(const CasePersistentData& saved) {
  std::unique_ptr<CaseController> restored = factory ? factory->CreateUninitialized(saved.id) : nullptr;
  if (!restored) {
    engine::Log::Error("#Cases# The saved case " + saved.id + " is not in the game data; a new case starts");
    return false;
  }
  CaseModel& model = restored->MutableModel();
  // Set before the definition is looked up, because CurrentStageDefinition works from this index
  // and returns null for one past the last stage.
  model.currentStageIndex = saved.currentStageIndex;
  model.IsShown = saved.isShown;
  const IStageStaticModel* definition = model.CurrentStageDefinition();
  if (!definition || !stageFactory) {
    engine::Log::Error("#Cases# The saved case " + saved.id + " has no stage " + std::to_string(saved.currentStageIndex));
    return false;
  }
  std::unique_ptr<StageController> stage = stageFactory->CreateStageController(*definition);
  // Creating the stage draws random quotas; the saved ones replace them here, before the emitter
  // passes them on. Swapping these steps would announce the wrong needs.
  stage->MutableModel().Restore(saved.currentStage.neededClues, saved.currentStage.initialNeedAmount);
  if (emitter) emitter->OnStageStarted(*stage);
  std::vector<std::unique_ptr<ICaseScene>> scenes;
  for (const std::string& id : saved.currentScenes) {
    std::unique_ptr<ICaseScene> scene = sceneFactory ? sceneFactory->CreateCaseSceneById(id) : nullptr;
    if (!scene) {
      engine::Log::Error("#Cases# The saved scene " + id + " of case " + saved.id + " is gone");
      // A scene that cannot be made is dropped and the case goes on with the others.
      continue;
    }
    scenes.push_back(std::move(scene));
  }
  restored->Restore(std::move(stage), std::move(scenes));
  for (const auto& scene : restored->CurrentScenes()) scene->Show();
  currentCase = std::move(restored);
  return true;
}

// A null record keeps the queued rewards and any current case, while a record given replaces both
// queues, even with empty ones.
void CasesSystem::LoadPersistentData(const CasesSystemPersistentData* data) {
  // A game without a case would deliver clues to nothing: no record starts one too.
  if (!data) {
    if (!currentCase) CreateCase();
    return;
  }
  // The queues are filled before the case is dealt with, since a new case started at the end may
  // take its level from them.
  stageRewards.clear();
  caseRewards.clear();
  if (data->stageRewards)
    for (const auto& r : *data->stageRewards) stageRewards.emplace_back(r.stageNumber, r.totalStages, r.experience);
  if (data->caseRewards)
    for (const auto& r : *data->caseRewards) caseRewards.emplace_back(r.caseId, r.experience);
  if (data->currentCase) Restore(*data->currentCase);
  // Tests the case itself and not the result of Restore, so this covers both a record without a
  // case and one that failed to load.
  if (!currentCase) CreateCase();
}

// Gives 0 without a case or stage, unlike a stage that needed nothing, which reports 1.
float CasesSystem::CurrentStageProgress() const {
  IStageController* stage = currentCase ? currentCase->CurrentStage() : nullptr;
  return stage ? stage->Model().Progress() : 0.0f;
}

DeliverCluesUseCases::DeliverCluesUseCases(engine::Injector& injector)
    : DeliverCluesUseCases(injector.TryResolve<ICasesSystem>(), injector.TryResolve<zones::Secondary::ICurrenciesSystem>(),
                           injector.TryResolve<zones::Secondary::ICurrencyEffectsSystem>(),
                           injector.TryResolve<clues::ICluesSystem>()) {}

bool DeliverCluesUseCases::DeliverClue(const zones::domain::VexmoorZoneController& office, const std::string& clueId,
                                       bool showParticles, engine::Vector3 particlesPosition) {
  clues::IClueController* clue = cluesSystem ? cluesSystem->FindClue(clueId) : nullptr;
  if (!clue) {
    engine::Log::Error("#Cases# No clue found with id " + clueId);
    return false;
  }
  // Held as a copy, because the delivery below can close a stage and remove its scenes, and the
  // name must stay valid throughout.
  const std::string type = clue->Model().Type();
  if (casesSystem) casesSystem->DeliverClue(type);
  cluesSystem->RemoveClue(clueId);
  // The pay does not depend on whether the stage needed the clue: a surplus one is also removed
  // and rewarded.
  const double amount = office.GetJobDoneReward(0);
  if (zones::Secondary::ICurrencyController* money = currenciesSystem ? currenciesSystem->MoneyController() : nullptr)
    money->AddAmount(amount, "Job", "Job", "");
  if (showParticles && currencyEffects) currencyEffects->ShowInPosition("money", particlesPosition);
  return true;
}

std::string DescribeCurrentCase(const ICasesSystem& system) {
  const ICaseController* current = system.CurrentCase();
  if (!current) return "none";
  std::string text = current->Id() + " stage " + std::to_string(current->Model().CurrentStageIndex() + 1) + "/" +
                     std::to_string(current->Model().StagesCount());
  if (const IStageController* stage = current->CurrentStage()) {
    const int32_t needed = stage->Model().InitialCluesAmount();
    // Delivered clues are the initial amount less those left: 5 needed with 3 left reads "2/5".
    // Without a stage this part is omitted.
    text += " clues " + std::to_string(needed - stage->Model().CluesLeft()) + "/" + std::to_string(needed);
  }
  text += " rewards waiting " + std::to_string(system.StageRewardsWaiting());
  // These counters are not part of the saved data, so they start from 0 with each new CasesSystem.
  const ICasesSystem::RunCounters counters = system.Counters();
  text += ", this run: delivered " + std::to_string(counters.cluesDelivered) + " stages " + std::to_string(counters.stagesCompleted) +
          " solved " + std::to_string(counters.casesCompleted);
  return text;
}

}  // namespace zentaro::vexmoor::cases::cases
