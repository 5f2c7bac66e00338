// The local game server under 8 concurrent clients on loopback: signed, session-checked calls
// against a bare cpp-httplib server that echoes the posted text unsigned, in the same run.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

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
};

// kClients threads, each posting `body` kCallsPerClient times over one kept-alive connection.
Round RunClients(int port, const std::string& path, const std::string& body) {
  std::vector<std::vector<double>> latencies(kClients);
  std::vector<int> failures(kClients, 0);
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  for (int c = 0; c < kClients; ++c) {
    threads.emplace_back([&, c] {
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
    });
  }
  for (auto& thread : threads) thread.join();
  Round round;
  round.seconds = std::chrono::duration<double>(Clock::now() - start).count();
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

  Round signedRound, echoRound;
  for (auto _ : state) {
    echoRound = RunClients(echoPort, "/echo", call);
    signedRound = RunClients(server.Port(), "/" + settings->entryPoint + ".php/Save/LoadData", call);
    state.SetIterationTime(signedRound.seconds);
  }
  const double calls = kClients * kCallsPerClient;
  state.counters["signed_calls_per_s"] = calls / signedRound.seconds;
  state.counters["signed_p99_ms"] = signedRound.p99Ms;
  state.counters["echo_calls_per_s"] = calls / echoRound.seconds;
  state.counters["echo_p99_ms"] = echoRound.p99Ms;
  state.counters["cost_ratio_vs_echo"] = signedRound.seconds / echoRound.seconds;
  state.counters["failures"] = signedRound.failures + echoRound.failures;

  echo.stop();
  echoThread.join();
  server.Stop();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace

BENCHMARK(BM_SignedCallsAgainstUnsignedEcho)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
