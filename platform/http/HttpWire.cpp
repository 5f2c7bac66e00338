/*
 * Turns an http address into the bytes of a request and reads the answer back with a state machine
 * that takes it in pieces of any size. ParseHttpAddress splits the URL into an Address,
 * RequestText writes the request from it, and a ResponseReader is fed whatever the connection
 * yields. Feed appends to pending_, and the current stage decides how the text from used_ on is
 * consumed; the response's head picks the stage that fits the body's framing. Complete and Failed
 * are final, so a reader serves one response.
 */
#include "platform/http/HttpWire.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::http::wire {

namespace {

// Most bytes that may wait for the blank line ending a head; past it the response fails instead of
// pending_ growing on.
constexpr std::size_t kHeadLimit = 64 * 1024;
// The same bound for a chunk-size or trailer line still without its CRLF.
constexpr std::size_t kLineLimit = 4096;

// The sizes are compared first because std::equal would read past a shorter `b`; the casts are
// there because tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Returns a view into the same text, so it lives no longer than that text does.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Guards from_chars, which stops at the first character it can't use and would read "80x" as 80.
// Empty text is not a number.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool HasScheme(std::string_view url, std::string_view scheme) {
  return url.size() >= scheme.size() && SameText(url.substr(0, scheme.size()), scheme);
}

std::optional<Address> ParseHttpAddress(std::string_view url, std::string& error) {
  constexpr std::string_view kScheme = "http://";
  if (!HasScheme(url, kScheme)) {
    error = "Unsupported protocol in " + std::string(url);
    return std::nullopt;
  }
  const auto bad = [&](const char* why) {
    error = std::string(why) + ": " + std::string(url);
    return std::nullopt;
  };
  // The address ends up in the request line and the Host header, where a space or a line break
  // would end the field early.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return bad("Malformed address");
  std::string_view rest = url.substr(kScheme.size());
  // With no path, query or fragment the search gives npos, which min turns into the length: the
  // authority is then all of the rest.
  const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail = rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos) return bad("Credentials in the address are not supported");
  Address address;
  std::string_view portText;
  // An IPv6 literal has colons of its own, so its port is looked for after the bracket:
  // "[::1]:8080" closes at 4, giving host "::1" and port "8080".
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return bad("Malformed address");
    address.host = std::string(authority.substr(1, close - 1));
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return bad("Malformed address");
      portText = after.substr(1);
    }
  } else {
    // The first colon splits off the port, so "a:1:2" is refused for its port text "1:2". Without
    // a colon substr takes the whole authority.
    const std::size_t colon = authority.find(':');
    address.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    if (address.host.find(':') != std::string::npos) return bad("Malformed address");
  }
  if (address.host.empty()) return bad("No host in the address");
  address.port = "80";
  if (!portText.empty() || authority.find(':') != std::string_view::npos) {
    unsigned port = 0;
    if (!AllDigits(portText) || portText.size() > 5 ||
        std::from_chars(portText.data(), portText.data() + portText.size(), port).ec != std::errc() || port == 0 ||
        port > 65535)
      return bad("Bad port in the address");
    // Written back from the number, so "0080" becomes "80" and counts as the default port below.
    address.port = std::to_string(port);
  }
  // Only the bracketed form can leave a colon in the host, so a colon means the brackets must come
  // back for the header.
  const bool literal6 = address.host.find(':') != std::string::npos;
  address.hostHeader = literal6 ? "[" + address.host + "]" : address.host;
  if (address.port != "80") address.hostHeader += ":" + address.port;
  tail = tail.substr(0, std::min(tail.find('#'), tail.size()));
  // A query straight after the host gets the missing slash: "?q=1" becomes "/?q=1", and an empty
  // tail becomes "/".
  address.target = (tail.empty() || tail.front() != '/') ? "/" + std::string(tail) : std::string(tail);
  return address;
}

