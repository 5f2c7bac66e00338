/*
 * Puts a small game together from the framework's parts and registers those parts by name for a
 * scene to place. Registration fills each component's references from the scene's fields;
 * ExampleSceneStarter then enters the scene controller in Start and shows the menus from Update.
 * The gameplay task initialises the UI system and sets IsPlaying, and from then on each update of
 * the gameplay root ticks that UI. Menus with buttons add click listeners when they subscribe and
 * keep the returned ids, which they need again to unsubscribe.
 */
#include "devtools/examples/TemplateExamples.h"

#include "devtools/examples/CityBuildingMenu.h"
#include "devtools/examples/InventoryMenu.h"
#include "devtools/examples/TemplateExampleServices.h"
#include "kernel/KernelComponents.h"
#include "kernel/scenes/Kernel.h"
#include "platform/canvas/Canvas.h"
#include "platform/input/Keyboard.h"
#include "kernel/util/Extensions.h"
#include "platform/log/Log.h"
#include "platform/text/Localization.h"
#include "platform/tween/Tween.h"
#include "services/video/VideoAdSystem.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::game {

using engine::Log;
using engine::tween::TweenManager;

// The flag is set even when there is no UI system, so it tells that this method ran, not that a UI
// exists. It doesn't start play: IsPlaying is set by Resume or by the start task.
void ExampleGameplaySystem::Initialize() {
  if (auto* ui = _uiSystem.Get()) ui->Initialize();
  IsInitialized = true;
}

void ExampleGameplaySystem::Update(float deltaTime) {
  // The UI is ticked from here, so Pause stops the UI's tick as well, and with it the key that
  // ExampleUISystem reads there.
  if (!IsPlaying) return;
  if (auto* ui = _uiSystem.Get()) ui->Tick(deltaTime);
}

namespace tasks {

// Does the work of ExampleGameplaySystem::Initialize itself and then sets IsPlaying, so that the
// next update begins to tick the UI.
void TaskStartExmapleGameplay::DoStart() {
  if (ExampleGameplaySystem* gameplay = _gameplaySystem.Get()) {
    if (auto* ui = gameplay->_uiSystem.Get()) ui->Initialize();
    gameplay->IsInitialized = true;
    gameplay->IsPlaying = true;
  } else {
    Log::Error("#Tasks# " + Name() + " has no gameplay system to start");
  }
  // Reached on both branches, so the task also ends when there was no gameplay system to start.
  Complete();
}

}  // namespace tasks

