/*
 * Holds the state and rules of improvements: levels and prices, tiers with their prizes, and one
 * current tier per zone. A level-up travels from the system through the tier controller and the
 * improvement controller to the model, and the applicator then turns the new level into a bonus, a
 * hire or a build. Effects are not saved; loading replays them, first for the completed tiers and
 * then for the saved levels. Thus the applicator must run exactly once per level, and a record
 * must be loaded into freshly made controllers. Repositories wrap the static game data and find a
 * zone's tiers through the zones system, which has to know the zone by then.
 */
#include "economy/improvements/Improvements.h"

#include <algorithm>
#include <cmath>

#include "economy/bonuses/Bonuses.h"
#include "economy/improvements/ImprovementUseCases.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "platform/log/Log.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::economy::improvements {

namespace {
// Reads a list by index and gives the fallback for an index outside it, -1 included. This lets
// parallel lists in the game data differ in length.
template <class T>
T At(const std::vector<T>& values, int index, T fallback) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : fallback;
}
}  // namespace

// A lookup that finds nothing is not remembered, so a call made before the zones system is
// available does no lasting harm and the next one tries again.
zentaro::zones::IZonesSystem* LazyZonesSystem::Get() {
  if (!zones && container) zones = container->TryResolve<zentaro::zones::IZonesSystem>();
  return zones;
}

// ---- improvement ----

bool ImprovementModel::LevelUp() {
  if (IsAtMaxLevel()) return false;
  ++_level;
  return true;
}

// A negative level is ignored, one that is too high is capped: with a maximum of 5, loading 9
// gives 5 and loading -1 leaves the level as it was.
void ImprovementModel::SetLevel(int32_t level) {
  if (level < 0) return;
  _level = std::min(level, MaxLevel());
}

// Compound growth on the current level: a base of 100 and a factor of 0.1 cost 100 at level 0, 110
// at level 1 and about 121 at level 2. The power is taken in float and widened afterwards;
// computing in double throughout would shift the last digits of prices.
double ImprovementModel::GetLevelUpPrice() const {
  const float base = 1.0f + _staticModel->PriceFactor();
  const float growth = std::pow(base, static_cast<float>(_level));
  return static_cast<double>(_staticModel->PriceBase()) * static_cast<double>(growth);
}

// The model decides first. At its maximum it refuses and no effect is applied, which keeps the
// number of effects equal to the level.
bool ImprovementController::LevelUp() {
  if (!_model || !_model->LevelUp()) return false;
  // The applicator gets the definition but no level, so one call stands for one level's worth of
  // effect.
  if (_applicator) _applicator->ApplyImprovement(_model->ZoneId(), _model->StaticModel());
  return true;
}

float ImprovementController::GetCurrentImproveFactor() const {
  return _model->StaticModel().GetImproveFactorForLevel(_model->Level());
}

// At the maximum there is no next level, so the current factor is repeated instead of reading past
// the end.
float ImprovementController::GetImproveFactorForNextLevel() const {
  const int32_t level = _model->IsAtMaxLevel() ? _model->Level() : _model->Level() + 1;
  return _model->StaticModel().GetImproveFactorForLevel(level);
}

// The model's price after the zone's cost bonus; a multiplier of 0.9 turns 100 into about 90.
// Without a bonus service the plain price holds.
double ImprovementController::GetLevelUpPrice() {
  const float multiplier = _bonusService ? _bonusService->GetImprovementCostBonusMultiplier(*this) : 1.0f;
  return _model->GetLevelUpPrice() * static_cast<double>(multiplier);
}

// Sets the level and replays its effects, three times for level 3. Calling it on a controller that
// has already applied levels would stack them a second time.
void ImprovementController::LoadLevel(int32_t level) {
  _model->SetLevel(level);
  if (!_applicator) return;
  // Counts to the model's level, not the parameter, as SetLevel may have capped it. A saved 9 with
  // a maximum of 5 is applied five times.
  for (int32_t i = 0; i < _model->Level(); ++i) _applicator->ApplyImprovement(_model->ZoneId(), _model->StaticModel());
}

// ---- tier ----

