/*
 * Declares the spin feature from saved records to installers. Definitions come from a repository,
 * a factory wraps each one in a controller, and the system owns the controllers and drives them
 * through Tick and ClaimSpin. The state they share is one number per spin, the seconds left to
 * wait: a spin is available once it is 0 or below, and a claim sets it anew by the rule of the
 * controller's type. Launching goes through a port that answers by callback, so a claim may finish
 * long after the call that started it.
 */
#pragma once
// Spins: prize draws the player starts from the shop. Periodic spins come back after their
// minutes, daily ones at the next midnight UTC, always-available ones never wait. Waiting times
// count down by the frame time (and by the time away), never by re-reading the clock; the server
// draws the prizes and keeps its own record of when a timed spin may be launched again.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/models/VexmoorGameRecords.h"
#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"
#include "kernel/data/records/GachaPrizesModel.h"
#include "kernel/json/JsonInstances.h"
#include "server/economy/SpinsSecondary.h"

namespace zentaro::core {
// Only pointers to these types are stored or passed here, so forward declarations are enough. A
// source file that calls into them must include their headers.
class GachaSpinSystem;
}
namespace zentaro::core::analytics {
class IAnalyticsProvider;
}
namespace zentaro::core::networking {
class ServerTimeController;
}
namespace zentaro::core::data {
class IGameStaticModel;
}
namespace zentaro::vexmoor::game::models {
class IVexmoorGameStaticModel;
}
namespace zentaro::vexmoor::gachas {
class IVexmoorGachasSystem;
class IVariantService;
}  // namespace zentaro::vexmoor::gachas

namespace zentaro::vexmoor::spins {

using core::GachaPrizesModel;

// ---- records ----

struct SpinPersistentData {
  std::string Id;
  // Seconds still to wait, not a date. The saved number doesn't shrink while the game is closed,
  // so the time away has to be taken off separately.
  float timeLeft = 0;
  template <class M>
  static void Describe(M& m) {
    // The quoted names are what the JSON reader and writer match on. The members can be renamed
    // freely, but changing a string cuts the record off from data saved under the old one.
    m.Field("Id", &SpinPersistentData::Id);
    m.Field("timeLeft", &SpinPersistentData::timeLeft);
  }
};

struct SpinsSystemPersistentData {
  std::map<std::string, SpinPersistentData> spins;
  template <class M>
  static void Describe(M& m) {
    m.Field("spins", &SpinsSystemPersistentData::spins);
  }
};

// ---- definitions ----

class ISpinStaticModel {
 public:
  virtual ~ISpinStaticModel() = default;
  virtual int Gems() const = 0;
  virtual const std::string& Id() const = 0;
  virtual const std::string& ControllerType() const = 0;
  virtual float AvailableEverySeconds() const = 0;
  virtual const std::vector<std::string>& TokenType() const = 0;
  virtual const std::vector<int32_t>& MinTokenQuantity() const = 0;
  virtual const std::vector<int32_t>& MaxTokenQuantity() const = 0;
  virtual const std::vector<int32_t>& MinTokenAmount() const = 0;
  virtual const std::vector<int32_t>& MaxTokenAmount() const = 0;
  virtual const std::string& IconName() const = 0;
  virtual const std::string& LocalizationKey() const = 0;
};

// Keeps a copy of its record: the game data may be refreshed while the spin lives.
class SpinStaticModel final : public ISpinStaticModel {
 public:
  // Taken by value and moved, so a temporary costs no extra copy. The references returned below
  // point into this record and are valid only while this object lives.
  explicit SpinStaticModel(game::models::GameVexmoorSpinStaticModel record) : record_(std::move(record)) {}
  int Gems() const override { return record_.amount; }
  const std::string& Id() const override { return record_.id; }
  const std::string& ControllerType() const override { return record_.controllerType; }
  // A record of 30 minutes gives 1800 seconds. The cast comes first, so the product is computed in
  // float and a large minute count cannot overflow an integer.
  float AvailableEverySeconds() const override { return static_cast<float>(record_.free_every_minutes) * 60.0f; }
  const std::vector<std::string>& TokenType() const override { return record_.tokenType; }
  const std::vector<int32_t>& MinTokenQuantity() const override { return record_.minTokenQuantity; }
  const std::vector<int32_t>& MaxTokenQuantity() const override { return record_.maxTokenQuantity; }
  const std::vector<int32_t>& MinTokenAmount() const override { return record_.minTokenAmount; }
  const std::vector<int32_t>& MaxTokenAmount() const override { return record_.maxTokenAmount; }
  const std::string& IconName() const override { return record_.iconName; }
  const std::string& LocalizationKey() const override { return record_.localizationKey; }

