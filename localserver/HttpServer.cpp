#include "localserver/HttpServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/log/Log.h"

namespace zentaro::localserver {

namespace {

// Header names are ASCII: no locale look-up per letter.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

std::string Head(int status, std::string_view contentType, std::size_t length, bool keepAlive) {
  std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
  if (!contentType.empty()) head.append("Content-Type: ").append(contentType).append("\r\n");
  head += "Content-Length: " + std::to_string(length) + "\r\n";
  head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
  return head;
}

// The request line "METHOD TARGET VERSION": false when it is not one.
bool ReadRequestLine(std::string_view line, HttpRequest& request, bool& keepAlive) {
  const std::size_t first = line.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos) return false;
  request = {};
  request.method = std::string(line.substr(0, first));
  const std::string_view target = line.substr(first + 1, second - first - 1);
  request.path = std::string(target.substr(0, target.find('?')));
  const std::string_view version = line.substr(second + 1);
  keepAlive = version != "HTTP/1.0";
  return true;
}

// What the server acts on of a head's fields; a refusal is the status to answer.
struct HeadFields {
  std::size_t length = 0;
  bool expectContinue = false;
  int refusal = 0;
};

HeadFields ReadFields(std::string_view rest, bool& keepAlive) {
  HeadFields fields;
  bool hasLength = false;
  while (!rest.empty()) {
    const std::size_t next = rest.find("\r\n");
    const std::string_view field = rest.substr(0, next);
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 2);
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = field.substr(0, colon);
    const std::string_view value = Trim(field.substr(colon + 1));
    if (SameName(name, "Content-Length")) {
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), fields.length);
      if (ec != std::errc() || ptr != value.data() + value.size() || hasLength) {
        fields.refusal = 400;
        return fields;
      }
      hasLength = true;
    } else if (SameName(name, "Transfer-Encoding")) {
      // The game's client always says how long its body is.
      fields.refusal = 501;
      return fields;
    } else if (SameName(name, "Connection")) {
      if (SameName(value, "close")) keepAlive = false;
      if (SameName(value, "keep-alive")) keepAlive = true;
    } else if (SameName(name, "Expect")) {
      fields.expectContinue = SameName(value, "100-continue");
    }
  }
  return fields;
}

}  // namespace

struct HttpServer::Connection {
  uint64_t id = 0;
  int fd = -1;
  std::size_t worker = 0;  // whose set it is in
  std::string buffer;
  // Written by the worker that holds the connection; read by the keeper only while no worker
  // holds it (both under the lock).
  Clock::time_point deadline;
  // When it last began to wait for a request: its opening, or its last answer.
  Clock::time_point since;
  bool busy = false;
  // The bytes of its body counted in the server's budget.
  std::size_t reserved = 0;
  // Once the head is read: where the body starts, how long it is, what the client asked.
  std::size_t bodyStart = 0;
  std::size_t bodyLength = 0;
  bool continueSent = false;
  bool keepAlive = true;
  bool draining = false;  // refused: read and dropped until the close
  // The part of a reply that did not leave at once: sent as the client reads, nothing else
  // read meanwhile.
  std::string out;
  std::size_t outSent = 0;
  bool writing = false;
  HttpRequest request;
};

HttpServer::HttpServer(HttpLimits limits, Handler handler) : limits_(limits), handler_(std::move(handler)) {}

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start(int port, std::string& error) {
  Stop();
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  workers_ = std::vector<Worker>(static_cast<std::size_t>(std::max(1, limits_.workers)));
  bool setsMade = wake_ >= 0;
  for (Worker& worker : workers_) {
    worker.set = epoll_create1(EPOLL_CLOEXEC);
    epoll_event stop{};
    stop.events = EPOLLIN;  // level-triggered and never read: a stop wakes every worker
    stop.data.u64 = 0;
    setsMade = setsMade && worker.set >= 0 && epoll_ctl(worker.set, EPOLL_CTL_ADD, wake_, &stop) == 0;
  }
  const int on = 1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || !setsMade ||
      setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
      bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 128) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    error = "can't listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    Stop();
    return false;
  }
  port_ = ntohs(address.sin_port);
  stopping_ = false;
  keeper_ = std::thread([this] { Keep(); });
  for (std::size_t i = 0; i < workers_.size(); ++i) workers_[i].thread = std::thread([this, i] { Work(i); });
  return true;
}