ImprovementTierModel::ImprovementTierModel(std::shared_ptr<Secondary::IImprovementTierStaticModel> staticModel,
                                           Improvements improvements)
    : _staticModel(std::move(staticModel)), _improvements(std::move(improvements)) {
  // Reads the member, because the parameter of nearly the same name has been moved from and is
  // empty by now.
  for (const auto& prize : _staticModel->Prizes()) _prizes.emplace_back(prize);
}

// A fresh list of borrowed pointers in the tier's order. They become invalid when the tier is
// disposed or replaced.
std::vector<IImprovementController*> ImprovementTierModel::ImprovementControllers() const {
  std::vector<IImprovementController*> all;
  for (const auto& [id, controller] : _improvements) all.push_back(controller.get());
  return all;
}

std::vector<const IImprovementTierPrizeModel*> ImprovementTierModel::Prizes() const {
  std::vector<const IImprovementTierPrizeModel*> all;
  for (const auto& prize : _prizes) all.push_back(&prize);
  return all;
}

// Adds up levels across improvements, so one with many levels weighs more: 3 of 5 and 5 of 10 make
// 8 / 15, about 0.53, and not the mean of the two shares. The sums are 64-bit so that many large
// maxima cannot overflow.
float ImprovementTierModel::GetProgress() const {
  int64_t levels = 0, maxLevels = 0;
  for (const auto& [id, controller] : _improvements) {
    levels += controller->Model().Level();
    maxLevels += controller->Model().MaxLevel();
  }
  // A tier with nothing to buy is complete; 0 / 0 would keep its zone from ever levelling up.
  if (maxLevels <= 0) return 1.0f;
  return static_cast<float>(levels) / static_cast<float>(maxLevels);
}

ImprovementController* ImprovementTierModel::Find(const std::string& improvementId) const {
  for (const auto& [id, controller] : _improvements)
    if (id == improvementId) return controller.get();
  return nullptr;
}

// Null for an index outside the list. GetPendingPrize relies on this when it passes on the -1 that
// means nothing is pending.
ImprovementTierPrizeModel* ImprovementTierModel::Prize(int index) {
  return index >= 0 && index < static_cast<int>(_prizes.size()) ? &_prizes[static_cast<size_t>(index)] : nullptr;
}

// Counts from the front up to the first unclaimed prize, because a save stores just this number.
// Two claimed of three give 2, and loading then claims indices 0 and 1.
int ImprovementTierModel::PrizesGiven() const {
  int given = 0;
  while (given < static_cast<int>(_prizes.size()) && _prizes[static_cast<size_t>(given)].IsClaimed()) ++given;
  return given;
}

bool ImprovementTierModel::IsPrizeAvailable(int index) const {
  return !_prizes.empty() && index >= 0 && index < static_cast<int>(_prizes.size()) &&
         !_prizes[static_cast<size_t>(index)].IsClaimed();
}

// An improvement the tier no longer contains is skipped, one the record lacks stays at its
// starting level. LoadLevel also applies the effects, so this belongs on a new tier.
void ImprovementTierModel::LoadPersistentData(const ImprovementTierPersistentData& record) {
  for (const ImprovementPersistentData& saved : record.improvements)
    if (ImprovementController* controller = Find(saved.id)) controller->LoadLevel(saved.level);
  // The cap keeps the loop below inside the prize list even if the game data now has fewer prizes
  // than were given.
  const int given = std::clamp<int>(record.prizesGiven, 0, static_cast<int>(_prizes.size()));
  for (int i = 0; i < given; ++i) _prizes[static_cast<size_t>(i)].Claim();
}

// Controllers are disposed before the list lets go of them and destroys them. Pointers handed out
// earlier are dead after this.
void ImprovementTierModel::Dispose() {
  for (auto& [id, controller] : _improvements) controller->Dispose();
  _improvements.clear();
}

// The first match in tier order wins; null means that no improvement here has the stat.
IImprovementController* ImprovementTierController::GetImprovementControllerByStat(const std::string& statId) {
  for (IImprovementController* controller : _model->ImprovementControllers())
    if (controller->Model().StaticModel().StatId() == statId) return controller;
  return nullptr;
}

