#pragma once
// The game's buttons over the kit's: every click of a VexmoorButton is reported by the
// button's object name to the UI events port (scripts wait on those names); buy buttons show
// a price and are interactable only while the player can pay (gems always: the spending
// checks them); a repeatable buy button holds to buy again and again. Also: a price in two
// resources, an on/off switch, a rewarded-video button, and small variants.
#include <optional>
#include <string>

#include "kernel/util/MoneyUtils.h"
#include "platform/render/RenderState.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/game/UIPorts.h"

namespace zentaro::vexmoor::ui {

class VexmoorButton : public core::ui::ButtonBase {
 public:
  core::ui::FilteredInputModule* _filteredInputModule = nullptr;
  IUIEventsListener* _uiEventsListener = nullptr;
  engine::Color _notificationColor;
  bool _onlyAnimateColor = false;

  void Inject(engine::Injector& injector) override;
  void SetNotificationOn();
  void SetNotificationOff();
  bool IsNotifying() const { return _notification.IsActive(); }

 protected:
  void Start() override;
  void DisposeInternal() override;
  void OnDrag(engine::ui::PointerEventData& data) override;
  void OnEndDrag(engine::ui::PointerEventData& data) override;
  void ShowClickDownAnimation(float duration) override;
  void ShowClickReleasedAnimation(float duration) override;
  void ShowClickAnimation() override;
  void PostOnClickDetectedInternal() override;
  bool FilterOn() const { return _filteredInputModule && _filteredInputModule->isFilterEnabled(); }

  engine::Color _originalProtectedColor;

 private:
  engine::tween::Tween _notification;
};

class BuyButton : public VexmoorButton {
 public:
  IUICurrenciesService* _currenciesService = nullptr;
  bool _changeTextColor = false;
  engine::Color enabledTextColor, disabledTextColor;
  engine::WeakRef<engine::ui::Image> _resourceIcon;
  engine::WeakRef<engine::ui::Text> priceLabel;
  std::shared_ptr<const engine::Sprite> _moneyIcon, _gemsIcon;
  core::MoneyUtils::FORMAT _moneyFormatToUse = core::MoneyUtils::FORMAT::A;
  eResource resource = eResource::MONEY;
  double price = 0.0;

  void Inject(engine::Injector& injector) override;
  void SetCurrencyType(eResource type);
  void SetPrice(double newPrice, bool doTick);
  bool HasEnoughMoney(double amount);
  // Called by the owner every frame.
  void Tick(float deltaTime) { TickInternal(deltaTime); }

 protected:
  void InitializeInternal() override;
  void OnInteractableSet() override;
  virtual void TickInternal(float deltaTime);

 private:
  void ShowResourceIcon();
};

// The label of a price: free, whole gems, money in its format, else the short unit text.
std::string PriceText(eResource resource, double price, core::MoneyUtils::FORMAT moneyFormat);
// Text colours and icon alpha of an enabled or disabled buy button.
void ShowBuyState(engine::GameObject& button, bool interactable, bool changeTextColor, engine::Color enabled,
                  engine::Color disabled, engine::ui::Image* icon);

class RepeatableBuyButton : public core::ui::ButtonRepeatable {
 public:
  IUICurrenciesService* _currenciesService = nullptr;
  IUIEventsListener* _uiEventsListener = nullptr;
  bool _changeTextColor = false;
  engine::Color enabledTextColor, disabledTextColor;
  engine::WeakRef<engine::ui::Image> _resourceIcon;
  engine::WeakRef<engine::ui::Text> priceLabel;
  std::shared_ptr<const engine::Sprite> _moneyIcon;
  core::MoneyUtils::FORMAT _moneyFormatToUse = core::MoneyUtils::FORMAT::A;
  eResource resource = eResource::MONEY;
  double price = 0.0;

  void Inject(engine::Injector& injector) override;
  void SetPrice(double newPrice);
  void UpdateInteractable();

 protected:
  void InitializeInternal() override;
  void TickInternal(float deltaTime) override;
  void OnInteractableSet() override;
  void PostOnClickDetectedInternal() override;
};

// A plain game button under its own name.
class GoButton : public VexmoorButton {};

class BonusButton : public VexmoorButton {
 public:
  engine::WeakRef<engine::ui::Image> _bonusImage;
  void SetImage(std::shared_ptr<const engine::Sprite> sprite);
};

// A press shrinks its parent object and lets it spring back; a release does nothing.
class ExpeditionOnGoingButton : public VexmoorButton {
 public:
  engine::WeakRef<engine::GameObject> _parent;

