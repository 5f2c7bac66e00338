// The support desk adapter over the desktop's stand-in desk: what it hands the desk, when.
#include "services/support/SupportDesk.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/root/GameInstallers.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "server/user/UserModel.h"

namespace zentaro::core::supportdesk {
namespace {

using engine::support::DesktopSupportDesk;

// Reduces the recorded calls to their names in the order they were made, so a test can compare a
// whole sequence at once.
std::vector<std::string> Names(const DesktopSupportDesk& desk) {
  std::vector<std::string> names;
  for (const auto& call : desk.Calls()) names.push_back(call.name);
  return names;
}

TEST(SupportDesk, TheDefaultScreenOptionsAndTheInstallOptionsAreSpelledAsTheDeskReadsThem) {
  const SupportDeskSettings defaults;
  // Comparing the dumped text checks the order of the keys as well as the values. The switches are
  // the words "yes" and "no", not JSON booleans, while the orientation is a number.
  EXPECT_EQ(defaults.MapApiConfig().dump(),
            R"({"enableContactUs":"after_viewing_faqs","gotoConversationAfterContactUs":"no","requireEmail":"no",)"
            R"("hideNameAndEmail":"no","enableFullPrivacy":"no","showSearchOnNewConversation":"no",)"
            R"("showConversationResolutionQuestion":"yes","enableTypingIndicator":"yes","showConversationInfoScreen":"yes"})");
  EXPECT_EQ(defaults.MapFlowConfig(), defaults.MapApiConfig());
  EXPECT_EQ(defaults.MapInstallConfig().dump(),
            R"({"enableInAppNotification":"yes","enableLogging":"yes","screenOrientation":1,"supportedFileFormats":["token"]})");

  // Opened before the settings are read, since the complaints about unreadable fields are logged
  // during the reading.
  engine::LogCapture log;
  // Mixes good and bad fields: the domain, the orientation's name and the number 1 are understood,
  // while "maybe" and a list holding a number are not. One bad field must not spoil the others.
  const SupportDeskSettings read = SupportDeskSettings::FromJson(nlohmann::json::parse(
      R"({"_domainName": "desk.example", "screenOrientation": "SCREEN_ORIENTATION_UNSPECIFIED",
          "enableContactUs": 1, "requireEmail": "maybe", "supportedFileFormats": [3]})"));
  EXPECT_EQ(read.DomainName(), "desk.example");
  EXPECT_EQ(read.MapInstallConfig()["screenOrientation"], -1);
  EXPECT_EQ(read.MapApiConfig()["enableContactUs"], "never");
  // What can't be read keeps its default, and says so.
  EXPECT_EQ(read.MapApiConfig()["requireEmail"], "no");
  EXPECT_EQ(read.MapInstallConfig()["supportedFileFormats"], nlohmann::ordered_json::array({"token"}));
  EXPECT_TRUE(log.Contains("#Support# SupportDeskSettings: requireEmail can't be read"));
  EXPECT_TRUE(log.Contains("supportedFileFormats is not a list of texts"));
}

TEST(SupportDesk, EveryScreenIdentifiesThePlayerAgainAndAStoredTokenIsRegistered) {
  struct Case {
    const char* name;
    std::string storedToken;
    std::vector<std::string> atCreation;
  };
  // The two cases differ by one call: a stored token adds RegisterDeviceToken after the login,
  // both at creation and before every screen.
  for (const Case& c : {Case{"no token", "", {"Install", "Login"}},
                        Case{"a stored token", "tok-1", {"Install", "Login", "RegisterDeviceToken"}}}) {
    SCOPED_TRACE(c.name);
    DesktopSupportDesk desk;
    engine::MemoryPreferences prefs;
    // Without a token the key is left out altogether rather than stored as an empty text.
    if (!c.storedToken.empty()) prefs.SetString(kLastTokenKey, c.storedToken);
    networking::UserModel user;
    user.id_user = "first";
    SupportDeskSettings settings;
    settings._appIdAndroid = "app";
    settings._domainName = "desk.example";
    // The provider gets the address of user, so the change of id_user further down is visible to
    // it without building a new provider.
    SupportDeskProvider provider(&user, desk, settings, &prefs);
    // Building the provider is enough to install and log in; no screen has been asked for yet.
    EXPECT_EQ(Names(desk), c.atCreation);
    EXPECT_EQ(desk.Calls()[0].text, "app");
    EXPECT_EQ(desk.Calls()[0].config["domain"], "desk.example");

    // A registration since creation reaches the desk at the next screen.
    user.id_user = "second";
    SupportDeskSystem help(provider);
    help.ShowFAQS();
    help.ShowFAQS();
    std::vector<std::string> expected = c.atCreation;
    // Two screens each repeat the whole creation sequence and then show the FAQ. Without a token
    // that is 2 + 2 * (2 + 1) = 8 calls, with one 3 + 2 * (3 + 1) = 11.
    for (int i = 0; i < 2; ++i) {
      expected.insert(expected.end(), c.atCreation.begin(), c.atCreation.end());
      expected.push_back("ShowFAQs");
    }
    EXPECT_EQ(Names(desk), expected);
    // Picks the login of the first screen: the creation calls come first, then Install at index
    // size(), then Login. With no token that is index 3, with a token index 4.
    const auto& login = desk.Calls()[c.atCreation.size() + 1];
    EXPECT_EQ(login.config.dump(), R"({"userId":"second","userEmail":null,"userName":"second"})");
    EXPECT_EQ(desk.Calls().back().config, settings.MapApiConfig());
    // A section name turns the request into another call, ShowFAQSection, with the name as its
    // text.
    provider.ShowFAQS("billing");
    EXPECT_EQ(desk.Calls().back().name, "ShowFAQSection");
    EXPECT_EQ(desk.Calls().back().text, "billing");
    help.ShowConversation();
    EXPECT_EQ(desk.Calls().back().name, "ShowConversation");
  }
}

TEST(SupportDesk, OnlyTheDesksOwnPushMessagesAreHandedOn) {
  DesktopSupportDesk desk;
  // The provider is built here with neither a user nor preferences, and has to cope with both
  // being null.
  SupportDeskProvider provider(nullptr, desk, SupportDeskSettings{}, nullptr);
  // Creation already made calls, so the checks below count from here instead of from zero.
  const size_t made = desk.Calls().size();
  // A message without an origin and one with a foreign origin must both be ignored; the count
  // stays at made.
  provider.OnPushMessage({{"title", "hello"}});
  provider.OnPushMessage({{"origin", "someone-else"}, {"title", "hello"}});
  EXPECT_EQ(desk.Calls().size(), made);
  provider.OnPushMessage({{"origin", DesktopSupportDesk::kOrigin}, {"issue", "42"}});
  ASSERT_EQ(desk.Calls().size(), made + 1);
  EXPECT_EQ(desk.Calls().back().name, "HandlePushNotification");
  EXPECT_EQ(desk.Calls().back().config["issue"], "42");
  // A token that arrives after creation is registered at once, without waiting for a screen.
  provider.OnDeviceToken("later");
  EXPECT_EQ(desk.Calls().back().name, "RegisterDeviceToken");
  EXPECT_EQ(desk.Calls().back().text, "later");
}

// "Help and FAQ" opens the FAQ page the game ships, whole for a section too; a desk without one,
// or one whose page can't be opened, says so.
TEST(SupportDesk, TheFaqOpensTheShippedPage) {
  // Absolute, because the opener is expected to receive the full path, whatever the working
  // directory is.
  const std::string page = (std::filesystem::absolute(engine::Resources::DefaultRoot()) / kFaqPage).string();
  EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
  std::vector<std::string> opened;
  // The opener reads this flag by reference, so setting it to false later makes the same desk fail
  // to open its page.
  bool opens = true;
  DesktopSupportDesk desk(page, [&](const std::string& path) {
    opened.push_back(path);
    return opens;
  });
  SupportDeskProvider provider(nullptr, desk, SupportDeskSettings{}, nullptr);
  provider.ShowFAQS("");
  provider.ShowFAQS("builders");
  // Asking for the section "builders" opens the same page as asking for none.
  EXPECT_EQ(opened, (std::vector<std::string>{page, page}));
  engine::LogCapture log;
  opens = false;
  provider.ShowFAQS("");
  EXPECT_TRUE(log.Contains("#Support# The FAQ page " + page + " could not be opened"));

  DesktopSupportDesk none;
  SupportDeskProvider without(nullptr, none, SupportDeskSettings{}, nullptr);
  without.ShowFAQS("");
  EXPECT_TRUE(log.Contains("#Support# The support desk is not available on this platform; no FAQ screen opens"));
}

// As the game installs it: by name, after the game's own installers, with the shipped asset.
TEST(SupportDesk, TheInstallerBindsTheHelpSystemOverTheShippedSettings) {
  engine::Engine engine;
  engine::MemoryPreferences prefs;
  networking::UserModel user;
  engine::DiContainer container;
  container.Bind<engine::Engine>().FromInstance(&engine);
  container.Bind<engine::IPreferences>().FromInstance(&prefs);
  container.Bind<networking::UserModel>().FromInstance(&user);
  // Puts the installer on the global list under its name; InstallInOrder finds it there and
  // answers how many it ran, here 1.
  RegisterSupportDeskInstallers();
  EXPECT_EQ(vexmoor::game::ModuleInstallers::Global().InstallInOrder(container, {"SupportDeskInstaller"}), 1);
  engine::LogCapture log;
  auto* help = container.Resolve<help::IHelpSystem>();
  ASSERT_NE(help, nullptr);
  // The interface doesn't offer the list of calls, so the test goes to the concrete desk to read
  // it.
  auto* desk = dynamic_cast<DesktopSupportDesk*>(container.Resolve<engine::support::ISupportDesk>());
  ASSERT_NE(desk, nullptr);
  help->ShowFAQS();
  EXPECT_FALSE(log.Contains("#Support# There is no SupportDeskSettings"));
  // Headless the shipped page is not opened: there is no desktop to show it on.
  EXPECT_TRUE(log.Contains("#App# Not opening " +
                           std::filesystem::absolute(engine.GetResources().Root() / kFaqPage).string() + ": no window"));
  ASSERT_FALSE(desk->Calls().empty());
  // The first call is the install, and its text shows that the app id came from the shipped
  // settings.
  EXPECT_EQ(desk->Calls()[0].text, "vexmoor_desktop");
  EXPECT_EQ(desk->Calls().back().name, "ShowFAQs");
}

}  // namespace
}  // namespace zentaro::core::supportdesk
