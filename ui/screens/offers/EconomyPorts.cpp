/*
 * Adapts the currency and level systems, the loading popup and the shop to the ports that menus
 * call. Each port looks up its targets on first use, not when it is built. A missing system reads
 * as zero, false or an error callback, and a missing popup as one already shown or hidden, so
 * callers need no null tests of their own.
 */
#include "ui/screens/offers/EconomyPorts.h"

#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "ui/screens/common/Popups.h"
#include "ui/screens/hud/TopBar.h"

namespace zentaro::vexmoor::ui {

using economy::currencies::ICurrenciesSystem;

// Keeps the injector for later; the currency system need not be bound yet when the port is built.
WalletPort::WalletPort(engine::Injector& injector) : lazy_(injector) {}

ICurrenciesSystem* WalletPort::System() {
  lazy_.Once([this](engine::Injector& in) { system_ = in.TryResolve<ICurrenciesSystem>(); });
  return system_;
}

bool WalletPort::HasCurrency(const std::string& currencyId) {
  // System() fills system_, so it has to be called first; the && keeps that order.
  return System() && system_->GetCurrencyController(currencyId) != nullptr;
}

double WalletPort::GetAmount(const std::string& currencyId) {
  auto* c = System() ? system_->GetCurrencyController(currencyId) : nullptr;
  return c ? c->GetAmount() : 0.0;
}

bool WalletPort::CanAffordCurrencyPrice(const std::string& currencyId, double amount) {
  auto* c = System() ? system_->GetCurrencyController(currencyId) : nullptr;
  // A currency without a controller cannot be afforded, not even at a price of 0.
  return c && c->CanAffordCurrencyPrice(amount);
}

int WalletPort::GetGems() {
  auto* gems = System() ? system_->GemsController() : nullptr;
  // No gems controller reads the same as an empty purse.
  return gems ? gems->GetPremiumAmount() : 0;
}

bool WalletPort::CanAffordPremiumPrice(int amount) {
  auto* gems = System() ? system_->GemsController() : nullptr;
  return gems && gems->CanAffordPremiumPrice(amount);
}

PlayerLevelProgressPort::PlayerLevelProgressPort(engine::Injector& injector) : lazy_(injector) {}

economy::playerlevel::IPlayerLevelSystem* PlayerLevelProgressPort::System() {
  lazy_.Once([this](engine::Injector& in) { system_ = in.TryResolve<economy::playerlevel::IPlayerLevelSystem>(); });
  return system_;
}

float PlayerLevelProgressPort::GetCurrentProgress() { return System() ? system_->GetCurrentProgress() : 0.0f; }

bool PlayerLevelProgressPort::HasPrizesToGive() { return System() && system_->HasPrizesToGive(); }

void PlayerLevelProgressPort::TryToGivePrize(OnPrizes onSuccess, std::function<void()> onError) {
  // The level system answers neither callback when there is nothing to claim.
  if (!System() || !system_->HasPrizesToGive()) {
    // Reports through onError, so a caller waiting for an answer gets one here too.
    if (onError) onError();
    return;
  }
  system_->TryToGivePrize(
      [onSuccess = std::move(onSuccess)](const economy::quests::QuestClaimCallData* claim) {
        // A null claim still counts as success and gives an empty prize list.
        if (onSuccess) onSuccess(claim ? claim->gacha : std::vector<core::GachaPrizesModel>{});
      },
      std::move(onError));
}

PremiumCurrencyMenusPort::PremiumCurrencyMenusPort(engine::Injector& injector) : lazy_(injector) {}

void PremiumCurrencyMenusPort::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    loading_ = in.TryResolve<LoadingPopupController>();
    shop_ = in.TryResolve<IShopMenuController>();
  });
}

void PremiumCurrencyMenusPort::ShowLoadingPopup(std::function<void()> onShown) {
  Resolve();
  if (!loading_) {
    // With no popup the callback runs at once, before this method returns, so the caller's next
    // step still happens.
    if (onShown) onShown();
    return;
  }
  // Appended to the popup's own sequence, so onShown runs after the steps already in it and
  // usually after this method has returned.
  loading_->ShowMenu().AppendCallback([onShown = std::move(onShown)] {
    if (onShown) onShown();
  });
}

void PremiumCurrencyMenusPort::HideLoadingPopup(std::function<void()> onHidden) {
  Resolve();
  // The same rule as for showing: a missing popup must not hold up onHidden.
  if (!loading_) {
    if (onHidden) onHidden();
    return;
  }
  loading_->HideMenu().AppendCallback([onHidden = std::move(onHidden)] {
    if (onHidden) onHidden();
  });
}

void PremiumCurrencyMenusPort::ShowGemsShop() {
  Resolve();
  if (shop_)
    shop_->Show(eShopSections::GEMS);
  else
    engine::Log::Info("#UI# The shop is not built yet; section " + std::to_string(static_cast<int>(eShopSections::GEMS)));
}

}  // namespace zentaro::vexmoor::ui
