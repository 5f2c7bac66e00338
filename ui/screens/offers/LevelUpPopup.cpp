/*
 * Builds the reward cards for a pending level prize and runs the popup's opening as a chain of
 * callbacks. The controller gets a fresh model, gives it to the popup, refreshes and shows it.
 * From there the end of the player card's clip starts a tween sequence, which starts the reward
 * queue, whose end starts the button fade. Each stage reports to the next through a listener, and
 * a stage whose widget or animator is absent reports at once so the chain does not stall. The
 * continue click hides the popup and claims the prize.
 */
#include "ui/screens/offers/LevelUpPopup.h"

#include "economy/playerlevel/PlayerLevel.h"
#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "ui/framework/core/UIAnimations.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetHelpers.h"
#include "ui/screens/common/WidgetTemplates.h"
#include "ui/screens/zones/ZonesUI.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::ui {

using engine::tween::eEase;
using zones::domain::LabController;
using zones::domain::VexmoorZoneController;

namespace {

// Applies the step's easing only; its delay is added by the callers as a separate interval.
// Dereferencing the optional ease is valid because UseCurve is true exactly when it is empty.
engine::tween::Tween Shaped(engine::tween::Tween tween, const LevelUpStep& step) {
  if (step.UseCurve())
    tween.SetEase(engine::tween::Ease(step.curve));
  else
    tween.SetEase(*step.ease);
  return tween;
}

}  // namespace

// ---- models ----

std::string BaseLevelUpRewardWidgetModel::Title() const {
  // Level 1 or lower reads as a newly unlocked zone, while level 3 puts "3" into the UI_LEVEL_X
  // text.
  if (_level < 2) return core::Texts::Get("UI_ZONE_UNLOCKED", "UI");
  return game::FormatWith(core::Texts::Get("UI_LEVEL_X", "UI"), std::to_string(_level));
}

std::string BaseLevelUpRewardWidgetModel::Description() const { return UIZonesUtils::GetZoneName(_zone); }

std::shared_ptr<const engine::Sprite> BaseLevelUpRewardWidgetModel::Ilustration() const {
  const auto* record = _zone.VexmoorStaticModel();
  // The folder path is put together only when the zone has a static record that names a build
  // image, which also keeps a null record from being read.
  return core::assets::SpriteToShow(_assetProvider, record && !record->buildImage.empty() ? "Vexmoor/UI/Zones/" + record->buildImage : "");
}

std::shared_ptr<const engine::Sprite> LabLevelUpRewardWidgetModel::Icon() const {
  return core::assets::SpriteToShow(_assetProvider, game::FormatWith(ICON_FORMAT, _zone.Model().Template().zoneType));
}

LevelUpPopupModel::LevelUpPopupModel(economy::playerlevel::IPlayerLevelSystem* playerLevel,
                                     zentaro::zones::IZonesSystem* zones, core::assets::IAssetProvider* assets)
    : _playerLevelSystem(playerLevel), _zonesSystem(zones) {
  // The cards come from the record of the prize still waiting to be given. Without a system or a
  // record the model stays valid with no rewards.
  auto record = _playerLevelSystem ? _playerLevelSystem->GetPlayerLevelPrizeToGiveStaticModel() : nullptr;
  if (!record) return;
  const auto& ids = record->ZonesUnlocked();
  const auto& levels = record->LevelsUnlocked();
  // The two lists are paired by index: ids[2] is unlocked up to levels[2]. With unequal sizes the
  // pairing cannot be relied on, so no card is made at all.
  if (ids.size() != levels.size()) {
    engine::Log::Error(game::FormatWith("Different array sizes for player level {0}",
                                        std::to_string(_playerLevelSystem->CurrentLevel())));
    return;
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    // A placeholder entry fills a slot without naming a zone and is passed over without an error.
    if (ids[i] == NONE_ZONE) continue;
    // A zone that is not found and one of another controller type both end up null here, and
    // either costs only its own card; the loop goes on with the next entry.
    auto* zone = _zonesSystem ? dynamic_cast<VexmoorZoneController*>(_zonesSystem->Find(ids[i])) : nullptr;
    if (!zone) {
      engine::Log::Error("No behaviour defined for zone " + ids[i]);
      continue;
    }
    // A zone the bureau started with at that level gains nothing: its card would announce a lab
    // that has worked from the first minute.
    if (zone->Level() >= levels[i]) continue;
    // Reached only when the prize raises the zone: one at level 0 with a target of 1 gets a card,
    // one already at 1 does not. Labs get the model that carries an icon.
    if (dynamic_cast<LabController*>(zone))
      _rewardModels.push_back(std::make_shared<LabLevelUpRewardWidgetModel>(*zone, levels[i], assets));
    else
      _rewardModels.push_back(std::make_shared<DefaultLevelUpRewardWidgetModel>(*zone, levels[i], assets));
  }
}

