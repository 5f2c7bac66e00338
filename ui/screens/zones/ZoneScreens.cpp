/*
 * Ties the zone screens to the component registry and the dependency container.
 * RegisterZoneScreens hands the registry one callback per component type, and each callback copies
 * references from the serialized fields into the component's members of the same name.
 * InstallZoneScreens binds the three menu controllers, each built on request around a menu pointer
 * taken from the UI domain installer. Type and field names are plain strings here, so renaming a
 * C++ member without its string, or a string without the scene data, breaks the link between them
 * and the compiler can't notice.
 */
#include "ui/screens/common/ScreenFamilies.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/zones/BuildZoneMenu.h"
#include "ui/screens/zones/BusyBuildersPopup.h"
#include "ui/screens/common/CurrencyWidget.h"
#include "ui/screens/zones/InfoZoneMenu.h"
#include "ui/screens/cases/InspectorsItemsMenus.h"
#include "ui/screens/zones/ProgressTimeReducer.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/zones/ZoneWidgets.h"
#include "ui/screens/zones/ZonesUI.h"
#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

using engine::DiContainer;
using engine::FieldReader;
using engine::Injector;

namespace {

// The build-zone screen and the busy-builders popup.
void RegisterBuildZoneComponents(engine::ComponentRegistry& registry) {
  // The Has checks let scene data leave a field out: the member then keeps the value it already
  // had instead of being overwritten.
  registry.Register<BuildInProgressWidget>("BuildInProgressWidget", [](BuildInProgressWidget& w, const FieldReader& f) {
    if (f.Has("_accelerateButton")) w._accelerateButton = f.Ref<BuyButton>("_accelerateButton");
    if (f.Has("_timeReducerWidget")) w._timeReducerWidget = f.Ref<ProgressTimeReducerWidget>("_timeReducerWidget");
  });
  // The three children stand for the cases of a build: ready to start, held back by requirements,
  // and running. Only the references are read here; which child is visible is decided elsewhere.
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
  registry.Register<ZoneInfoWidget>("ZoneInfoWidget", [](ZoneInfoWidget& w, const FieldReader& f) {
    if (f.Has("_zoneNameLabel")) w._zoneNameLabel = f.Ref<engine::ui::Text>("_zoneNameLabel");
    if (f.Has("_descriptionNameLabel")) w._descriptionNameLabel = f.Ref<engine::ui::Text>("_descriptionNameLabel");
    if (f.Has("_zoneImage")) w._zoneImage = f.Ref<engine::ui::Image>("_zoneImage");
    if (f.Has("_headerbackgroundImage")) w._headerbackgroundImage = f.Ref<engine::ui::Image>("_headerbackgroundImage");
    if (f.Has("_defaultState")) w._defaultState = f.Ref<DefaultState>("_defaultState");
    if (f.Has("_buildingState")) w._buildingState = f.Ref<BuildingState>("_buildingState");
  });
  registry.Register<BuildZoneMenu>("BuildZoneMenu", [](BuildZoneMenu& m, const FieldReader& f) {
    // The helper reads into the same menu object before the menu's own fields; BusyBuildersPopup
    // follows the same pattern.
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
  // Both BuildZoneWidget and LevelUpZoneWidget refer to this type through _buildAvailable, so a
  // change to its fields touches the first build as well as the upgrade.
  registry.Register<BuildAvailableWidget>("BuildAvailableWidget", [](BuildAvailableWidget& w, const FieldReader& f) {
    if (f.Has("_buildZoneButton")) w._buildZoneButton = f.Ref<BuyButton>("_buildZoneButton");
  });
  registry.Register<BuildWithRequirementsWidget>("BuildWithRequirementsWidget",
                                                 [](BuildWithRequirementsWidget& w, const FieldReader& f) {
    if (f.Has("_levelRequiredLabel")) w._levelRequiredLabel = f.Ref<engine::ui::Text>("_levelRequiredLabel");
  });
  registry.Register<LevelUpZoneWidget>("LevelUpZoneWidget", [](LevelUpZoneWidget& w, const FieldReader& f) {
    if (f.Has("_buildTimeLabel")) w._buildTimeLabel = f.Ref<engine::ui::Text>("_buildTimeLabel");
    if (f.Has("_buildAvailable")) w._buildAvailable = f.Ref<BuildAvailableWidget>("_buildAvailable");
    if (f.Has("_buildWithRequirements"))
      w._buildWithRequirements = f.Ref<BuildWithRequirementsWidget>("_buildWithRequirements");
  });
}

// The time reducer under a build or an upgrade.
void RegisterTimeReducerComponents(engine::ComponentRegistry& registry) {
  registry.Register<ZoneBuildingState>("ZoneBuildingState", [](ZoneBuildingState& w, const FieldReader& f) {
    if (f.Has("_timeLeftLabel")) w._timeLeftLabel = f.Ref<engine::ui::Text>("_timeLeftLabel");
    if (f.Has("_accelerateButton")) w._accelerateButton = f.Ref<BuyButton>("_accelerateButton");
    if (f.Has("_progressTimeReducerWidget"))
      w._progressTimeReducerWidget = f.Ref<ProgressTimeReducerWidget>("_progressTimeReducerWidget");
  });
  // The fields are read without a Has check, here and in the remaining registrations of this
  // function. The member is assigned in every case, so a value set beforehand does not survive as
  // it does in the guarded callbacks.
  registry.Register<CooldownState>("CooldownState", [](CooldownState& w, const FieldReader& f) {
    w._cooldownTimeLeftLabel = f.Ref<engine::ui::Text>("_cooldownTimeLeftLabel");
    w._watchedVideosLabel = f.Ref<engine::ui::Text>("_watchedVideosLabel");
  });
  registry.Register<ReachedMaximumState>("ReachedMaximumState", [](ReachedMaximumState& w, const FieldReader& f) {
    w._watchedVideosLabel = f.Ref<engine::ui::Text>("_watchedVideosLabel");
  });
  // The reduce-time and watched-videos labels are read as lists with Refs, so the scene may place
  // several texts for the same value, while the button is a single reference.
  registry.Register<VideoState>("VideoState", [](VideoState& w, const FieldReader& f) {
    w._reduceTimeLabels = f.Refs<engine::ui::Text>("_reduceTimeLabels");
    w._watchedVideosLabels = f.Refs<engine::ui::Text>("_watchedVideosLabels");
    w._videoButton = f.Ref<VideoButton>("_videoButton");
  });
  // BuildInProgressWidget and ZoneBuildingState both point to this type, so its three states serve
  // first builds and upgrades alike.
  registry.Register<ProgressTimeReducerWidget>("ProgressTimeReducerWidget",
                                               [](ProgressTimeReducerWidget& w, const FieldReader& f) {
    w._cooldownState = f.Ref<CooldownState>("_cooldownState");
    w._reachedMaximumState = f.Ref<ReachedMaximumState>("_reachedMaximumState");
    w._videoState = f.Ref<VideoState>("_videoState");
  });
}

}  // namespace

// The one entry point for registration. A component added to one of the three group functions is
// picked up without a change here; a new group needs its own call.
void RegisterZoneScreens(engine::ComponentRegistry& registry) {
  RegisterZoneInfoComponents(registry);
  RegisterBuildZoneComponents(registry);
  RegisterTimeReducerComponents(registry);
}

// The menu pointers are read from the installer's static fields now and captured by value. Those
// fields must therefore be filled before this call; a menu assigned to them later is not seen by
// the bindings.
void InstallZoneScreens(DiContainer& container, VexmoorUISystem* ui) {
  using D = VexmoorUIDomainInstaller;
  // The cast gives null when the field is empty or holds another menu type. The null is captured
  // like any other pointer and reaches the controller's constructor, so installation itself does
  // not stop.
  auto* buildZoneMenu = dynamic_cast<BuildZoneMenu*>(D::buildZoneMenu);
  container.Bind<BuildZoneMenuController>().FromMethod([buildZoneMenu, ui](Injector& in) {
    // Services are looked up when the controller is built, not when the binding is made, so the
    // zones service may be bound after this function has run.
    return std::make_unique<BuildZoneMenuController>(buildZoneMenu, ui, in.TryResolve<IUIZonesService>());
  });
  auto* infoZoneMenu = dynamic_cast<InfoZoneMenu*>(D::infoZoneMenu);
  // Besides its services this controller takes the items menu controller, asked for by its
  // concrete type, since the info screen leads on to the zone's items.
  container.Bind<InfoZoneMenuController>().FromMethod([infoZoneMenu, ui](Injector& in) {
    return std::make_unique<InfoZoneMenuController>(infoZoneMenu, ui, in.TryResolve<IUIZonesService>(),
                                                    in.TryResolve<IUIImprovementsService>(),
                                                    in.TryResolve<ItemsMenuController>());
  });
  auto* busyBuildersPopup = dynamic_cast<BusyBuildersPopup*>(D::busyBuildersPopup);
  // The shop is requested through its interface, so the popup does not depend on the concrete shop
  // controller.
  container.Bind<BusyBuildersPopupController>().FromMethod([busyBuildersPopup, ui](Injector& in) {
    return std::make_unique<BusyBuildersPopupController>(busyBuildersPopup, ui, in.TryResolve<IUIZonesService>(),
                                                         in.TryResolve<IShopMenuController>());
  });
}

}  // namespace zentaro::vexmoor::ui
