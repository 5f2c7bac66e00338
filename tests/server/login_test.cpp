// Login, registration and session over a scripted HTTP client: the calls and what their
// replies set, the static data's cache, download and fallback, the geo lookup, the storage
// address of a save copy and the remote save calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/assertions/AssertionSystem.h"
#include "kernel/compression/ZipWrapper.h"
#include "kernel/json/JsonSystem.h"
#include "platform/crypto/Crypto.h"
#include "platform/prefs/Preferences.h"
#include "server/DICoreServerInstaller.h"
#include "server/ServerComponents.h"
#include "server/errors/ErrorCodes.h"
#include "kernel/bus/Messages.h"
#include "platform/engine/Engine.h"
#include "server/login/Authentication.h"
#include "server/login/Login.h"
#include "server/login/LoginTasks.h"
#include "server/notices/PlayerNotices.h"
#include "server/settings/ServerAddress.h"
#include "server/save/SaveCalls.h"
#include "server/save/SaveRemoteServiceCore.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"
#include "platform/files/Files.h"
#include "tests/server/ServerTestKit.h"
#include "tests/support/TempDir.h"

namespace zentaro::core::networking::testing {
namespace {

using Json = nlohmann::ordered_json;

// The kernel's server side in a container of its own, over a scripted HTTP client.
struct LoginRig {
  LoginRig() : settings(StringCipher::Decrypt, true), assertions({}, analytics), statics(jsonSystem, preferences, nullptr) {
    vexmoor::game::models::RegisterModelTypes();
    statics.SetCache(&gameDataCache);
    settings.serverList[eSelectedServer::development] = "http://game.test/";
    settings.S3BucketURL = "http://files.test/";
    container.Bind<engine::http::IHttpClient>().FromInstance(&http);
    container.Bind<IMessageBusGlobalSubscriber>().FromInstance(&bus.controller);
    container.Bind<analytics::IAnalyticsProvider>().FromInstance(&analytics);
    container.Bind<IAssertionSystem>().FromInstance(&assertions);
    container.Bind<engine::IPreferences>().FromInstance(&preferences);
    container.Bind<json::IJsonSystem>().FromInstance(&jsonSystem);
    container.Bind<vexmoor::game::models::VexmoorGameStaticModel>().FromInstance(&statics);
    container.Bind<UserModel>().FromInstance(&user);
    DICoreServerInstaller server(settings);
    container.Install(server);
    container.Install<DIUserServicesInstaller>(std::string(), std::string("secret-key-of-the-test"));
    BindCreators<CallSaveData, CallLoadData>(container);
    container.Start();
    controller = container.Resolve<ICallUserController>();
  }
  ~LoginRig() { container.Dispose(); }

  // Frames until a request is pending (or a bound number of frames passed).
  std::optional<engine::http::FakeHttpClient::Request> NextRequest() {
    for (int frame = 0; frame < 20; ++frame) {
      if (!http.Pending().empty()) return http.Pending().front();
      container.Tick(1.0f / 60.0f);
    }
    return std::nullopt;
  }
  void Frames(int n = 4) {
    for (int i = 0; i < n; ++i) container.Tick(1.0f / 60.0f);
  }
  static Json Data(const engine::http::FakeHttpClient::Request& request) {
    for (const auto& [name, value] : request.fields)
      if (name == "data") return Json::parse(value);
    return {};
  }

  CoreServerSettings settings;
  engine::http::FakeHttpClient http;
  RecordingBus bus;
  RecordingAnalytics analytics;
  AssertionSystem assertions;
  engine::MemoryPreferences preferences;
  json::JsonSystem jsonSystem;
  data::MemoryGameDataCache gameDataCache;
  vexmoor::game::models::VexmoorGameStaticModel statics;
  UserModel user;
  engine::DiContainer container;
  ICallUserController* controller = nullptr;
};

constexpr const char* kRegisterReply =
    R"({"result":1,"errorCode":99,"session":"SESSION-1","time_reference":1700000000,"install_secret":"per-install",)"
    R"("player":{"id_user":"index4512abcd","resources":{"gems":40},"data_save_time":0}})";

TEST(Login, FirstStartRegistersAndTheNextStartLogsInWithTheStoredId) {
  LoginRig rig;
  int ok = 0;
  rig.controller->Register([&] { ++ok; }, [](int, int) { FAIL(); }, GeoIpResult());
  auto request = rig.NextRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->url, "http://game.test/index.php/User/Register");
  Json data = LoginRig::Data(*request);
  EXPECT_TRUE(data.contains("device"));
  EXPECT_FALSE(data.contains("id_user"));
  EXPECT_FALSE(data.contains("session"));
  EXPECT_EQ(data["country"], "ND");
  EXPECT_FALSE(data["IDFA"].get<std::string>().empty());
  // Its own id, so that a try sent again finds the player the first one made.
  EXPECT_EQ(data.value("call_id", "").size(), 32u);
  rig.http.Respond(request->id, 200, kRegisterReply);
  rig.Frames();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(rig.statics.LocalUserId(), "index4512abcd");
  EXPECT_EQ(rig.settings.session(), "SESSION-1");
  EXPECT_TRUE(rig.user.isfirstSessionOfDay);
  EXPECT_EQ(rig.user.resources().Find("gems")->Value(), 40);
  // The install secret is kept, but not in the clear, and never reaches analytics.
  const std::string stored = rig.preferences.GetString(CallUserRegisterLoginBase::kInstallSecretKey);
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored.find("per-install"), std::string::npos);
  EXPECT_EQ(rig.analytics.AllText().find("per-install"), std::string::npos);
  EXPECT_EQ(rig.analytics.AllText().find("index4512abcd"), std::string::npos);

