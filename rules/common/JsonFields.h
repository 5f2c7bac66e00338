#pragma once
// Reading record fields from JSON objects. A key that is absent leaves the field as it
// is; a value of the wrong type is logged under `tag` and also leaves the field alone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/common/Text.h"

namespace zentaro::json_fields {

void Read(const nlohmann::json& object, const char* key, Text& field, std::string_view tag);
void Read(const nlohmann::json& object, const char* key, int32_t& field, std::string_view tag);
void Read(const nlohmann::json& object, const char* key, double& field, std::string_view tag);
void Read(const nlohmann::json& object, const char* key, bool& field, std::string_view tag);
// Arrays: entries of the wrong type read as 0 or the empty text.
void Read(const nlohmann::json& object, const char* key, std::vector<int32_t>& field, std::string_view tag);
void Read(const nlohmann::json& object, const char* key, std::vector<double>& field, std::string_view tag);
void Read(const nlohmann::json& object, const char* key, std::vector<std::string>& field, std::string_view tag);

// Parses `text` as a JSON array and hands back its objects; logs under `tag` and
// returns false when the text is not a JSON array. Entries that are not objects are skipped.
bool ParseObjectArray(const std::string& text, std::string_view tag, std::string_view what,
                      std::vector<nlohmann::json>& objects);

// A JSON number as a 32-bit integer (fractions rounded, halves to even; saturated).
int32_t ToInt32(const nlohmann::json& value);

}  // namespace zentaro::json_fields
