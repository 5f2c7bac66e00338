/*
 * Turns pointer events on canvas objects into clicks with tweened feedback, and builds repeating,
 * tab and progress buttons and a toggle's looks. A press runs from OnPointerDown to StartClick;
 * lifting, leaving, disabling or dragging runs to ReleaseClick, and from there FireClick invokes
 * onClick if CanBeClicked agrees. IsPressedDown, IsPointerInside and _isDraggin carry the state
 * between events, so a handler that must prevent a click changes them before it calls
 * ReleaseClick. A repeating button also needs its owner to call Tick, and a tab group initialises
 * its own tabs.
 */
#include "ui/framework/core/Buttons.h"

#include <algorithm>
#include <cmath>

#include "game/root/Audio.h"
#include "platform/canvas/Canvas.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::core::ui {

using engine::Color;
using engine::GameObject;
using engine::ui::PointerEventData;
using engine::tween::eEase;
using engine::tween::TweenManager;

namespace {
// The resting colour a quarter of the way to opaque black.
Color Pressed(Color c) { return {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a + (1.0f - c.a) * 0.25f}; }
}  // namespace

// ---- ButtonBase -----------------------------------------------------------------------

void ButtonBase::Inject(engine::Injector& injector) { soundService = injector.TryResolve<vexmoor::game::ISoundService>(); }

void ButtonBase::Initialize() {
  // Taken before SetInteractable below, which may start a tint and replace the resting colour with
  // the enabled one.
  if (auto* bg = _background.Get()) _originalColor = bg->color;
  GameObject* parent = GetGameObject().Parent();
  parentCanvas_ = engine::WeakRef<engine::ui::CanvasGroup>(
      parent ? parent->GetComponentInParent<engine::ui::CanvasGroup>(true) : nullptr);
  // A group on the button itself wins over one found above it.
  if (auto* own = GetGameObject().GetComponent<engine::ui::CanvasGroup>()) parentCanvas_ = own;
  SetInteractable(true);
  _isDraggin = false;
  _acumulatedDelta = {};
  // The subclass hook runs last, so it finds the base state already reset.
  InitializeInternal();
}

void ButtonBase::Dispose() {
  parentScroll_ = nullptr;
  IsHorizontalScroll = IsVerticalScroll = false;
  parentCanvas_ = nullptr;
  // Makes the next ParentScroll call search again, so a button moved elsewhere between uses finds
  // its new scroll view.
  _alreadyParentSearched = false;
  DisposeInternal();
}

void ButtonBase::SetInteractable(bool interactable) {
  _isInteractable = interactable;
  OnInteractableSet();
}

Color ButtonBase::RestingColor() {
  if (!_originalColor) {
    auto* bg = _background.Get();
    // White is returned but not stored, so a background assigned later still supplies the resting
    // colour.
    if (!bg) return Color{1.0f, 1.0f, 1.0f, 1.0f};
    _originalColor = bg->color;
  }
  return *_originalColor;
}

void ButtonBase::SetColorBackground(Color color) {
  // Stored even without a background, and before the fade ends, so a press or release in the
  // meantime already aims at the new colour.
  _originalColor = color;
  _colorSequence.Kill();
  _colorSequence = TweenManager::Default().NewSequence();
  if (auto* bg = _background.Get()) _colorSequence.Append(Tweens::Tint(*bg, color, COLOR_FADE_DURATION));
}

bool ButtonBase::IsParentCanvasInteractable() const {
  auto* group = parentCanvas_.Get();
  // No group, or one that has since been destroyed, counts as interactable.
  return !group || group->interactable;
}

engine::ui::ScrollRect* ButtonBase::ParentScroll() {
  if (!_alreadyParentSearched) {
    // Set even when nothing is found, so a button outside a scroll view does not walk up its
    // parents on every drag event. A change of parent goes unnoticed until Dispose.
    _alreadyParentSearched = true;
    GameObject* parent = GetGameObject().Parent();
    auto* scroll = parent ? parent->GetComponentInParent<engine::ui::ScrollRect>(true) : nullptr;
    parentScroll_ = engine::WeakRef<engine::ui::ScrollRect>(scroll);
    IsHorizontalScroll = scroll && scroll->horizontal;
    IsVerticalScroll = scroll && scroll->vertical;
  }
  return parentScroll_.Get();
}

