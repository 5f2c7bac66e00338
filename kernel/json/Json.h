#pragma once
// The JSON forms of every record in the system, over nlohmann's ordered JSON.
//
// C++ has no reflection, so each record describes its JSON members itself, in one
// static function that the library calls once per type:
//
//   struct ZoneRecord {
//     std::string id;
//     int maxLevel = 0;
//     std::vector<float> buildDuration;
//     template <class M> static void Describe(M& m) {
//       m.Field("id", &ZoneRecord::id);
//       m.Field("max_level", &ZoneRecord::maxLevel);  // the JSON name of the member
//       m.Field("build_duration", &ZoneRecord::buildDuration).Fixed();
//     }
//   };
//
// Members are written in the order they are described. Only described members take
// part (that is how a member is excluded); Describe may name private members when the
// record befriends nothing, since it is a static member. A derived record calls its
// base's Describe first (write Describe as a template, as above, so that the base's
// member pointers convert to the derived type). A type that cannot carry a static
// Describe (an engine type) specialises `Describer<T>` instead.
//
// A record with a member function OnDeserialized() has it called after each read.
//
// Member marks, chained on Field/Property:
//   OmitNull()  not written while it holds null (an empty optional or pointer).
//   Fixed()     a fixed-size array: populating gives it a new array instead of appending.
//   Merge()     a dictionary whose existing entries are populated in place by a read
//               (lists replaced, nulls skipped), so held records keep their identity.
//   Replace()   populating reads a fresh value and assigns it, whatever is held.
// Property(name, getter, setter) exposes a value through functions: a read builds a
// fresh value and hands it to the setter. Reuse(name, accessor) exposes a held object
// that a read fills in place and never replaces.
//
// Polymorphism: a value held through a pointer (unique_ptr, shared_ptr or a raw
// pointer) whose run-time type differs from the declared one is written with a first
// property "$type" naming the run-time type. Names come from RegisterSubtype<Base,
// Derived>(name); a read honours "$type" only when it names the declared type or a
// registered subtype of it, and otherwise fails, so outside text cannot pick a type.
//
// Other value forms: date-times (`DateTime`) as whole Unix seconds; engine vectors as
// {"x":..,"y":..(,"z":..)}; floats in their shortest round-trip form, whole numbers
// with ".0"; enums as their integer; `RuleArray` as a plain array; an observable
// (any type with an `ObservableTraits` specialisation) as its plain value, a read
// setting the value on the held object so its subscribers see the change.
//
// Reading matches JSON names exactly first and otherwise without regard to case,
// skips unknown properties and leaves members the text does not name untouched.
// Errors are thrown as `JsonError` inside this library and caught by `JsonSystem`.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/JsonInstances.h"
#include "platform/json/JsonLimits.h"
#include "platform/json/Nlohmann.h"
#include "platform/math/Vector.h"
#include "platform/observable/Observable.h"

namespace zentaro::core::json {

using DateTime = std::chrono::system_clock::time_point;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The shared rule libraries' loosely typed array: plain values (integers, doubles,
// texts, booleans, nulls; nested objects and arrays kept as trees).
struct RuleArray {
  std::vector<Json> items;
  friend bool operator==(const RuleArray&, const RuleArray&) = default;
};

// Plug-in point for observable values: specialise with
//   using Value = ...;
//   static Value Get(const T&);
//   static void Set(T&, Value);
template <class T>
struct ObservableTraits;

template <class T>
concept Observable = requires { typename ObservableTraits<T>::Value; };

template <class V>
struct ObservableTraits<engine::Observable<V>> {
  using Value = V;
  static V Get(const engine::Observable<V>& o) { return o.Value(); }
  static void Set(engine::Observable<V>& o, V v) { o.SetValue(std::move(v)); }
};

// Member marks.
enum eMemberFlag : uint32_t {
  kOmitNull = 1u << 0,
  kFixed = 1u << 1,
  kMerge = 1u << 2,
  kReplace = 1u << 3,
};

// A converter that picks the concrete type of a value declared as its type from the
// value's JSON object; the JSON system is constructed with them. The chosen type is
// then filled (and written) by its description, registered with RegisterSubtype;
// "$type" plays no part for such values.
class ICreationConverter {
 public:
  virtual ~ICreationConverter() = default;
  virtual std::type_index Type() const = 0;
  virtual void* CreateErased(const Json& object) = 0;
};

template <class T>
class JsonCreationConverter : public ICreationConverter {
 public:
  // A new, empty instance for the object; null refuses it.
  virtual std::unique_ptr<T> Create(const std::type_info& requested, const Json& object) = 0;
  JsonCreationConverter& Converter() { return *this; }

  std::type_index Type() const final { return typeid(T); }
  void* CreateErased(const Json& object) final { return Create(typeid(T), object).release(); }
};

using CreationConverters = std::map<std::type_index, std::shared_ptr<ICreationConverter>>;

struct WriteContext {
  bool typeNames = true;  // "$type" where the run-time type differs
  bool omitNulls = false; // leave out every member holding null
  const CreationConverters* creators = nullptr;
};

struct ReadContext {
  bool merge = false;  // inside a dictionary merge: lists replaced, nulls keep the held value
  std::vector<std::string> path;
  const CreationConverters* creators = nullptr;

