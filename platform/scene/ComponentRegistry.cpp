/*
 * Finds JSON fields by key, resolves references through the reader's callback and keeps component
 * entries by type name; a bad reference is logged and reads as null.
 */
#include "platform/scene/ComponentRegistry.h"

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace engine {

// A key holding JSON null is still found, so callers test is_null() themselves.
const nlohmann::json* FieldReader::Find(std::string_view key) const {
  if (!fields_.is_object()) return nullptr;
  auto it = fields_.find(key);
  return it == fields_.end() ? nullptr : &*it;
}

GameObject* FieldReader::ResolveRef(const nlohmann::json& value) const {
  if (value.is_null()) return nullptr;
  if (!value.is_object() || !value.contains("$ref") || !value["$ref"].is_string()) {
    Log::Warning("#Scenes# " + Source() + ": a reference must be {\"$ref\": \"<id>\"}, not " + json_limits::Excerpt(value));
    return nullptr;
  }
  const std::string& id = value["$ref"].get_ref<const std::string&>();
  GameObject* found = resolve_ ? resolve_(id) : nullptr;
  if (!found) Log::Warning("#Scenes# " + Source() + ": no object with id '" + id + "'");
  return found;
}

void ComponentRegistry::Register(std::string typeName, Factory factory, Reader reader) {
  if (entries_.count(typeName)) Log::Warning("#Scenes# Component type '" + typeName + "' registered again");
  static uint64_t registrations = 0;
  // Copies typeName, since the next line moves it into the key. The fresh id marks a replacement,
  // which also loses the old readOnce and apply.
  Entry entry{typeName, std::move(factory), std::move(reader), nullptr, nullptr, ++registrations};
  entries_[std::move(typeName)] = std::move(entry);
}

// The pointer survives later registrations, but registering the same name again overwrites the
// entry behind it.
const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const {
  auto it = entries_.find(typeName);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
