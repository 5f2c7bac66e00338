/*
 * Works out what was earned while the player was away and credits it at start-up.
 * TaskSimulateAway::DoStart looks for a save time and a finished tutorial, waits for the server
 * clock if need be, and Simulate then asks AwayService for the seconds away and a result.
 * AwayService leans on AwayTimeService for clock, save and limit and on AwaySimulatorService for
 * the numbers, which asks AwayService back for the capped time. The gem path and the menu's hide
 * share moneyCredited_, so whichever comes first pays the money and the other leaves it out.
 */
#include "server/economy/Away.h"

#include <algorithm>
#include <cmath>

#include "cases/cases/CasesSystem.h"
#include "economy/currencies/Currencies.h"
#include "economy/effects/Effects.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/root/GameInstallers.h"
#include "game/save/SaveService.h"
#include "kernel/KernelComponents.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/MoneyUtils.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "server/economy/Spins.h"
#include "server/time/ServerTimeController.h"
#include "zones/game/usecases/IncomeZonesUseCases.h"
#include "zones/game/usecases/Secondary.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::away {

namespace {
// The zones' view of the managers stands in until the managers bind the away port themselves.
class ZonesManagers final : public Secondary::IAwayManagers {
 public:
  explicit ZonesManagers(zones::Secondary::IManagersSystem* managers) : managers_(managers) {}
  float GetOfflineBonus() override {
    return managers_ ? managers_->GetUnlockedManagerBonusByType(zones::Secondary::eManagerType::OFFLINE) : 0.0f;
  }
  bool HasAllOfflineManagers() override { return false; }

 private:
  zones::Secondary::IManagersSystem* managers_;
};
}  // namespace

// ---- result ----

double AwaySimulationResult::MoneyBalance() const {
  // Never negative: 100 generated and 30 spent give 70, while 30 generated and 100 spent give 0.
  // _maxProfits is the largest double, so the min changes nothing but an infinite balance.
  return moneyGenerated_ > moneySpent_ ? std::min(moneyGenerated_ - moneySpent_, _maxProfits) : 0.0;
}

std::vector<std::string> AwaySimulationResult::DeltaKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : _deltas) keys.push_back(key);
  return keys;
}

// Uses find because operator[] would insert the key. An unknown key reads as 0, just like one
// whose deltas cancel out.
int AwaySimulationResult::GetAmountDelta(const std::string& key) const {
  auto it = _deltas.find(key);
  return it == _deltas.end() ? 0 : it->second;
}

// ---- time ----

AwayTimeService::AwayTimeService(engine::Injector& injector)
    : AwayTimeService(nullptr, injector.TryResolve<core::save::ISaveService>(), injector.TryResolve<game::AwaySettings>(),
                      injector.TryResolve<Secondary::IAwayManagers>()) {
  if (auto* clock = injector.TryResolve<core::networking::ServerTimeController>())
    _serverTime = [clock] { return clock->GetServerTimestamp(); };
  // A bound away port wins. Otherwise an adapter over the zones' managers is built, and
  // ownManagers_ keeps it alive while _managersSystem points at it.
  if (!_managersSystem) {
    ownManagers_ = std::make_unique<ZonesManagers>(injector.TryResolve<zones::Secondary::IManagersSystem>());
    _managersSystem = ownManagers_.get();
  }
}

// A missing save service and a missing model both give 0, and DoStart takes a start of 0 or less
// as nothing to simulate.
int64_t AwayTimeService::CalculateTimeAwayStartTime() {
  const core::save::GamePersistentModelBase* save = _saveService ? _saveService->PersistentModelBase() : nullptr;
  return save ? save->timestamp : 0;
}

int64_t AwayTimeService::CalculateTimeAwayLimit() {
  const game::AwaySettings defaults;
  const int64_t base = (_awaySettings ? *_awaySettings : defaults).baseTimeAwayLimit;
  const float bonus = _managersSystem ? _managersSystem->GetOfflineBonus() : 0.0f;
  // The bonus is floored to whole hours before it becomes seconds: 2.7 adds 2 * 3600 = 7200 s and
  // 0.9 adds nothing. A negative sum is possible here and is raised to 0 in
  // CalculateLimitedTimeAway.
  return base + static_cast<int64_t>(std::floor(bonus)) * SECONDS_IN_HOUR;
}

// ---- service ----

AwayService::AwayService(engine::Injector& injector)
    : AwayService(injector.TryResolve<IAwayTimeService>(), injector.TryResolve<IAwaySimulatorService>()) {}

