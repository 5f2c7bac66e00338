// The local game server under 8 concurrent clients on loopback: signed, session-checked calls
// against a bare cpp-httplib server that echoes the posted text unsigned, in the same run.
// The server's own cost per call is the process's CPU time over a round less the CPU time of
// the client threads (clients and servers share the process), so the ratio compares what
// each server spends, not the loopback round trips both wait on. The played case is the server
// of the session player's late folder taking writes too: its database copied, 8 players each
// reading, saving the late player's server copy and spending gems in turn.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/PlayedFolders.h"
#include "localserver/GameServer.h"
#include "localserver/LocalServerSettings.h"
#include "platform/crypto/Crypto.h"
#include "platform/http/HttpClient.h"

namespace {

using zentaro::localserver::GameServer;
using zentaro::localserver::Json;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 8;
constexpr int kCallsPerClient = 1000;

struct Round {
  double seconds = 0;
  double p99Ms = 0;
  int failures = 0;
  double serverCpuSeconds = 0;  // the process's CPU time less the clients'
};

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// One kept-alive connection that posts a request text made once and reads the answer by its
// length: a client that costs little next to the servers it measures, where the HTTP library's
// client builds and parses every request's headers and polls before each read.
class Poster {
 public:
  explicit Poster(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int on = 1;
    if (fd_ >= 0 && (::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ||
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~Poster() {
    if (fd_ >= 0) ::close(fd_);
  }
  Poster(const Poster&) = delete;
  Poster& operator=(const Poster&) = delete;

  static std::string Request(const std::string& path, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  // Whether the answer came whole, with status 200 and a body that says "result":1.
  bool Post(const std::string& request) {
    if (fd_ < 0 || ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
      return false;
    size_t headEnd = std::string::npos;
    size_t length = 0;
    while (true) {
      if (headEnd == std::string::npos && (headEnd = buffer_.find("\r\n\r\n")) != std::string::npos) {
        constexpr std::string_view kLength = "\r\ncontent-length:";
        const size_t field = Find(buffer_, kLength, headEnd);
        if (field == std::string::npos) return false;
        length = std::strtoul(buffer_.c_str() + field + kLength.size(), nullptr, 10);
      }
      if (headEnd != std::string::npos && buffer_.size() >= headEnd + 4 + length) break;
      char chunk[16 << 10];
      const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
      if (got <= 0) return false;
      buffer_.append(chunk, static_cast<size_t>(got));
    }
    const bool ok = buffer_.rfind("HTTP/1.1 200 ", 0) == 0 &&
                    std::string_view(buffer_).substr(headEnd + 4, length).find("\"result\":1") != std::string_view::npos;
    buffer_.erase(0, headEnd + 4 + length);
    return ok;
  }

 private:
  // Where `name` (lower case) starts in the head, whatever the case of its letters.
  static size_t Find(const std::string& text, std::string_view name, size_t end) {
    for (size_t at = 0; at + name.size() <= end; ++at) {
      size_t i = 0;
      while (i < name.size() && std::tolower(static_cast<unsigned char>(text[at + i])) == name[i]) ++i;
      if (i == name.size()) return at;
    }
    return std::string::npos;
  }

  int fd_ = -1;
  std::string buffer_;
};

// kClients threads, each posting its requests in turn, kCallsPerClient calls in all over one
// kept-alive connection: client c posts requests[c % requests.size()].
Round RunClients(int port, const std::vector<std::vector<std::string>>& requests) {
  std::vector<std::vector<double>> latencies(kClients);
  std::vector<int> failures(kClients, 0);
  std::vector<double> clientCpu(kClients, 0.0);
  std::vector<std::thread> threads;
  const double cpuStart = ProcessCpuSeconds();
  const auto start = Clock::now();
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
      const double threadStart = ThreadCpuSeconds();
      Poster client(port);
      const std::vector<std::string>& mine = requests[static_cast<size_t>(c) % requests.size()];
      latencies[c].reserve(kCallsPerClient);
      for (int i = 0; i < kCallsPerClient; ++i) {
        const auto sent = Clock::now();
        const bool ok = client.Post(mine[static_cast<size_t>(i) % mine.size()]);
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!ok) ++failures[c];
      }
      clientCpu[c] = ThreadCpuSeconds() - threadStart;
    });
  }
  for (auto& thread : threads) thread.join();
  Round round;
  round.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  round.serverCpuSeconds = ProcessCpuSeconds() - cpuStart;
  for (double cpu : clientCpu) round.serverCpuSeconds -= cpu;
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  round.p99Ms = all[static_cast<size_t>(static_cast<double>(all.size() - 1) * 0.99)];
  for (int f : failures) round.failures += f;
  return round;
}

Round RunClients(int port, const std::string& path, const std::string& body) {
  return RunClients(port, {{Poster::Request(path, body)}});
}

// The server's settings over a new temporary folder, or a skipped benchmark saying why.
std::optional<zentaro::localserver::LocalServerSettings> ServerSettingsInNewFolder(benchmark::State& state,
                                                                                 std::filesystem::path& dir,
                                                                                 std::string& error) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vexmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return std::nullopt;
  }
  dir = pattern;
  auto settings = zentaro::localserver::LocalServerSettings::Load(zentaro::localserver::DefaultSettingsDir(), dir, error);
  if (!settings) state.SkipWithError(error.c_str());
  return settings;
}

