// The settings menu in the running game, played as a player does: Settings on the main menu
// opens it, the music toggle mutes the music, and the next start still has it muted; the
// platform toggle signs in, links the account on the embedded server and restarts.
#include <gtest/gtest.h>

#include "game/root/Audio.h"
#include "kernel/util/Texts.h"
#include "platform/signin/SignIn.h"
#include "server/user/UserModel.h"
#include "tests/app/RunningGame.h"

namespace vexmoor_testing {
namespace {

using zentaro::vexmoor::game::IMusicService;
using zentaro::vexmoor::game::ISoundService;

// The state a toggle shows: the one a player sees and taps.
std::string ShownState(RunningGame& game, const std::string& toggle) {
  return game.driver.IsActive(toggle + "/On") ? toggle + "/On" : toggle + "/Off";
}

// A new game plays its first tutorial to reach the main menu; a later start of the same game
// opens the server's starter sale first, which a player closes.
bool OpenSettings(RunningGame& game, bool newGame) {
  if (!game.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single)) return false;
  if (!game.StepUntil([&] { return game.Playing(); })) return false;
  if (newGame ? !game.PlayFirstTutorial() : !game.CloseStartUpSale()) return false;
  return game.TapWhenShown("MainMenu/SettingsButton") &&
         game.StepUntil([&] { return game.driver.IsActive("SettingsMenu/SettingsPanel"); });
}

TEST(SettingsRun, TheMusicToggleMutesTheMusicAndTheNextStartKeepsItMuted) {
  TempDir folder;
  engine::MemoryPreferences preferences;
  {
    RunningGame game(&folder, &preferences);
    ASSERT_TRUE(game.started);
    ASSERT_TRUE(OpenSettings(game, true)) << game.driver.LastRefusal();
    auto* music = game.InGame<IMusicService>();
    ASSERT_NE(music, nullptr);
    ASSERT_FALSE(music->IsMuted());
    EXPECT_EQ(ShownState(game, "MusicToggle"), "MusicToggle/On");
    ASSERT_TRUE(game.TapWhenShown("MusicToggle/On")) << game.driver.LastRefusal();
    game.Seconds(0.5f);
    EXPECT_TRUE(music->IsMuted());
    EXPECT_EQ(ShownState(game, "MusicToggle"), "MusicToggle/Off");
    EXPECT_FALSE(game.InGame<ISoundService>()->IsMuted()) << "the effects keep their own switch";
    ASSERT_TRUE(game.TapWhenShown("SettingsMenu/CloseButton")) << game.driver.LastRefusal();
    game.Seconds(0.5f);
  }
  RunningGame again(&folder, &preferences);
  ASSERT_TRUE(again.started);
  ASSERT_TRUE(OpenSettings(again, false)) << again.driver.LastRefusal();
  EXPECT_TRUE(again.InGame<IMusicService>()->IsMuted());
  EXPECT_EQ(ShownState(again, "MusicToggle"), "MusicToggle/Off");
}

TEST(SettingsRun, ThePlatformToggleLinksTheSignedInAccountAndRestartsOnceConfirmed) {
  RunningGame game;
  ASSERT_TRUE(game.started);
  ASSERT_TRUE(OpenSettings(game, true)) << game.driver.LastRefusal();
  auto* signIn = dynamic_cast<engine::signin::DesktopSignInService*>(game.InGame<engine::signin::ISignInService>());
  ASSERT_NE(signIn, nullptr);
  signIn->SetFakeAccount("desk-player-1");
  auto* user = game.InGame<zentaro::core::networking::UserModel>();
  ASSERT_NE(user, nullptr);
  ASSERT_FALSE(user->IsUserModelLinked());

  ASSERT_EQ(ShownState(game, "PlatformToggle"), "PlatformToggle/Off");
  ASSERT_TRUE(game.TapWhenShown("PlatformToggle/Off")) << game.driver.LastRefusal();
  const std::string linked = zentaro::core::Texts::Get("UI_SETTINGS_SUCCESS_LINKED_MESSAGE", "UI");
  ASSERT_TRUE(game.StepUntil([&] { return game.driver.Label("BinaryChoicePopup/Message") == linked; }));
  EXPECT_TRUE(user->IsUserModelLinked()) << "the server linked the id it was given a proof of";
  EXPECT_FALSE(game.driver.IsActive("LoadingPopup/LoadingPanel"));

  ASSERT_TRUE(game.TapWhenShown("BinaryChoicePopup/ConfirmButton")) << game.driver.LastRefusal();
  EXPECT_TRUE(game.StepUntil([&] { return !game.Playing(); })) << "confirming restarts the game";
  EXPECT_TRUE(game.StepUntil([&] { return game.Playing(); }));
}

}  // namespace
}  // namespace vexmoor_testing