int AwayService::CalculateRealTimeAway() {
  if (!timeService) return 0;
  // A start of 0 would count the whole server timestamp as time away, so a caller must rule out a
  // missing save first, as DoStart does. The difference stays in 64 bits until it is clamped, so
  // the cast cannot overflow.
  const int64_t away = timeService->GetCurrentTime() - timeService->CalculateTimeAwayStartTime();
  // A save stamped later than the server's time now is no time away, never a negative one.
  return static_cast<int>(std::clamp<int64_t>(away, 0, INT32_MAX));
}

int AwayService::CalculateLimitedTimeAway() {
  // With a limit of 7200 s, 10000 s away gives 7200 and 3000 s away gives 3000.
  return static_cast<int>(std::min<int64_t>(CalculateRealTimeAway(), std::max<int64_t>(CalculateTimeAwayLimit(), 0)));
}

std::unique_ptr<AwaySimulationResult> AwayService::SimulateGame(int seconds) {
  // A missing simulator yields an all-zero result rather than null, because
  // TaskSimulateAway::Simulate dereferences the pointer without a check.
  return simulationService ? simulationService->SimulateGame(seconds) : std::make_unique<AwaySimulationResult>(0, 0, 0);
}

// ---- simulation ----

AwaySimulatorService::AwaySimulatorService(engine::Injector& injector)
    : AwaySimulatorService({}, injector.TryResolve<game::AwaySettings>(), nullptr) {
  // Kept for Away(): building AwayService resolves this simulator, so resolving IAwayService here
  // would go round in a circle.
  injector_ = injector;
  // A collaborator that is not found leaves its function empty, and SimulateGame then skips that
  // step or counts it as 0.
  if (auto* zones = injector.TryResolve<zones::usecases::AwayZonesUseCases>())
    c_.simulateZones = [zones](int seconds) { zones->SimulateZones(seconds); };
  if (auto* income = injector.TryResolve<zones::usecases::IncomeZonesUseCases>())
    c_.bestLabCoefficient = [income] { return income->GetBestLabCoefficient(); };
  if (auto* cases = injector.TryResolve<cases::cases::ICasesSystem>())
    c_.experiencePerHour = [cases] {
      const auto* current = cases->CurrentCase();
      return current ? current->Model().ExperiencePerHour() : 0;
    };
  c_.spins = injector.TryResolve<spins::ISpinsSystem>();
}

IAwayService* AwaySimulatorService::Away() {
  // Tried again on each call until it succeeds, then the pointer is cached.
  if (!_awayService && injector_) _awayService = injector_->TryResolve<IAwayService>();
  return _awayService;
}

// Zones and spins advance by the full seconds, while money and experience are paid for the capped
// time. That capped time comes from the away service's own reading of clock and save, not from the
// argument, so without that service nothing is earned although zones and spins still move on.
std::unique_ptr<AwaySimulationResult> AwaySimulatorService::SimulateGame(int seconds) {
  seconds = std::max(seconds, 0);
  IAwayService* away = Away();
  const int limited = away ? away->CalculateLimitedTimeAway() : 0;
  if (c_.simulateZones) c_.simulateZones(seconds);
  if (c_.spins) c_.spins->Tick(static_cast<float>(seconds));
  // Read after the zones have advanced, so anything that step changes in the coefficient counts
  // here, and for the whole capped time.
  const double coefficient = c_.bestLabCoefficient ? c_.bestLabCoefficient() : 0;
  const game::AwaySettings defaults;
  const game::AwaySettings& settings = _awaySettings ? *_awaySettings : defaults;
  const double money = coefficient * static_cast<double>(limited) * static_cast<double>(settings.simulationMultiplier);
  const float perHour = static_cast<float>(c_.experiencePerHour ? c_.experiencePerHour() : 0);
  // SECONDS_IN_HOUR is a float here, so part hours count: 5400 s is 1.5 h, which at 25 per hour
  // makes 37.5, floored to 37.
  const int experience = static_cast<int>(std::floor(static_cast<float>(limited) / SECONDS_IN_HOUR * perHour));
  auto result = std::make_unique<AwaySimulationResult>(seconds, limited, experience);
  result->MoneyGenerated(money);
  result->MoneySpent(0);
  return result;
}

// ---- the menu's model ----

std::string WelcomeBackMenuModel::GetIncomeFormated() const {
  return core::MoneyUtils::ToReadableMoney(MoneyToObtain(), core::MoneyUtils::FORMAT::A, true);
}

std::string WelcomeBackMenuModel::GetTimeOfflineFormated() const {
  return core::IntExtensions::ToShortReadableTime(_awayResult->GameTimeElapsed());
}

// Compares the uncapped time, so reaching the limit exactly already gives false, as does a missing
// away service.
bool WelcomeBackMenuModel::IsBelowMaxTime() const {
  return _awayService && _awayResult->GameTimeElapsed() < _awayService->CalculateTimeAwayLimit();
}

