/*
 * Draws the shop's packs, managers, gems, builders and prize draws from their models and passes
 * button presses back to listeners. Data travels down: a parent hands its model, or a part of it,
 * to its child widgets, and Refresh then writes the values into labels and images. Presses travel
 * up through button hooks, which are attached on initialization, look up listener and data when
 * pressed, and are detached on disposal. Managers and draws also switch between state widgets,
 * picked by GetWidgetToShow. The registration functions at the end fill the widgets' references
 * from named scene fields.
 */
#include "ui/screens/shop/ShopWidgets.h"

#include <algorithm>

#include "game/root/Settings.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"
#include "ui/screens/common/WidgetHelpers.h"
#include "ui/screens/common/WidgetTemplates.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;
using engine::tween::TweenManager;

namespace {

// The first value goes in through FormatWith, then the loop replaces each {1} that is left. With
// "5" as the second value, "2/{1}" becomes "2/5".
std::string FormatTwo(std::string format, const std::string& first, const std::string& second) {
  format = game::FormatWith(std::move(format), first);
  const std::string mark = "{1}";
  // The search resumes after the inserted text, so a second value that itself contains {1} can't
  // keep the loop running forever.
  for (size_t at = format.find(mark); at != std::string::npos; at = format.find(mark, at + second.size()))
    format.replace(at, mark.size(), second);
  return format;
}

// An image that is gone or was never assigned is skipped.
void SetSprite(const engine::WeakRef<engine::ui::Image>& image, SpritePtr sprite) {
  if (auto* i = image.Get()) i->sprite = std::move(sprite);
}

}  // namespace

// Detaching first means a hook holds one listener at most, so attaching again can't make a press
// fire twice. A null button just leaves the hook empty.
void ButtonHook::Attach(core::ui::ButtonBase* button, std::function<void()> onClick) {
  Detach();
  if (!button) return;
  button->Initialize();
  button_ = engine::WeakRef<core::ui::ButtonBase>(button);
  // The id is kept because RemoveListener needs it to take this callback off again.
  listener_ = button->onClick.AddListener(std::move(onClick));
}

// Undoes Attach: the listener goes first, then the button is disposed. Clearing both members makes
// a second call do nothing, and a button destroyed in the meantime is simply skipped.
void ButtonHook::Detach() {
  if (auto* b = button_.Get()) {
    b->onClick.RemoveListener(listener_);
    b->Dispose();
  }
  button_ = {};
  listener_ = 0;
}

// ---- pack contents, packs and sales ----

void ShopRewardWidget::Refresh(bool) {
  // Without data the widget keeps what it last drew.
  if (!_data) return;
  SetSprite(_icon, _data->Icon());
  if (auto* v = _valueLabel.Get()) {
    v->text = _data->Value();
    v->color = _data->ValueColor();
  }
  SetText(_nameLabel, _data->Name());
}

// A null model passes on an empty list, so the displayer doesn't hold on to the rewards of the
// former pack.
void ShopOfferWidget::SetDataInternal(const ShopOfferModelPtr& model) {
  if (auto* d = _rewardsWidgetDisplayer.Get()) d->SetData(model ? model->Rewards() : ShopRewardModels{});
}

void ShopOfferWidget::Refresh(bool refreshInstantly) {
  if (!_data) return;
  if (auto* d = _rewardsWidgetDisplayer.Get()) d->Refresh(refreshInstantly);
  SetSprite(_illustration, _data->Illustration());
  SetText(_titleLabel, _data->Title());
  if (auto* b = _titleBackground.Get()) b->color = _data->TitleBackgroundColor();
  SetText(_priceLabel, _data->Price());
  SetText(_discountPercentage, _data->DiscountPercentage());
}

// Despawning has to come first, otherwise the widgets just spawned would be removed again.
void ShopOfferWidget::DespawnAndRespawnWidgets() {
  if (auto* d = _rewardsWidgetDisplayer.Get()) {
    d->DespawnWidgets();
    d->SpawnWidgets();
  }
}

void ShopOfferWidget::InitializeInternal() {
  buy_.Attach(_buyButton.Get(), [this] {
    // Listener and data are read at the press, not when the hook is attached, so later SetData and
    // SetListener calls take effect without attaching again. The lambda holds a raw this, which is
    // why DisposeInternal must detach it.
    if (_listener && _data) _listener->OnBuyButtonClicked(*_data);
  });
  InitializeRef(_rewardsWidgetDisplayer);
}

void ShopOfferWidget::DisposeInternal() {
  buy_.Detach();
  DisposeRef(_rewardsWidgetDisplayer);
}

// The inner widget gets the same model as a plain offer and draws everything but the remaining
// time.
void ShopTimeOfferWidget::SetDataInternal(const ShopTimeOfferModelPtr& model) {
  if (auto* o = _shopOfferWidget.Get()) o->SetData(model);
}

