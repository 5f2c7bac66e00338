/*
 * Looks up number cultures in a fixed table and holds the process's current one as an atomic
 * pointer. Names from callers and from the environment are first brought to one form, then matched
 * against the cultures, with a second table supplying the default culture of a bare language code.
 * The first read or change of the current culture also initialises it from the environment.
 * Because the pointer is handed out as a reference, whatever is stored must live as long as the
 * process.
 */
#include "platform/text/Culture.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <deque>

#include "platform/log/Log.h"

namespace engine::text {
namespace {

constexpr const char* kNbsp = "\xc2\xa0";          // U+00A0
constexpr const char* kNarrowNbsp = "\xe2\x80\xaf";  // U+202F

// The negative sign and percent symbol are not parameters: each culture keeps the defaults of
// NumberSymbols.
Culture Make(std::string name, std::string englishName, std::string language, std::string decimal,
             std::string group, std::string percentPositive, std::string percentNegative,
             bool metric = true) {
  Culture culture;
  culture.name = std::move(name);
  culture.englishName = std::move(englishName);
  culture.language = std::move(language);
  culture.symbols.decimalSeparator = std::move(decimal);
  culture.symbols.groupSeparator = std::move(group);
  culture.symbols.percentPositivePattern = std::move(percentPositive);
  culture.symbols.percentNegativePattern = std::move(percentNegative);
  culture.isMetric = metric;
  return culture;
}

// A deque keeps element addresses stable; built once, never changed.
const std::deque<Culture>& Table() {
  // The invariant culture must stay first, since Invariant() returns the front entry.
  static const std::deque<Culture> table = {
      Make("", "Invariant Language (Invariant Country)", "iv", ".", ",", "n %", "-n %"),
      Make("en-US", "English (United States)", "en", ".", ",", "n%", "-n%", false),
      Make("en-GB", "English (United Kingdom)", "en", ".", ",", "n%", "-n%"),
      Make("es-ES", "Spanish (Spain)", "es", ",", ".", "n %", "-n %"),
      Make("de-DE", "German (Germany)", "de", ",", ".", "n %", "-n %"),
      Make("pt-BR", "Portuguese (Brazil)", "pt", ",", ".", "n%", "-n%"),
      Make("pt-PT", "Portuguese (Portugal)", "pt", ",", kNbsp, "n%", "-n%"),
      Make("ru-RU", "Russian (Russia)", "ru", ",", kNbsp, "n %", "-n %"),
      Make("it-IT", "Italian (Italy)", "it", ",", ".", "n%", "-n%"),
      Make("fr-FR", "French (France)", "fr", ",", kNarrowNbsp, "n %", "-n %"),
      Make("zh-CN", "Chinese (Simplified, China)", "zh", ".", ",", "n%", "-n%"),
      Make("zh-TW", "Chinese (Traditional, Taiwan)", "zh", ".", ",", "n%", "-n%"),
      Make("ja-JP", "Japanese (Japan)", "ja", ".", ",", "n%", "-n%"),
      Make("ko-KR", "Korean (Korea)", "ko", ".", ",", "n%", "-n%"),
      Make("tr-TR", "Turkish (Turkey)", "tr", ",", ".", "%n", "-%n"),
      Make("eu-ES", "Basque (Spain)", "eu", ",", ".", "% n", "-% n"),
      Make("ca-ES", "Catalan (Spain)", "ca", ",", ".", "n %", "-n %"),
      Make("nl-NL", "Dutch (Netherlands)", "nl", ",", ".", "n%", "-n%"),
      Make("pl-PL", "Polish (Poland)", "pl", ",", kNbsp, "n%", "-n%"),
  };
  return table;
}

struct Language {
  const char* code;
  const char* englishName;
  const char* defaultCulture;
};

// Each default culture must name an entry of the culture table, or lookups by language return
// null. The default settles which region a bare code means: "pt" gives "pt-BR", not "pt-PT".
constexpr Language kLanguages[] = {
    {"en", "English", "en-US"},   {"es", "Spanish", "es-ES"},  {"de", "German", "de-DE"},
    {"pt", "Portuguese", "pt-BR"}, {"ru", "Russian", "ru-RU"}, {"it", "Italian", "it-IT"},
    {"fr", "French", "fr-FR"},    {"zh", "Chinese", "zh-CN"},  {"ja", "Japanese", "ja-JP"},
    {"ko", "Korean", "ko-KR"},    {"tr", "Turkish", "tr-TR"},  {"eu", "Basque", "eu-ES"},
    {"ca", "Catalan", "ca-ES"},   {"nl", "Dutch", "nl-NL"},    {"pl", "Polish", "pl-PL"},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const Culture* FindExact(std::string_view name) {
  for (const auto& culture : Table()) {
    // The invariant culture's empty name is skipped, so an empty name finds nothing here and
    // callers choose the invariant themselves.
    if (!culture.name.empty() && EqualsIgnoreCase(culture.name, name)) return &culture;
  }
  return nullptr;
}

const Language* FindLanguage(std::string_view code) {
  for (const auto& language : kLanguages) {
    if (EqualsIgnoreCase(language.code, code)) return &language;
  }
  return nullptr;
}

// "es_ES.UTF-8@euro" -> "es-ES"; "C", "POSIX" and "" -> "".
std::string NormaliseLocale(std::string_view raw) {
  // Without a "." or "@" the whole name is taken. Cutting comes before the test below, so
  // "C.UTF-8" also counts as "C".
  std::string_view locale = raw.substr(0, raw.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string name(locale);
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

std::string FirstEnv(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset, and the next name is tried.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::atomic<const Culture*>& CurrentSlot() {
  // Initialised once, at first use; later changes to the environment variables have no effect on
  // it.
  static std::atomic<const Culture*> slot{&CultureFromEnvironment()};
  return slot;
}

}  // namespace

const Culture& Culture::Invariant() { return Table().front(); }

// The copy keeps the invariant's empty name, so only its address tells the two apart.
const Culture& Culture::BlankGroupedInvariant() {
  static const Culture culture = [] {
    Culture c = Invariant();
    c.symbols.groupSeparator = " ";
    return c;
  }();
  return culture;
}

const Culture* Culture::Find(std::string_view name) {
  const std::string normal = NormaliseLocale(name);
  if (normal.empty()) return nullptr;
  if (const Culture* exact = FindExact(normal)) return exact;
  // Only a bare code falls back to its language's default: "es" gives "es-ES", but "es-MX" gives
  // null.
  if (normal.find('-') == std::string::npos) {
    if (const Language* language = FindLanguage(normal)) return FindExact(language->defaultCulture);
  }
  return nullptr;
}

// Case matters here, unlike in Find: "spanish" matches nothing.
const Culture* Culture::FindByLanguageEnglishName(std::string_view englishName) {
  for (const auto& language : kLanguages) {
    if (englishName == language.englishName) return FindExact(language.defaultCulture);
  }
  return nullptr;
}

std::vector<const Culture*> Culture::All() {
  std::vector<const Culture*> all;
  for (const auto& culture : Table()) all.push_back(&culture);
  return all;
}

// The acquire load pairs with the release stores in both SetCurrentCulture overloads.
const Culture& CurrentCulture() { return *CurrentSlot().load(std::memory_order_acquire); }

void SetCurrentCulture(const Culture& culture) {
  // Only table entries (and the blank-grouped invariant) live for the whole run.
  const Culture* stable = FindExact(culture.name);
  // Recognised by address, as its empty name can't be found. A copy of it therefore becomes the
  // plain invariant culture.
  if (&culture == &Culture::BlankGroupedInvariant()) stable = &culture;
  if (stable == nullptr) stable = &Culture::Invariant();
  CurrentSlot().store(stable, std::memory_order_release);
}

bool SetCurrentCulture(std::string_view name) {
  // An empty name selects the invariant culture, while "C" and "POSIX" go through Find, which
  // returns null for them, and so count as unknown.
  const Culture* culture = name.empty() ? &Culture::Invariant() : Culture::Find(name);
  if (culture == nullptr) {
    Log::Warning("#Locale# unknown culture \"" + std::string(name) + "\"");
    return false;
  }
  CurrentSlot().store(culture, std::memory_order_release);
  return true;
}

bool ReplaceTurkishCurrentCulture() {
  if (CurrentCulture().name != "tr-TR") return false;
  return SetCurrentCulture("en-US");
}

std::string DeviceLocaleName() { return NormaliseLocale(FirstEnv({"LC_ALL", "LC_MESSAGES", "LANG"})); }

std::string LanguageEnglishNameOfLocale(std::string_view locale) {
  const std::string normal = NormaliseLocale(locale);
  // "pt-BR" is cut to "pt" and gives "Portuguese"; a name without a hyphen is used whole. The view
  // points into `normal`, which has to outlive it.
  const Language* language = FindLanguage(std::string_view(normal).substr(0, normal.find('-')));
  return language != nullptr ? language->englishName : "Unknown";
}

std::string DeviceLanguageEnglishName() { return LanguageEnglishNameOfLocale(DeviceLocaleName()); }

// Runs while the static in CurrentSlot is being initialised, so it must not ask for the current
// culture: entering that initialisation again is undefined.
const Culture& CultureFromEnvironment() {
  const std::string name = NormaliseLocale(FirstEnv({"LC_ALL", "LC_NUMERIC", "LANG"}));
  if (name.empty()) return Culture::Invariant();
  if (const Culture* culture = Culture::Find(name)) return *culture;
  // Drops an unknown region: "es_MX.UTF-8" becomes "es-MX", which is not in the table, then "es",
  // which gives "es-ES".
  if (const Culture* culture = Culture::Find(name.substr(0, name.find('-')))) return *culture;
  return Culture::Invariant();
}

}  // namespace engine::text
