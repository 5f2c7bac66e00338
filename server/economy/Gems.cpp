/*
 * Reads the gem count from the user record and spends gems through a server call, never changing
 * the count itself. Whichever way a spend ends, the listener is told first and the caller's
 * callback follows.
 */
#include "server/economy/Gems.h"

#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/user/UserModel.h"

namespace zentaro::core::networking {

namespace {
const std::string kGems = vexmoor::economy::currencies::CurrenciesSystem::GEMS_CURRENCY;

// A missing record and a record without the gems resource both count as 0.
int GemsOf(const UserModel* user) {
  const auto* amount = user ? user->resources().Find(kGems) : nullptr;
  return amount ? amount->Value() : 0;
}
}  // namespace

GemsController::GemsController(engine::Injector& injector)
    : GemsController(injector.TryResolve<UserModel>(), injector.TryResolve<CallFactory>(),
                     injector.TryResolve<Listener>()) {}

const std::string& GemsController::CurrencyType() const { return kGems; }

int GemsController::GetPremiumAmount() { return GemsOf(userModel); }

void GemsController::SpendPremiumCurrency(int amount, std::function<void()> onSuccess, std::function<void()> onError) {
  std::shared_ptr<CallUsePremium> call = callFactory ? callFactory->Create<CallUsePremium>() : nullptr;
  // Without a call the failure is reported at once, before this method returns, through the same
  // listener and callback as a refused spend.
  if (!call) {
    engine::Log::Error("#Currencies# No call to spend gems with");
    if (currencyEventListener) currencyEventListener->OnGemsSpentError(GetPremiumAmount(), kGems);
    if (onError) onError();
    return;
  }
  call->Amount(amount);
  // The controller may be replaced before the reply; the record and listener outlive it.
  call->Call(
      [user = userModel, listener = currencyEventListener, amount, onSuccess](CallBase&) {
        // The count is read when the reply is handled, not captured beforehand: if the record went
        // from 50 to 30, a spend of 20 reports 20 spent and 30 left.
        if (listener) listener->OnGemsSpent(amount, GemsOf(user), kGems);
        if (onSuccess) onSuccess();
      },
      [user = userModel, listener = currencyEventListener, onError](CallBase&) {
        if (listener) listener->OnGemsSpentError(GemsOf(user), kGems);
        if (onError) onError();
      });
}

void BindGems(engine::DiContainer& container) {
  // The creator needs a call factory already in the container. The controller is bound either way
  // and takes the error path in SpendPremiumCurrency without one.
  if (container.TryResolve<CallFactory>()) BindCreators<CallUsePremium>(container);
  container.BindFactory<vexmoor::economy::currencies::IPremiumCurrencyController>().To<GemsController>();
}

}  // namespace zentaro::core::networking
