/*
 * Checks how cultures are looked up by name, how the current one is changed, and how the device's
 * language and starting culture are derived from locale variables. The environment tests go
 * through a fixture that restores every variable it touched, since those belong to the whole
 * process.
 */
#include "platform/text/Culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace engine::text {
namespace {

// Sets locale variables for one test and puts the old values back.
class LocaleEnv : public ::testing::Test {
 protected:
  // Saves the old value just the first time a name is set; a test that sets LC_ALL three times
  // would otherwise restore its own second value. Null removes the variable.
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
    }
  }
  // An empty optional means the variable wasn't set before, so it is removed again and not left as
  // an empty string.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Culture, FindByNameCodeAndEnglishLanguageName) {
  ASSERT_NE(Culture::Find("es-ES"), nullptr);
  // Case, underscore and an encoding suffix don't matter to the lookup, and a bare language gives
  // its default region: "pt" becomes pt-BR.
  EXPECT_EQ(Culture::Find("es_es")->name, "es-ES");
  EXPECT_EQ(Culture::Find("es")->name, "es-ES");
  EXPECT_EQ(Culture::Find("pt")->name, "pt-BR");
  EXPECT_EQ(Culture::Find("ja_JP.UTF-8")->name, "ja-JP");
  EXPECT_EQ(Culture::Find("xx-YY"), nullptr);
  EXPECT_EQ(Culture::Find(""), nullptr);
  EXPECT_EQ(Culture::FindByLanguageEnglishName("Spanish")->name, "es-ES");
  EXPECT_EQ(Culture::FindByLanguageEnglishName("Basque")->name, "eu-ES");
  EXPECT_EQ(Culture::FindByLanguageEnglishName("spanish"), nullptr);  // exact name only
  EXPECT_EQ(Culture::FindByLanguageEnglishName("Unknown"), nullptr);
  EXPECT_TRUE(Culture::Invariant().name.empty());
  EXPECT_EQ(Culture::BlankGroupedInvariant().symbols.groupSeparator, " ");
  EXPECT_EQ(Culture::BlankGroupedInvariant().symbols.decimalSeparator, ".");
  EXPECT_FALSE(Culture::Find("en-US")->isMetric);
  EXPECT_TRUE(Culture::Find("es-ES")->isMetric);
}

TEST(Culture, TurkishCurrentCultureBecomesUsEnglish) {
  // Kept to be put back at the end, because the current culture outlasts this test.
  const Culture& before = CurrentCulture();
  ASSERT_TRUE(SetCurrentCulture("tr-TR"));
  EXPECT_TRUE(ReplaceTurkishCurrentCulture());
  EXPECT_EQ(CurrentCulture().name, "en-US");
  // The culture is en-US by now, so there is nothing to replace. The result says whether a switch
  // took place.
  EXPECT_FALSE(ReplaceTurkishCurrentCulture());
  ASSERT_TRUE(SetCurrentCulture("es-ES"));
  EXPECT_FALSE(ReplaceTurkishCurrentCulture());
  EXPECT_EQ(CurrentCulture().name, "es-ES");
  // An unknown name is refused and leaves the current culture as it was.
  EXPECT_FALSE(SetCurrentCulture("xx-YY"));
  EXPECT_EQ(CurrentCulture().name, "es-ES");
  SetCurrentCulture(before);
}

TEST_F(LocaleEnv, DeviceLanguageFromLocaleVariables) {
  // LC_ALL and LC_MESSAGES take precedence over LANG, so values from the machine running the test
  // must go before LANG can decide.
  Set("LC_ALL", nullptr);
  Set("LC_MESSAGES", nullptr);
  Set("LANG", "es_ES.UTF-8");
  EXPECT_EQ(DeviceLocaleName(), "es-ES");
  EXPECT_EQ(DeviceLanguageEnglishName(), "Spanish");
  Set("LC_ALL", "ca_ES.UTF-8");
  EXPECT_EQ(DeviceLanguageEnglishName(), "Catalan");
  // "C" names no language, and because LC_ALL wins, LANG's Spanish must not show through.
  Set("LC_ALL", "C");
  EXPECT_EQ(DeviceLocaleName(), "");
  EXPECT_EQ(DeviceLanguageEnglishName(), "Unknown");
  EXPECT_EQ(LanguageEnglishNameOfLocale("sw_KE"), "Unknown");
  EXPECT_EQ(LanguageEnglishNameOfLocale("eu_ES@euro"), "Basque");
}

TEST_F(LocaleEnv, StartCultureFromLocaleVariables) {
  Set("LC_ALL", nullptr);
  Set("LC_NUMERIC", nullptr);
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de-DE"}, {"en_AU.UTF-8", "en-US"},  // unknown region: the language's default
      {"C.UTF-8", ""}, {"POSIX", ""}, {"sw_KE", ""}};
  for (const auto& [lang, expected] : cases) {
    Set("LANG", lang);
    EXPECT_EQ(CultureFromEnvironment().name, expected) << lang;
  }
  // LANG still holds the last case, sw_KE, so fr-FR can come only from LC_NUMERIC going first.
  Set("LC_NUMERIC", "fr_FR.UTF-8");
  EXPECT_EQ(CultureFromEnvironment().name, "fr-FR");
}

}  // namespace
}  // namespace engine::text
