/*
 * Declares three adapters: a model port that owns one module model, a service port that creates
 * such models, and an event port that forwards module events to the UI. The service and event
 * ports start with null pointers and an injector, and fill the pointers through their LazyResolver
 * when a method is first used. The resolved services are borrowed.
 */
#pragma once
// The UI's VIP ports over the VIP module: the screens' service and models, and the module's
// events reaching the main menu's VIP buttons.
#include <memory>

#include "economy/vips/Vips.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/screens/offers/Vips.h"

namespace zentaro::core::assets {
class IAssetProvider;
}

namespace zentaro::vexmoor::ui {

class UIVipModelPort final : public IUIVipModel {
 public:
  // Takes over the model, which must not be null since the forwarding methods below use it
  // directly. The two raw pointers are borrowed and have to outlive the port; colors may be null.
  UIVipModelPort(std::unique_ptr<vips::IUIVipModel> model, core::assets::IAssetProvider* assets,
                 zones::Secondary::IColorLibrary* colors)
      : model_(std::move(model)), assets_(assets), colors_(colors) {}
  std::string Id() const override { return model_->Id(); }
  double RewardAmount() const override { return model_->RewardAmount(); }
  bool AvailableVideo() const override { return model_->AvailableVideo(); }
  bool HasOffer() const override { return model_->HasOffer(); }
  std::shared_ptr<const engine::Sprite> BigVipIcon() const override;
  std::shared_ptr<const engine::Sprite> RewardVipIcon() const override;
  std::string VipTitle() const override { return model_->VipTitle(); }
  std::string VipSubTitle() const override { return model_->VipSubTitle(); }
  std::string VipDescription() const override { return model_->VipDescription(); }
  engine::Color TextColor() const override;
  // Claims on the model itself, whereas UIVipsServicePort::ClaimVip hands the inner model to the
  // module's service.
  void Claim() override { model_->Claim(); }
  std::string GetRewardFormatted() const override { return model_->GetRewardFormatted(); }
  // Lets the service port pass the module its own model back. The reference is valid only while
  // this port lives.
  vips::IUIVipModel& Inner() { return *model_; }

 private:
  std::unique_ptr<vips::IUIVipModel> model_;
  core::assets::IAssetProvider* assets_;
  zones::Secondary::IColorLibrary* colors_;
};

class UIVipsServicePort final : public IUIVipsService {
 public:
  explicit UIVipsServicePort(engine::Injector& injector) : lazy_(injector) {}
  std::shared_ptr<IUIVipModel> GetUIVipModel(eVips vip) override;
  void ClaimVip(IUIVipModel& model) override;
  void DismissVip(IUIVipModel& model) override;
  std::shared_ptr<IVipBonusWidgetModel> GetVipBonusWidgetModel(eVips vipType) override;

 private:
  // Has to run before service_, assets_ or colors_ is read, so the four public methods all begin
  // with it.
  void Resolve();
  vips::IUIVipsService* service_ = nullptr;
  core::assets::IAssetProvider* assets_ = nullptr;
  zones::Secondary::IColorLibrary* colors_ = nullptr;
  LazyResolver lazy_;
};

class VipsUIEventsPort final : public vips::Secondary::IUIVipsEventsListener {
 public:
  explicit VipsUIEventsPort(engine::Injector& injector) : lazy_(injector) {}
  void OnVipAvailable(vips::eVips kind) override;
  void OnVipClaimed(vips::eVips kind) override;
  void OnVipDismissed(vips::eVips kind) override;
  void OnVipBonusStarted(vips::eVips kind) override;
  void OnVipBonusFinished(vips::eVips kind) override;

 private:
  // Event methods go through this and not through listener_, which is null until the first lookup.
  ui::IUIVipsEventsListener* Listener();
  ui::IUIVipsEventsListener* listener_ = nullptr;
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
