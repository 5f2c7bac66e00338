// The settings menu built from the shipped scene data and pressed where it is drawn: the sound
// and music toggles open as the mixer's switches stand and flip them, a tap on the user id
// copies the whole id and says so, and the platform toggle signs in (or off) through the
// authentication system; a failed sign-in closes the loading popup, turns the toggle back off
// and says why.
#include <optional>
#include <string>
#include <vector>

#include "game/root/Audio.h"
#include "game/root/Settings.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/base/SplashScreen.h"
#include "kernel/support/HelpSystem.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/system/Clipboard.h"
#include "server/login/Authentication.h"
#include "server/user/UserModel.h"
#include "tests/ui/DataUIFixture.h"
#include "ui/screens/common/Popups.h"
#include "ui/screens/settings/SettingsMenu.h"

namespace zentaro::vexmoor::ui::settings_menu_test {
namespace {

// The mute switch shared by both fakes. Its IsMuted is not virtual and comes from a sibling base,
// so it can't stand in for the interface's; Music and Sounds therefore each override IsMuted
// themselves.
struct Channel {
  bool muted = false;
  bool IsMuted() const { return muted; }
};

struct Music final : game::IMusicService, Channel {
  bool IsMuted() const override { return muted; }
  void SetIsMuted(bool m) override { muted = m; }
  bool IsSilenced() const override { return false; }
  void SetSilenced(bool) override {}
  // Follows the switch, 0 when muted and 1 otherwise, whereas Sounds answers 1 in either state.
  float Volume() const override { return muted ? 0.0f : 1.0f; }
  void SetVolume(float) override {}
  void PlayMusic() override {}
  void PlayMusicOneShot(const std::shared_ptr<engine::audio::AudioClip>&) override {}
  void PauseMusic() override {}
  void ResumeMusic() override {}
  void StopMusic() override {}
};

struct Sounds final : game::ISoundService, Channel {
  std::vector<std::string> played;
  bool IsMuted() const override { return muted; }
  void SetIsMuted(bool m) override { muted = m; }
  bool IsSilenced() const override { return false; }
  void SetSilenced(bool) override {}
  float Volume() const override { return 1.0f; }
  void SetVolume(float) override {}
  // Notes the name even while muted, so a click is seen whether it is asked for before or after
  // the tap flips the switch.
  void PlaySound(std::string_view name) override { played.emplace_back(name); }
};

// Calls back before Authenticate returns: with `error` set the attempt fails with that text,
// otherwise it succeeds as "platform-7". IsAuthenticated stays false and GetUserId stays empty
// even after a success, so a toggle that shows on can't have learned it from these two answers.
struct Authentication final : core::networking::IAuthenticationSystem {
  std::optional<std::string> error;
  std::vector<std::string> log;
  std::string SocialNetworkName() const override { return "GooglePlay"; }
  void Authenticate(OnSucceed onSucceed, OnError onError) override {
    log.push_back("authenticate");
    if (error) onError(*error);
    else onSucceed("platform-7");
  }
  bool IsAuthenticated() const override { return false; }
  std::optional<std::string> GetUserId() const override { return std::nullopt; }
  void SignOff() override { log.push_back("sign off"); }
};

struct Help final : help::IHelpSystem {
  int faqs = 0;
  void ShowConversation() override {}
  void ShowFAQS() override { ++faqs; }
};

class SettingsMenuTest : public testing::DataUIFixture {
 protected:
  // The order matters: the services are bound first, then the popup controllers are built and
  // bound, and only then is the settings controller made from an injector over that container. The
  // menu is checked with EXPECT because gtest's ASSERT can't be used in a constructor, which is
  // why each test starts by asserting that the menu is there.
  SettingsMenuTest() {
    user.id_user = "4f1c2a9e7b3d5c8a0e6f";
    container.Bind<game::IMusicService>().FromInstance(&music);
    container.Bind<game::ISoundService>().FromInstance(&sounds);
    container.Bind<engine::IPreferences>().FromInstance(&preferences);
    container.Bind<engine::IClipboard>().FromInstance(&clipboard);
    container.Bind<core::networking::UserModel>().FromInstance(&user);
    container.Bind<core::GameSettings>().FromInstance(&gameSettings);
    container.Bind<core::networking::IAuthenticationSystem>().FromInstance(&authentication);
    container.Bind<help::IHelpSystem>().FromInstance(&help);
    auto* choiceMenu = Component<BinaryChoicePopup>("binaryChoicePopup");
    auto* loadingMenu = Component<LoadingPopup>("loadingPopup");
    // The fixture owns both popup controllers; the container gets plain pointers to them, so they
    // must live as long as anything that resolves them.
    choice = std::make_unique<BinaryChoicePopupController>(choiceMenu, ui);
    loading = std::make_unique<LoadingPopupController>(loadingMenu, ui);
    container.Bind<BinaryChoicePopupController>().FromInstance(choice.get());
    container.Bind<LoadingPopupController>().FromInstance(loading.get());
    menu = Component<VexmoorSettingsMenu>("settingsMenu");
    EXPECT_NE(menu, nullptr);
    engine::Injector injector(container, typeid(VexmoorSettingsMenuController));
    controller = std::make_unique<VexmoorSettingsMenuController>(menu, ui, &injector);
    choice->Initialize();
    loading->Initialize();
    controller->Initialize();
    ui->Initialize();
  }
  // Gives null both when the scene has no such object and when the object lacks the component.
  template <class T>
  T* Component(const std::string& id) {
    engine::GameObject* root = FromGameScene(id);
    return root ? root->GetComponent<T>() : nullptr;
  }
  // Half a second of frames lets the opening finish before the stack is checked. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  void Open() {
    controller->RefreshAndShow();
    Seconds(0.5f);
    ASSERT_EQ(ui->CurrentMenuInStack(), menu);
  }
  // The toggle's state that is showing: the one a player sees and taps.
  ToggleState* Shown(VexmoorToggle* toggle) {
    // Whichever state's object is active counts as showing, the enabled one being asked first.
    // With neither active the result is null, which fails the comparisons with a real state.
    for (ToggleState* s : {toggle->_enableState.Get(), toggle->_disableState.Get()})
      if (s && s->GetGameObject().ActiveSelf()) return s;
    return nullptr;
  }
  VexmoorToggle* SoundToggle() const { return menu->_settingsWidget->_soundToggle.Get(); }
  VexmoorToggle* MusicToggle() const { return menu->_settingsWidget->_musicToggle.Get(); }
  VexmoorToggle* PlatformToggle() const { return menu->_platformWidget->_platformToggle.Get(); }

