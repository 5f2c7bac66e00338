#pragma once
// Cultures for number text, the process's current culture and the device's locale.
//
// The known cultures are a fixed table (their number symbols follow common usage); a
// Culture is referred to by a pointer into it, valid for the life of the process.
// The current culture is process-wide: read from any thread, set from the main thread.
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

struct NumberSymbols {
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string negativeSign = "-";
  std::string percentSymbol = "%";
  // 'n' stands for the number, '%' for the percent symbol, '-' for the negative sign.
  std::string percentPositivePattern = "n %";
  std::string percentNegativePattern = "-n %";
};

struct Culture {
  std::string name;         // "en-US"; empty for the invariant culture
  std::string englishName;  // "English (United States)"
  std::string language;     // two-letter code: "en"; "iv" for the invariant culture
  NumberSymbols symbols;
  bool isMetric = true;     // the region measures in metres

  // The culture-independent culture: "." decimals, "," groups.
  static const Culture& Invariant();
  // The invariant culture with a blank " " as group separator ("1 234 567.89").
  static const Culture& BlankGroupedInvariant();
  // By name, "es-ES" or "es_ES" (case-insensitive); a bare language code ("es") gives its
  // default specific culture. Null when unknown.
  static const Culture* Find(std::string_view name);
  // The first language, in table order, whose English name ("Spanish") equals the text,
  // as its default specific culture ("es-ES"). Null when none matches.
  static const Culture* FindByLanguageEnglishName(std::string_view englishName);
  // Every specific culture, in table order (the invariant culture first).
  static std::vector<const Culture*> All();
};

const Culture& CurrentCulture();
// Takes one of the cultures above (by name for copies; an unknown one means invariant).
void SetCurrentCulture(const Culture& culture);
bool SetCurrentCulture(std::string_view name);  // false (and unchanged) when unknown

// Turkish number and text rules are not wanted: a current "tr-TR" culture becomes
// "en-US". Returns whether it was replaced.
bool ReplaceTurkishCurrentCulture();

// The locale the device runs under, from LC_ALL, then LC_MESSAGES, then LANG, as a
// culture-style name ("es-ES", "en"); empty for "C", "POSIX" or nothing set.
std::string DeviceLocaleName();
// The English name of the locale's language ("Spanish"); "Unknown" when the language is
// not one this system knows or no locale is set.
std::string LanguageEnglishNameOfLocale(std::string_view locale);
// LanguageEnglishNameOfLocale(DeviceLocaleName()).
std::string DeviceLanguageEnglishName();
// The culture the process starts with: the device's culture for numbers (LC_ALL, then
// LC_NUMERIC, then LANG), falling back to the language's default culture and then to
// the invariant culture.
const Culture& CultureFromEnvironment();

}  // namespace engine::text
