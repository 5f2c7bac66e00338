// Rewarded videos in the built game: the shipped scenes over the embedded game server, the
// zone-info screen's build video and the VIP menu's video tapped through the canvas, the
// desktop video played at once.
#include <gtest/gtest.h>

#include <string>

#include "economy/currencies/Currencies.h"
#include "platform/log/Log.h"
#include "services/video/VideoAdSystem.h"
#include "services/videos/Videos.h"
#include "tests/app/RunningGame.h"
#include "ui/screens/zones/InfoZoneMenu.h"
#include "ui/screens/common/MenuControllers.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace {

using vexmoor_testing::RunningGame;
namespace ui = zentaro::vexmoor::ui;

// The first match in the order GetComponentsInChildren gives wins, and nullptr means that no
// component of this type sits on an object with that name. A match doesn't show that the control
// is visible, so the tests check ActiveInHierarchy as well where that matters.
template <class T>
T* Named(engine::GameObject& root, const std::string& name) {
  for (T* c : root.GetComponentsInChildren<T>(true))
    if (c->GetGameObject().Name() == name) return c;
  return nullptr;
}

// Reads the remaining build time before and after one tapped video, with the build kept long
// enough that it can't end in between: once it ended, the time left would no longer measure what
// the video took off.
TEST(VideosRun, AWatchedBuildVideoCutsARunningBuildThroughTheZoneInfoScreen) {
  // Declared ahead of the game, so it is there for what start-up logs and is destroyed after the
  // game is. The other log checks and the error sweep at the end read the same capture.
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  EXPECT_TRUE(log.Contains("#Video# Video system initialization DONE."));
  EXPECT_TRUE(log.Contains("#Video# Received new video."));

  auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
  auto* infoZone = run.InGame<ui::InfoZoneMenuController>();
  ASSERT_NE(zones, nullptr);
  ASSERT_NE(infoZone, nullptr);
  ASSERT_NE(infoZone->menu, nullptr);
  // The built zone with improvement tiers whose next level takes longest, levelled up: its
  // build runs long enough for a video not to finish it.
  zentaro::vexmoor::zones::domain::VexmoorZoneController* zone = nullptr;
  // Keeps the candidate with the highest maxLevel; on a tie the earlier zone stays, because the
  // comparison is strict. Zones of another class, unbuilt ones, ones already building and ones
  // without improvement tiers drop out, and Build() is tested for null before it is used.
  for (zentaro::zones::ZoneController* z : zones->All()) {
    auto* game = dynamic_cast<zentaro::vexmoor::zones::domain::VexmoorZoneController*>(z);
    if (game && game->IsBuilt() && game->Build() && game->Build()->CanLevelUp() && !game->Build()->IsBuilding() &&
        game->VexmoorStaticModel() && !game->VexmoorStaticModel()->improvementTiers.empty() &&
        (!zone || game->Model().Template().maxLevel > zone->Model().Template().maxLevel))
      zone = game;
  }
  ASSERT_NE(zone, nullptr) << "no built zone to level up";
  // Early levels build in seconds: skip to one whose build a video only shortens.
  while (zone->GetCurrentBuildDuration() < 600 && zone->Build()->CanLevelUp()) zone->Build()->LevelUpInstantly();
  // This level-up is the timed one, unlike the instant ones that led here, and its running build
  // is what the video shortens.
  zone->Build()->LevelUp();
  ASSERT_TRUE(zone->Build()->IsBuilding());
  // The skipping loop also stops when no further level is possible, so a duration of 600 isn't
  // certain yet. Ten seconds of slack are allowed below it.
  ASSERT_GE(zone->Build()->RemainingTime(), 590.0f) << zone->Id();

  infoZone->Show(zone->Id());
  run.Seconds(1.0f);
  engine::GameObject& screen = infoZone->menu->GetGameObject();
  auto* button = Named<ui::VideoButton>(screen, "BuildVideoButton");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->GetGameObject().ActiveInHierarchy()) << "the building block shows its video";
  EXPECT_EQ(button->State(), ui::VideoButton::eState::VIDEO_AVAILABLE);
  auto* watched = Named<engine::ui::Text>(screen, "VideoWatched");
  ASSERT_NE(watched, nullptr);
  const std::string before = watched->text;
  // Looks at the count in front of the slash and leaves the daily or total limit behind it open,
  // so a changed limit in the game's data doesn't break the test.
  EXPECT_EQ(before.substr(0, 2), "0/") << before;

  // Read just before the tap. The later difference also holds the second that run.Seconds lets
  // pass: a reduction of 300 would give about 301, while play alone would give about 1 and fail
  // the 299 bound.
  const float left = zone->Build()->RemainingTime();
  ASSERT_TRUE(run.driver.Tap(button->GetGameObject())) << run.driver.LastRefusal();
  run.Seconds(1.0f);
  EXPECT_TRUE(log.Contains("#Video# Video has finished. Rewarded: True"));
  const float cut = left - zone->Build()->RemainingTime();
  EXPECT_GT(cut, 299.0f) << "the tier's reduction came off at once, not just a second of play";
  // With at least 590 seconds at the start, a cut of about 300 leaves the build running, so the
  // difference above is a true reduction and not the jump to a finished build.
  EXPECT_TRUE(zone->Build()->IsBuilding());
  auto* cooldown = Named<engine::ui::Text>(screen, "CooldownWatched");
  ASSERT_NE(cooldown, nullptr);
  EXPECT_TRUE(cooldown->GetGameObject().ActiveInHierarchy()) << "the widget cools down after the video";
  EXPECT_EQ(cooldown->text.substr(0, 2), "1/") << cooldown->text;
  EXPECT_EQ(run.preferences.GetInt("TOTAL_VIDEOS_WATCHED", 0), 1);
  // Covers the whole run, from start-up to the reward: one line at error level anywhere fails the
  // test and is printed with its text.
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::eLogLevel::Error) << line.text;
}

