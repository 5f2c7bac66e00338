/*
 * Checks widgets that show lists of models and widgets that switch between states. The displayer
 * takes rows from a pool, creates more through a template when it runs short, and matches rows to
 * models by id. The state tests record each call in one shared log, so they check the order of
 * refresh, hide and show as well as the outcome.
 */
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"
#include "ui/framework/game/GameWidgets.h"

namespace zentaro::vexmoor::ui::game_widgets_test {
namespace {

struct Model : IDynamicWidgetModel {
  std::string id;
  explicit Model(std::string i) : id(std::move(i)) {}
  std::string DynamicWidgetModelId() const override { return id; }
};
using ModelPtr = std::shared_ptr<Model>;

// Counts its refreshes, so a test can tell that exactly one row was refreshed.
struct Row : VexmoorBaseWidget<ModelPtr> {
  int refreshes = 0;
  void Refresh(bool) override { ++refreshes; }
  void InitializeInternal() override {}
  void DisposeInternal() override {}
};

struct Rows : VexmoorDynamicWidgetsDisplayer<Row, ModelPtr> {
  std::vector<ModelPtr> models;
  std::vector<ModelPtr> GetDependantElements() override { return models; }
};

class DisplayerTest : public core::ui::testing::UIFixture {
 protected:
  // The placed rows are created before Initialize so that the displayer can find them and count
  // them as its pool. The template counts each row it has to make in addition.
  Rows& MakeRows(int alreadyPlaced) {
    engine::GameObject& o = canvas->CreateChild("Rows");
    o.AddComponent<engine::ui::RectTransform>();
    for (int i = 0; i < alreadyPlaced; ++i) o.CreateChild("Placed").AddComponent<Row>();
    auto& rows = o.AddComponent<Rows>();
    rows.widgetTemplate = [this](engine::GameObject& parent) {
      ++made;
      engine::GameObject& row = parent.CreateChild("Row");
      row.AddComponent<Row>();
      return &row;
    };
    rows.Initialize();
    return rows;
  }
  int made = 0;
};

TEST_F(DisplayerTest, PoolsFillUpToTheirSizeAndGrowOnlyWhenAllAreUsed) {
  Rows& placed = MakeRows(5);
  EXPECT_EQ(made, 0);
  // Five placed rows already exceed the three that an empty displayer makes for itself, so the
  // template is not used.
  EXPECT_EQ(placed.PoolSize(), 5);
  made = 0;
  canvas->FindChild("Rows")->SetName("Old");
  Rows& rows = MakeRows(0);
  // An empty displayer fills its pool to 3 at once; the fourth model below then needs one more
  // row, which makes 4.
  EXPECT_EQ(made, 3);
  rows.models = {std::make_shared<Model>("a"), std::make_shared<Model>("b"), std::make_shared<Model>("c"),
                 std::make_shared<Model>("d")};
  rows.SpawnWidgets();
  EXPECT_EQ(made, 4);
  EXPECT_EQ(rows.Widgets().size(), 4u);
}

TEST_F(DisplayerTest, ADynamicDisplayerKeepsListedIdsAndSwapsTheRest) {
  Rows& rows = MakeRows(0);
  auto one = std::make_shared<Model>("1");
  rows.models = {one, std::make_shared<Model>("2")};
  rows.SpawnWidgets();
  Row* first = rows.Widgets()[0];
  // A new object with the old id "1". The row must stay and keep its first model object, while "2"
  // gives way to "3".
  rows.models = {std::make_shared<Model>("1"), std::make_shared<Model>("3")};
  rows.RemoveAndSpawnWidgets();
  ASSERT_EQ(rows.Widgets().size(), 2u);
  EXPECT_EQ(rows.Widgets()[0], first);
  EXPECT_EQ(rows.Widgets()[0]->Data(), one);
  EXPECT_EQ(rows.Widgets()[1]->Data()->id, "3");
  // Repeating the call with the same list must not add rows.
  rows.RemoveAndSpawnWidgets();
  EXPECT_EQ(rows.Widgets().size(), 2u);
  const int before = first->refreshes;
  rows.RefreshWidget("1", true);
  EXPECT_EQ(first->refreshes, before + 1);
}

struct State : StateWidget {
  std::vector<std::string>* log = nullptr;
  // An exclamation mark in the log marks an instant refresh.
  void Refresh(bool instantly) override { log->push_back(Name() + (instantly ? " refresh!" : " refresh")); }
  void PreShow() override { log->push_back(Name() + " show"); }
  void PreHide() override { log->push_back(Name() + " hide"); }
};

struct Switcher : WidgetWithStates {
  IStateWidget* want = nullptr;
  IStateWidget* GetWidgetToShow() override { return want; }
};

TEST_F(DisplayerTest, StateWidgetsSwitchOnlyWhenTheChosenStateChanges) {
  std::vector<std::string> log;
  engine::GameObject& o = canvas->CreateChild("Switcher");
  auto& switcher = o.AddComponent<Switcher>();
  auto& locked = o.CreateChild("Locked").AddComponent<State>();
  auto& open = o.CreateChild("Open").AddComponent<State>();
  locked.log = open.log = &log;
  switcher.Initialize();
  locked.Initialize();
  open.Initialize();
  // Drops whatever initialising logged, so that the lists below hold only the switches.
  log.clear();
  switcher.want = &locked;
  switcher.Refresh(false);
  Seconds(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"Locked refresh", "Locked show"}));
  log.clear();
  // The chosen state is unchanged, so it is refreshed but neither hidden nor shown again.
  switcher.Refresh(false);
  EXPECT_EQ(log, (std::vector<std::string>{"Locked refresh"}));
  log.clear();
  switcher.want = &open;
  switcher.Refresh(false);
  // A second switch while the first runs completes it first.
  switcher.want = &locked;
  switcher.Refresh(false);
  Seconds(0.1f);
  // The new state is refreshed before the old one hides. "Open show" comes before the second
  // "Locked refresh" because the first switch is finished before the next begins.
  EXPECT_EQ(log, (std::vector<std::string>{"Open refresh", "Locked hide", "Open show", "Locked refresh", "Open hide",
                                           "Locked show"}));
  EXPECT_TRUE(locked.GetGameObject().ActiveSelf());
  EXPECT_FALSE(open.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::game_widgets_test
