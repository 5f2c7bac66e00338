/*
 * Registers the UI components with the engine's registry under the names scenes use, pairing most
 * of them with a reader that copies scene fields into the new component. RegisterCoreUIComponents
 * is the way in and calls one function each for the system, the screens and the buttons. Readers
 * for derived types first call the shared one for their base, ReadMenuFields or ReadButtonFields,
 * then add their own fields. References, sprites and colours are assigned only when their key is
 * present, with few exceptions, so defaults set in the classes survive a scene that leaves them
 * out.
 */
#include "ui/framework/core/CoreUIComponents.h"

#include "kernel/KernelComponents.h"
#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderState.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/core/SafeArea.h"
#include "ui/framework/core/LoginErrors.h"
#include "ui/framework/core/Menu.h"
#include "ui/framework/core/UISystem.h"
#include "ui/framework/core/Widgets.h"

namespace zentaro::core::ui {

using engine::FieldReader;

// Finds the button on the object a field names, whichever of the two kinds it is. The result is
// typed as the common Component base, so the user has to find out which one it holds.
engine::WeakRef<engine::Component> ButtonRef(const FieldReader& f, std::string_view key) {
  engine::GameObject* o = f.Object(key).Get();
  // A field that leads to no object gives an empty reference.
  if (!o) return {};
  // The kit's button is preferred when an object carries both kinds.
  if (auto* kit = o->GetComponent<ButtonBase>()) return engine::WeakRef<engine::Component>(kit);
  return engine::WeakRef<engine::Component>(o->GetComponent<engine::ui::Button>());
}

void ReadColorField(const FieldReader& f, std::string_view key, engine::Color& color) {
  // A missing key is normal and keeps the default without a message; only text that cannot be
  // parsed is logged.
  if (!f.Has(key)) return;
  const std::string text = f.Get<std::string>(key);
  // On a parse failure the colour keeps its earlier value, and loading goes on.
  if (auto argb = engine::ParseHexColor(text))
    color = engine::FromArgb(*argb);
  else
    engine::Log::Error("#UI# " + f.Source() + ": the colour '" + text + "' is not #RRGGBB or #RRGGBBAA");
}

void ReadSpriteField(const FieldReader& f, std::string_view key, const engine::Resources& resources,
                     std::shared_ptr<const engine::Sprite>& sprite) {
  if (!f.Has(key)) return;
  // The path in the field is looked up from the resource root. The sprite is shared, so the button
  // holds on to it for as long as it may need to swap it in.
  sprite = engine::SceneSprite(resources.Root(), f.Get<std::string>(key));
}

void ReadMenuFields(Menu& menu, const FieldReader& f) {
  // Without the Has test, a menu would lose a reference it already had whenever the scene omits
  // the key.
  if (f.Has("closeButton")) menu.closeButton = ButtonRef(f, "closeButton");
  // Every menu reader comes through here, but only a PopupMenu has a content area, so for other
  // menus the cast gives null and the field is skipped.
  if (auto* popup = dynamic_cast<PopupMenu*>(&menu); popup && f.Has("contentArea"))
    popup->contentArea = f.Ref<engine::ui::CanvasGroup>("contentArea");
}

void ReadUISystemFields(UISystem& s, const FieldReader& f) {
  f.Read("_menusInitialSortOrder", s._menusInitialSortOrder);
  if (f.Has("_uiContainer")) s._uiContainer = f.Ref<engine::ui::RectTransform>("_uiContainer");
  if (f.Has("_menusContainer")) s._menusContainer = f.Ref<engine::ui::RectTransform>("_menusContainer");
  if (f.Has("_topBarRect")) s._topBarRect = f.Ref<engine::ui::RectTransform>("_topBarRect");
  if (f.Has("_mainMenu")) s._mainMenu = f.Ref<Menu>("_mainMenu");
}

// The fields common to all ButtonBase types. A reader for a new kind of button should call this
// first, or its background, looks and sound stay at their defaults.
void ReadButtonFields(ButtonBase& b, const FieldReader& f, const engine::Resources& resources) {
  if (f.Has("_background")) b._background = f.Ref<engine::ui::Image>("_background");
  f.Read("_changeSprite", b._changeSprite);
  // Either sprite may stay null: OnInteractableSet then leaves the background's current sprite
  // alone.
  ReadSpriteField(f, "_enabledSprite", resources, b._enabledSprite);
  ReadSpriteField(f, "_disabledSprite", resources, b._disabledSprite);
  f.Read("_changeColor", b._changeColor);
  // The two colours take effect only with _changeColor set, but are read regardless.
  ReadColorField(f, "_enabledColor", b._enabledColor);
  ReadColorField(f, "_disabledColor", b._disabledColor);
  f.Read("_animateOnClick", b._animateOnClick);
  if (f.Has("_onClickedFx")) b._onClickedFx = f.Ref<engine::ui::ParticleSystem>("_onClickedFx");
  f.Read("_useCustomSound", b._useCustomSound);
  f.Read("_soundName", b._soundName);
}

namespace {

// The UI system, its input filter, the safe area and the scalers.
void RegisterCoreUISystem(engine::ComponentRegistry& registry) {
  // Registered without a reader, so it takes no fields from the scene.
  registry.Register<FilteredInputModule>("FilteredInputModule");
  registry.Register<SafeAreaFitter>("SafeAreaFitter", [](SafeAreaFitter& s, const FieldReader& f) {
    if (f.Has("_safeArea")) s._safeArea = f.Ref<engine::ui::RectTransform>("_safeArea");
    f.Read("_ensureNotchSymmetry", s._ensureNotchSymmetry);
    f.Read("_ignoreVerticalSafeArea", s._ignoreVerticalSafeArea);
    f.Read("_applyOffset", s._applyOffset);
    if (f.Has("_offset")) {
      // Read from the raw fields, with 0 for a missing part: an offset holding only x = 12 becomes
      // (12, 0).
      const auto& offset = f.Fields().at("_offset");
      s._offset = {offset.value("x", 0.0f), offset.value("y", 0.0f)};
    }
    s._debugInfo = f.Object("_debugInfo");
    if (f.Has("_debugLabel")) s._debugLabel = f.Ref<engine::ui::Text>("_debugLabel");
  });
  registry.Register<iPadCanvasScaler>("iPadCanvasScaler", [](iPadCanvasScaler& s, const FieldReader& f) {
    if (f.Has("canvasScaler")) s.canvasScaler = f.Ref<engine::ui::CanvasScaler>("canvasScaler");
  });
  // The reader is a plain function here, since it needs nothing beyond the component and its
  // fields.
  registry.Register<UISystem>("UISystem", ReadUISystemFields);
  registry.Register<DIUIInstaller>("DIUIInstaller", [](DIUIInstaller& i, const FieldReader& f) {
    if (f.Has("uiSystem")) i.uiSystem = f.Ref<UISystem>("uiSystem");
  });
  RegisterTask<TaskInitializeUi>(registry, "TaskInitializeUi");
}

// The loading screen, the login and version popups and localised texts.
void RegisterCoreUIScreens(engine::ComponentRegistry& registry) {
  // Kept in a variable because two loading screens use it. The second captures it by copy, as the
  // registered reader is called after this function has returned.
  auto readLoadingScreen = [](LoadingScreen& m, const FieldReader& f) {
    ReadMenuFields(m, f);
    if (f.Has("_progressBar")) m._progressBar = f.Ref<engine::ui::Slider>("_progressBar");
  };
  registry.Register<LoadingScreen>("LoadingScreen", readLoadingScreen);
  registry.Register<DefaultLoadingScreen>("DefaultLoadingScreen", [readLoadingScreen](DefaultLoadingScreen& m, const FieldReader& f) {
    readLoadingScreen(m, f);
  });
  registry.Register<LoginErrorPopup>("LoginErrorPopup", [](LoginErrorPopup& m, const FieldReader& f) {
    ReadMenuFields(m, f);
    if (f.Has("errorCodeLabel")) m.errorCodeLabel = f.Ref<engine::ui::Text>("errorCodeLabel");
    if (f.Has("errorMessageLabel")) m.errorMessageLabel = f.Ref<engine::ui::Text>("errorMessageLabel");
    // Asks for a ButtonBase, so an engine button will not do here, unlike closeButton, which goes
    // through ButtonRef and takes either kind.
    if (f.Has("newPlayerButton")) m.newPlayerButton = f.Ref<ButtonBase>("newPlayerButton");
  });
  registry.Register<NewVersionPopup>("NewVersionPopup", [](NewVersionPopup& m, const FieldReader& f) {
    ReadMenuFields(m, f);
    if (f.Has("_downloadButton")) m._downloadButton = f.Ref<ButtonBase>("_downloadButton");
  });
  // Not read as a menu: it only refers to the popup and to the task for a retry.
  registry.Register<LoginErrorPopups>("LoginErrorPopups", [](LoginErrorPopups& c, const FieldReader& f) {
    if (f.Has("loginErrorPopup")) c.loginErrorPopup = f.Ref<LoginErrorPopup>("loginErrorPopup");
    if (f.Has("retryTask")) c.retryTask = f.Ref<Task>("retryTask");
  });
  registry.Register<TextLocalize>("TextLocalize", [](TextLocalize& t, const FieldReader& f) {
    f.Read("key", t.key);
    f.Read("sheet", t.sheet);
  });
}

// The kit's buttons, read with their sprites.
void RegisterCoreUIButtons(engine::ComponentRegistry& registry, const engine::Resources& resources) {
  // The readers below keep this pointer and use it when a scene is loaded, so the resources must
  // outlive the registry's use of them.
  const engine::Resources* res = &resources;
  registry.Register<ButtonBase>("ButtonBase", [res](ButtonBase& b, const FieldReader& f) { ReadButtonFields(b, f, *res); });
  registry.Register<ButtonRepeatable>("ButtonRepeatable", [res](ButtonRepeatable& b, const FieldReader& f) {
    ReadButtonFields(b, f, *res);
    // Delays are stored as the scene gives them. ButtonRepeatable applies its own floor when it
    // computes the interval, so a start delay of 0 here still waits 0.05 seconds between clicks.
    f.Read("_secondClickDelay", b._secondClickDelay);
    f.Read("_startClicksDelay", b._startClicksDelay);
    f.Read("_finalClicksDelay", b._finalClicksDelay);
    f.Read("_clicksForFinalDelay", b._clicksForFinalDelay);
    f.Read("_clickFxMinDelay", b._clickFxMinDelay);
  });
  registry.Register<TabButton>("TabButton", [res](TabButton& b, const FieldReader& f) {
    ReadButtonFields(b, f, *res);
    if (f.Has("_nonSelectedArea")) b._nonSelectedArea = f.Ref<engine::ui::CanvasGroup>("_nonSelectedArea");
    if (f.Has("_selectedArea")) b._selectedArea = f.Ref<engine::ui::CanvasGroup>("_selectedArea");
    if (f.Has("_resizableArea")) b._resizableArea = f.Ref<engine::ui::CanvasGroup>("_resizableArea");
    // The tab animates its resizable area between these two widths; both start at 0, so a tab with
    // such an area needs them in the scene.
    f.Read("_nonSelectedWidth", b._nonSelectedWidth);
    f.Read("_selectedWidth", b._selectedWidth);
  });
  // Has no fields to read, as Initialize collects the tabs from the children.
  registry.Register<TabButtonsGroup>("TabButtonsGroup");
  registry.Register<ProgressButton>("ProgressButton", [res](ProgressButton& b, const FieldReader& f) {
    ReadButtonFields(b, f, *res);
    if (f.Has("_progressSlider")) b._progressSlider = f.Ref<engine::ui::Slider>("_progressSlider");
    // Seconds for a slider change that is not instant.
    f.Read("_animationDuration", b._animationDuration);
  });
  // ButtonToggle does not derive from ButtonBase, so ReadButtonFields cannot serve it; its
  // _background is a separate member that happens to use the same key.
  registry.Register<ButtonToggle>("ButtonToggle", [res](ButtonToggle& b, const FieldReader& f) {
    if (f.Has("_element")) b._element = f.Ref<engine::ui::LayoutElement>("_element");
    if (f.Has("_label")) b._label = f.Ref<engine::ui::Text>("_label");
    if (f.Has("_icon")) b._icon = f.Ref<engine::ui::Image>("_icon");
    if (f.Has("_background")) b._background = f.Ref<engine::ui::Image>("_background");
    if (f.Has("_nameGroup")) b._nameGroup = f.Ref<engine::ui::CanvasGroup>("_nameGroup");
    // The sizes, sprites and colours come in pairs, normal for the deselected look and expanded
    // for the selected one.
    f.Read("_normalSize", b._normalSize);
    f.Read("_expandedSize", b._expandedSize);
    ReadSpriteField(f, "_normalBackground", *res, b._normalBackground);
    ReadSpriteField(f, "_expandedBackground", *res, b._expandedBackground);
    ReadColorField(f, "_normalBackgroundColor", b._normalBackgroundColor);
    ReadColorField(f, "_normalLabelColor", b._normalLabelColor);
    ReadColorField(f, "_expandedBackgroundColor", b._expandedBackgroundColor);
    ReadColorField(f, "_expandedLabelColor", b._expandedLabelColor);
    // Optional: a toggle without a source changes silently.
    if (f.Has("_audioSource")) b._audioSource = f.Ref<engine::audio::AudioSourceComponent>("_audioSource");
  });
  // Audio components come along with the buttons, so a caller of RegisterCoreUIComponents has no
  // need to register them again.
  engine::audio::RegisterAudioComponents(registry, resources);
}

}  // namespace

// Call this before loading scenes that name these components. Only the buttons are given the
// resources, because their readers are the ones that load sprites.
void RegisterCoreUIComponents(engine::ComponentRegistry& registry, const engine::Resources& resources) {
  RegisterCoreUISystem(registry);
  RegisterCoreUIScreens(registry);
  RegisterCoreUIButtons(registry, resources);
}

}  // namespace zentaro::core::ui