void HttpServer::Stop() {
  stopping_ = true;
  Wake();
  if (keeper_.joinable()) keeper_.join();
  for (auto& worker : workers_) {
    if (worker.thread.joinable()) worker.thread.join();
  }
  for (auto& [id, connection] : connections_) ::close(connection->fd);
  connections_.clear();
  bodiesInFlight_ = 0;
  for (const Worker& worker : workers_) {
    if (worker.set >= 0) ::close(worker.set);
  }
  workers_.clear();
  for (int* fd : {&listener_, &wake_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  port_ = 0;
}

void HttpServer::Wake() {
  if (wake_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
}

void HttpServer::Keep() {
  // A connection whose time ran out while a worker held it is closed this much late at most.
  constexpr auto kLongestNap = std::chrono::milliseconds(50);
  bool acceptPaused = false;
  while (!stopping_) {
    pollfd fds[2] = {{wake_, POLLIN, 0}, {listener_, POLLIN, 0}};
    const auto now = Clock::now();
    auto next = now + kLongestNap;
    std::vector<std::unique_ptr<Connection>> expired;
    {
      std::lock_guard lock(mutex_);
      for (auto it = connections_.begin(); it != connections_.end();) {
        Connection& connection = *it->second;
        if (!connection.busy && connection.deadline <= now) {
          Forget(connection);
          expired.push_back(std::move(it->second));
          it = connections_.erase(it);
          continue;
        }
        if (!connection.busy) next = std::min(next, connection.deadline);
        ++it;
      }
      MoveHeldUp(now);
    }
    for (auto& connection : expired) ::close(connection->fd);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
    const int ready = poll(fds, acceptPaused ? 1 : 2, static_cast<int>(std::max<int64_t>(wait, 0) + 1));
    acceptPaused = false;
    if (ready <= 0 || stopping_) continue;
    // Out of descriptors: try again after a while, without spinning.
    if (fds[1].revents) acceptPaused = !Accept();
  }
}

bool HttpServer::Accept() {
  while (true) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return errno != EMFILE && errno != ENFILE;
    }
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    if (static_cast<int>(connections_.size()) >= limits_.maxConnections && !CloseOldestWaiting()) {
      ::close(fd);
      continue;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto connection = std::make_unique<Connection>();
    connection->id = nextId_++;
    connection->fd = fd;
    connection->since = now;
    connection->deadline = now + limits_.requestTimeout;
    // The worker with the fewest connections, a free one among equals.
    const auto given = std::min_element(workers_.begin(), workers_.end(), [](const Worker& a, const Worker& b) {
      return a.connections != b.connections ? a.connections < b.connections : a.busy < b.busy;
    });
    connection->worker = static_cast<std::size_t>(given - workers_.begin());
    epoll_event event{};
    event.events = EPOLLIN | EPOLLONESHOT;
    event.data.u64 = connection->id;
    if (epoll_ctl(given->set, EPOLL_CTL_ADD, fd, &event) != 0) {
      ::close(fd);
      continue;
    }
    ++given->connections;
    connections_.emplace(connection->id, std::move(connection));
  }
}

bool HttpServer::CloseOldestWaiting() {
  Connection* oldest = nullptr;
  bool oldestWaits = false;
  for (auto& [id, held] : connections_) {
    if (held->busy) continue;
    // Nothing of a request under way: kept alive, silent since its opening, or refused.
    const bool waits = held->draining || (held->buffer.empty() && held->bodyStart == 0 && !held->writing);
    if (!oldest || (waits && !oldestWaits) || (waits == oldestWaits && held->since < oldest->since)) {
      oldest = held.get();
      oldestWaits = waits;
    }
  }
  if (!oldest) return false;
  Forget(*oldest);
  ::close(oldest->fd);
  connections_.erase(oldest->id);
  return true;
}

bool HttpServer::ReserveBody(Connection& connection, std::size_t length) {
  if (length <= limits_.smallBodyBytes) return true;
  std::lock_guard lock(mutex_);
  if (bodiesInFlight_ + length > limits_.bodiesInFlightBytes) return false;
  bodiesInFlight_ += length;
  connection.reserved = length;
  return true;
}

void HttpServer::ReleaseBody(Connection& connection) {
  if (connection.reserved == 0) return;
  std::lock_guard lock(mutex_);
  bodiesInFlight_ -= connection.reserved;
  connection.reserved = 0;
}

void HttpServer::Work(std::size_t index) {
  Worker& self = workers_[index];
  while (true) {
    epoll_event event{};
    const int ready = epoll_wait(self.set, &event, 1, -1);
    if (stopping_) return;
    if (ready <= 0 || event.data.u64 == 0) continue;
    Connection* connection = nullptr;
    {
      std::lock_guard lock(mutex_);
      const auto found = connections_.find(event.data.u64);
      // Closed by the keeper since its readiness came, or moved to another worker.
      if (found == connections_.end() || found->second->worker != index || found->second->busy) continue;
      connection = found->second.get();
      connection->busy = true;
      self.busy = true;
      self.busySince = Clock::now();
    }
    const bool keep = Serve(*connection);
    std::unique_ptr<Connection> closed;
    {
      std::lock_guard lock(mutex_);
      connection->busy = false;
      self.busy = false;
      if (keep) {
        // Under the lock: once the keeper may close the descriptor, it may be another's.
        Rearm(*connection);
        continue;
      }
      const auto found = connections_.find(connection->id);
      Forget(*connection);
      closed = std::move(found->second);
      connections_.erase(found);
    }
    ::close(closed->fd);
  }
}

uint32_t HttpServer::Awaited(const Connection& connection) {
  return (connection.writing ? EPOLLOUT : EPOLLIN) | EPOLLONESHOT;
}

void HttpServer::Rearm(Connection& connection) {
  epoll_event event{};
  event.events = Awaited(connection);
  event.data.u64 = connection.id;
  epoll_ctl(workers_[connection.worker].set, EPOLL_CTL_MOD, connection.fd, &event);
}

void HttpServer::Forget(Connection& connection) {
  bodiesInFlight_ -= connection.reserved;
  connection.reserved = 0;
  --workers_[connection.worker].connections;
}

void HttpServer::MoveHeldUp(Clock::time_point now) {
  // Longer than an ordinary call takes, durable write included; the keeper's nap adds up to
  // its own length on top.
  constexpr auto kHeldUp = std::chrono::milliseconds(20);
  for (auto& [id, connection] : connections_) {
    Worker& owner = workers_[connection->worker];
    if (connection->busy || !owner.busy || now - owner.busySince < kHeldUp) continue;
    std::size_t best = workers_.size();
    for (std::size_t i = 0; i < workers_.size(); ++i) {
      if (!workers_[i].busy && (best == workers_.size() || workers_[i].connections < workers_[best].connections))
        best = i;
    }
    if (best == workers_.size()) return;  // every worker is busy
    // The owner is inside another connection's request, so this one's readiness can't be on
    // its way to it: taken out of the owner's set, it is reported by the new one.
    epoll_event event{};
    event.events = Awaited(*connection);
    event.data.u64 = connection->id;
    if (epoll_ctl(owner.set, EPOLL_CTL_DEL, connection->fd, nullptr) != 0) continue;
    if (epoll_ctl(workers_[best].set, EPOLL_CTL_ADD, connection->fd, &event) != 0) {
      epoll_ctl(owner.set, EPOLL_CTL_ADD, connection->fd, &event);
      continue;
    }
    --owner.connections;
    ++workers_[best].connections;
    connection->worker = best;
  }
}

bool HttpServer::Serve(Connection& connection) {
  if (connection.writing) {
    if (!Flush(connection)) return false;
    if (connection.writing) return true;
    if (!connection.keepAlive) return false;
    connection.since = Clock::now();
    connection.deadline = connection.since + (connection.buffer.empty() ? limits_.idleTimeout : limits_.requestTimeout);
    if (connection.buffer.empty()) return true;
  } else if (!Read(connection)) {
    return false;
  }
  // Requests sent one behind the other are answered in turn.
  while (true) {
    bool answered = false;
    if (!Examine(connection, answered)) return false;
    if (!answered) return true;
    // The rest of the reply goes first, as the client reads it.
    if (connection.writing) return true;
    if (!connection.keepAlive) return false;
    connection.since = Clock::now();
    connection.deadline = connection.since + (connection.buffer.empty() ? limits_.idleTimeout : limits_.requestTimeout);
    if (connection.buffer.empty()) return true;
  }
}

bool HttpServer::Read(Connection& connection) {
  char chunk[64 << 10];
  // No more than the request under way needs and the head of the next: the rest waits in the
  // socket, whose readiness wakes a worker again once this is answered, so a client that sends
  // more than it declared holds no more memory than one that doesn't.
  const std::size_t wanted =
      (connection.bodyStart == 0 ? 0 : connection.bodyStart + connection.bodyLength) + limits_.maxHeaderBytes + 1;
  while (true) {
    const ssize_t got = ::recv(connection.fd, chunk, sizeof chunk, 0);
    if (got > 0 && connection.draining) continue;
    if (got > 0) {
      // The time-out of a kept-alive connection's next request runs from its first byte.
      if (connection.buffer.empty()) connection.deadline = Clock::now() + limits_.requestTimeout;
      connection.buffer.append(chunk, static_cast<std::size_t>(got));
      // A short read took all there was; what comes later wakes a worker again.
      if (static_cast<std::size_t>(got) < sizeof chunk || connection.buffer.size() >= wanted) return true;
      continue;
    }
    if (got == 0) return false;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  }
}

bool HttpServer::Examine(Connection& connection, bool& answered) {
  answered = false;
  if (connection.draining) return true;
  if (connection.bodyStart == 0) {
    bool read = false;
    const bool keep = ExamineHead(connection, read);
    if (!read) return keep;
  }
  const std::size_t have = connection.buffer.size() - connection.bodyStart;
  if (have < connection.bodyLength) {
    if (!connection.continueSent) {
      connection.continueSent = true;
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      if (::send(connection.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(kContinue.size()))
        return false;
    }
    return true;
  }
  connection.request.body = connection.buffer.substr(connection.bodyStart, connection.bodyLength);
  connection.buffer.erase(0, connection.bodyStart + connection.bodyLength);
  // Read whole: what it holds now is the request's, not the connection's.
  ReleaseBody(connection);
  if (connection.buffer.capacity() > limits_.smallBodyBytes) connection.buffer.shrink_to_fit();
  connection.bodyStart = 0;
  connection.bodyLength = 0;
  answered = true;
  return Answer(connection);
}

bool HttpServer::ExamineHead(Connection& connection, bool& read) {
  read = false;
  const std::size_t end = connection.buffer.find("\r\n\r\n");
  if (end == std::string::npos) {
    if (connection.buffer.size() <= limits_.maxHeaderBytes) return true;
    return Refuse(connection, 431);
  }
  if (end > limits_.maxHeaderBytes) return Refuse(connection, 431);
  const std::string_view head(connection.buffer.data(), end);
  const std::size_t lineEnd = head.find("\r\n");
  if (!ReadRequestLine(head.substr(0, lineEnd), connection.request, connection.keepAlive)) return Refuse(connection, 400);
  const std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
  const HeadFields fields = ReadFields(rest, connection.keepAlive);
  if (fields.refusal != 0) return Refuse(connection, fields.refusal);
  if (fields.length > limits_.maxBodyBytes) return Refuse(connection, 413);
  if (!ReserveBody(connection, fields.length)) return Refuse(connection, 503);
  connection.bodyStart = end + 4;
  connection.bodyLength = fields.length;
  connection.continueSent = !fields.expectContinue;
  read = true;
  return true;
}

bool HttpServer::Refuse(Connection& connection, int status) {
  const std::string head = Head(status, {}, 0, false);
  ::send(connection.fd, head.data(), head.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  // What the client still sends is read and dropped for a while before the close: closing on
  // unread bytes would reset the connection and lose the answer.
  shutdown(connection.fd, SHUT_WR);
  connection.draining = true;
  connection.buffer.clear();
  connection.deadline = Clock::now() + limits_.idleTimeout;
  return true;
}

bool HttpServer::Answer(Connection& connection) {
  HttpResponse response = handler_(connection.request);
  connection.request = {};
  const std::string head = Head(response.status, response.contentType, response.body.size(), connection.keepAlive);
  const std::size_t total = head.size() + response.body.size();
  std::size_t sent = 0;
  if (!Send(connection.fd, head, response.body, sent)) return false;
  if (sent == total) return true;
  // A client that doesn't read its reply keeps no worker: the rest waits in the connection,
  // within the reply's time, on the budget of bytes in flight (past which it is not kept).
  if (!ReserveBody(connection, total - sent)) return false;
  connection.out.reserve(total - sent);
  if (sent < head.size()) connection.out.append(head, sent);
  connection.out.append(response.body, sent > head.size() ? sent - head.size() : 0);
  connection.outSent = 0;
  connection.writing = true;
  connection.deadline = Clock::now() + limits_.writeTimeout;
  return true;
}

bool HttpServer::Flush(Connection& connection) {
  std::size_t sent = 0;
  if (!Send(connection.fd, std::string_view(connection.out).substr(connection.outSent), {}, sent)) return false;
  connection.outSent += sent;
  if (connection.outSent < connection.out.size()) return true;
  std::string().swap(connection.out);
  connection.outSent = 0;
  connection.writing = false;
  ReleaseBody(connection);
  return true;
}

// The head and the body in one go: sent apart, each would leave as a packet of its own.
bool HttpServer::Send(int fd, std::string_view head, std::string_view body, std::size_t& sent) {
  sent = 0;
  const std::size_t total = head.size() + body.size();
  while (sent < total) {
    iovec parts[2];
    int count = 0;
    if (sent < head.size()) parts[count++] = {const_cast<char*>(head.data()) + sent, head.size() - sent};
    const std::size_t bodySent = sent > head.size() ? sent - head.size() : 0;
    if (bodySent < body.size()) parts[count++] = {const_cast<char*>(body.data()) + bodySent, body.size() - bodySent};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = static_cast<std::size_t>(count);
    const ssize_t wrote = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (wrote > 0) {
      sent += static_cast<std::size_t>(wrote);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    return wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  return true;
}

}  // namespace zentaro::localserver
