#pragma once
// The save document's text, written and read without copying its JSON records: a document
// is a handful of numbers and one JSON tree per module, and the JSON system would copy every
// tree into a whole-document tree before writing it, and copy every tree out of the parsed
// text when reading. Here each record is written straight from the document and moved
// straight into it. The text is the JSON system's, byte for byte.
//
// Only plain documents take this form: members that are JSON trees or numbers, named by
// Field or Property with no marks, and a text whose keys all name members exactly. Anything
// else (and any error) answers false, and the caller uses the JSON system, which reads and
// fails exactly as before.
#include <cctype>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/json/Json.h"
#include "kernel/json/JsonText.h"

namespace zentaro::core::save {

template <class T>
class DocumentText {
 public:
  // Leaves `out` alone and answers false when the document is not plain; else `out` becomes
  // the text, in the buffer `out` already holds (empty when writing fails).
  static bool Write(const T& document, std::string& out) {
    const Members& members = Get();
    if (!members.plain || typeid(document) != typeid(T)) return false;
    try {
      out.clear();
      out += '{';
      for (const Member& member : members.list) {
        if (out.size() > 1) out += ',';
        out += '"';
        out += member.name;
        out += "\":";
        member.write(document, out);
      }
      out += '}';
      return true;
    } catch (const std::exception&) {
      out.clear();
      return false;
    }
  }

  // False leaves `document` in an unknown state: read a fresh one the usual way.
  static bool Read(std::string_view text, T& document) {
    const Members& members = Get();
    if (!members.plain || typeid(document) != typeid(T)) return false;
    try {
      json::Json tree;
      if (!json::ParseJsonText(text, tree) || !tree.is_object()) return false;
      // A type name is checked by the JSON system.
      for (auto it = tree.begin(); it != tree.end(); ++it)
        if (!members.byName.count(it.key())) return false;
      json::ReadContext ctx;
      for (auto it = tree.begin(); it != tree.end(); ++it) {
        ctx.path.push_back(it.key());
        members.list[members.byName.at(it.key())].read(document, std::move(it.value()), ctx);
        ctx.path.pop_back();
      }
      if constexpr (requires { document.OnDeserialized(); }) document.OnDeserialized();
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

 private:
  struct Member {
    std::string name;
    std::function<void(const T&, std::string&)> write;
    std::function<void(T&, json::Json&&, json::ReadContext&)> read;
  };

  template <class V>
  static constexpr bool kTree = std::is_same_v<V, json::Json>;
  template <class V>
  static constexpr bool kNumber = std::is_arithmetic_v<V> && !std::is_same_v<V, bool>;

  static void Append(const json::Json& value, std::string& out) { json::AppendJsonText(value, out); }

  // What T::Describe is called with.
  struct Members {
    // A mark changes how its member is written or read: such documents take the usual way.
    struct Options {
      Members* members;
      Options& OmitNull() { return Refuse(); }
      Options& Fixed() { return Refuse(); }
      Options& Merge() { return Refuse(); }
      Options& Replace() { return Refuse(); }
      Options& Refuse() {
        members->plain = false;
        return *this;
      }
    };

    template <class V, class Owner>
    Options Field(std::string_view name, V Owner::*member) {
      V T::*m = member;
      if constexpr (kTree<V>) {
        Add(name, [m](const T& d, std::string& out) { Append(d.*m, out); },
            [m](T& d, json::Json&& j, json::ReadContext&) { d.*m = std::move(j); });
      } else if constexpr (kNumber<V>) {
        Add(name,
            [m](const T& d, std::string& out) {
              json::WriteContext ctx;
              Append(json::WriteValue(d.*m, ctx), out);
            },
            [m](T& d, json::Json&& j, json::ReadContext& ctx) { json::ReadValue(j, d.*m, ctx); });
      } else {
        plain = false;
      }
      return Options{this};
    }

    template <class V, class Getter, class Setter>
    Options Property(std::string_view name, Getter getter, Setter setter) {
      if constexpr (kNumber<V>) {
        std::function<V(const T&)> get = std::move(getter);
        std::function<void(T&, V)> set = std::move(setter);
        Add(name,
            [get](const T& d, std::string& out) {
              json::WriteContext ctx;
              Append(json::WriteValue(get(d), ctx), out);
            },
            [set](T& d, json::Json&& j, json::ReadContext& ctx) {
              if (!set) return;
              V fresh{};
              json::ReadValue(j, fresh, ctx);
              set(d, fresh);
            });
      } else {
        plain = false;
      }
      return Options{this};
    }

    template <class V, class Accessor, class ConstAccessor>
    Options Reuse(std::string_view, Accessor, ConstAccessor) {
      plain = false;
      return Options{this};
    }

    void Add(std::string_view name, std::function<void(const T&, std::string&)> write,
             std::function<void(T&, json::Json&&, json::ReadContext&)> read) {
      // Written between quotes as they stand: a name that JSON would escape, or a second
      // member of one name, is left to the JSON system.
      for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') plain = false;
      for (const Member& m : list)
        if (m.name == name) plain = false;
      list.push_back(Member{std::string(name), std::move(write), std::move(read)});
    }

    bool plain = true;
    std::vector<Member> list;
    std::unordered_map<std::string, size_t> byName;
  };

  static const Members& Get() {
    static const Members members = [] {
      Members m;
      T::Describe(m);
      for (size_t i = 0; i < m.list.size(); ++i) m.byName.emplace(m.list[i].name, i);
      return m;
    }();
    return members;
  }
};

}  // namespace zentaro::core::save