// Adds the boost through the UI's interface and reads it back through the zones' one, without
// playing a video, so the test covers the wiring between the modules and the ticking.
TEST(VideosRun, TheIncomeBoostReachesTheZonesThroughTheRealVideosSystem) {
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  auto* zonesVideos = run.InGame<zentaro::vexmoor::zones::Secondary::IVideosSystem>();
  auto* videos = run.InGame<zentaro::vexmoor::videos::IVideosSystem>();
  auto* uiVideos = run.InGame<ui::IUIVideosService>();
  ASSERT_NE(videos, nullptr);
  ASSERT_NE(uiVideos, nullptr);
  // Both lookups must end at one object. The cast turns the videos pointer into the zones' base
  // type, so the two addresses are compared as the same type even if the bases lie at different
  // offsets.
  EXPECT_EQ(zonesVideos, static_cast<zentaro::vexmoor::zones::Secondary::IVideosSystem*>(videos));
  EXPECT_FLOAT_EQ(zonesVideos->VideosProfitsService()->GetProfitsBonus(), 0);
  uiVideos->AddVideoProfitTime();
  EXPECT_FLOAT_EQ(zonesVideos->VideosProfitsService()->GetProfitsBonus(), 0.5f);
  // The game root ticks the boost down while the game plays.
  for (int i = 0; i < 120; ++i) run.engine.Step(1.0f / 60.0f);
  // 120 steps of 1/60 make two seconds, so a boost of 600 seconds would read about 598 here. A
  // boost that doesn't tick fails the upper bound, and one that drains too fast fails the lower.
  const float left = videos->VideosProfitsService()->GetProfitsRemainingTime();
  EXPECT_LT(left, 599.0f);
  EXPECT_GT(left, 590.0f);
}