// Asked of the system on each call, unlike the rewards, which are fixed in the constructor.
// Without a system it gives 1, which makes PreviousLevel 0.
int LevelUpPopupModel::NewLevel() const {
  return _playerLevelSystem ? _playerLevelSystem->GetPlayerLevelPrizeToGive() : 1;
}

LevelUpPopupModelPtr LevelUpPopupModelService::GetModel() {
  lazy_.Once([this](engine::Injector& in) {
    playerLevel_ = in.TryResolve<economy::playerlevel::IPlayerLevelSystem>();
    zones_ = in.TryResolve<zentaro::zones::IZonesSystem>();
    assets_ = in.TryResolve<core::assets::IAssetProvider>();
  });
  // A new model for each call, so the cards are compared with the zones' levels at the moment the
  // popup opens. The resolved systems are kept in the members.
  return std::make_shared<LevelUpPopupModel>(playerLevel_, zones_, assets_);
}

// ---- widgets ----

void PlayerCardWidget::SetLevels(int previousLevel, int newLevel) {
  SetText(_previousLevelLabel, std::to_string(previousLevel));
  SetText(_newLevelLabel, std::to_string(newLevel));
  SetText(_newLevelLabelCopy, std::to_string(newLevel));
}

// Undoes what the last opening left behind: the card was made visible and moved to its final
// position, and has to start hidden at the origin again.
void PlayerCardWidget::PrepareForShow() {
  if (auto* g = _canvasGroup.Get()) g->alpha = 0.0f;
  if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = {0, 0};
}

void PlayerCardWidget::PlayShow() {
  if (auto* g = _canvasGroup.Get()) g->alpha = 1.0f;
  if (auto* a = _animator.Get()) {
    // From here the popup waits for the clip's event. A clip without an event named SHOW_END_EVENT
    // would leave the rewards unshown and the continue button disabled.
    a->Play(SHOW_ANIM_TRIGGER);
  } else {
    OnShowAnimationEnd();  // nothing to play: the card is shown
  }
}

void PlayerCardWidget::OnShowAnimationEnd() {
  if (_listener) _listener->OnPlayerCardShowAnimationEnd();
}

void PlayerCardWidget::OnAnimationEvent(const std::string& eventName) {
  // Other events in the same clip are ignored, so only the end marker moves the popup on.
  if (eventName == SHOW_END_EVENT) OnShowAnimationEnd();
}

void LevelUpRewardWidget::Refresh(bool) {
  if (!_data) return;
  SetText(_titleLabel, _data->Title());
  SetText(_descriptionLabel, _data->Description());
  if (auto* i = _ilustration.Get()) i->sprite = _data->Ilustration();
  if (auto* frame = _iconFrame.Get()) frame->SetActive(_data->HasIcon());
  // The icon is asked for only when the model says it has one, since the base model's Icon returns
  // null. The frame above is switched off in that case.
  if (_data->HasIcon())
    if (auto* i = _icon.Get()) i->sprite = _data->Icon();
}

void LevelUpRewardWidget::PrepareForShow() {
  if (auto* g = _canvasGroup.Get()) g->alpha = 0.0f;
}

// Without an animator the end is reported inside this call, so the displayer may already have
// started the next card before it returns.
void LevelUpRewardWidget::PlayShow() {
  if (auto* g = _canvasGroup.Get()) g->alpha = 1.0f;
  if (auto* a = _animator.Get())
    a->Play(SHOW_ANIM_TRIGGER);
  else
    OnShowAnimationEnd();
}

void LevelUpRewardWidget::OnShowAnimationEnd() {
  if (_listener) _listener->OnWidgetShowAnimationEnd();
}

void LevelUpRewardWidget::OnAnimationEvent(const std::string& eventName) {
  // Reward cards use the same event name as the player card, so clips for both must carry the same
  // marker.
  if (eventName == PlayerCardWidget::SHOW_END_EVENT) OnShowAnimationEnd();
}

void LevelUpRewardsWidgetDisplayer::Inject(engine::Injector& injector) {
  _diContainer = &injector.Container();
  _sceneManager = injector.TryResolve<engine::SceneManager>();
}

void LevelUpRewardsWidgetDisplayer::InitializeInternal() {
  // The template is made with the scene manager that Inject stored, so injection has to come
  // before initialisation for that pointer to be set.
  widgetTemplate = WidgetFromTemplate(_sceneManager, _widgetPrefab);
  VexmoorWidgetsDisplayer::InitializeInternal();
}

void LevelUpRewardsWidgetDisplayer::SetDataToSpawnedWidget(LevelUpRewardWidget& widget, const LevelUpRewardModelPtr& model) {
  widget.SetData(model);
  // Makes the displayer hear the end of each card's reveal, which is what brings up the next one.
  widget.SetListener(this);
}

void LevelUpRewardsWidgetDisplayer::PrepareForShow() {
  for (LevelUpRewardWidget* w : _widgets) w->PrepareForShow();
}

void LevelUpRewardsWidgetDisplayer::ShowRewards() {
  // Starts from an empty queue, so cards left over from an interrupted reveal are not played
  // again.
  _widgetsToShow = {};
  for (LevelUpRewardWidget* w : _widgets) _widgetsToShow.push(w);
  ShowNext();
}

void LevelUpRewardsWidgetDisplayer::ShowNext() {
  // Also the path for a level that unlocks nothing: with no cards the end is reported straight
  // away and the buttons can appear.
  if (_widgetsToShow.empty()) {
    if (_listener) _listener->OnShowRewardsSequenceEnd();
    return;
  }
  LevelUpRewardWidget* next = _widgetsToShow.front();
  // Popped before playing, because a card without an animator calls back into ShowNext from
  // PlayShow. Three such cards nest three calls, and the fourth finds the queue empty and reports
  // the end once. Popping afterwards would replay the first card without end.
  _widgetsToShow.pop();
  next->PlayShow();
}

void LevelUpRewardsWidgetDisplayer::OnWidgetShowAnimationEnd() { ShowNext(); }

// ---- the popup ----

void LevelUpPopup::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  if (auto* b = _continueButton.Get()) b->Initialize();
  if (auto* c = _playerCardWidget.Get()) c->Initialize();
  if (auto* d = _rewardsWidgetDisplayer.Get()) d->Initialize();
}

void LevelUpPopup::DisposeInternal() {
  // Killed before the parts are disposed, so no pending tween or callback acts on them afterwards.
  sequence_.Kill();
  if (auto* b = _continueButton.Get()) b->Dispose();
  if (auto* c = _playerCardWidget.Get()) c->Dispose();
  if (auto* d = _rewardsWidgetDisplayer.Get()) d->Dispose();
  VexmoorMenu::DisposeInternal();
}

void LevelUpPopup::SubscribeToEventsInternal() {
  VexmoorMenu::SubscribeToEventsInternal();
  // A non-zero id means the click is already hooked. A second hook would make one click claim the
  // prize twice.
  if (continueListener_) return;
  engine::WeakRef<LevelUpPopup> self(this);
  if (auto* b = _continueButton.Get())
    continueListener_ = b->onClick.AddListener([self] {
      if (auto* p = self.Get(); p && p->_listener) p->_listener->OnContinueButtonClicked();
    });
}

void LevelUpPopup::UnSubscribeToEventsInternal() {
  if (auto* b = _continueButton.Get()) b->onClick.RemoveListener(continueListener_);
  // Zero marks the click as unhooked, which lets the next subscription add it again.
  continueListener_ = 0;
  VexmoorMenu::UnSubscribeToEventsInternal();
}

