/*
 * Takes each VIP from a waiting delay through being available to claimed or dismissed, and times
 * the bonuses that go with them. A controller changes its own status and tells the listener, which
 * informs the UI and calls back into the system to remove the VIP and often create the next. As
 * this runs inside the controller's own call, removed controllers are parked and freed at the next
 * tick. System, listener and factory need one another, so part of the lookups waits for first use.
 * Screen models may outlive their VIP and check that it is live before touching it.
 */
#include "economy/vips/Vips.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "economy/bonuses/Bonuses.h"
#include "economy/effects/Effects.h"
#include "economy/statistics/Statistics.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "game/root/GameInstallers.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/MoneyUtils.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "zones/game/usecases/IncomeZonesUseCases.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vip {

void VipController::Tick(float dt) {
  if (vipModel->status != VipModel::eStatus::NONE) return;
  vipModel->timeElapsed += dt;
  if (vipModel->timeElapsed >= vipModel->delay) Available();
}

// The listener may remove this VIP: nothing of it is touched after the listener is told.
void VipController::Available() {
  if (vipModel->status == VipModel::eStatus::AVAILABLE) return;
  // Set before any outside call, so a nested call to Available stops at the check above.
  vipModel->status = VipModel::eStatus::AVAILABLE;
  if (vipView) vipView->Show();
  if (vipEventsListener) vipEventsListener->OnVipAvailable(*this);
}

// Refuses a repeated claim only. Whether the claim counts is decided by the listener, which looks
// up if the VIP is still live.
void VipController::Claim() {
  if (vipModel->status == VipModel::eStatus::CLAIMED) return;
  // RemoveVip of the game's system runs within the listener call below and reads CLAIMED to raise
  // its count, so the status has to be in place first.
  vipModel->status = VipModel::eStatus::CLAIMED;
  if (vipView) vipView->Hide();
  if (vipEventsListener) vipEventsListener->OnVipClaimed(*this);
}

void VipController::Dismiss() {
  if (vipModel->status == VipModel::eStatus::DIMISSED) return;
  vipModel->status = VipModel::eStatus::DIMISSED;
  if (vipView) vipView->Hide();
  if (vipEventsListener) vipEventsListener->OnVipDismissed(*this);
}

void VipService::Initialize() {
  controllers_.clear();
  removed_.clear();
}

void VipService::Dispose() {
  for (auto& controller : controllers_) controller->Dispose();
  // Moved aside rather than freed: Dispose may run inside a VIP's own call.
  for (auto& controller : controllers_) removed_.push_back(std::move(controller));
  controllers_.clear();
}

void VipService::Tick(float dt) {
  // The controllers removed since the last tick are freed here, when their own calls have
  // returned.
  removed_.clear();
  for (auto& controller : controllers_) controller->Tick(dt);
}

// Any missing service or unknown id ends in null, and the list of VIPs is unchanged until the
// controller is complete.
VipController* VipService::CreateVip(const std::string& id) {
  auto staticModel = vipStaticModelsService ? vipStaticModelsService->Find(id) : nullptr;
  if (!staticModel) return nullptr;
  auto model = vipModelFactory ? vipModelFactory->Create(staticModel) : nullptr;
  if (!model) return nullptr;
  IVipView* view = vipViewProvider ? vipViewProvider->GetView() : nullptr;
  auto controller = vipControllerFactory ? vipControllerFactory->Create(std::move(model), view) : nullptr;
  if (!controller) return nullptr;
  if (!controller->vipService) controller->vipService = this;
  controller->Initialize();
  // The list owns the controller on the heap, so the returned pointer survives growth of the list;
  // after a removal it holds until the next tick.
  controllers_.push_back(std::move(controller));
  return controllers_.back().get();
}

void VipService::RemoveVip(VipController& controller) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](const auto& c) { return c.get() == &controller; });
  if (it == controllers_.end()) return;
  controller.Dispose();
  // Ownership moves to the parking list before the erase, which would otherwise destroy a
  // controller whose Claim or Dismiss is still running.
  removed_.push_back(std::move(*it));
  controllers_.erase(it);
}

void VipModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<VipService>().FromMethod([](engine::Injector& in) {
    return std::make_unique<VipService>(in.TryResolve<IVipControllerFactory>(), in.TryResolve<IVipModelFactory>(),
                                        in.TryResolve<IVipViewProvider>(), in.TryResolve<IVipStaticModelsService>());
  });
}

}  // namespace zentaro::vip

namespace zentaro::vexmoor::vips {

// Accepts any letter case, so "vip_money" works too. No value means an unknown kind, and the
// listener leaves VIP events of such ids alone.
std::optional<eVips> ParseVip(const std::string& id) {
  if (id == "VIP_MONEY") return eVips::VIP_MONEY;
  std::string upper = id;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper == "VIP_MONEY") return eVips::VIP_MONEY;
  return std::nullopt;
}

std::string VipName(eVips kind) { return kind == eVips::VIP_MONEY ? "VIP_MONEY" : ""; }

namespace {
// One element drawn uniformly; `fallback` for an empty list.
float Draw(const std::vector<float>& values, engine::IRandom& random, float fallback) {
  if (values.empty()) return fallback;
  // The size is passed as the upper bound, so this counts on Range leaving that bound out.
  return values[static_cast<size_t>(random.Range(0, static_cast<int>(values.size())))];
}
}  // namespace

// ---- the game's controller ----

VexmoorVipController::VexmoorVipController(std::unique_ptr<VexmoorVipModel> model, vip::IVipView* view,
                                           vip::IVipEventsListener* listener, IVipAvailabilityService* availability,
                                           IVipRewardService* reward)
    : vip::VipController(std::move(model), view, listener), availabilityService(availability), rewardService(reward) {}

void VexmoorVipController::Tick(float dt) {
  VexmoorVipModel& model = VexmoorModel();
  if (model.status == vip::VipModel::eStatus::NONE) {
    model.timeElapsed += dt;
    if (model.delay <= model.timeElapsed) {
      if (!availabilityService || availabilityService->CanVipBecomeAvailable(*this)) {
        Available();
      } else {
        // A refusal starts the whole delay again: with a delay of 90 the next question comes after
        // another 90, not at the next tick.
        model.timeElapsed = 0;
      }
    }
  } else if (model.status == vip::VipModel::eStatus::AVAILABLE && StaticModel().HasAvailableTime()) {
    // The tick that makes a VIP available costs it nothing, because this is the other branch; the
    // countdown begins with the next one.
    model.availableTimeLeft -= dt;
  }
}

// Time left falls only while the VIP is available, and a VIP without a time limit is never timed
// out.
bool VexmoorVipController::IsTimedOut() const {
  return StaticModel().HasAvailableTime() && VexmoorModel().availableTimeLeft <= 0;
}

void VexmoorVipController::CalculateRewardAmount() {
  VexmoorModel().rewardAmount = rewardService ? rewardService->GetRewardAmount(*this) : 0;
}

// ---- the system ----

VipsSystem::VipsSystem(engine::Injector& injector)
    : VipsSystem(injector.TryResolve<vip::IVipControllerFactory>(), injector.TryResolve<vip::IVipModelFactory>(),
                 injector.TryResolve<vip::IVipViewProvider>(), injector.TryResolve<vip::IVipStaticModelsService>(),
                 nullptr) {}

void VipsSystem::Dispose() {
  vip::VipService::Dispose();
  // Running bonuses vanish without OnVipBonusEnded, so no VIP is created on their account. Claim
  // counts are kept.
  bonusModels.clear();
}

