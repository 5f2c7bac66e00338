/*
 * Gives each request with a usable address a thread that connects, sends, reads the answer and
 * stores it, while the polling thread keeps the books. Start launches Run, which leaves the answer
 * and the done flag in the Exchange under the Impl's lock; Poll collects the done exchanges, joins
 * their threads and passes the answers to Deliveries for the callbacks. A cancel shuts the socket
 * and moves the exchange to `leaving`, to be joined by a later Poll or the destructor. A count
 * shared by all clients lets AwaitAnswers and AwaitEveryAnswer sleep until exchanges end.
 */
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/http/HttpClient.h"
#include "platform/http/HttpDelivery.h"
#include "platform/http/HttpWire.h"
#include "platform/log/Log.h"

namespace engine::http {

using detail::kTag;

namespace {

using Clock = std::chrono::steady_clock;

std::string SystemError(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string TimedOut(const RequestOptions& options) {
  return "Operation timed out after " + std::to_string(options.totalTimeout.count()) + " milliseconds";
}

// Exchanges under way in every client, for AwaitAnswers.
struct UnderWay {
  std::mutex lock;
  std::condition_variable ended;
  // Includes cancelled exchanges until their threads are through.
  size_t count = 0;
  // Only grows, so a waiter notices an ending even when another request began meanwhile and
  // `count` is back at its old value.
  uint64_t endings = 0;
};

UnderWay& Exchanges() {
  static UnderWay underWay;
  return underWay;
}

void ExchangeBegins() {
  std::lock_guard<std::mutex> hold(Exchanges().lock);
  ++Exchanges().count;
}

// Run calls this after storing its answer, so whoever it wakes finds that answer with the next
// Poll.
void ExchangeEnds() {
  UnderWay& w = Exchanges();
  {
    std::lock_guard<std::mutex> hold(w.lock);
    --w.count;
    ++w.endings;
  }
  w.ended.notify_all();
}

}  // namespace

void AwaitAnswers(std::chrono::microseconds limit) {
  UnderWay& w = Exchanges();
  std::unique_lock<std::mutex> hold(w.lock);
  if (w.count == 0) return;
  // Only endings from here on count; one that came before this call does not cut the wait short.
  const uint64_t before = w.endings;
  w.ended.wait_for(hold, limit, [&] { return w.endings != before; });
}

void AwaitEveryAnswer(std::chrono::microseconds limit) {
  UnderWay& w = Exchanges();
  std::unique_lock<std::mutex> hold(w.lock);
  // The condition is tested before sleeping, so with nothing under way this returns at once.
  w.ended.wait_for(hold, limit, [&] { return w.count == 0; });
}

// The threads keep pointers to the Impl and to their Exchange. The Impl therefore joins them all
// before it goes, and exchanges are held by unique_ptr so that moving one between containers
// leaves its address alone.
struct PlainHttpClient::Impl {
  // One request and its thread. The thread writes `answer`, `done` and `fd` under `lock`;
  // the rest belongs to the polling thread.
  struct Exchange {
    RequestId id = 0;
    Callback callback;
    std::string url;
    std::thread thread;
    // Empty until `done` is set.
    std::optional<Response> answer;
    bool done = false;
    // Set on cancel: the thread gives up before its next connection attempt, and Poll discards the
    // answer.
    bool dropped = false;
    // -1 while there is no socket. Closing and resetting happen under one hold of the lock, so Cut
    // can't shut a descriptor number that has since been given to something else.
    int fd = -1;
  };

  std::mutex lock;
  RequestId nextId = 1;
  // Ordered by id, so exchanges found finished in the same Poll are delivered in the order they
  // were started.
  std::map<RequestId, std::unique_ptr<Exchange>> live;
  // Cancelled exchanges whose threads have yet to end.
  std::vector<std::unique_ptr<Exchange>> leaving;
  detail::Deliveries answers;

