/*
 * Plays a prize draw card by card: a folder falls, a tap opens it, and further taps finish a
 * running progress fill or move on to the next card. GachaMenu is a state machine over
 * _currentAnimationState. It starts an animation on the folder or a card, and the animation's end
 * event comes back through a listener call that sets the next state; without an animator the same
 * call is made at once. Cards come from a pool, wait on a stack and return to the pool after they
 * hide. GachaMenuController sets the data and refreshes before it shows the menu, and drops the
 * folder only after the menu's own show sequence.
 */
#include "ui/screens/shop/GachaMenu.h"

#include <algorithm>
#include <cmath>

#include "game/root/Settings.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "ui/screens/common/WidgetHelpers.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetTemplates.h"

namespace zentaro::vexmoor::ui {

using core::Texts;
using engine::FieldReader;
using engine::tween::TweenManager;

namespace {

std::string Fragments(int fragments, int required) { return std::to_string(fragments) + "/" + std::to_string(required); }

// An empty reference is skipped, so a scene may leave out an optional object.
void SetActive(const engine::WeakRef<engine::GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}

template <class T>
void SetComponentActive(const engine::WeakRef<T>& component, bool active) {
  // Switches the whole game object that carries the component, children included, not just the
  // component.
  if (auto* c = component.Get()) c->GetGameObject().SetActive(active);
}

}  // namespace

// ---- folder ----

void GachaFolderWidget::Play(const char* state, void (GachaFolderWidget::*atEnd)()) {
  // With an animator the end arrives later, as an event that OnAnimationEvent turns into the
  // listener call. Without one, atEnd runs here, before Play returns, so callers must have set
  // their state beforehand.
  if (auto* animator = _animator.Get()) {
    animator->SetTrigger(state);
    animator->Play(state);
  } else {
    (this->*atEnd)();
  }
}

void GachaFolderWidget::Show() {
  // Undoes Hide, which leaves the alpha at 0.
  if (auto* group = _canvasGroup.Get()) group->alpha = 1.0f;
  Play(FALL_ANIM_TRIGGER, &GachaFolderWidget::OnFallAnimationEnd);
}

void GachaFolderWidget::Hide() {
  // Only the alpha changes; the game object stays active.
  if (auto* group = _canvasGroup.Get()) group->alpha = 0.0f;
}

void GachaFolderWidget::Open() { Play(OPEN_ANIM_TRIGGER, &GachaFolderWidget::OnOpenAnimationEnd); }

void GachaFolderWidget::OnFallAnimationEnd() {
  if (_listener) _listener->OnFolderFallAnimationEnd();
}

void GachaFolderWidget::OnOpenAnimationEnd() {
  if (_listener) _listener->OnFolderOpenAnimationEnd();
}

// These names must match the events in the animation clips. Any other name is ignored, and the
// menu would then stay in its falling or opening state, where taps do not advance it.
void GachaFolderWidget::OnAnimationEvent(const std::string& eventName) {
  if (eventName == "OnFallAnimationEnd") OnFallAnimationEnd();
  if (eventName == "OnOpenAnimationEnd") OnOpenAnimationEnd();
}

// ---- card parts ----

void GachaRewardResourceLabelWidget::SetData(int amount, IGachaRewardWidgetModel::SpritePtr icon, engine::Color colour) {
  if (auto* i = _icon.Get()) i->sprite = std::move(icon);
  if (auto* l = _label.Get()) {
    // Every int fits a double exactly, so the cast loses nothing.
    l->text = "+" + core::DoubleExtensions::ToDotSeparated(static_cast<double>(amount), "N0");
    l->color = colour;
  }
}

// Shows the values from before the draw, which is where the progress animation starts.
void GachaRewardProgressWidget::Refresh(bool) { SetPreviousValues(); }

// With a maximum of 10, level 9 reads as a level number, while 10 and above read as the maximum.
void GachaRewardProgressWidget::SetLevelLabel(int level, int maxLevel) {
  SetText(_currentLevelLabel, level < maxLevel ? game::FormatWith(Texts::Get("UI_LEVEL_X", "UI"), std::to_string(level))
                                               : Texts::Get("UI_MAX", "UI"));
}

void GachaRewardProgressWidget::SetNextLevelLabel(int level, int maxLevel) {
  // Capped so the label never names a level past the maximum. With a maximum of 10, level 8 gives
  // 9 and a number; levels 9 and 10 both give 10, which reads as the maximum.
  const int next = std::min(level + 1, maxLevel);
  SetText(_nextLevelLabel, next < maxLevel ? game::FormatWith(Texts::Get("UI_LEVEL_X", "UI"), std::to_string(next))
                                           : Texts::Get("UI_MAX", "UI"));
}

void GachaRewardProgressWidget::SetBar(float value) {
  // Sets the bar without raising the slider's change event, which the fill would otherwise raise
  // at every tween update.
  if (auto* bar = _progressBar.Get()) bar->SetValueWithoutNotify(value);
}

float GachaRewardProgressWidget::BarValue() const { return _progressBar.Get() ? _progressBar.Get()->Value() : 0.0f; }

void GachaRewardProgressWidget::SetFragments(int fragments, int required) {
  SetText(_currentFragmentsLabel, Fragments(fragments, required));
}

void GachaRewardProgressWidget::SetValues(int level, int fragments) {
  if (!_data) return;
  SetLevelLabel(level, _data->MaxLevel());
  SetNextLevelLabel(level, _data->MaxLevel());
  // One fragment reads in the singular.
  const int obtained = _data->ObtainedAmount();
  SetText(_obtainedFragmentsLabel,
          game::FormatWith(Texts::Get(obtained == 1 ? "UI_FRAGMENTS_ONE" : "UI_FRAGMENTS", "UI"), std::to_string(obtained)));
  const int required = _data->GetRequiredFragmentsAtLevel(level);
  SetFragments(fragments, required);
  // 3 fragments of 12 fill the bar to 0.25. A requirement of 0 shows an empty bar instead of
  // dividing by zero.
  SetBar(required > 0 ? static_cast<float>(fragments) / static_cast<float>(required) : 0.0f);
}

void GachaRewardProgressWidget::SetPreviousValues() {
  if (_data) SetValues(_data->PreviousLevel(), _data->PreviousAmount());
}

void GachaRewardProgressWidget::SetCurrentValues() {
  if (!_data) return;
  // A maxed reward has no next level to count towards, so it takes the full-bar display instead of
  // a fraction.
  if (_data->IsMaxed())
    SetAsMaxed();
  else
    SetValues(_data->CurrentLevel(), _data->CurrentAmount());
}

// Borrows the figures of the level below, the last one with a requirement. At level 10 of 10 both
// labels read as the maximum, and if level 9 needed 50 fragments the count reads 50/50. The
// obtained label is not touched and keeps what SetValues last wrote.
void GachaRewardProgressWidget::SetAsMaxed() {
  if (!_data) return;
  SetLevelLabel(_data->CurrentLevel(), _data->MaxLevel());
  SetNextLevelLabel(_data->CurrentLevel() - 1, _data->MaxLevel());
  const int required = _data->GetRequiredFragmentsAtLevel(_data->CurrentLevel() - 1);
  SetFragments(required, required);
  SetBar(1.0f);
}

// Builds one fill per level gained, then either a partial fill to the current amount or the maxed
// display. Going from level 2 to level 4 without reaching the maximum takes three fills: level 2
// to full, level 3 to full, then part of level 4. Without a model the sequence is empty. The steps
// hold a raw pointer to this widget, so the sequence must be killed before the widget goes, as
// GachaRewardWidget::DisposeInternal does.
Sequence GachaRewardProgressWidget::ShowProgressAnimation() {
  Sequence sequence = TweenManager::Default().NewSequence();
  if (!_data) return sequence;
  const int from = _data->PreviousLevel();
  const int to = _data->CurrentLevel();
  // The duration is divided by the levels gained, and the closing partial fill takes one step
  // more. With 1 second and two levels gained, each step lasts 0.5 seconds. With no level gained,
  // the single fill gets the whole duration.
  const float step = to - from > 0 ? _progressBarAnimDuration / static_cast<float>(to - from) : _progressBarAnimDuration;
  // The fragment count the next step starts from.
  auto last = std::make_shared<int>(_data->PreviousAmount());
  // Makes one step in which the bar and the fragment count move together. The steps run after this
  // method has returned, so last is a shared pointer; a reference to a local would dangle.
  auto fill = [this, last, step](float barTo, int fragmentsTo, int required) {
    Sequence part = TweenManager::Default().NewSequence();
    part.Append(TweenManager::Default().To<float>([this] { return BarValue(); }, [this](float v) { SetBar(v); }, barTo, step));
    auto start = std::make_shared<float>(0.0f);
    part.Join(TweenManager::Default().FromTo<float>(0.0f, 1.0f, step, [this, last, start, fragmentsTo, required](float t) {
      // The start is read when the step begins, not when it is built. All steps are built up
      // front, and by the time a later one runs, the callback before it has set last to 0.
      if (t == 0.0f) *start = static_cast<float>(*last);
      // A straight line between the two counts: from 5 to 20 at t = 0.5 this is 12.5, which lround
      // turns into 13.
      const float value = *start + (static_cast<float>(fragmentsTo) - *start) * t;
      SetFragments(static_cast<int>(std::lround(value)), required);
    }));
    return part;
  };
  // Does not run when no level was gained, so only the closing part below is added.
  for (int level = from; level < to; ++level) {
    const int required = _data->GetRequiredFragmentsAtLevel(level);
    sequence.Append(fill(1.0f, required, required));
    // The labels follow the bar: the level just reached.
    sequence.AppendCallback([this, last, level] {
      *last = 0;
      // The next fill has to grow from empty; left at full, the bar would have nowhere to go.
      SetBar(0.0f);
      OnLevelUp(level + 1);
    });
  }
  // No level follows the maximum, so there is no partial fill; the last full bar simply turns into
  // the maxed display.
  if (_data->IsMaxed()) {
    sequence.AppendCallback([this] { SetAsMaxed(); });
  } else {
    const int required = _data->GetRequiredFragmentsAtLevel(to);
    const float barTo = required > 0 ? static_cast<float>(_data->CurrentAmount()) / static_cast<float>(required) : 0.0f;
    sequence.Append(fill(barTo, _data->CurrentAmount(), required));
    // Ends on the exact figures and labels from the model, whatever the rounding in the fill last
    // showed.
    sequence.AppendCallback([this] { SetCurrentValues(); });
  }
  return sequence;
}

void GachaRewardDescriptionInspectorState::Refresh(bool) {
  if (!_data) return;
  SetText(_name, _data->Name());
  SetText(_descriptionLabel, _data->Description());
}

void GachaRewardDescriptionItemState::Refresh(bool) {
  if (!_data) return;
  SetText(_name, _data->Name());
  const bool secondary = _data->HasSecondaryIcon();
  // Set both ways, because cards are pooled and the holder may still be in the state the previous
  // prize left it in.
  SetActive(_iconHolder, secondary);
  if (secondary)
    if (auto* icon = _icon.Get()) icon->sprite = _data->SecondaryIcon();
  SetText(_subTextLabel, _data->SubText());
  SetText(_descriptionLabel, _data->Description());
  if (auto* value = _valueLabel.Get()) {
    value->text = _data->ImprovementValue();
    value->color = _data->Color();
  }
}

// Needs only the name: the card shows the amount in its GachaRewardResourceLabelWidget.
void GachaRewardDescriptionResourceState::Refresh(bool) {
  if (_data) SetText(_name, _data->Name());
}

// Fills all three states although only one will show, since the choice is made later in
// GetWidgetToShow. Call it before Refresh.
void GachaRewardDescriptionWidget::SetData(GachaRewardModelPtr model) {
  _data = std::move(model);
  if (auto* s = _inspectorState.Get()) s->SetData(&_data);
  if (auto* s = _itemState.Get()) s->SetData(&_data);
  if (auto* s = _resourceState.Get()) s->SetData(&_data);
}

// Null means there is nothing to show: no model, a reward type without a state, or a state the
// scene did not supply.
IStateWidget* GachaRewardDescriptionWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  switch (_data->RewardType()) {
    case eGachaRewardType::ITEM: return _itemState.Get();
    case eGachaRewardType::INSPECTOR: return _inspectorState.Get();
    case eGachaRewardType::GEMS: return _resourceState.Get();
    default: return nullptr;
  }
}