void LevelUpPopup::TickInternal(float deltaTime) {
  VexmoorMenu::TickInternal(deltaTime);
  if (auto* d = _rewardsWidgetDisplayer.Get()) d->Tick(deltaTime);
}

void LevelUpPopup::SetDataInternal(const LevelUpPopupModelPtr& model) {
  auto* d = _rewardsWidgetDisplayer.Get();
  if (!d) return;
  // The models are stored before the cards are respawned, because the displayer hands them out
  // through GetDependantElements. A null model gives an empty list and so removes the old cards.
  d->SetData(model ? model->Rewards() : std::vector<LevelUpRewardModelPtr>{});
  d->DespawnWidgets();
  d->SpawnWidgets();
}

// The argument is unused: the click handler reads the outer listener from _listener. This call is
// what puts the popup itself behind its two parts, so without it their end reports reach nobody.
void LevelUpPopup::SetListenerInternal(ILevelUpPopupEventsListener*) {
  if (auto* c = _playerCardWidget.Get()) c->_listener = this;
  if (auto* d = _rewardsWidgetDisplayer.Get()) d->_listener = this;
}

void LevelUpPopup::Refresh(bool refreshInstantly) {
  if (auto* d = _rewardsWidgetDisplayer.Get()) d->Refresh(refreshInstantly);
  // The labels are written only when there is data, so SetData has to come before this for the
  // numbers to be right.
  if (auto* c = _playerCardWidget.Get(); c && _data) c->SetLevels(_data->PreviousLevel(), _data->NewLevel());
}

void LevelUpPopup::PreShow() {
  VexmoorMenu::PreShow();
  // The old sequence goes first, or its tweens could write over the starting values set below.
  sequence_.Kill();
  if (auto* d = _rewardsWidgetDisplayer.Get()) d->PrepareForShow();
  if (auto* c = _playerCardWidget.Get()) c->PrepareForShow();
  if (auto* bg = _dynamicBackground.Get()) bg->sizeDelta.y = 0.0f;
  if (auto* g = _buttonsGroup.Get()) g->alpha = 0.0f;
  // Stays disabled until the button fade is over, so the prize cannot be claimed by a click while
  // the reveal is running.
  if (auto* b = _continueButton.Get()) b->SetInteractable(false);
}

void LevelUpPopup::PostShow() {
  VexmoorMenu::PostShow();
  // Without a card the next stage is entered directly, as if its clip had just ended.
  if (auto* c = _playerCardWidget.Get())
    c->PlayShow();
  else
    OnPlayerCardShowAnimationEnd();
}

void LevelUpPopup::OnPlayerCardShowAnimationEnd() {
  sequence_.Kill();
  sequence_ = engine::tween::NewSequence();
  if (auto* card = _playerCardWidget.Get())
    if (auto* rect = card->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
      // Without a marker for the final position the card is tweened to where it already stands,
      // which keeps the timing unchanged.
      const engine::Vector2 target = _cardFinalPosition.Get() ? _cardFinalPosition.Get()->anchoredPosition : rect->anchoredPosition;
      sequence_.AppendInterval(cardMovement.delay);
      sequence_.Append(Shaped(core::ui::Tweens::AnchoredPosition(*rect, target, cardMovement.duration), cardMovement));
    }
  if (auto* bg = _dynamicBackground.Get()) {
    // The static background supplies the height to grow to; the width stays as it is.
    const float height = _staticBackground.Get() ? _staticBackground.Get()->sizeDelta.y : bg->sizeDelta.y;
    sequence_.AppendInterval(backgroundMovement.delay);
    sequence_.Append(Shaped(core::ui::Tweens::SizeDelta(*bg, {bg->sizeDelta.x, height}, backgroundMovement.duration),
                            backgroundMovement));
  }
  sequence_.AppendInterval(_startShowingRewardsDelay);
  engine::WeakRef<LevelUpPopup> self(this);
  // Holds the popup weakly, since the callback runs later and the popup may be gone by then.
  sequence_.AppendCallback([self] {
    auto* p = self.Get();
    if (!p) return;
    if (auto* d = p->_rewardsWidgetDisplayer.Get())
      d->ShowRewards();
    else
      p->OnShowRewardsSequenceEnd();
  });
}

