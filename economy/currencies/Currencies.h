/*
 * Splits the wallet into layers: live models, save records, controllers that change one model
 * each, and a system that owns the controllers. A controller is built from an id and then wired
 * through Inject with borrowed raw pointers, so the objects behind them have to outlive it.
 * CurrenciesSystem takes the source of resource ids and the controller factory in its constructor
 * and holds no controllers until later calls create them. Saved data passes through
 * CurrenciesPersistenceSystem, which forwards the document's record to the system and back. Gains
 * from the fly-to effects enter through ResourceEffectsCurrencyService.
 */
#pragma once
// The wallet: every non-premium primary resource of the static data ("money") held as a
// double by one controller, the gems controller handed out beside them. Every change carries
// a reason (item type, item id), tells the listener, writes three statistics and sends one
// resource analytics event. The amounts are saved in the document's "currencies" record.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/Secondary.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "game/root/GameServices.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::core::analytics {
class IAnalyticsProvider;
}
namespace zentaro::core::data {
class IGameStaticModel;
}
namespace zentaro::vexmoor::economy::statistics {
class IStatisticsSystem;
}

namespace zentaro::vexmoor::economy::currencies {

// ---- models and records ----

class CurrencyModel {
 public:
  std::string currencyType;
  // A double holds whole numbers exactly up to 2^53, about 9.007e15. Above that, adding 1 can
  // leave the amount unchanged, so very large balances are approximate.
  double amount = 0.0;
  double amountPending = 0.0;
  double accumulatedAmount = 0.0;
  double lifetimeAmount = 0.0;
};

// A read-only view of a model. The fields of CurrencyModel are public and writable, so controllers
// hand out this interface by const reference and keep the changes to themselves.
class IVexmoorCurrencyModel {
 public:
  virtual ~IVexmoorCurrencyModel() = default;
  virtual const std::string& CurrencyType() const = 0;
  virtual double Amount() const = 0;
  virtual double AmountPending() const = 0;
  virtual double AccumulatedAmount() const = 0;
  virtual double LifetimeAmount() const = 0;
};

// Joins the plain fields with the read-only view. Through the first base it can be passed to
// CurrencySaveModel::SetFromModel, through the second it is what Model() returns. The getters read
// the live fields, so a held reference sees later changes to this same object.
class VexmoorCurrencyModel final : public CurrencyModel, public IVexmoorCurrencyModel {
 public:
  VexmoorCurrencyModel() = default;
  explicit VexmoorCurrencyModel(std::string id) { currencyType = std::move(id); }
  const std::string& CurrencyType() const override { return currencyType; }
  double Amount() const override { return amount; }
  double AmountPending() const override { return amountPending; }
  double AccumulatedAmount() const override { return accumulatedAmount; }
  double LifetimeAmount() const override { return lifetimeAmount; }
};

// The virtual destructor makes the record polymorphic: the real type of an entry held by a base
// pointer can be told at run time, which the currencies map relies on.
struct CurrencySaveModel {
  virtual ~CurrencySaveModel() = default;
  std::string currencyType;
  double amount = 0.0;
  double amountPending = 0.0;
  double accumulatedAmount = 0.0;
  double lifetimeAmount = 0.0;

  void SetFromModel(const CurrencyModel& model);

  // One field list, written as a template over the visitor M. A field added to the struct has to
  // be added here too, or no visitor ever sees it.
  template <class M>
  static void Describe(M& m) {
    using T = CurrencySaveModel;
    // The strings name the fields in the saved record, not the C++ members. A member can be
    // renamed freely; changing a string changes the saved format.
    m.Field("currencyType", &T::currencyType);
    m.Field("amount", &T::amount);
    m.Field("amountPending", &T::amountPending);
    m.Field("accumulatedAmount", &T::accumulatedAmount);
    m.Field("lifetimeAmount", &T::lifetimeAmount);
  }
};

struct VexmoorCurrencySaveModel final : CurrencySaveModel {
  template <class M>
  static void Describe(M& m) {
    // Calls the base by name because a member template cannot be virtual. The derived record adds
    // no fields, so both types describe the same five.
    CurrencySaveModel::Describe(m);
  }
};

// The document's "currencies" record. Entries are written with their type name, as the
// map's value type is the base record; only the game's own record type loads.
struct CurrenciesSystemPersistentData {
  // Sorted by key, so the entries run alphabetically and not in the wallet's own order. Copying
  // the record copies the pointers: two copies share their entries, and a change made through one
  // shows in the other.
  std::map<std::string, std::shared_ptr<CurrencySaveModel>> currencies;