void VipsSystem::Tick(float deltaTime) {
  removed_.clear();
  for (auto& controller : controllers_) {
    auto* vip = dynamic_cast<VexmoorVipController*>(controller.get());
    if (!vip) continue;
    vip->Tick(deltaTime);
    // Only noted here: Dismiss reaches RemoveVip and CreateVip through the listener, and both
    // change the list this loop walks.
    if (vip->IsTimedOut()) controllersToDismiss.push_back(vip);
  }
  std::vector<VexmoorVipController*> dismiss;
  dismiss.swap(controllersToDismiss);
  // The pointers hold even though Dismiss removes the VIP, as RemoveVip parks it until the next
  // tick.
  for (VexmoorVipController* vip : dismiss) vip->Dismiss();
  for (auto& [id, bonus] : bonusModels) {
    if (bonus.vipBonusTimeLeft <= 0) continue;
    bonus.vipBonusTimeLeft -= deltaTime;
    // Fires once, on the tick that crosses zero: 0.3 left and a tick of 0.5 gives -0.2, and later
    // ticks skip the entry. The entry itself stays in the map.
    if (bonus.vipBonusTimeLeft <= 0 && listener) listener->OnVipBonusEnded(id);
  }
}

vip::VipController* VipsSystem::CreateVip(const std::string& staticId) {
  vip::VipController* vip = vip::VipService::CreateVip(staticId);
  if (vip) engine::Log::Info("#Vips# " + staticId + " comes in " + std::to_string(static_cast<int>(vip->Model().delay)) + " s");
  return vip;
}

// Replaces a running timer instead of adding to it: with 100 left, setting 60 leaves 60. The model
// is stored before the listener hears of it, so the UI can already look it up.
void VipsSystem::SetVipBonusTimer(const std::string& vipId, float seconds) {
  VipBonusModel bonus;
  bonus.vipId = vipId;
  bonus.listener = listener;
  bonus.vipBonusTimeTotal = bonus.vipBonusTimeLeft = seconds;
  bonusModels[vipId] = bonus;
  if (listener) listener->OnVipBonusStarted(vipId, seconds);
}

IVexmoorVipController* VipsSystem::FindFirst(const std::function<bool(IVexmoorVipController&)>& predicate) {
  for (auto& controller : controllers_)
    if (auto* vip = dynamic_cast<VexmoorVipController*>(controller.get()); vip && (!predicate || predicate(*vip)))
      return vip;
  return nullptr;
}

void VipsSystem::RemoveVip(vip::VipController& controller) {
  // Counted before the base class takes the VIP off the list, because afterwards IsLive is false;
  // for the same reason a second removal does not count twice.
  if (IsLive(&controller) && controller.Model().status == vip::VipModel::eStatus::CLAIMED) ++claimed_[controller.Id()];
  vip::VipService::RemoveVip(controller);
}

int VipsSystem::ClaimedCount(const std::string& vipId) const {
  auto it = claimed_.find(vipId);
  return it == claimed_.end() ? 0 : it->second;
}

// Compares addresses without reading through the pointer, so the VIP asked about may be gone
// already.
bool VipsSystem::IsLive(const void* vip) const {
  for (const auto& controller : controllers_) {
    if (controller.get() == vip) return true;
    // The controller's IVexmoorVipController part may lie at another address than its
    // VipController part, so the pointer is compared with both.
    if (const auto* game = dynamic_cast<const VexmoorVipController*>(controller.get());
        game && static_cast<const IVexmoorVipController*>(game) == vip)
      return true;
  }
  return false;
}

IVipBonusModel* VipsSystem::GetVipBonusModel(const std::string& vipId) {
  auto it = bonusModels.find(vipId);
  return it == bonusModels.end() ? nullptr : &it->second;
}

// ---- services ----

VipStaticModelsRepository::VipStaticModelsRepository(engine::Injector& injector)
    : VipStaticModelsRepository(injector.TryResolve<game::models::IVexmoorGameStaticModel>()) {}

std::shared_ptr<vip::VipStaticModel> VipStaticModelsRepository::Find(const std::string& id) {
  const GameVipStaticModel* record = model_ ? model_->GetVip(id) : nullptr;
  return record ? std::make_shared<VexmoorVipStaticModel>(*record) : nullptr;
}

