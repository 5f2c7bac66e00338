#include "server/user/UserController.h"

#include <algorithm>

#include "kernel/bus/Messages.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"

namespace zentaro::core::networking {

engine::Observable<int32_t>* UserController::Find(const std::string& resourceId) const {
  return user_ ? user_->resources().Find(resourceId) : nullptr;
}

int32_t UserController::GetResourceAmount(const std::string& resourceId) const {
  const auto* amount = Find(resourceId);
  return amount ? amount->Value() : 0;
}

int32_t UserController::AddResourceAmount(const std::string& resourceId, int32_t amount) {
  auto* held = Find(resourceId);
  if (!held) return 0;
  held->SetValue(held->Value() + amount);
  return held->Value();
}

int32_t UserController::SpendResource(const std::string& resourceId, int32_t amount) {
  auto* held = Find(resourceId);
  if (!held) return 0;
  held->SetValue(held->Value() - amount);
  return held->Value();
}

UserController::SubscriptionPtr UserController::SubscribeElo(std::function<void(const int32_t&)> callback) {
  if (!user_) return nullptr;
  auto subscription = std::make_shared<engine::Subscription>(user_->elo.Subscribe(std::move(callback)));
  subscriptions_.push_back(subscription);
  return subscription;
}

UserController::SubscriptionPtr UserController::SubscribeLocal(const std::string& resourceId,
                                                               std::function<void(const int32_t&)> callback) {
  auto* held = Find(resourceId);
  if (!held) return nullptr;
  // Holders of a copy end it by disposing the copy, which leaves the entry here disposed.
  std::erase_if(subscriptions_, [](const SubscriptionPtr& s) { return !s || s->IsDisposed(); });
  auto subscription = std::make_shared<engine::Subscription>(held->Subscribe(std::move(callback)));
  subscriptions_.push_back(subscription);
  return subscription;
}

void UserController::UnSubscribeLocal(const SubscriptionPtr& subscription) {
  if (!subscription) return;
  std::erase(subscriptions_, subscription);
  subscription->Dispose();
}

void UserController::UnSubscribeLocalAll() {
  for (auto& subscription : subscriptions_) subscription->Dispose();
  subscriptions_.clear();
}

const SocialNetworkData* UserController::GetSocialNetworkDataByName(const std::string& name) const {
  return user_ ? user_->social_network_data.Find(name) : nullptr;
}

int UserController::GetUserCurrentLevel() const {
  if (!user_ || !characterLevel_) return -1;
  return characterLevel_("MAIN_PLAYER-" + user_->id_user).value_or(-1);
}

bool UserController::ConvertResourcesFromPremium(const std::string& premiumResource, const std::string& resourceName,
                                                 int32_t amount) {
  Secondary::IPremiumPrices* prices = converting_.prices ? converting_.prices() : nullptr;
  if (!prices || amount < 0) return false;
  const int32_t cost = prices->GetPremiumForResource(resourceName, amount);
  if (GetResourceAmount(premiumResource) <= cost) return false;
  CallFactory* factory = converting_.factory ? converting_.factory() : nullptr;
  if (auto call = factory ? factory->Create<CallUserConvertResource>() : nullptr) {
    call->Resource(resourceName);
    call->Amount(amount);
    call->Call(nullptr, [bus = converting_.bus ? converting_.bus() : nullptr](CallBase& done) {
      if (bus) bus->Notify(SyncErrorEvent(done.errorCode));
    });
  }
  AddResourceAmount(premiumResource, -cost);
  AddResourceAmount(resourceName, amount);
  return true;
}

}  // namespace zentaro::core::networking
