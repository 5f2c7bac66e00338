// The push token reaches the game server once per token and game version, after a login, and
// its text never reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "server/calls/CallFactory.h"
#include "server/login/Idfa.h"
#include "server/settings/CoreServerSettings.h"
#include "server/user/UserModel.h"
#include "services/notifications/LocalPushNotifications.h"
#include "tests/server/CapturedCalls.h"
#include "tests/support/TempDir.h"

namespace zentaro::core::notifications {
namespace {

using networking::CallUserUpdateToken;

// One run of the game: the service in its scene, over preferences that outlive it.
struct GameRun {
  // Members are built in declaration order, whatever the initialiser list says, so factory,
  // services and login already exist when creator receives them. The body then points services and
  // login at their collaborators, wires the component by hand and injects it from the container.
  // It sends no login: a test calls Login() when it wants one.
  explicit GameRun(engine::IPreferences& prefs, float version, const vexmoor_testing::TempDir& dir)
      : creator(factory, services, login,
                [](const networking::CallServices& s, const networking::LoginCallServices& l) {
                  return std::make_shared<CallUserUpdateToken>(s, l);
                }),
        push(prefs) {
    // This flag is static and would carry over from an earlier GameRun in the same process, so it
    // is cleared to let each run begin like a newly started game.
    LocalPushNotificationApi::notificationsSent() = false;
    gameSettings.APP_VERSION = version;
    services.serverSettings = &serverSettings;
    services.engine = &engine;
    login.user = &user;
    api = &scene.CreateObject("LocalPush").AddComponent<LocalPushNotificationApi>();
    api->SetPush(&push);
    // The factory keeps dir by reference, so the TempDir has to outlive the run. The clock is
    // static because the scheduler made here is handed a clock it doesn't own.
    api->SetSchedulerFactory([&dir] {
      static engine::SystemLocalClock clock;
      return std::make_unique<engine::notifications::DesktopNotificationScheduler>(dir / "pending.json", clock, nullptr);
    });
    container.Bind<GameSettings>().FromInstance(&gameSettings);
    container.Bind<networking::CallFactory>().FromInstance(&factory);
    // The cast makes the pointer's type match the bound interface exactly.
    container.Bind<IMessageBusGlobalSubscriber>().FromInstance(static_cast<IMessageBusGlobalSubscriber*>(&bus));
    container.Bind<engine::IPreferences>().FromInstance(&prefs);
    engine::Injector injector(container, typeid(LocalPushNotificationApi));
    api->Inject(injector);
    frames.Step(0.016f);
  }

