/*
 * Declares a screen whose parts report upwards through listener interfaces: the folder and the
 * prize cards tell the menu when an animation ends, and the menu tells its controller when the
 * sequence is over, which then hides the screen. Data comes in at the controller, as server prizes
 * or as ready card models, and travels down as shared pointers to models, which the fill and
 * description widgets of a card read too. The menu holds a single animation state, and what
 * follows an animation is driven by the matching end callback.
 */
#pragma once
// The prize-draw screen: a case folder drops onto the screen, a tap opens it, then each tap
// shows the next prize card (the one on screen hides first), and a tap after the last card
// closes the screen. An inspector's or an item's card fills its fragment bar from the old state
// to the new one, level by level; a tap during the fill completes it. Taps while the folder or
// a card animates are ignored.
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "kernel/data/records/GachaPrizesModel.h"
#include "kernel/pools/Pools.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/render/RenderState.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/screens/shop/GachaRewardModels.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using GachaRewardModelPtr = std::shared_ptr<IGachaRewardWidgetModel>;

// The numbers do not follow the order of play: the folder falls (0), rests (2) and only then opens
// (1). Test states for equality, not with less or greater.
enum class eGachaAnimationState {
  FOLDER_FALLING = 0,
  FOLDER_OPENING = 1,
  FOLDER_IDLE = 2,
  REWARD_SHOWING = 3,
  REWARD_HIDING = 4,
  REWARD_IDLE = 5
};

class GachaRewardWidget;

class IGachaMenuEventsListener {
 public:
  virtual ~IGachaMenuEventsListener() = default;
  virtual void OnRewardsSequenceFinished() = 0;
};
class IGachaFolderWidgetEventsListener {
 public:
  virtual ~IGachaFolderWidgetEventsListener() = default;
  virtual void OnFolderOpenAnimationEnd() = 0;
  virtual void OnFolderFallAnimationEnd() = 0;
};
// Each call passes the card itself, so one listener can serve several cards and still tell which
// of them has finished.
class IGachaRewardWidgetEventsListener {
 public:
  virtual ~IGachaRewardWidgetEventsListener() = default;
  virtual void OnRewardShowAnimationEnd(GachaRewardWidget& card) = 0;
  virtual void OnRewardHideAnimationEnd(GachaRewardWidget& card) = 0;
};

// The folder: its fall and open animations report their ends by animation events. Without an
// animator each ends at once.
class GachaFolderWidget final : public core::ui::BaseWidget, public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* FALL_ANIM_TRIGGER = "Fall";
  static constexpr const char* OPEN_ANIM_TRIGGER = "Open";
  engine::WeakRef<engine::Animator> _animator;
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;

  void SetListener(IGachaFolderWidgetEventsListener* listener) { _listener = listener; }
  void Show();
  void Hide();
  void Open();
  void OnFallAnimationEnd();
  void OnOpenAnimationEnd();
  void OnAnimationEvent(const std::string& eventName) override;

 protected:
  // The folder has nothing to subscribe to: its ends arrive through OnAnimationEvent, and its
  // listener is handed over directly with SetListener.
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}

 private:
  // The pointer to member names the end handler that belongs to the state, so one routine can
  // serve both the fall and the opening.
  void Play(const char* state, void (GachaFolderWidget::*atEnd)());
  IGachaFolderWidgetEventsListener* _listener = nullptr;
};

class GachaRewardResourceLabelWidget final : public core::ui::BaseWidget {
 public:
  engine::WeakRef<engine::ui::Image> _icon;
  engine::WeakRef<engine::ui::Text> _label;
  // "+{0}" with the amount as a whole number with dot separators.
  void SetData(int amount, IGachaRewardWidgetModel::SpritePtr icon, engine::Color colour);

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
};