// Without a game object the time is 0, still far later than the initial TimeLastClick of -1.0e9,
// so a first click is not held back by a delay.
double ButtonBase::Now() const { return HasGameObject() ? GetTime().TimeSinceStart() : 0.0; }

bool ButtonBase::TakesInputNow() const {
  // A menu still showing (or hiding) keeps its group from input: a tap aimed at what was there
  // before it must not land on the menu's buttons.
  return _isInteractable && engine::ui::GroupStateOf(GetGameObject()).interactable;
}

void ButtonBase::OnPointerDown(PointerEventData& data) {
  data.Use();
  // A second press while the first is held is ignored, so it neither restarts the animation nor
  // clears the drag distance.
  if (!TakesInputNow() || IsPressedDown) return;
  _acumulatedDelta = {};
  StartClick();
}

void ButtonBase::OnPointerEnter(PointerEventData& data) {
  data.Use();
  IsPointerInside = true;
}

void ButtonBase::OnPointerExit(PointerEventData& data) {
  data.Use();
  if (!IsPointerInside) return;
  // Cleared before the release, because CanBeClicked reads it: sliding off the button lets it go
  // without a click.
  IsPointerInside = false;
  if (IsPressedDown) ReleaseClick();
}

void ButtonBase::OnPointerUp(PointerEventData& data) {
  data.Use();
  if (IsPressedDown) ReleaseClick();
}

void ButtonBase::OnDisable() {
  if (!IsPressedDown) return;
  IsPointerInside = false;
  ReleaseClick();
}

void ButtonBase::StartClick() {
  IsPressedDown = true;
  ShowClickDownAnimation(SCALE_DURATION);
}

void ButtonBase::ReleaseClick() {
  // Cleared before FireClick, so a listener that disables the button does not release it again
  // through OnDisable. The click comes last because a listener may destroy the button.
  IsPressedDown = false;
  ShowClickReleasedAnimation(SCALE_DURATION);
  FireClick();
}

void ButtonBase::FireClick() {
  if (!CanBeClicked()) return;
  // TabButton selects itself in this hook, so onClick listeners already see the new tab selected.
  PreOnClickDetectedInternal();
  ShowClickAnimation();
  // A listener may destroy this button, for instance by closing its menu. The weak reference tells
  // whether the members may still be touched afterwards.
  engine::WeakRef<ButtonBase> self(this);
  onClick.Invoke();
  if (!self.Get()) return;
  // ButtonRepeatable counts the wait for its next click from this time.
  TimeLastClick = Now();
  PostOnClickDetectedInternal();
}

bool ButtonBase::CanBeClicked() const { return TakesInputNow() && IsPointerInside && !_isDraggin; }

void ButtonBase::OnDrag(PointerEventData& data) {
  data.Use();
  engine::ui::ScrollRect* scroll = ParentScroll();
  // With no scroll view above, the drag is swallowed and the press stays as it was.
  if (!scroll) return;
  if (!_isDraggin) {
    _acumulatedDelta += data.delta;
    // The threshold is half an inch in pixels, compared squared to avoid a root. At 160 dpi it is
    // 80, so a summed movement of (48, 64) gives 2304 + 4096 = 6400 = 80 * 80 and starts the drag.
    // Movements are summed as a vector, so going back and forth cancels out. Outside the button
    // the drag starts at once.
    const float threshold = engine::Screen::Dpi() * INCH_THRESHOLD;
    if (!IsPointerInside || _acumulatedDelta.SqrLength() >= threshold * threshold) StartDrag(data);
    return;
  }
  scroll->OnDrag(data);
}

// The scroll view hears nothing yet; StartDrag sends it the beginning once the finger has moved
// far enough.
void ButtonBase::OnBeginDrag(PointerEventData& data) { data.Use(); }

void ButtonBase::OnEndDrag(PointerEventData& data) {
  data.Use();
  // The scroll view gets an end only for a drag that was handed to it.
  if (_isDraggin)
    if (auto* scroll = ParentScroll()) scroll->OnEndDrag(data);
  _isDraggin = false;
}

void ButtonBase::StartDrag(PointerEventData& data) {
  // Set before ReleaseClick so that CanBeClicked refuses: scrolling from a button must not click
  // it.
  _isDraggin = true;
  ReleaseClick();
  if (auto* scroll = ParentScroll()) {
    // Sends the two events the scroll view would have received first had the drag begun on it, in
    // that order, before OnDrag forwards movement.
    scroll->OnInitializePotentialDrag(data);
    scroll->OnBeginDrag(data);
  }
}