 private:
  game::models::GameVexmoorSpinStaticModel record_;
};

class ISpinStaticModelRepository {
 public:
  virtual ~ISpinStaticModelRepository() = default;
  // The caller becomes the sole owner of the result. GetAllStaticModels returns shared pointers
  // instead, the form in which SpinModel and the controller factory take a definition.
  virtual std::unique_ptr<ISpinStaticModel> GetGachaModel(const std::string& id) = 0;
  virtual std::vector<std::shared_ptr<ISpinStaticModel>> GetAllStaticModels() = 0;
};

class SpinStaticModelRepository final : public ISpinStaticModelRepository {
 public:
  SpinStaticModelRepository(core::data::IGameStaticModel* core, game::models::IVexmoorGameStaticModel* model)
      : core_(core), model_(model) {}
  explicit SpinStaticModelRepository(engine::Injector& injector);
  std::unique_ptr<ISpinStaticModel> GetGachaModel(const std::string& id) override;
  // In the "spins" section's order.
  std::vector<std::shared_ptr<ISpinStaticModel>> GetAllStaticModels() override;

 private:
  // Both pointers are borrowed: the repository deletes neither, so the two models must outlive it.
  core::data::IGameStaticModel* core_;
  game::models::IVexmoorGameStaticModel* model_;
};

// ---- the spin ----

class ISpinModel {
 public:
  virtual ~ISpinModel() = default;
  virtual float TimeLeftForAvailability() const = 0;
  virtual const ISpinStaticModel& StaticModel() const = 0;
};

// Joins a shared, unchanging definition with the one value that changes, the remaining wait.
class SpinModel final : public ISpinModel {
 public:
  explicit SpinModel(std::shared_ptr<ISpinStaticModel> definition) : definition_(std::move(definition)) {}
  float TimeLeftForAvailability() const override { return timeLeftForAvailability; }
  // Dereferenced without a check, as in GeneratePersistentData, so a SpinModel must be built with
  // a non-null definition.
  const ISpinStaticModel& StaticModel() const override { return *definition_; }
  // Filled by position: the id first, then the seconds. The order of the fields in
  // SpinPersistentData therefore matters here.
  SpinPersistentData GeneratePersistentData() const { return {definition_->Id(), timeLeftForAvailability}; }
  // Reads only the time and ignores data.Id, so the caller must already have matched the record to
  // this spin.
  void LoadPersistentData(const SpinPersistentData& data) { timeLeftForAvailability = data.timeLeft; }
  void SetTimeLeft(float seconds) { timeLeftForAvailability = seconds; }
  // Does not stop at zero. With 0.5 seconds left, a frame of 0.75 leaves -0.25, which IsAvailable
  // still counts as available.
  void DecreaseTime(float deltaTime) { timeLeftForAvailability -= deltaTime; }

  float timeLeftForAvailability = 0;  // may be 0 or below for an available spin

