// The local game server under 8 concurrent clients on loopback: signed, session-checked calls
// against a bare cpp-httplib server that echoes the posted text unsigned, in the same run.
// The server's own cost per call is the process's CPU time over a round less the CPU time of
// the client threads (clients and servers share the process), so the ratio compares what
// each server spends, not the loopback round trips both wait on.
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
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

// kClients threads, each posting `body` kCallsPerClient times over one kept-alive connection.
Round RunClients(int port, const std::string& path, const std::string& body) {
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
      const std::string request = Poster::Request(path, body);
      latencies[c].reserve(kCallsPerClient);
      for (int i = 0; i < kCallsPerClient; ++i) {
        const auto sent = Clock::now();
        const bool ok = client.Post(request);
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

void BM_SignedCallsAgainstUnsignedEcho(benchmark::State& state) {
  std::filesystem::path dir;
  std::string error;
  auto settings = ServerSettingsInNewFolder(state, dir, error);
  if (!settings) return;
  GameServer server(*settings);
  if (!server.Open(error) || !server.Start(0, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const auto sign = [&](const std::string& data) {
    return "data=" + engine::http::UrlEncode(data) + "&data2=" + engine::crypto::Md5Hex(data + settings->signingHash);
  };
  // A player with a save; every measured call checks the signature and the session and reads it.
  const Json registered = Json::parse(server.HandleCall("User/Register", sign(R"({"device":"Bench"})")));
  const std::string session = registered.value("session", "");
  server.HandleCall("Save/SaveData", sign(Json{{"session", session}, {"data_time", "1"}, {"data_name", "save"},
                                               {"body", std::string(512, 'b')}}
                                              .dump()));
  const std::string call = sign(Json{{"session", session}, {"data_name", "save"}, {"version", 1.0},
                                     {"protocol_version", 2}, {"os", "ANDROID"}, {"time_zone_diff", 0}}
                                    .dump());

  // The baseline: the same HTTP server library, answering the posted text as it came.
  httplib::Server echo;
  echo.set_tcp_nodelay(true);
  // One connection per client for the whole round, as the game server keeps it: the library
  // would close it after five requests.
  echo.set_keep_alive_max_count(kCallsPerClient);
  echo.new_task_queue = [threads = settings->workerThreads] { return new httplib::ThreadPool(threads); };
  echo.Post(".*", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content("{\"result\":1,\"errorCode\":99,\"body\":\"" + request.body.substr(0, 8) + "\"}", "application/json");
  });
  const int echoPort = echo.bind_to_any_port("127.0.0.1");
  std::thread echoThread([&] { echo.listen_after_bind(); });
  while (!echo.is_running()) std::this_thread::yield();

  // Every round is kept: the figures are over all iterations, the latency the worst round's.
  Round signedTotal, echoTotal;
  for (auto _ : state) {
    const Round echoRound = RunClients(echoPort, "/echo", call);
    const Round signedRound = RunClients(server.Port(), "/" + settings->entryPoint + ".php/Save/LoadData", call);
    for (auto [total, round] : {std::pair{&echoTotal, &echoRound}, std::pair{&signedTotal, &signedRound}}) {
      total->seconds += round->seconds;
      total->serverCpuSeconds += round->serverCpuSeconds;
      total->failures += round->failures;
      total->p99Ms = std::max(total->p99Ms, round->p99Ms);
    }
    state.SetIterationTime(signedRound.seconds);
  }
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

  echo.stop();
  echoThread.join();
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
    const auto sign = [&](const std::string& data) {
      return "data=" + engine::http::UrlEncode(data) + "&data2=" + engine::crypto::Md5Hex(data + settings->signingHash);
    };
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
BENCHMARK(BM_OpenPlayedDatabaseWithItsCheckAgainstWithout)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