// The inner offer reports to this widget, not to the listener passed in, so the parameter stays
// unnamed. OnBuyButtonClicked forwards the press to the outer listener.
void ShopTimeOfferWidget::SetListenerInternal(IShopTimeOfferWidgetEventsListener*) {
  if (auto* o = _shopOfferWidget.Get()) o->SetListener(this);
}

// The argument is the inner widget's view of the offer. It is ignored in favour of this widget's
// own timed model, which is what the outer listener receives.
void ShopTimeOfferWidget::OnBuyButtonClicked(IShopOfferWidgetModel&) {
  if (_listener && _data) _listener->OnBuyButtonClicked(*_data);
}

void ShopTimeOfferWidget::Refresh(bool refreshInstantly) {
  if (auto* o = _shopOfferWidget.Get()) o->Refresh(refreshInstantly);
  RefreshRemainingTime();
}

// Shared by Refresh and the tick, so the countdown moves on each tick without redrawing the whole
// offer.
void ShopTimeOfferWidget::RefreshRemainingTime() {
  if (_data) SetText(_remainingTimeLabel, _data->RemainingTime());
}

void ShopTimeOfferWidget::DespawnAndRespawnWidgets() {
  if (auto* o = _shopOfferWidget.Get()) o->DespawnAndRespawnWidgets();
}

void ShopTimeOfferWidget::InitializeInternal() { InitializeRef(_shopOfferWidget); }
void ShopTimeOfferWidget::DisposeInternal() { DisposeRef(_shopOfferWidget); }
void ShopTimeOfferWidget::TickInternal(float) { RefreshRemainingTime(); }

// ---- managers ----

void ShopManagerNotPurchasedState::Refresh(bool) {
  if (_data) SetText(_priceLabel, _data->Price());
}

void ShopManagerNotPurchasedState::InitializeInternal() {
  buy_.Attach(_button.Get(), [this] {
    if (_listener && _data) _listener->OnBuyButtonClicked(*_data);
  });
}

void ShopManagerNotPurchasedState::DisposeInternal() { buy_.Detach(); }

void ShopManagerWidget::SetData(ShopManagerModelPtr model) {
  // The move comes first: the state below is handed the address of the member, which must already
  // hold the new model.
  _model = std::move(model);
  if (auto* s = _notPurchasedState.Get()) s->SetData(&_model);
}

void ShopManagerWidget::SetListener(IShopManagerWidgetEventsListener* listener) {
  _listener = listener;
  if (auto* s = _notPurchasedState.Get()) s->SetListener(listener);
}

// Returns null while there is no model. The casts are needed because the two states are different
// classes and the conditional operator wants one common type.
IStateWidget* ShopManagerWidget::GetWidgetToShow() {
  if (!_model) return nullptr;
  return _model->IsPurchased() ? static_cast<IStateWidget*>(_purchasedState.Get())
                               : static_cast<IStateWidget*>(_notPurchasedState.Get());
}

void ShopManagerWidget::Refresh(bool refreshInstantly) {
  // Runs before the model check, so the state handling is refreshed even without a model, when
  // GetWidgetToShow yields null. The labels below do need the model.
  WidgetWithStates::Refresh(refreshInstantly);
  if (!_model) return;
  SetSprite(_ilustration, _model->Illustration());
  SetText(_nameLabel, _model->Name());
  SetText(_descriptionLabel, _model->Description());
  SetSprite(_effectIcon, _model->EffectIcon());
  SetText(_effetcValueLabel, _model->EffectValue());
  SetText(_effetcNameLabel, _model->EffectName());
}

// Both states are initialized and then hidden at once, so neither shows until one is picked.
void ShopManagerWidget::InitializeInternal() {
  WidgetWithStates::InitializeInternal();
  // The list type is spelled out because the two pointers have different types, from which the
  // loop could not deduce one. Either may be null, hence the check inside.
  for (IStateWidget* s : std::initializer_list<IStateWidget*>{_purchasedState.Get(), _notPurchasedState.Get()})
    if (s) {
      s->Initialize();
      s->HideInstantly();
    }
}

// Disposes both states, not just the visible one, since InitializeInternal initialized both.
void ShopManagerWidget::DisposeInternal() {
  WidgetWithStates::DisposeInternal();
  for (IStateWidget* s : std::initializer_list<IStateWidget*>{_purchasedState.Get(), _notPurchasedState.Get()})
    if (s) s->Dispose();
}

// ---- gems and builders ----

void ShopGemsWidget::Refresh(bool) {
  if (!_data) return;
  SetText(_gemsAmount, _data->GemsAmount());
  SetText(_buyButtonLabel, _data->Price());
  SetSprite(_icon, _data->Icon());
}

void ShopGemsWidget::InitializeInternal() {
  buy_.Attach(_buyButton.Get(), [this] {
    if (_listener && _data) _listener->OnBuyButtonClicked(*_data);
  });
}

void ShopGemsWidget::DisposeInternal() { buy_.Detach(); }