  ICreationConverter* CreatorFor(std::type_index type) const {
    if (creators == nullptr) return nullptr;
    auto it = creators->find(type);
    return it == creators->end() ? nullptr : it->second.get();
  }

  std::string Path() const {
    std::string p;
    for (const auto& s : path) {
      if (!p.empty() && s.front() != '[') p += '.';
      p += s;
    }
    return p;
  }
  [[noreturn]] void Fail(const std::string& message) const {
    const std::string p = Path();
    throw JsonError(p.empty() ? message : message + " Path '" + p + "'.");
  }
};

// The kind of a JSON token, in the words error messages use.
inline const char* TokenKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "Null";
    case Json::value_t::object: return "StartObject";
    case Json::value_t::array: return "StartArray";
    case Json::value_t::string: return "String";
    case Json::value_t::boolean: return "Boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "Integer";
    case Json::value_t::number_float: return "Float";
    case Json::value_t::binary: return "Bytes";
    case Json::value_t::discarded: return "Undefined";
  }
  return "Undefined";
}

std::string Demangle(const char* name);

template <class T>
struct Converter;  // Write(const T&, WriteContext&) -> Json; Read(const Json&, T&, ReadContext&, flags)

template <class T>
Json WriteValue(const T& value, WriteContext& ctx) {
  return Converter<T>::Write(value, ctx);
}
template <class T>
void ReadValue(const Json& j, T& target, ReadContext& ctx, uint32_t flags = 0) {
  Converter<T>::Read(j, target, ctx, flags);
}
// Writes a value over `out`, which then holds what WriteValue gives. Where `out` already has
// that shape (a save writes each record over the one it wrote last), its strings, objects and
// arrays are written in place instead of freed and made again.
template <class T>
void WriteValueOver(const T& value, Json& out, WriteContext& ctx) {
  if constexpr (requires { Converter<T>::WriteOver(value, out, ctx); }) {
    Converter<T>::WriteOver(value, out, ctx);
  } else {
    out = Converter<T>::Write(value, ctx);
  }
}
template <class T>
bool IsNullValue(const T& value) {
  if constexpr (requires { Converter<T>::IsNull(value); }) {
    return Converter<T>::IsNull(value);
  } else {
    (void)value;
    return false;
  }
}

// ---------------------------------------------------------------------------------
// Member descriptions

template <class T>
struct MemberInfo {
  std::string name;
  uint32_t flags = 0;
  // Writes over what `out` holds; false: left out, `out` untouched.
  std::function<bool(const T&, Json& out, WriteContext&)> write;
  std::function<void(T&, const Json&, ReadContext&, uint32_t)> read;
};

template <class T>
class MemberOptions {
 public:
  explicit MemberOptions(MemberInfo<T>& info) : info_(&info) {}
  MemberOptions& OmitNull() { return Set(kOmitNull); }
  MemberOptions& Fixed() { return Set(kFixed); }
  MemberOptions& Merge() { return Set(kMerge); }
  MemberOptions& Replace() { return Set(kReplace); }

 private:
  MemberOptions& Set(uint32_t f) {
    info_->flags |= f;
    return *this;
  }
  MemberInfo<T>* info_;
};

template <class T>
class Members {
 public:
  template <class V, class Owner>
  MemberOptions<T> Field(std::string_view name, V Owner::*member) {
    V T::*m = member;
    auto& info = Add(name);
    info.write = [m, &info](const T& obj, Json& out, WriteContext& ctx) {
      const V& v = obj.*m;
      if (IsNullValue(v) && (ctx.omitNulls || (info.flags & kOmitNull))) return false;
      WriteValueOver(v, out, ctx);
      return true;
    };
    info.read = [m](T& obj, const Json& j, ReadContext& ctx, uint32_t flags) {
      if (flags & kReplace) {
        V fresh{};
        ReadValue(j, fresh, ctx, flags & ~kReplace);
        obj.*m = std::move(fresh);
      } else {
        ReadValue(j, obj.*m, ctx, flags);
      }
    };
    return MemberOptions<T>(info);
  }

  // getter: V(const T&) or const V&(const T&); setter: void(T&, V).
  template <class V>
  MemberOptions<T> Property(std::string_view name, std::function<V(const T&)> getter,
                            std::function<void(T&, V)> setter) {
    auto& info = Add(name);
    info.write = [getter, &info](const T& obj, Json& out, WriteContext& ctx) {
      const V v = getter(obj);
      if (IsNullValue(v) && (ctx.omitNulls || (info.flags & kOmitNull))) return false;
      WriteValueOver(v, out, ctx);
      return true;
    };
    info.read = [setter](T& obj, const Json& j, ReadContext& ctx, uint32_t flags) {
      if (!setter) return;
      V fresh{};
      ReadValue(j, fresh, ctx, flags & ~kReplace);
      setter(obj, std::move(fresh));
    };
    return MemberOptions<T>(info);
  }