void GachaRewardDescriptionWidget::InitializeInternal() {
  WidgetWithStates::InitializeInternal();
  // The list type is written out because the three pointers have different types and the compiler
  // could not deduce a common one.
  for (IStateWidget* state : std::initializer_list<IStateWidget*>{_inspectorState.Get(), _itemState.Get(), _resourceState.Get()})
    if (state) {
      state->Initialize();
      // All states start hidden, so that only the one picked at the next refresh appears.
      state->HideInstantly();
    }
}

void GachaRewardDescriptionWidget::DisposeInternal() {
  WidgetWithStates::DisposeInternal();
  for (IStateWidget* state : std::initializer_list<IStateWidget*>{_inspectorState.Get(), _itemState.Get(), _resourceState.Get()})
    if (state) state->Dispose();
}

// ---- the card ----

bool GachaRewardWidget::HasProgress() const {
  // Only items and inspectors have levels and fragments. Starting and skipping the fill both test
  // this first, so they do nothing for gems.
  return _data && (_data->RewardType() == eGachaRewardType::ITEM || _data->RewardType() == eGachaRewardType::INSPECTOR);
}

// Stops the fill where it is, without moving on to the final values; SkipProgressAnimation is the
// one that does that. The flag keeps Kill away from a handle that was never given a sequence.
void GachaRewardWidget::ClearProgressSequence() {
  if (hasProgressSequence_) _progressSequence.Kill();
  hasProgressSequence_ = false;
}