// Prizes become due in list order: the lowest index that can be claimed at this progress, or -1.
// It is worked out anew on each call, so the answer moves on as soon as a prize is claimed.
int ImprovementTierController::GetPendingPrizeIndex() {
  const float progress = GetProgress();
  const auto prizes = _model->Prizes();
  for (size_t i = 0; i < prizes.size(); ++i)
    if (prizes[i]->CanBeClaimed(progress)) return static_cast<int>(i);
  return -1;
}

const IImprovementTierPrizeModel* ImprovementTierController::GetPendingPrize() {
  return _model->Prize(GetPendingPrizeIndex());
}

// The zones' view of a tier: stat ids with the factor the next level would give, without exposing
// the controllers themselves.
std::vector<zones::Secondary::ImprovementInTier> ImprovementTierController::ImprovementControllers() const {
  std::vector<zones::Secondary::ImprovementInTier> all;
  for (IImprovementController* controller : _model->ImprovementControllers())
    all.push_back({controller->Model().StaticModel().StatId(), controller->GetImproveFactorForNextLevel()});
  return all;
}

bool ImprovementTierController::CanLevelUp(const std::string& improvementId) const {
  ImprovementController* controller = _model->Find(improvementId);
  return controller && controller->CanLevelUp();
}

bool ImprovementTierController::LevelUp(const std::string& improvementId) {
  ImprovementController* controller = _model->Find(improvementId);
  return controller && controller->LevelUp();
}

// Which prize is meant is decided at this moment. A caller that waited for an answer should name
// its index through ClaimPrizeAt.
bool ImprovementTierController::ClaimCurrentPendingPrize() { return ClaimPrizeAt(GetPendingPrizeIndex()); }

// Tests that the prize exists and is unclaimed, not whether progress has reached it. The use case
// depends on that when it marks a prize after the server's answer.
bool ImprovementTierController::ClaimPrizeAt(int index) {
  if (!_model->IsPrizeAvailable(index)) return false;
  _model->Prize(index)->Claim();
  return true;
}

// The zone id stays unset, since a tier does not know its zone; the system fills it in while
// collecting the records.
ImprovementTierPersistentData ImprovementTierController::GeneratePersistentData() const {
  ImprovementTierPersistentData record;
  for (IImprovementController* controller : _model->ImprovementControllers())
    record.improvements.push_back({controller->Model().StaticModel().Id(), controller->Model().Level()});
  record.prizesGiven = _model->PrizesGiven();
  record.tierId = _model->Id();
  return record;
}

// The two repositories are required to build a tier. Without the applicator or the bonus service,
// levels still count but have no effect or discount.
ImprovementTierControllerFactory::ImprovementTierControllerFactory(engine::Injector& injector)
    : ImprovementTierControllerFactory(injector.Resolve<Secondary::IImprovementTierStaticModelRepository>(),
                                       injector.Resolve<Secondary::IImprovementStaticModelRepository>(),
                                       injector.TryResolve<Secondary::IImprovementApplicator>(),
                                       injector.TryResolve<Secondary::IImprovementBonusService>()) {}

std::unique_ptr<ImprovementTierController> ImprovementTierControllerFactory::CreateImprovementTierController(
    const std::string& zoneId, const std::string& tierId) {
  std::shared_ptr<Secondary::IImprovementTierStaticModel> tier = tiers ? tiers->GetImprovementTierStaticModel(tierId) : nullptr;
  // An unknown tier gives null, which CreateImprovementTierController in the system reports as
  // false.
  if (!tier) return nullptr;
  ImprovementTierModel::Improvements list;
  for (const std::string& id : tier->Improvements()) {
    std::shared_ptr<Secondary::IImprovementStaticModel> definition =
        improvements ? improvements->GetImprovementStaticModelForZone(id) : nullptr;
    // An improvement missing from the game data is left out and the rest of the tier is still
    // built; progress then counts the remaining ones.
    if (!definition) continue;
    // Copied before the definition is moved below. Function arguments have no fixed order of
    // evaluation, so reading the id in the same call could hit an empty pointer.
    const std::string key = definition->Id();
    list.emplace_back(key, std::make_unique<ImprovementController>(
                               std::make_unique<ImprovementModel>(std::move(definition), zoneId), applicator,
                               bonusService));
  }
  return std::make_unique<ImprovementTierController>(std::make_unique<ImprovementTierModel>(tier, std::move(list)));
}