void ButtonBase::ShowClickDownAnimation(float duration) {
  // Two tweens on one transform would fight over the scale, so the earlier one goes first.
  TweenManager::Default().KillTweensOf(&GetTransform());
  Tweens::Scale(GetGameObject(), {0.9f, 0.9f, 1.0f}, duration).SetEase(eEase::OutQuad);
  if (auto* bg = _background.Get()) {
    TweenManager::Default().KillTweensOf(bg);
    // Computed from the resting colour rather than the current one, so quick repeated presses do
    // not darken it further. A resting (1.0, 0.8, 0.4) with alpha 0.5 becomes (0.75, 0.6, 0.3)
    // with alpha 0.625.
    Tweens::Tint(*bg, Pressed(RestingColor()), duration).SetEase(eEase::OutQuad);
  }
}

void ButtonBase::ShowClickReleasedAnimation(float duration) {
  TweenManager::Default().KillTweensOf(&GetTransform());
  Tweens::Scale(GetGameObject(), {1.0f, 1.0f, 1.0f}, duration).SetEase(eEase::OutBack);
  // The callback runs when the release animation ends, by which time the button may be gone.
  engine::WeakRef<ButtonBase> self(this);
  auto released = [self] {
    if (ButtonBase* b = self.Get()) b->onClickReleased.Invoke();
  };
  if (auto* bg = _background.Get()) {
    TweenManager::Default().KillTweensOf(bg);
    Tweens::Tint(*bg, RestingColor(), duration).SetEase(eEase::OutQuad).OnComplete(released);
  } else {
    // With no tint to wait for, a plain delay keeps onClickReleased at the same moment.
    TweenManager::Default().DelayedCall(duration, released);
  }
}

void ButtonBase::PlayClickFx() {
  if (auto* fx = _onClickedFx.Get()) fx->Play();
  // The service is null when the injector could not resolve it; the click is then silent.
  // _soundName counts only with _useCustomSound set.
  if (soundService) soundService->PlaySound(_useCustomSound ? std::string_view(_soundName) : DEFAULT_SOUND);
}

void ButtonBase::ShowClickAnimation() { PlayClickFx(); }

void ButtonBase::OnInteractableSet() {
  auto* bg = _background.Get();
  if (!bg) return;
  if (_changeSprite) {
    auto sprite = _isInteractable ? _enabledSprite : _disabledSprite;
    // A missing sprite leaves the present one in place.
    if (sprite) bg->sprite = sprite;
  }
  if (_changeColor) {
    // The enabled or disabled colour becomes the resting colour, so a later release returns to it
    // and not to the one Initialize found.
    _originalColor = _isInteractable ? _enabledColor : _disabledColor;
    _colorSequence.Kill();
    _colorSequence = TweenManager::Default().NewSequence();
    _colorSequence.Append(Tweens::Tint(*bg, *_originalColor, COLOR_FADE_DURATION).SetEase(eEase::OutQuad));
  }
}

// ---- ButtonRepeatable -----------------------------------------------------------------

void ButtonRepeatable::StartClick() {
  IsPressedDown = true;
  ShowClickDownAnimation(SCALE_DURATION);
  if (_isInteractable) {
    ClicksCount = 0;
    // TimeLastClick is kept from the previous press, so pressing again within this delay first
    // waits out the rest of it.
    _clickDelay = std::max(_startClicksDelay, MIN_CLICK_DELAY);
    _timeLastClickFx = 0.0;
  }
}

void ButtonRepeatable::ReleaseClick() {
  // Clicks come from the owner's tick: a tap whose press and release land in one frame (a quick
  // click in a window) would never click. It clicks once, as the tick would have.
  if (IsPressedDown && ClicksCount == 0 && _isInteractable && Now() >= TimeLastClick + _clickDelay) {
    // Counted before the click, so if a listener disables the button and the release is entered
    // again, it does not click twice.
    ClicksCount = 1;
    FireClick();
  }
  TweenManager::Default().KillTweensOf(&GetTransform());
  ShowClickReleasedAnimation(SCALE_DURATION);
  IsPressedDown = false;
}

