/*
 * Checks that calls come out of the CallFactory complete and that their replies reach the right
 * records. InstalledServer builds the container as a scene would: it binds the outside services,
 * runs the installers, starts, and then resolves the factory that the catalogue tests create calls
 * from. Tests that follow a reply use a scripted HTTP server and step either a plain Rig or the
 * installed container until a callback has run. The remaining tests use a bare CallFactory or bare
 * calls, where services with nothing but settings are enough.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "kernel/assertions/AssertionSystem.h"
#include "kernel/base/BaseGameUtilities.h"
#include "game/models/VexmoorGameDynamicModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "server/DICoreServerInstaller.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/BuildingCalls.h"
#include "server/calls/catalogue/ChestCalls.h"
#include "server/calls/catalogue/ClanCalls.h"
#include "server/calls/catalogue/FriendsCalls.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/calls/catalogue/InventoryCalls.h"
#include "server/calls/catalogue/ItemCalls.h"
#include "server/calls/catalogue/TemplateCallInstallers.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "server/security/CallSecuritySigner.h"
#include "tests/server/ServerTestKit.h"

namespace zentaro::core::networking::testing {
namespace {

using Categories = std::vector<std::string>;

// The scene's container with the server installed and what it needs of other modules.
struct InstalledServer {
  // The order matters: the instances and whatever bindMore adds are bound before the installers
  // run, and the factory is resolved only after Start.
  explicit InstalledServer(const std::string& baseUrl = "http://h/",
                           const std::function<void(engine::DiContainer&)>& bindMore = nullptr)
      : settings(StringCipher::Decrypt, true), assertions({}, analytics), installer(settings) {
    // 1.25 has an exact binary form, so the version sent by a call can be compared with == after
    // its way through float and double.
    gameSettings.APP_VERSION = 1.25f;
    container.Bind<GameSettings>().FromInstance(&gameSettings);
    settings.serverList[eSelectedServer::development] = baseUrl;
    settings.session("SESSION-AT-CREATION");
    container.Bind<engine::http::IHttpClient>().FromInstance(&http);
    container.Bind<IMessageBusGlobalSubscriber>().FromInstance(&bus.controller);
    container.Bind<analytics::IAnalyticsProvider>().FromInstance(&analytics);
    container.Bind<IAssertionSystem>().FromInstance(&assertions);
    if (bindMore) bindMore(container);
    container.Install(installer);
    container.Install(building);
    container.Install(friendsInstaller);
    container.Install(clans);
    container.Install(combatLog);
    container.Install(character);
    container.Start();
    factory = container.Resolve<CallFactory>();
  }
  // Disposes the container while the instances and installers it was given are still alive.
  ~InstalledServer() { container.Dispose(); }

  // Frames of the scene until the condition holds or the wall-clock bound passes.
  bool RunUntil(const std::function<bool()>& done) {
    // Bounds the wait in real time, so a call that never ends makes the test fail instead of
    // hanging it.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (Clock::now() > deadline) return false;
      // The installed stack polls the HTTP client itself.
      container.Tick(1.0f / 60.0f);
    }
    return true;
  }

  CoreServerSettings settings;
  GameSettings gameSettings;
  engine::http::CurlHttpClient http;
  RecordingBus bus;
  RecordingAnalytics analytics;
  AssertionSystem assertions;
  DICoreServerInstaller installer;
  DIBuildingServiceInstaller building;
  DIFriendSystemInstaller friendsInstaller;
  DiClanSystemInstaller clans;
  DiCombatLogInstaller combatLog;
  DICharacterServiceInstaller character;
  // Stays below the instances and installers: members are destroyed in reverse order, so the
  // container goes before the objects it refers to.
  engine::DiContainer container;
  CallFactory* factory = nullptr;
};

// One row of the expected catalogue: the class, the path it calls, when it takes the session, and
// how the factory makes it.
struct Entry {
  std::string className;
  std::string path;
  eSession session;
  std::function<std::shared_ptr<CatalogueCall>(CallFactory&)> create;
};

// Hides the class T behind a std::function that returns the common base, so calls of many classes
// fit in one table and one loop.
template <class T>
Entry Of(std::string path, eSession session) {
  return {std::string(T::ClassName), std::move(path), session,
          [](CallFactory& f) -> std::shared_ptr<CatalogueCall> { return f.Create<T>(); }};
}

// Goes through the factory for each class the installers register. Paths are compared exactly,
// including the leading slash that some have and others lack. A class newly added to an installer
// needs a row here to be covered.
TEST(CallCatalogue, EveryRegisteredClassIsMadeWithItsPathAndSession) {
  // Short names for the three session modes, to keep the table readable.
  const auto c = eSession::AtCreation, s = eSession::AtStart, n = eSession::None;
  const std::vector<Entry> catalogue = {
      Of<CallSpinLaunch>("/Spin/Launch", c), Of<CallQuestsClaim>("/Quests/Claim", c),
      Of<CallRefreshSales>("Sales/Refresh", c), Of<CallGameDataRefresh>("GameData/Refresh", c),
      Of<CallChangeAvatar>("User/ChangeAvatar", c), Of<CallUpdateNick>("User/UpdateNick", c),
      Of<CallUserConvertResource>("User/ConvertResource", s),
      Of<CallUserFillWarehouse>("User/FillWarehouse", s), Of<CallEcho>("echo", n), Of<CallInGame>("Buy/InGame", s),
      Of<CallProgressSet>("Progress/Set", s), Of<CallRefreshRanking>("/User/RefreshRanking", c),
      Of<CallAddMessage>("/ChatService/AddMessage", c), Of<CallGetHistory>("/ChatService/GetHistory", c),
      Of<CallInBoxRefresh>("/InBox/Refresh", c), Of<CallInBoxClaim>("/InBox/Claim", c),
      Of<CallInBoxDelete>("/InBox/Delete", c), Of<CallQuestsRefresh>("/Quests/Refresh", c),
      Of<CallPurchaseIncrementalSale>("IncrementalSales/Purchase", c),
      Of<CallRefreshIncrementalSales>("IncrementalSales/Refresh", c),
      Of<CallStartOpen>("/ChestsService/StartOpen", c), Of<CallOpenInstantly>("/ChestsService/OpenInstantly", c),
      Of<CallFinishOpen>("/ChestsService/FinishOpen", c), Of<CallFinishOpenFree>("/FreeChestsService/FinishOpen", c),
      Of<CallFinishOpenInstantly>("/ChestsService/FinishOpenInstantly", c),
      Of<CallCreate>("BuildingService/Create", c), Of<CallCreateInstantly>("/BuildingService/CreateInstantly", c),
      Of<CallCreateMainBuilding>("/BuildingService/CreateMainBuilding", c),
      Of<CallLevelUp>("/BuildingService/LevelUp", c), Of<CallLevelUpInstantly>("/BuildingService/LevelUpInstantly", c),
      Of<CallFinishLevelUp>("/BuildingService/FinishLevelUp", c),
      Of<CallFinishLevelUpInstantly>("/BuildingService/FinishLevelUpInstantly", c),
      Of<CallCancelLevelUp>("/BuildingService/CancelLevelUp", c), Of<CallProduce>("/BuildingService/Produce", c),
      Of<CallCollect>("/BuildingService/Collect", c), Of<CallBoost>("/BuildingService/Boost", c),
      Of<CallCharacterEvolve>("/CharacterService/EvolveCharacter", c),
      Of<friends::CallInvite>("Friends/Invite", c), Of<friends::CallAccept>("Friends/Accept", c),
      Of<friends::CallCancel>("Friends/Cancel", c), Of<friends::CallRefresh>("Friends/Refresh", c),
      Of<friends::CallRemove>("Friends/Delete", c), Of<friends::CallSendGift>("Friends/SendGift", c),
      Of<CallRefreshCombatLog>("CombatLog/RefreshData", c), Of<CallCreateClan>("Clan/CreateClan", s),
      Of<CallFindClan>("Clan/FindClan", s), Of<CallFindClanSuggestions>("Clan/FindSuggestions", s),
      Of<CallGetClanInfo>("Clan/GetClanInfo", s), Of<CallJoinClan>("Clan/JoinClan", s),
      Of<CallKickPlayerFromClan>("Clan/KickPlayer", s), Of<CallLeaveClan>("Clan/LeaveClan", s),
      Of<CallUpdateClanDetails>("Clan/UpdateClanVisuals", s),
  };
  InstalledServer server;
  ASSERT_NE(server.factory, nullptr);
  for (const Entry& entry : catalogue) {
    // The previous round left the start session in the settings, so the creation session is put
    // back before the next call is made.
    server.settings.session("SESSION-AT-CREATION");
    auto call = entry.create(*server.factory);
    ASSERT_NE(call, nullptr) << entry.className;
    EXPECT_EQ(call->command, entry.path) << entry.className;
    EXPECT_EQ(call->SessionMode(), entry.session) << entry.className;
    // Changed between creation and start, so the value found in the parameters shows at which
    // moment the session was read.
    server.settings.session("SESSION-AT-START");
    call->Call();
    const auto& parameters = call->callParameters;
    switch (entry.session) {
      case eSession::AtCreation:
        EXPECT_EQ(parameters.value("session", ""), "SESSION-AT-CREATION") << entry.className;
        // A session taken at creation is added before all other parameters, so it must come first.
        EXPECT_EQ(parameters.begin().key(), "session") << entry.className;
        break;
      case eSession::AtStart:
        EXPECT_EQ(parameters.value("session", ""), "SESSION-AT-START") << entry.className;
        break;
      case eSession::None:
        // Such a call must not even carry an empty session.
        EXPECT_FALSE(parameters.contains("session")) << entry.className;
        break;
    }
    EXPECT_EQ(parameters.at("version"), 1.25) << entry.className;
  }
  // The loop started a call for each row without ticking the container, so the engine is stopped
  // before the server is torn down.
  server.container.Resolve<IWebCallEngine>()->Stop();
}

// An unregistered class gives a null pointer and a log line instead of an exception, so callers
// must check what Create returns.
TEST(CallCatalogue, ClassesNoInstallerRegistersGiveNoCall) {
  InstalledServer server;
  engine::LogCapture log;
  EXPECT_EQ(server.factory->Create<CallCraftItem>(), nullptr);
  EXPECT_EQ(server.factory->Create<CallImproveItem>(), nullptr);
  EXPECT_EQ(server.factory->Create<inventory::CallMove>(), nullptr);
  EXPECT_EQ(server.factory->Create<inventory::CallSwap>(), nullptr);
  // The friends module has a registered class of the same name. This one must still give null, so
  // the factory has to tell the two types apart although the log line shows only the short name.
  EXPECT_EQ(server.factory->Create<inventory::CallRemove>(), nullptr);
  EXPECT_TRUE(log.Contains("#networking# CallFactory::Create doesn't contains definition for CallCraftItem"));
  EXPECT_TRUE(log.Contains("#networking# CallFactory::Create doesn't contains definition for CallRemove"));
  // The other modules' installers register these.
  EXPECT_EQ(server.factory->Create<CallUsePremium>(), nullptr);
  EXPECT_EQ(server.factory->Create<CallImprovementTierClaimPrize>(), nullptr);
}

// Parameters belong to the call and not to its creator: setting the spin on the first leaves the
// second with its session only. Neither call has started, so the standard parameters are still
// missing from the dumps.
TEST(CallFactory, EachCreateGivesANewCallWithItsOwnParameters) {
  InstalledServer server;
  auto first = server.factory->Create<CallSpinLaunch>();
  auto second = server.factory->Create<CallSpinLaunch>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  first->Spin("SPIN_A");
  EXPECT_EQ(first->callParameters.dump(), R"({"session":"SESSION-AT-CREATION","spin":"SPIN_A"})");
  EXPECT_EQ(second->callParameters.dump(), R"({"session":"SESSION-AT-CREATION"})");
}

// A creator object registers itself on construction and is gone from the factory after its
// destruction. The inner scope ends the second creator while the first still lives, and Create
// then gives null.
TEST(CallFactory, ASecondCreatorReplacesTheFirstAndSaysSo) {
  CoreServerSettings settings(nullptr, true);
  CallServices services;
  services.serverSettings = &settings;
  CallFactory factory;
  engine::LogCapture log;
  CallEcho::Factory first(factory, services);
  EXPECT_FALSE(log.Contains("Overwriting"));
  {
    CallEcho::Factory second(factory, services);
    EXPECT_TRUE(log.Contains(
        "#networking# Overwriting call: CallFactory already contains CallEcho registered call type."));
    EXPECT_NE(factory.Create<CallEcho>(), nullptr);
  }
  // The replaced creator is not brought back when its successor goes.
  EXPECT_EQ(factory.Create<CallEcho>(), nullptr);

  // Derives from the common base and not from CallEcho, so it can't be handed out as one.
  class LoudEcho final : public CatalogueCall {
   public:
    explicit LoudEcho(const CallServices& s) : CatalogueCall(s, "echo/loud", eSession::None, kNoRecords) {}
  };
  // Drops the overwrite message captured above, which would otherwise fail the next check.
  log.Clear();
  CallFactoryOverwrite<CallEcho, LoudEcho> overwrite(factory, services);
  EXPECT_FALSE(log.Contains("Overwriting"));
  EXPECT_EQ(factory.Create<CallEcho>(), nullptr);  // a creator of another class: a type error, logged
  EXPECT_TRUE(log.Contains("#networking# CallFactory creator of CallEcho made a call of another class"));
}

// The dumps pin the kind of each value as well as its key: the tier and the prize index go out as
// numbers, the creation time as text, and the nicks as an array. The session is empty because
// these settings were never given one, and the keys follow the order in which the setters ran.
TEST(CallFactory, SettersSendTheirKinds) {
  CoreServerSettings settings(nullptr, true);
  CallServices services;
  services.serverSettings = &settings;
  CallImprovementTierClaimPrize claim(services);
  claim.OfficeName("OFFICE_1");
  claim.OfficeTier(2);
  claim.PrizeIndex(0);
  EXPECT_EQ(claim.callParameters.dump(), R"({"session":"","office_name":"OFFICE_1","office_tier":2,"prize_index":0})");
  CallCreate create(services);
  // Passed as a number and sent as the string "1700000000".
  create.Time(1700000000);
  create.Id("B1");
  create.TemplateId("T1");
  EXPECT_EQ(create.callParameters.dump(), R"({"session":"","Time":"1700000000","Id":"B1","templateId":"T1"})");
  friends::CallRemove remove(services);
  remove.Nicks({"ann", "bo"});
  EXPECT_EQ(remove.callParameters.at("nicks").dump(), R"(["ann","bo"])");
  CallUserFillWarehouse fill(services);
  fill.Percentage(0.25f);
  EXPECT_EQ(fill.callParameters.at("percentage").dump(), "0.25");
}

// Over real HTTP: the reply fills the call's own fields and the shared records in place.
TEST(CallCatalogue, RepliesFillFieldsAndSharedRecords) {
  ScriptedServer server([](const ReceivedRequest& request, int) {
    if (request.path == "/index.php/Spin/Launch") {
      return Answer::Json(R"({"result":1,"errorCode":99,"player":{"gems":7},)"
                          R"("prizes":[{"type":"resources","json":"gems","value":5},{"type":"TokenEntity","json":"I1"}]})");
    }
    // Answers each path other than the spin's, which here means the purchase.
    return Answer::Json(R"({"result":1,"noIncrementalSales":true,"items_created":{"a":"b"}})");
  });
  Rig rig(server.BaseUrl());
  std::vector<std::string> playerUpdates;
  int removedSales = 0;
  // Stands in for the player record: it gets the reply's "player" member as JSON text and returns
  // true to accept it.
  rig.services.records.player = [&](const std::string& json) {
    playerUpdates.push_back(json);
    return true;
  };
  // Runs for the purchase because its reply has noIncrementalSales set to true.
  rig.services.records.removeIncrementalSales = [&] { ++removedSales; };
  // The event handler and the spin's callback write to the same list, which shows that the event
  // goes out first, with both prizes already filled.
  std::vector<std::string> order;
  rig.bus.controller.SubscribeToGlobalBus<EventGachaCallSuccessful>(
      &order, [&](const EventGachaCallSuccessful& e) { order.push_back("event " + std::to_string(e.prizes.size())); });

  auto spin = std::make_shared<CallSpinLaunch>(rig.services);
  spin->Call([&](CallBase&) { order.push_back("ok"); });
  auto purchase = std::make_shared<CallPurchaseIncrementalSale>(rig.services);
  bool purchased = false;
  purchase->Call([&](CallBase&) { purchased = true; });
  ASSERT_TRUE(rig.StepUntil([&] { return purchased; }));

  // Guards the indexing below.
  ASSERT_EQ(spin->prizes.size(), 2u);
  EXPECT_EQ(spin->prizes[0].Type(), GachaType::RESOURCES);
  EXPECT_EQ(spin->prizes[0].value, 5);
  // The type is matched from the reply's text: "TokenEntity" becomes TOKENENTITY, as "resources"
  // became RESOURCES above.
  EXPECT_EQ(spin->prizes[1].Type(), GachaType::TOKENENTITY);
  // The record is updated once, and with the inner object only, not with the whole reply.
  EXPECT_EQ(playerUpdates, std::vector<std::string>{R"({"gems":7})"});
  EXPECT_EQ(order, (std::vector<std::string>{"event 2", "ok"}));
  EXPECT_TRUE(purchase->noIncrementalSales);
  EXPECT_EQ(purchase->items_created.at("a"), "b");
  // The call's own field and the shared removal are both driven by the same reply member.
  EXPECT_EQ(removedSales, 1);
}

// The installed server as the scene runs it: the container ticks the engine, the call
// analytics listen from the start.
TEST(DICoreServerInstaller, ACallFromTheFactoryGoesOutAndIsReported) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(R"({"result":1,"errorCode":99})"); });
  InstalledServer installed(server.BaseUrl());
  auto call = installed.factory->Create<CallQuestsClaim>();
  ASSERT_NE(call, nullptr);
  call->QuestId("Q1");
  bool ok = false;
  call->Call([&](CallBase&) { ok = true; });
  ASSERT_TRUE(installed.RunUntil([&] { return ok; }));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].path, "/index.php/Quests/Claim");
  // One started and one success event, although the test never initializes a handler itself:
  // installing and starting the container is enough.
  ASSERT_EQ(installed.analytics.designs.size(), 2u);
  EXPECT_EQ(installed.analytics.designs[0].Name, "QUESTS_CLAIM");
  EXPECT_EQ(installed.analytics.designs[1].Categories, (Categories{"Server", "Calls", "Success"}));
}

// Only the installed stack polls the HTTP client (RunUntil above only ticks the container).
// A parameter that is not UTF-8 goes out with its bytes replaced, and the call still ends in a
// callback; the user's login keys stay out of the call's analytics.
TEST(DICoreServerInstaller, AParameterThatIsNotUtf8IsSentReplacedAndTheCallEnds) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(R"({"result":1,"errorCode":99})"); });
  InstalledServer installed(server.BaseUrl());
  auto call = installed.factory->Create<CallQuestsClaim>();
  ASSERT_NE(call, nullptr);
  // The literal is split because a hex escape takes in all hex digits that follow, so "\xfe1"
  // would be read as one escape.
  call->QuestId("Q\xff\xfe" "1");
  // Goes into the request like any other parameter, so its absence from the analytics text below
  // shows that it is filtered there.
  call->AddParameter("id_user", "USER-KEY-123456");
  int ended = 0;
  // Both callbacks count into one number, so the check for 1 also rules out that success and
  // failure are both reported.
  call->Call([&](CallBase&) { ++ended; }, [&](CallBase&) { ++ended; });
  ASSERT_TRUE(installed.RunUntil([&] { return ended > 0; }));
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(server.Requests().size(), 1u);
  const auto data = nlohmann::json::parse(server.Requests()[0].data);
  // Each of the two bytes becomes its own U+FFFD, written in UTF-8 as EF BF BD.
  EXPECT_EQ(data["quest_id"], "Q\xEF\xBF\xBD\xEF\xBF\xBD" "1");
  // The signature must match the text as sent, after the replacement; signing the original
  // parameters would give another value.
  EXPECT_EQ(server.Requests()[0].data2,
            CallSecuritySigner(installed.settings).Sign(server.Requests()[0].data));
  EXPECT_FALSE(installed.analytics.designs.empty());
  EXPECT_EQ(installed.analytics.AllText().find("USER-KEY"), std::string::npos);
}

// One reply fits the dynamic model and fills it, while the other has a number where the players
// object belongs. The second call fails although its result is 1, and the log tells why.
TEST(DICoreServerInstaller, RepliesFillTheGamesDynamicModelInPlace) {
  ScriptedServer server([](const ReceivedRequest& request, int) {
    if (request.path == "/index.php/TokenEntity/LevelUp") {
      return Answer::Json(R"({"result":1,"errorCode":99,"dynamicData":{"players":{"P1":{"ownedItemsId":["I1"]}}}})");
    }
    return Answer::Json(R"({"result":1,"errorCode":99,"dynamicData":{"players":5}})");
  });
  core::json::JsonSystem jsonSystem;
  vexmoor::game::models::VexmoorGameDynamicModel dynamicModel(jsonSystem);
  // The model and its JSON system are bound before the installers run, so the services resolved
  // below can pass a reply's dynamicData on to them.
  InstalledServer installed(server.BaseUrl(), [&](engine::DiContainer& c) {
    c.Bind<core::json::IJsonSystem>().FromInstance(&jsonSystem);
    c.Bind<vexmoor::game::models::VexmoorGameDynamicModel>().FromInstance(&dynamicModel);
  });
  // The calls are built straight from the container's services, which carry the installed engine
  // and records, instead of being asked from the factory.
  CallServices services = *installed.container.Resolve<CallServices>();
  auto levelUp = std::make_shared<CallLevelUpTokenEntity>(services);
  auto broken = std::make_shared<CallQuestsRefresh>(services);
  int ok = 0, fail = 0;
  levelUp->Call([&](CallBase&) { ++ok; });
  engine::LogCapture log;
  broken->Call(nullptr, [&](CallBase&) { ++fail; });
  // Waits for both calls, since either may end first.
  ASSERT_TRUE(installed.RunUntil([&] { return ok + fail == 2; }));

  ASSERT_NE(dynamicModel.GetPlayer("P1"), nullptr);
  EXPECT_EQ(dynamicModel.GetPlayer("P1")->ownedItemsId, std::vector<std::string>{"I1"});
  EXPECT_EQ(fail, 1);
  EXPECT_TRUE(log.Contains("#networking# The reply's dynamicData doesn't fit"));
}

// The server reports success, but the player record's refusal turns the call into a failure: only
// the failure callback runs, the result is reset to 0 and one client error event is posted.
TEST(CallCatalogue, ASharedRecordThatRefusesTheReplyIsAClientError) {
  ScriptedServer server(
      [](const ReceivedRequest&, int) { return Answer::Json(R"({"result":1,"errorCode":99,"player":{"gems":"x"}})"); });
  Rig rig(server.BaseUrl());
  // Plays a record that can't take the reply, whatever is in it.
  rig.services.records.player = [](const std::string&) { return false; };
  auto premium = std::make_shared<CallUsePremium>(rig.services);
  int ok = 0, fail = 0;
  premium->Call([&](CallBase&) { ++ok; }, [&](CallBase&) { ++fail; });
  ASSERT_TRUE(rig.StepUntil([&] { return ok + fail > 0; }));
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(premium->result, 0);
  EXPECT_EQ(rig.bus.Of<CallClientErrorEvent>().size(), 1u);
}

}  // namespace
}  // namespace zentaro::core::networking::testing
