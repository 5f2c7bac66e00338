/*
 * Declares the chain that turns time away into a credit. TaskSimulateAway asks IAwayService, which
 * hands time questions to IAwayTimeService and the earnings to IAwaySimulatorService, and gets an
 * AwaySimulationResult that it then owns. For a long absence the result moves into
 * WelcomeBackMenuModel, whose money can still be multiplied until it is credited. The services
 * hold one another as plain pointers that they do not own and that may be null, in which case
 * times and earnings fall back to 0.
 */
#pragma once
// Away earnings: at start-up the time since the last save (on the server clock) lets zone builds
// and timed spins advance, and what the bureau earned in the capped time is credited: at once
// for a short absence, otherwise through the welcome-back menu, where a video doubles the money
// and gems triple it.
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/root/Settings.h"
#include "kernel/tasks/Task.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/ComponentRegistry.h"
#include "server/economy/TutorialProgress.h"

namespace zentaro::core::save {
// This and the types declared below are used here just as pointers or references, so users of the
// header need not include their definitions.
class ISaveService;
}
namespace zentaro::vexmoor::spins {
class ISpinsSystem;
}
namespace zentaro::vexmoor::economy::currencies {
class IPremiumCurrencyController;
}
namespace zentaro::vexmoor::zones::Secondary {
class ICurrenciesSystem;
}
namespace zentaro::vexmoor::economy::effects {
class IResourcesEffectsService;
}

namespace zentaro::vexmoor::away {

class IWelcomeBackMenuModel;

namespace Secondary {
// The welcome-back menu (the UI): shows the model and calls `onHidden` once when it hides.
class IWelcomeBackMenu {
 public:
  virtual ~IWelcomeBackMenu() = default;
  // The model stays owned by the task, so the menu must not use it after the task is started again
  // or destroyed. An implementation has to call onHidden, since that is what completes the task.
  virtual void Show(IWelcomeBackMenuModel& model, std::function<void()> onHidden) = 0;
};
using ITutorialProgressService = tutorials::Secondary::ITutorialProgressService;
// The managers: the OFFLINE bonus (hours beyond the base limit) and whether all are hired.
class IAwayManagers {
 public:
  virtual ~IAwayManagers() = default;
  // May be fractional, but the time service floors it: 1.9 gives one extra hour.
  virtual float GetOfflineBonus() = 0;
  virtual bool HasAllOfflineManagers() = 0;
};
}  // namespace Secondary

class IAwaySimulationResult {
 public:
  virtual ~IAwaySimulationResult() = default;
  virtual double MoneyGenerated() const = 0;
  virtual void MoneyGenerated(double value) = 0;
  virtual double MoneySpent() const = 0;
  virtual void MoneySpent(double value) = 0;
  virtual double MoneyBalance() const = 0;
  virtual int GameTimeElapsed() const = 0;
  virtual std::vector<std::string> DeltaKeys() const = 0;
  virtual void AddAmountDelta(const std::string& key, int delta) = 0;
  virtual int GetAmountDelta(const std::string& key) const = 0;
};

// The times and the experience are fixed at construction, while the money can still be set and
// multiplied afterwards. MoneyBalance is worked out at each call, so it follows those changes.
class AwaySimulationResult final : public IAwaySimulationResult {
 public:
  AwaySimulationResult(int gameTimeElapsed, int limitedGameTimeElapsed, int experience)
      : _gameTimeElapsed(gameTimeElapsed), _limitedGameTimeElapsed(limitedGameTimeElapsed), _experienceGenerated(experience) {}
  double MoneyGenerated() const override { return moneyGenerated_; }
  void MoneyGenerated(double value) override { moneyGenerated_ = value; }
  double MoneySpent() const override { return moneySpent_; }
  void MoneySpent(double value) override { moneySpent_ = value; }
  double MoneyBalance() const override;
  double GetMoneyBalance() const { return MoneyBalance(); }
  int GameTimeElapsed() const override { return _gameTimeElapsed; }
  int LimitedGameTimeElapsed() const { return _limitedGameTimeElapsed; }
  int ExperienceGenerated() const { return _experienceGenerated; }
  std::vector<std::string> DeltaKeys() const override;
  // A new key starts from 0 and repeated calls add up: 2 and then -5 under the same key leave -3.
  void AddAmountDelta(const std::string& key, int delta) override { _deltas[key] += delta; }
  int GetAmountDelta(const std::string& key) const override;
  // Scales what was generated but not what was spent: 100 generated and 10 spent, times 3, leave a
  // balance of 290, not 270. Calls compound, so a factor of 2 followed by 3 makes 6.
  void MultiplyMoneyGenerated(float factor) { moneyGenerated_ *= factor; }