namespace ui {

// Every menu is initialised before the first one is shown. Missing menus are skipped. At the end
// the main menu and then the navigation menu have been asked to show.
void ExampleUISystem::InitializeInternal() {
  for (const auto& menu : {_navigationMenu, _gachaMenu, _salesMenu})
    if (core::ui::Menu* m = menu.Get()) m->Initialize();
  // Shown before it has its canvas group, the main menu would have nothing to fade in.
  if (core::ui::Menu* main = MainMenuBase()) main->Initialize();
  ShowMainMenu(nullptr);
  if (core::ui::Menu* navigation = _navigationMenu.Get()) {
    // Hidden first, so that ShowMenu brings it in from the hidden state.
    navigation->HideInstantly();
    ShowMenu(navigation);
  }
}

void ExampleUISystem::TickInternal(float) {
  if (engine::input::Keyboard::Default().GetKeyDown(engine::input::eKey::Alpha1)) ShowNavigationMenu();
}

namespace menus {

void ExampleNavigationMenu::Inject(engine::Injector& injector) {
  InjectDependencies(injector.TryResolve<core::ui::UISystem>());
}

// A UI system of another type, or none, leaves _uiSystem null, and the buttons then do nothing.
void ExampleNavigationMenu::InjectDependencies(core::ui::UISystem* uiSystem) {
  _uiSystem = dynamic_cast<ExampleUISystem*>(uiSystem);
}

// The listeners hold the menu weakly, since a button's click event may outlive it. They look at
// _uiSystem when the click comes, not when they are added, so the order of injection and
// subscription doesn't matter to them.
void ExampleNavigationMenu::SubscribeToEventsInternal() {
  engine::WeakRef<ExampleNavigationMenu> self(this);
  if (auto* click = core::ui::ClickEventOf(_gachaButton.Get()))
    gachaListener_ = click->AddListener([self] {
      if (ExampleNavigationMenu* menu = self.Get(); menu && menu->_uiSystem) menu->_uiSystem->ShowGachaMenu();
    });
  if (auto* click = core::ui::ClickEventOf(_salesButton.Get()))
    salesListener_ = click->AddListener([self] {
      if (ExampleNavigationMenu* menu = self.Get(); menu && menu->_uiSystem) menu->_uiSystem->ShowSalesMenu();
    });
}

void ExampleNavigationMenu::UnSubscribeToEventsInternal() {
  // An id of 0 means that no listener was added. The ids are zeroed at the end, so a second call
  // removes nothing.
  if (auto* click = core::ui::ClickEventOf(_gachaButton.Get()); click && gachaListener_) click->RemoveListener(gachaListener_);
  if (auto* click = core::ui::ClickEventOf(_salesButton.Get()); click && salesListener_) click->RemoveListener(salesListener_);
  gachaListener_ = salesListener_ = 0;
}

core::ui::Sequence ExampleNavigationMenu::ShowInternal() {
  return core::ui::UIAnimations::FadeIn(GetCanvasGroup(), ANIMATIONS_DURATION);
}

core::ui::Sequence ExampleNavigationMenu::HideInternal() {
  return core::ui::UIAnimations::FadeOut(GetCanvasGroup(), ANIMATIONS_DURATION);
}

void ExampleNavigationMenu::ShowInstantlyInternal() {
  if (auto* group = GetCanvasGroup()) group->alpha = 1.0f;
}

void ExampleNavigationMenu::HideInstantlyInternal() {
  if (auto* group = GetCanvasGroup()) group->alpha = 0.0f;
}

}  // namespace menus
}  // namespace ui
}  // namespace zentaro::game

namespace zentaro::game::scripts::ui::menus {

using core::ui::Sequence;
using core::ui::UIAnimations;

// The resting place is read at the first initialise only. A later one could find the menu moved by
// a hide and would take that place for its rest. Without a RectTransform restY_ stays 0.
void ExampleMainMenu::InitializeInternal() {
  if (placed_) return;
  if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) restY_ = rect->anchoredPosition.y;
  placed_ = true;
}

Sequence ExampleMainMenu::ShowInternal() {
  // With a rest at y = 40 the two ends are 140 and 40.
  return UIAnimations::AppearVertical(GetCanvasGroup(), restY_ + 100.0f, restY_, ANIMATIONS_DURATION);
}

Sequence ExampleMainMenu::HideInternal() {
  // The kit's disappear moves from the menu's place by the two offsets.
  auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
  // Subtracting the present y makes the ends the same wherever the menu is. With a rest at 40 and
  // the menu at 40 the offsets are 0 and 100; caught at 90 in the middle of a show they are -50
  // and 50. Both cases run from 40 to 140. Without a rect the offsets are 0 and 100.
  const float at = rect ? rect->anchoredPosition.y : restY_;
  return UIAnimations::DisappearVertical(GetCanvasGroup(), restY_ - at, restY_ + 100.0f - at, ANIMATIONS_DURATION);
}

void ExampleMainMenu::ShowInstantlyInternal() {
  // Only the alpha changes here and in HideInstantlyInternal; the menu's position is left as it
  // is.
  if (auto* group = GetCanvasGroup()) group->alpha = 1.0f;
}

void ExampleMainMenu::HideInstantlyInternal() {
  if (auto* group = GetCanvasGroup()) group->alpha = 0.0f;
}

}  // namespace zentaro::game::scripts::ui::menus