// ---- the system ----

ImprovementsSystem::ImprovementsSystem(engine::Injector& injector)
    : ImprovementsSystem(Services{injector.Resolve<IImprovementTierControllerFactory>(),
                                  injector.TryResolve<Secondary::IImprovementTierPrizeEventsDispatcher>(),
                                  injector.Resolve<Secondary::IImprovementTierStaticModelRepository>(),
                                  injector.Resolve<Secondary::IImprovementStaticModelRepository>(),
                                  injector.TryResolve<Secondary::IImprovementsEventsListener>(),
                                  injector.TryResolve<Secondary::IImprovementApplicator>()}) {}

void ImprovementsSystem::Initialize() { _tiers.clear(); }

void ImprovementsSystem::Dispose() {
  for (auto& [zone, tier] : _tiers) tier->Dispose();
  _tiers.clear();
}

// The pointer is borrowed and ends with the tier, so it must be fetched again after a new tier was
// created for the zone.
ImprovementTierController* ImprovementsSystem::GetImprovementTierController(const std::string& zoneId) {
  for (auto& [zone, tier] : _tiers)
    if (zone == zoneId) return tier.get();
  return nullptr;
}

// A zone may take a new tier when it has none or has finished the one it holds.
bool ImprovementsSystem::CanCreateImprovementTierControllerForZoneId(const std::string& zoneId) {
  ImprovementTierController* tier = GetImprovementTierController(zoneId);
  return !tier || tier->GetProgress() >= ImprovementTierController::COMPLETED_VALUE;
}

bool ImprovementsSystem::CreateImprovementTierController(const std::string& zoneId, const std::string& tierStaticId) {
  // Built before anything is given up: if the id is unknown, the zone keeps its current tier.
  std::unique_ptr<ImprovementTierController> created =
      s.tierControllerFactory ? s.tierControllerFactory->CreateImprovementTierController(zoneId, tierStaticId) : nullptr;
  if (!created) return false;
  if (!CanCreateImprovementTierControllerForZoneId(zoneId)) return false;
  for (auto& [zone, tier] : _tiers) {
    // A zone has at most one entry, so the new tier takes the old one's place. A new entry is
    // appended further down only when the zone had none.
    if (zone != zoneId) continue;
    tier->Dispose();
    tier = std::move(created);
    return true;
  }
  _tiers.emplace_back(zoneId, std::move(created));
  return true;
}

bool ImprovementsSystem::ClaimImprovementTierPendingPrize(const std::string& zoneId) {
  ImprovementTierController* tier = GetImprovementTierController(zoneId);
  if (!tier || !tier->ClaimCurrentPendingPrize()) return false;
  // Sent after the claim has succeeded, so a repeated call for a prize already taken raises no
  // second event.
  if (s.prizeEventsListener) s.prizeEventsListener->OnImprovementTierPrizeClaimed(zoneId);
  return true;
}

// Looks definitions up by tier id alone, so it also works for tiers that no zone holds at present.
// Ids without a definition are dropped, and an unknown tier gives an empty list.
std::vector<std::shared_ptr<Secondary::IImprovementStaticModel>> ImprovementsSystem::ImprovementsOf(
    const std::string& tierId) {
  std::vector<std::shared_ptr<Secondary::IImprovementStaticModel>> all;
  auto tier = s.tierStaticModelRepository ? s.tierStaticModelRepository->GetImprovementTierStaticModel(tierId) : nullptr;
  if (!tier || !s.improvementStaticModelRepository) return all;
  for (const std::string& id : tier->Improvements())
    if (auto definition = s.improvementStaticModelRepository->GetImprovementStaticModelForZone(id))
      all.push_back(std::move(definition));
  return all;
}

namespace {
// Merges values of the same stat and keeps the order of first appearance: 0.2 and then 0.3 for one
// stat end as a single entry of 0.5.
void AddTo(StatValues& values, const std::string& stat, float amount) {
  for (auto& [id, value] : values) {
    if (id == stat) {
      value += amount;
      return;
    }
  }
  values.emplace_back(stat, amount);
}
}  // namespace

