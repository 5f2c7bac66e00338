/*
 * Declares the popup as a tree of widgets with one controller. Two listener interfaces carry
 * clicks upwards: the income widget needs only the smaller one, and the menu uses the larger one
 * that extends it. Data goes downwards as non-owning model pointers, set before a refresh. The
 * controller implements both the away module's popup interface and the larger listener, so opening
 * and closing meet in one object.
 */
#pragma once
// The welcome-back popup: what the bureau earned while the player was away and for how long
// (or that the time reached its limit), tripled for gems or multiplied by a rewarded video,
// and the offline managers' offer leading to the shop. Every way out lets the away task credit
// the result; the popup only changes its multiplier first.
#include <functional>
#include <string>

#include "platform/canvas/Graphics.h"
#include "server/economy/Away.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/hud/TopBar.h"
#include "ui/screens/common/VideoButtonListeners.h"

namespace zentaro::vexmoor::ui {

class IIncomeOfflineWidgetEventsListener {
 public:
  virtual ~IIncomeOfflineWidgetEventsListener() = default;
  // The implementer spends the gems; the widget reports the press and changes nothing itself.
  virtual void OnTipleIncomePressed() = 0;
  virtual void OnVideoWatched() = 0;
  virtual void OnVideoError() = 0;
  virtual void OnVideoCanceled() = 0;
};

// Extends the income listener so that the menu can pass its own listener straight on to the income
// widget.
class IWelcomeBackMenuEventsListener : public IIncomeOfflineWidgetEventsListener {
 public:
  virtual void OnContinueMenuPressed() = 0;
  // The offline managers' offer.
  virtual void OnAchieveButtonClicked() = 0;
};

class DefaultIncomeOfflineStateWidget final
    : public StateWidgetWithListener<const away::IIncomeOfflineWidgetModel*, IIncomeOfflineWidgetEventsListener> {
 public:
  // References are weak and filled from the scene. An unset one is skipped, so a layout may omit a
  // button or the label.
  engine::WeakRef<BuyButton> _tripleIncomeButton;
  engine::WeakRef<VideoButton> _adDuplicateButton;
  engine::WeakRef<engine::ui::Text> _incomeAmountLabel;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  // The id from onClick.AddListener, or 0 while nothing is registered.
  int tripleListener_ = 0;
  VideoButtonListeners videoListeners_;
};

class IncomeOfflineWidget final
    : public StatesWidget<IncomeOfflineWidget, const away::IIncomeOfflineWidgetModel*, IIncomeOfflineWidgetEventsListener> {
 public:
  engine::WeakRef<DefaultIncomeOfflineStateWidget> _defaultIncomeOfflineState;
  template <class F>
  void ForEachState(F&& f) {
    // Lists the states for the base template. A new state has to be added here as well as in
    // GetWidgetToShow.
    EachState(f, _defaultIncomeOfflineState);
  }
  // There is a single state, so it is chosen whatever the data says.
  IStateWidget* GetWidgetToShow() override { return _defaultIncomeOfflineState.Get(); }
};

class TimeOfflineStateWidget final : public StateWidgetWithData<const away::ITimeOfflineWidgetModel*> {
 public:
  engine::WeakRef<engine::ui::Text> _timeOfflineLabel;
  void Refresh(bool refreshInstantly) override;
};

// Chooses between two instances of the same state class, which differ only in how the scene lays
// them out. The maximum time is shown by this widget, the time away by the state.
class TimeOfflineWidget final
    : public StatesWidget<TimeOfflineWidget, const away::ITimeOfflineWidgetModel*, void, eStateEvents::StatesOwn> {
 public:
  engine::WeakRef<engine::ui::Text> _maxTimeLabel;
  engine::WeakRef<TimeOfflineStateWidget> _overMaxTimeState, _belowMaxTimeState;
  template <class F>
  void ForEachState(F&& f) {
    // Both states must be listed, although GetWidgetToShow returns one at a time.
    EachState(f, _overMaxTimeState, _belowMaxTimeState);
  }
  void Refresh(bool refreshInstantly) override;
  IStateWidget* GetWidgetToShow() override;
};

// The offline managers' offer: owned or not, and a button to the shop.
class WelcomeBackVipOffer {
 public:
  engine::WeakRef<engine::ui::Image> _background;
  engine::WeakRef<core::ui::ButtonBase> _offertButton;
  engine::WeakRef<engine::GameObject> _notObtainedState, _obtainedState;
  // Defaults that the scene may replace. On a 0 to 255 scale they are about (46, 125, 51), a
  // green, and (74, 20, 140), a purple.
  engine::Color _obtainedBackgroundColor{0.18f, 0.49f, 0.2f, 1.0f}, _notObtainedBackgroundColor{0.29f, 0.08f, 0.55f, 1.0f};
  // Written by the menu's SetDataInternal and read by Refresh, so data has to be set before the
  // refresh.
  bool _hasVipObtained = false;
  void Refresh();
};

class WelcomeBackMenu final : public VexmoorMenuWithDataAndListener<away::IWelcomeBackMenuModel*, IWelcomeBackMenuEventsListener> {
 public:
  engine::WeakRef<IncomeOfflineWidget> _incomeOfflineWidget;
  engine::WeakRef<TimeOfflineWidget> _timeOfflineWidget;
  WelcomeBackVipOffer _vipOfferWidget;
  engine::WeakRef<core::ui::ButtonBase> _continueButton;

