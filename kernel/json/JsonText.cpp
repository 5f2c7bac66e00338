#include "kernel/json/JsonText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <algorithm>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/JsonLimits.h"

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
    if (out_.size() - length_ < n) Grow(n);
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
  // Apart, so that Room stays small enough to be inlined at every byte written. A little at a
  // time: the string's own growth is geometric, and every byte added is zeroed.
  [[gnu::noinline]] void Grow(size_t n) { out_.resize(length_ + n + 512); }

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

// Builds the tree from the parser's events. The members and items of every open container
// wait in one stack, with their keys, and each container is made at its end at its final
// size, its members moved in.
class TreeBuilder {
 public:
  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(Json::number_integer_t value) { return Add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
  bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
  // The parser empties its token before it reads the next one, so the text may be taken.
  bool string(Json::string_t& value) { return Add(std::move(value)); }
  bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
  bool key(Json::string_t& value) {
    key_ = std::move(value);
    return true;
  }
  bool start_object(std::size_t) { return Open(); }
  bool start_array(std::size_t) { return Open(); }
  bool end_object() {
    const size_t first = open_.back().first;
    Json object = Json::object();
    if (Distinct(first)) {
      auto& entries = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
      entries.reserve(pending_.size() - first);
      for (size_t i = first; i < pending_.size(); ++i)
        entries.emplace_back(std::move(pending_[i].first), std::move(pending_[i].second));
    } else {
      for (size_t i = first; i < pending_.size(); ++i) object[pending_[i].first] = std::move(pending_[i].second);
    }
    return Close(std::move(object));
  }
  bool end_array() {
    const size_t first = open_.back().first;
    Json array = Json::array();
    auto& items = array.get_ref<Json::array_t&>();
    items.reserve(pending_.size() - first);
    for (size_t i = first; i < pending_.size(); ++i) items.push_back(std::move(pending_[i].second));
    return Close(std::move(array));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  Json& Root() { return root_; }

 private:
  struct OpenContainer {
    size_t first;     // where its members start in pending_
    std::string key;  // its own key in the object around it
  };

  bool Add(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else {
      pending_.emplace_back(std::move(key_), std::move(value));
      key_.clear();
    }
    return true;
  }
  bool Open() {
    open_.push_back(OpenContainer{pending_.size(), std::move(key_)});
    key_.clear();
    return true;
  }
  bool Close(Json container) {
    pending_.resize(open_.back().first);
    key_ = std::move(open_.back().key);
    open_.pop_back();
    return Add(std::move(container));
  }
  // Whether the open object's keys differ from each other.
  bool Distinct(size_t first) {
    const size_t count = pending_.size() - first;
    if (count <= 8) {
      for (size_t i = first; i < pending_.size(); ++i)
        for (size_t j = i + 1; j < pending_.size(); ++j)
          if (pending_[i].first == pending_[j].first) return false;
      return true;
    }
    keys_.clear();
    for (size_t i = first; i < pending_.size(); ++i) keys_.push_back(pending_[i].first);
    std::sort(keys_.begin(), keys_.end());
    return std::adjacent_find(keys_.begin(), keys_.end()) == keys_.end();
  }

  Json root_;
  std::string key_;
  std::vector<OpenContainer> open_;
  std::vector<std::pair<std::string, Json>> pending_;
  std::vector<std::string_view> keys_;
};

}  // namespace

bool ParseJsonText(std::string_view text, Json& out) {
  if (!engine::json_limits::WithinDepth(text)) return false;
  TreeBuilder builder;
  try {
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return false;
  } catch (const std::exception&) {
    return false;
  }
  out = std::move(builder.Root());
  return true;
}

void AppendJsonText(const Json& value, std::string& out) {
  Writer writer(out);
  Put(value, writer);
}

}  // namespace zentaro::core::json
