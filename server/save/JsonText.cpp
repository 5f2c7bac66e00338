/*
 * Appends a JSON tree to a string as compact text, with no whole-document string in between.
 * AppendJsonText walks objects and arrays by recursion and writes ASCII strings, integers,
 * booleans and null itself; other values go through the JSON library's own dump.
 */
#include "server/save/JsonText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace zentaro::core::save {
namespace {

using json::Json;

// 0: the byte stands as it is; 1: ASCII that is escaped; 2: not ASCII.
constexpr std::array<uint8_t, 256> kClass = [] {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[static_cast<size_t>(c)] = 1;
  table['"'] = 1;
  table['\\'] = 1;
  for (int c = 0x80; c < 0x100; ++c) table[static_cast<size_t>(c)] = 2;
  return table;
}();

// False, with nothing appended, when the text is not all ASCII.
bool AppendAsciiString(std::string_view text, std::string& out) {
  uint8_t seen = 0;
  // Gathers the classes of all bytes in one pass: bit 2 means the text is not ASCII, and zero
  // means it can be copied whole.
  for (unsigned char c : text) seen |= kClass[c];
  if (seen & 2) return false;
  out += '"';
  if (seen == 0) {
    out.append(text);
    out += '"';
    return true;
  }
  size_t run = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (kClass[c] == 0) continue;
    // Copies the plain stretch before the escaped byte. For a"b the quote at index 1 first copies
    // a, run becomes 2, and the append after the loop adds b.
    out.append(text, run, i - run);
    run = i + 1;
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        out.append(code, sizeof code);
      }
    }
  }
  out.append(text, run, text.size() - run);
  out += '"';
  return true;
}

void AppendDump(const Json& value, std::string& out) {
  // Compact and without escaping non-ASCII text; invalid UTF-8 is replaced instead of throwing.
  out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Number>
void AppendNumber(Number n, std::string& out) {
  // Enough for any 64-bit integer, which takes at most 20 characters with its sign.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

}  // namespace

void AppendJsonText(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::object: {
      const auto& members = value.get_ref<const Json::object_t&>();
      out += '{';
      bool first = true;
      for (const auto& [key, member] : members) {
        if (!first) out += ',';
        first = false;
        // A refused key has appended nothing, so the dump can write it from the start.
        if (!AppendAsciiString(key, out)) AppendDump(Json(key), out);
        out += ':';
        AppendJsonText(member, out);
      }
      out += '}';
      return;
    }
    case Json::value_t::array: {
      const auto& items = value.get_ref<const Json::array_t&>();
      out += '[';
      bool first = true;
      for (const Json& item : items) {
        if (!first) out += ',';
        first = false;
        AppendJsonText(item, out);
      }
      out += ']';
      return;
    }
    case Json::value_t::string:
      if (!AppendAsciiString(value.get_ref<const Json::string_t&>(), out)) AppendDump(value, out);
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      AppendNumber(value.get<Json::number_integer_t>(), out);
      return;
    case Json::value_t::number_unsigned:
      AppendNumber(value.get<Json::number_unsigned_t>(), out);
      return;
    case Json::value_t::null:
      out += "null";
      return;
    default:  // floating point, binary, discarded
      AppendDump(value, out);
      return;
  }
}

}  // namespace zentaro::core::save
