#pragma once
// Component types by the names scene files and templates use. Each type has a factory and
// an optional field reader that fills a new component from the file's "fields" object:
//
//   registry.Register<TaskManager>("TaskManager", [](TaskManager& m, const FieldReader& f) {
//     m.taskContainer = f.Object("taskContainer");
//     f.Read("name", m.name);
//   });
//
// References between objects are written {"$ref": "<object id>"}; a component reference
// resolves to the first component of the asked type on that object. null and missing
// references read as empty; an id the file does not define is logged and reads as empty.
// A reader that throws (a field of the wrong JSON type) is logged with the file and the
// component; the component keeps the values it had.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/json/JsonLimits.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace engine {

class FieldReader {
 public:
  using Resolve = std::function<GameObject*(std::string_view id)>;

  // `source` must outlive the reader: the scene's file name, read for every component.
  FieldReader(const nlohmann::json& fields, Resolve resolve, std::string_view source)
      : fields_(fields), resolve_(std::move(resolve)), source_(source) {}

  const nlohmann::json& Fields() const { return fields_; }
  // The file (or template) being read, for the reader's own log lines.
  std::string Source() const { return std::string(source_); }
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  // The value under key, or fallback when absent or null. Vector2/Vector3 read as
  // {"x","y"(,"z")} objects, Quaternion as Euler degrees {"x","y","z"} or {"x","y","z","w"}.
  template <class T>
  T Get(std::string_view key, T fallback = T{}) const {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) return fallback;
    return Convert<T>(*v);
  }
  // Leaves `field` as it is when the key is absent or null.
  template <class T>
  void Read(std::string_view key, T& field) const {
    field = Get<T>(key, field);
  }

  WeakRef<GameObject> Object(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    return v ? WeakRef<GameObject>(ResolveRef(*v)) : WeakRef<GameObject>();
  }
  template <class C>
  WeakRef<C> Ref(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    return v ? RefFrom<C>(*v) : WeakRef<C>();
  }
  // A list of references; null or unknown entries stay in the list as empty references.
  template <class C>
  std::vector<WeakRef<C>> Refs(std::string_view key) const {
    std::vector<WeakRef<C>> out;
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) return out;
    for (const auto& item : v->get_ref<const nlohmann::json::array_t&>()) out.push_back(RefFrom<C>(item));
    return out;
  }
  template <class C>
  WeakRef<C> RefFrom(const nlohmann::json& value) const {
    GameObject* o = ResolveRef(value);
    return o ? WeakRef<C>(o->GetComponent<C>()) : WeakRef<C>();
  }
  // The object a {"$ref": id} value names, or null.
  GameObject* ResolveRef(const nlohmann::json& value) const;

  template <class T>
  static T Convert(const nlohmann::json& v) {
    if constexpr (std::is_same_v<T, Vector2>) {
      return {v.at("x").get<float>(), v.at("y").get<float>()};
    } else if constexpr (std::is_same_v<T, Vector3>) {
      return {v.at("x").get<float>(), v.at("y").get<float>(), v.value("z", 0.0f)};
    } else if constexpr (std::is_same_v<T, Quaternion>) {
      if (v.contains("w"))
        return Quaternion{v.at("x").get<float>(), v.at("y").get<float>(), v.at("z").get<float>(), v.at("w").get<float>()}
            .Normalized();
      return Quaternion::Euler(v.value("x", 0.0f), v.value("y", 0.0f), v.value("z", 0.0f));
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      return json_limits::GetInteger<T>(v);
    } else if constexpr (std::is_enum_v<T>) {
      if (v.is_number()) return static_cast<T>(json_limits::GetInteger<std::underlying_type_t<T>>(v));
      return v.get<T>();
    } else {
      return v.get<T>();
    }
  }

 private:
  const nlohmann::json* Find(std::string_view key) const;

  const nlohmann::json& fields_;
  Resolve resolve_;
  std::string_view source_;
};

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Reader = std::function<void(Component&, const FieldReader&)>;

  struct Entry {
    std::string typeName;
    Factory factory;
    Reader reader;
    // Set by RegisterReadOnce; `id` tells registrations apart, a replaced one included.
    std::function<std::shared_ptr<const void>(const FieldReader&)> readOnce;
    std::function<void(Component&, const void*)> apply;
    uint64_t id = 0;
  };

  template <class T>
  void Register(std::string typeName, std::function<void(T&, const FieldReader&)> reader = nullptr) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    Reader erased;
    if (reader)
      erased = [reader = std::move(reader)](Component& c, const FieldReader& f) { reader(static_cast<T&>(c), f); };
    Register(std::move(typeName), [] { return std::unique_ptr<Component>(Component::Create<T>()); }, std::move(erased));
  }
  // A component whose fields name no other object, built many times from one description
  // (templates of list rows and pooled views): its fields are read into a `Read` value once
  // per description, and each instance is set from that. `reader` reads them one by one, for
  // a description whose reading fails (it fails the same way, and says so) and for callers
  // that read fields themselves.
  template <class T, class Read>
  void RegisterReadOnce(std::string typeName, std::function<void(T&, const FieldReader&)> reader,
                        std::function<Read(const FieldReader&)> read, std::function<void(T&, const Read&)> apply) {
    Register<T>(typeName, std::move(reader));
    Entry& entry = entries_.find(typeName)->second;
    entry.readOnce = [read = std::move(read)](const FieldReader& f) -> std::shared_ptr<const void> {
      return std::make_shared<const Read>(read(f));
    };
    entry.apply = [apply = std::move(apply)](Component& c, const void* r) {
      apply(static_cast<T&>(c), *static_cast<const Read*>(r));
    };
  }
  // Registering a name again replaces the earlier entry (logged).
  void Register(std::string typeName, Factory factory, Reader reader);

  bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }
  const Entry* Find(std::string_view typeName) const;

 private:
  // Every component of every file read is looked up by its type's name.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
};

}  // namespace engine