  rig.controller->Login([&] { ++ok; }, [](int, int) { FAIL(); }, GeoIpResult());
  request = rig.NextRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->url, "http://game.test/index.php/User/Login");
  data = LoginRig::Data(*request);
  EXPECT_EQ(data["id_user"], "index4512abcd");
  EXPECT_EQ(data["install_secret"], "per-install");
  EXPECT_FALSE(data.contains("device"));
  EXPECT_FALSE(data.contains("call_id"));
  rig.http.Respond(request->id, 200,
                   R"({"result":1,"errorCode":99,"session":"SESSION-2","time_reference":1700000100,)"
                   R"("first_session_of_day":false,"player":{"id_user":"index4512abcd","resources":{"gems":12}}})");
  rig.Frames();
  EXPECT_EQ(ok, 2);
  EXPECT_EQ(rig.settings.session(), "SESSION-2");
  EXPECT_FALSE(rig.user.isfirstSessionOfDay);
}

TEST(Login, AReplyFillsTheHeldResourceObservables) {
  LoginRig rig;
  rig.user.resources({{"gems", 10}, {"coins", 3}});
  std::vector<int> seen;
  auto subscription = rig.user.resources().Find("gems")->SubscribeToChanges([&](const int& v) { seen.push_back(v); });
  rig.controller->Register([] {}, [](int, int) {}, GeoIpResult());
  auto request = rig.NextRequest();
  ASSERT_TRUE(request);
  rig.http.Respond(request->id, 200, kRegisterReply);
  rig.Frames();
  EXPECT_EQ(seen, std::vector<int>{40});
  EXPECT_EQ(rig.user.resources().Find("coins")->Value(), 3);
}

struct StaticDataCase {
  const char* name;
  bool cached;
  int failedDownloads;  // then the download succeeds, unless 3
  bool damaged;         // what is downloaded is not the announced bundle
  bool refreshOk;
  std::vector<std::string> requests;
  bool ok;
};

// Where the login finds the game data, and the requests it makes on the way.
std::vector<StaticDataCase> StaticDataCases() {
  return {
      {"cached", true, 0, false, false, {"User/Login"}, true},
      {"downloaded", false, 0, false, false, {"User/Login", "gd_1.json"}, true},
      {"downloaded on the third try", false, 2, false, false, {"User/Login", "gd_1.json", "gd_1.json", "gd_1.json"}, true},
      {"a damaged download: refreshed from the server", false, 0, true, true, {"User/Login", "gd_1.json", "GameData/Refresh"},
       true},
      {"a damaged download and no refresh: the login fails",
       false,
       0,
       true,
       false,
       {"User/Login", "gd_1.json", "GameData/Refresh"},
       false},
      {"refreshed from the server",
       false,
       3,
       false,
       true,
       {"User/Login", "gd_1.json", "gd_1.json", "gd_1.json", "GameData/Refresh"},
       true},
      {"nowhere: the login fails",
       false,
       3,
       false,
       false,
       {"User/Login", "gd_1.json", "gd_1.json", "gd_1.json", "GameData/Refresh"},
       false},
  };
}

// Answers the login's requests as the case has them: the login, the downloads (failed the
// case's number of times, or damaged) and the refresh; the requests, as seen.
std::vector<std::string> AnswerStaticDataRequests(LoginRig& rig, const StaticDataCase& c, const std::string& reply,
                                                  const std::string& bundle) {
  std::vector<std::string> seen;
  int downloads = 0;
  for (int step = 0; step < 10; ++step) {
    auto request = rig.NextRequest();
    if (!request) break;
    const std::string last = request->url.substr(request->url.rfind('/') + 1);
    const bool refresh = request->url.find("GameData/Refresh") != std::string::npos;
    seen.push_back(refresh ? "GameData/Refresh" : request->url.find("User/Login") != std::string::npos ? "User/Login" : last);
    if (seen.back() == "User/Login") {
      rig.http.Respond(request->id, 200, reply);
    } else if (refresh) {
      const Json data = LoginRig::Data(*request);
      EXPECT_EQ(data.value("session", ""), "S");
      EXPECT_EQ(data.value("id_user", ""), "index123456");
      if (c.refreshOk) {
        rig.http.Respond(request->id, 200, R"({"result":1,"errorCode":99,"gameData":{}})");
      } else {
        rig.http.Respond(request->id, 200, R"({"result":0,"errorCode":5})");
      }
    } else {
      EXPECT_EQ(request->url, "http://files.test/gd_1.json");
      if (downloads++ < c.failedDownloads) {
        rig.http.Fail(request->id, "no route");
      } else {
        rig.http.Respond(request->id, 200, c.damaged ? R"({"gameData":{"zones":{}}})" : bundle);
      }
    }
    rig.Frames(1);
  }
  return seen;
}