 private:
  std::shared_ptr<ISpinStaticModel> definition_;
};

class ISpinController {
 public:
  virtual ~ISpinController() = default;
  virtual ISpinModel& Model() = 0;
  virtual bool IsAvailable() const = 0;
};

// Declared early because SpinController stores a pointer to it, while the interface itself refers
// to ISpinController and follows further down.
class ISpinsEventsEmitter;

// Holds what the kinds of spin have in common. Subclasses differ only in ClaimSpin, which decides
// the next wait; counting down and testing availability are the same for all of them.
class SpinController : public ISpinController {
 public:
  explicit SpinController(std::unique_ptr<SpinModel> model) : _model(std::move(model)) {}
  // The constructor takes only the model, so the emitter stays null until this is called. It is
  // borrowed and must outlive the controller.
  void SetEventsEmitter(ISpinsEventsEmitter* emitter) { _eventsEmitter = emitter; }
  ISpinModel& Model() override { return *_model; }
  SpinModel& GameModel() { return *_model; }
  // Worked out from the counter at each call, so there is no separate flag to keep in step. A new
  // model starts at 0 and is available until a positive time is loaded or set.
  bool IsAvailable() const override { return _model->timeLeftForAvailability <= 0; }
  // Restarts the waiting time after a successful claim.
  virtual void ClaimSpin() = 0;

 protected:
  ISpinsEventsEmitter* _eventsEmitter = nullptr;
  std::unique_ptr<SpinModel> _model;
};

class PeriodicSpinController final : public SpinController {
 public:
  using SpinController::SpinController;
  // Overwrites the counter instead of adding to it, so time spent available is not credited. A
  // 30-minute spin claimed at -5 waits the full 1800 seconds, not 1795.
  void ClaimSpin() override { _model->timeLeftForAvailability = _model->StaticModel().AvailableEverySeconds(); }
};

class INextDayTimeLeftService {
 public:
  virtual ~INextDayTimeLeftService() = default;
  virtual float GetTimeLeftForNextDay() = 0;
};

// The wait depends on the hour of the claim, not on a fixed period: claimed at 22:00 UTC it is
// 7200 seconds, claimed at 01:00 UTC it is 82800.
class DailySpinController final : public SpinController {
 public:
  DailySpinController(std::unique_ptr<SpinModel> model, INextDayTimeLeftService* nextDay)
      : SpinController(std::move(model)), _nextDayTimeLeftService(nextDay) {}
  void ClaimSpin() override {
    // Without a next-day service the wait becomes 0, so the spin is available again straight after
    // the claim.
    _model->timeLeftForAvailability = _nextDayTimeLeftService ? _nextDayTimeLeftService->GetTimeLeftForNextDay() : 0;
  }

 private:
  INextDayTimeLeftService* _nextDayTimeLeftService;
};

class AlwaysAvailableSpinController final : public SpinController {
 public:
  using SpinController::SpinController;
  // Leaves the counter alone. It starts at 0 and counting down only lowers it, so the spin stays
  // available unless a positive time is loaded or set.
  void ClaimSpin() override {}
};

// ---- ports ----

class ISpinControllerFactory {
 public:
  virtual ~ISpinControllerFactory() = default;
  // Returns the SpinController base and not ISpinController, because the owner needs ClaimSpin and
  // GameModel, which the narrower interface does not offer.
  virtual std::unique_ptr<SpinController> CreateSpinController(std::shared_ptr<ISpinStaticModel> definition) = 0;
};

class SpinControllerFactory final : public ISpinControllerFactory {
 public:
  SpinControllerFactory(ISpinsEventsEmitter* emitter, INextDayTimeLeftService* nextDay)
      : emitter_(emitter), nextDay_(nextDay) {}
  explicit SpinControllerFactory(engine::Injector& injector);
  std::unique_ptr<SpinController> CreateSpinController(std::shared_ptr<ISpinStaticModel> definition) override;

 private:
  ISpinsEventsEmitter* emitter_;
  INextDayTimeLeftService* nextDay_;
};

class ISpinPrizesService {
 public:
  virtual ~ISpinPrizesService() = default;
  virtual void ProcessPrizes(const std::vector<GachaPrizesModel>& prizes) = 0;
};

class SpinPrizesService final : public ISpinPrizesService {
 public:
  explicit SpinPrizesService(gachas::IVexmoorGachasSystem* gachas) : gachas_(gachas) {}
  explicit SpinPrizesService(engine::Injector& injector);
  void ProcessPrizes(const std::vector<GachaPrizesModel>& prizes) override;

