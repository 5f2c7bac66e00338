/*
 * Declares the shop screen in two halves: a menu that holds the scene's widget groups, and a
 * controller that handles the taps made in them. The menu is given one model and one listener;
 * that listener hands out a narrower listener for each kind of widget, and the controller returns
 * itself for each of them. Taps reach the controller that way, and it holds the shop service they
 * need. The menu also listens to the spins, so it is told when a draw becomes available.
 */
#pragma once
// The shop: one menu with a single vertical list in sections (packs with the time-limited
// sales, managers, the builders pack, the prize draws, the gem packs) and a row of section
// buttons that scroll the list to a section. Every opener names the section to scroll to.
// Buying hands the pack's id to the shop service; a draw runs through its SpinGacha.
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Controls.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/screens/hud/TopBar.h"
#include "ui/screens/shop/ShopWidgets.h"

namespace zentaro::vexmoor::ui {

// The menu needs only this one pointer: from it comes the listener for each widget kind. Section
// buttons have no listener interface of their own, so their clicks arrive here directly.
class IShopMenuEventsListener {
 public:
  virtual ~IShopMenuEventsListener() = default;
  virtual IShopBuildersWidgetEventsListener* ShopBuildersWidgetEventsListener() = 0;
  virtual IShopGemsWidgetEventsListener* ShopGemsWidgetEventsListener() = 0;
  virtual IShopManagerWidgetEventsListener* ShopManagerWidgetEventsListener() = 0;
  virtual IShopOfferWidgetEventsListener* ShopOfferWidgetEventsListener() = 0;
  virtual IShopTimeOfferWidgetEventsListener* ShopTimeOfferWidgetEventsListener() = 0;
  virtual IShopSectionGachaWidgetEventsListener* ShopSectionGachaWidgetEventsListener() = 0;
  virtual void OnSectionButtonClicked(eShopSections type, engine::ui::RectTransform* section) = 0;
};

// Its data is the section it stands for, and the rect it refers to is the place in the list, so a
// click has both arguments of OnSectionButtonClicked at hand.
class ShopSectionButtonWidget final : public VexmoorBaseWidgetWithListener<eShopSections, IShopMenuEventsListener> {
 public:
  engine::WeakRef<engine::ui::RectTransform> _sectionRectTransform;
  engine::WeakRef<VexmoorButton> _button;
  eShopSections _defaultType = eShopSections::NONE;

  engine::ui::RectTransform* SectionRectTransform() const { return _sectionRectTransform.Get(); }
  // Nothing a section button holds changes with a purchase or a draw, so a refresh has nothing to
  // do.
  void Refresh(bool) override {}

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;

