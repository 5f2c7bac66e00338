/*
 * Answers the UI's questions about balances, affordable prices and level progress by passing them
 * to the economy systems. The constructors look their system up once and tolerate its absence, so
 * later calls fall back to false or zero instead of failing. A currency id the system has no
 * controller for gets the same fallback.
 */
#include "ui/screens/EconomyPorts.h"

#include <cmath>
#include <limits>

namespace zentaro::vexmoor::ui {

using economy::currencies::ICurrenciesSystem;

WalletPort::WalletPort(engine::Injector& injector) : system_(injector.TryResolve<ICurrenciesSystem>()) {}

bool WalletPort::HasCurrency(const std::string& currencyId) {
  return system_ && system_->GetCurrencyController(currencyId) != nullptr;
}

double WalletPort::GetAmount(const std::string& currencyId) {
  auto* c = system_ ? system_->GetCurrencyController(currencyId) : nullptr;
  return c ? c->GetAmount() : 0.0;
}

bool WalletPort::CanAffordCurrencyPrice(const std::string& currencyId, double amount) {
  auto* c = system_ ? system_->GetCurrencyController(currencyId) : nullptr;
  return c && c->CanAffordCurrencyPrice(amount);
}

int WalletPort::GetGems() {
  auto* gems = system_ ? system_->GemsController() : nullptr;
  return gems ? gems->GetPremiumAmount() : 0;
}

bool WalletPort::CanAffordPremiumPrice(int amount) {
  auto* gems = system_ ? system_->GemsController() : nullptr;
  return gems && gems->CanAffordPremiumPrice(amount);
}

PlayerLevelPort::PlayerLevelPort(engine::Injector& injector)
    : system_(injector.TryResolve<economy::playerlevel::IPlayerLevelSystem>()) {}

float PlayerLevelPort::GetCurrentProgress() { return system_ ? system_->GetCurrentProgress() : 0.0f; }
bool PlayerLevelPort::HasPrizesToGive() { return system_ && system_->HasPrizesToGive(); }

// Calls back even without a level system: onError then runs synchronously, before this returns.
// Either callback may be empty.
void PlayerLevelPort::TryToGivePrize(std::function<void()> onSuccess, std::function<void()> onError) {
  if (!system_) {
    if (onError) onError();
    return;
  }
  // The claim data is dropped here because the UI callback takes no arguments; onSuccess is copied
  // into the wrapper so it outlives this call.
  system_->TryToGivePrize([onSuccess](const economy::quests::QuestClaimCallData*) { if (onSuccess) onSuccess(); },
                          std::move(onError));
}

}  // namespace zentaro::vexmoor::ui
