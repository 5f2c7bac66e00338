// The template examples: the gameplay root started by its task drives the example UI system,
// whose navigation menu opens the gacha and sales menus; the level list and the example
// achievement containers. Controls are pressed where they are drawn.
#include <gtest/gtest.h>

#include <string>

#include "devtools/examples/TemplateExamples.h"
#include "kernel/tasks/Task.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Lists.h"
#include "platform/di/DiContainer.h"
#include "platform/input/Keyboard.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace zentaro;
using engine::Vector2;

// The pointers below stay null until Build has run, so a test that reads them calls it first. The
// level list test makes its own menu and does without. The fixture never deletes what they point
// to.
class TemplateExamples : public core::ui::testing::UIFixture {
 protected:
  // A menu with a canvas and a group, as the scene makes them.
  template <class M>
  M& Menu(const std::string& name, Vector2 at, Vector2 size) {
    // The menu component is added last, to an object that already has its canvas, group and image
    // and is switched off. Every menu therefore starts hidden with alpha 0, and the alpha of 1
    // checked after start-up has to come from showing it.
    engine::GameObject& o = Node(*canvas, name, at, size).GetGameObject();
    o.AddComponent<engine::ui::Canvas>();
    o.AddComponent<engine::ui::CanvasGroup>().alpha = 0.0f;
    o.AddComponent<engine::ui::Image>();
    o.SetActive(false);
    return o.AddComponent<M>();
  }
  engine::GameObject& PlainButton(engine::GameObject& parent, const std::string& name, Vector2 at) {
    engine::GameObject& o = Node(parent, name, at, {100, 50}).GetGameObject();
    o.AddComponent<engine::ui::Image>();
    o.AddComponent<engine::ui::Button>();
    return o;
  }
  // The navigation menu's button fields take weak references to the base component type, so the
  // button is wrapped as one here.
  engine::WeakRef<engine::Component> ButtonOf(engine::GameObject& o) {
    return engine::WeakRef<engine::Component>(o.GetComponent<engine::ui::Button>());
  }
  // Being stacked and being visible are separate things: after start-up the main menu is visible
  // while the stack holds one menu, the navigation.
  bool Stacked(const core::ui::Menu& menu) const { return ui->IsInStack(&menu); }
  // The half second after the key lets a menu it opens finish appearing before the stack is read.
  void PressOne() {
    driver.PressKey(engine::input::eKey::Alpha1);
    Seconds(0.5f);
  }

  // The example scene: main menu, navigation over the gacha and sales menus, the gameplay
  // root and its start-up task.
  void Build() {
    // The y of 600 is the resting place that the tests read back as anchoredPosition.y once the
    // slide is over.
    main = &Menu<zentaro::game::scripts::ui::menus::ExampleMainMenu>("ExampleMainMenu", {0, 600}, {1280, 80});
    navigation = &Menu<game::ui::menus::ExampleNavigationMenu>("Navigation", {0, 0}, {1280, 100});
    gachaButton = &PlainButton(navigation->GetGameObject(), "GachaButton", {300, 20});
    salesButton = &PlainButton(navigation->GetGameObject(), "SalesButton", {700, 20});
    navigation->_gachaButton = ButtonOf(*gachaButton);
    navigation->_salesButton = ButtonOf(*salesButton);
    // Both are plain settings menus with the same place and size. The test tells them apart by
    // pointer, through TopMostMenu.
    gacha = &Menu<core::SettingsMenu>("Gacha", {200, 200}, {800, 300});
    sales = &Menu<core::SettingsMenu>("Sales", {200, 200}, {800, 300});
    engine::GameObject& o = scene.CreateObject("ExampleUISystem");
    ui = &o.AddComponent<game::ui::ExampleUISystem>();
    ui->InjectDependencies(input);
    ui->_mainMenu = engine::WeakRef<core::ui::Menu>(main);
    ui->_navigationMenu = engine::WeakRef<core::ui::Menu>(navigation);
    ui->_gachaMenu = engine::WeakRef<core::ui::Menu>(gacha);
    ui->_salesMenu = engine::WeakRef<core::ui::Menu>(sales);
    // The link runs both ways: the UI system refers weakly to the navigation, and the navigation
    // gets the system its buttons open menus through. It can only be made once the system exists.
    navigation->InjectDependencies(ui);
    gameplay = &scene.CreateObject("Gameplay").AddComponent<game::ExampleGameplaySystem>();
    gameplay->_uiSystem = engine::WeakRef<core::ui::UISystem>(ui);
    engine::GameObject& tasks = scene.CreateObject("Tasks");
    manager = &tasks.AddComponent<core::TaskManager>();
    manager->SetSettings(&taskSettings);
    auto& start = tasks.CreateChild("Start").AddComponent<game::tasks::TaskStartExmapleGameplay>();
    start.SetSettings(&taskSettings);
    start._gameplaySystem = engine::WeakRef<game::ExampleGameplaySystem>(gameplay);
    // The task is entered in the manager's list by hand. Adding it starts nothing; the gameplay
    // begins to play after StartTasks.
    manager->tasks = {engine::WeakRef<core::Task>(&start)};
  }

