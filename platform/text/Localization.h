#pragma once
// The localisation table: texts by key and sheet in the current language.
//
// Texts live under <root>/<CODE>/<SHEET>.json, one JSON object of key -> text per sheet
// ("data/texts/EN/COMMON.json"). Switching the language reads every sheet of that
// language's folder; the previous language stays in place when the switch fails.
// A key missing from the current language reads as the key itself (logged once), so a
// gap shows on screen instead of an empty label. Main thread only.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::text {

// The languages texts can be written in, by code.
enum class eLanguageCode { ES, EN, DE, PT, RU, IT, FR, ZH, ZH_TW, JA };

// "ES", "ZH_TW", ...
const char* ToString(eLanguageCode code);
// Exact upper-case name; false when it is not one of the codes.
bool ParseLanguageCode(std::string_view text, eLanguageCode& out);
// Every code in declaration order.
const std::vector<eLanguageCode>& AllLanguageCodes();

class ILocalization {
 public:
  virtual ~ILocalization() = default;
  // The text of `key` on `sheet`; an empty sheet means the default sheet.
  virtual std::string Get(std::string_view key, std::string_view sheet) const = 0;
  virtual bool Has(std::string_view key, std::string_view sheet) const = 0;
  // Loads the language's texts; false (logged, nothing changed) when its folder is
  // missing or holds no readable sheet.
  virtual bool SwitchLanguage(eLanguageCode code) = 0;
  // False when no language has been loaded yet.
  virtual bool HasLanguage() const = 0;
  virtual eLanguageCode CurrentLanguage() const = 0;
};

class LocalizationTable final : public ILocalization {
 public:
  explicit LocalizationTable(std::filesystem::path root, std::string defaultSheet = "UI");

  std::string Get(std::string_view key, std::string_view sheet) const override;
  bool Has(std::string_view key, std::string_view sheet) const override;
  bool SwitchLanguage(eLanguageCode code) override;
  bool HasLanguage() const override { return loaded_; }
  eLanguageCode CurrentLanguage() const override { return current_; }

  // The folder the game ships its texts in ("<data>/texts").
  static std::filesystem::path DefaultRoot();

 private:
  using Sheet = std::map<std::string, std::string, std::less<>>;
  const std::string* Find(std::string_view key, std::string_view sheet) const;

  std::filesystem::path root_;
  std::string defaultSheet_;
  std::map<std::string, Sheet, std::less<>> sheets_;
  eLanguageCode current_ = eLanguageCode::EN;
  bool loaded_ = false;
  mutable std::set<std::pair<std::string, std::string>> reportedMissing_;
};

}  // namespace engine::text
