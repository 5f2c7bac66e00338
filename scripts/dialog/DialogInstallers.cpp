/*
 * Connects the dialog code to the game's scene data and dependency container.
 * RegisterDialogComponents gives the registry readers that fill components from their scene
 * fields, and RegisterDialogInstallers files installer factories under names. The bindings
 * themselves are made later, when an installer's InstallBindings is given a container.
 * DialogShortcuts drives the bound service with sample content. Missing clips, points and colours
 * do not stop a reader: it leaves them empty or at their defaults, and logs malformed colours and
 * alignments.
 */
#include "scripts/dialog/DialogInstallers.h"

#include "game/root/GameInstallers.h"
#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "scripts/dialog/DialogPopup.h"
#include "scripts/dialog/DialogService.h"
#include "scripts/dialog/DialogTxtCommands.h"
#include "ui/framework/core/Buttons.h"

namespace zentaro::dialog {

using engine::FieldReader;

void DialogInstaller::InstallBindings(engine::DiContainer& container) {
  auto* scenes = container.TryResolve<engine::SceneManager>();
  DialogPopup* popup = scenes ? scenes->FindObjectOfType<DialogPopup>(true) : nullptr;
  // The popup already exists in the scene, so that object is bound under both types instead of a
  // new one being made. Without a scene manager or a popup neither type is bound, but the service
  // below still is.
  if (popup) container.Bind<DialogPopup, IDialogPopup>().FromInstance(popup);
  container.Bind<Primary::IDialogService>().To<DialogService>();
}

// Like the other shortcuts here, does nothing while _dialogService is null.
void DialogShortcuts::ShowDialog() {
  if (_dialogService) _dialogService->Show(nullptr);
}

void DialogShortcuts::HideDialog() {
  if (_dialogService) _dialogService->Hide(nullptr);
}

void DialogShortcuts::ShowDemoCharacter() {
  // The record is shared, not a local, because the service and popup keep it after this call. It
  // is focused and not flipped, and both enters and stands at Left with no offset.
  if (_dialogService)
    _dialogService->ShowCharacter(std::make_shared<DialogCharacterData>(
        _characterId, _expression, true, false, eCharacterAlignment::Left, eCharacterAlignment::Left, engine::Vector2{}, ""));
}

void DialogShortcuts::ShowDemoText() {
  if (!_dialogService) return;
  // Lives on this stack frame, so the pointer passed below is valid only until ShowMessage
  // returns.
  const DialogTitleData title("TEST_MESSAGE", "SHEET", DialogTitleData::eAlignment::Left, "DEFAULT");
  _dialogService->ShowMessage(DialogMessageData("TEST_TITLE", "SHEET", DialogMessageData::eTextSpeed::Normal, "DEFAULT"), &title,
                              nullptr);
}

namespace {

// A missing key leaves the colour as it was, silently; a malformed one also leaves it but is
// logged. Either way the component's default stands.
void ReadColor(const FieldReader& f, const char* key, engine::Color& color) {
  if (!f.Has(key)) return;
  if (auto argb = engine::ParseHexColor(f.Get<std::string>(key)))
    color = engine::FromArgb(*argb);
  else
    engine::Log::Error("#Dialog# " + f.Source() + ": " + key + " is not #RRGGBB or #RRGGBBAA");
}

// Null when the key is absent or the name gives no path under the resources root, so the clip is
// optional to callers.
std::shared_ptr<engine::audio::AudioClip> ReadClip(const FieldReader& f, const char* key, const engine::Resources& resources) {
  if (!f.Has(key)) return nullptr;
  const std::string name = f.Get<std::string>(key);
  auto path = engine::ResolveInside(resources.Root(), name, "audio clip");
  // The clip is named after the file without folder or extension: "sounds/open.wav" becomes
  // "open".
  return path ? engine::audio::LoadClip(*path, path->stem().string()) : nullptr;
}

// The match is exact, case included: "left" returns false and leaves out unchanged.
bool ReadAlignment(const std::string& text, eCharacterAlignment& out) {
  if (text == "Left") out = eCharacterAlignment::Left;
  else if (text == "Right") out = eCharacterAlignment::Right;
  else if (text == "Center") out = eCharacterAlignment::Center;
  else return false;
  return true;
}

std::vector<PairAlignmentRect> ReadPoints(const FieldReader& f, const char* key) {
  std::vector<PairAlignmentRect> out;
  // A missing or non-array list gives no points and no message here; the error appears when
  // PointOf is asked for one.
  if (!f.Has(key) || !f.Fields().at(key).is_array()) return out;
  for (const nlohmann::json& item : f.Fields().at(key)) {
    PairAlignmentRect pair;
    // The object test has to come first, since value() throws on JSON that is not an object. A bad
    // point is skipped and the rest of the list is still read.
    if (!item.is_object() || !ReadAlignment(item.value("key", std::string()), pair.key)) {
      engine::Log::Error("#Dialog# " + f.Source() + ": a point of " + key + " has no alignment Left, Right or Center");
      continue;
    }
    // A point without a value is kept with an empty reference. It still claims its alignment in
    // ToDictionary.
    if (item.contains("value")) pair.value = f.RefFrom<engine::ui::RectTransform>(item.at("value"));
    out.push_back(std::move(pair));
  }
  return out;
}

template <class Character>
void ReadCharacter(Character& c, const FieldReader& f, const engine::Resources& resources) {
  f.Read("id", c.id);
  if (f.Has("_audioSource")) c._audioSource = f.template Ref<engine::audio::AudioSourceComponent>("_audioSource");
  if (!f.Has("_expressions") || !f.Fields().at("_expressions").is_array()) return;
  for (const nlohmann::json& item : f.Fields().at("_expressions")) {
    CharacterExpressionData expression;
    // A missing key becomes an empty one, which only an empty expression id selects.
    expression.key = item.value("key", std::string());
    if (item.contains("visual")) expression.visual = engine::WeakRef<engine::GameObject>(f.ResolveRef(item.at("visual")));
    if (item.contains("audioClips") && item.at("audioClips").is_array())
      for (const nlohmann::json& clip : item.at("audioClips")) {
        auto path = clip.is_string() ? engine::ResolveInside(resources.Root(), clip.get<std::string>(), "audio clip") : std::nullopt;
        // Entries that are not strings, have no valid path or fail to load are left out, so
        // audioClips holds no null and DialogCharacter::ShowExpression can play whichever index it
        // draws.
        if (auto loaded = path ? engine::audio::LoadClip(*path, path->stem().string()) : nullptr)
          expression.audioClips.push_back(std::move(loaded));
      }
    c._expressions.push_back(std::move(expression));
  }
}

}  // namespace

void RegisterDialogComponents(engine::ComponentRegistry& registry, const engine::Resources& resources) {
  // The readers below capture this pointer and use it when a component is read, long after this
  // function returns, so the resources must outlive the registry's use of them.
  const engine::Resources* res = &resources;
  registry.Register<DialogPopup>("DialogPopup", [](DialogPopup& p, const FieldReader& f) {
    p._canvasGroup = f.Ref<engine::ui::CanvasGroup>("_canvasGroup");
    p._lineContainer = f.Ref<engine::ui::CanvasGroup>("_lineContainer");
    p._backgroundButton = f.Ref<core::ui::ButtonBase>("_backgroundButton");
    p._arrow = f.Object("_arrow");
    p._messageWidgets = f.Refs<widgets::DialogMessageWidget>("_messageWidgets");
    p._charactersContent = f.Ref<DialogPopupCharactersContent>("_charactersContent");
    p._extraImageContent = f.Ref<DialogPopupExtraImageContent>("_extraImageContent");
    f.Read("_defaultBoxType", p._defaultBoxType);
  });
  registry.Register<widgets::DialogMessageWidget>("DialogMessageWidget", [res](widgets::DialogMessageWidget& w, const FieldReader& f) {
    w._titleWidget = f.Ref<widgets::DialogTitleWidget>("_titleWidget");
    w.canvasGroup = f.Ref<engine::ui::CanvasGroup>("canvasGroup");
    w._rectTransform = f.Ref<engine::ui::RectTransform>("_rectTransform");
    w._messageLabel = f.Ref<engine::ui::Text>("_messageLabel");
    w._backgroundImage = f.Ref<engine::ui::Image>("_backgroundImage");
    w._arrowAnim = f.Ref<engine::Animation>("_arrowAnim");
    w._arrowCanvasGroup = f.Ref<engine::ui::CanvasGroup>("_arrowCanvasGroup");
    f.Read("_isInteractable", w._isInteractable);
    // Asked for as the general type. DefaultDialogAnimation is the one animation registered here,
    // so a new kind needs its own Register call before scene data can use it.
    w._animation = f.Ref<widgets::DialogAnimation>("_animation");
    w._soundPlayer = f.Ref<engine::audio::AudioSourceComponent>("_soundPlayer");
    // Both clips may be null afterwards, as ReadClip returns null for a missing key.
    w._appearSoundClip = ReadClip(f, "_appearSoundClip", *res);
    w._disappearSoundClip = ReadClip(f, "_disappearSoundClip", *res);
  });
  registry.Register<widgets::DialogTitleWidget>("DialogTitleWidget", [](widgets::DialogTitleWidget& w, const FieldReader& f) {
    w._titleLabel = f.Ref<engine::ui::Text>("_titleLabel");
    w._backgroundImage = f.Ref<engine::ui::Image>("_backgroundImage");
  });
  registry.Register<widgets::DefaultDialogAnimation>("DefaultDialogAnimation",
                                                     [](widgets::DefaultDialogAnimation& a, const FieldReader& f) {
                                                       a._canvasGroup = f.Ref<engine::ui::CanvasGroup>("_canvasGroup");
                                                     });
  registry.Register<DialogPopupCharactersContent>("DialogPopupCharactersContent",
                                                  [](DialogPopupCharactersContent& c, const FieldReader& f) {
                                                    // Only references, template names and points are
                                                    // stored here; the pools and alignment maps are made
                                                    // from them in Initialize, so these fields must be
                                                    // filled before it runs.
                                                    c._displayerContainer = f.Object("_displayerContainer");
                                                    f.Read("_displayerTemplate", c._displayerTemplate);
                                                    c._widgetContainer = f.Object("_widgetContainer");
                                                    f.Read("_widgetTemplate", c._widgetTemplate);
                                                    // List order is kept and matters: ToDictionary keeps
                                                    // the first point for an alignment.
                                                    c._entryPoints = ReadPoints(f, "_entryPoints");
                                                    c._alignmentPoints = ReadPoints(f, "_alignmentPoints");
                                                  });
  registry.Register<widgets::DialogCharacterWidget>("DialogCharacterWidget", [](widgets::DialogCharacterWidget& w, const FieldReader& f) {
    w._image = f.Ref<engine::ui::RawImage>("_image");
    w._canvasGroup = f.Ref<engine::ui::CanvasGroup>("_canvasGroup");
    w._rectTransform = f.Ref<engine::ui::RectTransform>("_rectTransform");
    // Both colours are optional, so scene data may override just one of them.
    ReadColor(f, "_focusColor", w._focusColor);
    ReadColor(f, "_unfocusColor", w._unfocusColor);
  });
  registry.Register<DialogCharacterDisplayer>("DialogCharacterDisplayer", [](DialogCharacterDisplayer& d, const FieldReader& f) {
    d._cameraRenderTexture = f.Ref<engine::Camera>("_cameraRenderTexture");
    if (f.Has("_baseTexture")) {
      const nlohmann::json& texture = f.Fields().at("_baseTexture");
      // Each side falls back on its own: data with only a width keeps the default height. This has
      // to be read before the displayer's Initialize, which creates the texture once.
      d._baseTexture.width = texture.value("width", d._baseTexture.width);
      d._baseTexture.height = texture.value("height", d._baseTexture.height);
    }
    // Read as the base type, so one rig can mix 2D and 3D models. If two share an id, the earlier
    // in this list is shown.
    d._characters = f.Refs<DialogCharacter>("_characters");
  });
  registry.Register<DialogCharacter2D>("DialogCharacter2D",
                                       [res](DialogCharacter2D& c, const FieldReader& f) { ReadCharacter(c, f, *res); });
  registry.Register<DialogCharacter3D>("DialogCharacter3D", [res](DialogCharacter3D& c, const FieldReader& f) {
    ReadCharacter(c, f, *res);
    // Needed for expressions to be seen on a 3D model: without an animator, its ShowExpression
    // only plays the sound.
    c._characterAnimator = f.Ref<engine::Animator>("_characterAnimator");
  });
  registry.Register<DialogPopupExtraImageContent>("DialogPopupExtraImageContent",
                                                  [](DialogPopupExtraImageContent& c, const FieldReader& f) {
                                                    c._image = f.Ref<engine::ui::Image>("_image");
                                                    c._animator = f.Ref<engine::Animator>("_animator");
                                                  });
  registry.Register<DialogShortcuts>("DialogShortcuts", [](DialogShortcuts& s, const FieldReader& f) {
    // These two choose whom ShowDemoCharacter shows and with which expression.
    f.Read("_characterId", s._characterId);
    f.Read("_expression", s._expression);
  });
}

void RegisterDialogInstallers() {
  // The registry is global and keyed by these strings, so renaming one breaks whatever asks for
  // that installer by name. The factories only run on request; registering creates no installer.
  auto& registry = vexmoor::game::ModuleInstallers::Global();
  registry.Register("DialogInstaller", [] { return std::make_unique<DialogInstaller>(); });
  registry.Register("DialogUseCasesInstaller",
                    [] { return std::make_unique<domains::dialog::usecases::DialogUseCasesInstaller>(); });
  registry.Register("DialogTxtCommandsInstaller",
                    [] { return std::make_unique<dialogs::txtcommands::DialogTxtCommandsInstaller>(); });
}

}  // namespace zentaro::dialog

namespace zentaro::domains::dialog::usecases {

void DialogUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  // Kept apart from DialogInstaller under its own registered name, so installing one does not
  // bring in the other's bindings.
  container.Bind<vexmoor::game::IGameDialogService>().To<GameDialogService>();
}

}  // namespace zentaro::domains::dialog::usecases