void LevelUpPopup::OnShowRewardsSequenceEnd() {
  sequence_.Kill();
  sequence_ = engine::tween::NewSequence();
  // With the defaults the wait is 0.2 + 0.0 and the fade takes 0.3, so the button works 0.5 after
  // the last card. Without a buttons group only the wait remains.
  sequence_.AppendInterval(_startShowingButtonsDelay + buttonsFade.delay);
  if (auto* g = _buttonsGroup.Get())
    sequence_.Append(Shaped(core::ui::Tweens::Alpha(*g, 1.0f, buttonsFade.duration), buttonsFade));
  engine::WeakRef<LevelUpPopup> self(this);
  sequence_.AppendCallback([self] {
    if (auto* p = self.Get())
      if (auto* b = p->_continueButton.Get()) b->SetInteractable(true);
  });
}

// ---- the controller ----

LevelUpPopupController::LevelUpPopupController(LevelUpPopup* menu, VexmoorUISystem* ui, ILevelUpPopupModelService* models,
                                               IUIPlayerLevelService* playerLevel)
    : VexmoorMenuController(menu, ui), _modelService(models), _playerLevelService(playerLevel) {
  // The menu may be null when the scene has no popup; Show handles that case.
  if (menu) menu->SetListener(this);
}

// The service given to the constructor wins; otherwise the UI system's is looked up on each call,
// so one assigned there later is still found. It can return null, which both callers check.
IUIPlayerLevelService* LevelUpPopupController::PlayerLevel() const {
  if (_playerLevelService) return _playerLevelService;
  return _uiSystem ? _uiSystem->_uiPlayerLevelService : nullptr;
}

void LevelUpPopupController::Show() {
  if (!menu) {
    engine::Log::Info("#UI# The level-up popup is not in this scene; its prize is claimed at once");
    if (auto* service = PlayerLevel()) service->GivePlayerLevelPrize();
    return;
  }
  // Data, refresh and show have to keep this order: the refresh writes the level labels from the
  // data, and PreShow hides the cards that setting the data has spawned.
  menu->SetData(_modelService ? _modelService->GetModel() : nullptr);
  menu->Refresh(true);
  ShowMenu();
}

void LevelUpPopupController::Hide() { HideMenu(); }

// The claim is made here and not in Hide, so closing the popup through Hide leaves the prize
// unclaimed.
void LevelUpPopupController::OnContinueButtonClicked() {
  HideMenu();
  if (auto* service = PlayerLevel()) service->GivePlayerLevelPrize();
}

// ---- scene components ----

namespace {

using engine::FieldReader;

// Reads one animation step from four scene fields whose names the caller supplies. The ease and
// the curve are replaced only when their keys are present.
void ReadStep(const FieldReader& f, const std::string& delayKey, const std::string& durationKey, const std::string& easeKey,
              const std::string& curveKey, LevelUpStep& step) {
  f.Read(delayKey, step.delay);
  f.Read(durationKey, step.duration);
  if (f.Has(easeKey)) {
    std::string name;
    f.Read(easeKey, name);
    static const std::pair<const char*, eEase> kEases[] = {{"Linear", eEase::Linear},
                                                          {"OutQuad", eEase::OutQuad},
                                                          {"InBack", eEase::InBack},
                                                          {"OutBack", eEase::OutBack},
                                                          {"InOutCubic", eEase::InOutCubic}};
    // Cleared before the lookup, so a name that is not in the table leaves the ease empty and
    // Shaped falls back to the curve.
    step.ease.reset();
    for (auto [key, ease] : kEases)
      if (name == key) step.ease = ease;
  }
  if (f.Has(curveKey)) step.curve = engine::tween::AnimationCurve::FromJson(f.Fields().at(curveKey));
}

}  // namespace

