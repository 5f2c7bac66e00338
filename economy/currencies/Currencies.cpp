/*
 * Runs the wallet: one controller for each primary, non-premium resource, and a gems controller
 * that comes from its own factory. A controller changes its model first, then tells the event
 * listener, the statistics and the analytics, in that order; the listener passes the change on to
 * the UI and the zone alerts. Initialize has to come before LoadPersistentData, because loading
 * fills controllers that exist and creates none. Effects that land on a counter enter through
 * ResourceEffectsCurrencyService, which sends experience to the player level and the rest to the
 * wallet.
 */
#include "economy/currencies/Currencies.h"

#include <cctype>
#include <cmath>

#include "economy/ZoneAlertsPort.h"
#include "economy/gems/Gems.h"
#include "economy/statistics/Statistics.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/data/static/GameStaticModel.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::economy {

namespace {
// The position is the eResource value, so the order here must match the enumeration. The
// lower-case form of a name is also the id by which fly-to effects look up a currency.
constexpr const char* kResourceNames[] = {"MONEY", "GEMS", "BUILDER", "DETECTIVES", "PRESTIGE", "PLAYER_LEVEL"};

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

std::string ResourceName(eResource resource) {
  const int index = static_cast<int>(resource);
  return index >= 0 && index < static_cast<int>(std::size(kResourceNames)) ? kResourceNames[index] : std::string();
}

bool TryParseResource(const std::string& text, eResource& resource) {
  // The table is already upper case, so folding the input is enough: "gems" becomes "GEMS" and
  // matches index 1. On a false return `resource` is left untouched.
  const std::string upper = Upper(text);
  for (int i = 0; i < static_cast<int>(std::size(kResourceNames)); ++i) {
    if (upper == kResourceNames[i]) {
      resource = static_cast<eResource>(i);
      return true;
    }
  }
  return false;
}

namespace currencies {

void CurrencySaveModel::SetFromModel(const CurrencyModel& model) {
  currencyType = model.currencyType;
  amount = model.amount;
  amountPending = model.amountPending;
  accumulatedAmount = model.accumulatedAmount;
  lifetimeAmount = model.lifetimeAmount;
}

void RegisterCurrencyTypes() {
  // A function-local static is initialized once, so installing the module again does not register
  // the subtypes a second time.
  static const bool registered = [] {
    core::json::RegisterSubtype<CurrencySaveModel, CurrencySaveModel>(
        "Zentaro.Currency.CurrencySaveModel, Zentaro.Currency");
    core::json::RegisterSubtype<CurrencySaveModel, VexmoorCurrencySaveModel>(
        "Zentaro.Vexmoor.Modules.Currencies.VexmoorCurrencySaveModel, Vexmoor");
    return true;
  }();
  (void)registered;
}

// ---- services ----

bool CurrencyAnalyticsService::SendEvent(eOperation operation, const std::string& itemType, const std::string& itemId,
                                         double amount, const std::string& currencyId) {
  if (!analyticsProvider || !sendAnalytics) return false;
  // Rounded half to even into 32 bits; anything beyond them is not reported.
  if (!(amount < 2147483647.5) || !(amount >= -2147483648.5)) return false;
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. That is why the bounds above differ:
  // 2147483647.5 would round up out of range and is refused, while -2147483648.5 rounds to
  // -2147483648 and is accepted. NaN fails both comparisons and is refused too.
  const double rounded = std::nearbyint(amount);
  const auto type = operation == eOperation::Addition ? core::analytics::ResourceEvent::EType::Addition
                                                      : core::analytics::ResourceEvent::EType::Substraction;
  // The event carries a float, which is exact for whole numbers up to 16777216; larger amounts can
  // lose their last digits.
  return analyticsProvider->SendEvent(
      core::analytics::ResourceEvent(type, itemType, itemId, static_cast<float>(rounded), currencyId));
}

CurrencyStatistic::CurrencyStatistic(engine::Injector& injector)
    : CurrencyStatistic(injector.TryResolve<statistics::IStatisticsSystem>()) {}

// The id is upper-cased, so "money" and "MONEY" share one statistic. Changing this form would cut
// the counters off from values stored under the old names.
std::string CurrencyStatistic::GenerateStatName(const std::string& base, const std::string& currencyId) {
  return base + Upper(currencyId);
}

void CurrencyStatistic::SetCurrentAmount(double amount, const std::string& currencyId) {
  if (statisticSystem)
    statisticSystem->SetDouble(GenerateStatName(CurrencyStatisticConstants::CURRENT_AMOUNT, currencyId), amount);
}

void CurrencyStatistic::SetMaxReachedAmount(double amount, const std::string& currencyId) {
  if (!statisticSystem) return;
  const std::string name = GenerateStatName(CurrencyStatisticConstants::MAX_REACH_AMOUNT, currencyId);
  // The peak only rises: with 500 recorded, an amount of 300 writes nothing and 600 replaces it.
  if (amount > statisticSystem->GetDouble(name)) statisticSystem->SetDouble(name, amount);
}

void CurrencyStatistic::AddToAccumulatedAmount(double amount, const std::string& currencyId) {
  if (statisticSystem)
    statisticSystem->AddDouble(GenerateStatName(CurrencyStatisticConstants::ACUMULATED_AMOUNT, currencyId), amount);
}

std::unique_ptr<VexmoorCurrencyModel> VexmoorCurrenciesModelConversor::FromSaveToModel(
    const VexmoorCurrencySaveModel& record) {
  auto model = std::make_unique<VexmoorCurrencyModel>(record.currencyType);
  model->amount = record.amount;
  model->amountPending = record.amountPending;
  model->accumulatedAmount = record.accumulatedAmount;
  model->lifetimeAmount = record.lifetimeAmount;
  return model;
}

std::unique_ptr<VexmoorCurrencySaveModel> VexmoorCurrenciesModelConversor::FromModelToSave(
    const VexmoorCurrencyModel& model) {
  auto record = std::make_unique<VexmoorCurrencySaveModel>();
  // The same copy is used by GeneratePersistentData, so a field added to the save model has to be
  // added in SetFromModel, and in both places that build a model from a record.
  record->SetFromModel(model);
  return record;
}

VexmoorCurrenciesEventListener::VexmoorCurrenciesEventListener(engine::Injector& injector)
    : VexmoorCurrenciesEventListener(injector.TryResolve<Secondary::IUIEventsListener>(),
                                     injector.TryResolve<Secondary::IZonesAlertsUseCases>()) {}

// `alerts` separates the two kinds of event: adding or spending a currency recomputes the upgrade
// markers, while gem events refresh just the counter. Either receiver may be null and is then
// skipped.
void VexmoorCurrenciesEventListener::Changed(const std::string& currencyId, bool alerts) {
  if (uiEventsListener) uiEventsListener->OnResourceChanged(currencyId);
  if (alerts && zonesAlertsUseCases) zonesAlertsUseCases->UpdateUpgradableAlerts();
}

void VexmoorCurrenciesEventListener::OnAmountAdded(double, double, const std::string& currencyId, const std::string&) {
  Changed(currencyId, true);
}
void VexmoorCurrenciesEventListener::OnAmountSpent(double, double, const std::string& currencyId, const std::string&) {
  Changed(currencyId, true);
}
void VexmoorCurrenciesEventListener::OnGemsSpent(int, int, const std::string& currencyId) { Changed(currencyId, false); }
// A failed gem payment refreshes the counter as well, although this handler changes no amount
// itself.
void VexmoorCurrenciesEventListener::OnGemsSpentError(int, const std::string& currencyId) {
  Changed(currencyId, false);
}

VexmoorResourcesRepository::VexmoorResourcesRepository(engine::Injector& injector)
    : VexmoorResourcesRepository(injector.Resolve<core::data::IGameStaticModel>()) {}

std::vector<std::string> VexmoorResourcesRepository::GetResourceTypes() {
  std::vector<std::string> ids;
  if (!staticModel) return ids;
  for (const core::data::ResourceStaticModel* resource : staticModel->GetResourcesArray()) {
    // Premium resources are left out because gems get their controller through
    // CreateGemsController. The order of the static data is kept and becomes the order of the
    // wallet.
    if (resource && !resource->premium && resource->is_primary) ids.push_back(resource->id);
  }
  return ids;
}

// An id that is not in the static data starts at 0, as does any id when there is no static model.
int VexmoorResourcesRepository::GetInitialAmount(const std::string& id) {
  const core::data::ResourceStaticModel* resource = staticModel ? staticModel->GetResource(id) : nullptr;
  return resource ? resource->initial : 0;
}

// ---- the controller ----

VexmoorCurrencyController::VexmoorCurrencyController(std::string id)
    : model(std::make_unique<VexmoorCurrencyModel>(std::move(id))), notCheckItemTypes{"TEST", "SET"} {}

// Any of these may be null, and the part it serves is then skipped: amounts still change without a
// listener, statistics or analytics. Save and Load need both the persistence service and the
// conversor.
void VexmoorCurrencyController::Inject(ICurrencyEventListener* listener, ICurrencyStatistic* statistic,
                                       ICurrencyPersistenceService<VexmoorCurrencySaveModel>* persistence,
                                       ICurrencyModelConversor<VexmoorCurrencyModel, VexmoorCurrencySaveModel>* conversor,
                                       core::analytics::IAnalyticsProvider* analytics) {
  currencyEventListener = listener;
  currencyStatistic = statistic;
  persistentService = persistence;
  modelConversor = conversor;
  currencyAnalyticsService.analyticsProvider = analytics;
}

void VexmoorCurrencyController::AddAmount(double delta, const std::string& itemType, const std::string& itemId,
                                          const std::string& tag) {
  // The three totals move together here but part on spending. After adding 100 and spending 30,
  // the amount is 70 while the accumulated and lifetime amounts have each grown by 100. The model
  // changes before the calls below, so a listener that reads the currency sees the new total.
  model->amount += delta;
  model->accumulatedAmount += delta;
  model->lifetimeAmount += delta;
  const std::string& id = model->currencyType;
  if (currencyEventListener) currencyEventListener->OnAmountAdded(delta, model->amount, id, tag);
  if (currencyStatistic) {
    currencyStatistic->AddToAccumulatedAmount(delta, id);
    currencyStatistic->SetCurrentAmount(model->amount, id);
    // The peak is compared after the addition, so the new total itself can become the record.
    currencyStatistic->SetMaxReachedAmount(model->amount, id);
  }
  currencyAnalyticsService.SendEvent(CurrencyAnalyticsService::eOperation::Addition, itemType, itemId, delta, id);
}

bool VexmoorCurrencyController::SpendAmount(double price, const std::string& itemType, const std::string& itemId,
                                            const std::string& tag) {
  // The exact price is enough: 100 held pays 100 and leaves 0. A NaN on either side makes the
  // comparison false and is refused. A refused payment changes nothing and sends no event.
  if (!(model->amount >= price)) return false;
  model->amount -= price;
  const std::string& id = model->currencyType;
  if (currencyEventListener) currencyEventListener->OnAmountSpent(price, model->amount, id, tag);
  if (currencyStatistic) currencyStatistic->SetCurrentAmount(model->amount, id);
  currencyAnalyticsService.SendEvent(CurrencyAnalyticsService::eOperation::Substraction, itemType, itemId, price, id);
  return true;
}

// Setting is done as an addition from zero, so listeners, statistics and analytics hear of it. The
// whole amount counts as income: setting 200 over 50 leaves 200 held and raises the accumulated
// and lifetime amounts by 200, not 150.
void VexmoorCurrencyController::SetAmount(double amount, const std::string& tag) {
  model->amount = 0.0;
  AddAmount(amount, "SET", "SET", tag);
}

// The lifetime amount survives a reset. The fields are written directly, so neither the UI nor the
// statistics are told.
void VexmoorCurrencyController::ResetCurrency() {
  model->amount = 0.0;
  model->amountPending = 0.0;
  model->accumulatedAmount = 0.0;
}

void VexmoorCurrencyController::Save() {
  // The record is a temporary that is destroyed when this statement ends, after Save has returned.
  if (persistentService && modelConversor) persistentService->Save(*modelConversor->FromModelToSave(*model));
}

void VexmoorCurrencyController::Load() {
  if (!persistentService || !modelConversor) return;
  // With no stored record the current model stays, together with its starting amount.
  if (const VexmoorCurrencySaveModel* record = persistentService->Load())
    ReplaceModel(modelConversor->FromSaveToModel(*record));
}

void VexmoorCurrencyController::ReplaceModel(std::unique_ptr<VexmoorCurrencyModel> replacement) {
  // Ignoring null keeps `model` set from construction onward, which the other methods rely on when
  // they use it unchecked. The swap raises no event.
  if (replacement) model = std::move(replacement);
}

// The controller is wired before it is handed out, so the first SetAmount in Initialize already
// reaches the listener and the statistics. Services are looked up anew for each controller.
std::unique_ptr<VexmoorCurrencyController> CurrenciesControllerFactory::CreateCurrencyController(const std::string& id) {
  auto controller = std::make_unique<VexmoorCurrencyController>(id);
  controller->Inject(container->TryResolve<ICurrencyEventListener>(), container->TryResolve<ICurrencyStatistic>(),
                     container->TryResolve<ICurrencyPersistenceService<VexmoorCurrencySaveModel>>(),
                     container->TryResolve<ICurrencyModelConversor<VexmoorCurrencyModel, VexmoorCurrencySaveModel>>(),
                     container->TryResolve<core::analytics::IAnalyticsProvider>());
  return controller;
}

std::unique_ptr<IPremiumCurrencyController> CurrenciesControllerFactory::CreateGemsController() {
  // The gems module binds the factory of its controller; until then there are no gems.
  auto* factory = container->TryResolve<engine::Factory<IPremiumCurrencyController>>();
  return factory ? factory->Create() : nullptr;
}

// ---- the wallet ----

CurrenciesSystem::CurrenciesSystem(engine::Injector& injector)
    : CurrenciesSystem(injector.Resolve<IResourcesRepository>(), injector.Resolve<ICurrenciesControllerFactory>()) {}

void CurrenciesSystem::Initialize() {
  // Clearing first makes a repeated call rebuild the wallet instead of reporting each resource as
  // a duplicate.
  currencyControllers.clear();
  if (!controllerFactory) return;
  // Gems are created before the resource list is checked, so they do not depend on the resource
  // repository. The result may be null.
  gemsController = controllerFactory->CreateGemsController();
  if (!resourcesService) return;
  for (const std::string& id : resourcesService->GetResourceTypes()) {
    // The lookup covers the controllers added so far in this loop, which is how a repeated id is
    // noticed.
    if (GetCurrencyController(id)) {
      engine::Log::Warning("#Currencies# The resource " + id + " is listed twice; the first is kept");
      continue;
    }
    std::unique_ptr<VexmoorCurrencyController> controller = controllerFactory->CreateCurrencyController(id);
    if (!controller) continue;
    // The reference is taken before the move because `controller` is null afterwards. The object
    // itself stays where it is on the heap, so the reference remains valid.
    VexmoorCurrencyController& added = *controller;
    currencyControllers.emplace_back(id, std::move(controller));
    // The controller is already in the wallet here, so a listener that looks the currency up by id
    // finds it. A starting amount of 50 also puts 50 into the accumulated and lifetime amounts.
    added.SetAmount(resourcesService->GetInitialAmount(id), "");
  }
}

void CurrenciesSystem::Dispose() {
  currencyControllers.clear();
  gemsController.reset();
}

// The search compares ids exactly, including case, and does not cover the gems controller. The
// returned pointer lasts until the next Initialize or Dispose; loading replaces just the model
// inside the controller.
IVexmoorCurrencyController* CurrenciesSystem::GetCurrencyController(const std::string& id) {
  for (auto& [held, controller] : currencyControllers)
    if (held == id) return controller.get();
  return nullptr;
}

void CurrenciesSystem::LoadPersistentData(const CurrenciesSystemPersistentData* record) {
  if (!record) return;
  for (const auto& [id, saved] : record->currencies) {
    // The cast gives null both for an empty record and for one of another save type, and such
    // entries are skipped.
    const auto* typed = dynamic_cast<const VexmoorCurrencySaveModel*>(saved.get());
    if (!typed) continue;
    for (auto& [held, controller] : currencyControllers) {
      // A saved id without a controller is passed over, and a controller without a saved entry
      // keeps the amount Initialize gave it.
      if (held != id) continue;
      auto model = std::make_unique<VexmoorCurrencyModel>(typed->currencyType);
      model->amount = typed->amount;
      model->amountPending = typed->amountPending;
      model->accumulatedAmount = typed->accumulatedAmount;
      model->lifetimeAmount = typed->lifetimeAmount;
      // Replacing the model instead of calling AddAmount keeps a load from counting as income or
      // being sent to analytics.
      controller->ReplaceModel(std::move(model));
    }
  }
}

CurrenciesSystemPersistentData CurrenciesSystem::GeneratePersistentData() {
  CurrenciesSystemPersistentData record;
  for (auto& [id, controller] : currencyControllers) {
    auto saved = std::make_shared<VexmoorCurrencySaveModel>();
    // The values are copied, so later changes to the wallet do not alter a record already
    // generated. Gems are held outside this list and are not written here.
    saved->SetFromModel(controller->RawModel());
    record.currencies[id] = std::move(saved);
  }
  return record;
}

// ---- fly-to landings ----

ResourceEffectsCurrencyService::ResourceEffectsCurrencyService(engine::Injector& injector)
    : ResourceEffectsCurrencyService(injector.TryResolve<ICurrenciesSystem>(),
                                     injector.TryResolve<playerlevel::IPlayerLevelSystem>()) {}

void ResourceEffectsCurrencyService::AddCurrencyAmount(eResource resource, double amount, const std::string& itemType,
                                                       const std::string& itemId) {
  // Experience is not a wallet currency and is a 32-bit whole number, so it is range-checked and
  // rounded: 12.5 becomes 12. An amount out of range, or NaN, is dropped with an error.
  if (resource == eResource::PLAYER_LEVEL) {
    if (!(amount < 2147483647.5) || !(amount >= -2147483648.5)) {
      engine::Log::Error("#Currencies# Experience out of range is dropped: " + std::to_string(amount));
      return;
    }
    if (playerLevelSystem) playerLevelSystem->AddExperience(static_cast<int32_t>(std::nearbyint(amount)));
    return;
  }
  if (!currenciesSystem) return;
  // The enumeration name in lower case serves as the currency id, so MONEY looks up "money". When
  // the wallet has no such controller the amount is dropped without a message.
  if (IVexmoorCurrencyController* currency = currenciesSystem->GetCurrencyController(Lower(ResourceName(resource))))
    currency->AddAmount(amount, itemType, itemId, "");
}

// ---- installers ----

void CurrenciesDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<CurrenciesSystem, ICurrenciesSystem, zones::Secondary::ICurrenciesSystem>().To<CurrenciesSystem>();
  container.Bind<ICurrenciesPersistenceSystem>().To<CurrenciesPersistenceSystem>();
}

void CurrenciesServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IResourcesRepository>().To<VexmoorResourcesRepository>().WhenInjectedInto<CurrenciesSystem>();
  container.Bind<ICurrenciesControllerFactory>().To<CurrenciesControllerFactory>().WhenInjectedInto<CurrenciesSystem>();
  container.Bind<ICurrencyStatistic>().To<CurrencyStatistic>();
  container.Bind<VexmoorCurrenciesPersistenceService, ICurrencyPersistenceService<VexmoorCurrencySaveModel>>()
      .To<VexmoorCurrenciesPersistenceService>();
  container
      .Bind<VexmoorCurrenciesModelConversor, ICurrencyModelConversor<VexmoorCurrencyModel, VexmoorCurrencySaveModel>>()
      .To<VexmoorCurrenciesModelConversor>();
  container.Bind<VexmoorCurrenciesEventListener, ICurrencyEventListener, IPremiumCurrencyEventsListener>()
      .To<VexmoorCurrenciesEventListener>();
  container.Bind<IResourceEffectsCurrencyService>().To<ResourceEffectsCurrencyService>();
  // The port is a fallback: if the alerts interface already resolves, that binding is kept and no
  // second one is added.
  if (!container.TryResolve<Secondary::IZonesAlertsUseCases>())
    container.Bind<Secondary::IZonesAlertsUseCases>().To<ZoneAlertsPort>();
  // The gems bindings come through a hook that may be empty, hence the test before the call. They
  // are added after the wallet services bound above.
  if (gems::GemsBindings()) gems::GemsBindings()(container);
}

