#pragma once
// The local server's HTTP/1.1 on 127.0.0.1. One thread reads every connection without
// blocking, so a slow or silent client costs a descriptor and never a worker; a request is
// handed to a worker only once it has arrived whole. Each request must arrive within its
// time-out, each reply leave within its own, and one client holds a bounded number of
// connections.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
  int connectionsPerClient = 16;
  int maxConnections = 512;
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

  void Loop();
  void Work();
  // False when out of descriptors.
  bool Accept();
  // Reads what the socket has; false when the connection is done with.
  bool Read(Connection& connection);
  // Looks at what was read: hands a whole request to the workers, refuses a bad one. False
  // when the connection is to be closed.
  bool Examine(Connection& connection);
  // Answers `status` and closes the connection once the client stops sending; true.
  bool Refuse(Connection& connection, int status);
  void Answer(Connection& connection);
  bool Write(int fd, const std::string& bytes, Clock::time_point deadline);
  void Close(int fd);
  void Wake();

  const HttpLimits limits_;
  const Handler handler_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  bool stopping_ = false;  // under mutex_
  std::thread loop_;
  std::vector<std::thread> workers_;

  // Owned by the loop thread while it reads them, by a worker while it answers.
  std::map<int, std::unique_ptr<Connection>> connections_;  // loop thread only
  std::map<std::string, int> perClient_;                    // loop thread only

  std::mutex mutex_;
  std::condition_variable work_;
  std::deque<std::unique_ptr<Connection>> requests_;  // whole requests for the workers
  std::deque<std::unique_ptr<Connection>> returned_;  // answered, kept alive or to close
};

}  // namespace zentaro::localserver
