#pragma once
// Packs and sales. A pack is a bundle of resources, managers and prize draws bought in the store;
// a sale is a time-limited offer of one pack that the game server assigns to the player. The game
// decides which packs are still offered, applies a granted pack (its managers are hired, the
// prizes that came with it credited, a trail shown per header resource; the amounts themselves
// arrive with the grant), lists the server's sales that are active, and shows each once at start.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/base/SalesWarehouses.h"
#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/data/template/ServerModels.h"
#include "kernel/data/warehouses/DataWarehouse.h"
#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/Store.h"
#include "kernel/data/records/GachaPrizesModel.h"

namespace zentaro::core::analytics {
class IAnalyticsProvider;
}
namespace zentaro::core::data {
class IGameDynamicModel;
struct InAppStaticModel;
}  // namespace zentaro::core::data
namespace zentaro::core::networking {
class CallFactory;
class UserModel;
}
namespace engine {
class IPreferences;
}
namespace zentaro::builders {
class IBuildersService;
}
namespace zentaro::vexmoor::game::models {
class IVexmoorGameStaticModel;
struct GameSaleInfoStaticModel;
struct VexmoorInAppStaticModel;
}  // namespace zentaro::vexmoor::game::models
namespace zentaro::vexmoor::economy::managers {
class IManagersSystem;
}
namespace zentaro::vexmoor::economy::effects {
class IResourcesEffectsService;
}
namespace zentaro::vexmoor::gachas {
class IVexmoorGachasSystem;
}
namespace zentaro::vexmoor::tutorials::Secondary {
class ITutorialProgressService;
}

// ---- the base sales system ----

namespace zentaro::core {

class ISalesSystem : public Secondary::ISalesWarehouses {
 public:
  // "Sales/Refresh": the reply's records replace the player's; exactly one callback runs.
  virtual void Refresh(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
  // Rebuilds the sales warehouse from the player's sale records.
  void RefreshWarehouses() override = 0;
};

class SalesSystem final : public ISalesSystem {
 public:
  // The id of the last sale assigned to the player.
  static constexpr const char* CURRENT_SALE = "CURRENT_SALE";
  using SaleFactory = std::function<std::shared_ptr<data::ISale>()>;

  SalesSystem(networking::CallFactory* refreshFactory, IWarehouse<data::ISale>* salesWarehouse,
              data::IGameDynamicModel* gameDynamicModel, analytics::IAnalyticsProvider* analyticsProvider,
              engine::IPreferences* preferences);
  explicit SalesSystem(engine::Injector& injector);

  void Refresh(std::function<void()> onSuccess, std::function<void()> onFailure) override;
  void RefreshWarehouses() override;

  int32_t LastServerErrorCode = 0;

 private:
  void Assign(const data::ISale& sale);

  networking::CallFactory* _refreshFactory;
  SaleFactory _saleFactory;
  IWarehouse<data::ISale>* _salesWarehouse;
  data::IGameDynamicModel* _gameDynamicModel;
  analytics::IAnalyticsProvider* _analyticsProvider;
  engine::IPreferences* preferences_;
};

class TaskInitSalesWarehouses final : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  ISalesSystem* _salesSystem = nullptr;
};

}  // namespace zentaro::core

// ---- packs ----

namespace zentaro::vexmoor::inapps {

using core::GachaPrizesModel;

// What came with a granted pack: the prizes drawn for it, when any.
struct InAppGrant {
  std::optional<std::vector<GachaPrizesModel>> prizes;
};

class IInAppApplicatorService {
 public:
  virtual ~IInAppApplicatorService() = default;
  virtual void ApplyInApp(const InAppGrant& grant, const core::data::InAppStaticModel* pack) = 0;
};

class InAppApplicatorService final : public IInAppApplicatorService {
 public:
  InAppApplicatorService(economy::managers::IManagersSystem* managersSystem, gachas::IVexmoorGachasSystem* gachasSystem,
                         economy::effects::IResourcesEffectsService* resourcesEffectsService)
      : _managersSystem(managersSystem), _gachasSystem(gachasSystem), _resourcesEffectsService(resourcesEffectsService) {}
  explicit InAppApplicatorService(engine::Injector& injector);
  void ApplyInApp(const InAppGrant& grant, const core::data::InAppStaticModel* pack) override;

