/*
 * Exercises the server over real HTTP, first as an object inside the test and then as a separate
 * process. The in-process test registers a player, downloads the bundle, and tries paths and a
 * body that must be refused. The process test relies on the launched program for its port, then
 * checks that SIGTERM leads to an orderly exit. Both use a temporary directory and let the system
 * choose a port or read the one reported.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>

#include "tests/localserver/LocalServerTestKit.h"

namespace zentaro::localserver::testing {
namespace {

TEST(LocalServerHttp, CallsAndDownloadsOverLoopback) {
  vexmoor_testing::TempDir dir;
  GameServer server(TestSettings(dir.Path()));
  std::string error;
  ASSERT_TRUE(server.Open(error)) << error;
  ASSERT_TRUE(server.Start(0, error)) << error;
  ASSERT_GT(server.Port(), 0);

  httplib::Client client("127.0.0.1", server.Port());
  client.set_read_timeout(5, 0);
  const std::string data = R"({"device":"Desk Top"})";
  auto posted = client.Post("/index.php/User/Register", SignedForm(data, server.Settings().signingHash),
                            "application/x-www-form-urlencoded");
  ASSERT_TRUE(posted);
  const Json reply = Json::parse(posted->body);
  EXPECT_EQ(reply["result"], 1);

  auto bundle = client.Get("/" + server.Settings().storagePath + server.BundleName());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->status, 200);
  // Hashing the downloaded bytes shows that the body arrived whole and matches the sum the server
  // itself reports for the bundle.
  EXPECT_EQ(engine::crypto::Md5Hex(bundle->body), server.BundleMd5());

  EXPECT_EQ(client.Get("/" + server.Settings().storagePath + "../localserver.json")->status, 404);
  EXPECT_EQ(client.Post("/other.php/User/Register", "", "application/x-www-form-urlencoded")->status, 404);

  // A body over the limit is refused before it is read, and the server goes on.
  const std::string huge(server.Settings().maxBodyBytes + 1, 'x');
  // The server may close the connection while the client is still sending, in which case the
  // client sees no response at all; both outcomes count as a refusal.
  auto refused = client.Post("/index.php/User/Register", huge, "application/x-www-form-urlencoded");
  EXPECT_TRUE(!refused || refused->status == 413);
  // A fresh client keeps the state of the refused connection out of this check.
  httplib::Client again("127.0.0.1", server.Port());
  auto after = again.Post("/index.php/User/Register", SignedForm(data, server.Settings().signingHash),
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(after);
  EXPECT_EQ(Json::parse(after->body)["result"], 1);
  server.Stop();
}

TEST(LocalServerProcess, PrintsItsPortServesAndStopsOnSigterm) {
  vexmoor_testing::TempDir dir;
  const auto [pid, port] = LaunchServer(dir.Path());
  ASSERT_GT(pid, 0);
  ASSERT_GT(port, 0) << "it prints its port";

  // Neither opened nor started: it only supplies the signing hash and database file name that go
  // with the same directory.
  GameServer reader(TestSettings(dir.Path()));
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(5, 0);
  auto posted = client.Post("/index.php/User/Register", SignedForm("{}", reader.Settings().signingHash),
                            "application/x-www-form-urlencoded");
  ASSERT_TRUE(posted);
  EXPECT_EQ(Json::parse(posted->body)["result"], 1);

  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A process killed by the signal itself would fail this check, so the program has to handle
  // SIGTERM and return 0.
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / reader.Settings().databaseFile));
}

}  // namespace
}  // namespace zentaro::localserver::testing
