/*
 * Reads fields and arrays from parsed JSON leniently, so that one bad value doesn't lose the whole
 * object. A missing key leaves the field untouched and silent, and a value of the wrong type
 * leaves it untouched with a warning. Callers therefore set defaults before reading.
 * ParseObjectArray is the entry step that turns text into the objects the Read overloads work on.
 */
#include "rules/common/JsonFields.h"

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"
#include "rules/common/LenientReaders.h"
#include "rules/common/LooseNumbers.h"

namespace zentaro::json_fields {
namespace {

// The pointer refers into object, so it is valid only while object lives and isn't modified.
const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return nullptr;
  return &*it;
}

// Logs the type and not the value, for example "#Buildings# Field width ignored: unexpected
// string".
void WrongType(std::string_view tag, const char* key, const nlohmann::json& value) {
  engine::Log::Warning(std::string(tag) + "Field " + key + " ignored: unexpected " + value.type_name());
}

}  // namespace

int32_t ToInt32(const nlohmann::json& value) {
  if (auto exact = ReadLooseInt32(value)) return *exact;
  // Out of range or not finite: saturate rather than drop the number.
  return value.is_number() ? LooseInt32(value.get<double>()) : 0;
}

void Read(const nlohmann::json& object, const char* key, Text& field, std::string_view tag) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (value->is_null()) {
    // Null is a real value for a Text and clears it. In the other overloads null is a wrong type
    // and keeps the old value.
    field.reset();
  } else if (value->is_string()) {
    field = value->get<std::string>();
  } else {
    WrongType(tag, key, *value);
  }
}

void Read(const nlohmann::json& object, const char* key, int32_t& field, std::string_view tag) {
  const auto* value = Find(object, key);
  if (!value) return;
  // Text such as "5" is refused here, before ToInt32 is reached; array entries go to ToInt32
  // without this test.
  if (value->is_number()) {
    field = ToInt32(*value);
  } else {
    WrongType(tag, key, *value);
  }
}

void Read(const nlohmann::json& object, const char* key, double& field, std::string_view tag) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (value->is_number()) {
    field = value->get<double>();
  } else {
    WrongType(tag, key, *value);
  }
}

void Read(const nlohmann::json& object, const char* key, bool& field, std::string_view tag) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (value->is_boolean()) {
    field = value->get<bool>();
  } else {
    WrongType(tag, key, *value);
  }
}

template <class T, class Convert>
void ReadArray(const nlohmann::json& object, const char* key, std::vector<T>& field, std::string_view tag,
               Convert convert) {
  const auto* value = Find(object, key);
  if (!value) return;
  if (!value->is_array()) {
    WrongType(tag, key, *value);
    return;
  }
  // Cleared only after the type check, so a wrong type keeps the earlier content. Every entry
  // yields one element, which keeps positions aligned between parallel per-level arrays.
  field.clear();
  for (const auto& entry : *value) field.push_back(convert(entry));
}

void Read(const nlohmann::json& object, const char* key, std::vector<int32_t>& field, std::string_view tag) {
  ReadArray(object, key, field, tag, [](const nlohmann::json& e) { return ToInt32(e); });
}

void Read(const nlohmann::json& object, const char* key, std::vector<double>& field, std::string_view tag) {
  // A non-number becomes 0.0 instead of being dropped: [1.5, "x", 2] gives {1.5, 0.0, 2.0}, so 2
  // stays at index 2.
  ReadArray(object, key, field, tag, [](const nlohmann::json& e) { return e.is_number() ? e.get<double>() : 0.0; });
}

void Read(const nlohmann::json& object, const char* key, std::vector<std::string>& field, std::string_view tag) {
  ReadArray(object, key, field, tag,
            [](const nlohmann::json& e) { return e.is_string() ? e.get<std::string>() : std::string(); });
}

// Appends to objects without clearing it. False means the text as a whole was unusable; skipped
// entries still give true, so [{}, 5] adds one object and succeeds, as does an empty array.
bool ParseObjectArray(const std::string& text, std::string_view tag, std::string_view what,
                      std::vector<nlohmann::json>& objects) {
  nlohmann::json parsed;
  std::string error;
  if (!engine::json_limits::Parse(text, parsed, error)) {
    engine::Log::Error(std::string(tag) + std::string(what) + " are not valid JSON: " + error);
    return false;
  }
  if (!parsed.is_array()) {
    engine::Log::Error(std::string(tag) + std::string(what) + " must be a JSON array");
    return false;
  }
  for (auto& element : parsed) {
    if (element.is_object()) {
      // parsed is local and discarded afterwards, so its elements can be moved out instead of
      // copied.
      objects.push_back(std::move(element));
    } else {
      engine::Log::Warning(std::string(tag) + "Skipped an entry of " + std::string(what) + " that is not an object");
    }
  }
  return true;
}

}  // namespace zentaro::json_fields
