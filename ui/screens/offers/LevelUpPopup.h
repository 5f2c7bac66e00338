/*
 * Declares the popup in layers that talk through small interfaces. The controller takes a model
 * from a service and gives it to the popup, which passes the reward models to a displayer that
 * spawns one card for each. Events travel the other way: cards report to the displayer, the
 * displayer and the player card to the popup, and the popup to the controller. These listeners are
 * raw, non-owning pointers, while models are shared.
 */
#pragma once
// The level-up popup: a player card with the old and the new level moves up, a background
// grows, the zones the new level unlocks appear one after another and a continue button fades
// in; continue claims the level's prize. The back key cannot close it.
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "platform/canvas/Graphics.h"
#include "platform/render/RenderState.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace zentaro::core::assets {
class IAssetProvider;
}
namespace zentaro::zones {
class IZonesSystem;
}
namespace zentaro::vexmoor::zones::domain {
class VexmoorZoneController;
}
namespace zentaro::vexmoor::economy::playerlevel {
class IPlayerLevelSystem;
}

namespace zentaro::vexmoor::ui {

// What one reward card draws. A card asks HasIcon before it uses Icon, so a model without an icon
// may return null there.
class ILevelUpRewardWidgetModel {
 public:
  virtual ~ILevelUpRewardWidgetModel() = default;
  virtual std::string Title() const = 0;
  virtual std::string Description() const = 0;
  virtual std::shared_ptr<const engine::Sprite> Ilustration() const = 0;
  virtual std::shared_ptr<const engine::Sprite> Icon() const = 0;
  virtual bool HasIcon() const = 0;
};
using LevelUpRewardModelPtr = std::shared_ptr<ILevelUpRewardWidgetModel>;

class ILevelUpPopupModel {
 public:
  virtual ~ILevelUpPopupModel() = default;
  virtual int PreviousLevel() const = 0;
  virtual int NewLevel() const = 0;
  virtual const std::vector<LevelUpRewardModelPtr>& Rewards() const = 0;
};
using LevelUpPopupModelPtr = std::shared_ptr<ILevelUpPopupModel>;

// Stands between the controller and the systems a model is built from, so the controller needs
// only this interface to get one.
class ILevelUpPopupModelService {
 public:
  virtual ~ILevelUpPopupModelService() = default;
  virtual LevelUpPopupModelPtr GetModel() = 0;
};

class ILevelUpPopupEventsListener {
 public:
  virtual ~ILevelUpPopupEventsListener() = default;
  virtual void OnContinueButtonClicked() = 0;
};
class IPlayerCardWidgetEventsListener {
 public:
  virtual ~IPlayerCardWidgetEventsListener() = default;
  virtual void OnPlayerCardShowAnimationEnd() = 0;
};
class ILevelUpRewardWidgetEventsListener {
 public:
  virtual ~ILevelUpRewardWidgetEventsListener() = default;
  virtual void OnWidgetShowAnimationEnd() = 0;
};
// Hears about the whole row of cards, whereas the interface above reports a single card.
class ILevelUpRewardsWidgetDisplayerEventsListener {
 public:
  virtual ~ILevelUpRewardsWidgetDisplayerEventsListener() = default;
  virtual void OnShowRewardsSequenceEnd() = 0;
};

// ---- models ----

class BaseLevelUpRewardWidgetModel : public ILevelUpRewardWidgetModel {
 public:
  BaseLevelUpRewardWidgetModel(const zones::domain::VexmoorZoneController& zone, int level,
                               core::assets::IAssetProvider* assets)
      : _assetProvider(assets), _zone(zone), _level(level) {}
  std::string Title() const override;
  std::string Description() const override;
  std::shared_ptr<const engine::Sprite> Ilustration() const override;
  // Base models have no icon. A subclass that adds one must override this together with HasIcon,
  // because the card shows its frame by the flag alone.
  std::shared_ptr<const engine::Sprite> Icon() const override { return nullptr; }
  bool HasIcon() const override { return false; }