 private:
  int _gameTimeElapsed;
  // Upper bound applied in MoneyBalance; at the largest double it holds back no finite amount.
  double _maxProfits = std::numeric_limits<double>::max();
  int _limitedGameTimeElapsed;
  std::map<std::string, int> _deltas;
  int _experienceGenerated;
  double moneyGenerated_ = 0;
  double moneySpent_ = 0;
};

// The start is subtracted from the current time, so both must be in seconds and counted from the
// same epoch. The limit is a length in seconds.
class IAwayTimeService {
 public:
  virtual ~IAwayTimeService() = default;
  virtual int64_t GetCurrentTime() = 0;
  virtual int64_t CalculateTimeAwayStartTime() = 0;
  virtual int64_t CalculateTimeAwayLimit() = 0;
  virtual bool HasUnlimitedTime() = 0;
};

class AwayTimeService final : public IAwayTimeService {
 public:
  // A 64-bit integer, so that hours are turned into seconds without overflowing an int.
  static constexpr int64_t SECONDS_IN_HOUR = 3600;
  using Clock = std::function<int64_t()>;
  // Any of these may be empty or null: no clock gives time 0, no save gives start 0, no settings
  // give the default limit, and no managers give no bonus. The pointers are borrowed and have to
  // outlive the service.
  AwayTimeService(Clock serverTime, core::save::ISaveService* save, const game::AwaySettings* settings,
                  Secondary::IAwayManagers* managers)
      : _serverTime(std::move(serverTime)), _saveService(save), _awaySettings(settings), _managersSystem(managers) {}
  explicit AwayTimeService(engine::Injector& injector);
  // With no clock the time is 0, so any save stamp after the epoch leads to zero seconds away
  // rather than a huge gain.
  int64_t GetCurrentTime() override { return _serverTime ? _serverTime() : 0; }
  // The loaded save's timestamp; 0 for a new game.
  int64_t CalculateTimeAwayStartTime() override;
  int64_t CalculateTimeAwayLimit() override;
  bool HasUnlimitedTime() override { return false; }

 private:
  Clock _serverTime;
  core::save::ISaveService* _saveService;
  const game::AwaySettings* _awaySettings;
  Secondary::IAwayManagers* _managersSystem;
  // Set just when the container offers no away managers. _managersSystem then points into it, so
  // the two must change together.
  std::unique_ptr<Secondary::IAwayManagers> ownManagers_;
};

class IAwaySimulatorService {
 public:
  virtual ~IAwaySimulatorService() = default;
  // The caller owns the result and uses it without a null check, so an implementation must return
  // an object even when nothing was earned.
  virtual std::unique_ptr<AwaySimulationResult> SimulateGame(int seconds) = 0;
};

class IAwayService {
 public:
  virtual ~IAwayService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual int64_t CalculateTimeAwayStartTime() = 0;
  // Whole seconds; never below 0, even when the save's time is later than the server's.
  virtual int CalculateRealTimeAway() = 0;
  // The smaller of the real time away and the limit; this is the time that earns money and
  // experience.
  virtual int CalculateLimitedTimeAway() = 0;
  virtual int64_t CalculateTimeAwayLimit() = 0;
  virtual std::unique_ptr<AwaySimulationResult> SimulateGame(int seconds) = 0;
};

// Thin front over the two services, which it does not own. A null time service makes the times 0,
// and a null simulator makes the result all zero.
class AwayService final : public IAwayService {
 public:
  AwayService(IAwayTimeService* time, IAwaySimulatorService* simulation) : timeService(time), simulationService(simulation) {}
  explicit AwayService(engine::Injector& injector);
  void Initialize() override {}
  void Dispose() override {}
  int64_t CalculateTimeAwayStartTime() override { return timeService ? timeService->CalculateTimeAwayStartTime() : 0; }
  int CalculateRealTimeAway() override;
  int CalculateLimitedTimeAway() override;
  int64_t CalculateTimeAwayLimit() override { return timeService ? timeService->CalculateTimeAwayLimit() : 0; }
  std::unique_ptr<AwaySimulationResult> SimulateGame(int seconds) override;

