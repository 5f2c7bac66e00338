#pragma once
// IJsonSystem: the one JSON reader and writer of the system. Every text it writes has
// the same form (see Json.h): members named as described, "$type" only where a
// pointer's run-time type differs from the declared one, dates as Unix seconds,
// vectors as small objects, observables as their plain value, no indentation.
//
// Nothing here throws: each operation answers a JsonResult whose error text says what
// was wrong (malformed text, a value that does not fit its member, a converter error).
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "kernel/json/Json.h"

namespace zentaro::core::json {

struct JsonResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static JsonResult Failure(std::string message) { return JsonResult{false, std::move(message)}; }
};

// A type-erased reference to an object the system reads into or writes from.
struct ObjectRef {
  void* object = nullptr;
  const std::type_info* type = nullptr;
  void (*read)(const Json&, void*, ReadContext&) = nullptr;
  Json (*write)(const void*, WriteContext&) = nullptr;
};

template <class T>
ObjectRef Ref(T& object) {
  ObjectRef ref;
  ref.object = const_cast<std::remove_const_t<T>*>(&object);
  ref.type = &typeid(T);
  ref.read = [](const Json& j, void* o, ReadContext& ctx) {
    if constexpr (!std::is_const_v<T>) ReadValue(j, *static_cast<T*>(o), ctx);
  };
  ref.write = [](const void* o, WriteContext& ctx) { return WriteValue(*static_cast<const T*>(o), ctx); };
  return ref;
}

class IJsonSystem {
 public:
  virtual ~IJsonSystem() = default;

  // A fresh object read from the text (`fresh` holds a newly made object).
  virtual JsonResult DeserializeInto(std::string_view rawData, ObjectRef fresh) = 0;
  // Reads a JSON object into an existing object (members named are set, lists
  // appended, held objects and dictionaries filled in place).
  virtual JsonResult PopulateObject(std::string_view rawData, ObjectRef target) = 0;
  // The same from a text's tree (a JSON object), parsed beforehand.
  virtual JsonResult PopulateFromTree(const Json& tree, ObjectRef target) = 0;
  virtual JsonResult Serialize(ObjectRef data, std::string& out) = 0;
  // Writes without type names, leaving out members that hold null; used by merges.
  virtual JsonResult SerializeWithoutNulls(ObjectRef data, std::string& out) = 0;

  template <class T>
  std::unique_ptr<T> DeserializeObject(std::string_view rawData, JsonResult* result = nullptr) {
    auto object = std::make_unique<T>();
    JsonResult r = DeserializeInto(rawData, Ref(*object));
    if (result) *result = r;
    if (!r) object.reset();
    return object;
  }

  template <class T>
  JsonResult PopulateObject(std::string_view rawData, T& target) {
    return PopulateObject(rawData, Ref(target));
  }

  template <class T>
  JsonResult SerializeObject(const T& data, std::string& out) {
    return Serialize(Ref(data), out);
  }

  // Merges `deserialized` into `data`: a key `data` holds gets the new record's non-null
  // members written onto the held record (which keeps its identity), with lists taking
  // the new items; a new key takes the new record; keys `deserialized` lacks stay.
  template <class K, class V>
  JsonResult PopulateDictionary(OrderedDictionary<K, V>& data, const OrderedDictionary<K, V>& deserialized) {
    for (const auto& [key, value] : deserialized) {
      V* held = data.Find(key);
      if (held == nullptr || IsNullValue(*held)) {
        data.Set(key, value);
        continue;
      }
      std::string text;
      if (JsonResult r = SerializeWithoutNulls(Ref(value), text); !r) return r;
      if (JsonResult r = MergeInto(text, Ref(*held)); !r) return r;
    }
    return {};
  }

 protected:
  virtual JsonResult MergeInto(std::string_view rawData, ObjectRef target) = 0;
};

class JsonSystem final : public IJsonSystem {
 public:
  JsonSystem() = default;
  explicit JsonSystem(std::vector<std::shared_ptr<ICreationConverter>> creationConverters);

  JsonResult DeserializeInto(std::string_view rawData, ObjectRef fresh) override;
  JsonResult PopulateObject(std::string_view rawData, ObjectRef target) override;
  JsonResult PopulateFromTree(const Json& tree, ObjectRef target) override;
  JsonResult Serialize(ObjectRef data, std::string& out) override;
  JsonResult SerializeWithoutNulls(ObjectRef data, std::string& out) override;
  using IJsonSystem::PopulateObject;

 protected:
  JsonResult MergeInto(std::string_view rawData, ObjectRef target) override;

 private:
  JsonResult Read(std::string_view rawData, ObjectRef target, bool requireObject, bool merge);
  JsonResult ReadTree(const Json& j, ObjectRef target, bool requireObject, bool merge);
  JsonResult Write(ObjectRef data, std::string& out, WriteContext ctx);

  CreationConverters creators_;
};

}  // namespace zentaro::core::json