namespace zentaro::core {

using engine::Log;

ui::Sequence PlainMenu::ShowInternal() { return engine::tween::TweenManager::Default().NewSequence(); }
ui::Sequence PlainMenu::HideInternal() { return engine::tween::TweenManager::Default().NewSequence(); }

// Inject only records the scene's container, and the video system is looked up here. _container
// doubles as the "done" mark: without an injected container it stays null and a later initialise
// tries again, but once it is set the lookup isn't repeated, even if it found nothing.
void MainMenu::InitializeInternal() {
  if (_container) return;
  _container = _sceneContainer;
  if (_container) _videoAdSystem = _container->TryResolve<video::VideoAdSystem>();
}

void MainMenu::OnVideoAdsButtonClick() {
  if (!_videoAdSystem) {
    Log::Warning("#Videos# " + Name() + " has no video ad system to show a video with");
    return;
  }
  _videoAdSystem->ShowVideo("MAIN_MENU", nullptr);
}

// The sales listener is wired like the video one although its handler is empty, so both ids need
// removing in UnSubscribeToEventsInternal.
void MainMenu::SubscribeToEventsInternal() {
  engine::WeakRef<MainMenu> self(this);
  if (auto* click = ui::ClickEventOf(_videoAdsButton.Get()))
    videoListener_ = click->AddListener([self] {
      if (MainMenu* menu = self.Get()) menu->OnVideoAdsButtonClick();
    });
  if (auto* click = ui::ClickEventOf(_salesButton.Get()))
    salesListener_ = click->AddListener([self] {
      if (MainMenu* menu = self.Get()) menu->OnSalesButtonClicked();
    });
}

void MainMenu::UnSubscribeToEventsInternal() {
  if (auto* click = ui::ClickEventOf(_videoAdsButton.Get()); click && videoListener_) click->RemoveListener(videoListener_);
  if (auto* click = ui::ClickEventOf(_salesButton.Get()); click && salesListener_) click->RemoveListener(salesListener_);
  videoListener_ = salesListener_ = 0;
}

void LevelCellView::Inject(engine::Injector& injector) { _kernel = injector.TryResolve<Kernel>(); }

void LevelCellView::SetData(const LevelData& data) {
  if (auto* label = text.Get()) label->text = data.text;
}

// A missing kernel and a kernel without settings both end as null settings, so one test covers the
// two and _kernel can be used freely after it. The cell's own data plays no part: each cell enters
// the scene with id kTargetSceneId.
void LevelCellView::OnCellViewClick() {
  KernelSettings* settings = _kernel ? _kernel->Settings() : nullptr;
  if (!settings) {
    Log::Warning("#Kernel# " + Name() + ": there is no kernel to enter the scene " + std::to_string(kTargetSceneId) +
                 " with");
    return;
  }
  _kernel->EnterScene(settings->GetSceneById(kTargetSceneId));
}

// Fills the list once; a repeated initialise would otherwise append the entries again, giving
// 2,000. They run from "0" with "Level 0" to "999" with "Level 999".
void LevelMenu::InitializeInternal() {
  if (filled_) return;
  filled_ = true;
  _dataList.reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) _dataList.push_back({std::to_string(i), "Level " + std::to_string(i)});
  if (auto* list = scroller.Get()) {
    // The data is complete before the scroller gets its source, because the scroller asks this
    // menu for the number and size of its cells. Without a scroller the data is still there for
    // DataList.
    list->SetSource(this);
    list->ReloadData(0.0f);
  } else {
    Log::Error("#UI# " + Name() + " has no scroll list");
  }
}

// 0 before the menu is initialised and kEntries after it.
int LevelMenu::GetNumberOfCells(engine::ui::RecyclingScroller&) { return static_cast<int>(_dataList.size()); }

