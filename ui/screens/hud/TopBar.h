#pragma once
// The top bar: money, gems, builders (idle of all), detectives (free of all) and the
// player's level with its progress. Each menu's header state says which counters show; the
// game's UI system places the bar among the menus. Tapping gems or builders opens the shop
// on that section.
#include <string>

#include "platform/canvas/Graphics.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/Widgets.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace zentaro::core {
class IMessageBusGlobalSubscriber;
}

namespace zentaro::vexmoor::ui {

using core::ui::BaseWidget;

class ResourceWidget : public BaseWidget {
 public:
  engine::WeakRef<engine::ui::Text> amountLabel;
  engine::WeakRef<engine::ui::Image> resourceIcon;
  void SetAmount(const std::string& text);
  void SetResource(std::shared_ptr<const engine::Sprite> sprite);

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
};

class ResourceButtonWidget : public ResourceWidget {
 public:
  engine::WeakRef<core::ui::ButtonBase> _buttonBase;
  engine::ui::UIEvent<> onClick, onClickReleased;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  int clickListener_ = 0, releaseListener_ = 0;
};

class UserLevelWidget : public BaseWidget {
 public:
  engine::WeakRef<engine::ui::Text> _levelLabel;
  engine::WeakRef<engine::ui::Image> _bar;
  void SetLevel(const std::string& text);
  void SetProgress(float fill);

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
};

// The shop sections the counters open.
enum class eShopSections { NONE = 0, OFFERS = 1, MANAGERS = 2, BUILDERS = 3, GACHAS = 4, GEMS = 5 };

// The shop's controller as its openers see it.
class IShopMenuController {
 public:
  virtual ~IShopMenuController() = default;
  virtual void Show(eShopSections section) = 0;
  // False while the scene has no shop: what would open it is not shown as tappable.
  virtual bool HasScreen() const { return true; }
};

class VexmoorHeader : public BaseWidget,
                      public IVexmoorHeaderView,
                      public builders::Secondary::IVexmoorHeader,
                      public economy::Secondary::IHeader,
                      public engine::IInjectable {
 public:
  engine::WeakRef<engine::ui::Canvas> _canvas;
  engine::WeakRef<UserLevelWidget> _playerlevel;
  HeaderState _initialState;
  engine::WeakRef<ResourceWidget> _moneyWidget;
  engine::WeakRef<ResourceWidget> _detectivesWidget;
  engine::WeakRef<ResourceButtonWidget> _gemsWidget;
  engine::WeakRef<ResourceButtonWidget> _buildersWidget;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(IShopMenuController* shop, IUIResourcesService* resources, IUIPlayerLevelService* level);
  const HeaderState& CurrentState() const { return _currentState; }

  void Initialize() override { BaseWidget::Initialize(); }
  void Dispose() override { BaseWidget::Dispose(); }
  Sequence Show() override;
  Sequence ShowWithState(const HeaderState& state) override;
  Sequence Hide() override;
  void ChangeSortingOrder(int sortingOrder) override;
  void Refresh(eResource resource) override;
  // The economy numbers its resources the same way.
  void Refresh(economy::eResource resource) override { Refresh(static_cast<eResource>(resource)); }
  void RefreshAll() override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  void ApplyState(const HeaderState& state);
  void OpenShop(eShopSections section);
  IShopMenuController* shop_ = nullptr;
  IUIResourcesService* _uiCurrencyService = nullptr;
  IUIPlayerLevelService* _uiPlayerLevelService = nullptr;
  // The gems live in the server's user record, which any reply may change (a level prize).
  core::IMessageBusGlobalSubscriber* bus_ = nullptr;
  HeaderState _currentState;
  int gemsListener_ = 0, buildersListener_ = 0;
};

}  // namespace zentaro::vexmoor::ui