void GachaRewardWidget::InitializeInternal() {
  InitializeRef(_progressWidget);
  InitializeRef(_resourceLabelWidget);
  InitializeRef(_descriptionWidget);
}

void GachaRewardWidget::DisposeInternal() {
  // Comes first because the running steps call into the progress widget that is disposed next.
  ClearProgressSequence();
  DisposeRef(_progressWidget);
  DisposeRef(_resourceLabelWidget);
  DisposeRef(_descriptionWidget);
}

// Sets each optional part on or off explicitly, since a pooled card still carries the look of its
// last prize. A fill left over from that prize is stopped before anything is rewritten.
void GachaRewardWidget::Refresh(bool) {
  ClearProgressSequence();
  if (!_data) return;
  if (auto* p = _portrait.Get()) p->sprite = _data->Portrait();
  SetActive(_tagNew, _data->IsNew());
  if (auto* d = _descriptionWidget.Get()) {
    d->SetData(_data);
    d->Refresh(true);
  }
  const bool zone = _data->HasZoneSprite();
  SetActive(_zoneImageHolder, zone);
  if (zone)
    if (auto* z = _zoneImage.Get()) z->sprite = _data->ZoneSprite();
  if (HasProgress()) {
    SetComponentActive(_progressWidget, true);
    SetComponentActive(_resourceLabelWidget, false);
    if (auto* p = _progressWidget.Get()) {
      p->Initialize();
      p->SetData(_data);
      // Leaves the bar at its state before the draw; the fill starts from there when the show
      // animation ends.
      p->SetPreviousValues();
    }
  } else if (_data->RewardType() == eGachaRewardType::GEMS) {
    SetComponentActive(_progressWidget, false);
    SetComponentActive(_resourceLabelWidget, true);
    if (auto* r = _resourceLabelWidget.Get()) r->SetData(_data->ObtainedAmount(), _data->SecondaryIcon(), _data->Color());
  } else {
    SetComponentActive(_progressWidget, false);
    SetComponentActive(_resourceLabelWidget, false);
  }
}

