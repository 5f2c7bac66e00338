/*
 * Checks HTTP clients mainly against real sockets on the loopback interface, so connecting, timing
 * out and being cut off happen as they would in use. One set of typed tests runs unchanged against
 * three transports. In these tests a request returns at once, its callback is delivered while Poll
 * is being called, and a loop of Poll calls stands in for the game's frames. Further tests cover
 * what is particular to the plain transport, to the choice between transports and to the wire
 * format, which needs no socket. The last ones drive a fake client whose answers the test supplies
 * by hand. Waits for an answer have a time limit, so a lost callback fails a test instead of
 * hanging it.
 */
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
#include <type_traits>

#include "platform/http/HttpWire.h"
#include "platform/log/Log.h"
#include "platform/system/SharedLibrary.h"

namespace engine::http {
namespace {

using Clock = std::chrono::steady_clock;

// A real server on 127.0.0.1 with an ephemeral port, run on its own thread.
class TestServer {
 public:
  TestServer() {
    // Runs on a server thread. The counter goes up before the strings are filled, so a nonzero
    // Posts() shows only that a request has arrived; the strings are read after the client has
    // received its answer.
    server_.Post("/index.php/User/Login", [this](const httplib::Request& req, httplib::Response& res) {
      ++posts_;
      data_ = req.get_param_value("data");
      data2_ = req.get_param_value("data2");
      contentType_ = req.get_header_value("Content-Type");
      res.set_content(R"({"result":1,"errorCode":99})", "application/json");
    });
    server_.Get("/bundle.json", [](const httplib::Request&, httplib::Response& res) {
      // 200000 bytes exceed the 65535 that one IP packet can hold, so the client has to join the
      // body from several pieces.
      res.set_content(std::string(200000, 'g'), "application/json");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such file", "text/plain");
    });
    // Binding happens on the constructing thread, so port_ is set before any test can ask for an
    // address; only the accept loop moves to the other thread.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits for the loop to start, so that a very short test does not reach stop() before there is
    // a running server to stop. The limit keeps a server that fails to start from blocking the
    // constructor for good.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && Clock::now() < deadline) std::this_thread::yield();
  }
  ~TestServer() {
    // Must come before the join: it is what makes listen_after_bind return, and without it the
    // join would wait forever.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Posts() const { return posts_.load(); }
  std::string data_, data2_, contentType_;

 private:
  httplib::Server server_;
  // Atomic because a server thread raises it while the test thread may be spinning on Posts().
  std::atomic<int> posts_{0};
  int port_ = 0;
  std::thread thread_;
};

// Steps "frames" until the callback has run or the wall-clock bound passes.
int PollUntil(IHttpClient& client, const std::optional<Response>& result,
              std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  // Running out of time is not reported here, so callers assert on the result afterwards.
  const auto deadline = Clock::now() + bound;
  int frames = 0;
  while (!result && Clock::now() < deadline) {
    client.Poll();
    ++frames;
    std::this_thread::yield();
  }
  // Zero means the result was already set on entry, that is, the callback ran before the first
  // Poll. Tests use the count to tell whether frames went on during the request.
  return frames;
}

// A port on which nothing listens: bound, read back, then closed.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed address leaves the port at 0, which asks the kernel to pick a free one; getsockname
  // then reads back which it chose.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t size = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  close(fd);
  return ntohs(addr.sin_port);
}

// A socket that listens (the kernel completes the handshake) and never answers.
class SilentListener {
 public:
  SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Nothing ever calls accept, so connections stay in this queue. A client therefore connects
    // successfully and then waits for an answer, which puts the total timeout to the test rather
    // than the connect timeout.
    listen(fd_, 4);
    socklen_t size = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &size);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentListener() { close(fd_); }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The same behaviour from every real transport: libcurl's, the plain one, and the game's
// client that picks between them by the address.
template <typename Client>
class EveryClient : public ::testing::Test {};
// Gives the typed tests readable names in place of indexes. The last return is the fallback, so a
// type added to Clients without a branch of its own would also be shown as "Routed".
struct ClientNames {
  template <typename Client>
  static std::string GetName(int) {
    if (std::is_same_v<Client, CurlHttpClient>) return "Curl";
    if (std::is_same_v<Client, PlainHttpClient>) return "Plain";
    return "Routed";
  }
};
using Clients = ::testing::Types<CurlHttpClient, PlainHttpClient, HttpClient>;
TYPED_TEST_SUITE(EveryClient, Clients, ClientNames);

TEST(HttpForm, EncodesFieldsInOrder) {
  // A space becomes %20 and not "+", and fields keep the order in which they were given.
  EXPECT_EQ(EncodeForm({{"data", R"({"a":"b c"})"}, {"data2", "0f"}}),
            "data=%7B%22a%22%3A%22b%20c%22%7D&data2=0f");
  // A literal "+" has to be escaped, since form decoding would turn it into a space. The two bytes
  // of the UTF-8 "é" are escaped one by one as %C3%A9, while "~._-" pass through unchanged.
  EXPECT_EQ(UrlEncode("a+b&c=d/\xc3\xa9~._-"), "a%2Bb%26c%3Dd%2F%C3%A9~._-");
  EXPECT_EQ(EncodeForm({}), "");
}

TYPED_TEST(EveryClient, FormPostReachesServerAndAnswersOnThePollingThread) {
  TestServer server;
  TypeParam client;
  std::optional<Response> result;
  std::thread::id callbackThread;
  // Holds "&", "=", "+" and a non-ASCII letter, each of which would split or alter the field if it
  // were sent unescaped. Comparing with what the server decoded proves the whole round trip.
  const std::string data = R"({"version":"1.0","lang":"ES","text":"a&b=c + ñ"})";
  client.PostForm(server.Url("/index.php/User/Login"), {{"data", data}, {"data2", "abc123"}},
                  [&](const Response& r) {
                    callbackThread = std::this_thread::get_id();
                    result = r;
                  });
  // The request counts as pending as soon as PostForm returns, before any Poll.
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

TYPED_TEST(EveryClient, DownloadsGiveBodyOfAnyStatus) {
  TestServer server;
  TypeParam client;
  std::optional<Response> bundle, missing;
  client.Get(server.Url("/bundle.json"), [&](const Response& r) { bundle = r; });
  client.Get(server.Url("/missing"), [&](const Response& r) { missing = r; });
  // A loop of its own, because PollUntil watches one result and these two requests may finish in
  // either order.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while ((!bundle || !missing) && Clock::now() < deadline) client.Poll();
  ASSERT_TRUE(bundle && missing);
  EXPECT_EQ(bundle->status, 200);
  EXPECT_EQ(bundle->body, std::string(200000, 'g'));
  // A 404 is still a completed exchange: TransportOk() speaks of the connection, not of the
  // status, and the error page's body is handed over like any other.
  EXPECT_TRUE(missing->TransportOk());
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->body, "no such file");
}

TYPED_TEST(EveryClient, PostToClosedPortFailsThroughCallbackWhileFramesGoOn) {
  // Set up before the request is made, so that the log line about its failure can be found at the
  // end.
  LogCapture capture;
  TypeParam client;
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
  // Status 0 stands for no HTTP answer at all, which sets a refused connection apart from an error
  // status sent by a server.
  EXPECT_EQ(result->status, 0);
  EXPECT_TRUE(result->body.empty());
  EXPECT_LT(Clock::now() - started, options.totalTimeout + std::chrono::seconds(1));
  // At least one Poll was needed, so the failure did not call back from inside PostForm. Had it
  // done so, the result would have been set already and the count would be 0.
  EXPECT_GE(frames, 1);
  EXPECT_TRUE(capture.Contains("#networking# HTTP request to"));
}

TYPED_TEST(EveryClient, SilentServerIsCutOffByTheTotalTimeout) {
  SilentListener silent;
  TypeParam client;
  std::optional<Response> result;
  RequestOptions options;
  options.totalTimeout = std::chrono::milliseconds(300);
  const auto started = Clock::now();
  client.Get(silent.Url("/x"), [&](const Response& r) { result = r; }, options);
  const int frames = PollUntil(client, result);
  const auto elapsed = Clock::now() - started;
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->TransportOk());
  // The lower bound shows that the request really waited rather than failing at once; it lies 50
  // ms under the 300 ms timeout to leave room for timer rounding.
  EXPECT_GE(elapsed, std::chrono::milliseconds(250));
  EXPECT_LT(elapsed, std::chrono::seconds(5));
  // The frame loop kept stepping while the request waited.
  EXPECT_GT(frames, 10);
}

TYPED_TEST(EveryClient, CancelledRequestNeverCallsBack) {
  TestServer server;
  TypeParam client;
  int calls = 0;
  std::optional<Response> other;
  const RequestId dropped = client.Get(server.Url("/bundle.json"), [&](const Response&) { ++calls; });
  client.Get(server.Url("/missing"), [&](const Response& r) { other = r; });
  EXPECT_TRUE(client.Cancel(dropped));
  // The first call has already removed the request, so the same id is now unknown and the answer
  // is false.
  EXPECT_FALSE(client.Cancel(dropped));
  PollUntil(client, other);
  ASSERT_TRUE(other);
  // The other request may finish before the dropped one would have. These extra polls give a late
  // answer the chance to show up as a wrong call.
  for (int i = 0; i < 50; ++i) client.Poll();
  EXPECT_EQ(calls, 0);
}

TYPED_TEST(EveryClient, CallbackMayStartRequestsAndThrowingIsContained) {
  TestServer server;
  LogCapture capture;
  TypeParam client;
  std::optional<Response> second;
  // The callback changes the client's requests while the client is in the middle of delivering
  // one, and then throws. The second request must survive both, so it is started before the throw.
  client.Get(server.Url("/missing"), [&](const Response&) {
    client.Get(server.Url("/bundle.json"), [&](const Response& r) { second = r; });
    throw std::runtime_error("listener failed");
  });
  PollUntil(client, second);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 200);
  EXPECT_TRUE(capture.Contains("listener failed"));
}

