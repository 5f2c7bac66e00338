/*
 * Connects the offer screens to the engine in two steps. RegisterOfferScreens gives the component
 * registry one reader per menu or widget, which fills its fields from the scene's data by field
 * name. InstallOfferScreens then binds the controllers that drive those menus, each through a
 * factory that receives the injector. Menus reach the controllers through the static pointers of
 * VexmoorUIDomainInstaller, some read when the factory runs and some at install time.
 */
#include "ui/screens/common/ScreenFamilies.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/offers/IncomeBonusMenu.h"
#include "ui/screens/offers/LevelUpPopup.h"
#include "ui/screens/common/MenuControllers.h"
#include "ui/screens/offers/Sales.h"
#include "ui/screens/common/UIServices.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/offers/VipMenu.h"
#include "ui/screens/offers/Vips.h"
#include "ui/screens/offers/WelcomeBackMenu.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using engine::DiContainer;
using engine::FieldReader;
using engine::Injector;

void RegisterOfferScreens(engine::ComponentRegistry& registry) {
  RegisterLevelUpPopupComponents(registry);
  RegisterWelcomeBackMenuComponents(registry);
  // Each field is optional here: one absent from the data leaves its reference empty. SaleMenu
  // tests its picture and its buy button before it uses them.
  registry.Register<SaleMenu>("SaleMenu", [](SaleMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_nameLabel")) m._nameLabel = f.Ref<engine::ui::Text>("_nameLabel");
    if (f.Has("_rewardsLabel")) m._rewardsLabel = f.Ref<engine::ui::Text>("_rewardsLabel");
    if (f.Has("_picture")) m._picture = f.Ref<engine::ui::Image>("_picture");
    if (f.Has("_remainingTimeLabel")) m._remainingTimeLabel = f.Ref<engine::ui::Text>("_remainingTimeLabel");
    if (f.Has("_realPriceLabel")) m._realPriceLabel = f.Ref<engine::ui::Text>("_realPriceLabel");
    if (f.Has("_discountedPriceLabel")) m._discountedPriceLabel = f.Ref<engine::ui::Text>("_discountedPriceLabel");
    if (f.Has("_discountPercentageLabel"))
      m._discountPercentageLabel = f.Ref<engine::ui::Text>("_discountPercentageLabel");
    if (f.Has("_buyButton")) m._buyButton = f.Ref<VexmoorButton>("_buyButton");
  });
  registry.Register<OfferWidget>("OfferWidget", [](OfferWidget& w, const FieldReader& f) {
    // The key is looked up by this exact spelling, so it can change only together with the data
    // that carries it.
    w._offertButton = f.Ref<core::ui::ButtonBase>("_offertButton");
  });
  registry.Register<MultiplierVideoWidget>("MultiplierVideoWidget", [](MultiplierVideoWidget& w, const FieldReader& f) {
    w._videoButton = f.Ref<VideoButton>("_videoButton");
    w._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
    w._timeRemainingLabel = f.Ref<engine::ui::Text>("_timeRemainingLabel");
    w._bonusPerVideoLabel = f.Ref<engine::ui::Text>("_bonusPerVideoLabel");
    w._progressBar = f.Ref<engine::ui::Slider>("_progressBar");
  });
  registry.Register<IncomeBonusMenu>("IncomeBonusMenu", [](IncomeBonusMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    m._offerWidget = f.Ref<OfferWidget>("_offerWidget");
    m._multiplierVideoWidget = f.Ref<MultiplierVideoWidget>("_multiplierVideoWidget");
  });
  registry.Register<ExtraMoneyWidget>("ExtraMoneyWidget", [](ExtraMoneyWidget& w, const FieldReader& f) {
    w._videoButton = f.Ref<VideoButton>("_videoButton");
    w._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
    w._moneyPerVideoLabel = f.Ref<engine::ui::Text>("_moneyPerVideoLabel");
  });
  registry.Register<VipOfferWidget>("VipOfferWidget", [](VipOfferWidget& w, const FieldReader& f) {
    w._background = f.Ref<engine::ui::Image>("_background");
    w._offertButton = f.Ref<core::ui::ButtonBase>("_offertButton");
    // The two states are whole scene objects, not components, because VipOfferWidget::Refresh
    // switches them on and off as a unit.
    w._notObtainedState = f.Object("_notObtainedState");
    w._obtainedState = f.Object("_obtainedState");
    // The two colours go straight into the widget's members; Refresh tints the background with one
    // or the other.
    core::ui::ReadColorField(f, "_obtainedBackgroundColor", w._obtainedBackgroundColor);
    core::ui::ReadColorField(f, "_notObtainedBackgroundColor", w._notObtainedBackgroundColor);
  });
  registry.Register<VipMenu>("VipMenu", [](VipMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    m._vipOfferWidget = f.Ref<VipOfferWidget>("_vipOfferWidget");
    m._extraMoneyWidget = f.Ref<ExtraMoneyWidget>("_extraMoneyWidget");
  });
}

// The factories keep the raw ui pointer, so the UI system must live as long as they can still run.
void InstallOfferScreens(DiContainer& container, VexmoorUISystem* ui) {
  using D = VexmoorUIDomainInstaller;
  container.Bind<IncomeBonusMenuController>().FromMethod([ui](Injector& in) {
    // The menu pointer is a static read inside the factory, so it may still be set after this
    // function has returned.
    return std::make_unique<IncomeBonusMenuController>(D::incomeBonusMenu, ui, in);
  });
  container.Bind<VipMenuController>().FromMethod([ui](Injector& in) {
    return std::make_unique<VipMenuController>(D::vipMenu, ui, in);
  });
  // Read and cast now, unlike the menus above, so the installer's pointer must already be set. The
  // cast gives null for a null pointer or another menu type, and that null is what the controller
  // receives.
  auto* levelUpPopup = dynamic_cast<LevelUpPopup*>(D::levelUpPopup);
  container.Bind<LevelUpPopupController>().FromMethod([levelUpPopup, ui](Injector& in) {
    return std::make_unique<LevelUpPopupController>(levelUpPopup, ui, in.TryResolve<ILevelUpPopupModelService>(),
                                                    in.TryResolve<IUIPlayerLevelService>());
  });
  auto* welcomeBackMenu = dynamic_cast<WelcomeBackMenu*>(D::welcomeBackMenu);
  // Bound under two types: the controller's own, and the interface through which the away code can
  // open the menu without knowing the UI class.
  container.Bind<WelcomeBackMenuController, away::Secondary::IWelcomeBackMenu>().FromMethod(
      [welcomeBackMenu, ui](Injector& in) {
        return std::make_unique<WelcomeBackMenuController>(welcomeBackMenu, ui, in.TryResolve<IUICurrenciesService>(),
                                                           in.TryResolve<IShopMenuController>());
      });
  container.Bind<SaleMenuController>().FromMethod([ui](Injector& in) {
    // No cast is needed here: the controller takes the base menu pointer, casts it to SaleMenu
    // itself and logs a mismatch.
    return std::make_unique<SaleMenuController>(D::saleMenu, ui, in.TryResolve<IUISalesService>());
  });
  container.Bind<IUIVipsEventsListener>().FromMethod(
      [ui](Injector&) { return std::make_unique<UIVipsEventsListener>(ui); });
}

}  // namespace zentaro::vexmoor::ui
