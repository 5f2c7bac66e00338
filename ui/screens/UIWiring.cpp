/*
 * Connects the UI's scene objects to the dependency container and tells the component registry how
 * to fill those objects from scene data. RegisterUIComponents supplies the readers, including the
 * one that fills VexmoorUIModuleInstaller. When that installer runs, it copies its references into
 * static fields of VexmoorUIDomainInstaller, then installs the domain, service and use-case
 * bindings in that order. The factories look up their partners when they run, so a binding may
 * depend on one made further down. MenuControllers finally gathers the controllers into one list
 * for initialising and disposing.
 */
#include "ui/screens/UIWiring.h"

#include "game/root/GameInstallers.h"
#include "game/root/Select.h"
#include "kernel/KernelComponents.h"
#include "platform/log/Log.h"
#include "platform/canvas/Events.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderState.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Clipboard.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/ColorLibraryInstaller.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/GameKitComponents.h"
#include "ui/framework/game/PlayerNoticeBanner.h"
#include "ui/framework/game/SaveProblemBanner.h"
#include "ui/screens/CasePopups.h"
#include "ui/screens/CaseWidgets.h"
#include "ui/screens/InfoSceneMenu.h"
#include "ui/screens/InspectorsItemsMenus.h"
#include "ui/screens/OfficeMenu.h"
#include "ui/screens/CasesPorts.h"
#include "ui/screens/EconomyPorts.h"
#include "ui/screens/VipsPorts.h"
#include "ui/screens/BusyBuildersPopup.h"
#include "ui/screens/InfoZoneMenu.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MainMenuWidgets.h"
#include "ui/screens/MenuControllers.h"
#include "ui/screens/ScenesUI.h"
#include "ui/screens/UIEvents.h"
#include "ui/screens/UIServices.h"
#include "ui/screens/ZonesUI.h"
#include "ui/screens/shop/GachaRewardModels.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using engine::DiContainer;
using engine::FieldReader;
using engine::Injector;

// These statics carry scene references from VexmoorUIModuleInstaller, which knows the scene, to
// this installer, which is installed by type and gets no arguments. They own nothing and stay null
// until the module installer assigns them. Each module install overwrites the whole set, so a
// reference missing from the new scene becomes null instead of keeping the previous scene's
// pointer.
VexmoorUISystem* VexmoorUIDomainInstaller::uiSystem = nullptr;
engine::ui::CanvasScaler* VexmoorUIDomainInstaller::uiCanvasScaler = nullptr;
LoadingPopup* VexmoorUIDomainInstaller::loadingPopup = nullptr;
BinaryChoicePopup* VexmoorUIDomainInstaller::binaryChoicePopup = nullptr;
VexmoorHeader* VexmoorUIDomainInstaller::header = nullptr;
ColorLibrary* VexmoorUIDomainInstaller::colorLibrary = nullptr;
// The screen menus are kept as the base type VexmoorMenu, which lets one table of keys read them
// all. InstallBindings casts back to the concrete menu where a controller needs it.
VexmoorMenu* VexmoorUIDomainInstaller::buildZoneMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::infoZoneMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::officeMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::infoSceneMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::incomeBonusMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::vipMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::gachaMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::settingsMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::busyBuildersPopup = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::shopMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::levelUpPopup = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::inspectorsMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::stageCompletionMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::caseCompletionMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::newCasePopup = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::welcomeBackMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::saleMenu = nullptr;
VexmoorMenu* VexmoorUIDomainInstaller::itemsMenu = nullptr;

namespace {

// A case popup's controller over its menu (none when the scene has no such menu).
template <class C, class M>
void BindPopupController(DiContainer& container, VexmoorMenu* menu, VexmoorUISystem* ui) {
  // A null menu and a menu of another type both give null here. The controller is still bound and
  // created, with a null popup, so code that resolves it doesn't depend on what the scene
  // contains.
  auto* popup = dynamic_cast<M*>(menu);
  // The popup and the UI system are captured by value at install time, but the cases service is
  // looked up when the factory runs. That matters because IUICasesService is bound later, by
  // VexmoorUIServicesInstaller.
  container.Bind<C>().FromMethod(
      [popup, ui](Injector& in) { return std::make_unique<C>(popup, ui, in.TryResolve<IUICasesService>()); });
}

template <class C, class... Interfaces>
void BindController(DiContainer& container, VexmoorMenu* menu, VexmoorUISystem* ui) {
  container.Bind<C, Interfaces...>().FromMethod([menu, ui](Injector&) { return std::make_unique<C>(menu, ui); });
}

}  // namespace

// Forwards the filter as it is, including an empty optional. The module is held through a
// reference that is checked on each call, so once the module is gone the call does nothing.
void FilteredInputModulePort::SetClickableObjectFilter(const std::optional<std::string>& objectName) {
  if (auto* module = module_.Get()) module->SetFilter(objectName);
}

// Entry point of the UI's bindings. The order is fixed: first the references go into the statics,
// then the installers that read them run, and last come the two pointer services, which need
// references from this component alone.
void VexmoorUIModuleInstaller::InstallBindings(DiContainer& container) {
  // Must precede Install<VexmoorUIDomainInstaller>() below, which tests uiSystem and casts the
  // menus straight away. A new menu needs its own copy here as well; without it the static stays
  // null and its controller is built without a menu.
  VexmoorUIDomainInstaller::uiSystem = _uiSystem.Get();
  VexmoorUIDomainInstaller::uiCanvasScaler = _uiCanvasScaler.Get();
  VexmoorUIDomainInstaller::loadingPopup = _loadingPopup.Get();
  VexmoorUIDomainInstaller::binaryChoicePopup = _binaryChoicePopup.Get();
  VexmoorUIDomainInstaller::header = _header.Get();
  VexmoorUIDomainInstaller::colorLibrary = _colorLibrary.Get();
  VexmoorUIDomainInstaller::buildZoneMenu = _buildZoneMenu.Get();
  VexmoorUIDomainInstaller::infoZoneMenu = _infoZoneMenu.Get();
  VexmoorUIDomainInstaller::officeMenu = _officeMenu.Get();
  VexmoorUIDomainInstaller::infoSceneMenu = _infoSceneMenu.Get();
  VexmoorUIDomainInstaller::incomeBonusMenu = _incomeBonusMenu.Get();
  VexmoorUIDomainInstaller::vipMenu = _vipMenu.Get();
  VexmoorUIDomainInstaller::gachaMenu = _gachaMenu.Get();
  VexmoorUIDomainInstaller::settingsMenu = _settingsMenu.Get();
  VexmoorUIDomainInstaller::busyBuildersPopup = _busyBuildersPopup.Get();
  VexmoorUIDomainInstaller::shopMenu = _shopMenu.Get();
  VexmoorUIDomainInstaller::levelUpPopup = _levelUpPopup.Get();
  VexmoorUIDomainInstaller::inspectorsMenu = _inspectorsMenu.Get();
  VexmoorUIDomainInstaller::stageCompletionMenu = _stageCompletionMenu.Get();
  VexmoorUIDomainInstaller::caseCompletionMenu = _caseCompletionMenu.Get();
  VexmoorUIDomainInstaller::newCasePopup = _newCasePopup.Get();
  VexmoorUIDomainInstaller::welcomeBackMenu = _welcomeBackMenu.Get();
  VexmoorUIDomainInstaller::saleMenu = _saleMenu.Get();
  VexmoorUIDomainInstaller::itemsMenu = _itemsMenu.Get();
  // The domain installer returns early when there is no UI system, but control comes back here and
  // the services and use cases are still installed. Their lookups then have to live without the
  // menu controllers.
  container.Install<VexmoorUIDomainInstaller>();
  container.Install<VexmoorUIServicesInstaller>();
  container.Install<VexmoorUIUseCasesInstaller>();
  // The scripts' hands.
  if (ScreenPointer* screen = _screenPointer.Get())
    container.Bind<IScreenPointerService>().FromMethod(
        [screen](Injector&) { return std::make_unique<ScreenPointerService>(screen); });
  // Registered under the UI's own interface and the one the cases module declares, so the cases
  // side needs no UI header. The service is given the raw component pointer, so the component has
  // to outlive it. With no world pointer in the scene neither interface is bound.
  if (WorldPointer* world = _worldPointer.Get())
    container.Bind<IWorldPointerService, cases::Secondary::IWorldPointerService>().FromMethod(
        [world](Injector&) { return std::make_unique<WorldPointerService>(world); });
}