  // A held object, filled in place by a read; nothing is written or read while the
  // accessor answers null.
  template <class V>
  MemberOptions<T> Reuse(std::string_view name, std::function<V*(T&)> accessor,
                         std::function<const V*(const T&)> constAccessor) {
    auto& info = Add(name);
    info.write = [constAccessor](const T& obj, Json& out, WriteContext& ctx) {
      const V* v = constAccessor(obj);
      if (v == nullptr) {
        if (ctx.omitNulls) return false;
        out = nullptr;
        return true;
      }
      WriteValueOver(*v, out, ctx);
      return true;
    };
    info.read = [accessor](T& obj, const Json& j, ReadContext& ctx, uint32_t flags) {
      if (V* v = accessor(obj)) {
        if (!j.is_null()) ReadValue(j, *v, ctx, flags);
      }
    };
    return MemberOptions<T>(info);
  }

  const std::vector<std::unique_ptr<MemberInfo<T>>>& All() const { return members_; }

 private:
  MemberInfo<T>& Add(std::string_view name) {
    members_.push_back(std::make_unique<MemberInfo<T>>());
    members_.back()->name = std::string(name);
    return *members_.back();
  }
  std::vector<std::unique_ptr<MemberInfo<T>>> members_;
};

// How a type describes itself; specialise for types that cannot hold a Describe.
template <class T>
struct Describer {
  static void Describe(Members<T>& m)
    requires requires { T::Describe(m); }
  {
    T::Describe(m);
  }
};

template <class T>
concept Described = requires(Members<T>& m) { Describer<T>::Describe(m); };

template <>
struct Describer<engine::Vector2> {
  static void Describe(Members<engine::Vector2>& m) {
    m.Field("x", &engine::Vector2::x);
    m.Field("y", &engine::Vector2::y);
  }
};
template <>
struct Describer<engine::Vector3> {
  static void Describe(Members<engine::Vector3>& m) {
    m.Field("x", &engine::Vector3::x);
    m.Field("y", &engine::Vector3::y);
    m.Field("z", &engine::Vector3::z);
  }
};

inline std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The members of one described type with its name lookups, built once.
template <class T>
class TypeDescription {
 public:
  static const TypeDescription& Get() {
    static const TypeDescription description;
    return description;
  }
  const Members<T>& members() const { return members_; }

  // No two members share a JSON name (a later one would replace the earlier one's value).
  bool DistinctNames() const { return exact_.size() == members_.All().size(); }

  const MemberInfo<T>* Find(const std::string& name) const {
    if (auto it = exact_.find(name); it != exact_.end()) return it->second;
    if (auto it = folded_.find(Lower(name)); it != folded_.end()) return it->second;
    return nullptr;
  }

 private:
  TypeDescription() {
    Describer<T>::Describe(members_);
    for (const auto& m : members_.All()) {
      exact_.emplace(m->name, m.get());
      folded_.emplace(Lower(m->name), m.get());
    }
  }
  Members<T> members_;
  std::unordered_map<std::string, const MemberInfo<T>*> exact_;
  std::unordered_map<std::string, const MemberInfo<T>*> folded_;
};

// An object's entries, to append keys it does not hold yet without the search operator[]
// makes for each (quadratic in the object's size). Reserved first: the entries' keys are
// const, so a vector that grows copies every entry, trees and all, instead of moving it.
inline Json::object_t::Container& NewObjectEntries(Json& object, size_t count) {
  auto& entries = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
  entries.reserve(entries.size() + count);
  return entries;
}

template <Described T>
void WriteMembers(const T& obj, Json& out, WriteContext& ctx) {
  const auto& description = TypeDescription<T>::Get();
  const auto& members = description.members().All();
  if (out.is_object() && out.empty() && description.DistinctNames()) {
    auto& entries = NewObjectEntries(out, members.size());
    for (const auto& m : members) {
      Json& value = entries.emplace_back(m->name, nullptr).second;
      if (!m->write(obj, value, ctx)) entries.pop_back();
    }
    return;
  }
  for (const auto& m : members) {
    Json value;
    if (m->write(obj, value, ctx)) out[m->name] = std::move(value);
  }
}

inline void TruncateEntries(Json::object_t::Container& entries, size_t size) {
  while (entries.size() > size) entries.pop_back();
}

// The members written over an object that holds them in the same order; any other object
// (another type's, a member left out now or then) is written afresh.
template <Described T>
void WriteMembersOver(const T& obj, Json& out, WriteContext& ctx) {
  const auto& description = TypeDescription<T>::Get();
  const auto& members = description.members().All();
  if (out.is_object() && description.DistinctNames()) {
    auto& entries = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    size_t at = 0;
    for (const auto& m : members) {
      if (at >= entries.size() || entries[at].first != m->name || !m->write(obj, entries[at].second, ctx)) break;
      ++at;
    }
    if (at == members.size()) {
      TruncateEntries(entries, at);
      return;
    }
  }
  out = Json::object();
  WriteMembers(obj, out, ctx);
}