  template <class M>
  static void Describe(M& m) {
    m.Field("currencies", &CurrenciesSystemPersistentData::currencies);
  }
};

// Registers the record's entry type for "$type"; the currencies installer calls it.
void RegisterCurrencyTypes();

// ---- interfaces ----

class ICurrencyController : public zones::Secondary::ICurrencyController {
 public:
  virtual const std::string& CurrencyType() const = 0;
  virtual double GetAccumulatedAmount() const = 0;
  virtual double GetLifeTimeAmount() const = 0;
  virtual double GetAmount() const = 0;
  virtual double GetAmountPending() const = 0;
  virtual void Load() = 0;
  virtual void ResetCurrency() = 0;
  virtual void Save() = 0;
  // Takes a tag but no item type or item id, unlike AddAmount and SpendAmount, so the caller
  // cannot name an item as the reason for the new amount.
  virtual void SetAmount(double amount, const std::string& tag) = 0;
  virtual void SetAmountPending(double amount) = 0;
  virtual void SetSendAnalytics(bool send) = 0;
};

class IVexmoorCurrencyController : public ICurrencyController {
 public:
  virtual const IVexmoorCurrencyModel& Model() const = 0;
};

// Gems are counted in int and not in double, and the interface can spend and query them but has no
// call to add them.
class IPremiumCurrencyController {
 public:
  virtual ~IPremiumCurrencyController() = default;
  virtual const std::string& CurrencyType() const = 0;
  virtual bool CanAffordPremiumPrice(int amount) = 0;
  virtual int GetPremiumAmount() = 0;
  // The outcome is reported through the two callbacks and not by a return value, so a caller must
  // not take the gems as spent just because this call has returned.
  virtual void SpendPremiumCurrency(int amount, std::function<void()> onSuccess, std::function<void()> onError) = 0;
};

class IPremiumCurrencyEventsListener {
 public:
  virtual ~IPremiumCurrencyEventsListener() = default;
  virtual void OnGemsSpent(int delta, int total, const std::string& currencyId) = 0;
  virtual void OnGemsSpentError(int total, const std::string& currencyId) = 0;
};

class ICurrencyEventListener {
 public:
  virtual ~ICurrencyEventListener() = default;
  virtual void OnAmountAdded(double delta, double total, const std::string& currencyId, const std::string& tag) = 0;
  virtual void OnAmountSpent(double delta, double total, const std::string& currencyId, const std::string& tag) = 0;
};

class ICurrencyStatistic {
 public:
  virtual ~ICurrencyStatistic() = default;
  virtual void SetCurrentAmount(double amount, const std::string& currencyId) = 0;
  virtual void SetMaxReachedAmount(double amount, const std::string& currencyId) = 0;
  virtual void AddToAccumulatedAmount(double amount, const std::string& currencyId) = 0;
};

template <class TRecord>
class ICurrencyPersistenceService {
 public:
  virtual ~ICurrencyPersistenceService() = default;
  // Null when nothing was stored.
  virtual const TRecord* Load() = 0;
  virtual void Save(const TRecord& record) = 0;
};

// Both directions return a new object owned by the caller, so neither the record nor the model
// passed in is shared with the result.
template <class TModel, class TRecord>
class ICurrencyModelConversor {
 public:
  virtual ~ICurrencyModelConversor() = default;
  virtual std::unique_ptr<TModel> FromSaveToModel(const TRecord& record) = 0;
  virtual std::unique_ptr<TRecord> FromModelToSave(const TModel& model) = 0;
};

class IResourcesRepository {
 public:
  virtual ~IResourcesRepository() = default;
  virtual std::vector<std::string> GetResourceTypes() = 0;
  virtual int GetInitialAmount(const std::string& id) = 0;
};

// Declared ahead because the factory below names the concrete class in a unique_ptr. Code that
// destroys such a pointer needs the full definition further down.
class VexmoorCurrencyController;

// Hands out the concrete controller and not an interface, which gives its caller Inject,
// ReplaceModel and RawModel; the controller interfaces have none of them.
class ICurrenciesControllerFactory {
 public:
  virtual ~ICurrenciesControllerFactory() = default;
  virtual std::unique_ptr<VexmoorCurrencyController> CreateCurrencyController(const std::string& id) = 0;
  // Null while no gems module is installed.
  virtual std::unique_ptr<IPremiumCurrencyController> CreateGemsController() = 0;
};

class ICurrenciesSystem : public zones::Secondary::ICurrenciesSystem {
 public:
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual IPremiumCurrencyController* GemsController() = 0;
  // Redeclared with a narrower return type, so callers of this interface get the model view
  // without a cast. This compiles because IVexmoorCurrencyController derives from the type the
  // base method returns.
  IVexmoorCurrencyController* MoneyController() override = 0;
  virtual IVexmoorCurrencyController* GetCurrencyController(const std::string& id) = 0;
  virtual void LoadPersistentData(const CurrenciesSystemPersistentData* record) = 0;
  virtual CurrenciesSystemPersistentData GeneratePersistentData() = 0;
};

class ICurrenciesPersistenceSystem {
 public:
  virtual ~ICurrenciesPersistenceSystem() = default;
  virtual CurrenciesSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual CurrenciesSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const CurrenciesSystemPersistentData* record) = 0;
};