// A null `formBody` makes a GET; an empty one is still a POST, with Content-Length 0.
std::string RequestText(const Address& address, const std::string* formBody) {
  std::string text = formBody ? "POST " : "GET ";
  text += address.target;
  text += " HTTP/1.1\r\nHost: ";
  text += address.hostHeader;
  text += "\r\nAccept: */*\r\n";
  if (formBody) {
    text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: ";
    text += std::to_string(formBody->size());
    text += "\r\n";
  }
  text += "Connection: close\r\n\r\n";
  if (formBody) text += *formBody;
  return text;
}

// Returns false so that a parsing step can fail in one statement. The partial body is dropped,
// while a status already read stays.
bool ResponseReader::Fail(std::string error) {
  stage_ = Stage::Failed;
  error_ = std::move(error);
  body_.clear();
  return false;
}

// False means either that the line is unfinished or that the response has failed; the stage tells
// which. used_ moves only past a whole line.
bool ResponseReader::ReadLine(std::string& line) {
  const std::size_t end = pending_.find("\r\n", used_);
  if (end == std::string::npos) {
    if (pending_.size() - used_ > kLineLimit) return Fail("Malformed response: a line too long");
    return false;
  }
  line.assign(pending_, used_, end - used_);
  used_ = end + 2;
  return true;
}

bool ResponseReader::ReadHead() {
  const std::size_t end = pending_.find("\r\n\r\n", used_);
  if (end == std::string::npos) {
    if (pending_.size() - used_ > kHeadLimit) return Fail("Malformed response: headers too large");
    return false;
  }
  // A view into pending_, which must not change until the headers are read; consuming moves used_
  // alone.
  const std::string_view head(pending_.data() + used_, end - used_);
  used_ = end + 4;
  const std::size_t lineEnd = std::min(head.find("\r\n"), head.size());
  const std::string_view statusLine = head.substr(0, lineEnd);
  // "HTTP/1.x NNN reason"
  if (statusLine.size() < 12 || statusLine.substr(0, 7) != "HTTP/1." || statusLine[8] != ' ' ||
      !AllDigits(statusLine.substr(9, 3)) || (statusLine.size() > 12 && statusLine[12] != ' '))
    return Fail("Malformed response: no status line");
  std::from_chars(statusLine.data() + 9, statusLine.data() + 12, status_);
  // The stage stays Head, so Feed's loop goes on to the next head, whose status replaces this one.
  // 101 is taken as a final answer.
  if (status_ >= 100 && status_ < 200 && status_ != 101) return true;  // an interim answer; the real one follows
  std::optional<std::size_t> length;
  bool chunked = false, otherCoding = false;
  // The head was cut before its closing CRLFs, so its last line ends at head.size(). A head of a
  // status line alone has lineEnd equal to that size and skips the loop.
  for (std::size_t at = lineEnd + 2; at < head.size() + 2 && lineEnd < head.size();) {
    const std::size_t next = std::min(head.find("\r\n", at), head.size());
    const std::string_view line = head.substr(at, next - at);
    at = next + 2;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return Fail("Malformed response: a bad header line");
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = Trim(line.substr(colon + 1));
    if (SameText(name, "Content-Length")) {
      // Eighteen digits fit a 64-bit size_t. A repeated header is accepted only with the same
      // value, since two lengths would leave the body's end undecided.
      std::size_t n = 0;
      if (!AllDigits(value) || value.size() > 18 ||
          std::from_chars(value.data(), value.data() + value.size(), n).ec != std::errc() || (length && *length != n))
        return Fail("Malformed response: a bad Content-Length");
      length = n;
    } else if (SameText(name, "Transfer-Encoding")) {
      // Only the last coding frames the body: "gzip, chunked" is read as chunks, "chunked, gzip"
      // until the close. Other codings are not undone, so the body keeps them.
      const std::size_t comma = value.rfind(',');
      const std::string_view last = Trim(comma == std::string_view::npos ? value : value.substr(comma + 1));
      chunked = SameText(last, "chunked");
      otherCoding = !chunked;
    }
  }
  // The order matters: 204 and 304 have no body whatever their headers say, and chunks take
  // precedence over a Content-Length.
  if (status_ == 204 || status_ == 304) {
    stage_ = Stage::Complete;
  } else if (chunked) {
    stage_ = Stage::ChunkSize;
  } else if (otherCoding || !length) {
    stage_ = Stage::UntilClose;
  } else {
    remaining_ = *length;
    stage_ = remaining_ == 0 ? Stage::Complete : Stage::Length;
  }
  return true;
}