 protected:
  core::assets::IAssetProvider* _assetProvider;
  // A reference, not a copy: the zone must outlive the model, and through it any card that still
  // holds the model.
  const zones::domain::VexmoorZoneController& _zone;
  // The level the prize raises the zone to, not the one it has now; it also decides the wording of
  // the title.
  int _level;
};

class DefaultLevelUpRewardWidgetModel final : public BaseLevelUpRewardWidgetModel {
 public:
  using BaseLevelUpRewardWidgetModel::BaseLevelUpRewardWidgetModel;
};

class LabLevelUpRewardWidgetModel final : public BaseLevelUpRewardWidgetModel {
 public:
  // The placeholder takes the zone type from the zone's template, so a type "abc" gives
  // "icon_scene_abc".
  static constexpr const char* ICON_FORMAT = "icon_scene_{0}";
  using BaseLevelUpRewardWidgetModel::BaseLevelUpRewardWidgetModel;
  std::shared_ptr<const engine::Sprite> Icon() const override;
  bool HasIcon() const override { return true; }
};

// Its reward list is settled on construction, while the level numbers are read from the system
// when asked for.
class LevelUpPopupModel final : public ILevelUpPopupModel {
 public:
  // Marks an entry that unlocks no zone. The entry keeps its place in the list so that ids and
  // levels still pair up by index.
  static constexpr const char* NONE_ZONE = "NONE";
  LevelUpPopupModel(economy::playerlevel::IPlayerLevelSystem* playerLevel, zentaro::zones::IZonesSystem* zones,
                    core::assets::IAssetProvider* assets);
  // Derived, not stored: a prize for level 5 shows 4 and 5.
  int PreviousLevel() const override { return NewLevel() - 1; }
  int NewLevel() const override;
  const std::vector<LevelUpRewardModelPtr>& Rewards() const override { return _rewardModels; }

 private:
  economy::playerlevel::IPlayerLevelSystem* _playerLevelSystem;
  zentaro::zones::IZonesSystem* _zonesSystem;
  std::vector<LevelUpRewardModelPtr> _rewardModels;
};

class LevelUpPopupModelService final : public ILevelUpPopupModelService {
 public:
  explicit LevelUpPopupModelService(engine::Injector& injector) : lazy_(injector) {}
  LevelUpPopupModelPtr GetModel() override;

 private:
  // Holds the injector's side of the lookup, so the constructor resolves nothing and the systems
  // are fetched on the first GetModel.
  LazyResolver lazy_;
  // The three systems are borrowed. Any of them may stay null, since they come from TryResolve;
  // the model checks the player level and zones before using them.
  economy::playerlevel::IPlayerLevelSystem* playerLevel_ = nullptr;
  zentaro::zones::IZonesSystem* zones_ = nullptr;
  core::assets::IAssetProvider* assets_ = nullptr;
};

// ---- widgets ----

// Tells its listener when the animator's "Show" clip has played (its clip event).
class PlayerCardWidget final : public core::ui::BaseWidget, public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* SHOW_ANIM_TRIGGER = "Show";
  // The name the clip's event must carry; reward cards compare against this constant as well.
  static constexpr const char* SHOW_END_EVENT = "OnShowAnimationEnd";
  engine::WeakRef<engine::ui::Text> _previousLevelLabel, _newLevelLabel, _newLevelLabelCopy;
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;
  engine::WeakRef<engine::Animator> _animator;
  // Set by the popup when it gets its own listener. While null, the end of the clip is not
  // reported.
  IPlayerCardWidgetEventsListener* _listener = nullptr;

  void SetLevels(int previousLevel, int newLevel);
  void PrepareForShow();
  void PlayShow();
  void OnShowAnimationEnd();
  void OnAnimationEvent(const std::string& eventName) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
};

// One card for one unlocked zone. It takes no part in the ordering: it plays when told to and
// reports its end to the displayer.
class LevelUpRewardWidget final : public VexmoorBaseWidgetWithListener<LevelUpRewardModelPtr, ILevelUpRewardWidgetEventsListener>,
                                  public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* SHOW_ANIM_TRIGGER = "Show";
  engine::WeakRef<engine::ui::Text> _titleLabel, _descriptionLabel;
  engine::WeakRef<engine::ui::Image> _ilustration, _icon;
  engine::WeakRef<engine::GameObject> _iconFrame;
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;
  engine::WeakRef<engine::Animator> _animator;

  void Refresh(bool refreshInstantly) override;
  void PrepareForShow();
  void PlayShow();
  void OnShowAnimationEnd();
  void OnAnimationEvent(const std::string& eventName) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

// Spawns the cards and acts as the listener of each, which is how it turns single reveals into a
// sequence.
class LevelUpRewardsWidgetDisplayer final
    : public VexmoorWidgetsDisplayer<LevelUpRewardWidget, LevelUpRewardModelPtr>,
      public ILevelUpRewardWidgetEventsListener,
      public engine::IInjectable {
 public:
  std::string _widgetPrefab;
  // The listener for the whole sequence, separate from the one the displayer gives its cards.
  ILevelUpRewardsWidgetDisplayerEventsListener* _listener = nullptr;

  void Inject(engine::Injector& injector) override;
  // Only stores the models; the cards change when the popup despawns and spawns them afterwards.
  void SetData(std::vector<LevelUpRewardModelPtr> models) { _models = std::move(models); }
  void PrepareForShow();
  // Reveals the widgets one after another; the listener hears once when all are shown.
  void ShowRewards();
  void OnWidgetShowAnimationEnd() override;

 protected:
  std::vector<LevelUpRewardModelPtr> GetDependantElements() override { return _models; }
  void SetDataToSpawnedWidget(LevelUpRewardWidget& widget, const LevelUpRewardModelPtr& model) override;
  void InitializeInternal() override;

 private:
  void ShowNext();
  engine::SceneManager* _sceneManager = nullptr;
  std::vector<LevelUpRewardModelPtr> _models;
  // Borrowed pointers to the spawned cards still to be revealed, first in, first out, refilled by
  // each ShowRewards.
  std::queue<LevelUpRewardWidget*> _widgetsToShow;
};