  bool ShouldShowMainMenuOnHide() const override { return false; }
  void Refresh(bool refreshInstantly) override;
  core::ui::ButtonBase* ContinueButton() const { return _continueButton.Get(); }

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;
  void SetDataInternal(away::IWelcomeBackMenuModel* const& model) override;
  void SetListenerInternal(IWelcomeBackMenuEventsListener* listener) override;

 private:
  // Covers the continue and offer buttons only; the income widget removes its own listeners.
  void RemoveOwnListeners();
  int continueListener_ = 0, offerListener_ = 0;
};

// Opened by the away task; tells it once when the popup has hidden, whichever way it closed.
class WelcomeBackMenuController final : public VexmoorMenuController<WelcomeBackMenu>,
                                        public away::Secondary::IWelcomeBackMenu,
                                        public IWelcomeBackMenuEventsListener {
 public:
  static constexpr const char* VIDEO_CANCELLED_LOG = "Video for duplicate welcome back income was cancelled";
  static constexpr const char* VIDEO_ERROR_LOG = "Video for duplicate welcome back has an error";

  WelcomeBackMenuController(WelcomeBackMenu* menu, VexmoorUISystem* ui, IUICurrenciesService* currencies,
                            IShopMenuController* shop);
  // onHidden runs when the menu's onHide fires, or at once when there is no menu.
  void Show(away::IWelcomeBackMenuModel& model, std::function<void()> onHidden) override;

  void OnContinueMenuPressed() override;
  void OnTipleIncomePressed() override;
  void OnVideoWatched() override;
  void OnVideoCanceled() override;
  void OnVideoError() override;
  void OnAchieveButtonClicked() override;

 private:
  // Buttons close the popup through this, so that hiding_ can reject a second exit.
  void HideThen(std::function<void()> then);
  IUICurrenciesService* _uiCurrenciesService;
  IShopMenuController* _shop;
  // Borrowed from the caller of Show. It also identifies the current popup when a gem purchase
  // answers late.
  away::IWelcomeBackMenuModel* _model = nullptr;
  // Emptied just before it is called, which is what limits it to one call per Show.
  std::function<void()> onHidden_;
  int hideListener_ = 0;
  // True from the first exit until the next Show. The triple and video handlers check it too, so
  // neither changes the model during the hide.
  bool hiding_ = false;
};

void RegisterWelcomeBackMenuComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
