#include "platform/prefs/Preferences.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/files/Files.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace engine {

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* value = std::get_if<std::string>(&it->second)) return *value;
  return std::string(defaultValue);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* value = std::get_if<int>(&it->second)) return *value;
  return defaultValue;
}

void MemoryPreferences::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), Value(value)); }

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (auto* value = std::get_if<float>(&it->second)) return *value;
  return defaultValue;
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value(value));
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() { values_.clear(); }

namespace {

bool FitsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<unsigned long long>() <= std::numeric_limits<int>::max();
  long long v = value.get<long long>();
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

JsonFilePreferences::JsonFilePreferences(std::filesystem::path path) : path_(std::move(path)) { Load(); }

void JsonFilePreferences::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return;
  std::string text;
  if (!ReadFile(path_, text)) {
    Log::Error("#Prefs# " + path_.string() + " can't be read; starting with no preferences");
    return;
  }
  nlohmann::json document;
  std::string problem;
  if (!json_limits::Parse(text, document, problem)) {
    if (problem.empty()) problem = "not JSON";
  } else if (!document.is_object()) {
    problem = "not a JSON object";
  }
  if (!problem.empty()) {
    Log::Error("#Prefs# " + path_.string() + " is malformed (" + problem + "); starting with no preferences");
    return;
  }
  for (auto& [key, value] : document.items()) {
    if (value.is_string()) {
      values_.insert_or_assign(key, Value(value.get<std::string>()));
    } else if (value.is_number_integer() && FitsInt(value)) {
      values_.insert_or_assign(key, Value(value.get<int>()));
    } else if (value.is_number_float()) {
      values_.insert_or_assign(key, Value(value.get<float>()));
    } else {
      Log::Warning("#Prefs# " + path_.string() + ": ignored \"" + key + "\", which is not a text, int or float");
    }
  }
}

bool JsonFilePreferences::Save() {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&, &k = key](const auto& v) { document[k] = v; }, value);
  }
  // Text that isn't valid UTF-8 is written with replacement characters rather than lost.
  return AtomicWriteFile(path_, document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

}  // namespace engine