  ~Impl() {
    DropAll();
    // Joined without holding the lock, which Run needs in order to finish. A thread still
    // resolving a name has no socket to cut and is waited for.
    for (auto& exchange : leaving) exchange->thread.join();
  }

  // Under `lock`: the exchange's socket, while it has one, is shut so its thread stops waiting.
  void Cut(Exchange& exchange) {
    exchange.dropped = true;
    // Shut but not closed, because the thread may be using the descriptor; it closes it itself.
    if (exchange.fd >= 0) ::shutdown(exchange.fd, SHUT_RDWR);
  }

  // Also discards an answer that is stored but not yet polled. The iterator is invalid afterwards.
  void Drop(std::map<RequestId, std::unique_ptr<Exchange>>::iterator it) {
    {
      std::lock_guard<std::mutex> hold(lock);
      Cut(*it->second);
    }
    leaving.push_back(std::move(it->second));
    live.erase(it);
  }

  void DropAll() {
    while (!live.empty()) Drop(live.begin());
  }

  // For requests that never got a thread: deferring keeps the callback from running inside
  // PostForm or Get.
  void Fail(RequestId id, Callback callback, const std::string& url, const std::string& error) {
    Log::Warning(std::string(kTag) + "HTTP request to " + url + " failed: " + error);
    answers.Defer(id, std::move(callback), Response{0, {}, error});
  }

  RequestId Start(const std::string& url, const std::string* postBody, Callback callback,
                  const RequestOptions& options) {
    const RequestId id = nextId++;
    std::string error;
    std::optional<wire::Address> address = wire::ParseHttpAddress(url, error);
    if (!address) {
      Fail(id, std::move(callback), url, error);
      return id;
    }
    auto exchange = std::make_unique<Exchange>();
    exchange->id = id;
    exchange->callback = std::move(callback);
    exchange->url = url;
    std::string request = wire::RequestText(*address, postBody);
    // Taken before the unique_ptr is moved into `live`; the Exchange itself stays where it is.
    Exchange* self = exchange.get();
    // Counted before the thread exists, as a quick thread could otherwise take the count below
    // zero.
    ExchangeBegins();
    try {
      // The closure owns the address, the request text and the options, since the caller's
      // arguments may be gone before the exchange ends.
      exchange->thread = std::thread([this, self, address = std::move(*address), request = std::move(request),
                                      options] { Run(*self, address, request, options); });
    } catch (const std::system_error& e) {
      // No thread will report the end, so the count is taken back here; otherwise AwaitEveryAnswer
      // would wait out its limit.
      ExchangeEnds();
      Fail(id, std::move(exchange->callback), url, std::string("no thread for the request: ") + e.what());
      return id;
    }
    // The thread may already be done by now. Nothing is lost, as it touches only its Exchange and
    // Poll runs on this thread, later.
    live.emplace(id, std::move(exchange));
    return id;
  }

  // The exchange's thread.
  void Run(Exchange& exchange, const wire::Address& address, const std::string& request,
           const RequestOptions& options) {
    // Fixed once, before the name is resolved, so that resolving uses up part of the same time.
    const auto deadline = Clock::now() + options.totalTimeout;
    Response response = Exchanged(exchange, address, request, options, deadline);
    {
      // One step under the lock: a Poll that sees `done` also finds the answer, and a Cut finds no
      // socket.
      std::lock_guard<std::mutex> hold(lock);
      if (exchange.fd >= 0) ::close(exchange.fd);
      exchange.fd = -1;
      exchange.answer = std::move(response);
      exchange.done = true;
    }
    ExchangeEnds();
  }

  // Milliseconds left before `deadline`, at least 0.
  static int Left(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A negative time-out would make poll() wait forever, and a very long one would not fit an
    // int; the cap is about 12 days.
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
  }