VipModelFactory::VipModelFactory(engine::Injector& injector)
    : VipModelFactory(injector.TryResolve<engine::IRandom>()) {}

std::unique_ptr<vip::VipModel> VipModelFactory::Create(std::shared_ptr<vip::VipStaticModel> staticModel) {
  auto* game = dynamic_cast<VexmoorVipStaticModel*>(staticModel.get());
  if (!game) return nullptr;
  if (!random_) {
    // Without a bound generator an own one is seeded on first use. From then on random_ points
    // into this object, so a copied or moved factory would still refer to the old one.
    own_.Seed(engine::EntropySeed());
    random_ = &own_;
  }
  auto model = std::make_unique<VexmoorVipModel>();
  model->vexmoorVipStaticModel = game;
  model->availableTimeLeft = game->AvailableTime();
  // With an initial delay of 30 and delays of 60 and 120, the wait is 90 or 150; with no delays
  // listed it is 30.
  model->delay = game->InitialDelay() + Draw(game->Delays(), *random_, 0);
  model->vipStaticModel = std::move(staticModel);
  return model;
}

VipControllerFactory::VipControllerFactory(engine::Injector& injector)
    : VipControllerFactory(nullptr, injector.TryResolve<IVipAvailabilityService>(), injector.TryResolve<IVipRewardService>(),
                           injector.TryResolve<vip::IVipConditionService>()) {
  // The listener holds the system, which holds this factory: it is looked up when first needed.
  listener_ = [injector, cached = static_cast<vip::IVipEventsListener*>(nullptr)]() mutable {
    // A failed lookup is not remembered, so the next call tries again.
    if (!cached) cached = injector.TryResolve<vip::IVipEventsListener>();
    return cached;
  };
  service_ = [injector, cached = static_cast<vip::VipService*>(nullptr)]() mutable {
    if (!cached) cached = injector.TryResolve<vip::VipService>();
    return cached;
  };
}

std::unique_ptr<vip::VipController> VipControllerFactory::Create(std::unique_ptr<vip::VipModel> model, vip::IVipView* view) {
  auto* game = dynamic_cast<VexmoorVipModel*>(model.get());
  if (!game) return nullptr;
  // Released only once the cast has shown the type: on a mismatch the parameter still owns the
  // model and frees it.
  model.release();
  auto controller = std::make_unique<VexmoorVipController>(std::unique_ptr<VexmoorVipModel>(game), view,
                                                           listener_ ? listener_() : nullptr, availability_, reward_);
  controller->vipConditionService = condition_;
  if (service_) controller->vipService = service_();
  return controller;
}

VipRewardService::VipRewardService(engine::Injector& injector)
    : VipRewardService(injector.TryResolve<economy::bonuses::IBonusesSystem>(), injector.TryResolve<game::VipsSettings>(),
                       nullptr, injector.TryResolve<engine::IRandom>()) {
  // Zones are looked up on demand, and until they are found the coefficient, and with it the money
  // reward, is 0.
  bestLabCoefficient_ = [injector, income = static_cast<zones::usecases::IncomeZonesUseCases*>(nullptr)]() mutable {
    if (!income) income = injector.TryResolve<zones::usecases::IncomeZonesUseCases>();
    return income ? income->GetBestLabCoefficient() : 0.0;
  };
}

double VipRewardService::GetRewardAmount(IVexmoorVipController& controller) {
  if (!random_) {
    own_.Seed(engine::EntropySeed());
    random_ = &own_;
  }
  // Each call draws again, so two calls can give different rewards. An empty list of multipliers
  // makes the reward 0.
  const float m = Draw(controller.StaticModel().Multipliers(), *random_, 0);
  if (controller.StaticModel().Id() != VipsConstants::MONEY_VIP_STATIC_ID) return 0;
  const game::VipsSettings defaults;
  const game::VipsSettings& settings = vipsSettings ? *vipsSettings : defaults;
  const double coefficient = bestLabCoefficient_ ? bestLabCoefficient_() : 0;
  const double base = settings._moneyVipMultiplier * (coefficient * settings._moneyVipSecondsOfSimulation);
  const float factor = 1.0f + (bonusesSystem ? bonusesSystem->GetGlobalBonus(MONEY_VIP_GLOBAL_BONUS_ID) : 0.0f);
  // A coefficient of 10 over 60 seconds with a money multiplier of 1.5 gives a base of 900; a
  // drawn multiplier of 2 and a global bonus of 0.25 make it 1.25 * 1800 = 2250.
  return factor * (base * m);
}