template <Described T>
void ReadMembers(const Json& j, T& obj, ReadContext& ctx) {
  const auto& description = TypeDescription<T>::Get();
  for (const auto& [key, value] : j.items()) {
    if (key == "$type") continue;
    const MemberInfo<T>* m = description.Find(key);
    if (m == nullptr) continue;
    if (ctx.merge && value.is_null()) continue;
    ctx.path.push_back(key);
    m->read(obj, value, ctx, m->flags);
    ctx.path.pop_back();
  }
}

// ---------------------------------------------------------------------------------
// Registered types, for "$type"

struct SubtypeEntry {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<Json(const void* base, WriteContext&)> write;
  std::function<void(const Json&, void* base, ReadContext&)> read;
  std::function<void*()> create;  // a new instance, as a pointer to the base
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  void Add(std::type_index base, SubtypeEntry entry);
  const SubtypeEntry* ByType(std::type_index base, std::type_index type) const;
  const SubtypeEntry* ByName(std::type_index base, const std::string& name) const;
  // The registered name of a type under any base; empty when it has none.
  std::string NameOf(std::type_index type) const;

 private:
  std::map<std::type_index, std::vector<SubtypeEntry>> byBase_;
};

template <class T>
std::string TypeName() {
  std::string name = TypeRegistry::Instance().NameOf(typeid(T));
  return name.empty() ? Demangle(typeid(T).name()) : name;
}

template <class T>
Json WriteObject(const T& obj, WriteContext& ctx);
template <class T>
void ReadObject(const Json& j, T& obj, ReadContext& ctx);

// Registers `Derived` for values declared as `Base` (use the same type twice to name a
// concrete declared type). `name` is "Full.Type.Name, Module".
template <class Base, class Derived>
void RegisterSubtype(std::string name) {
  static_assert(std::is_base_of_v<Base, Derived>);
  SubtypeEntry e;
  e.name = std::move(name);
  e.type = typeid(Derived);
  e.write = [](const void* base, WriteContext& ctx) {
    return WriteObject(*static_cast<const Derived*>(static_cast<const Base*>(base)), ctx);
  };
  e.read = [](const Json& j, void* base, ReadContext& ctx) {
    ReadObject(j, *static_cast<Derived*>(static_cast<Base*>(base)), ctx);
  };
  if constexpr (std::is_default_constructible_v<Derived> && !std::is_abstract_v<Derived>) {
    e.create = []() -> void* { return static_cast<Base*>(new Derived()); };
  }
  TypeRegistry::Instance().Add(typeid(Base), std::move(e));
}

// Writes an object of static type T by its run-time type's members.
template <class T>
Json WriteObject(const T& obj, WriteContext& ctx) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (std::type_index(typeid(obj)) != std::type_index(typeid(T))) {
      const SubtypeEntry* e = TypeRegistry::Instance().ByType(typeid(T), typeid(obj));
      if (e == nullptr) {
        throw JsonError("Type '" + Demangle(typeid(obj).name()) +
                        "' is not registered as a subtype of '" + TypeName<T>() + "'.");
      }
      return e->write(&obj, ctx);
    }
  }
  if constexpr (Described<T>) {
    Json out = Json::object();
    WriteMembers(obj, out, ctx);
    return out;
  } else {
    throw JsonError("Type '" + TypeName<T>() + "' has no JSON description.");
  }
}

// WriteObject over what `out` holds (see WriteValueOver).
template <class T>
void WriteObjectOver(const T& obj, Json& out, WriteContext& ctx) {
  if constexpr (std::is_polymorphic_v<T>) {
    if (std::type_index(typeid(obj)) != std::type_index(typeid(T))) {
      out = WriteObject(obj, ctx);
      return;
    }
  }
  if constexpr (Described<T>) {
    WriteMembersOver(obj, out, ctx);
  } else {
    out = WriteObject(obj, ctx);
  }
}

template <class T>
void ReadObject(const Json& j, T& obj, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Fail(std::string("Cannot deserialize the current JSON ") +
             (j.is_array() ? "array" : "value") + " into type '" + TypeName<T>() +
             "' because the type requires a JSON object.");
  }
  if constexpr (std::is_polymorphic_v<T>) {
    if (std::type_index(typeid(obj)) != std::type_index(typeid(T))) {
      const SubtypeEntry* e = TypeRegistry::Instance().ByType(typeid(T), typeid(obj));
      if (e == nullptr) {
        ctx.Fail("Type '" + Demangle(typeid(obj).name()) + "' is not registered as a subtype of '" +
                 TypeName<T>() + "'.");
      }
      e->read(j, &obj, ctx);
      return;
    }
  }
  if constexpr (Described<T>) {
    ReadMembers(j, obj, ctx);
    // A record may tidy itself once read.
    if constexpr (requires { obj.OnDeserialized(); }) obj.OnDeserialized();
  } else {
    ctx.Fail("Type '" + TypeName<T>() + "' has no JSON description.");
  }
}