class IResourceEffectsCurrencyService {
 public:
  virtual ~IResourceEffectsCurrencyService() = default;
  virtual void AddCurrencyAmount(eResource resource, double amount, const std::string& itemType,
                                 const std::string& itemId) = 0;
};

// ---- services ----

class CurrencyAnalyticsService {
 public:
  core::analytics::IAnalyticsProvider* analyticsProvider = nullptr;
  // One flag per service object, and each controller holds its own service by value. Turning
  // events off for one currency leaves the others sending.
  bool sendAnalytics = true;

  enum class eOperation { Addition = 0, Substraction = 1 };
  // False when nothing was sent: no provider, sending off, or an amount outside 32 bits.
  bool SendEvent(eOperation operation, const std::string& itemType, const std::string& itemId, double amount,
                 const std::string& currencyId);
};

// Each base ends in an underscore and is passed with a currency id to form a statistic's name. The
// text is part of that name, so changing it leads to a different statistic.
struct CurrencyStatisticConstants {
  static constexpr const char* CURRENT_AMOUNT = "CURRENT_";
  static constexpr const char* MAX_REACH_AMOUNT = "MAX_REACH_";
  static constexpr const char* ACUMULATED_AMOUNT = "ACUMULATED_";
};

class CurrencyStatistic final : public ICurrencyStatistic {
 public:
  explicit CurrencyStatistic(statistics::IStatisticsSystem* statisticSystem) : statisticSystem(statisticSystem) {}
  explicit CurrencyStatistic(engine::Injector& injector);

  void SetCurrentAmount(double amount, const std::string& currencyId) override;
  void SetMaxReachedAmount(double amount, const std::string& currencyId) override;
  void AddToAccumulatedAmount(double amount, const std::string& currencyId) override;
  static std::string GenerateStatName(const std::string& base, const std::string& currencyId);

 private:
  statistics::IStatisticsSystem* statisticSystem;
};

// One shared in-memory slot; nothing in the game saves through it.
class VexmoorCurrenciesPersistenceService final : public ICurrencyPersistenceService<VexmoorCurrencySaveModel> {
 public:
  // The pointer leads into the slot itself and stays valid as long as this service does. A later
  // Save assigns to the same slot, so a pointer kept across it shows the new record.
  const VexmoorCurrencySaveModel* Load() override { return stored ? &*stored : nullptr; }
  // Overwrites whatever was there, whichever currency it belonged to. After saving money and then
  // builders, Load returns the builders record.
  void Save(const VexmoorCurrencySaveModel& record) override { stored = record; }

 private:
  std::optional<VexmoorCurrencySaveModel> stored;
};

// Keeps no state, so one instance can serve all the controllers.
class VexmoorCurrenciesModelConversor final
    : public ICurrencyModelConversor<VexmoorCurrencyModel, VexmoorCurrencySaveModel> {
 public:
  std::unique_ptr<VexmoorCurrencyModel> FromSaveToModel(const VexmoorCurrencySaveModel& record) override;
  std::unique_ptr<VexmoorCurrencySaveModel> FromModelToSave(const VexmoorCurrencyModel& model) override;
};

// Every currency's listener and the gems' listener: the header's counter and the zones'
// upgradable alerts follow each change.
class VexmoorCurrenciesEventListener final : public ICurrencyEventListener, public IPremiumCurrencyEventsListener {
 public:
  VexmoorCurrenciesEventListener(Secondary::IUIEventsListener* ui, Secondary::IZonesAlertsUseCases* alerts)
      : uiEventsListener(ui), zonesAlertsUseCases(alerts) {}
  explicit VexmoorCurrenciesEventListener(engine::Injector& injector);

