/*
 * Draws shop entries from models and passes button presses on to listeners. A list displayer gets
 * its models as dependent elements and gives each spawned widget its data, a first refresh and the
 * listener, in that order. Composite widgets own no artwork of an entry twice: they wrap an inner
 * widget, hand it data and, where needed, listen to it. Widgets with states choose the child to
 * show in GetWidgetToShow. Scene objects are held by weak reference, while listeners, providers
 * and the models of the draw cards' faces are raw pointers whose owners must keep them alive.
 */
#pragma once
// The shop's widgets: packs with their contents and a discount tag, time-limited sale offers
// with a countdown, managers with their effect and a bought state, gem packs, the builders pack
// with one marker per crew, and the prize-draw section (five draw cards that flip to a list of
// what they can give; two timed draws with a cooldown or a claim, three paid in gems). Each
// shows what its model gives and reports its buy or claim button to its listener.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/game/GameButtons.h"
#include "platform/scene/SceneManager.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/screens/common/WidgetTemplates.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using ShopRewardModelPtr = std::shared_ptr<IShopRewardWidgetModel>;
using ShopOfferModelPtr = std::shared_ptr<IShopOfferWidgetModel>;
using ShopTimeOfferModelPtr = std::shared_ptr<IShopTimeOfferWidgetModel>;
using ShopManagerModelPtr = std::shared_ptr<IShopManagerWidgetModel>;
using ShopGemsModelPtr = std::shared_ptr<IShopGemsWidgetModel>;
using ShopBuildersModelPtr = std::shared_ptr<IShopBuildersWidgetModel>;
using GachaContentModelPtr = std::shared_ptr<IGachaContentWidgetModel>;

// ---- listeners ----

class IShopBuildersWidgetEventsListener {
 public:
  virtual ~IShopBuildersWidgetEventsListener() = default;
  virtual void OnBuyButtonClicked(IShopBuildersWidgetModel& model) = 0;
};
class IShopGemsWidgetEventsListener {
 public:
  virtual ~IShopGemsWidgetEventsListener() = default;
  virtual void OnBuyButtonClicked(IShopGemsWidgetModel& model) = 0;
};
class IShopManagerWidgetEventsListener {
 public:
  virtual ~IShopManagerWidgetEventsListener() = default;
  virtual void OnBuyButtonClicked(IShopManagerWidgetModel& model) = 0;
};
class IShopOfferWidgetEventsListener {
 public:
  virtual ~IShopOfferWidgetEventsListener() = default;
  virtual void OnBuyButtonClicked(IShopOfferWidgetModel& model) = 0;
};
class IShopTimeOfferWidgetEventsListener {
 public:
  virtual ~IShopTimeOfferWidgetEventsListener() = default;
  virtual void OnBuyButtonClicked(IShopTimeOfferWidgetModel& model) = 0;
};
class IShopGemsGachaWidgetEventsListener {
 public:
  virtual ~IShopGemsGachaWidgetEventsListener() = default;
  // Gets the id and price as plain values, so a receiver needs no access to the draw's model.
  virtual void OnBuyGemsGacha(const std::string& id, double price) = 0;
};
class IShopClaimableGachaWidgetEventsListener {
 public:
  virtual ~IShopClaimableGachaWidgetEventsListener() = default;
  virtual void OnClaimGacha(const std::string& id) = 0;
};
// Handed to the draw section, which passes it on to its cards as either of the two.
class IShopSectionGachaWidgetEventsListener : public IShopGemsGachaWidgetEventsListener,
                                              public IShopClaimableGachaWidgetEventsListener {};
class IShopBaseGachaWidgetEventsListener {
 public:
  virtual ~IShopBaseGachaWidgetEventsListener() = default;
  virtual void OnInfoButtonClicked() = 0;
  virtual void OnCloseInfoButtonClicked() = 0;
};

// A button's click handler, added on initialisation and removed on disposal.
class ButtonHook {
 public:
  // A hook has room for one button and one listener id, so it serves a single registration at a
  // time. Pair each Attach with a Detach before attaching again, or the first id is overwritten
  // and can no longer be removed.
  void Attach(core::ui::ButtonBase* button, std::function<void()> onClick);
  void Detach();

 private:
  // Weak, because the button belongs to the scene and may be destroyed before the widget that
  // holds this hook.
  engine::WeakRef<core::ui::ButtonBase> button_;
  int listener_ = 0;
};

