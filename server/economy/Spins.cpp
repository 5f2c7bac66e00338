/*
 * Keeps a table of prize spins by id, counts down the time until each can be used again, and
 * claims one through a launcher. Static records become definitions in the repository, and the
 * factory turns each definition into a controller that holds the changing state. A claim goes out
 * through the launcher, and its reply updates the controller, hands the prizes on and tells the
 * events emitter. Initialize has to fill the table before saved times are loaded, because loading
 * only changes spins already in it. The installers at the end bind these parts and attach the
 * saved record with its check.
 */
#include "server/economy/Spins.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "game/analytics/AnalyticsUtils.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/root/GameInstallers.h"
#include "game/save/PersistenceSections.h"
#include "game/save/RecordChecks.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/data/static/GameStaticModel.h"
#include "platform/log/Log.h"
#include "server/economy/GachaSpinSystem.h"
#include "server/economy/Gachas.h"
#include "server/time/ServerTimeController.h"

namespace zentaro::vexmoor::spins {

// ---- services ----

SpinStaticModelRepository::SpinStaticModelRepository(engine::Injector& injector)
    : SpinStaticModelRepository(injector.TryResolve<core::data::IGameStaticModel>(),
                                injector.TryResolve<game::models::IVexmoorGameStaticModel>()) {}

// Wraps the record in a new object that the caller owns; null when there is no game model or the
// id has no record.
std::unique_ptr<ISpinStaticModel> SpinStaticModelRepository::GetGachaModel(const std::string& id) {
  const auto* record = model_ ? model_->GetSpinStaticModel(id) : nullptr;
  return record ? std::make_unique<SpinStaticModel>(*record) : nullptr;
}

// The core model supplies the list of ids and the game model their records, so both are needed. An
// id without a record is skipped, and the order of the list is kept.
std::vector<std::shared_ptr<ISpinStaticModel>> SpinStaticModelRepository::GetAllStaticModels() {
  std::vector<std::shared_ptr<ISpinStaticModel>> all;
  if (!core_ || !model_) return all;
  for (const std::string& id : core_->GachaSpins())
    if (const auto* record = model_->GetSpinStaticModel(id)) all.push_back(std::make_shared<SpinStaticModel>(*record));
  return all;
}

SpinControllerFactory::SpinControllerFactory(engine::Injector& injector)
    : SpinControllerFactory(injector.TryResolve<ISpinsEventsEmitter>(), injector.TryResolve<INextDayTimeLeftService>()) {}

// Picks the controller class from the definition's type text. A null definition or an unknown type
// gives null, and Initialize then leaves that spin out of the table.
std::unique_ptr<SpinController> SpinControllerFactory::CreateSpinController(std::shared_ptr<ISpinStaticModel> definition) {
  if (!definition) return nullptr;
  // Read before the definition is moved into the model on the next line; afterwards the pointer is
  // empty.
  const std::string type = definition->ControllerType();
  auto model = std::make_unique<SpinModel>(std::move(definition));
  std::unique_ptr<SpinController> controller;
  if (type == "periodic") {
    controller = std::make_unique<PeriodicSpinController>(std::move(model));
  } else if (type == "alwaysAvailable") {
    controller = std::make_unique<AlwaysAvailableSpinController>(std::move(model));
  } else if (type == "daily") {
    controller = std::make_unique<DailySpinController>(std::move(model), nextDay_);
  } else {
    engine::Log::Error("#Spins# Didnt find controller for type " + type);
    return nullptr;
  }
  controller->SetEventsEmitter(emitter_);
  return controller;
}

SpinPrizesService::SpinPrizesService(engine::Injector& injector)
    : SpinPrizesService(injector.TryResolve<gachas::IVexmoorGachasSystem>()) {}

void SpinPrizesService::ProcessPrizes(const std::vector<GachaPrizesModel>& prizes) {
  if (gachas_) gachas_->ProcessGachaPrizes(prizes);
}

void SpinsAnalytics::SendSpinClaimed(const std::string& spinId) {
  if (analytics_) analytics_->SendEvent(analytics::usecases::AnalyticsUtils::CreateDefaultDesignEvent("SPIN_" + spinId));
}

// The UI listener is not resolved here but at the first availability event, so it may be bound
// after this emitter is built.
SpinsEventsEmitter::SpinsEventsEmitter(engine::Injector& injector)
    : injector_(injector), ui_(nullptr), analytics_(injector.TryResolve<core::analytics::IAnalyticsProvider>()) {}

void SpinsEventsEmitter::OnSpinBecomeAvailable(ISpinController& spin) {
  // While no listener has been found the lookup is repeated on each event; once found it is kept.
  if (!ui_ && injector_) ui_ = injector_->TryResolve<Secondary::IUIEventsListener>();
  const std::string& id = spin.Model().StaticModel().Id();
  engine::Log::Info("#Spins# " + id + " is available");
  if (ui_) ui_->OnSpinBecomeAvailable(id);
}

void SpinsEventsEmitter::OnSpinClaimed(ISpinController& spin) { analytics_.SendSpinClaimed(spin.Model().StaticModel().Id()); }

NextDayTimeLeftService::NextDayTimeLeftService(engine::Injector& injector) {
  if (auto* clock = injector.TryResolve<core::networking::ServerTimeController>())
    serverTime_ = [clock] { return clock->GetServerTimestamp(); };
}

// Seconds to the next multiple of 86400 on the server clock. At 90000 the day began at 86400, so
// 82800 remain; exactly on a boundary the answer is a full 86400, never 0. With no clock the time
// counts as 0, which also gives 86400.
float NextDayTimeLeftService::GetTimeLeftForNextDay() {
  constexpr int64_t kDay = 86400;
  const int64_t now = serverTime_ ? serverTime_() : 0;
  // Integer division rounds toward zero, so negative times are shifted first to round down: -1
  // gives day -1, a start of -86400 and 1 second left.
  const int64_t dayStart = (now >= 0 ? now / kDay : (now - kDay + 1) / kDay) * kDay;
  return static_cast<float>(dayStart + kDay - now);
}

void GachaSpinLauncher::LaunchSpin(const std::string& spinId, const std::string& variant,
                                   std::function<void(const std::vector<GachaPrizesModel>&)> onSuccess,
                                   std::function<void(int32_t)> onError) {
  // With no spin system the error callback runs before this call returns, so callers must be ready
  // for it at once.
  if (!system_) {
    if (onError) onError(2);
    return;
  }
  system_->LaunchSpin(spinId, variant, std::move(onSuccess), std::move(onError));
}

// ---- the system ----

SpinsSystem::SpinsSystem(engine::Injector& injector)
    : SpinsSystem(nullptr, injector.TryResolve<ISpinStaticModelRepository>(), injector.TryResolve<ISpinControllerFactory>(),
                  injector.TryResolve<ISpinPrizesService>(), injector.TryResolve<gachas::IVariantService>(),
                  injector.TryResolve<ISpinsEventsEmitter>()) {
  // The delegated constructor was given a null launcher. This object owns the one made here, and
  // the raw pointer below only refers to it.
  ownLauncher_ = std::make_unique<GachaSpinLauncher>(injector.TryResolve<core::GachaSpinSystem>());
  _gachaSpinSystem = ownLauncher_.get();
}

SpinsSystem::~SpinsSystem() = default;

// Rebuilds the table from the static data, dropping the old controllers and their remaining times.
void SpinsSystem::Initialize() {
  _spins.clear();
  if (!_spinStaticModelRepository || !_spinControllerFactory) return;
  for (auto& definition : _spinStaticModelRepository->GetAllStaticModels()) {
    // Copied out first, because the definition is moved into the factory call.
    const std::string id = definition->Id();
    auto controller = _spinControllerFactory->CreateSpinController(std::move(definition));
    // When an id is listed twice the first controller stays.
    if (controller && !_spins.contains(id)) _spins.emplace(id, std::move(controller));
  }
  engine::Log::Info("#Spins# " + std::to_string(_spins.size()) + " spins");
}

void SpinsSystem::Dispose() {
  _spins.clear();
  // A new token expires the weak pointer held by a claim still waiting, so its reply no longer
  // looks in the table. Initialize keeps the token, so after a rebuild the reply finds the new
  // controller.
  generation_ = std::make_shared<int>(0);
}

void SpinsSystem::Tick(float deltaTime) {
  for (auto& [id, spin] : _spins) {
    SpinModel& model = spin->GameModel();
    if (model.timeLeftForAvailability <= 0) continue;
    model.timeLeftForAvailability -= deltaTime;
    if (model.timeLeftForAvailability <= 0 && _eventsEmitter) _eventsEmitter->OnSpinBecomeAvailable(*spin);
  }
}

// The table keeps ownership: the pointer is good only until Initialize or Dispose clears it.
ISpinController* SpinsSystem::GetSpin(const std::string& spinId) {
  auto it = _spins.find(spinId);
  return it == _spins.end() ? nullptr : it->second.get();
}

// An unknown id, a spin with time left or a missing launcher calls the fail callback before
// returning. A time of exactly zero or below counts as available.
void SpinsSystem::ClaimSpin(const std::string& spinId, OnClaimed successCallback, std::function<void()> failCallback) {
  SpinController* spin = nullptr;
  if (auto it = _spins.find(spinId); it != _spins.end()) spin = it->second.get();
  if (!spin) {
    engine::Log::Error("#Spins# Spin with id " + spinId + " doesn't exist");
    if (failCallback) failCallback();
    return;
  }
  if (spin->GameModel().timeLeftForAvailability > 0) {
    engine::Log::Error("#Spins# Tried to spin non available spin " + spinId);
    if (failCallback) failCallback();
    return;
  }
  const std::string variant = _variantService ? _variantService->GetVariant() : "1";
  if (!_gachaSpinSystem) {
    if (failCallback) failCallback();
    return;
  }
  // The table may be rebuilt while the call runs: the reply finds its spin again by id.
  std::weak_ptr<int> generation = generation_;
  _gachaSpinSystem->LaunchSpin(
      spinId, variant,
      [this, generation, spinId, successCallback](const std::vector<GachaPrizesModel>& prizes) {
        SpinController* claimed = nullptr;
        if (!generation.expired())
          if (auto it = _spins.find(spinId); it != _spins.end()) claimed = it->second.get();
        // Done only once the launch has succeeded, so a failed one leaves the remaining time
        // alone. It also comes before the log line, which prints the time left after the claim.
        if (claimed) claimed->ClaimSpin();
        if (_spinPrizesService) _spinPrizesService->ProcessPrizes(prizes);
        if (claimed)
          engine::Log::Info("#Spins# " + spinId + " claimed: " + std::to_string(prizes.size()) +
                            " prizes; available again in " +
                            std::to_string(static_cast<int64_t>(claimed->GameModel().timeLeftForAvailability)) + " s");
        if (successCallback) successCallback(prizes);
        if (claimed && _eventsEmitter) _eventsEmitter->OnSpinClaimed(*claimed);
      },
      [spinId, failCallback](int32_t errorCode) {
        // The error code goes no further than this log; the fail callback takes no argument.
        engine::Log::Warning("#Spins# " + spinId + " was not launched: error " + std::to_string(errorCode));
        if (failCallback) failCallback();
      });
}

SpinsSystemPersistentData SpinsSystem::GeneratePersistenData() {
  SpinsSystemPersistentData data;
  for (const auto& [id, spin] : _spins) data.spins[id] = spin->GameModel().GeneratePersistentData();
  return data;
}

// Saved ids not in the table are ignored, and spins absent from the record keep the time they
// have. Restoring a time of zero or less sends no availability event, since Tick passes over such
// spins.
void SpinsSystem::LoadPersistentData(const SpinsSystemPersistentData* data) {
  if (!data) return;
  for (const auto& [id, saved] : data->spins)
    if (auto it = _spins.find(id); it != _spins.end()) it->second->GameModel().timeLeftForAvailability = saved.timeLeft;
}

// ---- installers ----

void SpinsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ISpinsSystem>().To<SpinsSystem>();
  container.Bind<ISpinsPersistenceSystem>().To<SpinsSystemPersistenceSystem>();
  container.Bind<ISpinControllerFactory>().To<SpinControllerFactory>();
}

void SpinsServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ISpinStaticModelRepository>().To<SpinStaticModelRepository>();
  container.Bind<INextDayTimeLeftService>().To<NextDayTimeLeftService>();
  container.Bind<ISpinPrizesService>().To<SpinPrizesService>();
  // The variant is the prize draws' (GachasModuleInstaller binds it).
  container.Bind<ISpinsEventsEmitter>().To<SpinsEventsEmitter>();
}

// Returns the text of the first problem found, or an empty string when the record is acceptable.
std::string CheckSpinsRecord(const SpinsSystemPersistentData& record, const game::models::IVexmoorGameStaticModel& game) {
  using namespace save;
  for (const auto& [id, spin] : record.spins) {
    if (!game.GetSpinStaticModel(id)) return NotInGameData("spin", id);
    // An empty inner id is accepted; one that is filled in must equal its key.
    if (!spin.Id.empty() && spin.Id != id) return KeyMismatch("spin", id, spin.Id);
    // Below zero is a spin available for that long, as the tick leaves it.
    if (!std::isfinite(spin.timeLeft)) return fmt::format("the time left of spin {} is {}", id, spin.timeLeft);
  }
  return {};
}

void SpinsInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<SpinsDomainInstaller>();
  container.Install<SpinsServicesInstaller>();
  container.Install<SpinsUseCasesInstaller>();
  using Persistence = ISpinsPersistenceSystem;
  // Ties the section to the persistence interface with functions for the default record, saving
  // and loading, plus the check against the game data.
  save::BindPersistenceSection<SpinsSystemPersistentData, Persistence>(
      container, save::sections::kSpins, [](Persistence& p) { return p.GenerateDefaultPersistentData(); },
      [](Persistence& p) { return p.GeneratePersistentData(); },
      [](Persistence& p, const SpinsSystemPersistentData& record) {
        // Loading is finished when this call returns, so an empty task pointer is handed back.
        p.LoadPersistentData(record);
        return game::GameTaskPtr();
      },
      save::CheckAgainst(&CheckSpinsRecord));
}

// Stores factories under text names; an installer object is made each time its factory is called,
// not here.
void RegisterSpinsInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  registry.Register("SpinsInstaller", [] { return std::make_unique<SpinsInstaller>(); });
  struct GameSpinsServiceInstaller final : engine::IInstaller {
    void InstallBindings(engine::DiContainer& container) override {
      container.Bind<game::IGameSpinsService>().To<GameSpinsService>();
    }
  };
  registry.Register("GameSpinsService", [] { return std::make_unique<GameSpinsServiceInstaller>(); });
}

}  // namespace zentaro::vexmoor::spins
