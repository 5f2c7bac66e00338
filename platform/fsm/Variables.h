#pragma once
// The typed variables of one behaviour machine, by name. A graph declares them with their
// type and first value; the set is fixed once the machine is made, and a value keeps its
// type: setting a missing name or another type is refused (false).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace engine::fsm {

using ObjectRef = WeakRef<GameObject>;
using Value = std::variant<int32_t, float, std::string, bool, Vector3, Quaternion, ObjectRef>;

enum class eVariableType : uint8_t { Int, Float, String, Bool, Vector3, Quaternion, Object };

// "int", "float", "string", "bool", "vector3", "quaternion", "object".
std::optional<eVariableType> ParseVariableType(std::string_view name);
const char* ToString(eVariableType type);
eVariableType TypeOf(const Value& value);

class Variables {
 public:
  // Refused (false) for a name already declared.
  bool Declare(std::string name, Value initial);

  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  // The variable when it exists with that type, else null. Pointers stay valid for the
  // machine's lifetime.
  template <class T>
  T* Find(std::string_view name) {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  }
  template <class T>
  const T* Find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  }
  Value* FindValue(std::string_view name);

  template <class T>
  bool Set(std::string_view name, T value) {
    T* slot = Find<T>(name);
    if (!slot) return false;
    *slot = std::move(value);
    return true;
  }
  bool Set(std::string_view name, const char* value) { return Set<std::string>(name, value); }

  size_t Count() const { return values_.size(); }

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine::fsm
