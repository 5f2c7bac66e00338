/*
 * Gives the game's buttons their press animations, dragging, prices, toggles and video states on
 * top of the core button classes. Inject looks up the services, which may stay null, so the code
 * checks them at each use. The buy buttons compare their price with the player's resources when
 * initialised and on each tick, and their OnInteractableSet overrides repaint the button to match.
 * Tweens on a background or transform are killed before a new one starts, so that two never write
 * the same value. Callbacks that outlive a call hold weak references.
 */
#include "ui/framework/game/GameButtons.h"

#include <cmath>

#include "game/root/Audio.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/canvas/Controls.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::vexmoor::ui {

using core::ui::Tweens::Tint;
using engine::tween::eEase;
using engine::tween::TweenManager;

namespace {
// Moves each channel a quarter of the way to opaque black: a red of 0.8 becomes 0.6, while an
// alpha of 0.6 rises to 0.7.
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
  // The colour the scene gave the background, which SetNotificationOff puts back after blinking.
  if (auto* bg = _background.Get()) _originalProtectedColor = bg->color;
}

void VexmoorButton::DisposeInternal() {
  if (auto* bg = _background.Get()) bg->color = RestingColor();
  ButtonBase::DisposeInternal();
}

// Lets a list be scrolled by a finger that came down on a button. Movement is added up until it
// passes the threshold or the pointer leaves the button; after that the drag belongs to the parent
// scroll.
void VexmoorButton::OnDrag(engine::ui::PointerEventData& data) {
  data.Use();
  engine::ui::ScrollRect* scroll = ParentScroll();
  if (!scroll) return;
  if (!_isDraggin) {
    // Added as vectors, so shaking in place cancels out: (10, 0) and then (-10, 0) leave zero.
    _acumulatedDelta += data.delta;
    // The threshold is a physical distance turned into pixels, so it feels the same on dense and
    // coarse screens. Squares are compared to spare the root.
    const float threshold = engine::Screen::Dpi() * INCH_THRESHOLD;
    if (!IsPointerInside || _acumulatedDelta.SqrLength() >= threshold * threshold) {
      // A tutorial's filter keeps the list where the finger must tap.
      if (FilterOn()) {
        // Marks the drag as begun so this branch isn't taken again on the next move. The click is
        // released but the list gets nothing.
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
  // The list hears of the end only when a drag had begun; a plain tap passes nothing on.
  if (_isDraggin && !FilterOn())
    if (auto* scroll = ParentScroll()) scroll->OnEndDrag(data);
  _isDraggin = false;
}

void VexmoorButton::ShowClickDownAnimation(float duration) {
  if (_onlyAnimateColor) {
    if (auto* bg = _background.Get()) {
      // A release tint still running would fight this one over the colour.
      TweenManager::Default().KillTweensOf(bg);
      Tint(*bg, QuarterToBlack(RestingColor()), duration).SetEase(eEase::OutQuad);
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
      // This branch skips the base class, so it raises onClickReleased itself, once the tint has
      // ended.
      Tint(*bg, RestingColor(), duration).SetEase(eEase::OutQuad).OnComplete([self] {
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
  // Listeners know the button by its object's name, so renaming the object changes what they
  // receive.
  if (_uiEventsListener) _uiEventsListener->OnButtonClicked(GetGameObject().Name());
}

void VexmoorButton::SetNotificationOn() {
  auto* bg = _background.Get();
  // A second call while blinking would take a colour from mid-blink as the starting one.
  if (!bg || _notification.IsActive()) return;
  // Back and forth for ever: one sequence of the two halves, restarted when it ends.
  engine::WeakRef<VexmoorButton> self(this);
  const engine::Color from = bg->color, to = _notificationColor;
  // A single linear tween drives the blinking: t runs to 1,000,000 in 700,000 seconds, which is
  // one unit each 0.7 seconds, so a full cycle of two units takes 1.4 seconds.
  _notification = TweenManager::Default()
                      .To<float>([] { return 0.0f; },
                                 [self, from, to](float t) {
                                   auto* b = self.Get();
                                   auto* g = b ? b->_background.Get() : nullptr;
                                   if (!g) return;
                                   // 0..1..0 over one period, eased in and out.
                                   const float phase = std::fmod(t, 2.0f);
                                   float k = phase < 1.0f ? phase : 2.0f - phase;
                                   // Eases each half in and out. For t = 2.25 the phase is 0.25
                                   // and k becomes 2 * 0.0625 = 0.125; for t = 1.25 the phase is
                                   // 1.25, k is first 0.75 and then 1 - 2 * 0.0625 = 0.875.
                                   k = k < 0.5f ? 2 * k * k : 1 - 2 * (1 - k) * (1 - k);
                                   g->color = engine::tween::Interpolator<engine::Color>::Lerp(from, to, k);
                                 },
                                 1.0e6f, 0.7e6f)
                      .SetEase(eEase::Linear)
                      .SetTarget(this);
}

void VexmoorButton::SetNotificationOff() {
  if (!_notification.IsActive()) return;
  // Killing the tween leaves the colour wherever the blink was, hence the reset below.
  _notification.Kill();
  if (auto* bg = _background.Get()) bg->color = _originalProtectedColor;
}

// ---- Buy buttons ----------------------------------------------------------------------

std::string PriceText(eResource resource, double price, core::MoneyUtils::FORMAT moneyFormat) {
  // A zero price reads as free in any resource, before the formats are chosen.
  if (price == 0) return core::Texts::Get("UI_FREE", "UI");
  switch (resource) {
    case eResource::GEMS: {
      // Gems are shown whole and cut, not rounded: 12.9 becomes 12.
      const double whole = std::trunc(price);
      return core::DoubleExtensions::ToDotSeparated(whole, "N0");
    }
    case eResource::MONEY: return core::MoneyUtils::ToReadableMoney(price, moneyFormat, true);
    default: return core::ExtensionsUtil::ToShortUnitWithUnits(price);
  }
}

// Shared by BuyButton and RepeatableBuyButton. The colour goes to the texts found under the
// button, not just to the price; the icon keeps its tint and only its alpha changes.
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

// Changes the icon but not the price text, so set the currency first and call SetPrice after it.
void BuyButton::SetCurrencyType(eResource type) {
  resource = type;
  if (auto* icon = _resourceIcon.Get())
    icon->sprite = type == eResource::GEMS ? _gemsIcon : type == eResource::MONEY ? _moneyIcon : nullptr;
  // Must follow the sprite, since an icon without one is switched off.
  ShowResourceIcon();
}

void BuyButton::SetPrice(double newPrice, bool doTick) {
  price = newPrice;
  if (auto* label = priceLabel.Get()) label->text = PriceText(resource, price, _moneyFormatToUse);
  ShowResourceIcon();
  // Applies the new price to the button's state now instead of on the next tick.
  if (doTick) TickInternal(0.0f);
}

// The icon says what the price is in; a free price ("Free") is in nothing.
void BuyButton::ShowResourceIcon() {
  auto* icon = _resourceIcon.Get();
  // When the icon is the button's own image, switching its object off would hide the whole button,
  // so it is left alone.
  if (icon && icon != GetGameObject().GetComponent<engine::ui::Image>())
    icon->GetGameObject().SetActive(icon->sprite != nullptr && price != 0);
}

// Gems always count as enough, so a gem button stays interactable whatever the balance. For other
// resources a missing service means no.
bool BuyButton::HasEnoughMoney(double amount) {
  if (resource == eResource::GEMS) return true;
  return _currenciesService && _currenciesService->HasEnoughResource(resource, amount);
}

void BuyButton::InitializeInternal() {
  VexmoorButton::InitializeInternal();
  SetCurrencyType(resource);
  // Set without comparing first, unlike in TickInternal, so the starting state is applied whatever
  // _isInteractable held.
  SetInteractable(HasEnoughMoney(price));
}

void BuyButton::TickInternal(float) {
  const bool can = HasEnoughMoney(price);
  // Only a change is passed on, so the labels are not recoloured every frame.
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
  // Only money has an icon here; any other resource clears the sprite.
  if (auto* icon = _resourceIcon.Get()) icon->sprite = resource == eResource::MONEY ? _moneyIcon : nullptr;
  UpdateInteractable();
}

void RepeatableBuyButton::SetPrice(double newPrice) {
  price = newPrice;
  // Gems use the short unit form here instead of PriceText's dotted one, except at zero, which
  // goes to PriceText and reads as free.
  if (auto* label = priceLabel.Get())
    label->text = resource == eResource::GEMS && price != 0 ? core::ExtensionsUtil::ToShortUnitWithUnits(price)
                                                             : PriceText(resource, price, _moneyFormatToUse);
  UpdateInteractable();
}

void RepeatableBuyButton::UpdateInteractable() {
  // Gems are checked against the service too, unlike in BuyButton.
  const bool can = _currenciesService && _currenciesService->HasEnoughResource(resource, price);
  if (can != _isInteractable) SetInteractable(can);
}

void RepeatableBuyButton::TickInternal(float) { UpdateInteractable(); }

void RepeatableBuyButton::OnInteractableSet() {
  ButtonRepeatable::OnInteractableSet();
  ShowBuyState(GetGameObject(), _isInteractable, _changeTextColor, enabledTextColor, disabledTextColor,
               _resourceIcon.Get());
}

void RepeatableBuyButton::PostOnClickDetectedInternal() {
  if (_uiEventsListener) _uiEventsListener->OnButtonClicked(GetGameObject().Name());
}

}  // namespace zentaro::vexmoor::ui

namespace zentaro::vexmoor::ui {

// ---- Small variants -------------------------------------------------------------------

void BonusButton::SetImage(std::shared_ptr<const engine::Sprite> sprite) {
  if (auto* image = _bonusImage.Get()) image->sprite = std::move(sprite);
}

void ExpeditionOnGoingButton::ShowClickDownAnimation(float) {
  engine::GameObject* parent = _parent.Get();
  if (!parent || _shrink.IsActive()) return;
  engine::WeakRef<engine::GameObject> ref(parent);
  _shrink = core::ui::Tweens::Scale(*parent, {0.75f, 0.75f, 1.0f}, 0.15f).OnComplete([ref] {
    if (engine::GameObject* p = ref.Get()) p->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  });
}

void AnimationBuyButton::OnInteractableSet() {
  BuyButton::OnInteractableSet();
  engine::Animation* animation = _animation.Get();
  if (!animation) return;
  // Stopped before the clip is swapped, so the old state's animation does not run on under the new
  // one.
  animation->Stop();
  animation->clip = _isInteractable ? _interactableAnimation : _nonInteractableAnimation;
  animation->Play();
}

// ---- TwoResourcesBuyButton ------------------------------------------------------------

namespace {
// Knows nothing of free prices; both callers deal with zero before they get here.
std::string ResourceText(eResource resource, double price) {
  return resource == eResource::MONEY ? core::MoneyUtils::ToReadableMoney(price, core::MoneyUtils::FORMAT::A, true)
                                      : core::ExtensionsUtil::ToShortUnitWithUnits(price);
}
}  // namespace

void TwoResourcesBuyButton::Inject(engine::Injector& injector) {
  VexmoorButton::Inject(injector);
  _currenciesService = injector.TryResolve<IUICurrenciesService>();
}

void TwoResourcesBuyButton::SetPrice(double price, bool doTick) { SetPrice(price, doTick, _priceLabel.Get()); }

void TwoResourcesBuyButton::SetPrice(double price, bool doTick, engine::ui::Text* label) {
  // Despite its name this amount is in _resource, and CanPay checks it as such.
  moneyPrice = price;
  if (label) label->text = price == 0 ? core::Texts::Get("UI_FREE", "UI") : ResourceText(_resource, price);
  if (doTick) TickInternal(0.0f);
}

void TwoResourcesBuyButton::SetSecondPrice(double price) {
  // Stored before the early return, so a price of zero also replaces the old one in CanPay and not
  // just on screen.
  secondResourcePrice = price;
  engine::GameObject* second = _secondPrice.Get();
  if (price == 0) {
    if (second) second->SetActive(false);
    return;
  }
  if (second) second->SetActive(true);
  if (auto* image = _secondResourceImage.Get()) image->sprite = _secondResource == eResource::MONEY ? _moneyIcon : nullptr;
  if (auto* label = _secondPriceLabel.Get()) label->text = ResourceText(_secondResource, price);
}

// Both prices must be covered, and without a service nothing can be paid.
bool TwoResourcesBuyButton::CanPay() {
  return _currenciesService && _currenciesService->HasEnoughResource(_resource, moneyPrice) &&
         _currenciesService->HasEnoughResource(_secondResource, secondResourcePrice);
}

void TwoResourcesBuyButton::InitializeInternal() {
  VexmoorButton::InitializeInternal();
  const bool can = CanPay();
  if (can != _isInteractable) SetInteractable(can);
}

void TwoResourcesBuyButton::TickInternal(float) {
  const bool can = CanPay();
  if (can != _isInteractable) SetInteractable(can);
}

void TwoResourcesBuyButton::OnInteractableSet() {
  VexmoorButton::OnInteractableSet();
  if (auto* image = _resourceImage.Get()) image->color.a = _isInteractable ? 1.0f : 0.5f;
}

// ---- ToggleButton ---------------------------------------------------------------------

void ToggleButton::InitializeInternal() {
  VexmoorButton::InitializeInternal();
  // The press animations darken and restore this colour, so it is taken before any of them has
  // run.
  if (auto* bg = _background.Get()) _originalColour = bg->color;
  ShowSwitch(0.0f);
}

// Cross-fades the two backgrounds and moves the handle to the anchor of the current state. A
// duration of zero or less writes the final values directly, without tweens.
void ToggleButton::ShowSwitch(float duration) {
  auto fade = [duration](engine::ui::Image* image, float alpha) {
    if (!image) return;
    TweenManager::Default().KillTweensOf(image);
    // Only the alpha is changed; the image keeps its own tint.
    engine::Color to = image->color;
    to.a = alpha;
    if (duration <= 0.0f)
      image->color = to;
    else
      Tint(*image, to, duration);
  };
  fade(_backgroundOn.Get(), _isOn ? 1.0f : 0.0f);
  fade(_backgroundOff.Get(), _isOn ? 0.0f : 1.0f);
  auto* handle = _switchTransform.Get();
  auto* anchor = (_isOn ? _switchOnTransform : _switchOffTransform).Get();
  // The backgrounds have been handled by now, so a switch without a handle still shows its state.
  if (!handle || !anchor) return;
  TweenManager::Default().KillTweensOf(handle);
  if (duration <= 0.0f)
    handle->anchoredPosition = anchor->anchoredPosition;
  else
    core::ui::Tweens::AnchoredPosition(*handle, anchor->anchoredPosition, duration).SetEase(eEase::InOutCubic);
}

// Raises OnValueChanged, after _isOn holds the new value.
void ToggleButton::Toggle() {
  _isOn = !_isOn;
  ShowSwitch(_animationDuration);
  OnValueChanged.Invoke(_isOn);
}

// Raises no event, so code that shows a stored value is not told of its own change.
void ToggleButton::UpdateSwitch(bool isOn, bool immediateSwitch) {
  _isOn = isOn;
  ShowSwitch(immediateSwitch ? 0.0f : _animationDuration);
}

// The state flips here, as part of the click animation. It flips before the sound is chosen, so
// switching on plays the on sound; an empty name plays the default.
void ToggleButton::ShowClickAnimation() {
  Toggle();
  const std::string& name = _isOn ? _soundOnName : _soundOffName;
  if (soundService) soundService->PlaySound(name.empty() ? std::string_view(DEFAULT_SOUND) : std::string_view(name));
}

void ToggleButton::ShowClickDownAnimation(float duration) {
  if (_animateOnClick) {
    TweenManager::Default().KillTweensOf(&GetTransform());
    core::ui::Tweens::Scale(GetGameObject(), {0.9f, 0.9f, 1.0f}, duration).SetEase(eEase::OutQuad);
  }
  // The tint plays whether or not the button scales; _animateOnClick governs the scaling alone.
  if (auto* bg = _background.Get()) {
    TweenManager::Default().KillTweensOf(bg);
    Tint(*bg, QuarterToBlack(_originalColour), duration).SetEase(eEase::OutQuad);
  }
}

void ToggleButton::ShowClickReleasedAnimation(float duration) {
  if (_animateOnClick) {
    TweenManager::Default().KillTweensOf(&GetTransform());
    core::ui::Tweens::Scale(GetGameObject(), {1.0f, 1.0f, 1.0f}, duration).SetEase(eEase::OutBack);
  }
  engine::WeakRef<ToggleButton> self(this);
  auto released = [self] {
    if (auto* b = self.Get()) b->onClickReleased.Invoke();
  };
  // onClickReleased comes from exactly one of two places: the end of the tint or, without a
  // background to tint, a delayed call of the same length.
  if (auto* bg = _background.Get()) {
    TweenManager::Default().KillTweensOf(bg);
    Tint(*bg, _originalColour, duration).SetEase(eEase::OutQuad).OnComplete(released);
  } else {
    TweenManager::Default().DelayedCall(duration, released);
  }
}

// ---- VideoButton ----------------------------------------------------------------------

void VideoButton::Inject(engine::Injector& injector) {
  VexmoorButton::Inject(injector);
  _videoService = injector.TryResolve<IUIVideosService>();
}

void VideoButton::InitializeInternal() {
  VexmoorButton::InitializeInternal();
  // NONE matches no state that Refresh picks, so the first Refresh after this always sets up the
  // groups; Enter would skip a state equal to the old one.
  _state = eState::NONE;
  VideoWatched = false;
}

void VideoButton::SubscribeToEvents() {
  // Dropping the old listener first keeps one click from asking for two videos.
  UnSubscribeToEvents();
  engine::WeakRef<VideoButton> self(this);
  clickListener_ = onClick.AddListener([self] {
    VideoButton* b = self.Get();
    if (!b) return;
    if (b->_videoService)
      b->_videoService->WatchVideo(b->_context, b);
    else
      engine::Log::Warning("#UI# " + b->GetGameObject().Name() + ": no video service to watch a video with");
  });
}

void VideoButton::UnSubscribeToEvents() {
  // Zero stands for no listener, which makes a repeated call harmless.
  if (clickListener_) onClick.RemoveListener(clickListener_);
  clickListener_ = 0;
}

void VideoButton::OnVideoWatched() {
  // Set before the event so listeners already see the video as watched; Refresh comes last and
  // reads the flag as they left it.
  VideoWatched = true;
  onVideoWatched.Invoke();
  Refresh();
}

void VideoButton::OnVideoCanceled() { onVideoCanceled.Invoke(); }
void VideoButton::OnVideoError() { onVideoError.Invoke(); }

// The order is the priority: a watched video beats the no-ads state, which beats an available
// video. With no ads unlocked and a video ready, the button enters NO_ADS_UNLOCKED. Without a
// service it ends in NO_VIDEO_AVAILABLE.
void VideoButton::Refresh() {
  if (_hasVideoWatchedState && VideoWatched)
    Enter(eState::VIDEO_WATCHED);
  else if (_videoService && _videoService->HasNoAds())
    Enter(eState::NO_ADS_UNLOCKED);
  else if (_videoService && _videoService->HasVideo())
    Enter(eState::VIDEO_AVAILABLE);
  else
    Enter(eState::NO_VIDEO_AVAILABLE);
}

void VideoButton::Enter(eState state) {
  if (state == _state) return;
  _state = state;
  auto show = [](const engine::WeakRef<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.Get()) g->SetActive(on);
  };
  if (_hasVideoWatchedState) show(_videoWatchedGroup, state == eState::VIDEO_WATCHED);
  // The same group serves both states; while no video is there, the loading icon takes the place
  // of the video icon.
  show(_videoAvailableGroup, state == eState::VIDEO_AVAILABLE || state == eState::NO_VIDEO_AVAILABLE);
  show(_noAdsUnLockedGroup, state == eState::NO_ADS_UNLOCKED);
  // In the watched state the two icons are left as they were.
  if (state != eState::VIDEO_WATCHED) {
    show(_loadingIcon, state == eState::NO_VIDEO_AVAILABLE);
    show(_videoIcon, state != eState::NO_VIDEO_AVAILABLE);
  }
  // A watched video and a missing one both block the click.
  SetInteractable(state == eState::NO_ADS_UNLOCKED || state == eState::VIDEO_AVAILABLE);
}

}  // namespace zentaro::vexmoor::ui
