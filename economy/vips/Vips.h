#pragma once
// VIP visitors: a VIP waits out a random delay, becomes available (the main menu shows its
// button), and is claimed after a rewarded video or dismissed; a VIP with a limited
// availability is dismissed by itself when its time runs out. A claimed or dismissed VIP is
// replaced at once by a new one of its kind. Nothing is saved: every start makes a new money VIP.
// The package part (namespace zentaro::vip) knows nothing of the game; the game's part adds the
// availability window, the reward and the events.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/models/VexmoorGameRecords.h"
#include "game/root/GameServices.h"
#include "game/root/Settings.h"
#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"

namespace zentaro::vexmoor::game::models {
class IVexmoorGameStaticModel;
}
namespace zentaro::vexmoor::zones::usecases {
class IncomeZonesUseCases;
class VipsZonesUseCases;
}  // namespace zentaro::vexmoor::zones::usecases
namespace zentaro::vexmoor::economy::bonuses {
class IBonusesSystem;
}
namespace zentaro::vexmoor::economy::statistics {
class IVipsStatisticsService;
}
namespace zentaro::vexmoor::economy::effects {
class IResourcesEffectsService;
}

// ---- the package ----
namespace zentaro::vip {

struct VipStaticModel {
  virtual ~VipStaticModel() = default;
  std::string id;
};

struct VipModel {
  enum class eStatus { NONE = 0, AVAILABLE = 1, CLAIMED = 2, DIMISSED = 3 };
  virtual ~VipModel() = default;
  eStatus status = eStatus::NONE;
  float timeElapsed = 0;
  float delay = 0;
  std::shared_ptr<VipStaticModel> vipStaticModel;
};

class VipController;

class IVipEventsListener {
 public:
  virtual ~IVipEventsListener() = default;
  virtual void OnVipAvailable(VipController& vip) = 0;
  virtual void OnVipClaimed(VipController& vip) = 0;
  virtual void OnVipDismissed(VipController& vip) = 0;
};

class IVipView {
 public:
  virtual ~IVipView() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class IVipViewProvider {
 public:
  virtual ~IVipViewProvider() = default;
  virtual IVipView* GetView() = 0;
};

class IVipModelFactory {
 public:
  virtual ~IVipModelFactory() = default;
  virtual std::unique_ptr<VipModel> Create(std::shared_ptr<VipStaticModel> staticModel) = 0;
};

class IVipControllerFactory {
 public:
  virtual ~IVipControllerFactory() = default;
  virtual std::unique_ptr<VipController> Create(std::unique_ptr<VipModel> model, IVipView* view) = 0;
};

class IVipStaticModelsService {
 public:
  virtual ~IVipStaticModelsService() = default;
  virtual std::shared_ptr<VipStaticModel> Find(const std::string& id) = 0;
};

class IVipConditionService {
 public:
  virtual ~IVipConditionService() = default;
  virtual bool CanBecome() = 0;
};

class VipService;

class VipController {
 public:
  VipController(std::unique_ptr<VipModel> model, IVipView* view, IVipEventsListener* listener)
      : vipEventsListener(listener), vipModel(std::move(model)), vipView(view) {}
  virtual ~VipController() = default;

  void Initialize() { Reset(); }
  void Dispose() { Reset(); }
  virtual void Tick(float dt);
  void Available();
  void Claim();
  void Dismiss();

  VipModel& Model() { return *vipModel; }
  const VipModel& Model() const { return *vipModel; }
  const std::string& Id() const { return vipModel->vipStaticModel->id; }

  VipService* vipService = nullptr;
  IVipConditionService* vipConditionService = nullptr;

 protected:
  void Reset() {
    vipModel->status = VipModel::eStatus::NONE;
    vipModel->timeElapsed = 0;
  }
  IVipEventsListener* vipEventsListener;
  std::unique_ptr<VipModel> vipModel;
  IVipView* vipView;
};

class VipService {
 public:
  VipService(IVipControllerFactory* controllers, IVipModelFactory* models, IVipViewProvider* views,
             IVipStaticModelsService* statics)
      : vipControllerFactory(controllers), vipModelFactory(models), vipViewProvider(views), vipStaticModelsService(statics) {}
  virtual ~VipService() = default;

  virtual void Initialize();
  virtual void Dispose();
  virtual void Tick(float dt);
  // Null when the id has no static record or the factories make nothing of it.
  virtual VipController* CreateVip(const std::string& id);
  virtual void RemoveVip(VipController& controller);

  const std::vector<std::unique_ptr<VipController>>& VipControllers() const { return controllers_; }