// The two objects are switched in opposite directions, so with both assigned exactly one is
// active.
void TeamWidget::SetBought(bool bought) {
  if (auto* b = _boughtStateWidget.Get()) b->SetActive(bought);
  if (auto* n = _notBoughtStateWidget.Get()) n->SetActive(!bought);
}

void ShopBuildersWidget::Inject(engine::Injector& injector) {
  // A service that is already set is kept. The lookup may also find none, in which case Refresh
  // falls back to its own title format.
  if (!_formatService) _formatService = injector.TryResolve<IUIShopFormatService>();
}

// Visibility is set in both directions, so a widget hidden for lack of data comes back on the
// first refresh that has some.
void ShopBuildersWidget::Refresh(bool) {
  // Without the pack's record there is nothing to sell.
  GetGameObject().SetActive(_data != nullptr);
  if (!_data) return;
  SetText(_buttonLabel, _data->Price());
  SetSprite(_icon, _data->Icon());
  // Markers fill from the front: with 2 bought and five markers, indexes 0 and 1 show bought and 2
  // to 4 show not bought.
  const int bought = _data->BuildersBought();
  const int total = _data->TotalBuilders();
  SetText(_title, FormatTwo(_formatService ? _formatService->GetBuildersTitleFormat() : "{0}/{1}", std::to_string(bought),
                            std::to_string(total)));
  // More crews than markers: the markers there are show bought.
  for (size_t i = 0; i < _teamWidgets.size(); ++i)
    if (auto* team = _teamWidgets[i].Get()) team->SetBought(static_cast<int>(i) < bought);
  // The test is for equality: at 4 of 5 the button's parent stays active, at 5 of 5 it is hidden.
  if (auto* parent = _buttonParent.Get()) parent->SetActive(bought != total);
}

void ShopBuildersWidget::InitializeInternal() {
  buy_.Attach(_buyButton.Get(), [this] {
    if (_listener && _data) _listener->OnBuyButtonClicked(*_data);
  });
}

void ShopBuildersWidget::DisposeInternal() { buy_.Detach(); }

// This and the three displayers below ask their provider to create the models at each call.
// Without a provider the answer is an empty list, so there is nothing to display.
std::vector<ShopOfferModelPtr> ShopOfferWidgetDisplayer::GetDependantElements() {
  return provider ? provider->CreateOfferModels() : std::vector<ShopOfferModelPtr>{};
}
std::vector<ShopTimeOfferModelPtr> ShopTimeOfferWidgetDisplayer::GetDependantElements() {
  return provider ? provider->CreateTimeOfferModels() : std::vector<ShopTimeOfferModelPtr>{};
}
std::vector<ShopManagerModelPtr> ShopManagerWidgetsDisplayer::GetDependantElements() {
  return provider ? provider->CreateManagerModels() : std::vector<ShopManagerModelPtr>{};
}
std::vector<ShopGemsModelPtr> ShopGemsWidgetDisplayer::GetDependantElements() {
  return provider ? provider->CreateGemsModels() : std::vector<ShopGemsModelPtr>{};
}

// ---- draws ----

void GachaContentWidget::Refresh(bool) {
  if (!_data) return;
  SetText(_name, _data->Name());
  SetText(_quantity, _data->Quantity());
  SetText(_tokens, _data->Tokens());
}

// Rotates about the vertical axis. At 0 degrees the face looks straight ahead, at 90 it is edge-on
// and a flat widget can't be seen.
void ShopGachaFace::Turn(float degrees) {
  if (auto* t = _fullWidgetToAnimate.Get()) t->GetTransform().SetLocalEulerAngles({0, degrees, 0});
}

// Turns the face edge-on first and only then appends the base hide, so the turn can be seen. In
// the other order the face would be gone before it moved.
Sequence ShopGachaFace::Hide() {
  Sequence s = TweenManager::Default().NewSequence();
  // The tween can outlive the widget, so the callback holds a weak reference and does nothing once
  // the widget is gone.
  engine::WeakRef<ShopGachaFace> self(this);
  s.Append(TweenManager::Default().FromTo<float>(0.0f, 90.0f, kTurnDuration, [self](float a) {
    if (auto* w = self.Get()) w->Turn(a);
  }));
  s.Append(StateWidget::Hide());
  return s;
}

// The mirror image of Hide: the base show comes first, then the face turns from 90 degrees back to
// 0. Played after another face's Hide, it completes a card flip.
Sequence ShopGachaFace::Show() {
  Sequence s = StateWidget::Show();
  engine::WeakRef<ShopGachaFace> self(this);
  s.Append(TweenManager::Default().FromTo<float>(90.0f, 0.0f, kTurnDuration, [self](float a) {
    if (auto* w = self.Get()) w->Turn(a);
  }));
  return s;
}

// The angle is reset because an earlier Hide leaves the face at 90 degrees, where it would be
// active but edge-on.
void ShopGachaFace::ShowInstantly() {
  StateWidget::ShowInstantly();
  Turn(0);
}