// The same for every index, so the cells of a full list add up to 1000 * 100 = 100,000 units,
// without any spacing.
float LevelMenu::GetCellViewSize(engine::ui::RecyclingScroller&, int) { return kCellSize; }

engine::ui::RecyclingCell* LevelMenu::GetCellView(engine::ui::RecyclingScroller&, int, int) { return nullptr; }

}  // namespace zentaro::core

namespace zentaro::game::achievements {

namespace {
constexpr const char* kAchievement = "ACHIEVEMENT_01";
}

// The name must match exactly, case included; any other name gives an empty string. The iOS
// container follows the same rule.
std::string AndroidAchievementsContainer::GetAchivementNativeId(const std::string& name) {
  return name == kAchievement ? "<GPGS static variable reference here>" : std::string();
}

std::string iOSAchievementsContainer::GetAchivementNativeId(const std::string& name) {
  return name == kAchievement ? "<AppStore Achievement Code here>" : std::string();
}

// Both installers bind the same interface, so code that asks for IAchievementsContainer needs no
// knowledge of the platform.
void DiAchievementSystemInstallerExampe::InstallAndroidContainer(engine::DiContainer& container) {
  container.Bind<frameworks::achievements::model::IAchievementsContainer>().To<AndroidAchievementsContainer>();
}

void DiAchievementSystemInstallerExampe::InstalliOSContainer(engine::DiContainer& container) {
  container.Bind<frameworks::achievements::model::IAchievementsContainer>().To<iOSAchievementsContainer>();
}

}  // namespace zentaro::game::achievements