// The zone id has no name because the result depends on the tier definition alone: what its
// improvements would give at their maximum.
StatValues ImprovementsSystem::GetImprovementTierMaxedValues(const std::string&, const std::string& tierStaticId) {
  StatValues values;
  for (const auto& definition : ImprovementsOf(tierStaticId))
    AddTo(values, definition->StatId(), definition->GetImproveFactorForMaxLevel());
  return values;
}

// The counterpart for what was actually bought, which therefore needs the zone's live tier and is
// empty without one.
StatValues ImprovementsSystem::GetImprovementTierCurrentValues(const std::string& zoneId) {
  StatValues values;
  ImprovementTierController* tier = GetImprovementTierController(zoneId);
  if (!tier) return values;
  for (IImprovementController* controller : tier->Model().ImprovementControllers())
    AddTo(values, controller->Model().StaticModel().StatId(), controller->GetCurrentImproveFactor());
  return values;
}

ImprovementsSystemPersistentData ImprovementsSystem::GeneratePersistentData() {
  ImprovementsSystemPersistentData record;
  for (auto& [zone, tier] : _tiers) {
    ImprovementTierPersistentData saved = tier->GeneratePersistentData();
    // The zone id is the key of this list, and the loader needs it to find the tier's place again.
    saved.zoneId = zone;
    record.tiers.push_back(std::move(saved));
  }
  return record;
}

void ImprovementsSystem::LoadPersistentData(const ImprovementsSystemPersistentData& record) {
  for (const ImprovementTierPersistentData& saved : record.tiers) {
    // The held tier goes first. If it were unfinished, CreateImprovementTierController would
    // refuse to put the saved one in its place.
    _tiers.erase(std::remove_if(_tiers.begin(), _tiers.end(), [&](const auto& held) { return held.first == saved.zoneId; }),
                 _tiers.end());
    // The tiers completed before the saved one are applied again at their maximum.
    if (s.tierStaticModelRepository && s.improvementStaticModelRepository && s.improvementApplicator) {
      for (const auto& previous : s.tierStaticModelRepository->GetPreviousTiers(saved.zoneId, saved.tierId)) {
        for (const std::string& id : previous->Improvements()) {
          auto definition = s.improvementStaticModelRepository->GetImprovementStaticModelForZone(id);
          if (!definition) continue;
          // One call per level, as in play: a definition with a maximum of 3 is applied three
          // times.
          for (int32_t i = 0; i < definition->MaxLevel(); ++i)
            s.improvementApplicator->ApplyImprovement(saved.zoneId, *definition);
        }
      }
    }
    if (!CreateImprovementTierController(saved.zoneId, saved.tierId)) {
      engine::Log::Warning("#Improvements# The saved tier " + saved.tierId + " of " + saved.zoneId +
                           " is no longer in the game data; dropped");
      // Skips this entry alone; the other zones still get their tiers.
      continue;
    }
    // Comes after creation because it sets the levels on the new controllers and applies them on
    // top of the earlier tiers' effects.
    GetImprovementTierController(saved.zoneId)->LoadPersistentData(saved);
  }
}

// Knows nothing of money. The price is checked and paid by
// ZonesImprovementsUseCases::LevelUpImprovement, so a direct call here is a free level.
bool ImprovementsSystem::LevelUpImprovement(const std::string& improvementId, const std::string& zoneId) {
  ImprovementTierController* tier = GetImprovementTierController(zoneId);
  if (!tier) return false;
  IImprovementController* improvement = tier->GetImprovementController(improvementId);
  if (!improvement || !improvement->CanLevelUp() || !improvement->LevelUp()) return false;
  if (s.eventListener) s.eventListener->OnImprovementLevelUp(zoneId, improvementId);
  return true;
}

float ImprovementsSystem::GetMaxFactorForStatInTier(const std::string&, const std::string& tierId,
                                                    const std::string& statId) {
  // Stays 0 when no improvement of the tier has the stat.
  float factor = 0.0f;
  for (const auto& definition : ImprovementsOf(tierId))
    if (definition->StatId() == statId) factor = definition->GetImproveFactorForMaxLevel();
  return factor;
}

// One entry per improvement, so a stat shared by two improvements appears twice.
std::vector<std::string> ImprovementsSystem::GetImprovementsStatsInTier(const std::string&, const std::string& tierId) {
  std::vector<std::string> stats;
  for (const auto& definition : ImprovementsOf(tierId)) stats.push_back(definition->StatId());
  return stats;
}