TEST(VideosRun, TheMoneyVipIsClaimedWithAVideoFromItsMenu) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  // The first money VIP comes within four minutes of play.
  for (int i = 0; i < 960 && !log.Contains("#Vips# VIP_MONEY is available"); ++i) {
    // 960 steps of 0.25 seconds are 240 seconds, the four minutes of the limit; the loop ends
    // early once the log names the VIP. Popups are continued after each step so that they don't
    // pile up over the main screen.
    run.engine.Step(0.25f);
    run.ContinueCasePopups();
  }
  ASSERT_TRUE(log.Contains("#Vips# VIP_MONEY is available"));
  ASSERT_TRUE(run.StepUntil([&] {
    run.ContinueCasePopups();
    return run.driver.CanTap("VipMoneyButton");
  })) << run.driver.LastRefusal();

  auto* currencies = run.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  ASSERT_NE(currencies, nullptr);
  const double before = currencies->MoneyController()->GetAmount();
  // The pointer is used again after the claim, so the test counts on the button being switched off
  // and not destroyed.
  engine::GameObject* vipButton = run.engine.Scenes().FindObject("VipMoneyButton");
  ASSERT_NE(vipButton, nullptr);
  ASSERT_NE(vipButton->GetComponent<ui::VexmoorButton>(), nullptr);
  ASSERT_TRUE(run.driver.Tap(*vipButton)) << run.driver.LastRefusal();
  run.Seconds(1.0f);
  auto* vipMenu = run.InGame<ui::VipMenuController>();
  ASSERT_NE(vipMenu, nullptr);
  ASSERT_NE(vipMenu->menu, nullptr);
  ASSERT_TRUE(vipMenu->menu->GetGameObject().ActiveInHierarchy()) << "the VIP button opens the VIP menu";
  auto* vipVideo = Named<ui::VideoButton>(vipMenu->menu->GetGameObject(), "VipVideoButton");
  ASSERT_NE(vipVideo, nullptr);
  ASSERT_TRUE(run.driver.Tap(vipVideo->GetGameObject())) << run.driver.LastRefusal();
  run.Seconds(3.0f);
  EXPECT_TRUE(log.Contains("#Vips# VIP_MONEY claimed"));
  EXPECT_FALSE(vipMenu->menu->GetGameObject().ActiveInHierarchy()) << "the claim closes the menu";
  EXPECT_GT(currencies->MoneyController()->GetAmount(), before) << "the VIP's money came in";
  // Asks for the button's own switch, so a parent that happens to be hidden wouldn't pass for a
  // claimed VIP.
  EXPECT_FALSE(vipButton->ActiveSelf()) << "the claimed VIP's button is gone";
}

// A video plays over every menu and takes every tap and the back key until it ends: the boost
// menu that waits for it can't be closed under it, and the video's boost arrives.
TEST(VideosRun, AVideoPlaysOverEveryMenuTakesEveryTapAndTheBackKeyAndItsBoostArrives) {
  RunningGame run;
  ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  ASSERT_TRUE(run.PlayFirstTutorial()) << run.driver.LastRefusal();
  auto* provider = run.engine.Scenes().FindObjectOfType<zentaro::core::video::AdNetworkVideoProvider>();
  auto* videos = run.InGame<zentaro::vexmoor::videos::IVideosSystem>();
  ASSERT_TRUE(provider && videos);
  // Stretches the video to four seconds. The checks under the overlay take about one second of
  // play, and the four seconds that follow them carry the run past the end.
  provider->Network().SetCountdownSeconds(4.0f);
  ASSERT_TRUE(run.StepUntil([&] {
    run.ContinueCasePopups();
    return run.driver.CanTap("MainMenu/IncomeMultiplierButton");
  })) << run.driver.LastRefusal();
  ASSERT_TRUE(run.TapWhenShown("MainMenu/IncomeMultiplierButton")) << run.driver.LastRefusal();
  ASSERT_TRUE(run.TapWhenShown("IncomeBonusMenu/BoostVideoButton")) << run.driver.LastRefusal();
  run.Seconds(0.5f);
  ASSERT_NE(run.engine.Scenes().FindObject("RewardedVideoOverlay"), nullptr) << "the video plays";

  // A tap by name is refused when something else lies on top, and the refusal names what covers
  // it. That shows the overlay is in the way but sends the menu nothing.
  EXPECT_FALSE(run.driver.Tap("IncomeBonusMenu/CloseButton")) << "the video covers the menu";
  EXPECT_NE(run.driver.LastRefusal().find("RewardedVideoOverlay"), std::string::npos) << run.driver.LastRefusal();
  const auto close = run.driver.CentreOf("IncomeBonusMenu/CloseButton");
  ASSERT_TRUE(close.has_value());
  // A tap at a bare point goes to whatever lies there, so here the overlay itself has to swallow
  // it, as it must swallow the Escape that follows.
  run.driver.Tap(*close);
  run.driver.PressKey(engine::input::eKey::Escape);
  run.Seconds(0.5f);
  EXPECT_TRUE(run.driver.IsActive("IncomeBonusMenu")) << "neither the tap nor the back key closed the menu";

  run.Seconds(4.0f);
  EXPECT_EQ(run.engine.Scenes().FindObject("RewardedVideoOverlay"), nullptr);
  EXPECT_GT(videos->VideosProfitsService()->GetProfitsRemainingTime(), 0.0f) << "the video's boost arrived";
  // The keys are the game's again.
  run.driver.PressKey(engine::input::eKey::Escape);
  // Waits instead of checking at once, since the menu may take some frames to close. It also shows
  // that the earlier Escape failed because of the video and not because the menu ignores the key.
  EXPECT_TRUE(run.StepUntil([&] { return !run.driver.IsActive("IncomeBonusMenu"); }));
}

}  // namespace
