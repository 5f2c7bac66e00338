#pragma once
// A local game server over a fresh data folder, and signed calls to it, straight or over HTTP.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "kernel/compression/ZipWrapper.h"
#include "localserver/GameServer.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/HttpClient.h"
#include "platform/store/Store.h"
#include "tests/support/TempDir.h"

namespace zentaro::localserver::testing {

inline LocalServerSettings TestSettings(const std::filesystem::path& dataDir) {
  std::string error;
  auto settings = LocalServerSettings::Load(DefaultSettingsDir(), dataDir, error);
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : LocalServerSettings{};
}

// The form body the game posts for a request text.
inline std::string SignedForm(const std::string& data, const std::string& hash) {
  return "data=" + engine::http::UrlEncode(data) + "&data2=" + engine::crypto::Md5Hex(data + hash);
}

#ifdef VEXMOOR_SERVER_BINARY
// Starts `vexmoor-server --port 0` on the folder and reads the port it prints: its pid and
// port (0 when it didn't print one).
inline std::pair<pid_t, int> LaunchServer(const std::filesystem::path& dataDir) {
  int out[2];
  if (pipe(out) != 0) return {-1, 0};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execl(VEXMOOR_SERVER_BINARY, VEXMOOR_SERVER_BINARY, "--port", "0", "--data-dir", dataDir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* stream = fdopen(out[0], "r");
  char line[128] = {};
  int port = 0;
  if (!std::fgets(line, sizeof line, stream) || std::sscanf(line, "listening on 127.0.0.1:%d", &port) != 1) port = 0;
  std::fclose(stream);
  return {pid, port};
}
#endif

// A plain TCP connection to the server from a loopback address of the test's choosing (any
// 127.x.y.z is this host), to play a client that sends by halves or not at all.
class RawConnection {
 public:
  RawConnection(std::string from, int port) : from_(std::move(from)), port_(port) {}
  RawConnection(RawConnection&& other) noexcept
      : from_(std::move(other.from_)), port_(other.port_), fd_(other.fd_), closed_(other.closed_) {
    other.fd_ = -1;
  }
  RawConnection(const RawConnection&) = delete;
  ~RawConnection() {
    if (fd_ >= 0) close(fd_);
  }

  // `receiveBuffer`: a small one makes a client that reads slowly (0: the system's).
  bool Open(int receiveBuffer = 0) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port_));
    return fd_ >= 0 && inet_pton(AF_INET, from_.c_str(), &source.sin_addr) == 1 &&
           inet_pton(AF_INET, "127.0.0.1", &target.sin_addr) == 1 &&
           bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0 &&
           connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0;
  }
  bool Send(std::string_view bytes) {
    return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // What the server wrote until it closed the connection or `bound` passed, or (when given)
  // until what came ends a text of `until`.
  std::string Receive(std::chrono::milliseconds bound, std::string_view until = {}) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (until.empty() || got.find(until) == std::string::npos) {
      // Looked at once even when the time is up: a bound of 0 asks what has come already.
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd entry{fd_, POLLIN, 0};
      if (poll(&entry, 1, static_cast<int>(std::max<int64_t>(left, 0))) <= 0) return got;
      char chunk[4096];
      const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
      if (n <= 0) {
        closed_ = true;
        return got;
      }
      got.append(chunk, static_cast<std::size_t>(n));
    }
    return got;
  }
  bool ClosedWithin(std::chrono::milliseconds bound) {
    Receive(bound);
    return closed_;
  }

 private:
  std::string from_;
  int port_ = 0;
  int fd_ = -1;
  bool closed_ = false;
};

// One signed call posted over HTTP on a connection of its own: the reply's JSON, or null
// when no HTTP 200 with a JSON body came back.
inline Json PostCall(int port, const std::string& command, const std::string& form) {
  RawConnection connection("127.0.0.1", port);
  if (!connection.Open()) return Json();
  const std::string head = "POST /index.php/" + command + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" +
                           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                           std::to_string(form.size()) + "\r\n\r\n";
  if (!connection.Send(head + form)) return Json();
  const std::string got = connection.Receive(std::chrono::seconds(10));
  const std::size_t body = got.find("\r\n\r\n");
  if (got.rfind("HTTP/1.1 200", 0) != 0 || body == std::string::npos) return Json();
  return Json::parse(got.substr(body + 4), nullptr, false);
}