TYPED_TEST(EveryClient, OnlyHttpAddressesAreFetched) {
  LogCapture capture;
  TypeParam client;
  std::optional<Response> result;
  // libcurl can read file addresses by itself, so the refusal has to come from the client. It
  // arrives through the callback like other failures, and the empty body shows that nothing of the
  // file was passed on.
  client.Get("file:///etc/hostname", [&](const Response& r) { result = r; });
  PollUntil(client, result);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->TransportOk());
  EXPECT_TRUE(result->body.empty());
}

TEST(PlainHttpClient, TheRequestLeavesWithoutWaitingForAPoll) {
  TestServer server;
  PlainHttpClient client;
  std::optional<Response> result;
  client.PostForm(server.Url("/index.php/User/Login"), {{"data", "{}"}, {"data2", "x"}},
                  [&](const Response& r) { result = r; });
  // No frame runs: the server still gets the request, and the answer waits for the next Poll.
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (server.Posts() == 0 && Clock::now() < deadline) std::this_thread::yield();
  // Exactly one also shows that the request was not sent twice.
  EXPECT_EQ(server.Posts(), 1);
  EXPECT_FALSE(result);
  PollUntil(client, result);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
}

TEST(PlainHttpClient, CancellingCutsAnExchangeUnderWayAndTheClientEndsAtOnce) {
  SilentListener silent;
  const auto started = Clock::now();
  int calls = 0;
  {
    // The inner block ends the client's life before the checks below, so the elapsed time includes
    // its destructor. The listener outlives it, so the remaining exchange cannot end because the
    // other side closed.
    PlainHttpClient client;
    RequestOptions options;
    // Far above the 5 second bound checked at the end, so a quick finish can only come from the
    // exchanges being cut, not from a timeout.
    options.totalTimeout = std::chrono::seconds(60);
    const RequestId cut = client.Get(silent.Url("/x"), [&](const Response&) { ++calls; }, options);
    client.Get(silent.Url("/y"), [&](const Response&) { ++calls; }, options);
    EXPECT_TRUE(client.Cancel(cut));
    EXPECT_FALSE(client.Cancel(cut));
    // Cancelling lowers the count at once, with no Poll in between; the request for "/y" is the
    // one left.
    EXPECT_EQ(client.PendingCount(), 1u);
    for (int i = 0; i < 20; ++i) client.Poll();
  }  // the other one is still waiting for its answer: the destructor cuts it
  EXPECT_EQ(calls, 0);
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
}

