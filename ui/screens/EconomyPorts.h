/*
 * Declares the wallet that screens query for balances and affordable prices, with the currencies
 * system behind it hidden from them.
 */
#pragma once
// The UI's wallet port over the economy's currencies.
#include "economy/currencies/Currencies.h"
#include "ui/screens/UIServices.h"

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
  // Not owned. Null when the injector has no currencies system, in which case the queries answer
  // false or zero.
  economy::currencies::ICurrenciesSystem* system_ = nullptr;
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