// A move, growth or fade of the popup: after a delay, over a duration, with an ease or, when
// no ease is set, a curve.
struct LevelUpStep {
  float delay = 0.0f;
  float duration = 0.3f;
  // Takes precedence over the curve: as long as a value is set, the curve is not consulted.
  std::optional<engine::tween::eEase> ease;
  engine::tween::AnimationCurve curve = engine::tween::AnimationCurve::Linear(0, 0, 1, 1);
  bool UseCurve() const { return !ease.has_value(); }
};

// Listens to its own parts and runs the opening from their reports. The controller sees only the
// continue click.
class LevelUpPopup final : public VexmoorMenuWithDataAndListener<LevelUpPopupModelPtr, ILevelUpPopupEventsListener>,
                           public IPlayerCardWidgetEventsListener,
                           public ILevelUpRewardsWidgetDisplayerEventsListener {
 public:
  engine::WeakRef<PlayerCardWidget> _playerCardWidget;
  // Only its anchored position is read, as the place the card moves to.
  engine::WeakRef<engine::ui::RectTransform> _cardFinalPosition;
  engine::WeakRef<LevelUpRewardsWidgetDisplayer> _rewardsWidgetDisplayer;
  // The static one gives the target height; the dynamic one is set to zero height before showing
  // and grows to it.
  engine::WeakRef<engine::ui::RectTransform> _staticBackground, _dynamicBackground;
  engine::WeakRef<engine::ui::CanvasGroup> _buttonsGroup;
  engine::WeakRef<core::ui::ButtonBase> _continueButton;
  // The empty braces give a default-constructed curve instead of the struct's linear one; it plays
  // no part while the ease is set.
  LevelUpStep cardMovement{0.0f, 0.4f, engine::tween::eEase::OutBack, {}};
  LevelUpStep backgroundMovement{0.0f, 0.3f, engine::tween::eEase::OutQuad, {}};
  float _startShowingRewardsDelay = 0.1f;
  // Added to buttonsFade.delay before the fade. The scene reader puts the configured delay here
  // and zeroes the other.
  float _startShowingButtonsDelay = 0.2f;
  LevelUpStep buttonsFade{0.0f, 0.3f, engine::tween::eEase::Linear, {}};

  bool UseCurveForCardMovement() const { return cardMovement.UseCurve(); }
  bool UseCurveForBackgroundMovement() const { return backgroundMovement.UseCurve(); }
  bool UseCurveForButtonFade() const { return buttonsFade.UseCurve(); }
  // Null when the reference is not set or its button is gone.
  core::ui::ButtonBase* ContinueButton() const { return _continueButton.Get(); }

  // Deliberately empty, so continue is the one way out the popup itself offers and the prize is
  // not skipped.
  void OnAndroidBackButtonClicked() override {}
  void Refresh(bool refreshInstantly) override;
  void OnPlayerCardShowAnimationEnd() override;
  void OnShowRewardsSequenceEnd() override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;
  void SetDataInternal(const LevelUpPopupModelPtr& model) override;
  void SetListenerInternal(ILevelUpPopupEventsListener* listener) override;
  void PreShow() override;
  void PostShow() override;

 private:
  // Shared by the card stage and the button stage. Each kills the previous sequence before
  // building its own, so at most one is kept here.
  engine::tween::Sequence sequence_;
  // Id of the click hook, with 0 meaning none.
  int continueListener_ = 0;
};

// Can be run without a popup, a model service or a player-level service; each pointer is checked
// before use.
class LevelUpPopupController final : public VexmoorMenuController<LevelUpPopup>,
                                     public IFollowUpMenuController,
                                     public ILevelUpPopupEventsListener {
 public:
  LevelUpPopupController(LevelUpPopup* menu, VexmoorUISystem* ui, ILevelUpPopupModelService* models,
                         IUIPlayerLevelService* playerLevel);
  // Without the popup in the scene the prize is claimed at once, as its continue would.
  void Show() override;
  void Hide();
  void OnContinueButtonClicked() override;

 private:
  IUIPlayerLevelService* PlayerLevel() const;
  // May be null, in which case the popup is shown with a null model and no cards.
  ILevelUpPopupModelService* _modelService;
  // Optional override; when null, PlayerLevel falls back to the service held by the UI system.
  IUIPlayerLevelService* _playerLevelService;
};

// Has to be called on a registry before scenes that use these component names are loaded through
// it.
void RegisterLevelUpPopupComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
