/*
 * Turns gathered experience into levels, keeps count of the prizes they earn and ties this to
 * saves, quests, zones and analytics. CasesPlayerLevelUseCases feeds
 * PlayerLevelSystem::AddExperience, which fills the current controller and takes a new one from
 * the factory at each level gained. Progress and the saved experience are read from that
 * controller, so Initialize or LoadPersistentData must run before experience counts. Level gains
 * go out through the events emitter, while prizes wait as a number until TryToGivePrize claims one
 * through the quests.
 */
#include "economy/playerlevel/PlayerLevel.h"

#include <algorithm>
#include <limits>

#include "cases/cases/Cases.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "platform/log/Log.h"
#include "zones/game/domain/Primary.h"

namespace zentaro::vexmoor::economy::playerlevel {

namespace {
// The accessors below return references, so the empty answer for a level without a record must
// outlive the call.
const std::vector<std::string> kNoZones;
const std::vector<int32_t> kNoLevels;

// Experience is a 32-bit count; a sum past its range stays at the edge instead of wrapping.
int32_t SaturatingAdd(int32_t a, int32_t b) {
  // Adding in 64 bits keeps the sum exact before the cut: 2147483600 + 100 is stored as
  // 2147483647.
  int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}
}  // namespace

const std::vector<std::string>& PlayerLevelStaticModel::ZonesUnlocked() const {
  return held ? held->zonesUnlocked : kNoZones;
}
const std::vector<int32_t>& PlayerLevelStaticModel::LevelsUnlocked() const {
  return held ? held->levelsUnlocked : kNoLevels;
}

void PlayerLevelModel::AddExperience(int32_t amount) { _currentExperience = SaturatingAdd(_currentExperience, amount); }

int32_t PlayerLevelModel::ExperienceLeft() const {
  // Goes negative past the requirement: 130 gathered where 100 are needed gives -30. AddExperience
  // takes the surplus from this, so it must not stop at zero.
  int64_t left = static_cast<int64_t>(_staticModel->ExperienceNeeded()) - _currentExperience;
  return static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

float PlayerLevelController::GetProgress() const {
  // A level without a requirement (no record) reads as done rather than as 0 / 0.
  if (model->StaticModel().ExperienceNeeded() <= 0) return 1.0f;
  // With 100 needed, 25 reads as 0.25 and 130 is held at 1.
  float x = static_cast<float>(model->Experience()) / static_cast<float>(model->StaticModel().ExperienceNeeded());
  if (x < 0.0f) return 0.0f;
  return std::min(x, 1.0f);
}

// ---- the system ----

PlayerLevelSystem::PlayerLevelSystem(engine::Injector& injector)
    : PlayerLevelSystem(injector.Resolve<Secondary::IPlayerLevelControllerFactory>(),
                        injector.Resolve<Secondary::IMaxLevelService>(),
                        injector.Resolve<Secondary::IPlayerLevelPrizeService>(),
                        injector.Resolve<Secondary::IPlayerLevelEventsEmitter>()) {}

void PlayerLevelSystem::Initialize() {
  _currentLevel = STARTING_LEVEL;
  _prizesToGive = 0;
  _currentPlayerLevelController = _factory ? _factory->CreatePlayerLevelController(_currentLevel) : nullptr;
}

// Example: level 1 needs 100 and holds 80, and 50 come in. It reaches 130, level 2 begins and the
// loop adds the surplus of 30 there. The emitter hears 50, then level 2, then 30. Without a
// controller the amount is dropped.
void PlayerLevelSystem::AddExperience(int32_t amount) {
  // A surplus goes on into the next level as another addition, so a large amount may raise
  // several levels; each step sends its own events.
  while (_currentPlayerLevelController) {
    // At or past the last level (a save may name one beyond the data) nothing levels up, or
    // levels without records would level up without end.
    const bool atMax = _currentLevel >= MaxLevel();
    // Tested before adding: a last level already filled takes nothing more and sends no event,
    // while an unfilled one still gathers.
    if (atMax && _currentPlayerLevelController->IsCompleted()) return;
    _currentPlayerLevelController->AddExperience(amount);
    if (_eventsEmitter) _eventsEmitter->OnExperienceAdded(amount);
    // Completing the last level ends here, with no new level or prize; the surplus stays in its
    // experience.
    if (!_currentPlayerLevelController->IsCompleted() || atMax) return;
    // Must be read before LevelUp, which replaces the controller it comes from. A requirement met
    // exactly gives 0.
    const int32_t surplus = -_currentPlayerLevelController->ExperienceLeft();
    LevelUp();
    if (surplus <= 0) return;
    amount = surplus;
  }
}

void PlayerLevelSystem::LevelUp() {
  ++_prizesToGive;
  ++_currentLevel;
  _currentPlayerLevelController = _factory ? _factory->CreatePlayerLevelController(_currentLevel) : nullptr;
  // Sent last, so a listener that asks the system back sees the new level, its controller and the
  // added prize.
  if (_eventsEmitter) _eventsEmitter->OnPlayerLevelGained(_currentLevel);
}

void PlayerLevelSystem::TryToGivePrize(OnPrizeClaimed onSuccess, std::function<void()> onError) {
  if (_prizesToGive == 0 || !_prizeService) return;
  _prizeService->GivePlayerLevelPrize(
      [this, onSuccess = std::move(onSuccess)](const quests::QuestClaimCallData* data) {
        // The count drops on success alone, so a failed claim leaves the prize pending, and before
        // the caller's callback, which then sees the new count. The lambda holds a plain pointer,
        // so the system must outlive the claim.
        --_prizesToGive;
        if (onSuccess) onSuccess(data);
      },
      std::move(onError));
}

PlayerLevelSystemPersistentData PlayerLevelSystem::GeneratePersistentData() {
  PlayerLevelSystemPersistentData record;
  record.level = _currentLevel;
  // The controller holds the experience, the system the rest; without a controller 0 is written.
  record.experience = _currentPlayerLevelController ? _currentPlayerLevelController->Model().Experience() : 0;
  record.prizes = _prizesToGive;
  return record;
}

void PlayerLevelSystem::LoadPersistentData(const PlayerLevelSystemPersistentData* record) {
  if (!record) return;
  _currentLevel = record->level;
  _prizesToGive = record->prizes;
  // The saved level's controller must exist before it can take the experience. Loading sends no
  // events and raises no level; experience at or above the requirement waits for the next
  // AddExperience.
  _currentPlayerLevelController = _factory ? _factory->CreatePlayerLevelController(_currentLevel) : nullptr;
  if (_currentPlayerLevelController) _currentPlayerLevelController->LoadPersistentData(*record);
}

float PlayerLevelSystem::GetCurrentProgress() {
  return _currentPlayerLevelController ? _currentPlayerLevelController->GetProgress() : 0.0f;
}

std::unique_ptr<IPlayerLevelStaticModel> PlayerLevelSystem::GetPlayerLevelPrizeToGiveStaticModel() {
  return _factory ? _factory->CreateStaticModel(GetPlayerLevelPrizeToGive()) : nullptr;
}

int32_t PlayerLevelSystem::ExperienceLeftForNextLevel() {
  return _currentPlayerLevelController ? _currentPlayerLevelController->ExperienceLeft() : 0;
}

// ---- services ----

MaxLevelService::MaxLevelService(engine::Injector& injector)
    : MaxLevelService(injector.Resolve<game::models::VexmoorGameStaticModel>()) {}

// The record count serves as the highest level, which fits records numbered from 1 without gaps.
// With no game data it is 0, and AddExperience then raises no level.
int32_t MaxLevelService::GetMaxLevel() { return model ? static_cast<int32_t>(model->playerLevels.Size()) : 0; }

PlayerLevelControllerFactory::PlayerLevelControllerFactory(engine::Injector& injector)
    : PlayerLevelControllerFactory(injector.Resolve<game::models::VexmoorGameStaticModel>()) {}

std::unique_ptr<IPlayerLevelStaticModel> PlayerLevelControllerFactory::CreateStaticModel(int32_t level) {
  const std::string id = "LEVEL_" + std::to_string(level);
  const game::models::GamePlayerLevelStaticModel* record = _gameStaticModel ? _gameStaticModel->GetPlayerLevel(id) : nullptr;
  if (!record) engine::Log::Error("#PlayerLevel# Couldn't find GamePlayerLevelStaticModel for key " + id);
  // A missing record still yields a model, with a requirement of 0 and empty lists, so callers
  // need no null test.
  return std::make_unique<PlayerLevelStaticModel>(record);
}

std::unique_ptr<PlayerLevelController> PlayerLevelControllerFactory::CreatePlayerLevelController(int32_t level) {
  return std::make_unique<PlayerLevelController>(std::make_unique<PlayerLevelModel>(CreateStaticModel(level)));
}

PlayerLevelPrizeService::PlayerLevelPrizeService(engine::Injector& injector)
    : PlayerLevelPrizeService(injector.TryResolve<Secondary::IQuestsSystem>()) {}

void PlayerLevelPrizeService::GivePlayerLevelPrize(OnPrizeClaimed onSuccess, std::function<void()> onError) {
  // Stored before the claim starts, as the answer may arrive through the listener methods while
  // the claim call is still running. One pair is held at a time; a new call replaces it.
  _onSuccess = std::move(onSuccess);
  _onError = std::move(onError);
  if (!_questsSystem) {
    engine::Log::Warning("#PlayerLevel# No quests system to claim a level prize with");
    OnClaimQuestError();
    return;
  }
  _questsSystem->ClaimFirstQuestUnclaimedFromGroup(PLAYER_LEVEL_QUEST_GROUP, this);
}

void PlayerLevelPrizeService::OnClaimQuestError() {
  // Runs from a local copy: a callback that starts another claim overwrites the member, which
  // would otherwise destroy the function while it runs.
  if (auto onError = _onError) onError();
}

void PlayerLevelPrizeService::OnClaimQuestSuccess(const std::string&, const quests::QuestClaimCallData* claimData) {
  if (auto onSuccess = _onSuccess) onSuccess(claimData);
}

// Level 3 goes out as "LEVEL_3", spelled like the key of its record.
void PlayerLevelAnalytics::SendPlayerLevel(int32_t level) {
  if (provider) provider->SendEvent(analytics::usecases::AnalyticsUtils::CreateDefaultDesignEvent("LEVEL_" + std::to_string(level)));
}

PlayerLevelEventsEmitter::PlayerLevelEventsEmitter(engine::Injector& injector)
    : PlayerLevelEventsEmitter(injector.TryResolve<economy::Secondary::IUIEventsListener>(),
                               injector.TryResolve<zones::domain::IZonesEventsListener>(),
                               injector.TryResolve<economy::Secondary::IZonesAlertsUseCases>(),
                               injector.TryResolve<core::analytics::IAnalyticsProvider>()) {}

void PlayerLevelEventsEmitter::OnExperienceAdded(int32_t amount) {
  if (_uiEventsListener) _uiEventsListener->OnExperienceAdded(amount);
}

// An absent listener is skipped. The zones listener hears of the level before the upgradable
// alerts are refreshed.
void PlayerLevelEventsEmitter::OnPlayerLevelGained(int32_t level) {
  if (_uiEventsListener) _uiEventsListener->OnPlayerLevelGained(level);
  if (_zoneEventsListener) _zoneEventsListener->OnPlayerLevelGained(level);
  if (_zoneAlertsUseCases) _zoneAlertsUseCases->UpdateUpgradableAlerts();
  _playerLevelAnalytics.SendPlayerLevel(level);
}

// Stage and completion pay separate amounts, both taken from the case.
void CasesPlayerLevelUseCases::AddExperienceFromStage(const cases::cases::ICaseController& currentCase) {
  if (system) system->AddExperience(currentCase.GetStageExperience());
}

void CasesPlayerLevelUseCases::AddExperienceFromCompletion(const cases::cases::ICaseController& currentCase) {
  if (system) system->AddExperience(currentCase.GetCompletionExperience());
}

// ---- installers ----

void PlayerLevelDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<PlayerLevelSystem, IPlayerLevelSystem, zones::Secondary::IPlayerLevelSystem>().To<PlayerLevelSystem>();
  container.Bind<IPlayerLevelPersistenceSystem>().To<PlayerLevelPersistenceSystem>();
}

void PlayerLevelServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<Secondary::IMaxLevelService>().To<MaxLevelService>();
  container.Bind<Secondary::IPlayerLevelControllerFactory>().To<PlayerLevelControllerFactory>();
  container.Bind<Secondary::IPlayerLevelPrizeService>().To<PlayerLevelPrizeService>();
  container.Bind<Secondary::IPlayerLevelEventsEmitter>().To<PlayerLevelEventsEmitter>();
}

void PlayerLevelUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<CasesPlayerLevelUseCases>().To<CasesPlayerLevelUseCases>();
}

std::string CheckPlayerLevelRecord(const PlayerLevelSystemPersistentData& record,
                                   const game::models::VexmoorGameStaticModel& game) {
  using namespace save;
  const double levels = static_cast<double>(game.playerLevels.Size());
  // The range alone would miss a gap in the records, so the key is looked up too: with 50 records,
  // level 51 fails the range and level 7 fails if "LEVEL_7" is absent.
  if (!Within(record.level, 1, levels) || !game.GetPlayerLevel("LEVEL_" + std::to_string(record.level)))
    return OutsideRange("the player level", record.level, 1, levels);
  if (std::string problem = CheckNotNegative("the experience", record.experience); !problem.empty()) return problem;
  return CheckNotNegative("the level prizes to give", record.prizes);
}

void PlayerLevelModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<PlayerLevelDomainInstaller>();
  container.Install<PlayerLevelServicesInstaller>();
  container.Install<PlayerLevelUseCasesInstaller>();
  using Persistence = IPlayerLevelPersistenceSystem;
  save::BindPersistenceSection<PlayerLevelSystemPersistentData, Persistence>(
      container, save::sections::kPlayerLevel, [](Persistence& p) { return p.GenerateDefaultPersistentData(); },
      [](Persistence& p) { return p.GeneratePersistentData(); },
      [](Persistence& p, const PlayerLevelSystemPersistentData& record) {
        // Loading is done when this call returns, so the task handed back is empty.
        p.LoadPersistentData(&record);
        return game::GameTaskPtr();
      },
      save::CheckAgainst(&CheckPlayerLevelRecord));
}

void GamePlayerLevelServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGamePlayerLevelService>().To<GamePlayerLevelService>();
}

}  // namespace zentaro::vexmoor::economy::playerlevel
