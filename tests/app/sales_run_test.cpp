// The sales in the built game: the server's sale reaches the sale popup at start, and buying it
// in the (desktop) store hires the pack's manager.
#include <gtest/gtest.h>

#include "economy/managers/Managers.h"
#include "platform/log/Log.h"
#include "tests/app/RunningGame.h"
#include "ui/screens/Sales.h"

namespace {

using vexmoor_testing::RunningGame;

TEST(SalesRun, TheStartersSaleShowsAtStartAndBuyingItHiresItsManager) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  zentaro::vexmoor::ui::SaleMenu* menu = nullptr;
  ASSERT_TRUE(run.StepUntil([&] {
    engine::Scene* game = run.engine.Scenes().GetScene("Game");
    for (engine::GameObject* root : game ? game->RootObjects() : std::vector<engine::GameObject*>{})
      if (auto* found = root->GetComponentInChildren<zentaro::vexmoor::ui::SaleMenu>(true)) menu = found;
    return run.Playing() && menu && menu->IsVisible && !menu->IsTransitioning;
  })) << "the sale popup never showed";
  EXPECT_EQ(log.Count("#Sales# Offered: SALE_STARTER (starter_pack, "), 1u);
  auto* managers = run.contexts.ContextOf(*run.engine.Scenes().GetScene("Game"))
                       .Container()
                       .TryResolve<zentaro::vexmoor::economy::managers::IManagersSystem>();
  ASSERT_NE(managers, nullptr);
  EXPECT_FALSE(managers->HasManager("MANAGER_INCOME"));

  auto* buy = menu->_buyButton.Get();
  ASSERT_NE(buy, nullptr);
  buy->onClick.Invoke();
  EXPECT_TRUE(managers->HasManager("MANAGER_INCOME"));
  EXPECT_EQ(log.Count("#Sales# Bought the sale SALE_STARTER (starter_pack)"), 1u);
  EXPECT_EQ(log.Count("#Managers# Hired MANAGER_INCOME"), 1u);
  ASSERT_TRUE(run.StepUntil([&] { return !menu->IsVisible; })) << "the popup closes after the purchase";
}

}  // namespace
