#pragma once
// The screen over the bureau whenever no other menu is open: the shop, the current case with
// its stage's progress, the settings, the managers' section of the shop (no ads) and the
// platform games button, one button per available VIP. Every show asks for one save.
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/UIExtensions.h"
#include "ui/screens/offers/IncomeBonus.h"
#include "ui/screens/hud/MainMenuWidgets.h"
#include "ui/screens/common/MenuControllers.h"
#include "ui/screens/hud/TopBar.h"
#include "ui/screens/offers/Vips.h"

namespace zentaro::vexmoor::ui {

class VexmoorMainMenu : public VexmoorMenu,
                        public IVideoProfitBonusEventsListener,
                        public IMainMenuVipWidgetEventsListener,
                        public IMainMenuSaleWidgetEventsListener {
 public:
  IUIVideosService* _uiVideosService = nullptr;
  IUISaveService* _uiSaveService = nullptr;
  IUICasesService* _uiCasesService = nullptr;
  IUIVipsService* _uiVipsService = nullptr;
  IUISalesService* _uiSalesService = nullptr;
  IShopMenuController* shop_ = nullptr;
  IOfficeMenuController* office_ = nullptr;
  ISettingsMenuController* settings_ = nullptr;
  VipMenuController* vip_ = nullptr;
  IncomeBonusMenuController* incomeBonus_ = nullptr;
  SaleMenuController* sale_ = nullptr;
  engine::WeakRef<core::ui::ButtonBase> _shopButton;
  engine::WeakRef<core::ui::ProgressButton> _caseButton;
  engine::WeakRef<core::ui::ButtonBase> _settingsButton;
  engine::WeakRef<core::ui::ButtonBase> _androidPlayButton;
  engine::WeakRef<core::ui::ButtonBase> _noAdsButton;
  engine::WeakRef<VideoProfitBonusWidget> _incomeMultiplierButton;
  engine::WeakRef<MainMenuSaleWidgetsDisplayer> _saleWidgetsDisplayer;
  // The scene's VIP buttons; the first of a type wins.
  std::vector<engine::WeakRef<MainMenuVipWidget>> _vipWidgetRefs;

  void Inject(engine::Injector& injector) override;
  bool PlaySound() const override { return false; }
  void Refresh(bool refreshInstantly);
  void RefreshCaseButton(bool refreshInstantly);
  // Nothing happens for a type without a button.
  void ShowVipButton(eVips vipType);
  void HideVipButton(eVips vipType);
  MainMenuVipWidget* VipWidget(eVips vipType) const;
  void OnVipWidgetButtonClicked(eVips vip) override;
  void OnVideoProfitBonusButtonClicked() override;
  void OnMainMenuSaleClicked(const IMainMenuSaleWidgetModel& data) override;
  void RefreshSaleWidgets();

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void PreShow() override;
  void TickInternal(float deltaTime) override;

 private:
  void RefreshNoAds();
  // A control whose screen the scene lacks is shown as not tappable.
  void ShowWhatLeadsSomewhere();
  std::vector<engine::WeakRef<core::ui::ButtonBase>> Buttons() const;
  std::vector<std::pair<engine::WeakRef<core::ui::ButtonBase>, int>> listeners_;
  SerializableDictionary<eVips, MainMenuVipWidget*> _vipWidgets;
};

}  // namespace zentaro::vexmoor::ui
