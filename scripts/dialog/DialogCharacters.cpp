/*
 * Puts the characters of a conversation on screen as pooled portraits, each pairing a canvas
 * widget with a rig whose camera films the model. ShowCharacter borrows one of each, puts the
 * widget on its entry point and files it under the character id; RefreshCharacter then starts the
 * tweens and passes the record through the displayer to the model's expression. HideCharacter
 * frees the id immediately and returns the pair to the pools once the exit tween ends. Initialize
 * has to run first, since it builds the pools and the alignment maps; without pools, ShowCharacter
 * adds no portrait.
 */
#include "scripts/dialog/DialogCharacters.h"

#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "ui/framework/core/UIAnimations.h"
#include "ui/screens/common/WidgetTemplates.h"

namespace zentaro::dialog {

namespace Tweens = core::ui::Tweens;
using engine::Vector2;
using engine::Vector3;
using engine::tween::TweenManager;

// ---- characters ----

void DialogCharacter::Show(const std::string& expressionId, bool focus) {
  GetGameObject().SetActive(true);
  // Each expression gets a show or a hide call, so the previous one is switched off without having
  // to be remembered. There is no break: two entries with the same key are both shown.
  for (const CharacterExpressionData& expression : _expressions) {
    if (expression.key == expressionId)
      ShowExpression(expression, focus);
    else
      HideExpression(expression);
  }
}

void DialogCharacter::Hide() {
  for (const CharacterExpressionData& expression : _expressions) HideExpression(expression);
  GetGameObject().SetActive(false);
}

void DialogCharacter::ShowExpression(const CharacterExpressionData& expression, bool focus) {
  // The empty check also keeps the draw below from running on an empty range.
  if (!focus || expression.audioClips.empty()) return;
  // One generator shared by the characters that got no injected random, with a fixed seed.
  static engine::Random fallback(0xD1A1u);
  engine::IRandom& random = _random ? *_random : fallback;
  // The upper bound has to be exclusive: with 3 clips, Range(0, 3) must give 0, 1 or 2 to stay
  // inside the list.
  const auto index = static_cast<size_t>(random.Range(0, static_cast<int>(expression.audioClips.size())));
  if (auto* source = _audioSource.Get()) source->PlayOneShot(expression.audioClips[index]);
}

void DialogCharacter2D::ShowExpression(const CharacterExpressionData& expression, bool focus) {
  if (engine::GameObject* visual = expression.visual.Get()) visual->SetActive(true);
  // The base call plays the clip; without it a 2D character changes its picture silently.
  DialogCharacter::ShowExpression(expression, focus);
}

void DialogCharacter2D::HideExpression(const CharacterExpressionData& expression) {
  if (engine::GameObject* visual = expression.visual.Get()) visual->SetActive(false);
}

void DialogCharacter3D::ShowExpression(const CharacterExpressionData& expression, bool focus) {
  // The expression key doubles as the animator state name, so the two must match. HideExpression
  // is empty for 3D models, so an id with no match leaves the animator untouched.
  if (engine::Animator* animator = _characterAnimator.Get()) animator->Play(expression.key);
  DialogCharacter::ShowExpression(expression, focus);
}

// ---- displayers ----

void DialogCharacterDisplayer::Initialize() {
  // Runs on every loan of a pooled rig, but only the first records the position. Otherwise a rig
  // from x = 0, lent at +100, would take 100 as its origin and stand at 200 on its next loan.
  if (!_positionRecorded) {
    _originalPosition = GetTransform().LocalPosition();
    _positionRecorded = true;
  }
  // Kept across loans, so _baseTexture has no effect once the texture exists.
  if (!_renderTexture) _renderTexture = std::make_shared<engine::RenderTexture>(_baseTexture);
  if (engine::Camera* camera = _cameraRenderTexture.Get()) camera->targetTexture = _renderTexture;
}

void DialogCharacterDisplayer::Show(const DialogCharacterData& data) {
  GetGameObject().SetActive(true);
  if (engine::Camera* camera = _cameraRenderTexture.Get()) camera->SetEnabled(true);
  // All models are hidden before the match is shown, so a rig lent to another character does not
  // film the old one too, and the early return below leaves nothing on.
  for (const auto& character : _characters)
    if (DialogCharacter* c = character.Get()) c->Hide();
  for (const auto& character : _characters) {
    if (DialogCharacter* c = character.Get(); c && c->id == data.characterId) {
      c->Show(data.expression, data.focus);
      return;
    }
  }
}

void DialogCharacterDisplayer::Hide() {
  // A rig with no object, or a destroyed one, is left alone entirely: its camera and models are
  // not touched either.
  if (!HasGameObject() || GetGameObject().IsDestroyed()) return;
  GetGameObject().SetActive(false);
  if (engine::Camera* camera = _cameraRenderTexture.Get()) camera->SetEnabled(false);
  for (const auto& character : _characters)
    if (DialogCharacter* c = character.Get()) c->Hide();
}

// ---- the characters content ----

std::map<eCharacterAlignment, engine::WeakRef<engine::ui::RectTransform>> PairAlignmentRectExtensions::ToDictionary(
    const std::vector<PairAlignmentRect>& list) {
  std::map<eCharacterAlignment, engine::WeakRef<engine::ui::RectTransform>> out;
  // A pair with an empty reference still takes its alignment, so a later, valid pair for it is
  // refused; PointOf then reports the point as missing.
  for (const PairAlignmentRect& pair : list)
    if (!out.emplace(pair.key, pair.value).second)
      engine::Log::Error("#Dialog# The alignment " + std::to_string(static_cast<int>(pair.key)) +
                         " is listed twice; its first point stays");
  return out;
}

void DialogPopupCharactersContent::Initialize() {
  engine::SceneManager* scenes = HasGameObject() ? &GetSceneManager() : nullptr;
  if (engine::GameObject* displayers = _displayerContainer.Get()) {
    // The rigs film their models apart from the canvas.
    displayers->SetParent(nullptr, true);
    // Set after leaving the canvas, so the rigs stand at unit scale whatever scale the container
    // had there.
    displayers->GetTransform().SetLocalScale(Vector3::One());
    _displayersPool = std::make_unique<core::InternalPool<DialogCharacterDisplayer>>(
        vexmoor::ui::WidgetFromTemplate(scenes, _displayerTemplate), displayers->GetTransform(), 2, _container);
  } else {
    engine::Log::Error("#Dialog# The characters content has no displayer container");
  }
  if (engine::GameObject* widgets = _widgetContainer.Get())
    _widgetsPool = std::make_unique<core::InternalPool<widgets::DialogCharacterWidget>>(
        vexmoor::ui::WidgetFromTemplate(scenes, _widgetTemplate), widgets->GetTransform(), 2, _container);
  else
    engine::Log::Error("#Dialog# The characters content has no portrait container");
  _activeWidgets.clear();
  _entryPointsDictionary = PairAlignmentRectExtensions::ToDictionary(_entryPoints);
  _alignmentPointsDictionary = PairAlignmentRectExtensions::ToDictionary(_alignmentPoints);
}

Vector2 DialogPopupCharactersContent::PointOf(
    const std::map<eCharacterAlignment, engine::WeakRef<engine::ui::RectTransform>>& points,
    eCharacterAlignment alignment) const {
  auto it = points.find(alignment);
  // An unlisted alignment and a point that no longer exists end the same way: an error in the log
  // and (0, 0), so the portrait is still shown, at the origin.
  if (it == points.end() || !it->second) {
    engine::Log::Error("#Dialog# No point for the alignment " + std::to_string(static_cast<int>(alignment)));
    return {};
  }
  return it->second->anchoredPosition;
}

widgets::DialogCharacterWidget* DialogPopupCharactersContent::ActiveWidget(const std::string& characterId) const {
  auto it = _activeWidgets.find(characterId);
  // Null both for an unknown id and for a widget that is gone; in the second case ShowCharacter
  // makes a new portrait and overwrites the stale entry.
  return it != _activeWidgets.end() ? it->second.Get() : nullptr;
}

void DialogPopupCharactersContent::ShowCharacter(const DialogCharacterDataPtr& data) {
  if (!data) return;
  // A character already showing skips the setup: its entry point is ignored and it moves from
  // where it stands.
  if (!ActiveWidget(data->characterId)) {
    if (!_displayersPool || !_widgetsPool) return;
    DialogCharacterDisplayer* displayer = _displayersPool->Spawn();
    widgets::DialogCharacterWidget* widget = _widgetsPool->Spawn();
    // Either pool can fail alone. The half that was made goes back, or it would stay lent with
    // nothing referring to it.
    if (!displayer || !widget) {
      engine::Log::Error("#Dialog# No portrait for " + engine::LogText(data->characterId) + ": the templates made nothing");
      if (displayer) _displayersPool->Despawn(displayer);
      if (widget) _widgetsPool->Despawn(widget);
      return;
    }
    // The size is read before this portrait is filed: the first gets 0 and its rig keeps its
    // original place, the second gets 1 and its rig stands 100 units along x.
    widget->Initialize(displayer, static_cast<int>(_activeWidgets.size()));
    if (auto* rect = widget->GetGameObject().GetComponent<engine::ui::RectTransform>()) rect->SetAsLastSibling();
    widget->SetOnEntryPoint(PointOf(_entryPointsDictionary, data->entryPoint));
    // Filed before RefreshCharacter, which finds the widget by id and would otherwise do nothing.
    _activeWidgets[data->characterId] = widget;
  }
  RefreshCharacter(data);
}

void DialogPopupCharactersContent::RefreshCharacter(const DialogCharacterDataPtr& data) {
  if (!data) return;
  if (widgets::DialogCharacterWidget* widget = ActiveWidget(data->characterId))
    widget->Refresh(data, PointOf(_alignmentPointsDictionary, data->alignment));
}

void DialogPopupCharactersContent::Release(widgets::DialogCharacterWidget* widget) {
  if (!widget) return;
  // The rig goes back while the widget still refers to it. Both pools are tested because the
  // callback of a leaving portrait can arrive after Dispose has reset them.
  if (_displayersPool) widget->Dispose(*_displayersPool);
  if (_widgetsPool) _widgetsPool->Despawn(widget);
}

void DialogPopupCharactersContent::HideCharacter(const std::string& characterId, eCharacterAlignment exitPoint) {
  widgets::DialogCharacterWidget* widget = ActiveWidget(characterId);
  if (!widget) return;
  // Weak references, because the callback runs after the exit tween, when the content or the
  // widget may be gone.
  engine::WeakRef<DialogPopupCharactersContent> self(this);
  engine::WeakRef<widgets::DialogCharacterWidget> leaving(widget);
  widget->Hide(PointOf(_entryPointsDictionary, exitPoint), [self, leaving] {
    DialogPopupCharactersContent* content = self.Get();
    widgets::DialogCharacterWidget* w = leaving.Get();
    if (!content || !w) return;
    w->GetGameObject().SetActive(false);
    content->Release(w);
  });
  // Gone at once, so the character can come back while its old portrait still leaves.
  _activeWidgets.erase(characterId);
}

void DialogPopupCharactersContent::Hide() {
  // Release does not change the map, so the loop stays valid; the entries are dropped together
  // afterwards.
  for (auto& [id, ref] : _activeWidgets) Release(ref.Get());
  _activeWidgets.clear();
}

void DialogPopupCharactersContent::Dispose() {
  // The portraits must be returned while the pools still exist. With the pools reset, a later
  // ShowCharacter cannot add a portrait.
  Hide();
  if (_displayersPool) _displayersPool->Dispose();
  if (_widgetsPool) _widgetsPool->Dispose();
  _displayersPool.reset();
  _widgetsPool.reset();
}

}  // namespace zentaro::dialog

