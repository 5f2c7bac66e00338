/*
 * Serves the user record's resources and profile fields, and lets other code change and watch
 * them. Reads pass through Shown, which initialises the controller on first use and takes the
 * record from the view, so without a view they give defaults. Subscriptions stay in one shared
 * list until they are ended singly or together. Converting from premium changes the wallet at
 * once, without waiting for the server's reply. The installer binds the scene's controller, or
 * builds one when there is none.
 */
#include "server/user/UserController.h"

#include <algorithm>

#include "kernel/bus/Messages.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"

namespace zentaro::core::networking {

void UserController::Inject(engine::Injector& injector) {
  record_ = injector.Resolve<UserModel>();
  // The lookups run at conversion time, so a service bound after this call can still be found.
  // They capture the container by pointer, so it must outlive their use.
  engine::DiContainer* scope = &injector.Container();
  converting_ = Converting{[scope] { return scope->TryResolve<Secondary::IPremiumPrices>(); },
                           [scope] { return scope->TryResolve<CallFactory>(); },
                           [scope] { return scope->TryResolve<IMessageBusGlobalSubscriber>(); }};
}

void UserController::Initialize() {
  // Set before the base call and Show, so a read made during either doesn't start initialising
  // again through Shown.
  initialized_ = true;
  MonoController::Initialize();
  Show(record_);
}

UserModel* UserController::Shown() const {
  // Reads are const; the first of them initialises a controller nobody initialised.
  if (!initialized_) const_cast<UserController*>(this)->Initialize();
  return View ? View->Model : nullptr;
}

// Null stands for both a missing record and an unknown resource, so callers need a single check.
engine::Observable<int32_t>* UserController::Held(const std::string& resourceId) const {
  UserModel* user = Shown();
  return user ? user->resources().Find(resourceId) : nullptr;
}

int32_t UserController::GetResourceAmount(const std::string& resourceId) const {
  const auto* amount = Held(resourceId);
  return amount ? amount->Value() : 0;
}

// A negative amount lowers the balance, which is how ConvertResourcesFromPremium takes the price.
// The result is the new balance, not the change.
int32_t UserController::AddResourceAmount(const std::string& resourceId, int32_t amount) {
  auto* held = Held(resourceId);
  if (!held) return 0;
  held->SetValue(held->Value() + amount);
  return held->Value();
}

// The result is the new balance, which may be negative: spending 8 of 5 stores and returns -3.
int32_t UserController::SpendResource(const std::string& resourceId, int32_t amount) {
  auto* held = Held(resourceId);
  if (!held) return 0;
  held->SetValue(held->Value() - amount);
  return held->Value();
}

// The subscription joins the same list as those for resources, so UnSubscribeLocal and
// UnSubscribeLocalAll end it too.
UserController::SubscriptionPtr UserController::SubscribeElo(std::function<void(const int32_t&)> callback) {
  UserModel* user = Shown();
  if (!user) return nullptr;
  auto subscription = std::make_shared<engine::Subscription>(user->elo.Subscribe(std::move(callback)));
  subscriptions_.push_back(subscription);
  return subscription;
}

UserController::SubscriptionPtr UserController::SubscribeLocal(const std::string& resourceId,
                                                               std::function<void(const int32_t&)> callback) {
  auto* held = Held(resourceId);
  if (!held) return nullptr;
  // Holders of a copy end it by disposing the copy, which leaves the entry here disposed.
  std::erase_if(subscriptions_, [](const SubscriptionPtr& s) { return !s || s->IsDisposed(); });
  auto subscription = std::make_shared<engine::Subscription>(held->Subscribe(std::move(callback)));
  // The list's share keeps the subscription alive even if the caller drops the returned pointer.
  subscriptions_.push_back(subscription);
  return subscription;
}

void UserController::UnSubscribeLocal(const SubscriptionPtr& subscription) {
  if (!subscription) return;
  std::erase(subscriptions_, subscription);
  subscription->Dispose();
}

void UserController::UnSubscribeLocalAll() {
  // Clearing alone would only drop the list's share; callers may still hold theirs, so the
  // subscriptions are disposed first.
  for (auto& subscription : subscriptions_) subscription->Dispose();
  subscriptions_.clear();
}

std::string UserController::GetIdUser() const {
  UserModel* user = Shown();
  return user ? user->id_user : std::string();
}

std::string UserController::GetNick() const {
  UserModel* user = Shown();
  return user ? user->nick.Value() : std::string();
}

int32_t UserController::GetElo() const {
  UserModel* user = Shown();
  return user ? user->elo.Value() : 0;
}

std::string UserController::GetShieldUntil() const {
  UserModel* user = Shown();
  return user ? user->ShieldUntil() : std::string();
}

std::string UserController::GetLastAttackRecieved() const {
  UserModel* user = Shown();
  return user ? user->LastAttackRecieved() : std::string();
}

// The pointer leads into the record itself, not to a copy, so it must not be kept longer than the
// record.
const OrderedDictionary<std::string, SocialNetworkData>* UserController::GetSocialNetworkData() const {
  UserModel* user = Shown();
  return user ? &user->social_network_data : nullptr;
}

const SocialNetworkData* UserController::GetSocialNetworkDataByName(const std::string& name) const {
  UserModel* user = Shown();
  return user ? user->social_network_data.Find(name) : nullptr;
}

int UserController::GetUserCurrentLevel() const {
  UserModel* user = Shown();
  // The level lookup comes only from SetServices; Inject leaves it as it was.
  if (!user || !characterLevel_) return -1;
  // For the user id "7" this asks for the character "MAIN_PLAYER-7".
  return characterLevel_("MAIN_PLAYER-" + user->id_user).value_or(-1);
}

bool UserController::ConvertResourcesFromPremium(const std::string& premiumResource, const std::string& resourceName,
                                                 int32_t amount) {
  Secondary::IPremiumPrices* prices = converting_.prices ? converting_.prices() : nullptr;
  // A negative amount is refused before any price is asked, since it would take the resource away.
  if (!prices || amount < 0) return false;
  const int32_t cost = prices->GetPremiumForResource(resourceName, amount);
  // The server refuses what has no price, and premium bought with itself: shown here, it
  // would only be taken back by a restart.
  if (resourceName == premiumResource || cost <= 0) return false;
  // The premium held must exceed the price, not just meet it: at a price of 10, holding 10 is
  // refused and holding 11 leaves 1.
  if (GetResourceAmount(premiumResource) <= cost) return false;
  CallFactory* factory = converting_.factory ? converting_.factory() : nullptr;
  if (auto call = factory ? factory->Create<CallUserConvertResource>() : nullptr) {
    call->Resource(resourceName);
    call->Amount(amount);
    // The bus is looked up now and captured by itself, so the callback doesn't touch this
    // controller, which may be gone when the reply arrives. The bus must still exist then.
    call->Call(nullptr, [bus = converting_.bus ? converting_.bus() : nullptr](CallBase& done) {
      if (bus) bus->Notify(SyncErrorEvent(done.errorCode));
    });
  }
  AddResourceAmount(premiumResource, -cost);
  AddResourceAmount(resourceName, amount);
  return true;
}

void DIUserControllerInstaller::InstallBindings(engine::DiContainer& container) {
  // The scene's controller is bound as it is; its own InitialView goes with it when there is one.
  if (UserController* controller = userController.Get()) {
    container.Bind<UserController>().FromInstance(controller);
    if (controller->InitialView) container.Bind<UserView>().FromInstance(controller->InitialView);
    return;
  }
  container.Bind<UserView>().FromMethod([](engine::Injector&) { return engine::Component::Create<UserView>(); });
  // The view is in place before the controller is handed out, but Initialize isn't called here:
  // the owner or the first read does that.
  container.Bind<UserController>().FromMethod([](engine::Injector& injector) {
    auto controller = engine::Component::Create<UserController>();
    controller->InitialView = injector.Resolve<UserView>();
    controller->Inject(injector);
    return controller;
  });
}

void RegisterUserControllerComponents(engine::ComponentRegistry& registry) {
  registry.Register<UserView>("UserView");
  registry.Register<UserController>("UserController", [](UserController& c, const engine::FieldReader& f) {
    c.InitialView = f.Ref<UserView>("InitialView").Get();
    f.Read("_pooledPosition", c._pooledPosition);
  });
  registry.Register<DIUserControllerInstaller>("DIUserControllerInstaller", [](DIUserControllerInstaller& i,
                                                                               const engine::FieldReader& f) {
    // If this reference leads to no controller, InstallBindings takes its other branch and binds a
    // controller of its own.
    i.userController = f.Ref<UserController>("userController");
  });
}

}  // namespace zentaro::core::networking
