/*
 * Teaches the component registry how to build the UI's shared scene components from scene data.
 * Each registration pairs the type name used in scenes with a reader that copies the component's
 * fields out of a FieldReader, so the strings here must match the scene data exactly. Object
 * references are mostly read behind a Has check, which leaves the member at its default when the
 * scene omits the field. The readers only fill in members; the systems, popups and pointers do
 * their work later, from what was stored here.
 */
#include "ui/screens/common/ScreenFamilies.h"

#include "platform/canvas/Graphics.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderState.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/game/ColorLibraryInstaller.h"
#include "ui/framework/game/GameKitComponents.h"
#include "ui/framework/game/PlayerNoticeBanner.h"
#include "ui/framework/game/SaveProblemBanner.h"
#include "ui/screens/common/CurrencyWidget.h"
#include "ui/screens/common/UIWiring.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;

namespace {

// Pairs each menu's field name in the scene with the installer member that holds it, so one loop
// can read them all. Each member has the same type, a weak reference to VexmoorMenu, whatever the
// concrete screen is. A new screen of this kind needs both a member in the installer and a row
// here; without the row its reference is never read and the member stays empty.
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

}  // namespace

// Only the game kit registration uses the resources; the other registrations need nothing but the
// registry. The lambdas capture nothing, so they hold no reference to this call's arguments.
void RegisterSharedScreens(engine::ComponentRegistry& registry, const engine::Resources& resources) {
  RegisterSaveProblemComponents(registry);
  RegisterPlayerNoticeComponents(registry);
  // The containers, the top bar and the main menu are references to other objects in the scene.
  // Code that uses them must cope with an empty one, since a scene may leave any of them out.
  registry.Register<VexmoorUISystem>("VexmoorUISystem", [](VexmoorUISystem& s, const FieldReader& f) {
    f.Read("_menusInitialSortOrder", s._menusInitialSortOrder);
    if (f.Has("_uiContainer")) s._uiContainer = f.Ref<engine::ui::RectTransform>("_uiContainer");
    if (f.Has("_menusContainer")) s._menusContainer = f.Ref<engine::ui::RectTransform>("_menusContainer");
    if (f.Has("_topBarRect")) s._topBarRect = f.Ref<engine::ui::RectTransform>("_topBarRect");
    if (f.Has("_mainMenu")) s._mainMenu = f.Ref<core::ui::Menu>("_mainMenu");
  });
  // The installer gathers the references that the scene wires up by hand. The popups, header,
  // colour library and pointers have their own types and are read one by one; the screens that
  // share the VexmoorMenu type go through the table.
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
                                                // The pointer to member picks the field to fill: for
                                                // the row "_shopMenu" the assignment lands in
                                                // i._shopMenu. A key the scene lacks is skipped and
                                                // its member stays as it was.
                                                for (auto [key, field] : kScreenMenus)
                                                  if (f.Has(key)) i.*field = f.Ref<VexmoorMenu>(key);
                                              });
  // Adds no fields of its own, so the reader for the common menu fields is enough.
  registry.Register<LoadingPopup>("LoadingPopup", [](LoadingPopup& m, const FieldReader& f) { ReadVexmoorMenu(m, f); });
  // The common menu fields come first through ReadVexmoorMenu, then the popup's own labels and
  // buttons. Leaving out that first call would drop the menu settings without any error here.
  registry.Register<BinaryChoicePopup>("BinaryChoicePopup", [](BinaryChoicePopup& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_titleLabel")) m._titleLabel = f.Ref<engine::ui::Text>("_titleLabel");
    if (f.Has("_messageLabel")) m._messageLabel = f.Ref<engine::ui::Text>("_messageLabel");
    if (f.Has("_rejectButtonLabel")) m._rejectButtonLabel = f.Ref<engine::ui::Text>("_rejectButtonLabel");
    if (f.Has("_confirmButtonLabel")) m._confirmButtonLabel = f.Ref<engine::ui::Text>("_confirmButtonLabel");
    if (f.Has("_rejectButton")) m._rejectButton = f.Ref<core::ui::ButtonBase>("_rejectButton");
    if (f.Has("_confirmButton")) m._confirmButton = f.Ref<core::ui::ButtonBase>("_confirmButton");
  });
  RegisterGameKitComponents(registry, resources);
  registry.Register<CurrencyWidget>("CurrencyWidget", [](CurrencyWidget& w, const FieldReader& f) {
    if (f.Has("_currencyIcon")) w._currencyIcon = f.Ref<engine::ui::Image>("_currencyIcon");
    if (f.Has("_currencyLabel")) w._currencyLabel = f.Ref<engine::ui::Text>("_currencyLabel");
  });
  registry.Register<ScreenPointer>("ScreenPointer", [](ScreenPointer& p, const FieldReader& f) {
    if (f.Has("_pointer")) p._pointer = f.Ref<engine::Animator>("_pointer");
    if (f.Has("_canvas")) p._canvas = f.Ref<engine::ui::Canvas>("_canvas");
  });
  registry.Register<WorldPointer>("WorldPointer", [](WorldPointer& p, const FieldReader& f) {
    if (f.Has("_animator")) p._animator = f.Ref<engine::Animator>("_animator");
    f.Read("_scaleOnMinZoom", p._scaleOnMinZoom);
    f.Read("_scaleOnMaxZoom", p._scaleOnMaxZoom);
  });
  registry.Register<PointerHandLook>("PointerHandLook", [](PointerHandLook& l, const FieldReader& f) {
    if (f.Has("_animator")) l._animator = f.Ref<engine::Animator>("_animator");
    // Taken as a scene object instead of a typed component, and without a Has check, unlike the
    // animator above.
    l._picture = f.Object("_picture");
    f.Read("_tapDirection", l._tapDirection);
    f.Read("_tapDistance", l._tapDistance);
    f.Read("_tapsWhenVisible", l._tapsWhenVisible);
  });
  registry.Register<ColorLibrary>("ColorLibrary", [](ColorLibrary& c, const FieldReader& f) {
    core::ui::ReadColorField(f, "defaultColor", c.defaultColor);
    // The Has check also protects the at() call below, which needs the key to be present. Without
    // "colors" the library keeps just its default colour.
    if (f.Has("colors"))
      for (const auto& node : f.Fields().at("colors")) {
        ColorLibraryNode entry;
        entry.key = node.value("key", std::string());
        // A node with no "color" is read as "#FFFFFF", so it becomes white. A text that does not
        // parse leaves the entry at its initial colour, and the entry is still added, so its key
        // remains known to the library.
        if (auto argb = engine::ParseHexColor(node.value("color", std::string("#FFFFFF"))))
          entry.color = engine::FromArgb(*argb);
        // Entries keep the order of the scene data and are not checked for repeats: two nodes with
        // one key give two entries. A node without a key is stored under an empty one.
        c.colors.push_back(std::move(entry));
      }
  });
  registry.Register<DIColorLibraryInstaller>("DIColorLibraryInstaller", [](DIColorLibraryInstaller& i, const FieldReader& f) {
    // Read without asking Has first, unlike the other references here, so a scene that uses this
    // installer should name its library.
    i.colorLibrary = f.Ref<ColorLibrary>("colorLibrary");
  });
}

}  // namespace zentaro::vexmoor::ui