// Ids follow the zone's tier list, an order that GetNextImprovementLevel builds on. A tier with
// two improvements of the stat is listed twice.
std::vector<std::string> ImprovementsSystem::GetTiersIdByZoneIdAndStat(const std::string& zoneId,
                                                                        const std::string& stat) {
  std::vector<std::string> ids;
  if (!s.tierStaticModelRepository) return ids;
  for (const auto& tier : s.tierStaticModelRepository->GetAllTiersByZoneId(zoneId))
    for (const auto& definition : ImprovementsOf(tier->Id()))
      if (definition->StatId() == stat) ids.push_back(tier->Id());
  return ids;
}

// The output parameter is written just when the answer is true; after false it still holds what
// the caller put there.
bool ImprovementsSystem::ImprovementTierHasStat(const std::string& tierId, const std::string& stat,
                                                std::shared_ptr<Secondary::IImprovementStaticModel>& improvement) {
  for (auto& definition : ImprovementsOf(tierId)) {
    if (definition->StatId() == stat) {
      improvement = definition;
      return true;
    }
  }
  return false;
}

// Copies of the ids, so a caller can walk them while its work changes the tiers themselves.
std::vector<std::string> ImprovementsSystem::ZonesWithTiers() const {
  std::vector<std::string> zones;
  for (const auto& [zone, tier] : _tiers) zones.push_back(zone);
  return zones;
}

ImprovementsPersistenceSystem::ImprovementsPersistenceSystem(engine::Injector& injector)
    : ImprovementsPersistenceSystem(injector.Resolve<IImprovementsSystem>(), nullptr) {
  // Optional: without the use case the callback stays empty, and loading restores pending prizes
  // without claiming them.
  auto* useCases = injector.TryResolve<ZonesImprovementsUseCases>();
  if (useCases) claimPending = [useCases](const std::string& zoneId) { useCases->TryClaimPendingPrize(zoneId); };
}

ImprovementsSystemPersistentData ImprovementsPersistenceSystem::GeneratePersistentData() {
  return system ? system->GeneratePersistentData() : ImprovementsSystemPersistentData{};
}

void ImprovementsPersistenceSystem::LoadPersistentData(const ImprovementsSystemPersistentData& record) {
  if (!system) return;
  system->LoadPersistentData(record);
  // A prize left pending (a claim that failed before the save) is claimed again now.
  if (!claimPending) return;
  // Starts after the whole record is loaded. A claim can trigger a save, and one written halfway
  // through loading would lack the zones still to come.
  for (const std::string& zoneId : system->ZonesWithTiers()) {
    IImprovementTierController* tier = system->GetImprovementTierController(zoneId);
    if (tier && tier->HasPendingPrize()) claimPending(zoneId);
  }
}

// ---- wrappers and repositories ----

const std::string& ImprovementStaticModel::Id() const { return r.id; }
int32_t ImprovementStaticModel::MaxLevel() const { return r.maxLevel; }
const std::string& ImprovementStaticModel::StatId() const { return r.statId; }
float ImprovementStaticModel::PriceBase() const { return r.priceBase; }
float ImprovementStaticModel::PriceFactor() const { return r.priceFactor; }
const std::string& ImprovementStaticModel::ApplicatorData() const { return r.applicatorData; }
const std::string& ImprovementStaticModel::ApplicatorType() const { return r.applicator_type; }
float ImprovementStaticModel::ImproveFactor() const { return r.improveFactor; }
const std::string& ImprovementStaticModel::IconName() const { return r.iconName; }
const std::string& ImprovementStaticModel::LocalizationFormat() const { return r.localizationFormat; }
const std::string& ImprovementStaticModel::LocalizationKey() const { return r.localizationKey; }

// A prize is one index into three parallel lists; a missing resource or amount falls back to an
// empty name or 0.
std::string ImprovementTierPrizeStaticModel::PrizeResource() const {
  return At(_gameStaticModel->prizeResouce, _index, std::string());
}
double ImprovementTierPrizeStaticModel::PrizeAmount() const { return At(_gameStaticModel->prizeAmount, _index, 0.0); }
float ImprovementTierPrizeStaticModel::ProgressNeeded() const {
  // A prize without a threshold is never reached rather than reached at once.
  return At(_gameStaticModel->progressNeeded, _index, 2.0f);
}