 protected:
  IVipControllerFactory* vipControllerFactory;
  IVipModelFactory* vipModelFactory;
  IVipViewProvider* vipViewProvider;
  IVipStaticModelsService* vipStaticModelsService;
  std::vector<std::unique_ptr<VipController>> controllers_;
  // A VIP removed from inside its own claim or dismiss is freed at the next tick.
  std::vector<std::unique_ptr<VipController>> removed_;
};

// Binds a VipService of the package's own over the package's services; the game's controllers
// are handed it as their `vipService`, while the game's own VIP system runs them.
class VipModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vip

// ---- the game ----
namespace zentaro::vexmoor::vips {

using game::models::GameVipStaticModel;

enum class eVips { VIP_MONEY = 0 };
// The kind a VIP id names, or none.
std::optional<eVips> ParseVip(const std::string& id);
std::string VipName(eVips kind);

struct VipsConstants {
  static constexpr const char* MONEY_VIP_STATIC_ID = "VIP_MONEY";
};

namespace Secondary {
// The UI's port: the main menu shows and hides the VIP buttons.
class IUIVipsEventsListener {
 public:
  virtual ~IUIVipsEventsListener() = default;
  virtual void OnVipAvailable(eVips kind) = 0;
  virtual void OnVipClaimed(eVips kind) = 0;
  virtual void OnVipDismissed(eVips kind) = 0;
  virtual void OnVipBonusStarted(eVips kind) = 0;
  virtual void OnVipBonusFinished(eVips kind) = 0;
};
// Whether a rewarded video is ready and the no-ads offer is shown (the videos module).
class IVipVideos {
 public:
  virtual ~IVipVideos() = default;
  virtual bool IsVideoAvailable() = 0;
  virtual bool HasNoAdsOffer() = 0;
};
}  // namespace Secondary

class IVexmoorVipStaticModel {
 public:
  virtual ~IVexmoorVipStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual float InitialDelay() const = 0;
  virtual const std::vector<float>& Delays() const = 0;
  virtual const std::vector<float>& Multipliers() const = 0;
  virtual bool HasAvailableTime() const = 0;
  virtual float AvailableTime() const = 0;
};

// Keeps a copy of its record: the game data may be refreshed while the VIP waits.
struct VexmoorVipStaticModel final : vip::VipStaticModel, IVexmoorVipStaticModel {
  explicit VexmoorVipStaticModel(GameVipStaticModel record) : record_(std::move(record)) { id = record_.id; }
  const std::string& Id() const override { return id; }
  float InitialDelay() const override { return record_.initialDelay; }
  const std::vector<float>& Delays() const override { return record_.delays; }
  const std::vector<float>& Multipliers() const override { return record_.multipliers; }
  bool HasAvailableTime() const override { return record_.availableTime > 0; }
  float AvailableTime() const override { return record_.availableTime; }

 private:
  GameVipStaticModel record_;
};

struct VexmoorVipModel final : vip::VipModel {
  VexmoorVipStaticModel* vexmoorVipStaticModel = nullptr;
  float availableTimeLeft = 0;
  double rewardAmount = 0;
};

class IVexmoorVipController;

class IVipAvailabilityService {
 public:
  virtual ~IVipAvailabilityService() = default;
  virtual bool CanVipBecomeAvailable(IVexmoorVipController& controller) = 0;
};

class IVipRewardService {
 public:
  virtual ~IVipRewardService() = default;
  virtual double GetRewardAmount(IVexmoorVipController& controller) = 0;
};

class IVexmoorVipController {
 public:
  virtual ~IVexmoorVipController() = default;
  virtual const IVexmoorVipStaticModel& StaticModel() const = 0;
  virtual double RewardAmount() const = 0;
  virtual float AvailableTimeLeft() const = 0;
  virtual void Claim() = 0;
  virtual void Dismiss() = 0;
  virtual void CalculateRewardAmount() = 0;
};

class VexmoorVipController final : public vip::VipController, public IVexmoorVipController {
 public:
  VexmoorVipController(std::unique_ptr<VexmoorVipModel> model, vip::IVipView* view, vip::IVipEventsListener* listener,
                       IVipAvailabilityService* availability, IVipRewardService* reward);
  void Tick(float dt) override;
  bool IsTimedOut() const;

  const IVexmoorVipStaticModel& StaticModel() const override { return *VexmoorModel().vexmoorVipStaticModel; }
  double RewardAmount() const override { return VexmoorModel().rewardAmount; }
  float AvailableTimeLeft() const override { return VexmoorModel().availableTimeLeft; }
  void Claim() override { vip::VipController::Claim(); }
  void Dismiss() override { vip::VipController::Dismiss(); }
  void CalculateRewardAmount() override;

