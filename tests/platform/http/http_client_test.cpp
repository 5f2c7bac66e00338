#include "platform/http/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/log/Log.h"

namespace engine::http {
namespace {

using Clock = std::chrono::steady_clock;

// A real server on 127.0.0.1 with an ephemeral port, run on its own thread.
class TestServer {
 public:
  TestServer() {
    server_.Post("/index.php/User/Login", [this](const httplib::Request& req, httplib::Response& res) {
      data_ = req.get_param_value("data");
      data2_ = req.get_param_value("data2");
      contentType_ = req.get_header_value("Content-Type");
      res.set_content(R"({"result":1,"errorCode":99})", "application/json");
    });
    server_.Get("/bundle.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200000, 'g'), "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such file", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && Clock::now() < deadline) std::this_thread::yield();
  }
  ~TestServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::string data_, data2_, contentType_;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// Steps "frames" until the callback has run or the wall-clock bound passes.
int PollUntil(IHttpClient& client, const std::optional<Response>& result,
              std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  const auto deadline = Clock::now() + bound;
  int frames = 0;
  while (!result && Clock::now() < deadline) {
    client.Poll();
    ++frames;
    std::this_thread::yield();
  }
  return frames;
}

// A port on which nothing listens: bound, read back, then closed.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t size = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  close(fd);
  return ntohs(addr.sin_port);
}

TEST(HttpForm, EncodesFieldsInOrder) {
  EXPECT_EQ(EncodeForm({{"data", R"({"a":"b c"})"}, {"data2", "0f"}}),
            "data=%7B%22a%22%3A%22b%20c%22%7D&data2=0f");
  EXPECT_EQ(UrlEncode("a+b&c=d/\xc3\xa9~._-"), "a%2Bb%26c%3Dd%2F%C3%A9~._-");
  EXPECT_EQ(EncodeForm({}), "");
}

TEST(CurlHttpClient, FormPostReachesServerAndAnswersOnThePollingThread) {
  TestServer server;
  CurlHttpClient client;
  std::optional<Response> result;
  std::thread::id callbackThread;
  const std::string data = R"({"version":"1.0","lang":"ES","text":"a&b=c + ñ"})";
  client.PostForm(server.Url("/index.php/User/Login"), {{"data", data}, {"data2", "abc123"}},
                  [&](const Response& r) {
                    callbackThread = std::this_thread::get_id();
                    result = r;
                  });
  EXPECT_EQ(client.PendingCount(), 1u);
  PollUntil(client, result);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->TransportOk()) << result->error;
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(result->body, R"({"result":1,"errorCode":99})");
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(server.data_, data);
  EXPECT_EQ(server.data2_, "abc123");
  EXPECT_EQ(server.contentType_, "application/x-www-form-urlencoded");
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(CurlHttpClient, DownloadsGiveBodyOfAnyStatus) {
  TestServer server;
  CurlHttpClient client;
  std::optional<Response> bundle, missing;
  client.Get(server.Url("/bundle.json"), [&](const Response& r) { bundle = r; });
  client.Get(server.Url("/missing"), [&](const Response& r) { missing = r; });
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while ((!bundle || !missing) && Clock::now() < deadline) client.Poll();
  ASSERT_TRUE(bundle && missing);
  EXPECT_EQ(bundle->status, 200);
  EXPECT_EQ(bundle->body, std::string(200000, 'g'));
  EXPECT_TRUE(missing->TransportOk());
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->body, "no such file");
}

TEST(CurlHttpClient, PostToClosedPortFailsThroughCallbackWhileFramesGoOn) {
  LogCapture capture;
  CurlHttpClient client;
  std::optional<Response> result;
  const auto started = Clock::now();
  RequestOptions options;
  options.connectTimeout = std::chrono::milliseconds(2000);
  options.totalTimeout = std::chrono::milliseconds(3000);
  client.PostForm("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/index.php/User/Login",
                  {{"data", "{}"}, {"data2", "x"}}, [&](const Response& r) { result = r; }, options);
  const int frames = PollUntil(client, result);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->TransportOk());
  EXPECT_EQ(result->status, 0);
  EXPECT_TRUE(result->body.empty());
  EXPECT_LT(Clock::now() - started, options.totalTimeout + std::chrono::seconds(1));
  EXPECT_GE(frames, 1);
  EXPECT_TRUE(capture.Contains("#networking# HTTP request to"));
}

TEST(CurlHttpClient, SilentServerIsCutOffByTheTotalTimeout) {
  // Listens (the kernel completes the handshake) but never answers.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(fd, 4), 0);
  socklen_t size = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);