// Copies the record into shared ownership, and the prizes hold that same copy, so they stay valid
// after this wrapper is gone.
ImprovementTierStaticModel::ImprovementTierStaticModel(const game::models::VexmoorGameImprovementTierStaticModel& record)
    : _gameStaticModel(std::make_shared<const game::models::VexmoorGameImprovementTierStaticModel>(record)) {
  // The list of resources sets the number of prizes. With three resources and two thresholds, the
  // third prize needs 2.0, which progress can't reach, as it ends at 1.
  for (int i = 0; i < static_cast<int>(record.prizeResouce.size()); ++i)
    _prizes.push_back(std::make_shared<ImprovementTierPrizeStaticModel>(_gameStaticModel, i));
}
const std::string& ImprovementTierStaticModel::Id() const { return _gameStaticModel->id; }
const std::vector<std::string>& ImprovementTierStaticModel::Improvements() const { return _gameStaticModel->improvements; }

ImprovementStaticModelRepository::ImprovementStaticModelRepository(engine::Injector& injector)
    : ImprovementStaticModelRepository(injector.Resolve<game::models::VexmoorGameStaticModel>()) {}

// Wraps the record anew on each call, so compare definitions by id and not by pointer. Null means
// that the id is not in the game data.
std::shared_ptr<Secondary::IImprovementStaticModel> ImprovementStaticModelRepository::GetImprovementStaticModelForZone(
    const std::string& id) {
  const auto* record = _gameStaticModel ? _gameStaticModel->GetImprovement(id) : nullptr;
  return record ? std::make_shared<ImprovementStaticModel>(*record) : nullptr;
}

ImprovementTierStaticModelRepository::ImprovementTierStaticModelRepository(engine::Injector& injector)
    : ImprovementTierStaticModelRepository(injector.Resolve<game::models::VexmoorGameStaticModel>(),
                                           LazyZonesSystem(injector)) {}

std::shared_ptr<Secondary::IImprovementTierStaticModel> ImprovementTierStaticModelRepository::GetImprovementTierStaticModel(
    const std::string& tierId) {
  const auto* record = _gameStaticModel ? _gameStaticModel->GetImprovementTier(tierId) : nullptr;
  return record ? std::make_shared<ImprovementTierStaticModel>(*record) : nullptr;
}

// The tiers of a zone in list order, up to but not including stopAt, or the full list when stopAt
// is null. With {A, B, C} and C given, the result is A and B.
std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> ImprovementTierStaticModelRepository::Walk(
    const std::string& zoneId, const std::string* stopAt) {
  std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> tiers;
  // An unknown zone, or one of another controller type, gives an empty list. Earlier tiers can
  // thus be replayed only once the zones system can find the zone.
  auto* zone = _zonesSystem ? dynamic_cast<zones::domain::VexmoorZoneController*>(_zonesSystem->Find(zoneId)) : nullptr;
  const zones::domain::VexmoorZoneStaticModel* record = zone ? zone->VexmoorStaticModel() : nullptr;
  if (!record) return tiers;
  for (const std::string& id : record->improvementTiers) {
    // Tested before the lookup, so the walk ends at the given tier even if that tier has no
    // definition. Other ids without one are passed over.
    if (stopAt && id == *stopAt) break;
    if (auto tier = GetImprovementTierStaticModel(id)) tiers.push_back(std::move(tier));
  }
  return tiers;
}

std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>> ImprovementTierStaticModelRepository::GetPreviousTiers(
    const std::string& zoneId, const std::string& tierId) {
  return Walk(zoneId, &tierId);
}

std::vector<std::shared_ptr<Secondary::IImprovementTierStaticModel>>
ImprovementTierStaticModelRepository::GetAllTiersByZoneId(const std::string& zoneId) {
  return Walk(zoneId, nullptr);
}

// ---- effects ----

ImprovementApplicator::ImprovementApplicator(engine::Injector& injector)
    : ImprovementApplicator(injector.TryResolve<zones::Secondary::IBonusesSystem>(),
                            LazyZonesSystem(injector),
                            injector.TryResolve<zones::usecases::OfficeUseCases>()) {}

