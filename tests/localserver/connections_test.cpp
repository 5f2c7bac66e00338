// The server's HTTP side against clients that misbehave: slow, silent, oversized, pipelined.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/localserver/LocalServerTestKit.h"

namespace zentaro::localserver::testing {
namespace {

using std::chrono::milliseconds;

class Connections : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalServerSettings settings = TestSettings(dir.Path());
    settings.requestTimeoutMs = 300;
    settings.idleTimeoutMs = 300;
    settings.maxBodyBytes = 64 << 10;
    server = std::make_unique<GameServer>(settings);
    std::string error;
    ASSERT_TRUE(server->Open(error)) << error;
    ASSERT_TRUE(server->Start(0, error)) << error;
    bundle = "GET /" + settings.storagePath + server->BundleName() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  }

  RawConnection Connect() {
    RawConnection connection("127.0.0.1", server->Port());
    EXPECT_TRUE(connection.Open());
    return connection;
  }

  vexmoor_testing::TempDir dir;
  std::unique_ptr<GameServer> server;
  std::string bundle;
};

// Whatever a connection holds back, it is closed once its time is up, and the others are
// answered meanwhile.
TEST_F(Connections, AConnectionThatHoldsBackIsClosedWhenItsTimeIsUp) {
  struct Case {
    const char* name;
    std::string sent;
    const char* answered;  // the start of what comes back before the close, if anything
  };
  const Case cases[] = {
      {"silent", "", ""},
      {"half a head", "POST /index.php/User/Login HTTP/1.1\r\nHost: 127.0.0.1\r\n", ""},
      {"a body short of its length", "POST /index.php/User/Login HTTP/1.1\r\nContent-Length: 10\r\n\r\ndata=", ""},
      {"kept alive after its answer", bundle, "HTTP/1.1 200 OK"},
  };
  std::vector<RawConnection> held;
  for (const Case& c : cases) {
    held.push_back(Connect());
    ASSERT_TRUE(c.sent.empty() || held.back().Send(c.sent)) << c.name;
  }
  RawConnection other = Connect();
  ASSERT_TRUE(other.Send("GET /nothing HTTP/1.1\r\nConnection: close\r\n\r\n"));
  EXPECT_EQ(other.Receive(milliseconds(2000)).rfind("HTTP/1.1 404", 0), 0u);
  for (std::size_t i = 0; i < held.size(); ++i) {
    const std::string got = held[i].Receive(milliseconds(3000));
    EXPECT_EQ(got.rfind(cases[i].answered, 0), 0u) << cases[i].name << ": " << got.substr(0, 40);
    EXPECT_TRUE(held[i].ClosedWithin(milliseconds(0))) << cases[i].name;
  }
}

