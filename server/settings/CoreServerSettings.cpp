/*
 * Loads the server settings from JSON and answers which server address and signing hash are in
 * use. LoadFromFile starts from an object with defaults, overwrites what the file names and hands
 * the object out only if nothing in the file was refused. Afterwards the build kind picks between
 * selectedServer and productionServer for the address, and the hash is deciphered on first request
 * and kept until ClearDecryptedData.
 */
#include "server/settings/CoreServerSettings.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <nlohmann/json.hpp>

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace zentaro::core::networking {

// These names are also how the settings file spells the environments, because
// SelectedServerFromString compares against them. Renaming one changes which files load.
const char* ToString(eSelectedServer server) {
  switch (server) {
    case eSelectedServer::local: return "local";
    case eSelectedServer::development: return "development";
    case eSelectedServer::production: return "production";
    case eSelectedServer::localhost: return "localhost";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "?";
}

// Matching is exact, so "Local" gives nothing. A new environment needs an entry in this list as
// well as a case in ToString, or files that name it are refused.
std::optional<eSelectedServer> SelectedServerFromString(const std::string& name) {
  for (auto server : {eSelectedServer::local, eSelectedServer::development, eSelectedServer::production,
                      eSelectedServer::localhost}) {
    if (name == ToString(server)) return server;
  }
  return std::nullopt;
}

CoreServerSettings::CoreServerSettings(HashDecipher decipher, bool isDebugBuild)
    : decipher_(std::move(decipher)), isDebugBuild_(isDebugBuild) {}

std::optional<CoreServerSettings> CoreServerSettings::LoadFromFile(const std::filesystem::path& path,
                                                                    HashDecipher decipher, bool isDebugBuild) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error("#networking# Server settings file " + path.string() + " can't be read");
    return std::nullopt;
  }
  CoreServerSettings settings(std::move(decipher), isDebugBuild);
  try {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json json;
    std::string error;
    // Throwing sends a parse failure down the same path as a wrong type or a missing key: logged
    // once in the catch, then nothing returned.
    if (!engine::json_limits::Parse(text, json, error)) throw std::invalid_argument(error);
    // This is the one key the file must have: at() throws when it is absent, while the keys below
    // fall back to defaults.
    for (const auto& [name, url] : json.at("serverList").items()) {
      const auto server = SelectedServerFromString(name);
      // One unknown name refuses the file as a whole, not just that entry.
      if (!server) {
        engine::Log::Error("#networking# Server settings file " + path.string() + ": unknown environment " + name);
        return std::nullopt;
      }
      settings.serverList[*server] = url.get<std::string>();
    }
    // An absent key keeps the default, but a present key with an unknown name throws, so a
    // misspelling doesn't quietly select the fallback.
    const auto environment = [&](const char* key, eSelectedServer fallback) {
      if (!json.contains(key)) return fallback;
      const auto server = SelectedServerFromString(json.at(key).get<std::string>());
      if (!server) throw std::invalid_argument(std::string("unknown environment in ") + key);
      return *server;
    };
    settings.selectedServer = environment("selectedServer", settings.selectedServer);
    settings.productionServer = environment("productionServer", settings.productionServer);
    // value() uses the default only when the key is absent; a number where text is expected throws
    // and refuses the file.
    settings.S3BucketURL = json.value("S3BucketURL", settings.S3BucketURL);
    settings.entryPoint = json.value("entryPoint", settings.entryPoint);
    settings.serverHashStored = json.value("serverHash", settings.serverHashStored);
    settings.serverHashKey = json.value("serverHashKey", settings.serverHashKey);
    settings.installSecretKey = json.value("installSecretKey", settings.installSecretKey);
    if (settings.installSecretKey.empty()) {
      engine::Log::Error("#networking# Server settings file " + path.string() +
                         " names no installSecretKey: the install secret is kept under an empty key");
    }
    settings.forceLoadFromLogin = json.value("forceLoadFromLogin", false);
    settings.isCoreDebug = json.value("isCoreDebug", false);
    settings.forceUserId = json.value("forceUserId", false);
    settings.forceRegister = json.value("forceRegister", false);
    settings.avoidSocialLinking = json.value("avoidSocialLinking", false);
    settings.userId = json.value("userId", settings.userId);
    settings.connectTimeoutSeconds = json.value("connectTimeoutSeconds", settings.connectTimeoutSeconds);
    settings.requestTimeoutSeconds = json.value("requestTimeoutSeconds", settings.requestTimeoutSeconds);
  } catch (const std::exception& e) {
    engine::Log::Error("#networking# Server settings file " + path.string() + " is malformed: " + e.what());
    return std::nullopt;
  }
  return settings;
}

// The parts are joined as they stand, so the address must bring its own trailing slash: "base/"
// with the default entry point gives "base/index.php/".
std::string CoreServerSettings::serverURL() const {
  const eSelectedServer inUse = isDebugBuild_ ? selectedServer : productionServer;
  const auto it = serverList.find(inUse);
  if (it == serverList.end() || it->second.empty()) {
    engine::Log::Error(std::string("#networking# No server address is configured for the environment ") +
                       ToString(inUse));
    return {};
  }
  return it->second + entryPoint + ".php/";
}

const std::string& CoreServerSettings::serverHash() {
  // The flag marks the work as done, not the text, so a decipher that gave an empty string isn't
  // run again. While no hash is stored the flag stays clear, and one assigned later is still
  // picked up.
  if (!hashAlreadyDecrypted_ && !serverHashStored.empty()) {
    // Calling an empty std::function would throw, so without a decipher the hash is empty.
    decryptedServerHash_ = decipher_ ? decipher_(serverHashStored, serverHashKey) : std::string();
    hashAlreadyDecrypted_ = true;
  }
  return decryptedServerHash_;
}

// Call this after changing the stored hash or its key, or the old plain hash stays in use. It also
// empties the string behind references that serverHash handed out earlier.
void CoreServerSettings::ClearDecryptedData() {
  hashAlreadyDecrypted_ = false;
  decryptedServerHash_.clear();
}

}  // namespace zentaro::core::networking