// ---- pack contents ----

class ShopRewardWidget final : public VexmoorBaseWidget<ShopRewardModelPtr> {
 public:
  engine::WeakRef<engine::ui::Image> _icon;
  engine::WeakRef<engine::ui::Text> _valueLabel, _nameLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  // Empty because this widget has no button, so there is no handler to add or to remove on
  // disposal.
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

class ShopRewardWidgetDisplayer final
    : public TemplateDisplayer<ShopRewardWidget, ShopRewardModelPtr,
                               VexmoorWidgetsDisplayer<ShopRewardWidget, ShopRewardModelPtr>> {
 public:
  // Only stores the list. Widgets already on screen stay as they are until the displayer next asks
  // for its elements and respawns them.
  void SetData(ShopRewardModels models) { models_ = std::move(models); }

 protected:
  // Returns a copy of the list. The copy shares the models through their pointers, so a later
  // SetData does not disturb a spawn that is working through it.
  std::vector<ShopRewardModelPtr> GetDependantElements() override { return models_; }

 private:
  ShopRewardModels models_;
};

// ---- packs and sales ----

class ShopOfferWidget final : public VexmoorBaseWidgetWithListener<ShopOfferModelPtr, IShopOfferWidgetEventsListener> {
 public:
  engine::WeakRef<engine::ui::Image> _illustration, _titleBackground;
  engine::WeakRef<engine::ui::Text> _titleLabel, _priceLabel, _discountPercentage;
  engine::WeakRef<ShopRewardWidgetDisplayer> _rewardsWidgetDisplayer;
  engine::WeakRef<VexmoorButton> _buyButton;

  void Refresh(bool refreshInstantly) override;
  // Rebuilding the reward rows is a step of its own, apart from Refresh, so a price or label
  // update need not recreate them. It needs the model to be set first; ShopOfferWidgetDisplayer
  // calls it from AfterSpawn for that reason.
  void DespawnAndRespawnWidgets();