std::string WelcomeBackMenuModel::GetMaxTimeFormatted() const {
  const int64_t limit = _awayService ? _awayService->CalculateTimeAwayLimit() : 0;
  return core::IntExtensions::ToShortReadableTime(static_cast<int>(std::min<int64_t>(limit, INT32_MAX))) + " " +
         core::Texts::Get("UI_MAX", "UI");
}

// ---- the task ----

void TaskSimulateAway::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _container = injector;
  _awaySettings = injector.TryResolve<game::AwaySettings>();
  _uiSystem = injector.TryResolve<Secondary::IWelcomeBackMenu>();
  _awayService = injector.TryResolve<IAwayService>();
  _currenciesSystem = injector.TryResolve<zones::Secondary::ICurrenciesSystem>();
  // A function set beforehand is kept. The one made here asks the wallet at each use instead of
  // holding on to a controller.
  if (!gemsController)
    if (auto* wallet = injector.TryResolve<economy::currencies::ICurrenciesSystem>())
      gemsController = [wallet] { return wallet->GemsController(); };
  _resourcesEffectsService = injector.TryResolve<economy::effects::IResourcesEffectsService>();
  _tutorialProgressService = injector.TryResolve<Secondary::ITutorialProgressService>();
  saveService_ = injector.TryResolve<core::save::ISaveService>();
  if (!clockIsSet)
    if (auto* clock = injector.TryResolve<core::networking::ServerTimeController>())
      clockIsSet = [clock] { return clock->ServerReferenceTime() != 0; };
  if (!realSeconds) realSeconds = [this] { return GetTime().RealTimeSinceStart(); };
}

void TaskSimulateAway::DoStart() {
  // A second start must not see the last run's state: a flag left true would hold back the new
  // money.
  moneyCredited_ = false;
  _menuModel.reset();
  const int64_t start = _awayService ? _awayService->CalculateTimeAwayStartTime() : 0;
  // Without a tutorials module no tutorial stands in the way.
  const bool tutorialDone = !_tutorialProgressService || _tutorialProgressService->IsCompleted(TUTORIAL_NEEDED);
  // Past this check _awayService is known to be set, and Simulate relies on that.
  if (start <= 0 || !tutorialDone || !_awayService) {
    Complete();
    return;
  }
  // The time away is read on the server's clock, which the login sets.
  if (clockIsSet && !clockIsSet()) {
    waitingForClock_ = true;
    waitStarted_ = realSeconds ? realSeconds() : 0;
    return;
  }
  Simulate();
}

void TaskSimulateAway::Update(float deltaTime) {
  Task::Update(deltaTime);
  if (!waitingForClock_) return;
  // A wait begun at 3.0 s times out at 18.0 s. Without realSeconds there is no timeout, and the
  // clock alone ends the wait.
  const bool timedOut = realSeconds && realSeconds() - waitStarted_ >= kClockWaitSeconds;
  if (!clockIsSet() && !timedOut) return;
  if (timedOut) engine::Log::Warning("#Away# The server clock is not set; the time away is read on the local clock");
  // Lowered before simulating, so a later Update cannot credit a second time.
  waitingForClock_ = false;
  Simulate();
}

void TaskSimulateAway::Simulate() {
  const int seconds = _awayService->CalculateRealTimeAway();
  auto result = _awayService->SimulateGame(seconds);
  const game::AwaySettings defaults;
  const game::AwaySettings& settings = _awaySettings ? *_awaySettings : defaults;
  engine::Log::Info("#Away# " + std::to_string(seconds) + " s away (" + std::to_string(result->LimitedGameTimeElapsed()) +
                    " s count): money " + core::MoneyUtils::ToReadableMoney(result->MoneyBalance(), core::MoneyUtils::FORMAT::A, true) +
                    ", experience " + std::to_string(result->ExperienceGenerated()));
  // The threshold is held against the full time away, not the capped one.
  if (static_cast<float>(seconds) >= settings.minSecondsToSimulateOffline) {
    double triplePrice = 0;
    if (_container)
      if (auto* model = _container->TryResolve<game::models::IVexmoorGameStaticModel>())
        if (const auto* config = model->GetVexmoorConfiguration()) triplePrice = config->incomeMultiplyCost;
    // The settings reference may point to the local defaults, which end with this call, so the
    // model takes its own copy. The result moves into the model and is null from here on, which is
    // why it is logged earlier.
    _menuModel = std::make_unique<WelcomeBackMenuModel>(_awayService,
                                                        _container ? _container->TryResolve<Secondary::IAwayManagers>() : nullptr,
                                                        settings, std::move(result), triplePrice);
    _menuModel->onTripled = [this] { CreditTripledMoney(); };
    if (_uiSystem) {
      _uiSystem->Show(*_menuModel, [this] { OnMenuHidden(); });
    } else {
      // No menu to show it in: credited as the menu's continue would.
      OnMenuHidden();
    }
    // The task is left open on purpose of the menu: OnMenuHidden completes it.
    return;
  }
  if (auto* money = _currenciesSystem ? _currenciesSystem->MoneyController() : nullptr)
    money->AddAmount(result->MoneyBalance(), game::VexmoorCurrenciesConstants::AWAY_ITEM_TYPE,
                     game::VexmoorCurrenciesConstants::AWAY_ITEM_TYPE, "");
  engine::Log::Info("#Away# Credited the money at once");
  Complete();
}