  VexmoorVipModel& VexmoorModel() { return static_cast<VexmoorVipModel&>(*vipModel); }
  const VexmoorVipModel& VexmoorModel() const { return static_cast<const VexmoorVipModel&>(*vipModel); }

 private:
  IVipAvailabilityService* availabilityService;
  IVipRewardService* rewardService;
};

class IVipsSystemEventsListener {
 public:
  virtual ~IVipsSystemEventsListener() = default;
  virtual void OnVipBonusStarted(const std::string& vipId, float seconds) = 0;
  virtual void OnVipBonusEnded(const std::string& vipId) = 0;
};

class IVipBonusModel {
 public:
  virtual ~IVipBonusModel() = default;
  virtual float TimeLeft() const = 0;
  virtual float TimeLeftPercentage() const = 0;
  virtual bool IsActive() const = 0;
};

struct VipBonusModel final : IVipBonusModel {
  std::string vipId;
  IVipsSystemEventsListener* listener = nullptr;
  float vipBonusTimeTotal = 0, vipBonusTimeLeft = 0;
  float TimeLeft() const override { return vipBonusTimeLeft; }
  float TimeLeftPercentage() const override { return vipBonusTimeTotal > 0 ? vipBonusTimeLeft / vipBonusTimeTotal : 0; }
  bool IsActive() const override { return vipBonusTimeLeft > 0; }
};

class IVipsSystem {
 public:
  virtual ~IVipsSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual vip::VipController* CreateVip(const std::string& staticId) = 0;
  virtual void RemoveVip(vip::VipController& controller) = 0;
  virtual void SetVipBonusTimer(const std::string& vipId, float seconds) = 0;
  virtual IVexmoorVipController* FindFirst(const std::function<bool(IVexmoorVipController&)>& predicate) = 0;
  virtual IVipBonusModel* GetVipBonusModel(const std::string& vipId) = 0;
  // Whether the VIP is still in the live list (compared by address, never read).
  virtual bool IsLive(const void* vip) const = 0;
  // How many VIPs of that id were claimed and removed so far.
  virtual int ClaimedCount(const std::string& vipId) const = 0;
};

class VipsSystem final : public vip::VipService, public IVipsSystem {
 public:
  VipsSystem(vip::IVipControllerFactory* controllers, vip::IVipModelFactory* models, vip::IVipViewProvider* views,
             vip::IVipStaticModelsService* statics, IVipsSystemEventsListener* listener)
      : vip::VipService(controllers, models, views, statics), listener(listener) {}
  explicit VipsSystem(engine::Injector& injector);

  void Initialize() override { vip::VipService::Initialize(); }
  void Dispose() override;
  void Tick(float deltaTime) override;
  vip::VipController* CreateVip(const std::string& staticId) override;
  void RemoveVip(vip::VipController& controller) override;
  void SetVipBonusTimer(const std::string& vipId, float seconds) override;
  IVexmoorVipController* FindFirst(const std::function<bool(IVexmoorVipController&)>& predicate) override;
  IVipBonusModel* GetVipBonusModel(const std::string& vipId) override;
  void SetListener(IVipsSystemEventsListener* l) { listener = l; }
  // Whether the VIP is still in the live list (compared by address only).
  bool IsLive(const void* vip) const override;
  int ClaimedCount(const std::string& vipId) const override;

 private:
  IVipsSystemEventsListener* listener;
  std::map<std::string, int> claimed_;
  std::vector<VexmoorVipController*> controllersToDismiss;
  std::map<std::string, VipBonusModel> bonusModels;
};

// ---- services ----

class VipStaticModelsRepository final : public vip::IVipStaticModelsService {
 public:
  explicit VipStaticModelsRepository(game::models::IVexmoorGameStaticModel* model) : model_(model) {}
  explicit VipStaticModelsRepository(engine::Injector& injector);
  std::shared_ptr<vip::VipStaticModel> Find(const std::string& id) override;

 private:
  game::models::IVexmoorGameStaticModel* model_;
};

class VipModelFactory final : public vip::IVipModelFactory {
 public:
  explicit VipModelFactory(engine::IRandom* random) : random_(random) {}
  explicit VipModelFactory(engine::Injector& injector);
  std::unique_ptr<vip::VipModel> Create(std::shared_ptr<vip::VipStaticModel> staticModel) override;