TEST(PlainHttpClient, AwaitingAnswersWakesWhenAnExchangeEndsAndWaitsOnlyWhileOneIsUnderWay) {
  // Nothing under way: no wait at all.
  auto started = Clock::now();
  // Takes no client, so the wait is not tied to one instance. An exchange left under way by other
  // code in the process could make this first check wait.
  AwaitAnswers(std::chrono::seconds(30));
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));

  TestServer server;
  PlainHttpClient client;
  std::optional<Response> result;
  client.PostForm(server.Url("/index.php/User/Login"), {{"data", "{}"}}, [&](const Response& r) { result = r; });
  started = Clock::now();
  // With a 30 second limit, returning within 5 shows that the end of the exchange woke the wait,
  // or that it had ended already.
  AwaitAnswers(std::chrono::seconds(30));
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
  // A single Poll must be enough: the wait returns only once the answer is ready to be delivered.
  client.Poll();
  ASSERT_TRUE(result) << "the answer is there for the frame after the wait";
  EXPECT_EQ(result->status, 200);

  // An exchange that never ends holds a frame no longer than the limit.
  SilentListener silent;
  client.Get(silent.Url("/x"), [](const Response&) {});
  started = Clock::now();
  AwaitAnswers(std::chrono::milliseconds(20));
  const auto waited = Clock::now() - started;
  EXPECT_GE(waited, std::chrono::milliseconds(20));
  EXPECT_LT(waited, std::chrono::seconds(5));
}