void GachaRewardWidget::Show() {
  // GachaMenu::Refresh leaves cards inactive, so the object has to be switched on before its
  // animator can play.
  GetGameObject().SetActive(true);
  if (auto* a = _animator.Get()) {
    a->SetTrigger(SHOW_ANIM_TRIGGER);
    a->Play(SHOW_ANIM_TRIGGER);
  } else {
    // Without an animator the end event is handled inside this call, so the menu's
    // OnRewardShowAnimationEnd runs before Show returns.
    OnAnimationEvent(SHOW_END_EVENT);
  }
}

void GachaRewardWidget::Hide() {
  if (auto* a = _animator.Get()) {
    a->SetTrigger(HIDE_ANIM_TRIGGER);
    a->Play(HIDE_ANIM_TRIGGER);
  } else {
    // Runs the whole chain at once: the card is disposed, returned to the pool, and the next card
    // is shown before Hide returns.
    OnAnimationEvent(HIDE_END_EVENT);
  }
}

bool GachaRewardWidget::IsPlayingProgressSequence() const {
  return hasProgressSequence_ && _progressSequence.IsActive() && _progressSequence.IsPlaying();
}

void GachaRewardWidget::StartProgressBarAnimation() {
  if (!HasProgress()) return;
  // Stops an earlier fill first, so two sequences never drive the same bar.
  ClearProgressSequence();
  if (auto* p = _progressWidget.Get()) {
    _progressSequence = p->ShowProgressAnimation();
    hasProgressSequence_ = true;
  }
}

// Jumps to the end of the fill. The current values are written even when no fill was running, so
// the card ends on the right figures in either case.
void GachaRewardWidget::SkipProgressAnimation() {
  if (!HasProgress()) return;
  if (hasProgressSequence_) _progressSequence.Kill(true);
  hasProgressSequence_ = false;
  if (auto* p = _progressWidget.Get()) p->SetCurrentValues();
}