// Unlike the animated Hide, this leaves the angle at 0, so no half-finished turn is kept.
void ShopGachaFace::HideInstantly() {
  StateWidget::HideInstantly();
  Turn(0);
}

void ShopGachaIconState::Refresh(bool) {
  if (!_data) return;
  SetText(_title, _data->Title());
  SetSprite(_icon, _data->Icon());
}

void ShopGachaIconState::InitializeInternal() {
  info_.Attach(_infoButton.Get(), [this] {
    // The event carries no model, so only the listener is checked.
    if (_listener) _listener->OnInfoButtonClicked();
  });
}

void ShopGachaIconState::DisposeInternal() { info_.Detach(); }

// The content list is taken from the model here, not in Refresh. A null model gives the displayer
// an empty list.
void ShopGachaInfoState::SetDataInternal(IShopBaseGachaWidgetModel* const& model) {
  if (auto* d = _contentDisplayer.Get()) d->SetData(model ? model->Content() : GachaContentModels{});
}

// The displayer is refreshed before the data check, so a list emptied by a null model reaches it
// as well.
void ShopGachaInfoState::Refresh(bool refreshInstantly) {
  if (auto* d = _contentDisplayer.Get()) d->Refresh(refreshInstantly);
  if (_data) SetText(_title, _data->Title());
}

void ShopGachaInfoState::InitializeInternal() {
  close_.Attach(_closeInfoButton.Get(), [this] {
    if (_listener) _listener->OnCloseInfoButtonClicked();
  });
  InitializeRef(_contentDisplayer);
}

void ShopGachaInfoState::DisposeInternal() {
  close_.Detach();
  DisposeRef(_contentDisplayer);
}

// Both faces get the same model. They are passed the address of the parameter, which ends with
// this call, so a state must copy the pointer out of it and not keep the address. A null model
// arrives as an address that holds null.
void ShopBaseGachaWidget::SetData(IShopBaseGachaWidgetModel* model) {
  if (auto* s = _infoState.Get()) s->SetData(&model);
  if (auto* s = _iconState.Get()) s->SetData(&model);
}

// Takes no argument because the widget listens to its own faces: the info and close buttons only
// flip the card and concern nobody outside.
void ShopBaseGachaWidget::SetListener() {
  if (auto* s = _infoState.Get()) s->SetListener(this);
  if (auto* s = _iconState.Get()) s->SetListener(this);
}

// The flag alone decides the face, whether or not a model is set.
IStateWidget* ShopBaseGachaWidget::GetWidgetToShow() {
  return _isShowingInfo ? static_cast<IStateWidget*>(_infoState.Get()) : static_cast<IStateWidget*>(_iconState.Get());
}

void ShopBaseGachaWidget::OnInfoButtonClicked() {
  // The flag must change before Refresh, since GetWidgetToShow reads it to pick the face.
  // OnCloseInfoButtonClicked follows the same order.
  _isShowingInfo = true;
  Refresh(false);
}

void ShopBaseGachaWidget::OnCloseInfoButtonClicked() {
  _isShowingInfo = false;
  Refresh(false);
}

// Only the info face has a displayer with spawned widgets, so the icon face is left alone.
void ShopBaseGachaWidget::DespawnAndRespawnDisplayedWidgets() {
  if (auto* s = _infoState.Get())
    if (auto* d = s->_contentDisplayer.Get()) {
      d->DespawnWidgets();
      d->SpawnWidgets();
    }
}

// Both faces start initialized but hidden, so the card shows nothing until a face is picked.
void ShopBaseGachaWidget::InitializeInternal() {
  WidgetWithStates::InitializeInternal();
  for (IStateWidget* s : std::initializer_list<IStateWidget*>{_infoState.Get(), _iconState.Get()})
    if (s) {
      s->Initialize();
      s->HideInstantly();
    }
}

void ShopBaseGachaWidget::DisposeInternal() {
  WidgetWithStates::DisposeInternal();
  for (IStateWidget* s : std::initializer_list<IStateWidget*>{_infoState.Get(), _iconState.Get()})
    if (s) s->Dispose();
}

namespace shop {

void CooldownState::Refresh(bool) {
  if (_data) SetText(_cooldown, _data->RemainingTime());
}

// Rewrites the remaining time on every tick.
void CooldownState::TickInternal(float) { Refresh(false); }

// Only a video button has something to refresh here. For a plain or missing button the cast gives
// null and nothing happens.
void ToClaimState::Refresh(bool) {
  if (auto* video = dynamic_cast<VideoButton*>(_claimButton.Get())) video->Refresh();
}

// Reports the id of the draw and not the model. Both kinds of claim button end up here.
void ToClaimState::Claim() {
  if (_listener && _data) _listener->OnClaimGacha(_data->Id());
}

// The button's actual type picks the path. A video button is wired by hand to its watched event,
// while any other button goes through the click hook and claims on the press. A missing button
// falls through to Attach, which ignores null.
void ToClaimState::InitializeInternal() {
  if (auto* video = dynamic_cast<VideoButton*>(_claimButton.Get())) {
    // The claim goes out once the video was watched, not on the press.
    video->Initialize();
    video->SubscribeToEvents();
    watched_ = video->onVideoWatched.AddListener([this] { Claim(); });
    return;
  }
  click_.Attach(_claimButton.Get(), [this] { Claim(); });
}

// Repeats the cast from InitializeInternal to undo the path taken there. A video button never went
// through the click hook, so it has to be unsubscribed and disposed here.
void ToClaimState::DisposeInternal() {
  if (auto* video = dynamic_cast<VideoButton*>(_claimButton.Get())) {
    video->onVideoWatched.RemoveListener(watched_);
    video->UnSubscribeToEvents();
    video->Dispose();
    watched_ = 0;
    return;
  }
  click_.Detach();
}

}  // namespace shop