VipEventsListener::VipEventsListener(engine::Injector& injector)
    : VipEventsListener(nullptr, nullptr, injector.TryResolve<economy::statistics::IVipsStatisticsService>(), nullptr) {
  // The system holds this listener, and the UI and zones are built later: all are looked up at
  // first use.
  injector_ = injector;
  refreshZones_ = [injector, zones = static_cast<zones::usecases::VipsZonesUseCases*>(nullptr)]() mutable {
    if (!zones) zones = injector.TryResolve<zones::usecases::VipsZonesUseCases>();
    if (zones) zones->RefreshZonesInstantJobLogic();
  };
}

// Only fills pointers that are still null, so it can be called at the start of each event and
// picks up the UI once it exists. A listener built without an injector keeps what it was given.
void VipEventsListener::ResolveUI() {
  if (!injector_) return;
  if (!uiEventsListener) uiEventsListener = injector_->TryResolve<Secondary::IUIVipsEventsListener>();
  if (!vipsSystem) vipsSystem = injector_->TryResolve<IVipsSystem>();
}

void VipEventsListener::OnVipAvailable(vip::VipController& vip) {
  const auto kind = dynamic_cast<VexmoorVipController*>(&vip) ? ParseVip(vip.Id()) : std::nullopt;
  if (!kind) return;
  engine::Log::Info("#Vips# " + vip.Id() + " is available");
  ResolveUI();
  if (uiEventsListener) uiEventsListener->OnVipAvailable(*kind);
}

void VipEventsListener::OnVipClaimed(vip::VipController& vip) {
  const auto kind = dynamic_cast<VexmoorVipController*>(&vip) ? ParseVip(vip.Id()) : std::nullopt;
  if (!kind) return;
  // Has to come before the live check, which is skipped while vipsSystem is null.
  ResolveUI();
  // A VIP claimed again after it left (its status starts over when removed) pays and counts once.
  if (vipsSystem && !vipsSystem->IsLive(&vip)) return;
  const std::string id = vip.Id();
  engine::Log::Info("#Vips# " + id + " claimed");
  // The UI hears of the claim while the VIP is still in the system and can be read.
  if (uiEventsListener) uiEventsListener->OnVipClaimed(*kind);
  if (vipsSystem) {
    vipsSystem->RemoveVip(vip);
    // The money VIP is followed by a new one at once; for another id the next one would come from
    // OnVipBonusEnded.
    if (id == VipsConstants::MONEY_VIP_STATIC_ID) vipsSystem->CreateVip(VipsConstants::MONEY_VIP_STATIC_ID);
  }
  if (statisticsService) statisticsService->IncrementClaimedVIP(id, 1);
}

void VipEventsListener::OnVipDismissed(vip::VipController& vip) {
  const auto kind = dynamic_cast<VexmoorVipController*>(&vip) ? ParseVip(vip.Id()) : std::nullopt;
  if (!kind) return;
  ResolveUI();
  if (vipsSystem && !vipsSystem->IsLive(&vip)) return;
  const std::string id = vip.Id();
  engine::Log::Info("#Vips# " + id + " dismissed");
  if (uiEventsListener) uiEventsListener->OnVipDismissed(*kind);
  if (vipsSystem) {
    vipsSystem->RemoveVip(vip);
    // The successor starts over with a newly drawn delay. A dismissal is not passed to the
    // statistics.
    vipsSystem->CreateVip(id);
  }
}

