#pragma once
// The HTTP/1.1 text of a plain exchange: the address taken apart, the request written and the
// response read back however it is framed (a length, chunks, or the connection's end).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::http::wire {

struct Address {
  std::string host;        // as the resolver takes it (no brackets around an IPv6 literal)
  std::string port;        // decimal, "80" when the address names none
  std::string hostHeader;  // the Host header's value
  std::string target;      // path and query, at least "/"
};

// Whether `url` starts with `scheme` ("http://", "https://"), the scheme in any case.
bool HasScheme(std::string_view url, std::string_view scheme);

// An "http://" address taken apart; nullopt with `error` set for any other scheme, credentials,
// a bad port or characters that can't stand in a request line.
std::optional<Address> ParseHttpAddress(std::string_view url, std::string& error);

// The request's bytes: a form POST with `formBody`, a GET without. The connection closes after
// the answer.
std::string RequestText(const Address& address, const std::string* formBody);

class ResponseReader {
 public:
  // Takes the next bytes; true once the response is complete (bytes past it are ignored).
  bool Feed(std::string_view bytes);
  // The connection closed: a body framed by the close is complete, any other is cut short.
  void End();

  bool Complete() const { return stage_ == Stage::Complete; }
  bool Failed() const { return stage_ == Stage::Failed; }
  const std::string& Error() const { return error_; }
  long Status() const { return status_; }
  std::string TakeBody() { return std::move(body_); }

 private:
  enum class Stage { Head, Length, ChunkSize, ChunkData, ChunkEnd, Trailer, UntilClose, Complete, Failed };

  bool Fail(std::string error);
  // Each consumes from pending_ what it can; false when it needs more bytes.
  bool ReadHead();
  bool ReadLine(std::string& line);

  Stage stage_ = Stage::Head;
  std::string pending_;
  std::size_t used_ = 0;
  std::size_t remaining_ = 0;
  long status_ = 0;
  std::string body_;
  std::string error_;
  bool anyByte_ = false;
};

}  // namespace engine::http::wire