 private:
  IAwayTimeService* timeService;
  IAwaySimulatorService* simulationService;
};

class AwaySimulatorService final : public IAwaySimulatorService {
 public:
  // A float, unlike the constant of the same name in AwayTimeService, so that dividing by it keeps
  // part hours.
  static constexpr float SECONDS_IN_HOUR = 3600.0f;
  // What the simulation needs from other modules, each one optional, so it can also run with plain
  // functions in place of the real systems.
  struct Collaborators {
    std::function<void(int seconds)> simulateZones;
    std::function<double()> bestLabCoefficient;
    std::function<int32_t()> experiencePerHour;  // of the current case
    spins::ISpinsSystem* spins = nullptr;
  };
  AwaySimulatorService(Collaborators collaborators, const game::AwaySettings* settings, IAwayService* away)
      : c_(std::move(collaborators)), _awaySettings(settings), _awayService(away) {}
  explicit AwaySimulatorService(engine::Injector& injector);
  std::unique_ptr<AwaySimulationResult> SimulateGame(int seconds) override;

 private:
  IAwayService* Away();

  Collaborators c_;
  const game::AwaySettings* _awaySettings;
  // Null at first when built from an injector; Away() fills it at first use, so read it through
  // that method.
  IAwayService* _awayService;
  std::optional<engine::Injector> injector_;  // the away service holds this one: taken at first use
};

// ---- the welcome-back menu's model ----

class IWelcomeBackMenuModel {
 public:
  virtual ~IWelcomeBackMenuModel() = default;
  // Changes after OnVideoWatched or OnTripleIncome, so a shown amount has to be read again after
  // either.
  virtual double MoneyToObtain() const = 0;
  virtual int ExperienceToObtain() const = 0;
  virtual void OnVideoWatched() = 0;
  virtual void OnTripleIncome() = 0;
  virtual bool HasAllManagers() const = 0;
  virtual std::string ItemType() const = 0;
};

class IIncomeOfflineWidgetModel {
 public:
  virtual ~IIncomeOfflineWidgetModel() = default;
  virtual std::string GetIncomeFormated() const = 0;
  virtual double GetTriplePrice() const = 0;
};

class ITimeOfflineWidgetModel {
 public:
  virtual ~ITimeOfflineWidgetModel() = default;
  virtual std::string GetTimeOfflineFormated() const = 0;
  virtual bool IsBelowMaxTime() const = 0;
  virtual std::string GetMaxTimeFormatted() const = 0;
};

// One result seen through three interfaces, so the income widget and the final credit read the
// same money. It owns the result and reads it without a null check, so the constructor must be
// given one.
class WelcomeBackMenuModel final : public IWelcomeBackMenuModel,
                                   public IIncomeOfflineWidgetModel,
                                   public ITimeOfflineWidgetModel {
 public:
  static constexpr float TRIPLE_MULTIPLIER = 3;
  // Takes the settings by value, because the caller may pass defaults that do not outlive its own
  // call.
  WelcomeBackMenuModel(IAwayService* away, Secondary::IAwayManagers* managers, game::AwaySettings settings,
                       std::unique_ptr<AwaySimulationResult> result, double triplePrice)
      : _awayService(away),
        _managersSystem(managers),
        _awaySettings(settings),
        _awayResult(std::move(result)),
        _triplePrice(triplePrice) {}

  double MoneyToObtain() const override { return _awayResult->MoneyBalance(); }
  int ExperienceToObtain() const override { return _awayResult->ExperienceGenerated(); }
  // Multiplies at each call, so a second call compounds. With a multiplier of 2, 500 becomes 1000
  // and then 2000.
  void OnVideoWatched() override { _awayResult->MultiplyMoneyGenerated(_awaySettings.videoMultiplier); }
  // The gems are paid when this is called.
  void OnTripleIncome() override {
    // Must come before onTripled, whose listener reads MoneyToObtain and would otherwise credit
    // the untripled amount.
    _awayResult->MultiplyMoneyGenerated(TRIPLE_MULTIPLIER);
    if (onTripled) onTripled();
  }
  bool HasAllManagers() const override { return _managersSystem && _managersSystem->HasAllOfflineManagers(); }
  std::string ItemType() const override { return game::VexmoorCurrenciesConstants::AWAY_ITEM_TYPE; }

  std::string GetIncomeFormated() const override;
  double GetTriplePrice() const override { return _triplePrice; }

  std::string GetTimeOfflineFormated() const override;
  bool IsBelowMaxTime() const override;
  std::string GetMaxTimeFormatted() const override;

  const AwaySimulationResult& Result() const { return *_awayResult; }
  // Heard once the money is tripled (the away task credits and saves it then).
  std::function<void()> onTripled;

 private:
  IAwayService* _awayService;
  Secondary::IAwayManagers* _managersSystem;
  game::AwaySettings _awaySettings;
  std::unique_ptr<AwaySimulationResult> _awayResult;
  double _triplePrice;
};

// ---- the start-up task ----

class TaskSimulateAway final : public core::Task {
 public:
  // DoStart credits nothing while the progress service reports this tutorial as not completed.
  static constexpr const char* TUTORIAL_NEEDED = "TUTORIAL1";
  // How long the task waits for the login to set the server clock before it reads it anyway.
  static constexpr double kClockWaitSeconds = 15.0;

