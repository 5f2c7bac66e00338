#pragma once
// A real game-server stand-in on 127.0.0.1 (an ephemeral port, its own thread) whose answers
// a test scripts, and the pieces the calls run with: a recording bus and analytics sink, and
// frame stepping of the engine and the HTTP client.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "kernel/bus/Messages.h"
#include "platform/http/HttpClient.h"
#include "server/calls/CallBase.h"
#include "server/net/WebCallDefaultScheduler.h"
#include "server/net/WebCallEvents.h"
#include "server/net/WebCallJsonEngine.h"
#include "server/security/CallSecuritySigner.h"
#include "server/settings/CoreServerSettings.h"
#include "server/time/ServerTimeController.h"
#include "tests/support/RecordingAnalytics.h"

namespace zentaro::core::networking::testing {

using Clock = std::chrono::steady_clock;

// What the server does with one request.
struct Answer {
  enum class eKind { Respond, Abort, Hang };
  eKind kind = eKind::Respond;
  int status = 200;
  std::string body;
  std::string contentType = "application/json";

  static Answer Json(std::string body, int status = 200) { return {eKind::Respond, status, std::move(body)}; }
  static Answer Text(std::string body, int status, std::string type) {
    return {eKind::Respond, status, std::move(body), std::move(type)};
  }
  // Sends the headers, then breaks the connection: a transport failure for the client.
  static Answer Abort() { return {eKind::Abort, 0, {}, {}}; }
  // Holds the request until the server stops: only a time-out ends it.
  static Answer Hang() { return {eKind::Hang, 0, {}, {}}; }
};

struct ReceivedRequest {
  std::string path;
  std::string data;
  std::string data2;
  std::string contentType;
};

class ScriptedServer {
 public:
  using Script = std::function<Answer(const ReceivedRequest& request, int index)>;

  explicit ScriptedServer(Script script) : script_(std::move(script)) {
    server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && Clock::now() < deadline) std::this_thread::yield();
  }
  ~ScriptedServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::vector<ReceivedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Handle(const httplib::Request& req, httplib::Response& res) {
    ReceivedRequest received{req.path, req.get_param_value("data"), req.get_param_value("data2"),
                             req.get_header_value("Content-Type")};
    int index = 0;
    {
      std::lock_guard lock(mutex_);
      index = static_cast<int>(requests_.size());
      requests_.push_back(received);
    }
    const Answer answer = script_(received, index);
    switch (answer.kind) {
      case Answer::eKind::Respond:
        res.status = answer.status;
        res.set_content(answer.body, answer.contentType.c_str());
        return;
      case Answer::eKind::Abort:
        res.set_content_provider(
            64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
        return;
      case Answer::eKind::Hang: {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return stopping_; });
        res.status = 503;
        return;
      }
    }
  }

  Script script_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::vector<ReceivedRequest> requests_;
};

// The scene's buses, with every call event recorded from the global bus in the order posted,
// with the frame it was posted in.
class RecordingBus {
 public:
  using Event = std::variant<OnCallBaseOk, OnCallAnotherDeviceError, CallStartedEvent, CallSuccessEvent,
                             CallServerErrorEvent, CallClientErrorEvent, CallProxyErrorEvent, SyncErrorEvent>;
  struct Entry {
    int frame;
    Event event;
  };

  RecordingBus() : controller(&local) {
    Listen<OnCallBaseOk>();
    Listen<OnCallAnotherDeviceError>();
    Listen<CallStartedEvent>();
    Listen<CallSuccessEvent>();
    Listen<CallServerErrorEvent>();
    Listen<CallClientErrorEvent>();
    Listen<CallProxyErrorEvent>();
    Listen<SyncErrorEvent>();
  }

  template <typename T>
  std::vector<T> Of() const {
    std::vector<T> found;
    for (const auto& entry : entries)
      if (const T* e = std::get_if<T>(&entry.event)) found.push_back(*e);
    return found;
  }
  template <typename T>
  std::vector<int> FramesOf() const {
    std::vector<int> frames;
    for (const auto& entry : entries)
      if (std::holds_alternative<T>(entry.event)) frames.push_back(entry.frame);
    return frames;
  }

  MessageBus local;
  MessageBusController controller;
  int frame = 0;
  std::vector<Entry> entries;

 private:
  template <typename T>
  void Listen() {
    controller.SubscribeToGlobalBus<T>(this, [this](const T& m) { entries.push_back({frame, m}); });
  }
};

// A call with a command of the test's choosing and one reply field of its own.
class TestCall : public CallBase {
 public:
  TestCall(const CallServices& services, std::string path) : CallBase(services) {
    command = std::move(path);
    ReplyField("message", message);
  }
  std::string message;
};

inline constexpr const char* kTestHash = "test-signing-hash";

inline CallServices WireServices(IWebCallEngine& engine, IMessageBusGlobalSubscriber& bus, analytics::IAnalyticsProvider& analytics,
                                 ServerTimeController& serverTime, CoreServerSettings& settings, float appVersion) {
  CallServices services;
  services.engine = &engine;
  services.bus = &bus;
  services.analytics = &analytics;
  services.serverTime = &serverTime;
  services.serverSettings = &settings;
  services.appVersion = appVersion;
  return services;
}

// The engine and everything a call runs with, against a base URL.
struct Rig {
  explicit Rig(const std::string& baseUrl, double totalTimeoutSeconds = 5.0)
      : settings([](const std::string& cipher, const std::string&) { return cipher; }, true),
        signer(settings),
        serverTime([] { return 1'700'000'000; }, [] { return -(3 * 3600 + 1800); }),
        engine(scheduler, signer, settings, bus.controller, http) {
    settings.serverList[eSelectedServer::localhost] = baseUrl;
    settings.selectedServer = eSelectedServer::localhost;
    settings.serverHashStored = kTestHash;
    settings.connectTimeoutSeconds = 2.0;
    settings.requestTimeoutSeconds = totalTimeoutSeconds;
    services = WireServices(engine, bus.controller, analytics, serverTime, settings, 1.1f);
    engine.InitEngine();
  }

  std::shared_ptr<TestCall> MakeCall(const std::string& path) { return std::make_shared<TestCall>(services, path); }

  // One frame: the HTTP client's poll, then the engine's.
  void Step() {
    ++bus.frame;
    http.Poll();
    engine.Update();
  }
  // Steps frames until the condition holds; false when the wall-clock bound passed first.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = Clock::now() + bound;
    while (!done()) {
      if (Clock::now() > deadline) return false;
      Step();
      std::this_thread::yield();
    }
    return true;
  }

  CoreServerSettings settings;
  CallSecuritySigner signer;
  WebCallDefaultScheduler scheduler;
  RecordingBus bus;
  RecordingAnalytics analytics;
  ServerTimeController serverTime;
  engine::http::CurlHttpClient http;
  WebCallJsonEngine engine;
  CallServices services;
};

}  // namespace zentaro::core::networking::testing