void GachaRewardWidget::OnAnimationEvent(const std::string& eventName) {
  if (eventName == SHOW_END_EVENT) {
    // The show's end starts the fill: the scene can send one event per clip.
    StartProgressBarAnimation();
    // Told after the fill has started, so the menu already sees it playing and the next tap skips
    // it instead of changing cards.
    if (_listener) _listener->OnRewardShowAnimationEnd(*this);
  } else if (eventName == "StartProgressBarAnimation") {
    // A clip may start the fill at its own moment. If the clip sends the show's end event too, the
    // fill begins again from the start.
    StartProgressBarAnimation();
  } else if (eventName == HIDE_END_EVENT) {
    GetGameObject().SetActive(false);
    // Must stay the last step: the listener disposes the card and returns it to the pool within
    // this call.
    if (_listener) _listener->OnRewardHideAnimationEnd(*this);
  }
}

// ---- the menu ----

void GachaMenu::Inject(engine::Injector& injector) {
  VexmoorMenu::Inject(injector);
  // Kept for the card pool made in InitializeInternal, so injection has to come before
  // initialization.
  _diContainer = &injector.Container();
  scenes_ = injector.TryResolve<engine::SceneManager>();
}

void GachaMenu::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  // Cards go under the menu's own object when the scene names no layout for them.
  engine::GameObject* layout = _rewardsLayout.Get() ? _rewardsLayout.Get() : &GetGameObject();
  _rewardsPool = std::make_unique<VexmoorInternalPool<GachaRewardWidget>>(WidgetFromTemplate(scenes_, _rewardPrefab),
                                                                          layout->GetTransform(), 2, _diContainer);
  _rewardWidgets = {};
  if (auto* b = _screenButton.Get()) b->Initialize();
  _currentAnimationState = eGachaAnimationState::REWARD_IDLE;
  if (auto* f = _folderWidget.Get()) f->SetListener(this);
}

void GachaMenu::DisposeInternal() {
  _currentAnimationState = eGachaAnimationState::REWARD_IDLE;
  // Has to run while the pool still exists, because the cards are handed back to it; the pool is
  // disposed and dropped only afterwards.
  ClearWidgets();
  if (_rewardsPool) _rewardsPool->Dispose();
  _rewardsPool.reset();
  if (auto* b = _screenButton.Get()) b->Dispose();
  VexmoorMenu::DisposeInternal();
}

void GachaMenu::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  if (auto* b = _screenButton.Get()) screenListener_ = b->onClick.AddListener([this] { OnScreenButtonClicked(); });
}

void GachaMenu::UnSubscribeToEventsInternal() {
  if (auto* b = _screenButton.Get()) b->onClick.RemoveListener(screenListener_);
  screenListener_ = 0;
  VexmoorMenu::UnSubscribeToEventsInternal();
}

// Returns the menu's cards to the pool. A card that has finished showing is held by both
// _lastReward and _currentReward, so it is released through the first alone; releasing both would
// despawn it twice.
void GachaMenu::ClearWidgets() {
  auto release = [this](GachaRewardWidget* card) {
    if (!card) return;
    card->Dispose();
    if (_rewardsPool) _rewardsPool->Despawn(card);
  };
  if (_lastReward) release(_lastReward);
  _lastReward = nullptr;
  _currentReward = nullptr;
  while (!_rewardWidgets.empty()) {
    release(_rewardWidgets.top());
    _rewardWidgets.pop();
  }
}

void GachaMenu::Refresh(bool) {
  // Cards of an earlier draw go back first, so the pool can hand them out again below.
  ClearWidgets();
  if (!_rewardsPool) return;
  // Walks backwards because a stack gives back the last card pushed. Prizes A, B, C are pushed as
  // C, B, A, so A is on top and shows first.
  for (auto it = _data.rbegin(); it != _data.rend(); ++it) {
    GachaRewardWidget* card = _rewardsPool->Spawn();
    if (!card) {
      engine::Log::Error("#UI# The prize-draw screen could not make a card");
      // One card that cannot be made is left out, and the other prizes are still shown.
      continue;
    }
    card->Initialize();
    card->SetListener(this);
    card->SetData(*it);
    card->Refresh(true);
    // Out of sight until its turn.
    card->GetGameObject().SetActive(false);
    _rewardWidgets.push(card);
  }
}

void GachaMenu::ShowFolder() {
  // Set before the folder starts, because a folder without an animator reports its end inside
  // Show. Set afterwards, this line would overwrite FOLDER_IDLE and taps would no longer open the
  // folder.
  _currentAnimationState = eGachaAnimationState::FOLDER_FALLING;
  if (auto* f = _folderWidget.Get())
    f->Show();
  else
    OnFolderFallAnimationEnd();
}