  void Inject(engine::Injector& injector) override;
  void Update(float deltaTime) override;

  // Spends the triple price in gems; once paid, the tripled money is credited and saved at
  // once, as the game may still be starting, and the menu's hide credits only the experience.
  void TripleIncomeForGems(std::function<void(bool paid)> done);
  // Null until Simulate takes the menu path. The pointer holds until the next DoStart resets the
  // model.
  IWelcomeBackMenuModel* MenuModel() { return _menuModel.get(); }

  // Set in Inject; tests may set them before.
  std::function<bool()> clockIsSet;
  // Only the difference between two readings matters, so it may count from any starting point, as
  // long as it is in seconds.
  std::function<double()> realSeconds;
  std::function<economy::currencies::IPremiumCurrencyController*()> gemsController;

 protected:
  // Ends in one of three ways: completes at once, leaves the task waiting for the clock, or
  // simulates straight away.
  void DoStart() override;

 private:
  // Needs a non-null _awayService, which DoStart has checked on both ways here.
  void Simulate();
  void OnMenuHidden();
  void CreditTripledMoney();

  const game::AwaySettings* _awaySettings = nullptr;
  Secondary::IWelcomeBackMenu* _uiSystem = nullptr;
  int32_t incomeMultiplyCost_ = 0;
  IAwayService* _awayService = nullptr;
  zones::Secondary::ICurrenciesSystem* _currenciesSystem = nullptr;
  economy::effects::IResourcesEffectsService* _resourcesEffectsService = nullptr;
  std::optional<engine::Injector> _container;
  Secondary::ITutorialProgressService* _tutorialProgressService = nullptr;
  core::save::ISaveService* saveService_ = nullptr;
  // Owned here while the menu holds a reference to it. It is kept after the menu hides, so being
  // non-null does not mean that the menu is open.
  std::unique_ptr<WelcomeBackMenuModel> _menuModel;
  bool waitingForClock_ = false;
  // Meaningful only while waitingForClock_ is true.
  double waitStarted_ = 0;
  // Guards the money on the menu path. It is set by the gem credit or by the hide, and is cleared
  // in DoStart.
  bool moneyCredited_ = false;
};

class AwayDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class AwayServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class AwayUseCasesInstaller final : public engine::IInstaller {
 public:
  // Binds nothing, yet AwayModuleInstaller names this type, so removing it means changing both.
  void InstallBindings(engine::DiContainer&) override {}
};
class AwayModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "AwayModuleInstaller" and the task "TaskSimulateAway".
void RegisterAway(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::away
