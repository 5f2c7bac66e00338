#pragma once
// The base game's template examples: how a game is put together on the framework. A gameplay
// root started by its task drives an example UI system (a navigation menu over the gacha and
// sales menus, key 1 bringing the navigation back), plain example menus, a level list of
// 1,000 entries and the example achievement containers. No code of the bureau uses them; the
// template example scene places them.
#include <string>
#include <vector>

#include "devtools/examples/PlainMenu.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/tasks/Task.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Lists.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "services/achievements/Achievements.h"
#include "ui/framework/core/Menu.h"
#include "ui/framework/core/UISystem.h"

namespace zentaro::core {
class Kernel;
class SceneController;
}  // namespace zentaro::core
namespace zentaro::core::video {
class VideoAdSystem;
}
namespace zentaro::vexmoor::devtools {
class TemplateExampleServices;
}

namespace zentaro::game {

class ExampleGameplaySystem : public engine::Component {
 public:
  engine::WeakRef<core::ui::UISystem> _uiSystem;
  bool IsInitialized = false;
  bool IsPlaying = false;

  void Initialize();
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }

 protected:
  void Update(float deltaTime) override;
};

namespace tasks {

class TaskStartExmapleGameplay : public core::Task {
 public:
  engine::WeakRef<ExampleGameplaySystem> _gameplaySystem;

 protected:
  void DoStart() override;
};

}  // namespace tasks

namespace ui {

class ExampleUISystem : public core::ui::UISystem {
 public:
  engine::WeakRef<core::ui::Menu> _navigationMenu;
  engine::WeakRef<core::ui::Menu> _gachaMenu;
  engine::WeakRef<core::ui::Menu> _salesMenu;

  void ShowNavigationMenu() { ShowMenu(_navigationMenu.Get()); }
  void ShowGachaMenu() { ShowMenu(_gachaMenu.Get()); }
  void ShowSalesMenu() { ShowMenu(_salesMenu.Get()); }

 protected:
  void InitializeInternal() override;
  void TickInternal(float deltaTime) override;
};

namespace menus {

class ExampleNavigationMenu : public core::ui::Menu, public engine::IInjectable {
 public:
  static constexpr float ANIMATIONS_DURATION = 0.2f;
  engine::WeakRef<engine::Component> _gachaButton;
  engine::WeakRef<engine::Component> _salesButton;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(core::ui::UISystem* uiSystem);
  ExampleUISystem* UiSystem() const { return _uiSystem; }

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;
  core::ui::Sequence ShowInternal() override;
  core::ui::Sequence HideInternal() override;
  void ShowInstantlyInternal() override;
  void HideInstantlyInternal() override;

 private:
  ExampleUISystem* _uiSystem = nullptr;
  int gachaListener_ = 0;
  int salesListener_ = 0;
};

}  // namespace menus
}  // namespace ui
}  // namespace zentaro::game

namespace zentaro::game::scripts::ui::menus {

// Slides up 100 units into its place as it fades in, and back down as it fades out.
class ExampleMainMenu : public core::ui::Menu {
 public:
  static constexpr float ANIMATIONS_DURATION = 0.2f;

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  core::ui::Sequence ShowInternal() override;
  core::ui::Sequence HideInternal() override;
  void ShowInstantlyInternal() override;
  void HideInstantlyInternal() override;

 private:
  // Where it rests: read once, so a hide that leaves it 100 lower doesn't move its place.
  float restY_ = 0.0f;
  bool placed_ = false;
};

}  // namespace zentaro::game::scripts::ui::menus

namespace zentaro::core {

class MainMenu : public PlainMenu, public engine::IInjectable {
 public:
  // The button that shows a video (set in the scene); the sales button does nothing.
  engine::WeakRef<engine::Component> _videoAdsButton;
  engine::WeakRef<engine::Component> _salesButton;

  void Inject(engine::Injector& injector) override { _sceneContainer = &injector.Container(); }
  void OnVideoAdsButtonClick();
  void OnSalesButtonClicked() {}
  video::VideoAdSystem* VideoAds() const { return _videoAdSystem; }

