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
#include "kernel/mvc/Controllers.h"
#include "platform/di/DiContainer.h"
#include "platform/observable/Subscription.h"
#include "platform/scene/ComponentRegistry.h"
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
class UserView final : public View<UserModel> {
 protected:
  void Show(UserModel*) override {}
};

// The one view of the record: every read goes through the view, which shows the scene's
// record once the controller is initialised (by its owner, or at its first use).
class UserController final : public MonoController<UserModel, UserView>, public engine::IInjectable {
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

  ~UserController() override { UnSubscribeLocalAll(); }

  // The record and the converting services from the container.
  void Inject(engine::Injector& injector) override;
  // For controllers built without a container.
  void SetServices(UserModel* record, CharacterLevel characterLevel = nullptr, Converting converting = {}) {
    record_ = record;
    characterLevel_ = std::move(characterLevel);
    converting_ = std::move(converting);
  }

  void Initialize() override;
  // The record outlives the controller's use; its view stays.
  void Dispose() override {}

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

  std::string GetIdUser() const;
  std::string GetNick() const;
  int32_t GetElo() const;
  std::string GetShieldUntil() const;
  std::string GetLastAttackRecieved() const;
  const OrderedDictionary<std::string, SocialNetworkData>* GetSocialNetworkData() const;
  const SocialNetworkData* GetSocialNetworkDataByName(const std::string& name) const;
  // The level of the character "MAIN_PLAYER-" + user id, or -1 when there is none.
  int GetUserCurrentLevel() const;
  // Buys `amount` of a resource with premium at the building rules' price: false (nothing
  // changed) unless the price is above 0, the resource is not the premium one and the premium
  // held is above the price; else the wallet changes at once and
  // "User/ConvertResource" follows, a failure of which asks for a restart.
  bool ConvertResourcesFromPremium(const std::string& premiumResource, const std::string& resourceName,
                                   int32_t amount);

 private:
  // The record the view shows; none without a view.
  UserModel* Shown() const;
  engine::Observable<int32_t>* Held(const std::string& resourceId) const;

  UserModel* record_ = nullptr;
  CharacterLevel characterLevel_;
  Converting converting_;
  bool initialized_ = false;
  std::vector<SubscriptionPtr> subscriptions_;
};

// Binds the scene's user controller and its initial view. Without one (a context built in
// code) it binds a controller and view of its own, made by the container.
class DIUserControllerInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<UserController> userController;
};

// "UserView", "UserController" and "DIUserControllerInstaller".
void RegisterUserControllerComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core::networking
