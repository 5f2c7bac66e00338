/*
 * Tests how server settings choose an address and decipher their hash, how calls are signed with
 * that hash, and how error codes turn into names. The settings get their decipher function from
 * outside and keep the plain hash after the first read. The signer is built over the settings and
 * takes the hash from them when it signs, so a test that changes the stored hash afterwards also
 * clears the decrypted copy. Tests of reported failures open a log capture before the call that
 * logs.
 */
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "server/errors/ErrorCodes.h"
#include "server/security/CallSecuritySigner.h"
#include "server/settings/CoreServerSettings.h"

namespace zentaro::core::networking {
namespace {

// Passing a null decipher function is enough here because building an address never needs the
// hash. The four addresses differ, so the resulting URL tells which environment was picked.
CoreServerSettings WithEnvironments(bool debugBuild) {
  CoreServerSettings settings(nullptr, debugBuild);
  settings.serverList = {{eSelectedServer::local, "http://l/"},
                         {eSelectedServer::development, "http://h/"},
                         {eSelectedServer::production, "https://p/"},
                         {eSelectedServer::localhost, "http://127.0.0.1/x/"}};
  return settings;
}

TEST(CoreServerSettings, ServerUrlFollowsTheBuild) {
  struct Case {
    bool debugBuild;
    eSelectedServer selected;
    eSelectedServer production;
    std::string url;
  };
  for (const Case& c : {Case{true, eSelectedServer::development, eSelectedServer::production, "http://h/index.php/"},
                        Case{true, eSelectedServer::localhost, eSelectedServer::production,
                             "http://127.0.0.1/x/index.php/"},
                        Case{false, eSelectedServer::development, eSelectedServer::production, "https://p/index.php/"},
                        Case{false, eSelectedServer::development, eSelectedServer::local, "http://l/index.php/"}}) {
    CoreServerSettings settings = WithEnvironments(c.debugBuild);
    settings.selectedServer = c.selected;
    settings.productionServer = c.production;
    EXPECT_EQ(settings.serverURL(), c.url);
  }
}

TEST(CoreServerSettings, AnEnvironmentWithoutAddressIsReported) {
  // No address list is filled in. A missing environment gives an empty URL and a log entry with
  // its name, not an exception.
  CoreServerSettings settings(nullptr, true);
  settings.selectedServer = eSelectedServer::production;
  engine::LogCapture log;
  EXPECT_EQ(settings.serverURL(), "");
  EXPECT_TRUE(log.Contains("#networking# No server address is configured for the environment production"));
}

TEST(CoreServerSettings, DeciphersTheHashOnceUntilCleared) {
  int deciphered = 0;
  CoreServerSettings settings(
      [&](const std::string& cipher, const std::string& key) {
        // Counting the calls is what tells a kept result from a fresh one, as the returned text is
        // the same both times.
        ++deciphered;
        return cipher + "+" + key;
      },
      true);
  EXPECT_EQ(settings.serverHash(), "");  // nothing stored
  // With nothing stored the decipher function is not called. That empty answer isn't kept either:
  // the hash stored next is deciphered without a clear in between.
  EXPECT_EQ(deciphered, 0);
  settings.serverHashStored = "stored";
  settings.serverHashKey = "key";
  EXPECT_EQ(settings.serverHash(), "stored+key");
  EXPECT_EQ(settings.serverHash(), "stored+key");
  EXPECT_EQ(deciphered, 1);
  // Clearing drops only the plain text. The stored cipher and key remain, so the next read
  // deciphers them again and the count goes from 1 to 2.
  settings.ClearDecryptedData();
  EXPECT_EQ(settings.serverHash(), "stored+key");
  EXPECT_EQ(deciphered, 2);
}

TEST(CoreServerSettings, DebugSwitchesThatNeverForceAnything) {
  CoreServerSettings debug(nullptr, true), release(nullptr, false);
  // All four fields are set to true in both builds, so a false answer comes from the method and
  // not from an unset field. Only AvoidSocialLinking follows its field, and only in a debug build.
  for (auto* s : {&debug, &release}) {
    s->forceUserId = s->forceRegister = s->forceLoadFromLogin = s->avoidSocialLinking = true;
    EXPECT_FALSE(s->ForceUserId());
    EXPECT_FALSE(s->ForceRegister());
    EXPECT_FALSE(s->ForceLoadFromLogin());
  }
  EXPECT_TRUE(debug.AvoidSocialLinking());
  EXPECT_FALSE(release.AvoidSocialLinking());
}

TEST(CoreServerSettings, TheShippedSettingsFileGivesAPlainHashAndEveryEnvironment) {
  const auto path = std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "settings" / "server.json";
  engine::LogCapture log;
  auto settings = CoreServerSettings::LoadFromFile(path, StringCipher::Decrypt, true);
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->serverList.size(), 4u);
  EXPECT_EQ(settings->entryPoint, "index");
  EXPECT_EQ(settings->serverHashKey.size(), 20u);
  EXPECT_EQ(settings->installSecretKey.size(), 20u);
  EXPECT_FALSE(settings->serverHash().empty());
  // Non-empty rules out a failed decipher, which returns an empty string; being different from the
  // stored text rules out the cipher being passed through unchanged.
  EXPECT_NE(settings->serverHash(), settings->serverHashStored);
  EXPECT_GT(settings->requestTimeoutSeconds, 0.0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(CoreServerSettings, ABadSettingsFileIsReportedWithItsPath) {
  // The process id keeps test runs going on at the same time from writing to or removing each
  // other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("vexmoor-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  // The three files fail at different points: broken JSON, an environment name that isn't known,
  // and valid JSON without serverList. The last is reported as malformed, like broken syntax.
  for (const Case& c : {Case{"truncated.json", R"({"serverList": {"local": "http://l/")", "is malformed"},
                        Case{"unknown.json", R"({"serverList": {"moon": "http://m/"}})", "unknown environment moon"},
                        Case{"nolist.json", R"({"entryPoint": "index"})", "is malformed"}}) {
    const auto file = dir / c.name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded.
    std::ofstream(file) << c.text;
    // A new capture for each file keeps a message from an earlier case from satisfying this one.
    engine::LogCapture log;
    EXPECT_FALSE(CoreServerSettings::LoadFromFile(file, nullptr).has_value()) << c.name;
    EXPECT_TRUE(log.Contains(file.string())) << c.name;
    EXPECT_TRUE(log.Contains(c.expected)) << c.name;
  }
  engine::LogCapture log;
  EXPECT_FALSE(CoreServerSettings::LoadFromFile(dir / "absent.json", nullptr).has_value());
  EXPECT_TRUE(log.Contains("can't be read"));
  std::filesystem::remove_all(dir);
}

TEST(CallSecuritySigner, SignsTheTextFollowedByTheHash) {
  // This decipher function returns the cipher as it is, so the plain hash equals whatever
  // serverHashStored holds.
  CoreServerSettings settings([](const std::string& cipher, const std::string&) { return cipher; }, true);
  CallSecuritySigner signer(settings);
  EXPECT_EQ(signer.Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(signer.Sign("abc"), signer.Md5("abc"));  // no hash stored

  settings.serverHashStored = "h4sh";
  // Signing above has already read the hash, so the decrypted data is cleared before the new one
  // is expected in a signature.
  settings.ClearDecryptedData();
  const std::string text = R"({"os":"ANDROID"})";
  EXPECT_EQ(signer.Sign(text), engine::crypto::Md5Hex(text + "h4sh"));
  EXPECT_TRUE(signer.Check(text, signer.Sign(text)));
  std::string upper = signer.Sign(text);
  // toupper is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  // Signatures are lower-case hex and the comparison is case-sensitive: the same digest in
  // capitals is refused.
  EXPECT_FALSE(signer.Check(text, upper));
}

TEST(CallSecuritySigner, AHashThatDoesNotDecipherIsReportedWithoutTheSecrets) {
  engine::LogCapture log;
  // A failed decipher returns an empty string and logs a general message; neither the key nor the
  // cipher text may appear in the log.
  EXPECT_EQ(StringCipher::Decrypt("bm90IGEgY2lwaGVy", "KEY-THAT-MUST-NOT-LEAK"), "");
  EXPECT_TRUE(log.Contains("#networking# The stored server hash can't be deciphered"));
  EXPECT_FALSE(log.Contains("KEY-THAT-MUST-NOT-LEAK"));
  EXPECT_FALSE(log.Contains("bm90IGEgY2lwaGVy"));
}

TEST(ErrorCodesInverse, NamesCodesAndFallsBackToTheDefault) {
  struct Case {
    int code;
    const char* fallback;
    const char* name;
  };
  // A code without a name gives back the caller's fallback, as 12345 gives "x". Negative codes
  // take the same path and need no check beforehand.
  for (const Case& c : {Case{7, "Unknown", "Unknown"}, Case{-1, "Unknown", "Unknown"},
                        Case{101, "Unknown", "ResultSessionAnotherDevice"},
                        Case{12, "Unknown", "ClientVersionRequireUpdate"}, Case{4, "Unknown", "ConnectionError"},
                        Case{12345, "x", "x"}, Case{20100, "Unknown", "Unknown"}, Case{50001, "Unknown", "Unknown"},
                        Case{1902, "Unknown", "SocialNetworkLinkDoesNotExist"}, Case{99, "", "None"}}) {
    EXPECT_EQ(ErrorCodesInverse::GetStringFromCode(c.code, c.fallback), c.name) << c.code;
  }
}

}  // namespace
}  // namespace zentaro::core::networking
