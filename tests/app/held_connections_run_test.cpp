// A client that holds the game server's connections open, from the game's own address and at
// the server's cap, keeps neither the game's login nor its exit save waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/ExitSave.h"
#include "localserver/GameServer.h"
#include "platform/http/HttpClient.h"
#include "platform/log/Log.h"
#include "tests/app/RunningGame.h"
#include "tests/localserver/LocalServerTestKit.h"

namespace {

using vexmoor_testing::RunningGame;
using zentaro::localserver::GameServer;
using zentaro::localserver::testing::RawConnection;
using Clock = std::chrono::steady_clock;

constexpr int kHeld = 64;

// As many connections as the server takes, a quarter each silent, half a head, half a body and
// kept alive after an answer.
std::vector<RawConnection> HoldEveryConnection(const GameServer& server) {
  const std::string kept = "GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  const std::string sent[] = {"", "POST /index.php/User/Login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le",
                              "POST /index.php/Save/SaveData HTTP/1.1\r\nContent-Length: 100\r\n\r\ndata=", kept};
  std::vector<RawConnection> held;
  for (int i = 0; i < kHeld; ++i) {
    held.emplace_back("127.0.0.1", server.Port());
    EXPECT_TRUE(held.back().Open()) << i;
    const std::string& bytes = sent[i % 4];
    if (!bytes.empty()) {
      EXPECT_TRUE(held.back().Send(bytes)) << i;
    }
    if (&bytes == &sent[3]) {
      EXPECT_EQ(held.back().Receive(std::chrono::seconds(2), "\r\n\r\n").rfind("HTTP/1.1 404", 0), 0u) << i;
    }
  }
  return held;
}

int Closed(std::vector<RawConnection>& held) {
  int closed = 0;
  for (auto& connection : held) closed += connection.ClosedWithin(std::chrono::milliseconds(0)) ? 1 : 0;
  return closed;
}

// The time from the first line holding `start` to the first holding `end`, the frames stepped
// meanwhile; false when either never came within the run's bound.
bool Between(RunningGame& run, engine::LogCapture& log, const std::string& start, const std::string& end,
             Clock::duration& took) {
  if (!run.StepUntil([&] { return log.Contains(start); })) return false;
  const auto from = Clock::now();
  if (!run.StepUntil([&] { return log.Contains(end); })) return false;
  took = Clock::now() - from;
  return true;
}

TEST(HeldConnectionsRun, SixtyFourHeldConnectionsKeepNeitherTheLoginNorTheExitSaveWaiting) {
  vexmoor_testing::TempDir serverData;
  auto settings = zentaro::localserver::testing::TestSettings(serverData.Path());
  settings.maxConnections = kHeld;
  GameServer server(settings);
  std::string error;
  ASSERT_TRUE(server.Open(error)) << error;
  ASSERT_TRUE(server.Start(0, error)) << error;

  std::vector<RawConnection> held = HoldEveryConnection(server);
  engine::LogCapture log;
  RunningGame run(server.BaseUrl(), nullptr);
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  Clock::duration login{};
  ASSERT_TRUE(Between(run, log, "/index.php/User/Register", "#networking# Logged in", login));
  EXPECT_LT(login, std::chrono::seconds(2));
  EXPECT_GE(Closed(held), 1) << "the game's connections took the place of held ones";
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  EXPECT_EQ(log.Count("no reply"), 0u) << "every call of the start went through on its first try";

  // Held again, all of them, as the run ends.
  held = HoldEveryConnection(server);
  log.Clear();
  auto* kernel = run.engine.Scenes().GetScene("Kernel");
  ASSERT_NE(kernel, nullptr);
  auto* http = run.contexts.ContextOf(*kernel).Container().TryResolve<engine::http::IHttpClient>();
  const auto from = Clock::now();
  ::vexmoor::app::SaveAtExit(run.engine, *run.Game(), http);
  EXPECT_LT(Clock::now() - from, std::chrono::seconds(2));
  EXPECT_TRUE(log.Contains("#Save# Saved save data to remote server.")) << "the exit save's server copy";
  EXPECT_EQ(log.Count("no reply"), 0u) << "every call went through on its first try";
  EXPECT_GE(Closed(held), 1);
}

}  // namespace