void GachaMenu::HideFolder() {
  if (auto* f = _folderWidget.Get()) f->Hide();
}

void GachaMenu::FadeCallToAction(float to, float delay, float duration) {
  // A fade still running would go on writing the alpha and fight the new one.
  if (ctaSequence_.IsActive()) ctaSequence_.Kill();
  auto* group = _callToActionLabel.Get();
  if (!group) return;
  // Only when both times are 0 is the alpha set at once. A hide with no delay but a duration of
  // 0.3 still goes through the sequence below.
  if (delay <= 0.0f && duration <= 0.0f) {
    group->alpha = to;
    return;
  }
  ctaSequence_ = TweenManager::Default().NewSequence();
  ctaSequence_.AppendInterval(delay);
  // The tween captures a weak reference, so a label destroyed during the fade is skipped instead
  // of written to.
  engine::WeakRef<engine::ui::CanvasGroup> ref = _callToActionLabel;
  ctaSequence_.Append(TweenManager::Default().To<float>(
      [ref] { return ref.Get() ? ref.Get()->alpha : 0.0f; },
      [ref](float a) {
        if (auto* g = ref.Get()) g->alpha = a;
      },
      to, duration));
}

Sequence GachaMenu::ShowCallToAction(bool instant) {
  FadeCallToAction(1.0f, instant ? 0.0f : _ctaShowDelay, instant ? 0.0f : _ctaShowDuration);
  return ctaSequence_;
}

Sequence GachaMenu::HideCallToAction(bool instant) {
  FadeCallToAction(0.0f, 0.0f, instant ? 0.0f : _ctaHideDuration);
  return ctaSequence_;
}

// False while a progress fill runs, even though a tap is accepted then: it finishes the fill but
// does not move on to another card.
bool GachaMenu::WaitsForTap() const {
  if (_currentAnimationState == eGachaAnimationState::FOLDER_IDLE) return true;
  return _currentAnimationState == eGachaAnimationState::REWARD_IDLE &&
         !(_currentReward && _currentReward->IsPlayingProgressSequence());
}

void GachaMenu::OnScreenButtonClicked() {
  // Checked before the animation state, so with no rewards remaining a tap goes to the listener
  // and starts no further step.
  if (!ThereAreRemainingRewards()) {
    if (_listener) _listener->OnRewardsSequenceFinished();
    return;
  }
  PlayNextStep();
}

void GachaMenu::PlayNextStep() {
  switch (_currentAnimationState) {
    case eGachaAnimationState::FOLDER_IDLE: StartOpenFolderAnimation(); break;
    case eGachaAnimationState::REWARD_IDLE: StartRewardSequence(); break;
    default: break;  // an animation is running
  }
}

void GachaMenu::StartOpenFolderAnimation() {
  // Set before Open for the same reason as in ShowFolder: the end may be reported inside the call.
  _currentAnimationState = eGachaAnimationState::FOLDER_OPENING;
  if (auto* f = _folderWidget.Get())
    f->Open();
  else
    OnFolderOpenAnimationEnd();
}

void GachaMenu::StartRewardSequence() {
  // A tap during the fill only completes it, and the card stays. It takes a second tap to go on.
  if (_currentReward && _currentReward->IsPlayingProgressSequence()) {
    _currentReward->SkipProgressAnimation();
    return;
  }
  HideCallToAction(false);
  // No card is on screen before the first reward, so it is shown directly. Later cards wait for
  // the previous one to hide, and OnRewardHideAnimationEnd then shows them.
  if (!_lastReward)
    ShowNextReward();
  else
    HideLastReward();
}

void GachaMenu::ShowNextReward() {
  if (_rewardWidgets.empty()) {
    // Back to idle, or the state would stay at REWARD_HIDING after the last card has gone.
    _currentAnimationState = eGachaAnimationState::REWARD_IDLE;
    return;
  }
  // The state and _currentReward are both set before Show, which can report its end at once and
  // put the state back to REWARD_IDLE.
  _currentAnimationState = eGachaAnimationState::REWARD_SHOWING;
  _currentReward = _rewardWidgets.top();
  _rewardWidgets.pop();
  _currentReward->Show();
}

void GachaMenu::HideLastReward() {
  _currentAnimationState = eGachaAnimationState::REWARD_HIDING;
  if (_lastReward) _lastReward->Hide();
}

