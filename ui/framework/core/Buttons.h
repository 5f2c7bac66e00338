#pragma once
// The kit's buttons. ButtonBase takes the pointer's down, up, enter, exit and drag events on
// a canvas image and clicks on a release inside the button, with a press animation, a click
// sound and optional particles, enabled and disabled looks, and a hand-over of drags to an
// enclosing scroll view. It handles no click event of its own, so a click filter lets it
// through only by name. Variants: a repeatable button (clicks while held, ever faster), tabs
// in a group (one selected at a time), a button with a progress slider, and a toggle's looks.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSourceComponent.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/UIEvent.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Color.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace zentaro::vexmoor::game {
class ISoundService;
}

namespace zentaro::core::ui {

using engine::tween::Sequence;

class ButtonBase : public engine::Component,
                   public engine::IInjectable,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IEndDragHandler {
 public:
  static constexpr float INCH_THRESHOLD = 0.5f;
  static constexpr float SCALE_DURATION = 0.2f;
  static constexpr float COLOR_FADE_DURATION = 0.1f;
  static constexpr const char* DEFAULT_SOUND = "ui_button_click";

  engine::WeakRef<engine::ui::Image> _background;
  bool _changeSprite = false;
  std::shared_ptr<const engine::Sprite> _enabledSprite, _disabledSprite;
  bool _changeColor = false;
  engine::Color _enabledColor, _disabledColor;
  bool _animateOnClick = true;
  engine::WeakRef<engine::ui::ParticleSystem> _onClickedFx;
  bool _useCustomSound = false;
  std::string _soundName;
  engine::ui::UIEvent<> onClick;
  engine::ui::UIEvent<> onClickReleased;
  vexmoor::game::ISoundService* soundService = nullptr;

  double TimeLastClick = -1.0e9;
  bool IsPressedDown = false;
  bool IsPointerInside = false;

  void Inject(engine::Injector& injector) override;
  void Initialize();
  void Dispose();
  bool Interactable() const { return _isInteractable; }
  void SetInteractable(bool interactable);
  void SetColorBackground(engine::Color color);
  engine::Color OriginalColor() { return RestingColor(); }
  bool IsDragging() const { return _isDraggin; }
  engine::ui::CanvasGroup* ParentCanvas() const { return parentCanvas_.Get(); }
  bool IsParentCanvasInteractable() const;
  engine::ui::ScrollRect* ParentScroll();
  bool IsHorizontalScroll = false;
  bool IsVerticalScroll = false;

  void OnPointerDown(engine::ui::PointerEventData& data) override;
  void OnPointerUp(engine::ui::PointerEventData& data) override;
  void OnPointerEnter(engine::ui::PointerEventData& data) override;
  void OnPointerExit(engine::ui::PointerEventData& data) override;
  void OnDrag(engine::ui::PointerEventData& data) override;
  void OnBeginDrag(engine::ui::PointerEventData& data) override;
  void OnEndDrag(engine::ui::PointerEventData& data) override;

 protected:
  virtual void InitializeInternal() {}
  virtual void DisposeInternal() {}
  virtual void StartDrag(engine::ui::PointerEventData& data);
  virtual void StartClick();
  virtual void ReleaseClick();
  virtual void ShowClickDownAnimation(float duration);
  virtual void ShowClickReleasedAnimation(float duration);
  virtual void ShowClickAnimation();
  virtual bool CanBeClicked() const;
  // Interactable, and no group above it holds input back.
  bool TakesInputNow() const;
  virtual void PostOnClickDetectedInternal() {}
  virtual void PreOnClickDetectedInternal() {}
  virtual void OnInteractableSet();
  // A button put away while pressed lets go: the finger is no longer on it, so no click.
  void OnDisable() override;
  // The click itself: hooks, animation, event and time, when it may be clicked.
  void FireClick();
  void PlayClickFx();
  double Now() const;
  // The background's resting colour, which a press tints and a release brings back: the one
  // Initialize found, else the one the background had when the button first needed it, so a
  // button that nothing initialised keeps its own colour.
  engine::Color RestingColor();

  Sequence _colorSequence;
  bool _isInteractable = true;
  bool _isDraggin = false;
  engine::Vector2 _acumulatedDelta;

 private:
  engine::WeakRef<engine::ui::ScrollRect> parentScroll_;
  bool _alreadyParentSearched = false;
  engine::WeakRef<engine::ui::CanvasGroup> parentCanvas_;
  std::optional<engine::Color> _originalColor;
};

class ButtonRepeatable : public ButtonBase {
 public:
  float _secondClickDelay = 0.5f;
  float _startClicksDelay = 0.2f;
  float _finalClicksDelay = 0.05f;
  int _clicksForFinalDelay = 25;
  float _clickFxMinDelay = 0.07f;
  // The interval never drops under this, whatever the scene sets.
  static constexpr float MIN_CLICK_DELAY = 0.05f;

  int ClicksCount = 0;
  float ClickDelay() const { return _clickDelay; }
  void Tick(float deltaTime);

 protected:
  virtual void TickInternal(float deltaTime) { (void)deltaTime; }
  void StartClick() override;
  void ReleaseClick() override;
  void ShowClickAnimation() override;

 private:
  float _clickDelay = 0.2f;
  double _timeLastClickFx = -1.0e9;
};

class TabButton : public ButtonBase {
 public:
  engine::ui::UIEvent<TabButton*> onSelected;
  engine::ui::UIEvent<TabButton*> onDeselected;
  engine::WeakRef<engine::ui::CanvasGroup> _nonSelectedArea, _selectedArea, _resizableArea;
  float _nonSelectedWidth = 0.0f;
  float _selectedWidth = 0.0f;
  bool IsSelected = false;
  bool IsTransitioning = false;

  void Select();
  void Deselect();

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  bool CanBeClicked() const override;
  void PreOnClickDetectedInternal() override { Select(); }
  void ShowSelected();
  void ShowDeselected();

 private:
  void Switch(engine::ui::CanvasGroup* in, engine::ui::CanvasGroup* out, float fromWidth, float toWidth);
  Sequence _sequence;
};

class TabButtonsGroup : public engine::Component {
 public:
  engine::ui::UIEvent<int> onTabSelected;
  int SelectedTabButtonIndex = -1;

  void Initialize();
  void Select(int index);
  void Dispose();
  const std::vector<TabButton*>& Buttons() const { return _buttons; }

 private:
  void OnTabSelected(TabButton* tab);
  std::vector<TabButton*> _buttons;
  std::vector<std::pair<TabButton*, int>> listeners_;
};

class ProgressButton : public ButtonBase {
 public:
  engine::WeakRef<engine::ui::Slider> _progressSlider;
  float _animationDuration = 0.1f;
  void RefreshProgress(float progress, bool refreshInstantly);
};

// Selected and deselected looks over the engine's toggle on the same object.
class ButtonToggle : public engine::Component {
 public:
  engine::ui::UIEvent<bool> onSelected, onDeselected;
  engine::WeakRef<engine::ui::LayoutElement> _element;
  engine::WeakRef<engine::ui::Text> _label;
  engine::WeakRef<engine::ui::Image> _icon, _background;
  engine::WeakRef<engine::ui::CanvasGroup> _nameGroup;
  engine::Vector2 _normalSize, _expandedSize;
  std::shared_ptr<const engine::Sprite> _normalBackground, _expandedBackground;
  engine::Color _normalBackgroundColor, _normalLabelColor, _expandedBackgroundColor, _expandedLabelColor;
  engine::WeakRef<engine::audio::AudioSourceComponent> _audioSource;
  bool IsSubscribedToEvents = false;

  engine::ui::Toggle* GetToggle();
  bool interactable();
  bool IsSelected();
  void Select();
  void Deselect();
  void Initialize();
  void UnSubscribeToEvents();
  Sequence ShowSelectedAnimation(float duration);
  Sequence ShowDeselectedAnimation(float duration);
  Sequence ShowPressedAnimation(float duration);

 protected:
  void Start() override { Initialize(); }
  virtual void OnSelected();
  virtual void OnDeselected();

 private:
  void Tints(Sequence& s, engine::Color background, engine::Color label, float duration);
  engine::WeakRef<engine::ui::Toggle> _toggle;
  int listener_ = 0;
};

}  // namespace zentaro::core::ui
