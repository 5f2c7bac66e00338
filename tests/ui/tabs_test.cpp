/*
 * Builds a strip of two tabs and their two pages by hand on the fixture's canvas, then taps the
 * tabs and checks which page shows. The constructor makes the nodes first, then adds the group and
 * the controller, hands the controller its group and pages, and only then calls Initialize. Each
 * page keeps a subscription balance, which the test reads back after the switch.
 */
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"
#include "ui/framework/game/Tabs.h"

namespace zentaro::vexmoor::ui {
namespace {

struct Page : SubMenu {
  // subscribed is a balance, not a call count: 0 means no subscription is left open, 1 means one
  // is.
  int refreshes = 0, subscribed = 0;
  void Refresh(bool) override { ++refreshes; }
  void SubscribeToEvents() override { ++subscribed; }
  void UnSubscribeToEvents() override { --subscribed; }
};

class TabsTest : public core::ui::testing::UIFixture {
 protected:
  TabsTest() {
    engine::GameObject& root = canvas->CreateChild("Tabbed");
    root.AddComponent<engine::ui::RectTransform>();
    engine::GameObject& tabsNode = root.CreateChild("Tabs");
    tabsNode.AddComponent<engine::ui::RectTransform>();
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
    // Shown without a transition, because the test checks this page's visibility before any time
    // has passed.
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
  driver.Tap("Tab0");
  Seconds(0.5f);
  EXPECT_EQ(controller->CurrentSubMenu(), pages[0]);
  driver.Tap("Tab1");
  Seconds(0.6f);
  EXPECT_EQ(controller->CurrentSubMenu(), pages[1]);
  EXPECT_TRUE(pages[1]->IsVisible());
  EXPECT_FALSE(pages[0]->IsVisible());
  EXPECT_EQ(pages[0]->subscribed, 0);
  EXPECT_EQ(pages[1]->subscribed, 1);
  EXPECT_EQ(group->CurrentTabButton(), group->TabButtons()[1]);
  // With two tabs the valid indices are 0 and 1, so -1 and 2 sit just outside each end and must
  // leave tab 1 current.
  group->SelectInstantly(-1);
  group->SelectInstantly(2);
  EXPECT_EQ(group->CurrentTabButton(), group->TabButtons()[1]);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui
