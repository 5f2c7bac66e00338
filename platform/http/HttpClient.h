#pragma once
// HTTP form posts and downloads that never block the frame.
//
// A request is started with PostForm or Get and answered later, from inside Poll(), on
// the thread that polls (the main thread, once per frame). Exactly one callback runs per
// request unless it is cancelled first, in which case none runs. The clients are not
// thread-safe: start, cancel and poll from one thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::http {

struct Response {
  // HTTP status of the response; 0 when none arrived.
  long status = 0;
  std::string body;
  // Transport failure (no connection, refused, time-out, bad address); empty when a
  // response of any status arrived.
  std::string error;

  bool TransportOk() const { return error.empty(); }
};

using Callback = std::function<void(const Response&)>;
using RequestId = std::uint64_t;
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct RequestOptions {
  std::chrono::milliseconds connectTimeout{10000};
  // Whole exchange, connection included.
  std::chrono::milliseconds totalTimeout{30000};
};

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;

  // POST with an "application/x-www-form-urlencoded" body built from `fields` in order.
  // Returns the request's id (never 0).
  virtual RequestId PostForm(const std::string& url, const FormFields& fields, Callback callback,
                             const RequestOptions& options = {}) = 0;
  virtual RequestId Get(const std::string& url, Callback callback,
                        const RequestOptions& options = {}) = 0;
  // Drops a request under way; its callback never runs. False when it is not pending.
  virtual bool Cancel(RequestId id) = 0;
  virtual void CancelAll() = 0;
  // Advances the transfers without waiting and runs the callbacks of finished ones.
  virtual void Poll() = 0;
  virtual std::size_t PendingCount() const = 0;
};

// "application/x-www-form-urlencoded" text of the fields ("a=1&b=x%20y").
std::string EncodeForm(const FormFields& fields);
// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string UrlEncode(std::string_view text);

// Whether `url` is an "https://" address (the scheme in any case).
bool IsSecureAddress(std::string_view url);

// For a frame loop that runs faster than real time (headless): waits until an exchange of a
// PlainHttpClient under way ends or `limit` passes; at once when none is under way. A frame
// that waits so costs a call about the frames it would cost a window at that frame time,
// not as many frames as the machine can step meanwhile. Transfers over libcurl (https
// addresses only) are not waited for.
void AwaitAnswers(std::chrono::microseconds limit);
// Waits until no exchange is under way, at most `limit`: a run that must give the same game for
// the same choices takes each answer in the frame after its request, however slow the machine.
void AwaitEveryAnswer(std::chrono::microseconds limit);

// Loads libcurl on the calling thread if nothing has yet. A client made meanwhile waits for
// it; one made later doesn't. False (logged) when it can't be loaded.
bool PreloadHttpLibrary();

// The transport over libcurl's multi interface. Only http and https addresses are accepted;
// redirects are not followed.
class CurlHttpClient final : public IHttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  RequestId PostForm(const std::string& url, const FormFields& fields, Callback callback,
                     const RequestOptions& options = {}) override;
  RequestId Get(const std::string& url, Callback callback,
                const RequestOptions& options = {}) override;
  bool Cancel(RequestId id) override;
  void CancelAll() override;
  void Poll() override;
  std::size_t PendingCount() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// HTTP/1.1 over a plain TCP connection of its own per request, each exchanged on a thread of
// its own: a request leaves when it is made and its answer is read as it comes, whatever the
// frames cost, then delivered by Poll like any other. Only http addresses; the total time-out
// also bounds the connection, but not a name that is slow to resolve.
class PlainHttpClient final : public IHttpClient {
 public:
  PlainHttpClient();
  // Cuts the exchanges still under way and waits for their threads.
  ~PlainHttpClient() override;
  PlainHttpClient(const PlainHttpClient&) = delete;
  PlainHttpClient& operator=(const PlainHttpClient&) = delete;

  RequestId PostForm(const std::string& url, const FormFields& fields, Callback callback,
                     const RequestOptions& options = {}) override;
  RequestId Get(const std::string& url, Callback callback,
                const RequestOptions& options = {}) override;
  bool Cancel(RequestId id) override;
  void CancelAll() override;
  void Poll() override;
  std::size_t PendingCount() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The game's client: http addresses (the embedded server's) go over PlainHttpClient, so
// libcurl and its TLS stack load only when an https address is first asked for.
class HttpClient final : public IHttpClient {
 public:
  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  RequestId PostForm(const std::string& url, const FormFields& fields, Callback callback,
                     const RequestOptions& options = {}) override;
  RequestId Get(const std::string& url, Callback callback,
                const RequestOptions& options = {}) override;
  bool Cancel(RequestId id) override;
  void CancelAll() override;
  void Poll() override;
  std::size_t PendingCount() const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A scripted client for tests of code that talks HTTP: requests are recorded and stay
// pending until the test answers them; answers are delivered on the next Poll().
class FakeHttpClient final : public IHttpClient {
 public:
  struct Request {
    RequestId id = 0;
    std::string method;  // "POST" or "GET"
    std::string url;
    FormFields fields;
    RequestOptions options;
  };

  RequestId PostForm(const std::string& url, const FormFields& fields, Callback callback,
                     const RequestOptions& options = {}) override;
  RequestId Get(const std::string& url, Callback callback,
                const RequestOptions& options = {}) override;
  bool Cancel(RequestId id) override;
  void CancelAll() override;
  void Poll() override;
  std::size_t PendingCount() const override;

  // Requests still waiting for an answer, oldest first.
  std::vector<Request> Pending() const;
  // Every request ever started, oldest first.
  const std::vector<Request>& History() const { return history_; }
  // Queue an answer for a pending request; false when it is not pending.
  bool Respond(RequestId id, long status, std::string body);
  bool Fail(RequestId id, std::string error);

 private:
  struct Entry {
    Request request;
    Callback callback;
    bool answered = false;
    Response response;
  };
  RequestId Start(std::string method, const std::string& url, const FormFields& fields,
                  Callback callback, const RequestOptions& options);
  Entry* Find(RequestId id);

  RequestId nextId_ = 1;
  std::vector<Entry> entries_;
  std::vector<Request> history_;
};

}  // namespace engine::http
