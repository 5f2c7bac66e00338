/*
 * Adapts the VIP module's service, models and events to the interfaces the UI declares. A request
 * from a screen resolves the module's services, converts the enum and wraps the returned model in
 * a port. Claims and dismissals unwrap that port again before they reach the module. Events run
 * the other way, through a listener that is looked up on demand, and are dropped when there is
 * none.
 */
#include "ui/screens/offers/VipsPorts.h"

#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Extensions.h"

namespace zentaro::vexmoor::ui {
namespace {
// The two modules name the same kinds.
eVips ToUI(vips::eVips kind) { return static_cast<eVips>(kind); }
// Both casts go by number and not by name, so the two enums must keep equal values for equal
// kinds.
vips::eVips ToModule(eVips kind) { return static_cast<vips::eVips>(kind); }

class VipBonusWidgetModelPort final : public IVipBonusWidgetModel {
 public:
  // Borrows the bonus and reads it without a null check. GetVipBonusWidgetModel builds a port only
  // for a non-null bonus, which must outlive the port.
  explicit VipBonusWidgetModelPort(vips::IVipBonusModel* bonus) : bonus_(bonus) {}
  std::string TimeLeft() const override { return core::FloatExtensions::ToShortReadableTime(bonus_->TimeLeft()); }
  float TimeLeftPercentage() const override { return bonus_->TimeLeftPercentage(); }

 private:
  vips::IVipBonusModel* bonus_;
};
}  // namespace

std::shared_ptr<const engine::Sprite> UIVipModelPort::BigVipIcon() const {
  return core::assets::SpriteToShow(assets_, model_->BigVipIcon());
}

std::shared_ptr<const engine::Sprite> UIVipModelPort::RewardVipIcon() const {
  return core::assets::SpriteToShow(assets_, model_->RewardVipIcon());
}

engine::Color UIVipModelPort::TextColor() const {
  // Without a colour library the text is opaque white.
  return colors_ ? colors_->GetAssociatedColor(model_->TextColor()) : engine::Color{1, 1, 1, 1};
}

void UIVipsServicePort::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    service_ = in.TryResolve<vips::IUIVipsService>();
    assets_ = in.TryResolve<core::assets::IAssetProvider>();
    colors_ = in.TryResolve<zones::Secondary::IColorLibrary>();
  });
}

std::shared_ptr<IUIVipModel> UIVipsServicePort::GetUIVipModel(eVips vip) {
  Resolve();
  auto model = service_ ? service_->GetUIVipModel(ToModule(vip)) : nullptr;
  // Ownership of the module's model moves into the port. A null model gives a null result and not
  // an empty port, because the port's methods use the model unchecked.
  return model ? std::make_shared<UIVipModelPort>(std::move(model), assets_, colors_) : nullptr;
}

void UIVipsServicePort::ClaimVip(IUIVipModel& model) {
  Resolve();
  // Only a model made by GetUIVipModel can be unwrapped. Another IUIVipModel implementation fails
  // the cast and the call does nothing.
  if (auto* port = dynamic_cast<UIVipModelPort*>(&model); port && service_) service_->ClaimVip(port->Inner());
}

void UIVipsServicePort::DismissVip(IUIVipModel& model) {
  Resolve();
  if (auto* port = dynamic_cast<UIVipModelPort*>(&model); port && service_) service_->DismissVip(port->Inner());
}

std::shared_ptr<IVipBonusWidgetModel> UIVipsServicePort::GetVipBonusWidgetModel(eVips vipType) {
  Resolve();
  auto* bonus = service_ ? service_->GetVipBonusWidgetModel(ToModule(vipType)) : nullptr;
  return bonus ? std::make_shared<VipBonusWidgetModelPort>(bonus) : nullptr;
}

// Shared by the five event methods below, which all test the result for null.
ui::IUIVipsEventsListener* VipsUIEventsPort::Listener() {
  lazy_.Once([this](engine::Injector& in) { listener_ = in.TryResolve<ui::IUIVipsEventsListener>(); });
  return listener_;
}

void VipsUIEventsPort::OnVipAvailable(vips::eVips kind) {
  if (auto* l = Listener()) l->OnVipAvailable(ToUI(kind));
}
void VipsUIEventsPort::OnVipClaimed(vips::eVips kind) {
  if (auto* l = Listener()) l->OnVipClaimed(ToUI(kind));
}
void VipsUIEventsPort::OnVipDismissed(vips::eVips kind) {
  if (auto* l = Listener()) l->OnVipDismissed(ToUI(kind));
}
void VipsUIEventsPort::OnVipBonusStarted(vips::eVips kind) {
  if (auto* l = Listener()) l->OnVipBonusStarted(ToUI(kind));
}
void VipsUIEventsPort::OnVipBonusFinished(vips::eVips kind) {
  if (auto* l = Listener()) l->OnVipBonusFinished(ToUI(kind));
}

}  // namespace zentaro::vexmoor::ui