// Applies one level's effect, chosen by the type text; a type not listed here does nothing.
// Callers repeat the call to reach higher levels, so a branch has to either add up or tolerate
// repeats.
void ImprovementApplicator::ApplyImprovement(const std::string& zoneId,
                                             const Secondary::IImprovementStaticModel& improvement) {
  const std::string& type = improvement.ApplicatorType();
  if (type == BONUS_TYPE) {
    // Adds to what is there, so three levels of 0.1 come to about 0.3.
    if (_bonusesSystem) _bonusesSystem->AddBonus(zoneId, improvement.ApplicatorData(), improvement.ImproveFactor());
    return;
  }
  if (type == HIRE_TYPE) {
    // Hiring also needs the zones and the office use cases. If either is absent, or the data names
    // another kind of worker, the level has no effect.
    if (improvement.ApplicatorData() != HIRE_DETECTIVE || !_zonesSystem || !_officeUseCases) return;
    // The cast lets through offices alone; the factor is rounded down to whole people, so 1.9
    // hires one.
    if (auto* office = dynamic_cast<zones::domain::OfficeController*>(_zonesSystem->Find(zoneId)))
      _officeUseCases->AddDetectivesToOffice(*office, static_cast<int>(std::floor(improvement.ImproveFactor())));
    return;
  }
  if (type == BUILD_TYPE) {
    if (!_zonesSystem) return;
    // Here the data names the zone to build, which need not be the zone that holds the
    // improvement.
    auto* zone = dynamic_cast<zones::domain::VexmoorZoneController*>(_zonesSystem->Find(improvement.ApplicatorData()));
    // A first build still running from a save is left alone, or its progress would restart.
    if (!zone || zone->Level() != 0 || !zone->Build() || zone->Build()->IsBuilding()) return;
    // Reached just for a zone at level 0 that is not being built, so replaying the effect on load
    // does not raise a finished zone further.
    zone->Build()->LevelUp();
  }
}

ImprovementBonusService::ImprovementBonusService(engine::Injector& injector)
    : ImprovementBonusService(injector.TryResolve<zones::domain::IItemsSystem>()) {}

float ImprovementBonusService::GetImprovementCostBonusMultiplier(const IImprovementController& improvement) {
  // Without an items system the bonus counts as 0; BonusesUtils turns the figure into the factor
  // that the price is multiplied by.
  const float bonus = _itemsSystem ? _itemsSystem->GetItemBonus(improvement.Model().ZoneId(),
                                                                zones::domain::eItemBonusType::IMPROVEMENT_COST)
                                   : 0.0f;
  return bonuses::BonusesUtils::GetReductionMultiplierFromBonus(bonus);
}

// ---- installers ----

void ImprovementsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  // One implementation under three types: its own class, the interface used in this module and the
  // narrower one the zones see.
  container.Bind<ImprovementsSystem, IImprovementsSystem, zones::Secondary::IImprovementsSystem>()
      .To<ImprovementsSystem>();
  container.Bind<IImprovementsPersistenceSystem>().To<ImprovementsPersistenceSystem>();
  container.Bind<IImprovementTierControllerFactory>().To<ImprovementTierControllerFactory>();
}

void ImprovementsServicesInstaller::InstallBindings(engine::DiContainer& container) {
  // Supplies what the tier factory, the system and the controllers ask the injector for, so the
  // domain bindings can't be resolved in full without these.
  container.Bind<Secondary::IImprovementStaticModelRepository>().To<ImprovementStaticModelRepository>();
  container.Bind<Secondary::IImprovementTierStaticModelRepository>().To<ImprovementTierStaticModelRepository>();
  container.Bind<Secondary::IImprovementTierPrizeEventsDispatcher>().To<ImprovementTierPrizeEventsDispatcher>();
  container.Bind<Secondary::IImprovementsEventsListener>().To<ImprovementsEventsListener>();
  container.Bind<Secondary::IImprovementApplicator>().To<ImprovementApplicator>();
  container.Bind<Secondary::IImprovementBonusService>().To<ImprovementBonusService>();
}

}  // namespace zentaro::vexmoor::economy::improvements
