/*
 * Declares the boost button, the sale widgets and the interfaces that join them to the rest of the
 * game. Data comes in through models and taps go out through listener interfaces, so the widgets
 * themselves neither play a video nor buy a sale. For sales, the service gives out a provider, the
 * provider creates the models, and the displayer sets them on the widgets it spawns.
 */
#pragma once
// The main menu's video income-boost button and its running sales.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "ui/framework/game/CountdownText.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/GameWidgets.h"
#include "ui/screens/offers/IncomeBonus.h"

namespace zentaro::vexmoor::ui {

// The main menu implements this; without a listener a tap on the boost button has no effect.
class IVideoProfitBonusEventsListener {
 public:
  virtual ~IVideoProfitBonusEventsListener() = default;
  virtual void OnVideoProfitBonusButtonClicked() = 0;
};

// Shows the boost's percentage and, while it runs, its time left.
class VideoProfitBonusWidget final
    : public VexmoorBaseWidgetWithListener<std::shared_ptr<IUIProfitBonusModel>, IVideoProfitBonusEventsListener> {
 public:
  engine::WeakRef<VexmoorButton> _videoButton;
  // Switched off at every refresh that has data.
  engine::WeakRef<engine::GameObject> _managerUnlockedPanel;
  engine::WeakRef<engine::ui::CanvasGroup> _activeGroup, _inactiveGroup;
  engine::WeakRef<engine::ui::Text> _activeMultiplierLabel, _countdownLabel, _inactiveMultiplierLabel;

  bool HasProfitsManager() const { return false; }
  void Refresh(bool refreshInstantly) override;

 protected:
  void SetDataInternal(const std::shared_ptr<IUIProfitBonusModel>& model) override;
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  void OnVideoButtonClicked();
  // The id AddListener returned, kept so that unsubscribing removes this widget's own handler; 0
  // while not subscribed.
  int clickListener_ = 0;
};

// What a widget shows of one sale. The time and availability are read again at ticks, so an
// implementation has to answer with current values, not with those from its creation.
class IMainMenuSaleWidgetModel : public IDynamicWidgetModel {
 public:
  // Doubles as the dynamic widget id through the override below, so a model supplies one
  // identifier for both uses.
  virtual std::string Id() const = 0;
  virtual std::shared_ptr<const engine::Sprite> Icon() const = 0;
  virtual std::string RemainingTime() const = 0;
  // The whole seconds RemainingTime shows, so the text is made only when they change; -1 when
  // not known (the text is then made at every tick).
  virtual int32_t SecondsLeft() const { return -1; }
  // Once this is false, the widget's next tick deactivates its game object.
  virtual bool IsAvailable() const = 0;
  std::string DynamicWidgetModelId() const override { return Id(); }
};

using SaleModelPtr = std::shared_ptr<IMainMenuSaleWidgetModel>;

// The models are shared pointers, so a widget can keep its own after the returned list is gone.
class IMainMenuSaleWidgetModelsProvider {
 public:
  virtual ~IMainMenuSaleWidgetModelsProvider() = default;
  virtual std::vector<SaleModelPtr> CreateMainMenuSaleWidgetModels() = 0;
};

// A forward declaration is enough, as the type appears here just as the target of a shared
// pointer.
class ISaleMenuModel;

// Bound by the sales; without it the main menu shows no sale.
class IUISalesService {
 public:
  virtual ~IUISalesService() = default;
  // A plain pointer, to be used without deleting it. The displayer takes a null provider as no
  // sales.
  virtual IMainMenuSaleWidgetModelsProvider* GetMainMenuSaleWidgetModelsProvider() = 0;
  virtual std::shared_ptr<ISaleMenuModel> GetSaleMenuModel(const std::string& saleId) = 0;
  // Exactly one callback runs.
  virtual void PurchaseSale(const std::string& saleId, std::function<void()> onSuccess, std::function<void()> onFail) = 0;
};

class IMainMenuSaleWidgetEventsListener {
 public:
  virtual ~IMainMenuSaleWidgetEventsListener() = default;
  // The reference is to the model the widget holds, so a listener that works on after the call
  // should copy what it needs, such as the id.
  virtual void OnMainMenuSaleClicked(const IMainMenuSaleWidgetModel& data) = 0;
};

// A sale that ends hides its widget until the widgets are spawned again.
class MainMenuSaleWidget final : public VexmoorBaseWidgetWithListener<SaleModelPtr, IMainMenuSaleWidgetEventsListener> {
 public:
  engine::WeakRef<core::ui::ButtonBase> _button;
  engine::WeakRef<engine::ui::Image> _icon;
  engine::WeakRef<engine::ui::Text> _remainingTime;
  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  int clickListener_ = 0;
  CountdownText countdown_;
};

class MainMenuSaleWidgetsDisplayer final : public VexmoorDynamicWidgetsDisplayer<MainMenuSaleWidget, SaleModelPtr>,
                                           public engine::IInjectable {
 public:
  // Names the template that InitializeInternal loads, so it has to be set before then.
  std::string _widgetPrefab;
  IMainMenuSaleWidgetModelsProvider* _provider = nullptr;
  // Copied to a widget when its data is set, so a change made later does not reach widgets already
  // spawned.
  IMainMenuSaleWidgetEventsListener* _listener = nullptr;
  void Inject(engine::Injector& injector) override;

 protected:
  std::vector<SaleModelPtr> GetDependantElements() override;
  void SetDataToSpawnedWidget(MainMenuSaleWidget& widget, const SaleModelPtr& model) override;
  void InitializeInternal() override;

 private:
  // Filled by Inject, which has to run before InitializeInternal uses it to make the template.
  engine::SceneManager* _sceneManager = nullptr;
};

}  // namespace zentaro::vexmoor::ui
