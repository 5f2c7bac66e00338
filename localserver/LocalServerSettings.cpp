/*
 * Builds the server's configuration from JSON files in one folder and refuses it as a whole when a
 * part is missing or out of range. Load parses the two main files through ReadJson, fills a
 * settings value that starts from the header's defaults, and checks the ranges only once every
 * field is in. Keys for sign-in and receipts come from files of their own beside them. Each
 * refusal returns nothing and leaves its reason in the caller's error text, so a caller gets
 * either a fully checked value or a message.
 */
#include "localserver/LocalServerSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/crypto/Crypto.h"
#include "platform/signin/SignIn.h"
#include "platform/store/Store.h"
#include "vexmoor/SourcePaths.h"

namespace zentaro::localserver {
namespace {

// Opening and parsing fail with different messages, so a wrong folder can be told from a bad file.
// The parser throws on bad text, and an empty file counts as bad text too; the catch turns that
// into the error text.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "the settings file " + path.string() + " can't be read";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    error = "the settings file " + path.string() + " is malformed: " + e.what();
    return std::nullopt;
  }
}

}  // namespace

// The folder comes from a path fixed when the program is built. Its parent is the source data
// folder, which is the base Load resolves the bundle and prize paths against.
std::filesystem::path DefaultSettingsDir() { return std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "settings"; }

std::optional<LocalServerSettings> LocalServerSettings::Load(const std::filesystem::path& settingsDir,
                                                             const std::filesystem::path& dataDir,
                                                             std::string& error) {
  const auto game = ReadJson(settingsDir / "server.json", error);
  if (!game) return std::nullopt;
  const auto own = ReadJson(settingsDir / "localserver.json", error);
  if (!own) return std::nullopt;

  LocalServerSettings settings;
  settings.dataDir = dataDir;
  try {
    // A key that is present with the wrong type makes value() throw rather than fall back, so the
    // default covers absent keys only.
    const std::string stored = game->value("serverHash", std::string());
    const std::string key = game->value("serverHashKey", std::string());
    // A missing or empty hash skips the deciphering and leaves signingHash empty; only a stored
    // text that fails to decipher stops the load here.
    if (!stored.empty() && !engine::crypto::StringCipherDecrypt(stored, key, settings.signingHash)) {
      error = "the signing hash of " + (settingsDir / "server.json").string() + " can't be deciphered";
      return std::nullopt;
    }
    // The field's present value is passed as the fallback, so the defaults stay in the header
    // alone. The optional fields below work the same way.
    settings.entryPoint = game->value("entryPoint", settings.entryPoint);
    settings.signInServiceKey = engine::signin::ReadSignInServiceKey((settingsDir / "signin.json").string());
    settings.receiptKey = engine::store::ReadReceiptKey((settingsDir / "store.json").string());

    // With settings in "/game/data/settings" the base is "/game/data", and a bundle given as
    // "static/a.json" becomes "/game/data/static/a.json". An absolute path in the file replaces
    // the base altogether.
    const std::filesystem::path base = settingsDir.parent_path();
    // at() throws on an absent key, so this name and the two paths below are required. The name
    // isn't joined to the base: DatabasePath puts it under dataDir.
    settings.databaseFile = own->at("databaseFile").get<std::string>();
    settings.gameDataBundle = base / own->at("gameDataBundle").get<std::string>();
    settings.prizeDraws = base / own->at("prizeDraws").get<std::string>();
    settings.storagePath = own->value("storagePath", settings.storagePath);
    settings.premiumResource = own->value("premiumResource", settings.premiumResource);
    settings.maxBodyBytes = own->value("maxBodyBytes", settings.maxBodyBytes);
    settings.maxFieldBytes = own->value("maxFieldBytes", settings.maxFieldBytes);
    settings.sessionIdleSeconds = own->value("sessionIdleSeconds", settings.sessionIdleSeconds);
    settings.workerThreads = own->value("workerThreads", settings.workerThreads);
    settings.requestTimeoutMs = own->value("requestTimeoutMs", settings.requestTimeoutMs);
    settings.idleTimeoutMs = own->value("idleTimeoutMs", settings.idleTimeoutMs);
    settings.writeTimeoutMs = own->value("writeTimeoutMs", settings.writeTimeoutMs);
    settings.maxConnections = own->value("maxConnections", settings.maxConnections);
    settings.smallBodyBytes = own->value("smallBodyBytes", settings.smallBodyBytes);
    settings.bodiesInFlightBytes = own->value("bodiesInFlightBytes", settings.bodiesInFlightBytes);
    settings.maxSaveNames = own->value("maxSaveNames", settings.maxSaveNames);
    settings.maxSaveBytes = own->value("maxSaveBytes", settings.maxSaveBytes);
    settings.gameSaveName = own->value("gameSaveName", settings.gameSaveName);
    settings.secretBytes = own->value("secretBytes", settings.secretBytes);
    settings.userIdBytes = own->value("userIdBytes", settings.userIdBytes);
    // Hours become seconds, so 24 is kept as 86400. Without a "sales" key no sale is scheduled,
    // while one entry lacking its id or hours fails the whole load.
    for (const auto& sale : own->value("sales", nlohmann::json::array()))
      settings.sales.push_back({sale.at("id").get<std::string>(), sale.at("hours").get<int64_t>() * 3600});
  } catch (const std::exception& e) {
    error = "the settings file " + (settingsDir / "localserver.json").string() + " is malformed: " + e.what();
    return std::nullopt;
  }
  // A database name that leaves the data folder, or ids too short for the storage path, are
  // configuration faults.
  const std::filesystem::path name(settings.databaseFile);
  // A name such as "a/b" or "../b" has a parent path and is caught by that; ".." alone has none,
  // so it is compared by itself.
  if (settings.databaseFile.empty() || name.has_parent_path() || name.is_absolute() || settings.databaseFile == "..") {
    error = "databaseFile must be a plain file name";
    return std::nullopt;
  }
  // User ids must be long enough for the storage path's four prefix folders.
  const std::size_t idLength = settings.userIdBytes * 2;
  // Ids have two characters per byte: 4 bytes give 8 and are refused, 5 give 10 and pass with the
  // default entry point, which needs 5 + 4 = 9. The body budget must hold at least one body of the
  // largest size, and a player's save allowance one field of the largest size, or the larger limit
  // could not be used.
  if (idLength < 9 || idLength < settings.entryPoint.size() + 4 || settings.secretBytes < 16 ||
      settings.workerThreads < 1 || settings.sessionIdleSeconds < 60 ||
      settings.requestTimeoutMs < 1 || settings.idleTimeoutMs < 1 || settings.writeTimeoutMs < 1 ||
      settings.maxConnections < 1 || settings.bodiesInFlightBytes < settings.maxBodyBytes ||
      settings.maxSaveNames < 1 || settings.maxSaveBytes < settings.maxFieldBytes ||
      settings.storagePath.empty() || settings.storagePath.back() != '/' || settings.gameSaveName.empty() ||
      std::any_of(settings.sales.begin(), settings.sales.end(),
                  [](const ScheduledSale& sale) { return sale.id.empty() || sale.durationSeconds <= 0; })) {
    error = "localserver.json holds a value out of range";
    return std::nullopt;
  }
  return settings;
}

}  // namespace zentaro::localserver