 protected:
  void SetDataInternal(const ShopOfferModelPtr& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ButtonHook buy_;
};

// Wraps a plain offer widget and adds the countdown. It implements the inner widget's listener
// interface, so a press arrives here with the plain offer model and can be reported outward with
// the time offer model that this widget's own listener expects.
class ShopTimeOfferWidget final
    : public VexmoorBaseWidgetWithListener<ShopTimeOfferModelPtr, IShopTimeOfferWidgetEventsListener>,
      public IShopOfferWidgetEventsListener {
 public:
  engine::WeakRef<ShopOfferWidget> _shopOfferWidget;
  engine::WeakRef<engine::ui::Text> _remainingTimeLabel;

  void Refresh(bool refreshInstantly) override;
  // Separate from Refresh, so that the countdown text can change by itself without touching the
  // rest of the offer.
  void RefreshRemainingTime();
  void DespawnAndRespawnWidgets();
  void OnBuyButtonClicked(IShopOfferWidgetModel& model) override;

 protected:
  void SetDataInternal(const ShopTimeOfferModelPtr& model) override;
  void SetListenerInternal(IShopTimeOfferWidgetEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void TickInternal(float deltaTime) override;
};

// ---- managers ----

class ShopManagerNotPurchasedState final
    : public StateWidgetWithListener<ShopManagerModelPtr, IShopManagerWidgetEventsListener> {
 public:
  // This button exists only in the not-purchased state; the purchased one has no members, and so
  // nothing that could start a second purchase.
  engine::WeakRef<VexmoorButton> _button;
  engine::WeakRef<engine::ui::Text> _priceLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ButtonHook buy_;
};

// Its look is scene data.
class ShopManagerPurchasedState final : public StateWidget {};

// Keeps its own model and listener, because its base class WidgetWithStates is not parameterised
// with either. SetData, SetListener and Refresh still have the shape ShopListDisplayer calls,
// which is what lets the same template spawn managers.
class ShopManagerWidget final : public WidgetWithStates {
 public:
  engine::WeakRef<engine::ui::Image> _ilustration, _effectIcon;
  engine::WeakRef<engine::ui::Text> _nameLabel, _descriptionLabel, _effetcValueLabel, _effetcNameLabel;
  engine::WeakRef<ShopManagerPurchasedState> _purchasedState;
  engine::WeakRef<ShopManagerNotPurchasedState> _notPurchasedState;

  const ShopManagerModelPtr& Data() const { return _model; }
  void SetData(ShopManagerModelPtr model);
  void SetListener(IShopManagerWidgetEventsListener* listener);
  void Refresh(bool refreshInstantly) override;
  IStateWidget* GetWidgetToShow() override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ShopManagerModelPtr _model;
  // Not owned, and null until SetListener is called. Whoever sets it must outlive this widget or
  // replace the pointer first.
  IShopManagerWidgetEventsListener* _listener = nullptr;
};

// ---- gems and builders ----

class ShopGemsWidget final : public VexmoorBaseWidgetWithListener<ShopGemsModelPtr, IShopGemsWidgetEventsListener> {
 public:
  engine::WeakRef<engine::ui::Text> _gemsAmount, _buyButtonLabel;
  engine::WeakRef<VexmoorButton> _buyButton;
  engine::WeakRef<engine::ui::Image> _icon;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ButtonHook buy_;
};

class TeamWidget final : public engine::Component {
 public:
  // Two separate scene objects, one for each value passed to SetBought, so the two looks can be
  // laid out independently.
  engine::WeakRef<engine::GameObject> _boughtStateWidget, _notBoughtStateWidget;
  void SetBought(bool bought);
};

class ShopBuildersWidget final
    : public VexmoorBaseWidgetWithListener<ShopBuildersModelPtr, IShopBuildersWidgetEventsListener>,
      public engine::IInjectable {
 public:
  // Null until injection fills it, so nothing may rely on it before Inject has run.
  IUIShopFormatService* _formatService = nullptr;
  engine::WeakRef<engine::ui::Text> _title, _buttonLabel;
  engine::WeakRef<VexmoorButton> _buyButton;
  std::vector<engine::WeakRef<TeamWidget>> _teamWidgets;
  engine::WeakRef<engine::GameObject> _buttonParent;
  engine::WeakRef<engine::ui::Image> _icon;

  void Inject(engine::Injector& injector) override;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ButtonHook buy_;
};

// ---- list displayers ----

template <class TWidget, class TModel, class TListener>
class ShopListDisplayer : public TemplateDisplayer<TWidget, TModel, VexmoorDynamicWidgetsDisplayer<TWidget, TModel>> {
 public:
  // Stores the pointer for widgets spawned from now on; those already spawned keep the listener
  // they were given. Call it before the displayer spawns its list, or the buttons report to the
  // null default.
  void SetListener(TListener* listener) { listener_ = listener; }

 protected:
  // The order matters: Refresh reads the model, so the data goes in first, and AfterSpawn comes
  // last so that overrides find a widget with data and listener in place. The calls are resolved
  // by the template, so a widget type needs just these three methods and no common base. Passing
  // true makes a new widget appear in its final look without a transition.
  void SetDataToSpawnedWidget(TWidget& widget, const TModel& model) override {
    widget.SetData(model);
    widget.Refresh(true);
    widget.SetListener(listener_);
    AfterSpawn(widget);
  }
  // Does nothing by default, which suits managers and gem packs. The two offer displayers override
  // it because their widgets contain a nested list of rewards that has to be spawned as well.
  virtual void AfterSpawn(TWidget&) {}
  TListener* listener_ = nullptr;
};

class ShopOfferWidgetDisplayer final
    : public ShopListDisplayer<ShopOfferWidget, ShopOfferModelPtr, IShopOfferWidgetEventsListener> {
 public:
  // Set from outside before the list is spawned. The displayer does not own it, and it starts out
  // null.
  IShopOfferWidgetModelsProvider* provider = nullptr;

 protected:
  std::vector<ShopOfferModelPtr> GetDependantElements() override;
  void AfterSpawn(ShopOfferWidget& widget) override { widget.DespawnAndRespawnWidgets(); }
};

class ShopTimeOfferWidgetDisplayer final
    : public ShopListDisplayer<ShopTimeOfferWidget, ShopTimeOfferModelPtr, IShopTimeOfferWidgetEventsListener> {
 public:
  IShopOfferWidgetModelsProvider* provider = nullptr;

 protected:
  std::vector<ShopTimeOfferModelPtr> GetDependantElements() override;
  // The respawn request goes to the outer widget, which has the inner offer widget and, through
  // it, the reward rows.
  void AfterSpawn(ShopTimeOfferWidget& widget) override { widget.DespawnAndRespawnWidgets(); }
};

class ShopManagerWidgetsDisplayer final
    : public ShopListDisplayer<ShopManagerWidget, ShopManagerModelPtr, IShopManagerWidgetEventsListener> {
 public:
  IShopManagerWidgetModelsProvider* provider = nullptr;

 protected:
  std::vector<ShopManagerModelPtr> GetDependantElements() override;
};

class ShopGemsWidgetDisplayer final
    : public ShopListDisplayer<ShopGemsWidget, ShopGemsModelPtr, IShopGemsWidgetEventsListener> {
 public:
  IShopGemsWidgetModelsProvider* provider = nullptr;

 protected:
  std::vector<ShopGemsModelPtr> GetDependantElements() override;
};

// ---- the prize draws ----

class GachaContentWidget final : public VexmoorBaseWidget<GachaContentModelPtr> {
 public:
  engine::WeakRef<engine::ui::Text> _name, _quantity, _tokens;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

class GachaContentWidgetDisplayer final
    : public TemplateDisplayer<GachaContentWidget, GachaContentModelPtr,
                               VexmoorWidgetsDisplayer<GachaContentWidget, GachaContentModelPtr>> {
 public:
  // As with the pack rewards, this replaces the stored list and leaves the spawned rows alone
  // until the next respawn.
  void SetData(GachaContentModels models) { models_ = std::move(models); }

 protected:
  std::vector<GachaContentModelPtr> GetDependantElements() override { return models_; }

 private:
  GachaContentModels models_;
};

// A face of a draw card: it turns away (to 90 degrees about the vertical axis) before it
// hides and turns back as it shows.
class ShopGachaFace : public StateWidgetWithListener<IShopBaseGachaWidgetModel*, IShopBaseGachaWidgetEventsListener> {
 public:
  // Length of a single turn. A full flip is one face turning away and the other turning back, so
  // two turns played in sequence take 0.2 + 0.2 = 0.4.
  static constexpr float kTurnDuration = 0.2f;
  engine::WeakRef<engine::ui::RectTransform> _fullWidgetToAnimate;
  engine::WeakRef<engine::ui::Text> _title;
  Sequence Show() override;
  Sequence Hide() override;
  // The instant versions leave out the turn, for a card that must be right at once, such as on its
  // first refresh.
  void ShowInstantly() override;
  void HideInstantly() override;

 protected:
  // At 90 degrees a flat card is seen edge-on and has no visible width, so the faces can be
  // swapped there unnoticed; at 0 it faces the viewer.
  void Turn(float degrees);
};

class ShopGachaIconState final : public ShopGachaFace {
 public:
  engine::WeakRef<engine::ui::Image> _icon;
  engine::WeakRef<VexmoorButton> _infoButton;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ButtonHook info_;
};

class ShopGachaInfoState final : public ShopGachaFace {
 public:
  engine::WeakRef<VexmoorButton> _closeInfoButton;
  engine::WeakRef<GachaContentWidgetDisplayer> _contentDisplayer;
  void Refresh(bool refreshInstantly) override;

 protected:
  // The data type is itself a pointer, so the base's const reference parameter becomes a reference
  // to a constant pointer. Writing const in front of the model type instead would declare another
  // signature, and override would not compile.
  void SetDataInternal(IShopBaseGachaWidgetModel* const& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ButtonHook close_;
};

// Acts as the listener of its own two faces: the info button on one and the close button on the
// other both come back here and decide which face is shown. The outside is not told about flips,
// which is why SetListener takes no argument.
class ShopBaseGachaWidget final : public WidgetWithStates, public IShopBaseGachaWidgetEventsListener {
 public:
  engine::WeakRef<ShopGachaInfoState> _infoState;
  engine::WeakRef<ShopGachaIconState> _iconState;

  void SetData(IShopBaseGachaWidgetModel* model);
  void SetListener();
  // Clears the flag and nothing more. The visible face changes when the states are next evaluated,
  // so follow it with a refresh.
  void ResetShowingInfo() { _isShowingInfo = false; }
  bool IsShowingInfo() const { return _isShowingInfo; }
  void DespawnAndRespawnDisplayedWidgets();
  IStateWidget* GetWidgetToShow() override;
  void OnInfoButtonClicked() override;
  void OnCloseInfoButtonClicked() override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  // Lives in the widget and not in the model, so a new model does not by itself turn the card back
  // to its icon.
  bool _isShowingInfo = false;
};

namespace shop {

class CooldownState final : public StateWidgetWithData<IShopTimedGachaWidgetModel*> {
 public:
  engine::WeakRef<engine::ui::Text> _cooldown;
  void Refresh(bool refreshInstantly) override;

 protected:
  // The remaining time changes without any event, so the text has to be renewed from the tick.
  void TickInternal(float deltaTime) override;
};

// A plain claim button reports its click; a video button reports once its video was watched.
class ToClaimState final
    : public StateWidgetWithListener<IShopBaseGachaWidgetModel*, IShopClaimableGachaWidgetEventsListener> {
 public:
  engine::WeakRef<VexmoorButton> _claimButton;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  void Claim();
  ButtonHook click_;
  // Kept apart from click_ because a watched video is a different event from a button press and
  // needs its own id for removal.
  int watched_ = 0;
};

}  // namespace shop

// Joins a flipping card with a state below it. The two are independent: the card picks icon or
// info, while this widget picks cooldown or claim, so the contents can be read during a cooldown
// too.
class ShopTimedGachaWidget final : public WidgetWithStates {
 public:
  engine::WeakRef<ShopBaseGachaWidget> _baseGachaWidget;
  engine::WeakRef<shop::CooldownState> _cooldownState;
  engine::WeakRef<shop::ToClaimState> _toClaimState;

  void SetData(std::shared_ptr<IShopTimedGachaWidgetModel> model);
  void SetListener(IShopClaimableGachaWidgetEventsListener* listener);
  void Refresh(bool refreshInstantly) override;
  void ResetShowingInfo();
  void DespawnAndRespawnDisplayedWidgets();
  IStateWidget* GetWidgetToShow() override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  // Shared ownership is held here because the nested states take the model as a raw pointer.
  // Replace it only together with the pointers handed to them, or they would refer to a model that
  // may be gone.
  std::shared_ptr<IShopTimedGachaWidgetModel> _data;
};

// Has no states of its own, since a draw paid in gems has neither a cooldown nor a free claim;
// just the card inside it flips.
class ShopGemsGachaWidget final
    : public VexmoorBaseWidgetWithListener<std::shared_ptr<IShopGachaGemsWidgetModel>, IShopGemsGachaWidgetEventsListener> {
 public:
  engine::WeakRef<ShopBaseGachaWidget> _baseGachaWidget;
  engine::WeakRef<BuyButton> _buyButton;
  void Refresh(bool refreshInstantly) override;
  void ResetShowingInfo();
  void DespawnAndRespawnDisplayedWidgets();

 protected:
  void SetDataInternal(const std::shared_ptr<IShopGachaGemsWidgetModel>& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ButtonHook buy_;
};

// A draw whose spin the game data lacks is hidden.
class ShopSectionGachaWidget final
    : public VexmoorBaseWidgetWithListener<IShopGachaWidgetModelsProvider*, IShopSectionGachaWidgetEventsListener> {
 public:
  engine::WeakRef<ShopTimedGachaWidget> _freeGachaWidget, _videoGachaWidget;
  engine::WeakRef<ShopGemsGachaWidget> _allGachaWidget, _labGachaWidget, _inspectorGachaWidget;

  void Refresh(bool refreshInstantly) override;
  // The id is ignored: a change to one draw refreshes the whole section. Passing false lets the
  // states change with their transitions.
  void RefreshGacha(const std::string& id) {
    (void)id;
    Refresh(false);
  }
  void DespawnAndRespawnDisplayedWidgets();
  // For returning the cards to their icon side, so that a section opened again does not start on
  // an info list left open earlier.
  void ResetGachaWidgetsToDefaultState();

 protected:
  void SetDataInternal(IShopGachaWidgetModelsProvider* const& provider) override;
  // One object serves both kinds of draw: it converts implicitly to the claim interface for the
  // timed draws and to the gem interface for the paid ones.
  void SetListenerInternal(IShopSectionGachaWidgetEventsListener* listener) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void TickInternal(float deltaTime) override;
};

void RegisterShopWidgetComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
