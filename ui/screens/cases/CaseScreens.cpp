/*
 * Wires up the case screens in two steps: one function registers their scene components, the other
 * binds their controllers in the container. The menus are read from static members of
 * VexmoorUIDomainInstaller at the moment of binding, so these must be set before
 * InstallCaseScreens is called. Services and neighbouring controllers are resolved inside the
 * factory lambdas, when the container calls them.
 */
#include "ui/screens/common/ScreenFamilies.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/cases/CasePopups.h"
#include "ui/screens/cases/CaseWidgets.h"
#include "ui/screens/cases/CasesUI.h"
#include "ui/screens/cases/InfoSceneMenu.h"
#include "ui/screens/cases/InspectorsItemsMenus.h"
#include "ui/screens/cases/OfficeMenu.h"
#include "ui/screens/cases/ScenesUI.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/zones/ZonesUI.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using engine::DiContainer;
using engine::FieldReader;
using engine::Injector;

namespace {

// A case popup's controller over its menu (none when the scene has no such menu).
template <class C, class M>
void BindCasePopupController(DiContainer& container, VexmoorMenu* menu, VexmoorUISystem* ui) {
  // The cast gives null both for a missing menu and for one of another type. The controller is
  // bound either way, and its Show then logs and returns.
  auto* popup = dynamic_cast<M*>(menu);
  // The pointers are captured by value because the factory may run after this function has
  // returned.
  container.Bind<C>().FromMethod(
      [popup, ui](Injector& in) { return std::make_unique<C>(popup, ui, in.TryResolve<IUICasesService>()); });
}

}  // namespace

void RegisterCaseScreens(engine::ComponentRegistry& registry) {
  RegisterCasePopupsComponents(registry);
  RegisterCaseWidgetsComponents(registry);
  RegisterInfoSceneMenuComponents(registry);
  RegisterOfficeMenuComponents(registry);
  RegisterInspectorsItemsComponents(registry);
}

void InstallCaseScreens(DiContainer& container, VexmoorUISystem* ui) {
  using D = VexmoorUIDomainInstaller;
  auto* officeMenu = dynamic_cast<OfficeMenu*>(D::officeMenu);
  // Bound under the concrete type and the interface, so either can be asked for.
  container.Bind<OfficeMenuController, IOfficeMenuController>().FromMethod([officeMenu, ui](Injector& in) {
    auto office = std::make_unique<OfficeMenuController>(officeMenu, ui, in.TryResolve<IUIZonesService>(),
                                                         in.TryResolve<IUIImprovementsService>(),
                                                         in.TryResolve<IUICasesService>());
    // Resolving the office pulls in a chain: office, info scene, inspectors, shop. None of the
    // factories here resolves the office in return; adding such a link would close a circle.
    office->_infoSceneMenuController = in.TryResolve<InfoSceneMenuController>();
    office->_itemsMenuController = in.TryResolve<ItemsMenuController>();
    return office;
  });
  auto* sceneMenu = dynamic_cast<InfoSceneMenu*>(D::infoSceneMenu);
  container.Bind<InfoSceneMenuController, cases::Secondary::IInfoSceneMenuController>().FromMethod(
      [sceneMenu, ui](Injector& in) {
        return std::make_unique<InfoSceneMenuController>(sceneMenu, ui, in.TryResolve<IUIScenesService>(),
                                                         in.TryResolve<InspectorsMenuController>());
      });
  auto* inspectorsMenu = dynamic_cast<InspectorsMenu*>(D::inspectorsMenu);
  container.Bind<InspectorsMenuController>().FromMethod([inspectorsMenu, ui](Injector& in) {
    return std::make_unique<InspectorsMenuController>(inspectorsMenu, ui, in.TryResolve<IUIInspectorsService>(),
                                                      in.TryResolve<IShopMenuController>());
  });
  auto* itemsMenu = dynamic_cast<ItemsMenu*>(D::itemsMenu);
  container.Bind<ItemsMenuController>().FromMethod([itemsMenu, ui](Injector& in) {
    return std::make_unique<ItemsMenuController>(itemsMenu, ui, in.TryResolve<IUIItemsService>(),
                                                 in.TryResolve<IShopMenuController>());
  });
  // Both types are spelled out because neither appears in the parameters and so cannot be deduced.
  // The second must be the menu type that the controller's constructor takes.
  BindCasePopupController<StageCompletionMenuController, StageCompletionMenu>(container, D::stageCompletionMenu, ui);
  BindCasePopupController<CaseCompletionMenuController, CaseCompletionMenu>(container, D::caseCompletionMenu, ui);
  BindCasePopupController<NewCasePopupController, NewCasePopup>(container, D::newCasePopup, ui);
}

}  // namespace zentaro::vexmoor::ui