// Requests the server won't read are refused at their head, with a status that says why.
TEST_F(Connections, OversizedOrUnreadableRequestsAreRefusedAtTheirHead) {
  struct Case {
    const char* name;
    std::string sent;
    const char* status;
  };
  const Case cases[] = {
      {"a body past the limit", "POST /index.php/User/Login HTTP/1.1\r\nContent-Length: 70000\r\n\r\n", "413"},
      {"a head past the limit", "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n", "431"},
      {"chunked", "POST /index.php/User/Login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "501"},
      {"no request line", "nonsense\r\n\r\n", "400"},
      {"a length that isn't a number", "POST /x HTTP/1.1\r\nContent-Length: 1e3\r\n\r\n", "400"},
  };
  for (const Case& c : cases) {
    RawConnection connection = Connect();
    ASSERT_TRUE(connection.Send(c.sent)) << c.name;
    const std::string got = connection.Receive(milliseconds(2000));
    EXPECT_EQ(got.rfind(std::string("HTTP/1.1 ") + c.status, 0), 0u) << c.name << ": " << got.substr(0, 40);
    EXPECT_TRUE(connection.ClosedWithin(milliseconds(0))) << c.name;
  }
}

// One connection carries request after request, also when the next is sent before the first
// is answered, and a client that asks may send its body once told to go on.
TEST_F(Connections, KeptAliveConnectionsCarryPipelinedAndContinuedRequests) {
  RawConnection connection = Connect();
  ASSERT_TRUE(connection.Send(bundle + bundle));
  std::string got = connection.Receive(milliseconds(1000));
  std::size_t answers = 0;
  for (std::size_t at = got.find("HTTP/1.1 200 OK"); at != std::string::npos; at = got.find("HTTP/1.1 200 OK", at + 1))
    ++answers;
  EXPECT_EQ(answers, 2u);

  RawConnection asking = Connect();
  const std::string body = SignedForm(R"({"device":"Desk Top"})", server->Settings().signingHash);
  ASSERT_TRUE(asking.Send("POST /index.php/User/Register HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n\r\n"));
  EXPECT_EQ(asking.Receive(milliseconds(200)), "HTTP/1.1 100 Continue\r\n\r\n");
  ASSERT_TRUE(asking.Send(body));
  got = asking.Receive(milliseconds(1000));
  EXPECT_EQ(got.rfind("HTTP/1.1 200 OK", 0), 0u) << got.substr(0, 40);
  EXPECT_NE(got.find("\"install_secret\""), std::string::npos);
}

// A server of the test's own limits, listening.
std::unique_ptr<GameServer> Listening(const std::filesystem::path& dir, const std::function<void(LocalServerSettings&)>& adjust) {
  LocalServerSettings settings = TestSettings(dir);
  adjust(settings);
  auto server = std::make_unique<GameServer>(settings);
  std::string error;
  EXPECT_TRUE(server->Open(error)) << error;
  EXPECT_TRUE(server->Start(0, error)) << error;
  return server;
}

std::string Post(std::string_view path, std::size_t length, std::string_view body = {}) {
  return "POST " + std::string(path) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(length) +
         "\r\n\r\n" + std::string(body);
}

// At the cap a new connection is let in in place of the one that has waited longest for a
// request; one with a request under way goes only when none waits.
TEST(ConnectionsAtTheCap, TheLongestWaitingConnectionMakesRoomForANewOne) {
  vexmoor_testing::TempDir dir;
  auto server = Listening(dir.Path(), [](LocalServerSettings& s) { s.maxConnections = 4; });
  const std::string probe = "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  // A request under way: its head read (the server says to go on), its body still to come.
  const auto startARequest = [](RawConnection& connection) {
    return connection.Send("POST /index.php/User/Login HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 10\r\n\r\n") &&
           connection.Receive(milliseconds(2000), "\r\n\r\n") == "HTTP/1.1 100 Continue\r\n\r\n";
  };
  std::vector<RawConnection> held;
  for (int i = 0; i < 4; ++i) {
    held.emplace_back("127.0.0.1", server->Port());
    ASSERT_TRUE(held.back().Open()) << i;
  }
  // The first waits longest; the second has half a request under way.
  ASSERT_TRUE(startARequest(held[1]));
  // Each new one is answered and then waits, kept alive, as the game's client does.
  std::vector<RawConnection> fresh;
  for (int i = 0; i < 3; ++i) {
    fresh.emplace_back("127.0.0.1", server->Port());
    ASSERT_TRUE(fresh.back().Open());
    ASSERT_TRUE(fresh.back().Send(probe));
    EXPECT_EQ(fresh.back().Receive(milliseconds(2000), "\r\n\r\n").rfind("HTTP/1.1 404", 0), 0u) << i;
  }
  for (int i : {0, 2, 3}) EXPECT_TRUE(held[i].ClosedWithin(milliseconds(500))) << i;
  EXPECT_FALSE(held[1].ClosedWithin(milliseconds(0))) << "its request was under way while others waited";
  // Once every connection has a request under way, the one whose request began first goes.
  for (auto& connection : fresh) ASSERT_TRUE(startARequest(connection));
  RawConnection last("127.0.0.1", server->Port());
  ASSERT_TRUE(last.Open());
  ASSERT_TRUE(last.Send(probe));
  EXPECT_EQ(last.Receive(milliseconds(2000), "\r\n\r\n").rfind("HTTP/1.1 404", 0), 0u);
  EXPECT_TRUE(held[1].ClosedWithin(milliseconds(500)));
  for (auto& connection : fresh) EXPECT_FALSE(connection.ClosedWithin(milliseconds(0)));
}

// Long bodies draw on one budget for the server: past it a new one is refused at its head, a
// short one is read all the same, and what a finished or dropped body held is free again.
TEST(ConnectionsWithLongBodies, BodiesPastTheBudgetAreRefusedAndTheBudgetComesBack) {
  vexmoor_testing::TempDir dir;
  auto server = Listening(dir.Path(), [](LocalServerSettings& s) {
    s.maxBodyBytes = 64 << 10;
    s.smallBodyBytes = 1 << 10;
    s.bodiesInFlightBytes = 64 << 10;
  });
  const std::size_t kLong = 40 << 10;
  RawConnection first("127.0.0.1", server->Port());
  ASSERT_TRUE(first.Open());
  // Told to go on once its head has been read and its body counted.
  ASSERT_TRUE(first.Send("POST /nothing HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: " + std::to_string(kLong) +
                         "\r\n\r\n"));
  ASSERT_EQ(first.Receive(milliseconds(2000), "\r\n\r\n"), "HTTP/1.1 100 Continue\r\n\r\n");
  ASSERT_TRUE(first.Send(std::string(100, 'a')));
  RawConnection second("127.0.0.1", server->Port());
  ASSERT_TRUE(second.Open());
  ASSERT_TRUE(second.Send(Post("/nothing", kLong)));
  EXPECT_EQ(second.Receive(milliseconds(2000)).rfind("HTTP/1.1 503", 0), 0u);
  // The game's calls are short: never refused for the long ones.
  const Json echo = PostCall(server->Port(), "echo", SignedForm(R"({"voice":"here"})", server->Settings().signingHash));
  EXPECT_EQ(echo.value("message", ""), "here");
  // The first's body arrives whole: its bytes are free again.
  ASSERT_TRUE(first.Send(std::string(kLong - 100, 'a')));
  EXPECT_EQ(first.Receive(milliseconds(2000), "\r\n\r\n").rfind("HTTP/1.1 404", 0), 0u);
  {
    // A client that goes away in the middle of its body.
    RawConnection dropped("127.0.0.1", server->Port());
    ASSERT_TRUE(dropped.Open());
    ASSERT_TRUE(dropped.Send(Post("/nothing", kLong, "a")));
    EXPECT_EQ(dropped.Receive(milliseconds(100)), "");
  }
  const auto whole = [&] {
    RawConnection next("127.0.0.1", server->Port());
    return next.Open() && next.Send(Post("/nothing", kLong, std::string(kLong, 'b'))) &&
           next.Receive(milliseconds(2000), "\r\n\r\n").rfind("HTTP/1.1 404", 0) == 0;
  };
  // Its close reaches the server a moment after it was made.
  bool through = false;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       !through && std::chrono::steady_clock::now() < until;)
    through = whole();
  EXPECT_TRUE(through);
  EXPECT_TRUE(whole()) << "and again: each answered body gives its bytes back";
}

