#pragma once
// The screen over the bureau whenever no other menu is open: the shop, the current case with
// its stage's progress, the settings, the managers' section of the shop (no ads) and the
// platform games button. Every show asks for one save.
#include "ui/framework/core/Buttons.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/screens/TopBar.h"

namespace zentaro::vexmoor::ui {

// The office menu as the main menu opens it (on its case tab).
class IOfficeMenuController {
 public:
  virtual ~IOfficeMenuController() = default;
  virtual void Show(int tab) = 0;
};

class ISettingsMenuController {
 public:
  virtual ~ISettingsMenuController() = default;
  virtual void RefreshAndShow() = 0;
};

// Whether the no-ads manager may be offered.
class IUIVideosService {
 public:
  virtual ~IUIVideosService() = default;
  virtual bool HasNoAdsVisible() = 0;
};

class VexmoorMainMenu : public VexmoorMenu {
 public:
  IUIVideosService* _uiVideosService = nullptr;
  IUISaveService* _uiSaveService = nullptr;
  IUICasesService* _uiCasesService = nullptr;
  IShopMenuController* shop_ = nullptr;
  IOfficeMenuController* office_ = nullptr;
  ISettingsMenuController* settings_ = nullptr;
  engine::WeakRef<core::ui::ButtonBase> _shopButton;
  engine::WeakRef<core::ui::ProgressButton> _caseButton;
  engine::WeakRef<core::ui::ButtonBase> _settingsButton;
  engine::WeakRef<core::ui::ButtonBase> _androidPlayButton;
  engine::WeakRef<core::ui::ButtonBase> _noAdsButton;

  void Inject(engine::Injector& injector) override;
  bool PlaySound() const override { return false; }
  void Refresh(bool refreshInstantly);
  void RefreshCaseButton(bool refreshInstantly);

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  void PreShow() override;

 private:
  void RefreshNoAds();
  std::vector<engine::WeakRef<core::ui::ButtonBase>> Buttons() const;
  std::vector<std::pair<engine::WeakRef<core::ui::ButtonBase>, int>> listeners_;
};

}  // namespace zentaro::vexmoor::ui
