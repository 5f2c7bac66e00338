// The main menu's sale widgets and income-boost button, from the shipped templates and scene.
#include "tests/ui/DataUIFixture.h"
#include "kernel/util/Extensions.h"
#include "ui/screens/hud/MainMenuWidgets.h"

namespace zentaro::vexmoor::ui::main_menu_widgets_test {
namespace {

// The widgets read this model live, so a test changes a field and then ticks the displayer to see
// the effect.
struct Sale : IMainMenuSaleWidgetModel {
  std::string id;
  bool available = true;
  int left = 90;
  std::string Id() const override { return id; }
  std::shared_ptr<const engine::Sprite> Icon() const override { return nullptr; }
  std::string RemainingTime() const override { return std::to_string(left) + "s"; }
  bool IsAvailable() const override { return available; }
};

// Plays both ends of the displayer: it supplies the sales and receives the taps.
struct Sales : IMainMenuSaleWidgetModelsProvider, IMainMenuSaleWidgetEventsListener {
  std::vector<std::shared_ptr<Sale>> sales;
  std::vector<std::string> clicked;
  // Each call builds a new list over the same Sale objects, so later edits through sales reach
  // widgets that are already spawned.
  std::vector<SaleModelPtr> CreateMainMenuSaleWidgetModels() override { return {sales.begin(), sales.end()}; }
  void OnMainMenuSaleClicked(const IMainMenuSaleWidgetModel& data) override { clicked.push_back(data.Id()); }
};

struct Boost : IUIProfitBonusModel, IVideoProfitBonusEventsListener {
  float remaining = 0;
  int clicks = 0;
  float LimitTime() const override { return 3600; }
  float RemainingTime() const override { return remaining; }
  float Progress() const override { return remaining / 3600; }
  // Follows from the remaining time alone, so setting remaining to 125 is enough to turn the boost
  // on.
  bool IsActive() const override { return remaining > 0; }
  bool AvailableVideo() const override { return true; }
  float ProfitsPercentage() const override { return 50; }
  float BonusSecondsPerVideo() const override { return 600; }
  void OnVideoProfitBonusButtonClicked() override { ++clicks; }
};

class MainMenuWidgetsTest : public testing::DataUIFixture {
 protected:
  MainMenuWidgetsTest() {
    for (const char* id : {"SALE_A", "SALE_B"}) {
      sales.sales.push_back(std::make_shared<Sale>());
      sales.sales.back()->id = id;
    }
    engine::GameObject& holder = canvas->CreateChild("SaleWidgets");
    holder.AddComponent<engine::ui::RectTransform>();
    displayer = &holder.AddComponent<MainMenuSaleWidgetsDisplayer>();
    displayer->_widgetPrefab = "Vexmoor/UI/MainMenuSaleWidget";
    displayer->_initialSize = 0;
    engine::Injector injector(container, typeid(MainMenuSaleWidgetsDisplayer));
    displayer->Inject(injector);
    displayer->Initialize();
    // Set after Inject and Initialize, so the fakes are what later spawns and taps use, whatever
    // those steps put there.
    displayer->_provider = &sales;
    displayer->_listener = &sales;
  }
  static std::string TimeOf(MainMenuSaleWidget& w) { return w._remainingTime->text; }

  Sales sales;
  MainMenuSaleWidgetsDisplayer* displayer = nullptr;
};

TEST_F(MainMenuWidgetsTest, AnEndedSaleHidesAtTheNextTickAndComesBackOnlyWhenRespawned) {
  displayer->SpawnWidgets();
  ASSERT_EQ(displayer->Widgets().size(), 2u);
  MainMenuSaleWidget* a = displayer->Widgets()[0];
  // Side by side, as the main menu's layout places them.
  displayer->Widgets()[1]->GetGameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x += 400;
  EXPECT_EQ(TimeOf(*a), "90s");
  sales.sales[0]->left = 30;
  // A changed model shows up at the next tick and not before, hence a Tick after every edit.
  displayer->Tick(0.1f);
  EXPECT_EQ(TimeOf(*a), "30s");

  TapOn(a->_button.Get());
  EXPECT_EQ(sales.clicked, std::vector<std::string>{"SALE_A"});

  sales.sales[0]->available = false;
  displayer->Tick(0.1f);
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  EXPECT_TRUE(displayer->Widgets()[1]->GetGameObject().ActiveSelf());
  // A refresh keeps the widgets of listed sales as they are.
  displayer->RemoveAndSpawnWidgets();
  // SALE_A is unavailable but still in the provider's list, and the list is what decides whether a
  // widget is kept. It stays, still hidden.
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  // The next show of the main menu spawns them anew.
  displayer->DespawnWidgets();
  displayer->SpawnWidgets();
  // The widgets are looked up afresh from here on, because the pointer a dates from before the
  // despawn.
  ASSERT_EQ(displayer->Widgets().size(), 2u);
  // The sale's available flag is still false. Spawning shows the widget regardless; it is the tick
  // that hides ended sales.
  EXPECT_TRUE(displayer->Widgets()[0]->GetGameObject().ActiveSelf());

  // A sale no longer listed loses its widget.
  sales.sales.erase(sales.sales.begin());
  displayer->RemoveAndSpawnWidgets();
  ASSERT_EQ(displayer->Widgets().size(), 1u);
  EXPECT_EQ(displayer->Widgets()[0]->Data()->Id(), "SALE_B");
}

TEST_F(MainMenuWidgetsTest, TheIncomeBoostButtonShowsItsPercentageAndCountsDownWhileActive) {
  engine::GameObject* o = FromGameScene("incomeMultiplierButton");
  // ASSERT stops the test here if the scene has no such object, since the next lines dereference
  // it.
  ASSERT_NE(o, nullptr);
  auto* w = o->GetComponent<VideoProfitBonusWidget>();
  ASSERT_NE(w, nullptr);
  auto boost = std::make_shared<Boost>();
  w->Initialize();
  w->SetListener(boost.get());
  w->SetData(boost);
  // No time remains yet, so the inactive group is up. Both labels are filled all the same, from
  // the 50 that ProfitsPercentage returns.
  w->Refresh(true);
  EXPECT_EQ(w->_inactiveMultiplierLabel->text, "+50%");
  EXPECT_EQ(w->_activeMultiplierLabel->text, "+50%");
  EXPECT_TRUE(w->_inactiveGroup->GetGameObject().ActiveSelf());
  EXPECT_FALSE(w->_activeGroup->GetGameObject().ActiveSelf());
  boost->remaining = 125;
  w->Tick(0.1f);
  EXPECT_TRUE(w->_activeGroup->GetGameObject().ActiveSelf());
  EXPECT_FALSE(w->_inactiveGroup->GetGameObject().ActiveSelf());
  // The expected text comes from the game's own formatter, so this checks which value is shown and
  // leaves the format to that function.
  EXPECT_EQ(w->_countdownLabel->text, core::FloatExtensions::ToShortReadableTime(125.0f));
  // The button still reports taps while the boost is running, so more time can be asked for before
  // it ends.
  TapOn(w->_videoButton.Get());
  EXPECT_EQ(boost->clicks, 1);
  // Without a videos module there is no boost: the button is not shown.
  w->SetData(nullptr);
  w->Refresh(true);
  EXPECT_FALSE(w->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::main_menu_widgets_test