// What the server holds of a player's resource, set as if the player had earned it there.
inline void SetHeldResource(GameServer& server, const std::string& userId, const std::string& resource, int64_t amount) {
  server.Db().Transaction([&] {
    return server.Db()
        .Prepare("UPDATE resources SET amount = ?3 WHERE user_id = ?1 AND resource = ?2")
        .Bind(1, userId)
        .Bind(2, resource)
        .Bind(3, amount)
        .Run();
  });
}

class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override { OpenServer(); }

  void OpenServer() {
    server = std::make_unique<GameServer>(TestSettings(dir.Path()));
    server->SetClock([this] { return now; });
    std::string error;
    ASSERT_TRUE(server->Open(error)) << error;
  }
  // From then on the fixture's calls go over HTTP, as a client's do.
  void Listen() {
    std::string error;
    ASSERT_TRUE(server->Start(0, error)) << error;
  }

  Json Call(const std::string& command, const Json& params) {
    const std::string form = SignedForm(params.dump(), server->Settings().signingHash);
    if (server->Port() != 0) return PostCall(server->Port(), command, form);
    return Json::parse(server->HandleCall(command, form));
  }

  Json SessionCall(const std::string& command, Json params) {
    params["session"] = session;
    return Call(command, params);
  }

  // The store's receipt of a purchase of `product` by this fixture's player.
  engine::store::Receipt StoreReceipt(const std::string& product, const std::string& id) {
    engine::store::Receipt receipt{product, userId, id, now, ""};
    receipt.signature = engine::store::DesktopReceiptSignature(server->Settings().receiptKey, receipt);
    return receipt;
  }
  // "InApps/Purchase" with its receipt, as the game sends it (a receipt of its own unless named).
  Json Purchase(Json params, std::string receiptId = {}) {
    if (receiptId.empty()) receiptId = "receipt-" + std::to_string(++receipts);
    const engine::store::Receipt receipt = StoreReceipt(params.value("in_app", ""), receiptId);
    params["receipt_id"] = receipt.id;
    params["receipt_time"] = std::to_string(receipt.time);
    params["receipt_signature"] = receipt.signature;
    return SessionCall("InApps/Purchase", std::move(params));
  }

  // The game's save document sent as the game sends it ("Save/SaveData" under "save", compressed).
  Json SaveGame(const Json& document) {
    return SessionCall("Save/SaveData", {{"data_name", "save"},
                                         {"data_time", std::to_string(now)},
                                         {"body", compression::ZipWrapper::CompressString(document.dump())}});
  }
  // A save whose improvements hold one tier of a zone with the improvements' levels bought.
  static Json SavedTier(const std::string& zoneId, const std::string& tierId, const Json& levels) {
    Json bought = Json::array();
    for (const auto& [id, level] : levels.items()) bought.push_back({{"id", id}, {"level", level}});
    return {{"improvements", {{"tiers", Json::array({{{"improvements", bought}, {"prizesGiven", 0},
                                                       {"tierId", tierId}, {"zoneId", zoneId}}})}}}};
  }

  // Registers a user and keeps its id, secret and session.
  Json Register() {
    Json reply = Call("User/Register", {{"device", "Desk Top"}, {"lang", "EN"}, {"country", "ND"}});
    userId = reply.value("player", Json::object()).value("id_user", "");
    secret = reply.value("install_secret", "");
    session = reply.value("session", "");
    return reply;
  }

  Json Login() {
    Json reply = Call("User/Login", {{"id_user", userId}, {"install_secret", secret}});
    if (reply.value("result", 0) == 1) session = reply.value("session", "");
    return reply;
  }

  int64_t Count(const char* table) {
    int64_t count = 0;
    const std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
    server->Db().Transaction([&] {
      // Test-only text: the table names are the fixture's own.
      auto query = server->Db().Prepare(sql.c_str());
      if (query.Next()) count = query.Int(0);
      return true;
    });
    return count;
  }

  vexmoor_testing::TempDir dir;
  std::unique_ptr<GameServer> server;
  int64_t now = 1'700'000'000;
  std::string userId, secret, session;
  int receipts = 0;
};

}  // namespace zentaro::localserver::testing
