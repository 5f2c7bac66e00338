#pragma once
// The local server's HTTP/1.1 on 127.0.0.1. Sockets never block a thread on a client: every
// connection is read as its bytes come, by the worker it is given to, and a request is answered
// by that worker once it has arrived whole, with no hand-over to another thread. So a slow or
// silent client costs a descriptor and never a worker, and so does one that doesn't read its
// reply: what doesn't leave at once waits in the connection until the client takes it. Each worker waits on an epoll set of its
// own (one set shared by every worker costs more in the kernel's locks than the calls
// themselves); a new connection goes to the worker with the fewest, and the keeper moves a
// connection whose worker is held up by another's request to a free worker. The keeper also
// accepts and closes connections whose time is up: each request must arrive within its
// time-out and each reply leave within its own. At the cap a new connection takes the place of
// the one that has waited longest without a request under way. Every client here shares the
// loopback address, so nothing is counted per address. Bodies past a small size draw on one
// budget of bytes in flight for the whole server, so unfinished uploads can't take its memory.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zentaro::localserver {

struct HttpRequest {
  std::string method;
  std::string path;  // without the query
  std::string body;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
};

struct HttpLimits {
  std::size_t maxHeaderBytes = 16u << 10;
  std::size_t maxBodyBytes = 8u << 20;
  // From a request's first byte (or the connection's opening) to its last.
  std::chrono::milliseconds requestTimeout{10'000};
  // How long a kept-alive connection may wait for its next request.
  std::chrono::milliseconds idleTimeout{5'000};
  std::chrono::milliseconds writeTimeout{10'000};
  int workers = 16;
  int maxConnections = 512;
  // Bodies up to this size are always read; a longer one is refused (503) when the bodies
  // being received would pass the budget with it.
  std::size_t smallBodyBytes = 256u << 10;
  std::size_t bodiesInFlightBytes = 64u << 20;
};

class HttpServer {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  HttpServer(HttpLimits limits, Handler handler);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1 (port 0: any free port); false with `error` set when it can't.
  bool Start(int port, std::string& error);
  void Stop();
  int Port() const { return port_; }

 private:
  struct Connection;
  using Clock = std::chrono::steady_clock;

  struct Worker {
    std::thread thread;
    int set = -1;          // its epoll set: its connections', and wake_ for the stop
    int connections = 0;   // given to it and open
    bool busy = false;     // serving one of them
    Clock::time_point busySince;
  };

  void Keep();
  void Work(std::size_t worker);
  // Under the lock: gives the connections held up behind another's request to free workers.
  void MoveHeldUp(Clock::time_point now);
  // False when out of descriptors.
  bool Accept();
  // Under the lock: closes the connection that has waited longest for its next request (one in
  // the middle of a request only when none waits), to make room; false when every connection is
  // being served.
  bool CloseOldestWaiting();
  // Reserves the bytes of a long body in the budget; false when they don't fit.
  bool ReserveBody(Connection& connection, std::size_t length);
  void ReleaseBody(Connection& connection);
  // Everything a readiness of the connection calls for: reads, answers the requests that
  // arrived whole, refuses a bad one. False when the connection is to be closed.
  bool Serve(Connection& connection);
  // Reads what the socket has; false when the connection is done with.
  bool Read(Connection& connection);
  // Looks at what was read: answers a whole request, refuses a bad one. False when the
  // connection is to be closed; `answered` says whether a request was answered.
  bool Examine(Connection& connection, bool& answered);
  // The head of a request, once it is whole (`read`): its line and fields, and room for its
  // body. Returns as Examine does.
  bool ExamineHead(Connection& connection, bool& read);
  // Answers `status` and closes the connection once the client stops sending; true.
  bool Refuse(Connection& connection, int status);
  // Answers the request: what doesn't leave at once is kept to be sent as the client reads.
  // False when the connection is to be closed.
  bool Answer(Connection& connection);
  // Sends what the connection still holds of its reply, as far as the client takes it now.
  bool Flush(Connection& connection);
  // Sends without waiting; `sent` says how much left. False on a failure other than a full
  // socket.
  static bool Send(int fd, std::string_view head, std::string_view body, std::size_t& sent);
  // What the connection waits for: room to send the rest of its reply, or its next bytes.
  static uint32_t Awaited(const Connection& connection);
  // Waits for the connection's next bytes again (or room for its reply), on its worker's set.
  void Rearm(Connection& connection);
  // Under the lock: the connection no longer counts toward its worker's, nor its body toward
  // the budget.
  void Forget(Connection& connection);
  void Wake();

  const HttpLimits limits_;
  const Handler handler_;
  int listener_ = -1;
  int wake_ = -1;  // an eventfd
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread keeper_;
  // Sized at the start; what changes while running is written under the lock.
  std::vector<Worker> workers_;

  // Every open connection by its id (ids are never reused, unlike descriptors). A connection
  // belongs to the worker its readiness woke until that worker waits for it again; only then
  // may the keeper close it or move it.
  std::mutex mutex_;
  std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
  std::size_t bodiesInFlight_ = 0;
  uint64_t nextId_ = 1;
};

}  // namespace zentaro::localserver