void ButtonRepeatable::Tick(float deltaTime) {
  // Runs even while the button is disabled or not pressed.
  TickInternal(deltaTime);
  if (!_isInteractable) {
    if (IsPressedDown) ReleaseClick();
    return;
  }
  if (!IsPressedDown || !IsPointerInside) return;
  const double now = Now();
  if (ClicksCount == 1) {
    // The second click has its own, longer default delay, so that an ordinary tap does not repeat.
    if (now < TimeLastClick + _secondClickDelay) return;
    ClicksCount = 2;
    FireClick();
    // Speeding up starts from here. With the default delays a held button clicks at about 0, 0.5
    // and 0.7 seconds; the third click gives a share of 3/25 = 0.12 and a delay of 0.2 - 0.15 *
    // 0.12 = 0.182, and from the 25th on it is 0.05.
    _clickDelay = std::max(_startClicksDelay, MIN_CLICK_DELAY);
    return;
  }
  if (now < TimeLastClick + _clickDelay) return;
  ++ClicksCount;
  // A count of zero or less goes straight to the final delay and avoids the division.
  const float share =
      _clicksForFinalDelay > 0 ? std::clamp(static_cast<float>(ClicksCount) / _clicksForFinalDelay, 0.0f, 1.0f) : 1.0f;
  // A scene's delays may shrink the interval to nothing; it keeps a floor.
  _clickDelay = std::max(_startClicksDelay + (_finalClicksDelay - _startClicksDelay) * share, MIN_CLICK_DELAY);
  // Fired after the new delay is set, since ShowClickAnimation fits its pulse into _clickDelay.
  FireClick();
}

void ButtonRepeatable::ShowClickAnimation() {
  TweenManager::Default().KillTweensOf(&GetTransform());
  // Down to 0.95 and back within one interval: two flashes.
  const float half = _clickDelay / 2.0f;
  Sequence s = TweenManager::Default().NewSequence();
  s.Append(Tweens::Scale(GetGameObject(), {0.95f, 0.95f, 1.0f}, half).SetEase(eEase::Linear));
  s.Append(Tweens::Scale(GetGameObject(), {1.0f, 1.0f, 1.0f}, half).SetEase(eEase::Linear));
  // Gives the sequence the transform as target, so the KillTweensOf calls on press, release and
  // next click find it.
  s.SetTarget(&GetTransform());
  const double now = Now();
  // Fast clicks do not each play the effect: with the default 0.07, clicks at 0.05 second
  // intervals play it on every other one.
  if (now - _timeLastClickFx >= _clickFxMinDelay) {
    _timeLastClickFx = now;
    PlayClickFx();
  }
}

// ---- Tabs -----------------------------------------------------------------------------

void TabButton::InitializeInternal() {
  // Fresh events drop earlier listeners, so subscribe after Initialize, as TabButtonsGroup does.
  onSelected = {};
  onDeselected = {};
  IsSelected = false;
}

void TabButton::DisposeInternal() {
  onSelected.RemoveAllListeners();
  onDeselected.RemoveAllListeners();
}

bool TabButton::CanBeClicked() const {
  // A selected tab cannot be clicked again, nor can one whose areas are still fading.
  return !IsTransitioning && !IsSelected && _isInteractable && IsPointerInside && !_isDraggin;
}

void TabButton::Select() {
  IsSelected = true;
  ShowSelected();
  onSelected.Invoke(this);
}

void TabButton::Deselect() {
  IsSelected = false;
  ShowDeselected();
  onDeselected.Invoke(this);
}

void TabButton::Switch(engine::ui::CanvasGroup* in, engine::ui::CanvasGroup* out, float fromWidth, float toWidth) {
  // Ends a change still running, so two sequences do not drive the same areas.
  if (_sequence.IsActive()) _sequence.Kill(true);
  engine::WeakRef<TabButton> self(this);
  _sequence = TweenManager::Default().NewSequence();
  _sequence.AppendCallback([self] {
    if (TabButton* t = self.Get()) t->IsTransitioning = true;
  });
  _sequence.Append(UIAnimations::FadeIn(in, 0.2f));
  // Joined to the fade-in, as is the resize below, so the whole change takes 0.2 seconds.
  _sequence.Join(UIAnimations::FadeOut(out, 0.2f));
  if (auto* area = _resizableArea.Get()) {
    // An area with a LayoutElement is resized through the layout's own variant.
    const bool layout = area->GetGameObject().GetComponent<engine::ui::LayoutElement>() != nullptr;
    _sequence.Join(layout ? UIAnimations::ResizeHorizontalLayout(area, fromWidth, toWidth, 0.2f)
                          : UIAnimations::ResizeHorizontal(area, fromWidth, toWidth, 0.2f));
  }
  _sequence.AppendCallback([self] {
    if (TabButton* t = self.Get()) t->IsTransitioning = false;
  });
}