// Ties the component names used in scene data to these classes and fills their fields. The field
// strings must match the scene's keys exactly. References are guarded by Has, so an absent key
// leaves the member as the class set it up.
void RegisterLevelUpPopupComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelUpPopup>("LevelUpPopup", [](LevelUpPopup& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_playerCardWidget")) m._playerCardWidget = f.Ref<PlayerCardWidget>("_playerCardWidget");
    if (f.Has("_cardFinalPosition")) m._cardFinalPosition = f.Ref<engine::ui::RectTransform>("_cardFinalPosition");
    if (f.Has("_rewardsWidgetDisplayer"))
      m._rewardsWidgetDisplayer = f.Ref<LevelUpRewardsWidgetDisplayer>("_rewardsWidgetDisplayer");
    if (f.Has("_staticBackground")) m._staticBackground = f.Ref<engine::ui::RectTransform>("_staticBackground");
    if (f.Has("_dynamicBackground")) m._dynamicBackground = f.Ref<engine::ui::RectTransform>("_dynamicBackground");
    if (f.Has("_buttonsGroup")) m._buttonsGroup = f.Ref<engine::ui::CanvasGroup>("_buttonsGroup");
    if (f.Has("_continueButton")) m._continueButton = f.Ref<core::ui::ButtonBase>("_continueButton");
    ReadStep(f, "_startCardMovementDelay", "_cardMovementDuration", "_cardMovementEase", "_cardMovementCurve",
             m.cardMovement);
    ReadStep(f, "_startShowingBackgroundDelay", "_backgroundMovementDuration", "_backgroundMovementEase",
             "_backgroundMovementCurve", m.backgroundMovement);
    f.Read("_startShowingRewardsDelay", m._startShowingRewardsDelay);
    ReadStep(f, "_startShowingButtonsDelay", "_buttonsFadeDuration", "_buttonsFadeEase", "_buttonsFadeCurve", m.buttonsFade);
    // The delay is moved out of the step because the popup adds both values before the fade. Left
    // in both places, a delay of 0.2 would be waited as 0.4.
    m._startShowingButtonsDelay = m.buttonsFade.delay;
    m.buttonsFade.delay = 0.0f;
  });
  registry.Register<PlayerCardWidget>("PlayerCardWidget", [](PlayerCardWidget& w, const FieldReader& f) {
    if (f.Has("_previousLevelLabel")) w._previousLevelLabel = f.Ref<engine::ui::Text>("_previousLevelLabel");
    if (f.Has("_newLevelLabel")) w._newLevelLabel = f.Ref<engine::ui::Text>("_newLevelLabel");
    if (f.Has("_newLevelLabelCopy")) w._newLevelLabelCopy = f.Ref<engine::ui::Text>("_newLevelLabelCopy");
    if (f.Has("_canvasGroup")) w._canvasGroup = f.Ref<engine::ui::CanvasGroup>("_canvasGroup");
    if (f.Has("_animator")) w._animator = f.Ref<engine::Animator>("_animator");
  });
  registry.Register<LevelUpRewardWidget>("LevelUpRewardWidget", [](LevelUpRewardWidget& w, const FieldReader& f) {
    if (f.Has("_titleLabel")) w._titleLabel = f.Ref<engine::ui::Text>("_titleLabel");
    if (f.Has("_descriptionLabel")) w._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
    if (f.Has("_ilustration")) w._ilustration = f.Ref<engine::ui::Image>("_ilustration");
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
    if (f.Has("_iconFrame")) w._iconFrame = f.Object("_iconFrame");
    if (f.Has("_canvasGroup")) w._canvasGroup = f.Ref<engine::ui::CanvasGroup>("_canvasGroup");
    if (f.Has("_animator")) w._animator = f.Ref<engine::Animator>("_animator");
  });
  registry.Register<LevelUpRewardsWidgetDisplayer>(
      "LevelUpRewardsWidgetDisplayer", [](LevelUpRewardsWidgetDisplayer& d, const FieldReader& f) {
        // The prefab name has to be read before the displayer is initialised, since that is when
        // the template is made from it.
        f.Read("_widgetPrefab", d._widgetPrefab);
        f.Read("_initialSize", d._initialSize);
        if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
      });
}

}  // namespace zentaro::vexmoor::ui