// Returns the first problem found as text, or an empty string when the record fits the game data.
std::string CheckCurrenciesRecord(const CurrenciesSystemPersistentData& record,
                                  const game::models::VexmoorGameStaticModel& game) {
  using namespace save;
  for (const auto& [id, saved] : record.currencies) {
    if (!game.resources.Find(id)) return NotInGameData("currency", id);
    if (!saved) continue;
    // Loading finds the controller by the key but builds the model from the inner currencyType. If
    // they differed, a controller held under one id would report its changes under another.
    if (saved->currencyType != id) return KeyMismatch("currency", id, saved->currencyType);
    // Only a held amount has a floor: nothing is spent past it.
    if (std::string problem = CheckNotNegative("the amount of " + id, saved->amount); !problem.empty()) return problem;
  }
  return {};
}

void CurrenciesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // The save subtypes are registered before the persistence section that stores currency records
  // is bound.
  RegisterCurrencyTypes();
  container.Install<CurrenciesDomainInstaller>();
  container.Install<CurrenciesServicesInstaller>();
  container.Install<gems::CurrenciesUseCasesInstaller>();
  using Persistence = ICurrenciesPersistenceSystem;
  save::BindPersistenceSection<CurrenciesSystemPersistentData, Persistence>(
      container, save::sections::kCurrencies, [](Persistence& p) { return p.GenerateDefaultPersistentData(); },
      [](Persistence& p) { return p.GeneratePersistentData(); },
      [](Persistence& p, const CurrenciesSystemPersistentData& record) {
        p.LoadPersistentData(&record);
        // The load is finished at this point, so an empty task is returned.
        return game::GameTaskPtr();
      },
      save::CheckAgainst(&CheckCurrenciesRecord));
}

}  // namespace currencies
}  // namespace zentaro::vexmoor::economy
