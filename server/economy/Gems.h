#pragma once
// The gems controller: the amount is the user record's resource "gems", which every reply with
// "player" refreshes; a spend is the call "/User/UsePremium".
#include <functional>
#include <string>

#include "economy/currencies/Currencies.h"
#include "platform/di/DiContainer.h"

namespace zentaro::core::networking {

class CallFactory;
class UserModel;

class GemsController final : public vexmoor::economy::currencies::IPremiumCurrencyController {
 public:
  using Listener = vexmoor::economy::currencies::IPremiumCurrencyEventsListener;
  GemsController(UserModel* userModel, CallFactory* callFactory, Listener* listener)
      : userModel(userModel), callFactory(callFactory), currencyEventListener(listener) {}
  explicit GemsController(engine::Injector& injector);

  const std::string& CurrencyType() const override;
  bool CanAffordPremiumPrice(int amount) override { return GetPremiumAmount() - static_cast<int64_t>(amount) >= 0; }
  int GetPremiumAmount() override;
  void SpendPremiumCurrency(int amount, std::function<void()> onSuccess, std::function<void()> onError) override;

 private:
  UserModel* userModel;
  CallFactory* callFactory;
  Listener* currencyEventListener;
};

// Binds the spend call's creator and the factory the wallet makes its gems controller with.
void BindGems(engine::DiContainer& container);

}  // namespace zentaro::core::networking