  // Waits for `events` on the exchange's socket until `deadline`; false when the time ran out.
  static bool Wait(int fd, short events, Clock::time_point deadline, std::string& error) {
    // A signal restarts the wait with the time then left, so interruptions don't extend it.
    for (;;) {
      pollfd ready{fd, events, 0};
      const int left = Left(deadline);
      const int got = ::poll(&ready, 1, left);
      // Errors and hang-ups count as ready too; the caller's next socket call reports them.
      if (got > 0) return true;
      // `error` stays as it was, which is how callers tell a time-out from a failed poll().
      if (got == 0) return false;
      if (errno != EINTR) {
        error = SystemError(errno);
        return false;
      }
    }
  }

  // A socket connected to one of the address's hosts, registered on the exchange; -1 with
  // `error` set when none could be reached.
  int Connect(Exchange& exchange, const wire::Address& address, const RequestOptions& options,
              Clock::time_point deadline, std::string& error) {
    addrinfo hints{};
    // Both IPv4 and IPv6 addresses are asked for, and tried in the order the resolver gives them.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int code = ::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found); code != 0) {
      error = "Could not resolve host: " + address.host;
      return -1;
    }
    // One limit for all candidates, started after resolving. With the default 10 s and 30 s, a
    // name that took 25 s to resolve leaves 5 s to connect.
    const auto connectBy = std::min(deadline, Clock::now() + options.connectTimeout);
    // Stands when no socket could be made; each failed attempt replaces it, so the last reason is
    // the one reported.
    error = "Failed to connect to " + address.host + " port " + address.port;
    for (addrinfo* at = found; at != nullptr; at = at->ai_next) {
      // Non-blocking, so the waiting is done in poll(), where the deadline applies.
      const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
      if (fd < 0) continue;
      {
        std::lock_guard<std::mutex> hold(lock);
        // Testing the flag and registering the socket under one lock means a cancel either finds
        // the socket to shut or is noticed here, even if it came during name resolution.
        if (exchange.dropped) {
          ::close(fd);
          ::freeaddrinfo(found);
          error = "cancelled";
          return -1;
        }
        exchange.fd = fd;
      }
      int reason = 0;
      if (::connect(fd, at->ai_addr, at->ai_addrlen) != 0) {
        reason = errno;
        if (reason == EINPROGRESS) {
          std::string waitError;
          if (!Wait(fd, POLLOUT, connectBy, waitError)) {
            reason = waitError.empty() ? ETIMEDOUT : EIO;
          } else {
            // Writable means the attempt is over, not that it succeeded; SO_ERROR holds the
            // outcome, 0 for a connection.
            socklen_t size = sizeof reason;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &reason, &size) != 0) reason = errno;
          }
        }
      }
      if (reason == 0) {
        ::freeaddrinfo(found);
        // Turns off Nagle's algorithm, so the end of a request isn't held back for an
        // acknowledgement.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Still registered on the exchange; Run closes it.
        return fd;
      }
      error = "Failed to connect to " + address.host + " port " + address.port + ": " +
              (reason == ETIMEDOUT ? std::string("timed out") : SystemError(reason));
      std::lock_guard<std::mutex> hold(lock);
      ::close(fd);
      exchange.fd = -1;
    }
    ::freeaddrinfo(found);
    return -1;
  }

  // Waits for the socket while the exchange has time; false with `error` set when it has none.
  static bool WaitInTime(int fd, short events, Clock::time_point deadline, const RequestOptions& options,
                         std::string& error) {
    if (Wait(fd, events, deadline, error)) return true;
    if (error.empty()) error = TimedOut(options);
    return false;
  }

  // Reports trouble through the Response's error with status 0. An HTTP error status is an
  // ordinary answer here, with `error` empty.
  Response Exchanged(Exchange& exchange, const wire::Address& address, const std::string& request,
                     const RequestOptions& options, Clock::time_point deadline) {
    Response failed;
    const int fd = Connect(exchange, address, options, deadline, failed.error);
    if (fd < 0) {
      // Once the total time is used up, the time-out is reported rather than the last connection
      // error.
      if (Clock::now() >= deadline) failed.error = TimedOut(options);
      return failed;
    }
    for (std::size_t sent = 0; sent < request.size();) {
      // May take only part of the request, hence the loop. MSG_NOSIGNAL turns a closed peer into
      // an error instead of a SIGPIPE that could end the process.
      const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!WaitInTime(fd, POLLOUT, deadline, options, failed.error)) return failed;
        continue;
      }
      failed.error = "Failed sending the request: " + SystemError(errno);
      return failed;
    }
    wire::ResponseReader reader;
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        // Stops as soon as the response is complete, without waiting for the server to close.
        if (reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
        if (reader.Failed()) break;
        continue;
      }
      if (n == 0) {
        // A cancel's shutdown can end up here too; Poll then drops the result.
        reader.End();
        break;
      }
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        if (!WaitInTime(fd, POLLIN, deadline, options, failed.error)) return failed;
        continue;
      }
      failed.error = "Failed receiving the response: " + SystemError(errno);
      return failed;
    }
    if (reader.Failed()) {
      failed.error = reader.Error();
      return failed;
    }
    return Response{reader.Status(), reader.TakeBody(), {}};
  }
};

