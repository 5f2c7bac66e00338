// The sales in the built game: once the first tutorial is done, the server's sale reaches the
// sale popup at start, and buying it in the (desktop) store through the popup's buy button,
// tapped as a player would, hires the pack's manager.
#include <gtest/gtest.h>

#include "economy/managers/Managers.h"
#include "platform/log/Log.h"
#include "server/economy/Sales.h"
#include "tests/app/RunningGame.h"
#include "ui/screens/offers/Sales.h"

namespace {

using vexmoor_testing::RunningGame;

TEST(SalesRun, TheStartersSaleShowsAtStartOnceTheFirstTutorialIsDoneAndItsBuyButtonHiresItsManager) {
  vexmoor_testing::TempDir folder;
  engine::MemoryPreferences preferences;
  {
    engine::LogCapture log;
    RunningGame first(&folder, &preferences);
    ASSERT_TRUE(first.started);
    ASSERT_TRUE(first.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
    ASSERT_TRUE(first.StepUntil([&] { return first.Playing(); }));
    ASSERT_TRUE(first.PlayFirstTutorial());
    first.Seconds(1.0f);
    EXPECT_EQ(log.Count("#Sales# Offered: SALE_STARTER"), 0u) << "no sale before the first tutorial is done";
    EXPECT_EQ(log.Count("#UI# Element SaleMenu finished showing."), 0u);
  }
  engine::LogCapture log;
  RunningGame run(&folder, &preferences);
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  using zentaro::vexmoor::economy::managers::IManagersSystem;
  ASSERT_TRUE(run.TapWhenShown("SaleMenu/BuyButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.StepUntil([&] {
    auto* managers = run.InGame<IManagersSystem>();
    return run.Playing() && managers && managers->HasManager("MANAGER_INCOME");
  })) << "the manager was never hired";
  EXPECT_EQ(log.Count("#Sales# Offered: SALE_STARTER (starter_pack, "), 1u);
  EXPECT_EQ(log.Count("#UI# Element SaleMenu finished showing."), 1u) << "bought from the popup";
  EXPECT_EQ(log.Count("#Sales# Bought the sale SALE_STARTER (starter_pack)"), 1u);
  EXPECT_EQ(log.Count("#Managers# Hired MANAGER_INCOME"), 1u);

  // Its pack has no manager left to hire: the sale is over and the popup gives the main menu back.
  auto* sales = run.InGame<zentaro::vexmoor::sales::UISalesUseCases>();
  ASSERT_NE(sales, nullptr);
  EXPECT_TRUE(sales->GetActiveSales().empty());
  auto* controller = run.InGame<zentaro::vexmoor::ui::SaleMenuController>();
  ASSERT_TRUE(controller && controller->menu);
  ASSERT_TRUE(run.StepUntil([&] { return !controller->menu->IsVisible && log.Count("Element MainMenu finished showing.") >= 2; }));
}

}  // namespace
