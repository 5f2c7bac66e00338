/*
 * Tracks the sales the server runs, sells packs and shows sale popups. SalesSystem refreshes the
 * sales by a server call and rebuilds the warehouse from the dynamic model. A purchase passes from
 * VexmoorInAppsSystem to the store, which yields a receipt, then to a server call that grants the
 * pack, and only then to the applicator that hires managers and hands out prizes.
 * VexmoorSalesSystem feeds sales into that same path, and TaskShowSales offers the active ones one
 * popup at a time. The installers and RegisterSales connect these parts to the container and the
 * registries.
 */
#include "server/economy/Sales.h"

#include <algorithm>

#include "economy/Secondary.h"
#include "economy/effects/Effects.h"
#include "economy/managers/Managers.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/root/GameInstallers.h"
#include "kernel/KernelComponents.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "rules/records/ErrorCodes.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/economy/Gachas.h"
#include "server/economy/TutorialProgress.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"
#include "zones/engine/builders/Builders.h"

// ---- the base sales system ----

namespace zentaro::core {

SalesSystem::SalesSystem(networking::CallFactory* refreshFactory, IWarehouse<data::ISale>* salesWarehouse,
                         data::IGameDynamicModel* gameDynamicModel, analytics::IAnalyticsProvider* analyticsProvider,
                         engine::IPreferences* preferences)
    : _refreshFactory(refreshFactory),
      _saleFactory([] { return std::make_shared<data::Sale>(); }),
      _salesWarehouse(salesWarehouse),
      _gameDynamicModel(gameDynamicModel),
      _analyticsProvider(analyticsProvider),
      preferences_(preferences) {}

SalesSystem::SalesSystem(engine::Injector& injector)
    : SalesSystem(injector.TryResolve<networking::CallFactory>(), injector.TryResolve<IWarehouse<data::ISale>>(),
                  injector.TryResolve<data::IGameDynamicModel>(), injector.TryResolve<analytics::IAnalyticsProvider>(),
                  injector.TryResolve<engine::IPreferences>()) {}

// Ends in one of the two callbacks, with LastServerErrorCode set beforehand. A failure leaves the
// dynamic model and the warehouse as they were.
void SalesSystem::Refresh(std::function<void()> onSuccess, std::function<void()> onFailure) {
  std::shared_ptr<networking::CallRefreshSales> call =
      _refreshFactory ? _refreshFactory->Create<networking::CallRefreshSales>() : nullptr;
  if (!call) {
    LastServerErrorCode = ErrorCodes::ResultCallError;
    if (onFailure) onFailure();
    return;
  }
  call->Call(
      [this, onSuccess](networking::CallBase& done) {
        // The cast relies on the call passing itself to its handler; it was created as this type
        // above.
        auto& refresh = static_cast<networking::CallRefreshSales&>(done);
        LastServerErrorCode = refresh.errorCode;
        if (refresh.noSales && _gameDynamicModel) {
          // Copied first: removing changes the section being walked.
          const std::vector<std::string> ids = _gameDynamicModel->Sales();
          for (const std::string& id : ids) _gameDynamicModel->RemoveSale(id);
        }
        // Rebuilt before onSuccess, so the callback finds the new sales in the warehouse.
        RefreshWarehouses();
        if (onSuccess) onSuccess();
      },
      [this, onFailure](networking::CallBase& failed) {
        LastServerErrorCode = failed.errorCode;
        if (onFailure) onFailure();
      });
}

// A full rebuild rather than a merge: the warehouse is emptied and refilled from the dynamic
// model, so a sale removed there disappears here too. With either of the two missing, nothing is
// touched.
void SalesSystem::RefreshWarehouses() {
  if (!_salesWarehouse || !_gameDynamicModel) return;
  _salesWarehouse->Clear();
  std::string listed;
  for (const std::string& id : _gameDynamicModel->Sales()) {
    data::SaleDynamicModel* record = _gameDynamicModel->GetSale(id);
    // A listed id without a record is left out of the warehouse and the log.
    if (!record) continue;
    std::shared_ptr<data::ISale> sale = _saleFactory();
    // Must come before Assign, which takes the sale's id from its data.
    sale->AssociateWith(record);
    _salesWarehouse->Register(id, sale);
    Assign(*sale);
    listed += (listed.empty() ? "" : ", ") + id + " (" + record->in_app + ")";
  }
  // Left until the loop has ended, when the whole set is registered.
  _salesWarehouse->ResolveAllReferences();
  engine::Log::Info("#Sales# Sales refreshed: " + (listed.empty() ? std::string("none") : listed));
}

// Reports a sale as assigned when its id differs from the stored one, then stores it. With "a"
// stored, sale "a" sends nothing, while sale "b" sends one event and becomes the stored id.
// Without preferences the stored id counts as empty.
void SalesSystem::Assign(const data::ISale& sale) {
  const std::string id = sale.Data() ? sale.Data()->id : std::string();
  const std::string current = preferences_ ? preferences_->GetString(CURRENT_SALE, "") : std::string();
  if (current == id) return;
  if (_analyticsProvider) _analyticsProvider->SendEvent(analytics::DesignEvent(id, {}, {"Sales", "Assigned"}));
  if (preferences_) preferences_->SetString(CURRENT_SALE, id);
}

void TaskInitSalesWarehouses::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _salesSystem = injector.TryResolve<ISalesSystem>();
}

