// Many clients at once over loopback, and a server killed while it saves.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/localserver/LocalServerTestKit.h"

namespace zentaro::localserver::testing {
namespace {

// RegisterOver fills these by position, so their order must stay as it is.
struct Account {
  std::string userId, secret, session;
};

// The reply comes back parsed. A lost connection and a body that is not JSON both give an empty
// object and no exception, so value("result", 0) reads 0 and callers need just one test for
// success.
Json Post(httplib::Client& client, const std::string& command, const Json& params, const std::string& hash) {
  auto response = client.Post("/index.php/" + command, SignedForm(params.dump(), hash), "application/x-www-form-urlencoded");
  if (!response) return Json::object();
  Json reply = Json::parse(response->body, nullptr, false);
  return reply.is_discarded() ? Json::object() : reply;
}

// A failed call gives an Account of three empty strings, with no error raised at this point.
Account RegisterOver(httplib::Client& client, const std::string& hash) {
  const Json reply = Post(client, "User/Register", {{"device", "Load"}}, hash);
  return {reply.value("player", Json::object()).value("id_user", ""), reply.value("install_secret", ""),
          reply.value("session", "")};
}

// The calls go round in threes: i = 1 saves, i = 2 loads and compares, i = 3 echoes. A load is
// therefore compared with the save its own client made just before it.
TEST(LocalServerLoad, EightClientsAtOnceLoseNoSaveAndCorruptNoRecord) {
  vexmoor_testing::TempDir dir;
  GameServer server(TestSettings(dir.Path()));
  std::string error;
  ASSERT_TRUE(server.Open(error)) << error;
  ASSERT_TRUE(server.Start(0, error)) << error;
  const std::string hash = server.Settings().signingHash;

  constexpr int kClients = 8;
  constexpr int kCalls = 500;
  // Both vectors have their full size before a thread starts, and each thread writes only at its
  // index c. That is why no lock is needed and the account reference stays valid; growing them
  // inside the threads would break both.
  std::vector<Account> accounts(kClients);
  std::vector<int> failures(kClients, 0);
  std::vector<std::thread> threads;
  for (int c = 0; c < kClients; ++c) {
    // The loop changes c while earlier threads run, so it is captured by value. The rest is held
    // by reference and lives past the joins.
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server.Port());
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(10, 0);
      Account& account = accounts[c];
      account = RegisterOver(client, hash);
      std::string last;
      // Saves, each read back before the next, with a load of the other calls in between.
      for (int i = 1; i < kCalls; ++i) {
        Json reply;
        if (i % 3 == 1) {
          last = "client" + std::to_string(c) + "-save" + std::to_string(i);
          reply = Post(client, "Save/SaveData",
                       {{"session", account.session}, {"data_time", std::to_string(1000 + i)}, {"data_name", "save"},
                        {"body", last}},
                       hash);
        } else if (i % 3 == 2) {
          reply = Post(client, "Save/LoadData", {{"session", account.session}, {"data_name", "save"}}, hash);
          // A load that fails outright counts twice, here and at the result check, so failures
          // tallies wrong checks and not calls.
          if (reply.value("body", "") != last) ++failures[c];
        } else {
          reply = Post(client, "echo", {{"voice", std::to_string(i)}}, hash);
        }
        if (reply.value("result", 0) != 1) ++failures[c];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int c = 0; c < kClients; ++c) EXPECT_EQ(failures[c], 0) << "client " << c;

  // Every user's record holds its own last save and its time.
  httplib::Client client("127.0.0.1", server.Port());
  for (int c = 0; c < kClients; ++c) {
    const Json login = Post(client, "User/Login", {{"id_user", accounts[c].userId}, {"install_secret", accounts[c].secret}}, hash);
    ASSERT_EQ(login.value("result", 0), 1) << c;
    // The last i is 499, and saves fall where i % 3 is 1: (500 - 2) / 3 = 166, and 166 * 3 + 1 =
    // 499. The expected time is 1499, and client 0 must read back client0-save499.
    const int lastSave = ((kCalls - 2) / 3) * 3 + 1;
    EXPECT_EQ(login["player"]["data_save_time"], 1000 + lastSave) << c;
    const Json loaded = Post(client, "Save/LoadData", {{"session", login["session"]}, {"data_name", "save"}}, hash);
    EXPECT_EQ(loaded.value("body", ""), "client" + std::to_string(c) + "-save" + std::to_string(lastSave)) << c;
  }
  server.Stop();
}

TEST(LocalServerCrash, AServerKilledMidSaveRestartsWithItsLastCommittedState) {
  vexmoor_testing::TempDir dir;
  const std::string hash = TestSettings(dir.Path()).signingHash;
  auto [pid, port] = LaunchServer(dir.Path());
  ASSERT_GT(pid, 0);
  ASSERT_GT(port, 0);

  Account account;
  std::atomic<int> acknowledged{0};
  std::atomic<bool> finished{false};
  std::thread saver([&] {
    // The destructor sets the flag on every way out of the lambda, so the waiting loop below ends
    // even if the saves stop before fifty are acknowledged.
    struct Finish {
      std::atomic<bool>& flag;
      ~Finish() { flag = true; }
    } finish{finished};
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(5, 0);
    account = RegisterOver(client, hash);
    for (int t = 1; t < 100000; ++t) {
      const Json reply = Post(client, "Save/SaveData",
                              {{"session", account.session}, {"data_time", std::to_string(t)}, {"data_name", "save"},
                               {"body", "body-" + std::to_string(t) + std::string(2000, 'x')}},
                              hash);
      if (reply.value("result", 0) != 1) return;  // the server is gone
      // Stored only after a successful reply, so the count never runs ahead of what the server
      // confirmed.
      acknowledged = t;
    }
  });
  // Kill it while saves stream in.
  while (!finished && acknowledged < 50) std::this_thread::yield();
  ASSERT_FALSE(finished) << "the saves never got going";
  // SIGKILL cannot be caught, so the server runs no shutdown code. The waitpid makes sure it is
  // gone before a second server starts on the same directory.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  // The other thread writes account without a lock; only after this join may it be read here, and
  // only then is the count final.
  saver.join();
  const int lastAcknowledged = acknowledged;

  auto [again, newPort] = LaunchServer(dir.Path());
  ASSERT_GT(again, 0);
  ASSERT_GT(newPort, 0);
  httplib::Client client("127.0.0.1", newPort);
  client.set_read_timeout(5, 0);
  const Json login = Post(client, "User/Login", {{"id_user", account.userId}, {"install_secret", account.secret}}, hash);
  ASSERT_EQ(login.value("result", 0), 1);
  const int saved = login["player"]["data_save_time"];
  // The client waits for each reply before the next save, so the kill can catch one save that was
  // committed but not answered: with 50 acknowledged, 50 or 51 may be stored.
  EXPECT_GE(saved, lastAcknowledged) << "an acknowledged save is never lost";
  EXPECT_LE(saved, lastAcknowledged + 1) << "at most the save in flight was committed";
  const Json loaded = Post(client, "Save/LoadData", {{"session", login["session"]}, {"data_name", "save"}}, hash);
  EXPECT_EQ(loaded.value("body", ""), "body-" + std::to_string(saved) + std::string(2000, 'x'))
      << "the record's time and body come from one save";
  kill(again, SIGTERM);
  waitpid(again, nullptr, 0);
}

}  // namespace
}  // namespace zentaro::localserver::testing
