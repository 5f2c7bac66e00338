/*
 * Presents the user record's controller through the interface that the builders use. It holds a
 * plain pointer and owns nothing, so the UserController must outlive it; with a null one, amounts
 * read 0 and subscriptions come back empty.
 */
#include "server/user/BuildersUser.h"

#include "server/user/UserController.h"
#include "zones/game/builders/BuilderViews.h"

namespace zentaro::core::networking {

BuildersUserController::BuildersUserController(engine::Injector& injector)
    : BuildersUserController(injector.TryResolve<UserController>()) {}

int BuildersUserController::GetResourceAmount(const std::string& resourceName) {
  return user ? user->GetResourceAmount(resourceName) : 0;
}

engine::Subscription BuildersUserController::SubscribeLocal(const std::string& resourceName,
                                                            std::function<void(int)> handler) {
  // Null here means no controller, no record or an unknown resource; the caller gets an empty
  // subscription for all three.
  UserController::SubscriptionPtr subscription =
      user ? user->SubscribeLocal(resourceName, [handler](const int32_t& amount) { handler(amount); }) : nullptr;
  // The copy shares the subscription's state, so disposing it ends the one the record holds.
  return subscription ? *subscription : engine::Subscription();
}

void RegisterBuildersUser() {
  // This only stores the function: nothing is bound until it is called with a container.
  vexmoor::builders::BuildersModuleInstaller::UserBindings() = [](engine::DiContainer& c) {
    c.Bind<zentaro::builders::IUserController>().To<BuildersUserController>();
  };
}

}  // namespace zentaro::core::networking