  Music music;
  Sounds sounds;
  engine::MemoryPreferences preferences;
  engine::SystemClipboard clipboard;
  core::networking::UserModel user;
  core::GameSettings gameSettings;
  Authentication authentication;
  Help help;
  std::unique_ptr<BinaryChoicePopupController> choice;
  std::unique_ptr<LoadingPopupController> loading;
  VexmoorSettingsMenu* menu = nullptr;
  // Declared last and so destroyed first, while the popups, services and settings it was built
  // over still exist.
  std::unique_ptr<VexmoorSettingsMenuController> controller;
};

TEST_F(SettingsMenuTest, TheTogglesOpenAsTheMixerStandsAndATapFlipsItsOwnSwitch) {
  ASSERT_NE(menu, nullptr);
  // Set before Open, since the toggles take their state from the services as the menu is shown.
  // Only the effects are muted, so the two toggles must open differently.
  sounds.muted = true;
  Open();
  EXPECT_EQ(Shown(SoundToggle()), SoundToggle()->_disableState.Get()) << "effects muted: the toggle shows off";
  EXPECT_EQ(Shown(MusicToggle()), MusicToggle()->_enableState.Get());

  // Drops whatever the opening played, so that front() below is the first sound the tap caused.
  sounds.played.clear();
  TapOn(Shown(SoundToggle()));
  Seconds(0.2f);
  EXPECT_FALSE(sounds.muted);
  EXPECT_FALSE(music.muted) << "one toggle, one switch";
  EXPECT_EQ(Shown(SoundToggle()), SoundToggle()->_enableState.Get());
  ASSERT_FALSE(sounds.played.empty());
  EXPECT_EQ(sounds.played.front(), "ui_button_click") << "no sound of its own: the default click";

  TapOn(Shown(MusicToggle()));
  Seconds(0.2f);
  EXPECT_TRUE(music.muted);
  EXPECT_EQ(Shown(MusicToggle()), MusicToggle()->_disableState.Get());

  // The next opening shows what the services hold, not what was last drawn.
  music.muted = false;
  // The tap above left the music muted and its toggle drawn off, and the flag was then cleared
  // directly on the fake. Only reading the service again on the next opening can show the toggle
  // on.
  controller->HideMenu();
  Seconds(0.5f);
  Open();
  EXPECT_EQ(Shown(MusicToggle()), MusicToggle()->_enableState.Get());
}

TEST_F(SettingsMenuTest, ATapOnTheUserIdCopiesTheWholeIdAndSaysSo) {
  ASSERT_NE(menu, nullptr);
  Open();
  EXPECT_EQ(menu->_userIdLabel->text, user.id_user);
  EXPECT_EQ(menu->_versionLabel->text, core::VersionText(gameSettings.APP_VERSION));
  // Capturing starts before the tap, so the check further down covers everything logged while the
  // id is copied and the popup opens.
  engine::LogCapture log;
  TapOn(menu->_userIdButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(clipboard.GetText(), user.id_user);
  ASSERT_EQ(ui->CurrentMenuInStack(), choice->menu);
  // The expected texts are looked up by key, so rewording a translation doesn't break the test but
  // using another key does.
  EXPECT_EQ(choice->menu->_titleLabel->text, core::Texts::Get("UI_EXCLAMATION_WARNING", "UI"));
  EXPECT_EQ(choice->menu->_messageLabel->text, core::Texts::Get("UI_PLAYER_ID_COPIED_DESC", "UI"));
  EXPECT_EQ(choice->menu->_confirmButtonLabel->text, core::Texts::Get("UI_ACCEPT", "UI"));
  EXPECT_FALSE(log.Contains(user.id_user)) << "the id is the login key: never logged";
  // Its one button stands in the middle, not where the confirm of a two-button choice stands.
  const auto ok = driver.CentreOf("ConfirmButton");
  const auto panel = driver.CentreOf("ChoicePanel");
  // Both centres must have been found before they are dereferenced below.
  ASSERT_TRUE(ok && panel);
  EXPECT_NEAR(ok->x, panel->x, 1.0f);
  TapOn(choice->menu->_confirmButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
}

TEST_F(SettingsMenuTest, AFailedSignInTurnsTheToggleBackOffAndSaysWhyOnceTheLoadingPopupIsGone) {
  ASSERT_NE(menu, nullptr);
  // Makes every attempt in this test fail, including the second one at the end.
  authentication.error = "not available";
  Open();
  EXPECT_EQ(Shown(PlatformToggle()), PlatformToggle()->_disableState.Get()) << "never authenticated";
  engine::LogCapture log;
  TapOn(Shown(PlatformToggle()));
  // The fake fails within the call itself, so this second is for the popups: the loading one has
  // to go and the choice one has to take its place on the stack.
  Seconds(1.0f);
  EXPECT_EQ(authentication.log, std::vector<std::string>{"authenticate"});
  EXPECT_TRUE(log.Contains("OnSocialConnectButtonClick Authenticate error: not available"));
  EXPECT_FALSE(loading->menu->IsVisible);
  EXPECT_EQ(Shown(PlatformToggle()), PlatformToggle()->_disableState.Get()) << "nobody is signed in";
  ASSERT_EQ(ui->CurrentMenuInStack(), choice->menu);
  EXPECT_EQ(choice->menu->_titleLabel->text, core::Texts::Get("UI_SETTINGS_CONNECTION", "UI"));
  // The reason given by the authentication system is formatted into the message, so the player
  // reads "not available" inside the translated sentence.
  EXPECT_EQ(choice->menu->_messageLabel->text,
            game::FormatWith(core::Texts::Get("UI_SETTINGS_SIGN_IN_FAILED_MESSAGE", "UI"), "not available"));
  TapOn(choice->menu->_confirmButton.Get());
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);

  // The toggle reads off, so the next tap tries again rather than signing off.
  TapOn(Shown(PlatformToggle()));
  Seconds(1.0f);
  // Had the toggle been left on after the failure, the second entry would be "sign off".
  EXPECT_EQ(authentication.log, (std::vector<std::string>{"authenticate", "authenticate"}));
}

TEST_F(SettingsMenuTest, ThePlatformToggleOpensAsTheLastSignInEndedAndSupportOpensTheFaq) {
  ASSERT_NE(menu, nullptr);
  // The remembered sign-in is written before the menu opens. The fake still says that nobody is
  // authenticated, so the toggle showing on proves that the stored flag decides.
  core::PlayerPrefsX::SetBool(preferences, core::networking::AndroidAuthenticationSystem::kHasBeenAuthenticatedKey, true);
  Open();
  EXPECT_EQ(Shown(PlatformToggle()), PlatformToggle()->_enableState.Get());
  EXPECT_EQ(menu->_platformWidget->_infoText->text, core::Texts::Get("UI_SETTINGS_PLATFORM_INFO", "UI"));
  TapOn(Shown(PlatformToggle()));
  Seconds(0.5f);
  // A tap on a toggle that shows on signs off and makes no attempt to sign in.
  EXPECT_EQ(authentication.log, std::vector<std::string>{"sign off"});
  EXPECT_EQ(Shown(PlatformToggle()), PlatformToggle()->_disableState.Get());
  TapOn(menu->_supportWidget->_supportButton.Get());
  Seconds(0.2f);
  EXPECT_EQ(help.faqs, 1);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::settings_menu_test