  CurlHttpClient client;
  std::optional<Response> result;
  RequestOptions options;
  options.totalTimeout = std::chrono::milliseconds(300);
  const auto started = Clock::now();
  client.Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x",
             [&](const Response& r) { result = r; }, options);
  const int frames = PollUntil(client, result);
  const auto elapsed = Clock::now() - started;
  close(fd);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->TransportOk());
  EXPECT_GE(elapsed, std::chrono::milliseconds(250));
  EXPECT_LT(elapsed, std::chrono::seconds(5));
  // The frame loop kept stepping while the request waited.
  EXPECT_GT(frames, 10);
}

TEST(CurlHttpClient, CancelledRequestNeverCallsBack) {
  TestServer server;
  CurlHttpClient client;
  int calls = 0;
  std::optional<Response> other;
  const RequestId dropped = client.Get(server.Url("/bundle.json"), [&](const Response&) { ++calls; });
  client.Get(server.Url("/missing"), [&](const Response& r) { other = r; });
  EXPECT_TRUE(client.Cancel(dropped));
  EXPECT_FALSE(client.Cancel(dropped));
  PollUntil(client, other);
  ASSERT_TRUE(other);
  for (int i = 0; i < 50; ++i) client.Poll();
  EXPECT_EQ(calls, 0);
}

TEST(CurlHttpClient, CallbackMayStartRequestsAndThrowingIsContained) {
  TestServer server;
  LogCapture capture;
  CurlHttpClient client;
  std::optional<Response> second;
  client.Get(server.Url("/missing"), [&](const Response&) {
    client.Get(server.Url("/bundle.json"), [&](const Response& r) { second = r; });
    throw std::runtime_error("listener failed");
  });
  PollUntil(client, second);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 200);
  EXPECT_TRUE(capture.Contains("listener failed"));
}

TEST(CurlHttpClient, OnlyHttpAddressesAreFetched) {
  LogCapture capture;
  CurlHttpClient client;
  std::optional<Response> result;
  client.Get("file:///etc/hostname", [&](const Response& r) { result = r; });
  PollUntil(client, result);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->TransportOk());
  EXPECT_TRUE(result->body.empty());
}

TEST(FakeHttpClient, HoldsRequestsUntilAnsweredAndDeliversOnPoll) {
  FakeHttpClient client;
  std::optional<Response> post, get;
  const RequestId a = client.PostForm("http://x/index.php/User/Login", {{"data", "{}"}},
                                      [&](const Response& r) { post = r; });
  const RequestId b = client.Get("http://x/bundle", [&](const Response& r) { get = r; });
  ASSERT_EQ(client.Pending().size(), 2u);
  EXPECT_EQ(client.Pending()[0].method, "POST");
  EXPECT_EQ(client.Pending()[0].fields[0].second, "{}");
  EXPECT_TRUE(client.Respond(a, 200, "ok"));
  EXPECT_FALSE(client.Respond(a, 200, "again"));
  EXPECT_FALSE(post);  // not before the next frame
  client.Poll();
  ASSERT_TRUE(post);
  EXPECT_EQ(post->body, "ok");
  EXPECT_TRUE(client.Fail(b, "refused"));
  client.Poll();
  ASSERT_TRUE(get);
  EXPECT_EQ(get->error, "refused");
  EXPECT_EQ(client.PendingCount(), 0u);
  EXPECT_EQ(client.History().size(), 2u);
}

TEST(FakeHttpClient, CallbackThatCancelsALaterAnswerSuppressesIt) {
  FakeHttpClient client;
  int later = 0;
  RequestId second = 0;
  const RequestId first = client.Get("http://x/a", [&](const Response&) { client.Cancel(second); });
  second = client.Get("http://x/b", [&](const Response&) { ++later; });
  client.Respond(first, 200, "");
  client.Respond(second, 200, "");
  client.Poll();
  client.Poll();
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace engine::http