void VipEventsListener::OnVipBonusStarted(const std::string& vipId, float) {
  ResolveUI();
  if (const auto kind = ParseVip(vipId); kind && uiEventsListener) uiEventsListener->OnVipBonusStarted(*kind);
  if (refreshZones_) refreshZones_();
}

void VipEventsListener::OnVipBonusEnded(const std::string& vipId) {
  ResolveUI();
  if (const auto kind = ParseVip(vipId); kind && uiEventsListener) uiEventsListener->OnVipBonusFinished(*kind);
  // Not tied to the kind check: an id without a UI kind still gets its VIP back, provided its
  // static model exists.
  if (vipsSystem) vipsSystem->CreateVip(vipId);
  if (refreshZones_) refreshZones_();
}

// ---- use cases and screen models ----

namespace {
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}
// Fills the first {0} only; a pattern without one comes back unchanged. "icon_{0}_big" with
// "vip_money" gives "icon_vip_money_big".
std::string Format(std::string pattern, const std::string& value) {
  if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
  return pattern;
}
}  // namespace

UIVipModel::UIVipModel(IVexmoorVipController& vip, Secondary::IVipVideos* videos, const IVipsSystem* vips)
    : vip_(vip), videos_(videos), vips_(vips), id_(vip.StaticModel().Id()) {
  // Opening a screen draws a new reward, and a second screen on the same VIP draws again.
  vip_.CalculateRewardAmount();
  reward_ = vip_.RewardAmount();
  if (vips_) claimedAtOpen_ = vips_->ClaimedCount(id_);
}

double UIVipModel::RewardAmount() const {
  // When the VIP is gone the last known amount stands, so it can still be shown and paid; vip_
  // must not be read then.
  if (Live()) reward_ = vip_.RewardAmount();
  return reward_;
}

void UIVipModel::Claim() {
  // Marked as paid even when the VIP has left, so the same screen cannot be paid twice.
  paid_ = true;
  if (Live()) vip_.Claim();
}

std::string UIVipModel::BigVipIcon() const { return Format("icon_{0}_big", Lower(Id())); }
std::string UIVipModel::VipTitle() const { return core::Texts::Get(Format("UI_{0}_WINDOW_TITLE", Upper(Id())), "UI"); }
std::string UIVipModel::VipSubTitle() const { return core::Texts::Get(Format("UI_{0}_BODY_TITLE", Upper(Id())), "UI"); }
std::string UIVipModel::VipDescription() const {
  return core::Texts::Get(Format("UI_{0}_BODY_DESCRIPTION", Upper(Id())), "UI");
}
std::string UIVipModel::TextColor() const { return Lower(Id()); }

std::string UIMoneyVipModel::GetRewardFormatted() const {
  return "+" + core::MoneyUtils::ToReadableMoney(RewardAmount(), core::MoneyUtils::FORMAT::B, true);
}

std::string UITimeRewardVipModel::GetRewardFormatted() const {
  return core::FloatExtensions::ToShortReadableTime(static_cast<float>(RewardAmount()));
}

std::string UIVisitorsVipModel::GetRewardFormatted() const {
  const double reward = RewardAmount();
  // Rounds down, 12.9 to "+12", and shows a NaN or infinite amount as "+0".
  return fmt::format("+{:.0f}", std::isfinite(reward) ? std::floor(reward) : 0.0);
}

UIVipsUseCases::UIVipsUseCases(engine::Injector& injector)
    : UIVipsUseCases(injector.TryResolve<IVipsSystem>(), injector.TryResolve<economy::effects::IResourcesEffectsService>(),
                     injector.TryResolve<Secondary::IVipVideos>()) {}

std::unique_ptr<IUIVipModel> UIVipsUseCases::GetUIVipModel(eVips kind) {
  if (kind != eVips::VIP_MONEY || !vipsSystem) return nullptr;
  IVexmoorVipController* vip = vipsSystem->FindFirst(
      [](IVexmoorVipController& c) { return c.StaticModel().Id() == VipsConstants::MONEY_VIP_STATIC_ID; });
  return vip ? std::make_unique<UIMoneyVipModel>(*vip, videos_, vipsSystem) : nullptr;
}