// Steps through the stages until one lacks bytes. The body "5\r\nhello\r\n0\r\n\r\n" passes
// ChunkSize, ChunkData, ChunkEnd, ChunkSize and Trailer to Complete, however it is split between
// calls. False also covers a failure, so the caller has to ask Failed().
bool ResponseReader::Feed(std::string_view bytes) {
  if (stage_ == Stage::Complete) return true;
  if (stage_ == Stage::Failed) return false;
  anyByte_ = anyByte_ || !bytes.empty();
  pending_.append(bytes);
  std::string line;
  for (bool progress = true; progress;) {
    switch (stage_) {
      case Stage::Head:
        progress = ReadHead();
        break;
      case Stage::Length:
      case Stage::ChunkData: {
        // Takes no more than the body or chunk still lacks; if something is still lacking,
        // pending_ is used up and the loop stops.
        const std::size_t take = std::min(remaining_, pending_.size() - used_);
        body_.append(pending_, used_, take);
        used_ += take;
        remaining_ -= take;
        progress = remaining_ == 0;
        if (progress) stage_ = stage_ == Stage::Length ? Stage::Complete : Stage::ChunkEnd;
        break;
      }
      case Stage::ChunkSize: {
        progress = ReadLine(line);
        if (!progress) break;
        // Extensions after a semicolon are ignored: "1A;name=x" gives a chunk of 26 bytes. Fifteen
        // hex digits fit in 60 bits, so the size can't overflow a 64-bit size_t.
        const std::string_view size = Trim(std::string_view(line).substr(0, std::min(line.find(';'), line.size())));
        std::size_t n = 0;
        if (size.empty() || size.size() > 15 ||
            std::from_chars(size.data(), size.data() + size.size(), n, 16).ptr != size.data() + size.size())
          return Fail("Malformed response: a bad chunk size");
        remaining_ = n;
        stage_ = n == 0 ? Stage::Trailer : Stage::ChunkData;
        break;
      }
      case Stage::ChunkEnd:
        // The CRLF after a chunk may arrive split, so nothing is consumed until both bytes are
        // there.
        if (pending_.size() - used_ < 2) {
          progress = false;
          break;
        }
        if (pending_.compare(used_, 2, "\r\n") != 0) return Fail("Malformed response: a chunk runs past its size");
        used_ += 2;
        stage_ = Stage::ChunkSize;
        break;
      case Stage::Trailer:
        // Trailer fields are read and dropped; the empty line ends the response.
        progress = ReadLine(line);
        if (progress && line.empty()) stage_ = Stage::Complete;
        break;
      case Stage::UntilClose:
        // Everything that comes is body; only End() can complete this stage.
        body_.append(pending_, used_, std::string::npos);
        used_ = pending_.size();
        progress = false;
        break;
      case Stage::Complete:
      case Stage::Failed:
        progress = false;
        break;
    }
  }
  // What was consumed goes, so a long body is not kept twice.
  if (used_ > 0 && (used_ == pending_.size() || used_ > 65536)) {
    // Erasing shifts the remainder to the front, so it is put off until nothing remains or more
    // than 64 KiB is consumed. used_ is an index into pending_ and has to restart with it.
    pending_.erase(0, used_);
    used_ = 0;
  }
  return stage_ == Stage::Complete;
}

void ResponseReader::End() {
  if (stage_ == Stage::UntilClose) {
    stage_ = Stage::Complete;
  } else if (stage_ != Stage::Complete && stage_ != Stage::Failed) {
    // anyByte_ tells a server that closed without a word from one that stopped midway.
    Fail(anyByte_ ? "Connection closed before the response was complete" : "Empty reply from server");
  }
}

}  // namespace engine::http::wire
