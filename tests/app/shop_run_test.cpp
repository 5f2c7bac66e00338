// The shop in the built game, played as a player plays it: the main menu's shop button opens
// it, the starter pack bought from its card raises the gems and the builders in the top bar (the
// local server grants them on the purchase), and a gem draw's cards are revealed by taps.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "tests/app/RunningGame.h"
#include "ui/screens/shop/GachaMenu.h"
#include "ui/screens/shop/ShopMenu.h"

namespace {

using vexmoor_testing::RunningGame;

int Number(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? -1 : std::stoi(digits);
}

// Frames of a twentieth of a second until `done`: the open shop makes every frame dear in a
// checked build, and its animations and the server's replies need no finer steps.
bool StepCoarselyUntil(RunningGame& run, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::input::TouchInput::Default().BeginFrame();
    run.engine.Step(0.05f);
  }
  return true;
}

TEST(ShopRun, TheShopOpensFromTheMainMenuItsStarterPackIsGrantedAndADrawIsRevealedByTaps) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();

  auto* shop = run.InGame<zentaro::vexmoor::ui::ShopMenuController>();
  ASSERT_TRUE(shop && shop->menu);
  const int gems = Number(run.driver.Label("TopBar/GemsAmount"));
  const std::string builders = run.driver.Label("TopBar/BuildersAmount");
  ASSERT_GE(gems, 0);
  ASSERT_TRUE(run.TapWhenShown("MainMenu/ShopButton"));
  // The steps below wait on the game's own state and tap once, rather than watching a control
  // for half a second.
  auto settled = [&](auto* controller) { return controller->menu->IsVisible && !controller->menu->IsTransitioning; };
  ASSERT_TRUE(StepCoarselyUntil(run, [&] { return settled(shop); }));

  // The first pack is the starter pack: 100 gems, a builder and a manager.
  ASSERT_TRUE(run.driver.Tap("ShopMenu/OfferBuyButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(StepCoarselyUntil(run, [&] { return Number(run.driver.Label("TopBar/GemsAmount")) == gems + 100; }))
      << run.driver.Label("TopBar/GemsAmount");
  EXPECT_EQ(log.Count("#InApps# Applied the pack starter_pack"), 1u);
  EXPECT_TRUE(StepCoarselyUntil(run, [&] { return run.driver.Label("TopBar/BuildersAmount") != builders; }))
      << "the pack's builder joins the crews: " << builders;

  // A gem draw: its cards show one by one from the folder, and the last tap closes.
  ASSERT_TRUE(run.driver.Tap("ShopMenu/GachasTab")) << run.driver.LastRefusal();
  StepCoarselyUntil(run, [&, until = run.engine.GetTime().TimeSinceStart() + 0.6] {
    return run.engine.GetTime().TimeSinceStart() >= until;
  });
  ASSERT_TRUE(run.driver.Tap("MixGacha/DrawButton")) << run.driver.LastRefusal();
  auto* gacha = run.InGame<zentaro::vexmoor::ui::GachaMenuController>();
  ASSERT_TRUE(gacha && gacha->menu);
  ASSERT_TRUE(StepCoarselyUntil(run, [&] { return settled(gacha); }));
  auto* reveal = dynamic_cast<zentaro::vexmoor::ui::GachaMenu*>(gacha->menu);
  ASSERT_NE(reveal, nullptr);
  auto waiting = [&] { return reveal->WaitsForTap(); };
  int taps = 0;
  while (gacha->menu->IsVisible && taps < 20) {
    ASSERT_TRUE(StepCoarselyUntil(run, waiting));
    ASSERT_TRUE(run.driver.Tap("GachaMenu/ScreenButton")) << run.driver.LastRefusal();
    ++taps;
    StepCoarselyUntil(run, [&] { return !gacha->menu->IsVisible || !waiting(); });
  }
  EXPECT_FALSE(gacha->menu->IsVisible);
  int prizes = -1;
  for (const auto& line : log.Lines())
    if (line.text.find("#Spins# MIX_SPIN claimed: ") == 0) prizes = Number(line.text.substr(0, line.text.find(" prizes")));
  ASSERT_GT(prizes, 0);
  EXPECT_EQ(taps, prizes + 1) << "the folder opens on the first card, then a tap per further card, then the close";
  EXPECT_TRUE(shop->menu->IsVisible) << "back on the shop";
  EXPECT_LE(Number(run.driver.Label("TopBar/GemsAmount")), gems + 100 - 50 + 5) << "the draw's price was paid";
}

}  // namespace