TEST(HttpClient, PlainAddressesNeverLoadTheTlsStack) {
  // Whether a library is loaded is a property of the whole process, so the test means something
  // only if nothing before it brought libcurl in, as the curl variants of the typed tests may. Run
  // alone, it is not skipped for that reason.
  if (SharedLibrary("libcurl.so.4", "#networking# ").InProcess())
    GTEST_SKIP() << "an earlier test in this process loaded libcurl";
  TestServer server;
  HttpClient client;
  std::optional<Response> result;
  const RequestId dropped = client.Get(server.Url("/bundle.json"), [&](const Response&) { FAIL(); });
  client.Get(server.Url("/missing"), [&](const Response& r) { result = r; });
  // The count covers requests that were handed on to the transport behind this client, and Cancel
  // below reaches them by the id given out here.
  EXPECT_EQ(client.PendingCount(), 2u);
  EXPECT_TRUE(client.Cancel(dropped));
  EXPECT_EQ(client.PendingCount(), 1u);
  PollUntil(client, result);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 404);
  EXPECT_EQ(client.PendingCount(), 0u);
  // Looked up again after requests, a cancel and an answer, so it covers the whole life of a plain
  // request and not just construction.
  EXPECT_FALSE(SharedLibrary("libcurl.so.4", "#networking# ").InProcess());
}