// The deepest nesting accepted from a text: trees deeper than this would exhaust the
// stack when copied or read, so outside text cannot crash the game with them.
inline constexpr int kMaxDepth = engine::json_limits::kMaxDepth;

// Parses a text, refusing nesting beyond kMaxDepth; throws JsonError or the parser's error.
inline Json ParseText(std::string_view text) {
  if (!engine::json_limits::WithinDepth(text)) throw JsonError(engine::json_limits::TooDeepMessage());
  return Json::parse(text.begin(), text.end());
}

// Reads a JSON text into `target`; for records whose member holds a JSON document in
// a text (called from Describe, inside a read, where a failure fails the whole read).
template <class T>
void ReadText(const std::string& text, T& target) {
  Json j;
  try {
    j = ParseText(text);
  } catch (const std::exception& e) {
    throw JsonError(std::string("Invalid JSON document in a text member: ") + e.what());
  }
  ReadContext ctx;
  ReadValue(j, target, ctx);
}

// "$type" of an object text, when it is the first property.
inline const std::string* FirstTypeName(const Json& j) {
  if (!j.is_object() || j.empty()) return nullptr;
  auto it = j.begin();
  if (it.key() != "$type") return nullptr;
  if (!it.value().is_string()) return nullptr;
  return it.value().template get_ptr<const std::string*>();
}

// The registered entry a "$type" names for a value declared as T; fails when the name
// is not T itself or a registered subtype of it.
template <class T>
const SubtypeEntry* AllowedType(const std::string& name, ReadContext& ctx) {
  const SubtypeEntry* e = TypeRegistry::Instance().ByName(typeid(T), name);
  if (e == nullptr) {
    ctx.Fail("Type specified in JSON '" + name + "' is not compatible with '" + TypeName<T>() + "'.");
  }
  return e;
}

// A new object for a pointer declared as T, chosen by "$type" or else T itself.
template <class T>
T* CreateFor(const Json& j, ReadContext& ctx) {
  if (ICreationConverter* creator = ctx.CreatorFor(typeid(T))) {
    void* created = creator->CreateErased(j);
    if (created == nullptr) ctx.Fail("The creation converter made no instance of '" + TypeName<T>() + "'.");
    return static_cast<T*>(created);
  }
  if (const std::string* name = FirstTypeName(j)) {
    const SubtypeEntry* e = AllowedType<T>(*name, ctx);
    if (e->type != std::type_index(typeid(T)) || !e->create) {
      if (!e->create) ctx.Fail("Could not create an instance of type '" + *name + "'.");
      return static_cast<T*>(e->create());
    }
  }
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    return new T();
  } else {
    ctx.Fail("Could not create an instance of type '" + TypeName<T>() +
             "'. Type is an interface or abstract class and cannot be instantiated.");
  }
}

template <class T>
Json WritePointee(const T& obj, WriteContext& ctx) {
  Json body = WriteObject(obj, ctx);
  if constexpr (std::is_polymorphic_v<T>) {
    const bool created = ctx.creators != nullptr && ctx.creators->count(typeid(T)) != 0;
    if (ctx.typeNames && !created && std::type_index(typeid(obj)) != std::type_index(typeid(T))) {
      const SubtypeEntry* e = TypeRegistry::Instance().ByType(typeid(T), typeid(obj));
      Json out = Json::object();
      out["$type"] = e->name;
      for (auto& [k, v] : body.items()) out[k] = std::move(v);
      return out;
    }
  }
  return body;
}

// Whether a held object can take this text in place: a "$type" naming another type
// needs a new object.
template <class T>
bool FitsHeld(const Json& j, const T& held, ReadContext& ctx) {
  if (ctx.CreatorFor(typeid(T)) != nullptr) return true;
  const std::string* name = FirstTypeName(j);
  if (name == nullptr) return true;
  const SubtypeEntry* e = AllowedType<T>(*name, ctx);
  return e->type == std::type_index(typeid(held));
}

// ---------------------------------------------------------------------------------
// Converters

inline const Json& NullJson() {
  static const Json null;
  return null;
}

