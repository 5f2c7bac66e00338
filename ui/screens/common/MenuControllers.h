#pragma once
// The controllers of the game's stacked menus. Each opens its menu through the game's UI
// system; a controller whose menu the scene does not have yet logs the request and opens
// nothing, so every opener of a screen can already name its controller.
#include <memory>
#include <optional>
#include <string>

#include "cases/Secondary.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/offers/IncomeBonus.h"
#include "ui/screens/offers/IncomeBonusMenu.h"
#include "ui/screens/offers/LevelUpPopup.h"
#include "ui/screens/offers/Sales.h"
#include "ui/screens/offers/VipMenu.h"
#include "ui/screens/hud/TopBar.h"
#include "ui/screens/offers/Vips.h"
#include "ui/screens/offers/WelcomeBackMenu.h"
#include "ui/screens/settings/SettingsMenu.h"
#include "ui/screens/shop/GachaMenu.h"
#include "ui/screens/shop/ShopMenu.h"

namespace zentaro::vexmoor::ui {

// A controller over a menu that may be missing from the scene.
class ScreenMenuController : public VexmoorMenuController<VexmoorMenu> {
 public:
  ScreenMenuController(VexmoorMenu* menu, VexmoorUISystem* uiSystem, std::string screen)
      : VexmoorMenuController(menu, uiSystem), screen_(std::move(screen)) {}
  const std::string& ScreenName() const { return screen_; }
  // Whether the scene has the menu: without it the controls that open it lead nowhere.
  bool HasScreen() const { return menu != nullptr; }

 protected:
  // Shows the menu; false (and a log line naming the request) when the scene has none.
  bool Open(const std::string& what);

 private:
  std::string screen_;
};

class IncomeBonusMenuController final : public ScreenMenuController, public IIncomeBonusMenuEventsListener {
 public:
  // The videos service and the shop are looked up when first needed.
  IncomeBonusMenuController(VexmoorMenu* menu, VexmoorUISystem* ui, std::optional<engine::Injector> injector = {});
  void ShowMenu(std::shared_ptr<IUIProfitBonusModel> model);
  void OnAchieveButtonClicked() override;
  void OnBonusVideoWatched() override;
  void OnBonusVideoCanceled() override { RefreshMenu(); }
  void OnBonusVideoError() override { RefreshMenu(); }

  IUIVideosService* _uiVideosService = nullptr;
  IShopMenuController* shop_ = nullptr;

 private:
  void Resolve();
  void RefreshMenu();
  IncomeBonusMenu* incomeMenu_ = nullptr;
  std::optional<engine::Injector> injector_;
  bool resolved_ = false;
  std::shared_ptr<IUIProfitBonusModel> _model;
};

class VipMenuController final : public ScreenMenuController, public IVipMenuEventsListener {
 public:
  // The VIP service and the shop are looked up when first needed.
  VipMenuController(VexmoorMenu* menu, VexmoorUISystem* ui, std::optional<engine::Injector> injector = {});
  void Show(std::shared_ptr<IUIVipModel> model);
  void OnVipVideoWatched(IUIVipModel& model) override;
  void OnVipVideoError(IUIVipModel& model) override;
  void OnVipVideoCanceled(IUIVipModel& model) override;
  void OnCloseMenuButtonClicked(IUIVipModel& model) override;
  void OnAchieveButtonClicked() override;

  IUIVipsService* _uiVipsService = nullptr;
  IShopMenuController* shop_ = nullptr;

 private:
  void Resolve();
  VipMenu* vipMenu_ = nullptr;
  std::optional<engine::Injector> injector_;
  bool resolved_ = false;
  std::shared_ptr<IUIVipModel> _model;
};

}  // namespace zentaro::vexmoor::ui