// A benchmark's rounds, the signed server's beside the echo's: their totals and worst p99.
struct Rounds {
  Round signedTotal, echoTotal;
  void Add(const Round& echo, const Round& signedRound) {
    for (auto [total, round] : {std::pair{&echoTotal, &echo}, std::pair{&signedTotal, &signedRound}}) {
      total->seconds += round->seconds;
      total->serverCpuSeconds += round->serverCpuSeconds;
      total->failures += round->failures;
      total->p99Ms = std::max(total->p99Ms, round->p99Ms);
    }
  }
  void Report(benchmark::State& state) const {
    const double calls = static_cast<double>(kClients) * kCallsPerClient * static_cast<double>(state.iterations());
    state.counters["signed_calls_per_s"] = calls / signedTotal.seconds;
    state.counters["signed_p99_ms"] = signedTotal.p99Ms;
    state.counters["echo_calls_per_s"] = calls / echoTotal.seconds;
    state.counters["echo_p99_ms"] = echoTotal.p99Ms;
    state.counters["signed_server_us_per_call"] = signedTotal.serverCpuSeconds / calls * 1e6;
    state.counters["echo_server_us_per_call"] = echoTotal.serverCpuSeconds / calls * 1e6;
    state.counters["server_cost_ratio_vs_echo"] = signedTotal.serverCpuSeconds / echoTotal.serverCpuSeconds;
    state.counters["wall_ratio_vs_echo"] = signedTotal.seconds / echoTotal.seconds;
    state.counters["failures"] = signedTotal.failures + echoTotal.failures;
  }
};

// The server over `settings`, opened and listening; null, with the benchmark told why, when it
// is not.
std::unique_ptr<GameServer> StartServer(benchmark::State& state, const zentaro::localserver::LocalServerSettings& settings) {
  auto server = std::make_unique<GameServer>(settings);
  std::string error;
  if (server->Open(error) && server->Start(0, error)) return server;
  state.SkipWithError(error.c_str());
  return nullptr;
}

// A call's form body, signed as the game signs it.
std::function<std::string(const std::string&)> Signer(const zentaro::localserver::LocalServerSettings& settings) {
  return [hash = settings.signingHash](const std::string& data) {
    return "data=" + engine::http::UrlEncode(data) + "&data2=" + engine::crypto::Md5Hex(data + hash);
  };
}