 private:
  engine::IRandom* random_;
  engine::Random own_;
};

class VipControllerFactory final : public vip::IVipControllerFactory {
 public:
  VipControllerFactory(std::function<vip::IVipEventsListener*()> listener, IVipAvailabilityService* availability,
                       IVipRewardService* reward, vip::IVipConditionService* condition)
      : listener_(std::move(listener)), availability_(availability), reward_(reward), condition_(condition) {}
  explicit VipControllerFactory(engine::Injector& injector);
  std::unique_ptr<vip::VipController> Create(std::unique_ptr<vip::VipModel> model, vip::IVipView* view) override;

 private:
  std::function<vip::IVipEventsListener*()> listener_;
  // The package's own service, which the controllers are handed; none outside a container.
  std::function<vip::VipService*()> service_;
  IVipAvailabilityService* availability_;
  IVipRewardService* reward_;
  vip::IVipConditionService* condition_;
};

// VIPs have no world view.
class VipView final : public vip::IVipView {
 public:
  void Show() override {}
  void Hide() override {}
};
class VipViewProvider final : public vip::IVipViewProvider {
 public:
  vip::IVipView* GetView() override { return nullptr; }
};

class VipAvailabilityService final : public IVipAvailabilityService {
 public:
  bool CanVipBecomeAvailable(IVexmoorVipController&) override { return true; }
};
class VipConditionService final : public vip::IVipConditionService {
 public:
  bool CanBecome() override { return true; }
};

class VipRewardService final : public IVipRewardService {
 public:
  static constexpr const char* MONEY_VIP_GLOBAL_BONUS_ID = "MONEY_VIP";
  VipRewardService(economy::bonuses::IBonusesSystem* bonuses, const game::VipsSettings* settings,
                   std::function<double()> bestLabCoefficient, engine::IRandom* random)
      : bonusesSystem(bonuses), vipsSettings(settings), bestLabCoefficient_(std::move(bestLabCoefficient)), random_(random) {}
  explicit VipRewardService(engine::Injector& injector);
  double GetRewardAmount(IVexmoorVipController& controller) override;

 private:
  economy::bonuses::IBonusesSystem* bonusesSystem;
  const game::VipsSettings* vipsSettings;
  std::function<double()> bestLabCoefficient_;
  engine::IRandom* random_;
  engine::Random own_;
};

// Bound as both event listeners of the VIP system.
class VipEventsListener final : public vip::IVipEventsListener, public IVipsSystemEventsListener {
 public:
  VipEventsListener(IVipsSystem* vips, Secondary::IUIVipsEventsListener* ui,
                    economy::statistics::IVipsStatisticsService* statistics, std::function<void()> refreshZones)
      : vipsSystem(vips), uiEventsListener(ui), statisticsService(statistics), refreshZones_(std::move(refreshZones)) {}
  explicit VipEventsListener(engine::Injector& injector);

  void OnVipAvailable(vip::VipController& vip) override;
  void OnVipClaimed(vip::VipController& vip) override;
  void OnVipDismissed(vip::VipController& vip) override;
  void OnVipBonusStarted(const std::string& vipId, float seconds) override;
  void OnVipBonusEnded(const std::string& vipId) override;

 private:
  void ResolveUI();
  std::optional<engine::Injector> injector_;  // the UI is built after this module
  IVipsSystem* vipsSystem;
  Secondary::IUIVipsEventsListener* uiEventsListener;
  economy::statistics::IVipsStatisticsService* statisticsService;
  std::function<void()> refreshZones_;
};

// ---- use cases ----

class GameVipsUseCases final : public game::IGameVipsService {
 public:
  explicit GameVipsUseCases(IVipsSystem* vips) : vipsSystem(vips) {}
  explicit GameVipsUseCases(engine::Injector& injector) : GameVipsUseCases(injector.Resolve<IVipsSystem>()) {}
  void Initialize() override {
    if (vipsSystem) vipsSystem->Initialize();
  }
  void Dispose() override {
    if (vipsSystem) vipsSystem->Dispose();
  }
  void Tick(float deltaTime) override {
    if (vipsSystem) vipsSystem->Tick(deltaTime);
  }
  void CreateMoneyVip() override {
    if (vipsSystem) vipsSystem->CreateVip(VipsConstants::MONEY_VIP_STATIC_ID);
  }

