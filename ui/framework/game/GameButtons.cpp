#include "ui/framework/game/GameButtons.h"

#include <cmath>

#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/canvas/Controls.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::vexmoor::ui {

using core::ui::Tweens::Tint;
using engine::tween::eEase;
using engine::tween::TweenManager;

namespace {
engine::Color QuarterToBlack(engine::Color c) {
  return {c.r + (0 - c.r) * 0.25f, c.g + (0 - c.g) * 0.25f, c.b + (0 - c.b) * 0.25f, c.a + (1 - c.a) * 0.25f};
}
}  // namespace

// ---- VexmoorButton --------------------------------------------------------------------

void VexmoorButton::Inject(engine::Injector& injector) {
  ButtonBase::Inject(injector);
  _filteredInputModule = injector.TryResolve<core::ui::FilteredInputModule>();
  _uiEventsListener = injector.TryResolve<IUIEventsListener>();
}

void VexmoorButton::Start() {
  if (auto* bg = _background.Get()) _originalProtectedColor = bg->color;
}

void VexmoorButton::DisposeInternal() {
  if (auto* bg = _background.Get()) bg->color = _originalColor;
  ButtonBase::DisposeInternal();
}

void VexmoorButton::OnDrag(engine::ui::PointerEventData& data) {
  data.Use();
  engine::ui::ScrollRect* scroll = ParentScroll();
  if (!scroll) return;
  if (!_isDraggin) {
    _acumulatedDelta += data.delta;
    const float threshold = engine::Screen::Dpi() * INCH_THRESHOLD;
    if (!IsPointerInside || _acumulatedDelta.SqrLength() >= threshold * threshold) {
      // A tutorial's filter keeps the list where the finger must tap.
      if (FilterOn()) {
        _isDraggin = true;
        ReleaseClick();
      } else {
        StartDrag(data);
      }
    }
    return;
  }
  if (!FilterOn()) scroll->OnDrag(data);
}

void VexmoorButton::OnEndDrag(engine::ui::PointerEventData& data) {
  data.Use();
  if (_isDraggin && !FilterOn())
    if (auto* scroll = ParentScroll()) scroll->OnEndDrag(data);
  _isDraggin = false;
}

void VexmoorButton::ShowClickDownAnimation(float duration) {
  if (_onlyAnimateColor) {
    if (auto* bg = _background.Get()) {
      TweenManager::Default().KillTweensOf(bg);
      Tint(*bg, QuarterToBlack(_originalColor), duration).SetEase(eEase::OutQuad);
    }
  } else if (_animateOnClick) {
    ButtonBase::ShowClickDownAnimation(duration);
  }
}

void VexmoorButton::ShowClickReleasedAnimation(float duration) {
  if (_onlyAnimateColor) {
    if (auto* bg = _background.Get()) {
      TweenManager::Default().KillTweensOf(bg);
      engine::WeakRef<VexmoorButton> self(this);
      Tint(*bg, _originalColor, duration).SetEase(eEase::OutQuad).OnComplete([self] {
        if (auto* b = self.Get()) b->onClickReleased.Invoke();
      });
    }
  } else if (_animateOnClick) {
    ButtonBase::ShowClickReleasedAnimation(duration);
  }
}

void VexmoorButton::ShowClickAnimation() {
  if (_animateOnClick) ButtonBase::ShowClickAnimation();
}

void VexmoorButton::PostOnClickDetectedInternal() {
  if (_uiEventsListener) _uiEventsListener->OnButtonClicked(GetGameObject().Name());
}

void VexmoorButton::SetNotificationOn() {
  auto* bg = _background.Get();
  if (!bg || _notification.IsActive()) return;
  // Back and forth for ever: one sequence of the two halves, restarted when it ends.
  engine::WeakRef<VexmoorButton> self(this);
  const engine::Color from = bg->color, to = _notificationColor;
  _notification = TweenManager::Default()
                      .To<float>([] { return 0.0f; },
                                 [self, from, to](float t) {
                                   auto* b = self.Get();
                                   auto* g = b ? b->_background.Get() : nullptr;
                                   if (!g) return;
                                   // 0..1..0 over one period, eased in and out.
                                   const float phase = std::fmod(t, 2.0f);
                                   float k = phase < 1.0f ? phase : 2.0f - phase;
                                   k = k < 0.5f ? 2 * k * k : 1 - 2 * (1 - k) * (1 - k);
                                   g->color = engine::tween::Interpolator<engine::Color>::Lerp(from, to, k);
                                 },
                                 1.0e6f, 0.7e6f)
                      .SetEase(eEase::Linear)
                      .SetTarget(this);
}