void UIVipsUseCases::ClaimVip(IUIVipModel& model) {
  // A screen's model pays once. Its VIP may have expired while the video played: the player
  // watched it for that reward, so it is paid all the same.
  auto* screen = dynamic_cast<UIVipModel*>(&model);
  if (!vipsSystem || !screen || screen->Paid() || screen->ClaimedElsewhere()) {
    engine::Log::Warning("#Vips# The VIP of this screen was already paid; nothing is claimed");
    return;
  }
  if (!screen->Live()) engine::Log::Info("#Vips# " + model.Id() + " expired during its video; its reward is paid");
  // Paid before Claim, which has the VIP removed and replaced through the listener.
  if (model.Id() == VipsConstants::MONEY_VIP_STATIC_ID && effects_)
    effects_->AddCurrencyAnimatedFromUiPoint(economy::eResource::MONEY, model.RewardAmount(), engine::Vector2{0, 0},
                                             game::VexmoorCurrenciesConstants::VIP_ITEM_TYPE);
  model.Claim();
}

void UIVipsUseCases::DismissVip(IUIVipModel& model) {
  if (!vipsSystem) return;
  const std::string id = model.Id();
  if (IVexmoorVipController* vip = vipsSystem->FindFirst([&](IVexmoorVipController& c) { return c.StaticModel().Id() == id; }))
    vip->Dismiss();
}

IVipBonusModel* UIVipsUseCases::GetVipBonusWidgetModel(eVips kind) {
  return vipsSystem ? vipsSystem->GetVipBonusModel(VipName(kind)) : nullptr;
}

// ---- installers ----

void VipsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IVipsSystem>().FromMethod([](engine::Injector& in) {
    auto system = std::make_unique<VipsSystem>(in);
    // The constructor leaves the listener null; without this step bonus starts and ends would
    // reach no one.
    system->SetListener(in.TryResolve<IVipsSystemEventsListener>());
    return system;
  });
}

void VipsServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<vip::IVipConditionService>().To<VipConditionService>();
  container.Bind<vip::IVipControllerFactory>().To<VipControllerFactory>();
  // One binding serves both interfaces: VIP events from the controllers and bonus events from the
  // system go to the same class.
  container.Bind<vip::IVipEventsListener, IVipsSystemEventsListener>().FromMethod([](engine::Injector& in) {
    // The listener needs the system, which needs the listener: it takes the system at first use.
    return std::make_unique<VipEventsListener>(in);
  });
  container.Bind<vip::IVipModelFactory>().To<VipModelFactory>();
  container.Bind<vip::IVipStaticModelsService>().To<VipStaticModelsRepository>();
  container.Bind<vip::IVipViewProvider>().To<VipViewProvider>();
  container.Bind<IVipAvailabilityService>().To<VipAvailabilityService>();
  container.Bind<IVipRewardService>().To<VipRewardService>();
}

void VipsUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameVipsService>().To<GameVipsUseCases>();
  container.Bind<IUIVipsService>().To<UIVipsUseCases>();
}

void VipsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<VipsDomainInstaller>();
  container.Install<VipsServicesInstaller>();
  container.Install<VipsUseCasesInstaller>();
}

}  // namespace zentaro::vexmoor::vips

namespace zentaro::vexmoor::vips {
// The two names differ by one letter: the first installs the game's system, the second the general
// VipService.
void RegisterVipsInstallers() {
  game::ModuleInstallers::Global().Register("VipsModuleInstaller", [] { return std::make_unique<VipsModuleInstaller>(); });
  game::ModuleInstallers::Global().Register("VipModuleInstaller", [] { return std::make_unique<vip::VipModuleInstaller>(); });
}
}  // namespace zentaro::vexmoor::vips
