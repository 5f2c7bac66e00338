/*
 * Turns a list of drawn prizes into view objects under a menu and removes them again when the menu
 * has hidden. AssociatePrizes looks up a creation function by prize type; that function
 * instantiates a view template, and the view's Setup loads the prize's own template by its checked
 * id. The creation functions are stored by InitializeInternal, so the menu has to be initialised
 * before prizes are given to it, or no view appears. The menu keeps weak references to the views
 * it made, and PostHide uses them for the clean-up. The demo component at the end runs this whole
 * path once with prizes read from its scene fields.
 */
#include "ui/framework/core/GachaViews.h"

#include <fmt/format.h>

#include <algorithm>

#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/util/Extensions.h"
#include "platform/canvas/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/Localization.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::core::ui {

namespace {
constexpr const char* kTag = "#Gacha# ";

// What a refused id looked like, safe for a log line: printable ASCII, cut short.
std::string Printable(std::string_view id) {
  std::string out;
  // Each byte outside printable ASCII becomes one '?', so a line break cannot split the log line.
  // An id of 40 bytes gives its first 32 and then "...", 35 characters in all.
  for (char c : id.substr(0, 32)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  if (id.size() > 32) out += "...";
  return out;
}

// The ranges are spelled out, so the result does not depend on the locale. Slash, backslash and
// dot fall outside them, which keeps an id from naming another folder.
bool IsIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An amount is listed for every type but characters: json "gold" with value 50 reads "gold x50",
// while a character is its json alone.
std::string Describe(const GachaPrizesModel& prize) {
  return prize.Type() == GachaType::CHARACTERS ? prize.json : fmt::format("{} x{}", prize.json, prize.value);
}
}  // namespace

bool IsSafePrizeId(std::string_view id) {
  // The empty check is needed, since all_of is true for an empty range.
  return !id.empty() && id.size() <= kMaxPrizeIdLength && std::all_of(id.begin(), id.end(), IsIdChar);
}

std::optional<std::string> PrizeResourcePath(std::string_view id, std::string_view suffix) {
  if (!IsSafePrizeId(id)) {
    engine::Log::Error(fmt::format("{}Refused the prize id '{}' ({} bytes): only letters, digits and _ name a prize",
                                   kTag, Printable(id), id.size()));
    return std::nullopt;
  }
  // Only the id is checked, so a suffix must come from the code and not from prize data. The id
  // "gem" with the suffix "Icon" gives "Gacha/Prizes/gemIcon".
  return fmt::format("{}/{}{}", kPrizeFolder, id, suffix);
}

// ---- views ----

void GachaPrizeView::Show() {
  // The hooks are empty in the base class; a view that overrides them can count on the order json,
  // value, highlight.
  SetupJson();
  SetupValue();
  SetupHighlitght();
}

// A refused id or a missing template skips only the picture: the amount and the highlight colour
// are still applied, and the icon stays as it was.
void IconGachaView::Setup(const GachaPrizesModel& prize) {
  GachaPrizeView::Setup(prize);
  if (auto path = PrizeResourcePath(prize.json, "Icon")) {
    auto object = GetEngine().GetResources().Load<engine::ObjectTemplate>(*path);
    if (!object) {
      engine::Log::Error("Unable to load " + *path + " from resources");
    } else {
      // The template's picture: a copy is made only to read its sprite renderer.
      std::shared_ptr<const engine::Sprite> picture;
      if (engine::GameObject* copy = GetSceneManager().Instantiate(*object, &GetGameObject(), engine::eInjection::None)) {
        if (auto* sprite = copy->GetComponentInChildren<engine::SpriteRenderer>(true)) picture = sprite->sprite;
        copy->Destroy();
      }
      // The shared pointer keeps the sprite alive after the copy is destroyed. If the template had
      // no sprite renderer or could not be instantiated, picture is null here and replaces both
      // the icon and the image's sprite.
      icon = std::move(picture);
      if (engine::ui::Image* shown = image.Get()) shown->sprite = icon;
    }
  }
  if (engine::ui::Text* label = amountLabel.Get()) label->text = std::to_string(prize.value);
  if (prize.highlight)
    if (engine::ui::Image* shown = image.Get()) shown->color = highlightColor;
}

// Every early return leaves _character unset, so after a first Setup that fails Character() is
// null while the view itself still exists.
void CharacterGachaView::Setup(const GachaPrizesModel& prize) {
  GachaPrizeView::Setup(prize);
  auto path = PrizeResourcePath(prize.json);
  if (!path) return;
  auto objectTemplate = GetEngine().GetResources().Load<engine::ObjectTemplate>(*path);
  if (!objectTemplate) {
    engine::Log::Error("Unable to find " + *path + " in resources");
    return;
  }
  engine::GameObject* character = GetSceneManager().Instantiate(*objectTemplate, &GetGameObject());
  if (!character) return;
  _character = engine::WeakRef<engine::GameObject>(character);
}

// ---- menu ----

void ExampleGachaMenu::Inject(engine::Injector& injector) {
  _playerRecords = injector.TryResolve<data::IGameDynamicModel>();
  _gameData = injector.TryResolve<data::IGameStaticModel>();
}

void ExampleGachaMenu::InitializeInternal() {
  // These functions capture the menu itself; they are members of it and so do not outlive it. A
  // new prize type needs an entry here before it can be shown.
  _creationFunctions[GachaType::RESOURCES] = [this](const GachaPrizesModel& prize) { CreateIconView(prize); };
  _creationFunctions[GachaType::CHARACTERS] = [this](const GachaPrizesModel& prize) { CreateCharacterView(prize); };
  _iconsCreated.clear();
  SwitchPreviewCamera(false);
}

void ExampleGachaMenu::SwitchPreviewCamera(bool on) {
  if (engine::Camera* camera = previewCamera.Get()) camera->SetEnabled(on);
}

// The counterpart is in PostHide, after the hide, so the preview is still drawn while the menu
// animates out.
void ExampleGachaMenu::PreShow() { SwitchPreviewCamera(true); }

Sequence ExampleGachaMenu::ShowInternal() { return UIAnimations::AppearVertical(GetCanvasGroup(), -200.0f, 0.0f, 0.2f); }

Sequence ExampleGachaMenu::HideInternal() {
  // The same figures as in ShowInternal with the two offsets swapped, so the two must be changed
  // together.
  return UIAnimations::DisappearVertical(GetCanvasGroup(), 0.0f, -200.0f, 0.2f);
}

void ExampleGachaMenu::ShowInstantlyInternal() {
  if (engine::ui::CanvasGroup* group = GetCanvasGroup()) group->alpha = 1.0f;
}

void ExampleGachaMenu::HideInstantlyInternal() {
  if (engine::ui::CanvasGroup* group = GetCanvasGroup()) group->alpha = 0.0f;
}

// Removes the views but not _prizes: Prizes() still returns the last list afterwards, and showing
// the menu again brings back no views until AssociatePrizes is called.
void ExampleGachaMenu::PostHide() {
  SwitchPreviewCamera(false);
  if (engine::GameObject* placeholder = characterPlaceholder.Get())
    for (engine::GameObject* child : placeholder->Children()) child->SetParent(nullptr);
  if (CharacterGachaView* character = _characterCreated.Get()) character->GetGameObject().Destroy();
  _characterCreated = {};
  if (engine::GameObject* grid = iconsGrid.Get())
    for (engine::GameObject* child : grid->Children()) child->SetParent(nullptr);
  // A view that something else has already removed gives null here and is skipped.
  for (const auto& created : _iconsCreated)
    if (IconGachaView* view = created.Get()) view->GetGameObject().Destroy();
  _iconsCreated.clear();
}

void ExampleGachaMenu::AssociatePrizes(const std::vector<GachaPrizesModel>& prizes) {
  // Replaces the stored list but removes no views, so a second call without a hide in between adds
  // its icons to those already in the grid.
  _prizes = prizes;
  for (const GachaPrizesModel& prize : _prizes) {
    auto create = _creationFunctions.find(prize.Type());
    // A type with no creation function gets no view and no log line, yet its prize stays in
    // _prizes.
    if (create != _creationFunctions.end()) create->second(prize);
  }
}

std::vector<IconGachaView*> ExampleGachaMenu::IconsCreated() const {
  std::vector<IconGachaView*> out;
  // An object can be marked destroyed while its weak reference still resolves, so both are tested;
  // callers get no null entries.
  for (const auto& created : _iconsCreated)
    if (IconGachaView* view = created.Get(); view && !view->GetGameObject().IsDestroyed()) out.push_back(view);
  return out;
}

template <class T>
T* ExampleGachaMenu::CreateView(const std::string& templatePath, engine::GameObject* parent,
                                const GachaPrizesModel& prize) {
  // A missing template, a failed instantiation and an object without a T all end as a null view,
  // so the one branch below handles the three.
  auto objectTemplate = GetEngine().GetResources().Load<engine::ObjectTemplate>(templatePath);
  engine::GameObject* object = objectTemplate ? GetSceneManager().Instantiate(*objectTemplate, parent) : nullptr;
  T* view = object ? object->GetComponent<T>() : nullptr;
  if (!view) {
    engine::Log::Error(std::string(kTag) + "No prize view at " + templatePath);
    // Without this an object of the wrong kind would stay under the parent with nothing keeping
    // track of it.
    if (object) object->Destroy();
    return nullptr;
  }
  // Setup reports no failure: a view whose prize could not be loaded is still returned and
  // recorded by the caller.
  view->Setup(prize);
  return view;
}

void ExampleGachaMenu::CreateIconView(const GachaPrizesModel& prize) {
  if (auto* view = CreateView<IconGachaView>(iconViewTemplate, iconsGrid.Get(), prize))
    _iconsCreated.emplace_back(view);
}

void ExampleGachaMenu::CreateCharacterView(const GachaPrizesModel& prize) {
  if (auto* view = CreateView<CharacterGachaView>(characterViewTemplate, characterPlaceholder.Get(), prize))
    _characterCreated = engine::WeakRef<CharacterGachaView>(view);
}

// ---- the example's scene ----

void ExampleGachaMenuDemo::Inject(engine::Injector& injector) {
  // Before any label localises itself at its start.
  if (auto* texts = injector.TryResolve<engine::text::ILocalization>())
    texts->SwitchLanguage(LanguageUtil::GetLanguageCode(LanguageUtil::GetDeviceLanguage()));
}

void ExampleGachaMenuDemo::Start() {
  ExampleGachaMenu* shown = menu.Get();
  if (!shown) {
    engine::Log::Error(std::string(kTag) + "The example has no menu");
    return;
  }
  // Has to come before AssociatePrizes, which finds its creation functions only once the menu is
  // initialised.
  shown->Initialize();
  shown->Show().Play();
  shown->AssociatePrizes(prizes);
  std::string listed;
  // The separator is left out before the first entry, so two prizes read "gold x50, gem x5".
  for (const GachaPrizesModel& prize : prizes) listed += (listed.empty() ? "" : ", ") + Describe(prize);
  // The card count can be below the prize count, as character prizes and failed templates add no
  // card. The character reads "none" when either its view or the object inside it is missing.
  engine::Log::Info(fmt::format("{}Example menu with {} prizes: {}; {} cards, character {}", kTag, prizes.size(), listed,
                                shown->IconsCreated().size(),
                                shown->CharacterCreated() && shown->CharacterCreated()->Character()
                                    ? shown->CharacterCreated()->Character()->Name()
                                    : std::string("none")));
}

void RegisterGachaViewComponents(engine::ComponentRegistry& registry, const engine::Resources& resources) {
  // The reader below keeps this pointer, so the resources must outlive every use of the registry.
  const engine::Resources* res = &resources;
  registry.Register<IconGachaView>("IconGachaView", [res](IconGachaView& v, const engine::FieldReader& f) {
    // A field behind a Has check may be left out of the scene file; the member then keeps its
    // default.
    if (f.Has("image")) v.image = f.Ref<engine::ui::Image>("image");
    ReadSpriteField(f, "icon", *res, v.icon);
    ReadColorField(f, "highlightColor", v.highlightColor);
    if (f.Has("amountLabel")) v.amountLabel = f.Ref<engine::ui::Text>("amountLabel");
  });
  registry.Register<CharacterGachaView>("CharacterGachaView");
  registry.Register<ExampleGachaMenu>("ExampleGachaMenu", [](ExampleGachaMenu& m, const engine::FieldReader& f) {
    ReadMenuFields(m, f);
    m.iconsGrid = f.Object("iconsGrid");
    if (f.Has("previewCamera")) m.previewCamera = f.Ref<engine::Camera>("previewCamera");
    m.characterPlaceholder = f.Object("characterPlaceholder");
    f.Read("iconViewTemplate", m.iconViewTemplate);
    f.Read("characterViewTemplate", m.characterViewTemplate);
  });
  registry.Register<ExampleGachaMenuDemo>("ExampleGachaMenuDemo", [](ExampleGachaMenuDemo& d, const engine::FieldReader& f) {
    d.menu = f.Ref<ExampleGachaMenu>("menu");
    const nlohmann::json& fields = f.Fields();
    // Missing or malformed prizes leave the list empty, and the demo then opens the menu without
    // any views.
    if (!fields.contains("prizes") || !fields["prizes"].is_array()) return;
    for (const nlohmann::json& item : fields["prizes"]) {
      GachaPrizesModel prize;
      from_json(nlohmann::ordered_json(item), prize);
      d.prizes.push_back(std::move(prize));
    }
  });
  // The prize templates carry their picture in a sprite renderer, which IconGachaView::Setup looks
  // for, so that component is registered along with the views.
  engine::RegisterSpriteRenderer(registry, resources);
}

}  // namespace zentaro::core::ui
