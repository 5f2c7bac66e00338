#pragma once
// The sale screen and the sales UI service: the popup of one sale (its pack's name, picture and
// rewards, the time left, the store price and the discount, a buy button), the main menu's sale
// widgets' models, and the popups the sales show one by one at start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "server/economy/Sales.h"
#include "ui/framework/game/CountdownText.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/hud/MainMenuWidgets.h"

namespace zentaro::core::assets {
class IAssetProvider;
}

namespace zentaro::vexmoor::ui {

struct UISalesUtils {
  static constexpr const char* MAIN_MENU_ICON_FORMAT = "sale_main_{0}";
  static constexpr const char* SALE_MENU_ICON_FORMAT = "Vexmoor/UI/Sales/sale_{0}";
  // The sale's name on the main menu (no screen shows it).
  static std::string GetSaleMainMenuName(const game::models::GameSaleInfoStaticModel& saleInfo);
};

// One reward of a pack as the sale screen lists it: a resource slot or a manager.
struct SaleRewardModel {
  std::string id;
  int32_t amount = 0;  // 0 for a manager
  std::string Text() const;
};

class ISaleMenuModel {
 public:
  virtual ~ISaleMenuModel() = default;
  virtual std::string Id() const = 0;
  virtual const std::vector<SaleRewardModel>& ShopRewardWidgetModels() const = 0;
  virtual std::string Name() const = 0;
  virtual std::shared_ptr<const engine::Sprite> Icon() const = 0;
  virtual std::string RemaningTime() const = 0;
  // The whole seconds RemaningTime shows, so the text is made only when they change; -1 when
  // not known (the text is then made at every tick).
  virtual int32_t SecondsLeft() const { return -1; }
  virtual std::string RealPrice() const = 0;
  virtual std::string DiscountedPrice() const = 0;
  virtual std::string DiscountedPercentage() const = 0;
};

// A live view of one sale: the time left is read at every call. It keeps the sale's id, not its
// record, as a reply may replace the player's sale records at any time.
class SaleMenuModel final : public ISaleMenuModel {
 public:
  SaleMenuModel(const core::data::SaleDynamicModel& sale, const game::models::GameSaleInfoStaticModel& saleInfo,
                const game::models::VexmoorInAppStaticModel& pack, std::vector<SaleRewardModel> rewards,
                sales::IVexmoorSalesSystem* salesSystem, inapps::IVexmoorInAppsSystem* inApps,
                core::assets::IAssetProvider* assets);
  std::string Id() const override { return sale_.id; }
  const std::vector<SaleRewardModel>& ShopRewardWidgetModels() const override { return rewards_; }
  std::string Name() const override;
  std::shared_ptr<const engine::Sprite> Icon() const override;
  std::string RemaningTime() const override;
  int32_t SecondsLeft() const override;
  std::string RealPrice() const override;
  std::string DiscountedPrice() const override { return RealPrice(); }
  std::string DiscountedPercentage() const override;

 private:
  core::data::SaleDynamicModel sale_;
  std::string icon_, packId_, packKey_;
  int32_t discount_;
  std::vector<SaleRewardModel> rewards_;
  sales::IVexmoorSalesSystem* salesSystem_;
  inapps::IVexmoorInAppsSystem* inApps_;
  core::assets::IAssetProvider* assets_;
};

class MainMenuSaleWidgetModel final : public IMainMenuSaleWidgetModel {
 public:
  MainMenuSaleWidgetModel(const core::data::SaleDynamicModel& sale, std::string icon, sales::IVexmoorSalesSystem* salesSystem,
                          core::assets::IAssetProvider* assets)
      : sale_(sale), icon_(std::move(icon)), salesSystem_(salesSystem), assets_(assets) {}
  std::string Id() const override { return sale_.id; }
  std::shared_ptr<const engine::Sprite> Icon() const override;
  std::string RemainingTime() const override;
  int32_t SecondsLeft() const override;
  bool IsAvailable() const override;

 private:
  core::data::SaleDynamicModel sale_;
  std::string icon_;
  sales::IVexmoorSalesSystem* salesSystem_;
  core::assets::IAssetProvider* assets_;
};

class UISalesService final : public IUISalesService, public IMainMenuSaleWidgetModelsProvider {
 public:
  explicit UISalesService(engine::Injector& injector);
  IMainMenuSaleWidgetModelsProvider* GetMainMenuSaleWidgetModelsProvider() override { return this; }
  // Null when the sale, its information or its pack is missing.
  std::shared_ptr<ISaleMenuModel> GetSaleMenuModel(const std::string& saleId) override;
  void PurchaseSale(const std::string& saleId, std::function<void()> onSuccess, std::function<void()> onFail) override;
  std::vector<SaleModelPtr> CreateMainMenuSaleWidgetModels() override;

 private:
  sales::IVexmoorSalesSystem* _salesSystem;
  game::models::IVexmoorGameStaticModel* _gameStaticModel;
  core::data::IGameDynamicModel* _gameDynamicModel;
  inapps::IVexmoorInAppsSystem* inApps_;
  core::assets::IAssetProvider* assets_;
  sales::UISalesUseCases* _salesUseCases;
};

class ISaleMenuEventsListener {
 public:
  virtual ~ISaleMenuEventsListener() = default;
  virtual void OnBuyButtonPurchased(ISaleMenuModel& model) = 0;
};

class SaleMenu final : public VexmoorMenuWithDataAndListener<std::shared_ptr<ISaleMenuModel>, ISaleMenuEventsListener> {
 public:
  engine::WeakRef<engine::ui::Text> _nameLabel;
  // Until the shop's reward widgets exist, the rewards are listed one a line.
  engine::WeakRef<engine::ui::Text> _rewardsLabel;
  engine::WeakRef<engine::ui::Image> _picture;
  engine::WeakRef<engine::ui::Text> _remainingTimeLabel, _realPriceLabel, _discountedPriceLabel, _discountPercentageLabel;
  engine::WeakRef<VexmoorButton> _buyButton;

  void Refresh(bool refreshInstantly) override;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void TickInternal(float deltaTime) override;

 private:
  void OnBuyButtonClicked();
  int clickListener_ = 0;
  CountdownText countdown_;
};

class SaleMenuController final : public VexmoorMenuController<SaleMenu>, public ISaleMenuEventsListener {
 public:
  SaleMenuController(VexmoorMenu* menu, VexmoorUISystem* uiSystem, IUISalesService* service = nullptr);
  // False, with a log line, when there is no screen or no such sale.
  bool Show(const std::string& saleId);
  void OnBuyButtonPurchased(ISaleMenuModel& model) override;
  // Called once when the menu next hides.
  void OnNextHide(std::function<void()> onHidden);

 private:
  IUISalesService* _uiSalesService;
  std::function<void()> onHidden_;
  int hideListener_ = 0;
  // The menu is the scene's and may outlive the controller.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The sale popups at start, through the game's menu stack.
class SaleMenusPort final : public sales::Secondary::ISaleMenus {
 public:
  explicit SaleMenusPort(engine::Injector& injector);
  bool HasCurrentMenuInStack() override;
  bool ShowSale(const std::string& saleId, std::function<void()> onHidden) override;

 private:
  VexmoorUISystem* ui_;
  SaleMenuController* controller_;
};

}  // namespace zentaro::vexmoor::ui
