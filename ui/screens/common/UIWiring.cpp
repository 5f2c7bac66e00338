/*
 * Connects the interface objects placed in a scene to the dependency container. The module
 * installer copies its scene references into static slots of the domain installer, then runs the
 * domain, services and use-case installers, so the slots have to be filled first. The domain step
 * binds the UI system and hands the container to each family of screens, while the services step
 * maps the interfaces the screens ask for to their implementations. The rest registers the UI
 * facade by name and teaches the component registry to read menus and widgets from scene data.
 */
#include "ui/screens/common/UIWiring.h"

#include "game/root/GameInstallers.h"
#include "game/root/Select.h"
#include "platform/log/Log.h"
#include "platform/canvas/Events.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Clipboard.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/cases/CasePopups.h"
#include "ui/screens/cases/InfoSceneMenu.h"
#include "ui/screens/cases/InspectorsItemsMenus.h"
#include "ui/screens/cases/OfficeMenu.h"
#include "ui/screens/cases/CasesPorts.h"
#include "ui/screens/offers/EconomyPorts.h"
#include "ui/screens/offers/VipsPorts.h"
#include "ui/screens/zones/BusyBuildersPopup.h"
#include "ui/screens/zones/InfoZoneMenu.h"
#include "ui/screens/common/MenuControllers.h"
#include "ui/screens/cases/ScenesUI.h"
#include "ui/screens/common/ScreenFamilies.h"
#include "ui/screens/common/UIEvents.h"
#include "ui/screens/common/UIServices.h"
#include "ui/screens/zones/ZonesUI.h"
#include "ui/screens/shop/GachaRewardModels.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using engine::DiContainer;
using engine::FieldReader;
using engine::Injector;

// Hand-off slots between the two installers: the domain installer is installed by type alone, so
// its inputs travel through statics. They own nothing, and each run of the module installer
// overwrites them all, with null for a reference the scene does not supply.
VexmoorUISystem* VexmoorUIDomainInstaller::uiSystem = nullptr;
engine::ui::CanvasScaler* VexmoorUIDomainInstaller::uiCanvasScaler = nullptr;
LoadingPopup* VexmoorUIDomainInstaller::loadingPopup = nullptr;
BinaryChoicePopup* VexmoorUIDomainInstaller::binaryChoicePopup = nullptr;
VexmoorHeader* VexmoorUIDomainInstaller::header = nullptr;
ColorLibrary* VexmoorUIDomainInstaller::colorLibrary = nullptr;
// The menu slots are not passed on as arguments: the family installers called below receive only
// the container and the UI system.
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

// Every menu the controllers open, in the order they initialise and dispose.
void BindMenuControllers(DiContainer& container) {
  // The lookups sit inside the factory because this binding is made before the zone, case, offer,
  // shop and settings installers have run. Building the object at bind time would ask for
  // controllers that are not bound yet.
  container.Bind<MenuControllers>().FromMethod([](Injector& in) {
    auto controllers = std::make_unique<MenuControllers>();
    // These eight are kept in locals because each is needed twice, once in the ordered list and
    // once as a typed field. The others appear only in the list.
    auto* buildZone = in.Resolve<BuildZoneMenuController>();
    auto* infoZone = in.Resolve<InfoZoneMenuController>();
    auto* office = in.Resolve<OfficeMenuController>();
    auto* busyBuilders = in.Resolve<BusyBuildersPopupController>();
    auto* levelUp = in.Resolve<LevelUpPopupController>();
    auto* stage = in.Resolve<StageCompletionMenuController>();
    auto* caseCompletion = in.Resolve<CaseCompletionMenuController>();
    auto* newCase = in.Resolve<NewCasePopupController>();
    // A braced list is evaluated left to right, so the remaining controllers are resolved in the
    // order written, after the eight above. Moving an entry therefore changes both its place in
    // the sequence and the moment it is resolved.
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
    // Both lists are copies of one sequence, so disposal is not the reverse of initialising: the
    // build-zone controller comes first in each. A controller added to `order` lands in both.
    controllers->initializeOrder = order;
    controllers->disposeOrder = order;
    // These fields point at the same objects as the list entries, giving callers the concrete type
    // where the list offers only the base class.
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
}

// What every family's screens share: the loading and choice popups, the top bar, the
// colour library and the UI's events.
void InstallSharedScreens(DiContainer& container, VexmoorUISystem* ui, LoadingPopup* loading,
                          BinaryChoicePopup* choice, VexmoorHeader* header, ColorLibrary* colorLibrary) {
  // The popup and the UI system are captured as plain pointers, so the scene objects must outlive
  // the use of this factory. A popup the scene lacks reaches the controller as null, and the
  // controller is bound all the same.
  container.Bind<LoadingPopupController>().FromMethod(
      [ui, loading](Injector&) { return std::make_unique<LoadingPopupController>(loading, ui); });
  container.Bind<BinaryChoicePopupController>().FromMethod(
      [ui, choice](Injector&) { return std::make_unique<BinaryChoicePopupController>(choice, ui); });
  BindMenuControllers(container);
  // Without a top bar none of the three header types is bound and the UI system's `_header` is
  // left as it was, so users of either must cope with its absence.
  if (header) {
    // The builders and economy modules each see the bar through an interface of their own, yet all
    // three types lead to this one instance.
    container.Bind<VexmoorHeader, builders::Secondary::IVexmoorHeader, economy::Secondary::IHeader>().FromInstance(header);
    ui->_header = header;
  }
  // Bound only under the zones module's interface; asking the container for ColorLibrary itself is
  // not served by this line.
  if (colorLibrary) container.Bind<zones::Secondary::IColorLibrary>().FromInstance(colorLibrary);
  // One listener class answers for six interfaces spread over the UI, zones, economy, cases and
  // spins. A new event interface has to be added to this list and implemented by the class.
  container
      .Bind<IUIEventsListener, zones::Secondary::IUIEventsListener, economy::Secondary::IUIEventsListener,
            economy::Secondary::IUIImprovementsEventsListener, cases::Secondary::IUIEventsListener,
            spins::Secondary::IUIEventsListener>()
      .To<UIEventsListener>();
}

}  // namespace

// The module is looked up through the weak reference on each call, so a filter set after the
// module has gone is dropped quietly. An empty optional is passed on unchanged rather than treated
// as a special case here.
void FilteredInputModulePort::SetClickableObjectFilter(const std::optional<std::string>& objectName) {
  if (auto* module = module_.Get()) module->SetFilter(objectName);
}

// All the slots are filled before the first Install call, because the domain installer reads them
// while it binds. A new menu needs a scene reference, a static slot and a copy line here; without
// the copy its slot stays null.
void VexmoorUIModuleInstaller::InstallBindings(DiContainer& container) {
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
  // The domain installer may return early when there is no UI system, but the two installers after
  // it still run. Services bound there must not assume that the controllers exist.
  container.Install<VexmoorUIDomainInstaller>();
  container.Install<VexmoorUIServicesInstaller>();
  container.Install<VexmoorUIUseCasesInstaller>();
  // The scripts' hands.
  if (ScreenPointer* screen = _screenPointer.Get())
    container.Bind<IScreenPointerService>().FromMethod(
        [screen](Injector&) { return std::make_unique<ScreenPointerService>(screen); });
  // Bound under the UI's own interface and the cases module's. If the scene has no world pointer,
  // neither is bound, whereas the screen pointer above is decided separately.
  if (WorldPointer* world = _worldPointer.Get())
    container.Bind<IWorldPointerService, cases::Secondary::IWorldPointerService>().FromMethod(
        [world](Injector&) { return std::make_unique<WorldPointerService>(world); });
}

// Binds the input module first, then everything that depends on the UI system. Its inputs are the
// static slots, so it is meant to run from the module installer.
void VexmoorUIDomainInstaller::InstallBindings(DiContainer& container) {
  // Both a missing event system and an event system whose object lacks the filtered module end in
  // null here, and the input bindings are then skipped.
  if (auto* module = engine::ui::EventSystem::Current()
                         ? engine::ui::EventSystem::Current()->GetGameObject().GetComponent<core::ui::FilteredInputModule>()
                         : nullptr) {
    container.Bind<core::ui::FilteredInputModule>().FromInstance(module);
    // The port turns the captured pointer into a weak reference when it is built. Both input
    // bindings come before the UI system check, so the filter can be set even in a scene without
    // that system.
    container.Bind<game::Secondary::IFilteredInputModule>().FromMethod(
        [module](Injector&) { return std::make_unique<FilteredInputModulePort>(module); });
  }
  // Every screen below needs the UI system, so a missing one is logged and stops the binding of
  // the canvas scaler, the shared screens and all the screen families.
  if (!uiSystem) {
    engine::Log::Error("#UI# VexmoorUIModuleInstaller has no UI system");
    return;
  }
  // Three types share this instance: the game's own class, the framework base and the zones
  // module's interface.
  container.Bind<VexmoorUISystem, core::ui::UISystem, zones::Secondary::IVexmoorUISystem>().FromInstance(uiSystem);
  if (uiCanvasScaler) container.Bind<engine::ui::CanvasScaler>().FromInstance(uiCanvasScaler);
  VexmoorUISystem* ui = uiSystem;
  InstallSharedScreens(container, ui, loadingPopup, binaryChoicePopup, header, colorLibrary);
  InstallZoneScreens(container, ui);
  InstallCaseScreens(container, ui);
  InstallOfferScreens(container, ui);
  InstallShopScreens(container, ui);
  InstallSettingsScreens(container, ui);
}

// Maps interfaces to implementations, with two exceptions: the level service needs a factory for
// its callbacks, and the videos service is installed by name in the middle of the list.
void VexmoorUIServicesInstaller::InstallBindings(DiContainer& container) {
  container.Bind<IUIWallet>().To<WalletPort>();
  container.Bind<IUIVipsService>().To<UIVipsServicePort>();
  container.Bind<vips::Secondary::IUIVipsEventsListener>().To<VipsUIEventsPort>();
  container.Bind<IUIPlayerLevelProgress>().To<PlayerLevelProgressPort>();
  container.Bind<IUISaveService>().To<UISaveService>();
  container.Bind<IUICurrenciesService>().To<UICurrenciesService>();
  container.Bind<economy::gems::Secondary::IPremiumCurrencyMenus>().To<PremiumCurrencyMenusPort>();
  container.Bind<IUIResourcesService>().To<UIResourcesService>();
  // The service reaches the loading popup through two callbacks instead of the controller type.
  // TryResolve makes the popup optional: if its controller is not bound, as after the domain
  // installer's early return, the callbacks are simply not assigned.
  container.Bind<IUIPlayerLevelService>().FromMethod([](Injector& in) {
    auto service = std::make_unique<UIPlayerLevelService>(in);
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
  // Bound to itself because it has no interface; users ask for the concrete type.
  container.Bind<ShopRewardWidgetModelUtils>().To<ShopRewardWidgetModelUtils>();
  container.Bind<IUIGachasService>().To<UIGachasService>();
}

void VexmoorUIUseCasesInstaller::InstallBindings(DiContainer& container) {
  // The id is the key that tells this command from other factories of the same base type, so it
  // has to match the name used by whoever asks for it.
  container.BindFactory<txtcommands::TxtCommandBase>().To<TxtCommandOpenNewCasePopup>().WithId("NEW_CASE_POPUP");
}

// Only records how to make the installer; nothing is bound until the registry is asked to install
// "GameUIService". The call must therefore come before that request.
void RegisterUIInstallers() {
  struct GameUIServiceInstaller final : engine::IInstaller {
    void InstallBindings(DiContainer& container) override {
      // The return type is spelled out because the branches yield a pointer to the concrete
      // service or null, and both must become a pointer to the interface.
      container.Bind<game::IGameUIService>().FromMethod([](Injector& in) -> std::unique_ptr<game::IGameUIService> {
        auto* ui = in.Resolve<VexmoorUISystem>();
        return ui ? std::make_unique<GameUIService>(*ui) : nullptr;
      });
    }
  };
  // The lambda makes a fresh installer on each call, so no state is carried from one container to
  // the next.
  game::ModuleInstallers::Global().Register("GameUIService", [] { return std::make_unique<GameUIServiceInstaller>(); });
}

// ---- Scene components -----------------------------------------------------------------

void ReadHeaderState(const FieldReader& f, std::string_view key, HeaderState& state) {
  // A missing field leaves the whole state at the values the caller had set.
  if (!f.Has(key)) return;
  const auto& j = f.Fields().at(std::string(key));
  // Each flag falls back to its current value, so scene data needs to name only what differs. If
  // money and gems are both true and the field holds just showGems as false, gems turns false and
  // money stays true.
  state.showMoney = j.value("showMoney", state.showMoney);
  state.showGems = j.value("showGems", state.showGems);
  state.showBuilders = j.value("showBuilders", state.showBuilders);
  state.showDetectives = j.value("showDetectives", state.showDetectives);
  state.showPrestige = j.value("showPrestige", state.showPrestige);
}

// Called from the reader of a concrete menu, which then adds its own fields, as the main menu's
// does. The framework's fields are read first, then the ones this game adds.
void ReadVexmoorMenu(VexmoorMenu& m, const FieldReader& f) {
  core::ui::ReadMenuFields(m, f);
  // The presence check keeps the member's default when the scene does not mention the field.
  if (f.Has("_menuAnimation")) m._menuAnimation = f.Ref<MenuAnimation>("_menuAnimation");
  if (f.Has("_closeButtonAlt")) m._closeButtonAlt = f.Ref<core::ui::ButtonBase>("_closeButtonAlt");
  f.Read("_showHeader", m._showHeader);
  ReadHeaderState(f, "_headerState", m._headerState);
}

// Gathers the seven screen families into one registration call. Only the shared screens receive
// the resources; a new family has to be added here for its component names to be known.
void RegisterUIComponents(engine::ComponentRegistry& registry, const engine::Resources& resources) {
  RegisterSharedScreens(registry, resources);
  RegisterHudScreens(registry);
  RegisterZoneScreens(registry);
  RegisterCaseScreens(registry);
  RegisterOfferScreens(registry);
  RegisterShopScreens(registry);
  RegisterSettingsScreens(registry);
}

}  // namespace zentaro::vexmoor::ui