 private:
  ButtonHook click_;
};

class ShopMenu final : public VexmoorMenuWithDataAndListener<std::shared_ptr<IShopMenuModel>, IShopMenuEventsListener>,
                       public ISpinsListener {
 public:
  // These references are weak: the menu does not keep the scene's widgets alive by pointing at
  // them.
  engine::WeakRef<ShopManagerWidgetsDisplayer> _managersDisplayer;
  engine::WeakRef<ShopOfferWidgetDisplayer> _offersDisplayer;
  engine::WeakRef<ShopTimeOfferWidgetDisplayer> _timeOffersDisplayer;
  engine::WeakRef<ShopBuildersWidget> _buildersWiget;
  engine::WeakRef<ShopSectionGachaWidget> _gachasWidget;
  engine::WeakRef<ShopGemsWidgetDisplayer> _gemsDisplayer;
  engine::WeakRef<engine::ui::ScrollRect> _scroll;
  std::vector<engine::WeakRef<ShopSectionButtonWidget>> _sectionButtons;
  float _autoScrollDuration = 0.5f;

  void Refresh(bool refreshInstantly) override;
  // Takes the section by its enum value, as an opener names it; FocusSectionRect takes the target
  // itself, as a section button supplies it.
  void FocusSectionType(eShopSections section, bool instant);
  void FocusSectionRect(engine::ui::RectTransform* rect, bool instant);
  void SpawnWidgets();
  void RefreshManagers(bool instantly);
  void RefreshBuildersWidget(bool instantly);
  void ResetGachaWidgetsToDefaultState();
  void RefreshGacha(const std::string& id);
  // After a purchase: the managers refresh, the packs and time offers are listed again.
  void RefreshManagersAndOffers();
  void OnSpinBecomeAvailable(const std::string& spinId) override;
  bool IsScrolling() const;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void TickInternal(float deltaTime) override;
  void SetDataInternal(const std::shared_ptr<IShopMenuModel>& model) override;
  void SetListenerInternal(IShopMenuEventsListener* listener) override;

 private:
  void KillScroll();
  // Kept as a member so that a running scroll can still be reached after the call that started it
  // has returned.
  Sequence _scrollSequence;
};

class ShopMenuController final : public VexmoorMenuController<ShopMenu>,
                                 public IShopMenuController,
                                 public IShopMenuEventsListener,
                                 public IShopBuildersWidgetEventsListener,
                                 public IShopGemsWidgetEventsListener,
                                 public IShopManagerWidgetEventsListener,
                                 public IShopOfferWidgetEventsListener,
                                 public IShopTimeOfferWidgetEventsListener,
                                 public IShopSectionGachaWidgetEventsListener {
 public:
  ShopMenuController(VexmoorMenu* menu, VexmoorUISystem* uiSystem, IUIShopService* shopService = nullptr);

  void Show(eShopSections focusSection) override;
  // Both parts are required. With the constructor's default null service the menu may exist and
  // this is still false, because there would be no model to show and nothing to buy through.
  bool HasScreen() const override { return menu != nullptr && _shopService != nullptr; }
  Sequence Hide();

  // The six getters return this same object, converted to the interface asked for, so there are no
  // separate listener objects whose lifetime has to be managed.
  IShopBuildersWidgetEventsListener* ShopBuildersWidgetEventsListener() override { return this; }
  IShopGemsWidgetEventsListener* ShopGemsWidgetEventsListener() override { return this; }
  IShopManagerWidgetEventsListener* ShopManagerWidgetEventsListener() override { return this; }
  IShopOfferWidgetEventsListener* ShopOfferWidgetEventsListener() override { return this; }
  IShopTimeOfferWidgetEventsListener* ShopTimeOfferWidgetEventsListener() override { return this; }
  IShopSectionGachaWidgetEventsListener* ShopSectionGachaWidgetEventsListener() override { return this; }
  void OnSectionButtonClicked(eShopSections type, engine::ui::RectTransform* section) override;

  // The overload is picked by the static type of the model. A time offer is also an
  // IShopOfferWidgetModel, so it must be passed as IShopTimeOfferWidgetModel to reach its own
  // overload; passed through the base type it is handled as an ordinary pack.
  void OnBuyButtonClicked(IShopBuildersWidgetModel& model) override;
  void OnBuyButtonClicked(IShopGemsWidgetModel& model) override;
  void OnBuyButtonClicked(IShopManagerWidgetModel& model) override;
  void OnBuyButtonClicked(IShopOfferWidgetModel& model) override;
  void OnBuyButtonClicked(IShopTimeOfferWidgetModel& model) override;
  // The price has the type that IShopGachaGemsWidgetModel::Price returns. OnClaimGacha takes no
  // price, since the timed draws have none.
  void OnBuyGemsGacha(const std::string& id, double price) override;
  void OnClaimGacha(const std::string& id) override;

 private:
  // Buys the pack (or its sale) and, once bought, updates the shop.
  void Buy(const std::string& inAppId, bool sale, std::function<void(ShopMenu&)> afterPurchase);
  IUIShopService* _shopService;
  // The menu is the scene's and may outlive the controller.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RegisterShopMenuComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::ui