PlainHttpClient::PlainHttpClient() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, as unique_ptr needs; the cutting and joining is in
// ~Impl.
PlainHttpClient::~PlainHttpClient() = default;

RequestId PlainHttpClient::PostForm(const std::string& url, const FormFields& fields, Callback callback,
                                    const RequestOptions& options) {
  // A local is enough: Start copies it into the request text before returning.
  const std::string body = EncodeForm(fields);
  return impl_->Start(url, &body, std::move(callback), options);
}

RequestId PlainHttpClient::Get(const std::string& url, Callback callback, const RequestOptions& options) {
  return impl_->Start(url, nullptr, std::move(callback), options);
}

bool PlainHttpClient::Cancel(RequestId id) {
  if (auto it = impl_->live.find(id); it != impl_->live.end()) {
    impl_->Drop(it);
    return true;
  }
  // Not live, but perhaps waiting for delivery: a request that failed to start, or an answer the
  // current Poll has yet to hand over.
  return impl_->answers.Cancel(id);
}

void PlainHttpClient::CancelAll() {
  impl_->DropAll();
  impl_->answers.CancelAll();
}

// Exchanges in `leaving` are not counted, since their callbacks will not run.
std::size_t PlainHttpClient::PendingCount() const { return impl_->live.size() + impl_->answers.Pending(); }

void PlainHttpClient::Poll() {
  // Called from inside a callback: reopening the list would disturb the delivery that is going on.
  if (impl_->answers.Delivering()) return;
  std::vector<detail::Deliveries::Done>& finished = impl_->answers.Open();
  std::vector<std::unique_ptr<Impl::Exchange>> ended;
  {
    std::lock_guard<std::mutex> hold(impl_->lock);
    for (auto it = impl_->live.begin(); it != impl_->live.end();) {
      if (!it->second->done) {
        ++it;
        continue;
      }
      ended.push_back(std::move(it->second));
      it = impl_->live.erase(it);
    }
    auto& leaving = impl_->leaving;
    for (auto it = leaving.begin(); it != leaving.end();) {
      if (!(*it)->done) {
        ++it;
        continue;
      }
      ended.push_back(std::move(*it));
      it = leaving.erase(it);
    }
  }
  for (auto& exchange : ended) {
    // `done` is set in the thread's last step under the lock, so this waits at most for
    // ExchangeEnds. After the join the answer can be read without the lock.
    exchange->thread.join();
    if (exchange->dropped) continue;
    Response response = std::move(*exchange->answer);
    if (!response.TransportOk())
      Log::Warning(std::string(kTag) + "HTTP request to " + exchange->url + " failed: " + response.error);
    finished.push_back({exchange->id, std::move(exchange->callback), std::move(response)});
  }
  // Runs with the lock released, because a callback may cancel a request, and Drop takes the same
  // non-recursive mutex.
  impl_->answers.Deliver();
}

}  // namespace engine::http