template <>
struct Converter<bool> {
  static Json Write(bool v, WriteContext&) { return v; }
  static void Read(const Json& j, bool& v, ReadContext& ctx, uint32_t) {
    if (!j.is_boolean()) ctx.Fail(std::string("Unexpected token when reading Boolean: ") + TokenKind(j) + ".");
    v = j.get<bool>();
  }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Converter<T> {
  static Json Write(T v, WriteContext&) { return v; }
  static void Read(const Json& j, T& v, ReadContext& ctx, uint32_t) {
    switch (engine::json_limits::ReadInteger(j, v)) {
      case engine::json_limits::eIntegerRead::Ok:
        return;
      case engine::json_limits::eIntegerRead::NotWhole:
        ctx.Fail("Input string '" + j.dump() + "' is not a valid integer.");
      case engine::json_limits::eIntegerRead::OutOfRange:
        Overflow(ctx);
      case engine::json_limits::eIntegerRead::NotNumber:
        ctx.Fail(std::string("Unexpected token when reading an integer: ") + TokenKind(j) + ".");
    }
  }
  [[noreturn]] static void Overflow(ReadContext& ctx) {
    ctx.Fail("Value was either too large or too small for " + TypeName<T>() + ".");
  }
};

// Floats are written in their shortest round-trip form (1.1f as 1.1, not 1.100000023).
inline double ShortestFloat(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  double d = static_cast<double>(f);
  if (ec == std::errc()) std::from_chars(buffer, end, d);
  return d;
}

// A value within T's range: JSON has no infinity or NaN (they would be written as null, which
// reads back as nothing), so both ways clamp, NaN reading as 0.
template <class T>
T ClampToRange(double v) {
  if (std::isnan(v)) return T{};
  constexpr double kMax = static_cast<double>(std::numeric_limits<T>::max());
  return static_cast<T>(std::clamp(v, -kMax, kMax));
}

template <class T>
  requires std::is_floating_point_v<T>
struct Converter<T> {
  static Json Write(T v, WriteContext&) {
    if constexpr (std::is_same_v<T, float>) {
      return ShortestFloat(ClampToRange<float>(v));
    } else {
      return ClampToRange<double>(static_cast<double>(v));
    }
  }
  static void Read(const Json& j, T& v, ReadContext& ctx, uint32_t) {
    if (!j.is_number()) ctx.Fail(std::string("Unexpected token when reading a number: ") + TokenKind(j) + ".");
    v = ClampToRange<T>(j.get<double>());
  }
};

template <class T>
  requires std::is_enum_v<T>
struct Converter<T> {
  using U = std::underlying_type_t<T>;
  static Json Write(T v, WriteContext& ctx) { return Converter<U>::Write(static_cast<U>(v), ctx); }
  static void Read(const Json& j, T& v, ReadContext& ctx, uint32_t flags) {
    U u{};
    Converter<U>::Read(j, u, ctx, flags);
    v = static_cast<T>(u);
  }
};

template <>
struct Converter<std::string> {
  static Json Write(const std::string& v, WriteContext&) { return v; }
  static void WriteOver(const std::string& v, Json& out, WriteContext&) {
    if (out.is_string()) {
      out.get_ref<std::string&>() = v;
    } else {
      out = v;
    }
  }
  static void Read(const Json& j, std::string& v, ReadContext& ctx, uint32_t) {
    if (j.is_string()) {
      v = j.get<std::string>();
    } else if (j.is_null()) {
      v.clear();
    } else if (j.is_number() || j.is_boolean()) {
      v = j.is_boolean() ? (j.get<bool>() ? "True" : "False") : j.dump();
    } else {
      ctx.Fail(std::string("Unexpected token when reading a string: ") + TokenKind(j) + ".");
    }
  }
};

template <>
struct Converter<Json> {
  static Json Write(const Json& v, WriteContext&) { return v; }
  static void Read(const Json& j, Json& v, ReadContext&, uint32_t) { v = j; }
};

// Date-times as whole Unix seconds. The default (the epoch) and time_point::min() are
// "unset" and write 0, so an unset date never stops a document from being written.
template <>
struct Converter<DateTime> {
  static Json Write(const DateTime& v, WriteContext&) {
    if (v == DateTime::min()) return int64_t{0};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(v.time_since_epoch()).count();
    if (seconds < 0) throw JsonError("Unix epoc starts January 1st, 1970");
    return static_cast<int64_t>(seconds);
  }
  static void Read(const Json& j, DateTime& v, ReadContext& ctx, uint32_t) {
    if (!j.is_number_integer()) {
      ctx.Fail(std::string("Unexpected token parsing date. Expected Integer, got ") + TokenKind(j) + ".");
    }
    if (!j.is_number_unsigned() && j.get<int64_t>() < 0) {
      ctx.Fail("Cannot convert value that is before Unix epoch of 00:00:00 UTC on 1 January 1970 to a date.");
    }
    const auto seconds = j.get<uint64_t>();
    // The clock's range (nanoseconds) ends in 2262.
    constexpr uint64_t kMax = 9'000'000'000ULL;
    if (seconds > kMax) ctx.Fail("Value was either too large or too small for a date.");
    v = DateTime(std::chrono::seconds(static_cast<int64_t>(seconds)));
  }
};

template <>
struct Converter<RuleArray> {
  static Json Write(const RuleArray& v, WriteContext&) {
    Json out = Json::array();
    for (const auto& item : v.items) {
      if (item.is_object() || item.is_array()) throw JsonError("A rule array holds only plain values.");
      out.push_back(item);
    }
    return out;
  }
  static void Read(const Json& j, RuleArray& v, ReadContext& ctx, uint32_t) {
    if (j.is_null()) {
      v.items.clear();
      return;
    }
    if (!j.is_array()) ctx.Fail(std::string("Unexpected token reading a rule array: ") + TokenKind(j) + ".");
    v.items.assign(j.begin(), j.end());
  }
};

template <Observable T>
struct Converter<T> {
  using Traits = ObservableTraits<T>;
  using Value = typename Traits::Value;
  static Json Write(const T& v, WriteContext& ctx) { return WriteValue<Value>(Traits::Get(v), ctx); }
  static void Read(const Json& j, T& v, ReadContext& ctx, uint32_t flags) {
    Value value = Traits::Get(v);
    ReadValue(j, value, ctx, flags);
    Traits::Set(v, std::move(value));
  }
};

template <class T>
struct Converter<std::optional<T>> {
  static bool IsNull(const std::optional<T>& v) { return !v.has_value(); }
  static Json Write(const std::optional<T>& v, WriteContext& ctx) {
    return v ? WriteValue(*v, ctx) : Json(nullptr);
  }
  static void Read(const Json& j, std::optional<T>& v, ReadContext& ctx, uint32_t flags) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!v) v.emplace();
    ReadValue(j, *v, ctx, flags);
  }
};

