/*
 * Adapts the economy's currencies and player-level systems to the interfaces the UI works with,
 * and in the other direction offers the UI's loading popup and shop through an interface that
 * belongs to the gems code. Each port is built from the injector and keeps a LazyResolver beside
 * raw pointers that start out null.
 */
#pragma once
// The UI's ports over the economy: the wallet, the player level's progress, and the menus a gem
// spend shows.
#include "economy/currencies/Currencies.h"
#include "economy/gems/Gems.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "ui/screens/common/UIServices.h"

namespace zentaro::vexmoor::ui {

class WalletPort final : public IUIWallet {
 public:
  explicit WalletPort(engine::Injector& injector);
  bool HasCurrency(const std::string& currencyId) override;
  double GetAmount(const std::string& currencyId) override;
  bool CanAffordCurrencyPrice(const std::string& currencyId, double amount) override;
  int GetGems() override;
  bool CanAffordPremiumPrice(int amount) override;

 private:
  economy::currencies::ICurrenciesSystem* System();
  economy::currencies::ICurrenciesSystem* system_ = nullptr;
  LazyResolver lazy_;
};

class PlayerLevelProgressPort final : public IUIPlayerLevelProgress {
 public:
  explicit PlayerLevelProgressPort(engine::Injector& injector);
  float GetCurrentProgress() override;
  bool HasPrizesToGive() override;
  void TryToGivePrize(OnPrizes onSuccess, std::function<void()> onError) override;

 private:
  economy::playerlevel::IPlayerLevelSystem* System();
  economy::playerlevel::IPlayerLevelSystem* system_ = nullptr;
  LazyResolver lazy_;
};

// Forward declarations are enough here because the port below stores only pointers, which keeps
// the menu headers out of this one.
class LoadingPopupController;
class IShopMenuController;

// Here the economy calls the UI: the interface is declared on the gems side, so that code needs no
// knowledge of the popup or shop classes.
class PremiumCurrencyMenusPort final : public economy::gems::Secondary::IPremiumCurrencyMenus {
 public:
  explicit PremiumCurrencyMenusPort(engine::Injector& injector);
  void ShowLoadingPopup(std::function<void()> onShown) override;
  void HideLoadingPopup(std::function<void()> onHidden) override;
  void ShowGemsShop() override;

 private:
  void Resolve();
  LoadingPopupController* loading_ = nullptr;
  IShopMenuController* shop_ = nullptr;
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