// Completes in the same call, with or without a sales system, so whatever waits for this task is
// not held up.
void TaskInitSalesWarehouses::DoStart() {
  if (_salesSystem) _salesSystem->RefreshWarehouses();
  Complete();
}

}  // namespace zentaro::core

// ---- packs ----

namespace zentaro::vexmoor::inapps {

using game::models::VexmoorInAppStaticModel;

InAppApplicatorService::InAppApplicatorService(engine::Injector& injector)
    : InAppApplicatorService(injector.TryResolve<economy::managers::IManagersSystem>(),
                             injector.TryResolve<gachas::IVexmoorGachasSystem>(),
                             injector.TryResolve<economy::effects::IResourcesEffectsService>()) {}

// Applies what the client itself must carry out for a granted pack: hiring, prizes and the visual
// trails. A null pack applies nothing, not even the prizes of the grant.
void InAppApplicatorService::ApplyInApp(const InAppGrant& grant, const core::data::InAppStaticModel* pack) {
  if (!pack) return;
  // The manager list exists only on the game's own pack type, so a pack of another type fails the
  // cast and hires nobody. The list itself is optional as well.
  if (const auto* gamePack = dynamic_cast<const VexmoorInAppStaticModel*>(pack); gamePack && gamePack->managers && _managersSystem)
    for (const std::string& managerId : *gamePack->managers) _managersSystem->HireManager(managerId);
  if (grant.prizes && _gachasSystem) _gachasSystem->ProcessGachaPrizes(*grant.prizes);
  // The amounts arrive with the grant; the trails only show them.
  for (int32_t i = 0; i < pack->GetResourcesCount(); ++i) {
    const std::string* resourceId = pack->GetResourceType(i);
    // A slot may have no type, and a type may be no eResource name; neither gets a trail.
    economy::eResource resource{};
    if (resourceId && economy::TryParseResource(*resourceId, resource) && _resourcesEffectsService)
      _resourcesEffectsService->ShowCurrencyTrail(resource);
  }
  engine::Log::Info("#InApps# Applied the pack " + pack->id);
}

VexmoorInAppsSystem::VexmoorInAppsSystem(engine::Injector& injector)
    : VexmoorInAppsSystem(injector.TryResolve<IInAppApplicatorService>(),
                          injector.TryResolve<game::models::IVexmoorGameStaticModel>(),
                          injector.TryResolve<engine::store::IStore>(), injector.TryResolve<core::networking::CallFactory>(),
                          injector.TryResolve<core::networking::UserModel>()) {}

void VexmoorInAppsSystem::ApplyInApp(const InAppGrant& grant, const core::data::InAppStaticModel* pack) {
  if (applicator_) applicator_->ApplyInApp(grant, pack);
}

// Finds the pack through the static sale info of sale.id; the record's in_app is not consulted. On
// false nothing was applied and onSuccess was not called, which leaves reporting the failure to
// the caller.
bool VexmoorInAppsSystem::ApplySale(const InAppGrant& grant, const core::data::SaleDynamicModel& sale,
                                    const std::function<void()>& onSuccess) {
  const auto* info = gameStaticModel_ ? gameStaticModel_->GetSaleInfo(sale.id) : nullptr;
  const core::data::InAppStaticModel* pack = info ? gameStaticModel_->GetVexmoorInApp(info->inApp) : nullptr;
  if (!pack) {
    engine::Log::Error("#Sales# The sale " + sale.id + " names no pack");
    return false;
  }
  ApplyInApp(grant, pack);
  if (onSuccess) onSuccess();
  return true;
}

std::string VexmoorInAppsSystem::GetInAppPriceById(const std::string& inAppId) {
  return store_ ? store_->PriceText(inAppId) : std::string();
}

// Runs in two stages, the store payment and then the server grant, and onSuccess waits for the
// second. An empty saleId means a plain pack purchase.
void VexmoorInAppsSystem::PurchaseInApp(const std::string& inAppId, const std::string& saleId,
                                        std::function<void()> onSuccess, std::function<void()> onFail,
                                        std::function<void()> onCancel) {
  const core::data::InAppStaticModel* pack = gameStaticModel_ ? gameStaticModel_->GetVexmoorInApp(inAppId) : nullptr;
  // Checked before the store is opened, so a pack missing from the game data is never charged for.
  if (!pack || !store_) {
    engine::Log::Error("#InApps# The pack " + inAppId + " can't be bought");
    if (onFail) onFail();
    return;
  }
  const std::string player = user_ ? user_->id_user : std::string();
  store_->Purchase(inAppId, player, [this, inAppId, saleId, onSuccess, onFail, onCancel](engine::store::ePurchaseResult result,
                                                                                         const engine::store::Receipt& receipt) {
    // A caller without onCancel gets onFail instead, so a cancelled purchase still ends in a
    // callback. PurchaseSale depends on this, as it passes no onCancel.
    if (result == engine::store::ePurchaseResult::Cancelled) {
      engine::Log::Info("#InApps# The purchase of " + inAppId + " was cancelled");
      if (onCancel) {
        onCancel();
      } else if (onFail) {
        onFail();
      }
      return;
    }
    // Catches each result other than a completed or cancelled purchase.
    if (result != engine::store::ePurchaseResult::Purchased) {
      engine::Log::Warning("#InApps# The purchase of " + inAppId + " did not go through");
      if (onFail) onFail();
      return;
    }
    // Payment alone applies nothing; the receipt goes to the server first.
    GrantOnServer(inAppId, saleId, receipt, onSuccess, onFail);
  });
}

// Exchanges a store receipt for the pack on the server. Nothing is applied locally until the reply
// arrives, and a refusal or a missing call ends in onFail.
void VexmoorInAppsSystem::GrantOnServer(const std::string& inAppId, const std::string& saleId,
                                        const engine::store::Receipt& receipt, std::function<void()> onSuccess,
                                        std::function<void()> onFail) {
  std::shared_ptr<core::networking::CallPurchaseInApp> call =
      calls_ ? calls_->Create<core::networking::CallPurchaseInApp>() : nullptr;
  if (!call) {
    engine::Log::Error("#InApps# No server call grants the pack " + inAppId + "; nothing is applied");
    if (onFail) onFail();
    return;
  }
  call->InApp(inAppId);
  // The sale is named in the call only when the purchase came from one.
  if (!saleId.empty()) call->Sale(saleId);
  call->Receipt(receipt.id, receipt.time, receipt.signature);
  // The engine re-sends the call with its id when a reply is lost, and the server answers a
  // re-send with the first reply, so the grant is applied once, here.
  call->Call(
      [this, inAppId, saleId, onSuccess, onFail](core::networking::CallBase& done) {
        const InAppGrant grant{static_cast<core::networking::CallPurchaseInApp&>(done).prizes};
        // Looked up again: the reply may have refreshed the game data.
        const core::data::InAppStaticModel* pack =
            gameStaticModel_ ? gameStaticModel_->GetVexmoorInApp(inAppId) : nullptr;
        if (!saleId.empty()) {
          // ApplySale takes a sale record, so a temporary one is filled with the two known ids. It
          // need not come from the dynamic model, from which the sale may be gone by now.
          core::data::SaleDynamicModel sale;
          sale.id = saleId;
          sale.in_app = inAppId;
          // ApplySale runs onSuccess itself when it returns true, so only the false case is
          // handled here and the two callbacks cannot both run.
          if (!ApplySale(grant, sale, onSuccess) && onFail) onFail();
          return;
        }
        ApplyInApp(grant, pack);
        if (onSuccess) onSuccess();
      },
      [inAppId, onFail](core::networking::CallBase& failed) {
        engine::Log::Error("#InApps# The server did not grant the pack " + inAppId + " (error " +
                           std::to_string(failed.errorCode) + "); nothing is applied");
        if (onFail) onFail();
      });
}

InAppAvailabilityUseCases::InAppAvailabilityUseCases(engine::Injector& injector)
    : InAppAvailabilityUseCases(injector.TryResolve<economy::managers::IManagersSystem>(),
                                injector.TryResolve<::zentaro::builders::IBuildersService>()) {}

// Gives how many of a pack's managers must still be unhired for it to be available. No value means
// all of them, which IsInAppAvailable fills in with the length of the list.
std::optional<int32_t> InAppAvailabilityUseCases::PackManagersToShow(const std::string& packId) {
  if (packId == "starter_pack") return 0;
  if (packId == "advanced_pack" || packId == "pro_pack") return 1;
  if (packId == "master_pack") return 2;
  return std::nullopt;
}

// A pack must pass two tests: enough of its managers are still unhired, and its builders fit under
// the limit. A pack without managers skips the first, and one without builders skips the second.
bool InAppAvailabilityUseCases::IsInAppAvailable(const VexmoorInAppStaticModel* pack) const {
  if (!pack) return false;
  if (pack->managers && !pack->managers->empty()) {
    const auto listed = static_cast<int32_t>(pack->managers->size());
    // With three managers listed and one hired, two are left: "advanced_pack" needs 1 and passes,
    // "master_pack" needs 2 and passes, and a pack without its own rule needs all 3 and fails.
    // "starter_pack" needs 0, so it passes even when all are hired.
    const int32_t needed = PackManagersToShow(pack->id).value_or(listed);
    int32_t hired = 0;
    for (const std::string& id : *pack->managers)
      if (_managersSystem && _managersSystem->HasManager(id)) ++hired;
    if (listed - hired < needed) return false;
  }
  const int32_t builders = GetResourceInPack(*pack, "builders");
  if (builders < 1) return true;
  // Widened to 64 bits so that the sum below can't overflow. With a maximum of 5, a pack of 2
  // builders fits beside 3 held but not beside 4. Without a builders service both numbers are 0,
  // and a pack with builders is unavailable.
  const int64_t held = _buildersService ? static_cast<int64_t>(_buildersService->Builders().size()) : 0;
  const int64_t maximum = _buildersService ? _buildersService->MaxBuilders() : 0;
  return maximum >= builders + held;
}

// Adds up every one of the first three slots that holds the resource, so slots of 1 and 2 builders
// give 3. The sum is kept in 64 bits and clamped, as three int32 amounts can exceed the range of
// the result.
int32_t InAppAvailabilityUseCases::GetResourceInPack(const core::data::InAppStaticModel& pack, const std::string& resourceId) {
  int64_t sum = 0;
  for (int32_t i = 0; i < 3; ++i)
    if (const std::string* type = pack.GetResourceType(i); type && *type == resourceId) sum += pack.GetResourceAmount(i);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void InAppsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IVexmoorInAppsSystem>().To<VexmoorInAppsSystem>();
}

void InAppsServicesInstaller::InstallBindings(engine::DiContainer& container) {
  // The call factory has to be in the container before this installer runs; otherwise no creator
  // is bound for the grant call.
  if (container.TryResolve<core::networking::CallFactory>()) core::networking::BindCreators<core::networking::CallPurchaseInApp>(container);
  container.Bind<IInAppApplicatorService>().To<InAppApplicatorService>();
  // The stand-in signs its receipts with the key the local server checks them by, and sells
  // the products of its catalogue at their prices.
  if (auto* scenes = container.TryResolve<engine::SceneManager>()) {
    // The settings folder is a sibling of the scenes folder: a scenes root of "data/scenes" gives
    // "data/settings/store.json".
    const std::string settings = (scenes->ScenesRoot().parent_path() / "settings/store.json").string();
    sales::DesktopDefaultStore().SetReceiptKey(engine::store::ReadReceiptKey(settings));
    sales::DesktopDefaultStore().SetCatalogue(engine::store::ReadStoreCatalogue(settings));
  }
  // Binds the same object that was configured above. It is a function-local static, so the
  // container refers to it and does not create one.
  container.Bind<engine::store::IStore>().FromInstance(&sales::DefaultStore());
}

void InAppsUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<InAppAvailabilityUseCases>().To<InAppAvailabilityUseCases>();
}

void InAppsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<InAppsDomainInstaller>();
  container.Install<InAppsServicesInstaller>();
  container.Install<InAppsUseCasesInstaller>();
}

}  // namespace zentaro::vexmoor::inapps

// ---- the game's sales ----

namespace zentaro::vexmoor::sales {

ActiveSalesService::ActiveSalesService(engine::Injector& injector)
    : ActiveSalesService(injector.TryResolve<core::data::IGameDynamicModel>(),
                         injector.TryResolve<game::models::IVexmoorGameStaticModel>(),
                         injector.TryResolve<economy::managers::IManagersSystem>()) {}

// A sale runs while at least one manager of its pack is unhired: with "a" and "b" listed, hiring
// "a" keeps it active and hiring both ends it. An empty list is inactive, unlike an absent one.
// Without a managers system nobody counts as hired. A sale whose info or pack is not in the static
// data is inactive.
bool ActiveSalesService::IsSaleActive(const SaleDynamicModel& sale) const {
  const auto* info = _gameStaticModel ? _gameStaticModel->GetSaleInfo(sale.id) : nullptr;
  const auto* pack = info ? _gameStaticModel->GetVexmoorInApp(info->inApp) : nullptr;
  if (!pack) return false;
  // No list at all: nothing to hire, so the sale runs until the server takes it away.
  if (!pack->managers) return true;
  if (pack->managers->empty()) return false;
  return !std::all_of(pack->managers->begin(), pack->managers->end(),
                      [this](const std::string& id) { return _managersSystem && _managersSystem->HasManager(id); });
}

// The pointers are those the dynamic model hands out, so a caller that keeps a sale past a refresh
// needs a copy, as TaskShowSales makes.
std::vector<SaleDynamicModel*> ActiveSalesService::GetActiveSales() {
  std::vector<SaleDynamicModel*> active;
  if (!_gameDynamicModel) return active;
  for (const std::string& id : _gameDynamicModel->Sales())
    if (SaleDynamicModel* sale = _gameDynamicModel->GetSale(id); sale && IsSaleActive(*sale)) active.push_back(sale);
  return active;
}

VexmoorSalesSystem::VexmoorSalesSystem(engine::Injector& injector)
    : VexmoorSalesSystem(injector.TryResolve<IActiveSalesService>(), injector.TryResolve<IDiscountedSalesService>(),
                         nullptr, injector.TryResolve<inapps::IVexmoorInAppsSystem>(),
                         injector.TryResolve<game::models::IVexmoorGameStaticModel>()) {
  // The clock is wrapped in a function, so the time is read at each question. Without a time
  // controller serverTime_ stays empty and GetSaleTimeLeft counts from 0.
  if (auto* clock = injector.TryResolve<core::networking::ServerTimeController>())
    serverTime_ = [clock] { return clock->GetServerTimestamp(); };
}

std::vector<SaleDynamicModel*> VexmoorSalesSystem::GetActiveSales() {
  return _activeSalesService ? _activeSalesService->GetActiveSales() : std::vector<SaleDynamicModel*>{};
}

bool VexmoorSalesSystem::HasDiscountedSales() {
  return _discountedOffersService && _discountedOffersService->HasDiscountedSales();
}

// Gives seconds, never negative: an end at 1000 leaves 60 at time 940 and 0 at time 1200. The
// difference is taken in 64 bits and capped at INT32_MAX, so a far end date does not wrap when
// narrowed.
int32_t VexmoorSalesSystem::GetSaleTimeLeft(const SaleDynamicModel& sale) {
  const int64_t now = serverTime_ ? serverTime_() : 0;
  return static_cast<int32_t>(std::clamp<int64_t>(sale.end_time - now, 0, INT32_MAX));
}

// Resolves the sale to its pack and passes both ids on, so that the grant names the sale as well.
void VexmoorSalesSystem::PurchaseSale(const SaleDynamicModel& sale, std::function<void()> onSuccess,
                                      std::function<void()> onFail) {
  const auto* info = gameStaticModel_ ? gameStaticModel_->GetSaleInfo(sale.id) : nullptr;
  if (!info || !inApps_) {
    engine::Log::Error("#Sales# The sale " + sale.id + " can't be bought");
    if (onFail) onFail();
    return;
  }
  inApps_->PurchaseInApp(
      info->inApp, sale.id,
      [saleId = sale.id, packId = info->inApp, onSuccess] {
        engine::Log::Info("#Sales# Bought the sale " + saleId + " (" + packId + ")");
        if (onSuccess) onSuccess();
      },
      std::move(onFail), nullptr);
}

UISalesUseCases::UISalesUseCases(engine::Injector& injector)
    : UISalesUseCases(injector.TryResolve<tutorials::Secondary::ITutorialProgressService>(),
                      injector.TryResolve<IVexmoorSalesSystem>()) {}

// Sales stay hidden until the required tutorial is completed. Without a progress service there is
// nothing to wait for and they are shown.
std::vector<SaleDynamicModel*> UISalesUseCases::GetActiveSales() {
  if (_tutorialProgressService && !_tutorialProgressService->IsCompleted(TUTORIAL_NEEDED)) return {};
  return _salesSystem ? _salesSystem->GetActiveSales() : std::vector<SaleDynamicModel*>{};
}

void TaskShowSales::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _uiSystem = injector.TryResolve<Secondary::ISaleMenus>();
  _uiSalesUseCases = injector.TryResolve<UISalesUseCases>();
  salesSystem_ = injector.TryResolve<IVexmoorSalesSystem>();
}