namespace zentaro::dialog::widgets {

void DialogCharacterWidget::Initialize(DialogCharacterDisplayer* displayer, int count) {
  _displayer = displayer;
  if (!displayer) return;
  // Must come before the lines below: it records the original position and creates the texture
  // they read.
  displayer->Initialize();
  // From where it stood first, not where the last loan left it: each rig keeps its own place.
  displayer->GetTransform().SetLocalPosition(displayer->OriginalPosition() + Vector3{100.0f * static_cast<float>(count), 0.0f, 0.0f});
  if (auto* image = _image.Get()) image->texture = displayer->RenderTexture();
}

void DialogCharacterWidget::Dispose(core::InternalPool<DialogCharacterDisplayer>& displayersPool) {
  if (DialogCharacterDisplayer* displayer = _displayer.Get()) {
    displayer->Hide();
    displayersPool.Despawn(displayer);
  }
  // With the reference dropped, a second Dispose cannot despawn the same rig again.
  _displayer = {};
}

void DialogCharacterWidget::SetOnEntryPoint(Vector2 entryPoint) {
  // A sequence still running would go on writing over the position and alpha set here, which are
  // the start of the slide and fade in Refresh.
  _showSequence.Kill();
  GetGameObject().SetActive(true);
  if (auto* rect = _rectTransform.Get()) rect->anchoredPosition = entryPoint;
  if (auto* group = _canvasGroup.Get()) group->alpha = 0.0f;
}

void DialogCharacterWidget::Refresh(const DialogCharacterDataPtr& data, Vector2 alignmentPoint) {
  _showSequence.Kill();
  _showSequence = TweenManager::Default().NewSequence();
  _showSequence.SetId(UI_TWEEN_ID);
  // The tweens are all inserted at 0, so they run side by side for 0.2 seconds. The offset is not
  // mirrored by flipped: a point at x = -300 with offset 20 gives -280 either way.
  if (auto* rect = _rectTransform.Get())
    _showSequence.Insert(0.0f, Tweens::AnchoredPosition(*rect, {alignmentPoint.x + data->offset.x, alignmentPoint.y + data->offset.y}, 0.2f));
  if (auto* group = _canvasGroup.Get()) _showSequence.Insert(0.0f, Tweens::Alpha(*group, 1.0f, 0.2f));
  if (auto* image = _image.Get()) _showSequence.Insert(0.0f, Tweens::Tint(*image, data->focus ? _focusColor : _unfocusColor, 0.2f));
  const float s = data->focus ? 1.0f : 0.95f;
  // Mirroring is a negative x scale: flipped without focus gives (-0.95, 0.95, 0.95). A portrait
  // that turns round while showing passes through zero width on the way.
  _showSequence.Insert(0.0f, Tweens::Scale(GetGameObject(), Vector3{data->flipped ? -s : s, s, s}, 0.2f));
  if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) {
    if (data->focus)
      rect->SetAsLastSibling();
    else
      rect->SetAsFirstSibling();
  }
  // The model changes its expression at once; only the portrait around it is tweened.
  if (DialogCharacterDisplayer* displayer = _displayer.Get()) displayer->Show(*data);
  _currentData = data;
}

void DialogCharacterWidget::Hide(Vector2 exitPoint, std::function<void()> onComplete) {
  _showSequence.Kill();
  _showSequence = TweenManager::Default().NewSequence();
  _showSequence.SetId(UI_TWEEN_ID);
  if (auto* rect = _rectTransform.Get()) _showSequence.Insert(0.0f, Tweens::AnchoredPosition(*rect, exitPoint, 0.2f));
  if (auto* group = _canvasGroup.Get()) _showSequence.Insert(0.0f, Tweens::Alpha(*group, 0.0f, 0.2f));
  // Appended after the 0.2 second tweens, so the portrait has faded out before HideCharacter's
  // callback returns it to the pool.
  _showSequence.AppendCallback(std::move(onComplete));
}

}  // namespace zentaro::dialog::widgets