template <class T>
struct Converter<std::vector<T>> {
  static Json Write(const std::vector<T>& v, WriteContext& ctx) {
    Json out = Json::array();
    out.get_ref<Json::array_t&>().reserve(v.size());
    for (const auto& item : v) out.push_back(WriteValue(item, ctx));
    return out;
  }
  static void WriteOver(const std::vector<T>& v, Json& out, WriteContext& ctx) {
    if (!out.is_array()) {
      out = Write(v, ctx);
      return;
    }
    auto& items = out.get_ref<Json::array_t&>();
    items.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) WriteValueOver<T>(v[i], items[i], ctx);
  }
  // A list appends what it reads; a fixed array, or any list inside a dictionary merge,
  // takes the text's items instead.
  static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx, uint32_t flags) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_array()) {
      ctx.Fail(std::string("Cannot deserialize the current JSON ") + (j.is_object() ? "object" : "value") +
               " into a list because it requires a JSON array. Got " + TokenKind(j) + ".");
    }
    std::vector<T> items;
    items.reserve(j.size());
    size_t index = 0;
    for (const auto& element : j) {
      std::string& step = ctx.path.emplace_back(1, '[');
      step += std::to_string(index++);
      step += ']';
      T item{};
      ReadValue(element, item, ctx);
      items.push_back(std::move(item));
      ctx.path.pop_back();
    }
    if ((flags & kFixed) || ctx.merge) {
      v = std::move(items);
    } else {
      for (auto& item : items) v.push_back(std::move(item));
    }
  }
};

template <class K>
std::string KeyToText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else {
    static_assert(std::is_integral_v<K>, "dictionary keys are texts or integers");
    return std::to_string(key);
  }
}
template <class K>
K KeyFromText(const std::string& text, ReadContext& ctx) {
  if constexpr (std::is_same_v<K, std::string>) {
    return text;
  } else {
    K key{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (ec != std::errc() || end != text.data() + text.size()) {
      ctx.Fail("Could not convert string '" + text + "' to dictionary key type.");
    }
    return key;
  }
}

template <class Dict, class K, class V>
struct DictionaryConverter {
  static bool IsNull(const Dict&) { return false; }
  static Json Write(const Dict& d, WriteContext& ctx) {
    Json out = Json::object();
    // A dictionary's keys are distinct, and so are their texts.
    auto& entries = NewObjectEntries(out, Count(d));
    for (const auto& [k, v] : d) entries.emplace_back(KeyToText(k), WriteValue(v, ctx));
    return out;
  }
  // Entries whose keys stand where they stood are written over; from the first that does not,
  // the rest are made afresh.
  static void WriteOver(const Dict& d, Json& out, WriteContext& ctx) {
    if (!out.is_object()) {
      out = Write(d, ctx);
      return;
    }
    auto& entries = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    // A vector that grows would copy the entries written so far.
    if (entries.capacity() < Count(d)) {
      out = Write(d, ctx);
      return;
    }
    size_t at = 0;
    for (const auto& [k, v] : d) {
      if (at < entries.size() && SameKey(entries[at].first, k)) {
        WriteValueOver(v, entries[at].second, ctx);
      } else {
        TruncateEntries(entries, at);
        entries.emplace_back(KeyToText(k), WriteValue(v, ctx));
      }
      ++at;
    }
    TruncateEntries(entries, at);
  }
  static bool SameKey(const std::string& text, const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
      return text == key;
    } else {
      return text == KeyToText(key);
    }
  }
  // Existing keys get a newly read value, new keys are added, keys the text lacks
  // stay. A merging member populates held values in place instead.
  static void Read(const Json& j, Dict& d, ReadContext& ctx, uint32_t flags) {
    if (j.is_null()) {
      d = Dict{};
      return;
    }
    if (!j.is_object()) {
      ctx.Fail(std::string("Cannot deserialize the current JSON ") + (j.is_array() ? "array" : "value") +
               " into a dictionary because it requires a JSON object. Got " + TokenKind(j) + ".");
    }
    const bool merge = (flags & kMerge) != 0;
    for (const auto& [text, value] : j.items()) {
      const K key = KeyFromText<K>(text, ctx);
      ctx.path.push_back(text);
      V* held = Find(d, key);
      if (merge && held != nullptr) {
        if (!value.is_null()) {
          const bool outer = ctx.merge;
          ctx.merge = true;
          ReadValue(value, *held, ctx);
          ctx.merge = outer;
        }
      } else {
        V fresh{};
        const bool outer = ctx.merge;
        ctx.merge = false;
        ReadValue(value, fresh, ctx);
        ctx.merge = outer;
        // The key found above keeps its place; only a new one is looked up again to be added.
        if (held != nullptr) {
          *held = std::move(fresh);
        } else {
          Store(d, key, std::move(fresh));
        }
      }
      ctx.path.pop_back();
    }
  }
  static size_t Count(const Dict& d) {
    if constexpr (requires { d.Size(); }) {
      return d.Size();
    } else {
      return d.size();
    }
  }
  static V* Find(Dict& d, const K& key) {
    if constexpr (requires { d.Find(key); }) {
      return d.Find(key);
    } else {
      auto it = d.find(key);
      return it == d.end() ? nullptr : &it->second;
    }
  }
  static void Store(Dict& d, const K& key, V value) {
    if constexpr (requires { d.Set(key, std::move(value)); }) {
      d.Set(key, std::move(value));
    } else {
      d[key] = std::move(value);
    }
  }
};

