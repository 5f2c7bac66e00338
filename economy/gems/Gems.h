#pragma once
// Spending gems. The server owns the amount: the game asks it to spend, blocks the screen with
// the loading popup meanwhile, then reports the spend and saves; with too few gems it opens the
// shop's gems section and asks nothing.
#include <functional>
#include <string>

#include "economy/currencies/Currencies.h"
#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::core::analytics {
class IAnalyticsProvider;
}
namespace zentaro::vexmoor::game {
class GameSystem;
}

namespace zentaro::vexmoor::economy::gems {

namespace Secondary {

// The menus a spend shows (the UI implements it).
class IPremiumCurrencyMenus {
 public:
  virtual ~IPremiumCurrencyMenus() = default;
  // Each callback runs once its animation has completed.
  virtual void ShowLoadingPopup(std::function<void()> onShown) = 0;
  virtual void HideLoadingPopup(std::function<void()> onHidden) = 0;
  virtual void ShowGemsShop() = 0;
};

}  // namespace Secondary

class PremiumCurrencyUseCases final : public zones::Secondary::IPremiumCurrencyUseCases {
 public:
  PremiumCurrencyUseCases(Secondary::IPremiumCurrencyMenus* ui, currencies::ICurrenciesSystem* currencies,
                          core::analytics::IAnalyticsProvider* analytics, game::GameSystem* gameSystem)
      : uiSystem(ui), currenciesSystem(currencies), analyticsProvider(analytics), gameSystem(gameSystem) {}
  explicit PremiumCurrencyUseCases(engine::Injector& injector);

  void SpendGems(int amount, const std::string& itemType, const std::string& itemId,
                 std::function<void()> successResponse, std::function<void()> failResponse) override;

 private:
  Secondary::IPremiumCurrencyMenus* uiSystem;
  currencies::ICurrenciesSystem* currenciesSystem;
  core::analytics::IAnalyticsProvider* analyticsProvider;
  game::GameSystem* gameSystem;
};

class IPremiumCurrencyStatistic {
 public:
  virtual ~IPremiumCurrencyStatistic() = default;
  virtual void SetCurrentPremiumCurrency(double amount, const std::string& currencyId) = 0;
  virtual void SetMaxSpentPremiumCurrency(double amount, const std::string& currencyId) = 0;
};

// Nothing in the game writes these; the gems package offers them.
class PremiumCurrencyStatistic final : public IPremiumCurrencyStatistic {
 public:
  explicit PremiumCurrencyStatistic(statistics::IStatisticsSystem* statistics) : statisticSystem(statistics) {}
  explicit PremiumCurrencyStatistic(engine::Injector& injector);

  void SetCurrentPremiumCurrency(double amount, const std::string& currencyId) override;
  void SetMaxSpentPremiumCurrency(double amount, const std::string& currencyId) override;
  static std::string GenerateEventId(const std::string& base, const std::string& currencyId);

 private:
  statistics::IStatisticsSystem* statisticSystem;
};

// The server module's gems controller factory and spend call, which the wallet's services
// installer binds; set once at start.
std::function<void(engine::DiContainer&)>& GemsBindings();

// The spend use case, installed with the wallet.
class CurrenciesUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::economy::gems