// Takes shared ownership of the model and hides the whole object when it is null.
void ShopTimedGachaWidget::SetData(std::shared_ptr<IShopTimedGachaWidgetModel> model) {
  _data = std::move(model);
  GetGameObject().SetActive(_data != nullptr);
  // Both raw pointers come from _data, which keeps the timed model alive. The children are all
  // given new pointers in this same call, so a model must not be replaced without going through
  // here.
  IShopBaseGachaWidgetModel* card = _data ? &_data->GachaModel() : nullptr;
  IShopTimedGachaWidgetModel* timed = _data.get();
  if (auto* b = _baseGachaWidget.Get()) b->SetData(card);
  // Claiming needs just the id on the card model, while the cooldown reads its remaining time from
  // the timed model.
  if (auto* s = _toClaimState.Get()) s->SetData(&card);
  if (auto* s = _cooldownState.Get()) s->SetData(&timed);
}

// The card listens to itself, so the outside listener goes only to the claim state.
void ShopTimedGachaWidget::SetListener(IShopClaimableGachaWidgetEventsListener* listener) {
  if (auto* b = _baseGachaWidget.Get()) b->SetListener();
  if (auto* s = _toClaimState.Get()) s->SetListener(listener);
}

// The model decides between countdown and claim button, and without one no state is picked.
IStateWidget* ShopTimedGachaWidget::GetWidgetToShow() {
  if (!_data) return nullptr;
  return _data->MustShowTimer() ? static_cast<IStateWidget*>(_cooldownState.Get())
                                : static_cast<IStateWidget*>(_toClaimState.Get());
}

// Returns before the base refresh when there is no model, as SetData has then already hidden the
// object.
void ShopTimedGachaWidget::Refresh(bool refreshInstantly) {
  if (!_data) return;
  WidgetWithStates::Refresh(refreshInstantly);
  if (auto* b = _baseGachaWidget.Get()) b->Refresh(refreshInstantly);
  // Both states are refreshed, not just the visible one, so the other has current values when it
  // takes its place.
  if (auto* s = _cooldownState.Get()) s->Refresh(refreshInstantly);
  if (auto* s = _toClaimState.Get()) s->Refresh(refreshInstantly);
}

void ShopTimedGachaWidget::ResetShowingInfo() {
  if (auto* b = _baseGachaWidget.Get()) b->ResetShowingInfo();
}

void ShopTimedGachaWidget::DespawnAndRespawnDisplayedWidgets() {
  if (auto* b = _baseGachaWidget.Get()) b->DespawnAndRespawnDisplayedWidgets();
}

// The card and the two states are separate children: the card flips between icon and info on its
// own, while this widget switches between cooldown and claim.
void ShopTimedGachaWidget::InitializeInternal() {
  WidgetWithStates::InitializeInternal();
  InitializeRef(_baseGachaWidget);
  for (IStateWidget* s : std::initializer_list<IStateWidget*>{_cooldownState.Get(), _toClaimState.Get()})
    if (s) {
      s->Initialize();
      s->HideInstantly();
    }
}

void ShopTimedGachaWidget::DisposeInternal() {
  WidgetWithStates::DisposeInternal();
  DisposeRef(_baseGachaWidget);
  for (IStateWidget* s : std::initializer_list<IStateWidget*>{_cooldownState.Get(), _toClaimState.Get()})
    if (s) s->Dispose();
}

// Hides the object when there is no model. The card's listener is set here as well, because it is
// the card itself and needs nothing from outside.
void ShopGemsGachaWidget::SetDataInternal(const std::shared_ptr<IShopGachaGemsWidgetModel>& model) {
  GetGameObject().SetActive(model != nullptr);
  if (auto* b = _baseGachaWidget.Get()) b->SetData(model ? &model->GachaModel() : nullptr);
  if (auto* b = _baseGachaWidget.Get()) b->SetListener();
}

