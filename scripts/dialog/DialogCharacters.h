#pragma once
// The characters of a conversation as portraits on the dialog popup. Each portrait
// (DialogCharacterWidget) is a canvas picture showing a texture that a displayer films: a rig
// with its own camera and the character models it can show (2D models switch one visual per
// expression, 3D ones an animator state). Portraits slide in from entry points at the popup's
// edges to alignment points, are mirrored or not, and are dimmed, shrunk to 0.95 and sent
// behind when they lose the focus. The characters content owns the pools of portraits and
// displayers and the maps from alignments to points.
//
// Scene data: the content's `_displayerTemplate` and `_widgetTemplate` are object templates
// under data/resources; the displayer container leaves the canvas at initialisation, so the
// rigs live outside it. A displayer lent out is placed at its original position plus
// (100 x the portraits already showing, 0, 0).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/pools/Pools.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Color.h"
#include "platform/physics/Camera.h"
#include "platform/random/Random.h"
#include "platform/render/RenderState.h"
#include "platform/render/Shapes.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "scripts/dialog/DialogData.h"

namespace zentaro::dialog {

namespace widgets {
class DialogCharacterWidget;
}

struct CharacterExpressionData {
  std::string key;
  // 2D characters: the object shown for the expression.
  engine::WeakRef<engine::GameObject> visual;
  std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;
};

class DialogCharacter : public engine::Component, public engine::IInjectable {
 public:
  std::string id;
  std::vector<CharacterExpressionData> _expressions;
  engine::WeakRef<engine::audio::AudioSourceComponent> _audioSource;

  void Inject(engine::Injector& injector) override { _random = injector.TryResolve<engine::IRandom>(); }
  // Shows that expression and hides the others; an id no expression has hides them all.
  void Show(const std::string& expressionId, bool focus);
  void Hide();

 protected:
  // With focus, one of the expression's clips, at random.
  virtual void ShowExpression(const CharacterExpressionData& expression, bool focus);
  virtual void HideExpression(const CharacterExpressionData& expression) = 0;

 private:
  engine::IRandom* _random = nullptr;
};

class DialogCharacter2D final : public DialogCharacter {
 protected:
  void ShowExpression(const CharacterExpressionData& expression, bool focus) override;
  void HideExpression(const CharacterExpressionData& expression) override;
};

class DialogCharacter3D final : public DialogCharacter {
 public:
  engine::WeakRef<engine::Animator> _characterAnimator;

 protected:
  void ShowExpression(const CharacterExpressionData& expression, bool focus) override;
  void HideExpression(const CharacterExpressionData&) override {}
};

class DialogCharacterDisplayer final : public engine::Component {
 public:
  engine::WeakRef<engine::Camera> _cameraRenderTexture;
  // The size of the texture each displayer films into.
  engine::RenderTextureDescriptor _baseTexture;
  std::vector<engine::WeakRef<DialogCharacter>> _characters;

  // Creates the texture once and points the camera at it.
  void Initialize();
  // The first model whose id is the data's shows its expression; none matching shows nothing.
  void Show(const DialogCharacterData& data);
  void Hide();
  void Dispose() { Hide(); }
  const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return _renderTexture; }
  engine::Vector3 OriginalPosition() const { return _originalPosition; }

 private:
  std::shared_ptr<engine::RenderTexture> _renderTexture;
  bool _positionRecorded = false;
  engine::Vector3 _originalPosition;
};

struct PairAlignmentRect {
  eCharacterAlignment key = eCharacterAlignment::Left;
  // Only its anchored position is read.
  engine::WeakRef<engine::ui::RectTransform> value;
};

struct PairAlignmentRectExtensions {
  // In list order; an alignment listed twice keeps its first point (logged).
  static std::map<eCharacterAlignment, engine::WeakRef<engine::ui::RectTransform>> ToDictionary(
      const std::vector<PairAlignmentRect>& list);
};

class DialogPopupCharactersContent final : public engine::Component, public engine::IInjectable {
 public:
  engine::WeakRef<engine::GameObject> _displayerContainer;
  std::string _displayerTemplate;
  engine::WeakRef<engine::GameObject> _widgetContainer;
  std::string _widgetTemplate;
  std::vector<PairAlignmentRect> _entryPoints;
  std::vector<PairAlignmentRect> _alignmentPoints;

  void Inject(engine::Injector& injector) override { _container = &injector.Container(); }
  void InjectDependencies(engine::DiContainer* container) { _container = container; }
  void Initialize();
  void Dispose();
  // Removes every portrait at once; portraits already leaving finish on their own.
  void Hide();
  void ShowCharacter(const DialogCharacterDataPtr& data);
  void RefreshCharacter(const DialogCharacterDataPtr& data);
  void HideCharacter(const std::string& characterId, eCharacterAlignment exitPoint);

  widgets::DialogCharacterWidget* ActiveWidget(const std::string& characterId) const;
  size_t ActiveCount() const { return _activeWidgets.size(); }

 private:
  engine::Vector2 PointOf(const std::map<eCharacterAlignment, engine::WeakRef<engine::ui::RectTransform>>& points,
                          eCharacterAlignment alignment) const;
  void Release(widgets::DialogCharacterWidget* widget);

  engine::DiContainer* _container = nullptr;
  std::unique_ptr<core::InternalPool<DialogCharacterDisplayer>> _displayersPool;
  std::unique_ptr<core::InternalPool<widgets::DialogCharacterWidget>> _widgetsPool;
  std::map<std::string, engine::WeakRef<widgets::DialogCharacterWidget>> _activeWidgets;
  std::map<eCharacterAlignment, engine::WeakRef<engine::ui::RectTransform>> _entryPointsDictionary;
  std::map<eCharacterAlignment, engine::WeakRef<engine::ui::RectTransform>> _alignmentPointsDictionary;
};

}  // namespace zentaro::dialog

namespace zentaro::dialog::widgets {

class DialogCharacterWidget final : public engine::Component {
 public:
  engine::WeakRef<engine::ui::RawImage> _image;
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;
  engine::WeakRef<engine::ui::RectTransform> _rectTransform;
  engine::Color _focusColor;
  engine::Color _unfocusColor{0.55f, 0.55f, 0.6f, 1.0f};

  void Initialize(DialogCharacterDisplayer* displayer, int count);
  // Hands the displayer back to its pool.
  void Dispose(core::InternalPool<DialogCharacterDisplayer>& displayersPool);
  void SetOnEntryPoint(engine::Vector2 entryPoint);
  void Refresh(const DialogCharacterDataPtr& data, engine::Vector2 alignmentPoint);
  void Hide(engine::Vector2 exitPoint, std::function<void()> onComplete);

  DialogCharacterDisplayer* Displayer() const { return _displayer.Get(); }
  const DialogCharacterDataPtr& CurrentData() const { return _currentData; }

 private:
  engine::WeakRef<DialogCharacterDisplayer> _displayer;
  DialogCharacterDataPtr _currentData;
  engine::tween::Sequence _showSequence;
};

}  // namespace zentaro::dialog::widgets