// Two workers, and more clients than that that ask for a long reply and don't read it: they keep
// no worker, so another call is answered at once, and each reply still arrives whole once read.
TEST(ConnectionsThatDontRead, AReplyNobodyReadsKeepsNoWorker) {
  vexmoor_testing::TempDir dir;
  auto server = Listening(dir.Path(), [](LocalServerSettings& s) {
    s.workerThreads = 2;
    s.writeTimeoutMs = 5000;
  });
  const std::string hash = server->Settings().signingHash;
  const auto call = [&](const std::string& command, const Json& params) {
    return PostCall(server->Port(), command, SignedForm(params.dump(), hash));
  };
  const std::string session = call("User/Register", {{"device", "Desk Top"}}).value("session", "");
  // Control characters are written six bytes each: a reply of some 3.6 MB.
  const std::string body(600 << 10, '\x01');
  ASSERT_EQ(call("Save/SaveData", {{"session", session}, {"data_name", "s"}, {"data_time", "1"}, {"body", body}})
                .value("result", 0), 1);
  const std::string load = SignedForm(Json{{"session", session}, {"data_name", "s"}}.dump(), hash);
  std::vector<RawConnection> unread;
  for (int i = 0; i < 4; ++i) {
    unread.emplace_back("127.0.0.1", server->Port());
    ASSERT_TRUE(unread.back().Open(4096));
    ASSERT_TRUE(unread.back().Send("POST /index.php/Save/LoadData HTTP/1.1\r\nContent-Length: " + std::to_string(load.size()) +
                                   "\r\n\r\n" + load));
  }
  // Long enough for every load to be answered as far as its client takes it.
  EXPECT_EQ(unread.back().Receive(milliseconds(300)).rfind("HTTP/1.1 200 OK", 0), 0u);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(call("echo", {{"voice", "here"}}).value("message", ""), "here");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500)) << "held up behind unread replies";
  const std::string whole = unread.front().Receive(milliseconds(3000), "\"}");
  const std::size_t at = whole.find("\r\n\r\n");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(Json::parse(whole.substr(at + 4), nullptr, false).value("body", ""), body);
}

// Two workers for three connections: the third shares the first's worker, and when the first's
// request keeps that worker, the third's is answered meanwhile by the other.
TEST(ConnectionsOnFewWorkers, ARequestHeldUpBehindAnothersIsAnsweredByAFreeWorker) {
  vexmoor_testing::TempDir dir;
  LocalServerSettings settings = TestSettings(dir.Path());
  settings.workerThreads = 2;
  GameServer server(settings);
  std::string error;
  ASSERT_TRUE(server.Open(error)) << error;
  ASSERT_TRUE(server.Start(0, error)) << error;
  server.AddFault({Fault::eKind::Delay, "User/Register", 1, 1500});
  std::vector<RawConnection> connections;
  for (int i = 0; i < 3; ++i) {
    connections.emplace_back("127.0.0.1", server.Port());
    ASSERT_TRUE(connections.back().Open());
  }
  RawConnection& slow = connections[0];
  RawConnection& behind = connections[2];
  const std::string body = SignedForm(R"({"device":"Desk Top"})", settings.signingHash);
  const std::string head = "HTTP/1.1\r\nConnection: close\r\n";
  ASSERT_TRUE(slow.Send("POST /index.php/User/Register " + head + "Content-Length: " + std::to_string(body.size()) +
                        "\r\n\r\n" + body));
  ASSERT_TRUE(behind.Send("GET /" + settings.storagePath + server.BundleName() + " " + head + "\r\n"));
  const std::string got = behind.Receive(milliseconds(1000));
  EXPECT_EQ(got.rfind("HTTP/1.1 200 OK", 0), 0u) << got.substr(0, 40);
  EXPECT_EQ(slow.Receive(milliseconds(0)), "") << "the slow request was still being answered";
  const std::string late = slow.Receive(milliseconds(3000));
  EXPECT_EQ(late.rfind("HTTP/1.1 200 OK", 0), 0u) << late.substr(0, 40);
  EXPECT_NE(late.find("\"install_secret\""), std::string::npos);
}

}  // namespace
}  // namespace zentaro::localserver::testing
