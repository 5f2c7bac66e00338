// The recycling scroll list and the drop-down list, used as a player would: dragged and
// clicked at screen points through the event system.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/CanvasDriver.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/Lists.h"
#include "platform/engine/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/support/TempDir.h"

namespace engine::ui {
namespace {

struct NumberCell : RecyclingCell {
  int shows = 0;
  void RefreshCellView() override { ++shows; }
};

// Entries 0..count-1, each `size` tall; with `views` off it answers no view.
struct NumberSource : IRecyclingListSource {
  int count = 0;
  float size = 100.0f;
  bool views = true;
  std::string cellTemplate = "Cells/Number";
  std::vector<int> asked;
  int GetNumberOfCells(RecyclingScroller&) override { return count; }
  float GetCellViewSize(RecyclingScroller&, int) override { return size; }
  RecyclingCell* GetCellView(RecyclingScroller& scroller, int dataIndex, int) override {
    asked.push_back(dataIndex);
    if (!views) return nullptr;
    RecyclingCell* cell = scroller.GetCellView(cellTemplate);
    if (cell) cell->GetGameObject().GetComponentInChildren<Text>(true)->text = "Entry " + std::to_string(dataIndex);
    return cell;
  }
};

class ListsTest : public ::testing::Test {
 protected:
  ListsTest() {
    Screen::Reset();
    SortingLayers::Reset();
    engine.Components().Register<NumberCell>("NumberCell");
    RegisterCanvasComponents(engine.Components(), engine.GetResources());
    std::filesystem::create_directories(resources / "Cells");
    std::ofstream(resources / "Cells" / "Number.json")
        << R"({"objects": [{"name": "NumberCell", "components": [{"type": "RectTransform"}, {"type": "Image"},
             {"type": "NumberCell"}], "children": [{"name": "Label", "components": [{"type": "RectTransform"},
             {"type": "Text"}]}]}]})";
    std::ofstream(resources / "Cells" / "Plain.json") << R"({"objects": [{"name": "Plain"}]})";
    engine.GetResources().SetRoot(resources.Path());
    GameObject& es = scene.CreateObject("EventSystem");
    es.AddComponent<EventSystem>();
    es.AddComponent<StandaloneInputModule>();
    canvas = &scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
  }
  ~ListsTest() override {
    input::TouchInput::Default().BeginFrame();
    input::TouchInput::Default().BeginFrame();
    Screen::Reset();
  }
  RectTransform& Node(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject& o = parent.CreateChild(name);
    auto& r = o.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return r;
  }
  // A 200 x 300 view at (0, 100) with a mask, its content and the list over `source`.
  RecyclingScroller& MakeList(NumberSource& source) {
    GameObject& view = Node(*canvas, "View", {0, 100}, {200, 300}).GetGameObject();
    view.AddComponent<Image>();
    view.AddComponent<Mask>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    content = &Node(view, "Content", {0, 0}, {200, 0});
    content->anchorMax = {1, 1};
    scroll.content = WeakRef<RectTransform>(content);
    auto& list = view.AddComponent<RecyclingScroller>();
    list.SetSource(&source);
    return list;
  }
  std::vector<int> Shown(const RecyclingScroller& list) const {
    std::vector<int> out;
    for (const auto& [index, view] : list.ActiveCellViews()) {
      EXPECT_EQ(view.Get()->dataIndex, index);
      EXPECT_TRUE(view.Get()->GetGameObject().ActiveInHierarchy());
      out.push_back(index);
    }
    return out;
  }

  vexmoor_testing::TempDir resources;
  Engine engine;
  Scene& scene = engine.Scenes().CreateScene("UI");
  CanvasDriver driver{engine};
  GameObject* canvas = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ListsTest, ARecyclingListKeepsViewsOnlyForTheCellsInSightAndReusesThemWhenDragged) {
  NumberSource source;
  source.count = 1000;
  RecyclingScroller& list = MakeList(source);
  list.ReloadData();
  driver.Step();
  EXPECT_EQ(list.NumberOfCells(), 1000);
  EXPECT_FLOAT_EQ(content->Size().y, 100000.0f);
  EXPECT_EQ(Shown(list), (std::vector<int>{0, 1, 2}));
  // The first entry is drawn at the view's top.
  EXPECT_EQ(driver.Label("View/NumberCell"), "Entry 0");
  ASSERT_NE(list.CellViewAt(0), nullptr);
  EXPECT_NEAR(list.CellViewAt(0)->GetGameObject().GetComponent<RectTransform>()->WorldRect().y, 300.0f, 1e-3f);

  // A finger dragging up 150 pixels brings entries 1 to 4 into sight; entry 0 leaves.
  driver.Press(Vector2{100, 200});
  driver.Move({100, 350}, 5);
  driver.Release();
  EXPECT_NEAR(list.ScrollPosition(), 150.0f, 1e-3f);
  EXPECT_EQ(Shown(list), (std::vector<int>{1, 2, 3, 4}));
  // Four views serve: the one that left was taken again.
  EXPECT_EQ(content->GetGameObject().ChildCount(), 4u);
  EXPECT_EQ(driver.HitAt({100, 380})->Name(), "NumberCell");
  EXPECT_EQ(driver.HitAt({100, 380})->GetComponentInChildren<Text>()->text, "Entry 1");

  // Reloaded at the end, the last entries are in sight and still only four views exist.
  list.ReloadData(1.0f);
  EXPECT_NEAR(list.ScrollPosition(), 100000.0f - 300.0f, 1e-2f);
  EXPECT_EQ(Shown(list), (std::vector<int>{997, 998, 999}));
  EXPECT_EQ(list.CellViewAt(999)->cellIndex, 2);
  EXPECT_EQ(content->GetGameObject().ChildCount(), 4u);
  list.RefreshActiveCellViews();
  EXPECT_EQ(static_cast<NumberCell*>(list.CellViewAt(999))->shows, 1);

  // Fewer entries than the view holds: all of them, and no scrolling.
  source.count = 2;
  list.ReloadData(1.0f);
  EXPECT_EQ(Shown(list), (std::vector<int>{0, 1}));
  EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f);
}

