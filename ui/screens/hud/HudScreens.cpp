/*
 * Tells the component registry how to fill the main menu, the top bar and their widgets from scene
 * data. Each registration pairs a component name with a reader that copies fields into a freshly
 * made object, while behaviour stays in the classes themselves. Most fields are optional: a
 * presence check leaves the member at its default, and the code that uses it later tests the
 * reference. Component names and field keys are part of the scene format, so renaming a member
 * does not allow its string to change.
 */
#include "ui/screens/common/ScreenFamilies.h"

#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/screens/hud/MainMenu.h"
#include "ui/screens/hud/MainMenuWidgets.h"
#include "ui/screens/hud/TopBar.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/offers/Vips.h"

namespace zentaro::vexmoor::ui {

using engine::DiContainer;
using engine::FieldReader;
using engine::Injector;

namespace {

// A template rather than a base-class function: it works for any widget with these two member
// names, and so serves both the plain resource widget and the one with a button.
template <class W>
void ReadHudResourceWidget(W& w, const FieldReader& f) {
  if (f.Has("amountLabel")) w.amountLabel = f.Ref<engine::ui::Text>("amountLabel");
  if (f.Has("resourceIcon")) w.resourceIcon = f.Ref<engine::ui::Image>("resourceIcon");
}

}  // namespace

// The order of the registrations carries no data from one to the next; each reader stands alone
// apart from the shared helpers it calls.
void RegisterHudScreens(engine::ComponentRegistry& registry) {
  registry.Register<VexmoorMainMenu>("VexmoorMainMenu", [](VexmoorMainMenu& m, const FieldReader& f) {
    // Reads what all game menus have in common, including the header flags, before the main menu's
    // own fields.
    ReadVexmoorMenu(m, f);
    if (f.Has("_shopButton")) m._shopButton = f.Ref<core::ui::ButtonBase>("_shopButton");
    // Typed as a progress button, unlike its neighbours, because the menu also drives its stage
    // progress. That is why the menu converts it when it lists its buttons together.
    if (f.Has("_caseButton")) m._caseButton = f.Ref<core::ui::ProgressButton>("_caseButton");
    if (f.Has("_settingsButton")) m._settingsButton = f.Ref<core::ui::ButtonBase>("_settingsButton");
    if (f.Has("_androidPlayButton")) m._androidPlayButton = f.Ref<core::ui::ButtonBase>("_androidPlayButton");
    if (f.Has("_noAdsButton")) m._noAdsButton = f.Ref<core::ui::ButtonBase>("_noAdsButton");
    // Read without a presence check, so the list is assigned whatever the scene holds. The menu
    // later drops entries that no longer resolve and builds its lookup by VIP type from the rest.
    m._vipWidgetRefs = f.Refs<MainMenuVipWidget>("_vipWidgets");
    if (f.Has("_incomeMultiplierButton"))
      m._incomeMultiplierButton = f.Ref<VideoProfitBonusWidget>("_incomeMultiplierButton");
    if (f.Has("_saleWidgetsDisplayer"))
      m._saleWidgetsDisplayer = f.Ref<MainMenuSaleWidgetsDisplayer>("_saleWidgetsDisplayer");
  });
  registry.Register<VideoProfitBonusWidget>("VideoProfitBonusWidget", [](VideoProfitBonusWidget& w, const FieldReader& f) {
    if (f.Has("_videoButton")) w._videoButton = f.Ref<VexmoorButton>("_videoButton");
    // A whole game object instead of a component on it, hence Object and not Ref.
    if (f.Has("_managerUnlockedPanel")) w._managerUnlockedPanel = f.Object("_managerUnlockedPanel");
    // The running and the idle look are separate canvas groups, each with a multiplier label of
    // its own.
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
  registry.Register<MainMenuSaleWidgetsDisplayer>("MainMenuSaleWidgetsDisplayer",
                                                  [](MainMenuSaleWidgetsDisplayer& d, const FieldReader& f) {
    f.Read("_widgetPrefab", d._widgetPrefab);
    f.Read("_initialSize", d._initialSize);
    // The parent is a game object too, since it serves as a place in the hierarchy and no
    // particular component is required of it.
    if (f.Has("_widgetParent")) d._widgetParent = f.Object("_widgetParent");
  });
  registry.Register<MainMenuVipWidget>("MainMenuVipWidget", [](MainMenuVipWidget& w, const FieldReader& f) {
    if (f.Has("_vexmoorButton")) w._vexmoorButton = f.Ref<VexmoorButton>("_vexmoorButton");
    // Scene data names the VIP as text, which is parsed straight into the member. If the field is
    // absent the parser is not called and the default type stays.
    if (f.Has("_vipType")) ParseVip(f.Get<std::string>("_vipType"), w._vipType);
  });
  registry.Register<VipBonusWidget>("VipBonusWidget", [](VipBonusWidget& w, const FieldReader& f) {
    if (f.Has("_vipType")) ParseVip(f.Get<std::string>("_vipType"), w._vipType);
    if (f.Has("_timeLeftLabel")) w._timeLeftLabel = f.Ref<engine::ui::Text>("_timeLeftLabel");
    if (f.Has("_fillSlider")) w._fillSlider = f.Ref<engine::ui::Slider>("_fillSlider");
  });
  registry.Register<VexmoorHeader>("VexmoorHeader", [](VexmoorHeader& h, const FieldReader& f) {
    if (f.Has("_canvas")) h._canvas = f.Ref<engine::ui::Canvas>("_canvas");
    if (f.Has("_playerlevel")) h._playerlevel = f.Ref<UserLevelWidget>("_playerlevel");
    // No presence check is needed here, because the helper makes its own and keeps the defaults
    // for any flag left out.
    ReadHeaderState(f, "_initialState", h._initialState);
    if (f.Has("_moneyWidget")) h._moneyWidget = f.Ref<ResourceWidget>("_moneyWidget");
    if (f.Has("_detectivesWidget")) h._detectivesWidget = f.Ref<ResourceWidget>("_detectivesWidget");
    // Gems and builders use the variant with a button, while money and detectives above are
    // display only. The scene component's type must match, not just its field name.
    if (f.Has("_gemsWidget")) h._gemsWidget = f.Ref<ResourceButtonWidget>("_gemsWidget");
    if (f.Has("_buildersWidget")) h._buildersWidget = f.Ref<ResourceButtonWidget>("_buildersWidget");
  });
  registry.Register<ResourceWidget>("ResourceWidget",
                                    [](ResourceWidget& w, const FieldReader& f) { ReadHudResourceWidget(w, f); });
  // Shares the label and icon reading with the plain widget and adds only the button.
  registry.Register<ResourceButtonWidget>("ResourceButtonWidget", [](ResourceButtonWidget& w, const FieldReader& f) {
    ReadHudResourceWidget(w, f);
    if (f.Has("_buttonBase")) w._buttonBase = f.Ref<core::ui::ButtonBase>("_buttonBase");
  });
  registry.Register<UserLevelWidget>("UserLevelWidget", [](UserLevelWidget& w, const FieldReader& f) {
    if (f.Has("_levelLabel")) w._levelLabel = f.Ref<engine::ui::Text>("_levelLabel");
    // The level bar is an image, whereas the VIP bonus widget above shows its fill through a
    // slider.
    if (f.Has("_bar")) w._bar = f.Ref<engine::ui::Image>("_bar");
  });
}

}  // namespace zentaro::vexmoor::ui