template <class K, class V>
struct Converter<OrderedDictionary<K, V>> : DictionaryConverter<OrderedDictionary<K, V>, K, V> {};
template <class K, class V>
struct Converter<std::map<K, V>> : DictionaryConverter<std::map<K, V>, K, V> {};

template <class T>
struct Converter<std::unique_ptr<T>> {
  static bool IsNull(const std::unique_ptr<T>& v) { return v == nullptr; }
  static Json Write(const std::unique_ptr<T>& v, WriteContext& ctx) {
    return v ? WritePointee<T>(*v, ctx) : Json(nullptr);
  }
  static void Read(const Json& j, std::unique_ptr<T>& v, ReadContext& ctx, uint32_t flags) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if constexpr (Observable<T>) {
      if (!v) v = std::make_unique<T>();
      ReadValue(j, *v, ctx, flags);
    } else {
      if (!v || !FitsHeld<T>(j, *v, ctx)) v.reset(CreateFor<T>(j, ctx));
      ReadObject<T>(j, *v, ctx);
    }
  }
};

template <class T>
struct Converter<std::shared_ptr<T>> {
  static bool IsNull(const std::shared_ptr<T>& v) { return v == nullptr; }
  static Json Write(const std::shared_ptr<T>& v, WriteContext& ctx) {
    return v ? WritePointee<T>(*v, ctx) : Json(nullptr);
  }
  static void Read(const Json& j, std::shared_ptr<T>& v, ReadContext& ctx, uint32_t flags) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if constexpr (Observable<T>) {
      if (!v) v = std::make_shared<T>();
      ReadValue(j, *v, ctx, flags);
    } else {
      if (!v || !FitsHeld<T>(j, *v, ctx)) v.reset(CreateFor<T>(j, ctx));
      ReadObject<T>(j, *v, ctx);
    }
  }
};

// A non-owning pointer is filled in place and never re-pointed.
template <class T>
struct Converter<T*> {
  static bool IsNull(T* v) { return v == nullptr; }
  static Json Write(T* v, WriteContext& ctx) { return v ? WritePointee<T>(*v, ctx) : Json(nullptr); }
  static void Read(const Json& j, T*& v, ReadContext& ctx, uint32_t) {
    if (v == nullptr || j.is_null()) return;
    if (!FitsHeld<T>(j, *v, ctx)) {
      ctx.Fail("Type specified in JSON '" + *FirstTypeName(j) + "' does not match the held object.");
    }
    ReadObject<T>(j, *v, ctx);
  }
};

// Records held by value.
template <class T>
  requires(std::is_class_v<T> && Described<T> && !Observable<T>)
struct Converter<T> {
  static Json Write(const T& v, WriteContext& ctx) { return WriteObject(v, ctx); }
  static void WriteOver(const T& v, Json& out, WriteContext& ctx) { WriteObjectOver(v, out, ctx); }
  static void Read(const Json& j, T& v, ReadContext& ctx, uint32_t) {
    if (j.is_null()) {
      if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T>) v = T{};
      return;
    }
    if (const std::string* name = FirstTypeName(j)) {
      const SubtypeEntry* e = AllowedType<T>(*name, ctx);
      if (e->type != std::type_index(typeid(T))) {
        ctx.Fail("Type specified in JSON '" + *name + "' is not compatible with '" + TypeName<T>() + "'.");
      }
    }
    ReadObject<T>(j, v, ctx);
  }
};

}  // namespace zentaro::core::json