TEST_F(ListsTest, ARecyclingListShowsNothingWhereItsSourceGivesNoViewOrTheTemplateHasNoCell) {
  NumberSource source;
  source.count = 1000;
  source.views = false;
  RecyclingScroller& list = MakeList(source);
  list.ReloadData();
  EXPECT_EQ(list.NumberOfCells(), 1000);
  EXPECT_EQ(source.asked, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(list.ActiveCellViews().empty());
  EXPECT_EQ(content->GetGameObject().ChildCount(), 0u);

  std::vector<std::string> logged;
  const int sink = Log::AddSink([&](eLogLevel, std::string_view text) { logged.emplace_back(text); });
  source.views = true;
  source.cellTemplate = "Cells/Plain";
  EXPECT_EQ(list.GetCellView("Cells/Plain"), nullptr);
  Log::RemoveSink(sink);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back(), "#UI# View: the cell template 'Cells/Plain' makes no list cell");
}

TEST_F(ListsTest, ADropdownOpensItsOptionsOverEverythingAndAClickPicksOneOrClosesIt) {
  // A button under where the list opens would take the click while the list is closed.
  int buttonClicks = 0;
  GameObject& under = Node(*canvas, "Under", {0, 0}, {300, 400}).GetGameObject();
  under.AddComponent<Image>();
  under.AddComponent<Button>().onClick.AddListener([&] { ++buttonClicks; });
  GameObject& box = Node(*canvas, "Dropdown", {0, 400}, {300, 50}).GetGameObject();
  box.AddComponent<Image>();
  auto& dropdown = box.AddComponent<Dropdown>();
  Text& caption = Node(box, "Caption", {0, 0}, {300, 50}).GetGameObject().AddComponent<Text>();
  caption.raycastTarget = false;
  RectTransform& panel = Node(box, "List", {0, 0}, {300, 0});
  panel.pivot = {0, 1};
  panel.GetGameObject().AddComponent<Image>();
  panel.GetGameObject().SetActive(false);
  dropdown.captionText = WeakRef<Text>(&caption);
  dropdown.list = WeakRef<RectTransform>(&panel);
  dropdown.itemHeight = 40;
  std::vector<int> changes;
  dropdown.onValueChanged.AddListener([&](int v) { changes.push_back(v); });

  EXPECT_EQ(dropdown.Value(), -1);
  EXPECT_EQ(dropdown.SelectedText(), "");
  dropdown.AddOptions({"FARM", "VAULT", "MAIN_BUILDING"});
  EXPECT_EQ(dropdown.Value(), 0);
  EXPECT_EQ(caption.text, "FARM");
  EXPECT_TRUE(changes.empty());

  // Open: three options below the box, the third 80..120 below its bottom.
  ASSERT_TRUE(driver.Tap("Dropdown")) << driver.LastRefusal();
  EXPECT_TRUE(dropdown.IsExpanded());
  EXPECT_TRUE(driver.IsActive("List"));
  driver.Tap(Vector2{150, 400 - 100});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_FALSE(driver.IsActive("List"));
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(dropdown.SelectedText(), "MAIN_BUILDING");
  EXPECT_EQ(caption.text, "MAIN_BUILDING");
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_EQ(buttonClicks, 0);

  // Open again and click beside the list: it closes and nothing changes.
  ASSERT_TRUE(driver.Tap("Dropdown")) << driver.LastRefusal();
  driver.Tap(Vector2{150, 100});
  driver.Step();
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(buttonClicks, 0);
  EXPECT_EQ(driver.Find("Blocker"), nullptr);
  // Closed, the button takes its click again.
  driver.Tap(Vector2{150, 100});
  EXPECT_EQ(buttonClicks, 1);

  // Selecting past the end keeps to the last option; no options, no value.
  dropdown.SetValue(7);
  EXPECT_EQ(dropdown.Value(), 2);
  dropdown.ClearOptions();
  EXPECT_EQ(dropdown.Value(), -1);
  EXPECT_EQ(caption.text, "");
}

}  // namespace
}  // namespace engine::ui