// The bar moves between two states of the same model, the previous level and amount and the
// current ones. From level 1 with 3 fragments to level 2 with 1, the fill has two parts: the rest
// of level 1, then, after OnLevelUp(2), from 0 to 1 in level 2.
class GachaRewardProgressWidget final : public VexmoorBaseWidget<GachaRewardModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _currentLevelLabel, _obtainedFragmentsLabel, _currentFragmentsLabel, _nextLevelLabel;
  engine::WeakRef<engine::ui::Slider> _progressBar;
  float _progressBarAnimDuration = 1.0f;

  void Refresh(bool refreshInstantly) override;
  void SetValues(int level, int fragments);
  void SetLevelLabel(int level, int maxLevel);
  void SetNextLevelLabel(int level, int maxLevel);
  void SetPreviousValues();
  void SetCurrentValues();
  void SetAsMaxed();
  // A new level starts with no fragments. Without this reset the next part of the fill would start
  // from the count of the level before.
  void OnLevelUp(int newLevel) { SetValues(newLevel, 0); }
  // The whole fill, from the previous state to the current one, level by level.
  Sequence ShowProgressAnimation();
  float BarValue() const;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}

 private:
  void SetBar(float value);
  void SetFragments(int fragments, int required);
};

// The description of a card; the state shown follows the model's kind.
class GachaRewardDescriptionInspectorState final : public StateWidgetWithData<GachaRewardModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _name, _descriptionLabel;
  void Refresh(bool refreshInstantly) override;
};

class GachaRewardDescriptionItemState final : public StateWidgetWithData<GachaRewardModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _name, _valueLabel, _subTextLabel, _descriptionLabel;
  engine::WeakRef<engine::GameObject> _iconHolder;
  engine::WeakRef<engine::ui::Image> _icon;
  void Refresh(bool refreshInstantly) override;
};

class GachaRewardDescriptionResourceState final : public StateWidgetWithData<GachaRewardModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _name;
  void Refresh(bool refreshInstantly) override;
};

// Holds one state widget for each kind of card, and GetWidgetToShow picks among them. The shared
// pointer kept by SetData also keeps the model alive while the description holds it.
class GachaRewardDescriptionWidget final : public WidgetWithStates {
 public:
  engine::WeakRef<GachaRewardDescriptionInspectorState> _inspectorState;
  engine::WeakRef<GachaRewardDescriptionItemState> _itemState;
  engine::WeakRef<GachaRewardDescriptionResourceState> _resourceState;

  void SetData(GachaRewardModelPtr model);
  IStateWidget* GetWidgetToShow() override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  GachaRewardModelPtr _data;
};

// One prize card. Its show animation's end starts the fill (ITEM and INSPECTOR cards).
class GachaRewardWidget final : public VexmoorBaseWidgetWithListener<GachaRewardModelPtr, IGachaRewardWidgetEventsListener>,
                                public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* SHOW_ANIM_TRIGGER = "Show";
  static constexpr const char* HIDE_ANIM_TRIGGER = "Hide";
  static constexpr const char* SHOW_END_EVENT = "OnShowAnimationEnd";
  static constexpr const char* HIDE_END_EVENT = "OnHideAnimationEnd";
  engine::WeakRef<engine::Animator> _animator;
  engine::WeakRef<engine::ui::Image> _portrait, _zoneImage;
  engine::WeakRef<engine::GameObject> _zoneImageHolder, _tagNew;
  engine::WeakRef<GachaRewardProgressWidget> _progressWidget;
  engine::WeakRef<GachaRewardResourceLabelWidget> _resourceLabelWidget;
  engine::WeakRef<GachaRewardDescriptionWidget> _descriptionWidget;

  void Refresh(bool refreshInstantly) override;
  void Show();
  void Hide();
  bool IsPlayingProgressSequence() const;
  void StartProgressBarAnimation();
  void SkipProgressAnimation();
  void OnAnimationEvent(const std::string& eventName) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  bool HasProgress() const;
  void ClearProgressSequence();
  Sequence _progressSequence;
  // The sequence is a member held by value, so there is no null pointer to tell that none is
  // running; this flag records it instead.
  bool hasProgressSequence_ = false;
};