void GachaMenu::OnRewardShowAnimationEnd(GachaRewardWidget& card) {
  // From here the card counts as the one to hide on the next advance. The state is already idle
  // while its fill may still be running, which is why StartRewardSequence tests the fill
  // separately.
  _lastReward = &card;
  _currentAnimationState = eGachaAnimationState::REWARD_IDLE;
  ShowCallToAction(false);
}

void GachaMenu::OnRewardHideAnimationEnd(GachaRewardWidget& card) {
  card.Dispose();
  if (_rewardsPool) _rewardsPool->Despawn(&card);
  // Both pointers are cleared before the next card starts, so the despawned card cannot be hidden
  // or released a second time.
  if (_lastReward == &card) _lastReward = nullptr;
  if (_currentReward == &card) _currentReward = nullptr;
  ShowNextReward();
}

void GachaMenu::OnFolderOpenAnimationEnd() {
  _currentAnimationState = eGachaAnimationState::REWARD_IDLE;
  // The first card follows the opening folder directly, without another tap.
  StartRewardSequence();
}

void GachaMenu::OnFolderFallAnimationEnd() {
  _currentAnimationState = eGachaAnimationState::FOLDER_IDLE;
  ShowCallToAction(false);
}

// ---- the controller ----

GachaMenuController::GachaMenuController(VexmoorMenu* menu, VexmoorUISystem* uiSystem, IUIGachasService* gachas)
    : VexmoorMenuController(dynamic_cast<GachaMenu*>(menu), uiSystem), _uiGachasService(gachas) {
  // Tells a wrong menu type from a missing one: the cast gives null in both cases, but only a menu
  // that was passed in and failed the cast is logged here.
  if (menu && !this->menu) engine::Log::Error("#UI# The scene's prize-draw menu is not a GachaMenu");
  if (this->menu) this->menu->SetListener(this);
}

Sequence GachaMenuController::ShowPrizes(const std::vector<core::GachaPrizesModel>& prizes) {
  // Without the service the menu still opens, with an empty list of prizes.
  return Show(_uiGachasService ? _uiGachasService->CreateGachaRewardWidgetModels(prizes) : GachaRewardModels{});
}

Sequence GachaMenuController::Show(GachaRewardModels models) {
  if (!menu) {
    engine::Log::Info("#UI# The prize-draw menu is not in this scene; " + std::to_string(models.size()) +
                      " prizes are not shown");
    // An empty sequence, so callers can append to the result whether or not the scene has the
    // menu.
    return TweenManager::Default().NewSequence();
  }
  // The order matters: Refresh builds the cards from the data set here. The folder and the call to
  // action are then hidden, so neither is visible while the menu comes in.
  menu->SetData(std::move(models));
  menu->SetListener(this);
  menu->Refresh(true);
  menu->HideFolder();
  menu->HideCallToAction(true);
  GachaMenu* shown = menu;
  Sequence sequence = ShowMenu();
  // Captures the menu instead of the controller, so this step does not depend on the controller
  // still being there.
  sequence.AppendCallback([shown] { shown->ShowFolder(); });
  return sequence;
}

Sequence GachaMenuController::Hide() { return HideMenu(); }

// ---- scene components ----