 private:
  economy::managers::IManagersSystem* _managersSystem;
  gachas::IVexmoorGachasSystem* _gachasSystem;
  economy::effects::IResourcesEffectsService* _resourcesEffectsService;
};

class IVexmoorInAppsSystem {
 public:
  virtual ~IVexmoorInAppsSystem() = default;
  virtual void ApplyInApp(const InAppGrant& grant, const core::data::InAppStaticModel* pack) = 0;
  // The sale's pack, with the grant's prizes; false (nothing applied, no callback) when the
  // sale's records are missing.
  virtual bool ApplySale(const InAppGrant& grant, const core::data::SaleDynamicModel& sale,
                         const std::function<void()>& onSuccess) = 0;
  // The store's price text of a pack.
  virtual std::string GetInAppPriceById(const std::string& inAppId) = 0;
  // Buys the pack in the store, then has the server grant it (as the sale `saleId` when that is
  // not empty) and applies the grant. Exactly one callback runs; nothing is applied unless the
  // server confirmed the grant. A cancelled purchase calls `onCancel`, or `onFail` without one.
  virtual void PurchaseInApp(const std::string& inAppId, const std::string& saleId, std::function<void()> onSuccess,
                             std::function<void()> onFail, std::function<void()> onCancel) = 0;
};

class VexmoorInAppsSystem final : public IVexmoorInAppsSystem {
 public:
  // `user`: the player the store's receipts name.
  VexmoorInAppsSystem(IInAppApplicatorService* applicator, game::models::IVexmoorGameStaticModel* gameStaticModel,
                      engine::store::IStore* store, core::networking::CallFactory* calls = nullptr,
                      const core::networking::UserModel* user = nullptr)
      : applicator_(applicator), gameStaticModel_(gameStaticModel), store_(store), calls_(calls), user_(user) {}
  explicit VexmoorInAppsSystem(engine::Injector& injector);
  void ApplyInApp(const InAppGrant& grant, const core::data::InAppStaticModel* pack) override;
  bool ApplySale(const InAppGrant& grant, const core::data::SaleDynamicModel& sale,
                 const std::function<void()>& onSuccess) override;
  std::string GetInAppPriceById(const std::string& inAppId) override;
  void PurchaseInApp(const std::string& inAppId, const std::string& saleId, std::function<void()> onSuccess,
                     std::function<void()> onFail, std::function<void()> onCancel) override;

 private:
  void GrantOnServer(const std::string& inAppId, const std::string& saleId, const engine::store::Receipt& receipt,
                     std::function<void()> onSuccess, std::function<void()> onFail);

  IInAppApplicatorService* applicator_;
  game::models::IVexmoorGameStaticModel* gameStaticModel_;
  engine::store::IStore* store_;
  core::networking::CallFactory* calls_;
  const core::networking::UserModel* user_;
};

// Whether the shop may still offer a pack.
class InAppAvailabilityUseCases {
 public:
  InAppAvailabilityUseCases(economy::managers::IManagersSystem* managersSystem, ::zentaro::builders::IBuildersService* buildersService)
      : _managersSystem(managersSystem), _buildersService(buildersService) {}
  explicit InAppAvailabilityUseCases(engine::Injector& injector);

  // Enough of its managers still unhired, and its builders fit under the maximum.
  bool IsInAppAvailable(const game::models::VexmoorInAppStaticModel* pack) const;
  // The sum of the amounts of the slots holding exactly that resource id.
  static int32_t GetResourceInPack(const core::data::InAppStaticModel& pack, const std::string& resourceId);
  // How many of a pack's managers must still be unhired for it to be offered; nothing: all.
  static std::optional<int32_t> PackManagersToShow(const std::string& packId);

 private:
  economy::managers::IManagersSystem* _managersSystem;
  ::zentaro::builders::IBuildersService* _buildersService;
};

class InAppsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class InAppsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class InAppsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class InAppsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::inapps

// ---- the game's sales ----

namespace zentaro::vexmoor::sales {

using core::data::SaleDynamicModel;

namespace Secondary {
// The sale popup (the UI).
class ISaleMenus {
 public:
  virtual ~ISaleMenus() = default;
  virtual bool HasCurrentMenuInStack() = 0;
  // Shows the sale's popup and calls `onHidden` once when it hides; false, and no call, when no
  // popup could be shown.
  virtual bool ShowSale(const std::string& saleId, std::function<void()> onHidden) = 0;
};
}  // namespace Secondary

class IActiveSalesService {
 public:
  virtual ~IActiveSalesService() = default;
  virtual std::vector<SaleDynamicModel*> GetActiveSales() = 0;
};

// A sale is active while its records exist and its pack still has a manager to hire; its times
// are for the screens.
class ActiveSalesService final : public IActiveSalesService {
 public:
  ActiveSalesService(core::data::IGameDynamicModel* gameDynamicModel, game::models::IVexmoorGameStaticModel* gameStaticModel,
                     economy::managers::IManagersSystem* managersSystem)
      : _gameDynamicModel(gameDynamicModel), _gameStaticModel(gameStaticModel), _managersSystem(managersSystem) {}
  explicit ActiveSalesService(engine::Injector& injector);
  std::vector<SaleDynamicModel*> GetActiveSales() override;
  bool IsSaleActive(const SaleDynamicModel& sale) const;