class GachaMenu final : public VexmoorMenuWithDataAndListener<GachaRewardModels, IGachaMenuEventsListener>,
                        public IGachaFolderWidgetEventsListener,
                        public IGachaRewardWidgetEventsListener {
 public:
  engine::DiContainer* _diContainer = nullptr;
  engine::WeakRef<core::ui::ButtonBase> _screenButton;
  engine::WeakRef<GachaFolderWidget> _folderWidget;
  std::string _rewardPrefab;
  engine::WeakRef<engine::GameObject> _rewardsLayout;
  // The call to action is faded through its own group.
  engine::WeakRef<engine::ui::CanvasGroup> _callToActionLabel;
  // The delay comes before the fade, so with these defaults a show that is not instant has the
  // label fully visible after 1.0 + 0.75 = 1.75.
  float _ctaShowDuration = 0.75f;
  float _ctaShowDelay = 1.0f;
  float _ctaHideDuration = 0.25f;

  void Inject(engine::Injector& injector) override;
  // Deliberately empty: the back button does nothing on this screen, so it cannot cut the sequence
  // short.
  void OnAndroidBackButtonClicked() override {}
  void Refresh(bool refreshInstantly) override;

  // Looks at the stack alone, so it is false both after the last card has been taken and before
  // any card was pushed.
  bool ThereAreRemainingRewards() const { return !_rewardWidgets.empty(); }
  void ClearWidgets();
  void ShowFolder();
  void HideFolder();
  Sequence ShowCallToAction(bool instant);
  Sequence HideCallToAction(bool instant);
  void PlayNextStep();
  void StartOpenFolderAnimation();
  void StartRewardSequence();
  void ShowNextReward();
  void HideLastReward();

  void OnRewardShowAnimationEnd(GachaRewardWidget& card) override;
  void OnRewardHideAnimationEnd(GachaRewardWidget& card) override;
  void OnFolderOpenAnimationEnd() override;
  void OnFolderFallAnimationEnd() override;

  eGachaAnimationState State() const { return _currentAnimationState; }
  // At rest until the next tap: the folder fallen, or a card shown with its fill done.
  bool WaitsForTap() const;
  GachaRewardWidget* LastReward() const { return _lastReward; }
  GachaRewardWidget* CurrentReward() const { return _currentReward; }

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  void OnScreenButtonClicked();
  void FadeCallToAction(float to, float delay, float duration);

  // A new menu already reports REWARD_IDLE although no card exists yet, so this state alone does
  // not prove that _currentReward is set.
  eGachaAnimationState _currentAnimationState = eGachaAnimationState::REWARD_IDLE;
  engine::SceneManager* scenes_ = nullptr;
  std::unique_ptr<VexmoorInternalPool<GachaRewardWidget>> _rewardsPool;
  // A stack gives back the last card pushed first. For prizes A, B, C to appear in that order they
  // have to be pushed as C, B, A. The pointers do not own the cards, so they must not be used once
  // the cards are gone.
  std::stack<GachaRewardWidget*> _rewardWidgets;
  GachaRewardWidget* _lastReward = nullptr;
  GachaRewardWidget* _currentReward = nullptr;
  Sequence ctaSequence_;
  int screenListener_ = 0;
};

class GachaMenuController final : public VexmoorMenuController<GachaMenu>,
                                  public IGachaMenuEventsListener,
                                  public IGachaMenuShower {
 public:
  GachaMenuController(VexmoorMenu* menu, VexmoorUISystem* uiSystem, IUIGachasService* gachas = nullptr);
  // The cards of server prizes.
  Sequence ShowPrizes(const std::vector<core::GachaPrizesModel>& prizes) override;
  // Ready cards.
  Sequence Show(GachaRewardModels models);
  Sequence Hide();
  // The Sequence that Hide returns is dropped here, so this handler comes back without waiting for
  // the closing to end.
  void OnRewardsSequenceFinished() override { Hide(); }

 private:
  // Not owned, and null when the constructor is called without a service, as its default argument
  // allows.
  IUIGachasService* _uiGachasService;
};

void RegisterGachaMenuComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