void TabButton::ShowSelected() {
  Switch(_selectedArea.Get(), _nonSelectedArea.Get(), _nonSelectedWidth, _selectedWidth);
}

void TabButton::ShowDeselected() {
  Switch(_nonSelectedArea.Get(), _selectedArea.Get(), _selectedWidth, _nonSelectedWidth);
}

void TabButtonsGroup::Initialize() {
  _buttons = GetGameObject().GetComponentsInChildren<TabButton>(true);
  // Listeners must be added after Initialize, and so miss the event of the Select(0) below; they
  // can read SelectedTabButtonIndex instead.
  onTabSelected = {};
  listeners_.clear();
  for (TabButton* tab : _buttons) {
    // Must come before AddListener, because initialising a tab replaces its onSelected event.
    tab->Initialize();
    engine::WeakRef<TabButtonsGroup> self(this);
    listeners_.emplace_back(tab, tab->onSelected.AddListener([self](TabButton* t) {
      if (TabButtonsGroup* g = self.Get()) g->OnTabSelected(t);
    }));
  }
  Select(0);
}

void TabButtonsGroup::Select(int index) {
  // An index outside the list is ignored, which also covers Select(0) on a group without tabs.
  if (index < 0 || index >= static_cast<int>(_buttons.size())) return;
  _buttons[static_cast<size_t>(index)]->Select();
}

void TabButtonsGroup::OnTabSelected(TabButton* tab) {
  // Weak references, as tabs may be destroyed before the callbacks run.
  std::vector<engine::WeakRef<TabButton>> others;
  for (TabButton* b : _buttons)
    if (b != tab) others.emplace_back(b);
  // No second tab may be pressed while the change plays.
  Sequence s = TweenManager::Default().NewSequence();
  s.AppendCallback([others] {
    for (const auto& o : others)
      if (TabButton* b = o.Get()) {
        b->SetInteractable(false);
        if (b->IsSelected) b->Deselect();
      }
  });
  // As long as the fades in TabButton::Switch.
  s.AppendInterval(0.2f);
  s.AppendCallback([others] {
    for (const auto& o : others)
      if (TabButton* b = o.Get()) b->SetInteractable(true);
  });
  auto it = std::find(_buttons.begin(), _buttons.end(), tab);
  // The index and its event do not wait for the sequence above.
  SelectedTabButtonIndex = it == _buttons.end() ? -1 : static_cast<int>(it - _buttons.begin());
  if (SelectedTabButtonIndex >= 0) onTabSelected.Invoke(SelectedTabButtonIndex);
}

void TabButtonsGroup::Dispose() {
  // Each tab's Dispose removes its listeners, this group's among them.
  for (TabButton* tab : _buttons) tab->Dispose();
}