 private:
  core::data::IGameDynamicModel* _gameDynamicModel;
  game::models::IVexmoorGameStaticModel* _gameStaticModel;
  economy::managers::IManagersSystem* _managersSystem;
};

class IDiscountedSalesService {
 public:
  virtual ~IDiscountedSalesService() = default;
  virtual bool HasDiscountedSales() = 0;
};

class DiscountedSalesService final : public IDiscountedSalesService {
 public:
  bool HasDiscountedSales() override { return false; }
};

class IVexmoorSalesSystem {
 public:
  virtual ~IVexmoorSalesSystem() = default;
  virtual std::vector<SaleDynamicModel*> GetActiveSales() = 0;
  virtual bool HasDiscountedSales() = 0;
  // Seconds to the sale's end on the server clock; never below 0.
  virtual int32_t GetSaleTimeLeft(const SaleDynamicModel& sale) = 0;
  // Buys the sale's pack in the store; once the server has granted it, the sale is applied and
  // `onSuccess` runs. Exactly one callback runs.
  virtual void PurchaseSale(const SaleDynamicModel& sale, std::function<void()> onSuccess, std::function<void()> onFail) = 0;
};

class VexmoorSalesSystem final : public IVexmoorSalesSystem {
 public:
  using Clock = std::function<int64_t()>;
  VexmoorSalesSystem(IActiveSalesService* activeSales, IDiscountedSalesService* discountedSales, Clock serverTime,
                     inapps::IVexmoorInAppsSystem* inApps, game::models::IVexmoorGameStaticModel* gameStaticModel)
      : _activeSalesService(activeSales),
        _discountedOffersService(discountedSales),
        serverTime_(std::move(serverTime)),
        inApps_(inApps),
        gameStaticModel_(gameStaticModel) {}
  explicit VexmoorSalesSystem(engine::Injector& injector);

  std::vector<SaleDynamicModel*> GetActiveSales() override;
  bool HasDiscountedSales() override;
  int32_t GetSaleTimeLeft(const SaleDynamicModel& sale) override;
  void PurchaseSale(const SaleDynamicModel& sale, std::function<void()> onSuccess, std::function<void()> onFail) override;

 private:
  IActiveSalesService* _activeSalesService;
  IDiscountedSalesService* _discountedOffersService;
  Clock serverTime_;
  inapps::IVexmoorInAppsSystem* inApps_;
  game::models::IVexmoorGameStaticModel* gameStaticModel_;
};

class UISalesUseCases {
 public:
  static constexpr const char* TUTORIAL_NEEDED = "TUTORIAL1";
  UISalesUseCases(tutorials::Secondary::ITutorialProgressService* tutorialProgressService, IVexmoorSalesSystem* salesSystem)
      : _tutorialProgressService(tutorialProgressService), _salesSystem(salesSystem) {}
  explicit UISalesUseCases(engine::Injector& injector);
  // None until the first tutorial is completed (with no tutorials module it counts as done).
  std::vector<SaleDynamicModel*> GetActiveSales();

 private:
  tutorials::Secondary::ITutorialProgressService* _tutorialProgressService;
  IVexmoorSalesSystem* _salesSystem;
};

// Shows every sale for the screens once at start, one popup at a time, each when no menu is
// open; completes after the last one has closed.
class TaskShowSales final : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;
  void Update(float deltaTime) override;

 protected:
  void DoStart() override;

 private:
  void ShowNext();

  Secondary::ISaleMenus* _uiSystem = nullptr;
  UISalesUseCases* _uiSalesUseCases = nullptr;
  IVexmoorSalesSystem* salesSystem_ = nullptr;
  // Copies: a reply may replace the records meanwhile.
  std::deque<SaleDynamicModel> _salesToShow;
  bool running_ = false;
  bool waitingForHide_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SalesDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class SalesServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class SalesUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class SalesModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The store the packs are bought in: the desktop stand-in unless a test gives another.
engine::store::IStore& DefaultStore();
engine::store::DesktopStore& DesktopDefaultStore();

// Registers "InAppsModuleInstaller", "SalesModuleInstaller" and the two start-up tasks.
void RegisterSales(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::sales
