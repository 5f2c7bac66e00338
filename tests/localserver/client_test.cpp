// The game's own call engine, over real HTTP, against the local server.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "server/calls/catalogue/GameCalls.h"
#include "server/calls/catalogue/TemplateCalls.h"
#include "tests/localserver/LocalServerTestKit.h"
#include "tests/server/ServerTestKit.h"

namespace zentaro::core::networking::testing {
namespace {

using localserver::Fault;
using localserver::GameServer;

// A call of the test's choosing that reads the members these tests look at.
class ProbeCall : public CallBase {
 public:
  ProbeCall(const CallServices& services, std::string path) : CallBase(services) {
    command = std::move(path);
    ReplyField("session", session);
    ReplyField("install_secret", installSecret);
    ReplyField("body", body);
  }
  std::string session;
  std::string installSecret;
  std::string body;
};

class ClientAgainstServer : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<GameServer>(localserver::testing::TestSettings(dir.Path()));
    std::string error;
    ASSERT_TRUE(server->Open(error)) << error;
    ASSERT_TRUE(server->Start(0, error)) << error;
    MakeRig(1.0);
  }
  void MakeRig(double timeoutSeconds) {
    rig = std::make_unique<Rig>(server->BaseUrl(), timeoutSeconds);
    // The deciphering of the rig is the identity: store the plain hash the server reads.
    rig->settings.serverHashStored = server->Settings().signingHash;
    rig->settings.ClearDecryptedData();
  }
  void TearDown() override {
    rig.reset();
    server->Stop();
  }

  struct Outcome {
    int ok = 0;
    int fail = 0;
    int result = -100;
    int errorCode = -100;
  };

  // Starts the call and steps frames until it ended.
  Outcome Run(const std::shared_ptr<CallBase>& call) {
    auto outcome = std::make_shared<Outcome>();
    auto record = [outcome](CallBase& c, bool ok) {
      (ok ? outcome->ok : outcome->fail) += 1;
      outcome->result = c.result;
      outcome->errorCode = c.errorCode;
    };
    call->Call([record](CallBase& c) { record(c, true); }, [record](CallBase& c) { record(c, false); });
    EXPECT_TRUE(rig->StepUntil([&] { return outcome->ok + outcome->fail > 0; }));
    return *outcome;
  }

  std::shared_ptr<ProbeCall> Probe(const std::string& path) { return std::make_shared<ProbeCall>(rig->services, path); }

  void Register() {
    auto call = Probe("User/Register");
    call->AddParameter("device", "Desk Top");
    ASSERT_EQ(Run(call).ok, 1);
    session = call->session;
    rig->settings.session(session);
  }

  std::shared_ptr<ProbeCall> Save(const std::string& time, const std::string& body) {
    auto call = Probe("/Save/SaveData");
    call->AddParameter("session", session);
    call->AddParameter("data_time", time);
    call->AddParameter("data_name", "save");
    call->AddParameter("body", body);
    return call;
  }

  vexmoor_testing::TempDir dir;
  std::unique_ptr<GameServer> server;
  std::unique_ptr<Rig> rig;
  std::string session;
};

TEST_F(ClientAgainstServer, RegistersSavesLoadsAndRefreshesTheGameData) {
  Register();
  EXPECT_FALSE(session.empty());

  auto save = Save("1700000100", "Y29tcHJlc3NlZA==");
  EXPECT_EQ(Run(save).ok, 1);
  auto load = Probe("/Save/LoadData");
  load->AddParameter("session", session);
  load->AddParameter("data_name", "save");
  EXPECT_EQ(Run(load).ok, 1);
  EXPECT_EQ(load->body, "Y29tcHJlc3NlZA==");

  std::string gameData;
  rig->services.records.gameData = [&](const std::string& text) {
    gameData = text;
    return true;
  };
  auto refresh = std::make_shared<CallGameDataRefresh>(rig->services);
  EXPECT_EQ(Run(refresh).ok, 1);
  EXPECT_NE(gameData.find("\"zones\""), std::string::npos);

  auto echo = std::make_shared<CallEcho>(rig->services);
  echo->Voice("hello");
  EXPECT_EQ(Run(echo).ok, 1);
  EXPECT_EQ(echo->message, "hello");
}

// A mid-game save is tens of kilobytes once compressed; the server copy must take it whole,
// and so a save past the size at which the client first asks whether it may send its body.
TEST_F(ClientAgainstServer, LargeSavesAreStoredAndReadBack) {
  MakeRig(20.0);  // megabytes take a while under the sanitizers
  Register();
  for (const std::size_t size : {std::size_t{100} << 10, std::size_t{2} << 20}) {
    std::string body;
    uint32_t state = 12345;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    while (body.size() < size) {
      state = state * 1664525u + 1013904223u;
      body.push_back(alphabet[state >> 26]);
    }
    EXPECT_EQ(Run(Save("1700000100", body)).ok, 1) << size;
    auto load = Probe("/Save/LoadData");
    load->AddParameter("session", session);
    load->AddParameter("data_name", "save");
    EXPECT_EQ(Run(load).ok, 1) << size;
    EXPECT_EQ(load->body, body) << size;
  }
}