  void OnAmountAdded(double delta, double total, const std::string& currencyId, const std::string& tag) override;
  void OnAmountSpent(double delta, double total, const std::string& currencyId, const std::string& tag) override;
  void OnGemsSpent(int delta, int total, const std::string& currencyId) override;
  void OnGemsSpentError(int total, const std::string& currencyId) override;

 private:
  void Changed(const std::string& currencyId, bool alerts);
  Secondary::IUIEventsListener* uiEventsListener;
  Secondary::IZonesAlertsUseCases* zonesAlertsUseCases;
};

class VexmoorResourcesRepository final : public IResourcesRepository {
 public:
  explicit VexmoorResourcesRepository(core::data::IGameStaticModel* staticModel) : staticModel(staticModel) {}
  explicit VexmoorResourcesRepository(engine::Injector& injector);

  std::vector<std::string> GetResourceTypes() override;
  int GetInitialAmount(const std::string& id) override;

 private:
  core::data::IGameStaticModel* staticModel;
};

// ---- the controller ----

class VexmoorCurrencyController final : public IVexmoorCurrencyController {
 public:
  explicit VexmoorCurrencyController(std::string id);

  // Listener and statistic may be null.
  void Inject(ICurrencyEventListener* listener, ICurrencyStatistic* statistic,
              ICurrencyPersistenceService<VexmoorCurrencySaveModel>* persistence,
              ICurrencyModelConversor<VexmoorCurrencyModel, VexmoorCurrencySaveModel>* conversor,
              core::analytics::IAnalyticsProvider* analytics);

  const std::string& CurrencyType() const override { return model->currencyType; }
  void AddAmount(double amount, const std::string& itemType, const std::string& itemId,
                 const std::string& tag) override;
  // A price equal to the balance is affordable: with amount 100, a price of 100 passes and 100.5
  // fails. Pending amounts do not count, so 50 owned with 30 pending cannot pay 60. A NaN price is
  // refused, since the comparison is then false.
  bool CanAffordCurrencyPrice(double amount) const override { return model->amount >= amount; }
  double GetAccumulatedAmount() const override { return model->accumulatedAmount; }
  double GetLifeTimeAmount() const override { return model->lifetimeAmount; }
  double GetAmount() const override { return model->amount; }
  double GetAmountPending() const override { return model->amountPending; }
  void Load() override;
  void ResetCurrency() override;
  void Save() override;
  void SetAmount(double amount, const std::string& tag) override;
  // Writes the field and nothing more: no listener, statistic or analytics call is made here, and
  // the spendable amount stays as it was.
  void SetAmountPending(double amount) override { model->amountPending = amount; }
  bool SpendAmount(double amount, const std::string& itemType, const std::string& itemId,
                   const std::string& tag) override;
  void SetSendAnalytics(bool send) override { currencyAnalyticsService.sendAnalytics = send; }
  const IVexmoorCurrencyModel& Model() const override { return *model; }

  // Takes ownership of a whole new model. CurrencyType and Model return references into the model,
  // so do not keep such a reference across this call.
  void ReplaceModel(std::unique_ptr<VexmoorCurrencyModel> replacement);
  // Gives the concrete type that the conversor's FromModelToSave asks for; Model() returns just
  // the view.
  const VexmoorCurrencyModel& RawModel() const { return *model; }

 private:
  // The inline getters and setters dereference this without a check, so it must be set from
  // construction on and ReplaceModel must not be given null.
  std::unique_ptr<VexmoorCurrencyModel> model;
  ICurrencyEventListener* currencyEventListener = nullptr;
  ICurrencyStatistic* currencyStatistic = nullptr;
  ICurrencyPersistenceService<VexmoorCurrencySaveModel>* persistentService = nullptr;
  ICurrencyModelConversor<VexmoorCurrencyModel, VexmoorCurrencySaveModel>* modelConversor = nullptr;
  CurrencyAnalyticsService currencyAnalyticsService;
  std::vector<std::string> notCheckItemTypes;
};

class CurrenciesControllerFactory final : public ICurrenciesControllerFactory {
 public:
  // Keeps the address of the injector's container for the later Create calls, so the container has
  // to outlive the factory.
  explicit CurrenciesControllerFactory(engine::Injector& injector) : container(&injector.Container()) {}

