#include "kernel/json/JsonText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zentaro::core::json {
namespace {

// 0: the byte stands as it is; 1: ASCII that is escaped; 2: not ASCII.
constexpr std::array<uint8_t, 256> kClass = [] {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[static_cast<size_t>(c)] = 1;
  table['"'] = 1;
  table['\\'] = 1;
  for (int c = 0x80; c < 0x100; ++c) table[static_cast<size_t>(c)] = 2;
  return table;
}();

// Writes into the buffer's own bytes past a length of its own, so that no append checks the
// capacity byte by byte; the buffer is cut to that length when the writer goes.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out), length_(out.size()) {}
  ~Writer() { out_.resize(length_); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Room for n more bytes at the end.
  char* Room(size_t n) {
    // A little at a time: the string's own growth is geometric, and every byte added is zeroed.
    if (out_.size() - length_ < n) out_.resize(length_ + n + 512);
    return out_.data() + length_;
  }
  void Advance(size_t n) { length_ += n; }
  void Put(char c) {
    *Room(1) = c;
    ++length_;
  }
  void Put(std::string_view text) {
    std::memcpy(Room(text.size()), text.data(), text.size());
    length_ += text.size();
  }
  // The JSON system's own text of a value.
  void Dump(const Json& value) { Put(value.dump(-1, ' ', false, Json::error_handler_t::replace)); }

 private:
  std::string& out_;
  size_t length_;
};

// False, with nothing written, when the text is not all ASCII.
bool PutAsciiString(std::string_view text, Writer& out) {
  uint8_t seen = 0;
  for (unsigned char c : text) seen |= kClass[c];
  if (seen & 2) return false;
  if (seen == 0) {
    char* at = out.Room(text.size() + 2);
    at[0] = '"';
    std::memcpy(at + 1, text.data(), text.size());
    at[text.size() + 1] = '"';
    out.Advance(text.size() + 2);
    return true;
  }
  // At most six bytes for each one.
  char* const begin = out.Room(text.size() * 6 + 2);
  char* at = begin;
  *at++ = '"';
  for (unsigned char c : text) {
    if (kClass[c] == 0) {
      *at++ = static_cast<char>(c);
      continue;
    }
    *at++ = '\\';
    switch (c) {
      case '\b': *at++ = 'b'; break;
      case '\t': *at++ = 't'; break;
      case '\n': *at++ = 'n'; break;
      case '\f': *at++ = 'f'; break;
      case '\r': *at++ = 'r'; break;
      case '"': *at++ = '"'; break;
      case '\\': *at++ = '\\'; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        const char code[] = {'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        std::memcpy(at, code, sizeof code);
        at += sizeof code;
      }
    }
  }
  *at++ = '"';
  out.Advance(static_cast<size_t>(at - begin));
  return true;
}

template <class Number>
void PutNumber(Number n, Writer& out) {
  char* at = out.Room(24);
  out.Advance(static_cast<size_t>(std::to_chars(at, at + 24, n).ptr - at));
}

void Put(const Json& value, Writer& out) {
  switch (value.type()) {
    case Json::value_t::object: {
      const auto& members = value.get_ref<const Json::object_t&>();
      out.Put('{');
      bool first = true;
      for (const auto& [key, member] : members) {
        if (!first) out.Put(',');
        first = false;
        if (!PutAsciiString(key, out)) out.Dump(Json(key));
        out.Put(':');
        Put(member, out);
      }
      out.Put('}');
      return;
    }
    case Json::value_t::array: {
      const auto& items = value.get_ref<const Json::array_t&>();
      out.Put('[');
      bool first = true;
      for (const Json& item : items) {
        if (!first) out.Put(',');
        first = false;
        Put(item, out);
      }
      out.Put(']');
      return;
    }
    case Json::value_t::string:
      if (!PutAsciiString(value.get_ref<const Json::string_t&>(), out)) out.Dump(value);
      return;
    case Json::value_t::boolean:
      out.Put(value.get<bool>() ? std::string_view("true") : std::string_view("false"));
      return;
    case Json::value_t::number_integer:
      PutNumber(value.get<Json::number_integer_t>(), out);
      return;
    case Json::value_t::number_unsigned:
      PutNumber(value.get<Json::number_unsigned_t>(), out);
      return;
    case Json::value_t::null:
      out.Put("null");
      return;
    default:  // floating point, binary, discarded
      out.Dump(value);
      return;
  }
}

}  // namespace

void AppendJsonText(const Json& value, std::string& out) {
  Writer writer(out);
  Put(value, writer);
}

}  // namespace zentaro::core::json