TEST_F(ClientAgainstServer, AWrongHashIsRefused) {
  rig->settings.serverHashStored = "not-the-hash";
  rig->settings.ClearDecryptedData();
  const Outcome outcome = Run(Probe("User/Register"));
  EXPECT_EQ(outcome.fail, 1);
  EXPECT_EQ(outcome.errorCode, ErrorCodes::BadSign);
}

TEST_F(ClientAgainstServer, InjectedFaultsReachTheClientAsTheirKind) {
  Register();
  struct Case {
    const char* name;
    Fault fault;
    int errorCode;
  };
  const Case cases[] = {
      {"html page", {Fault::eKind::HtmlPage, "echo"}, ErrorCodes::ProxyError},
      {"cut json", {Fault::eKind::CutJson, "echo"}, -1},
      {"given result", {Fault::eKind::GivenResult, "echo", 1, 0, 2, ErrorCodes::ServerUnderMaintenance},
       ErrorCodes::ServerUnderMaintenance},
      {"another device", {Fault::eKind::AnotherDevice, "echo"}, ErrorCodes::ResultSessionAnotherDevice},
  };
  for (const Case& c : cases) {
    server->AddFault(c.fault);
    auto echo = std::make_shared<CallEcho>(rig->services);
    const Outcome outcome = Run(echo);
    EXPECT_EQ(outcome.ok, 0) << c.name;
    EXPECT_EQ(outcome.errorCode, c.errorCode) << c.name;
    // The fault was used up: the next call is answered normally.
    EXPECT_EQ(Run(std::make_shared<CallEcho>(rig->services)).ok, 1) << c.name;
  }
  EXPECT_EQ(rig->bus.Of<CallProxyErrorEvent>().size(), 1u);
  EXPECT_EQ(rig->bus.Of<CallClientErrorEvent>().size(), 1u);
  EXPECT_EQ(rig->bus.Of<OnCallAnotherDeviceError>().size(), 1u);
}

// Slow clients can't starve the server: 64 connections from the game's own address that send
// half a request and wait hold no worker and lock nobody out, so the game's login is answered
// while they hang; they are closed at their deadline, not before.
TEST_F(ClientAgainstServer, SixtyFourSlowConnectionsDontHoldUpTheLogin) {
  std::vector<localserver::testing::RawConnection> slow;
  for (int i = 0; i < 64; ++i) {
    slow.emplace_back("127.0.0.1", server->Port());
    ASSERT_TRUE(slow.back().Open()) << i;
    slow.back().Send("POST /index.php/User/Login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
  }
  const auto start = std::chrono::steady_clock::now();
  Register();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(session.empty());
  int closed = 0;
  for (auto& connection : slow) closed += connection.ClosedWithin(std::chrono::milliseconds(100)) ? 1 : 0;
  EXPECT_EQ(closed, 0);
}

// A session left idle past the server's limit is no longer known: the call fails and the game
// is asked to log in again, once; a session in use stays good however long the game plays.
TEST_F(ClientAgainstServer, AnIdleSessionExpiresAndTheGameIsAskedToLogInAgain) {
  auto now = std::make_shared<std::atomic<int64_t>>(1'700'000'000);
  server->SetClock([now] { return now->load(); });
  Register();
  const int64_t idle = server->Settings().sessionIdleSeconds;
  for (int i = 0; i < 4; ++i) {
    *now += idle;  // used once per limit: never idle past it
    ASSERT_EQ(Run(Save(std::to_string(i), "kept")).ok, 1) << i;
  }
  EXPECT_TRUE(rig->bus.Of<SyncErrorEvent>().empty());

  *now += idle + 1;
  const Outcome expired = Run(Save("9", "lost"));
  EXPECT_EQ(expired.fail, 1);
  EXPECT_EQ(expired.errorCode, ErrorCodes::ResultSessionNotFound);
  ASSERT_EQ(rig->bus.Of<SyncErrorEvent>().size(), 1u);
  EXPECT_EQ(rig->bus.Of<SyncErrorEvent>()[0].ErrorCode, ErrorCodes::ResultSessionNotFound);
}

// The game's own spend: every try of one call carries its id, so a spend whose reply came
// too late is charged once, and the next spend of the same amount is charged again.
TEST_F(ClientAgainstServer, ASpendWhoseReplyCameTooLateIsChargedOnceAndTheNextSpendAgain) {
  Register();
  int64_t gems = -1;
  rig->services.records.player = [&](const std::string& text) {
    gems = nlohmann::json::parse(text)["resources"].value("gems", int64_t{-1});
    return true;
  };
  // The server applies the spend but answers after the client's time-out; the engine tries
  // the call again.
  server->AddFault({Fault::eKind::Delay, "User/UsePremium", 1, 1500});
  auto late = std::make_shared<CallUsePremium>(rig->services);
  late->Amount(5);
  const Outcome outcome = Run(late);
  EXPECT_EQ(outcome.ok, 1);
  EXPECT_EQ(outcome.fail, 0);
  EXPECT_GE(rig->bus.Of<CallStartedEvent>().size(), 3u) << "register, then the spend twice";
  EXPECT_EQ(gems, 20);

  auto next = std::make_shared<CallUsePremium>(rig->services);
  next->Amount(5);
  EXPECT_EQ(Run(next).ok, 1);
  EXPECT_EQ(gems, 15);
  EXPECT_NE(late->callParameters["call_id"], next->callParameters["call_id"]);
}

}  // namespace
}  // namespace zentaro::core::networking::testing