void ShopGemsGachaWidget::Refresh(bool refreshInstantly) {
  if (!_data) return;
  if (auto* b = _baseGachaWidget.Get()) b->Refresh(refreshInstantly);
  // Currency and price are set again on each refresh, so a changed price in the model reaches the
  // button.
  if (auto* buy = _buyButton.Get()) {
    buy->SetCurrencyType(eResource::GEMS);
    buy->SetPrice(_data->Price(), false);
  }
}

void ShopGemsGachaWidget::ResetShowingInfo() {
  if (auto* b = _baseGachaWidget.Get()) b->ResetShowingInfo();
}

void ShopGemsGachaWidget::DespawnAndRespawnDisplayedWidgets() {
  if (auto* b = _baseGachaWidget.Get()) b->DespawnAndRespawnDisplayedWidgets();
}

void ShopGemsGachaWidget::InitializeInternal() {
  InitializeRef(_baseGachaWidget);
  // The button stays clickable whatever the gems: a draw the player can't pay is refused by
  // the domain, and the shop then scrolls to the gem packs.
  buy_.Attach(_buyButton.Get(), [this] {
    // Id and price are read from the model when the button is pressed, not copied from what the
    // button shows.
    if (_listener && _data) _listener->OnBuyGemsGacha(_data->GachaModel().Id(), _data->Price());
  });
}

void ShopGemsGachaWidget::DisposeInternal() {
  buy_.Detach();
  DisposeRef(_baseGachaWidget);
}

// A missing provider hands null to all five draws, and each draw hides itself on a null model. The
// same happens to a single draw for which the provider returns null.
void ShopSectionGachaWidget::SetDataInternal(IShopGachaWidgetModelsProvider* const& provider) {
  if (auto* w = _freeGachaWidget.Get()) w->SetData(provider ? provider->GetFreeGachaModel() : nullptr);
  if (auto* w = _videoGachaWidget.Get()) w->SetData(provider ? provider->GetVideoGachaModel() : nullptr);
  if (auto* w = _allGachaWidget.Get()) w->SetData(provider ? provider->GetAllGachaModel() : nullptr);
  if (auto* w = _labGachaWidget.Get()) w->SetData(provider ? provider->GetLabGachaModel() : nullptr);
  if (auto* w = _inspectorGachaWidget.Get()) w->SetData(provider ? provider->GetInspectorGachaModel() : nullptr);
}

// One section listener serves both kinds of draw: claims from the free and video draws, and gem
// purchases from the other three.
void ShopSectionGachaWidget::SetListenerInternal(IShopSectionGachaWidgetEventsListener* listener) {
  // The draws are walked in two groups because the pointers in a braced loop list must share one
  // type.
  for (auto* w : {_freeGachaWidget.Get(), _videoGachaWidget.Get()})
    if (w) w->SetListener(listener);
  for (auto* w : {_allGachaWidget.Get(), _labGachaWidget.Get(), _inspectorGachaWidget.Get()})
    if (w) w->SetListener(listener);
}

void ShopSectionGachaWidget::Refresh(bool refreshInstantly) {
  if (auto* w = _freeGachaWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _videoGachaWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _allGachaWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _labGachaWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _inspectorGachaWidget.Get()) w->Refresh(refreshInstantly);
}

// Rebuilds the content widgets on the info faces of all five draws.
void ShopSectionGachaWidget::DespawnAndRespawnDisplayedWidgets() {
  for (auto* w : {_freeGachaWidget.Get(), _videoGachaWidget.Get()})
    if (w) w->DespawnAndRespawnDisplayedWidgets();
  for (auto* w : {_allGachaWidget.Get(), _labGachaWidget.Get(), _inspectorGachaWidget.Get()})
    if (w) w->DespawnAndRespawnDisplayedWidgets();
}

void ShopSectionGachaWidget::ResetGachaWidgetsToDefaultState() {
  for (auto* w : {_freeGachaWidget.Get(), _videoGachaWidget.Get()})
    if (w) w->ResetShowingInfo();
  for (auto* w : {_allGachaWidget.Get(), _labGachaWidget.Get(), _inspectorGachaWidget.Get()})
    if (w) w->ResetShowingInfo();
}

void ShopSectionGachaWidget::InitializeInternal() {
  InitializeRef(_freeGachaWidget);
  InitializeRef(_videoGachaWidget);
  InitializeRef(_allGachaWidget);
  InitializeRef(_labGachaWidget);
  InitializeRef(_inspectorGachaWidget);
}

// Releases the same five draws that InitializeInternal set up, so a draw added to one list belongs
// in the other too.
void ShopSectionGachaWidget::DisposeInternal() {
  DisposeRef(_freeGachaWidget);
  DisposeRef(_videoGachaWidget);
  DisposeRef(_allGachaWidget);
  DisposeRef(_labGachaWidget);
  DisposeRef(_inspectorGachaWidget);
}

void ShopSectionGachaWidget::TickInternal(float deltaTime) {
  // Only the timed draws change by themselves.
  if (auto* w = _freeGachaWidget.Get()) w->Tick(deltaTime);
  if (auto* w = _videoGachaWidget.Get()) w->Tick(deltaTime);
}

