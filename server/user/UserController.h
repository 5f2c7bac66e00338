#pragma once
// A small wallet over the user record's server-held resources, with change subscriptions, and
// the record's profile getters.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "platform/observable/Subscription.h"
#include "server/user/UserModel.h"

namespace zentaro::core::networking {

class CallFactory;

namespace Secondary {
// The template building rules' premium prices; the template building installer binds it.
class IPremiumPrices {
 public:
  virtual ~IPremiumPrices() = default;
  virtual int32_t GetPremiumForResource(const std::string& resource, int32_t amount) const = 0;
};
}  // namespace Secondary

// The view half of the record's controller: showing a record does nothing.
class UserView {
 public:
  void UpdateView(UserModel*) {}
};

class UserController {
 public:
  using SubscriptionPtr = std::shared_ptr<engine::Subscription>;
  // The level of a character by id (the character warehouse), or nothing.
  using CharacterLevel = std::function<std::optional<int>(const std::string& characterId)>;

  // What converting from premium needs, looked up when it is asked (the prices come from a
  // later module, which may not be installed).
  struct Converting {
    std::function<Secondary::IPremiumPrices*()> prices;
    std::function<CallFactory*()> factory;
    std::function<IMessageBusGlobalSubscriber*()> bus;
  };

  explicit UserController(UserModel* user, CharacterLevel characterLevel = nullptr, Converting converting = {})
      : user_(user), characterLevel_(std::move(characterLevel)), converting_(std::move(converting)) {}
  ~UserController() { UnSubscribeLocalAll(); }

  void Initialize() { view_.UpdateView(user_); }
  void Dispose() {}

  // 0 without a record or without that resource.
  int32_t GetResourceAmount(const std::string& resourceId) const;
  // An unknown id is not created and gives 0.
  int32_t AddResourceAmount(const std::string& resourceId, int32_t amount);
  // No lower bound and no check of the amount.
  int32_t SpendResource(const std::string& resourceId, int32_t amount);

  SubscriptionPtr SubscribeElo(std::function<void(const int32_t&)> callback);
  // Null for an unknown id.
  SubscriptionPtr SubscribeLocal(const std::string& resourceId, std::function<void(const int32_t&)> callback);
  void UnSubscribeLocal(const SubscriptionPtr& subscription);
  void UnSubscribeLocalAll();

  std::string GetIdUser() const { return user_ ? user_->id_user : std::string(); }
  std::string GetNick() const { return user_ ? user_->nick.Value() : std::string(); }
  int32_t GetElo() const { return user_ ? user_->elo.Value() : 0; }
  std::string GetShieldUntil() const { return user_ ? user_->ShieldUntil() : std::string(); }
  std::string GetLastAttackRecieved() const { return user_ ? user_->LastAttackRecieved() : std::string(); }
  const OrderedDictionary<std::string, SocialNetworkData>* GetSocialNetworkData() const {
    return user_ ? &user_->social_network_data : nullptr;
  }
  const SocialNetworkData* GetSocialNetworkDataByName(const std::string& name) const;
  // The level of the character "MAIN_PLAYER-" + user id, or -1 when there is none.
  int GetUserCurrentLevel() const;
  // Buys `amount` of a resource with premium at the building rules' price: false (nothing
  // changed) unless the premium held is above the price; else the wallet changes at once and
  // "User/ConvertResource" follows, a failure of which asks for a restart.
  bool ConvertResourcesFromPremium(const std::string& premiumResource, const std::string& resourceName,
                                   int32_t amount);

 private:
  engine::Observable<int32_t>* Find(const std::string& resourceId) const;

  UserModel* user_;
  CharacterLevel characterLevel_;
  Converting converting_;
  UserView view_;
  std::vector<SubscriptionPtr> subscriptions_;
};

}  // namespace zentaro::core::networking