TEST(Login, StaticDataComesFromTheCacheTheStorageHostOrTheServer) {
  const std::string bundle = R"({"gameData":{}})";
  const std::string crc = engine::crypto::Md5Hex(bundle);
  const std::string reply = std::string(R"({"result":1,"errorCode":99,"session":"S","time_reference":1,)") +
                            R"("player":{"id_user":"index123456"},"gameDataBundle":{"bundleName":"gd_1.json","crc":")" +
                            crc + R"("}})";
  for (const StaticDataCase& c : StaticDataCases()) {
    SCOPED_TRACE(c.name);
    LoginRig rig;
    rig.statics.SetLocalUserId("index123456");
    if (c.cached) {
      data::GameDataDocument document{&rig.statics};
      ASSERT_TRUE(rig.statics.SetAndSave(json::Ref(document), "gd_1.json", crc, bundle));
    }
    int ok = 0, failedCode = 0;
    rig.controller->Login([&] { ++ok; }, [&](int, int code) { failedCode = code; }, GeoIpResult());
    const std::vector<std::string> seen = AnswerStaticDataRequests(rig, c, reply, bundle);
    rig.Frames();
    EXPECT_EQ(seen, c.requests);
    EXPECT_EQ(ok, c.ok ? 1 : 0);
    if (!c.ok) {
      EXPECT_EQ(failedCode, ErrorCodes::ErrorDownloadingGameData);
    }
    // A damaged text is neither used nor kept for the next start.
    std::string kept;
    rig.gameDataCache.Read(kept);
    EXPECT_EQ(kept, c.cached || (c.failedDownloads < 3 && !c.damaged) ? bundle : "");
    EXPECT_FALSE(rig.preferences.HasKey(data::StaticModelCore::kBundleContentKey)) << "the text is no preference";
  }
}

