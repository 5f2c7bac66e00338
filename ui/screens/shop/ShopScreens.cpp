/*
 * Registers the components of the gacha and shop menus, and binds each menu's controller to its
 * interface through a factory lambda.
 */
#include "ui/screens/common/ScreenFamilies.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/common/UIServices.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/shop/GachaMenu.h"
#include "ui/screens/shop/GachaRewardModels.h"
#include "ui/screens/shop/ShopMenu.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using engine::DiContainer;
using engine::FieldReader;
using engine::Injector;

void RegisterShopScreens(engine::ComponentRegistry& registry) {
  RegisterGachaMenuComponents(registry);
  RegisterShopMenuComponents(registry);
}

void InstallShopScreens(DiContainer& container, VexmoorUISystem* ui) {
  using D = VexmoorUIDomainInstaller;
  // The gacha service is looked up inside the factory, so when the controller is built rather than
  // at install time. The lambda keeps the raw ui pointer, which therefore has to stay valid for as
  // long as the factory can run.
  container.Bind<GachaMenuController, IGachaMenuShower>().FromMethod([ui](Injector& in) {
    return std::make_unique<GachaMenuController>(D::gachaMenu, ui, in.TryResolve<IUIGachasService>());
  });
  container.Bind<ShopMenuController, IShopMenuController>().FromMethod([ui](Injector& in) {
    return std::make_unique<ShopMenuController>(D::shopMenu, ui, in.TryResolve<IUIShopService>());
  });
}

}  // namespace zentaro::vexmoor::ui