TEST(HttpWire, AddressesAreTakenApartOrRefused) {
  struct Case {
    const char* url;
    const char* host;  // null: refused
    const char* port;
    const char* hostHeader;
    const char* target;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/index.php/User/Login", "127.0.0.1", "8080", "127.0.0.1:8080", "/index.php/User/Login"},
      {"HTTP://Example.org", "Example.org", "80", "Example.org", "/"},
      {"http://host:80/a?b=c#frag", "host", "80", "host", "/a?b=c"},
      {"http://host?q=1", "host", "80", "host", "/?q=1"},
      {"http://[::1]:9000/x", "::1", "9000", "[::1]:9000", "/x"},
      {"https://host/", nullptr, nullptr, nullptr, nullptr},
      {"file:///etc/hostname", nullptr, nullptr, nullptr, nullptr},
      {"http://user:pw@host/", nullptr, nullptr, nullptr, nullptr},
      {"http://host:0/", nullptr, nullptr, nullptr, nullptr},
      {"http://host:65536/", nullptr, nullptr, nullptr, nullptr},
      {"http://host:x/", nullptr, nullptr, nullptr, nullptr},
      {"http://host:/", nullptr, nullptr, nullptr, nullptr},
      {"http:///path", nullptr, nullptr, nullptr, nullptr},
      {"http://[::1/", nullptr, nullptr, nullptr, nullptr},
      {"http://host/a b", nullptr, nullptr, nullptr, nullptr},
      {"http://host/a\r\nX-Injected: 1", nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto address = wire::ParseHttpAddress(c.url, error);
    if (!c.host) {
      EXPECT_FALSE(address) << c.url;
      // A refusal must also say why; an empty result alone is not enough.
      EXPECT_FALSE(error.empty()) << c.url;
      continue;
    }
    ASSERT_TRUE(address) << c.url << ": " << error;
    EXPECT_EQ(address->host, c.host) << c.url;
    EXPECT_EQ(address->port, c.port) << c.url;
    EXPECT_EQ(address->hostHeader, c.hostHeader) << c.url;
    EXPECT_EQ(address->target, c.target) << c.url;
  }
}

TEST(HttpWire, AFormPostSaysItsLengthAndClosesAfterTheAnswer) {
  std::string error;
  const auto address = wire::ParseHttpAddress("http://127.0.0.1:81/index.php/Save/SaveData", error);
  ASSERT_TRUE(address);
  const std::string body = "data=%7B%7D&data2=ab";
  // The body pointer decides the method: with one the text is a POST with type and length, with
  // null a GET without either. The length counts encoded bytes: "data=%7B%7D" is 11, "&" 1 and
  // "data2=ab" 8, which makes 20.
  EXPECT_EQ(wire::RequestText(*address, &body),
            "POST /index.php/Save/SaveData HTTP/1.1\r\nHost: 127.0.0.1:81\r\nAccept: */*\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 20\r\n"
            "Connection: close\r\n\r\ndata=%7B%7D&data2=ab");
  EXPECT_EQ(wire::RequestText(*address, nullptr),
            "GET /index.php/Save/SaveData HTTP/1.1\r\nHost: 127.0.0.1:81\r\nAccept: */*\r\nConnection: close\r\n\r\n");
}

TEST(HttpWire, ResponsesAreReadHoweverTheyAreFramedAndSplit) {
  struct Case {
    const char* name;
    std::string bytes;
    bool closes;  // the connection ends after the bytes
    long status;
    const char* body;   // null: the response fails
    const char* error;  // part of the failure's text
  };
  // Chunk sizes are hexadecimal, so "A" announces ten bytes and the chunked row yields 4 + 10 =
  // 14. Chunked framing overrides a Content-Length, here 99 against a single byte. Without either,
  // the body runs until the connection closes, so only then is a close a proper end; in the "cut"
  // rows it is a failure. Conflicting lengths are refused rather than one being picked, since the
  // end of the body would be a guess.
  const Case cases[] = {
      {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", false, 200, "hello", nullptr},
      {"length in any case, interim answer first",
       "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\ncontent-length:  3 \r\n\r\nnop", false, 404, "nop",
       nullptr},
      {"chunks with extensions and trailer",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n4;x=y\r\nWiki\r\nA\r\n0123456789\r\n0\r\n"
       "Expires: never\r\n\r\n",
       false, 200, "Wiki0123456789", nullptr},
      {"chunks win over a length", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nz\r\n0\r\n\r\n",
       false, 200, "z", nullptr},
      {"until the close", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nall of it", true, 200, "all of it", nullptr},
      {"no body", "HTTP/1.1 204 No Content\r\n\r\n", false, 204, "", nullptr},
      {"empty length", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, 200, "", nullptr},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, 0, nullptr, "closed before"},
      {"cut in the head", "HTTP/1.1 200 OK\r\nContent-Le", true, 0, nullptr, "closed before"},
      {"cut between chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n", true, 0, nullptr,
       "closed before"},
      {"nothing at all", "", true, 0, nullptr, "Empty reply"},
      {"not http", "SSH-2.0-OpenSSH\r\n\r\n", false, 0, nullptr, "status line"},
      {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, 0, nullptr,
       "Content-Length"},
      {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, 0, nullptr, "Content-Length"},
      {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, 0, nullptr,
       "chunk size"},
      {"chunk longer than said", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nabc\r\n0\r\n\r\n", false,
       0, nullptr, "past its size"},
      {"header without a name", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", false, 0, nullptr, "header"},
  };
  for (const Case& c : cases) {
    // Whole, then a byte at a time: a boundary may fall anywhere.
    for (const bool bytewise : {false, true}) {
      // A new reader for each pass, because it keeps its parsing state and its failure between
      // calls to Feed.
      wire::ResponseReader reader;
      bool complete = false;
      if (bytewise) {
        // Stops as soon as the reader is complete or has failed. In the "length" row that is after
        // "hello", so "EXTRA" is fed only in the whole pass, where it must be left out of the
        // body.
        for (std::size_t i = 0; i < c.bytes.size() && !complete && !reader.Failed(); ++i)
          complete = reader.Feed(std::string_view(c.bytes).substr(i, 1));
      } else {
        complete = reader.Feed(c.bytes);
      }
      // Reports the close after the bytes, as a connection would. For the row with no bytes, the
      // bytewise pass feeds nothing and this call alone produces the "Empty reply" error.
      if (c.closes) reader.End();
      const std::string label = std::string(c.name) + (bytewise ? " (bytewise)" : "");
      if (!c.body) {
        EXPECT_TRUE(reader.Failed()) << label;
        EXPECT_NE(reader.Error().find(c.error), std::string::npos) << label << ": " << reader.Error();
        continue;
      }
      EXPECT_TRUE(reader.Complete()) << label << ": " << reader.Error();
      // Feed announces completion itself when the framing marks the end. A body that lasts until
      // the close cannot be known to be complete before End(), so there Feed must have returned
      // false.
      EXPECT_EQ(complete, !c.closes) << label;
      EXPECT_EQ(reader.Status(), c.status) << label;
      EXPECT_EQ(reader.TakeBody(), c.body) << label;
    }
  }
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
  // A request can be answered once; a second answer is refused and does not replace the first.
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
  // The history still holds both requests after the pending list has emptied, so a test can
  // inspect what was sent after answering it.
  EXPECT_EQ(client.History().size(), 2u);
}

TEST(FakeHttpClient, CallbackThatCancelsALaterAnswerSuppressesIt) {
  FakeHttpClient client;
  int later = 0;
  // Declared ahead of the first request because its callback captures this by reference; the real
  // id is filled in by the next call, before any Poll can run the callback.
  RequestId second = 0;
  const RequestId first = client.Get("http://x/a", [&](const Response&) { client.Cancel(second); });
  second = client.Get("http://x/b", [&](const Response&) { ++later; });
  client.Respond(first, 200, "");
  // Both answers are waiting before the first Poll, so the cancel has to stop a request that is
  // already answered and not merely one still open.
  client.Respond(second, 200, "");
  client.Poll();
  // A second frame, in case the cancelled answer was only put off and not dropped.
  client.Poll();
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace engine::http
