// The local game server under 8 concurrent clients on loopback: signed, session-checked calls
// against a bare cpp-httplib server that echoes the posted text unsigned, in the same run.
// The server's own cost per call is the process's CPU time over a round less the CPU time of
// the client threads (clients and servers share the process), so the ratio compares what
// each server spends, not the loopback round trips both wait on.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "localserver/GameServer.h"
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
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      latencies[c].reserve(kCallsPerClient);
      for (int i = 0; i < kCallsPerClient; ++i) {
        const auto sent = Clock::now();
        auto response = client.Post(path, body, "application/x-www-form-urlencoded");
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!response || response->status != 200 || response->body.find("\"result\":1") == std::string::npos)
          ++failures[c];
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

void BM_SignedCallsAgainstUnsignedEcho(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vexmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  std::string error;
  auto settings = zentaro::localserver::LocalServerSettings::Load(zentaro::localserver::DefaultSettingsDir(), dir, error);
  if (!settings) {
    state.SkipWithError(error.c_str());
    return;
  }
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

}  // namespace

BENCHMARK(BM_SignedCallsAgainstUnsignedEcho)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
