/*
 * Keeps bonuses in two levels: the system finds an owner's controller, and the controller changes
 * the value under a key. Adding and setting create a missing owner, while reading and subtracting
 * leave the map as it is. The listener hears of additions and subtractions after the value has
 * changed, but not of sets.
 */
#include "economy/bonuses/Bonuses.h"

#include <algorithm>

namespace zentaro::vexmoor::economy::bonuses {

void BonusesController::AddToBonus(const std::string& key, float amount) {
  if (amount <= 0) return;
  model->bonuses[key] += amount;
}

void BonusesController::SubstractToBonus(const std::string& key, float amount) {
  if (amount <= 0) return;
  auto it = model->bonuses.find(key);
  if (it == model->bonuses.end()) return;
  // Taking no more than is held keeps the value from going negative: 0.75 taken from 0.5 takes 0.5
  // and leaves 0. The key stays in the map.
  it->second -= std::min(amount, it->second);
}

void BonusesController::SetBonus(const std::string& key, float amount) {
  if (amount < 0) return;
  model->bonuses[key] = amount;
}

float BonusesController::GetBonus(const std::string& key) const {
  auto it = model->bonuses.find(key);
  return it == model->bonuses.end() ? 0.0f : it->second;
}

BonusesController& BonusesSystem::FindOrCreate(const std::string& owner) {
  // For a new owner operator[] inserts an empty pointer, and the reference lets the next line fill
  // that same slot without a second lookup.
  auto& held = bonusesControllers[owner];
  if (!held) held = std::make_unique<BonusesController>(std::make_unique<BonusesModel>());
  return *held;
}

void BonusesSystem::AddBonus(const std::string& owner, const std::string& key, float amount) {
  if (amount <= 0) return;
  FindOrCreate(owner).AddToBonus(key, amount);
  if (listener) listener->OnAddBonus(owner, key, amount);
}

void BonusesSystem::SubstractBonus(const std::string& owner, const std::string& key, float amount) {
  if (amount <= 0) return;
  auto it = bonusesControllers.find(owner);
  if (it == bonusesControllers.end()) return;
  it->second->SubstractToBonus(key, amount);
  // The listener gets the amount asked for, which can be more than was taken, and it is called
  // even when the owner has no such key.
  if (listener) listener->OnSubstractBonus(owner, key, amount);
}

void BonusesSystem::SetBonus(const std::string& owner, const std::string& key, float amount) {
  if (amount <= 0) return;
  FindOrCreate(owner).SetBonus(key, amount);
}

float BonusesSystem::GetBonus(const std::string& owner, const std::string& key) {
  auto it = bonusesControllers.find(owner);
  return it == bonusesControllers.end() ? 0.0f : it->second->GetBonus(key);
}

void BonusesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IBonusesEventsListener>().To<BonusesEventsListener>();
  container.Bind<IBonusesSystem, cases::Secondary::IBonusesSystem, zones::Secondary::IBonusesSystem>()
      .To<BonusesSystem>();
}

void GameBonusesServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameBonusesService>().To<GameBonusesService>();
}

}  // namespace zentaro::vexmoor::economy::bonuses
