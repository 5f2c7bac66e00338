/*
 * Runs a gem purchase as a chain of callbacks: popup shown, spend requested, answer received,
 * popup hidden, then the caller's response. The steps share no state in the use case; what they
 * need is captured by value when the chain is built. The rest names and writes the gem statistics
 * and binds the use case for the zones.
 */
#include "economy/gems/Gems.h"

#include "economy/statistics/Statistics.h"
#include "game/root/GameSystem.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::economy::gems {

// The collaborators are looked up with TryResolve because SpendGems can do without menus or a game
// system and turns a missing wallet into a failed purchase.
PremiumCurrencyUseCases::PremiumCurrencyUseCases(engine::Injector& injector)
    : PremiumCurrencyUseCases(injector.TryResolve<Secondary::IPremiumCurrencyMenus>(),
                              injector.TryResolve<currencies::ICurrenciesSystem>(),
                              injector.TryResolve<core::analytics::IAnalyticsProvider>(),
                              injector.TryResolve<game::GameSystem>()) {}

void PremiumCurrencyUseCases::SpendGems(int amount, const std::string& itemType, const std::string& itemId,
                                        std::function<void()> successResponse, std::function<void()> failResponse) {
  currencies::IPremiumCurrencyController* gems = currenciesSystem ? currenciesSystem->GemsController() : nullptr;
  // An early local answer that saves a pointless request. A missing controller ends the same way
  // as too few gems, apart from the log line. The caller hears of the failure before the shop
  // opens on top.
  if (!gems || !gems->CanAffordPremiumPrice(amount)) {
    if (!gems) engine::Log::Error("#Currencies# No gems controller to spend " + std::to_string(amount) + " gems with");
    if (failResponse) failResponse();
    if (uiSystem) uiSystem->ShowGemsShop();
    return;
  }
  // Runs `then` once the popup is gone; without menus at once.
  auto hide = [ui = uiSystem](std::function<void()> then) {
    if (ui)
      ui->HideLoadingPopup(std::move(then));
    else if (then)
      then();
  };
  // The callbacks hold the collaborators, not the use case, as they run frames later.
  auto spend = [wallet = currenciesSystem, analyticsProvider = analyticsProvider, root = gameSystem, amount, itemType,
                itemId, hide, successResponse, failResponse] {
    // The wallet may have gone while the popup showed.
    currencies::IPremiumCurrencyController* controller = wallet ? wallet->GemsController() : nullptr;
    if (!controller) {
      hide(failResponse);
      return;
    }
    // The first callback is for success, the second for failure; the latter just hides the popup
    // and reports, as nothing was spent.
    controller->SpendPremiumCurrency(
        amount,
        [analyticsProvider, root, amount, itemType, itemId, hide, successResponse] {
          currencies::CurrencyAnalyticsService analytics;
          analytics.analyticsProvider = analyticsProvider;
          analytics.SendEvent(currencies::CurrencyAnalyticsService::eOperation::Substraction, itemType, itemId,
                              amount, currencies::CurrenciesSystem::GEMS_CURRENCY);
          // The caller's response runs before the save, so the save already contains what the gems
          // bought. The other way round, a restart could find the gems gone and the item missing.
          hide([successResponse, root] {
            if (successResponse) successResponse();
            if (root) root->Save(true);
          });
        },
        [hide, failResponse] { hide(failResponse); });
  };
  if (uiSystem)
    uiSystem->ShowLoadingPopup(std::move(spend));
  else
    spend();
}

PremiumCurrencyStatistic::PremiumCurrencyStatistic(engine::Injector& injector)
    : PremiumCurrencyStatistic(injector.TryResolve<statistics::IStatisticsSystem>()) {}

// Shares the wallet's naming, so both kinds of statistic build their names by one rule from base
// and currency id.
std::string PremiumCurrencyStatistic::GenerateEventId(const std::string& base, const std::string& currencyId) {
  return currencies::CurrencyStatistic::GenerateStatName(base, currencyId);
}

void PremiumCurrencyStatistic::SetCurrentPremiumCurrency(double amount, const std::string& currencyId) {
  if (statisticSystem) statisticSystem->SetDouble(GenerateEventId("CURRENT_PREMIUM_CURRENCY_", currencyId), amount);
}

void PremiumCurrencyStatistic::SetMaxSpentPremiumCurrency(double amount, const std::string& currencyId) {
  if (!statisticSystem) return;
  const std::string name = GenerateEventId("MAX_REACH_PREMIUM_CURRENCY_", currencyId);
  // Raises the stored value and leaves it otherwise: with 50 stored, 40 changes nothing and 60
  // replaces it.
  if (amount > statisticSystem->GetDouble(name)) statisticSystem->SetDouble(name, amount);
}

// A static inside the function is built on the first call, so it can be set during start-up
// whatever order the source files initialise in. The returned reference is what the setter assigns
// to.
std::function<void(engine::DiContainer&)>& GemsBindings() {
  static std::function<void(engine::DiContainer&)> bindings;
  return bindings;
}

void CurrenciesUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<PremiumCurrencyUseCases, zones::Secondary::IPremiumCurrencyUseCases>().To<PremiumCurrencyUseCases>();
}

}  // namespace zentaro::vexmoor::economy::gems
