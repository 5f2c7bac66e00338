/*
 * Loads one language's texts from a folder of JSON sheets and looks them up by key and sheet.
 * SwitchLanguage reads the folder named after the language code, one sheet per file, and replaces
 * the loaded texts only when at least one sheet was readable. Get, Has and Find then read from
 * that set, and until a switch succeeds they find nothing.
 */
#include "vexmoor/SourcePaths.h"
#include "platform/text/Localization.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace engine::text {
namespace {

constexpr std::string_view kTag = "#Localization# ";

// These names are both the folder names and the texts ParseLanguageCode accepts, and their order
// is that of AllLanguageCodes. The array size must match the entries: a spare slot would hold a
// null name, which the parser would then compare.
constexpr std::array<std::pair<eLanguageCode, const char*>, 10> kCodes = {{
    {eLanguageCode::ES, "ES"}, {eLanguageCode::EN, "EN"}, {eLanguageCode::DE, "DE"},
    {eLanguageCode::PT, "PT"}, {eLanguageCode::RU, "RU"}, {eLanguageCode::IT, "IT"},
    {eLanguageCode::FR, "FR"}, {eLanguageCode::ZH, "ZH"}, {eLanguageCode::ZH_TW, "ZH_TW"},
    {eLanguageCode::JA, "JA"},
}};

void Warn(const std::string& text) { Log::Warning(std::string(kTag) + text); }

}  // namespace

const char* ToString(eLanguageCode code) {
  for (const auto& [value, name] : kCodes) {
    if (value == code) return name;
  }
  // A code without an entry reads as English.
  return "EN";
}

// The match is exact, so "en" is not accepted for "EN"; `out` keeps its value when nothing
// matches.
bool ParseLanguageCode(std::string_view text, eLanguageCode& out) {
  for (const auto& [value, name] : kCodes) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  return false;
}

const std::vector<eLanguageCode>& AllLanguageCodes() {
  static const std::vector<eLanguageCode> all = [] {
    std::vector<eLanguageCode> codes;
    for (const auto& entry : kCodes) codes.push_back(entry.first);
    return codes;
  }();
  return all;
}

LocalizationTable::LocalizationTable(std::filesystem::path root, std::string defaultSheet)
    : root_(std::move(root)), defaultSheet_(std::move(defaultSheet)) {}

std::filesystem::path LocalizationTable::DefaultRoot() {
  return std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "texts";
}

bool LocalizationTable::SwitchLanguage(eLanguageCode code) {
  const std::filesystem::path folder = root_ / ToString(code);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    Log::Error(std::string(kTag) + "no texts for language " + ToString(code) + " at " + folder.string());
    return false;
  }
  // Filled apart from sheets_, so a failed switch leaves the previous language's texts in use.
  std::map<std::string, Sheet, std::less<>> sheets;
  // A folder that can't be opened sets `error` and gives no entries; the check after the loop
  // reports it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string sheetName = entry.path().stem().string();
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    // A broken sheet is skipped: the other sheets of the language still show.
    const nlohmann::json json = json_limits::ParseOrDiscard<nlohmann::json>(content.str());
    if (!file || !json.is_object()) {
      Log::Error(std::string(kTag) + "sheet " + entry.path().string() + " is not a JSON object of texts");
      continue;
    }
    // Created only once the file has parsed, so broken files don't count as sheets below. An empty
    // object does count.
    Sheet& sheet = sheets[sheetName];
    for (const auto& [key, value] : json.items()) {
      if (value.is_string()) {
        sheet.emplace(key, value.get<std::string>());
      } else {
        // Only this text is left out; the rest of the sheet still loads.
        Warn("text " + key + " on sheet " + sheetName + " is not a string");
      }
    }
  }
  if (error || sheets.empty()) {
    Log::Error(std::string(kTag) + "no readable sheet for language " + ToString(code));
    return false;
  }
  // Ends the life of the previous texts, so pointers obtained from Find before this must not be
  // used afterwards.
  sheets_ = std::move(sheets);
  current_ = code;
  loaded_ = true;
  // Each newly loaded language reports its own missing texts afresh.
  reportedMissing_.clear();
  return true;
}

const std::string* LocalizationTable::Find(std::string_view key, std::string_view sheet) const {
  // An empty sheet name means the default sheet. The returned pointer refers to the stored text,
  // not to a copy.
  const auto sheetIt = sheets_.find(sheet.empty() ? std::string_view(defaultSheet_) : sheet);
  if (sheetIt == sheets_.end()) return nullptr;
  const auto it = sheetIt->second.find(key);
  return it == sheetIt->second.end() ? nullptr : &it->second;
}

bool LocalizationTable::Has(std::string_view key, std::string_view sheet) const {
  return Find(key, sheet) != nullptr;
}

std::string LocalizationTable::Get(std::string_view key, std::string_view sheet) const {
  if (const std::string* text = Find(key, sheet)) return *text;
  // The insertion succeeds only the first time, so a text asked for repeatedly is logged once. The
  // sheet is remembered as passed: leaving it empty and naming the default sheet are two separate
  // entries.
  if (reportedMissing_.emplace(std::string(key), std::string(sheet)).second) {
    Warn("missing text " + std::string(key) + " on sheet " +
         std::string(sheet.empty() ? std::string_view(defaultSheet_) : sheet) + " (" + ToString(current_) + ")");
  }
  // The key stands in for the missing text, so the caller still has something to show.
  return std::string(key);
}

}  // namespace engine::text