namespace zentaro::vexmoor::devtools {

using engine::FieldReader;

void ExampleSceneStarter::Inject(engine::Injector& injector) {
  // Null when the scene has no template services, which Update takes as nothing to wait for.
  services_ = injector.TryResolve<TemplateExampleServices>();
  // Alone, no kernel picks the language: the device's, before any label localises itself.
  if (auto* texts = injector.TryResolve<engine::text::ILocalization>())
    texts->SwitchLanguage(core::LanguageUtil::GetLanguageCode(core::LanguageUtil::GetDeviceLanguage()));
}

// Without a controller nothing is entered, yet Update still shows the menus.
void ExampleSceneStarter::Start() {
  if (core::SceneController* controller = sceneController.Get()) controller->Enter();
}

void ExampleSceneStarter::Update(float) {
  // Runs its body once. With services present it is tried again each frame until they report
  // ready; a failed registration never does, so the menus then stay unshown.
  if (shown_ || (services_ && !services_->IsReady())) return;
  // Set before the menus are touched, so the work isn't begun a second time.
  shown_ = true;
  for (const auto& ref : menus) {
    core::ui::Menu* menu = ref.Get();
    if (!menu) continue;
    menu->GetGameObject().SetActive(true);
    // The inventory's own initialise fills its grids.
    if (auto* inventory = dynamic_cast<core::InventoryMenu*>(menu))
      inventory->Initialize();
    else
      menu->Initialize();
    menu->ShowInstantly();
    menu->GainFocus();
  }
  // Comes after the loop because these objects act on menus that must already be initialised and
  // visible.
  for (const auto& object : thenActivate)
    if (engine::GameObject* o = object.Get()) o->SetActive(true);
}

namespace {

// Registers a menu type whose shared menu fields are read first and its own fields, if it has any,
// by "more" afterwards. SettingsMenu passes none.
template <class M>
void RegisterMenu(engine::ComponentRegistry& registry, const char* name,
                  std::function<void(M&, const FieldReader&)> more = nullptr) {
  // "more" is captured by value: the registry keeps this reader and calls it after RegisterMenu
  // has returned.
  registry.Register<M>(name, [more](M& menu, const FieldReader& f) {
    core::ui::ReadMenuFields(menu, f);
    if (more) more(menu, f);
  });
}

}  // namespace

// The component and field names are the keys by which scene data finds these types and their
// references. Their spelling, as in "TaskStartExmapleGameplay", has to stay the same here and in
// the data.
void RegisterTemplateExampleComponents(engine::ComponentRegistry& registry) {
  using zentaro::game::ExampleGameplaySystem;
  registry.Register<ExampleGameplaySystem>("ExampleGameplaySystem", [](ExampleGameplaySystem& s, const FieldReader& f) {
    s._uiSystem = f.Ref<core::ui::UISystem>("_uiSystem");
  });
  core::RegisterTask<zentaro::game::tasks::TaskStartExmapleGameplay>(
      registry, "TaskStartExmapleGameplay", [](zentaro::game::tasks::TaskStartExmapleGameplay& t, const FieldReader& f) {
        t._gameplaySystem = f.Ref<ExampleGameplaySystem>("_gameplaySystem");
      });
  registry.Register<zentaro::game::ui::ExampleUISystem>(
      "ExampleUISystem", [](zentaro::game::ui::ExampleUISystem& s, const FieldReader& f) {
        // The fields of the base UI system come from the shared reader; only the three example
        // menus are read here.
        core::ui::ReadUISystemFields(s, f);
        s._navigationMenu = f.Ref<core::ui::Menu>("_navigationMenu");
        s._gachaMenu = f.Ref<core::ui::Menu>("_gachaMenu");
        s._salesMenu = f.Ref<core::ui::Menu>("_salesMenu");
      });
  using zentaro::game::ui::menus::ExampleNavigationMenu;
  RegisterMenu<ExampleNavigationMenu>(registry, "ExampleNavigationMenu", [](ExampleNavigationMenu& m, const FieldReader& f) {
    m._gachaButton = core::ui::ButtonRef(f, "_gachaButton");
    m._salesButton = core::ui::ButtonRef(f, "_salesButton");
  });
  RegisterMenu<zentaro::game::scripts::ui::menus::ExampleMainMenu>(registry, "ExampleMainMenu");
  RegisterMenu<core::MainMenu>(registry, "MainMenu", [](core::MainMenu& m, const FieldReader& f) {
    m._videoAdsButton = core::ui::ButtonRef(f, "_videoAdsButton");
    m._salesButton = core::ui::ButtonRef(f, "_salesButton");
  });
  RegisterMenu<core::SettingsMenu>(registry, "SettingsMenu");
  RegisterMenu<core::LevelMenu>(registry, "LevelMenu", [](core::LevelMenu& m, const FieldReader& f) {
    m.scroller = f.Ref<engine::ui::RecyclingScroller>("scroller");
  });
  registry.Register<core::LevelCellView>("LevelCellView", [](core::LevelCellView& c, const FieldReader& f) {
    c.text = f.Ref<engine::ui::Text>("text");
  });
  registry.Register<zentaro::game::ui::GameTemplateMenu>("GameTemplateMenu");
  registry.Register<zentaro::game::achievements::DiAchievementSystemInstallerExampe>("DiAchievementSystemInstallerExampe");
  registry.Register<TemplateExampleServices>("TemplateExampleServices");
  core::RegisterCityBuildingComponents(registry);
  core::RegisterInventoryComponents(registry);
  registry.Register<ExampleSceneStarter>("ExampleSceneStarter", [](ExampleSceneStarter& s, const FieldReader& f) {
    s.sceneController = f.Ref<core::SceneController>("sceneController");
    // A scene may leave out either list, and the vector then stays empty.
    if (f.Has("menus")) s.menus = f.Refs<core::ui::Menu>("menus");
    // Tested first because at() throws on a missing key. The entries are raw JSON references,
    // resolved one by one in the scene's order, which is also the order of activation.
    if (f.Has("thenActivate"))
      for (const nlohmann::json& ref : f.Fields().at("thenActivate")) s.thenActivate.emplace_back(f.ResolveRef(ref));
  });
}

}  // namespace zentaro::vexmoor::devtools