TEST(GeoIp, ACachedReplyAnswersAtOnceAndAFailedRefreshCallsNothing) {
  engine::MemoryPreferences preferences;
  engine::http::FakeHttpClient http;
  preferences.SetString(CallGeoIp::kCacheKey, R"({"geoplugin_countryCode":"ES"})");
  CallGeoIp geo(preferences, &http, nullptr, "http://geo.test/json.gp");
  int ok = 0, failed = 0;
  geo.Localize([&](const GeoIpResult& r) { ok += r.geoplugin_countryCode == "ES"; }, [&] { ++failed; });
  EXPECT_EQ(ok, 1);
  ASSERT_EQ(http.Pending().size(), 1u);
  http.Fail(http.Pending()[0].id, "down");
  http.Poll();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(geo.geoData().geoplugin_countryCode, "ES");

  // Without a cache the first reply decides, and a good one is cached.
  engine::MemoryPreferences fresh;
  CallGeoIp first(fresh, &http, nullptr, "http://geo.test/json.gp");
  first.Localize([&](const GeoIpResult& r) { ok += r.geoplugin_countryCode == "PT"; }, [&] { ++failed; });
  http.Respond(http.Pending()[0].id, 200, R"({"geoplugin_countryCode":"PT"})");
  http.Poll();
  EXPECT_EQ(ok, 2);
  EXPECT_EQ(fresh.GetString(CallGeoIp::kCacheKey), R"({"geoplugin_countryCode":"PT"})");

  // No service configured: the lookup fails at once and the country stays "ND".
  engine::MemoryPreferences none;
  CallGeoIp unset(none, &http, nullptr, "");
  unset.Localize([&](const GeoIpResult&) { ++ok; }, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(unset.geoData().geoplugin_countryCode, "ND");
}

TEST(SaveRemote, TheStorageAddressIsBuiltFromACheckedUserId) {
  CoreServerSettings settings(nullptr, false);
  settings.S3BucketURL = "http://files.test/";
  UserModel user;
  save::SaveRemoteServiceCore remote(nullptr, nullptr, &settings, &user, nullptr);
  struct Case {
    const char* id;
    const char* url;  // null: no address
  };
  for (const Case c : {Case{"index4512abcd", "http://files.test/index/user_data/4/45/451/4512/index4512abcd/save%201"},
                       Case{"index451", nullptr}, Case{"index4512/../../etc", nullptr}, Case{"index4512%2F", nullptr},
                       Case{"", nullptr}}) {
    SCOPED_TRACE(c.id);
    user.id_user = c.id;
    std::string error;
    const auto url = remote.GetLoadUrl("save 1", error);
    if (c.url) {
      ASSERT_TRUE(url);
      EXPECT_EQ(*url, c.url);
    } else {
      EXPECT_FALSE(url);
      EXPECT_FALSE(error.empty());
    }
  }
  CoreServerSettings debug(nullptr, true);
  debug.S3BucketURL = "http://files.test/";
  save::SaveRemoteServiceCore debugRemote(nullptr, nullptr, &debug, &user, nullptr);
  user.id_user = "index4512abcd";
  std::string error;
  EXPECT_NE(debugRemote.GetLoadUrl("save", error)->find("/index/test_user_data/4/"), std::string::npos);
}

TEST(SaveRemote, SaveDataSendsServerTimeAndTheCompressedBodyAndLoadDataReadsItBack) {
  LoginRig rig;
  ServerTimeController* clock = rig.container.Resolve<ServerTimeController>();
  clock->ServerReferenceTime(1'900'000'000);
  save::SaveRemoteServiceCore remote(rig.container.Resolve<CallFactory>(), clock, &rig.settings, &rig.user, &rig.http);
  int saved = 0;
  remote.Save("save", R"({"timestamp":5})", [&] { ++saved; }, [](const std::string&) { FAIL(); });
  auto request = rig.NextRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->url, "http://game.test/index.php/Save/SaveData");
  const Json data = LoginRig::Data(*request);
  const int64_t sent = std::stoll(data["data_time"].get<std::string>());
  EXPECT_GE(sent, 1'900'000'000);
  EXPECT_LE(sent, 1'900'000'002);
  std::string raw, inflated;
  ASSERT_TRUE(engine::crypto::Base64Decode(data["body"].get<std::string>(), raw));
  ASSERT_TRUE(engine::crypto::InflateRaw(raw, inflated));
  EXPECT_EQ(inflated, R"({"timestamp":5})");
  EXPECT_EQ(data["data_name"], "save");
  rig.http.Respond(request->id, 200, R"({"result":1,"errorCode":99})");
  rig.Frames();
  EXPECT_EQ(saved, 1);

  std::string loaded;
  remote.LoadServerCall("save", [&](const std::string& text) { loaded = text; }, [](const std::string&) { FAIL(); });
  request = rig.NextRequest();
  ASSERT_TRUE(request);
  rig.http.Respond(request->id, 200,
                   R"({"result":1,"errorCode":99,"body":")" +
                       compression::ZipWrapper::CompressString(R"({"timestamp":7})") + R"("})");
  rig.Frames();
  EXPECT_EQ(loaded, R"({"timestamp":7})");

  std::string error;
  remote.LoadServerCall("save", [](const std::string&) { FAIL(); }, [&](const std::string& e) { error = e; });
  request = rig.NextRequest();
  rig.http.Respond(request->id, 200, R"({"result":0,"errorCode":100})");
  rig.Frames();
  EXPECT_EQ(error, "#Save# LOAD CALL ERROR CODE: 100");
}

TEST(ServerTimeController, RunsPast2038) {
  int64_t phone = 4'000'000'000;
  ServerTimeController clock([&] { return phone; }, [] { return 0; });
  clock.ServerReferenceTime(4'100'000'000);
  phone += 10;
  EXPECT_EQ(clock.GetServerTimestamp(), 4'100'000'010);
}

}  // namespace
}  // namespace zentaro::core::networking::testing

namespace zentaro::core::networking::testing {
namespace {

// Answers nothing until the test does.
class ScriptedAccounts final : public ICallUserController {
 public:
  void Register(OnOk onOk, OnFail onFail, const GeoIpResult&) override { calls.push_back({"Register", onOk, onFail}); }
  void Login(OnOk onOk, OnFail onFail, const GeoIpResult&) override { calls.push_back({"Login", onOk, onFail}); }
  struct Call {
    std::string kind;
    OnOk onOk;
    OnFail onFail;
  };
  std::vector<Call> calls;
};

class FailingGeo final : public ICallGeoIp {
 public:
  const GeoIpResult& geoData() const override { return data; }
  void Localize(std::function<void(const GeoIpResult&)>, std::function<void()> onFail) override { onFail(); }
  GeoIpResult data;
};

// The login task in a kernel scene of its own, over scripted accounts and the given preferences,
// against the game's own server or an outside one.
struct LoginTaskRig {
  explicit LoginTaskRig(engine::IPreferences& preferences, bool embedded = false)
      : task(engine.Scenes().CreateScene("Kernel").CreateObject("Login").AddComponent<TaskLoginOrRegister>()),
        statics(jsonSystem, preferences, nullptr) {
    address.embedded = embedded;
    container.Bind<ServerAddress>().FromInstance(&address);
    container.Bind<PlayerNotices>().FromInstance(&notices);
    bus.controller.SubscribeToGlobalBus<LoginErrorEvent>(&errors,
                                                         [this](const LoginErrorEvent& e) { errors.push_back(e.errorCode); });
    bus.controller.SubscribeToGlobalBus<LoginOkEvent>(&oks, [this](const LoginOkEvent&) { ++oks; });
    container.Bind<ICallUserController>().FromInstance(&accounts);
    container.Bind<ICallGeoIp>().FromInstance(&geo);
    container.Bind<IMessageBusGlobalSubscriber>().FromInstance(&bus.controller);
    container.Bind<vexmoor::game::models::VexmoorGameStaticModel>().FromInstance(&statics);
    container.Bind<engine::IPreferences>().FromInstance(&preferences);
    container.Inject(task);
  }

  engine::Engine engine;
  TaskLoginOrRegister& task;
  RecordingBus bus;
  std::vector<int> errors;
  int oks = 0;
  ScriptedAccounts accounts;
  FailingGeo geo;
  ServerAddress address;
  PlayerNotices notices;
  json::JsonSystem jsonSystem;
  vexmoor::game::models::VexmoorGameStaticModel statics;
  engine::DiContainer container;
};

TEST(TaskLoginOrRegister, AFailedLoginReportsItsCodeAndTheTaskCanBeStartedAgain) {
  engine::MemoryPreferences preferences;
  LoginTaskRig rig(preferences);
  auto& task = rig.task;
  auto& accounts = rig.accounts;

  task.WaitDependencies();
  ASSERT_EQ(accounts.calls.size(), 1u);
  EXPECT_EQ(accounts.calls[0].kind, "Register");
  accounts.calls[0].onFail(0, ErrorCodes::ErrorDownloadingGameData);
  EXPECT_EQ(rig.errors, std::vector<int>{ErrorCodes::ErrorDownloadingGameData});
  EXPECT_FALSE(task.IsCompleted());

  // The login-error popup's retry starts the task again; a late answer of the first try is dropped.
  rig.statics.SetLocalUserId("index123456");
  task.WaitDependencies();
  ASSERT_EQ(accounts.calls.size(), 2u);
  EXPECT_EQ(accounts.calls[1].kind, "Login");
  accounts.calls[0].onOk();
  EXPECT_EQ(rig.oks, 0);
  accounts.calls[1].onOk();
  EXPECT_EQ(rig.oks, 1);
  EXPECT_TRUE(task.IsCompleted());
}

// The start-up's choice between login and registration over the files the game keeps: a broken
// preferences file or account file never lets a new player be registered over the stored one
// by an outside server's game. The game's own server holds no one else: there the player gets a
// new player at once, and is told which file was kept aside.
TEST(TaskLoginOrRegister, AnIdThatCannotBeReadIsNeverRegisteredOverOnAnOutsideServer) {
  struct Case {
    const char* name;
    const char* prefs;    // prefs.json; null: no file
    const char* account;  // account.json; null: no file
    bool accountKeptAsideBefore;
    bool embedded;
    const char* call;     // "Login", "Register" or "" (refused with UnableToLoadUser)
    const char* notice;   // what the player is told once registered; "" nothing
  };
  const Case cases[] = {
      {"a fresh install", nullptr, nullptr, false, false, "Register", ""},
      {"a broken preferences file beside the account's own", "{\"MusicVolume\": 0.", R"({"lpid": "index123456"})",
       false, false, "Login", ""},
      {"a broken preferences file from before the account had its own", R"({"lpid": "index12)", nullptr, false, false,
       "", ""},
      {"a broken account file", R"({"MusicVolume": 0.5})", "\x01garbage", false, false, "", ""},
      {"a later start after the account file was kept aside", R"({"MusicVolume": 0.5})", nullptr, true, false, "", ""},
      {"preferences from before the account had its own", R"({"lpid": "index123456", "MusicVolume": 0.5})", nullptr,
       false, false, "Login", ""},
      {"a broken account file, the game's own server", R"({"MusicVolume": 0.5})", "\x01garbage", false, true,
       "Register", "UI_NOTICE_ACCOUNT_KEPT_ASIDE"},
      {"a later start after the account file was kept aside, the game's own server", R"({"MusicVolume": 0.5})", nullptr,
       true, true, "Register", "UI_NOTICE_ACCOUNT_UNREADABLE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vexmoor_testing::TempDir dir;
    if (c.prefs) engine::AtomicWriteFile(dir / "prefs.json", c.prefs);
    if (c.account) engine::AtomicWriteFile(dir / "account.json", c.account);
    if (c.accountKeptAsideBefore) engine::AtomicWriteFile(dir / "account.json.unreadable", "{");
    engine::JsonFilePreferences settings(dir / "prefs.json");
    engine::JsonFilePreferences account(dir / "account.json");
    engine::SplitPreferences preferences(settings, account,
                                         {data::StaticModelCore::kLocalUserIdKey,
                                          CallUserRegisterLoginBase::kInstallSecretKey});
    LoginTaskRig rig(preferences, c.embedded);
    const auto& accounts = rig.accounts;
    const auto& errors = rig.errors;
    rig.task.WaitDependencies();
    const std::string expected = c.call;
    if (expected.empty()) {
      EXPECT_TRUE(accounts.calls.empty());
      EXPECT_EQ(errors, std::vector<int>{ErrorCodes::UnableToLoadUser});
      continue;
    }
    ASSERT_EQ(accounts.calls.size(), 1u);
    EXPECT_EQ(accounts.calls[0].kind, expected);
    EXPECT_TRUE(errors.empty());
    accounts.calls[0].onOk();
    EXPECT_TRUE(rig.task.IsCompleted());
    const std::string notice = c.notice;
    ASSERT_EQ(rig.notices.Waiting().size(), notice.empty() ? 0u : 1u);
    if (!notice.empty()) {
      EXPECT_EQ(rig.notices.Waiting()[0].key, notice);
      // The file named is the damaged one, as it was.
      if (c.account && !c.accountKeptAsideBefore) {
        ASSERT_EQ(rig.notices.Waiting()[0].arguments, std::vector<std::string>{(dir / "account.json.unreadable").string()});
        std::string kept;
        ASSERT_TRUE(engine::ReadFile(dir / "account.json.unreadable", kept));
        EXPECT_EQ(kept, c.account);
      }
    }
    if (expected == "Login") {
      // The id lives in the account's own file from now on, and no longer in the preferences.
      EXPECT_EQ(rig.statics.LocalUserId(), "index123456");
      EXPECT_EQ(engine::JsonFilePreferences(dir / "account.json").GetString("lpid"), "index123456");
      EXPECT_FALSE(engine::JsonFilePreferences(dir / "prefs.json").HasKey("lpid"));
    }
  }
}

// A server that no longer knows the stored player (UnableToLoadUser): the game's own server
// serves this player alone, so a new player is registered at once; an outside server's refusal
// is shown, and a new player is registered only when the player asks for one. Either way the
// account file is copied aside, byte for byte, before the new player's id is written over it.
TEST(TaskLoginOrRegister, AnUnknownPlayerIsRegisteredAnewOnlyOnTheGamesOwnServerOrWhenThePlayerAsks) {
  for (const bool embedded : {true, false}) {
    SCOPED_TRACE(embedded ? "the game's own server" : "an outside server");
    vexmoor_testing::TempDir dir;
    const std::string account = R"({"lpid": "index123456", "lpis": "stored secret"})";
    ASSERT_TRUE(engine::AtomicWriteFile(dir / "account.json", account));
    engine::JsonFilePreferences settings(dir / "prefs.json");
    engine::JsonFilePreferences accountFile(dir / "account.json");
    engine::SplitPreferences preferences(settings, accountFile,
                                         {data::StaticModelCore::kLocalUserIdKey,
                                          CallUserRegisterLoginBase::kInstallSecretKey});
    LoginTaskRig rig(preferences, embedded);
    auto& accounts = rig.accounts;
    rig.task.WaitDependencies();
    ASSERT_EQ(accounts.calls.size(), 1u);
    EXPECT_EQ(accounts.calls[0].kind, "Login");
    accounts.calls[0].onFail(ErrorCodes::ResultCallError, ErrorCodes::UnableToLoadUser);
    if (!embedded) {
      EXPECT_EQ(rig.errors, std::vector<int>{ErrorCodes::UnableToLoadUser});
      ASSERT_EQ(accounts.calls.size(), 1u) << "nobody is registered unasked";
      EXPECT_FALSE(std::filesystem::exists(dir / "account.json.replaced"));
      // The popup's retry logs in again; its new-player button registers.
      rig.task.WaitDependencies();
      ASSERT_EQ(accounts.calls.size(), 2u);
      EXPECT_EQ(accounts.calls[1].kind, "Login");
      rig.task.RegisterNewPlayer();
      rig.task.WaitDependencies();
    }
    ASSERT_EQ(accounts.calls.size(), embedded ? 2u : 3u);
    EXPECT_EQ(accounts.calls.back().kind, "Register");
    std::string copy;
    ASSERT_TRUE(engine::ReadFile(dir / "account.json.replaced", copy));
    EXPECT_EQ(copy, account);
    EXPECT_TRUE(rig.notices.Waiting().empty()) << "nothing is told before the new player is there";
    accounts.calls.back().onOk();
    EXPECT_TRUE(rig.task.IsCompleted());
    ASSERT_EQ(rig.notices.Waiting().size(), 1u);
    EXPECT_EQ(rig.notices.Waiting()[0].key, embedded ? "UI_NOTICE_SERVER_FORGOT_PLAYER" : "UI_NOTICE_NEW_PLAYER_CHOSEN");
  }
}

// The game's load waits on the login of the current start: a login of an earlier start (before
// a restart) or a failed one lets nothing through; the success does, and so does a wait begun
// after it.
TEST(TaskWaitForLogin, OnlyTheSuccessOfTheCurrentStartsLoginLetsItComplete) {
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  auto& login = scene.CreateObject("Login").AddComponent<TaskLoginOrRegister>();
  auto& wait = scene.CreateObject("Wait").AddComponent<TaskWaitForLogin>();
  auto& later = scene.CreateObject("Later").AddComponent<TaskWaitForLogin>();
  RecordingBus bus;
  ScriptedAccounts accounts;
  FailingGeo geo;
  engine::MemoryPreferences preferences;
  json::JsonSystem jsonSystem;
  vexmoor::game::models::VexmoorGameStaticModel statics(jsonSystem, preferences, nullptr);
  LoginProgress progress;
  engine::DiContainer container;
  container.Bind<ICallUserController>().FromInstance(&accounts);
  container.Bind<ICallGeoIp>().FromInstance(&geo);
  container.Bind<IMessageBusGlobalSubscriber>().FromInstance(&bus.controller);
  container.Bind<vexmoor::game::models::VexmoorGameStaticModel>().FromInstance(&statics);
  container.Bind<LoginProgress>().FromInstance(&progress);
  container.Inject(login);
  container.Inject(wait);
  container.Inject(later);

  login.WaitDependencies();
  wait.WaitDependencies();
  EXPECT_FALSE(wait.IsCompleted());
  accounts.calls[0].onFail(0, ErrorCodes::ErrorDownloadingGameData);
  EXPECT_FALSE(wait.IsCompleted());
  login.WaitDependencies();  // the retry
  accounts.calls[1].onOk();
  EXPECT_TRUE(wait.IsCompleted());
  later.WaitDependencies();
  EXPECT_TRUE(later.IsCompleted());

  // A restart starts the login again: the game entered again waits for the new one.
  login.WaitDependencies();
  wait.WaitDependencies();
  EXPECT_FALSE(wait.IsCompleted());
  bus.controller.Notify(LoginErrorEvent(0, 4));
  EXPECT_FALSE(wait.IsCompleted());
  accounts.calls[2].onOk();
  EXPECT_TRUE(wait.IsCompleted());

  // Without a login in the kernel there is nothing to wait for.
  auto& alone = scene.CreateObject("Alone").AddComponent<TaskWaitForLogin>();
  engine::DiContainer bare;
  bare.Bind<IMessageBusGlobalSubscriber>().FromInstance(&bus.controller);
  bare.Inject(alone);
  alone.WaitDependencies();
  EXPECT_TRUE(alone.IsCompleted());
}

// A platform sign-in that answers when the test says.
class ScriptedSignIn final : public IAuthenticationSystem {
 public:
  std::string SocialNetworkName() const override { return "GooglePlay"; }
  void Authenticate(OnSucceed onSucceed, OnError onError) override {
    ++requests;
    succeed = std::move(onSucceed);
    fail = std::move(onError);
  }
  bool IsAuthenticated() const override { return platformId.has_value(); }
  std::optional<std::string> GetUserId() const override { return platformId; }
  void SignOff() override { platformId.reset(); }

  void Succeed(const std::string& id) {
    platformId = id;
    succeed(id);
  }
  int requests = 0;
  std::optional<std::string> platformId;
  OnSucceed succeed;
  OnError fail;
};

// The sign-in task in a scene, over the kernel's server side with the sign-in scripted.
struct SignInRig {
  explicit SignInRig(bool avoidSocialLinking = false) : scope(&login.container) {
    login.settings.avoidSocialLinking = avoidSocialLinking;
    login.settings.session("SESSION-1");
    login.user.id_user = "index4512abcd";
    scope.Bind<IAuthenticationSystem>().FromInstance(&signIn);
  }
  TaskAuthenticate& Start() {
    engine::Scene& scene = engine.Scenes().CreateScene("Kernel" + std::to_string(++starts));
    auto& task = scene.CreateObject("Authenticate").AddComponent<TaskAuthenticate>();
    scope.Inject(task);
    task.WaitDependencies();
    return task;
  }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) engine.Step(0.1f);
  }
  int Pref(const char* key) { return login.preferences.GetInt(key, -1); }

  LoginRig login;
  engine::DiContainer scope;
  ScriptedSignIn signIn;
  engine::Engine engine;
  int starts = 0;
};

using Auth = AndroidAuthenticationSystem;

TEST(TaskAuthenticate, SkippedSignInCompletesAtOnceAndWritesNothing) {
  SignInRig rig(true);
  EXPECT_TRUE(rig.Start().IsCompleted());
  EXPECT_EQ(rig.signIn.requests, 0);
  EXPECT_EQ(rig.Pref(Auth::kHasTriedAuthenticationKey), -1);
  EXPECT_EQ(rig.Pref(Auth::kHasBeenAuthenticatedKey), -1);
}

TEST(TaskAuthenticate, ANeverSignedInPlayerIsAskedOnceInTheInstallationsLife) {
  SignInRig rig;
  TaskAuthenticate& first = rig.Start();
  EXPECT_EQ(rig.signIn.requests, 1);
  EXPECT_EQ(rig.Pref(Auth::kHasTriedAuthenticationKey), 1) << "set before the request";
  EXPECT_FALSE(first.IsCompleted());
  rig.signIn.fail("not available");
  EXPECT_TRUE(first.IsCompleted());
  EXPECT_TRUE(rig.Start().IsCompleted());
  EXPECT_EQ(rig.signIn.requests, 1);
  // A player who once signed in is asked at every signed-out start.
  rig.login.preferences.SetInt(Auth::kHasBeenAuthenticatedKey, 1);
  EXPECT_FALSE(rig.Start().IsCompleted());
  EXPECT_EQ(rig.signIn.requests, 2);
}

TEST(TaskAuthenticate, TheTimeOutCompletesTheTaskAndALateSuccessLinksNothing) {
  SignInRig rig;
  TaskAuthenticate& task = rig.Start();
  rig.Seconds(4.8f);
  EXPECT_FALSE(task.IsCompleted());
  rig.Seconds(0.4f);
  EXPECT_TRUE(task.IsCompleted());
  rig.signIn.Succeed("g-player-1");
  rig.login.bus.controller.Notify(LoginOkEvent());
  EXPECT_FALSE(rig.login.NextRequest()) << "no link check after a late sign-in";
}

TEST(TaskAuthenticate, AfterTheLoginTheMissingLinkIsMadeOnlyOnItsOwnErrorCode) {
  struct Case {
    const char* name;
    bool linked;
    int checkErrorCode;  // 0: no check is sent
    bool update;
  };
  for (const Case c : {Case{"missing link", false, ErrorCodes::SocialNetworkLinkDoesNotExist, true},
                       Case{"other failure", false, ErrorCodes::UnableToLoadUser, false},
                       Case{"already linked", true, 0, false}}) {
    SignInRig rig;
    if (c.linked) rig.login.user.social_network_data.Set("GooglePlay", SocialNetworkData{});
    TaskAuthenticate& task = rig.Start();
    rig.signIn.Succeed("g-player-1");
    EXPECT_TRUE(task.IsCompleted()) << c.name;
    EXPECT_FALSE(rig.login.NextRequest()) << c.name << ": nothing before the login";
    rig.login.bus.controller.Notify(LoginOkEvent());
    auto check = rig.login.NextRequest();
    if (!c.checkErrorCode) {
      EXPECT_FALSE(check) << c.name;
      continue;
    }
    ASSERT_TRUE(check) << c.name;
    EXPECT_EQ(check->url, "http://game.test/index.php/User/CheckLink") << c.name;
    EXPECT_EQ(LoginRig::Data(*check)["id"], "g-player-1") << c.name;
    rig.login.http.Respond(check->id, 200,
                           R"({"result":2,"errorCode":)" + std::to_string(c.checkErrorCode) + "}");
    rig.login.Frames();
    auto update = rig.login.NextRequest();
    ASSERT_EQ(update.has_value(), c.update) << c.name;
    if (c.update) {
      EXPECT_EQ(update->url, "http://game.test/index.php/User/UpdateLink");
      const Json data = LoginRig::Data(*update);
      EXPECT_EQ(data["idUser"], "index4512abcd");
      EXPECT_EQ(data["id"], "g-player-1");
      EXPECT_EQ(data["socialNetwork"], "GooglePlay");
      EXPECT_FALSE(data.contains("forceOverride"));
      rig.login.http.Respond(update->id, 200, R"({"result":1,"errorCode":99})");
      rig.login.Frames();
    }
    // The check runs once per sign-in.
    rig.login.bus.controller.Notify(LoginOkEvent());
    EXPECT_FALSE(rig.login.NextRequest()) << c.name;
  }
}

// The account changes each send their one call with the session of their creation; a failure
// reports the reply's error code, and only a changed avatar is told to analytics.
TEST(Login, AccountChangesSendTheirCallAndReportItsOutcome) {
  struct Case {
    const char* name;
    std::function<void(CallUserController&, std::function<void()>, std::function<void(int)>)> change;
    const char* path;
    Json parameters;
    const char* designEvent;  // sent on success; empty: none
  };
  const std::vector<Case> cases = {
      {"nick", [](CallUserController& c, auto ok, auto fail) { c.ChangeNick("Ines", ok, fail); }, "User/UpdateNick",
       {{"nick", "Ines"}}, ""},
      {"avatar", [](CallUserController& c, auto ok, auto fail) { c.ChangeAvatar("AVATAR_3", ok, fail); },
       "User/ChangeAvatar", {{"avatar", "AVATAR_3"}}, "PLAYER:AVATAR_CHANGE"},
      {"fill", [](CallUserController& c, auto ok, auto fail) { c.FillWarehouse("money", 0.5f, ok, fail); },
       "User/FillWarehouse", {{"resource", "money"}, {"percentage", 0.5}}, ""},
      {"convert", [](CallUserController& c, auto ok, auto fail) { c.ConvertResource("gems", 7, ok, fail); },
       "User/ConvertResource", {{"resource", "gems"}, {"amount", 7}}, ""},
  };
  for (const Case& c : cases) {
    for (const bool succeeds : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (succeeds ? " succeeding" : " failing"));
      LoginRig rig;
      rig.settings.session("SESSION-9");
      auto* controller = dynamic_cast<CallUserController*>(rig.controller);
      ASSERT_NE(controller, nullptr);
      int ok = 0;
      std::vector<int> failures;
      c.change(*controller, [&] { ++ok; }, [&](int code) { failures.push_back(code); });
      auto request = rig.NextRequest();
      ASSERT_TRUE(request);
      EXPECT_EQ(request->url, std::string("http://game.test/index.php/") + c.path);
      const Json data = LoginRig::Data(*request);
      EXPECT_EQ(data["session"], "SESSION-9");
      for (const auto& [key, value] : c.parameters.items()) EXPECT_EQ(data[key], value) << key;
      rig.http.Respond(request->id, 200,
                       succeeds ? R"({"result":1,"errorCode":99,"player":{"id_user":"u"}})"
                                : R"({"result":2,"errorCode":900})");
      rig.Frames();
      EXPECT_EQ(ok, succeeds ? 1 : 0);
      EXPECT_EQ(failures, succeeds ? std::vector<int>{} : std::vector<int>{900});
      const bool designSent = std::any_of(rig.analytics.designs.begin(), rig.analytics.designs.end(),
                                          [](const analytics::DesignEvent& e) { return e.Name == "PLAYER:AVATAR_CHANGE"; });
      EXPECT_EQ(designSent, succeeds && *c.designEvent);
    }
  }
}