  // Announces a login and then runs one frame, so work put off to the next frame gets its turn.
  void Login() {
    bus.Notify(LoginOkEvent());
    frames.Step(0.016f);
  }
  networking::CoreServerSettings serverSettings{nullptr, true};
  networking::testing::CapturedCalls engine;
  networking::CallServices services;
  networking::CallFactory factory;
  networking::UserModel user;
  networking::LoginCallServices login;
  networking::LoginCallCreator<CallUserUpdateToken> creator;
  MessageBus local;
  // Built over the address of local, which is why local is declared first.
  MessageBusController bus{&local};
  GameSettings gameSettings;
  engine::push::DesktopPushMessaging push;
  // Outlives the constructor: it disposes what it holds, the bus among them.
  engine::DiContainer container;
  // Declared after the container, push and the services, so it is destroyed before them: the
  // component goes away while what it points to still exists.
  engine::Engine frames;
  engine::Scene& scene = frames.Scenes().CreateScene("Kernel");
  LocalPushNotificationApi* api = nullptr;
};

TEST(PushToken, TheFirstTokenIsSentAfterLoginAndAcceptedTokensAreKept) {
  vexmoor_testing::TempDir dir;
  engine::MemoryPreferences prefs;
  engine::LogCapture log;
  GameRun run(prefs, 1.2f, dir);
  run.frames.Step(0.016f);
  EXPECT_TRUE(run.engine.calls.empty()) << "nothing before a login";
  run.Login();
  // The repeated login is deliberate: had it registered the token handler again, two calls would
  // be captured below instead of one.
  run.Login();
  run.frames.Step(0.016f);
  ASSERT_EQ(run.engine.calls.size(), 1u) << "handlers registered once across logins";
  EXPECT_EQ(log.Count("#LocalPush# Push messaging initialisation complete"), 1u);

  const auto parameters = run.engine.calls[0]->ParametersWithoutSession();
  std::vector<std::string> names;
  for (const auto& [key, value] : parameters.items()) names.push_back(key);
  const auto language = std::find(names.begin(), names.end(), "language");
  ASSERT_NE(language, names.end());
  // Guards the dereference that follows, in case language were the last key.
  ASSERT_NE(language + 1, names.end());
  EXPECT_EQ(*(language + 1), "token") << "language, then token";
  EXPECT_EQ(parameters["token"], run.push.Token());

  // The successful answer is the point at which token and version are expected in the preferences.
  run.engine.Answer(nlohmann::ordered_json::object());
  EXPECT_EQ(prefs.GetString(PushTokenSender::LAST_TOKEN_KEY), run.push.Token());
  EXPECT_EQ(prefs.GetFloat(PushTokenSender::LAST_TOKEN_VERSION, -1.0f), 1.2f);
  // The capture was opened before the run was built, so lines logged during construction and
  // injection are searched too.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(run.push.Token()), std::string::npos) << line.text;
}

TEST(PushToken, ATokenIsSentAgainOnlyForANewTokenOrANewGameVersion) {
  struct Case {
    const char* name;
    float version;
    bool rotate;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"same token, same version", 1.2f, false, false},
      {"a new game version", 1.3f, false, true},
      {"a renewed token", 1.2f, true, true},
  };
  // Each case plays two runs over one set of preferences. The first stores its token with version
  // 1.2. The second then sends nothing at 1.2, but one call at 1.3 or when the token was renewed
  // before its login.
  for (const Case& c : cases) {
    vexmoor_testing::TempDir dir;
    engine::MemoryPreferences prefs;
    {
      GameRun first(prefs, 1.2f, dir);
      first.Login();
      first.frames.Step(0.016f);
      first.engine.Answer(nlohmann::ordered_json::object());
    }
    GameRun next(prefs, c.version, dir);
    if (c.rotate) next.push.RotateToken("renewed-token");
    next.Login();
    next.frames.Step(0.016f);
    EXPECT_EQ(next.engine.calls.size(), c.sent ? 1u : 0u) << c.name;
  }
}

TEST(PushToken, AFailedCallForgetsTheTokenSoTheNextOneIsSent) {
  vexmoor_testing::TempDir dir;
  engine::MemoryPreferences prefs;
  // A different token and an older version are stored, so this run has a reason to send.
  prefs.SetString(PushTokenSender::LAST_TOKEN_KEY, "old");
  prefs.SetFloat(PushTokenSender::LAST_TOKEN_VERSION, 1.1f);
  GameRun run(prefs, 1.2f, dir);
  run.Login();
  run.frames.Step(0.016f);
  run.engine.Answer({}, false, 99);
  EXPECT_FALSE(prefs.HasKey(PushTokenSender::LAST_TOKEN_KEY));
  EXPECT_EQ(prefs.GetFloat(PushTokenSender::LAST_TOKEN_VERSION), 1.1f) << "the version stays";
  // The text is unchanged, yet it is sent again because the failure removed the stored token: one
  // failed call plus this one makes two.
  run.push.RotateToken(run.push.Token());
  run.frames.Step(0.016f);
  EXPECT_EQ(run.engine.calls.size(), 2u);
}

TEST(PushToken, TheStoredVersionIsComparedAsAFloatAfterAReload) {
  vexmoor_testing::TempDir dir;
  {
    // The inner scope ends the first run and its preferences before the same file is opened again.
    // 1.2f is really about 1.20000005, so comparing it with a double 1.2 would report a new
    // version and send the token once more.
    engine::JsonFilePreferences prefs(dir / "prefs.json");
    GameRun first(prefs, 1.2f, dir);
    first.Login();
    first.frames.Step(0.016f);
    first.engine.Answer(nlohmann::ordered_json::object());
  }
  engine::JsonFilePreferences reloaded(dir / "prefs.json");
  GameRun next(reloaded, 1.2f, dir);
  next.Login();
  next.frames.Step(0.016f);
  EXPECT_TRUE(next.engine.calls.empty());
}

TEST(PushToken, TheDesktopTokenIsStableForAnInstallation) {
  engine::MemoryPreferences prefs;
  // Both read the same preferences, so they must agree on the token; the empty store below stands
  // for another installation and must yield a different one.
  engine::push::DesktopPushMessaging a(prefs), b(prefs);
  EXPECT_EQ(a.Token(), b.Token());
  engine::MemoryPreferences other;
  EXPECT_NE(engine::push::DesktopPushMessaging(other).Token(), a.Token());
}

}  // namespace
}  // namespace zentaro::core::notifications