  // The manager and the task are given this object's address, so it is a member of the fixture and
  // not a local of Build, which returns before the tasks run.
  core::TaskManagerSettings taskSettings;
  zentaro::game::scripts::ui::menus::ExampleMainMenu* main = nullptr;
  game::ui::menus::ExampleNavigationMenu* navigation = nullptr;
  core::SettingsMenu* gacha = nullptr;
  core::SettingsMenu* sales = nullptr;
  engine::GameObject* gachaButton = nullptr;
  engine::GameObject* salesButton = nullptr;
  game::ui::ExampleUISystem* ui = nullptr;
  game::ExampleGameplaySystem* gameplay = nullptr;
  core::TaskManager* manager = nullptr;
};

TEST_F(TemplateExamples, TheStartUpTaskPlaysTheGameplayWhoseNavigationOpensTheGachaAndSalesMenus) {
  Build();
  // A frame passes first, to show that updating the scene alone does not start the gameplay.
  driver.Step();
  EXPECT_FALSE(gameplay->IsPlaying);
  manager->StartTasks();
  Seconds(0.5f);
  EXPECT_TRUE(gameplay->IsInitialized);
  EXPECT_TRUE(gameplay->IsPlaying);
  // The main menu slides into view and the navigation is stacked and shown.
  EXPECT_TRUE(main->IsVisible);
  EXPECT_FLOAT_EQ(main->GetCanvasGroup()->alpha, 1.0f);
  EXPECT_FLOAT_EQ(main->GetGameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.y, 600.0f);
  ASSERT_TRUE(Stacked(*navigation));
  EXPECT_TRUE(navigation->IsVisible);
  EXPECT_EQ(navigation->UiSystem(), ui);

  // Key 1 while the navigation is stacked changes nothing.
  PressOne();
  // The size stays 1, so the key neither stacks the navigation a second time nor hides it.
  EXPECT_EQ(ui->MenusStack().size(), 1u);

  TapOn(gachaButton->GetComponent<engine::ui::Button>());
  Seconds(0.5f);
  EXPECT_EQ(ui->TopMostMenu(), gacha);
  // Removing the gacha menu puts the navigation back on top, which the tap on the sales button
  // needs.
  ui->HideTopMostMenu();
  Seconds(0.5f);
  TapOn(salesButton->GetComponent<engine::ui::Button>());
  Seconds(0.5f);
  EXPECT_EQ(ui->TopMostMenu(), sales);
  ui->HideTopMostMenu();
  Seconds(0.5f);

  // Hidden, the navigation comes back with key 1 while the gameplay plays, and not once paused.
  ui->HideTopMostMenu();
  Seconds(0.5f);
  ASSERT_TRUE(ui->MenusStack().empty());
  // The same key press is tried paused and then resumed with the stack empty both times, so the
  // play state is the one thing that differs.
  gameplay->Pause();
  PressOne();
  EXPECT_TRUE(ui->MenusStack().empty());
  gameplay->Resume();
  PressOne();
  EXPECT_TRUE(Stacked(*navigation));
}

TEST_F(TemplateExamples, TheMainExampleMenuSlidesFromItsOwnPlaceEachTime) {
  Build();
  // The menu is driven directly here, without the start-up task.
  main->Initialize();
  // The second round is the one that matters: the first hide leaves the menu at 700. If Show took
  // its target or offset from the current place, the menu would drift, for example coming to rest
  // at 700 and not 600.
  for (int round = 0; round < 2; ++round) {
    main->Show();
    // After 0.1 seconds the slide must still be under way, strictly between 700 and 600; the next
    // 0.3 seconds complete it.
    Seconds(0.1f);
    const float halfway = main->GetGameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.y;
    EXPECT_GT(halfway, 600.0f) << round;
    EXPECT_LT(halfway, 700.0f) << round;
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(main->GetGameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.y, 600.0f);
    main->Hide();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(main->GetGameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.y, 700.0f);
    EXPECT_FALSE(main->IsVisible);
  }
}

TEST_F(TemplateExamples, TheLevelMenuListsAThousandLevelsOnceAndShowsNoCell) {
  engine::GameObject& view = Node(*canvas, "LevelList", {0, 0}, {400, 500}).GetGameObject();
  auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
  engine::ui::RectTransform& content = Node(view, "Content", {0, 0}, {400, 0});
  scroll.content = engine::WeakRef<engine::ui::RectTransform>(&content);
  auto& list = view.AddComponent<engine::ui::RecyclingScroller>();
  auto& menu = Menu<core::LevelMenu>("LevelMenu", {0, 0}, {400, 500});
  // The scroller is set before Initialize, which makes the menu the list's source and sizes the
  // content.
  menu.scroller = engine::WeakRef<engine::ui::RecyclingScroller>(&list);
  menu.Initialize();
  ASSERT_EQ(menu.DataList().size(), 1000u);
  EXPECT_EQ(menu.DataList().front().text, "Level 0");
  EXPECT_EQ(menu.DataList().back().text, "Level 999");
  // Ids are the bare index as text, counted from 0 like the level names, so the last level is 999.
  EXPECT_EQ(menu.DataList()[123].Id, "123");
  EXPECT_EQ(list.Source(), &menu);
  EXPECT_EQ(list.NumberOfCells(), 1000);
  // The content starts with height 0 and grows to 100 units for each of the 1000 levels, although
  // no cell object is created under it.
  EXPECT_FLOAT_EQ(content.Size().y, 100000.0f);
  EXPECT_TRUE(list.ActiveCellViews().empty());
  EXPECT_EQ(content.GetGameObject().ChildCount(), 0u);
  // Initialised again, nothing is added.
  menu.Dispose();
  menu.Initialize();
  EXPECT_EQ(menu.DataList().size(), 1000u);
}

TEST(ExampleAchievements, OnlyTheFirstAchievementHasANativeIdOnEitherPlatform) {
  game::achievements::AndroidAchievementsContainer android;
  game::achievements::iOSAchievementsContainer ios;
  struct Case {
    std::string name, android, ios;
  };
  // The lookup is case-sensitive, and a name that is not known, the empty one included, gives an
  // empty string and not an error.
  for (const Case& c : {Case{"ACHIEVEMENT_01", "<GPGS static variable reference here>", "<AppStore Achievement Code here>"},
                        Case{"achievement_01", "", ""}, Case{"ACHIEVEMENT_02", "", ""}, Case{"", "", ""}}) {
    EXPECT_EQ(android.GetAchivementNativeId(c.name), c.android) << c.name;
    EXPECT_EQ(ios.GetAchivementNativeId(c.name), c.ios) << c.name;
  }

  // The example installer binds one container or the other as the container of ids.
  struct Installer : game::achievements::DiAchievementSystemInstallerExampe {
    using DiAchievementSystemInstallerExampe::InstallAndroidContainer;
    using DiAchievementSystemInstallerExampe::InstalliOSContainer;
  };
  using Container = frameworks::achievements::model::IAchievementsContainer;
  // The using-declarations make the two install methods of the base callable from the test.
  Installer installer;
  // Both installs bind the same interface, so each gets a container of its own and the two can be
  // compared.
  engine::DiContainer forAndroid, forIos;
  installer.InstallAndroidContainer(forAndroid);
  installer.InstalliOSContainer(forIos);
  ASSERT_NE(forAndroid.Resolve<Container>(), nullptr);
  ASSERT_NE(forIos.Resolve<Container>(), nullptr);
  EXPECT_EQ(forAndroid.Resolve<Container>(), forAndroid.Resolve<Container>()) << "a singleton";
  EXPECT_EQ(forAndroid.Resolve<Container>()->GetAchivementNativeId("ACHIEVEMENT_01"), "<GPGS static variable reference here>");
  EXPECT_EQ(forIos.Resolve<Container>()->GetAchivementNativeId("ACHIEVEMENT_01"), "<AppStore Achievement Code here>");
}

}  // namespace