 private:
  gachas::IVexmoorGachasSystem* gachas_;
};

class SpinsAnalytics {
 public:
  explicit SpinsAnalytics(core::analytics::IAnalyticsProvider* analytics) : analytics_(analytics) {}
  // The design event "SPIN_" + the spin id.
  void SendSpinClaimed(const std::string& spinId);

 private:
  core::analytics::IAnalyticsProvider* analytics_;
};

class ISpinsEventsEmitter {
 public:
  virtual ~ISpinsEventsEmitter() = default;
  // The controller is passed by reference and stays owned by its holder, so a listener that needs
  // the spin later should keep its id.
  virtual void OnSpinBecomeAvailable(ISpinController& spin) = 0;
  virtual void OnSpinClaimed(ISpinController& spin) = 0;
};

class SpinsEventsEmitter final : public ISpinsEventsEmitter {
 public:
  // Leaves injector_ empty, so there is nothing to look a UI up from later: the listener given
  // here is the one in use.
  SpinsEventsEmitter(Secondary::IUIEventsListener* ui, core::analytics::IAnalyticsProvider* analytics)
      : ui_(ui), analytics_(analytics) {}
  explicit SpinsEventsEmitter(engine::Injector& injector);
  void OnSpinBecomeAvailable(ISpinController& spin) override;
  void OnSpinClaimed(ISpinController& spin) override;

 private:
  std::optional<engine::Injector> injector_;  // the UI is looked up at first use: it is built later
  Secondary::IUIEventsListener* ui_;
  SpinsAnalytics analytics_;
};

class NextDayTimeLeftService final : public INextDayTimeLeftService {
 public:
  using Clock = std::function<int64_t()>;  // server Unix seconds
  // The clock is a plain function, so a fixed time can be supplied in place of the server's.
  explicit NextDayTimeLeftService(Clock serverTime) : serverTime_(std::move(serverTime)) {}
  explicit NextDayTimeLeftService(engine::Injector& injector);
  float GetTimeLeftForNextDay() override;

 private:
  Clock serverTime_;
};

// ---- the system ----

class ISpinsSystem {
 public:
  using OnClaimed = std::function<void(const std::vector<GachaPrizesModel>& prizes)>;
  virtual ~ISpinsSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual ISpinController* GetSpin(const std::string& spinId) = 0;
  // The fail callback carries no code, unlike the launcher's onError, so the caller learns only
  // that the claim failed.
  virtual void ClaimSpin(const std::string& spinId, OnClaimed successCallback, std::function<void()> failCallback) = 0;
  virtual SpinsSystemPersistentData GeneratePersistenData() = 0;
  virtual void LoadPersistentData(const SpinsSystemPersistentData* data) = 0;
};

// The server side of a launch, so the system can be driven without a server.
class ISpinLauncher {
 public:
  virtual ~ISpinLauncher() = default;
  // Exactly what the server answers arrives through the callbacks: the prizes on success, an
  // integer code on error. They may run after the caller has dropped its spins, which is why
  // SpinsSystem keeps generation_.
  virtual void LaunchSpin(const std::string& spinId, const std::string& variant,
                          std::function<void(const std::vector<GachaPrizesModel>&)> onSuccess,
                          std::function<void(int32_t)> onError) = 0;
};

class SpinsSystem final : public ISpinsSystem {
 public:
  // Every pointer passed here is borrowed and must outlive the system. ownLauncher_ stays null on
  // this path.
  SpinsSystem(ISpinLauncher* launcher, ISpinStaticModelRepository* repository, ISpinControllerFactory* factory,
              ISpinPrizesService* prizes, gachas::IVariantService* variant, ISpinsEventsEmitter* emitter)
      : _gachaSpinSystem(launcher),
        _spinStaticModelRepository(repository),
        _spinControllerFactory(factory),
        _spinPrizesService(prizes),
        _variantService(variant),
        _eventsEmitter(emitter) {}
  explicit SpinsSystem(engine::Injector& injector);
  ~SpinsSystem() override;