// ---- scene components ----

namespace {

// A reference is overwritten only if the field is present, so an absent field leaves the member as
// it was and raises no error.
template <class T>
void ReadRef(const FieldReader& f, const char* name, engine::WeakRef<T>& ref) {
  if (f.Has(name)) ref = f.Ref<T>(name);
}

void ReadObject(const FieldReader& f, const char* name, engine::WeakRef<engine::GameObject>& ref) {
  if (f.Has(name)) ref = f.Object(name);
}

// One reader for all the displayers, which share these three members. It is instantiated per
// displayer type and passed directly as the registration callback.
template <class D>
void ReadDisplayer(D& d, const FieldReader& f) {
  f.Read("_widgetPrefab", d._widgetPrefab);
  f.Read("_initialSize", d._initialSize);
  ReadObject(f, "_widgetParent", d._widgetParent);
}

// Reads the members that the icon and info faces have in common, and each face's registration then
// adds its own.
void ReadFace(ShopGachaFace& w, const FieldReader& f) {
  ReadRef(f, "_fullWidgetToAnimate", w._fullWidgetToAnimate);
  ReadRef(f, "_title", w._title);
}

// The shop's offers, managers, gems and builders.
void RegisterShopOfferWidgets(engine::ComponentRegistry& registry) {
  // The strings here and below are lookup keys for the scene fields. A key that doesn't match is
  // skipped silently by ReadRef, and the widget then runs without that part.
  registry.Register<ShopRewardWidget>("ShopRewardWidget", [](ShopRewardWidget& w, const FieldReader& f) {
    ReadRef(f, "_icon", w._icon);
    ReadRef(f, "_valueLabel", w._valueLabel);
    ReadRef(f, "_nameLabel", w._nameLabel);
  });
  registry.Register<ShopRewardWidgetDisplayer>("ShopRewardWidgetDisplayer", ReadDisplayer<ShopRewardWidgetDisplayer>);
  registry.Register<ShopOfferWidget>("ShopOfferWidget", [](ShopOfferWidget& w, const FieldReader& f) {
    ReadRef(f, "_illustration", w._illustration);
    ReadRef(f, "_titleLabel", w._titleLabel);
    ReadRef(f, "_titleBackground", w._titleBackground);
    ReadRef(f, "_rewardsWidgetDisplayer", w._rewardsWidgetDisplayer);
    ReadRef(f, "_buyButton", w._buyButton);
    ReadRef(f, "_priceLabel", w._priceLabel);
    ReadRef(f, "_discountPercentage", w._discountPercentage);
  });
  registry.Register<ShopTimeOfferWidget>("ShopTimeOfferWidget", [](ShopTimeOfferWidget& w, const FieldReader& f) {
    ReadRef(f, "_shopOfferWidget", w._shopOfferWidget);
    ReadRef(f, "_remainingTimeLabel", w._remainingTimeLabel);
  });
  registry.Register<ShopManagerNotPurchasedState>("ShopManagerNotPurchasedState",
                                                  [](ShopManagerNotPurchasedState& w, const FieldReader& f) {
                                                    ReadRef(f, "_button", w._button);
                                                    ReadRef(f, "_priceLabel", w._priceLabel);
                                                  });
  // This state has no fields to read, but it is still registered so the component is known by its
  // name.
  registry.Register<ShopManagerPurchasedState>("ShopManagerPurchasedState",
                                               [](ShopManagerPurchasedState&, const FieldReader&) {});
  registry.Register<ShopManagerWidget>("ShopManagerWidget", [](ShopManagerWidget& w, const FieldReader& f) {
    // The key has to match the field name in the scene letter for letter, so the spelling can't be
    // changed here alone.
    ReadRef(f, "_ilustration", w._ilustration);
    ReadRef(f, "_nameLabel", w._nameLabel);
    ReadRef(f, "_descriptionLabel", w._descriptionLabel);
    ReadRef(f, "_effectIcon", w._effectIcon);
    ReadRef(f, "_effetcValueLabel", w._effetcValueLabel);
    ReadRef(f, "_effetcNameLabel", w._effetcNameLabel);
    ReadRef(f, "_purchasedState", w._purchasedState);
    ReadRef(f, "_notPurchasedState", w._notPurchasedState);
  });
  registry.Register<ShopGemsWidget>("ShopGemsWidget", [](ShopGemsWidget& w, const FieldReader& f) {
    ReadRef(f, "_gemsAmount", w._gemsAmount);
    ReadRef(f, "_buyButton", w._buyButton);
    ReadRef(f, "_buyButtonLabel", w._buyButtonLabel);
    ReadRef(f, "_icon", w._icon);
  });
  registry.Register<TeamWidget>("TeamWidget", [](TeamWidget& w, const FieldReader& f) {
    ReadObject(f, "_boughtStateWidget", w._boughtStateWidget);
    ReadObject(f, "_notBoughtStateWidget", w._notBoughtStateWidget);
  });
  registry.Register<ShopBuildersWidget>("ShopBuildersWidget", [](ShopBuildersWidget& w, const FieldReader& f) {
    ReadRef(f, "_title", w._title);
    ReadRef(f, "_buyButton", w._buyButton);
    ReadRef(f, "_buttonLabel", w._buttonLabel);
    ReadObject(f, "_buttonParent", w._buttonParent);
    ReadRef(f, "_icon", w._icon);
    // The order of this list matters: Refresh marks teams as bought from its first entry on.
    if (f.Has("_teamWidgets")) w._teamWidgets = f.Refs<TeamWidget>("_teamWidgets");
  });
}

// The shop's pooled displayers and its prize draws.
void RegisterShopDisplayersAndDraws(engine::ComponentRegistry& registry) {
  registry.Register<ShopOfferWidgetDisplayer>("ShopOfferWidgetDisplayer", ReadDisplayer<ShopOfferWidgetDisplayer>);
  registry.Register<ShopTimeOfferWidgetDisplayer>("ShopTimeOfferWidgetDisplayer",
                                                  ReadDisplayer<ShopTimeOfferWidgetDisplayer>);
  registry.Register<ShopManagerWidgetsDisplayer>("ShopManagerWidgetsDisplayer", ReadDisplayer<ShopManagerWidgetsDisplayer>);
  registry.Register<ShopGemsWidgetDisplayer>("ShopGemsWidgetDisplayer", ReadDisplayer<ShopGemsWidgetDisplayer>);
  registry.Register<GachaContentWidget>("GachaContentWidget", [](GachaContentWidget& w, const FieldReader& f) {
    ReadRef(f, "_name", w._name);
    ReadRef(f, "_quantity", w._quantity);
    ReadRef(f, "_tokens", w._tokens);
  });
  registry.Register<GachaContentWidgetDisplayer>("GachaContentWidgetDisplayer", ReadDisplayer<GachaContentWidgetDisplayer>);
  registry.Register<ShopGachaIconState>("ShopGachaIconState", [](ShopGachaIconState& w, const FieldReader& f) {
    ReadFace(w, f);
    ReadRef(f, "_icon", w._icon);
    ReadRef(f, "_infoButton", w._infoButton);
  });
  registry.Register<ShopGachaInfoState>("ShopGachaInfoState", [](ShopGachaInfoState& w, const FieldReader& f) {
    ReadFace(w, f);
    ReadRef(f, "_closeInfoButton", w._closeInfoButton);
    ReadRef(f, "_contentDisplayer", w._contentDisplayer);
  });
  registry.Register<ShopBaseGachaWidget>("ShopBaseGachaWidget", [](ShopBaseGachaWidget& w, const FieldReader& f) {
    ReadRef(f, "_infoState", w._infoState);
    ReadRef(f, "_iconState", w._iconState);
  });
  // The registered name carries a Shop prefix that the class, which sits in the shop namespace,
  // doesn't have. ToClaimState below does the same.
  registry.Register<shop::CooldownState>("ShopCooldownState",
                                         [](shop::CooldownState& w, const FieldReader& f) { ReadRef(f, "_cooldown", w._cooldown); });
  registry.Register<shop::ToClaimState>("ShopToClaimState",
                                        [](shop::ToClaimState& w, const FieldReader& f) { ReadRef(f, "_claimButton", w._claimButton); });
  registry.Register<ShopTimedGachaWidget>("ShopTimedGachaWidget", [](ShopTimedGachaWidget& w, const FieldReader& f) {
    ReadRef(f, "_baseGachaWidget", w._baseGachaWidget);
    ReadRef(f, "_cooldownState", w._cooldownState);
    ReadRef(f, "_toClaimState", w._toClaimState);
  });
  registry.Register<ShopGemsGachaWidget>("ShopGemsGachaWidget", [](ShopGemsGachaWidget& w, const FieldReader& f) {
    ReadRef(f, "_baseGachaWidget", w._baseGachaWidget);
    ReadRef(f, "_buyButton", w._buyButton);
  });
  registry.Register<ShopSectionGachaWidget>("ShopSectionGachaWidget", [](ShopSectionGachaWidget& w, const FieldReader& f) {
    ReadRef(f, "_freeGachaWidget", w._freeGachaWidget);
    ReadRef(f, "_videoGachaWidget", w._videoGachaWidget);
    ReadRef(f, "_allGachaWidget", w._allGachaWidget);
    ReadRef(f, "_labGachaWidget", w._labGachaWidget);
    ReadRef(f, "_inspectorGachaWidget", w._inspectorGachaWidget);
  });
}

}  // namespace

// The two helpers are local to this file, so this is the way in for registering the widgets. A new
// widget type has to be added to one of them.
void RegisterShopWidgetComponents(engine::ComponentRegistry& registry) {
  RegisterShopOfferWidgets(registry);
  RegisterShopDisplayersAndDraws(registry);
}

}  // namespace zentaro::vexmoor::ui