// The key of the install secret's cipher is a setting of the server settings file, as the
// installer of the kernel scene reads it; preferences stored before it moved there decipher.
TEST(CoreServerInstaller, TheInstallSecretKeyComesFromTheServerSettings) {
  // "lpis" as registration stored it before the key moved from the scene into the settings.
  constexpr const char* kStoredByAnOlderInstall =
      "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh+pZe0xYxGGZ64J+cITmSxDCGrsSfiiJc0yrCT+1tAaQg==";
  vexmoor_testing::TempDir dir;
  engine::AtomicWriteFile(dir / "nokey.json", R"({"serverList": {"development": "http://game.test/"}})");
  struct Case {
    const char* name;
    std::string settingsFile;
    const char* secret;  // what the older install's "lpis" deciphers to
    bool told;  // that the settings name no key
  };
  for (const Case& c : {Case{"the shipped settings", "settings/server.json", "secret-of-an-older-install", false},
                        Case{"settings without the key", (dir / "nokey.json").string(), "", true}}) {
    SCOPED_TRACE(c.name);
    engine::http::FakeHttpClient http;
    RecordingBus bus;
    engine::MemoryPreferences preferences;
    preferences.SetString(CallUserRegisterLoginBase::kInstallSecretKey, kStoredByAnOlderInstall);
    engine::DiContainer container;
    container.Bind<engine::http::IHttpClient>().FromInstance(&http);
    container.Bind<IMessageBusGlobalSubscriber>().FromInstance(&bus.controller);
    container.Bind<engine::IPreferences>().FromInstance(&preferences);
    CoreServerInstaller installer;
    installer.settingsFile = c.settingsFile;
    engine::LogCapture log;
    container.Install(installer);
    container.Start();
    auto* login = container.Resolve<LoginCallServices>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(CallUserRegisterLoginBase::StoredInstallSecret(*login), c.secret);
    EXPECT_EQ(log.Contains("names no installSecretKey: the install secret is kept under an empty key"), c.told);
    container.Dispose();
  }
}

}  // namespace
}  // namespace zentaro::core::networking::testing