// Binds what depends on scene objects: the input filter, the UI system, the menu controllers, the
// header, the colours and the UI event listeners. Menu casts happen now, while the controllers
// themselves are made in factories that resolve their services later. A missing UI system ends the
// method after the input filter is bound.
void VexmoorUIDomainInstaller::InstallBindings(DiContainer& container) {
  // There may be no event system, or one without a filtered input module. Both end in null and
  // skip the two bindings. This comes before the UI system check, so the filter is available even
  // when the rest of the method is skipped.
  if (auto* module = engine::ui::EventSystem::Current()
                         ? engine::ui::EventSystem::Current()->GetGameObject().GetComponent<core::ui::FilteredInputModule>()
                         : nullptr) {
    // The module belongs to the scene, so it is bound as an existing instance. The game side gets
    // a small port around it instead, and so sees just the interface it declared.
    container.Bind<core::ui::FilteredInputModule>().FromInstance(module);
    container.Bind<game::Secondary::IFilteredInputModule>().FromMethod(
        [module](Injector&) { return std::make_unique<FilteredInputModulePort>(module); });
  }
  // The factories below hand this pointer to the controllers, and the header step dereferences it,
  // so nothing after this point can go on without it.
  if (!uiSystem) {
    engine::Log::Error("#UI# VexmoorUIModuleInstaller has no UI system");
    return;
  }
  // One scene object answers for three types: the concrete system, its core base, and the
  // interface the zones module declares for itself.
  container.Bind<VexmoorUISystem, core::ui::UISystem, zones::Secondary::IVexmoorUISystem>().FromInstance(uiSystem);
  if (uiCanvasScaler) container.Bind<engine::ui::CanvasScaler>().FromInstance(uiCanvasScaler);
  // A static member can't be captured by a lambda, so these locals take the present values into
  // the factories. Factories that name D:: instead read the static at the moment they run, and so
  // see a later reassignment.
  VexmoorUISystem* ui = uiSystem;
  LoadingPopup* loading = loadingPopup;
  BinaryChoicePopup* choice = binaryChoicePopup;
  using D = VexmoorUIDomainInstaller;
  // The local has the same name as the static, so the initialiser must say D::; an unqualified
  // name would refer to the local itself, which has no value yet. The same pattern is used for the
  // other casts below.
  auto* buildZoneMenu = dynamic_cast<BuildZoneMenu*>(D::buildZoneMenu);
  container.Bind<BuildZoneMenuController>().FromMethod([buildZoneMenu, ui](Injector& in) {
    return std::make_unique<BuildZoneMenuController>(buildZoneMenu, ui, in.TryResolve<IUIZonesService>());
  });
  auto* infoZoneMenu = dynamic_cast<InfoZoneMenu*>(D::infoZoneMenu);
  // ItemsMenuController is bound further down. Resolving it inside the factory makes that
  // harmless; resolving it at this point would look for a binding that doesn't exist yet.
  container.Bind<InfoZoneMenuController>().FromMethod([infoZoneMenu, ui](Injector& in) {
    return std::make_unique<InfoZoneMenuController>(infoZoneMenu, ui, in.TryResolve<IUIZonesService>(),
                                                    in.TryResolve<IUIImprovementsService>(),
                                                    in.TryResolve<ItemsMenuController>());
  });
  // The office menu is bound under its own type and under IOfficeMenuController, the narrow
  // interface VexmoorMainMenu looks up for its case button. If the binding is absent, that button
  // logs a message instead.
  auto* officeMenu = dynamic_cast<OfficeMenu*>(D::officeMenu);
  container.Bind<OfficeMenuController, IOfficeMenuController>().FromMethod([officeMenu, ui](Injector& in) {
    auto office = std::make_unique<OfficeMenuController>(officeMenu, ui, in.TryResolve<IUIZonesService>(),
                                                         in.TryResolve<IUIImprovementsService>(),
                                                         in.TryResolve<IUICasesService>());
    // These two controllers are assigned as fields after construction, not passed to the
    // constructor. They may be null, and they are in place before the controller is handed out.
    office->_infoSceneMenuController = in.TryResolve<InfoSceneMenuController>();
    office->_itemsMenuController = in.TryResolve<ItemsMenuController>();
    return office;
  });
  // The cases module opens this menu through its own IInfoSceneMenuController, so that interface
  // is bound along with the concrete type. The inspectors' controller passed in is bound further
  // down and resolved when the factory runs.
  auto* sceneMenu = dynamic_cast<InfoSceneMenu*>(D::infoSceneMenu);
  container.Bind<InfoSceneMenuController, cases::Secondary::IInfoSceneMenuController>().FromMethod(
      [sceneMenu, ui](Injector& in) {
        return std::make_unique<InfoSceneMenuController>(sceneMenu, ui, in.TryResolve<IUIScenesService>(),
                                                         in.TryResolve<InspectorsMenuController>());
      });
  auto* settingsMenu = dynamic_cast<VexmoorSettingsMenu*>(D::settingsMenu);
  container.Bind<VexmoorSettingsMenuController, ISettingsMenuController>().FromMethod([settingsMenu, ui](Injector& in) {
    // Receives the injector's address, not a resolved service, so the injector has to stay alive
    // for as long as the controller may use that pointer.
    return std::make_unique<VexmoorSettingsMenuController>(settingsMenu, ui, &in);
  });
  // Binds the system clipboard just when nothing else has provided one. A clipboard registered
  // before this installer runs therefore wins, which allows a replacement without touching this
  // code.
  if (!container.TryResolve<engine::IClipboard>()) container.Bind<engine::IClipboard>().To<engine::SystemClipboard>();
  // A missing loading popup still gets a controller, built with a null menu. UIPlayerLevelService
  // resolves this controller to show and hide the popup around its work.
  container.Bind<LoadingPopupController>().FromMethod(
      [ui, loading](Injector&) { return std::make_unique<LoadingPopupController>(loading, ui); });
  container.Bind<BinaryChoicePopupController>().FromMethod(
      [ui, choice](Injector&) { return std::make_unique<BinaryChoicePopupController>(choice, ui); });
  // Unlike the neighbours that cast first, this one passes the base pointer from the static,
  // because the controller takes any VexmoorMenu. It also gets the injector to look up what it
  // needs. The VIP controller below follows the same form.
  container.Bind<IncomeBonusMenuController>().FromMethod([ui](Injector& in) {
    return std::make_unique<IncomeBonusMenuController>(D::incomeBonusMenu, ui, in);
  });
  container.Bind<VipMenuController>().FromMethod([ui](Injector& in) {
    return std::make_unique<VipMenuController>(D::vipMenu, ui, in);
  });
  // IGachaMenuShower is bound beside the concrete type, so code that just wants the gacha menu
  // shown can depend on the smaller interface.
  container.Bind<GachaMenuController, IGachaMenuShower>().FromMethod([ui](Injector& in) {
    return std::make_unique<GachaMenuController>(D::gachaMenu, ui, in.TryResolve<IUIGachasService>());
  });
  auto* busyBuildersPopup = dynamic_cast<BusyBuildersPopup*>(D::busyBuildersPopup);
  container.Bind<BusyBuildersPopupController>().FromMethod([busyBuildersPopup, ui](Injector& in) {
    return std::make_unique<BusyBuildersPopupController>(busyBuildersPopup, ui, in.TryResolve<IUIZonesService>(),
                                                         in.TryResolve<IShopMenuController>());
  });
  // Bound as IShopMenuController too, which is how the main menu and the busy-builders,
  // inspectors, items and welcome-back factories in this method reach the shop without knowing its
  // class.
  container.Bind<ShopMenuController, IShopMenuController>().FromMethod([ui](Injector& in) {
    return std::make_unique<ShopMenuController>(D::shopMenu, ui, in.TryResolve<IUIShopService>());
  });
  auto* levelUpPopup = dynamic_cast<LevelUpPopup*>(D::levelUpPopup);
  // Takes two services: one supplies the popup's model, the other the player level. Both come from
  // the services installer, which runs after this one, so they can't be resolved any earlier than
  // inside the factory.
  container.Bind<LevelUpPopupController>().FromMethod([levelUpPopup, ui](Injector& in) {
    return std::make_unique<LevelUpPopupController>(levelUpPopup, ui, in.TryResolve<ILevelUpPopupModelService>(),
                                                    in.TryResolve<IUIPlayerLevelService>());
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
  // These three popups need the same constructor arguments, a menu, the UI system and the cases
  // service, so they share one helper. The template pair names the controller and the concrete
  // menu the static is cast to; a mismatched pair would compile only if the constructor accepts
  // that menu type.
  BindPopupController<StageCompletionMenuController, StageCompletionMenu>(container, D::stageCompletionMenu, ui);
  BindPopupController<CaseCompletionMenuController, CaseCompletionMenu>(container, D::caseCompletionMenu, ui);
  BindPopupController<NewCasePopupController, NewCasePopup>(container, D::newCasePopup, ui);
  auto* welcomeBackMenu = dynamic_cast<WelcomeBackMenu*>(D::welcomeBackMenu);
  // The away module asks for its welcome menu through its own interface, and this binding lets the
  // UI's controller answer it.
  container.Bind<WelcomeBackMenuController, away::Secondary::IWelcomeBackMenu>().FromMethod(
      [welcomeBackMenu, ui](Injector& in) {
        return std::make_unique<WelcomeBackMenuController>(welcomeBackMenu, ui, in.TryResolve<IUICurrenciesService>(),
                                                           in.TryResolve<IShopMenuController>());
      });
  container.Bind<SaleMenuController>().FromMethod([ui](Injector& in) {
    return std::make_unique<SaleMenuController>(D::saleMenu, ui, in.TryResolve<IUISalesService>());
  });
  // Collects the menu controllers in one object for whoever initialises and disposes them. Running
  // this factory resolves every controller bound above, so their constructors and the services
  // they look up are reached from here.
  container.Bind<MenuControllers>().FromMethod([](Injector& in) {
    auto controllers = std::make_unique<MenuControllers>();
    // These eight are resolved into locals first because they are used twice: in the ordered list
    // and in the named fields below. The remaining controllers appear just in the list and are
    // resolved in place.
    auto* buildZone = in.Resolve<BuildZoneMenuController>();
    auto* infoZone = in.Resolve<InfoZoneMenuController>();
    auto* office = in.Resolve<OfficeMenuController>();
    auto* busyBuilders = in.Resolve<BusyBuildersPopupController>();
    auto* levelUp = in.Resolve<LevelUpPopupController>();
    auto* stage = in.Resolve<StageCompletionMenuController>();
    auto* caseCompletion = in.Resolve<CaseCompletionMenuController>();
    auto* newCase = in.Resolve<NewCasePopupController>();
    // Lists the twenty menu controllers bound in this method. A new controller has to be added
    // here too; binding it alone makes it resolvable but leaves it out of both the initialise and
    // the dispose order.
    const std::vector<VexmoorMenuControllerBase*> order = {
        buildZone,
        infoZone,
        office,
        in.Resolve<InfoSceneMenuController>(),
        in.Resolve<VexmoorSettingsMenuController>(),
        in.Resolve<LoadingPopupController>(),
        in.Resolve<BinaryChoicePopupController>(),
        in.Resolve<IncomeBonusMenuController>(),
        in.Resolve<VipMenuController>(),
        in.Resolve<GachaMenuController>(),
        busyBuilders,
        in.Resolve<ShopMenuController>(),
        levelUp,
        in.Resolve<InspectorsMenuController>(),
        in.Resolve<ItemsMenuController>(),
        stage,
        caseCompletion,
        newCase,
        in.Resolve<WelcomeBackMenuController>(),
        in.Resolve<SaleMenuController>(),
    };
    controllers->initializeOrder = order;
    // Disposal uses the same sequence as initialising, not the reverse. A controller that needs
    // another one while disposing can't count on a later-initialised partner having gone first.
    controllers->disposeOrder = order;
    // Named shortcuts to controllers that are already in the list. They point to the same objects
    // and mustn't be initialised or disposed a second time through these fields.
    controllers->buildZone = buildZone;
    controllers->infoZone = infoZone;
    controllers->office = office;
    controllers->busyBuilders = busyBuilders;
    controllers->levelUp = levelUp;
    controllers->stageCompletion = stage;
    controllers->caseCompletion = caseCompletion;
    controllers->newCase = newCase;
    return controllers;
  });
  // The header is optional. When present it is bound for the builders and economy modules through
  // the interfaces they declare, and also assigned to the UI system right away, during
  // installation, so the system has it without a lookup.
  if (header) {
    container.Bind<VexmoorHeader, builders::Secondary::IVexmoorHeader, economy::Secondary::IHeader>().FromInstance(header);
    ui->_header = header;
  }
  // Skipped when the scene has no colour library, so users of IColorLibrary have to cope with a
  // failed lookup or get it from another installer.
  if (colorLibrary) container.Bind<zones::Secondary::IColorLibrary>().FromInstance(colorLibrary);
  // One listener class serves six interfaces: the UI's own and five that the zones, economy, cases
  // and spins modules declare. Three of those modules use the same interface name, so the
  // namespace tells them apart. Changing a signature in one of them means changing
  // UIEventsListener too.
  container
      .Bind<IUIEventsListener, zones::Secondary::IUIEventsListener, economy::Secondary::IUIEventsListener,
            economy::Secondary::IUIImprovementsEventsListener, cases::Secondary::IUIEventsListener,
            spins::Secondary::IUIEventsListener>()
      .To<UIEventsListener>();
  // Built by a factory because the listener takes the UI system directly. The vips module has an
  // interface of the same name in its own namespace, which the services installer binds to
  // VipsUIEventsPort.
  container.Bind<IUIVipsEventsListener>().FromMethod(
      [ui](Injector&) { return std::make_unique<UIVipsEventsListener>(ui); });
}

// Binds the services and ports the screens ask for, most of them a plain interface-to-class pair.
// Nothing here touches a scene object, so it can run even when the domain installer stopped early.
// The names on the right are the classes to change; screens should keep to the interfaces on the
// left.
void VexmoorUIServicesInstaller::InstallBindings(DiContainer& container) {
  container.Bind<IUIWallet>().To<WalletPort>();
  container.Bind<IUIVipsService>().To<UIVipsServicePort>();
  container.Bind<vips::Secondary::IUIVipsEventsListener>().To<VipsUIEventsPort>();
  container.Bind<IUIPlayerLevelProgress>().To<PlayerLevelProgressPort>();
  container.Bind<IUISaveService>().To<UISaveService>();
  container.Bind<IUICurrenciesService>().To<UICurrenciesService>();
  container.Bind<economy::gems::Secondary::IPremiumCurrencyMenus>().To<PremiumCurrencyMenusPort>();
  container.Bind<IUIResourcesService>().To<UIResourcesService>();
  // Made by a factory, not by To<>, so the loading popup can be attached after construction. The
  // service itself knows two callbacks and nothing of the popup's controller.
  container.Bind<IUIPlayerLevelService>().FromMethod([](Injector& in) {
    auto service = std::make_unique<UIPlayerLevelService>(in);
    // Without a loading controller, for example when the domain installer returned early, both
    // callbacks keep the value the service gave them. With one, they hold its raw pointer, so the
    // controller has to outlive this service. Both are set together, so a shown popup can also be
    // hidden.
    if (auto* loading = in.TryResolve<LoadingPopupController>()) {
      service->showLoading = [loading] { return loading->ShowMenu(); };
      service->hideLoading = [loading] { return loading->HideMenu(); };
    }
    return service;
  });
  container.Bind<IUITutorialsService>().To<UITutorialsService>();
  container.Bind<ILevelUpPopupModelService>().To<LevelUpPopupModelService>();
  container.Bind<IUIZonesService>().To<UIZonesService>();
  // The videos module comes after the UI, so it registers its service by name.
  game::ModuleInstallers::Global().InstallInOrder(container, {"UIVideosService"});
  container.Bind<IUIImprovementsService>().To<UIImprovementsService>();
  container.Bind<IZoneStatWidgetModelService>().To<ZoneStatWidgetModelService>();
  container.Bind<INextLevelImprovementWidgetModelService>().To<NextLevelImprovementWidgetModelService>();
  container.Bind<IUICasesService>().To<UICasesService>();
  container.Bind<IUIScenesService>().To<UIScenesService>();
  container.Bind<IUIScenesFormatService>().To<UIScenesFormatService>();
  container.Bind<IUIInspectorsService>().To<UIInspectorsService>();
  container.Bind<IUIItemsService>().To<UIItemsService>();
  container.Bind<IUISalesService>().To<UISalesService>();
  container.Bind<sales::Secondary::ISaleMenus>().To<SaleMenusPort>();
  container.Bind<IUIShopFormatService>().To<UIShopFormatService>();
  container.Bind<IUIShopService>().To<UIShopService>();
  // Bound to itself: there is no interface for this helper, and the binding just lets the
  // container build it and pass it on.
  container.Bind<ShopRewardWidgetModelUtils>().To<ShopRewardWidgetModelUtils>();
  container.Bind<IUIGachasService>().To<UIGachasService>();
}

void VexmoorUIUseCasesInstaller::InstallBindings(DiContainer& container) {
  // The id is the command's name: the factory is found under NEW_CASE_POPUP, the same word the
  // command uses in its own warning. Renaming it here without changing the scripts that use it
  // would leave them with no command.
  container.BindFactory<txtcommands::TxtCommandBase>().To<TxtCommandOpenNewCasePopup>().WithId("NEW_CASE_POPUP");
}

// Registers an installer by name and binds nothing yet; the binding is made when the installer
// called GameUIService is run. It therefore has to be called before that name is asked for.
void RegisterUIInstallers() {
  struct GameUIServiceInstaller final : engine::IInstaller {
    void InstallBindings(DiContainer& container) override {
      // The return type is spelled out because the body yields a pointer to GameUIService, and the
      // factory must return one to the interface.
      container.Bind<game::IGameUIService>().FromMethod([](Injector& in) -> std::unique_ptr<game::IGameUIService> {
        auto* ui = in.Resolve<VexmoorUISystem>();
        // With no UI system there is nothing to wrap, so the factory returns null instead of a
        // service holding a dangling reference.
        return ui ? std::make_unique<GameUIService>(*ui) : nullptr;
      });
    }
  };
  game::ModuleInstallers::Global().Register("GameUIService", [] { return std::make_unique<GameUIServiceInstaller>(); });
}

// ---- Scene components -----------------------------------------------------------------

namespace {

// Overrides just the flags the data mentions, using the present value as the default for the
// others. With an object holding showGems set to false, showGems changes and the other four flags
// keep what the class gave them. A missing key leaves the whole state as it was.
void ReadHeaderState(const FieldReader& f, std::string_view key, HeaderState& state) {
  if (!f.Has(key)) return;
  const auto& j = f.Fields().at(std::string(key));
  state.showMoney = j.value("showMoney", state.showMoney);
  state.showGems = j.value("showGems", state.showGems);
  state.showBuilders = j.value("showBuilders", state.showBuilders);
  state.showDetectives = j.value("showDetectives", state.showDetectives);
  state.showPrestige = j.value("showPrestige", state.showPrestige);
}

}  // namespace

// Reads the fields shared by VexmoorMenu screens; readers of derived menus call it first and then
// read their own keys. It starts with the core menu fields, so a new menu reader that forgets this
// call loses both levels.
void ReadVexmoorMenu(VexmoorMenu& m, const FieldReader& f) {
  core::ui::ReadMenuFields(m, f);
  // The Has check keeps the member's default when the scene data lacks the key. The same guard
  // recurs in most readers below, and where it is used the reference counts as optional.
  if (f.Has("_menuAnimation")) m._menuAnimation = f.Ref<MenuAnimation>("_menuAnimation");
  if (f.Has("_closeButtonAlt")) m._closeButtonAlt = f.Ref<core::ui::ButtonBase>("_closeButtonAlt");
  f.Read("_showHeader", m._showHeader);
  ReadHeaderState(f, "_headerState", m._headerState);
}

namespace {

// Pairs each scene key with the installer member it fills, so one loop can read the screen menus.
// The loading and binary-choice popups aren't here because their members have types of their own.
// A new menu needs a row here, a member in the module installer, a static in the domain installer
// and the copy between them.
constexpr std::pair<const char*, engine::WeakRef<VexmoorMenu> VexmoorUIModuleInstaller::*> kScreenMenus[] = {
    {"_buildZoneMenu", &VexmoorUIModuleInstaller::_buildZoneMenu},
    {"_infoZoneMenu", &VexmoorUIModuleInstaller::_infoZoneMenu},
    {"_officeMenu", &VexmoorUIModuleInstaller::_officeMenu},
    {"_infoSceneMenu", &VexmoorUIModuleInstaller::_infoSceneMenu},
    {"_incomeBonusMenu", &VexmoorUIModuleInstaller::_incomeBonusMenu},
    {"_vipMenu", &VexmoorUIModuleInstaller::_vipMenu},
    {"_gachaMenu", &VexmoorUIModuleInstaller::_gachaMenu},
    {"_settingsMenu", &VexmoorUIModuleInstaller::_settingsMenu},
    {"_busyBuildersPopup", &VexmoorUIModuleInstaller::_busyBuildersPopup},
    {"_shopMenu", &VexmoorUIModuleInstaller::_shopMenu},
    {"_levelUpPopup", &VexmoorUIModuleInstaller::_levelUpPopup},
    {"_inspectorsMenu", &VexmoorUIModuleInstaller::_inspectorsMenu},
    {"_stageCompletionMenu", &VexmoorUIModuleInstaller::_stageCompletionMenu},
    {"_caseCompletionMenu", &VexmoorUIModuleInstaller::_caseCompletionMenu},
    {"_newCasePopup", &VexmoorUIModuleInstaller::_newCasePopup},
    {"_welcomeBackMenu", &VexmoorUIModuleInstaller::_welcomeBackMenu},
    {"_saleMenu", &VexmoorUIModuleInstaller::_saleMenu},
    {"_itemsMenu", &VexmoorUIModuleInstaller::_itemsMenu},
};

// A template, so the plain resource widget and the one with a button can share it. These two keys
// have no leading underscore, unlike most others in the scene data.
template <class W>
void ReadResourceWidget(W& w, const FieldReader& f) {
  if (f.Has("amountLabel")) w.amountLabel = f.Ref<engine::ui::Text>("amountLabel");
  if (f.Has("resourceIcon")) w.resourceIcon = f.Ref<engine::ui::Image>("resourceIcon");
}

}  // namespace

// Registers a reader for each UI component under the name the scene data uses. A reader's body
// runs when a component of that kind is read, not during this call, so it may refer to components
// registered further down. The string names and keys are part of the scene format: changing one
// here without changing the data leaves the field unset or the component unknown.
void RegisterUIComponents(engine::ComponentRegistry& registry, const engine::Resources& resources) {
  RegisterSaveProblemComponents(registry);
  RegisterPlayerNoticeComponents(registry);
  // Reads the containers and the main menu the system works with. The main menu is held as the
  // core Menu type, so the system doesn't depend on VexmoorMainMenu.
  registry.Register<VexmoorUISystem>("VexmoorUISystem", [](VexmoorUISystem& s, const FieldReader& f) {
    f.Read("_menusInitialSortOrder", s._menusInitialSortOrder);
    if (f.Has("_uiContainer")) s._uiContainer = f.Ref<engine::ui::RectTransform>("_uiContainer");
    if (f.Has("_menusContainer")) s._menusContainer = f.Ref<engine::ui::RectTransform>("_menusContainer");
    if (f.Has("_topBarRect")) s._topBarRect = f.Ref<engine::ui::RectTransform>("_topBarRect");
    if (f.Has("_mainMenu")) s._mainMenu = f.Ref<core::ui::Menu>("_mainMenu");
  });
  // Fills the references InstallBindings later publishes. An absent key leaves the member empty,
  // its Get() gives null, and the matching binding is skipped or made with a null menu. Since
  // _uiSystem is optional here too, its absence shows up later, as the error logged by the domain
  // installer.
  registry.Register<VexmoorUIModuleInstaller>("VexmoorUIModuleInstaller",
                                              [](VexmoorUIModuleInstaller& i, const FieldReader& f) {
                                                if (f.Has("_uiSystem")) i._uiSystem = f.Ref<VexmoorUISystem>("_uiSystem");
                                                if (f.Has("_uiCanvasScaler"))
                                                  i._uiCanvasScaler = f.Ref<engine::ui::CanvasScaler>("_uiCanvasScaler");
                                                if (f.Has("_loadingPopup")) i._loadingPopup = f.Ref<LoadingPopup>("_loadingPopup");
                                                if (f.Has("_binaryChoicePopup"))
                                                  i._binaryChoicePopup = f.Ref<BinaryChoicePopup>("_binaryChoicePopup");
                                                if (f.Has("_header")) i._header = f.Ref<VexmoorHeader>("_header");
                                                if (f.Has("_colorLibrary")) i._colorLibrary = f.Ref<ColorLibrary>("_colorLibrary");
                                                if (f.Has("_screenPointer")) i._screenPointer = f.Ref<ScreenPointer>("_screenPointer");
                                                if (f.Has("_worldPointer")) i._worldPointer = f.Ref<WorldPointer>("_worldPointer");
                                                // Writes through the member pointer from the table.
                                                // If the data has no _saleMenu, that member stays
                                                // empty, the static saleMenu becomes null, and
                                                // SaleMenuController is still created, but without a
                                                // menu.
                                                for (auto [key, field] : kScreenMenus)
                                                  if (f.Has(key)) i.*field = f.Ref<VexmoorMenu>(key);
                                              });
  // The five button keys match the references VexmoorMainMenu::Buttons() gathers. A button left
  // out of the data is skipped there when the menu initialises and subscribes.
  registry.Register<VexmoorMainMenu>("VexmoorMainMenu", [](VexmoorMainMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_shopButton")) m._shopButton = f.Ref<core::ui::ButtonBase>("_shopButton");
    if (f.Has("_caseButton")) m._caseButton = f.Ref<core::ui::ProgressButton>("_caseButton");
    if (f.Has("_settingsButton")) m._settingsButton = f.Ref<core::ui::ButtonBase>("_settingsButton");
    if (f.Has("_androidPlayButton")) m._androidPlayButton = f.Ref<core::ui::ButtonBase>("_androidPlayButton");
    if (f.Has("_noAdsButton")) m._noAdsButton = f.Ref<core::ui::ButtonBase>("_noAdsButton");
    // Read as a list and without a Has check, unlike the single references around it: the scene
    // can place several VIP widgets on the menu.
    m._vipWidgetRefs = f.Refs<MainMenuVipWidget>("_vipWidgets");
    if (f.Has("_incomeMultiplierButton"))
      m._incomeMultiplierButton = f.Ref<VideoProfitBonusWidget>("_incomeMultiplierButton");
    if (f.Has("_saleWidgetsDisplayer"))
      m._saleWidgetsDisplayer = f.Ref<MainMenuSaleWidgetsDisplayer>("_saleWidgetsDisplayer");
  });
  // The widget has an active and an inactive look, each with its own group and multiplier label;
  // the countdown is a label of its own. The unlocked panel is read with Object because a whole
  // scene object is wanted, not a component on it.
  registry.Register<VideoProfitBonusWidget>("VideoProfitBonusWidget", [](VideoProfitBonusWidget& w, const FieldReader& f) {
    if (f.Has("_videoButton")) w._videoButton = f.Ref<VexmoorButton>("_videoButton");
    if (f.Has("_managerUnlockedPanel")) w._managerUnlockedPanel = f.Object("_managerUnlockedPanel");
    if (f.Has("_activeGroup")) w._activeGroup = f.Ref<engine::ui::CanvasGroup>("_activeGroup");
    if (f.Has("_inactiveGroup")) w._inactiveGroup = f.Ref<engine::ui::CanvasGroup>("_inactiveGroup");
    if (f.Has("_activeMultiplierLabel")) w._activeMultiplierLabel = f.Ref<engine::ui::Text>("_activeMultiplierLabel");
    if (f.Has("_countdownLabel")) w._countdownLabel = f.Ref<engine::ui::Text>("_countdownLabel");
    if (f.Has("_inactiveMultiplierLabel"))
      w._inactiveMultiplierLabel = f.Ref<engine::ui::Text>("_inactiveMultiplierLabel");
  });
  registry.Register<MainMenuSaleWidget>("MainMenuSaleWidget", [](MainMenuSaleWidget& w, const FieldReader& f) {
    if (f.Has("_button")) w._button = f.Ref<core::ui::ButtonBase>("_button");
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
    if (f.Has("_remainingTime")) w._remainingTime = f.Ref<engine::ui::Text>("_remainingTime");
  });
  // Prefab, initial size and parent are the settings a widget displayer needs. The same three keys
  // are read again for ImprovementWidgetDisplayer and in the pooled helper below, so renaming one
  // means changing three places.
  registry.Register<MainMenuSaleWidgetsDisplayer>("MainMenuSaleWidgetsDisplayer",
                                                  [](MainMenuSaleWidgetsDisplayer& d, const FieldReader& f) {
    f.Read("_widgetPrefab", d._widgetPrefab);
    f.Read("_initialSize", d._initialSize);
    if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
  });
  // The scene stores the VIP kind as text, which ParseVip turns into the member's type. Without
  // the key the widget keeps its default kind. VipBonusWidget reads the same key in the same way.
  registry.Register<MainMenuVipWidget>("MainMenuVipWidget", [](MainMenuVipWidget& w, const FieldReader& f) {
    if (f.Has("_vexmoorButton")) w._vexmoorButton = f.Ref<VexmoorButton>("_vexmoorButton");
    if (f.Has("_vipType")) ParseVip(f.Get<std::string>("_vipType"), w._vipType);
  });
  registry.Register<VipBonusWidget>("VipBonusWidget", [](VipBonusWidget& w, const FieldReader& f) {
    if (f.Has("_vipType")) ParseVip(f.Get<std::string>("_vipType"), w._vipType);
    if (f.Has("_timeLeftLabel")) w._timeLeftLabel = f.Ref<engine::ui::Text>("_timeLeftLabel");
    if (f.Has("_fillSlider")) w._fillSlider = f.Ref<engine::ui::Slider>("_fillSlider");
  });
  // Has no fields beyond the common menu ones, but still needs its own registration, since the
  // module installer refers to it by this type.
  registry.Register<LoadingPopup>("LoadingPopup", [](LoadingPopup& m, const FieldReader& f) { ReadVexmoorMenu(m, f); });
  // These calls register the components of screens that keep their readers beside their own code.
  // Leaving one out makes the scene names it covers unknown to the registry.
  RegisterLevelUpPopupComponents(registry);
  RegisterSettingsComponents(registry);
  RegisterCasePopupsComponents(registry);
  RegisterCaseWidgetsComponents(registry);
  RegisterInfoSceneMenuComponents(registry);
  RegisterOfficeMenuComponents(registry);
  RegisterInspectorsItemsComponents(registry);
  RegisterGachaMenuComponents(registry);
  RegisterShopMenuComponents(registry);
  RegisterWelcomeBackMenuComponents(registry);
  // The texts of both buttons are separate label references, so the popup can reword its choices
  // without going through the buttons.
  registry.Register<BinaryChoicePopup>("BinaryChoicePopup", [](BinaryChoicePopup& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_titleLabel")) m._titleLabel = f.Ref<engine::ui::Text>("_titleLabel");
    if (f.Has("_messageLabel")) m._messageLabel = f.Ref<engine::ui::Text>("_messageLabel");
    if (f.Has("_rejectButtonLabel")) m._rejectButtonLabel = f.Ref<engine::ui::Text>("_rejectButtonLabel");
    if (f.Has("_confirmButtonLabel")) m._confirmButtonLabel = f.Ref<engine::ui::Text>("_confirmButtonLabel");
    if (f.Has("_rejectButton")) m._rejectButton = f.Ref<core::ui::ButtonBase>("_rejectButton");
    if (f.Has("_confirmButton")) m._confirmButton = f.Ref<core::ui::ButtonBase>("_confirmButton");
  });
  // The initial state is read by the same helper as a menu's _headerState, so both understand the
  // same five flags and keep unmentioned ones. Gems and builders use the widget with a button,
  // money and detectives the plain one; a reference must match the type the scene component was
  // registered with.
  registry.Register<VexmoorHeader>("VexmoorHeader", [](VexmoorHeader& h, const FieldReader& f) {
    if (f.Has("_canvas")) h._canvas = f.Ref<engine::ui::Canvas>("_canvas");
    if (f.Has("_playerlevel")) h._playerlevel = f.Ref<UserLevelWidget>("_playerlevel");
    ReadHeaderState(f, "_initialState", h._initialState);
    if (f.Has("_moneyWidget")) h._moneyWidget = f.Ref<ResourceWidget>("_moneyWidget");
    if (f.Has("_detectivesWidget")) h._detectivesWidget = f.Ref<ResourceWidget>("_detectivesWidget");
    if (f.Has("_gemsWidget")) h._gemsWidget = f.Ref<ResourceButtonWidget>("_gemsWidget");
    if (f.Has("_buildersWidget")) h._buildersWidget = f.Ref<ResourceButtonWidget>("_buildersWidget");
  });
  registry.Register<ResourceWidget>("ResourceWidget",
                                    [](ResourceWidget& w, const FieldReader& f) { ReadResourceWidget(w, f); });
  // Adds the button to the fields both widgets share. Keeping the common part in
  // ReadResourceWidget means a new shared field reaches both.
  registry.Register<ResourceButtonWidget>("ResourceButtonWidget", [](ResourceButtonWidget& w, const FieldReader& f) {
    ReadResourceWidget(w, f);
    if (f.Has("_buttonBase")) w._buttonBase = f.Ref<core::ui::ButtonBase>("_buttonBase");
  });
  registry.Register<UserLevelWidget>("UserLevelWidget", [](UserLevelWidget& w, const FieldReader& f) {
    if (f.Has("_levelLabel")) w._levelLabel = f.Ref<engine::ui::Text>("_levelLabel");
    if (f.Has("_bar")) w._bar = f.Ref<engine::ui::Image>("_bar");
  });
  // Passes the resources on; it is the one registration here that needs them.
  RegisterGameKitComponents(registry, resources);
  // The real price and the discounted price have separate labels, so the menu can show both side
  // by side along with the percentage between them.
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
  // The zone-info screen.
  auto labels = [](ImprovementLabels& l, const FieldReader& f) {
    // These labels are common to the in-progress, done and locked improvement states, so one
    // lambda reads them. The readers capture it by value, because they are kept by the registry
    // after this function's locals are gone.
    if (f.Has("_improvementNameLabel")) l._improvementNameLabel = f.Ref<engine::ui::Text>("_improvementNameLabel");
    if (f.Has("_improvementDescriptionLabel"))
      l._improvementDescriptionLabel = f.Ref<engine::ui::Text>("_improvementDescriptionLabel");
    if (f.Has("_improvementIcon")) l._improvementIcon = f.Ref<engine::ui::Image>("_improvementIcon");
  };
  registry.Register<ImprovementStatWidget>("ImprovementStatWidget", [](ImprovementStatWidget& w, const FieldReader& f) {
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
    if (f.Has("_valueLabel")) w._valueLabel = f.Ref<engine::ui::Text>("_valueLabel");
    if (f.Has("_panel")) w._panel = f.Ref<engine::ui::Image>("_panel");
  });
  // Holds two widgets of one type, for the present stat and the next one. The images to colour
  // come as a list, so the scene decides how many parts take the improvement's colour.
  registry.Register<ImprovementInProgressState>("ImprovementInProgressState",
                                                [labels](ImprovementInProgressState& w, const FieldReader& f) {
    labels(w.labels, f);
    if (f.Has("_levelImprovementButton"))
      w._levelImprovementButton = f.Ref<RepeatableBuyButton>("_levelImprovementButton");
    if (f.Has("_levelsLabel")) w._levelsLabel = f.Ref<engine::ui::Text>("_levelsLabel");
    w._imagesToColor = f.Refs<engine::ui::Image>("_imagesToColor");
    if (f.Has("_levelSlider")) w._levelSlider = f.Ref<engine::ui::Slider>("_levelSlider");
    if (f.Has("_progressFillImage")) w._progressFillImage = f.Ref<engine::ui::Image>("_progressFillImage");
    if (f.Has("_currentStatWidget")) w._currentStatWidget = f.Ref<ImprovementStatWidget>("_currentStatWidget");
    if (f.Has("_nextStatWidget")) w._nextStatWidget = f.Ref<ImprovementStatWidget>("_nextStatWidget");
  });
  registry.Register<ImprovementDoneState>("ImprovementDoneState", [labels](ImprovementDoneState& w, const FieldReader& f) {
    labels(w.labels, f);
    w._imagesToColor = f.Refs<engine::ui::Image>("_imagesToColor");
  });
  registry.Register<ImprovementLockedState>("ImprovementLockedState",
                                            [labels](ImprovementLockedState& w, const FieldReader& f) {
    labels(w.labels, f);
    if (f.Has("_iconPanel")) w._iconPanel = f.Ref<engine::ui::Image>("_iconPanel");
    if (f.Has("_availabilityLabel")) w._availabilityLabel = f.Ref<engine::ui::Text>("_availabilityLabel");
  });
  // The completed and maxed states are both ImprovementDoneState components and differ just by the
  // key that refers to them. Swapping the two references in the data would therefore go unnoticed
  // by the type.
  registry.Register<ImprovementWidget>("ImprovementWidget", [](ImprovementWidget& w, const FieldReader& f) {
    if (f.Has("_inProgressState")) w._inProgressState = f.Ref<ImprovementInProgressState>("_inProgressState");
    if (f.Has("_completedState")) w._completedState = f.Ref<ImprovementDoneState>("_completedState");
    if (f.Has("_maxedState")) w._maxedState = f.Ref<ImprovementDoneState>("_maxedState");
    if (f.Has("_lockedState")) w._lockedState = f.Ref<ImprovementLockedState>("_lockedState");
  });
  registry.Register<ImprovementWidgetDisplayer>("ImprovementWidgetDisplayer",
                                                [](ImprovementWidgetDisplayer& d, const FieldReader& f) {
    f.Read("_widgetPrefab", d._widgetPrefab);
    f.Read("_initialSize", d._initialSize);
    if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
  });
  // Reads what the in-progress and maxed tier states have in common, through their base type. The
  // maxed state needs nothing more; the in-progress one adds its rank label and progress image.
  auto tierBar = [](ImprovementTierBarState& w, const FieldReader& f) {
    if (f.Has("_progressBar")) w._progressBar = f.Ref<engine::ui::Slider>("_progressBar");
    if (f.Has("_prizesDisplayer")) w._prizesDisplayer = f.Ref<ImprovementTierPrizeWidgetsDisplayer>("_prizesDisplayer");
  };
  registry.Register<ImprovementTierInProgressState>("ImprovementTierInProgressState",
                                                    [tierBar](ImprovementTierInProgressState& w, const FieldReader& f) {
    tierBar(w, f);
    if (f.Has("_rankLabel")) w._rankLabel = f.Ref<engine::ui::Text>("_rankLabel");
    if (f.Has("_progressImage")) w._progressImage = f.Ref<engine::ui::Image>("_progressImage");
  });
  registry.Register<ImprovementTierMaxedState>("ImprovementTierMaxedState",
                                               [tierBar](ImprovementTierMaxedState& w, const FieldReader& f) {
    tierBar(w, f);
  });
  registry.Register<CurrencyWidget>("CurrencyWidget", [](CurrencyWidget& w, const FieldReader& f) {
    if (f.Has("_currencyIcon")) w._currencyIcon = f.Ref<engine::ui::Image>("_currencyIcon");
    if (f.Has("_currencyLabel")) w._currencyLabel = f.Ref<engine::ui::Text>("_currencyLabel");
  });
  // There is nothing to read, yet the registration is needed: ImprovementTierPrizeWidget refers to
  // this component by type, and the scene has to be able to create it by name.
  registry.Register<ImprovementTierPrizeClaimedState>("ImprovementTierPrizeClaimedState",
                                                      [](ImprovementTierPrizeClaimedState&, const FieldReader&) {});
  registry.Register<ImprovementTierPrizeNotClaimedState>(
      "ImprovementTierPrizeNotClaimedState", [](ImprovementTierPrizeNotClaimedState& w, const FieldReader& f) {
        if (f.Has("_currencyWidget")) w._currencyWidget = f.Ref<CurrencyWidget>("_currencyWidget");
      });
  // The prize widget chooses between a claimed and a not-claimed state, and just the latter
  // carries a currency widget to show what can be earned.
  registry.Register<ImprovementTierPrizeWidget>("ImprovementTierPrizeWidget",
                                                [](ImprovementTierPrizeWidget& w, const FieldReader& f) {
    if (f.Has("_progressNeededSlider")) w._progressNeededSlider = f.Ref<engine::ui::Slider>("_progressNeededSlider");
    if (f.Has("_claimedState")) w._claimedState = f.Ref<ImprovementTierPrizeClaimedState>("_claimedState");
    if (f.Has("_notClaimedState")) w._notClaimedState = f.Ref<ImprovementTierPrizeNotClaimedState>("_notClaimedState");
  });
  // Generic over the displayer type, since the three displayers that use it are separate classes
  // with the same member names. A displayer passed here must have _widgetPrefab, _initialSize and
  // _widgetParent, or the registration won't compile.
  auto pooled = [](auto& d, const FieldReader& f) {
    f.Read("_widgetPrefab", d._widgetPrefab);
    f.Read("_initialSize", d._initialSize);
    if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
  };
  registry.Register<ImprovementTierPrizeWidgetsDisplayer>(
      "ImprovementTierPrizeWidgetsDisplayer",
      [pooled](ImprovementTierPrizeWidgetsDisplayer& d, const FieldReader& f) { pooled(d, f); });
  registry.Register<NextLevelImprovementWidget>("NextLevelImprovementWidget",
                                                [](NextLevelImprovementWidget& w, const FieldReader& f) {
    if (f.Has("_improvementNameLabel")) w._improvementNameLabel = f.Ref<engine::ui::Text>("_improvementNameLabel");
    if (f.Has("_improvementValueLabel")) w._improvementValueLabel = f.Ref<engine::ui::Text>("_improvementValueLabel");
    if (f.Has("_backgroundImage")) w._backgroundImage = f.Ref<engine::ui::Image>("_backgroundImage");
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
  });
  registry.Register<NextLevelImprovementWidgetsDisplayer>(
      "NextLevelImprovementWidgetsDisplayer",
      [pooled](NextLevelImprovementWidgetsDisplayer& d, const FieldReader& f) { pooled(d, f); });
  registry.Register<ZoneStatWidget>("ZoneStatWidget", [](ZoneStatWidget& w, const FieldReader& f) {
    if (f.Has("_tabImage")) w._tabImage = f.Ref<engine::ui::Image>("_tabImage");
    if (f.Has("_valueLabel")) w._valueLabel = f.Ref<engine::ui::Text>("_valueLabel");
    if (f.Has("_statTextLabel")) w._statTextLabel = f.Ref<engine::ui::Text>("_statTextLabel");
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
  });
  // The stat widgets are placed in the scene and listed in order, unlike the displayers above,
  // which are given a prefab.
  registry.Register<ZoneStatsContainerWidget>("ZoneStatsContainerWidget",
                                              [](ZoneStatsContainerWidget& w, const FieldReader& f) {
    w._statWidgets = f.Refs<ZoneStatWidget>("_statWidgets");
  });
  // The two colours tell an assigned item from an unassigned one. ReadColorField is handed the
  // member itself, so the colour is written in place.
  registry.Register<ZoneItemWidget>("ZoneItemWidget", [](ZoneItemWidget& w, const FieldReader& f) {
    if (f.Has("_icon")) w._icon = f.Ref<engine::ui::Image>("_icon");
    core::ui::ReadColorField(f, "_assignedColor", w._assignedColor);
    core::ui::ReadColorField(f, "_unassignedColor", w._unassignedColor);
  });
  registry.Register<ZoneItemWidgetDisplayer>("ZoneItemWidgetDisplayer",
                                             [pooled](ZoneItemWidgetDisplayer& d, const FieldReader& f) { pooled(d, f); });
  // Shared by the two chief states through their base. Both show the zone's items and the button
  // to them, whether or not a chief is assigned.
  auto chief = [](ChiefStateBase& w, const FieldReader& f) {
    if (f.Has("_itemsInfoButton")) w._itemsInfoButton = f.Ref<VexmoorButton>("_itemsInfoButton");
    if (f.Has("_zoneItemWidgetDisplayer"))
      w._zoneItemWidgetDisplayer = f.Ref<ZoneItemWidgetDisplayer>("_zoneItemWidgetDisplayer");
  };
  registry.Register<ChiefUnassignedState>("ChiefUnassignedState",
                                          [chief](ChiefUnassignedState& w, const FieldReader& f) { chief(w, f); });
  // Adds the chief's portrait, name, level and income to the shared part; the unassigned state has
  // no use for them.
  registry.Register<ChiefAssignedState>("ChiefAssignedState", [chief](ChiefAssignedState& w, const FieldReader& f) {
    chief(w, f);
    if (f.Has("_chiefPortrait")) w._chiefPortrait = f.Ref<engine::ui::Image>("_chiefPortrait");
    if (f.Has("_chiefNameLabel")) w._chiefNameLabel = f.Ref<engine::ui::Text>("_chiefNameLabel");
    if (f.Has("_chiefLevelLabel")) w._chiefLevelLabel = f.Ref<engine::ui::Text>("_chiefLevelLabel");
    if (f.Has("_income")) w._income = f.Ref<CurrencyWidget>("_income");
  });
  registry.Register<ZoneItemsInfoWidget>("ZoneItemsInfoWidget", [](ZoneItemsInfoWidget& w, const FieldReader& f) {
    if (f.Has("_chiefUnassignedState")) w._chiefUnassignedState = f.Ref<ChiefUnassignedState>("_chiefUnassignedState");
    if (f.Has("_chiefAssignedState")) w._chiefAssignedState = f.Ref<ChiefAssignedState>("_chiefAssignedState");
  });
  // Both ranks are shown at once here, the present one and the one being reached, so there are two
  // labels where the in-progress state has one.
  registry.Register<ImprovementTierUpgradingState>("ImprovementTierUpgradingState",
                                                   [](ImprovementTierUpgradingState& w, const FieldReader& f) {
    if (f.Has("_currentRankLabel")) w._currentRankLabel = f.Ref<engine::ui::Text>("_currentRankLabel");
    if (f.Has("_nextRankLabel")) w._nextRankLabel = f.Ref<engine::ui::Text>("_nextRankLabel");
    if (f.Has("_nextRankSlider")) w._nextRankSlider = f.Ref<engine::ui::Slider>("_nextRankSlider");
  });
  // One widget per tier, switching between three states. The in-progress and maxed states go
  // through the tierBar helper; the upgrading state has its own reader.
  registry.Register<ImprovementTierWidget>("ImprovementTierWidget", [](ImprovementTierWidget& w, const FieldReader& f) {
    if (f.Has("_inProgressState")) w._inProgressState = f.Ref<ImprovementTierInProgressState>("_inProgressState");
    if (f.Has("_maxRankState")) w._maxRankState = f.Ref<ImprovementTierMaxedState>("_maxRankState");
    if (f.Has("_upgradingState")) w._upgradingState = f.Ref<ImprovementTierUpgradingState>("_upgradingState");
  });
  // Offers two ways to shorten a build: a buy button that accelerates it and the reducer widget
  // that works through videos. ZoneBuildingState further down has the same pair, under the key
  // _progressTimeReducerWidget instead of _timeReducerWidget.
  registry.Register<BuildInProgressWidget>("BuildInProgressWidget", [](BuildInProgressWidget& w, const FieldReader& f) {
    if (f.Has("_accelerateButton")) w._accelerateButton = f.Ref<BuyButton>("_accelerateButton");
    if (f.Has("_timeReducerWidget")) w._timeReducerWidget = f.Ref<ProgressTimeReducerWidget>("_timeReducerWidget");
  });
  // Holds the three situations of a zone to build: it can be built, something is still required,
  // or building is under way. The components referred to are registered just before and further
  // down; order makes no difference to the readers.
  registry.Register<BuildZoneWidget>("BuildZoneWidget", [](BuildZoneWidget& w, const FieldReader& f) {
    if (f.Has("_buildAvailable")) w._buildAvailable = f.Ref<BuildAvailableWidget>("_buildAvailable");
    if (f.Has("_buildWithRequirements"))
      w._buildWithRequirements = f.Ref<BuildWithRequirementsWidget>("_buildWithRequirements");
    if (f.Has("_buildInProgress")) w._buildInProgress = f.Ref<BuildInProgressWidget>("_buildInProgress");
  });
  registry.Register<DefaultState>("DefaultState", [](DefaultState& w, const FieldReader& f) {
    if (f.Has("_buildTimeLabel")) w._buildTimeLabel = f.Ref<engine::ui::Text>("_buildTimeLabel");
  });
  registry.Register<BuildingState>("BuildingState", [](BuildingState& w, const FieldReader& f) {
    if (f.Has("_remainingTimeLabel")) w._remainingTimeLabel = f.Ref<engine::ui::Text>("_remainingTimeLabel");
    if (f.Has("_progressBar")) w._progressBar = f.Ref<engine::ui::Slider>("_progressBar");
  });
  // _defaultState and _buildingState refer to the two components registered just above, which hold
  // the build time before the start and the remaining time with a bar afterwards.
  registry.Register<ZoneInfoWidget>("ZoneInfoWidget", [](ZoneInfoWidget& w, const FieldReader& f) {
    if (f.Has("_zoneNameLabel")) w._zoneNameLabel = f.Ref<engine::ui::Text>("_zoneNameLabel");
    if (f.Has("_descriptionNameLabel")) w._descriptionNameLabel = f.Ref<engine::ui::Text>("_descriptionNameLabel");
    if (f.Has("_zoneImage")) w._zoneImage = f.Ref<engine::ui::Image>("_zoneImage");
    if (f.Has("_headerbackgroundImage")) w._headerbackgroundImage = f.Ref<engine::ui::Image>("_headerbackgroundImage");
    if (f.Has("_defaultState")) w._defaultState = f.Ref<DefaultState>("_defaultState");
    if (f.Has("_buildingState")) w._buildingState = f.Ref<BuildingState>("_buildingState");
  });
  // Combines the description of the zone with the build controls. This is the type the domain
  // installer casts buildZoneMenu to, so a scene object registered under another name would reach
  // the controller as null.
  registry.Register<BuildZoneMenu>("BuildZoneMenu", [](BuildZoneMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_zoneInfoWidget")) m._zoneInfoWidget = f.Ref<ZoneInfoWidget>("_zoneInfoWidget");
    if (f.Has("_buildZoneWidget")) m._buildZoneWidget = f.Ref<BuildZoneWidget>("_buildZoneWidget");
  });
  registry.Register<BusyBuildersPopup>("BusyBuildersPopup", [](BusyBuildersPopup& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_progressBar")) m._progressBar = f.Ref<engine::ui::Slider>("_progressBar");
    if (f.Has("_nameLabel")) m._nameLabel = f.Ref<engine::ui::Text>("_nameLabel");
    if (f.Has("_remainingTimeLabel")) m._remainingTimeLabel = f.Ref<engine::ui::Text>("_remainingTimeLabel");
    if (f.Has("_shopButton")) m._shopButton = f.Ref<VexmoorButton>("_shopButton");
    if (f.Has("_finishButton")) m._finishButton = f.Ref<BuyButton>("_finishButton");
  });
  registry.Register<BuildAvailableWidget>("BuildAvailableWidget", [](BuildAvailableWidget& w, const FieldReader& f) {
    if (f.Has("_buildZoneButton")) w._buildZoneButton = f.Ref<BuyButton>("_buildZoneButton");
  });
  registry.Register<BuildWithRequirementsWidget>("BuildWithRequirementsWidget",
                                                 [](BuildWithRequirementsWidget& w, const FieldReader& f) {
    if (f.Has("_levelRequiredLabel")) w._levelRequiredLabel = f.Ref<engine::ui::Text>("_levelRequiredLabel");
  });
  // Reuses the available and with-requirements widgets of BuildZoneWidget for raising a zone's
  // level. A change to either widget's fields shows in both places.
  registry.Register<LevelUpZoneWidget>("LevelUpZoneWidget", [](LevelUpZoneWidget& w, const FieldReader& f) {
    if (f.Has("_buildTimeLabel")) w._buildTimeLabel = f.Ref<engine::ui::Text>("_buildTimeLabel");
    if (f.Has("_buildAvailable")) w._buildAvailable = f.Ref<BuildAvailableWidget>("_buildAvailable");
    if (f.Has("_buildWithRequirements"))
      w._buildWithRequirements = f.Ref<BuildWithRequirementsWidget>("_buildWithRequirements");
  });
  registry.Register<ZoneBuildingState>("ZoneBuildingState", [](ZoneBuildingState& w, const FieldReader& f) {
    if (f.Has("_timeLeftLabel")) w._timeLeftLabel = f.Ref<engine::ui::Text>("_timeLeftLabel");
    if (f.Has("_accelerateButton")) w._accelerateButton = f.Ref<BuyButton>("_accelerateButton");
    if (f.Has("_progressTimeReducerWidget"))
      w._progressTimeReducerWidget = f.Ref<ProgressTimeReducerWidget>("_progressTimeReducerWidget");
  });
  // Read without Has checks, so a missing key goes to Ref itself instead of being skipped. These
  // labels are expected to be in the scene data, as are the fields of the next three readers.
  registry.Register<CooldownState>("CooldownState", [](CooldownState& w, const FieldReader& f) {
    w._cooldownTimeLeftLabel = f.Ref<engine::ui::Text>("_cooldownTimeLeftLabel");
    w._watchedVideosLabel = f.Ref<engine::ui::Text>("_watchedVideosLabel");
  });
  registry.Register<ReachedMaximumState>("ReachedMaximumState", [](ReachedMaximumState& w, const FieldReader& f) {
    w._watchedVideosLabel = f.Ref<engine::ui::Text>("_watchedVideosLabel");
  });
  // The label fields are lists because VideoState writes the same text into every label given; a
  // scene can show the reduction in more than one spot. The video button drives ticking and the
  // watched callback.
  registry.Register<VideoState>("VideoState", [](VideoState& w, const FieldReader& f) {
    w._reduceTimeLabels = f.Refs<engine::ui::Text>("_reduceTimeLabels");
    w._watchedVideosLabels = f.Refs<engine::ui::Text>("_watchedVideosLabels");
    w._videoButton = f.Ref<VideoButton>("_videoButton");
  });
  // The three states ProgressTimeReducerWidget picks from. It passes them its model and tests each
  // reference before use, so an empty one means nothing is shown in that situation.
  registry.Register<ProgressTimeReducerWidget>("ProgressTimeReducerWidget",
                                               [](ProgressTimeReducerWidget& w, const FieldReader& f) {
    w._cooldownState = f.Ref<CooldownState>("_cooldownState");
    w._reachedMaximumState = f.Ref<ReachedMaximumState>("_reachedMaximumState");
    w._videoState = f.Ref<VideoState>("_videoState");
  });
  registry.Register<UpgradeImprovementsState>("UpgradeImprovementsState",
                                              [](UpgradeImprovementsState& w, const FieldReader& f) {
    if (f.Has("_improvementWidgetDisplayer"))
      w._improvementWidgetDisplayer = f.Ref<ImprovementWidgetDisplayer>("_improvementWidgetDisplayer");
  });
  // Once the improvements are at their maximum, the zone itself can be raised: this state has the
  // level-up controls and a displayer for what the next level brings. The key is _buildZoneWidget,
  // but the component behind it is a LevelUpZoneWidget, not a BuildZoneWidget.
  registry.Register<ImprovementsMaxedState>("ImprovementsMaxedState", [](ImprovementsMaxedState& w, const FieldReader& f) {
    if (f.Has("_buildZoneWidget")) w._buildZoneWidget = f.Ref<LevelUpZoneWidget>("_buildZoneWidget");
    if (f.Has("_nextLevelImprovementWidgetsDisplayer"))
      w._nextLevelImprovementWidgetsDisplayer =
          f.Ref<NextLevelImprovementWidgetsDisplayer>("_nextLevelImprovementWidgetsDisplayer");
  });
  // Covers a zone's three phases: improving, ready to level up, and building. Each phase is a
  // component with its own reader above.
  registry.Register<UpgradeZoneWidget>("UpgradeZoneWidget", [](UpgradeZoneWidget& w, const FieldReader& f) {
    if (f.Has("_improvementsMaxedState")) w._improvementsMaxedState = f.Ref<ImprovementsMaxedState>("_improvementsMaxedState");
    if (f.Has("_upgradeImprovementsState"))
      w._upgradeImprovementsState = f.Ref<UpgradeImprovementsState>("_upgradeImprovementsState");
    if (f.Has("_zoneBuildingState")) w._zoneBuildingState = f.Ref<ZoneBuildingState>("_zoneBuildingState");
  });
  registry.Register<OfferWidget>("OfferWidget", [](OfferWidget& w, const FieldReader& f) {
    // The key is spelled _offertButton, and the scene data has to use exactly that spelling.
    // VipOfferWidget below reads the same key.
    w._offertButton = f.Ref<core::ui::ButtonBase>("_offertButton");
  });
  registry.Register<MultiplierVideoWidget>("MultiplierVideoWidget", [](MultiplierVideoWidget& w, const FieldReader& f) {
    w._videoButton = f.Ref<VideoButton>("_videoButton");
    w._descriptionLabel = f.Ref<engine::ui::Text>("_descriptionLabel");
    w._timeRemainingLabel = f.Ref<engine::ui::Text>("_timeRemainingLabel");
    w._bonusPerVideoLabel = f.Ref<engine::ui::Text>("_bonusPerVideoLabel");
    w._progressBar = f.Ref<engine::ui::Slider>("_progressBar");
  });
  // The two parts are an offer and the video multiplier. The model they present comes from
  // IncomeBonusMenuController, which stores it before opening the menu.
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
  // The two states are whole scene objects, not components, so they can be switched on and off as
  // a block. The background has a colour for each, which is why the image is read as well.
  registry.Register<VipOfferWidget>("VipOfferWidget", [](VipOfferWidget& w, const FieldReader& f) {
    w._background = f.Ref<engine::ui::Image>("_background");
    w._offertButton = f.Ref<core::ui::ButtonBase>("_offertButton");
    w._notObtainedState = f.Object("_notObtainedState");
    w._obtainedState = f.Object("_obtainedState");
    core::ui::ReadColorField(f, "_obtainedBackgroundColor", w._obtainedBackgroundColor);
    core::ui::ReadColorField(f, "_notObtainedBackgroundColor", w._notObtainedBackgroundColor);
  });
  registry.Register<VipMenu>("VipMenu", [](VipMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    m._vipOfferWidget = f.Ref<VipOfferWidget>("_vipOfferWidget");
    m._extraMoneyWidget = f.Ref<ExtraMoneyWidget>("_extraMoneyWidget");
  });
  // Top of the zone-info screen: it refers to the tier, upgrade, stats and items widgets, whose
  // readers are spread over the lines above. A widget missing from the data leaves just its own
  // part empty. The background holder is read as an object, while the gradient and background are
  // images whose look can be changed.
  registry.Register<InfoZoneMenu>("InfoZoneMenu", [](InfoZoneMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_title")) m._title = f.Ref<engine::ui::Text>("_title");
    if (f.Has("_titleTab")) m._titleTab = f.Ref<engine::ui::Image>("_titleTab");
    if (f.Has("_improvementTierWidget")) m._improvementTierWidget = f.Ref<ImprovementTierWidget>("_improvementTierWidget");
    if (f.Has("_upgradeZoneWidget")) m._upgradeZoneWidget = f.Ref<UpgradeZoneWidget>("_upgradeZoneWidget");
    if (f.Has("_backgroundHolder")) m._backgroundHolder = f.Object("_backgroundHolder");
    if (f.Has("_backgroundGradient")) m._backgroundGradient = f.Ref<engine::ui::Image>("_backgroundGradient");
    if (f.Has("_background")) m._background = f.Ref<engine::ui::Image>("_background");
    if (f.Has("_zoneStatsContainerWidget"))
      m._zoneStatsContainerWidget = f.Ref<ZoneStatsContainerWidget>("_zoneStatsContainerWidget");
    if (f.Has("_zoneItemsInfoWidget")) m._zoneItemsInfoWidget = f.Ref<ZoneItemsInfoWidget>("_zoneItemsInfoWidget");
  });
  // Needs the canvas along with the animator, since this hand points at places on the screen. The
  // module installer wraps the component in ScreenPointerService.
  registry.Register<ScreenPointer>("ScreenPointer", [](ScreenPointer& p, const FieldReader& f) {
    if (f.Has("_pointer")) p._pointer = f.Ref<engine::Animator>("_pointer");
    if (f.Has("_canvas")) p._canvas = f.Ref<engine::ui::Canvas>("_canvas");
  });
  // Works in the world instead of on a canvas, so it has no canvas reference but two scales, one
  // for each end of the camera's zoom.
  registry.Register<WorldPointer>("WorldPointer", [](WorldPointer& p, const FieldReader& f) {
    if (f.Has("_animator")) p._animator = f.Ref<engine::Animator>("_animator");
    f.Read("_scaleOnMinZoom", p._scaleOnMinZoom);
    f.Read("_scaleOnMaxZoom", p._scaleOnMaxZoom);
  });
  // _picture is read without a Has check while the animator is optional. The remaining fields
  // describe the tap: its direction, its distance and whether it plays as soon as the hand is
  // visible.
  registry.Register<PointerHandLook>("PointerHandLook", [](PointerHandLook& l, const FieldReader& f) {
    if (f.Has("_animator")) l._animator = f.Ref<engine::Animator>("_animator");
    l._picture = f.Object("_picture");
    f.Read("_tapDirection", l._tapDirection);
    f.Read("_tapDistance", l._tapDistance);
    f.Read("_tapsWhenVisible", l._tapsWhenVisible);
  });
  // Fills the default colour and then appends one entry per node, in the order of the data.
  // Entries with equal keys are both kept here, so which one counts is up to the lookup. Without a
  // colors list the library has just its default.
  registry.Register<ColorLibrary>("ColorLibrary", [](ColorLibrary& c, const FieldReader& f) {
    core::ui::ReadColorField(f, "defaultColor", c.defaultColor);
    if (f.Has("colors"))
      for (const auto& node : f.Fields().at("colors")) {
        ColorLibraryNode entry;
        // A node without a key gets an empty one and is still added, so it takes a place in the
        // list.
        entry.key = node.value("key", std::string());
        // A node without a colour is read as #FFFFFF. Text that can't be parsed leaves the entry
        // with its initial colour, and the entry is added all the same, so a bad value doesn't
        // remove the key.
        if (auto argb = engine::ParseHexColor(node.value("color", std::string("#FFFFFF"))))
          entry.color = engine::FromArgb(*argb);
        c.colors.push_back(std::move(entry));
      }
  });
  // Refers to the same component type that VexmoorUIModuleInstaller can name under _colorLibrary;
  // the key here has no underscore. It is read without a Has check, since this installer has no
  // other field to work with.
  registry.Register<DIColorLibraryInstaller>("DIColorLibraryInstaller", [](DIColorLibraryInstaller& i, const FieldReader& f) {
    i.colorLibrary = f.Ref<ColorLibrary>("colorLibrary");
  });
}

}  // namespace zentaro::vexmoor::ui