 private:
  IVipsSystem* vipsSystem;
};

// The VIP screen's model.
class IUIVipModel {
 public:
  virtual ~IUIVipModel() = default;
  virtual std::string Id() const = 0;
  virtual double RewardAmount() const = 0;
  virtual bool AvailableVideo() const = 0;
  virtual bool HasOffer() const = 0;
  virtual std::string BigVipIcon() const = 0;
  virtual std::string RewardVipIcon() const = 0;
  virtual std::string VipTitle() const = 0;
  virtual std::string VipSubTitle() const = 0;
  virtual std::string VipDescription() const = 0;
  virtual std::string TextColor() const = 0;
  virtual void Claim() = 0;
  virtual std::string GetRewardFormatted() const = 0;
};

// Making a model draws the VIP's reward anew.
class UIVipModel : public IUIVipModel {
 public:
  // Without `vips` the VIP is taken to live as long as the model.
  UIVipModel(IVexmoorVipController& vip, Secondary::IVipVideos* videos, const IVipsSystem* vips = nullptr);
  std::string Id() const override { return id_; }
  // The last reward read while the VIP lived: one that expires during its video still pays it.
  double RewardAmount() const override;
  bool AvailableVideo() const override { return videos_ && videos_->IsVideoAvailable(); }
  bool HasOffer() const override { return videos_ && videos_->HasNoAdsOffer(); }
  std::string BigVipIcon() const override;
  std::string VipTitle() const override;
  std::string VipSubTitle() const override;
  std::string VipDescription() const override;
  // The colour library's key for the VIP.
  std::string TextColor() const override;
  void Claim() override;
  // The VIP it was made for; it may have left the live list since.
  const IVexmoorVipController* Controller() const { return &vip_; }
  bool Live() const { return !vips_ || vips_->IsLive(&vip_); }
  // Gone because it was claimed (by another screen), not because it expired.
  bool ClaimedElsewhere() const { return !Live() && vips_->ClaimedCount(id_) != claimedAtOpen_; }
  // Paid once: by its claim, or by its video after the VIP expired.
  bool Paid() const { return paid_; }
  void MarkPaid() { paid_ = true; }

 protected:
  IVexmoorVipController& vip_;
  Secondary::IVipVideos* videos_;
  const IVipsSystem* vips_;
  std::string id_;  // kept: the VIP may be gone while the screen still shows it
  mutable double reward_ = 0.0;
  int claimedAtOpen_ = 0;
  bool paid_ = false;
};

class UIMoneyVipModel final : public UIVipModel {
 public:
  using UIVipModel::UIVipModel;
  std::string RewardVipIcon() const override { return "icon_money"; }
  std::string GetRewardFormatted() const override;
};

// The other kinds the VIP screen shows; the game makes only the money VIP's model.
// A reward of seconds, shown as a time.
class UITimeRewardVipModel : public UIVipModel {
 public:
  using UIVipModel::UIVipModel;
  std::string RewardVipIcon() const override { return "icon_time_stat"; }
  std::string GetRewardFormatted() const override;
};

class UIEntranceVipModel final : public UITimeRewardVipModel {
 public:
  using UITimeRewardVipModel::UITimeRewardVipModel;
};

class UIJobsVipModel final : public UITimeRewardVipModel {
 public:
  using UITimeRewardVipModel::UITimeRewardVipModel;
};

class UIVisitorsVipModel final : public UIVipModel {
 public:
  using UIVipModel::UIVipModel;
  std::string RewardVipIcon() const override { return "icon_people"; }
  std::string GetRewardFormatted() const override;
};

class IUIVipsService {
 public:
  virtual ~IUIVipsService() = default;
  virtual std::unique_ptr<IUIVipModel> GetUIVipModel(eVips kind) = 0;
  virtual void ClaimVip(IUIVipModel& model) = 0;
  virtual void DismissVip(IUIVipModel& model) = 0;
  virtual IVipBonusModel* GetVipBonusWidgetModel(eVips kind) = 0;
};

class UIVipsUseCases final : public IUIVipsService {
 public:
  UIVipsUseCases(IVipsSystem* vips, economy::effects::IResourcesEffectsService* effects, Secondary::IVipVideos* videos)
      : vipsSystem(vips), effects_(effects), videos_(videos) {}
  explicit UIVipsUseCases(engine::Injector& injector);
  std::unique_ptr<IUIVipModel> GetUIVipModel(eVips kind) override;
  // The money flies in from the canvas centre with item type "Vip", then the VIP is claimed.
  void ClaimVip(IUIVipModel& model) override;
  void DismissVip(IUIVipModel& model) override;
  IVipBonusModel* GetVipBonusWidgetModel(eVips kind) override;

 private:
  IVipsSystem* vipsSystem;
  economy::effects::IResourcesEffectsService* effects_;
  Secondary::IVipVideos* videos_;
};

// ---- installers ----

class VipsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VipsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VipsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class VipsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::vips

namespace zentaro::vexmoor::vips {
// "VipsModuleInstaller" and the package's "VipModuleInstaller".
void RegisterVipsInstallers();
}  // namespace zentaro::vexmoor::vips