// Fills the queue anew on each start, then shows the first sale or completes at once when there is
// none.
void TaskShowSales::DoStart() {
  _salesToShow.clear();
  waitingForHide_ = false;
  std::string offered;
  if (_uiSalesUseCases)
    for (const SaleDynamicModel* sale : _uiSalesUseCases->GetActiveSales()) {
      // Queued as a copy: popups can stay open for long, and the record may be removed from the
      // dynamic model meanwhile.
      _salesToShow.push_back(*sale);
      offered += (offered.empty() ? "" : ", ") + sale->id + " (" + sale->in_app + ", " +
                 std::to_string(salesSystem_ ? salesSystem_->GetSaleTimeLeft(*sale) : 0) + " s left)";
    }
  engine::Log::Info("#Sales# Offered: " + (offered.empty() ? std::string("none") : offered));
  // Set before ShowNext, which clears it on completing; set afterwards, it would make Update run a
  // finished task again.
  running_ = true;
  ShowNext();
}

void TaskShowSales::Update(float deltaTime) {
  Task::Update(deltaTime);
  // Moves on once the hide callback has cleared the flag, and also retries while another menu
  // keeps ShowNext from going ahead.
  if (running_ && !waitingForHide_) ShowNext();
}

// Shows at most one sale per call and completes the task when the queue is empty. It returns early
// while a menu is open, and Update calls it again.
void TaskShowSales::ShowNext() {
  // Emptying the queue lets the loop below complete the task, and means _uiSystem is not null
  // wherever a sale is taken from the queue.
  if (!_uiSystem && !_salesToShow.empty()) {
    engine::Log::Warning("#Sales# No sale popup to show the sales in");
    _salesToShow.clear();
  }
  while (true) {
    // Tested before the queue, so after the last sale the task does not complete until the menu is
    // gone.
    if (_uiSystem && _uiSystem->HasCurrentMenuInStack()) return;  // the next frame looks again
    if (_salesToShow.empty()) {
      running_ = false;
      Complete();
      return;
    }
    const std::string saleId = _salesToShow.front().id;
    _salesToShow.pop_front();
    // Raised before the popup opens, so a hide callback that runs inside ShowSale is not
    // overwritten afterwards.
    waitingForHide_ = true;
    // The callback may run after the task is gone; the expired pointer then stops it before it
    // touches a member.
    std::weak_ptr<bool> alive = alive_;
    // A popup that could not be shown is never hidden: the next sale follows.
    if (_uiSystem->ShowSale(saleId, [this, alive] {
          if (alive.expired()) return;
          waitingForHide_ = false;
        }))
      return;
    // Lowered again because no hide will follow, and the loop goes on to the next sale in the same
    // frame.
    waitingForHide_ = false;
  }
}

void SalesDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IVexmoorSalesSystem>().To<VexmoorSalesSystem>();
  // One binding serves both interfaces, the refreshing side and the access to the warehouses.
  container.Bind<core::ISalesSystem, core::Secondary::ISalesWarehouses>().To<core::SalesSystem>();
}

void SalesServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IActiveSalesService>().To<ActiveSalesService>();
  container.Bind<IDiscountedSalesService>().To<DiscountedSalesService>();
}

void SalesUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<UISalesUseCases>().To<UISalesUseCases>();
}

void SalesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<SalesDomainInstaller>();
  container.Install<SalesServicesInstaller>();
  container.Install<SalesUseCasesInstaller>();
}

// Created on first use and kept until the program ends. It returns the concrete type because the
// installer needs its setters for the key and the catalogue, which IStore users reach through
// DefaultStore.
engine::store::DesktopStore& DesktopDefaultStore() {
  static engine::store::DesktopStore store;
  return store;
}

engine::store::IStore& DefaultStore() {
  return DesktopDefaultStore();
}

// Makes the installers and tasks available by name. For the installers it stores factories, so
// none is constructed here.
void RegisterSales(engine::ComponentRegistry& registry) {
  game::ModuleInstallers::Global().Register("InAppsModuleInstaller",
                                            [] { return std::make_unique<inapps::InAppsModuleInstaller>(); });
  game::ModuleInstallers::Global().Register("SalesModuleInstaller", [] { return std::make_unique<SalesModuleInstaller>(); });
  core::RegisterTask<core::TaskInitSalesWarehouses>(registry, "TaskInitSalesWarehouses");
  core::RegisterTask<TaskShowSales>(registry, "TaskShowSales");
}

}  // namespace zentaro::vexmoor::sales