 protected:
  void ShowClickDownAnimation(float duration) override;
  void ShowClickReleasedAnimation(float) override {}

 private:
  engine::tween::Tween _shrink;
};

// A buy button that plays the legacy clip of its state on every change of it.
class AnimationBuyButton : public BuyButton {
 public:
  engine::WeakRef<engine::Animation> _animation;
  std::string _interactableAnimation, _nonInteractableAnimation;

 protected:
  void OnInteractableSet() override;
};

class BuyHoldableButton : public BuyButton {};

// A price in one resource and, when set, a second price in another; payable only with both.
class TwoResourcesBuyButton : public VexmoorButton {
 public:
  IUICurrenciesService* _currenciesService = nullptr;
  engine::WeakRef<engine::ui::Image> _resourceImage;
  engine::WeakRef<engine::ui::Text> _priceLabel;
  std::shared_ptr<const engine::Sprite> _moneyIcon;
  eResource _resource = eResource::MONEY;
  engine::WeakRef<engine::GameObject> _secondPrice;
  engine::WeakRef<engine::ui::Image> _secondResourceImage;
  engine::WeakRef<engine::ui::Text> _secondPriceLabel;
  eResource _secondResource = eResource::GEMS;
  double moneyPrice = 0.0;
  double secondResourcePrice = 0.0;

  void Inject(engine::Injector& injector) override;
  void SetPrice(double price, bool doTick);
  void SetPrice(double price, bool doTick, engine::ui::Text* label);
  void SetSecondResource(eResource resource) { _secondResource = resource; }
  void SetSecondPrice(double price);
  void Tick(float deltaTime) { TickInternal(deltaTime); }

 protected:
  void InitializeInternal() override;
  void OnInteractableSet() override;
  virtual void TickInternal(float deltaTime);

 private:
  bool CanPay();
};

// An on/off switch: two backgrounds cross-fade and a handle slides between two anchors.
class ToggleButton : public VexmoorButton {
 public:
  engine::ui::UIEvent<bool> OnValueChanged;
  engine::WeakRef<engine::ui::Image> _backgroundOn, _backgroundOff;
  engine::WeakRef<engine::ui::RectTransform> _switchTransform, _switchOnTransform, _switchOffTransform;
  float _animationDuration = 0.2f;
  std::string _soundOnName, _soundOffName;

  bool IsOn() const { return _isOn; }
  void Toggle();
  // The state and its looks, without the event.
  void UpdateSwitch(bool isOn, bool immediateSwitch);

  bool _isOn = true;

 protected:
  void InitializeInternal() override;
  void ShowClickDownAnimation(float duration) override;
  void ShowClickReleasedAnimation(float duration) override;
  void ShowClickAnimation() override;

 private:
  void ShowSwitch(float duration);
  engine::Color _originalColour;
};

// Shows whether a rewarded video can be watched and asks the video service for one.
class VideoButton : public VexmoorButton, public IUIVideosEventsListener {
 public:
  enum class eState { NONE = 0, VIDEO_WATCHED = 1, NO_ADS_UNLOCKED = 2, NO_VIDEO_AVAILABLE = 3, VIDEO_AVAILABLE = 4 };

  IUIVideosService* _videoService = nullptr;
  engine::WeakRef<engine::GameObject> _videoAvailableGroup, _noAdsUnLockedGroup, _videoWatchedGroup;
  engine::WeakRef<engine::GameObject> _videoIcon, _loadingIcon;
  bool _hasVideoWatchedState = false;
  engine::ui::UIEvent<> onVideoWatched, onVideoCanceled, onVideoError;
  std::string _context;
  bool VideoWatched = false;

  void Inject(engine::Injector& injector) override;
  void SubscribeToEvents();
  void UnSubscribeToEvents();
  void Refresh();
  void Tick(float) { Refresh(); }
  void ResetState() { _state = eState::NONE; }
  void SetVideoAsNoWatchedYet() { VideoWatched = false; }
  void SetContext(std::string context) { _context = std::move(context); }
  eState State() const { return _state; }

  void OnVideoWatched() override;
  void OnVideoCanceled() override;
  void OnVideoError() override;

 protected:
  void InitializeInternal() override;

 private:
  void Enter(eState state);
  eState _state = eState::NONE;
  int clickListener_ = 0;
};

}  // namespace zentaro::vexmoor::ui
