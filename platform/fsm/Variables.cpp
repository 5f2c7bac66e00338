/*
 * Ties variable type names, enum values and variant alternatives together by position, and adds
 * and finds variables by name.
 */
#include "platform/fsm/Variables.h"

namespace engine::fsm {

namespace {
// The order must match both eVariableType and the alternatives of Value: a bool is variant index
// 3, enum value 3 and kTypeNames[3].
constexpr const char* kTypeNames[] = {"int", "float", "string", "bool", "vector3", "quaternion", "object"};
}

std::optional<eVariableType> ParseVariableType(std::string_view name) {
  for (size_t i = 0; i < std::size(kTypeNames); ++i)
    if (name == kTypeNames[i]) return static_cast<eVariableType>(i);
  return std::nullopt;
}

const char* ToString(eVariableType type) { return kTypeNames[static_cast<size_t>(type)]; }

eVariableType TypeOf(const Value& value) { return static_cast<eVariableType>(value.index()); }

bool Variables::Declare(std::string name, Value initial) {
  return values_.emplace(std::move(name), std::move(initial)).second;
}

Value* Variables::FindValue(std::string_view name) {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine::fsm