  std::unique_ptr<VexmoorCurrencyController> CreateCurrencyController(const std::string& id) override;
  std::unique_ptr<IPremiumCurrencyController> CreateGemsController() override;

 private:
  engine::DiContainer* container;
};

// ---- the wallet ----

class CurrenciesSystem final : public ICurrenciesSystem {
 public:
  // MoneyController looks its controller up by this id. The burst effects use the same text as the
  // key of their pool, so the two have to agree.
  static constexpr const char* MONEY_CURRENCY = "money";
  static constexpr const char* GEMS_CURRENCY = "gems";
  static constexpr const char* BUILDERS_CURRENCY = "builders";

  // Stores the two pointers and creates nothing. Until controllers are made, the list is empty and
  // GemsController returns null.
  CurrenciesSystem(IResourcesRepository* resources, ICurrenciesControllerFactory* factory)
      : resourcesService(resources), controllerFactory(factory) {}
  explicit CurrenciesSystem(engine::Injector& injector);

  void Initialize() override;
  void Dispose() override;
  // A borrowed pointer, null while there is no gems controller. The system keeps ownership, so
  // callers must not delete it or hold it past the system's life.
  IPremiumCurrencyController* GemsController() override { return gemsController.get(); }
  IVexmoorCurrencyController* MoneyController() override { return GetCurrencyController(MONEY_CURRENCY); }
  IVexmoorCurrencyController* GetCurrencyController(const std::string& id) override;
  void LoadPersistentData(const CurrenciesSystemPersistentData* record) override;
  CurrenciesSystemPersistentData GeneratePersistentData() override;

 private:
  IResourcesRepository* resourcesService;
  ICurrenciesControllerFactory* controllerFactory;
  // In the order the static data lists the resources.
  std::vector<std::pair<std::string, std::unique_ptr<VexmoorCurrencyController>>> currencyControllers;
  std::unique_ptr<IPremiumCurrencyController> gemsController;
};

// A thin adapter between the save document and the wallet. Without a wallet it still works:
// generating gives an empty record and loading does nothing.
class CurrenciesPersistenceSystem final : public ICurrenciesPersistenceSystem {
 public:
  explicit CurrenciesPersistenceSystem(ICurrenciesSystem* system) : system(system) {}
  explicit CurrenciesPersistenceSystem(engine::Injector& injector)
      : CurrenciesPersistenceSystem(injector.Resolve<ICurrenciesSystem>()) {}

  // The default is an empty map, not a list of zero amounts, so a new document names no currency
  // at all.
  CurrenciesSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  CurrenciesSystemPersistentData GeneratePersistentData() override {
    return system ? system->GeneratePersistentData() : CurrenciesSystemPersistentData{};
  }
  // A null record is passed on as it is; telling "nothing saved" from "saved but empty" is left to
  // the wallet.
  void LoadPersistentData(const CurrenciesSystemPersistentData* record) override {
    if (system) system->LoadPersistentData(record);
  }

 private:
  ICurrenciesSystem* system;
};

// Where the fly-to effects land: experience for the player level, every other resource into
// the wallet's currency of the same (lower-case) name when there is one.
class ResourceEffectsCurrencyService final : public IResourceEffectsCurrencyService {
 public:
  // Both pointers are borrowed. Experience and wallet currencies have separate owners, which is
  // why this service needs the two systems side by side.
  ResourceEffectsCurrencyService(ICurrenciesSystem* currencies, playerlevel::IPlayerLevelSystem* playerLevel)
      : currenciesSystem(currencies), playerLevelSystem(playerLevel) {}
  explicit ResourceEffectsCurrencyService(engine::Injector& injector);

  void AddCurrencyAmount(eResource resource, double amount, const std::string& itemType,
                         const std::string& itemId) override;

 private:
  ICurrenciesSystem* currenciesSystem;
  playerlevel::IPlayerLevelSystem* playerLevelSystem;
};

// ---- installers ----

class CurrenciesDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class CurrenciesServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class CurrenciesModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::economy::currencies

// Read and written by one copy, in CurrenciesJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::currencies::CurrencySaveModel);
// The names are written in full because these lines stand outside the namespace. Each record
// listed here has a matching instantiation in that source file, and the two lists have to be
// changed together.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::currencies::VexmoorCurrencySaveModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::currencies::CurrenciesSystemPersistentData);