  void Initialize() override;
  void Dispose() override;
  void Tick(float deltaTime) override;
  ISpinController* GetSpin(const std::string& spinId) override;
  void ClaimSpin(const std::string& spinId, OnClaimed successCallback, std::function<void()> failCallback) override;
  SpinsSystemPersistentData GeneratePersistenData() override;
  void LoadPersistentData(const SpinsSystemPersistentData* data) override;

 private:
  ISpinLauncher* _gachaSpinSystem;
  ISpinStaticModelRepository* _spinStaticModelRepository;
  ISpinControllerFactory* _spinControllerFactory;
  ISpinPrizesService* _spinPrizesService;
  gachas::IVariantService* _variantService;
  ISpinsEventsEmitter* _eventsEmitter;
  // Owns a launcher only when the system makes its own. Calls go through _gachaSpinSystem in
  // either case, so that pointer must not outlast this one when they refer to the same object.
  std::unique_ptr<ISpinLauncher> ownLauncher_;
  // Sole owner of the controllers. A pointer obtained from GetSpin dangles once its entry is
  // removed or the map is cleared.
  std::map<std::string, std::unique_ptr<SpinController>> _spins;
  // Lets a reply that arrives after Dispose know the table it would touch is gone.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

// GachaSpinSystem as the launcher.
class GachaSpinLauncher final : public ISpinLauncher {
 public:
  explicit GachaSpinLauncher(core::GachaSpinSystem* system) : system_(system) {}
  void LaunchSpin(const std::string& spinId, const std::string& variant,
                  std::function<void(const std::vector<GachaPrizesModel>&)> onSuccess,
                  std::function<void(int32_t)> onError) override;

 private:
  core::GachaSpinSystem* system_;
};

class ISpinsPersistenceSystem {
 public:
  virtual ~ISpinsPersistenceSystem() = default;
  virtual SpinsSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual SpinsSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const SpinsSystemPersistentData& data) = 0;
};

// Adapts the spins system to the persistence interface and holds no data itself. A null system is
// accepted: saving then yields an empty record and loading does nothing.
class SpinsSystemPersistenceSystem final : public ISpinsPersistenceSystem {
 public:
  explicit SpinsSystemPersistenceSystem(ISpinsSystem* system) : system_(system) {}
  explicit SpinsSystemPersistenceSystem(engine::Injector& injector)
      : SpinsSystemPersistenceSystem(injector.Resolve<ISpinsSystem>()) {}
  // An empty map means no spin has a stored wait.
  SpinsSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  SpinsSystemPersistentData GeneratePersistentData() override {
    return system_ ? system_->GeneratePersistenData() : SpinsSystemPersistentData{};
  }
  void LoadPersistentData(const SpinsSystemPersistentData& data) override {
    if (system_) system_->LoadPersistentData(&data);
  }

 private:
  ISpinsSystem* system_;
};

// The game root's facade.
class GameSpinsService final : public game::IGameSpinsService {
 public:
  // A null system is allowed, and each call below then does nothing.
  explicit GameSpinsService(ISpinsSystem* system) : system_(system) {}
  explicit GameSpinsService(engine::Injector& injector) : GameSpinsService(injector.Resolve<ISpinsSystem>()) {}
  void Initialize() override {
    if (system_) system_->Initialize();
  }
  void Dispose() override {
    if (system_) system_->Dispose();
  }
  void Tick(float deltaTime) override {
    if (system_) system_->Tick(deltaTime);
  }

 private:
  ISpinsSystem* system_;
};

class SpinsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class SpinsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class SpinsUseCasesInstaller final : public engine::IInstaller {
 public:
  // Binds nothing, so installing it leaves the container as it was.
  void InstallBindings(engine::DiContainer&) override {}
};
class SpinsInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "SpinsInstaller" and the facade "GameSpinsService".
void RegisterSpinsInstallers();

}  // namespace zentaro::vexmoor::spins

// Read and written by one copy, in SpinsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::spins::SpinPersistentData);
// These lines stand outside the namespace and so need full names. A record declared here also
// needs its VEXMOOR_JSON_INSTANTIATE line in SpinsJson.cpp, or linking fails where its JSON is
// used.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::spins::SpinsSystemPersistentData);
