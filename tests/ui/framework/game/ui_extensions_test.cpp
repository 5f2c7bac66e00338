/*
 * Checks the scroll helpers on a list of known geometry and a dictionary built from a list of
 * values. In the scroll tests 1 is the top and 0 the bottom, and the expected positions follow
 * from the content height less the view height.
 */
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"
#include "ui/framework/game/UIExtensions.h"

namespace zentaro::vexmoor::ui::ui_extensions_test {
namespace {

class ScrollToTest : public core::ui::testing::UIFixture {
 protected:
  // A 300-high view over content of `contentHeight` with items every 100 units from its top.
  engine::ui::ScrollRect& List(float contentHeight) {
    auto& view = Node(*canvas, "View", {0, 0}, {300, 300});
    // Places the content's top level with the view's top: 900 high starts at -600, and 300 high
    // starts at 0.
    auto& content = Node(view.GetGameObject(), "Content", {0, 300 - contentHeight}, {300, contentHeight});
    // Content 900 high gets items 0 to 8, and 300 high gets items 0 to 2; Item must not be asked
    // for others.
    for (int i = 0; i * 100 < contentHeight; ++i)
      Node(content.GetGameObject(), "Item" + std::to_string(i), {0, contentHeight - 100.0f * (i + 1)}, {300, 100});
    auto& scroll = view.GetGameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    return scroll;
  }
  engine::ui::RectTransform& Item(int i) {
    return *driver.Find("Item" + std::to_string(i))->GetComponent<engine::ui::RectTransform>();
  }
};

TEST_F(ScrollToTest, PositionsClampToTheRangeAndACentredTargetStays) {
  auto& scroll = List(900);
  // At the top: item 1 is centred already.
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4);
  EXPECT_NEAR(UIExtensions::GetScrollToCenterPos(scroll, Item(1)), 1.0f, 1e-4);
  // Centring the first item would need a position above the top, so it clamps to 1.
  EXPECT_NEAR(UIExtensions::GetScrollToCenterPos(scroll, Item(0)), 1.0f, 1e-4);
  // Item 4 has its centre 450 below the top. Less half the view, 150, that is 300 of the 600 that
  // can be scrolled, so 0.5.
  EXPECT_NEAR(UIExtensions::GetScrollToCenterPos(scroll, Item(4)), 0.5f, 1e-4);
  // Centre at 850 less 150 is 700, more than 600, so it clamps to the bottom.
  EXPECT_NEAR(UIExtensions::GetScrollToCenterPos(scroll, Item(8)), 0.0f, 1e-4);
  // The top of item 6 is 600 down, exactly the whole range; the top of item 3 is 300 down, half of
  // it.
  UIExtensions::ScrollToTop(scroll, Item(6), 0.0f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4);
  UIExtensions::ScrollToTop(scroll, Item(3), 0.0f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4);
  UIExtensions::SmoothScrollToCenter(scroll, Item(1), 0.3f);
  Seconds(0.5f);
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-3);
}

// Nothing can be scrolled here, so the range is 0 and dividing by it would give no usable number.
// The helper must return the present position instead.
TEST_F(ScrollToTest, ContentAsLongAsTheViewKeepsThePosition) {
  auto& scroll = List(300);
  const float before = scroll.VerticalNormalizedPosition();
  const float pos = UIExtensions::GetScrollToCenterPos(scroll, Item(2));
  EXPECT_FALSE(std::isnan(pos));
  EXPECT_FLOAT_EQ(pos, std::clamp(before, 0.0f, 1.0f));
  EXPECT_EQ(UIExtensions::NormalizeScrollDistance(scroll, 1, 50), 0.0f);
}

struct Named : IIndexable<std::string> {
  std::string id;
  int n = 0;
  Named(std::string i, int v) : id(std::move(i)), n(v) {}
  std::string Id() const override { return id; }
};

TEST(SerializableDictionaryTest, TheFirstValueOfAnIdWins) {
  SerializableDictionary<std::string, Named> d({{"a", 1}, {"b", 2}, {"a", 3}});
  // Lookups find nothing until Initialize has built the index.
  EXPECT_EQ(d.GetValue("a"), nullptr);
  d.Initialize();
  ASSERT_NE(d.GetValue("a"), nullptr);
  EXPECT_EQ(d.GetValue("a")->n, 1);
  EXPECT_EQ(d.GetValue("zzz"), nullptr);
  d.Clear();
  EXPECT_FALSE(d.Contains("b"));
  // Clear empties the lookup but not the list of values, so it can be built again. The list still
  // holds all three, including the repeated "a".
  d.Initialize();
  EXPECT_TRUE(d.Contains("b"));
  EXPECT_EQ(d.Values().size(), 3u);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::ui_extensions_test
