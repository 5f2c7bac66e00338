/*
 * Checks that tapping a tab changes the current tab and the page that belongs to it, and how
 * folder tabs change their look. The first fixture pairs tabs and pages by index under a
 * controller, while the folder test uses a group alone and makes the selection itself from the
 * reported index. Pages and tabs change with animations, so the checks wait after each tap.
 */
#include <gtest/gtest.h>

#include "tests/ui/UIEventsRecorder.h"
#include "tests/ui/UIFixture.h"
#include "ui/framework/game/Tabs.h"

namespace zentaro::vexmoor::ui::tabs_test {
namespace {

// Subscribing adds one and unsubscribing takes one away, so 1 means subscribed once and 0 means
// that the calls balance out.
struct Page : SubMenu {
  int refreshes = 0, subscribed = 0;
  void Refresh(bool) override { ++refreshes; }
  void SubscribeToEvents() override { ++subscribed; }
  void UnSubscribeToEvents() override { --subscribed; }
};

class TabsTest : public core::ui::testing::UIFixture {
 protected:
  TabsTest() {
    engine::GameObject& root = Node(*canvas, "Tabbed", {0, 0}, {1280, 720}).GetGameObject();
    engine::GameObject& tabsNode = Node(root, "Tabs", {0, 0}, {1280, 720}).GetGameObject();
    // Tab i belongs to page i: both lists are filled in the same order.
    for (int i = 0; i < 2; ++i) {
      auto& t = Node(tabsNode, "Tab" + std::to_string(i), {i * 200.0f, 500}, {150, 60});
      t.GetGameObject().AddComponent<engine::ui::Image>();
      t.GetGameObject().AddComponent<VexmoorTabButton>();
      auto& p = Node(root, "Page" + std::to_string(i), {0, 0}, {400, 400});
      auto& page = p.GetGameObject().AddComponent<Page>();
      page._canvasGroup = &p.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
      pages.push_back(&page);
    }
    group = &tabsNode.AddComponent<VexmoorTabButtonsGroup>();
    controller = &root.AddComponent<TabSubMenusController>();
    controller->_tabButtonsGroup = group;
    for (Page* p : pages) controller->_subMenus.emplace_back(p);
    controller->Initialize();
    controller->SetCurrentSubMenu(0);
    // Brings the first page up without an animation, so that tests start with page 0 visible and
    // page 1 hidden.
    pages[0]->ShowInstantly();
  }
  std::vector<Page*> pages;
  VexmoorTabButtonsGroup* group = nullptr;
  TabSubMenusController* controller = nullptr;
};

TEST_F(TabsTest, ATabSwitchesThePageAndTheCurrentTabRaisesNothing) {
  EXPECT_EQ(group->CurrentTabButton(), group->TabButtons()[0]);
  EXPECT_TRUE(pages[0]->IsVisible());
  EXPECT_FALSE(pages[1]->IsVisible());
  // Tapping the tab that is already current must leave its page in place.
  ASSERT_TRUE(driver.Tap("Tab0")) << driver.LastRefusal();
  Seconds(0.5f);
  EXPECT_EQ(controller->CurrentSubMenu(), pages[0]);
  ASSERT_TRUE(driver.Tap("Tab1")) << driver.LastRefusal();
  Seconds(0.6f);
  EXPECT_EQ(controller->CurrentSubMenu(), pages[1]);
  EXPECT_TRUE(pages[1]->IsVisible());
  EXPECT_FALSE(pages[0]->IsVisible());
  // The hidden page has given up its subscription and the new one holds exactly one; a missed or
  // doubled call would show here.
  EXPECT_EQ(pages[0]->subscribed, 0);
  EXPECT_EQ(pages[1]->subscribed, 1);
  EXPECT_EQ(group->CurrentTabButton(), group->TabButtons()[1]);
  // With two tabs the valid indices are 0 and 1. Both -1 and 2 are ignored, and the current tab
  // stays.
  group->SelectInstantly(-1);
  group->SelectInstantly(2);
  EXPECT_EQ(group->CurrentTabButton(), group->TabButtons()[1]);
}

class FolderTabsTest : public core::ui::testing::UIFixture {};

TEST_F(FolderTabsTest, TheCurrentFolderTabComesToTheFrontTallerInItsColourAndClicksAreReported) {
  engine::GameObject& tabsNode = Node(*canvas, "Folder", {0, 0}, {800, 700}).GetGameObject();
  testing::UIEventsRecorder clicks;
  std::vector<FolderTabButton*> tabs;
  for (int i = 0; i < 3; ++i) {
    // Tabs are 150 wide but start 120 apart, so neighbours overlap by 30. The middle one spans 120
    // to 270 and is free of both neighbours between 150 and 240, which is why the tap uses x =
    // 200.
    auto& t = Node(tabsNode, "Folder" + std::to_string(i), {i * 120.0f, 500}, {150, 148.53f});
    auto& bg = t.GetGameObject().AddComponent<engine::ui::Image>();
    auto& tab = t.GetGameObject().AddComponent<FolderTabButton>();
    tab._background = &bg;
    tab._activeTabColor = {1, 1, 1, 1};
    tab._inactiveTabColor = {0.4f, 0.4f, 0.4f, 1};
    tab._uiEventsListener = &clicks;
    tabs.push_back(&tab);
  }
  auto& group = tabsNode.AddComponent<VexmoorTabButtonsGroup>();
  group.Initialize();
  // Turns a reported click into a selection, since no controller is present here to do it.
  group.onTabSelected.AddListener([&group](int index) { group.SelectTabButton(index); });
  group.SelectInstantly(0);
  auto height = [](FolderTabButton* t) { return t->GetGameObject().GetComponent<engine::ui::RectTransform>()->Size().y; };
  EXPECT_FLOAT_EQ(height(tabs[0]), FolderTabButton::ACTIVE_HEIGHT);
  // Siblings are drawn in order, so the last of the three, index 2, lies in front of the others.
  EXPECT_EQ(tabs[0]->GetGameObject().SiblingIndex(), 2u);

  // Tabs overlap: tap the middle one where no neighbour covers it.
  driver.Tap(engine::Vector2{200, 520});
  Seconds(0.3f);
  EXPECT_EQ(group.CurrentTabButton(), tabs[1]);
  EXPECT_EQ(tabs[1]->GetGameObject().SiblingIndex(), 2u);
  EXPECT_FLOAT_EQ(height(tabs[1]), FolderTabButton::ACTIVE_HEIGHT);
  EXPECT_FLOAT_EQ(height(tabs[0]), FolderTabButton::INACTIVE_HEIGHT);
  EXPECT_EQ(tabs[1]->_background.Get()->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(tabs[0]->_background.Get()->color, (engine::Color{0.4f, 0.4f, 0.4f, 1}));
  // One entry only: the instant selection of the first tab is not reported as a click.
  EXPECT_EQ(clicks.log, (std::vector<std::string>{"button Folder1"}));
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::tabs_test