void VexmoorButton::SetNotificationOff() {
  if (!_notification.IsActive()) return;
  _notification.Kill();
  if (auto* bg = _background.Get()) bg->color = _originalProtectedColor;
}

// ---- Buy buttons ----------------------------------------------------------------------

std::string PriceText(eResource resource, double price, core::MoneyUtils::FORMAT moneyFormat) {
  if (price == 0) return core::Texts::Get("UI_FREE", "UI");
  switch (resource) {
    case eResource::GEMS: {
      const double whole = std::trunc(price);
      return core::DoubleExtensions::ToDotSeparated(whole, "N0");
    }
    case eResource::MONEY: return core::MoneyUtils::ToReadableMoney(price, moneyFormat, true);
    default: return core::ExtensionsUtil::ToShortUnitWithUnits(price);
  }
}

void ShowBuyState(engine::GameObject& button, bool interactable, bool changeTextColor, engine::Color enabled,
                  engine::Color disabled, engine::ui::Image* icon) {
  if (changeTextColor)
    for (auto* label : button.GetComponentsInChildren<engine::ui::Text>(true)) label->color = interactable ? enabled : disabled;
  if (icon) icon->color.a = interactable ? 1.0f : 0.5f;
}

void BuyButton::Inject(engine::Injector& injector) {
  VexmoorButton::Inject(injector);
  _currenciesService = injector.TryResolve<IUICurrenciesService>();
}

void BuyButton::SetCurrencyType(eResource type) {
  resource = type;
  if (auto* icon = _resourceIcon.Get())
    icon->sprite = type == eResource::GEMS ? _gemsIcon : type == eResource::MONEY ? _moneyIcon : nullptr;
}

void BuyButton::SetPrice(double newPrice, bool doTick) {
  price = newPrice;
  if (auto* label = priceLabel.Get()) label->text = PriceText(resource, price, _moneyFormatToUse);
  if (doTick) TickInternal(0.0f);
}

bool BuyButton::HasEnoughMoney(double amount) {
  if (resource == eResource::GEMS) return true;
  return _currenciesService && _currenciesService->HasEnoughResource(resource, amount);
}

void BuyButton::InitializeInternal() {
  VexmoorButton::InitializeInternal();
  SetCurrencyType(resource);
  SetInteractable(HasEnoughMoney(price));
}

void BuyButton::TickInternal(float) {
  const bool can = HasEnoughMoney(price);
  if (can != _isInteractable) SetInteractable(can);
}

void BuyButton::OnInteractableSet() {
  VexmoorButton::OnInteractableSet();
  ShowBuyState(GetGameObject(), _isInteractable, _changeTextColor, enabledTextColor, disabledTextColor,
               _resourceIcon.Get());
}

void RepeatableBuyButton::Inject(engine::Injector& injector) {
  ButtonRepeatable::Inject(injector);
  _currenciesService = injector.TryResolve<IUICurrenciesService>();
  _uiEventsListener = injector.TryResolve<IUIEventsListener>();
}

void RepeatableBuyButton::InitializeInternal() {
  ButtonRepeatable::InitializeInternal();
  if (auto* icon = _resourceIcon.Get()) icon->sprite = resource == eResource::MONEY ? _moneyIcon : nullptr;
  UpdateInteractable();
}

void RepeatableBuyButton::SetPrice(double newPrice) {
  price = newPrice;
  if (auto* label = priceLabel.Get())
    label->text = resource == eResource::GEMS && price != 0 ? core::ExtensionsUtil::ToShortUnitWithUnits(price)
                                                             : PriceText(resource, price, _moneyFormatToUse);
  UpdateInteractable();
}

void RepeatableBuyButton::UpdateInteractable() {
  const bool can = _currenciesService && _currenciesService->HasEnoughResource(resource, price);
  if (can != _isInteractable) SetInteractable(can);
}

void RepeatableBuyButton::OnInteractableSet() {
  ButtonRepeatable::OnInteractableSet();
  ShowBuyState(GetGameObject(), _isInteractable, _changeTextColor, enabledTextColor, disabledTextColor,
               _resourceIcon.Get());
}

void RepeatableBuyButton::PostOnClickDetectedInternal() {
  if (_uiEventsListener) _uiEventsListener->OnButtonClicked(GetGameObject().Name());
}

}  // namespace zentaro::vexmoor::ui
