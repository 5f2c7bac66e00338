/*
 * Turns the text of a call into checked values and the reply back into text. A form body is split
 * and decoded by ParseForm, a JSON text is parsed by ParseRequest, and the parameter readers then
 * take single values out of that object. Bad input comes back as an empty optional for the caller
 * to answer. The functions share no state, so they can be called in any order.
 */
#include "localserver/Protocol.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "kernel/json/JsonText.h"
#include "platform/json/JsonLimits.h"

namespace zentaro::localserver {
namespace {

// The -1 for anything but a hex digit is what Decode tests to refuse a bad escape.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The limit counts decoded bytes, so "%41" uses one of them. A text that decodes to exactly
// maxBytes passes; one byte more refuses it instead of cutting it.
std::optional<std::string> Decode(std::string_view text, std::size_t maxBytes) {
  std::string out;
  out.reserve(std::min(text.size(), maxBytes));
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      c = ' ';
    } else if (c == '%') {
      // Both digits must be there: "%4" at the end of the text is refused, while "%41" gives 4 *
      // 16 + 1 = 65, an "A".
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      c = static_cast<char>(high * 16 + low);
      i += 2;
    }
    if (out.size() >= maxBytes) return std::nullopt;
    out.push_back(c);
  }
  return out;
}

}  // namespace

Json OkReply() { return Json{{"result", kResultOk}, {"errorCode", ErrorCodes::None}}; }

Json ErrorReply(int errorCode) { return Json{{"result", kResultCallError}, {"errorCode", errorCode}}; }

std::optional<std::map<std::string, std::string>> ParseForm(std::string_view body, std::size_t maxFieldBytes) {
  std::map<std::string, std::string> fields;
  size_t start = 0;
  // The start may equal the size, as after "a=1&"; that last pair is empty and skipped, and the
  // next start lies past the end. An empty body therefore gives an empty map, not a failure.
  while (start <= body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(start, end - start);
    if (!pair.empty()) {
      const size_t eq = pair.find('=');
      // The split comes before the decoding, so "%26" and "%3D" can stand inside a value. Without
      // "=" the whole pair is the name and the value is empty.
      auto name = Decode(pair.substr(0, eq), 256);
      auto value = Decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), maxFieldBytes);
      if (!name || !value) return std::nullopt;
      // Names are compared decoded, so "a" and "%61" count as the same field given twice.
      if (!fields.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
    }
    start = end + 1;
  }
  return fields;
}

std::optional<Json> ParseRequest(std::string_view text) {
  Json parsed = engine::json_limits::ParseOrDiscard<Json>(text);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

std::optional<std::string> TextParam(const Json& params, const char* name) {
  const auto it = params.find(name);
  if (it == params.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::optional<int64_t> IntParam(const Json& params, const char* name) {
  const auto it = params.find(name);
  if (it == params.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_float()) {
    const double value = it->get<double>();
    // Only whole numbers pass: 3.0 reads as 3 and 3.5 as nothing. The bound lies just under 2^53,
    // where a double still holds every whole number exactly.
    if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) > 9.0e15) return std::nullopt;
    return static_cast<int64_t>(value);
  }
  if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    int64_t value = 0;
    // The whole text must be a decimal number that fits: "-5" passes, while "12a", " 5", "+5" and
    // an overflowing number don't.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

std::string CutText(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // The text is longer than maxBytes here, so text[end] exists. Cutting "aé" (three bytes) to 2
  // starts on the second byte of "é", steps back to its first, and leaves "a".
  std::size_t end = maxBytes;
  // Back over continuation bytes (10xxxxxx) to the start of the character that doesn't fit.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::string TextParamCut(const Json& params, const char* name, std::size_t maxBytes) {
  return CutText(TextParam(params, name).value_or(""), maxBytes);
}

std::string ReplyText(const Json& reply) {
  std::string text;
  zentaro::core::json::AppendJsonText(reply, text);
  return text;
}

// With no slash allowed and no leading dot, a name can't be "..", nor add a folder level to a path
// it is put in.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// A bound that can't be read as a number counts as absent and so as open. From 100 to 200, a time
// of 100 is inside and 200 is not.
bool InDateWindow(const Json& record, int64_t now) {
  const auto start = IntParam(record, "start_date");
  const auto end = IntParam(record, "end_date");
  return (!start || *start == 0 || now >= *start) && (!end || *end == 0 || now < *end);
}

// The lengths are compared first because CRYPTO_memcmp reads the same count from both; a
// difference in length may show in the time, the content doesn't.
bool SameDigest(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zentaro::localserver