 protected:
  void InitializeInternal() override;
  void SubscribeToEventsInternal() override;
  void UnSubscribeToEventsInternal() override;

 private:
  engine::DiContainer* _sceneContainer = nullptr;
  engine::DiContainer* _container = nullptr;
  video::VideoAdSystem* _videoAdSystem = nullptr;
  int videoListener_ = 0;
  int salesListener_ = 0;
};

class SettingsMenu : public PlainMenu {};

class LevelCellView : public engine::ui::RecyclingCell, public engine::IInjectable {
 public:
  static constexpr int kTargetSceneId = 2;
  engine::WeakRef<engine::ui::Text> text;

  void Inject(engine::Injector& injector) override;
  void SetData(const LevelData& data);
  void OnCellViewClick();
  void RefreshCellView() override {}

 private:
  Kernel* _kernel = nullptr;
};

class LevelMenu : public PlainMenu, public engine::ui::IRecyclingListSource {
 public:
  static constexpr int kEntries = 1000;
  static constexpr float kCellSize = 100.0f;
  engine::WeakRef<engine::ui::RecyclingScroller> scroller;

  const std::vector<LevelData>& DataList() const { return _dataList; }

  int GetNumberOfCells(engine::ui::RecyclingScroller& scroller) override;
  float GetCellViewSize(engine::ui::RecyclingScroller& scroller, int dataIndex) override;
  engine::ui::RecyclingCell* GetCellView(engine::ui::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

 protected:
  void InitializeInternal() override;

 private:
  std::vector<LevelData> _dataList;
  bool filled_ = false;
};

}  // namespace zentaro::core

namespace zentaro::game::ui {

// Draws nothing.
class GameTemplateMenu : public engine::Component {
 public:
  void OnGUI() {}
};

}  // namespace zentaro::game::ui

namespace zentaro::game::achievements {

class AndroidAchievementsContainer final : public frameworks::achievements::model::IAchievementsContainer {
 public:
  std::string GetAchivementNativeId(const std::string& name) override;
};

class iOSAchievementsContainer final : public frameworks::achievements::model::IAchievementsContainer {
 public:
  std::string GetAchivementNativeId(const std::string& name) override;
};

class DiAchievementSystemInstallerExampe : public engine::Component,
                                          public frameworks::achievements::installer::DiAchievementSystemInstaller {
 protected:
  void InstallAndroidContainer(engine::DiContainer& container) override;
  void InstalliOSContainer(engine::DiContainer& container) override;
};

}  // namespace zentaro::game::achievements

namespace zentaro::vexmoor::devtools {

// Runs an example scene alone, as the kernel would run a scene of the game: enters its scene
// controller (its tasks start) and, once the template services have a player (at once when
// the scene has none), initialises and shows its menus, then activates what waits for them.
class ExampleSceneStarter : public engine::Component, public engine::IInjectable {
 public:
  engine::WeakRef<core::SceneController> sceneController;
  std::vector<engine::WeakRef<core::ui::Menu>> menus;
  // Activated once the menus are shown (a scripted timetable that plays on them).
  std::vector<engine::WeakRef<engine::GameObject>> thenActivate;

  void Inject(engine::Injector& injector) override;
  bool MenusShown() const { return shown_; }

 protected:
  void Start() override;
  void Update(float deltaTime) override;

 private:
  TemplateExampleServices* services_ = nullptr;
  bool shown_ = false;
};

// "ExampleGameplaySystem", "TaskStartExmapleGameplay", "ExampleUISystem",
// "ExampleNavigationMenu", "ExampleMainMenu", "MainMenu", "SettingsMenu", "LevelMenu",
// "LevelCellView", "GameTemplateMenu", "DiAchievementSystemInstallerExampe",
// "TemplateExampleServices", "ExampleSceneStarter", and the city-building and inventory
// examples' components.
void RegisterTemplateExampleComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::devtools
