#pragma once
// The VIP visitors as the UI sees them: the ports through which the VIP module reports a
// visitor and the screens act on it, and the main menu's button per VIP type.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/resources/Sprite.h"
#include "platform/math/Color.h"
#include "ui/framework/core/Widgets.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/UIExtensions.h"

namespace zentaro::vexmoor::ui {

class VexmoorUISystem;

enum class eVips : uint8_t { VIP_MONEY = 0 };

// "VIP_MONEY" for VIP_MONEY; the VIP module's ids are these names.
std::string VipName(eVips vip);
// The VIP type of that name, ignoring case; false when none has it.
bool ParseVip(const std::string& name, eVips& vip);

class IUIVipModel {
 public:
  virtual ~IUIVipModel() = default;
  virtual std::string Id() const = 0;
  virtual double RewardAmount() const = 0;
  virtual bool AvailableVideo() const = 0;
  virtual bool HasOffer() const = 0;
  virtual std::shared_ptr<const engine::Sprite> BigVipIcon() const = 0;
  virtual std::shared_ptr<const engine::Sprite> RewardVipIcon() const = 0;
  virtual std::string VipTitle() const = 0;
  virtual std::string VipSubTitle() const = 0;
  virtual std::string VipDescription() const = 0;
  virtual engine::Color TextColor() const = 0;
  virtual void Claim() = 0;
  virtual std::string GetRewardFormatted() const = 0;
};

class IVipBonusWidgetModel {
 public:
  virtual ~IVipBonusWidgetModel() = default;
  virtual std::string TimeLeft() const = 0;
  virtual float TimeLeftPercentage() const = 0;
};

// Bound by the VIP module; without it no VIP has a model.
class IUIVipsService {
 public:
  virtual ~IUIVipsService() = default;
  virtual std::shared_ptr<IUIVipModel> GetUIVipModel(eVips vip) = 0;
  virtual void ClaimVip(IUIVipModel& model) = 0;
  virtual void DismissVip(IUIVipModel& model) = 0;
  virtual std::shared_ptr<IVipBonusWidgetModel> GetVipBonusWidgetModel(eVips vipType) = 0;
};

class IUIVipsEventsListener {
 public:
  virtual ~IUIVipsEventsListener() = default;
  virtual void OnVipAvailable(eVips vip) = 0;
  virtual void OnVipClaimed(eVips vip) = 0;
  virtual void OnVipDismissed(eVips vip) = 0;
  virtual void OnVipBonusStarted(eVips vip) = 0;
  virtual void OnVipBonusFinished(eVips vip) = 0;
};

// Shows and hides the main menu's VIP buttons.
class UIVipsEventsListener final : public IUIVipsEventsListener {
 public:
  VexmoorUISystem* _uiSystem = nullptr;
  explicit UIVipsEventsListener(VexmoorUISystem* uiSystem) : _uiSystem(uiSystem) {}
  void OnVipAvailable(eVips vip) override;
  void OnVipClaimed(eVips vip) override;
  void OnVipDismissed(eVips vip) override;
  void OnVipBonusStarted(eVips) override {}
  void OnVipBonusFinished(eVips) override {}
};

class IMainMenuVipWidgetEventsListener {
 public:
  virtual ~IMainMenuVipWidgetEventsListener() = default;
  virtual void OnVipWidgetButtonClicked(eVips vip) = 0;
};

// The main menu's button of one VIP type; hidden until its VIP is available.
class MainMenuVipWidget final : public core::ui::BaseWidget {
 public:
  engine::WeakRef<VexmoorButton> _vexmoorButton;
  eVips _vipType = eVips::VIP_MONEY;
  IMainMenuVipWidgetEventsListener* _listener = nullptr;

  eVips Id() const { return _vipType; }
  void SetListener(IMainMenuVipWidgetEventsListener* listener) { _listener = listener; }
  void Show();
  void Hide();

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  void OnVipButtonClicked();
  int clickListener_ = 0;
};

// A running VIP bonus's time left, as a label and a bar. Nothing in the game gives it a model
// yet; it shows whatever model it is given.
class VipBonusWidget final : public core::ui::BaseWidget, public IIndexable<eVips> {
 public:
  eVips _vipType = eVips::VIP_MONEY;
  engine::WeakRef<engine::ui::Text> _timeLeftLabel;
  engine::WeakRef<engine::ui::Slider> _fillSlider;
  std::shared_ptr<IVipBonusWidgetModel> _model;

  eVips Id() const override { return _vipType; }
  void SetData(std::shared_ptr<IVipBonusWidgetModel> model) { _model = std::move(model); }
  void RefreshData();
  void Show() { GetGameObject().SetActive(true); }
  void Hide() { GetGameObject().SetActive(false); }

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  void TickInternal(float deltaTime) override;
};

}  // namespace zentaro::vexmoor::ui