void RegisterGachaMenuComponents(engine::ComponentRegistry& registry) {
  // The field names must match the scene data. A reference that is absent there stays empty, and
  // the menu's methods test for that before using it.
  registry.Register<GachaMenu>("GachaMenu", [](GachaMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_screenButton")) m._screenButton = f.Ref<core::ui::ButtonBase>("_screenButton");
    if (f.Has("_folderWidget")) m._folderWidget = f.Ref<GachaFolderWidget>("_folderWidget");
    f.Read("_rewardPrefab", m._rewardPrefab);
    if (f.Has("_rewardsLayout")) m._rewardsLayout = f.Object("_rewardsLayout");
    if (f.Has("_callToActionLabel")) m._callToActionLabel = f.Ref<engine::ui::CanvasGroup>("_callToActionLabel");
    f.Read("_ctaShowDuration", m._ctaShowDuration);
    f.Read("_ctaShowDelay", m._ctaShowDelay);
    f.Read("_ctaHideDuration", m._ctaHideDuration);
  });
  registry.Register<GachaFolderWidget>("GachaFolderWidget", [](GachaFolderWidget& w, const FieldReader& f) {
    if (f.Has("_animator")) w._animator = f.Ref<engine::Animator>("_animator");
    if (f.Has("_canvasGroup")) w._canvasGroup = f.Ref<engine::ui::CanvasGroup>("_canvasGroup");
  });
  registry.Register<GachaRewardResourceLabelWidget>("GachaRewardResourceLabelWidget",
                                                    [](GachaRewardResourceLabelWidget& w, const FieldReader& f) {
                                                      if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
                                                      if (f.Has("_label")) w._label = f.Ref<engine::ui::Text>("_label");
                                                    });
  // Labels and bar are each optional; BarValue gives 0 without a bar, so the fill can still run.
  registry.Register<GachaRewardProgressWidget>("GachaRewardProgressWidget", [](GachaRewardProgressWidget& w,
                                                                              const FieldReader& f) {
    if (f.Has("_currentLevelLabel")) w._currentLevelLabel = f.Ref<engine::ui::Text>("_currentLevelLabel");
    if (f.Has("_obtainedFragmentsLabel")) w._obtainedFragmentsLabel = f.Ref<engine::ui::Text>("_obtainedFragmentsLabel");
    if (f.Has("_currentFragmentsLabel")) w._currentFragmentsLabel = f.Ref<engine::ui::Text>("_currentFragmentsLabel");
    if (f.Has("_nextLevelLabel")) w._nextLevelLabel = f.Ref<engine::ui::Text>("_nextLevelLabel");
    if (f.Has("_progressBar")) w._progressBar = f.Ref<engine::ui::Slider>("_progressBar");
    f.Read("_progressBarAnimDuration", w._progressBarAnimDuration);
  });
  registry.Register<GachaRewardDescriptionInspectorState>(
      "GachaRewardDescriptionInspectorState", [](GachaRewardDescriptionInspectorState& w, const FieldReader& f) {
        if (f.Has("_name")) w._name = f.Ref<engine::ui::Text>("_name");
        if (f.Has("_descriptionLabel")) w._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
      });
  registry.Register<GachaRewardDescriptionItemState>(
      "GachaRewardDescriptionItemState", [](GachaRewardDescriptionItemState& w, const FieldReader& f) {
        if (f.Has("_name")) w._name = f.Ref<engine::ui::Text>("_name");
        if (f.Has("_iconHolder")) w._iconHolder = f.Object("_iconHolder");
        if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
        if (f.Has("_valueLabel")) w._valueLabel = f.Ref<engine::ui::Text>("_valueLabel");
        if (f.Has("_subTextLabel")) w._subTextLabel = f.Ref<engine::ui::Text>("_subTextLabel");
        if (f.Has("_descriptionLabel")) w._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
      });
  registry.Register<GachaRewardDescriptionResourceState>(
      "GachaRewardDescriptionResourceState", [](GachaRewardDescriptionResourceState& w, const FieldReader& f) {
        if (f.Has("_name")) w._name = f.Ref<engine::ui::Text>("_name");
      });
  // A state missing from the scene makes GetWidgetToShow return null for its reward type.
  registry.Register<GachaRewardDescriptionWidget>(
      "GachaRewardDescriptionWidget", [](GachaRewardDescriptionWidget& w, const FieldReader& f) {
        if (f.Has("_inspectorState")) w._inspectorState = f.Ref<GachaRewardDescriptionInspectorState>("_inspectorState");
        if (f.Has("_itemState")) w._itemState = f.Ref<GachaRewardDescriptionItemState>("_itemState");
        if (f.Has("_resourceState")) w._resourceState = f.Ref<GachaRewardDescriptionResourceState>("_resourceState");
      });
  // The listener and the model are not scene fields: GachaMenu::Refresh sets them each time it
  // takes a card from the pool.
  registry.Register<GachaRewardWidget>("GachaRewardWidget", [](GachaRewardWidget& w, const FieldReader& f) {
    if (f.Has("_animator")) w._animator = f.Ref<engine::Animator>("_animator");
    if (f.Has("_portrait")) w._portrait = f.Ref<engine::ui::Image>("_portrait");
    if (f.Has("_zoneImageHolder")) w._zoneImageHolder = f.Object("_zoneImageHolder");
    if (f.Has("_zoneImage")) w._zoneImage = f.Ref<engine::ui::Image>("_zoneImage");
    if (f.Has("_tagNew")) w._tagNew = f.Object("_tagNew");
    if (f.Has("_progressWidget")) w._progressWidget = f.Ref<GachaRewardProgressWidget>("_progressWidget");
    if (f.Has("_resourceLabelWidget"))
      w._resourceLabelWidget = f.Ref<GachaRewardResourceLabelWidget>("_resourceLabelWidget");
    if (f.Has("_descriptionWidget")) w._descriptionWidget = f.Ref<GachaRewardDescriptionWidget>("_descriptionWidget");
  });
}

}  // namespace zentaro::vexmoor::ui