// The bare server of the baseline: the same HTTP library, answering the posted text as it came.
struct EchoServer {
  explicit EchoServer(size_t threads) {
    server.set_tcp_nodelay(true);
    // One connection per client for the whole round, as the game server keeps it: the library
    // would close it after five requests.
    server.set_keep_alive_max_count(kCallsPerClient);
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.Post(".*", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content("{\"result\":1,\"errorCode\":99,\"body\":\"" + request.body.substr(0, 8) + "\"}",
                           "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~EchoServer() {
    server.stop();
    thread.join();
  }
  httplib::Server server;
  int port = 0;
  std::thread thread;
};

void BM_SignedCallsAgainstUnsignedEcho(benchmark::State& state) {
  std::filesystem::path dir;
  std::string error;
  auto settings = ServerSettingsInNewFolder(state, dir, error);
  if (!settings) return;
  std::unique_ptr<GameServer> started = StartServer(state, *settings);
  if (!started) return;
  GameServer& server = *started;
  const auto sign = Signer(*settings);
  // A player with a save; every measured call checks the signature and the session and reads it.
  const Json registered = Json::parse(server.HandleCall("User/Register", sign(R"({"device":"Bench"})")));
  const std::string session = registered.value("session", "");
  server.HandleCall("Save/SaveData", sign(Json{{"session", session}, {"data_time", "1"}, {"data_name", "save"},
                                               {"body", std::string(512, 'b')}}
                                              .dump()));
  const std::string call = sign(Json{{"session", session}, {"data_name", "save"}, {"version", 1.0},
                                     {"protocol_version", 2}, {"os", "ANDROID"}, {"time_zone_diff", 0}}
                                    .dump());

  EchoServer echo(settings->workerThreads);
  const int echoPort = echo.port;

  // Every round is kept: the figures are over all iterations, the latency the worst round's.
  Rounds rounds;
  for (auto _ : state) {
    const Round echoRound = RunClients(echoPort, "/echo", call);
    const Round signedRound = RunClients(server.Port(), "/" + settings->entryPoint + ".php/Save/LoadData", call);
    rounds.Add(echoRound, signedRound);
    state.SetIterationTime(signedRound.seconds);
  }
  rounds.Report(state);

  server.Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The late folder's server taking reads and writes from 8 players at once: each client its own
// player, whose calls go in turn Save/LoadData, Save/SaveData (the late player's server copy,
// a new time each round) and User/UsePremium (a gem), against the same texts echoed. Every
// round's p99 is a counter of its own: each of them is a figure.
void BM_PlayedWritesAgainstUnsignedEcho(benchmark::State& state) {
  const std::filesystem::path late = vexmoor_bench::PlayedFolder("late");
  if (late.empty()) {
    state.SkipWithError(vexmoor_bench::NoPlayedFolder("late").c_str());
    return;
  }
  std::filesystem::path dir;
  std::string error;
  std::string pattern = (std::filesystem::temp_directory_path() / "vexmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data()) || !vexmoor_bench::CopyFolder(late / "server", pattern)) {
    state.SkipWithError("the late folder's server can't be copied");
    return;
  }
  dir = pattern;
  auto settings = zentaro::localserver::LocalServerSettings::Load(zentaro::localserver::DefaultSettingsDir(), dir, error);
  if (!settings) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::unique_ptr<GameServer> started = StartServer(state, *settings);
  if (!started) return;
  GameServer& server = *started;
  const auto sign = Signer(*settings);
  // The played player's server copy, as the game sent it.
  std::string body;
  server.Db().Transaction([&] {
    auto copy = server.Db().Prepare("SELECT body FROM saves WHERE data_name = 'save' ORDER BY data_time DESC LIMIT 1");
    if (copy.Next()) body = copy.Text(0);
    return true;
  });
  if (body.empty()) {
    state.SkipWithError("the late folder's server holds no save");
    return;
  }
  std::vector<std::string> sessions;
  for (int c = 0; c < kClients; ++c) {
    const Json registered = Json::parse(server.HandleCall("User/Register", sign(R"({"device":"Bench"})")), nullptr, false);
    const std::string session = registered.is_object() ? registered.value("session", "") : "";
    if (session.empty()) {
      state.SkipWithError("a player could not register");
      return;
    }
    sessions.push_back(session);
    server.HandleCall("Save/SaveData", sign(Json{{"session", session}, {"data_time", "1"}, {"data_name", "save"}, {"body", body}}.dump()));
  }
  // Gems for every spend of the run.
  server.Db().Transaction([&] { return server.Db().Execute("UPDATE resources SET amount = 100000000 WHERE resource = 'gems'"); });
  const std::string prefix = "/" + settings->entryPoint + ".php/";
  auto requestsOfRound = [&](int round) {
    std::vector<std::vector<std::string>> requests;
    for (const std::string& session : sessions) {
      requests.push_back({
          Poster::Request(prefix + "Save/LoadData", sign(Json{{"session", session}, {"data_name", "save"}, {"version", 1.0},
                                                              {"protocol_version", 2}, {"os", "ANDROID"}, {"time_zone_diff", 0}}
                                                             .dump())),
          Poster::Request(prefix + "Save/SaveData", sign(Json{{"session", session}, {"data_time", std::to_string(2 + round)},
                                                              {"data_name", "save"}, {"body", body}}
                                                             .dump())),
          Poster::Request(prefix + "User/UsePremium", sign(Json{{"session", session}, {"amount", 1}}.dump())),
      });
    }
    return requests;
  };

  EchoServer echo(settings->workerThreads);
  Rounds rounds;
  double slowestCallsPerSecond = 0;
  int round = 0;
  for (auto _ : state) {
    const auto requests = requestsOfRound(round);
    const Round echoRound = RunClients(echo.port, requests);
    const Round signedRound = RunClients(server.Port(), requests);
    rounds.Add(echoRound, signedRound);
    const double perSecond = kClients * kCallsPerClient / signedRound.seconds;
    slowestCallsPerSecond = round == 0 ? perSecond : std::min(slowestCallsPerSecond, perSecond);
    state.counters["p99_ms_round" + std::to_string(++round)] = signedRound.p99Ms;
    state.SetIterationTime(signedRound.seconds);
  }
  rounds.Report(state);
  state.counters["slowest_round_calls_per_s"] = slowestCallsPerSecond;
  state.counters["save_bytes"] = static_cast<double>(body.size());
  server.Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// The embedded server's open of a played player's database (a registration, logins and a
// save written a hundred times), with the page check that finds a damaged file against the
// open without it, in the same run: what the check adds to the game's start.
void BM_OpenPlayedDatabaseWithItsCheckAgainstWithout(benchmark::State& state) {
  std::filesystem::path dir;
  std::string error;
  auto settings = ServerSettingsInNewFolder(state, dir, error);
  if (!settings) return;
  {
    GameServer played(*settings);
    if (!played.Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const auto sign = Signer(*settings);
    const Json registered = Json::parse(played.HandleCall("User/Register", sign(R"({"device":"Bench"})")));
    std::string session = registered.value("session", "");
    const Json login = {{"id_user", registered["player"].value("id_user", "")},
                        {"install_secret", registered.value("install_secret", "")}};
    for (int save = 1; save <= 100; ++save) {
      if (save % 10 == 0) session = Json::parse(played.HandleCall("User/Login", sign(login.dump()))).value("session", "");
      played.HandleCall("Save/SaveData", sign(Json{{"session", session}, {"data_time", std::to_string(save)},
                                                  {"data_name", "save"}, {"body", std::string(6000, 'a' + save % 26)}}
                                                 .dump()));
    }
  }
  double checked = 0, plain = 0;
  for (auto _ : state) {
    double iteration = 0;
    for (const bool check : {false, true}) {
      GameServer server(*settings);
      if (check) server.KeepDamagedDatabaseAside();
      const auto start = Clock::now();
      const bool opened = server.Open(error);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (!opened || !server.DatabaseKeptAside().empty()) {
        state.SkipWithError(opened ? "the played database was taken for a damaged one" : error.c_str());
        return;
      }
      (check ? checked : plain) += seconds;
      iteration += seconds;
    }
    state.SetIterationTime(iteration);
  }
  const double opens = static_cast<double>(state.iterations());
  state.counters["open_checked_ms"] = checked / opens * 1e3;
  state.counters["open_ms"] = plain / opens * 1e3;
  state.counters["checked_ratio_vs_open"] = checked / plain;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_SignedCallsAgainstUnsignedEcho)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayedWritesAgainstUnsignedEcho)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPlayedDatabaseWithItsCheckAgainstWithout)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