void ProgressButton::RefreshProgress(float progress, bool refreshInstantly) {
  auto* slider = _progressSlider.Get();
  if (!slider) return;
  // An animation still running would overwrite the value set here.
  TweenManager::Default().KillTweensOf(slider);
  if (refreshInstantly) {
    slider->SetValue(progress);
    return;
  }
  // The lambdas hold a plain pointer to the slider; the link's weak reference ties the tween to
  // the slider's life.
  TweenManager::Default()
      .To<float>([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, progress,
                 _animationDuration)
      .SetTarget(slider)
      .SetLink([ref = engine::WeakRef<engine::ui::Slider>(slider)] { return ref.Alive(); });
}

// ---- ButtonToggle ---------------------------------------------------------------------

engine::ui::Toggle* ButtonToggle::GetToggle() {
  // Looked up on first use, and again if the toggle found before is gone.
  if (!_toggle.Get()) _toggle = engine::WeakRef<engine::ui::Toggle>(GetGameObject().GetComponent<engine::ui::Toggle>());
  return _toggle.Get();
}

bool ButtonToggle::interactable() {
  auto* t = GetToggle();
  return t && t->interactable;
}

bool ButtonToggle::IsSelected() {
  auto* t = GetToggle();
  return t && t->IsOn();
}

void ButtonToggle::Select() {
  // Only the toggle changes here; looks, sound and events follow from the listener added in
  // Initialize.
  if (auto* t = GetToggle()) t->SetIsOn(true);
}

void ButtonToggle::Deselect() {
  if (auto* t = GetToggle()) t->SetIsOn(false);
}

void ButtonToggle::Initialize() {
  // Start calls Initialize too, so an earlier call by hand must not leave two listeners.
  if (IsSubscribedToEvents) UnSubscribeToEvents();
  auto* t = GetToggle();
  if (!t) return;
  engine::WeakRef<ButtonToggle> self(this);
  listener_ = t->onValueChanged.AddListener([self](bool on) {
    ButtonToggle* b = self.Get();
    if (!b) return;
    if (on)
      b->OnSelected();
    else
      b->OnDeselected();
  });
  IsSubscribedToEvents = true;
}

void ButtonToggle::UnSubscribeToEvents() {
  if (!IsSubscribedToEvents) return;
  if (auto* t = GetToggle()) t->onValueChanged.RemoveListener(listener_);
  IsSubscribedToEvents = false;
}

void ButtonToggle::OnSelected() {
  ShowSelectedAnimation(0.2f);
  if (auto* audio = _audioSource.Get()) audio->Play();
  onSelected.Invoke(true);
}

void ButtonToggle::OnDeselected() {
  ShowDeselectedAnimation(0.2f);
  if (auto* audio = _audioSource.Get()) audio->Play();
  // The argument is true here as well; which event fires tells the two changes apart.
  onDeselected.Invoke(true);
}

void ButtonToggle::Tints(Sequence& s, Color background, Color label, float duration) {
  if (auto* bg = _background.Get()) s.Insert(0.0f, Tweens::Tint(*bg, background, duration));
  if (auto* l = _label.Get()) s.Insert(0.0f, Tweens::Tint(*l, label, duration));
  // The icon shares the label's colour.
  if (auto* i = _icon.Get()) s.Insert(0.0f, Tweens::Tint(*i, label, duration));
}

Sequence ButtonToggle::ShowSelectedAnimation(float d) {
  Sequence s = TweenManager::Default().NewSequence();
  s.SetId("UI");
  if (auto* e = _element.Get()) s.Append(Tweens::PreferredSize(e->GetGameObject(), _expandedSize, d).SetEase(eEase::OutQuad));
  engine::WeakRef<ButtonToggle> self(this);
  s.InsertCallback(0.0f, [self] {
    if (ButtonToggle* b = self.Get())
      if (auto* bg = b->_background.Get(); bg && b->_expandedBackground) bg->sprite = b->_expandedBackground;
  });
  Tints(s, _expandedBackgroundColor, _expandedLabelColor, d);
  // The name appears in the last quarter, once the button has nearly grown: for 0.2 seconds, from
  // 0.15 to 0.2.
  if (auto* g = _nameGroup.Get()) s.Insert(d * 0.75f, Tweens::Alpha(*g, 1.0f, d * 0.25f));
  return s;
}

Sequence ButtonToggle::ShowDeselectedAnimation(float d) {
  Sequence s = TweenManager::Default().NewSequence();
  s.SetId("UI");
  // The reverse order: the name is gone by 0.05 of 0.2 seconds, the shrinking runs from 0.02 to
  // the end, and the sprite changes at 0.18.
  if (auto* g = _nameGroup.Get()) s.Insert(0.0f, Tweens::Alpha(*g, 0.0f, d * 0.25f));
  Tints(s, _normalBackgroundColor, _normalLabelColor, d);
  if (auto* e = _element.Get())
    s.Insert(d * 0.1f, Tweens::PreferredSize(e->GetGameObject(), _normalSize, d * 0.9f).SetEase(eEase::OutQuad));
  engine::WeakRef<ButtonToggle> self(this);
  s.InsertCallback(d * 0.9f, [self] {
    if (ButtonToggle* b = self.Get())
      if (auto* bg = b->_background.Get(); bg && b->_normalBackground) bg->sprite = b->_normalBackground;
  });
  return s;
}

Sequence ButtonToggle::ShowPressedAnimation(float) {
  Sequence s = TweenManager::Default().NewSequence();
  s.SetId("UI");
  // An empty sequence, so callers can treat all three animations alike.
  return s;
}

}  // namespace zentaro::core::ui
