#pragma once
// The game's buttons over the kit's: every click of a VexmoorButton is reported by the
// button's object name to the UI events port (scripts wait on those names); buy buttons show
// a price and are interactable only while the player can pay (gems always: the spending
// checks them); a repeatable buy button holds to buy again and again.
#include <string>

#include "kernel/util/MoneyUtils.h"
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
  void OnInteractableSet() override;
  void PostOnClickDetectedInternal() override;
};

}  // namespace zentaro::vexmoor::ui
