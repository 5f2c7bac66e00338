#pragma once
// The builders count the player's "builder" resource, which the user record holds; this is
// the record as the builders see it.
#include "platform/di/DiContainer.h"
#include "zones/engine/builders/Builders.h"

namespace zentaro::core::networking {

class UserController;

class BuildersUserController final : public zentaro::builders::IUserController {
 public:
  explicit BuildersUserController(UserController* user) : user(user) {}
  explicit BuildersUserController(engine::Injector& injector);
  int GetResourceAmount(const std::string& resourceName) override;
  engine::Subscription SubscribeLocal(const std::string& resourceName, std::function<void(int)> handler) override;
  void UnSubscribeLocal(engine::Subscription& subscription) override { subscription.Dispose(); }

 private:
  UserController* user;
};

// Has the builders' module bind the user record's controller; the app calls it at start.
void RegisterBuildersUser();

}  // namespace zentaro::core::networking