// Calls done(false) at once when there is no model, no gems controller or the money is already
// credited; otherwise the answer to the spend decides. On success OnTripleIncome multiplies the
// money and fires onTripled, CreditTripledMoney credits it, and done(true) comes last.
void TaskSimulateAway::TripleIncomeForGems(std::function<void(bool)> done) {
  auto* gems = gemsController ? gemsController() : nullptr;
  if (!_menuModel || !gems || moneyCredited_) {
    if (done) done(false);
    return;
  }
  // The cast drops a fraction of the price: 49.9 would cost 49 gems. The callback holds this, so
  // the task must still exist when the spend is answered.
  gems->SpendPremiumCurrency(
      static_cast<int>(_menuModel->GetTriplePrice()),
      [this, done] {
        // The model may be gone by the time the answer comes, because a new DoStart resets it.
        if (!_menuModel) {
          if (done) done(false);
          return;
        }
        _menuModel->OnTripleIncome();
        if (done) done(true);
      },
      [done] {
        if (done) done(false);
      });
}

void TaskSimulateAway::CreditTripledMoney() {
  if (!_menuModel || moneyCredited_) return;
  // The gems are gone on the server: the money must not wait for the menu nor for the game
  // to be playing (whose saves are skipped until then).
  if (auto* money = _currenciesSystem ? _currenciesSystem->MoneyController() : nullptr)
    money->AddAmount(_menuModel->MoneyToObtain(), game::VexmoorCurrenciesConstants::AWAY_ITEM_TYPE,
                     game::VexmoorCurrenciesConstants::AWAY_ITEM_TYPE, "");
  moneyCredited_ = true;
  // Comes after AddAmount so that the save can include the new money.
  if (saveService_) saveService_->ForceSaveInRemote(nullptr);
}

void TaskSimulateAway::OnMenuHidden() {
  if (!_menuModel) return;
  const engine::Vector2 origin{0, 0};
  const std::string reason = game::VexmoorCurrenciesConstants::AWAY_ITEM_TYPE;
  // Still false unless the gems path has paid, so a plain continue or a watched video is paid
  // here, with whatever MoneyToObtain returns by now.
  if (!moneyCredited_) {
    const double money = _menuModel->MoneyToObtain();
    if (_resourcesEffectsService) {
      _resourcesEffectsService->AddCurrencyAnimatedFromUiPoint(economy::eResource::MONEY, money, origin, reason);
    } else if (auto* controller = _currenciesSystem ? _currenciesSystem->MoneyController() : nullptr) {
      controller->AddAmount(money, reason, reason, "");
    }
    moneyCredited_ = true;
  }
  // The experience has no flag of its own, so it counts on this method running once per menu.
  if (_resourcesEffectsService)
    _resourcesEffectsService->AddCurrencyAnimatedFromUiPoint(economy::eResource::PLAYER_LEVEL,
                                                             _menuModel->ExperienceToObtain(), origin, reason);
  engine::Log::Info("#Away# Credited the welcome-back money and experience");
  Complete();
}

// ---- installers ----

void AwayDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IAwayService>().To<AwayService>();
}

void AwayServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IAwayTimeService>().To<AwayTimeService>();
  container.Bind<IAwaySimulatorService>().To<AwaySimulatorService>();
}

// Installing this one module binds the away service, the time service and the simulator.
void AwayModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<AwayDomainInstaller>();
  container.Install<AwayServicesInstaller>();
  container.Install<AwayUseCasesInstaller>();
}

void RegisterAway(engine::ComponentRegistry& registry) {
  game::ModuleInstallers::Global().Register("AwayModuleInstaller", [] { return std::make_unique<AwayModuleInstaller>(); });
  core::RegisterTask<TaskSimulateAway>(registry, "TaskSimulateAway");
}

}  // namespace zentaro::vexmoor::away
